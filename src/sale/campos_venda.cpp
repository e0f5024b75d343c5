/*
 * Keyboard filters for sale fields, plus window centring and row striping. The two filters share
 * one contract: true means the key has been dealt with and the caller must not pass it on to the
 * field, false means the field should handle it as usual.
 */
#include "sale/campos_venda.h"

#include "common/tela.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace CamposVenda {

bool EnterTab(QWidget *campo, const QKeyEvent *tecla)
{
    // Qt has separate codes for the main Enter and the keypad one, so both are tested.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    // O Tab vai para a janela, na fila: anda a partir de quem tiver o foco quando chegar.
    QCoreApplication::postEvent(campo->window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

bool FiltraValor(QLineEdit *campo, const QKeyEvent *tecla)
{
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;   // copiar e colar chegam como caracteres de controle: descartados
    // These keys go through before the text test because several of them carry a control character
    // as text and would be discarded below.
    switch (tecla->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        break;
    }
    const QString t = tecla->text();
    if (t.isEmpty())
        return false;   // setas, Home, teclas de função: não são caracteres
    const QChar c = t.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return false;
    // With "12" in the field, "." gives "12,"; a second separator finds the comma already there
    // and is only swallowed.
    if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !campo->text().contains(QLatin1Char(',')))
        campo->insert(QStringLiteral(","));
    // Whatever is left, letters and the minus sign included, is discarded.
    return true;
}

void CentraForm(QWidget *janela)
{
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    // The screen's own origin is added so the window stays on its monitor: on one starting at x
    // 1920 and 1920 wide, a 400-wide window goes to 1920 + 760 = 2680.
    const QRect g = tela->geometry();
    janela->move(g.x() + (g.width() - janela->width()) / 2, g.y() + (g.height() - janela->height()) / 2);
}

void ZebraGrid(QTableWidget *grade, quint32 corFaixa, int colunasFixas)
{
    // Painting is held back until all the cells have their colour. Positions without an item are
    // skipped.
    grade->setUpdatesEnabled(false);
    const QBrush fundo = grade->palette().brush(QPalette::Base);
    const QBrush faixa(CorVB(corFaixa));
    for (int r = 0; r < grade->rowCount(); ++r)
        for (int c = colunasFixas; c < grade->columnCount(); ++c)
            if (QTableWidgetItem *i = grade->item(r, c))
                i->setBackground(r % 2 == 0 ? fundo : faixa);
    grade->setUpdatesEnabled(true);
}

}
