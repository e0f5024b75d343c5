#include "common/tela.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <cmath>

int Twips(double twips) { return int(std::lround(twips / TwipsPorPixel)); }

void PoeEmTwips(QWidget *w, double esquerda, double topo, double largura, double altura)
{
    w->setGeometry(Twips(esquerda), Twips(topo), Twips(largura), Twips(altura));
}

void TamanhoEmTwips(QWidget *w, double largura, double altura) { w->resize(Twips(largura), Twips(altura)); }

QLabel *RotuloEmTwips(QWidget *pai, const QString &texto, double esquerda, double topo, double largura, double altura)
{
    auto *r = new QLabel(texto, pai);
    PoeEmTwips(r, esquerda, topo, largura, altura);
    return r;
}

QColor CorVB(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xff), int((bbggrr >> 8) & 0xff), int((bbggrr >> 16) & 0xff));
}

quint32 CorParaVB(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

void PoeCorFundo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void PoeCorTexto(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void MascaraSenha(QLineEdit *caixa)
{
    caixa->setEchoMode(QLineEdit::Password);
    caixa->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

QFont Fonte(const QString &nome, double pontos, bool negrito, bool italico)
{
    QFont f(nome);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

bool FocoDeUsuario(const QFocusEvent *e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

namespace Ampulheta {

namespace {
bool ativa = false;
}

void liga()
{
    if (ativa)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ativa = true;
}

void desliga()
{
    if (!ativa)
        return;
    QApplication::restoreOverrideCursor();
    ativa = false;
}

bool ligada() { return ativa; }

}
