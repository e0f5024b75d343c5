#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// "Senha": pede a senha de uma área da retaguarda e, quando confere, abre a janela
// da área por cima de si e fecha-se quando ela fecha.
class SENHA2 : public QDialog {
    Q_OBJECT
public:
    explicit SENHA2(QWidget *pai = nullptr);

    QLineEdit *NN;         // oculto: a coluna da área ("A2", "A10"...), escrita por quem abre
    QLineEdit *Text1;      // a senha digitada
    QPushButton *Command1; // "&OK "
    QPushButton *Command2; // "&VOLTA"

protected:
    void showEvent(QShowEvent *e) override;

private:
    void confere();
};
