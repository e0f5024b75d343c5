#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

// "Cartões de Atendimento": o cadastro dos números dos cartões de atendimento.
class cartao : public QDialog {
    Q_OBJECT
public:
    explicit cartao(QWidget *pai = nullptr);

    QLineEdit *A1;           // número: "Código ou código de barras"
    QTableWidget *Grid1;     // os números cadastrados
    QMenuBar *menu;
    QPushButton *botaoGrava;
    QPushButton *botaoNovo;
    QPushButton *botaoApaga;
    QPushButton *botaoVolta;

    void GravaCartao();
    void ListaCartoes();
    void ApagaCartao();

private:
    void preencheLista();
    void escolheDaLista(int linha);
};
