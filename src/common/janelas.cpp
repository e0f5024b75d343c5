#include "common/janelas.h"

#include "platform/gerenciador_janelas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVariant>

namespace Janelas {

namespace {
Interceptador interceptador;

const char *const PropriedadeEsc = "fechaComEsc";

// Guarda da janela modal: nunca fica minimizada (esconderia o programa atrás de uma janela
// que não se vê) e Esc que chega à janela não a fecha, a não ser que ela o aceite.
class GuardaModal : public QObject {
public:
    explicit GuardaModal(QDialog *janela) : QObject(janela) { janela->installEventFilter(this); }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        auto *janela = static_cast<QDialog *>(alvo);
        // O gerenciador lê o tipo quando a janela aparece: o pedido vem logo antes.
        if (e->type() == QEvent::Show)
            SemMinimizarNoGerenciador(janela);
        if (e->type() == QEvent::WindowStateChange && janela->isMinimized()) {
            janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
            return false;
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier && !janela->property(PropriedadeEsc).toBool())
            return true;
        return false;
    }
};

}

void PreparaModal(QDialog &janela)
{
    if (janela.property("guardaModal").toBool())
        return;
    janela.setProperty("guardaModal", true);
    Qt::WindowFlags f = janela.windowFlags();
    // Sem a personalização o Qt põe os botões de sempre; com ela, só os pedidos.
    if (!(f & Qt::CustomizeWindowHint))
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    f &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    if (f != janela.windowFlags())
        janela.setWindowFlags(f);
    new GuardaModal(&janela);
}

void instala(Interceptador i) { interceptador = std::move(i); }

int abre(QDialog &janela)
{
    PreparaModal(janela);
    if (interceptador) {
        if (auto r = interceptador(janela))
            return *r;
    }
    return janela.exec();
}

void FechaComEsc(QDialog *janela) { janela->setProperty(PropriedadeEsc, true); }

}
