#include "fixture.h"

#include "common/linhaimpressao.h"

namespace {
const QByteArray EscSi("\x1b\x0f");

Moeda M(qint64 decimosDeMilesimo) { return Moeda::deBruto(decimosDeMilesimo); }
}

TEST(LinhaImpressao, TextoDeDezCaracteresDepoisDeEscSiEQuatroBrancos)
{
    const QByteArray b = LinhaImpressao::condensada().texto(QStringLiteral("    ")).texto(QStringLiteral("PAO FRANCE")).bytes();
    EXPECT_EQ(b, EscSi + "    PAO FRANCE\r\n");
    EXPECT_EQ(b.size(), 16 + 2);
}

TEST(LinhaImpressao, ColunaContaEscSiEPreencheAteAColuna)
{
    LinhaImpressao l = LinhaImpressao::condensada();
    EXPECT_EQ(l.colunaAtual(), 3);
    l.texto(QStringLiteral("ab")).coluna(10);
    EXPECT_EQ(l.colunaAtual(), 10);
    EXPECT_EQ(l.bytes(), EscSi + "ab" + QByteArray(5, ' ') + "\r\n");
}

TEST(LinhaImpressao, ColunaJaAlcancadaNaoEscreveNada)
{
    LinhaImpressao l;
    l.texto(QString(16, QLatin1Char('x')));
    ASSERT_EQ(l.colunaAtual(), 17);
    l.coluna(17);
    EXPECT_EQ(l.bytes(), QByteArray(16, 'x') + "\r\n");
}

TEST(LinhaImpressao, ColunaPassadaQuebraALinhaSemEscSi)
{
    LinhaImpressao l = LinhaImpressao::condensada();
    l.texto(QString(20, QLatin1Char('x'))).coluna(17).texto(QStringLiteral("1,00"));
    EXPECT_EQ(l.bytes(), EscSi + QByteArray(20, 'x') + "\r\n" + QByteArray(16, ' ') + "1,00\r\n");
    EXPECT_EQ(l.colunaAtual(), 21);
}

TEST(LinhaImpressao, NumerosComBrancoOuSinal)
{
    const struct { Moeda valor; QByteArray esperado; } casos[] = {
        {M(10000), " 1 "},
        {M(15000), " 1,5 "},
        {M(-20000), "-2 "},
        {M(0), " 0 "},
        {M(12345678), " 1234,5678 "},
    };
    for (const auto &c : casos) {
        LinhaImpressao l;
        l.numero(c.valor);
        EXPECT_EQ(l.bytes(), c.esperado + "\r\n") << c.esperado.constData();
    }
}

TEST(LinhaImpressao, Windows1252ComInterrogacaoParaOQueFalta)
{
    EXPECT_EQ(ParaWindows1252(QStringLiteral("PÃO FRANCÊS")), QByteArray("P\xC3O FRANC\xCAS"));
    EXPECT_EQ(ParaWindows1252(QStringLiteral("ç€–")), QByteArray("\xE7\x80\x96"));
    EXPECT_EQ(ParaWindows1252(QStringLiteral("a中b")), QByteArray("a?b"));
    EXPECT_EQ(ParaWindows1252(QString::fromUtf8("x\xF0\x9F\x8D\x9Ey")), QByteArray("x?y"));
    // Letra e acento combinante viram o caractere composto.
    EXPECT_EQ(ParaWindows1252(QString::fromUtf8("A\xCC\x83")), QByteArray("\xC3"));
}

TEST(LinhaImpressao, LetraAcentuadaContaUmaColuna)
{
    LinhaImpressao l;
    l.texto(QStringLiteral("PÃO")).coluna(6).texto(QStringLiteral("x"));
    EXPECT_EQ(l.bytes(), QByteArray("P\xC3O  x\r\n"));
}

TEST_F(ProgramaTeste, ImpressaoMatricial_UmTrabalhoPorFechamento)
{
    ImpressaoMatricial job;
    job.escreve(LinhaImpressao::condensada().texto(QStringLiteral("a")));
    job.escreve(LinhaImpressao::condensada().texto(QStringLiteral("b")));
    EXPECT_TRUE(job.fecha());
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_EQ(impressora.trabalhos[0], EscSi + "a\r\n" + EscSi + "b\r\n");
}

TEST_F(ProgramaTeste, ImpressaoMatricial_ImpressoraQueFalhaDevolveFalso)
{
    impressora.falhar = true;
    ImpressaoMatricial job;
    job.escreve(LinhaImpressao::condensada());
    EXPECT_FALSE(job.fecha());
}
