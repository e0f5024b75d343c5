/*
 * Closes sales and then reads the tables back to see what was written. A test shapes the shared
 * sale, calls a closing function with a fixed moment, and compares the rows of the total, cash and
 * item files, the stock, and the state of the cards. Two outcomes matter: a successful closing
 * writes its whole set of rows, and a refused or blocked one leaves those files as they were.
 * Cards add a second path: loading one puts its item ids on the sale, and closing takes exactly
 * those items off and frees a card that ends up empty. The last test covers the check of typed
 * values that comes before a closing.
 */
#include "apoio.h"

#include "closing/fechamento.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/cartoes.h"
#include "sale/lancamento.h"

#include <functional>

using namespace Apoio;

namespace {

// Turns a decimal-comma text into the form kept in the database, so expected values compare equal
// to stored ones without going through formatting. The result of LeValor is dereferenced directly,
// so the text must be a readable number.
QVariant Bruto(const char *valor) { return ValorParaBanco(*LeValor(QString::fromLatin1(valor))); }


}

// Starts each test with three products holding a stock of 10 and an open sale of three lines: 0,5
// x 20 = 10, 2 x 2,50 = 5 and 1 x 2,50 = 2,50, which add up to 17,50. Tests change venda in place,
// so a later closing in the same test sees what earlier steps left there.
class Fechamento : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        // The second code is the one the sale lines carry and the item rows store in COD; the
        // first is the one Estoque looks up.
        CriaProduto(QStringLiteral("0000000000001"), QStringLiteral("789001"), Bruto("10"));
        CriaProduto(QStringLiteral("0000000000002"), QStringLiteral("789002"), Bruto("10"));
        CriaProduto(QStringLiteral("0000000000003"), QStringLiteral("789003"), Bruto("10"));
    }
    // Os três fechamentos de uma venda: dinheiro, carteira (cria a cliente ANA) e outros meios.
    struct FormaDeFechar {
        // Goes only into failure messages, to tell which way of closing broke inside a loop.
        const char *nome;
        // Takes the sale as an argument so that one loop can run the same scenario through each
        // way of closing. The lambdas capture the fixture for agora, so they must not outlive the
        // test.
        std::function<ResultadoFechamento(const VendaAtual &)> fecha;
    };
    // Creates the customer as a side effect, so a test calls it once, as the range of its loop,
    // and the rounds share that customer. A range expression is evaluated a single time, which
    // keeps the customer from being created again on each round.
    QList<FormaDeFechar> formasDeFechar()
    {
        CriaCliente(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("10"), QStringLiteral("1000"));
        return {
            {"dinheiro", [this](const VendaAtual &v) { return FechaEmDinheiro(v, v.total(), agora); }},
            {"carteira",
             [this](const VendaAtual &v) {
                 return FechaEmCarteira(v, QStringLiteral("ANA"), Moeda::deInteiro(1000), QDate(2024, 3, 10),
                                        v.total(), Moeda(), agora);
             }},
            {"outros meios", [this](const VendaAtual &v) { return FechaOutrosMeios(v, {}, v.total(), agora); }},
        };
    }
    VendaAtual venda;
};

TEST_F(Fechamento, PrimeiraVendaEmArquivosVazios_CodigosComecamEmUm)
{
    // 17,50 is the exact sum of the three lines, so there is no discount here.
    const auto r = FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora);
    ASSERT_TRUE(r.gravado());
    // The widths differ: seven digits for the coupon and the cash entry, eight for the sale.
    EXPECT_EQ(r.numeroCupom, QStringLiteral("0000001"));
    EXPECT_EQ(r.numeroVenda, QStringLiteral("00000001"));
    // value(0) gives an empty map when there is no row, so a missing cash entry shows up as a
    // failed comparison and not as an access out of range.
    EXPECT_EQ(Linhas(Arquivo::Caixa, QStringLiteral("Cada")).value(0).value(QStringLiteral("codigo")).toString(),
              QStringLiteral("0000001"));
}

TEST_F(Fechamento, CodigosSeguemOMaiorGuardadoEFicamTexto)
{
    {
        // The inner block ends the life of these three connections before the closing opens the
        // same files.
        Banco b = AbreArquivo(Arquivo::Total);
        // Each file is seeded with a different number, so a code taken from the wrong file would
        // show: 41 gives coupon 42, 7 gives sale 8 and 9 gives cash entry 10.
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO TOTAL (codigo, Tipo) VALUES ('0000041', '1')")));
        Banco v = AbreArquivo(Arquivo::Vendas);
        ASSERT_TRUE(v.executa(QStringLiteral("INSERT INTO cada (Codigo) VALUES ('00000007')")));
        Banco c = AbreArquivo(Arquivo::Caixa);
        ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO Cada (codigo) VALUES ('0000009')")));
    }
    const auto r = FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora);
    ASSERT_TRUE(r.gravado());
    EXPECT_EQ(r.numeroCupom, QStringLiteral("0000042"));
    EXPECT_EQ(r.numeroVenda, QStringLiteral("00000008"));
    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 2);
    // The type is checked as well as the text, because a code stored as a number would lose its
    // leading zeros. Going from 0000009 to 0000010 also shows that the width stays at seven when
    // the number gains a digit.
    EXPECT_EQ(caixa[1].value(QStringLiteral("codigo")).typeId(), QMetaType::QString);
    EXPECT_EQ(caixa[1].value(QStringLiteral("codigo")).toString(), QStringLiteral("0000010"));
}

TEST_F(Fechamento, VendaDeTresLinhasComDesconto_GravaExatamenteAsLinhas)
{
    // Set to something other than the Cx1 seen in other tests, so that cx in the total and A4 in
    // the cash entry are shown to come from the sale.
    venda.Combo1 = QStringLiteral("Cx2");
    // The lines add up to 17,50, so closing at 15,75 is a discount of 1,75. The total, the cash
    // entry and VALOR must carry 15,75, while the lines keep their own subtotals.
    const auto r = FechaEmDinheiro(venda, *LeValor(QStringLiteral("15,75")), agora);
    ASSERT_TRUE(r.gravado());

    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais[0].value(QStringLiteral("codigo")).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(totais[0].value(QStringLiteral("DT")).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), Bruto("15,75"));
    EXPECT_EQ(totais[0].value(QStringLiteral("cx")).toString(), QStringLiteral("Cx2"));
    EXPECT_EQ(totais[0].value(QStringLiteral("Tipo")).toString(), QStringLiteral("1"));

    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 1);
    const QVariantMap &c = caixa[0];
    EXPECT_EQ(c.value(QStringLiteral("codigo")).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(c.value(QStringLiteral("A1")).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(c.value(QStringLiteral("A2")).toString(), QStringLiteral("Crédito"));
    // A3 ties the cash entry to the coupon number. It equals codigo here only because both files
    // started empty.
    EXPECT_EQ(c.value(QStringLiteral("A3")).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(c.value(QStringLiteral("A4")).toString(), QStringLiteral("Cx2"));
    EXPECT_EQ(c.value(QStringLiteral("A5")), Bruto("15,75"));
    // A cash closing leaves A6 and NOME null, while other means of payment fill A6 and write an
    // empty text in NOME.
    EXPECT_TRUE(c.value(QStringLiteral("A6")).isNull());
    EXPECT_EQ(c.value(QStringLiteral("PLANO")).toString(), QStringLiteral("DINHEIRO"));
    EXPECT_TRUE(c.value(QStringLiteral("NOME")).isNull());

    const auto itens = Linhas(Arquivo::Vendas, QStringLiteral("cada"));
    ASSERT_EQ(itens.size(), 3);
    // The expected order is that of venda.linhas: the rows must be written in the order of the
    // lines, since the loop below compares by position.
    const QStringList cods = {QStringLiteral("789003"), QStringLiteral("789002"), QStringLiteral("789001")};
    const QStringList produtos = {QStringLiteral("QUEIJO"), QStringLiteral("LEITE"), QStringLiteral("PÃO FRANCÊS")};
    const QList<QVariant> qtds = {Bruto("0,5"), Bruto("2"), Bruto("1")};
    const QList<QVariant> unitarios = {Bruto("20"), Bruto("2,5"), Bruto("2,5")};
    // Undiscounted subtotals: 0,5 x 20 = 10, 2 x 2,5 = 5, 1 x 2,5 = 2,5. The discount is not
    // spread over the items.
    const QList<QVariant> subs = {Bruto("10"), Bruto("5"), Bruto("2,5")};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap &l = itens[i];
        EXPECT_EQ(l.value(QStringLiteral("Codigo")).toString(), QStringLiteral("00000001"));
        // A null QVariant also converts to an empty text, so the isNull check is what tells an
        // empty VENDEDOR from a null one. The same pair of checks is needed for CLIENTE.
        EXPECT_FALSE(l.value(QStringLiteral("VENDEDOR")).isNull());
        EXPECT_EQ(l.value(QStringLiteral("VENDEDOR")).toString(), QString());
        EXPECT_TRUE(l.value(QStringLiteral("PAGAMENTO")).isNull());
        EXPECT_FALSE(l.value(QStringLiteral("CLIENTE")).isNull());
        EXPECT_EQ(l.value(QStringLiteral("CLIENTE")).toString(), QString());
        // VALOR repeats the final value of the whole sale on each item row; it must not be summed
        // across the rows.
        EXPECT_EQ(l.value(QStringLiteral("VALOR")), Bruto("15,75"));
        EXPECT_EQ(l.value(QStringLiteral("DATA")).toString(), QStringLiteral("2024-03-05"));
        EXPECT_EQ(l.value(QStringLiteral("HORA")).toString(), QStringLiteral("10:30:00"));
        EXPECT_EQ(l.value(QStringLiteral("COD")).toString(), cods[i]);
        EXPECT_EQ(l.value(QStringLiteral("PRODUTO")).toString(), produtos[i]);
        EXPECT_EQ(l.value(QStringLiteral("QTDA")), qtds[i]);
        EXPECT_EQ(l.value(QStringLiteral("VENDA")), unitarios[i]);
        EXPECT_EQ(l.value(QStringLiteral("SUB")), subs[i]);
    }
}

TEST_F(Fechamento, UmSoMomentoParaTodasAsLinhasDoFechamento)
{
    // Um fechamento no último segundo do dia não se divide entre dois dias.
    const QDateTime meiaNoite(QDate(2024, 3, 5), QTime(23, 59, 59, 999));
    // The moment comes in as a parameter and is used for all the files. Reading the clock once per
    // file could give the total one date and the items the next.
    ASSERT_TRUE(FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), meiaNoite).gravado());
    EXPECT_EQ(Linhas(Arquivo::Total, QStringLiteral("TOTAL"))[0].value(QStringLiteral("DT")).toString(),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(Linhas(Arquivo::Caixa, QStringLiteral("Cada"))[0].value(QStringLiteral("A1")).toString(),
              QStringLiteral("2024-03-05"));
    for (const QVariantMap &l : Linhas(Arquivo::Vendas, QStringLiteral("cada"))) {
        EXPECT_EQ(l.value(QStringLiteral("DATA")).toString(), QStringLiteral("2024-03-05"));
        // The 999 milliseconds are cut, not rounded; rounding up would give 00:00:00 beside the
        // date of the day before.
        EXPECT_EQ(l.value(QStringLiteral("HORA")).toString(), QStringLiteral("23:59:59"));
    }
}

TEST_F(Fechamento, Estoque_NuloVazioDesconhecidoEProdutoRepetido)
{
    CriaProduto(QStringLiteral("0000000000010"), QStringLiteral("10"), QVariant());           // sem valor
    CriaProduto(QStringLiteral("0000000000011"), QStringLiteral("11"), Bruto("1"));
    CriaProduto(QStringLiteral("0000000000012"), QStringLiteral("12"), Bruto("5"));
    CriaProduto(QStringLiteral("0000000000013"), QStringLiteral("13"), QStringLiteral(""));  // vazio
    // Replaces the three standard lines. Product 12 appears twice, so its second line must start
    // from the stock the first one left, and the third line has no product code at all.
    venda.linhas = {
        Linha(QStringLiteral("0001"), QStringLiteral("2,000"), QStringLiteral("A"), QStringLiteral("1,00"),
              QStringLiteral("2,00"), QStringLiteral("0000000000010"), QStringLiteral("10")),
        Linha(QStringLiteral("0002"), QStringLiteral("1,500"), QStringLiteral("B"), QStringLiteral("1,00"),
              QStringLiteral("1,50"), QStringLiteral("0000000000011"), QStringLiteral("11")),
        Linha(QStringLiteral("0003"), QStringLiteral("1"), QStringLiteral("SEM CADASTRO"), QStringLiteral("3,00"),
              QStringLiteral("3,00"), QStringLiteral("999"), QString()),
        Linha(QStringLiteral("0004"), QStringLiteral("2,000"), QStringLiteral("C"), QStringLiteral("1,00"),
              QStringLiteral("2,00"), QStringLiteral("0000000000012"), QStringLiteral("12")),
        Linha(QStringLiteral("0005"), QStringLiteral("1,250"), QStringLiteral("C"), QStringLiteral("1,00"),
              QStringLiteral("1,25"), QStringLiteral("0000000000012"), QStringLiteral("12")),
        Linha(QStringLiteral("0006"), QStringLiteral("3,000"), QStringLiteral("D"), QStringLiteral("1,00"),
              QStringLiteral("3,00"), QStringLiteral("0000000000013"), QStringLiteral("13")),
    };
    // 12,75 is the sum of the six subtotals: 2,00 + 1,50 + 3,00 + 2,00 + 1,25 + 3,00.
    ASSERT_TRUE(FechaEmDinheiro(venda, *LeValor(QStringLiteral("12,75")), agora).gravado());

    // Null and empty stock both count as zero: 0 - 2 = -2 and 0 - 3 = -3. Stock may go negative: 1
    // - 1,5 = -0,5. The repeated product loses both quantities: 5 - 2 - 1,25 = 1,75.
    const struct {
        const char *a1;
        const char *estoque;
    } casos[] = {{"0000000000010", "-2"}, {"0000000000011", "-0,5"}, {"0000000000012", "1,75"}, {"0000000000013", "-3"}};
    for (const auto &c : casos)
        EXPECT_EQ(Estoque(QString::fromLatin1(c.a1)), Bruto(c.estoque)) << c.a1;
    // O item sem produto não muda estoque nenhum, mas a sua linha é gravada, com COD "".
    const auto itens = Linhas(Arquivo::Vendas, QStringLiteral("cada"));
    ASSERT_EQ(itens.size(), 6);
    // The line without a product keeps its place, third of six, between its neighbours.
    EXPECT_EQ(itens[2].value(QStringLiteral("PRODUTO")).toString(), QStringLiteral("SEM CADASTRO"));
    EXPECT_FALSE(itens[2].value(QStringLiteral("COD")).isNull());
    // A product that is not in the sale keeps the 10 it was created with.
    EXPECT_EQ(Estoque(QStringLiteral("0000000000001")), Bruto("10"));
}

// Um estoque que sairia da faixa dos valores, um total que uma conta tirou da faixa ou
// uma linha cujo texto não se lê recusam a venda inteira: nada é gravado.
TEST_F(Fechamento, ValorForaDaFaixaNaoGravaNada)
{
    // The stock already sits at the lowest value Moeda accepts, so selling a single unit would
    // take it below the range.
    CriaProduto(QStringLiteral("0000000000020"), QStringLiteral("20"), ValorParaBanco(Moeda::deBruto(-Moeda::MaximoBruto)));
    // A copy, because the lambda below overwrites venda.linhas and the later cases still need the
    // original three lines.
    const QList<LinhaVenda> tres = venda.linhas;
    // Captures by reference and changes the fixture's sale, so each call has to pass the complete
    // list of lines it wants.
    const auto fecha = [&](const QList<LinhaVenda> &linhas, Moeda valor) {
        venda.linhas = linhas;
        return FechaEmDinheiro(venda, valor, agora);
    };
    QList<LinhaVenda> ilegivel = tres;
    // Only the subtotal of the first line is spoiled. The value passed to the closing is still a
    // valid 17,50, so the refusal can come only from the line.
    ilegivel[0].subtotal = QStringLiteral("157.820.002.002.060.000,00");
    // Each case has one thing wrong: the stock that would pass the limit, a total one raw unit
    // above the maximum, or the unreadable line. The closings run here, in list order, while the
    // array is being initialised; the loop below only looks at their results.
    const struct {
        const char *nome;
        ResultadoFechamento resultado;
    } casos[] = {
        {"estoque", fecha({Linha(QStringLiteral("0001"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1,00"),
                                 QStringLiteral("1,00"), QStringLiteral("0000000000020"), QStringLiteral("20"))},
                          Moeda::deInteiro(1))},
        {"total", fecha(tres, Moeda::deBruto(Moeda::MaximoBruto) + Moeda::deBruto(1))},
        {"linha", fecha(ilegivel, *LeValor(QStringLiteral("17,50")))},
    };
    for (const auto &c : casos) {
        EXPECT_FALSE(c.resultado.gravado()) << c.nome;
        EXPECT_EQ(c.resultado.mensagem, QStringLiteral("Operação não realizada.")) << c.nome;
    }
    // One check after the three attempts covers them all, since a row written by any of them would
    // still be in the table.
    EXPECT_TRUE(Linhas(Arquivo::Total, QStringLiteral("TOTAL")).isEmpty());
    EXPECT_TRUE(Linhas(Arquivo::Caixa, QStringLiteral("Cada")).isEmpty());
    EXPECT_TRUE(Linhas(Arquivo::Vendas, QStringLiteral("cada")).isEmpty());
    EXPECT_EQ(Estoque(QStringLiteral("0000000000020")), ValorParaBanco(Moeda::deBruto(-Moeda::MaximoBruto)));
}

// A sale without lines is not refused: the amount passed in goes to the total and the cash file,
// and the item file stays empty.
TEST_F(Fechamento, VendaSemLinhas_GravaTotalECaixaSemItens)
{
    venda.linhas.clear();
    ASSERT_TRUE(FechaEmDinheiro(venda, *LeValor(QStringLiteral("5,00")), agora).gravado());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 1);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 0);
}

TEST_F(Fechamento, Cartao_SoOsItensCarregadosSaemELiberaSemItens)
{
    CriaCartao(QStringLiteral("12"), QStringLiteral("EM USO"));
    CriaCartao(QStringLiteral("13"), QStringLiteral("EM USO"));
    // The returned id is what links a sale line to its card item. It is kept to be put on the sale
    // by hand, in place of a real load.
    const qint64 a = CriaItemCartao(QStringLiteral("12"), QStringLiteral("789001"), QStringLiteral("PÃO"),
                                    Moeda::deInteiro(1), Moeda::deInteiro(2));
    const qint64 b = CriaItemCartao(QStringLiteral("12"), QStringLiteral("789002"), QStringLiteral("LEITE"),
                                    Moeda::deInteiro(1), Moeda::deInteiro(3));
    // The same product as one of the sold items, but on another card. It must stay, which shows
    // that items leave by id and not by product code.
    CriaItemCartao(QStringLiteral("13"), QStringLiteral("789002"), QStringLiteral("LEITE"), Moeda::deInteiro(1),
                   Moeda::deInteiro(3));
    venda.VENDA = QStringLiteral("12");
    // These two lines count as loaded from the card. The first line keeps no card id, as one typed
    // at the counter.
    venda.linhas[1].idItemCartao = a;
    venda.linhas[2].idItemCartao = b;
    // Um item lançado no terminal depois da carga fica no cartão, que continua em uso.
    CriaItemCartao(QStringLiteral("12"), QStringLiteral("789003"), QStringLiteral("QUEIJO"), Moeda::deInteiro(1),
                   Moeda::deInteiro(4));

    ASSERT_TRUE(FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora).gravado());
    // Card 12 held three items and two were sold. The one left keeps the card in use, because a
    // card is freed only when no item remains on it.
    EXPECT_EQ(ItensNoCartao(QStringLiteral("12")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("12")), QStringLiteral("EM USO"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("13")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("13")), QStringLiteral("EM USO"));
}

TEST_F(Fechamento, Cartao_TodosOsItensVendidosDeixamOCartaoLivre)
{
    CriaCartao(QStringLiteral("7"), QStringLiteral("EM USO"));
    venda.VENDA = QStringLiteral("7");
    // One of the three lines came from the card and it was the card's only item, so the closing
    // empties the card and must set it to LIVRE.
    venda.linhas[2].idItemCartao = CriaItemCartao(QStringLiteral("7"), QStringLiteral("789001"), QStringLiteral("PÃO"),
                                                  Moeda::deInteiro(1), Moeda::deInteiro(2));
    ASSERT_TRUE(FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora).gravado());
    EXPECT_EQ(ItensNoCartao(QStringLiteral("7")), 0);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("7")), QStringLiteral("LIVRE"));
}

// Dois cartões de um item, carregados pela caixa do cartão na mesma venda.
class DoisCartoes : public Fechamento {
protected:
    // Creates each card in use with one item and loads it into the same sale, in the order given;
    // the order matters because VENDA ends up holding the last number. ASSERT_EQ returns from this
    // function only, which is why it has to be void.
    void carrega(const QString &primeiro, const QString &segundo)
    {
        for (const QString &n : {primeiro, segundo}) {
            CriaCartao(n, QStringLiteral("EM USO"));
            CriaItemCartao(n, QStringLiteral("789001"), QStringLiteral("PÃO"), Moeda::deInteiro(1), Moeda::deInteiro(2));
            ASSERT_EQ(CarregaCartao(venda, n).estado, ResultadoCarregaCartao::Estado::Carregado);
        }
    }
};

TEST_F(DoisCartoes, TodoFechamentoTiraOsItensDosDoisELiberaAmbos)
{
    // Runs on across the rounds, giving cards 1 and 2, then 3 and 4, then 5 and 6, so that no way
    // of closing meets a card already freed by another.
    int n = 0;
    for (const auto &f : formasDeFechar()) {
        const QString primeiro = QString::number(++n), segundo = QString::number(++n);
        venda.novaVenda();
        VendaDeTres(venda);
        carrega(primeiro, segundo);
        // VENDA names only the second card. Freeing the first one therefore depends on the item
        // ids the load left on the sale; a closing that looked at VENDA alone would leave it in
        // use.
        ASSERT_EQ(venda.VENDA, segundo);
        ASSERT_TRUE(f.fecha(venda).gravado()) << f.nome;
        for (const QString &c : {primeiro, segundo}) {
            EXPECT_EQ(ItensNoCartao(c), 0) << f.nome << " cartão " << c.toStdString();
            EXPECT_EQ(SituacaoCartao(c), QStringLiteral("LIVRE")) << f.nome << " cartão " << c.toStdString();
        }
    }
}

TEST_F(DoisCartoes, CaixaEsvaziadaPorNumeroErrado_OsDoisSaemEOItemNovoFica)
{
    carrega(QStringLiteral("1"), QStringLiteral("2"));
    // Depois da carga o terminal lança mais um item no primeiro cartão.
    CriaItemCartao(QStringLiteral("1"), QStringLiteral("789003"), QStringLiteral("QUEIJO"), Moeda::deInteiro(1),
                   Moeda::deInteiro(4));
    // Typing an unregistered number empties VENDA but does not take back the lines already loaded.
    // The sale must still settle cards 1 and 2 without any card number in the box.
    ASSERT_EQ(CarregaCartao(venda, QStringLiteral("99")).estado, ResultadoCarregaCartao::Estado::NaoCadastrado);
    ASSERT_TRUE(venda.VENDA.isEmpty());

    ASSERT_TRUE(FechaEmDinheiro(venda, venda.total(), agora).gravado());
    // Card 1 had its loaded item and the later one: the first leaves, the second stays and keeps
    // the card in use. Card 2 had only its loaded item and becomes free.
    EXPECT_EQ(ItensNoCartao(QStringLiteral("1")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("1")), QStringLiteral("EM USO"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("2")), 0);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("2")), QStringLiteral("LIVRE"));
}

// A linha de cartão removida no balcão sai do cartão em todo fechamento, como as que ficaram
// na venda: o cartão fica livre e carregá-lo de novo não cobra nada. O item que o terminal
// lança depois da carga fica, e o cartão segue em uso só com ele.
TEST_F(Fechamento, Cartao_LinhaRemovidaNoBalcaoSaiDoCartaoEmTodoFechamento)
{
    // Three ways of closing, each with and without the late item, make six rounds, and each uses
    // its own card, from 1 to 6.
    int n = 0;
    for (const auto &f : formasDeFechar())
        for (const bool itemDoTerminal : {false, true}) {
            const QString cartao = QString::number(++n);
            const std::string caso = std::string(f.nome) + (itemDoTerminal ? " com item do terminal" : "");
            // The reset and the refill give each round the same three counter lines; the count of
            // five further down relies on it.
            venda.novaVenda();
            VendaDeTres(venda);
            CriaCartao(cartao, QStringLiteral("EM USO"));
            CriaItemCartao(cartao, QStringLiteral("789001"), QStringLiteral("PÃO"), Moeda::deInteiro(1),
                           Moeda::deInteiro(2));
            CriaItemCartao(cartao, QStringLiteral("789002"), QStringLiteral("LEITE"), Moeda::deInteiro(1),
                           Moeda::deInteiro(3));
            ASSERT_EQ(CarregaCartao(venda, cartao).linhas, 2) << caso;
            // Three counter lines plus the two loaded from the card.
            ASSERT_EQ(venda.linhas.size(), 5) << caso;
            ASSERT_TRUE(RemoveLinha(venda, 4)) << caso;
            // The removed line was one of the two from the card: the sale now reports one id where
            // it had two. The closing must still take the removed item off the card, so it cannot
            // rely on this list alone.
            ASSERT_EQ(venda.idsItensCartao().size(), 1) << caso;
            if (itemDoTerminal)
                CriaItemCartao(cartao, QStringLiteral("789003"), QStringLiteral("QUEIJO"), Moeda::deInteiro(1),
                               Moeda::deInteiro(4));

            ASSERT_TRUE(f.fecha(venda).gravado()) << caso;
            // Two items were loaded and one line removed, yet both leave the card. Only an item
            // entered after the load can remain.
            EXPECT_EQ(ItensNoCartao(cartao), itemDoTerminal ? 1 : 0) << caso;
            EXPECT_EQ(SituacaoCartao(cartao), itemDoTerminal ? QStringLiteral("EM USO") : QStringLiteral("LIVRE"))
                << caso;
            // Loads the card into a new sale, as the next customer would, to show that neither
            // sold nor removed items are charged again.
            VendaAtual proxima;
            const auto r = CarregaCartao(proxima, cartao);
            EXPECT_EQ(r.estado, itemDoTerminal ? ResultadoCarregaCartao::Estado::Carregado
                                               : ResultadoCarregaCartao::Estado::NaoEmUso)
                << caso;
            EXPECT_EQ(r.linhas, itemDoTerminal ? 1 : 0) << caso;
            // 4,00 is the late item alone. When nothing is loaded the text stays empty; Qt treats
            // null and empty strings as equal in this comparison.
            EXPECT_EQ(proxima.A6, itemDoTerminal ? QStringLiteral("4,00") : QString()) << caso;
        }
}

TEST_F(Fechamento, SemCartao_NadaMudaNosCartoes)
{
    CriaCartao(QStringLiteral(""), QStringLiteral("EM USO"));
    CriaCartao(QStringLiteral("5"), QStringLiteral("EM USO"));
    CriaItemCartao(QStringLiteral(""), QStringLiteral("1"), QStringLiteral("X"), Moeda::deInteiro(1), Moeda::deInteiro(1));
    CriaItemCartao(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("X"), Moeda::deInteiro(1), Moeda::deInteiro(1));
    // No line of this sale was given an idItemCartao, so the closing has no card item to remove
    // and no card to free.
    ASSERT_TRUE(FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora).gravado());
    EXPECT_EQ(ItensNoCartao(QStringLiteral("")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("")), QStringLiteral("EM USO"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("5")), 1);
}

TEST_F(Fechamento, CaixaTravadoPorOutraConexao_NadaGravadoEmLugarNenhum)
{
    CriaCartao(QStringLiteral("7"), QStringLiteral("EM USO"));
    venda.VENDA = QStringLiteral("7");
    // Ties a line to card 7 so that the failed closing also has something to undo, or leave
    // untouched, in the card file.
    venda.linhas[0].idItemCartao = CriaItemCartao(QStringLiteral("7"), QStringLiteral("789003"),
                                                  QStringLiteral("QUEIJO"), Moeda::deInteiro(1), Moeda::deInteiro(2));
    {
        OutraConexao outra(Arquivo::Caixa);
        // In SQLite, BEGIN IMMEDIATE takes the write lock at once, so the closing cannot write to
        // the cash file while this connection holds it.
        ASSERT_TRUE(outra.executa(QStringLiteral("BEGIN IMMEDIATE")));
        const auto r = FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora);
        EXPECT_EQ(r.estado, ResultadoFechamento::Estado::Falhou);
        EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
        outra.executa(QStringLiteral("ROLLBACK"));
    }
    // Only the cash file was locked, but the total, the items, the stock and the card must be
    // unchanged too: the closing is all or nothing across the files.
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 0);
    EXPECT_EQ(Estoque(QStringLiteral("0000000000003")), Bruto("10"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("7")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("7")), QStringLiteral("EM USO"));

    // Sem a trava, a mesma venda grava.
    const auto r = FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora);
    ASSERT_TRUE(r.gravado());
    // The failed attempt used up no number: the first coupon written is still 0000001.
    EXPECT_EQ(r.numeroCupom, QStringLiteral("0000001"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("7")), 0);
}

TEST_F(Fechamento, LeitorPrendendoOCaixaAteAConfirmacao_DesfazTudo)
{
    // A trava aparece só na confirmação, depois de tudo escrito na transação.
    OutraConexao outra(Arquivo::Caixa);
    // A plain BEGIN takes no lock in SQLite; the SELECT that follows takes a shared one and keeps
    // it until the transaction ends. With a rollback journal, that lets another connection write
    // inside its transaction but stops it from committing.
    ASSERT_TRUE(outra.executa(QStringLiteral("BEGIN")));
    ASSERT_TRUE(outra.executa(QStringLiteral("SELECT count(*) FROM Cada")));
    const auto r = FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora);
    // Ends the reader before the checks, whose counts then show what the closing left behind and
    // not the effect of the lock.
    outra.executa(QStringLiteral("COMMIT"));
    EXPECT_EQ(r.estado, ResultadoFechamento::Estado::Falhou);
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 0);
    EXPECT_EQ(Estoque(QStringLiteral("0000000000001")), Bruto("10"));
}

TEST_F(Fechamento, OutrosMeios_UmCreditoPorLinhaNaOrdemETotalDepoisDoDesconto)
{
    // The second text of each payment already has the discount taken off: 45,00 with 10,00 is what
    // MontaLinhaPagamento makes of 50,00 less 10%.
    const QList<LinhaPagamento> pagamentos = {
        {QStringLiteral("CARTÃO"), QStringLiteral("60,00"), QStringLiteral("0")},
        {QStringLiteral("cheque"), QStringLiteral("45,00"), QStringLiteral("10,00")},
    };
    const auto r = FechaOutrosMeios(venda, pagamentos, *LeValor(QStringLiteral("90,00")), agora);
    ASSERT_TRUE(r.gravado());

    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais[0].value(QStringLiteral("Tipo")).toString(), QStringLiteral("3"));
    // The total takes the 90,00 passed to the closing, not the 105,00 the two payments add up to.
    // Each cash entry takes the value of its own payment.
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), Bruto("90"));

    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 2);
    // One cash entry per payment, with consecutive codes in list order, while A3 repeats the same
    // coupon number in both.
    const QStringList codigos = {QStringLiteral("0000001"), QStringLiteral("0000002")};
    const QList<QVariant> valores = {Bruto("60"), Bruto("45")};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(caixa[i].value(QStringLiteral("codigo")).toString(), codigos[i]);
        EXPECT_EQ(caixa[i].value(QStringLiteral("A2")).toString(), QStringLiteral("Crédito"));
        EXPECT_EQ(caixa[i].value(QStringLiteral("A3")).toString(), r.numeroCupom);
        EXPECT_EQ(caixa[i].value(QStringLiteral("A4")).toString(), QStringLiteral("Cx1"));
        EXPECT_EQ(caixa[i].value(QStringLiteral("A5")), valores[i]);
        EXPECT_EQ(caixa[i].value(QStringLiteral("A6")).toString(), QStringLiteral("Crédito-Vendas(*)"));
        // PLANO receives the means of payment exactly as given, so the lower-case cheque must come
        // back in lower case.
        EXPECT_EQ(caixa[i].value(QStringLiteral("PLANO")).toString(), pagamentos[i].meio);
        EXPECT_FALSE(caixa[i].value(QStringLiteral("NOME")).isNull());
        EXPECT_EQ(caixa[i].value(QStringLiteral("NOME")).toString(), QString());
    }
    const auto itens = Linhas(Arquivo::Vendas, QStringLiteral("cada"));
    ASSERT_EQ(itens.size(), 3);
    for (const QVariantMap &l : itens) {
        EXPECT_EQ(l.value(QStringLiteral("PAGAMENTO")).toString(), QStringLiteral("Outros"));
        EXPECT_EQ(l.value(QStringLiteral("VALOR")), Bruto("90"));
    }
    // The sale has two units of this product: 10 - 2 = 8. Stock goes down here as in a cash
    // closing.
    EXPECT_EQ(Estoque(QStringLiteral("0000000000002")), Bruto("8"));
}

// Cash entries come from the list of payments, so an empty list writes none, whatever the amount.
// The total and the three items are still written.
TEST_F(Fechamento, OutrosMeiosSemLinhas_NenhumLancamentoDeCaixa)
{
    ASSERT_TRUE(FechaOutrosMeios(venda, {}, *LeValor(QStringLiteral("17,50")), agora).gravado());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 3);
}

TEST_F(Fechamento, ValoresConferidosAntesDeGravar)
{
    // A recusa nomeia o campo e mostra o texto dele; nulo: os valores servem.
    const struct {
        const char *aPagar;
        const char *pago;
        // Null means the pair is accepted. The amount due is checked before the amount paid, so
        // only its own message appears when it is wrong, as with abc and an empty paid field.
        const char *recusa;
    } casos[] = {
        {"", "", "Valor inválido. Campo [VALOR DA COMPRA]: "},
        {"abc", "", "Valor inválido. Campo [VALOR DA COMPRA]: abc"},
        {",", "10,00", "Valor inválido. Campo [VALOR DA COMPRA]: ,"},
        {"12,50", ",", "Valor inválido. Campo [PAGO]: ,"},
        {"12,50", "x1", "Valor inválido. Campo [PAGO]: x1"},
        {"12,50", "12345678901234567890", "Valor inválido. Campo [PAGO]: 12345678901234567890"},
        {"12,50", "1000000000", "Valor inválido. Campo [PAGO]: 1000000000"},
        {"12,50", "", nullptr},
        {"12,50", "20", nullptr},
        {"1.234,50", "0", nullptr},
    };
    // The two fields treat an empty text differently: it is refused as the amount due but accepted
    // as the amount paid. A lone comma is refused in both, and so is a paid amount of 1000000000.
    for (const auto &c : casos) {
        // The last argument is the name of the paid field, which the message shows between
        // brackets.
        const auto r = ConfereValores(QString::fromUtf8(c.aPagar), QString::fromUtf8(c.pago), QStringLiteral("PAGO"));
        ASSERT_EQ(r.has_value(), c.recusa != nullptr) << c.aPagar << " / " << c.pago;
        if (r) {
            EXPECT_EQ(r->mensagem, QString::fromUtf8(c.recusa));
            EXPECT_EQ(r->titulo, QStringLiteral("Verifique"));
        }
    }
}
