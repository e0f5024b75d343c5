/*
 * Checks fixed-point money arithmetic where results reach or pass the ends of the range. The
 * operators return a Moeda that may be invalid, while the named functions such as Somado return an
 * empty optional instead. A raw value counts ten-thousandths of a unit.
 */
#include "data/moeda.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 Max = Moeda::MaximoBruto;
Moeda B(qint64 bruto) { return Moeda::deBruto(bruto); }
Moeda I(qint64 unidades) { return Moeda::deInteiro(unidades); }

}

// Nas bordas da faixa: o que cabe dá o valor exato; um décimo de milésimo além dá o
// inválido, nunca um valor que deu a volta.
TEST(Moeda, ContasNasBordasDaFaixa)
{
    struct Caso {
        const char *nome;
        Moeda resultado;
        std::optional<qint64> bruto;   // nada: inválido
    };
    // The range is symmetric: -Max is valid and one step below it is not. Rounding to two places
    // leaves a multiple of 100 raw, hence Max - 7. In the chained case, Max + 1 - 1 would be back
    // in range, yet the result must stay invalid, so an overflow cannot be hidden by a later
    // operation.
    const Caso casos[] = {
        {"maior produto de inteiros que cabe", I(30'370'004) * I(30'370'004), qint64(922'337'142'960'016) * 10000},
        {"o inteiro seguinte passa", I(30'370'005) * I(30'370'005), std::nullopt},
        {"máximo vezes 1", B(Max) * I(1), Max},
        {"máximo vezes 1,0001", B(Max) * B(10'001), std::nullopt},
        {"mínimo vezes -1", B(-Max) * I(-1), Max},
        {"quantidade e preço máximos dos campos", B(9'999'999'990) * B(9'999'999'999'900), std::nullopt},
        {"o caso do código de barras", B(99'999'999'999'999 * 10000) * I(100), std::nullopt},
        {"soma até o máximo", B(Max - 1) + B(1), Max},
        {"soma além do máximo", B(Max) + B(1), std::nullopt},
        {"soma aquém do mínimo", B(-Max) + B(-1), std::nullopt},
        {"diferença até o mínimo", B(-Max + 1) - B(1), -Max},
        {"diferença aquém do mínimo", B(-Max) - B(1), std::nullopt},
        {"diferença além do máximo", B(Max) - B(-1), std::nullopt},
        {"quociente que cabe", B(Max / 2) / I(1), Max / 2},
        {"quociente além do máximo", B(Max) / B(5'000), std::nullopt},
        {"divisor zero dá zero", I(7) / Moeda(), 0},
        {"inteiro além da faixa", I(Max / 10000 + 1), std::nullopt},
        {"arredondar o máximo a inteiro passa", B(Max).arredondado(0), std::nullopt},
        {"arredondar o máximo a duas casas cabe", B(Max).arredondado(2), Max - 7},
        {"o inválido segue inválido", (B(Max) + B(1)) - B(1) + I(0), std::nullopt},
        {"negar o inválido", -(B(Max) + B(1)), std::nullopt},
        {"ponto flutuante além da faixa", Moeda::deDouble(1e15), std::nullopt},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(c.resultado.valida(), c.bruto.has_value()) << c.nome;
        // An invalid result has no raw value worth comparing, so conferido() is checked for being
        // empty instead.
        if (c.bruto)
            EXPECT_EQ(c.resultado.bruto(), *c.bruto) << c.nome;
        else
            EXPECT_EQ(c.resultado.conferido(), std::nullopt) << c.nome;
    }
}

TEST(Moeda, ContasConferidasDevolvemNadaForaDaFaixa)
{
    EXPECT_EQ(Somado(I(2), I(3)), I(5));
    EXPECT_EQ(Somado(B(Max), B(1)), std::nullopt);
    EXPECT_EQ(Subtraido(B(-Max), I(1)), std::nullopt);
    EXPECT_EQ(Multiplicado(I(30'370'005), I(30'370'005)), std::nullopt);
    // One unit divided by 0.0001 is 10000 units; the same divisor makes Max ten thousand times
    // larger, which cannot fit.
    EXPECT_EQ(Dividido(I(1), B(1)), I(10000));
    EXPECT_EQ(Dividido(B(Max), B(1)), std::nullopt);
    // O inválido nunca passa por valor positivo.
    EXPECT_TRUE((B(Max) + B(1)).negativo());
    EXPECT_FALSE((B(Max) + B(1)).zero());
}
