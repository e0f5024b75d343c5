/*
 * Pins the exact text of the sales receipt in two output forms: raw bytes for a matrix printer and
 * positioned lines for a page printer. The fixture builds one three-item sale with shop settings
 * and installs a recorder for page output, while raw jobs land in the printer double inherited
 * from the base. Tests either call a function that returns the raw bytes, or print and then read
 * which recorder received the job. Sale settings decide the route and how much of the receipt
 * comes out, so each test sets those it depends on before printing. Expected values are written
 * out whole, so a single changed space fails a test.
 */
#include "apoio.h"

#include "closing/cupom.h"
#include "common/impressao_pagina.h"

using namespace Apoio;

namespace {

// Uma linha do canal bruto como deve sair: ESC SI, o conteúdo, CR LF.
QByteArray L(const QByteArray &conteudo = {}) { return QByteArray("\x1b\x0f", 2) + conteudo + "\r\n"; }
// Makes the padding between columns explicit, since runs of spaces are hard to count inside a
// literal.
QByteArray B(int n) { return QByteArray(n, ' '); }

}

// Shared sale for the receipt tests: 0,500 x 20,00, 2,000 x 2,50 and 1 x 2,50 give 10,00 + 5,00 +
// 2,50 = 17,50, with a quantity sum of 3,5. The expected totals below rest on these numbers, so a
// change in VendaDeTres changes nearly all of them.
class Cupom : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        // Text3, Text4, Text5 and Text8 come out as the header lines in that order, and Text6 as
        // the closing message near the end.
        venda.config.Text3 = QStringLiteral("PADARIA SOL");
        venda.config.Text4 = QStringLiteral("RUA A, 1");
        venda.config.Text5 = QStringLiteral("FONE 1234");
        venda.config.Text8 = QStringLiteral("CNPJ 1");
        venda.config.Text6 = QStringLiteral("VOLTE SEMPRE");
        // Text9 selects the output channel; this value sends the job to the raw printer, so page
        // tests have to override it.
        venda.config.Text9 = QStringLiteral("MATRICIAL");
        // With this value the raw receipt carries the header and the items; the per-entry value
        // cuts it down to the closing part.
        venda.config.MomentoImpressao = QStringLiteral("NO FINAL DA VENDA");
        venda.Text7 = QStringLiteral("0000001");
        // Hands over the address of a fixture member, so TearDown has to withdraw it before the
        // fixture is destroyed.
        DefineSaidaPagina(&pagina);
    }
    void TearDown() override
    {
        // Removed before the base teardown, so that no global pointer to this test's recorder
        // outlives it.
        DefineSaidaPagina(nullptr);
        ProgramaTeste::TearDown();
    }
    // Fills the name, address, phone and note that print as Cliente, End., Fone and Obs. Tests
    // that skip this call expect those four lines to be absent, not blank.
    void comEntrega()
    {
        venda.entrega = {QStringLiteral("MARIA"), QStringLiteral("RUA B 2 CENTRO"), QStringLiteral("9999"),
                         QStringLiteral("PORTAO AZUL")};
    }
    // Os itens de VendaDeTres no canal bruto, com o número corrido dado.
    QByteArray itens(bool numeroComZeros) const
    {
        // Both forms are seven characters wide, "    001" or "     1 ", so the product name below
        // lines up either way. This holds for one-digit item numbers, which is enough for three
        // items.
        auto num = [&](int n) {
            return numeroComZeros ? QByteArray("    00") + QByteArray::number(n) : QByteArray("     ") + QByteArray::number(n) + " ";
        };
        // The CR LF between number and name sits inside one L call, so the name line has no ESC SI
        // of its own. Unit prices start after 17 characters and subtotals after 42: 13 + 4 + 5 +
        // 20 for 20,00 and 13 + 4 + 4 + 21 for 2,50. Accented letters are single Latin-1 bytes,
        // which keeps byte counts equal to columns.
        return L(num(1) + "\r\n" + B(7) + "QUEIJO") + L("    0,500  x " + B(4) + "20,00" + B(20) + "10,00")
            + L(num(2) + "\r\n" + B(7) + "LEITE") + L("    2,000  x " + B(4) + "2,50" + B(21) + "5,00")
            + L(num(3) + "\r\n" + B(7) + "P\xc3O FRANC\xcaS") + L("    1  x " + B(8) + "2,50" + B(21) + "2,50");
    }
    // In order: discount, total after discount, amount paid and change. They agree with the sale:
    // 17,50 - 1,75 = 15,75 and 20,00 - 15,75 = 4,25.
    const ValoresDinheiro dinheiro{QStringLiteral("1,75"), QStringLiteral("15,75"), QStringLiteral("20,00"),
                                   QStringLiteral("4,25")};
    // Balance, amount paid and change, then the payments. The payments add up to 105,00,
    // deliberately different from the 120,00 paid, so a receipt that mixes up the two sums is
    // caught. The third value of a payment appears in none of the expected receipts.
    ValoresOutros outros() const
    {
        return {QStringLiteral("-5,00"), QStringLiteral("120,00"), QStringLiteral("15,00"),
                {{QStringLiteral("CARTÃO"), QStringLiteral("60,00"), QStringLiteral("0")},
                 {QStringLiteral("CHEQUE"), QStringLiteral("45,00"), QStringLiteral("10,00")}}};
    }
    VendaAtual venda;
    SaidaPaginaGravadora pagina;
};

TEST_F(Cupom, BrutoDinheiroComEntregaDescontoEAcento)
{
    comEntrega();
    const QByteArray esperado = L("    PADARIA SOL") + L("    RUA A, 1") + L("    FONE 1234") + L("    CNPJ 1") + L("    ")
        + L("    Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00") + L("    ") + L("    Cliente: MARIA")
        + L("    End.: RUA B 2 CENTRO") + L("    Fone: 9999") + L("    Obs.: PORTAO AZUL") + L("    ")
        + L("    Item  Produto    Qtda   Vlr.Unit.  Sub Total") + itens(false) + L("    ") + L("    ")
        + L("       Total Itens.   3,5") + L("       Total.......   17,50") + L("       Valor Desconto 1,75")
        + L("       Total C/ Desc. 15,75") + L("       Total Pago..   20,00") + L("       Troco.......   4,25") + L()
        + L("    Cupom sem valor fiscal ") + L() + L("    VOLTE SEMPRE") + L("Cx1") + L() + L() + L() + L() + L() + L()
        + L();
    EXPECT_EQ(CupomBrutoDinheiro(venda, dinheiro, agora), esperado);

    // The same bytes must reach the printer as one job, and nothing may go to the page recorder.
    ASSERT_TRUE(ImprimeCupomDinheiro(venda, dinheiro, agora));
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_EQ(impressora.trabalhos[0], esperado);
    EXPECT_TRUE(pagina.trabalhos.isEmpty());
}

TEST_F(Cupom, BrutoPorLancamentoComecaNoFechamentoSemDescontoETrocoVazio)
{
    venda.config.MomentoImpressao = QStringLiteral("A CADA LANÇAMENTO");
    comEntrega();
    // An empty discount removes both discount lines, while an empty change still prints its label
    // with nothing after it.
    const ValoresDinheiro v{QString(), QStringLiteral("17,50"), QStringLiteral("17,50"), QString()};
    // Header, delivery data and items are all absent, although comEntrega filled the delivery
    // data.
    const QByteArray esperado = L("    ") + L("    ") + L("       Total Itens.   3,5") + L("       Total.......   17,50")
        + L("       Total Pago..   17,50") + L("       Troco.......   ") + L() + L("    Cupom sem valor fiscal ") + L()
        + L("    VOLTE SEMPRE") + L("Cx1") + L() + L() + L() + L() + L() + L() + L();
    EXPECT_EQ(CupomBrutoDinheiro(venda, v, agora), esperado);
}

TEST_F(Cupom, BrutoOutrosMeios)
{
    // Without delivery data the item heading follows the blank line directly. Unlike the cash
    // layout, the totals have no gap after the dots, and the balance is printed as well.
    const QByteArray esperado = L("    PADARIA SOL") + L("    RUA A, 1") + L("    FONE 1234") + L("    CNPJ 1") + L("    ")
        + L("    Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00") + L("    ")
        + L("    Item  Produto    Qtda   Vlr.Unit.  Sub Total") + itens(false) + L("    ") + L("    ")
        + L("       Total Itens.3,5") + L("       Saldo.......-5,00") + L("       Total.......17,50")
        + L("       Valor Pago..120,00") + L("       Valor Troco.15,00") + L() + L("- Forma(s) de Pagamento(s):")
        + L("  CART\xc3O" + B(19) + "60,00") + L("  CHEQUE" + B(19) + "45,00") + L() + L()
        + L("    Cupom sem valor fiscal ") + L("    VOLTE SEMPRE") + L("Cx1") + L() + L() + L() + L() + L() + L() + L();
    EXPECT_EQ(CupomBrutoOutros(venda, outros(), agora), esperado);
}

TEST_F(Cupom, ReimpressaoComNumerosDeTresDigitosSemQuartoCabecalho)
{
    comEntrega();
    const QByteArray traco = L("    " + QByteArray(44, '-'));
    // Compared with the sale receipt, dashed rules replace most blank lines, item numbers are
    // zero-padded, and the Text8 line, the no-fiscal-value notice and the Cx1 line are left out.
    // The paid amount given as "20" prints as 20,00, and an empty change keeps its label.
    const QByteArray esperado = traco + L("    PADARIA SOL") + L("    RUA A, 1") + L("    FONE 1234") + traco
        + L("    Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00") + traco + L("    Cliente: MARIA")
        + L("    End.: RUA B 2 CENTRO") + L("    Fone: 9999") + L("    Obs.: PORTAO AZUL") + traco
        + L("    Item  Produto    Qtda   Vlr.Unit.  Sub Total") + itens(true) + traco + L("    ")
        + L("    " + B(28) + "Total Itens.3,5") + L(B(32) + "Total.......17,50") + L(B(32) + "Vlr.Pago....20,00")
        + L(B(32) + "Troco.......") + L() + L() + L("    VOLTE SEMPRE") + L() + L() + L();
    EXPECT_EQ(Reimpressao(venda, QStringLiteral("0000001"), QStringLiteral("20"), QString(), agora), esperado);
    // Antes de gravar, sem número.
    EXPECT_TRUE(Reimpressao(venda, QString(), QString(), QString(), agora).contains("    Nr.:  Data: 05/03/2024"));
}

TEST_F(Cupom, CanalPeloTipoDeImpressoraExato)
{
    // Only the exact text selects the page; lower case, a trailing space or an empty setting all
    // fall back to the raw channel.
    const struct {
        const char *tipo;
        bool pagina;
    } casos[] = {{"JATO DE TINTA OU LASER", true}, {"MATRICIAL", false}, {"", false},
                 {"jato de tinta ou laser", false}, {"JATO DE TINTA OU LASER ", false}};
    for (const auto &c : casos) {
        venda.config.Text9 = QString::fromUtf8(c.tipo);
        // The recorders accumulate jobs, so both are emptied to let each case count just its own
        // two prints.
        impressora.trabalhos.clear();
        pagina.trabalhos.clear();
        ASSERT_TRUE(ImprimeCupomDinheiro(venda, dinheiro, agora));
        ASSERT_TRUE(ImprimeCupomOutros(venda, outros(), agora));
        EXPECT_EQ(pagina.trabalhos.size(), c.pagina ? 2 : 0) << c.tipo;
        EXPECT_EQ(impressora.trabalhos.size(), c.pagina ? 0 : 2) << c.tipo;
    }
}

TEST_F(Cupom, PaginaDinheiro_CabecalhoSempreItensEFechamento)
{
    venda.config.Text9 = QStringLiteral("JATO DE TINTA OU LASER");
    // This setting shortens the raw receipt, but the page must still carry header and items.
    venda.config.MomentoImpressao = QStringLiteral("A CADA LANÇAMENTO");
    ASSERT_TRUE(ImprimeCupomDinheiro(venda, dinheiro, agora));
    ASSERT_EQ(pagina.trabalhos.size(), 1);
    EXPECT_EQ(pagina.trabalhos[0].fonte, QStringLiteral("ARIAL"));
    EXPECT_EQ(pagina.trabalhos[0].pontos, 8);
    const QString traco = QStringLiteral("    ") + QString(65, QLatin1Char('-'));
    const QString r21 = QString(21, QLatin1Char(' '));
    // {col N} is how the recorder shows a jump to a column, so alignment is checked by position
    // and not by counted spaces.
    QStringList esperado = {traco, QStringLiteral("    PADARIA SOL"), QStringLiteral("    RUA A, 1"),
                            QStringLiteral("    FONE 1234"), QStringLiteral("    CNPJ 1"), traco,
                            QStringLiteral("    Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00"), traco,
                            QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.                Sub Total"), traco,
                            QStringLiteral("     1 {col 8}QUEIJO"), QStringLiteral("    0,500  x {col 20}20,00{col 43}10,00"),
                            QStringLiteral("     2 {col 8}LEITE"), QStringLiteral("    2,000  x {col 20}2,50{col 43}5,00"),
                            QStringLiteral("     3 {col 8}PÃO FRANCÊS"), QStringLiteral("    1  x {col 20}2,50{col 43}2,50"),
                            QStringLiteral("    "), traco,
                            r21 + QStringLiteral("Total Itens    {col 33}3,5"), r21 + QStringLiteral("Total{col 33}17,50"),
                            r21 + QStringLiteral("Valor Desconto{col 33}1,75"),
                            r21 + QStringLiteral("Total C/ Desc {col 33}15,75"),
                            r21 + QStringLiteral("Total Pago{col 33}20,00"), r21 + QStringLiteral("Troco{col 33}4,25"),
                            QString(), traco, QStringLiteral("     Cupom sem valor fiscal "),
                            QStringLiteral("    VOLTE SEMPRE"), QStringLiteral("    Cx1")};
    // The feed lines hold no-break spaces, not ordinary ones; the two look alike in a failure
    // message.
    for (int i = 0; i < 12; ++i)
        esperado << QString(2, QChar(0x00A0));
    esperado << QStringLiteral("\x1bi");
    EXPECT_EQ(pagina.textos(), esperado);

    // Sem desconto e sem troco: as linhas de desconto somem, o rótulo do troco fica.
    ASSERT_TRUE(ImprimeCupomDinheiro(venda, {QString(), QStringLiteral("17,50"), QStringLiteral("17,50"), QString()}, agora));
    // The check below relies on textos() giving just the latest print, because the first one did
    // contain Valor Desconto.
    const QStringList semDesconto = pagina.textos();
    EXPECT_FALSE(semDesconto.join(QLatin1Char('\n')).contains(QStringLiteral("Valor Desconto")));
    EXPECT_TRUE(semDesconto.contains(r21 + QStringLiteral("Troco{col 33}")));
}

TEST_F(Cupom, PaginaOutrosMeios_DoisTotaisETrocoSoQuandoHa)
{
    venda.config.Text9 = QStringLiteral("JATO DE TINTA OU LASER");
    comEntrega();
    ASSERT_TRUE(ImprimeCupomOutros(venda, outros(), agora));
    const QString traco = QStringLiteral("    ") + QString(65, QLatin1Char('-'));
    const QString r21 = QString(21, QLatin1Char(' '));
    const QStringList t = pagina.textos();
    const qsizetype inicio = t.indexOf(QStringLiteral("- Forma(s) de Pagamento(s):"));
    // indexOf gives -1 when the heading is missing; stopping here keeps mid from comparing the
    // wrong stretch.
    ASSERT_GT(inicio, 0);
    EXPECT_EQ(t.mid(0, 13),
              (QStringList{traco, QStringLiteral("    PADARIA SOL"), QStringLiteral("    RUA A, 1"),
                           QStringLiteral("    FONE 1234"), QStringLiteral("    CNPJ 1"), traco,
                           QStringLiteral("    Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00"), traco,
                           QStringLiteral("    Cliente: MARIA"), QStringLiteral("    End.: RUA B 2 CENTRO"),
                           QStringLiteral("    Fone: 9999"), QStringLiteral("    Obs.: PORTAO AZUL"), QStringLiteral("    ")}));
    // The first Total is the sum of the payments, 60,00 + 45,00 = 105,00; the second, below the
    // rule, is the sale's 17,50.
    QStringList esperado = {QStringLiteral("- Forma(s) de Pagamento(s):"), QStringLiteral("  CARTÃO{col 30}60,00"),
                            QStringLiteral("  CHEQUE{col 30}45,00"), r21 + QStringLiteral("Total{col 33}105,00"), traco,
                            r21 + QStringLiteral("Total Itens    {col 33}3,5"), r21 + QStringLiteral("Total{col 33}17,50"),
                            r21 + QStringLiteral("Total Pago{col 33}120,00"), r21 + QStringLiteral("Troco{col 33}15,00"),
                            QString(), traco, QStringLiteral("     Cupom sem valor fiscal "),
                            QStringLiteral("    VOLTE SEMPRE"), QStringLiteral("    Cx1")};
    // Here each feed line is a hyphen followed by an uneven number of no-break spaces, and the
    // comparison runs to the end of the page, so the ESC i line of the cash page must not follow.
    for (const int n : {3, 4, 4, 4, 4, 4, 2, 4, 3, 4, 3, 3})
        esperado << QLatin1Char('-') + QString(n, QChar(0x00A0));
    EXPECT_EQ(t.mid(inicio), esperado);

    ValoresOutros semTroco = outros();
    semTroco.TR.clear();
    // With no payments the first total must be 0,00 even though 120,00 is still given as paid,
    // which proves it is summed from the list. An empty change drops the whole line here, whereas
    // the cash page keeps the label.
    semTroco.pagamentos.clear();
    ASSERT_TRUE(ImprimeCupomOutros(venda, semTroco, agora));
    const QStringList t2 = pagina.textos();
    EXPECT_TRUE(t2.contains(r21 + QStringLiteral("Total{col 33}0,00")));
    EXPECT_FALSE(t2.join(QLatin1Char('\n')).contains(QStringLiteral("Troco")));
    EXPECT_FALSE(t2.join(QLatin1Char('\n')).contains(QStringLiteral("\x1bi")));
}

TEST_F(Cupom, TotalDaLinhaRecalculadoEmMoeda)
{
    // 1,235 x 3,50 = 4,3225, shown as 4,32. Rounding the quantity to 1,24 first would give 4,34,
    // so its third decimal has to survive until the product.
    EXPECT_EQ(TotalDaLinha(QStringLiteral("1,235"), QStringLiteral("3,50")), QStringLiteral("4,32"));
    EXPECT_EQ(TotalDaLinha(QStringLiteral("1"), QStringLiteral("1.234,50")), QStringLiteral("1.234,50"));
    EXPECT_EQ(DinheiroDoCampo(QStringLiteral("1234,5")), QStringLiteral("1.234,50"));
    // An empty field stays empty and does not turn into 0,00, unlike the sum of an empty payment
    // list.
    EXPECT_EQ(DinheiroDoCampo(QString()), QString());
}
