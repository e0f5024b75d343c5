#pragma once
#include <QDialog>
#include <QLineEdit>

class terminal;

// "Remove Item": apaga do cartão aberto no terminal os itens com o número digitado,
// um por um depois da confirmação, e refaz a lista do terminal. Fecha-se depois de uma
// tentativa.
class REMOVE : public QDialog {
    Q_OBJECT
public:
    REMOVE(terminal &terminal, QWidget *pai = nullptr);

    QLineEdit *a1;      // "Número:"
    QLineEdit *VENDA;   // fora da área visível: "1" quando algo foi apagado

    void RemoveItemCartao();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    terminal &terminal_;
    bool terminou_ = false;
};
