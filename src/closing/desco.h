#pragma once
#include "closing/desconto.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Desconto no Total": um percentual sobre o valor a pagar, com a senha do gerente.
// Abre no lugar em que foi desenhada, não no meio da tela.
class desco : public QDialog {
    Q_OBJECT
public:
    // valorCompra: o valor a pagar atual da janela de fechamento.
    explicit desco(const QString &valorCompra, QWidget *parent = nullptr);

    // O desconto confirmado com a senha certa; nada quando voltou ou a senha não serviu.
    std::optional<Desconto> confirmado() const { return confirmado_; }

    QLineEdit *a1;    // senha do gerente
    QLabel *VC;       // valor da compra
    QLineEdit *a2;    // percentual
    QLabel *VD;       // valor do desconto
    QLabel *VP;       // valor a pagar
    QPushButton *Confirma;
    QPushButton *Volta;

private:
    // Falso quando o percentual não é de 0 a 100: mostrou "Valor inválido.".
    bool calcula();
    void confirma();

    std::optional<Desconto> confirmado_;
};
