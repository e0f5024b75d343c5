#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include "common/gradepaginada.h"

// "Busca por Plano de Contas": as contas de um plano, de um tipo e situação, por vencimento.
class BUSPLA : public QDialog {
    Q_OBJECT
public:
    explicit BUSPLA(QWidget *pai = nullptr);

    QLineEdit *A2;
    QLineEdit *A3;
    QComboBox *D6;     // "A PAGAR", "A RECEBER", "PAGAS", "RECEBIDAS"
    QComboBox *D8;     // plano de contas
    QPushButton *SSCommand2;   // "&Volta"
    GradePaginada *Grid1;
    QLineEdit *D12;    // total

    void BuscaPorPlano();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
};
