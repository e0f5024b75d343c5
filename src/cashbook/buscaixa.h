#pragma once
#include "common/gradepaginada.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

// "Busca - Caixa": os lançamentos de um período (ou de um período e um plano) e a
// posição do caixa no último dia; daqui se zera o movimento.
class BUSCAIXA : public QDialog {
    Q_OBJECT
public:
    explicit BUSCAIXA(QWidget *pai = nullptr);

    QLineEdit *A2;           // "DATA INICIAL:"
    QLineEdit *A3;           // "DATA FINAL:"
    QComboBox *Combo1;       // "PLANO DE CONTAS:"
    QPushButton *SSCommand1; // "&Volta"
    GradePaginada *Grid1;
    QLineEdit *A7;           // "DEBITO:"
    QLineEdit *A8;           // "CRÉDITO:"
    QLineEdit *A9;           // "TOTAL:"
    QPushButton *Command1;   // "> APAGA TODAS AS VENDAS"

    // A busca por data (sem plano) ou por plano.
    void BuscaLancamentos(const std::optional<QString> &plano);
};
