/*
 * Drives the colour dialog without a user: a handler registered through janelas.aoAbrir picks a
 * colour and accepts or rejects, while EscolheCor runs the dialog. The handler must be registered
 * before that call. The outcome is then read back through CorConfirmada and CorEscolhida.
 */
#include "fixture.h"

#include "common/cor.h"
#include "common/tela.h"

#include <QColorDialog>

TEST_F(ProgramaTeste, EscolheCor_ConfirmadaGuardaNaFormaBGR)
{
    janelas.aoAbrir("QColorDialog", [](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x12, 0x34, 0x56));
        d.accept();
    });
    EXPECT_TRUE(EscolheCor(0x00FFFFFF));
    EXPECT_TRUE(CorConfirmada());
    // Red sits in the lowest byte: 0x12, 0x34, 0x56 packs as 0x00563412.
    EXPECT_EQ(CorEscolhida(), 0x00563412u);
}

TEST_F(ProgramaTeste, EscolheCor_CanceladaGuardaAUltimaEscolhida)
{
    janelas.aoAbrir("QColorDialog", [](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(255, 0, 0));
        d.accept();
    });
    ASSERT_TRUE(EscolheCor(0x00FFFFFF));
    janelas.aoAbrir("QColorDialog", [](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(0, 0, 255));
        d.reject();
    });
    EXPECT_FALSE(EscolheCor(0x00FFFFFF));
    EXPECT_FALSE(CorConfirmada());
    // The rejected blue would be 0x00FF0000; 255 is the red accepted earlier.
    EXPECT_EQ(CorEscolhida(), 255u);
}

TEST_F(ProgramaTeste, EscolheCor_CoresPersonalizadasComecamBrancasACadaAbertura)
{
    QList<QColor> vistas;
    for (int vez = 0; vez < 2; ++vez)
        janelas.aoAbrir("QColorDialog", [&](QDialog &d) {
            for (int i = 0; i < 16; ++i)
                vistas << QColorDialog::customColor(i);
            // Qt keeps custom colours in static storage, so these would reappear at the second
            // opening if EscolheCor didn't reset them.
            QColorDialog::setCustomColor(0, Qt::red);   // definida na primeira vez
            QColorDialog::setCustomColor(15, Qt::green);
            d.reject();
        });
    EscolheCor(0x00FFFFFF);
    EscolheCor(0x00FFFFFF);
    // Two openings of 16 slots each; without this check, an empty list would pass the loop below.
    ASSERT_EQ(vistas.size(), 32);
    for (const QColor &c : vistas)
        EXPECT_EQ(c, QColor(Qt::white));
}

// O diálogo abre na cor atual: confirmado sem mexer, a cor escolhida é a mesma.
TEST_F(ProgramaTeste, EscolheCor_AbreNaCorAtual)
{
    // Pure red, 0x000000FF, would open as blue if the channels were swapped.
    for (const quint32 atual : {0x00E0E0E0u, 0x000000FFu, 0x00000000u}) {
        QColor aberta;
        janelas.aoAbrir("QColorDialog", [&](QDialog &d) {
            aberta = static_cast<QColorDialog &>(d).currentColor();
            d.accept();
        });
        ASSERT_TRUE(EscolheCor(atual));
        EXPECT_EQ(aberta, CorVB(atual));
        EXPECT_EQ(CorEscolhida(), atual);
    }
}
