#pragma once
#include "sale/pesquisaprodutos.h"

#include <QDialog>

class FonteProdutos;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Pesquisa": acha um produto pelo começo da descrição ou por parte do código. Aceita
// com um produto escolhido; escolhido() dá o seu código interno (A1).
class PES : public QDialog {
    Q_OBJECT
public:
    explicit PES(QWidget *pai = nullptr);
    ~PES() override;
    QString escolhido() const { return escolhido_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void buscaPorDescricao();
    // A leitura que falhou por um arquivo com problema avisa e o nomeia.
    void avisaFalhaDeArquivo(PaginaProdutos::Estado estado);
    void buscaPorCodigo();
    void verTodos();
    void escolhe();
    void marcaLinhaAtual();

    QLabel *Label1;
    QLineEdit *NOME;
    QLabel *Label2;
    QLineEdit *Text3;
    QPushButton *Command7;
    QTableView *DBGrid1;
    QPushButton *Command1;
    FonteProdutos *Data1;
    QString escolhido_;
};
