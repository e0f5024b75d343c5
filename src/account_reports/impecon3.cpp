/*
 * Filters account reports by period and chart-of-accounts entry. The constructor adds an editable
 * list of plans and three order options to the frame of JanelaFiltroConta, which supplies the
 * dates, buttons and printing. imprime insists on a plan, then passes it with the marked order to
 * imprimeCom.
 */
#include "account_reports/impecon3.h"

#include "common/alternaopcao.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/relogio.h"

// Names that differ only in case compare equal under IGNORACASO; rowid then keeps their order
// stable.
std::optional<QStringList> PlanosDeContas()
{
    Banco b = AbreArquivo(Arquivo::C6);
    return LeTextos(b, QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE IGNORACASO, rowid"));
}

IMPECON3::IMPECON3(QWidget *pai)
    : JanelaFiltroConta(pai, 4560, 1740,
                        QStringLiteral("DIGITE A DATA INICIAL,FINAL O PLANO DE CONTAS E CLIQUE NO BOTÃO IMPRIME."),
                        [] { return DataBr(Relogio::hoje()); })
{
    SSCommand7 = botaoImprime;
    SSCommand1 = botaoSeleciona;
    SSCommand5 = botaoVolta;

    legenda(QStringLiteral("SELECIONE O PLANO DE CONTAS:"), 240, 870, 3200);
    a1 = new QComboBox(quadro());
    a1->setObjectName(QStringLiteral("a1"));
    a1->setEditable(true);
    // The default policy would add typed text to the list on Enter.
    a1->setInsertPolicy(QComboBox::NoInsert);
    a1->setCompleter(nullptr);   // o texto digitado não se completa
    a1->setMaxVisibleItems(15);
    PoeEmTwips(a1, 240, 1110, 2960, 315);
    // Um plano sem nome dá uma entrada vazia; a lista lida só até uma página danificada não
    // passa pela lista inteira.
    AcrescentaNomes(a1, PlanosDeContas());
    // Filling the list selects its first plan; index and text are both cleared so that imprime can
    // notice that none was chosen.
    a1->setCurrentIndex(-1);
    a1->setEditText(QString());
    InstalaEnterTab(a1);

    T1 = opcao(QStringLiteral("Ordem de Vencimento."), 390);
    T2 = opcao(QStringLiteral("Ordem de Emissão."), 750);
    T3 = opcao(QStringLiteral("Ordem de Operação."), 1110);
    // The options share the frame as parent, so Qt keeps them exclusive; starting with one marked
    // gives OrdemMarcada an order to return.
    T1->setChecked(true);

    acompanha(a2, true);
    acompanha(A3, true);
    acompanha(a1, true);
    // Sets the colour for the time before the first focus; CaixaData already did so for the dates.
    PintaSemFoco(a1);
    ordemDeTab({a2, A3, a1, T1, T2, T3, SSCommand7, SSCommand1, SSCommand5});
    PoeNoLugarDesenhado(this, 2400, 1500);
    a2->setFocus(Qt::OtherFocusReason);
}

// The text counts, not the list index, so a typed name absent from the list is passed on as it is.
void IMPECON3::imprime()
{
    const QString plano = a1->currentText();
    if (plano.isEmpty()) {
        Mensagens::mostra(QStringLiteral("Selecione o Plano de Contas."));
        FocaDepois(a1);
        return;
    }
    imprimeCom(RelatoriosPorPlano(), OrdemMarcada(T1, T2, T3), FiltroConta::plano(plano));
}
