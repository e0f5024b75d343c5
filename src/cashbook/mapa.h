#pragma once
#include "cashbook/impressaomapa.h"
#include "common/gradepaginada.h"
#include "data/falha.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

// "Mapa": as vendas, as saídas e as entradas de hoje do caixa da janela de venda.
class MAPA : public QDialog {
    Q_OBJECT
public:
    // caixa: o caixa da janela de venda ("Cx1".."Cx5").
    explicit MAPA(const QString &caixa, QWidget *pai = nullptr);

    QPushButton *Command5;    // "Sangria"
    QPushButton *Command4;    // "Atualiza"
    QPushButton *Command7;    // "Relatório"
    QPushButton *Command28;   // "Carteira"
    QPushButton *Command2;    // "Volta"
    QMenuBar *menu;
    QAction *dsds, *dfdf, *ffdd, *fgfdgdf, *fdfdf;
    QLabel *DT;
    QLabel *HR;
    QLabel *nome;
    QLabel *TL1, *TL2, *TL9, *TL3, *TL4, *TL5, *TL10, *TL6;
    GradePaginada *Grid1;
    QCheckBox *Check1;        // "Quero imprimir o mapa em impressora jato de tinta."

    void CarregaMapa();
    void Relatorio();
    void ImprimeMapa();
    void ImprimeFormasPagamento();
    void Sangria();
    void Carteira();

private:
    DadosImpressaoMapa dadosImpressao() const;
    void imprime(const QList<LinhaMapa> &linhas, bool pagina);
    void abreCarteira();
    QString caixa_;
    bool lido_ = false;   // as figuras à vista se leram todas
    FalhaDados falha_;
};
