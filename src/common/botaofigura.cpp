/*
 * Builds picture-only buttons whose icons come from the widget style through a cache shared by the
 * whole process. The style is taken from the parent, so pai must not be null.
 */
#include "common/botaofigura.h"

#include "common/tela.h"

#include <QHash>
#include <QPushButton>

QIcon FiguraDoEstilo(const QStyle *estilo, QStyle::StandardPixmap figura)
{
    // Por estilo e figura: trocar o estilo do programa não devolve figuras do anterior.
    static QHash<QPair<const QStyle *, int>, QIcon> figuras;
    const QPair<const QStyle *, int> chave(estilo, int(figura));
    auto it = figuras.constFind(chave);
    if (it == figuras.constEnd())
        it = figuras.insert(chave, estilo->standardIcon(figura));
    // Returned as a copy, so a later insertion that moves the table's entries does not affect the
    // caller.
    return *it;
}

QPushButton *BotaoFigura(QWidget *pai, QStyle::StandardPixmap figura, const QString &nome, double figuraTwips)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setIcon(FiguraDoEstilo(pai->style(), figura));
    b->setIconSize(QSize(Twips(figuraTwips), Twips(figuraTwips)));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    return b;
}
