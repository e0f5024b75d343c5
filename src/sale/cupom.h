#pragma once
#include "sale/lancamento.h"

#include <QMainWindow>
#include <QString>

#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class VendaAtual;

// A janela de venda: a venda em andamento, a entrada de itens, as teclas de função,
// o menu da retaguarda e a saída do programa.
class CUPOM : public QMainWindow {
    Q_OBJECT
public:
    explicit CUPOM(VendaAtual &venda, QWidget *pai = nullptr);

    VendaAtual &venda() { return venda_; }
    // F3: nova venda, depois da pergunta.
    void Limpa();
    // Aplica a cor de fundo (&H00BBGGRR) em volta dos painéis.
    void aplicaCorFundo(quint32 corVB);
    // Mostra maximizada; restaurada, volta ao tamanho desenhado, no meio da tela.
    void mostraMaximizada();
    // O foco na caixa do código (depois de uma nova venda pelo fechamento).
    void focaCodigo();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaTela();
    void montaMenu();
    void carrega();
    void mostraVenda();
    void poeDescricao(const QString &descricao);
    bool teclaDeFuncao(int tecla);
    void focaPorTecla(QWidget *campo);
    void focaCodigoAoSair();
    void recusaQuantidade();
    // Um número além do que a caixa aceita (um código de barras lido nela): "Valor inválido.".
    void recusaForaDoCampo();
    bool completaSaidaDoCampo();
    // Quantidade "1,000", unitário e código vazios: os campos de uma venda nova.
    void limpaEntrada();

    void LancaItem(const std::optional<QString> &escolhido = std::nullopt);
    std::optional<Moeda> precoSemCadastro();
    void lancaLinha(const CodigoResolvido &resolvido, const QString &codigoDeVolta);
    void quantidadeDeixada();
    void unitarioDeixado();
    void cartaoDeixado();
    bool teclaNoCaixa(const QKeyEvent *tecla);
    void ExcluiLinha(int linha);
    void abrePesquisa();
    void abreFechamento();
    void EncerraPrograma();

    VendaAtual &venda_;
    QWidget *fundo;
    QLineEdit *VENDA;
    QLabel *A1;
    QLabel *NOME;
    QTableWidget *Grid1;
    QLineEdit *A5;
    QLabel *A6;
    QLineEdit *A3;
    QLineEdit *CD;
    QLabel *item;
    QComboBox *Combo1;
    QString Text1;           // "A" quando o unitário foi digitado depois de F12
    QString precoManual_;    // o unitário digitado depois de F12
    bool lancando_ = false;
    bool focoPorTecla_ = false;   // uma tecla de função está levando o foco
    bool saindo_ = false;
};
