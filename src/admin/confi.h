#pragma once
#include "common/falhadebusca.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class QMenuBar;

// "Dados do cupom não fiscal": o cabeçalho e o rodapé do cupom, quando e em que
// impressora se imprime, a gaveta e os dígitos da balança. Gravar encerra o programa:
// a janela de venda só lê estes dados ao abrir.
class CONFI : public QDialog {
    Q_OBJECT
public:
    explicit CONFI(QWidget *pai = nullptr);

    QLineEdit *A1;       // nome do estabelecimento (desabilitado)
    QLineEdit *A2;
    QLineEdit *A3;
    QLineEdit *a6;
    QLineEdit *A4;
    QComboBox *A5;       // momento da impressão
    QComboBox *Combo1;   // tipo de impressora
    QComboBox *Combo2;   // modelo da gaveta
    QLineEdit *A10;      // dígitos da balança, um caractere
    QPushButton *Command16;   // grava
    QPushButton *Command3;    // volta
    QMenuBar *menu;

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void carrega();
    void aplicaImpressoraPagina();
    void GravaDadosCupom();

    FalhaDeBusca leitura_;   // os dados do cupom não se leram: nada se grava
};
