#include "closing/pagamentos.h"

#include <gtest/gtest.h>

TEST(Pagamentos, CenarioDeDuasLinhasComDescontoETroco)
{
    TotaisPagamento t;
    t.vc = QStringLiteral("100,00");

    const auto l1 = MontaLinhaPagamento(QStringLiteral("CARTÃO"), QStringLiteral("60,00"), QStringLiteral("0,00"));
    ASSERT_TRUE(l1.has_value());
    EXPECT_EQ(l1->valor, QStringLiteral("60,00"));
    EXPECT_EQ(l1->percentual, QStringLiteral("0"));
    SomaLinha(t, *l1);
    EXPECT_EQ(t.vr, QStringLiteral("60,00"));
    EXPECT_EQ(t.vs, QStringLiteral("40,00"));
    EXPECT_EQ(t.E1, QStringLiteral("60,00"));

    const auto l2 = MontaLinhaPagamento(QStringLiteral("CHEQUE"), QStringLiteral("50,00"), QStringLiteral("10"));
    ASSERT_TRUE(l2.has_value());
    EXPECT_EQ(l2->valor, QStringLiteral("45,00"));
    EXPECT_EQ(l2->percentual, QStringLiteral("10,00"));
    SomaLinha(t, *l2);
    EXPECT_EQ(t.vr, QStringLiteral("105,00"));
    EXPECT_EQ(t.vs, QStringLiteral("-5,00"));
    EXPECT_EQ(t.E1, QStringLiteral("105,00"));

    EXPECT_EQ(TrocoPagamento(QStringLiteral("120,00"), t.vr), QStringLiteral("15,00"));
    EXPECT_EQ(SomaPagamentos({*l1, *l2}), Moeda::deInteiro(105));
}

TEST(Pagamentos, TirarALinhaDevolveOsTotais)
{
    TotaisPagamento t;
    t.vc = QStringLiteral("100,00");
    const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("30"), QStringLiteral("0"));
    ASSERT_TRUE(l.has_value());
    SomaLinha(t, *l);
    TiraLinha(t, *l);
    EXPECT_EQ(t.vr, QStringLiteral("0,00"));
    EXPECT_EQ(t.vs, QStringLiteral("100,00"));
    EXPECT_EQ(t.E1, QStringLiteral("0,00"));
}

TEST(Pagamentos, ValorZeroNegativoOuDescontoAcimaDeCemNaoFazLinha)
{
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("0,00"), QStringLiteral("5")).has_value());
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("abc"), QStringLiteral("0")).has_value());
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("-50,00"), QStringLiteral("0")).has_value());
    // Um percentual acima de 100 daria linha negativa.
    EXPECT_FALSE(MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("10,00"), QStringLiteral("150")).has_value());
    const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("10,00"), QStringLiteral("100"));
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->valor, QStringLiteral("0,00"));
}
