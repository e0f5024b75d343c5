/*
 * Builds a panel as two sibling frames and lays them out in a separate step, so PoePainel can be
 * called again with a new size.
 */
#include "common/paineis.h"

#include "common/figura.h"
#include "common/tela.h"

#include <QFrame>
#include <QLabel>

Painel CriaPainel(QWidget *pai, const QString &legenda, quint32 cor)
{
    Painel p;
    // Created before the panel because later siblings stack on top; swapped, the shadow would
    // cover it.
    p.sombra = new QFrame(pai);
    PoeCorFundo(p.sombra, CorVB(CorSombra));
    p.painel = new QFrame(pai);
    PoeCorFundo(p.painel, CorVB(cor));
    if (!legenda.isEmpty()) {
        p.legenda = new QLabel(legenda, p.painel);
        p.legenda->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
        // A legenda diz a tecla do painel: a que não cabe sai numa fonte menor.
        AjustaFonteAoTexto(p.legenda);
    }
    return p;
}

void PoePainel(const Painel &p, double esquerda, double topo, double largura, double altura, QWidget *campo)
{
    PoeEmTwips(p.sombra, esquerda - 120, topo + 120, largura, altura);
    PoeEmTwips(p.painel, esquerda, topo, largura, altura);
    if (p.legenda)
        PoeEmTwips(p.legenda, 120, 60, largura - 240, 255);
    // A 3000 by 1000 panel gives a 2760 by 520 field: 360 above, 120 below.
    if (campo)
        PoeEmTwips(campo, 120, 360, largura - 240, altura - 480);
}
