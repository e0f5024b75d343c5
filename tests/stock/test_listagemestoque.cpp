/*
 * Checks the stock listing, the stock valuation and the two operations that change all products at
 * once. Products are written to the Esto file, either through Inclui or by direct SQL when a
 * column must be left empty, and the functions under test then read that file. In these products
 * A35 is the stock, A24 the minimum, A36 the cost and A21 the sale price. The listing and the
 * valuation can hand their progress to a callback, which the tests use to record names and running
 * totals.
 */
#include "apoio_estoque.h"
#include "fixture.h"

#include "stock/listagemestoque.h"

namespace {

// Takes stock and minimum as typed text with a decimal comma. Cost and sale price are left as
// UmProduto gives them, so a valuation test sets them itself.
Produto ComEstoque(const QString &codigo, const QString &descricao, const char *estoque, const char *minimo)
{
    Produto p = UmProduto(codigo, descricao);
    p.A35 = Valor(estoque);
    p.A24 = Valor(minimo);
    return p;
}

QStringList Listados(TipoListagem tipo)
{
    QStringList d;
    // The listing itself must succeed, even when it finds nothing, so an empty result can't hide a
    // failed read. Names are trimmed so that trailing blanks in A8 don't affect the comparison.
    EXPECT_TRUE(ListaEstoque(tipo, [&](const Produto &p) { d << p.A8.trimmed(); }));
    return d;
}

}

TEST_F(ProgramaTeste, ListaEstoque_OsTresTipos)
{
    // Each product sits on an edge. Half a unit still counts as stock, while zero and negative do
    // not. The minimum is a strict limit: 5 against 5 is not below it, nor is 0 against 0, so only
    // -2 against 1 is listed.
    Inclui(ComEstoque(QStringLiteral("1"), QStringLiteral("A MEIO"), "0,5", "0"));
    Inclui(ComEstoque(QStringLiteral("2"), QStringLiteral("B ZERO"), "0", "0"));
    Inclui(ComEstoque(QStringLiteral("3"), QStringLiteral("C NEGATIVO"), "-2", "1"));
    Inclui(ComEstoque(QStringLiteral("4"), QStringLiteral("D NO MINIMO"), "5", "5"));
    const struct {
        TipoListagem tipo;
        QStringList produtos;
    } casos[] = {
        {TipoListagem::Todos,
         {QStringLiteral("A MEIO"), QStringLiteral("B ZERO"), QStringLiteral("C NEGATIVO"), QStringLiteral("D NO MINIMO")}},
        {TipoListagem::SemEstoque, {QStringLiteral("B ZERO"), QStringLiteral("C NEGATIVO")}},
        {TipoListagem::AbaixoDoMinimo, {QStringLiteral("C NEGATIVO")}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Listados(c.tipo), c.produtos) << TextoDoTipo(c.tipo).toStdString();
}

TEST_F(ProgramaTeste, ListaEstoque_EstoqueOuMinimoVazioContaComoZero)
{
    // Direct SQL leaves the unnamed columns NULL. In SQL a comparison with NULL is not true, so
    // without turning it into zero these products would drop out of the filtered lists. Here NULL
    // against a minimum of 1 must read as 0 < 1.
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8, A24) VALUES ('0000000000001', 'SEM ESTOQUE', 10000)"));
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8, A35) VALUES ('0000000000002', 'SEM MINIMO', -10000)"));
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('0000000000003', 'NADA')"));
    // Texto vazio, como num arquivo antigo: também zero.
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8, A35) VALUES ('0000000000004', 'TEXTO VAZIO', '')"));
    // SQLite orders any text above any number, so 50000 < '' would hold and this product would be
    // listed as below its minimum. Read as zero, 5 < 0 is false and it stays out.
    Executa(Arquivo::Esto,
            QStringLiteral("INSERT INTO esto (A1, A8, A35, A24) VALUES ('0000000000005', 'MINIMO VAZIO', 50000, '')"));
    EXPECT_EQ(Listados(TipoListagem::Todos).size(), 5);
    // The order is by description, not by code: NADA was written third and comes first.
    EXPECT_EQ(Listados(TipoListagem::SemEstoque),
              (QStringList{QStringLiteral("NADA"), QStringLiteral("SEM ESTOQUE"), QStringLiteral("SEM MINIMO"),
                           QStringLiteral("TEXTO VAZIO")}));
    // SEM ESTOQUE is 0 < 1 and SEM MINIMO is -1 < 0. NADA is 0 < 0 and stays out.
    EXPECT_EQ(Listados(TipoListagem::AbaixoDoMinimo),
              (QStringList{QStringLiteral("SEM ESTOQUE"), QStringLiteral("SEM MINIMO")}));
}

TEST_F(ProgramaTeste, ListaEstoque_ArquivoVazioNaoListaNada)
{
    for (TipoListagem t : {TipoListagem::Todos, TipoListagem::SemEstoque, TipoListagem::AbaixoDoMinimo})
        EXPECT_TRUE(Listados(t).isEmpty());
}

TEST_F(ProgramaTeste, TipoDoTexto_SoOsTresTextosExatos)
{
    EXPECT_EQ(TipoDoTexto(QStringLiteral("LISTAR TODOS")), TipoListagem::Todos);
    EXPECT_EQ(TipoDoTexto(QStringLiteral("LISTAR SEM ESTOQUE")), TipoListagem::SemEstoque);
    EXPECT_EQ(TipoDoTexto(QStringLiteral("LISTAR ABAIXO DO MÍNIMO")), TipoListagem::AbaixoDoMinimo);
    // Capitals and the accent must match exactly. Any other text gives no type instead of falling
    // back to one of the three.
    EXPECT_EQ(TipoDoTexto(QStringLiteral("listar todos")), std::nullopt);
    EXPECT_EQ(TipoDoTexto(QStringLiteral("LISTAR ABAIXO DO MINIMO")), std::nullopt);
    EXPECT_EQ(TipoDoTexto(QString()), std::nullopt);
}

TEST_F(ProgramaTeste, FormulaRelatorioEstoque_PorTipo)
{
    // An empty formula means no filter. The other two state the same limits as the listing, <= 0
    // and strictly below the minimum, and must change together with it.
    EXPECT_EQ(FormulaRelatorioEstoque(TipoListagem::Todos), QString());
    EXPECT_EQ(FormulaRelatorioEstoque(TipoListagem::SemEstoque), QStringLiteral("{Esto.A35} <= 0"));
    EXPECT_EQ(FormulaRelatorioEstoque(TipoListagem::AbaixoDoMinimo), QStringLiteral("{Esto.A35} < {Esto.A24}"));
}

TEST_F(ProgramaTeste, AtualizaSaldos_ArquivoVazioMostraZero)
{
    // An empty file is a success with zero totals, shown as "0" and not as "0,00".
    const auto s = AtualizaSaldos();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->textoProdutos(), QStringLiteral("0"));
    EXPECT_EQ(s->textoCusto(), QStringLiteral("0"));
    EXPECT_EQ(s->textoVenda(), QStringLiteral("0"));
    EXPECT_EQ(s->textoSaldo(), QStringLiteral("0"));
}

TEST_F(ProgramaTeste, AtualizaSaldos_ContaSoEstoquePositivoESomaCustoEVendaPresentes)
{
    Produto meio = ComEstoque(QStringLiteral("1"), QStringLiteral("MEIO"), "0,5", "0");
    // The half unit gives 0,5 × 4 = 2,00 at cost and 0,5 × 6 = 3,00 at sale. The product without
    // cost adds nothing to the cost total, but still adds its 2 units and 2 × 1,5 = 3,00 at sale.
    meio.A36 = Valor("4"), meio.A21 = Valor("6");
    Produto semCusto = ComEstoque(QStringLiteral("2"), QStringLiteral("SEM CUSTO"), "2", "0");
    semCusto.A21 = Valor("1,5");
    Produto negativo = ComEstoque(QStringLiteral("3"), QStringLiteral("NEGATIVO"), "-2", "0");
    // The high prices would show at once in the totals if a product with negative stock were
    // counted. The zero and NULL stocks below have a cost for the same reason.
    negativo.A36 = Valor("100"), negativo.A21 = Valor("100");
    Produto zero = ComEstoque(QStringLiteral("4"), QStringLiteral("ZERO"), "0", "0");
    zero.A36 = Valor("100");
    Inclui(meio), Inclui(semCusto), Inclui(negativo), Inclui(zero);
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8, A36) VALUES ('0000000000005', 'VAZIO', 10000)"));

    const auto s = AtualizaSaldos();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->textoProdutos(), QStringLiteral("2,5"));
    EXPECT_EQ(s->textoCusto(), QStringLiteral("2,00"));   // só 0,5 × 4
    EXPECT_EQ(s->textoVenda(), QStringLiteral("6,00"));   // 0,5 × 6 + 2 × 1,5
    EXPECT_EQ(s->textoSaldo(), QStringLiteral("4,00"));
}

TEST_F(ProgramaTeste, AtualizaSaldos_ArredondaAosCentavosACadaProduto)
{
    // Cada produto vale 0,005 ao custo: arredondado a cada um, três produtos dão 0,03.
    for (const char *codigo : {"1", "2", "3"}) {
        Produto p = ComEstoque(QString::fromLatin1(codigo), QStringLiteral("P"), "1", "0");
        // In units of 0,0001, 50 is 0,0050 and rounds up to 0,01, while 40 is 0,0040 and rounds
        // down to zero. Rounding only the final sums would give other results: the sale total
        // would be 0,0120, shown as 0,01 and not 0,00.
        p.A36 = Moeda::deBruto(50);
        p.A21 = Moeda::deBruto(40);
        Inclui(p);
    }
    const auto s = AtualizaSaldos();
    ASSERT_TRUE(s.has_value());
    // Three times 0,01 is 0,03, or 300 units. The balance is sale minus cost, so it goes negative:
    // 0,00 - 0,03.
    EXPECT_EQ(s->custo, Moeda::deBruto(300));
    EXPECT_EQ(s->textoCusto(), QStringLiteral("0,03"));
    EXPECT_EQ(s->textoVenda(), QStringLiteral("0,00"));
    EXPECT_EQ(s->textoSaldo(), QStringLiteral("-0,03"));
}

TEST_F(ProgramaTeste, AtualizaSaldos_OsTotaisSobemProdutoAProduto)
{
    // Written in reverse, so that the order seen by the callback can't come from the order of
    // insertion.
    Inclui(ComEstoque(QStringLiteral("2"), QStringLiteral("B"), "3", "0"));
    Inclui(ComEstoque(QStringLiteral("1"), QStringLiteral("A"), "1", "0"));
    QStringList vistos;
    // The callback runs once for each product with the totals so far: 1 after product A, then 1 +
    // 3 = 4 after B.
    AtualizaSaldos([&](const SaldosEstoque &s) { vistos << s.textoProdutos(); });
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));   // em ordem de código
}

TEST_F(ProgramaTeste, ApagaTodosProdutos_SoOArquivoDeProdutos)
{
    Inclui(ComEstoque(QStringLiteral("1"), QStringLiteral("A"), "1", "0"));
    Inclui(ComEstoque(QStringLiteral("2"), QStringLiteral("B"), "1", "0"));
    // A row in the supplier file shows that the deletion does not reach beyond the products.
    Executa(Arquivo::Forn, QStringLiteral("INSERT INTO Forn (A1) VALUES ('0000000000001')"));
    EXPECT_EQ(ApagaTodosProdutos(), ResultadoProduto::Gravado);
    EXPECT_EQ(ContaEsto(), 0);
    EXPECT_EQ(Le(Arquivo::Forn, QStringLiteral("SELECT count(*) FROM Forn")).toInt(), 1);
}

TEST_F(ProgramaTeste, ZeraEstoqueProdutos_SoOEstoque)
{
    Produto p = ComEstoque(QStringLiteral("1"), QStringLiteral("A"), "7,5", "2");
    p.A36 = Valor("3");
    Inclui(p);
    // A negative stock is also brought to zero, so both rows must match the count below.
    Inclui(ComEstoque(QStringLiteral("2"), QStringLiteral("B"), "-4", "0"));
    EXPECT_EQ(ZeraEstoqueProdutos(), ResultadoProduto::Gravado);
    EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT count(*) FROM esto WHERE A35 = 0")).toInt(), 2);
    const Produto lido = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
    EXPECT_EQ(lido.A24, Valor("2"));
    EXPECT_EQ(lido.A36, Valor("3"));
}

TEST_F(ProgramaTeste, ZeraEstoqueProdutos_FalhaNaoMudaNenhum)
{
    Inclui(ComEstoque(QStringLiteral("1"), QStringLiteral("A"), "7", "0"));
    Inclui(ComEstoque(QStringLiteral("2"), QStringLiteral("B"), "9", "0"));
    // The trigger refuses only the second product, so the first could already have been changed
    // when the failure comes. Both must keep their stock, 7 and 9: the change is made whole or not
    // at all.
    Executa(Arquivo::Esto, QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON esto WHEN old.A1 = '0000000000002' "
                                          "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    EXPECT_EQ(ZeraEstoqueProdutos(), ResultadoProduto::Falhou);
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto.A35, Valor("7"));
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000002")).produto.A35, Valor("9"));
}

// Uma avaliação do estoque que sairia da faixa dos valores não é mostrada como outro número.
TEST_F(ProgramaTeste, AtualizaSaldos_AvaliacaoForaDaFaixaFalha)
{
    // The product is close to 10^15, which in units of 0,0001 is about 10^19, more than a signed
    // 64-bit integer holds (about 9,22 × 10^18). The valuation must return no result at all.
    Produto grande = ComEstoque(QStringLiteral("1"), QStringLiteral("GRANDE"), "999.999,999", "0");
    grande.A36 = Valor("999.999.999,99");
    Inclui(grande);
    EXPECT_FALSE(AtualizaSaldos().has_value());
}
