#pragma once
#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// "Suporte On-Line": abre a página de suporte no navegador da área de trabalho.
// Não modal e uma só: mostrá-la de novo traz a mesma janela para a frente.
class msn : public QDialog {
    Q_OBJECT
public:
    explicit msn(QWidget *pai = nullptr);
    // O que se faz a cada abertura: o meio da tela, o estado normal.
    void carrega();

    QLineEdit *Text2;        // o endereço da página (oculto)
    QPushButton *Command1;   // abre a página

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void conecta();
};

// "03- Atendimento": mostra a janela de suporte, ou traz para a frente a que já está aberta.
msn *MostraMsn(QWidget *pai);
