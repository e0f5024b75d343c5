#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include "common/gradepaginada.h"

// "Busca Contas Pagas ou Recebidas": as contas baixadas de um tipo por vencimento, com
// os totais do valor e do valor da operação; apaga todas as baixadas.
class CONBX : public QDialog {
    Q_OBJECT
public:
    explicit CONBX(QWidget *pai = nullptr);

    QComboBox *A26;     // "CONTAS PAGAS" / "CONTAS RECEBIDAS"
    QLineEdit *A2;
    QLineEdit *A3;
    QPushButton *Apaga;   // "&Apaga"
    QPushButton *Volta;   // "&Volta"
    QLineEdit *D11;       // total dos valores
    QLineEdit *D12;       // total pago ou recebido
    GradePaginada *Grid1;

    void busca();
    void apagaBaixadas();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
};
