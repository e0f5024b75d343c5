#include "common/janelas.h"

#include "platform/gerenciador_janelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QVariant>

namespace Janelas {

namespace {
Interceptador interceptador;

const char *const PropriedadeEsc = "fechaComEsc";

// A janela com o seu "Cancelar" (os diálogos do sistema: impressora, cores).
bool TemCancelar(const QDialog *janela)
{
    for (const QDialogButtonBox *botoes : janela->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : botoes->buttons())
            if (botoes->buttonRole(b) == QDialogButtonBox::RejectRole)
                return true;
    return false;
}

// Guarda da janela modal: nunca fica minimizada (esconderia o programa atrás de uma janela
// que não se vê) e Esc que chega à janela não a fecha, a não ser que ela o aceite ou tenha
// um "Cancelar", que o Esc aperta.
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
            && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier && !janela->property(PropriedadeEsc).toBool()
            && !TemCancelar(janela))
            return true;
        return false;
    }
};

// A janela ativa agora (ou a modal de cima), que a janela aberta em seguida cobre.
QWidget *JanelaAtiva()
{
    return QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget();
}

void Reativa(const QPointer<QWidget> &antes)
{
    // A janela de baixo, guardada agora: a que estava ativa pode já não existir depois.
    const QPointer<QWidget> dono = antes && antes->parentWidget() ? antes->parentWidget()->window() : nullptr;
    const auto reativa = [antes, dono] {
        // A janela modal de cima, se houver; senão a de antes, ou a de baixo dela.
        QWidget *alvo = QApplication::activeModalWidget();
        if (!alvo)
            alvo = antes && antes->isVisible() ? antes.data() : dono.data();
        if (alvo && alvo->isVisible() && !alvo->isActiveWindow() && !QApplication::activePopupWidget())
            alvo->activateWindow();
    };
    reativa();
    if (!qApp || QThread::currentThread()->loopLevel() == 0)
        return;
    // A exclusão adiada só é entregue quando o controle volta ao laço em que foi pedida:
    // depois do tratador, e de tudo o que ele chamou.
    auto *depois = new QObject;
    QObject::connect(depois, &QObject::destroyed, qApp, reativa, Qt::QueuedConnection);
    depois->deleteLater();
}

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
    return ExecutaReativando(janela);
}

int ExecutaReativando(QDialog &janela)
{
    const QPointer<QWidget> antes = JanelaAtiva();
    const int resultado = janela.exec();
    Reativa(antes);
    return resultado;
}

void FechaComEsc(QDialog *janela) { janela->setProperty(PropriedadeEsc, true); }

}
