/*
 * Gives the closing windows their common key handling, focus colours and placing in twips. The key
 * functions receive an event that the window has intercepted and answer true when they have dealt
 * with it, so the caller must stop there; false leaves the key to the widget's usual processing.
 * They keep no state between calls: what they decide comes from the event and from the text,
 * selection or type of the widget.
 */
#include "closing/campos.h"

#include "common/tela.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace CamposFechamento {

bool EnterTab(QWidget *campo, const QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // The event queue takes ownership of a posted event and deletes it after delivery, so it has
    // to be created on the heap.
    QCoreApplication::postEvent(campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

QChar FiltraValor(const QString &texto, QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c;
    if (c == QLatin1Char('.') || c == QLatin1Char(','))
        return texto.contains(QLatin1Char(',')) ? QChar() : QLatin1Char(',');
    if (c == QChar(8))
        return c;
    return QChar();
}

bool FiltraTeclaValor(QWidget *campo, const QKeyEvent *e)
{
    const QString t = e->text();
    if (t.isEmpty())
        return false;   // setas, teclas de função: não são caracteres
    const QChar c = t.at(0);
    auto *le = qobject_cast<QLineEdit *>(campo);
    const QChar passa = FiltraValor(le ? le->text() : QString(), c);
    if (passa.isNull())
        return true;
    // Only a typed "." gets here, since digits, Backspace and "," come back unchanged: "12"
    // followed by "." becomes "12,".
    if (passa != c && le) {
        le->insert(QString(passa));
        return true;
    }
    return false;
}

bool AutoCompletaCombo(QComboBox *combo, const QKeyEvent *e)
{
    QLineEdit *le = combo->lineEdit();
    const QString t = e->text();
    if (!le || t.isEmpty() || t.at(0).category() == QChar::Other_Control)
        return false;
    // What an earlier completion added is still selected and does not count as typed: with "Maria"
    // showing, "ia" selected and "c" pressed, the prefix is "Marc".
    const int inicio = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const QString prefixo = le->text().left(inicio) + t;
    for (int i = 0; i < combo->count(); ++i) {
        const QString entrada = combo->itemText(i);
        if (entrada.startsWith(prefixo, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            le->setText(entrada);
            // The added tail stays selected so that the next key replaces it: "ma" completed to
            // "Maria" selects three characters from position 2.
            le->setSelection(int(prefixo.size()), int(entrada.size() - prefixo.size()));
            return true;
        }
    }
    return false;
}

bool EnterNoBotao(QWidget *botao, const QKeyEvent *e)
{
    auto *b = qobject_cast<QAbstractButton *>(botao);
    if (!b || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
        return false;
    b->click();
    return true;
}

void CentraForm(QWidget *janela)
{
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect r = tela->geometry();
    const QSize s = janela->frameSize().isValid() ? janela->frameSize() : janela->size();
    // The screen's own origin is added because it is not zero on every monitor; a window 400 wide
    // on a screen 1920 wide starts 760 from its left edge.
    janela->move(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2);
}

QLabel *Rotulo(QWidget *pai, const QString &texto, double x, double y, double l, double a)
{
    auto *r = new QLabel(texto, pai);
    PoeEmTwips(r, x, y, l, a);
    return r;
}

void Destaca(QWidget *campo, bool comFoco)
{
    PoeCorFundo(campo, comFoco ? CorVB(0x00C0FFFF) : CorVB(0x00FFFFFF));
}

}
