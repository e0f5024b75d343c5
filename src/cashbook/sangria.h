#pragma once
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

// "Sangria": dinheiro tirado da gaveta do caixa, lançado no livro caixa como um débito.
class sangria : public QDialog {
    Q_OBJECT
public:
    // caixa: o caixa da janela de venda ("Cx1".."Cx5").
    explicit sangria(const QString &caixa, QWidget *pai = nullptr);

    QLabel *nome;             // "Operador:"
    QLabel *DT;               // a data de hoje
    QLabel *HR;               // a hora em que a janela abriu
    QLineEdit *A5;            // "Valor R$:"
    QLineEdit *A8;            // "Senha:"
    QPushButton *Command16;   // grava
    QPushButton *Command3;    // volta
    QMenuBar *menu;
    QAction *dfdf;            // "Grava   "
    QAction *dfdfd;           // "Volta"

    void Grava();

private:
    QString caixa_;
};
