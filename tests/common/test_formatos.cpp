#include "fixture.h"

#include "common/formatos.h"

namespace {
Moeda M(const char *texto) { return LeValor(QString::fromUtf8(texto)).value(); }
}

TEST(LeValor, FormasDigitadas)
{
    struct Caso {
        const char *texto;
        qint64 bruto;
    };
    const Caso casos[] = {
        {"1.234,50", 12345000}, {"12,5", 125000},   {",50", 5000},        {"0,5", 5000},
        {"1,000", 10000},       {"12", 120000},     {"-3,25", -32500},    {" 7 ", 70000},
        {"0,00005", 1},         {"0,00004", 0},     {"-0,00005", -1},     {"1.234.567,891", 12345678910},
    };
    for (const Caso &c : casos) {
        const auto v = LeValor(QString::fromUtf8(c.texto));
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_EQ(v->bruto(), c.bruto) << c.texto;
    }
    for (const char *invalido : {"", " ", ",", "1,2,3", "12a", "R$ 5", "--1", "1e5"})
        EXPECT_FALSE(LeValor(QString::fromUtf8(invalido)).has_value()) << invalido;
    EXPECT_EQ(LeValorOuZero(QStringLiteral("abc")), Moeda());
}

TEST(FormataValor, FormasDoPrograma)
{
    struct Caso {
        const char *valor;
        QString (*formata)(Moeda);
        const char *esperado;
    };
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
    EXPECT_EQ((M("0,99") * M("0,333")).bruto(), 3297);   // 0,32967 em quatro casas
    EXPECT_EQ((M("0,0001") * M("0,5")).bruto(), 1);
    EXPECT_EQ((M("-0,0001") * M("0,5")).bruto(), -1);
    EXPECT_EQ((M("10") / M("3")).bruto(), 33333);
    EXPECT_EQ((M("20") / M("3")).bruto(), 66667);
    EXPECT_EQ((M("1") / M("0")).bruto(), 0);
    EXPECT_EQ(M("0,005").arredondado(2).bruto(), 100);
    EXPECT_EQ(M("-0,005").arredondado(2).bruto(), -100);
    EXPECT_EQ(M("0,0049").arredondado(2).bruto(), 0);
    EXPECT_EQ(M("2,675").arredondado(2), M("2,68"));
    EXPECT_EQ(Moeda::deDouble(2.675).bruto(), 26750);
    EXPECT_EQ(M("1,239").truncado(2), M("1,23"));
}

TEST(FormataData, CamposDeData)
{
    struct Caso {
        QString texto;
        std::optional<QString> esperado;
    };
    const Caso casos[] = {
        {"01011900", "01/01/1900"}, {"30122099", "30/12/2099"}, {"99999999", "99/99/9999"},
        {"01/01/1900", "01/01/1900"}, {"", std::nullopt},       {"0101190", std::nullopt},
        {"010119000", std::nullopt}, {"31/02/2024", "31/02/2024"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormataData(c.texto), c.esperado) << c.texto.toStdString();
    EXPECT_FALSE(LeDataBr(*FormataData(QStringLiteral("99999999"))).isValid());
}

TEST_F(ProgramaTeste, DataSQL_MesPrimeiro)
{
    struct Caso {
        QString texto;
        std::optional<QString> esperado;
    };
    const Caso casos[] = {
        {"30122099", "12/30/2099"}, {"30/12/2099", "12/30/2099"}, {"", "03/05/2024"},
        {"05/03/202", std::nullopt}, {"0101190", std::nullopt},   {"01011900", "01/01/1900"},
        {"99999999", std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DataSQL(c.texto), c.esperado) << c.texto.toStdString();
}
