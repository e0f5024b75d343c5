/*
 * Builds the boxed "Impressão" frame of a window and the square buttons inside it, which need the
 * frame to exist first.
 */
#include "common/molduraimpressao.h"

#include "common/tela.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

MolduraImpressao CriaMolduraImpressao(QWidget *janela, const QRectF &quadro, const QRectF &titulo, double pontos)
{
    MolduraImpressao m;
    m.quadro = new QFrame(janela);
    m.quadro->setFrameShape(QFrame::Box);
    PoeEmTwips(m.quadro, quadro.x(), quadro.y(), quadro.width(), quadro.height());
    // A child of the frame, so its position counts from the frame's corner, not the window's.
    m.titulo = new QLabel(QStringLiteral("Impressão"), m.quadro);
    m.titulo->setFont(Fonte(QStringLiteral("Arial"), pontos, true));
    PoeCorTexto(m.titulo, CorVB(0x00808080));
    PoeEmTwips(m.titulo, titulo.x(), titulo.y(), titulo.width(), titulo.height());
    return m;
}

QPushButton *BotaoDaMoldura(QFrame *quadro, const QString &nome, const QString &texto, double esquerda)
{
    auto *b = new QPushButton(texto, quadro);
    b->setObjectName(nome);
    b->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(true);
    // Only the left edge varies: a button at 120 ends at 960, where the next may start.
    PoeEmTwips(b, esquerda, 360, 840, 840);
    return b;
}
