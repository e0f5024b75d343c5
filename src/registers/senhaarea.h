#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// A senha de uma área pedida para uma ação (não abre janela nenhuma): a mesma conferência
// da senha de área da retaguarda. Fecha aceita só com a senha certa; "&VOLTA" desiste.
class SenhaArea : public QDialog {
    Q_OBJECT
public:
    explicit SenhaArea(const QString &campo, QWidget *pai = nullptr);

private:
    void confere();

    QString campo_;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
};

// Verdadeiro quando a área está livre ou quando a senha digitada confere. Uma área que
// não se pode ler fica fechada.
bool AutorizaArea(const QString &campo, QWidget *pai);
