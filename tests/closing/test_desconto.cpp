#include "fixture.h"

#include "closing/desconto.h"

TEST(Desconto, TabelaDeCasos)
{
    const struct {
        const char *valor;
        const char *percentual;
        const char *vd;
        const char *vp;
    } casos[] = {
        {"100,00", "10", "10,00", "90,00"},
        {"33,33", "15", "5,00", "28,33"},       // 4,9995 mostra 5,00
        {"90,00", "10", "9,00", "81,00"},       // segundo desconto sobre o que sobrou
        {"100,00", "", "0,00", "100,00"},
        {"100,00", "0,00", "0,00", "100,00"},
        {"1.234,56", "12,5", "154,32", "1.080,24"},
        {"100,00", ",", "0,00", "100,00"},       // percentual que não é número vale zero
    };
    for (const auto &c : casos) {
        const auto d = CalculaDesconto(QString::fromUtf8(c.valor), QString::fromUtf8(c.percentual));
        ASSERT_TRUE(d.has_value()) << c.valor;
        EXPECT_EQ(d->VD, QString::fromUtf8(c.vd)) << c.valor << " @ " << c.percentual;
        EXPECT_EQ(d->VP, QString::fromUtf8(c.vp)) << c.valor << " @ " << c.percentual;
    }
}

TEST(Desconto, ValorDaCompraVazioNaoCalcula)
{
    EXPECT_FALSE(CalculaDesconto(QString(), QStringLiteral("10")).has_value());
}

class SenhaGerente : public ProgramaTeste {};

TEST_F(SenhaGerente, PalavraDoSupervisorEmQualquerCaixaDeLetra)
{
    escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=GERENTE1\n"));
    EXPECT_TRUE(SenhaGerenteConfere(QStringLiteral("GERENTE1")));
    EXPECT_TRUE(SenhaGerenteConfere(QStringLiteral("gerente1")));
    EXPECT_FALSE(SenhaGerenteConfere(QStringLiteral("gerente")));
    EXPECT_FALSE(SenhaGerenteConfere(QString()));
}

TEST_F(SenhaGerente, SemPalavraConfiguradaNadaConfere)
{
    EXPECT_FALSE(SenhaGerenteConfere(QStringLiteral("GERENTE1")));
    EXPECT_FALSE(SenhaGerenteConfere(QString()));
}
