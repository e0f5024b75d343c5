#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// A cópia de segurança da pasta do programa na pasta do dia, "Backup dd.mm.yyyy",
// dentro da própria pasta do programa.

// "Backup 05.03.2024".
QString NomePastaBackup(const QDate &dia);
// Nomes que se contam e não se copiam: "DT.MDB" e "DT.ldb" (sem distinguir
// maiúsculas), os diários do SQLite e a trava de instância "orvik.lock".
bool FicaForaDoBackup(const QString &nome);

struct ResultadoBackup {
    enum class Falha {
        Nenhuma,
        NaoEPasta,            // no lugar da pasta do dia há uma ligação ou um arquivo
        PastaNaoFeita,        // a pasta do dia não pôde ser feita ou trocada
        OutroProgramaGrava,   // os arquivos de dados não ficaram presos num mesmo momento
        DiscoCheio,
        Arquivos,             // arquivos que não puderam ser copiados (falharam)
    };
    QString pasta;             // caminho completo da pasta do dia
    int arquivos = 0;          // arquivos listados, os que ficam fora inclusive
    QStringList falharam;      // arquivos que não puderam ser copiados
    Falha falha = Falha::Nenhuma;
    bool realizado() const { return falha == Falha::Nenhuma; }
};

// Copia cada arquivo comum do primeiro nível da pasta do programa (uma ligação não é
// seguida nem copiada) numa pasta oculta e só com todos copiados a põe no lugar da pasta
// do dia (a anterior do mesmo dia sai). Os arquivos de dados ficam presos numa leitura
// conjunta durante as cópias, que são assim os dados de um mesmo momento; cada cópia de
// dados só conta quando passa a verificação do SQLite. Com alguma falha a pasta do dia
// anterior fica como estava. Antes, apaga as pastas ocultas que um backup parado no meio
// deixou. aCadaArquivo roda depois de cada arquivo listado (o contador da janela).
ResultadoBackup RealizaBackup(const QDate &dia, const std::function<void()> &aCadaArquivo = {});

// A mensagem de fim: as três linhas do sucesso, ou o que não pôde ser copiado.
QString MensagemBackup(const ResultadoBackup &r);
