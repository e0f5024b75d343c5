/*
 * Helpers that set a window's frame, size, background and position, with measures given in twips.
 */
#include "common/preparajanela.h"

#include "common/tela.h"

#include <QDialog>
#include <QScreen>

void PreparaJanela(QDialog *janela, const QString &titulo, double largura, double altura, bool fixa)
{
    janela->setWindowTitle(titulo);
    Qt::WindowFlags f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (fixa)
        f |= Qt::MSWindowsFixedSizeDialogHint;
    // Qt hides a visible window when its flags change, so this runs before showing it.
    janela->setWindowFlags(f);
    TamanhoEmTwips(janela, largura, altura);
    // Locks the size just set above, so it must come after it.
    if (fixa)
        janela->setFixedSize(janela->size());
}

void PoeFundoJanela(QWidget *janela)
{
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, CorVB(CorFundoJanela));
    janela->setPalette(p);
    janela->setAutoFillBackground(true);
}

void PoeNoLugarDesenhado(QWidget *janela, double esquerda, double topo)
{
    // The usable area may not start at 0,0, as with a taskbar on top; without a screen the window
    // stays put.
    if (QScreen *tela = janela->screen())
        janela->move(tela->availableGeometry().topLeft() + QPoint(Twips(esquerda), Twips(topo)));
}
