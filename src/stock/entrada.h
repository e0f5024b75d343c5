#pragma once
#include "registers/janelacadastro.h"
#include "stock/moviconsultas.h"
#include "stock/movimento.h"

class CaixaValor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Abre a janela de movimentação do estoque, modal sobre o pai.
void AbreEntrada(QWidget *pai);

// "Movimentação do Estoque (Entrada ou Saída)": um documento de entrada ou de saída de
// produtos, digitado linha a linha.
class ENTRADA : public JanelaCadastro {
    Q_OBJECT
public:
    explicit ENTRADA(QWidget *pai = nullptr);

    // O que as janelas abertas sobre esta leem: o cabeçalho, a grade e os totais como
    // estão na tela, e o número do documento.
    DocumentoMovimento documento() const;
    QString numeroDocumento() const;

    void NovoDocumento();
    void grava();
    void apaga();
    void relatorios();
    void lanca();

    QComboBox *a1;
    QLineEdit *a2;
    QLineEdit *A3;
    QComboBox *A4;
    QLineEdit *A5;
    QLineEdit *A6;
    QComboBox *A7;
    QComboBox *A8;
    QLabel *A9;
    QComboBox *A10;
    CaixaValor *A11;
    CaixaValor *A12;
    QLineEdit *VL;
    QPushButton *Command2;
    QPushButton *Command9;
    CaixaValor *T3;
    QLabel *T1;
    QLabel *T2;
    QLabel *T4;
    QTableWidget *Grid1;
    QPushButton *Command16;
    QPushButton *Command4;
    QPushButton *Command11;
    QPushButton *Command7;
    QPushButton *Command3;

protected:
    void aoEntrar(QWidget *campo) override;
    void aoSair(QWidget *campo) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaDocumento();
    void buscaFornecedor();
    void buscaPorCodigo();
    void buscaPorDescricao();
    void listaDescricoes();
    void limpaLinha();
    void removeLinha(int linha);
    void poeTotal(QLabel *total, const QString &texto);
    void mostraProduto(const ProdutoMovimento &p);

    bool quantidadeDeVolta_ = false;   // a quantidade ganhou o foco com a ativação da janela
};
