#pragma once
#include <QString>
#include <QVariantList>

#include <optional>

// A fórmula de seleção de um relatório, na forma que as janelas escrevem:
//   {Tabela.Campo} op literal | {Tabela.Campo} op {Tabela.Campo}
//   literal: número (ponto decimal), texto entre aspas, Date ( a,m,d )
//   condições unidas por "and"; op: = <> < <= > >=
// Vira um WHERE com os valores ligados; fora dessa gramática é recusada.
struct SelecaoSql {
    QString where;          // vazio seleciona tudo
    QVariantList valores;
};

// arquivo: o arquivo de dados do relatório; tabela: a sua tabela. Os nomes de campo
// são conferidos contra o esquema, sem distinguir maiúsculas.
std::optional<SelecaoSql> TraduzSelecao(const QString &formula, const QString &arquivo, const QString &tabela,
                                        QString *erro = nullptr);
