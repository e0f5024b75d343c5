/*
 * Runs the CPF and CNPJ validators and the accent stripper over tables of inputs and expected
 * results. The validators have three outcomes: "True", "False", or an empty string together with
 * one message box. The fixture's list of captured boxes therefore tells a wrong number from a
 * badly placed character.
 */
#include "fixture.h"

#include "common/validacao.h"

namespace {
struct Caso {
    QString entrada;
    QString esperado;
};
}

TEST_F(ProgramaTeste, ValidaCPF_DigitosVerificadores)
{
    // For 529982247 the weighted sums are 295 and 347, with remainders 9 and 6 modulo 11, so the
    // check digits are 2 and 5; swapping them fails. A letter in the last position is just a
    // mismatch, with no box. Repeated digits pass on arithmetic alone.
    const Caso casos[] = {
        {"00000000191", "True"},  {"00000000190", "False"}, {"11111111111", "True"},
        {"52998224725", "True"},  {"52998224752", "False"}, {"5299822472x", "False"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ValidaCPF(c.entrada), c.esperado) << c.entrada.toStdString();
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(ProgramaTeste, ValidaCNPJ_DigitosVerificadores)
{
    // Separators hold fixed positions but may be any of those shown: swapping "/" and "-" still
    // passes.
    const Caso casos[] = {
        {"12345678/9012-30", "True"}, {"12345678/9012-31", "False"}, {"00000000/0000-00", "True"},
        {"11111111/1111-11", "False"}, {"11222333/0001-81", "True"},  {"11222333-0001/81", "True"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ValidaCNPJ(c.entrada), c.esperado) << c.entrada.toStdString();
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(ProgramaTeste, ValidaCPFeCNPJ_PosicaoSemDigitoMostraOErroEDevolveVazio)
{
    const QString cpfs[] = {"529.982.247-25", "5299822 725", "", "_________-__"};
    for (const QString &cpf : cpfs) {
        // Emptied for each input, so the count of one belongs to this call alone.
        caixas.caixas.clear();
        EXPECT_EQ(ValidaCPF(cpf), QString()) << cpf.toStdString();
        ASSERT_EQ(caixas.caixas.size(), 1) << cpf.toStdString();
        EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
        EXPECT_FALSE(caixas.caixas[0].texto.isEmpty());
    }
    const QString cnpjs[] = {"12.345.678/9012-30", "12345678/9_12-30", "  345678/9012-30"};
    for (const QString &cnpj : cnpjs) {
        caixas.caixas.clear();
        EXPECT_EQ(ValidaCNPJ(cnpj), QString()) << cnpj.toStdString();
        ASSERT_EQ(caixas.caixas.size(), 1) << cnpj.toStdString();
        EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
    }
}

TEST(TiraAcentos, TabelaDeLetras)
{
    const Caso casos[] = {
        {"PÃO FRANCÊS", "PAO FRANCES"},
        {"Crème brûlée", "Creme brulee"},
        {"jalapeño", "jalapeno"},
        {"sem acento 123 ,.;", "sem acento 123 ,.;"},
        {"", ""},
        {"ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÇçÑñ",
         "AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNn"},
        {"ÝýÿÆæØøß×÷ÐðÞþ€", "ÝýÿÆæØøß×÷ÐðÞþ€"},
        {"D'Ávila", "D'Avila"},
    };
    for (const Caso &c : casos) {
        const QString r = TiraAcentos(c.entrada);
        EXPECT_EQ(r, c.esperado) << c.entrada.toStdString();
        // Each letter is replaced one for one, so the length must not change.
        EXPECT_EQ(r.size(), c.entrada.size());
    }
}
