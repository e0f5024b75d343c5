/*
 * Checks the functions that decide what becomes of a CPF, a CNPJ or a date when its box is left.
 * They take bare digits and touch no window or database, so plain TEST is enough and the cases sit
 * in tables of input and expected outcome. For documents, a wrong length empties the box and moves
 * on, while a full length with wrong check digits empties it and goes back.
 */
#include "fixture.h"

#include "registers/conferencias.h"

namespace {

// Os dígitos verificadores do CPF, calculados aqui para montar os casos.
QString ComDigitosCPF(const QString &nove)
{
    // The second pass also covers the digit added by the first, so the order matters. For
    // 529982247 the sums are 295 and 347, the remainders 9 and 6, and the digits 2 and 5.
    QString s = nove;
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += s.at(i).digitValue() * (n + 1 - i);
        const int r = soma % 11;
        s += QString::number(r < 2 ? 0 : 11 - r);
    }
    return s;
}

// Gives a failed comparison readable words; the texts must differ, or two outcomes would pass as
// equal.
const char *Nome(SaidaDocumento s)
{
    switch (s) {
    case SaidaDocumento::Mantem: return "mantém";
    case SaidaDocumento::EsvaziaEPassa: return "esvazia e passa";
    case SaidaDocumento::EsvaziaEVolta: return "esvazia e volta";
    }
    return "?";
}

}

TEST(Conferencias, CPF)
{
    const QString valido = ComDigitosCPF(QStringLiteral("529982247"));
    QString trocado = valido;
    // Changes only the last digit, here 5 to 6; the remainder by 10 turns a 9 into 0 and keeps it
    // one digit.
    trocado[10] = QChar(u'0' + (valido.at(10).digitValue() + 1) % 10);
    const struct {
        QString digitos;
        SaidaDocumento esperado;
    } casos[] = {
        {QStringLiteral("00000000191"), SaidaDocumento::Mantem},   // 000.000.001-91, da máscara
        {valido, SaidaDocumento::Mantem},
        {trocado, SaidaDocumento::EsvaziaEVolta},
        {QStringLiteral("00000000190"), SaidaDocumento::EsvaziaEVolta},
        {QStringLiteral("0000000019"), SaidaDocumento::EsvaziaEPassa},   // 10 dígitos
        {QString(), SaidaDocumento::EsvaziaEPassa},
    };
    for (const auto &c : casos)
        EXPECT_STREQ(Nome(ConfereCPF(c.digitos)), Nome(c.esperado)) << c.digitos.toStdString();
}

TEST(Conferencias, CNPJ)
{
    const struct {
        QString digitos;
        SaidaDocumento esperado;
    } casos[] = {
        {QStringLiteral("12345678901230"), SaidaDocumento::Mantem},   // 12345678/9012-30, da máscara
        {QStringLiteral("11222333000181"), SaidaDocumento::Mantem},
        {QStringLiteral("11222333000182"), SaidaDocumento::EsvaziaEVolta},
        {QStringLiteral("12345678901231"), SaidaDocumento::EsvaziaEVolta},
        {QStringLiteral("1234567890123"), SaidaDocumento::EsvaziaEPassa},   // 13 dígitos
        {QString(), SaidaDocumento::EsvaziaEPassa},
    };
    for (const auto &c : casos)
        EXPECT_STREQ(Nome(ConfereCNPJ(c.digitos)), Nome(c.esperado)) << c.digitos.toStdString();
}

// An impossible or incomplete date leaves the birth date empty but turns the registration date
// into today, which is passed in so that the result is fixed. 29 February passes in 2024 and fails
// in 2023.
TEST(Conferencias, Datas)
{
    const QDate hoje(2024, 3, 5);
    const struct {
        QString digitos;
        QString nascimento;
        QString cadastro;
    } casos[] = {
        {QStringLiteral("31022024"), QString(), QStringLiteral("05/03/2024")},
        {QStringLiteral("29022024"), QStringLiteral("29/02/2024"), QStringLiteral("29/02/2024")},
        {QStringLiteral("29022023"), QString(), QStringLiteral("05/03/2024")},
        {QStringLiteral("01121990"), QStringLiteral("01/12/1990"), QStringLiteral("01/12/1990")},
        {QStringLiteral("0112199"), QString(), QStringLiteral("05/03/2024")},
        {QStringLiteral("00000000"), QString(), QStringLiteral("05/03/2024")},
        {QString(), QString(), QStringLiteral("05/03/2024")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(DataNascimentoAoSair(c.digitos), c.nascimento) << c.digitos.toStdString();
        EXPECT_EQ(DataCadastroAoSair(c.digitos, hoje), c.cadastro) << c.digitos.toStdString();
    }
}
