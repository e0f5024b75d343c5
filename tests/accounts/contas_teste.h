#pragma once
#include "accounts/conta.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// Uma conta gravada direto no arquivo, como os outros escritores a deixam.
inline void PoeConta(const QString &codigo, const QString &d1, const QDate &d3, Moeda d5,
                     const QString &bx = Aberta, const QString &d9 = {}, const QString &d8 = {},
                     const QString &d4 = {}, std::optional<Moeda> vp = std::nullopt, const QDate &pg = {},
                     const QString &d6 = {}, const QString &d7 = {})
{
    Banco b = AbreArquivo(Arquivo::Contas);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX, VP, PG) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {codigo, d1, DataParaBanco(d3), DataParaBanco(d3), d4, ValorParaBanco(d5), d6, d7, d8, d9,
                           bx, ValorParaBanco(vp), DataParaBanco(pg)}))
        << b.erro().toStdString();
}

inline Moeda Reais(qint64 centavos) { return Moeda::deBruto(centavos * 100); }

inline QStringList Codigos(const QList<Conta> &contas)
{
    QStringList l;
    for (const Conta &c : contas)
        l << c.codigo;
    return l;
}

inline qint64 Conta1(const QString &sql, const QVariantList &v = {}, const char *arquivo = Arquivo::Contas)
{
    Banco b = AbreArquivo(arquivo);
    return b.valor(sql, v).value_or(QVariant()).toLongLong();
}

inline void PoeNomes(const char *arquivo, const QString &tabela, const QStringList &nomes)
{
    Banco b = AbreArquivo(arquivo);
    for (const QString &n : nomes)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO %1 (A1) VALUES (?)").arg(tabela), {n}));
}
