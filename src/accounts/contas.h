#pragma once
#include "accounts/conta.h"
#include "accounts/listas.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

// "Contas a pagar e receber": a entrada de uma conta e o centro da área de contas.
class Contas : public QDialog {
    Q_OBJECT
public:
    explicit Contas(QWidget *pai = nullptr);

    QComboBox *D1;       // operação
    QLineEdit *D2;       // emissão
    QLineEdit *D3;       // vencimento
    QPushButton *Command3;   // calendário
    QLineEdit *D4;       // nº doc.
    QLineEdit *D5;       // valor
    QComboBox *D7;       // tipo
    QPushButton *Image1;
    QComboBox *D6;       // histórico
    QPushButton *Image2;
    QComboBox *D8;       // plano de contas
    QPushButton *Image3;
    QComboBox *D9;       // cliente ou fornecedor
    QLineEdit *D10;      // telefone
    QTableWidget *Grid1; // contas que vencem hoje
    QLineEdit *D11;      // total da lista
    QLineEdit *BARRA;    // a linha de dica
    QLabel *NOME;        // nome da empresa
    QLineEdit *NN;       // código da conta na tela

    QPushButton *Command16;  // "Grava "
    QPushButton *Command4;   // "Limpa  "
    QPushButton *Command8;   // "Relança"
    QPushButton *Command24;  // "Carteira"
    QPushButton *Command23;  // "Pesquisa"
    QPushButton *Command7;   // "Relatórios"
    QPushButton *Command2;   // "Volta"
    QMenuBar *menu;

    void Limpa();
    void GravaConta();
    void RelancaConta();
    void ListaVencimentosHoje();
    void CarregaConta();
    void ListaNomesPessoa();

    // A lista (D8, D7 ou D6) que o editor de nomes mantém.
    QComboBox *listaDe(ListaConta lista) const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void montaCampos(QWidget *corpo);
    void montaBotoes(QWidget *corpo);
    void carrega();
    void mostraConta(const Conta &c);
    void abreCalendario();
    void abreEditor(ListaConta lista);
    void pesquisa();
    void abreCarteira();
    void abreRelatorios();
    // O campo com o foco conclui a saída antes de um comando do menu.
    void concluiCampo(QPushButton *botao);
    void entra(QWidget *campo);
    void sai(QWidget *campo);
    QList<QWidget *> camposComCor() const;
    // O valor mostra duas casas e guarda as quatro digitadas (ou lidas): o valor exato
    // vale enquanto o campo mostra o seu texto.
    void poeValor(Moeda valor);
    std::optional<Moeda> valorDigitado() const;
    QString valorMostrado_;
    Moeda valorExato_;
};
