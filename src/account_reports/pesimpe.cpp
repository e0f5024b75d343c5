/*
 * Looks up client names by a fragment and hands one back to the caller. Typing goes into nome,
 * leaving that box runs pesquisa(), and the names found fill RESU, where a key or a double click
 * calls escolhe() and accepts the dialog. The searching and choosing hang on eventFilter, so the
 * order of focus changes matters as much as the calls themselves. PesquisaClientes does the
 * reading and reports failure in its result, which pesquisa() turns into a message.
 */
#include "account_reports/pesimpe.h"

#include "common/campos.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

ResultadoPesquisaClientes PesquisaClientes(const QString &texto)
{
    ResultadoPesquisaClientes r;
    Banco b = AbreArquivo(Arquivo::Cada);
    auto q = b.consulta(
        QStringLiteral("SELECT A1 FROM Cada WHERE A1 <> '' AND CONTEM(A1, ?) ORDER BY A1 COLLATE IGNORACASO, rowid"),
        {texto.trimmed()});
    if (!q) {
        r.bloqueado = b.bloqueado();
        r.arquivoComProblema = FalhaDeArquivo();
        return r;
    }
    while (q->next())
        r.nomes << TextoDoBanco(q->value(0));
    // A read that stops halfway drops the names already gathered, so a cut-off list is not taken
    // for a complete one.
    if (!b.leuTudo(*q)) {
        r.nomes.clear();
        r.bloqueado = b.bloqueado();
        r.arquivoComProblema = FalhaDeArquivo();
    }
    return r;
}

PESIMPE::PESIMPE(QWidget *pai) : QDialog(pai)
{
    PreparaJanela(this, QStringLiteral("Pesquisa"), 6000, 5520);
    PoeCorFundo(this, CorVB(CorFundoJanela));

    auto rotulo = [this](const QString &texto, double topo) {
        auto *l = new QLabel(texto, this);
        l->setFont(Fonte(QStringLiteral("Arial"), 8, true));
        l->setWordWrap(true);
        PoeEmTwips(l, 120, topo, 5760, 420);
    };
    rotulo(QStringLiteral("DIGITE O NOME DESEJADO (O MAIS PRÓXIMO POSSÍVEL) E TECLE [ENTER]:"), 120);
    nome = new QLineEdit(this);
    PoeEmTwips(nome, 120, 600, 5760, 315);
    PintaSemFoco(nome);
    RESU = new QListWidget(this);
    RESU->setSelectionMode(QAbstractItemView::SingleSelection);
    PoeEmTwips(RESU, 120, 1020, 5760, 3300);
    rotulo(QStringLiteral("APÓS A PESQUISA, DE UM DUPLO CLIQUE SOBRE O NOME DESEJADO."), 4410);
    Command1 = new QPushButton(QStringLiteral("VOLTA"), this);
    Command1->setFocusPolicy(Qt::StrongFocus);
    // Buttons inside a QDialog are auto-default unless told otherwise, and an Enter reaching the
    // dialog would then press VOLTA and reject it.
    Command1->setAutoDefault(false);
    PoeEmTwips(Command1, 120, 4950, 5760, 450);

    setTabOrder(Command1, RESU);
    setTabOrder(RESU, nome);
    nome->installEventFilter(this);
    RESU->installEventFilter(this);
    // Item views receive mouse events on their viewport and keys on the view itself, so both need
    // the filter.
    RESU->viewport()->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // Abre no lugar em que foi desenhada, não no meio da tela.
    PoeNoLugarDesenhado(this, 3000, 1200);
}

void PESIMPE::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    Ampulheta::desliga();
    nome->setFocus(Qt::OtherFocusReason);
}

void PESIMPE::pesquisa()
{
    Ampulheta::liga();
    const auto r = PesquisaClientes(nome->text());
    // On failure r.nomes is empty, so the previous names disappear before the message is shown.
    RESU->clear();
    RESU->addItems(r.nomes);
    Ampulheta::desliga();
    if (r.bloqueado || r.arquivoComProblema)
        Mensagens::mostra(MensagemNaoRealizada());
}

void PESIMPE::escolhe()
{
    const auto marcados = RESU->selectedItems();
    // Accepting with nothing selected gives an empty string, not an empty optional, so the caller
    // can still tell it from a rejected dialog.
    escolhido_ = marcados.isEmpty() ? QString() : marcados.first()->text();
    accept();
}

bool PESIMPE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == nome) {
        if (evento->type() == QEvent::FocusIn && FocoDeUsuario(static_cast<QFocusEvent *>(evento))) {
            // Fica amarela desde o primeiro foco, também depois de deixada.
            PintaComFoco(nome);
            // Queued because a mouse press that gives the focus is handled after FocusIn and would
            // undo an immediate selection.
            QMetaObject::invokeMethod(nome, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (evento->type() == QEvent::FocusOut && FocoDeUsuario(static_cast<QFocusEvent *>(evento))) {
            pesquisa();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // Enter pesquisa e leva à lista, no primeiro nome achado; sem nomes,
                // volta à caixa para outra pesquisa.
                RESU->setFocus(Qt::TabFocusReason);
                // setFocus delivers the FocusOut of nome before returning, which runs pesquisa(),
                // so count() already speaks of the new search.
                if (RESU->count() > 0)
                    RESU->setCurrentRow(0);
                else
                    nome->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (objeto == RESU && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
            // Escape is consumed here too; passed on, it would reach QDialog and reject.
            escolhe();
            return true;
        default:
            break;
        }
        // Um caractere escolhe; setas, páginas, Home e End só andam na lista.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            escolhe();
            return true;
        }
    } else if (objeto == RESU->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        escolhe();
        return true;
    }
    // Focus events also end here unconsumed, so nome still does its own focus handling.
    return QDialog::eventFilter(objeto, evento);
}
