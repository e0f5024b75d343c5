#pragma once
#include "data/esquema.h"

#include <QSqlDatabase>
#include <QStringList>

struct ArquivosCriados {
    QStringList criados;        // criados vazios, na ordem do esquema
    QStringList naoCriados;     // faltavam e não puderam ser criados
    bool pastaNova = false;     // a pasta não tinha arquivo de dados nenhum
    bool senhasFaltam = false;  // CDSE.Mdb falta numa pasta que já tinha dados
};

// Só a partida chama: cria, na pasta do programa, cada arquivo de dados que falta, com
// tabelas, índices e as linhas que a instalação traz, modo 0600; um arquivo existente
// nunca é tocado. O arquivo de senhas só é criado numa pasta nova: recriado numa pasta
// que já tinha dados, abriria todas as áreas. Cria também site.txt ("Padaria").
ArquivosCriados CriaArquivosFaltantes();
// O que a partida diz: numa pasta que já tinha dados, os arquivos criados vazios e o
// arquivo de senhas que falta; em qualquer pasta, os que não puderam ser criados. Vazio
// quando não há o que dizer (numa pasta nova, quando tudo foi criado).
QString MensagemArquivosCriados(const ArquivosCriados &r);
// Na partida: acrescenta a um arquivo existente as colunas e os índices que o esquema
// ganhou depois (ALTER TABLE ADD COLUMN, CREATE INDEX IF NOT EXISTS), sem tocar no que
// ele guarda.
void AcrescentaColunasNovas();
// O primeiro texto de site.txt, lido uma vez pela janela de venda.
QString PrimeiraLinhaSite();

// Um arquivo novo do programa, com o conteúdo dado: só o dono lê e grava (0600).
// Falso se o arquivo já existe ou não pôde ser gravado.
bool CriaArquivoPrivado(const QString &caminho, const QByteArray &conteudo);
// Conexão crua com um arquivo que já existe (uso interno da camada de dados).
bool AbreConexaoSqlite(const QString &caminho, QSqlDatabase &db, QString &nome, QString &erro);
