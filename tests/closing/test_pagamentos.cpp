/*
 * Checks the arithmetic of the payment window: building a payment line with its discount, adding
 * it to the running totals, taking it back out and working out the change. The totals are kept as
 * formatted texts, so each step reads and rewrites them. Some cases also go through
 * ConfereValores, because the paid amount the window shows must agree with what the conclusion
 * accepts.
 */
#include "closing/fechamento.h"
#include "closing/pagamentos.h"

#include <string_view>

#include <gtest/gtest.h>

TEST(Pagamentos, CenarioDeDuasLinhasComDescontoETroco)
{
    TotaisPagamento t;
    t.vc = QStringLiteral("100,00");

    const auto l1 = MontaLinhaPagamento(QStringLiteral("CARTÃO"), QStringLiteral("60,00"), QStringLiteral("0,00"));
    ASSERT_TRUE(l1.has_value());
    EXPECT_EQ(l1->valor, QStringLiteral("60,00"));
    // A zero percentage is rewritten as a bare 0, while a real one gets two decimals, as 10
    // becomes 10,00 below.
    EXPECT_EQ(l1->percentual, QStringLiteral("0"));
    SomaLinha(t, *l1);
    EXPECT_EQ(t.vr, QStringLiteral("60,00"));
    EXPECT_EQ(t.vs, QStringLiteral("40,00"));
    EXPECT_EQ(t.E1, QStringLiteral("60,00"));

    const auto l2 = MontaLinhaPagamento(QStringLiteral("CHEQUE"), QStringLiteral("50,00"), QStringLiteral("10"));
    ASSERT_TRUE(l2.has_value());
    // 50,00 less 10% is 45,00; the line keeps the net value, and that is what enters the totals.
    EXPECT_EQ(l2->valor, QStringLiteral("45,00"));
    EXPECT_EQ(l2->percentual, QStringLiteral("10,00"));
    SomaLinha(t, *l2);
    EXPECT_EQ(t.vr, QStringLiteral("105,00"));
    // The remainder is vc - vr and may go below zero: 100 - 105 = -5.
    EXPECT_EQ(t.vs, QStringLiteral("-5,00"));
    EXPECT_EQ(t.E1, QStringLiteral("105,00"));

    // The change counts from the sum of the lines, not from the amount due: 120 - 105 = 15.
    EXPECT_EQ(TrocoPagamento(QStringLiteral("120,00"), t.vr, t.vc), QStringLiteral("15,00"));
    EXPECT_EQ(SomaPagamentos({*l1, *l2}), Moeda::deInteiro(105));
}

TEST(Pagamentos, TirarALinhaDevolveOsTotais)
{
    TotaisPagamento t;
    t.vc = QStringLiteral("100,00");
    const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("30"), QStringLiteral("0"));
    ASSERT_TRUE(l.has_value());
    SomaLinha(t, *l);
    // Taking out the line just added must bring back the starting remainder of 100,00.
    TiraLinha(t, *l);
    EXPECT_EQ(t.vr, QStringLiteral("0,00"));
    EXPECT_EQ(t.vs, QStringLiteral("100,00"));
    EXPECT_EQ(t.E1, QStringLiteral("0,00"));
}

// O pago que a janela escreve ao tirar uma linha fica no que a conclusão aceita: o digitado
// a menos que a linha para em zero; um pago recusado não vira outro número.
TEST(Pagamentos, TirarALinhaNuncaDeixaOPagoForaDoQueAConclusaoAceita)
{
    // Removing 50,00 from the paid amount: 80 gives 30, while 20 stops at zero. With a negative vc
    // the stop does not apply, so 0 gives -50. The unacceptable 1000000000 stays as typed.
    const struct {
        const char *vc;
        const char *E1;
        const char *esperado;
    } casos[] = {
        {"100,00", "0,00", "0,00"},
        {"100,00", "", "0,00"},
        {"100,00", "20,00", "0,00"},
        {"100,00", "80,00", "30,00"},
        {"100,00", "1000000000", "1000000000"},
        {"-100,00", "0,00", "-50,00"},
    };
    const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("50,00"), QStringLiteral("0"));
    ASSERT_TRUE(l.has_value());
    for (const auto &c : casos) {
        TotaisPagamento t;
        t.vc = QString::fromUtf8(c.vc);
        t.vr = QStringLiteral("50,00");
        t.E1 = QString::fromUtf8(c.E1);
        TiraLinha(t, *l);
        EXPECT_EQ(t.E1, QString::fromUtf8(c.esperado)) << c.vc << " / " << c.E1;
        EXPECT_EQ(t.vr, QStringLiteral("0,00"));
        // O que a janela escreveu a conclusão aceita; só o digitado recusado continua recusado.
        const bool recusado = std::string_view(c.E1) == "1000000000";
        EXPECT_EQ(ConfereValores(t.vc, t.E1, QStringLiteral("Vlr. Pago")).has_value(), recusado) << c.vc << " / " << c.E1;
    }
}

// O troco de um pago que a conclusão recusaria não se calcula.
TEST(Pagamentos, TrocoSoDoPagoQueAConclusaoAceita)
{
    // An empty paid text counts as zero: 0 - 100 = -100. The highest amount accepted here is
    // 999.999.999,99; one cent more gives no change at all.
    const struct {
        const char *E1;
        const char *troco;   // nulo: nenhum
    } casos[] = {
        {"120,00", "20,00"}, {"", "-100,00"}, {"999.999.999,99", "999.999.899,99"},
        {"1000000000", nullptr}, {"12345678901234567890", nullptr}, {",", nullptr},
    };
    for (const auto &c : casos) {
        const auto troco = TrocoPagamento(QString::fromUtf8(c.E1), QStringLiteral("100,00"), QStringLiteral("100,00"));
        ASSERT_EQ(troco.has_value(), c.troco != nullptr) << c.E1;
        if (troco) {
            EXPECT_EQ(*troco, QString::fromUtf8(c.troco)) << c.E1;
        }
    }
}

TEST(Pagamentos, ValorZeroNegativoOuDescontoAcimaDeCemNaoFazLinha)
{
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("0,00"), QStringLiteral("5")).has_value());
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("abc"), QStringLiteral("0")).has_value());
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("-50,00"), QStringLiteral("0")).has_value());
    // Um percentual acima de 100 daria linha negativa.
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("10,00"), QStringLiteral("150")).has_value());
    // Exactly 100% is allowed and leaves a line of 0,00, although a typed value of zero makes no
    // line.
    const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("10,00"), QStringLiteral("100"));
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->valor, QStringLiteral("0,00"));
}
