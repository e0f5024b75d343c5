#pragma once
#include "account_reports/relatorio_contas.h"
#include "common/relatorio.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

class QFrame;
class QRadioButton;

// O que as três janelas de filtro dos relatórios de contas têm em comum: o título
// "Impressão", o rótulo TT que escolhe o relatório, as caixas de data inicial e final,
// os botões de figura e os dois controles de relatório (tela e impressora).
class JanelaFiltroConta : public QDialog {
    Q_OBJECT
public:
    QLabel *TT;
    QLineEdit *a2;   // "DATA INICIAL:"
    QLineEdit *A3;   // "DATA FINAL:"
    ControleRelatorio Report1{Destino::Tela};
    ControleRelatorio Report2{Destino::Impressora};

    // "&Imprime": a verificação da janela e uma impressão.
    virtual void imprime() = 0;

protected:
    // inicioAoSair: o texto que a caixa inicial recebe ao ser deixada sem data válida.
    JanelaFiltroConta(QWidget *pai, double altura, double alturaQuadro, const QString &dica,
                      std::function<QString()> inicioAoSair);

    // Os botões de figura da barra do alto: "&Imprime", "&Seleciona" e "&Volta".
    QPushButton *botaoImprime;
    QPushButton *botaoSeleciona;
    QPushButton *botaoVolta;

    // O quadro do meio, onde cada janela põe os seus campos (em twips).
    QFrame *quadro() const { return quadro_; }
    QLabel *legenda(const QString &texto, double esquerda, double topo, double largura);
    // Uma opção de ordem do quadro, na coluna da direita.
    QRadioButton *opcao(const QString &texto, double topo);
    // A ordem de tabulação dos controles, na ordem dada.
    void ordemDeTab(std::initializer_list<QWidget *> controles);
    // O campo passa a ter o texto todo selecionado ao ganhar o foco, e, com cor, fica
    // amarelo com o foco e branco sem ele.
    void acompanha(QWidget *campo, bool comCor);
    // Uma impressão com a tabela da janela; a falha é mostrada aqui.
    void imprimeCom(const QList<RelatorioConta> &tabela, std::optional<OrdemConta> opcao, const FiltroConta &filtro);

private:
    QFrame *quadro_;
    QFrame *barra_;
    std::function<QString()> inicioAoSair_;
};

// A barra do alto das janelas de impressão, com o título grande "Impressão".
QFrame *BarraImpressao(QWidget *janela, double largura);
// Um botão de figura da barra (pega o foco ao ser clicado, nunca é o padrão).
QPushButton *BotaoDaBarra(QFrame *barra, const QString &texto, double esquerda);

// A ordem das opções T1, T2 e T3 que está marcada.
std::optional<OrdemConta> OrdemMarcada(const QRadioButton *T1, const QRadioButton *T2, const QRadioButton *T3);
