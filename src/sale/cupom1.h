#pragma once
#include "data/moeda.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// "Produto não cadastrado": pede o preço de um código sem produto. Aceita só com um
// preço diferente de zero; fechada de outro jeito (sem preço) não devolve nada.
class cupom1 : public QDialog {
    Q_OBJECT
public:
    explicit cupom1(QWidget *pai = nullptr);
    Moeda preco() const { return preco_; }

    void done(int r) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void precoDeixado();

    QLabel *Label1;
    QLineEdit *A5;
    QLineEdit *oculto;   // fora da área visível: recebe o foco quando Enter sai do preço
    Moeda preco_;
    bool fechando_ = false;
};
