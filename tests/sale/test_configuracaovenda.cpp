/*
 * Checks the settings the sale window reads: receipt data and background colour from the first row
 * of their tables, and the window title from a text file. The tests change the stored data and
 * read it again, including the case where no row is left.
 */
#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/configuracaovenda.h"

#include <QFile>

TEST_F(ProgramaTeste, DadosCupom_CopiaDaPrimeiraLinha)
{
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        // A NULL column must come back as empty text, here A2 in Text4; columns not updated keep
        // the fixture's values.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE TIKE SET A2 = NULL, A3 = 'RUA B', A5 = 'A CADA LANÇAMENTO'")));
    }
    const auto c = LeCopiaDadosCupom();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Text3, QStringLiteral("PADARIA"));
    EXPECT_EQ(c->Text4, QString());
    EXPECT_EQ(c->Text5, QStringLiteral("RUA B"));
    EXPECT_EQ(c->MomentoImpressao, QStringLiteral("A CADA LANÇAMENTO"));
    EXPECT_EQ(c->Text9, QStringLiteral("MATRICIAL"));
    EXPECT_EQ(c->X8, QStringLiteral("NÃO USO GAVETA"));
    EXPECT_EQ(c->A10, QStringLiteral("7"));
}

TEST_F(ProgramaTeste, DadosCupom_SemLinhaNaoDaNada)
{
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM TIKE")));
    }
    // Without a row there is no result at all, rather than a copy with blank fields.
    EXPECT_FALSE(LeCopiaDadosCupom());
}

TEST_F(ProgramaTeste, CorFundo_DaPrimeiraLinha)
{
    EXPECT_EQ(LeCorFundo(), 0x00E0E0E0u);
    {
        Banco b = AbreArquivo(Arquivo::P1x);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE c1 SET C1 = 255")));
    }
    EXPECT_EQ(LeCorFundo(), 255u);
    {
        Banco b = AbreArquivo(Arquivo::P1x);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM c1")));
    }
    EXPECT_FALSE(LeCorFundo());
}

TEST_F(ProgramaTeste, Titulo_PrimeiraLinhaDeSite)
{
    const struct { QByteArray conteudo; const char *titulo; } casos[] = {
        {"Padaria Central\r\nsegunda linha\n", "Talvesa - Padaria Central"},
        {"", "Talvesa - "},
    };
    for (const auto &c : casos) {
        QFile f(caminho(QStringLiteral("site.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        // Closing flushes the content before the title is read. The CR and LF must not reach the
        // title.
        f.close();
        EXPECT_EQ(TituloJanelaVenda(), QString::fromUtf8(c.titulo));
    }
}
