/*
 * Checks how text is shrunk to fit, first as a calculation on a font, a text and a width in
 * pixels, then on live labels and edit boxes. In the widget tests AjustaFonteAoTexto is attached
 * once per widget, then texts are set and drawn, and only after that is the font read back.
 * LarguraDoTexto gives the room the widget leaves for its text, which is compared with what
 * QFontMetrics measures.
 */
#include "common/figura.h"
#include "common/tela.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

// O texto que cabe fica na fonte dada; o que não cabe ganha a maior fonte menor em que cabe.
TEST(FonteQueCabe, CabeNaDadaOuNaMaiorMenorQueCabe)
{
    const QFont arial = Fonte(QStringLiteral("Arial"), 26.25);
    // The limit is measured in the same font, not fixed in pixels, so the first check is an exact
    // fit with whatever font the platform supplies for Arial.
    const int largura = QFontMetrics(arial).horizontalAdvance(QStringLiteral("23.456,78"));
    EXPECT_EQ(FonteQueCabe(arial, QStringLiteral("23.456,78"), largura), arial);
    EXPECT_EQ(FonteQueCabe(arial, QString(), 0), arial);
    for (const char *texto : {"123.456,78", "999.999.999,99", "-999.999.999,99"}) {
        SCOPED_TRACE(texto);
        const QString t = QString::fromLatin1(texto);
        const QFont f = FonteQueCabe(arial, t, largura);
        EXPECT_LT(f.pointSizeF(), arial.pointSizeF());
        EXPECT_LE(QFontMetrics(f).horizontalAdvance(t), largura);
        // Fitting alone would also pass for a needlessly tiny font. A quarter point more must
        // overflow, which holds the result close to the largest size that fits.
        QFont maior = f;
        maior.setPointSizeF(f.pointSizeF() + 0.25);
        EXPECT_GT(QFontMetrics(maior).horizontalAdvance(t), largura);
        EXPECT_EQ(f.family(), arial.family());
    }
}

// A figura volta à fonte do projeto quando o texto curto volta, e a caixa de texto também
// encolhe com o que é digitado.
TEST(AjustaFonteAoTexto, EncolheEVoltaComOTexto)
{
    auto rotulo = std::make_unique<QLabel>();
    rotulo->setFrameShape(QFrame::Box);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setFont(Fonte(QStringLiteral("Arial"), 26.25));
    rotulo->resize(153, 49);
    auto caixa = std::make_unique<QLineEdit>();
    caixa->setFont(Fonte(QStringLiteral("Arial"), 26.25));
    caixa->resize(153, 49);
    for (QWidget *figura : {static_cast<QWidget *>(rotulo.get()), static_cast<QWidget *>(caixa.get())}) {
        AjustaFonteAoTexto(figura);
        figura->show();
        const auto poe = [figura](const QString &t) {
            if (auto *r = qobject_cast<QLabel *>(figura))
                r->setText(t);
            else
                static_cast<QLineEdit *>(figura)->setText(t);
            // grab paints the widget at once, so the font can be read after a drawing without
            // running the event loop.
            figura->grab();
        };
        poe(QStringLiteral("999.999.999,99"));
        EXPECT_LT(figura->font().pointSizeF(), 26.25);
        EXPECT_LE(QFontMetrics(figura->font()).horizontalAdvance(QStringLiteral("999.999.999,99")),
                  LarguraDoTexto(figura, figura->font()));
        // Getting back exactly 26.25 requires the adjustment to start from the font first given,
        // not from the one already reduced.
        poe(QStringLiteral("1,00"));
        EXPECT_DOUBLE_EQ(figura->font().pointSizeF(), 26.25);
    }
}

// Os brancos do fim de uma descrição guardada não são texto: o que cabe sem eles fica na
// fonte do projeto.
TEST(AjustaFonteAoTexto, BrancosDoFimNaoPedemFonteMenor)
{
    const QFont arial = Fonte(QStringLiteral("Arial"), 24, true);
    const QString descricao = QStringLiteral("FARINHA DE TRIGO");
    auto rotulo = std::make_unique<QLabel>();
    rotulo->setFont(arial);
    auto caixa = std::make_unique<QLineEdit>();
    caixa->setFont(arial);
    for (QWidget *figura : {static_cast<QWidget *>(rotulo.get()), static_cast<QWidget *>(caixa.get())}) {
        const int folga = QFontMetrics(arial).horizontalAdvance(QStringLiteral("  "));
        figura->resize(QFontMetrics(arial).horizontalAdvance(descricao) + folga + 20, 60);
        AjustaFonteAoTexto(figura);
        figura->show();
        const int largura = LarguraDoTexto(figura, arial);
        // Leaves the text area one pixel wider than the description, whatever the margins: with a
        // description of 200 pixels in an area of 215, the widget loses 15 and gains 1, leaving
        // 201. The assertions below confirm that the description fits and that two more blanks
        // would not.
        figura->resize(figura->width() - (largura - QFontMetrics(arial).horizontalAdvance(descricao)) + 1, 60);
        ASSERT_LE(QFontMetrics(arial).horizontalAdvance(descricao), LarguraDoTexto(figura, arial));
        ASSERT_GT(QFontMetrics(arial).horizontalAdvance(descricao + QStringLiteral("  ")), LarguraDoTexto(figura, arial));
        if (auto *r = qobject_cast<QLabel *>(figura))
            r->setText(descricao.leftJustified(29));
        else
            static_cast<QLineEdit *>(figura)->setText(descricao.leftJustified(29));
        figura->grab();
        EXPECT_DOUBLE_EQ(figura->font().pointSizeF(), 24);
    }
}
