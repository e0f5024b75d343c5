#pragma once
#include "data/esquema.h"

#include <QSqlDatabase>
#include <QStringList>

// Cria, na pasta do programa, cada arquivo de dados que falta, com tabelas, índices e
// as linhas que a instalação traz; um arquivo existente nunca é tocado. Cria também
// site.txt ("Padaria") quando falta. Devolve os nomes criados.
QStringList CriaArquivosFaltantes();
// Garante um arquivo (cria-o se falta). Falso quando não pôde criar.
bool GaranteArquivo(const ArquivoDef &def);
// Na partida: acrescenta a um arquivo existente as colunas que o esquema ganhou depois
// (ALTER TABLE ADD COLUMN), sem tocar no que ele guarda.
void AcrescentaColunasNovas();
// O primeiro texto de site.txt, lido uma vez pela janela de venda.
QString PrimeiraLinhaSite();

// Conexão crua com um caminho (uso interno da camada de dados).
bool AbreConexaoSqlite(const QString &caminho, QSqlDatabase &db, QString &nome, QString &erro);
