#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

// "Lembrete de backup", mostrado na saída do programa quando a data do lembrete
// chegou. Gravar um novo lembrete encerra o programa ali mesmo (e a janela aceita);
// "Volta" e o fechar só fecham a janela.
class avisabac : public QDialog {
    Q_OBJECT
public:
    explicit avisabac(QWidget *pai = nullptr);

private:
    void GravaLembrete();

    QComboBox *a1;
    QPushButton *Command1;
    QPushButton *Command5;
};
