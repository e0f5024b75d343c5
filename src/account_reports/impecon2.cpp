#include "account_reports/impecon2.h"

#include "common/campos.h"
#include "common/formatos.h"
#include "common/tela.h"
#include "platform/relogio.h"

#include <QFrame>
#include <QShowEvent>

IMPECON2::IMPECON2(QWidget *pai)
    : JanelaFiltroConta(pai, 3900, 1080, QStringLiteral("DIGITE A DATA INICIAL E FINAL E CLIQUE NO BOTÃO IMPRIME."),
                        [] { return DataBr(Relogio::hoje()); })
{
    SSCommand7 = botaoImprime;
    SSCommand3 = botaoSeleciona;
    SSCommand5 = botaoVolta;
    T1 = opcao(QStringLiteral("Ordem de Vencimento."), 180);
    T2 = opcao(QStringLiteral("Ordem de Emissão."), 540);
    // A terceira ordem fica abaixo da borda da janela: só as duas primeiras se veem.
    T3 = opcao(QStringLiteral("Ordem de Operação."), 1500);
    T1->setChecked(true);

    acompanha(a2, false);
    acompanha(A3, false);
    ordemDeTab({a2, A3, T1, T2, T3, SSCommand7, SSCommand3, SSCommand5});
    CentraForm(this);
}

void IMPECON2::showEvent(QShowEvent *evento)
{
    JanelaFiltroConta::showEvent(evento);
    if (ativada_ || evento->spontaneous())
        return;
    // Cada abertura propõe o dia de hoje nas duas caixas.
    ativada_ = true;
    Ampulheta::desliga();
    a2->setText(DataBr(Relogio::hoje()));
    A3->setText(DataBr(Relogio::hoje()));
    a2->setFocus(Qt::OtherFocusReason);
}

void IMPECON2::imprime() { imprimeCom(RelatoriosPorPeriodo(), OrdemMarcada(T1, T2, T3), {}); }
