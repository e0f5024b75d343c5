/*
 * Client search dialog driven by focus. Leaving NOME runs the search and fills RESU; a double
 * click or a typing key there copies the selected name to Text1 and moves focus to it. Focus
 * reaching Text1 queues devolve, which emits the name and closes the dialog as accepted. The event
 * filter and the tab order are therefore part of the control flow.
 */
#include "accounts/pescli.h"

#include "accounts/campos_contas.h"
#include "accounts/conta.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

PESCLI::PESCLI(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Pesquisa"), 5550, 4815);
    move(Twips(6735), Twips(3825));

    auto *r1 = new QLabel(QStringLiteral("DIGITE O NOME DESEJADO (O MAIS PRÓXIMO POSSÍVEL) E TECLE [ENTER]:"), this);
    r1->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeEmTwips(r1, 120, 60, 5310, 240);
    NOME = new QLineEdit(this);
    PoeEmTwips(NOME, 120, 300, 5310, 315);
    RESU = new QListWidget(this);
    RESU->setSelectionMode(QAbstractItemView::SingleSelection);
    PoeEmTwips(RESU, 120, 720, 5310, 3015);
    auto *r2 = new QLabel(QStringLiteral("APÓS A PESQUISA, DE UM DUPLO CLIQUE SOBRE O NOME DESEJADO."), this);
    r2->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeEmTwips(r2, 120, 3780, 5310, 240);
    Command1 = new QPushButton(QStringLiteral("VOLTA"), this);
    Command1->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    Command1->setFocusPolicy(Qt::StrongFocus);
    // Keeps Enter in NOME from pressing this button and rejecting the dialog.
    Command1->setAutoDefault(false);
    PoeEmTwips(Command1, 120, 4080, 5310, 375);
    // Placed off to the left rather than hidden, because a hidden widget cannot take focus and
    // focus is what triggers the return.
    Text1 = new QLineEdit(this);
    PoeEmTwips(Text1, -3000, 4080, 1200, 315);

    setTabOrder(NOME, RESU);
    setTabOrder(RESU, Command1);
    setTabOrder(Command1, Text1);
    InstalaEnterTab(NOME);
    NOME->installEventFilter(this);
    RESU->installEventFilter(this);
    Text1->installEventFilter(this);
    connect(RESU, &QListWidget::itemDoubleClicked, this, [this] { escolhe(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    Ampulheta::desliga();
    NOME->setFocus(Qt::OtherFocusReason);
}

bool PESCLI::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const auto *f = static_cast<QFocusEvent *>(e);
        if (obj == Text1 && e->type() == QEvent::FocusIn) {
            // Chegar à caixa da devolução devolve o nome, venha o foco de onde vier.
            QMetaObject::invokeMethod(this, &PESCLI::devolve, Qt::QueuedConnection);
        } else if (obj == NOME && FocoDeUsuario(f)) {
            if (e->type() == QEvent::FocusIn) {
                PintaComFoco(NOME);
                // Queued so it runs after the click that gave the focus, which would otherwise
                // clear the selection.
                QMetaObject::invokeMethod(NOME, &QLineEdit::selectAll, Qt::QueuedConnection);
            } else
                pesquisa();
        }
    }
    // Returning true stops normal delivery, so the list is handed the event directly first. The
    // cast is needed because event is protected in QListWidget but public in QObject.
    if (obj == RESU && e->type() == QEvent::FocusIn && RESU->selectedItems().isEmpty()) {
        // A lista sem nome escolhido não tem linha atual: a primeira seta para baixo
        // escolhe o primeiro nome, não o segundo.
        static_cast<QObject *>(RESU)->event(e);
        // Must follow the list's own focus handling, which is what sets a current row.
        RESU->selectionModel()->clearCurrentIndex();
        return true;
    }
    if (obj == RESU && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Tecla que digita (letras, números, espaço, Enter, Backspace, Esc) escolhe; as de
        // mover a seleção não.
        const bool digita = !k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
            || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Escape;
        // Tab carries the text "\t" and would count as typing, so it is excluded to let focus move
        // on. Esc is consumed here and returns a name instead of rejecting the dialog.
        if (digita && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
            escolhe();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void PESCLI::pesquisa()
{
    Ampulheta::liga();
    const NomesLidos r = ProcuraClientes(NOME->text());
    // Earlier results are dropped even when the new read fails.
    RESU->clear();
    RESU->addItems(r.nomes);
    Ampulheta::desliga();
    if (LeituraAvisada(r.estado))
        Mensagens::mostra(MensagemNaoRealizada());
}

void PESCLI::escolhe()
{
    const QList<QListWidgetItem *> escolhidos = RESU->selectedItems();
    Text1->setText(escolhidos.isEmpty() ? QString() : escolhidos.first()->text());
    Text1->setFocus(Qt::OtherFocusReason);
}

void PESCLI::devolve()
{
    // Focus may reach Text1 more than once before the queued call runs, or the dialog may already
    // be closed; this keeps the name from being emitted twice or after a cancel.
    if (result() == QDialog::Accepted || !isVisible())
        return;
    emit nomeEscolhido(Text1->text());
    accept();
}
