/*
 * Checks the exact bytes sent to the receipt printer for the header, a sale line and a removal,
 * and when printing happens line by line. The fixture's printer records each job as one byte
 * array, which the tests compare with text built by a small framing helper. The last test makes
 * that printer fail and expects a plain false from the three print functions.
 */
#include "fixture.h"

#include "sale/impressaolancamento.h"

namespace {
const QByteArray EscSi("\x1b\x0f");

QByteArray Linha(const QByteArray &conteudo) { return EscSi + conteudo + "\r\n"; }
}

TEST(ImpressaoLancamento, QuandoImprimeACadaLancamento)
{
    // Line-by-line printing needs both the right moment and a printer that is MATRICIAL or left
    // empty. The moment alone ignores the printer, as the inkjet case shows, and its text must
    // match in case.
    const struct { const char *impressora; const char *momento; bool porLancamento; bool momento_; } casos[] = {
        {"MATRICIAL", "A CADA LANÇAMENTO", true, true},
        {"", "A CADA LANÇAMENTO", true, true},
        {"JATO DE TINTA OU LASER", "A CADA LANÇAMENTO", false, true},
        {"MATRICIAL", "NO FINAL DA VENDA", false, false},
        {"MATRICIAL", "a cada lançamento", false, false},
    };
    for (const auto &c : casos) {
        CopiaDadosCupom config;
        // The literals hold accented UTF-8 text; reading them as Latin-1 would split Ç and Ã in
        // two and no option would match.
        config.Text9 = QString::fromUtf8(c.impressora);
        config.MomentoImpressao = QString::fromUtf8(c.momento);
        EXPECT_EQ(ImprimePorLancamento(config), c.porLancamento) << c.impressora << " / " << c.momento;
        EXPECT_EQ(MomentoPorLancamento(config), c.momento_) << c.momento;
    }
}

TEST_F(ProgramaTeste, Impressao_CabecalhoDoCupom)
{
    CopiaDadosCupom config;
    config.Text3 = QStringLiteral("PADARIA SÃO JOÃO");
    config.Text4 = QStringLiteral("RUA A, 1");
    config.Text5 = QStringLiteral("FONE 1234");
    config.Text8 = QStringLiteral("NÃO SAI AQUI");
    ASSERT_TRUE(ImprimeCabecalhoCupom(config, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))));
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    // The whole header is one job, in Latin-1, where Ã is the single byte C3. The hex escape ends
    // at the O; a letter from A to F there would be taken as part of it.
    EXPECT_EQ(impressora.trabalhos[0],
              Linha(" ") + Linha("    PADARIA S\xC3O JO\xC3O") + Linha("    RUA A, 1") + Linha("    FONE 1234")
                  + Linha("    ") + Linha("     Data: 05/03/2024 Hora: 09:07:03") + Linha("    ")
                  + Linha("    Item  Produto    Qtda   Vlr.Unit.  Sub Total") + Linha("  "));
}

TEST_F(ProgramaTeste, Impressao_LancamentoDosExemplos)
{
    // Columns count the two ESC SI bytes: 2 + 4 spaces + "12,50" + "  x" + 2 spaces = 16, so the
    // quantity starts at 17. Four characters and 14 spaces later the subtotal starts at 35. The
    // wrapped second line has no ESC SI, hence its 16 spaces. The subtotal uses all three
    // decimals: 10,00 × 1,234 = 12,34, not 12,30.
    const struct { const char *unitario; const char *quantidade; QByteArray segunda; } casos[] = {
        // 12,50 × 2,000: quantidade na coluna 17, subtotal na 35.
        {"12,50", "2,000", Linha("    12,50  x  2,00" + QByteArray(14, ' ') + "25,00")},
        // Seis caracteres levam exatamente à coluna 17.
        {"100,00", "1,000", Linha("    100,00  x 1,00" + QByteArray(14, ' ') + "100,00")},
        // Sete ou mais passam da coluna 17: quantidade e subtotal numa segunda linha.
        {"1.234,50", "1,000",
         EscSi + "    1.234,50  x \r\n" + QByteArray(16, ' ') + "1,00" + QByteArray(14, ' ') + "1.234,50\r\n"},
        // Peso com três casas sai com duas.
        {"10,00", "01,234", Linha("    10,00  x  1,23" + QByteArray(14, ' ') + "12,34")},
    };
    for (const auto &c : casos) {
        // The recorded jobs outlive a case, so they are cleared to keep index 0 the current one.
        impressora.trabalhos.clear();
        ASSERT_TRUE(ImprimeLancamento(QStringLiteral("0001"), QStringLiteral("PÃO"), QString::fromLatin1(c.unitario),
                                      QString::fromLatin1(c.quantidade)));
        ASSERT_EQ(impressora.trabalhos.size(), 1);
        EXPECT_EQ(impressora.trabalhos[0], Linha("    0001-P\xC3O") + c.segunda) << c.unitario;
    }
}

TEST_F(ProgramaTeste, Impressao_Remocao)
{
    LinhaVenda l;
    l.descricao = QStringLiteral("PÃO DE QUEIJO");
    l.unitario = QStringLiteral("1.234,50");
    ASSERT_TRUE(ImprimeRemocao(l));
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_EQ(impressora.trabalhos[0], Linha("      REMOVIDO: P\xC3O DE QUEIJO") + Linha("      (-) 1.234,50"));
}

TEST_F(ProgramaTeste, Impressao_ImpressoraQueFalhaSoDevolveFalso)
{
    impressora.falhar = true;
    EXPECT_FALSE(ImprimeCabecalhoCupom({}, agora));
    EXPECT_FALSE(ImprimeLancamento(QStringLiteral("0001"), QStringLiteral("X"), QStringLiteral("1,00"),
                                   QStringLiteral("1,000")));
    EXPECT_FALSE(ImprimeRemocao({}));
}
