#pragma once
#include "common/falhadebusca.h"
#include "stock/produto.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

class GradeLista;

// "Estoque - Cadastro de produtos": o cadastro de produtos (página "01- Cadastro") e a
// listagem dos produtos (página "02- Pesquisa").
class ESTOQUE : public QDialog {
    Q_OBJECT
public:
    explicit ESTOQUE(QWidget *pai = nullptr);

    // Barra de botões, da esquerda para a direita.
    QPushButton *Command16, *Command1, *Command27, *Command11, *Command5, *Command23, *Command3;
    QLabel *NR1;
    QMenuBar *menu;
    QAction *asd, *df, *fg, *gh, *hj, *jk, *kl;
    QTabWidget *SSTab1;

    // "01- Cadastro"
    QLineEdit *A1, *A2, *A9, *A36, *A18, *A21, *A24, *A35;
    QComboBox *A4, *A8, *A20, *A6;
    QPushButton *Command2, *Command9, *Command15, *Command4;

    // "02- Pesquisa"
    QLabel *Label1, *NR;
    QComboBox *Combo1;
    QPushButton *Command6, *Command7;
    QTableView *Grid1;
    GradeLista *grade;

    // Limpa o formulário e propõe o próximo código.
    void Limpa();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaBarra();
    void montaCadastro(QWidget *pagina);
    void montaPesquisa(QWidget *pagina);
    void carrega();

    void grava();
    void altera();
    void gravaProduto(bool alteracao);
    void apaga();
    void limpaEFoca();
    void abreEntrada();
    void abrePesquisa();

    // O produto achado pela coluna vem para o formulário; nada muda quando não há.
    void buscaEMostra(ColunaBusca coluna, const QString &valor);
    // Sobre a falha da procura nomeia o arquivo e dá verdadeiro; até uma procura que se
    // leia, gravar e alterar são recusados (o produto pode existir).
    bool avisaSeBuscaFalhou(const ProdutoBuscado &b);
    void saiCodigo();
    void saiCodigoBarra();
    void entraDescricao();
    void saiDescricao();
    void saiMargem();
    void saiValor(QLineEdit *campo, bool estoque);
    void listaDescricoes();

    void listaProdutos(bool porDivisao);
    void escolheDaGrade(const QModelIndex &indice);

    void mostraProduto(const Produto &p);
    // Passos comuns de gravar e alterar: zera os vazios e confere código e descrição.
    bool conferePraGravar();
    // O produto como o formulário mostra; nada (e o foco no campo) quando um valor não é número.
    bool leFormulario(Produto &p);
    void mostraContagem();

    // O texto de cada campo de número como o último produto carregado o mostrou.
    QHash<const QLineEdit *, QString> lidos_;
    FalhaDeBusca buscaFalhou_;
};
