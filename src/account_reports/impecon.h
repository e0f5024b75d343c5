#pragma once
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

// "Impressão": o menu dos treze relatórios de contas. Escreve o título do relatório
// escolhido no rótulo TT da janela de filtro que o serve e a abre.
class Impecon : public QDialog {
    Q_OBJECT
public:
    explicit Impecon(QWidget *pai = nullptr);

    QComboBox *Combo1;
    QPushButton *Command1;     // "Confirma"
    QPushButton *SSCommand5;   // "&Volta"

    void confirma();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // A janela volta a ser a ativa: seta normal e a lista com o foco, aberta.
    void ativa();
    void abreLista();
};

// As janelas de filtro e o título que cada entrada do menu lhes escreve.
enum class JanelaFiltro { Periodo, Plano, Cliente };
struct EntradaMenuContas {
    QString entrada;
    JanelaFiltro janela;
    QString titulo;
};
const QList<EntradaMenuContas> &EntradasMenuContas();

// Abre o menu dos relatórios de contas a partir da janela de contas (com a ampulheta,
// que o menu desliga). Ao sair por "&Volta" o foco vai ao campo "D1" da janela pai.
void AbreRelatoriosContas(QWidget *pai);
