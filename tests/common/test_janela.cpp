/*
 * Checks the helpers that dialogs and grids share: size, border, background and place of a window,
 * dates typed in a masked field, and rows added to a table. Sizes and places are given in twips
 * and compared in pixels, at 15 twips to a pixel. The date tests keep apart the function that only
 * reads the field and the one that also writes the date back.
 */
#include "fixture.h"

#include "common/datacampo.h"
#include "common/grade.h"
#include "common/preparajanela.h"
#include "common/tela.h"

#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>

TEST(PreparaJanela, TituloBordaETamanhoEmTwips)
{
    QDialog fixa, livre;
    PreparaJanela(&fixa, QStringLiteral("Impressão"), 6300, 4260);
    PreparaJanela(&livre, QStringLiteral("Contas"), 9375, 7560, false);
    EXPECT_EQ(fixa.windowTitle(), QStringLiteral("Impressão"));
    // 6300 / 15 = 420 and 4260 / 15 = 284. The equal minimum and maximum sizes checked next are
    // what stops the user from resizing the window.
    EXPECT_EQ(fixa.size(), QSize(420, 284));
    EXPECT_EQ(fixa.minimumSize(), fixa.maximumSize());
    EXPECT_TRUE(fixa.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_TRUE(fixa.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(fixa.windowFlags() & Qt::WindowMinMaxButtonsHint);
    // 9375 / 15 = 625 and 7560 / 15 = 504. The last argument, false, leaves the window resizable,
    // so its size limits differ.
    EXPECT_EQ(livre.size(), QSize(625, 504));
    EXPECT_NE(livre.minimumSize(), livre.maximumSize());
    EXPECT_FALSE(livre.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

TEST(PreparaJanela, FundoCinzaSoNaJanela)
{
    QDialog janela;
    QLineEdit campo(&janela);
    // Taken before the background changes, because a child widget inherits palette changes from
    // its parent and the field must not pick up the grey.
    const QColor base = campo.palette().color(QPalette::Base);
    PoeFundoJanela(&janela);
    EXPECT_EQ(janela.palette().color(QPalette::Window), CorVB(0x00E0E0E0));
    EXPECT_TRUE(janela.autoFillBackground());
    EXPECT_EQ(campo.palette().color(QPalette::Base), base) << "o campo fica com a sua cor";
}

TEST(PreparaJanela, LugarDesenhadoAPartirDaAreaUtil)
{
    QDialog janela;
    PoeNoLugarDesenhado(&janela, 3000, 1200);
    const QPoint canto = janela.screen()->availableGeometry().topLeft();
    // 3000 / 15 = 200 and 1200 / 15 = 80, added to the corner of the available area, which need
    // not be (0, 0) when a system bar takes the top or the left.
    EXPECT_EQ(janela.pos(), canto + QPoint(200, 80));
}

TEST(DataDoCampo, CompletaSoOCampoSemDataValida)
{
    QLineEdit campo;
    campo.setInputMask(QStringLiteral("99/99/9999; "));
    const QDate hoje(2024, 3, 5);
    // 31 February fits the mask, which supplies the slashes, but is no date. DataDoCampoOu returns
    // the fallback and leaves the text alone; CompletaData returns the same date and writes it in
    // the field.
    campo.setText(QStringLiteral("31022024"));
    EXPECT_EQ(DataDoCampoOu(&campo, hoje), hoje);
    EXPECT_EQ(campo.text(), QStringLiteral("31/02/2024")) << "só ler não muda o campo";
    EXPECT_EQ(CompletaData(&campo, hoje), hoje);
    EXPECT_EQ(campo.text(), QStringLiteral("05/03/2024"));
    // A valid date wins over the fallback in both functions, and completing it rewrites the same
    // text.
    campo.setText(QStringLiteral("01012000"));
    EXPECT_EQ(DataDoCampoOu(&campo, hoje), QDate(2000, 1, 1));
    EXPECT_EQ(CompletaData(&campo, hoje), QDate(2000, 1, 1));
    EXPECT_EQ(campo.text(), QStringLiteral("01/01/2000"));
    campo.clear();
    EXPECT_EQ(CompletaData(&campo, QDate(1900, 1, 1)), QDate(1900, 1, 1));
    EXPECT_EQ(campo.text(), QStringLiteral("01/01/1900"));
}

TEST(AcrescentaLinha, UmaCelulaPorTextoDentroDasColunas)
{
    QTableWidget grade(1, 3);
    // The return value is the index of the new row: the grid starts with row 0, so the two calls
    // give 1 and 2.
    EXPECT_EQ(AcrescentaLinha(&grade, {QStringLiteral("a"), QStringLiteral("b")}), 1);
    EXPECT_EQ(AcrescentaLinha(&grade, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}), 2);
    ASSERT_EQ(grade.rowCount(), 3);
    EXPECT_EQ(grade.item(1, 0)->text(), QStringLiteral("a"));
    EXPECT_EQ(grade.item(1, 1)->text(), QStringLiteral("b"));
    // A column with no text gets no item at all, so code that reads the grid must expect nullptr
    // here.
    EXPECT_EQ(grade.item(1, 2), nullptr);
    // The fourth text of that call has no column to go to and is dropped; the grid keeps its 3
    // columns.
    EXPECT_EQ(grade.item(2, 2)->text(), QStringLiteral("3"));
    EXPECT_EQ(grade.columnCount(), 3);
}
