#pragma once
#include "registers/fichas.h"
#include "registers/janelacadastro.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A janela de fornecedores "Cadastro - Fornecedores".
class Cadafor : public JanelaCadastro {
    Q_OBJECT
public:
    explicit Cadafor(QWidget *pai = nullptr);

private:
    void grava();
    void limpa();
    void altera();
    void apaga();
    void buscaPorNome();

    void LimpaCadastro();
    // Esvazia os campos do fornecedor (não o nome nem o código).
    void LimpaCampos();
    bool CarregaNomes();   // falso quando os nomes não se leram (uma caixa já disse)
    void ProximoCodigo();
    void MostraFornecedor(const Ficha &fornecedor);
    Ficha fichaDaTela() const;
    void mostraRecusa(const ResultadoFicha &r);

    void aoEntrar(QWidget *campo) override;
    void aoSair(QWidget *campo) override;

    QComboBox *A1;
    QLineEdit *A6;
    QLineEdit *A7;
    QLineEdit *A8;
    QLineEdit *A9;
    QComboBox *A10;
    QLineEdit *A11;
    QLineEdit *A12;
    QLineEdit *A13;
    QLineEdit *A14;
    QLineEdit *A16;
    QLineEdit *A24;
    QLineEdit *A25;
    QLineEdit *A26;
    QLineEdit *A27;
    QPlainTextEdit *A30;
    QLineEdit *Codigo;
    QPushButton *Command16;
    QPushButton *Command4;
    QPushButton *Command27;
    QPushButton *Command11;
    QPushButton *Command3;
};
