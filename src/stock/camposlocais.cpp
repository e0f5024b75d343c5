/*
 * Gives entry fields their shared focus colours and Enter handling, and supplies small helpers for
 * building windows. liga stores a field's callbacks in a hash keyed by the object and installs the
 * Campos object as its event filter. eventFilter then looks the object up, paints it and runs the
 * matching callback as the focus comes and goes; objects outside the hash pass through untouched.
 */
#include "stock/camposlocais.h"

#include "common/tela.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QScreen>
#include <QTimer>

namespace CamposLocais {

namespace {

const QColor Amarelo = CorVB(0x00C0FFFF);

void SelecionaTudo(QWidget *campo)
{
    QLineEdit *le = qobject_cast<QLineEdit *>(campo);
    if (auto *c = qobject_cast<QComboBox *>(campo))
        le = c->lineEdit();
    // The field is the timer's context object, so the pending call is dropped if the field is
    // destroyed first.
    if (le)
        QTimer::singleShot(0, le, &QLineEdit::selectAll);   // depois do clique que deu o foco
}

}

AmpulhetaAcesa::AmpulhetaAcesa() { Ampulheta::liga(); }

AmpulhetaAcesa::~AmpulhetaAcesa() { Ampulheta::desliga(); }

QPushButton *BotaoFigura(QWidget *pai, int figura, const char *nome)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(pai->style()->standardIcon(QStyle::StandardPixmap(figura)));
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    return b;
}

void CentraForm(QWidget *janela)
{
    const QScreen *tela = janela->screen();
    if (!tela)
        return;
    const QRect r = tela->availableGeometry();
    // In an area 1920 wide starting at 0, a frame 800 wide goes to (1920 - 800) / 2 = 560. Adding
    // r.left() and r.top() matters where the area does not start at 0.
    janela->move(r.left() + (r.width() - janela->frameGeometry().width()) / 2,
                 r.top() + (r.height() - janela->frameGeometry().height()) / 2);
}

bool EnterTab(QWidget *campo, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Posted events belong to the Qt queue, which deletes them after delivery, so this one must
    // come from new.
    QCoreApplication::postEvent(campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

void Campos::liga(QWidget *campo, Acao aoSair, Acao aoEntrar, FiltroTecla filtro)
{
    handlers_.insert(campo, {std::move(aoSair), std::move(aoEntrar), std::move(filtro)});
    campo->installEventFilter(this);
    PoeCorFundo(campo, Qt::white);
}

bool Campos::eventFilter(QObject *o, QEvent *e)
{
    const auto it = handlers_.constFind(o);
    if (it == handlers_.constEnd())
        return false;
    auto *campo = static_cast<QWidget *>(o);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
            PoeCorFundo(campo, Amarelo);
            if (it->aoEntrar)
                it->aoEntrar();
            SelecionaTudo(campo);
        }
        break;
    case QEvent::FocusOut:
        if (FocoDeUsuario(static_cast<QFocusEvent *>(e))) {
            PoeCorFundo(campo, Qt::white);
            if (it->aoSair) {
                // Runs a copy, since a box opened by the callback spins the event loop and
                // handlers_ may change meanwhile.
                const Acao sair = it->aoSair;   // o handler pode mostrar caixas
                sair();
            }
        }
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter is taken before the key filter, so filtro does not see it.
        if (EnterTab(campo, k))
            return true;
        if (it->filtro && it->filtro(k))
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

}
