/*
 * Gives text fields their focus colours and Enter-as-Tab behaviour through an event filter, and
 * supplies list striping, window centring and shadowed panels. Liga attaches a filter that calls
 * the optional handlers on user focus changes. A panel is built by CriaPainel and then placed by
 * PoePainel, which finds the label again by its object name.
 */
#include "sale/cartoes_campos.h"

#include "common/tela.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace CamposCartao {

namespace {

// Read as 00BBGGRR: blue C0, green FF and red FF make light yellow.
const QColor Amarelo = CorVB(0x00C0FFFF);
const QColor Ciano = CorVB(0x00FFFF00);

class Comportamento : public QObject {
public:
    Comportamento(QLineEdit *campo, Handler aoEntrar, Handler aoSair)
        : QObject(campo), campo_(campo), aoEntrar_(std::move(aoEntrar)), aoSair_(std::move(aoSair))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
                PoeCorFundo(campo_, Amarelo);
                // Selection waits for the event loop: the field has yet to process this event, and
                // a mouse press that gave the focus would clear the selection.
                QTimer::singleShot(0, campo_, [c = campo_] { c->selectAll(); });
                if (aoEntrar_)
                    aoEntrar_();
            }
            break;
        case QEvent::FocusOut:
            if (FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
                PoeCorFundo(campo_, Qt::white);
                if (aoSair_)
                    aoSair_();
            }
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Como um Tab apertado depois do handler: saída e entrada de verdade.
                QCoreApplication::postEvent(campo_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
                // The field never sees Enter; the posted Tab passes through this filter untouched
                // and moves the focus.
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit *campo_;
    Handler aoEntrar_;
    Handler aoSair_;
};

}

void Liga(QLineEdit *campo, Handler aoEntrar, Handler aoSair)
{
    PoeCorFundo(campo, Qt::white);
    // The field is the filter's parent and deletes it; a second Liga on one field would run both
    // sets of handlers.
    new Comportamento(campo, std::move(aoEntrar), std::move(aoSair));
}

void Faixa(QTableWidget *lista)
{
    lista->setUpdatesEnabled(false);
    // Cells without an item stay unpainted, so the list must be filled first.
    for (int r = 0; r < lista->rowCount(); ++r)
        for (int c = 0; c < lista->columnCount(); ++c)
            if (QTableWidgetItem *i = lista->item(r, c))
                i->setBackground(r % 2 == 0 ? QBrush(Qt::white) : QBrush(Ciano));
    lista->setUpdatesEnabled(true);
}

void Centra(QWidget *janela)
{
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // On a 1920-wide area starting at x 0, an 800-wide window lands at x 560.
    janela->move(area.x() + (area.width() - janela->width()) / 2, area.y() + (area.height() - janela->height()) / 2);
}

Painel CriaPainel(QWidget *pai, const QString &rotulo)
{
    Painel p;
    // Created before the panel, the shadow stays beneath it in sibling stacking order.
    p.sombra = new QFrame(pai);
    p.sombra->setStyleSheet(QStringLiteral("background-color: #404040;"));
    p.painel = new QFrame(pai);
    p.painel->setStyleSheet(QStringLiteral("QFrame { background-color: #C0C0C0; }"));
    auto *r = new QLabel(rotulo, p.painel);
    r->setObjectName(QStringLiteral("rotulo"));
    r->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    return p;
}

void PoePainel(const Painel &p, QWidget *campo, double esquerda, double topo, double largura, double altura)
{
    PoeEmTwips(p.sombra, esquerda - 120, topo + 120, largura, altura);
    PoeEmTwips(p.painel, esquerda, topo, largura, altura);
    if (auto *r = p.painel->findChild<QLabel *>(QStringLiteral("rotulo")))
        PoeEmTwips(r, 120, 60, largura - 240, 255);
    // A 2055 by 975 panel leaves the field 1815 by 495.
    PoeEmTwips(campo, 120, 360, largura - 240, altura - 480);
}

void FocoDepois(QWidget *campo)
{
    // The timer is dropped if the field dies first, as it is the context object.
    QTimer::singleShot(0, campo, [p = QPointer<QWidget>(campo)] {
        if (p)
            p->setFocus(Qt::OtherFocusReason);
    });
}

}
