#pragma once
#include "common/relatorio.h"
#include "stock/listagemestoque.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

class GradeLista;

// "Busca Estoque": as listagens do estoque, os valores do estoque e as operações em
// massa sobre todos os produtos.
class BUSESTO : public QDialog {
    Q_OBJECT
public:
    explicit BUSESTO(QWidget *pai = nullptr);

    QPushButton *Command7, *Command5;
    QMenuBar *menu;
    QAction *dsfs, *asdas;
    QComboBox *C1;
    ControleRelatorio Report1{Destino::Tela};
    QPushButton *Command1, *Command3, *Command4, *Command2;
    QTableView *Grid1;
    GradeLista *grade;
    QLabel *TL1, *TL2, *TL3, *TL4;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void ver();
    void atualizaSaldos();
    void apagaTodos();
    void zeraEstoque();
    // As duas perguntas, a operação sobre todos os produtos e o fechamento da janela.
    void emMassa(const QString &pergunta, const QString &confirmacao, ResultadoProduto (*operacao)());
    // "Relatórios": ImEsto.rpt sobre esto.mdb com a fórmula do tipo escolhido.
    void imprimeEstoque();
    void mostraSaldos(const SaldosEstoque &s, bool redesenha);
};
