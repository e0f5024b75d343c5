#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Reparo e compactação dos arquivos de dados da pasta do programa, cada um no próprio
// arquivo: verificação (integrity_check), os índices refeitos quando o defeito está só
// neles, e compactação (VACUUM). Nenhum arquivo é apagado ou renomeado; um arquivo em uso
// ou danificado fica como estava.

enum class EstadoReparo {
    Reparado,        // verificado (ou com os índices refeitos) e compactado
    EmUso,           // outro programa o usava
    Danificado,      // a verificação achou defeitos que os índices refeitos não tiram
    NaoCompactado,   // verificado, mas um TMPX.Mdb na pasta impede a compactação
    SemEspaco,       // verificado, mas o disco não tem espaço para a compactação
    NaoCompactou,    // verificado, mas a compactação falhou por outra causa
    Falhou,          // não pôde ser lido ou verificado
};

struct ArquivoReparo {
    QString nome;
    EstadoReparo estado;
};

struct ResultadoReparo {
    QList<ArquivoReparo> arquivos;   // os trabalhados, na ordem; os pulados não entram
    bool tudoCerto() const;
    QStringList nomes(EstadoReparo estado) const;
};

// Os arquivos "*.Mdb" (qualquer caixa) da pasta do programa, como a pasta os tem, em
// ordem de nome.
QStringList ArquivosDeDados();
// "CDSE.MDB" e "NATU.MDB", em qualquer caixa, nunca entram numa rodada.
bool NomePuladoNoReparo(const QString &nome);
// A pergunta antes da rodada sobre os n arquivos da lista.
QString PerguntaReparo(int arquivos);

// A rodada de "&REPARAR" sobre os nomes da lista, do primeiro ao último. Enquanto houver
// um "TMPX.Mdb" na pasta do programa, nenhum arquivo é compactado.
ResultadoReparo ReparaArquivos(const QStringList &nomes);
// O duplo clique: o arquivo escolhido, sem pular nome nem olhar o TMPX.Mdb.
ResultadoReparo ReparaArquivo(const QString &nome);

// "Operação realizada com sucesso." (ou sucesso, o texto dado) quando tudo deu certo;
// senão, o que foi reparado e o que não foi, por nome; o disco cheio, dito como o backup
// o diz; e, só havendo arquivo que não passou na verificação, que ele se restaura da
// pasta de backup.
QString MensagemReparo(const ResultadoReparo &r, const QString &sucesso);
