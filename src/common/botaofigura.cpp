#include "common/botaofigura.h"

#include "common/tela.h"

#include <QPushButton>

QPushButton *BotaoFigura(QWidget *pai, QStyle::StandardPixmap figura, const QString &nome, double figuraTwips)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setIconSize(QSize(Twips(figuraTwips), Twips(figuraTwips)));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    return b;
}
