/*
 * Writes accounts and names straight into the database files and reads grids, combos and counts
 * back as plain strings, so a test can compare a whole row or column in one check. The database
 * helpers open their own connection for the length of the call.
 */
#pragma once
#include "accounts/conta.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "grade_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

// Uma conta gravada direto no arquivo, como os outros escritores a deixam.
inline void PoeConta(const QString &codigo, const QString &d1, const QDate &d3, Moeda d5,
                     const QString &bx = Aberta, const QString &d9 = {}, const QString &d8 = {},
                     const QString &d4 = {}, std::optional<Moeda> vp = std::nullopt, const QDate &pg = {},
                     const QString &d6 = {}, const QString &d7 = {})
{
    // D2 and D3 both receive d3. ASSERT_TRUE returns from this helper alone: the failure is
    // recorded, yet the calling test goes on.
    Banco b = AbreArquivo(Arquivo::Contas);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, BX, VP, PG) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {codigo, d1, DataParaBanco(d3), DataParaBanco(d3), d4, ValorParaBanco(d5), d6, d7, d8, d9,
                           bx, ValorParaBanco(vp), DataParaBanco(pg)}))
        << b.erro().toStdString();
}

// Takes centavos, not whole reais. The raw unit of Moeda is a hundredth of a centavo, so Reais(50)
// holds a raw 5000, which is 0,50.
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
    // No value becomes an empty QVariant, which converts to 0.
    return b.valor(sql, v).value_or(QVariant()).toLongLong();
}

inline void PoeNomes(const char *arquivo, const QString &tabela, const QStringList &nomes)
{
    // A table name cannot be a bound parameter, so it enters by arg, while the names themselves
    // are bound.
    Banco b = AbreArquivo(arquivo);
    for (const QString &n : nomes)
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO %1 (A1) VALUES (?)").arg(tabela), {n}));
}

// As grades lidas pelo modelo, como a vista as mostra.
inline QString Celula(const QTableView *g, int r, int c) { return g->model()->index(r, c).data().toString(); }

inline QStringList Linha(const QTableView *g, int r)
{
    QStringList l;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        l << Celula(g, r, c);
    return l;
}

inline QStringList Coluna(const QTableView *g, int c)
{
    QStringList l;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        l << Celula(g, r, c);
    return l;
}

inline QStringList Cabecalho(const QTableView *g)
{
    QStringList l;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        l << g->model()->headerData(c, Qt::Horizontal).toString();
    return l;
}

inline QStringList Itens(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// Enter no campo e a fila de eventos rodada: o foco anda para o próximo.
inline void Enter(QWidget *w)
{
    // sendEvent delivers the key before it returns; what the window posts in answer runs in
    // processEvents.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}
