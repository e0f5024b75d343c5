#pragma once
#include "account_reports/janelafiltro.h"

#include <QComboBox>
#include <QRadioButton>

#include <optional>

// "Impressão" por período e plano de contas: contas a pagar, a receber, pagas e
// recebidas de um plano, em ordem de vencimento, emissão ou operação.
class IMPECON3 : public JanelaFiltroConta {
    Q_OBJECT
public:
    explicit IMPECON3(QWidget *pai = nullptr);

    QComboBox *a1;      // "SELECIONE O PLANO DE CONTAS:"
    QRadioButton *T1;   // "Ordem de Vencimento."
    QRadioButton *T2;   // "Ordem de Emissão."
    QRadioButton *T3;   // "Ordem de Operação."
    QPushButton *SSCommand7;   // "&Imprime"
    QPushButton *SSCommand1;   // "&Seleciona"
    QPushButton *SSCommand5;   // "&Volta"

    void imprime() override;
};

// Os nomes dos planos de contas, em ordem de nome; nada quando C6.Mdb não se leu até o fim.
std::optional<QStringList> PlanosDeContas();
