#pragma once
#include "common/relatorio.h"
#include "stock/movimento.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Impressão": os relatórios e as etiquetas da movimentação do estoque. Lê o documento
// da janela de movimentação no momento de imprimir, gravado ou não.
class IMPEMOVI : public QDialog {
    Q_OBJECT
public:
    using LeMovimento = std::function<DocumentoMovimento()>;
    explicit IMPEMOVI(LeMovimento movimento, QWidget *pai = nullptr);

    QComboBox *a1;
    QLineEdit *a2;             // "DATA INICIAL"
    QLineEdit *A3;             // "DATA FINAL:"
    QPushButton *SSCommand7;   // "&Imprime"
    QPushButton *SSCommand1;   // "&Seleciona"
    QPushButton *SSCommand5;   // "&Volta"
    ControleRelatorio Report1 {Destino::Tela};

    void imprime();
    void Movimento_Atual();
    void Movimento_Fornecedor();
    void Etiquetas_Movimento();
    void Movimento_validade();

private:
    LeMovimento movimento_;
};
