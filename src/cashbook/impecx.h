#pragma once
#include "common/relatorio.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

class CAIXA;

// "Impressão": o relatório do livro caixa de um período, numa de quatro opções. O
// plano da opção por plano vem da janela do caixa.
class Impecx : public QDialog {
    Q_OBJECT
public:
    Impecx(CAIXA &caixa, QWidget *pai = nullptr);

    QLabel *Label1;
    QLineEdit *A2;             // "DATA INICIAL"
    QLineEdit *A3;             // "DATA FINAL:"
    QComboBox *Combo1;         // "OPÇÃO:"
    QToolButton *SSCommand7;   // "&Imprime"
    QToolButton *SSCommand1;   // "&Seleciona"
    QToolButton *SSCommand5;   // "&Volta"
    ControleRelatorio Report1{Destino::Tela};

    void Imprime();

private:
    CAIXA &caixa_;
};
