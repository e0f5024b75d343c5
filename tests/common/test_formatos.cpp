/*
 * Checks the conversions between typed text and the program's numbers and dates, in both
 * directions. Text goes through LeValor into a Moeda, a fixed-point number counted in
 * ten-thousandths; the range readers add limits, and the Mostrado variants round to two places
 * before applying them. The formatters turn a Moeda back into text, and the arithmetic tests pin
 * the same rounding, half away from zero. Refused text comes back as an empty optional, except in
 * the OuZero readers, which give zero.
 */
#include "fixture.h"

#include "common/formatos.h"

namespace {
// Builds the Moeda operands and expected values of the tests below. value() throws on text that
// LeValor refuses, so a mistyped number in a table cannot pass as zero.
Moeda M(const char *texto) { return LeValor(QString::fromUtf8(texto)).value(); }
}

TEST(LeValor, FormasDigitadas)
{
    struct Caso {
        const char *texto;
        qint64 bruto;
    };
    // The raw value is the number times 10,000: "12,5" gives 125000. A fifth decimal place is
    // rounded half away from zero, so "0,00005" gives 1, "-0,00005" gives -1 and "0,00004" gives
    // 0.
    const Caso casos[] = {
        {"1.234,50", 12345000}, {"12,5", 125000},   {",50", 5000},        {"0,5", 5000},
        {"1,000", 10000},       {"12", 120000},     {"-3,25", -32500},    {" 7 ", 70000},
        {"0,00005", 1},         {"0,00004", 0},     {"-0,00005", -1},     {"1.234.567,891", 12345678910},
    };
    for (const Caso &c : casos) {
        const auto v = LeValor(QString::fromUtf8(c.texto));
        // This has to be an ASSERT: the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_EQ(v->bruto(), c.bruto) << c.texto;
    }
    for (const char *invalido : {"", " ", ",", "1,2,3", "12a", "R$ 5", "--1", "1e5"})
        EXPECT_FALSE(LeValor(QString::fromUtf8(invalido)).has_value()) << invalido;
    EXPECT_EQ(LeValorOuZero(QStringLiteral("abc")), Moeda());
}

TEST(LeValor, SoOQueCabeEMilharNoLugarCerto)
{
    // Só o que cabe em Moeda é número: nunca um valor que deu a volta, nunca zero.
    EXPECT_EQ(LeValor(QStringLiteral("922.337.203.685.477,5807"))->bruto(), Moeda::MaximoBruto);
    // The negative limit mirrors the positive one. One ten-thousandth beyond the positive limit,
    // ending in ,5808, is already refused below.
    EXPECT_EQ(LeValor(QStringLiteral("-922337203685477,5807"))->bruto(), -Moeda::MaximoBruto);
    EXPECT_EQ(LeValor(QStringLiteral("157820002002060")), M("157.820.002.002.060"));
    for (const char *fora : {"922.337.203.685.477,5808", "922337203685478", "12345678901234567890", "1000000000000000"})
        EXPECT_FALSE(LeValor(QString::fromUtf8(fora)).has_value()) << fora;
    // O ponto é só de milhar: "12.50" não é 1.250 nem 12,5.
    for (const char *errado : {"12.50", "1.23,5", "1,250.5", ".500", "1..000", "1.2345"})
        EXPECT_FALSE(LeValor(QString::fromUtf8(errado)).has_value()) << errado;
    // With three digits after it the point is a valid thousands separator, so this is 1250 and not
    // 1,25.
    EXPECT_EQ(LeValor(QStringLiteral("1.250")), M("1250"));
}

TEST(LeNaFaixa, LimitesDosCampos)
{
    struct Caso {
        const char *texto;
        Faixa faixa;
        bool aceito;
    };
    // The limits themselves are accepted. The value is compared unrounded: "999.999.999,991" is
    // refused for a tenth of a cent. Text that is empty or is no number is refused in the same way
    // as a number out of range, so the caller cannot tell the two apart from the result.
    const Caso casos[] = {
        {"999.999,999", FaixaQuantidade, true},          {"1000000", FaixaQuantidade, false},
        {"7891000100003", FaixaQuantidade, false},       {"0", FaixaQuantidade, true},
        {"999.999.999,99", FaixaValor, true},            {"999.999.999,991", FaixaValor, false},
        {"12345678901234567890", FaixaValor, false},     {"-50,00", FaixaValor, false},
        {"999,99", FaixaPercentual, true},               {"1000", FaixaPercentual, false},
        {"100", FaixaDesconto, true},                    {"100,0001", FaixaDesconto, false},
        {"150", FaixaDesconto, false},                   {"abc", FaixaValor, false},
        {"", FaixaValor, false},                         {"12.50", FaixaValor, false},
        // Onde o campo aceita negativo, a faixa vai ao mesmo limite abaixo de zero.
        {"-50,00", FaixaValorComSinal, true},            {"-999.999.999,99", FaixaValorComSinal, true},
        {"-1.000.000.000", FaixaValorComSinal, false},   {"-10", FaixaPercentualComSinal, true},
        {"-1000", FaixaPercentualComSinal, false},       {"-999.999,999", FaixaQuantidadeComSinal, true},
        {"-1.000.000", FaixaQuantidadeComSinal, false},  {"-1", FaixaQuantidade, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LeNaFaixa(QString::fromUtf8(c.texto), c.faixa).has_value(), c.aceito) << c.texto;
}

// O texto lido de um registro e não mudado vale como está; mudado, volta à faixa.
TEST(LeNaFaixa, ValorLidoDoRegistroPassa)
{
    // The third argument is the text as it was read. 1.200.000 is above the quantity limit and
    // passes only because it is unchanged; 1.200.001, or the same text without that argument, is
    // refused.
    const QString lido = QStringLiteral("1.200.000,0000");
    EXPECT_EQ(LeNaFaixa(lido, FaixaQuantidadeComSinal, lido), Moeda::deInteiro(1'200'000));
    EXPECT_FALSE(LeNaFaixa(QStringLiteral("1.200.001"), FaixaQuantidadeComSinal, lido));
    EXPECT_FALSE(LeNaFaixa(lido, FaixaQuantidadeComSinal));
    // The exception lifts only the range: unchanged text must still be a number.
    EXPECT_FALSE(LeNaFaixa(QStringLiteral("abc"), FaixaValor, QStringLiteral("abc")));
}

// A caixa de duas casas vale o que mostra: arredondado direto dos dígitos digitados, metade
// para longe do zero (o quinto dígito não sobe o segundo por arredondar duas vezes).
TEST(LeValorMostrado, OQueACaixaMostra)
{
    struct Caso {
        const char *texto;
        const char *mostrado;   // nulo: não é número
    };
    // "150,55499" is the case that exposes double rounding: through four places it would become
    // 150,5550 and then 150,56, while rounding straight to two gives 150,55. A negative that
    // rounds to zero loses its sign, as "-0,004" does.
    const Caso casos[] = {
        {"150,555", "150,56"},  {"150,554", "150,55"},     {"150,55499", "150,55"}, {"-150,555", "-150,56"},
        {"0,005", "0,01"},      {"-0,004", "0,00"},         {"1.234,5", "1.234,50"}, {"12", "12,00"},
        {",995", "1,00"},       {"999.999.999,995", "1.000.000.000,00"},             {"abc", nullptr},
        {"", nullptr},          {"12.50", nullptr},
    };
    for (const Caso &c : casos) {
        const auto v = LeValorMostrado(QString::fromUtf8(c.texto));
        ASSERT_EQ(v.has_value(), c.mostrado != nullptr) << c.texto;
        if (!v)
            continue;
        EXPECT_EQ(FormataMoeda(*v), QString::fromUtf8(c.mostrado)) << c.texto;
        EXPECT_EQ(*v, v->arredondado(2)) << c.texto;   // nada além dos centavos
        EXPECT_EQ(FormataMostrado(QString::fromUtf8(c.texto)), QString::fromUtf8(c.mostrado)) << c.texto;
    }
    // A faixa vale para o número mostrado: o que arredonda para fora dela é recusado.
    EXPECT_EQ(LeMostradoNaFaixa(QStringLiteral("999.999.999,994"), FaixaValor), M("999.999.999,99"));
    EXPECT_FALSE(LeMostradoNaFaixa(QStringLiteral("999.999.999,995"), FaixaValor));
    // 100,004 is shown as 100,00 and so is within the discount limit, while LeNaFaixa compares the
    // full number and refuses it.
    EXPECT_EQ(LeMostradoNaFaixa(QStringLiteral("100,004"), FaixaDesconto), M("100"));
    EXPECT_FALSE(LeNaFaixa(QStringLiteral("100,004"), FaixaDesconto));
    EXPECT_EQ(LeMostradoOuZero(QStringLiteral("abc")), Moeda());
}

TEST(FormataValor, FormasDoPrograma)
{
    struct Caso {
        const char *valor;
        QString (*formata)(Moeda);
        const char *esperado;
    };
    // FormataMoeda groups thousands and keeps two places; FormataGrade also drops a lone zero
    // before the comma; FormataQuantidade has three places and no grouping; FormataNumero drops
    // trailing zeros. Rounding comes before the sign is chosen: "-0,005" gives -0,01, but
    // "-0,0049" gives 0,00 without a minus.
    const Caso casos[] = {
        {"1.234,5", FormataMoeda, "1.234,50"},   {"0,5", FormataMoeda, "0,50"},
        {"1234567,891", FormataMoeda, "1.234.567,89"},
        {"0,5", FormataGrade, ",50"},            {"1234,56", FormataGrade, "1.234,56"},
        {"0", FormataGrade, ",00"},              {"1", FormataQuantidade, "1,000"},
        {"1234,5", FormataQuantidade, "1234,500"}, {"1,2345", FormataEstoque, "1,2345"},
        {"1,000", FormataNumero, "1"},           {"0,5", FormataNumero, "0,5"},
        {"2,50", FormataNumero, "2,5"},          {"12", FormataNumero, "12"},
        {"0,005", FormataMoeda, "0,01"},         {"-0,005", FormataMoeda, "-0,01"},
        {"0,0049", FormataMoeda, "0,00"},        {"-0,0049", FormataMoeda, "0,00"},
        {"-1234,5", FormataMoeda, "-1.234,50"},  {"0,0005", FormataQuantidade, "0,001"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.formata(M(c.valor)), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(Moeda, ContasArredondamMetadeLongeDoZero)
{
    EXPECT_EQ(FormataMoeda(M("0,99") * M("0,333")), QStringLiteral("0,33"));
    // The product is kept to four places, 0,3297, before FormataMoeda rounds it to 0,33.
    EXPECT_EQ((M("0,99") * M("0,333")).bruto(), 3297);   // 0,32967 em quatro casas
    EXPECT_EQ((M("0,0001") * M("0,5")).bruto(), 1);
    EXPECT_EQ((M("-0,0001") * M("0,5")).bruto(), -1);
    EXPECT_EQ((M("10") / M("3")).bruto(), 33333);
    EXPECT_EQ((M("20") / M("3")).bruto(), 66667);
    // Dividing by zero gives zero, with no exception, so a caller that must notice a zero divisor
    // has to test for it first.
    EXPECT_EQ((M("1") / M("0")).bruto(), 0);
    EXPECT_EQ(M("0,005").arredondado(2).bruto(), 100);
    EXPECT_EQ(M("-0,005").arredondado(2).bruto(), -100);
    EXPECT_EQ(M("0,0049").arredondado(2).bruto(), 0);
    EXPECT_EQ(M("2,675").arredondado(2), M("2,68"));
    // As a double, 2.675 is slightly below that decimal value; rounding to the nearest
    // ten-thousandth recovers exactly 26750.
    EXPECT_EQ(Moeda::deDouble(2.675).bruto(), 26750);
    // truncado drops the remaining digits, where arredondado would give 1,24.
    EXPECT_EQ(M("1,239").truncado(2), M("1,23"));
}

TEST(FormataData, CamposDeData)
{
    struct Caso {
        QString texto;
        std::optional<QString> esperado;
    };
    // Only the shape is checked here: eight digits gain their slashes and a date that already has
    // them stays as it is, even when the calendar has no such day, as with 31/02/2024. Seven or
    // nine digits, or none, give nullopt.
    const Caso casos[] = {
        {"01011900", "01/01/1900"}, {"30122099", "30/12/2099"}, {"99999999", "99/99/9999"},
        {"01/01/1900", "01/01/1900"}, {"", std::nullopt},       {"0101190", std::nullopt},
        {"010119000", std::nullopt}, {"31/02/2024", "31/02/2024"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormataData(c.texto), c.esperado) << c.texto.toStdString();
    // LeDataBr is where an impossible date shows up, as an invalid date.
    EXPECT_FALSE(LeDataBr(*FormataData(QStringLiteral("99999999"))).isValid());
}

TEST_F(ProgramaTeste, DataSQL_MesPrimeiro)
{
    struct Caso {
        QString texto;
        std::optional<QString> esperado;
    };
    // Day and month change places, so 30/12/2099 becomes 12/30/2099. Unlike FormataData, this
    // refuses 99999999. Empty text is not refused: it yields a date that does not come from the
    // text.
    const Caso casos[] = {
        {"30122099", "12/30/2099"}, {"30/12/2099", "12/30/2099"}, {"", "03/05/2024"},
        {"05/03/202", std::nullopt}, {"0101190", std::nullopt},   {"01011900", "01/01/1900"},
        {"99999999", std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DataSQL(c.texto), c.esperado) << c.texto.toStdString();
}
