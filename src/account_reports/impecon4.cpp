/*
 * Filters account reports by period and client. The name is typed or brought from PESIMPE by
 * busca, and imprime passes it to imprimeCom without an order, as this window has no order
 * options. The dates, buttons and printing come from JanelaFiltroConta.
 */
#include "account_reports/impecon4.h"

#include "account_reports/pesimpe.h"
#include "common/campos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"

IMPECON4::IMPECON4(QWidget *pai)
    : JanelaFiltroConta(pai, 4560, 1740,
                        QStringLiteral("DIGITE A DATA INICIAL,FINAL O NOME DO CLIENTE E CLIQUE NO BOTÃO IMPRIME."),
                        [] { return InicioPadrao; })
{
    SSCommand7 = botaoImprime;
    SSCommand1 = botaoSeleciona;
    SSCommand5 = botaoVolta;

    legenda(QStringLiteral("SELECIONE O CLIENTE:"), 240, 870, 3200);
    a1 = new QLineEdit(quadro());
    a1->setObjectName(QStringLiteral("a1"));
    PoeEmTwips(a1, 240, 1110, 4900, 315);
    PintaSemFoco(a1);
    SSCommand2 = BotaoDaBarra(quadro(), QStringLiteral("&Busca"), 5280);
    // Replaces the toolbar size from BotaoDaBarra, so the button fits beside the name box, which
    // ends at 240 + 4900 = 5140.
    PoeEmTwips(SSCommand2, 5280, 1080, 1200, 375);

    acompanha(a2, true);
    acompanha(A3, true);
    acompanha(a1, true);
    // "&Busca" comes last in the tab order although it stands beside the name.
    ordemDeTab({a2, A3, a1, SSCommand5, SSCommand1, SSCommand7, SSCommand2});
    connect(SSCommand2, &QPushButton::clicked, this, &IMPECON4::busca);
    PoeNoLugarDesenhado(this, 2400, 1500);
    Ampulheta::desliga();
    a2->setFocus(Qt::OtherFocusReason);
}

void IMPECON4::imprime()
{
    // Um nome só de brancos não é vazio: vale como foi digitado.
    if (a1->text().isEmpty()) {
        Mensagens::mostra(QStringLiteral("Selecione o Cliente."));
        FocaDepois(a1);
        return;
    }
    // nullopt tells the report that no order was chosen.
    imprimeCom(RelatoriosPorCliente(), std::nullopt, FiltroConta::cliente(a1->text()));
}

// The choice is read after the picker closes, while the object still exists. Without one, the name
// already typed and the focus stay untouched.
void IMPECON4::busca()
{
    PESIMPE picker(this);
    Janelas::abre(picker);
    if (const auto nome = picker.escolhido()) {
        a1->setText(*nome);
        a1->setFocus(Qt::OtherFocusReason);
    }
}
