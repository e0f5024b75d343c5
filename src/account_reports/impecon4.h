#pragma once
#include "account_reports/janelafiltro.h"

// "Impressão" por período e cliente: as contas de um cliente ou fornecedor cujo
// vencimento está no período; o nome é digitado ou escolhido em PESIMPE.
class IMPECON4 : public JanelaFiltroConta {
    Q_OBJECT
public:
    explicit IMPECON4(QWidget *pai = nullptr);

    QLineEdit *a1;             // "SELECIONE O CLIENTE:"
    QPushButton *SSCommand2;   // "&Busca"
    QPushButton *SSCommand7;   // "&Imprime"
    QPushButton *SSCommand1;   // "&Seleciona"
    QPushButton *SSCommand5;   // "&Volta"

    void imprime() override;
    void busca();
};
