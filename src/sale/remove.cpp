/*
 * Deletes the items of the terminal's open card that have the typed number, in a single attempt
 * per dialog. When a1 loses the focus, which Enter causes by moving on to VENDA, RemoveItemCartao
 * runs, asks about each match and closes the dialog. Closing or rejecting sets terminou_ before
 * the base class acts, so the focus lost on the way out does not start a removal.
 */
#include "sale/remove.h"

#include "common/campos.h"
#include "common/mensagens.h"
#include "common/paineis.h"
#include "common/tela.h"
#include "data/falha.h"
#include "sale/cartoes.h"
#include "sale/terminal.h"

#include <QCloseEvent>

REMOVE::REMOVE(terminal &t, QWidget *pai) : QDialog(pai), terminal_(t)
{
    setWindowTitle(QStringLiteral("Remove Item"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    const Painel painel = CriaPainel(this, QStringLiteral("Número:"));
    a1 = new QLineEdit(painel.painel);
    a1->setFont(Fonte(QStringLiteral("Arial"), 14, true));
    a1->setMaxLength(3);
    PoePainel(painel, 360, 360, 2775, 975, a1);

    // Fica fora da área visível, mas na ordem do Tab: é para onde o Enter leva.
    VENDA = new QLineEdit(this);
    PoeEmTwips(VENDA, -3000, -3000, 600, 300);

    TamanhoEmTwips(this, 3495, 1815);
    setFixedSize(size());
    setTabOrder(a1, VENDA);
    InstalaEnterTab(a1);
    RealcaFoco(a1, {}, [this] { RemoveItemCartao(); });
    CentraForm(this);
    a1->setFocus(Qt::OtherFocusReason);
}

void REMOVE::RemoveItemCartao()
{
    if (terminou_ || !isVisible())
        return;
    // Set before any message box appears, because a box takes the focus and could bring the
    // control back here.
    terminou_ = true;
    const QString numero = a1->text();
    if (numero.isEmpty()) {
        accept();
        return;
    }
    const auto itens = ItensComNumero(terminal_.numeroCartao(), numero);
    // No value means the read failed and gives a message; an empty list means no item has that
    // number, and the dialog closes silently.
    bool falhou = !itens;
    for (const ItemCartao &i : itens.value_or(QList<ItemCartao>())) {
        if (!Mensagens::perguntaExclusao(QStringLiteral("Confirma exclusão do item: ") + i.A3))
            continue;
        if (ApagaItemCartao(i.id))
            VENDA->setText(QStringLiteral("1"));
        else
            falhou = true;
    }
    if (falhou)
        Mensagens::mostra(MensagemNaoRealizada());
    // One successful deletion is enough to rebuild the list, even if a later one failed and the
    // message was shown.
    if (VENDA->text() == QLatin1String("1"))
        terminal_.RefazItens();
    accept();
}

// Fechar pela barra de título ou com Esc não apaga nada.
void REMOVE::closeEvent(QCloseEvent *e)
{
    terminou_ = true;
    QDialog::closeEvent(e);
}

void REMOVE::reject()
{
    terminou_ = true;
    QDialog::reject();
}
