/*
 * Answers the product search with two queries on the table esto: a count of the matching rows and
 * one page of them. Both take their WHERE clause and bound values from Selecao, so the count and
 * the pages describe the same set of rows while the table stays unchanged. A failed read comes
 * back as a state, blocked or failed, which the caller must check before using the count or the
 * rows.
 */
#include "sale/pesquisaprodutos.h"

#include "common/formatos.h"
#include "data/banco.h"

#include <QSqlError>

namespace {

// A parte da consulta que a contagem e as páginas dividem: as linhas do filtro e a ordem.
struct SelecaoProdutos {
    QString onde;
    QString ordem;
    QVariantList valores;
};

SelecaoProdutos Selecao(FiltroProdutos filtro, const QString &texto)
{
    switch (filtro) {
    case FiltroProdutos::Todos:
        break;
    case FiltroProdutos::Descricao: {
        // A descrição sem valor nunca entra; a caixa vazia (texto vazio, não NULL) dá
        // todas as outras.
        const QString prefixo = texto.isNull() ? QString::fromLatin1("") : texto;
        // The prefix is bound twice, for its length and for the comparison: "caf" is compared with
        // the first 3 characters of A8. In the ordering, rowid breaks ties between equal
        // descriptions, so that pages read one after another neither repeat nor skip a row.
        return {QStringLiteral("WHERE A8 IS NOT NULL AND substr(A8, 1, length(?)) = ? COLLATE IGNORACASO"),
                QStringLiteral("ORDER BY A8 COLLATE IGNORACASO, rowid"), {prefixo, prefixo}};
    }
    case FiltroProdutos::Codigo:
        return {QStringLiteral("WHERE CONTEM(A2, ?)"), QStringLiteral("ORDER BY rowid"), {texto}};
    }
    return {QString(), QStringLiteral("ORDER BY A8 COLLATE IGNORACASO, rowid"), {}};
}

PaginaProdutos::Estado Falha(const Banco &esto)
{
    return esto.bloqueado() ? PaginaProdutos::Estado::Bloqueado : PaginaProdutos::Estado::Falhou;
}

}

ContagemProdutos ContaProdutosListados(Banco &esto, FiltroProdutos filtro, const QString &texto)
{
    const SelecaoProdutos s = Selecao(filtro, texto);
    const auto n = esto.valor(QStringLiteral("SELECT count(*) FROM esto ") + s.onde, s.valores);
    if (!n)
        return {Falha(esto), 0};
    return {PaginaProdutos::Estado::Lida, n->toInt()};
}

PaginaProdutos LePaginaProdutos(Banco &esto, FiltroProdutos filtro, const QString &texto, int inicio, int quantas)
{
    const SelecaoProdutos s = Selecao(filtro, texto);
    const QString sql = QStringLiteral("SELECT A1, A8, A6, A35, A2, A21 FROM esto ") + s.onde + QLatin1Char(' ') + s.ordem
        + QStringLiteral(" LIMIT ? OFFSET ?");
    QVariantList valores = s.valores;
    // These follow the filter's values because LIMIT and OFFSET are the last placeholders; quantas
    // 50 with inicio 100 skips 100 rows and reads up to 50.
    valores << quantas << inicio;

    PaginaProdutos p;
    auto q = esto.consulta(sql, valores);
    if (!q) {
        p.estado = Falha(esto);
        return p;
    }
    while (q->next()) {
        ProdutoListado l;
        l.A1 = TextoDoBanco(q->value(0));
        l.A8 = TextoDoBanco(q->value(1));
        l.A6 = TextoDoBanco(q->value(2));
        if (const auto estoque = ValorDoBanco(q->value(3)))
            l.A35 = FormataNumero(*estoque);
        l.A2 = TextoDoBanco(q->value(4));
        if (const auto preco = ValorDoBanco(q->value(5)))
            l.A21 = QStringLiteral("R$ ") + FormataMoeda(*preco);
        p.linhas << l;
    }
    // The loop also ends when a read fails halfway, so a partial page is dropped instead of
    // passing for the end of the list.
    if (!esto.leuTudo(*q)) {
        p.estado = Falha(esto);
        p.linhas.clear();
    }
    return p;
}
