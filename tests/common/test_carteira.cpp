/*
 * Checks how a payment day kept as text becomes a due date or a two-digit day, and how a
 * customer's open balance is added up. The date cases pass today's date in as an argument, so
 * their results don't depend on the clock. The balance case first writes rows to the Cada table
 * through a fixture helper, then asks for the total by name.
 */
#include "fixture.h"

#include "common/carteira.h"
#include "data/arquivos.h"
#include "data/banco.h"

TEST(VencimentoCarteira, ExemplosDoDiaDePagamento)
{
    // The expected date is the first occurrence of the day on or after hoje: on 15 March, "15"
    // stays on the 15th and "10" moves to 10 April. A day past the month's end becomes its last
    // day, so from 31 January "30" gives 28 February.
    const struct {
        QDate hoje;
        const char *dia;
        QDate vencimento;
    } casos[] = {
        {QDate(2026, 3, 15), "20", QDate(2026, 3, 20)},
        {QDate(2026, 3, 15), "15", QDate(2026, 3, 15)},
        {QDate(2026, 3, 15), "10", QDate(2026, 4, 10)},
        {QDate(2026, 3, 15), "31", QDate(2026, 3, 31)},
        {QDate(2026, 3, 15), "0", QDate(2026, 4, 1)},
        {QDate(2026, 3, 15), "00", QDate(2026, 4, 1)},
        {QDate(2026, 3, 15), "", QDate(2026, 4, 1)},
        {QDate(2026, 3, 1), "", QDate(2026, 3, 1)},
        {QDate(2026, 4, 20), "31", QDate(2026, 4, 30)},
        {QDate(2026, 2, 10), "30", QDate(2026, 2, 28)},
        {QDate(2026, 1, 31), "30", QDate(2026, 2, 28)},
        {QDate(2026, 12, 20), "5", QDate(2027, 1, 5)},
        {QDate(2026, 12, 20), "05", QDate(2027, 1, 5)},
        // Um dia que não é número inteiro de 1 a 31 vale o dia 1.
        {QDate(2026, 3, 15), "ab", QDate(2026, 4, 1)},
        {QDate(2026, 3, 15), " 7", QDate(2026, 4, 1)},
        {QDate(2026, 3, 15), "32", QDate(2026, 4, 1)},
        {QDate(2026, 3, 15), "-5", QDate(2026, 4, 1)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VencimentoCarteira(QString::fromLatin1(c.dia), c.hoje), c.vencimento)
            << c.dia << " em " << c.hoje.toString(Qt::ISODate).toStdString();
}

TEST(VencimentoCarteira, DiaValidoComDoisDigitos)
{
    EXPECT_EQ(DiaPagamentoValido(QStringLiteral("0")), QStringLiteral("01"));
    EXPECT_EQ(DiaPagamentoValido(QStringLiteral("")), QStringLiteral("01"));
    EXPECT_EQ(DiaPagamentoValido(QStringLiteral("x")), QStringLiteral("01"));
    EXPECT_EQ(DiaPagamentoValido(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(DiaPagamentoValido(QStringLiteral("31")), QStringLiteral("31"));
}

class SaldoCliente : public ProgramaTeste {
protected:
    void conta(const char *d1, const QString &nome, const char *valor, const char *bx)
    {
        Banco b = AbreArquivo(Arquivo::Contas);
        // A failed ASSERT_TRUE returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES (?, ?, ?, ?, ?)"),
                              {QStringLiteral("%1").arg(++codigo, 6, 10, QLatin1Char('0')), QString::fromLatin1(d1),
                               ValorParaBanco(Moeda::deInteiro(QByteArray(valor).toLongLong())), nome,
                               QString::fromLatin1(bx)}));
    }
    // Incremented before use, so the first row gets "000001". GoogleTest builds a new fixture
    // object for each test, which restarts the numbering.
    int codigo = 0;
};

TEST_F(SaldoCliente, SoContasAReceberEmAbertoDoNomeSemDistinguirMaiusculas)
{
    conta("Receber", QStringLiteral("JOÃO SILVA"), "100", "A");
    conta("Receber", QStringLiteral("joão silva"), "50", "A");
    conta("Receber", QStringLiteral("JOÃO SILVA"), "70", "F");   // já baixada
    conta("Pagar", QStringLiteral("JOÃO SILVA"), "900", "A");    // dívida de fornecedor
    conta("Receber", QStringLiteral("JOAO SILVA"), "30", "A");   // outro nome: acento conta
    // Only the first two rows count: 100 + 50 = 150.
    EXPECT_EQ(SaldoEmAberto(QStringLiteral("João Silva")), Moeda::deInteiro(150));
    EXPECT_EQ(SaldoEmAberto(QStringLiteral("NINGUÉM")), Moeda());
}
