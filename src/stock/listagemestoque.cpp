/*
 * Holds the rules behind the stock listings: which products a listing type selects, the matching
 * report formulas, the running totals and two bulk changes. A type picked by its text becomes an
 * SQL selection for the screen or a formula for the report, so a change to one condition has to be
 * made in both. Totals are built product by product through SomaProduto, which AtualizaSaldos
 * calls while reading the table.
 */
#include "stock/listagemestoque.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

namespace {

// The steps short-circuit: the statement runs only inside a started transaction, and Gravado is
// returned only after the commit succeeds.
ResultadoProduto ExecutaEmTransacao(const QString &sql)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    Transacao t(b);
    if (!t.iniciada() || !b.executa(sql) || !t.confirma())
        return ResultadoProduto::Falhou;
    return ResultadoProduto::Gravado;
}

QString TextoOuZero(const std::optional<Moeda> &v, QString (*formata)(Moeda))
{
    return v ? formata(*v) : QStringLiteral("0");
}

}

// Compares against TextoDoTipo so the labels exist in one place. A new type must also join this
// list, or its text will not be recognised.
std::optional<TipoListagem> TipoDoTexto(const QString &texto)
{
    for (TipoListagem t : {TipoListagem::Todos, TipoListagem::SemEstoque, TipoListagem::AbaixoDoMinimo})
        if (texto == TextoDoTipo(t))
            return t;
    return std::nullopt;
}

QString TextoDoTipo(TipoListagem tipo)
{
    switch (tipo) {
    case TipoListagem::Todos: return QStringLiteral("LISTAR TODOS");
    case TipoListagem::SemEstoque: return QStringLiteral("LISTAR SEM ESTOQUE");
    case TipoListagem::AbaixoDoMinimo: return QStringLiteral("LISTAR ABAIXO DO MÍNIMO");
    }
    return {};
}

SelecaoProdutos SelecaoDoTipo(TipoListagem tipo)
{
    switch (tipo) {
    case TipoListagem::Todos: break;
    // Estoque ou mínimo vazio (nulo ou texto vazio de arquivo antigo) conta como zero.
    case TipoListagem::SemEstoque: return {QStringLiteral("FROM esto WHERE coalesce(nullif(A35, ''), 0) <= 0"), {}};
    // An empty stock with a minimum of 5 is listed, as 0 < 5; with both empty it is not, as 0 < 0
    // fails.
    case TipoListagem::AbaixoDoMinimo:
        return {QStringLiteral("FROM esto WHERE coalesce(nullif(A35, ''), 0) < coalesce(nullif(A24, ''), 0)"), {}};
    }
    return {QStringLiteral("FROM esto"), {}};
}

bool ListaEstoque(TipoListagem tipo, const std::function<void(const Produto &)> &cadaProduto)
{
    return ListaProdutos(SelecaoDoTipo(tipo), cadaProduto);
}

QString FormulaTituloEstoque(TipoListagem tipo)
{
    switch (tipo) {
    case TipoListagem::Todos: return QStringLiteral("LISTAGEM = 'TODOS'");
    case TipoListagem::SemEstoque: return QStringLiteral("LISTAGEM = 'SEM ESTOQUE'");
    case TipoListagem::AbaixoDoMinimo: return QStringLiteral("LISTAGEM = 'ABAIXO DO MÍNIMO'");
    }
    return {};
}

QString FormulaRelatorioEstoque(TipoListagem tipo)
{
    switch (tipo) {
    case TipoListagem::Todos: return QString();
    case TipoListagem::SemEstoque: return QStringLiteral("{Esto.A35} <= 0");
    case TipoListagem::AbaixoDoMinimo: return QStringLiteral("{Esto.A35} < {Esto.A24}");
    }
    return {};
}

QString SaldosEstoque::textoProdutos() const { return TextoOuZero(produtos, FormataNumero); }
QString SaldosEstoque::textoCusto() const { return TextoOuZero(custo, FormataMoeda); }
QString SaldosEstoque::textoVenda() const { return TextoOuZero(venda, FormataMoeda); }
QString SaldosEstoque::textoSaldo() const { return TextoOuZero(saldo, FormataMoeda); }

void SomaProduto(SaldosEstoque &s, const Produto &p)
{
    if (!p.A35 || *p.A35 <= Moeda())
        return;
    // Rounding at each step affects the sum: 3 units at 1.111 give 3.33, and a second such product
    // gives 6.663, kept as 6.66, where rounding once at the end would give 6.67.
    const Moeda estoque = *p.A35;
    s.produtos = s.produtos.value_or(Moeda()) + estoque;
    // Cada total guarda o que o rótulo mostra: centavos, a cada produto.
    if (p.A36)
        s.custo = (s.custo.value_or(Moeda()) + estoque * *p.A36).arredondado(2);
    if (p.A21)
        s.venda = (s.venda.value_or(Moeda()) + estoque * *p.A21).arredondado(2);
    // The balance exists as soon as one product counts: 2 units costing 5 with no sale price give
    // -10.
    s.saldo = s.venda.value_or(Moeda()) - s.custo.value_or(Moeda());
}

std::optional<SaldosEstoque> AtualizaSaldos(const std::function<void(const SaldosEstoque &)> &aCada)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    auto q = b.consulta(QStringLiteral("SELECT A35, A36, A21 FROM esto ORDER BY A1"));
    if (!q)
        return std::nullopt;
    SaldosEstoque s;
    while (q->next()) {
        Produto p;
        p.A35 = ValorDoBanco(q->value(0));
        p.A36 = ValorDoBanco(q->value(1));
        p.A21 = ValorDoBanco(q->value(2));
        SomaProduto(s, p);
        // Um total que sairia da faixa dos valores não é mostrado como outro número.
        for (const auto &total : {s.produtos, s.custo, s.venda, s.saldo})
            if (total && !total->valida())
                return std::nullopt;
        if (aCada)
            aCada(s);
    }
    // next() also returns false on an error, so this tells a broken read from the end. An empty
    // table passes and returns totals without values. After a failure, totals already sent to
    // aCada are partial.
    if (!b.leuTudo(*q))
        return std::nullopt;
    return s;
}

ResultadoProduto ApagaTodosProdutos() { return ExecutaEmTransacao(QStringLiteral("DELETE FROM esto")); }

// Only the stock changes; prices and minimums stay. Afterwards SomaProduto skips every product, so
// the totals show "0".
ResultadoProduto ZeraEstoqueProdutos() { return ExecutaEmTransacao(QStringLiteral("UPDATE esto SET A35 = 0")); }
