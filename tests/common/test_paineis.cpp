/*
 * Checks the raised panels and picture buttons used in windows. CriaPainel makes the pieces and
 * PoePainel places them in twips, with the shadow and the field worked out from the panel, so a
 * changed margin shows up in the numbers here.
 */
#include "fixture.h"

#include "common/botaofigura.h"
#include "common/paineis.h"
#include "common/tela.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TEST_F(ProgramaTeste, Painel_SombraAEsquerdaEAbaixoELegendaSobreOCampo)
{
    QWidget janela;
    const Painel p = CriaPainel(&janela, QStringLiteral("Número:"));
    auto *campo = new QLineEdit(p.painel);
    PoePainel(p, 360, 360, 2775, 975, campo);

    EXPECT_EQ(p.painel->geometry(), QRect(Twips(360), Twips(360), Twips(2775), Twips(975)));
    // The shadow has the size of the panel, moved 120 twips left and 120 down: 360 - 120 = 240 and
    // 360 + 120 = 480.
    EXPECT_EQ(p.sombra->geometry(), QRect(Twips(240), Twips(480), Twips(2775), Twips(975)));
    EXPECT_EQ(p.painel->palette().color(QPalette::Window), CorVB(0x00C0C0C0));
    EXPECT_EQ(p.sombra->palette().color(QPalette::Window), CorVB(0x00404040));
    ASSERT_NE(p.legenda, nullptr);
    EXPECT_EQ(p.legenda->text(), QStringLiteral("Número:"));
    EXPECT_TRUE(p.legenda->font().bold());
    EXPECT_LT(p.legenda->geometry().bottom(), campo->geometry().top());
    // The field leaves 120 twips at the sides and bottom and 360 at the top for the caption: 2775
    // - 240 = 2535 and 975 - 360 - 120 = 495.
    EXPECT_EQ(campo->geometry(), QRect(Twips(120), Twips(360), Twips(2535), Twips(495)));
    // A sombra fica atrás do painel.
    EXPECT_LT(janela.children().indexOf(p.sombra), janela.children().indexOf(p.painel));
}

TEST_F(ProgramaTeste, Painel_SemLegendaEDeOutraCor)
{
    QWidget janela;
    const Painel p = CriaPainel(&janela, {}, 0x00FFFFFF);
    PoePainel(p, 0, 0, 1000, 1000);
    // An empty caption creates no label, so callers must check legenda before using it.
    EXPECT_EQ(p.legenda, nullptr);
    EXPECT_EQ(p.painel->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(ProgramaTeste, BotaoFigura_TomaOFocoENuncaEOPadrao)
{
    QDialog janela;
    QPushButton *b = BotaoFigura(&janela, QStyle::SP_ArrowBack, QStringLiteral("Command5"));
    EXPECT_EQ(b->objectName(), QStringLiteral("Command5"));
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->iconSize(), QSize(24, 24));
    EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);
    // In a dialog a push button is autoDefault unless told otherwise, and Enter could then press
    // it.
    EXPECT_FALSE(b->autoDefault());
}
