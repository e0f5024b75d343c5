#pragma once
#include "common/paineis.h"
#include "data/moeda.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

class ModeloGrade;

// "Terminal de Atendimento": abre um cartão pelo número e lança produtos nele. É a
// janela principal do programa TERMINAL, ao lado do programa de venda, nos mesmos
// arquivos de cartões.
class terminal : public QDialog {
    Q_OBJECT
public:
    explicit terminal(QWidget *pai = nullptr);

    QLineEdit *VENDA;        // "F1- Cartão número"
    QLineEdit *A3;           // "F2- Quantidade"
    QLineEdit *a1;           // "F3- Código"
    QLineEdit *Text3;        // "F4- Produto": busca pela descrição
    QTableWidget *Grid1;     // os itens do cartão
    QTableView *DBGrid1;     // os produtos
    ModeloGrade *Data1;      // a lista de produtos de esto.mdb, lida por páginas
    QTableWidget *Grid2;     // "Cartões em uso"
    QLabel *tp;              // situação do cartão aberto
    QLabel *A6;              // "Valor Total"
    QLineEdit *VU;           // preço do produto achado (escondido)
    QLineEdit *ITE;          // número do próximo item (escondido)

    // O que a janela de remoção lê e refaz.
    QString numeroCartao() const { return VENDA->text(); }
    void RefazItens();

    void ListaCartoesEmUso();
    void AbreCartao();
    // Falso quando os itens não puderam ser lidos (o aviso já foi mostrado).
    bool CarregaItensCartao();
    void LancaItemCartao();
    void EscolheProduto(int linha);
    void AbreRemocao();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void preparaCartaoNovo();
    void saiQuantidade();
    void pedeProdutos();
    void recarregaProdutos();
    void acrescentaLinha(const QStringList &colunas);
    void mostraTotal();

    Moeda total_;
    bool recargaPendente_ = false;
    bool listaFalhou_ = false;   // a lista de produtos não se leu e já se disse
    QWidget *colunaDireita_ = nullptr;
    Painel paineis_[4] = {};
};
