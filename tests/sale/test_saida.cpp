/*
 * Checks what leaving the program records in the single row of table a1: an exit counter and the
 * date of the next backup reminder. Each test sets the row, calls the function with the fixture's
 * fixed date, and reads the row back through a fresh connection.
 */
#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/saida.h"

namespace {
// Updates without a WHERE, so the row must already exist; on an empty table it would succeed and
// change nothing.
void PoeLembrete(const QVariant &conta, const QVariant &data)
{
    Banco b = AbreArquivo(Arquivo::Backup);
    ASSERT_TRUE(b.executa(QStringLiteral("UPDATE a1 SET conta = ?, data = ?"), {conta, data}));
}

// Gives two null values when the query fails or the table is empty.
QPair<QVariant, QVariant> Lembrete()
{
    Banco b = AbreArquivo(Arquivo::Backup);
    auto q = b.consulta(QStringLiteral("SELECT conta, data FROM a1"));
    if (!q || !q->next())
        return {};
    return {q->value(0), q->value(1)};
}
}

TEST_F(ProgramaTeste, Saida_ContaUmaVezEOLembreteQuandoADataChegou)
{
    // Due means today or earlier; a null date is never due.
    const struct { QVariant data; bool mostra; } casos[] = {
        {DataParaBanco(agora.date()), true},
        {DataParaBanco(agora.date().addDays(1)), false},
        {DataParaBanco(agora.date().addMonths(-1)), true},
        {QVariant(), false},
    };
    // Starts at 5 and grows by 10 each round, so a value left from the previous round (6, then 16)
    // cannot pass.
    int conta = 5;
    for (const auto &c : casos) {
        PoeLembrete(conta, c.data);
        const SaidaRegistrada s = RegistraSaida(agora.date());
        EXPECT_TRUE(s.contada);
        EXPECT_EQ(s.mostraLembrete, c.mostra) << c.data.toString().toStdString();
        EXPECT_EQ(Lembrete().first.toInt(), conta + 1);
        // Registering an exit must leave the date as it was, null included.
        EXPECT_EQ(DataDoBanco(Lembrete().second), DataDoBanco(c.data));
        conta += 10;
    }
}

TEST_F(ProgramaTeste, Saida_ContaVaziaContaComoZero)
{
    // In SQL null plus 1 stays null, so an empty counter has to be read as zero.
    PoeLembrete(QVariant(), QVariant());
    EXPECT_TRUE(RegistraSaida(agora.date()).contada);
    EXPECT_EQ(Lembrete().first.toInt(), 1);
}

TEST_F(ProgramaTeste, Saida_SemLinhaNaoContaNemMostra)
{
    {
        Banco b = AbreArquivo(Arquivo::Backup);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM a1")));
    }
    const SaidaRegistrada s = RegistraSaida(agora.date());
    EXPECT_FALSE(s.contada);
    EXPECT_FALSE(s.mostraLembrete);
    // An update that touches no row is no SQL error; the function still has to report that nothing
    // was saved.
    EXPECT_FALSE(GravaDataLembrete(1, agora.date()));
}

TEST_F(ProgramaTeste, Saida_NovoLembreteGravaSoAData)
{
    PoeLembrete(7, DataParaBanco(agora.date()));
    ASSERT_TRUE(GravaDataLembrete(120, agora.date()));
    EXPECT_EQ(Lembrete().first.toInt(), 7);
    // 120 days on from the fifth of March: 26 finish March, and 30, 31 and 30 bring it to 117 at
    // the end of June.
    EXPECT_EQ(DataDoBanco(Lembrete().second), QDate(2024, 7, 3));
}
