#pragma once
#include "accounts/conta.h"
#include "common/formatos.h"
#include "settlement/busca.h"
#include "common/gradepaginada.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// "Busca - Contas": as contas em aberto por vencimento ou por nº do documento, e a
// entrega de uma conta à janela de baixa pelo seu controle.
class BUSCON : public QDialog, public BuscaContas {
    Q_OBJECT
public:
    explicit BUSCON(QWidget *pai = nullptr);

    QComboBox *A26;     // "CONTAS A PAGAR" / "CONTAS A RECEBER"
    QLineEdit *A2;      // data inicial
    QLineEdit *A3;      // data final
    QPushButton *Command1;      // busca por vencimento
    QPushButton *SSCommand2;    // "Busca &Baixas"
    QPushButton *SSCommand3;    // "Busca &Plano"
    QPushButton *SSCommand1;    // "Busca &Cliente"
    QPushButton *SSCommand5;    // "&Volta"
    GradePaginada *Grid1;
    QLineEdit *TEXT1;   // busca por controle
    QLineEdit *Text2;   // busca por nº do documento
    QLabel *D11;        // total

    void BuscaPorVencimento();
    void BuscaPorDocumento();

    // O controle (seis dígitos) que a última entrega mandou à janela de baixa.
    QString controleParaBaixa() const { return controle_; }
    // Para a janela de baixa, depois de gravar: lista de novo as contas do tipo e do
    // período (a data final inválida vira hoje), com o total, sem mover o foco.
    void recarregaLista();
    // Esvazia a busca por controle; com foco, põe o foco nela.
    void limpaControle(bool comFoco);

    // A janela de baixa lê e refaz esta busca depois de gravar.
    QString dataInicial() const override;
    QString dataFinal() const override;
    void poeDataFinal(const QString &data) override;
    QString tipoBusca() const override;
    void esvaziaLista() override;
    void acrescentaLinha(const QStringList &celulas) override;
    void poeTotal(const QString &total) override;
    void esvaziaControle(bool pedeFoco) override;
    std::optional<int> listaEmAberto(const QDate &inicio, const QDate &fim) override;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void listaPorVencimento(const QDate &fimPadrao);
    void listaContas(const SelecaoContas &selecao, QString (*formataTotal)(Moeda) = FormataMoeda);
    void entregaDaGrade(int linha);
    void entregaDoControle();
    void abreBaixa(const QString &controle);
    void abreBaixadas();
    void abrePlano();
    void abreCliente();
    void ordena(int primeira, int ultima, int coluna);
    void cliqueNaGrade();

    QString controle_;
    // A baixa pedida pela saída do controle ainda não abriu (ou está aberta): um clique
    // que chegue nesse meio tempo não abre outra janela.
    bool entregaPendente_ = false;
};
