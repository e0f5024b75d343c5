#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// "Pesquisa": acha os clientes cujo nome contém o texto digitado e devolve o nome
// escolhido à busca por cliente.
class PESCLI : public QDialog {
    Q_OBJECT
public:
    explicit PESCLI(QWidget *pai = nullptr);

    QLineEdit *NOME;
    QListWidget *RESU;
    QPushButton *Command1;   // "VOLTA"
    QLineEdit *Text1;        // a caixa da devolução, fora da área visível

    void pesquisa();

signals:
    // O nome devolvido (vazio quando nada estava selecionado); a janela fecha aceita.
    void nomeEscolhido(const QString &nome);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void escolhe();
    void devolve();
};
