/*
 * Keeps the product register: searches, lists, inserts, changes and deletes rows of esto, and
 * works out a sale price from cost and margin. Reads and writes share one column list,
 * ColunasProduto, which ProdutoDaLinha decodes by position and Valores fills in the same order.
 * Valores also brings the code and description to their stored form, so a search by exact code
 * must use the completed code. Inserting and changing test for the code and write within one
 * transaction, and a failed read is reported apart from a product that does not exist.
 */
#include "stock/produto.h"

#include "common/validadores.h"
#include "data/arquivos.h"
#include "data/banco.h"

// The order is a contract and is not numeric, as A20 comes before A18. A change here must be
// repeated in ProdutoDaLinha, Valores and the placeholders of Insere; the comma and space are also
// what AlteraProduto splits on.
const QString ColunasProduto = QStringLiteral("A1, A2, A4, A6, A8, A9, A20, A18, A21, A24, A35, A36");
const QString OrdemDaListagem = QStringLiteral("ORDER BY A8 COLLATE %1, rowid").arg(QLatin1String(Colacao));

// The query must have selected ColunasProduto first and in its order, since the values are taken
// by index.
Produto ProdutoDaLinha(const QSqlQuery &q)
{
    Produto p;
    p.A1 = TextoDoBanco(q.value(0));
    p.A2 = TextoDoBanco(q.value(1));
    p.A4 = TextoDoBanco(q.value(2));
    p.A6 = TextoDoBanco(q.value(3));
    p.A8 = TextoDoBanco(q.value(4));
    // A9 stays unset when the column is NULL, so that Valores can write NULL back instead of an
    // empty text.
    if (!q.value(5).isNull())
        p.A9 = q.value(5).toString();
    p.A20 = TextoDoBanco(q.value(6));
    p.A18 = ValorDoBanco(q.value(7));
    p.A21 = ValorDoBanco(q.value(8));
    p.A24 = ValorDoBanco(q.value(9));
    p.A35 = ValorDoBanco(q.value(10));
    p.A36 = ValorDoBanco(q.value(11));
    return p;
}

namespace {

// Um QString nulo iria como NULL; as colunas de texto do formulário gravam "".
QVariant Texto(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// Os doze valores na ordem de ColunasProduto, já na forma guardada.
QVariantList Valores(const Produto &p)
{
    return {CodigoCompleto(p.A1),
            Texto(p.A2),
            Texto(p.A4),
            Texto(p.A6),
            Texto(DescricaoEm29(p.A8)),
            p.A9 ? Texto(*p.A9) : QVariant(),
            Texto(p.A20),
            ValorParaBanco(p.A18),
            ValorParaBanco(p.A21),
            ValorParaBanco(p.A24),
            ValorParaBanco(p.A35),
            ValorParaBanco(p.A36)};
}

// Built from ColunasProduto during static initialisation, so it must stay below it in the same
// source file.
const QString Insere
    = QStringLiteral("INSERT INTO esto (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(ColunasProduto);

// Numa edição as colunas sem uso voltam vazias.
const QStringList ColunasSemUso = {
    QStringLiteral("A3"),  QStringLiteral("A5"),  QStringLiteral("A7"),  QStringLiteral("A10"), QStringLiteral("A11"),
    QStringLiteral("A12"), QStringLiteral("A13"), QStringLiteral("A14"), QStringLiteral("A15"), QStringLiteral("A16"),
    QStringLiteral("A17"), QStringLiteral("A19"), QStringLiteral("A22"), QStringLiteral("A23"), QStringLiteral("A25"),
    QStringLiteral("A26"), QStringLiteral("A27"), QStringLiteral("A28"), QStringLiteral("A29"), QStringLiteral("A30"),
    QStringLiteral("A31"), QStringLiteral("A32"), QStringLiteral("A33"), QStringLiteral("A34")};

// No value means that the count could not be read, which callers must not take for a free code.
std::optional<bool> Existe(Banco &b, const QString &codigo)
{
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM esto WHERE A1 = ?"), {codigo});
    if (!v)
        return std::nullopt;
    return v->toInt() > 0;
}

}

QString CodigoCompleto(const QString &digitado)
{
    // Blanks around the code are dropped before padding with zeros on the left. An empty code
    // stays empty instead of becoming all zeros, and one longer than the width is not cut.
    const QString t = digitado.trimmed();
    if (t.isEmpty())
        return t;
    return t.rightJustified(LarguraCodigoProduto, QLatin1Char('0'));
}

QString DescricaoEm29(const QString &texto)
{
    // A blank description is not padded; the null string returned here is stored as "" by Valores.
    if (texto.trimmed().isEmpty())
        return QString();
    // Guardada sempre em UTF-8 válido: nem metade de um emoji, nem o corte no meio de um.
    const QString cortada = CortaNoLimite(SemMetadeDeCaractere(texto), LarguraDescricao);
    // Padding comes after the cut, so a text that the cut left short of the width is filled up
    // with blanks.
    return cortada.leftJustified(LarguraDescricao, QLatin1Char(' '));
}

std::optional<QString> ProximoCodigoProduto()
{
    Banco b = AbreArquivo(Arquivo::Esto);
    return ProximoCodigoLivre(b, Arquivo::Esto);
}

std::optional<int> ContaProdutos()
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM esto"));
    if (!v)
        return std::nullopt;
    return v->toInt();
}

ProdutoBuscado BuscaProduto(ColunaBusca coluna, const QString &valor)
{
    QString condicao;
    switch (coluna) {
    // A1 is compared exactly and valor is not completed here, so the caller must pass the code
    // with its leading zeros; the other two columns ignore case.
    case ColunaBusca::A1: condicao = QStringLiteral("A1 = ?"); break;
    case ColunaBusca::A2: condicao = IgualIgnorandoCaixa(QStringLiteral("A2"), valor); break;
    case ColunaBusca::A8: condicao = IgualIgnorandoCaixa(QStringLiteral("A8"), valor); break;
    }
    ProdutoBuscado r;
    Banco b = AbreArquivo(Arquivo::Esto);
    auto q = b.consulta(
        QStringLiteral("SELECT %1 FROM esto WHERE %2 ORDER BY rowid LIMIT 1").arg(ColunasProduto, condicao), {valor});
    // A row that was read counts as found at once; only when there is none does it matter whether
    // the read reached the end.
    if (q && q->next()) {
        r.estado = ProdutoBuscado::Estado::Achado;
        r.produto = ProdutoDaLinha(*q);
    } else if (!q || !b.leuTudo(*q)) {
        // Uma página danificada antes do produto não faz dele um produto novo.
        r.estado = ProdutoBuscado::Estado::Falhou;
        r.falha = b.falha();
    }
    return r;
}

SelecaoProdutos SelecaoDaDivisao(const std::optional<QString> &divisao)
{
    if (!divisao)
        return {QStringLiteral("FROM esto"), {}};
    // No division lists all products, while an empty one lists those whose A4 is "". Texto matters
    // here: a null string bound as NULL would match no row, because = is never true for NULL.
    return {QStringLiteral("FROM esto WHERE A4 = ?"), {Texto(*divisao)}};
}

bool ListaProdutos(const SelecaoProdutos &s, const std::function<void(const Produto &)> &cadaProduto)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    auto q = b.consulta(QStringLiteral("SELECT %1 %2 %3").arg(ColunasProduto, s.origem, OrdemDaListagem), s.valores);
    if (!q)
        return false;
    // Products are handed over as they are read, so some may already have reached the callback
    // when the result is false.
    while (q->next())
        cadaProduto(ProdutoDaLinha(*q));
    return b.leuTudo(*q);
}

bool ListaProdutos(const std::function<void(const Produto &)> &cadaProduto, const std::optional<QString> &divisao)
{
    return ListaProdutos(SelecaoDaDivisao(divisao), cadaProduto);
}

ResultadoProduto IncluiProduto(const Produto &p)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    Transacao t(b);
    if (!t.iniciada())
        return ResultadoProduto::Falhou;
    // The completed code is tested because that is the form Valores stores; testing "12" as typed
    // would miss its zero-padded row.
    const auto existe = Existe(b, CodigoCompleto(p.A1));
    if (!existe)
        return ResultadoProduto::Falhou;
    if (*existe)
        return ResultadoProduto::CodigoJaExiste;
    if (!b.executa(Insere, Valores(p)) || !t.confirma())
        return ResultadoProduto::Falhou;
    return ResultadoProduto::Gravado;
}

ResultadoProduto AlteraProduto(const Produto &p)
{
    const QString codigo = CodigoCompleto(p.A1);
    Banco b = AbreArquivo(Arquivo::Esto);
    Transacao t(b);
    if (!t.iniciada())
        return ResultadoProduto::Falhou;
    const auto existe = Existe(b, codigo);
    if (!existe)
        return ResultadoProduto::Falhou;
    if (!*existe)
        return ResultadoProduto::CodigoNaoExiste;
    // Regravado no lugar: a linha guarda a sua posição no arquivo.
    QStringList atribuicoes;
    // The 12 product columns and the 24 unused ones make up A1 to A36, each with its own
    // placeholder.
    for (const QString &c : ColunasProduto.split(QStringLiteral(", ")) + ColunasSemUso)
        atribuicoes << c + QStringLiteral(" = ?");
    // The bound values follow the placeholders: 12 from the product, 24 empty texts and finally
    // the code for the WHERE, 37 in all.
    QVariantList valores = Valores(p);
    for (qsizetype i = 0; i < ColunasSemUso.size(); ++i)
        valores << QStringLiteral("");
    valores << codigo;
    if (!b.executa(QStringLiteral("UPDATE esto SET %1 WHERE A1 = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                   valores)
        || !t.confirma())
        return ResultadoProduto::Falhou;
    return ResultadoProduto::Gravado;
}

ResultadoProduto ApagaProduto(const QString &codigo)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    if (!b.anexa(Arquivo::Forn, "forn"))
        return ResultadoProduto::Falhou;
    // The product and its rows in Forn go together or not at all. The code is used as given, so it
    // must already be complete.
    Transacao t(b);
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM esto WHERE A1 = ?"), {codigo})
        || !b.executa(QStringLiteral("DELETE FROM forn.Forn WHERE A1 = ?"), {codigo}) || !t.confirma())
        return ResultadoProduto::Falhou;
    return ResultadoProduto::Gravado;
}

std::optional<Moeda> PrecoPelaMargem(Moeda custo, Moeda margem)
{
    // A zero margin yields no price instead of one equal to the cost. Otherwise the margin is a
    // percentage on top of the cost: cost 50 and margin 20 give 50 + 1000 / 100 = 60.
    if (margem.zero())
        return std::nullopt;
    return custo + (custo * margem) / Moeda::deInteiro(100);
}

PrecoDaMargem ConfereMargem(Moeda custo, Moeda margem)
{
    const auto preco = PrecoPelaMargem(custo, margem);
    if (!preco)
        return {};
    // The range is checked on the rounded price, the same value that is returned: cost 10.01 and
    // margin 33 give 13.31.
    const Moeda mostrado = preco->arredondado(2);
    if (!FaixaValor.cabe(mostrado))
        return {false, std::nullopt};
    return {true, mostrado};
}
