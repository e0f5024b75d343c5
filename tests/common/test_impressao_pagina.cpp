#include "common/impressao_pagina.h"
#include "roteiro.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
double LarguraFixa(const QString &t) { return 10.0 * double(t.size()); }
}

TEST(ImpressaoPagina, ColunaAFrenteFicaNaLinhaColunaPassadaVaiParaABaixo)
{
    // Largura média 10: a coluna 8 começa em 70.
    const LinhaPagina curta{Pagina::texto(QStringLiteral("     1 ")), Pagina::coluna(8), Pagina::texto(QStringLiteral("PAO"))};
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
    p = PosicionaItens(justa, LarguraFixa, 10.0);
    EXPECT_EQ(p[2].linha, 0);
}

namespace {
// As filas do sistema não entram nos testes.
class TrabalhoPagina : public ::testing::Test {
protected:
    void SetUp() override { DefineFilasImpressao(&filas); }
    void TearDown() override { DefineFilasImpressao(nullptr); }
    FilasFalsas filas;
};
}

TEST_F(TrabalhoPagina, TrabalhoComFonteTamanhoLinhasEFim)
{
    SaidaPaginaGravadora g;
    DefineSaidaPagina(&g);
    EXPECT_TRUE(ImpressaoJatoTinta(9, {Pagina::linha({QStringLiteral("A")}), LinhaPagina{},
                                       LinhaPagina{Pagina::texto(QStringLiteral("B")), Pagina::coluna(33),
                                                   Pagina::texto(QStringLiteral("1,00"))}}));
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
    g.falhar = true;
    DefineSaidaPagina(&g);
    EXPECT_FALSE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    DefineSaidaPagina(nullptr);
}

TEST_F(TrabalhoPagina, FilaParadaAntesOuDepoisDoTrabalhoDevolveFalha)
{
    SaidaPaginaGravadora g;
    DefineSaidaPagina(&g);
    filas.respostas = {false};   // recusa trabalhos: nada se manda
    EXPECT_FALSE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    EXPECT_TRUE(g.trabalhos.isEmpty());
    filas.respostas = {true, false};   // parou com o trabalho dentro
    EXPECT_FALSE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    EXPECT_EQ(g.trabalhos.size(), 1);
    EXPECT_TRUE(ImpressaoJatoTinta(8, {Pagina::linha({QStringLiteral("A")})}));
    DefineSaidaPagina(nullptr);
    EXPECT_EQ(filas.consultas.size(), 5);
}

TEST_F(TrabalhoPagina, PdfNaoPassaPorFila)
{
    QTemporaryDir pasta;
    SaidaPaginaImpressora pdf(pasta.filePath(QStringLiteral("p.pdf")));
    DefineSaidaPagina(&pdf);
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
    ASSERT_TRUE(s.inicia(QStringLiteral("ARIAL"), 8));
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(s.linha({Pagina::texto(QStringLiteral("    Linha %1").arg(i)), Pagina::coluna(33),
                             Pagina::texto(QStringLiteral("VALOR%1").arg(i))}));
    ASSERT_TRUE(s.termina());
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(saida);
    ASSERT_TRUE(m.hasMatch()) << saida.toStdString();
    EXPECT_GE(m.captured(1).toInt(), 2);

    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Linha 1 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Linha 150")));
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR150")));
}
