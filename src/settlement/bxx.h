#pragma once
#include "settlement/liquidacao.h"

#include <QDialog>
#include <QSet>

#include <functional>

class BuscaContas;
class CaixaValor;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// A janela de baixa "Contas": baixa, altera ou apaga a conta do código em NN e, ao
// terminar, refaz a busca de contas que a abriu.
class bxx : public QDialog {
    Q_OBJECT
public:
    // busca: a busca de contas a refazer depois de gravar; nula, nada se refaz.
    explicit bxx(const QString &codigo = {}, BuscaContas *busca = nullptr, QWidget *pai = nullptr);
    // O código da conta, como a busca o manda (seis dígitos).
    void poeNN(const QString &codigo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void montaControles();
    void carregaConta();
    void confirma();
    void altera();
    void apaga();
    void saiDaData(QLineEdit *data);
    void saiDosJuros();
    TelaConta tela() const;
    // O aviso de uma recusa ou falha; verdadeiro quando a operação foi feita.
    bool mostraResultado(const ResultadoConta &r);
    // Grava pela ação; feita, avisa, refaz a busca e fecha.
    void grava(const std::function<ResultadoConta()> &acao, const QString &sucesso, bool esvaziaPorLinha);

    QLineEdit *NN;
    QLabel *Situacao;
    QComboBox *D1;
    QLineEdit *D2;
    QLineEdit *D4;
    QLineEdit *D3;
    QLineEdit *PG;
    QComboBox *D7;
    CaixaValor *D5;
    QComboBox *D6;
    CaixaValor *VP;
    QComboBox *D8;
    QLineEdit *DVP;
    QLineEdit *D9;
    QLineEdit *G1;
    CaixaValor *G2;
    CaixaValor *G3;
    QToolButton *SSCommand4;
    QToolButton *SSCommand1;
    QToolButton *SSCommand3;
    QToolButton *SSCommand5;

    BuscaContas *busca_;
    QString lido_;   // o valor da conta carregada, como a carga o mostrou
    QSet<QWidget *> selecionaTudo_;
    QSet<QWidget *> comCor_;
};

// Abre a janela de baixa (modal) para a conta do código. Sem busca, usa o pai quando ele
// é uma BuscaContas.
void AbreLiquidacao(const QString &codigo, QWidget *pai, BuscaContas *busca = nullptr);
