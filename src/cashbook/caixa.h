#pragma once
#include "common/gradepaginada.h"
#include "data/moeda.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

// "Caixa": o livro caixa manual, com os lançamentos do dia, os totais e o saldo geral.
class CAIXA : public QDialog {
    Q_OBJECT
public:
    explicit CAIXA(QWidget *pai = nullptr);

    QLineEdit *a1;        // "DATA:"
    QComboBox *a2;        // "OPERAÇÃO:"
    QLineEdit *A3;        // "Nº DOC.:"
    QComboBox *A4;        // "TIPO:"
    QLineEdit *A5;        // "VALOR:"
    QComboBox *A6;        // "HISTÓRICO/DESCRITIVO:"
    QComboBox *Combo1;    // "PLANO DE CONTAS:"
    GradePaginada *Grid1;
    QLabel *A7;           // "DÉBITOS:"
    QLabel *A8;           // "CRÉDITO:"
    QLabel *A9;           // "SALDO GERAL:"
    QPushButton *Command2;   // "Ver todos"
    QPushButton *Command16, *Command4, *Command11, *Command23, *Command28, *Command7, *Command3;
    QMenuBar *menu;
    QAction *sdf, *fdg, *ghf, *hgj, *jhj, *kjlj, *asdas;

    QString NN;      // o código do lançamento que a janela tem
    QString NOME;    // o nome da empresa
    QString BARRA;   // a dica do campo com o foco

    // Para a janela de impressão: o plano de contas da janela e o foco nele.
    QString textoPlano() const;
    void focaPlano();

    // Enche a lista e os totais: os lançamentos de um dia (ou todos) e o saldo geral
    // de todos (ou só dos datados até 'saldoAte'). Falso quando o livro não pôde ser lido
    // (a lista fica vazia; os totais que não se leram, em branco).
    bool ListaLancamentos(std::optional<QDate> dia, std::optional<QDate> saldoAte);
    void Grava();
    void Apaga();
    void Limpa();
    void VerTodos();
    void Pesquisa();
    void Vendas();
    void Relatorios();
    // Duplo clique na lista: o lançamento da linha atual vai para os campos.
    void Seleciona();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void saiDaData();
    void listaOuAvisa(std::optional<QDate> dia, std::optional<QDate> saldoAte);
    void mostraTotais();
    void montaCampos(QWidget *corpo);
    Moeda debitos_, creditos_, saldo_;
    // A linha da lista tirada pela última seleção (na consulta mostrada), para que o
    // apagamento dela no arquivo não desloque as páginas ainda não lidas.
    int origemSelecionada_ = -1;
    QString chaveSelecionada_;
};
