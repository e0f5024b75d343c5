/*
 * Exercises the load, settlement, alteration and deletion of an account through the data files
 * that the fixture provides. A typical case seeds a row with GravaConta, turns it into a filled-in
 * screen with TelaDe, edits some of its texts and hands it to BaixaConta or AlteraConta. It then
 * reads the account back with ContaDoCodigo and the cash entries with Lancamentos, because a
 * settlement writes to both files and a refusal must leave both as they were. Money and dates
 * travel through the screen as text in Brazilian format, so the cases also pin down how that text
 * is read, limited and stored.
 */
#include "fixture.h"

#include "apoio_liquidacao.h"
#include "platform/relogio.h"
#include "settlement/carteira.h"
#include "settlement/liquidacao.h"

namespace {

// A fixed date keeps the day counts stable: an account due on 2024-02-24 is 10 days late, 5 up to
// 29 February and 5 more in March. The literal date in TelaDe must change together with this one.
const QDate Hoje(2024, 3, 5);

class Liquidacao : public ProgramaTeste {};

// A tela como a carga a deixa, com a data da operação de hoje.
TelaConta TelaDe(const QString &codigo)
{
    const auto c = CarregaConta(codigo, Hoje);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a screen. The test on the result that follows is what avoids reading
    // an account that was not found.
    EXPECT_TRUE(c.achou());
    TelaConta t;
    if (!c.achou())
        return t;
    t.NN = c->CODIGO;
    t.D1 = c->D1;
    t.D2 = c->D2;
    t.D3 = c->D3;
    t.D4 = c->D4;
    t.D5 = c->D5;
    t.D6 = c->D6;
    t.D7 = c->D7;
    t.D8 = c->D8;
    t.D9 = c->D9;
    t.VP = c->VP;
    t.G1 = c->G1;
    // G2 and G3 do not come from the loaded account, so a case that leaves them alone settles with
    // zero in both, even when the row already holds other amounts.
    t.G2 = QStringLiteral("0,00");
    t.G3 = QStringLiteral("0,00");
    // The same day as Hoje, in the day/month/year form of the screen. The settlement stores such a
    // date in ISO form: 04/03/2024 becomes 2024-03-04.
    t.PG = QStringLiteral("05/03/2024");
    // Keeps the text of D5 as it was loaded. A case that later edits D5 does not touch this copy,
    // so the two differ exactly when the value was changed after the load.
    t.lido = c->D5;
    return t;
}

}

TEST_F(Liquidacao, CargaPoeOsCamposEOValorPagoComecaPeloValorDaConta)
{
    // The thousands dot and the single decimal are deliberate: the load must give back "1234,5",
    // with no grouping and no padding to two decimals.
    GravaConta("000007", "Pagar", "2024-02-24", "1.234,5");
    const auto c = CarregaConta("000007", Hoje);
    ASSERT_TRUE(c.achou());
    EXPECT_EQ(c->CODIGO, "000007");
    EXPECT_EQ(c->D1, "Pagar");
    EXPECT_EQ(c->D2, "01/02/2024");
    EXPECT_EQ(c->D3, "24/02/2024");
    EXPECT_EQ(c->D4, "NF-77");
    EXPECT_EQ(c->D5, "1234,5");
    EXPECT_EQ(c->VP, "1234,5");
    EXPECT_EQ(c->D6, "Farinha");
    EXPECT_EQ(c->D7, "Boleto");
    EXPECT_EQ(c->D8, "Insumos");
    EXPECT_EQ(c->D9, "PADARIA CENTRAL");
    EXPECT_EQ(c->G1, "10");
}

TEST_F(Liquidacao, DiasDeAtrasoPeloVencimento)
{
    // The dates are QVariant so that the last case can store a null. From 2023-03-05 to 2024-03-05
    // there are 366 days because 29 February 2024 falls in between, so a count that assumed 365
    // would fail.
    const struct {
        QVariant vencimento;
        const char *dias;
    } casos[] = {
        {QStringLiteral("2024-03-05"), "0"},    // vence hoje
        {QStringLiteral("2024-03-10"), "-5"},   // ainda não venceu
        {QStringLiteral("2023-03-05"), "366"},  // um ano bissexto atrás
        {QVariant(), "0"},                      // sem vencimento
    };
    int n = 0;
    for (const auto &c : casos) {
        // Each case gets its own six-digit code, 000001, 000002 and so on, because the rows of
        // earlier cases stay in the file during the loop.
        const QString codigo = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", codigo}, {"D1", "Receber"}, {"D3", c.vencimento}, {"BX", "A"}});
        const auto carregada = CarregaConta(codigo, Hoje);
        ASSERT_TRUE(carregada.achou());
        EXPECT_EQ(carregada->G1, c.dias) << c.vencimento.toString().toStdString();
    }
}

TEST_F(Liquidacao, CodigoSemContaNaoCarregaNada)
{
    GravaConta("000001", "Pagar", "2024-03-01", "10");
    EXPECT_TRUE(CarregaConta("000002", Hoje).nenhum());
    // An empty code must behave like an unknown one, and not match the first row or any other.
    EXPECT_TRUE(CarregaConta("", Hoje).nenhum());
}

TEST_F(Liquidacao, JurosNaSaidaDaTaxa)
{
    const struct {
        // The interest is VP x G2 / 100 x G1, and the new VP is the old one plus that interest. In
        // the second row, 110 x 1 / 100 x 10 gives 11 and then 121: the base is the current VP, so
        // a repeated calculation compounds. In the row with 0,0333, the interest 0,28776195 stays
        // whole while the sum 123,73776195 is cut to four decimals, 123,7378.
        const char *G1, *G2, *VP, *G3;
        const char *novoG2, *novoG3, *novoVP;
    } casos[] = {
        {"10", "1", "100", "0,00", "1", "10", "110"},
        {"10", "1", "110", "10", "1", "11", "121"},             // sair de novo soma de novo
        {"0", "5", "100", "0,00", "5", "0", "100"},             // vence hoje: juros zero
        {"-5", "1", "100", "0,00", "1", "-5", "95"},            // antes do vencimento: juros negativos
        {"10", "", "100", "7", "0,00", "0", "100"},             // taxa vazia vira 0,00
        {"7", "0,0333", "123,45", "0", "0,0333", "0,28776195", "123,7378"},  // sem arredondar; VP com 4 casas
        {"abc", "1", "100", "5", "1", "5", "105"},              // sem dias: G3 fica e VP soma o que há
    };
    for (const auto &c : casos) {
        // The incoming G3 matters only when G1 is not a number: it is then kept and added, 100 + 5
        // = 105. With a readable G1 it is replaced, as in the empty rate case, where 7 becomes 0
        // and VP stays at 100.
        const Juros j = CalculaJuros(c.G1, c.G2, c.VP, c.G3);
        EXPECT_EQ(j.G2, c.novoG2) << c.G1 << " " << c.G2 << " " << c.VP;
        EXPECT_EQ(j.G3, c.novoG3) << c.G1 << " " << c.G2 << " " << c.VP;
        EXPECT_EQ(j.VP, c.novoVP) << c.G1 << " " << c.G2 << " " << c.VP;
    }
}

TEST_F(Liquidacao, BaixaRegravaAContaComOsValoresDaTela)
{
    GravaConta("000003", "Pagar", "2024-02-24", "100");
    TelaConta t = TelaDe("000003");
    t.G2 = "1";
    t.G3 = "10";
    t.VP = "110";
    t.DVP = "CHQ 55";
    // One day before Hoje, so that the check on PG proves the date comes from the screen and not
    // from the date passed to BaixaConta.
    t.PG = "04/03/2024";
    t.D4 = "NF-78";
    const ResultadoConta r = BaixaConta(t, Hoje);
    ASSERT_TRUE(r.feito()) << r.mensagem.toStdString();

    const Linha c = ContaDoCodigo("000003");
    EXPECT_EQ(c["BX"], "F");
    EXPECT_EQ(c["D4"], "NF-78");
    EXPECT_EQ(c["VP"], Dinheiro("110"));
    EXPECT_EQ(c["DVP"], "CHQ 55");
    // The case did not edit G1, so this 10 is the day count that the load worked out and the
    // screen carried back.
    EXPECT_EQ(c["G1"].toInt(), 10);
    EXPECT_EQ(c["G2"], Dinheiro("1"));
    EXPECT_EQ(c["G3"], Dinheiro("10"));
    EXPECT_EQ(c["PG"], "2024-03-04");
    EXPECT_EQ(c["D2"], "2024-02-01");
    EXPECT_EQ(c["D3"], "2024-02-24");
    // O telefone e a empresa não são da janela.
    EXPECT_EQ(c["D10"], "3333-4444");
    EXPECT_EQ(c["NOME"], "EMPRESA X");
}

TEST_F(Liquidacao, LancamentoDeCaixaPelaOperacao)
{
    const struct {
        // The match is exact, case included: "pagar" and "Outra" close the account just the same
        // but post nothing to the cash file.
        const char *operacao;
        const char *caixa;   // vazio: nenhum lançamento
    } casos[] = {{"Pagar", "Débito"}, {"Receber", "Crédito"}, {"pagar", ""}, {"Outra", ""}};
    int n = 0;
    for (const auto &c : casos) {
        const QString codigo = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
        GravaConta(codigo, c.operacao, "2024-03-01", "50");
        // Entries of earlier cases stay in the cash file, so each case compares the size with its
        // own starting point and not with a fixed number.
        const qsizetype antes = Lancamentos().size();
        const ResultadoConta r = BaixaConta(TelaDe(codigo), Hoje);
        ASSERT_TRUE(r.feito());
        EXPECT_EQ(ContaDoCodigo(codigo)["BX"], "F") << c.operacao;
        const QList<Linha> depois = Lancamentos();
        if (QString::fromUtf8(c.caixa).isEmpty()) {
            EXPECT_EQ(depois.size(), antes) << c.operacao;
            EXPECT_TRUE(r.codigoCaixa.isEmpty());
        } else {
            ASSERT_EQ(depois.size(), antes + 1) << c.operacao;
            // Relies on Lancamentos listing the newest entry last. The code returned by the
            // settlement must be the code of that same entry.
            EXPECT_EQ(depois.last()["A2"], QString::fromUtf8(c.caixa));
            EXPECT_EQ(r.codigoCaixa, depois.last()["codigo"]);
        }
    }
}

TEST_F(Liquidacao, LancamentoDeCaixaDaBaixaNumCaixaVazio)
{
    GravaConta("000009", "Pagar", "2024-02-24", "100");
    TelaConta t = TelaDe("000009");
    t.VP = "110,25";
    // Differs from Hoje on purpose; with equal dates the check on A1 could not tell which of the
    // two was stored.
    t.PG = "01/03/2024";
    ASSERT_TRUE(BaixaConta(t, Hoje).feito());
    const QList<Linha> l = Lancamentos();
    ASSERT_EQ(l.size(), 1);
    // With no earlier entry the numbering starts at 1, padded with zeros to seven digits.
    EXPECT_EQ(l[0]["codigo"], "0000001");
    EXPECT_EQ(l[0]["A1"], "2024-03-05");   // hoje, não a data da operação
    EXPECT_EQ(l[0]["A2"], "Débito");
    EXPECT_EQ(l[0]["A3"], "NF-77");
    EXPECT_EQ(l[0]["A4"], "Boleto");
    EXPECT_EQ(l[0]["A5"], Dinheiro("110,25"));
    // The entry's text is the account's D6 followed by a space, the mark "(*)" and one more space.
    // The trailing space is part of what is stored.
    EXPECT_EQ(l[0]["A6"], "Farinha (*) ");
    EXPECT_EQ(l[0]["PLANO"], "Insumos");
    EXPECT_TRUE(l[0]["NOME"].isNull());
}

TEST_F(Liquidacao, LancamentoTomaOProximoCodigoDoCaixa)
{
    // The higher code goes in first, which rules out other ways of numbering: the last row plus
    // one would give 0000008 and the row count plus one 0000003. Only the highest code plus one
    // gives 0000042.
    Insere(Arquivo::Caixa, "Cada", {{"codigo", "0000041"}, {"A2", "Crédito"}, {"A5", Dinheiro("1")}});
    Insere(Arquivo::Caixa, "Cada", {{"codigo", "0000007"}, {"A2", "Crédito"}, {"A5", Dinheiro("1")}});
    GravaConta("000001", "Receber", "2024-03-01", "20");
    const ResultadoConta r = BaixaConta(TelaDe("000001"), Hoje);
    ASSERT_TRUE(r.feito());
    EXPECT_EQ(r.codigoCaixa, "0000042");
}

TEST_F(Liquidacao, ContaJaBaixadaRecusaSemGravarNada)
{
    GravaConta("000004", "Receber", "2024-03-01", "100", "MARIA");
    TelaConta t = TelaDe("000004");
    t.G3 = QStringLiteral("7");
    t.VP = QStringLiteral("107");
    t.DVP = QStringLiteral("REC-1");
    ASSERT_TRUE(BaixaConta(t, Hoje).feito());
    // Snapshot of the whole row after the first settlement. Comparing entire rows later catches a
    // change in any column, not just in the ones this case set.
    const Linha baixada = ContaDoCodigo("000004");

    // Carregada de novo, a conta diz que está baixada; confirmar não regrava nem lança.
    const auto c = CarregaConta("000004", Hoje);
    ASSERT_TRUE(c.achou());
    EXPECT_TRUE(c->baixada);
    // TelaDe puts G3 back to "0,00", so if this second settlement wrote anything, the 7 stored by
    // the first would be lost and the comparison with the snapshot would fail.
    const ResultadoConta r = BaixaConta(TelaDe("000004"), Hoje);
    EXPECT_EQ(r.estado, ResultadoConta::Estado::Recusado);
    EXPECT_EQ(r.mensagem, "Esta conta já foi baixada.");
    EXPECT_TRUE(r.codigoCaixa.isEmpty());
    EXPECT_EQ(ContaDoCodigo("000004"), baixada);
    const QList<Linha> l = Lancamentos();
    // Just the entry of the first settlement, still with the 107 typed then.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]["A5"], Dinheiro("107"));
}

TEST_F(Liquidacao, CargaDizSeAContaEstaEmAberto)
{
    GravaConta("000005", "Pagar", "2024-03-01", "10");
    const auto c = CarregaConta("000005", Hoje);
    ASSERT_TRUE(c.achou());
    EXPECT_FALSE(c->baixada);
}

TEST_F(Liquidacao, OperacaoOuHistoricoVazioRecusaSemGravar)
{
    GravaConta("000001", "Pagar", "2024-03-01", "20");
    TelaConta semOperacao = TelaDe("000001");
    semOperacao.D1.clear();
    TelaConta semHistorico = TelaDe("000001");
    semHistorico.D6.clear();
    const struct {
        TelaConta tela;
        const char *mensagem;
        const char *campo;
    } casos[] = {
        {semOperacao, "O campo [Operação], não pode ficar em branco.", "D1"},
        {semHistorico, "O campo [Histórico], não pode ficar em branco.", "D6"},
    };
    for (const auto &c : casos) {
        // Both operations run on the same screen and must refuse in the same way. As neither
        // writes, the account is still open for the next case and no new row is needed.
        for (const ResultadoConta &r : {BaixaConta(c.tela, Hoje), AlteraConta(c.tela)}) {
            EXPECT_EQ(r.estado, ResultadoConta::Estado::Recusado);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(r.campo, c.campo);
            // This refusal carries no title of its own, unlike the one for an unreadable amount,
            // which comes with "Verifique".
            EXPECT_TRUE(r.titulo.isEmpty());
        }
    }
    EXPECT_EQ(ContaDoCodigo("000001")["BX"], "A");
    EXPECT_TRUE(Lancamentos().isEmpty());
}

// As caixas de dinheiro da baixa, pelo nome do campo, com a legenda que a recusa mostra.
const struct {
    const char *campo;
    // A pointer to member lets one loop put a bad text into each field in turn, while the name and
    // the caption next to it give the expected refusal.
    QString TelaConta::*caixa;
    const char *legenda;
} CamposDeDinheiro[] = {{"D5", &TelaConta::D5, "VALOR"},
                        {"VP", &TelaConta::VP, "VLR. OPERAÇÃO"},
                        {"G2", &TelaConta::G2, "JUROS P/ DIA"},
                        {"G3", &TelaConta::G3, "VALOR JUROS"}};

// Builds the expected message with the refused text exactly as typed, neither trimmed nor
// reformatted. The captions hold accented letters, hence the UTF-8 conversion.
static QString Recusa(const char *legenda, const QString &texto)
{
    return QStringLiteral("Valor inválido. Campo [%1]: %2").arg(QString::fromUtf8(legenda), texto);
}

TEST_F(Liquidacao, ValorQueNaoSeLeNaoEDadoPorGravado)
{
    GravaConta("000001", "Pagar", "2024-03-01", "20");
    for (const auto &[campo, caixa, legenda] : CamposDeDinheiro) {
        TelaConta t = TelaDe("000001");
        // The digit 1 followed by two capital letters O, not zeros. It looks like 100 but must be
        // refused, not read as 1 or as 0.
        t.*caixa = "1OO";
        const ResultadoConta r = BaixaConta(t, Hoje);
        EXPECT_EQ(r.estado, ResultadoConta::Estado::Recusado) << campo;
        EXPECT_EQ(r.mensagem, Recusa(legenda, "1OO"));
        EXPECT_EQ(r.titulo, "Verifique");
        EXPECT_EQ(r.campo, campo);
    }
    TelaConta t = TelaDe("000001");
    // The alteration is tried with D5 alone because it is the one amount it rewrites.
    t.D5 = "vinte";
    EXPECT_EQ(AlteraConta(t).estado, ResultadoConta::Estado::Recusado);
    const Linha c = ContaDoCodigo("000001");
    EXPECT_EQ(c["BX"], "A");
    EXPECT_EQ(c["D5"], Dinheiro("20"));
    EXPECT_TRUE(Lancamentos().isEmpty());
}

// Grande demais ou com o ponto fora do milhar: recusado, nunca gravado como outro valor;
// os juros por dia passam de percentual a partir de 1000 e nunca são negativos.
TEST_F(Liquidacao, ValorForaDoCampoNaoEDadoPorGravado)
{
    GravaConta("000001", "Pagar", "2024-03-01", "20");
    for (const auto &[campo, caixa, legenda] : CamposDeDinheiro) {
        for (const char *ruim : {"-50,00", "12345678901234567890", "12.50", "1.000.000.000", "-1.000.000.000"}) {
            // D5, VP and G3 accept negative amounts, so -50,00 is a bad value for G2 only. The
            // QByteArray makes the comparison look at the characters; two plain char pointers
            // would compare addresses.
            if (caixa != &TelaConta::G2 && QByteArray(ruim) == "-50,00")
                continue;
            TelaConta t = TelaDe("000001");
            t.*caixa = QString::fromUtf8(ruim);
            // A alteração só regrava o valor da conta.
            QList<ResultadoConta> resultados{BaixaConta(t, Hoje)};
            if (caixa == &TelaConta::D5)
                resultados << AlteraConta(t);
            for (const ResultadoConta &r : resultados) {
                EXPECT_EQ(r.estado, ResultadoConta::Estado::Recusado) << campo << " " << ruim;
                EXPECT_EQ(r.mensagem, Recusa(legenda, QString::fromUtf8(ruim)));
                EXPECT_EQ(r.campo, campo);
            }
        }
    }
    TelaConta t = TelaDe("000001");
    // The limit itself is already refused, while 999,99 is still accepted.
    t.G2 = QStringLiteral("1000");
    EXPECT_EQ(BaixaConta(t, Hoje).campo, "G2");
    t.G2 = QStringLiteral("999,99");
    t.VP = QStringLiteral("999.999.999,99");
    // More decimals than the account keeps are not an error: the fifth is rounded away, and
    // 1234,56789 is stored as 1234,5679.
    t.D5 = QStringLiteral("1234,56789");
    ASSERT_TRUE(AlteraConta(t).feito());
    EXPECT_EQ(ContaDoCodigo("000001")["D5"], Dinheiro("1234,5679"));
    EXPECT_TRUE(Lancamentos().isEmpty());
}

// A conta paga antes do vencimento com taxa: os juros saem negativos, baixam o valor pago
// e a baixa grava os juros e o valor que a janela mostra.
TEST_F(Liquidacao, ContaPagaAntesDoVencimentoComJurosNegativos)
{
    GravaConta("000001", "Pagar", "2024-03-15", "100");
    TelaConta t = TelaDe("000001");
    // The due date is 10 days after Hoje, so the interest is 100 x 1 / 100 x -10 = -10 and the
    // value drops to 90. t.G3 is still the "0,00" set by TelaDe and does not affect the result.
    const Juros j = CalculaJuros(QStringLiteral("-10"), QStringLiteral("1"), QStringLiteral("100"), t.G3);
    EXPECT_EQ(j.G3, "-10");
    EXPECT_EQ(j.VP, "90");
    t.G1 = QStringLiteral("-10");
    t.G2 = QStringLiteral("1");
    t.G3 = j.G3;
    t.VP = j.VP;
    ASSERT_TRUE(BaixaConta(t, Hoje).feito());
    const Linha c = ContaDoCodigo("000001");
    EXPECT_EQ(c["BX"], "F");
    EXPECT_EQ(c["G3"], Dinheiro("-10"));
    EXPECT_EQ(c["VP"], Dinheiro("90"));
    // value(0) gives a default row when the list is empty, so a missing entry does not make the
    // test read past the end.
    EXPECT_EQ(Lancamentos().value(0)["A5"], Dinheiro("90"));
}

// A tabela das faixas da baixa: cada valor que a conta admite se grava, como a janela o
// mostra, negativo também; o que passa da faixa não grava nada.
TEST_F(Liquidacao, FaixasDaBaixaAceitamOQueAContaAdmite)
{
    // The values sit on the inner edge of each range, and the refusal test above takes values
    // outside it. When a limit changes, both tables have to follow.
    const struct {
        QString TelaConta::*caixa;
        const char *valor;
        const char *coluna;
    } aceitos[] = {{&TelaConta::D5, "-50", "D5"},          {&TelaConta::VP, "-50", "VP"},
                   {&TelaConta::G3, "-999.999.999,99", "G3"}, {&TelaConta::VP, "999.999.999,99", "VP"},
                   {&TelaConta::G2, "999,99", "G2"},         {&TelaConta::D5, "-999.999.999,99", "D5"}};
    for (const auto &a : aceitos) {
        GravaConta("000001", "Receber", "2024-03-01", "20");
        TelaConta t = TelaDe("000001");
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // t.*(a.caixa) and needs no parentheses.
        t.*a.caixa = QString::fromUtf8(a.valor);
        ASSERT_TRUE(BaixaConta(t, Hoje).feito()) << a.coluna << " " << a.valor;
        EXPECT_EQ(ContaDoCodigo("000001")[a.coluna], Dinheiro(a.valor)) << a.coluna;
        // Deleting the account lets the next case seed the same code as a new open account; a
        // settled one would be refused.
        ApagaConta("000001");
    }
}

// A carteira grava a conta do cliente que pagou além do saldo com valor negativo: a baixa
// e a alteração a gravam como qualquer conta, com o lançamento de caixa da baixa.
TEST_F(Liquidacao, ContaNegativaDaCarteiraSeBaixaESeAltera)
{
    GravaConta("000001", "Receber", "2024-03-01", "30");
    Banco b = AbreArquivo(Arquivo::Contas);
    // No WHERE clause is needed because the account seeded above is the only row. It gives D9 the
    // same client name that the payment below uses.
    ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET D9 = 'Maria Souza'")));
    // A payment of 80 against an account of 30 leaves -50. That remainder is recorded as a new
    // open account, whose code comes back in codigoAberto.
    const ResultadoPagamento p =
        RegistraPagamentoCliente({"Maria Souza", "10", LeValorOuZero("80"), LeValorOuZero("-50"), "Cx1"}, Hoje);
    ASSERT_TRUE(p.gravado);
    TelaConta t = TelaDe(p.codigoAberto);
    EXPECT_EQ(t.D5, "-50");
    ASSERT_TRUE(BaixaConta(t, Hoje).feito());
    const Linha c = ContaDoCodigo(p.codigoAberto);
    EXPECT_EQ(c["BX"], "F");
    EXPECT_EQ(c["VP"], Dinheiro("-50"));
    // The payment posted the first entry and the settlement the second, which is why index 1 is
    // checked. The negative amount keeps its sign and the entry is still "Crédito", not turned
    // into a debit.
    ASSERT_EQ(Lancamentos().size(), 2);
    EXPECT_EQ(Lancamentos()[1]["A2"], "Crédito");
    EXPECT_EQ(Lancamentos()[1]["A5"], Dinheiro("-50"));

    // The screen is loaded again after the settlement: a settled account refuses a second
    // settlement but still accepts an alteration.
    t = TelaDe(p.codigoAberto);
    t.D4 = QStringLiteral("DEV-1");
    ASSERT_TRUE(AlteraConta(t).feito());
    EXPECT_EQ(ContaDoCodigo(p.codigoAberto)["D4"], "DEV-1");
    EXPECT_EQ(ContaDoCodigo(p.codigoAberto)["D5"], Dinheiro("-50"));
}

// Um valor gravado além da faixa, que a carga mostrou e ninguém mudou, não impede a
// alteração nem a baixa; mudado, volta à faixa.
TEST_F(Liquidacao, ValorLidoDaContaNaoImpedeGravar)
{
    GravaConta("000001", "Pagar", "2024-03-01", "1500000000");
    TelaConta t = TelaDe("000001");
    ASSERT_TRUE(AlteraConta(t).feito());
    // One unit more is enough to count as an edit, and the limit applies again.
    t.D5 = QStringLiteral("1500000001");
    EXPECT_EQ(AlteraConta(t).campo, "D5");
    // A new load drops the refused edit. VP also starts with the large value here, so the
    // settlement has to let it through in both fields.
    t = TelaDe("000001");
    ASSERT_TRUE(BaixaConta(t, Hoje).feito());
    EXPECT_EQ(ContaDoCodigo("000001")["VP"], Dinheiro("1500000000"));
}

TEST_F(Liquidacao, CaixaDeDinheiroVaziaValeZero)
{
    GravaConta("000001", "Pagar", "2024-03-01", "20");
    TelaConta t = TelaDe("000001");
    // An empty text is read as zero, unlike an unreadable one. The settlement stores 0, not null,
    // and still posts a cash entry, with zero as its amount.
    t.VP.clear();
    ASSERT_TRUE(BaixaConta(t, Hoje).feito());
    EXPECT_EQ(ContaDoCodigo("000001")["VP"], Dinheiro("0"));
    EXPECT_EQ(Lancamentos().value(0)["A5"], Dinheiro("0"));
}

TEST_F(Liquidacao, CodigoSemContaNaoGravaNada)
{
    GravaConta("000001", "Pagar", "2024-03-01", "20");
    TelaConta t = TelaDe("000001");
    // Everything else on the screen is valid, so the outcome can only come from the code that
    // matches no account.
    t.NN = "000099";
    EXPECT_EQ(BaixaConta(t, Hoje).estado, ResultadoConta::Estado::NaoEncontrada);
    EXPECT_EQ(AlteraConta(t).estado, ResultadoConta::Estado::NaoEncontrada);
    EXPECT_EQ(ApagaConta("000099").estado, ResultadoConta::Estado::NaoEncontrada);
    EXPECT_TRUE(Lancamentos().isEmpty());
    EXPECT_EQ(Contas().size(), 1);
    EXPECT_EQ(ContaDoCodigo("000001")["BX"], "A");
}

TEST_F(Liquidacao, CaixaQueRecusaDeixaAContaEmAberto)
{
    GravaConta("000001", "Pagar", "2024-03-01", "20");
    // Inserts into the cash table now fail, so the settlement cannot post its entry. The account
    // must then keep BX at "A" and its null columns: the two writes take effect together or not at
    // all.
    RecusaInclusoes(Arquivo::Caixa, "Cada");
    const ResultadoConta r = BaixaConta(TelaDe("000001"), Hoje);
    EXPECT_EQ(r.estado, ResultadoConta::Estado::Falhou);
    EXPECT_EQ(r.mensagem, "Operação não realizada.");
    const Linha c = ContaDoCodigo("000001");
    EXPECT_EQ(c["BX"], "A");
    EXPECT_TRUE(c["VP"].isNull());
    EXPECT_TRUE(c["PG"].isNull());
}

TEST_F(Liquidacao, ArquivoTravadoPorOutraConexaoNaoGrava)
{
    GravaConta("000001", "Receber", "2024-03-01", "20");
    Banco outro = AbreArquivo(Arquivo::Caixa);
    // An open transaction on a second connection keeps the cash file locked while the settlement
    // runs. The settlement must end with Falhou and leave nothing written in either file.
    Transacao trava(outro);
    ASSERT_TRUE(trava.iniciada());
    const ResultadoConta r = BaixaConta(TelaDe("000001"), Hoje);
    EXPECT_EQ(r.estado, ResultadoConta::Estado::Falhou);
    EXPECT_EQ(r.mensagem, "Operação não realizada.");
    // The lock is released before the checks read the files again.
    trava.desfaz();
    EXPECT_EQ(ContaDoCodigo("000001")["BX"], "A");
    EXPECT_TRUE(Lancamentos().isEmpty());
}

TEST_F(Liquidacao, AlteracaoRegravaSoOsDadosDaConta)
{
    GravaConta("000005", "Pagar", "2024-02-24", "100");
    // The account is settled first so that its settlement columns hold real values. On an open
    // account they would be null, and an alteration that cleared them would go unnoticed.
    TelaConta baixa = TelaDe("000005");
    baixa.VP = "105";
    baixa.DVP = "PIX";
    ASSERT_TRUE(BaixaConta(baixa, Hoje).feito());
    const Linha antes = ContaDoCodigo("000005");

    TelaConta t = TelaDe("000005");
    t.D1 = "Receber";
    t.D2 = "02/02/2024";
    t.D3 = "15/04/2024";
    t.D4 = "NF-1";
    t.D5 = "99,9";
    t.D6 = "Pão";
    t.D7 = "Carnê";
    t.D8 = "Vendas";
    t.D9 = "JOÃO";
    t.VP = "1";   // o valor pago na tela não é regravado
    ASSERT_TRUE(AlteraConta(t).feito());

    const Linha c = ContaDoCodigo("000005");
    EXPECT_EQ(c["D1"], "Receber");
    EXPECT_EQ(c["D2"], "2024-02-02");
    EXPECT_EQ(c["D3"], "2024-04-15");
    EXPECT_EQ(c["D4"], "NF-1");
    EXPECT_EQ(c["D5"], Dinheiro("99,9"));
    EXPECT_EQ(c["D6"], "Pão");
    EXPECT_EQ(c["D7"], "Carnê");
    EXPECT_EQ(c["D8"], "Vendas");
    EXPECT_EQ(c["D9"], "JOÃO");
    for (const char *coluna : {"BX", "VP", "DVP", "G1", "G2", "G3", "PG", "D10", "NOME"})
        EXPECT_EQ(c[coluna], antes[coluna]) << coluna;
    // The one entry comes from the settlement; altering a settled account neither posts a new
    // entry nor removes the old one.
    EXPECT_EQ(Lancamentos().size(), 1);
}

TEST_F(Liquidacao, AlteracaoDeContaEmAbertoAMantemEmAberto)
{
    GravaConta("000006", "Pagar", "2024-02-24", "100");
    TelaConta t = TelaDe("000006");
    t.D4 = "NF-2";
    ASSERT_TRUE(AlteraConta(t).feito());
    const Linha c = ContaDoCodigo("000006");
    EXPECT_EQ(c["BX"], "A");
    EXPECT_EQ(c["D4"], "NF-2");
    EXPECT_TRUE(c["PG"].isNull());
}

TEST_F(Liquidacao, ExclusaoApagaAContaEDeixaOCaixa)
{
    GravaConta("000001", "Pagar", "2024-02-24", "100");
    GravaConta("000002", "Pagar", "2024-02-24", "30");
    // Settling first gives the account a cash entry, which must outlive the deletion. The second
    // account shows that only the requested code is removed.
    ASSERT_TRUE(BaixaConta(TelaDe("000001"), Hoje).feito());
    ASSERT_TRUE(ApagaConta("000001").feito());
    const QList<Linha> restam = Contas();
    ASSERT_EQ(restam.size(), 1);
    EXPECT_EQ(restam[0]["CODIGO"], "000002");
    EXPECT_EQ(Lancamentos().size(), 1);
}

TEST_F(Liquidacao, ListasEmOrdemDeNome)
{
    // The names tell the orderings apart: by character code "Compras" would come first and "Água"
    // last. The expected list ignores both case and accents.
    for (const char *nome : {"aluguel", "Compras", "Água", "bancos"})
        Insere(Arquivo::C6, "A1", {{"A1", QString::fromUtf8(nome)}});
    EXPECT_EQ(NomesDaLista(Arquivo::C6), (QStringList{"Água", "aluguel", "bancos", "Compras"}));
    EXPECT_TRUE(NomesDaLista(Arquivo::C7).isEmpty());
}
