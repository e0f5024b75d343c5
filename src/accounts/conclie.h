#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include "common/gradepaginada.h"

// "Busca por Cliente": as contas em aberto de um nome num período, a pagar e a receber
// juntas, com os dois totais.
class CONCLIE : public QDialog {
    Q_OBJECT
public:
    explicit CONCLIE(QWidget *pai = nullptr);

    QLineEdit *A2;
    QLineEdit *A3;
    QLineEdit *D9;            // o nome
    QPushButton *SSCommand2;  // "&Volta"
    QPushButton *SSCommand1;  // "&Busca"
    QLineEdit *D11;           // total a pagar
    QLineEdit *D12;           // total a receber
    GradePaginada *Grid1;

    void lista();
    void busca();
    // O nome escolhido no seletor de clientes: vai para D9, que recebe o foco.
    void recebeNome(const QString &nome);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
};
