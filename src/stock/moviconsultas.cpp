/*
 * Reads products and suppliers for the stock movement window and writes back a product's cost or
 * price. Each call opens its own file through AbreArquivo, so no connection is shared between
 * calls. The two product searches differ only in the condition they hand to PrimeiroProduto, and
 * the two writes only in the column they hand to GravaValorProduto.
 */
#include "stock/moviconsultas.h"

#include "data/arquivos.h"
#include "data/banco.h"

namespace {

// condicao is joined into the SQL as text and must hold one placeholder, because valor is the only
// value bound. With duplicates, the lowest rowid wins.
Busca<ProdutoMovimento> PrimeiroProduto(const QString &condicao, const QString &valor)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    return BuscaPrimeiraLinha(b,
                         QStringLiteral("SELECT A1, A2, A8, A35, A36, A21 FROM esto WHERE ") + condicao
                             + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                         {valor}, [](const QSqlQuery &q) {
                             // The indexes follow the SELECT list, not the column numbers: value 5
                             // is A21.
                             ProdutoMovimento p;
                             p.chave = TextoDoBanco(q.value(0));
                             p.codigo = TextoDoBanco(q.value(1));
                             p.descricao = TextoDoBanco(q.value(2));
                             p.estoque = ValorOuZero(q.value(3));
                             p.custo = ValorOuZero(q.value(4));
                             p.preco = ValorOuZero(q.value(5));
                             return p;
                         });
}

std::optional<QStringList> Textos(const char *arquivo, const QString &sql)
{
    Banco b = AbreArquivo(arquivo);
    return LeTextos(b, sql);
}

// A column name cannot be bound as a parameter, so coluna is put into the statement and must be a
// name fixed in code.
bool GravaValorProduto(const QString &coluna, const QString &chave, Moeda valor)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    return b.executa(QStringLiteral("UPDATE esto SET %1 = ? WHERE A1 = ?").arg(coluna), {ValorParaBanco(valor), chave});
}

}

Busca<ProdutoMovimento> ProdutoPorCodigo(const QString &codigo)
{
    return PrimeiroProduto(IgualIgnorandoCaixa(QStringLiteral("A2"), codigo), codigo);
}

Busca<ProdutoMovimento> ProdutoPorDescricao(const QString &descricao)
{
    return PrimeiroProduto(QStringLiteral("A8 = ? COLLATE IGNORACASO"), descricao);
}

// Products with a NULL description are left out; equal ones keep rowid order.
std::optional<QStringList> DescricoesProdutos()
{
    return Textos(Arquivo::Esto,
                  QStringLiteral("SELECT A8 FROM esto WHERE A8 IS NOT NULL ORDER BY A8 COLLATE IGNORACASO, rowid"));
}

bool GravaCustoProduto(const QString &chave, Moeda custo)
{
    return GravaValorProduto(QStringLiteral("A36"), chave, custo);
}

bool GravaPrecoProduto(const QString &chave, Moeda preco)
{
    return GravaValorProduto(QStringLiteral("A21"), chave, preco);
}

std::optional<QStringList> NomesFornecedoresMovimento()
{
    return Textos(Arquivo::Cadafor, QStringLiteral("SELECT A1 FROM Cada ORDER BY A1 COLLATE IGNORACASO, rowid"));
}

Busca<FornecedorMovimento> FornecedorDoMovimento(const QString &nome)
{
    Banco b = AbreArquivo(Arquivo::Cadafor);
    return BuscaPrimeiraLinha(
        b,
        QStringLiteral(
            "SELECT A1, A14 FROM Cada WHERE A1 = ? COLLATE IGNORACASO ORDER BY A1 COLLATE IGNORACASO, rowid LIMIT 1"),
        {nome}, [](const QSqlQuery &q) { return FornecedorMovimento{TextoDoBanco(q.value(0)), TextoDoBanco(q.value(1))}; });
}
