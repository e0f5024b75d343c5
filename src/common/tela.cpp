/*
 * Converts twip measurements and blue-green-red colour numbers into Qt geometry and colours, and
 * sets palettes, fonts and password masking on widgets. Every twip measurement goes through one
 * rounding function, so sizes and positions agree. The wait cursor depends on a single flag shared
 * by its on and off calls. The last function moves a window off the input fields of another.
 */
#include "common/tela.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QLabel>
#include <QPalette>

#include <cmath>

int Twips(double twips) { return int(std::lround(twips / TwipsPorPixel)); }

// Each value is rounded on its own, so a right edge can land one pixel away from the rounded sum
// of left and width.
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

// Red sits in the low byte: 0xFF8000 gives red 0, green 128, blue 255. Bits above the low 24 are
// ignored.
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
    // Without this a child widget may leave its Window colour unpainted and show its parent
    // through.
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
    // Character 42 is the asterisk. This replaces any style sheet already set on the box.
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
    // Qt stacks override cursors, so repeated calls must push only one; the first desliga then
    // restores it, however many liga calls came before.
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

void PoeSemCobrirCampos(QWidget *janela, const QWidget *sobre)
{
    if (!janela || !sobre || !sobre->isVisible())
        return;
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QList<QRect> campos;
    QRect todos;
    const auto filhos = sobre->findChildren<QWidget *>();
    for (const QWidget *w : filhos) {
        const bool campo = qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
        if (!campo || !w->isVisibleTo(sobre) || w->window() != sobre->window())
            continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        campos << r;
        todos |= r;
    }
    if (campos.isEmpty())
        return;
    // Antes de aparecer a janela ainda não tem moldura: conta-se a do gerenciador.
    const QMargins moldura = janela->isVisible() ? QMargins() : QMargins(4, 30, 4, 4);
    const QRect area = tela->availableGeometry();
    // Leaving the available screen area counts as covering. Fields are tested one by one, so a gap
    // between them is acceptable.
    const auto cobre = [&](QPoint topo) {
        const QRect r = QRect(topo, janela->frameGeometry().size()) + moldura;
        if (!area.contains(r))
            return true;
        for (const QRect &c : std::as_const(campos))
            if (c.intersects(r))
                return true;
        return false;
    };
    const QPoint agora = janela->frameGeometry().topLeft();
    if (!cobre(agora))
        return;
    const QSize t = janela->frameGeometry().size().grownBy(moldura);
    const int folga = 8;
    // Tried in order: below, right, above. With fields starting at y 500 and a hidden window 200
    // high, t is 234 high and the last candidate is 500 - 8 - 234 + 30 = 288.
    const QPoint lugares[] = {
        {agora.x(), todos.bottom() + folga + moldura.top()},
        {todos.right() + folga + moldura.left(), agora.y()},
        {agora.x(), todos.top() - folga - t.height() + moldura.top()},
    };
    // If no candidate fits, the window stays where it was.
    for (const QPoint &p : lugares)
        if (!cobre(p)) {
            janela->move(p);
            return;
        }
}
