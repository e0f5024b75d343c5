/*
 * Checks how a sale grows and shrinks line by line and how a typed code becomes a product. The
 * first group works on a VendaAtual in memory: adding a line updates the grid, the last item
 * number, the quantity sum and the total together, and removing one takes its share back out of
 * the sums. The second group fills the product file first, then resolves typed codes, scale labels
 * and products already chosen. Refused entries must leave the sale as it was.
 */
#include "fixture.h"
#include "produtos_teste.h"

#include "common/formatos.h"
#include "sale/lancamento.h"
#include "sale/vendaatual.h"


using Estado = CodigoResolvido::Estado;

namespace {
// The parameters put the price before the description, while the struct takes the description
// first. codigo becomes the line's internal code; the fixed 789 is the code shown.
EntradaLinha Entrada(const QString &quantidade, const QString &unitario, const QString &descricao = QStringLiteral("PAO"),
                     const QString &codigo = QStringLiteral("0000000000001"))
{
    return {quantidade, descricao, unitario, codigo, QStringLiteral("789")};
}
}

TEST(Lancamento, QuantidadeNaGrade)
{
    // The exact text "1,000" becomes a bare "1", while "1" gains three decimals like the other
    // values. A leading zero is dropped and no thousands separator is added.
    const struct { const char *caixa; const char *grade; } casos[] = {
        {"1,000", "1"}, {"1", "1,000"}, {"01,234", "1,234"}, {"2", "2,000"}, {"0,5", "0,500"}, {"1234,5", "1234,500"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QuantidadeNaGrade(QString::fromUtf8(c.caixa)), QString::fromUtf8(c.grade)) << c.caixa;
}

TEST(Lancamento, LinhaNovaNoTopoNumeradaDesde0001)
{
    VendaAtual venda;
    ASSERT_TRUE(AdicionaLinha(venda, Entrada(QStringLiteral("1,000"), QStringLiteral("12,50"), QStringLiteral("PAO"))));
    ASSERT_TRUE(AdicionaLinha(venda, Entrada(QStringLiteral("2,000"), QStringLiteral("3,00"), QStringLiteral("LEITE"))));
    ASSERT_EQ(venda.linhas.size(), 2);
    // The newest line sits at index 0, so the item numbers fall as the index rises.
    EXPECT_EQ(venda.linhas[0].item, QStringLiteral("0002"));
    EXPECT_EQ(venda.linhas[0].descricao, QStringLiteral("LEITE"));
    EXPECT_EQ(venda.linhas[0].quantidade, QStringLiteral("2,000"));
    EXPECT_EQ(venda.linhas[0].subtotal, QStringLiteral("6,00"));
    EXPECT_EQ(venda.linhas[1].item, QStringLiteral("0001"));
    EXPECT_EQ(venda.linhas[1].quantidade, QStringLiteral("1"));
    EXPECT_EQ(venda.linhas[1].codigoInterno, QStringLiteral("0000000000001"));
    EXPECT_EQ(venda.linhas[1].codigo, QStringLiteral("789"));
    EXPECT_EQ(venda.A4, QStringLiteral("0002"));
    // item holds the sum of the quantities, 1 + 2 = 3, not the next item number; that comes from
    // A4. A6 is 12,50 + 6,00.
    EXPECT_EQ(venda.item, QStringLiteral("3"));
    EXPECT_EQ(venda.A6, QStringLiteral("18,50"));
}

TEST(Lancamento, UnitarioDigitadoComMilharETotalDeSubtotaisArredondados)
{
    VendaAtual venda;
    const auto l = AdicionaLinha(venda, Entrada(QStringLiteral("1,000"), QStringLiteral("1234,5")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->linha.unitario, QStringLiteral("1.234,50"));
    EXPECT_EQ(l->linha.subtotal, QStringLiteral("1.234,50"));
    // 0,99 × 0,333 = 0,32967: a linha mostra 0,33 e o total cresce 0,33, três vezes.
    for (int i = 0; i < 3; ++i) {
        const auto r = AdicionaLinha(venda, Entrada(QStringLiteral("0,333"), QStringLiteral("0,99")));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->linha.subtotal, QStringLiteral("0,33"));
    }
    // 1.234,50 + 3 × 0,33 = 1.235,49, and the quantities give 1 + 3 × 0,333 = 1,999.
    EXPECT_EQ(venda.A6, QStringLiteral("1.235,49"));
    EXPECT_EQ(venda.item, QStringLiteral("1,999"));
    EXPECT_EQ(venda.total(), LeValorOuZero(venda.A6));
}

TEST(Lancamento, SemPrecoAColunaFicaVaziaEOTotalNaoCresce)
{
    VendaAtual venda;
    const auto l = AdicionaLinha(venda, Entrada(QStringLiteral("2,000"), QString()));
    ASSERT_TRUE(l);
    // A missing price stays blank in the grid but reads 0,00 in the subtotal and in the price box,
    // so the line still enters the sale.
    EXPECT_EQ(l->linha.unitario, QString());
    EXPECT_EQ(l->linha.subtotal, QStringLiteral("0,00"));
    EXPECT_EQ(l->unitarioCaixa, QStringLiteral("0,00"));
    EXPECT_EQ(venda.A6, QStringLiteral("0,00"));
}

TEST(Lancamento, ItemDepoisDe9999E10000)
{
    VendaAtual venda;
    // Four digits is a minimum width, not a limit: the number grows to five digits instead of
    // wrapping round.
    venda.A4 = QStringLiteral("9999");
    const auto l = AdicionaLinha(venda, Entrada(QStringLiteral("1,000"), QStringLiteral("1,00")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->linha.item, QStringLiteral("10000"));
}

TEST(Lancamento, QuantidadeQueNaoENumeroNaoLancaNada)
{
    for (const char *q : {"abc", "-1,000", ","}) {
        VendaAtual venda;
        EXPECT_FALSE(AdicionaLinha(venda, Entrada(QString::fromLatin1(q), QStringLiteral("1,00")))) << q;
        EXPECT_TRUE(venda.linhas.isEmpty());
        // An untouched sale has A4 at 0000 and an empty A6, so these checks show that a refusal
        // wrote nothing.
        EXPECT_EQ(venda.A4, QStringLiteral("0000"));
        EXPECT_EQ(venda.A6, QString());
    }
}

TEST(Lancamento, RemocaoMantemANumeracaoEOsTotais)
{
    VendaAtual venda;
    for (const char *p : {"1,00", "2,00", "4,00"})
        ASSERT_TRUE(AdicionaLinha(venda, Entrada(QStringLiteral("1,000"), QString::fromLatin1(p))));
    // De cima para baixo: 0003, 0002, 0001. Sai a 0002.
    const auto r = RemoveLinha(venda, 1);
    ASSERT_TRUE(r);
    // RemoveLinha takes a grid index, not an item number: index 1 of 0003, 0002, 0001 is item
    // 0002.
    EXPECT_EQ(r->linha.item, QStringLiteral("0002"));
    EXPECT_FALSE(r->eraAUnica);
    ASSERT_EQ(venda.linhas.size(), 2);
    EXPECT_EQ(venda.linhas[0].item, QStringLiteral("0003"));
    EXPECT_EQ(venda.linhas[1].item, QStringLiteral("0001"));
    // The removed line leaves both sums: 7,00 - 2,00 = 5,00 and 3 - 1 = 2. A4 stays at 0003, so
    // the next line is 0004 and the gap at 0002 is not filled.
    EXPECT_EQ(venda.A6, QStringLiteral("5,00"));
    EXPECT_EQ(venda.item, QStringLiteral("2"));
    EXPECT_EQ(venda.A1, QString());
    EXPECT_EQ(venda.A4, QStringLiteral("0003"));
    ASSERT_TRUE(AdicionaLinha(venda, Entrada(QStringLiteral("1,000"), QStringLiteral("1,00"))));
    EXPECT_EQ(venda.linhas[0].item, QStringLiteral("0004"));
}

TEST(Lancamento, RemoverTodasAsLinhasDeixaZeroENaoVazio)
{
    VendaAtual venda;
    ASSERT_TRUE(AdicionaLinha(venda, Entrada(QStringLiteral("0,500"), QStringLiteral("3,00"))));
    const auto r = RemoveLinha(venda, 0);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->eraAUnica);
    EXPECT_TRUE(venda.linhas.isEmpty());
    EXPECT_EQ(venda.A6, QStringLiteral("0,00"));
    EXPECT_EQ(venda.item, QStringLiteral("0"));
    // A sale whose lines were all removed does not count as vazia(), even with an empty grid; its
    // total is 0,00 rather than blank. Code that needs to know whether lines remain must look at
    // linhas.
    EXPECT_FALSE(venda.vazia());
    // With no line at that index the removal reports failure instead of reading past the list.
    EXPECT_FALSE(RemoveLinha(venda, 0));
}

TEST_F(ProgramaTeste, Codigo_ProcuraPorA2SemMaiusculasEPegaOPrimeiro)
{
    // The arguments are internal code, A2, description and price. Two products share an A2 that
    // differs only in case, so a search for aBc matches both and must settle on the first.
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("ABC"), QStringLiteral("PRIMEIRO"), Reais(150));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("abc"), QStringLiteral("SEGUNDO"), Reais(250));
    InsereProduto(QStringLiteral("0000000000003"), QStringLiteral("789"), QStringLiteral("TERCEIRO"));

    auto r = ResolveCodigo(QStringLiteral("aBc"), QStringLiteral("7"));
    EXPECT_EQ(r.estado, Estado::Produto);
    EXPECT_EQ(r.produto.A1, QStringLiteral("0000000000001"));
    EXPECT_EQ(r.produto.A21, Reais(150));
    // A plain code carries no quantity; the label test below shows the case that does.
    EXPECT_FALSE(r.quantidade);

    r = ResolveCodigo(QStringLiteral("789"), QStringLiteral("7"));
    EXPECT_EQ(r.estado, Estado::Produto);
    EXPECT_EQ(r.produto.A8, QStringLiteral("TERCEIRO"));
    // This product was inserted without a price, and A21 comes back unset rather than as zero.
    EXPECT_FALSE(r.produto.A21);

    EXPECT_EQ(ResolveCodigo(QStringLiteral("999"), QStringLiteral("7")).estado, Estado::SemCadastro);
}

TEST_F(ProgramaTeste, Etiqueta_SeteDigitosDaProdutoEQuantidade)
{
    InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("2000123"), QStringLiteral("QUEIJO"), Reais(4990));
    // With 7 digits set for the product, 2000123012345 splits into product 2000123, quantity 01234
    // read as 01,234, and a last digit 5 that plays no part in the quantity.
    const auto r = ResolveCodigo(QStringLiteral("2000123012345"), QStringLiteral("7"));
    ASSERT_EQ(r.estado, Estado::Produto);
    EXPECT_EQ(r.produto.A1, QStringLiteral("0000000000005"));
    ASSERT_TRUE(r.quantidade);
    EXPECT_EQ(*r.quantidade, QStringLiteral("01,234"));
    EXPECT_EQ(QuantidadeNaGrade(*r.quantidade), QStringLiteral("1,234"));

    // Etiqueta curta: quantidade 1.
    const auto curta = ResolveCodigo(QStringLiteral("2000123"), QStringLiteral("7"));
    ASSERT_EQ(curta.estado, Estado::Produto);
    EXPECT_EQ(curta.quantidade, QStringLiteral("1"));
    EXPECT_EQ(QuantidadeNaGrade(*curta.quantidade), QStringLiteral("1,000"));
}

TEST_F(ProgramaTeste, Etiqueta_PrefixoDesconhecidoNaoPergunta)
{
    InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("2000123"), QStringLiteral("QUEIJO"));
    // Um produto comum cujo código começa com "2" só é achado pelos primeiros dígitos.
    InsereProduto(QStringLiteral("0000000000006"), QStringLiteral("2999999999999"), QStringLiteral("OUTRO"));
    // The full code is on file as an A2, yet the leading 2 makes it a label, so only 2999999 is
    // looked up and nothing matches. The result is its own state, separate from SemCadastro.
    EXPECT_EQ(ResolveCodigo(QStringLiteral("2999999999999"), QStringLiteral("7")).estado, Estado::EtiquetaSemProduto);
}

TEST_F(ProgramaTeste, Etiqueta_DigitosInvalidosNuncaProcuramOCodigoVazio)
{
    // This product has an empty A2. If a bad digit setting were read as zero digits, the empty
    // prefix would find it and sell the wrong item.
    InsereProduto(QStringLiteral("0000000000007"), QString(""), QStringLiteral("SEM CODIGO"));
    InsereProduto(QStringLiteral("0000000000008"), QStringLiteral("2000123"), QStringLiteral("QUEIJO"));
    for (const char *digitos : {"", "0", "13", "x", "7a", "-1", " "})
        EXPECT_EQ(ResolveCodigo(QStringLiteral("2000123012345"), QString::fromLatin1(digitos)).estado,
                  Estado::EtiquetaSemProduto)
            << '"' << digitos << '"';
    // Here the prefixes are 200012301234 and 2. Neither equals a stored A2, and a partial match
    // with 2000123 does not count.
    EXPECT_EQ(ResolveCodigo(QStringLiteral("2000123012345"), QStringLiteral("12")).estado, Estado::EtiquetaSemProduto);
    EXPECT_EQ(ResolveCodigo(QStringLiteral("2000123012345"), QStringLiteral("1")).estado, Estado::EtiquetaSemProduto);
}

TEST_F(ProgramaTeste, Etiqueta_NaoViraOProdutoCujoA2EOCodigoInternoDaEtiqueta)
{
    // The internal code of the first product is also the A2 of the second. Finding the label's
    // product and then searching again by its internal code as if it were typed would return OUTRO
    // at 1,00.
    InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("2000123"), QStringLiteral("QUEIJO"), Reais(4990));
    InsereProduto(QStringLiteral("0000000000009"), QStringLiteral("0000000000005"), QStringLiteral("OUTRO"), Reais(100));
    const auto r = ResolveCodigo(QStringLiteral("2000123012345"), QStringLiteral("7"));
    ASSERT_EQ(r.estado, Estado::Produto);
    EXPECT_EQ(r.produto.A1, QStringLiteral("0000000000005"));
    EXPECT_EQ(r.produto.A8, QStringLiteral("QUEIJO"));
    EXPECT_EQ(r.produto.A21, Reais(4990));
}

TEST_F(ProgramaTeste, Escolhido_ELancadoComoEleMesmo)
{
    // The choice is looked up by internal code, since A2 could not tell these apart: one is empty,
    // two are equal and one looks like a label. Searching by A2 would turn 0000000000003 into
    // PRIMEIRO 555.
    InsereProduto(QStringLiteral("0000000000001"), QString(""), QStringLiteral("SEM CODIGO"));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("555"), QStringLiteral("PRIMEIRO 555"));
    InsereProduto(QStringLiteral("0000000000003"), QStringLiteral("555"), QStringLiteral("SEGUNDO 555"));
    InsereProduto(QStringLiteral("0000000000004"), QStringLiteral("2000123"), QStringLiteral("BALANCA"));
    const struct { const char *a1; const char *descricao; } casos[] = {
        {"0000000000001", "SEM CODIGO"}, {"0000000000003", "SEGUNDO 555"}, {"0000000000004", "BALANCA"}};
    for (const auto &c : casos) {
        const auto r = ResolveEscolhido(QString::fromLatin1(c.a1));
        ASSERT_EQ(r.estado, Estado::Produto) << c.a1;
        EXPECT_EQ(r.produto.A1, QString::fromLatin1(c.a1));
        EXPECT_EQ(r.produto.A8, QString::fromLatin1(c.descricao));
        // Even the product with a label-like A2 gets no quantity, because no label was read.
        EXPECT_FALSE(r.quantidade);
    }
}

TEST_F(ProgramaTeste, Codigo_ArquivoDeProdutosIlegivelNaoESemCadastro)
{
    // A damaged product file must give Falhou on all three routes: plain code, label and chosen
    // product. Reporting SemCadastro instead would pass a read error off as an unregistered
    // product.
    danifica(Arquivo::Esto);
    EXPECT_EQ(ResolveCodigo(QStringLiteral("789"), QStringLiteral("7")).estado, Estado::Falhou);
    EXPECT_EQ(ResolveCodigo(QStringLiteral("2000123012345"), QStringLiteral("7")).estado, Estado::Falhou);
    EXPECT_EQ(ResolveEscolhido(QStringLiteral("0000000000001")).estado, Estado::Falhou);
}

// Quantidade e unitário além dos seus campos, ou um total que não cabe nos valores, não
// viram linha e deixam a venda como estava.
TEST(Lancamento, ForaDosCamposOuDaFaixaNaoLanca)
{
    VendaAtual venda;
    // O produto dos maiores números que os campos aceitam passa da faixa.
    EXPECT_FALSE(AdicionaLinha(venda, Entrada(QStringLiteral("999.999,999"), QStringLiteral("999.999.999,99"))));
    const struct {
        const char *quantidade;
        const char *unitario;
    } casos[] = {
        {"7891000100003", "20,00"}, {"1000000", "1"}, {"-1", "1"}, {"1", "1.000.000.000"}, {"1", "-5"}, {"12.50", "1"},
    };
    for (const auto &c : casos)
        EXPECT_FALSE(AdicionaLinha(venda, Entrada(QString::fromUtf8(c.quantidade), QString::fromUtf8(c.unitario))))
            << c.quantidade << " x " << c.unitario;
    // Linha ou venda além do que o fechamento aceita: a venda na tela ainda se fecha.
    EXPECT_FALSE(AdicionaLinha(venda, Entrada(QStringLiteral("999.999,999"), QStringLiteral("922.000.000,00"))));
    EXPECT_FALSE(AdicionaLinha(venda, Entrada(QStringLiteral("2"), QStringLiteral("500.000.000,00"))));
    venda.A6 = QStringLiteral("999.999.000,00");
    EXPECT_FALSE(AdicionaLinha(venda, Entrada(QStringLiteral("1"), QStringLiteral("1.000,00"))));
    EXPECT_TRUE(venda.linhas.isEmpty());
    EXPECT_EQ(venda.A6, QStringLiteral("999.999.000,00"));
    ASSERT_TRUE(AdicionaLinha(venda, Entrada(QStringLiteral("1"), QStringLiteral("999,99"))));
    EXPECT_EQ(venda.A6, QStringLiteral("999.999.999,99"));
}

// O unitário digitado depois de F12 vale o que a caixa mostra: a grade, o subtotal, o total e
// a caixa depois do lançamento falam do mesmo preço.
TEST(Lancamento, UnitarioComTerceiraCasaValeOMostrado)
{
    VendaAtual venda;
    // The price is rounded before it is multiplied: 1,555 becomes 1,56 and 2 × 1,56 = 3,12.
    // Multiplying first would give 3,11, which does not agree with the price shown.
    const auto l = AdicionaLinha(venda, Entrada(QStringLiteral("2,000"), QStringLiteral("1,555")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->linha.unitario, QStringLiteral("1,56"));
    EXPECT_EQ(l->linha.subtotal, QStringLiteral("3,12"));
    EXPECT_EQ(l->unitarioCaixa, QStringLiteral("1,56"));
    EXPECT_EQ(venda.A6, QStringLiteral("3,12"));
}
