/*
 * Checks, byte by byte, the lines sent to the matrix printer. Calls to texto, numero and coluna
 * add to one LinhaImpressao, which keeps the current column, and bytes gives the result with CR LF
 * at the end. Columns count from 1 and include the two control bytes of a condensed line, so a
 * change in either rule shifts the expected blanks. The last part of the path is
 * ImpressaoMatricial, which gathers lines and sends them as one job when it is closed.
 */
#include "fixture.h"

#include "common/linhaimpressao.h"

namespace {
// ESC SI, the command for condensed print on ESC/P printers. The two bytes open a line made by
// condensada and take up columns 1 and 2.
const QByteArray EscSi("\x1b\x0f");

// The raw value counts ten-thousandths: M(15000) is 1,5 and M(10000) is 1.
Moeda M(qint64 decimosDeMilesimo) { return Moeda::deBruto(decimosDeMilesimo); }
}

TEST(LinhaImpressao, TextoDeDezCaracteresDepoisDeEscSiEQuatroBrancos)
{
    const QByteArray b = LinhaImpressao::condensada().texto(QStringLiteral("    ")).texto(QStringLiteral("PAO FRANCE")).bytes();
    EXPECT_EQ(b, EscSi + "    PAO FRANCE\r\n");
    // 2 control bytes, 4 blanks and 10 letters make 16; the other 2 are CR LF.
    EXPECT_EQ(b.size(), 16 + 2);
}

TEST(LinhaImpressao, ColunaContaEscSiEPreencheAteAColuna)
{
    LinhaImpressao l = LinhaImpressao::condensada();
    EXPECT_EQ(l.colunaAtual(), 3);
    l.texto(QStringLiteral("ab")).coluna(10);
    // After the 2 control bytes and "ab" the next free column is 5, so 5 blanks are written to
    // bring it to 10.
    EXPECT_EQ(l.colunaAtual(), 10);
    EXPECT_EQ(l.bytes(), EscSi + "ab" + QByteArray(5, ' ') + "\r\n");
}

TEST(LinhaImpressao, ColunaJaAlcancadaNaoEscreveNada)
{
    LinhaImpressao l;
    l.texto(QString(16, QLatin1Char('x')));
    // The current column is the one where the next character goes: after 16 characters it is 17,
    // and asking for 17 adds nothing.
    ASSERT_EQ(l.colunaAtual(), 17);
    l.coluna(17);
    EXPECT_EQ(l.bytes(), QByteArray(16, 'x') + "\r\n");
}

TEST(LinhaImpressao, ColunaPassadaQuebraALinhaSemEscSi)
{
    LinhaImpressao l = LinhaImpressao::condensada();
    l.texto(QString(20, QLatin1Char('x'))).coluna(17).texto(QStringLiteral("1,00"));
    // 2 + 20 bytes leave the line at column 23, past 17, so it breaks and 16 blanks lead to column
    // 17 of the new line. "1,00" fills columns 17 to 20, which leaves 21. The new line carries no
    // control bytes, so its blanks count from a true column 1.
    EXPECT_EQ(l.bytes(), EscSi + QByteArray(20, 'x') + "\r\n" + QByteArray(16, ' ') + "1,00\r\n");
    EXPECT_EQ(l.colunaAtual(), 21);
}

TEST(LinhaImpressao, NumerosComBrancoOuSinal)
{
    // A number takes a blank in front, or the minus sign in its place, and a blank behind.
    // Decimals use a comma and drop the zeros at the end, without grouping thousands: 12345678
    // gives " 1234,5678 ".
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
    // The euro sign and the dash have codes in Windows-1252 (80 and 96) but not in Latin-1, so a
    // plain Latin-1 conversion would lose them.
    EXPECT_EQ(ParaWindows1252(QStringLiteral("ç€–")), QByteArray("\xE7\x80\x96"));
    EXPECT_EQ(ParaWindows1252(QStringLiteral("a中b")), QByteArray("a?b"));
    // The four UTF-8 bytes form one character that a QString holds in two units. It must give a
    // single "?", or the columns after it would shift by one.
    EXPECT_EQ(ParaWindows1252(QString::fromUtf8("x\xF0\x9F\x8D\x9Ey")), QByteArray("x?y"));
    // Letra e acento combinante viram o caractere composto.
    EXPECT_EQ(ParaWindows1252(QString::fromUtf8("A\xCC\x83")), QByteArray("\xC3"));
}

TEST(LinhaImpressao, LetraAcentuadaContaUmaColuna)
{
    LinhaImpressao l;
    // "PÃO" leaves the line at column 4, so 2 blanks reach column 6. Counting the UTF-8 bytes of
    // the text would give only 1.
    l.texto(QStringLiteral("PÃO")).coluna(6).texto(QStringLiteral("x"));
    EXPECT_EQ(l.bytes(), QByteArray("P\xC3O  x\r\n"));
}

// Os casos das linhas do cupom do fechamento, que também saem por aqui.
TEST(LinhaImpressao, Cupom_TextoSimplesEVazia)
{
    const QByteArray l = LinhaImpressao::condensada().texto(QStringLiteral("    ")).texto(QStringLiteral("0123456789")).bytes();
    EXPECT_EQ(l.size(), 16 + 2);
    EXPECT_EQ(l, EscSi + "    0123456789\r\n");
    // A line with no text still sends its control bytes and CR LF, so it feeds the paper.
    EXPECT_EQ(LinhaImpressao::condensada().bytes(), EscSi + "\r\n");
}

TEST(LinhaImpressao, Cupom_ColunaCompletaOuQuebraALinha)
{
    // Os dois bytes de controle ocupam as colunas 1 e 2.
    EXPECT_EQ(LinhaImpressao::condensada().texto(QStringLiteral("ab")).coluna(8).texto(QStringLiteral("X")).bytes(),
              EscSi + "ab   X\r\n");
    // Já na coluna: nada.
    EXPECT_EQ(LinhaImpressao::condensada().texto(QString(14, QLatin1Char('a'))).coluna(17).texto(QStringLiteral("X")).bytes(),
              EscSi + QByteArray(14, 'a') + "X\r\n");
    // Passada: CR LF e n − 1 brancos; a linha de baixo não começa com ESC SI.
    EXPECT_EQ(LinhaImpressao::condensada().texto(QStringLiteral("     1 ")).coluna(8).texto(QStringLiteral("PAO")).bytes(),
              EscSi + "     1 \r\n       PAO\r\n");
}

TEST(LinhaImpressao, Cupom_NumerosInteirosComBrancoOuSinal)
{
    // Whole values made by deInteiro follow the same rule as the raw ones above: no decimals, and
    // a blank or the sign in front.
    EXPECT_EQ(LinhaImpressao::condensada().numero(Moeda::deInteiro(1)).bytes(), EscSi + " 1 \r\n");
    EXPECT_EQ(LinhaImpressao::condensada().numero(Moeda::deInteiro(-2)).bytes(), EscSi + "-2 \r\n");
    EXPECT_EQ(LinhaImpressao::condensada().numero(Moeda::deInteiro(12)).bytes(), EscSi + " 12 \r\n");
}

TEST(LinhaImpressao, Cupom_Windows1252ComInterrogacaoNoQueFalta)
{
    const auto linha = [](const QString &t) { return LinhaImpressao::condensada().texto(t).bytes(); };
    EXPECT_EQ(linha(QStringLiteral("PÃO ÇÉ")), EscSi + "P\xc3O \xc7\xc9\r\n");
    EXPECT_EQ(linha(QStringLiteral("€ “x”")), EscSi + "\x80 \x93x\x94\r\n");
    // The Greek letter has no place in the code page and becomes "?", while the non-breaking space
    // has one, A0, and is kept as it is.
    EXPECT_EQ(linha(QStringLiteral("Ωa\u00A0")), EscSi + "?a\xa0\r\n");
    // Cada caractere, mesmo trocado, ocupa uma coluna.
    EXPECT_EQ(LinhaImpressao::condensada().texto(QStringLiteral("ΩΩ")).coluna(6).texto(QStringLiteral("x")).bytes(),
              EscSi + "?? x\r\n");
}

TEST_F(ProgramaTeste, ImpressaoMatricial_UmTrabalhoPorFechamento)
{
    ImpressaoMatricial job;
    // Nothing is looked for at the printer until fecha: both lines have to arrive in one job, in
    // the order they were written and each with its own control bytes.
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
    // The failure of the printer is seen in the result of fecha, so a caller that ignores it would
    // not know the job was lost.
    EXPECT_FALSE(job.fecha());
}

// Um texto gravado por outra ferramenta não comanda a impressora: os bytes de controle
// saem como "?"; só os do próprio programa (ESC SI, CR LF do fim) passam.
TEST(LinhaImpressao, ControlesDoTextoViramInterrogacao)
{
    // Some literals are split, as in "\x0c" "b", because a hexadecimal escape takes all the hex
    // digits that follow and would swallow the b or the c. The zero character is added apart,
    // since it does not fit in the middle of these literals as readably. DEL (7f) and the tab are
    // replaced too.
    const struct {
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {QStringLiteral("P\x1bp") + QChar(0) + QStringLiteral("2"), "P?p?2"},
        {QStringLiteral("a\x0c" "b\x07" "c\x7f"), "a?b?c?"},
        {QStringLiteral("\x1b\x0f"), "??"},
        {QStringLiteral("a\tb"), "a?b"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaImpressao::condensada().texto(c.texto).bytes(), EscSi + c.bytes + "\r\n") << qPrintable(c.texto);
}

TEST(LinhaImpressao, QuebraDeLinhaContinuaNaColunaEmQueOTextoComecou)
{
    // CR LF has to count as one break and not two, and the Unicode paragraph separator (2029)
    // breaks the line just as the plain ones do.
    for (const QString &quebra : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"), QString(QChar(0x2029))}) {
        LinhaImpressao l = LinhaImpressao::condensada();
        l.texto(QStringLiteral("  Obs.: ")).texto(QStringLiteral("portão azul") + quebra + QStringLiteral("tocar"));
        // The 2 control bytes and the 8 characters of "  Obs.: " put the start of the text at
        // column 11, so the next line gets 10 blanks. "tocar" then fills columns 11 to 15, and the
        // current column is 16.
        EXPECT_EQ(l.bytes(), EscSi + "  Obs.: port\xe3o azul\r\n" + QByteArray(10, ' ') + "tocar\r\n");
        EXPECT_EQ(l.colunaAtual(), 16);
    }
}
