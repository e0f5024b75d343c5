/*
 * Checks printing by page in three stages: the pure placing of the items of one line, whole jobs
 * sent by ImpressaoJatoTinta, and finished PDFs read back as words and pages. The output and the
 * queues are global settings that hold a pointer to an object of the test, so a test that installs
 * one puts nullptr back before that object goes away. Tests that draw without ImpressaoJatoTinta
 * call inicia, then linha for the lines, then termina, and read the PDF after that.
 */
#include "common/impressao_pagina.h"
#include "roteiro.h"
#include "saida_pdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Ten units per character, the same as the mean width passed to PosicionaItens, so a text of n
// characters ends exactly where column n + 1 begins.
double LarguraFixa(const QString &t) { return 10.0 * double(t.size()); }
}

TEST(ImpressaoPagina, ColunaAFrenteFicaNaLinhaColunaPassadaVaiParaABaixo)
{
    // Largura média 10: a coluna 8 começa em 70.
    const LinhaPagina curta{Pagina::texto(QStringLiteral("     1 ")), Pagina::coluna(8), Pagina::texto(QStringLiteral("PAO"))};
    // Seven characters at 8 units end at 56, short of the 70 where column 8 starts, so PAO moves
    // ahead on the same line. The column item has its own entry in the result, which is why there
    // are 3 positions and the text after the column is p[2].
    auto p = PosicionaItens(curta, [](const QString &t) { return 8.0 * double(t.size()); }, 10.0);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[2].linha, 0);
    EXPECT_DOUBLE_EQ(p[2].x, 70.0);

    const LinhaPagina longa{Pagina::texto(QStringLiteral("123456789")), Pagina::coluna(8),
                            Pagina::texto(QStringLiteral("X")), Pagina::coluna(20), Pagina::texto(QStringLiteral("Y"))};
    p = PosicionaItens(longa, LarguraFixa, 10.0);
    EXPECT_EQ(p[2].linha, 1);
    EXPECT_DOUBLE_EQ(p[2].x, 70.0);
    EXPECT_EQ(p[4].linha, 1);
    EXPECT_DOUBLE_EQ(p[4].x, 190.0);

    // Exatamente na coluna: fica na mesma linha.
    const LinhaPagina justa{Pagina::texto(QStringLiteral("1234567")), Pagina::coluna(8), Pagina::texto(QStringLiteral("X"))};
    // The text ends at 7 * 10 = 70, exactly the start of column 8. Being level with the column is
    // not being past it, so no line is broken.
    p = PosicionaItens(justa, LarguraFixa, 10.0);
    EXPECT_EQ(p[2].linha, 0);
}

namespace {
// As filas do sistema não entram nos testes.
class TrabalhoPagina : public ::testing::Test {
protected:
    // The queues get a pointer to a member of the fixture, so TearDown has to remove it before the
    // fixture is destroyed; otherwise the next print would ask a dead object.
    void SetUp() override { DefineFilasImpressao(&filas); }
    void TearDown() override { DefineFilasImpressao(nullptr); }
    FilasFalsas filas;
};
}

TEST_F(TrabalhoPagina, TrabalhoComFonteTamanhoLinhasEFim)
{
    SaidaPaginaGravadora g;
    DefineSaidaPagina(&g);
    // The empty line in the middle has to reach the output as a line of its own: it comes back as
    // the empty string between "A" and "B{col 33}1,00", where the recorder writes the column jump
    // as {col 33}.
    EXPECT_TRUE(ImpressaoJatoTinta(9, {Pagina::linha({QStringLiteral("A")}), LinhaPagina{},
                                       LinhaPagina{Pagina::texto(QStringLiteral("B")), Pagina::coluna(33),
                                                   Pagina::texto(QStringLiteral("1,00"))}}));
    // Done before g leaves its scope, since the installed output is a bare pointer to this local
    // object.
    DefineSaidaPagina(nullptr);
    ASSERT_EQ(g.trabalhos.size(), 1);
    EXPECT_EQ(g.trabalhos[0].fonte, QStringLiteral("ARIAL"));
    EXPECT_EQ(g.trabalhos[0].pontos, 9);
    EXPECT_TRUE(g.trabalhos[0].terminado);
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B{col 33}1,00")}));
}

TEST_F(TrabalhoPagina, ImpressoraQueFalhaDevolveFalha)
{
    SaidaPaginaGravadora g;
    // The queues are left as in the job that succeeds above, so the false result comes from the
    // output and not from them.
    g.falhar = true;
    DefineSaidaPagina(&g);
    EXPECT_FALSE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    DefineSaidaPagina(nullptr);
}

TEST_F(TrabalhoPagina, FilaParadaAntesOuDepoisDoTrabalhoDevolveFalha)
{
    SaidaPaginaGravadora g;
    DefineSaidaPagina(&g);
    // One answer is enough here: the refusal comes before the job is handed over, so the recorder
    // stays empty and no second question follows.
    filas.respostas = {false};   // recusa trabalhos: nada se manda
    EXPECT_FALSE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    EXPECT_TRUE(g.trabalhos.isEmpty());
    // The first answer is for the question before the job, the second for the one after it. The
    // job is therefore recorded, yet the result is a failure.
    filas.respostas = {true, false};   // parou com o trabalho dentro
    EXPECT_FALSE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    EXPECT_EQ(g.trabalhos.size(), 1);
    // Both scripted answers are used up by now, and the queue accepts again: a stop in one job
    // does not carry over to the next.
    EXPECT_TRUE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    DefineSaidaPagina(nullptr);
    // One question from the refused job, two from the one that stopped with the job inside and two
    // from the good one: 1 + 2 + 2 = 5.
    EXPECT_EQ(filas.consultas.size(), 5);
}

TEST_F(TrabalhoPagina, PdfNaoPassaPorFila)
{
    // The folder and the PDF in it are deleted when this object goes out of scope, so the
    // existence check has to stay inside the test.
    QTemporaryDir pasta;
    SaidaPaginaImpressora pdf(pasta.filePath(QStringLiteral("p.pdf")));
    DefineSaidaPagina(&pdf);
    // With a queue that refuses, a PDF job that asked it would fail; the empty list of questions
    // below shows it was not even asked.
    filas.aceitando = false;
    EXPECT_TRUE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    DefineSaidaPagina(nullptr);
    EXPECT_TRUE(filas.consultas.isEmpty());
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("p.pdf"))));
}

TEST(ImpressaoPagina, MuitasLinhasPassamParaOutraPaginaNoPdf)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cupom.pdf"));
    SaidaPaginaImpressora s(pdf);
    // ASSERT and not EXPECT, because lines written to an output that did not start would only bury
    // the real failure.
    ASSERT_TRUE(s.inicia(QStringLiteral("ARIAL"), 8));
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(s.linha({Pagina::texto(QStringLiteral("    Linha %1").arg(i)), Pagina::coluna(33),
                             Pagina::texto(QStringLiteral("VALOR%1").arg(i))}));
    ASSERT_TRUE(s.termina());
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess info;
    // The test needs pdfinfo and, further down, pdftotext on the path. If a tool cannot be
    // started, waitForFinished returns false and the test stops there.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(saida);
    ASSERT_TRUE(m.hasMatch()) << saida.toStdString();
    // A lower bound, because the exact number of pages depends on the fonts and the paper of the
    // machine.
    EXPECT_GE(m.captured(1).toInt(), 2);

    QProcess texto;
    // The last "-" sends the text to standard output, and -layout keeps texts that share a printed
    // line together.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    // The blank after the 1 matters: without it "Linha 10" or "Linha 150" would satisfy the check
    // even if the first line were lost.
    EXPECT_TRUE(t.contains(QStringLiteral("Linha 1 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Linha 150")));
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR150")));
}

// O endereço e o nome compridos da entrega não passam da margem: continuam na linha de baixo,
// do ponto em que começaram, e o que vem depois na linha segue o fim deles.
TEST(ImpressaoPagina, TextoQuePassariaDaMargemContinuaNaLinhaDeBaixo)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cupom.pdf"));
    const QString endereco = QStringLiteral(
        "RUA DOUTOR ANTONIO CARLOS DE ALBUQUERQUE MARANHAO 1234 BLOCO B APARTAMENTO 1502 JARDIM DAS "
        "ACACIAS SAO JOSE DOS CAMPOS SP 12345-678 PROXIMO AO MERCADO");
    // A single word with no blank, so the wrapping has no space to break at and must split inside
    // the word.
    const QString nome = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    SaidaPaginaImpressora s(pdf);
    ASSERT_TRUE(s.inicia(QStringLiteral("ARIAL"), 9));
    ASSERT_TRUE(s.linha(Pagina::linha({QStringLiteral("    End.: "), endereco})));
    ASSERT_TRUE(s.linha(Pagina::linha({QStringLiteral("    Cliente: "), nome})));
    // The address starts at column 8 and wraps, so it ends on a lower line. The jump to column 45
    // and FIMDALINHA are then placed from that end, not from the line where the address began.
    ASSERT_TRUE(s.linha({Pagina::texto(QStringLiteral("    001")), Pagina::coluna(8), Pagina::texto(endereco),
                         Pagina::coluna(45), Pagina::texto(QStringLiteral("FIMDALINHA"))}));
    ASSERT_TRUE(s.termina());

    double largura = 0;
    const auto palavras = PalavrasDoPdf(pdf, &largura);
    QStringList lidas;
    for (const auto &p : palavras) {
        lidas << p.texto;
        // The right edge of every word is compared with the page width that PalavrasDoPdf
        // returned, so a text running off the paper fails here even though it can still be read
        // from the PDF.
        EXPECT_LE(p.caixa.right(), largura) << p.texto.toStdString();
    }
    // The address is printed twice, once after "End.:" and once in the item line, and no word
    // repeats inside it. Each word must therefore be read exactly twice; a lost, doubled or split
    // word changes the count.
    for (const QString &palavra : endereco.split(QLatin1Char(' ')))
        EXPECT_EQ(lidas.count(palavra), 2) << palavra.toStdString();
    // The pieces of the name are joined back in reading order. W appears in no other printed text,
    // so the filter picks up only those pieces, and a missing or extra letter breaks the equality.
    EXPECT_EQ(lidas.filter(QStringLiteral("W")).join(QString()), nome);
    EXPECT_TRUE(lidas.contains(QStringLiteral("FIMDALINHA")));
    // Each pair is compared once, since j starts after i. The boxes are shrunk by 0.3 at the sides
    // and 0.5 at top and bottom, so neighbours that merely touch do not count as overlapping.
    for (qsizetype i = 0; i < palavras.size(); ++i)
        for (qsizetype j = i + 1; j < palavras.size(); ++j)
            EXPECT_FALSE(palavras[i].caixa.adjusted(0.3, 0.5, -0.3, -0.5).intersects(palavras[j].caixa.adjusted(0.3, 0.5, -0.3, -0.5)))
                << palavras[i].texto.toStdString() << " sobre " << palavras[j].texto.toStdString();
}
