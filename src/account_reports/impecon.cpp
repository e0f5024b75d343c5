/*
 * Shows the menu of account reports and sends each choice to one of three filter windows. The
 * table in EntradasMenuContas feeds both the list and confirma, which finds the chosen entry by
 * its position, writes its title into the window's TT and opens it. From there the title travels
 * with the print request made by JanelaFiltroConta. Whenever a filter window closes, ativa puts
 * the user back on the open list, ready for another report.
 */
#include "account_reports/impecon.h"

#include "account_reports/impecon2.h"
#include "account_reports/impecon3.h"
#include "account_reports/impecon4.h"
#include "account_reports/janelafiltro.h"
#include "common/campos.h"
#include "common/janelas.h"
#include "common/preparajanela.h"
#include "common/tela.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>

// The order here is the order of the list, and confirma uses the list index to look up the entry.
// The title is more than a caption: imprimeCom passes the text of TT on together with the window's
// report table, so changing its wording can change which report is found.
const QList<EntradaMenuContas> &EntradasMenuContas()
{
    using J = JanelaFiltro;
    // Built on the first call and kept, so the references handed out stay valid.
    static const QList<EntradaMenuContas> e = {
        {"CONTAS A PAGAR.", J::Periodo, "RELATÓRIO DE CONTAS A PAGAR"},
        {"CONTAS PAGAS.", J::Periodo, "RELATÓRIO DE CONTAS PAGAS"},
        {"CONTAS A RECEBER.", J::Periodo, "RELATÓRIO DE CONTAS A RECEBER"},
        {"CONTAS A RECEBER AGRUPADA POR CLIENTE.", J::Periodo, "CONTAS A RECEBER AGRUPADA POR CLIENTE."},
        {"CONTAS RECEBIDAS.", J::Periodo, "RELATÓRIO DE CONTAS RECEBIDAS"},
        {"CONTAS A PAGAR POR PLANO DE CONTAS.", J::Plano, "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS"},
        {"CONTAS A RECEBER POR PLANO DE CONTAS.", J::Plano, "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS"},
        {"CONTAS RECEBIDAS POR PLANO DE CONTAS.", J::Plano, "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS"},
        {"CONTAS PAGAS POR PLANO DE CONTAS.", J::Plano, "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS"},
        {"CONTAS A PAGAR POR CLIENTE.", J::Cliente, "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE"},
        {"CONTAS PAGAS POR CLIENTE.", J::Cliente, "RELATÓRIO DE CONTAS PAGAS POR CLIENTE"},
        {"CONTAS A RECEBER POR CLIENTE.", J::Cliente, "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"},
        {"CONTAS RECEBIDAS POR CLIENTE.", J::Cliente, "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE"},
    };
    return e;
}

Impecon::Impecon(QWidget *pai) : QDialog(pai)
{
    PreparaJanela(this, QStringLiteral("Impressão"), 7200, 3420);
    PoeCorFundo(this, CorVB(CorFundoJanela));

    QFrame *barra = BarraImpressao(this, 7200);
    SSCommand5 = BotaoDaBarra(barra, QStringLiteral("&Volta"), 5940);

    auto *quadro = new QFrame(this);
    quadro->setFrameShape(QFrame::Box);
    PoeEmTwips(quadro, 120, 1500, 6960, 1200);
    auto *pergunta = new QLabel(QStringLiteral("Selecione a opção de impressão e tecle [ENTER]:"), quadro);
    pergunta->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(pergunta, 240, 180, 6480, 240);
    Combo1 = new QComboBox(quadro);
    for (const EntradaMenuContas &e : EntradasMenuContas())
        Combo1->addItem(e.entrada);
    // Adding items to an empty combo box selects the first one; -1 undoes that, so nothing can be
    // confirmed before a choice is made.
    Combo1->setCurrentIndex(-1);
    // Equal to the number of entries, so the whole list shows without scrolling.
    Combo1->setMaxVisibleItems(13);
    PoeEmTwips(Combo1, 240, 540, 5160, 360);
    Command1 = BotaoDaBarra(quadro, QStringLiteral("Confirma"), 5520);
    PoeCorFundo(Command1, CorVB(0x0080FFFF));
    // Replaces the toolbar size set by BotaoDaBarra. The list ends at 240 + 5160 = 5400 twips,
    // leaving 120 before this button.
    PoeEmTwips(Command1, 5520, 510, 1320, 420);

    auto *dica = new QLabel(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), this);
    dica->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(dica, 120, 2880, 6960, 300);

    // Sem botão padrão: Enter na lista só fecha a lista aberta.
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, SSCommand5);
    Combo1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &Impecon::confirma);
    MarcaBotaoDeSaida(SSCommand5);
    // Accepts, unlike closing the window, which rejects; AbreRelatoriosContas tells the two apart
    // by this result.
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::accept);
    CentraForm(this);
}

// Spontaneous events come from the window system, for instance on restoring a minimized window,
// and must not reopen the list.
void Impecon::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        ativa();
}

void Impecon::ativa()
{
    Ampulheta::desliga();
    // A janela pode ainda não ter voltado a ser a ativa: o foco que chega com a
    // ativação não abre a lista, então ela é aberta aqui.
    Combo1->setFocus(Qt::OtherFocusReason);
    abreLista();
}

void Impecon::abreLista()
{
    PintaComFoco(Combo1);
    AbreListaDepois(Combo1);
}

// The event is only observed: it still goes to the base class, so the combo box handles its focus
// as usual.
bool Impecon::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Combo1 && evento->type() == QEvent::FocusIn
        && FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
        abreLista();
    return QDialog::eventFilter(objeto, evento);
}

// Does nothing without a choice. Otherwise it builds the filter window on the stack, inside its
// case, so the window exists just while abre runs and each visit starts with fresh fields.
void Impecon::confirma()
{
    const int escolha = Combo1->currentIndex();
    if (escolha < 0)
        return;
    const EntradaMenuContas &e = EntradasMenuContas().at(escolha);
    // Takes the common base class, so one lambda serves the three windows; the title must be in TT
    // before the window opens, since printing reads it from there.
    auto abre = [&](JanelaFiltroConta &janela) {
        janela.TT->setText(e.titulo);
        Janelas::abre(janela);
    };
    switch (e.janela) {
    case JanelaFiltro::Periodo: {
        IMPECON2 j(this);
        abre(j);
        break;
    }
    case JanelaFiltro::Plano: {
        IMPECON3 j(this);
        abre(j);
        break;
    }
    case JanelaFiltro::Cliente: {
        IMPECON4 j(this);
        abre(j);
        break;
    }
    }
    // Reached however the filter window was closed, printed or not.
    ativa();
}

// The hourglass goes on before the menu is built, and ativa turns it off once the menu shows. pai
// may be null: the menu then has no parent and no focus is returned.
void AbreRelatoriosContas(QWidget *pai)
{
    Ampulheta::liga();
    Impecon menu(pai);
    const int saida = Janelas::abre(menu);
    Ampulheta::desliga();
    // "&Volta" devolve o foco à lista de tipos da janela de contas; o fechar da janela não.
    if (saida == QDialog::Accepted && pai)
        if (auto *d1 = pai->findChild<QWidget *>(QStringLiteral("D1")))
            d1->setFocus(Qt::OtherFocusReason);
}
