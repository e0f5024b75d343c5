#pragma once
#include "data/moeda.h"
#include "registers/fichas.h"
#include "registers/janelacadastro.h"

class CaixaValor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class VendaAtual;

// De onde a janela de clientes foi aberta. Pela venda (F7) não se pediu senha: gravar,
// alterar, apagar e imprimir pedem a senha da área de clientes quando há uma.
enum class OrigemCadastro { Retaguarda, Venda };

// A janela de clientes "Cadastro - Clientes".
class Cadastro : public JanelaCadastro {
    Q_OBJECT
public:
    Cadastro(VendaAtual *venda, OrigemCadastro origem, QWidget *pai = nullptr);

    // O código do cliente na tela, ou o próximo proposto (a janela de relatórios o lê).
    QString codigoNaTela() const;

private:
    void grava();
    void limpa();
    void altera();
    void apaga();
    void imprime();
    void buscaPorNome();
    void buscaPorTelefone();
    void mandaParaEntrega();
    // Abre a janela de relatórios do cadastro.
    void abreImpe();

    void LimpaCadastro();
    // Esvazia os campos do cliente (não o nome, o código nem o saldo).
    void LimpaCampos();
    bool CarregaNomes();   // falso quando os nomes não se leram (uma caixa já disse)
    void ProximoCodigo();
    void MostraCliente(const Ficha &cliente);
    Ficha fichaDaTela() const;
    bool autorizado();
    void mostraRecusa(const ResultadoFicha &r);

    void aoEntrar(QWidget *campo) override;
    void aoSair(QWidget *campo) override;
    bool teclaDaJanela(QKeyEvent *tecla) override;

    VendaAtual *venda_;
    OrigemCadastro origem_;

    QLineEdit *A12;
    QComboBox *A1;
    QPushButton *Command2;
    QLineEdit *A2;
    QLineEdit *A3;
    CaixaValor *A4;
    QLineEdit *A7;
    QLineEdit *A8;
    QLineEdit *A9;
    QComboBox *A10;
    QLineEdit *A11;
    QLineEdit *A13;
    QLineEdit *A14;
    QLineEdit *A15;
    QLineEdit *A16;
    CaixaValor *A5;
    QLineEdit *A21;
    QLineEdit *A22;
    QLineEdit *A23;
    QLineEdit *A24;
    QLineEdit *A25;
    QLineEdit *A26;
    QLineEdit *A27;
    QLineEdit *A28;
    QLineEdit *A29;
    QPlainTextEdit *A30;
    QLineEdit *A6;
    QCheckBox *A17;
    QCheckBox *A18;
    QCheckBox *A19;
    QCheckBox *A20;
    QLineEdit *Codigo;
    QLabel *A31;
    QPushButton *Command16;
    QPushButton *Command4;
    QPushButton *Command27;
    QPushButton *Command11;
    QPushButton *Command7;
    QPushButton *Command3;
    QPushButton *Command1;
};

// F7 da janela de venda: a janela de clientes aberta pela venda.
void AbreClientesDaVenda(VendaAtual &venda, QWidget *pai);
