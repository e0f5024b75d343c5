#pragma once
#include "data/banco.h"
#include "sale/pesquisaprodutos.h"

#include <QDialog>

class GradePaginada;
class QLabel;
class QLineEdit;
class QPushButton;

// "Pesquisa": acha um produto pelo começo da descrição ou por parte do código. Aceita
// com um produto escolhido; escolhido() dá o seu código interno (A1).
class PES : public QDialog {
    Q_OBJECT
public:
    explicit PES(QWidget *pai = nullptr);
    ~PES() override;
    QString escolhido() const { return escolhido_; }
    // A lista de abertura foi lida; falso quando o arquivo falhou (a caixa já o nomeou) e a
    // janela não tem lista a mostrar.
    bool listaLida() const { return listaLida_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    // Troca a lista pela do filtro, lida de Data1.
    PaginaProdutos::Estado consulta(FiltroProdutos filtro, const QString &texto);
    void buscaPorDescricao();
    // A leitura que falhou por um arquivo com problema avisa e o nomeia.
    void avisaFalhaDeArquivo(PaginaProdutos::Estado estado);
    void buscaPorCodigo();
    bool verTodos();
    void escolhe();
    void marcaLinhaAtual();

    QLabel *Label1;
    QLineEdit *NOME;
    QLabel *Label2;
    QLineEdit *Text3;
    QPushButton *Command7;
    GradePaginada *DBGrid1;
    QPushButton *Command1;
    Banco Data1;   // esto.mdb, aberto enquanto a janela existe
    QString escolhido_;
    bool listaLida_ = false;
};
