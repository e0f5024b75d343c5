#pragma once
#include "account_reports/janelafiltro.h"

#include <QRadioButton>

// "Impressão" por período: as contas a pagar, a receber, pagas e recebidas e as a
// receber agrupadas por cliente, escolhidas pelo título em TT e pela ordem marcada.
class IMPECON2 : public JanelaFiltroConta {
    Q_OBJECT
public:
    explicit IMPECON2(QWidget *pai = nullptr);

    QRadioButton *T1;   // "Ordem de Vencimento."
    QRadioButton *T2;   // "Ordem de Emissão."
    QRadioButton *T3;   // "Ordem de Operação.", fora da área visível
    QPushButton *SSCommand7;   // "&Imprime"
    QPushButton *SSCommand3;   // "&Seleciona"
    QPushButton *SSCommand5;   // "&Volta"

    void imprime() override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool ativada_ = false;
};
