#pragma once
#include "common/gradepaginada.h"
#include "common/relatorio.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

struct VendasPeriodo;

// "Busca - Vendas por Período": a venda geral do período (custo, venda e resultado),
// o ranking dos produtos e as vendas a um cliente.
class Prod : public QDialog {
    Q_OBJECT
public:
    explicit Prod(QWidget *pai = nullptr);

    QLineEdit *A2;             // "DATA INICIAL"
    QLineEdit *A3;             // "DATA FINAL:"
    QPushButton *Command1t;    // busca o período
    QPushButton *SSCommand5;   // "&Volta"
    QTabWidget *SSTab1;
    // "01- Venda Geral"
    GradePaginada *Grid1;
    QLabel *T1;                // "TL.CUSTO:"
    QLabel *T2;                // "TL.VENDA:"
    QLabel *T3;                // "RESULTADO:"
    QPushButton *Command2;     // "Imprimir relatório"
    // "02 - Raking"
    GradePaginada *Grid3;
    // "03 - Por cliente"
    QComboBox *A1;             // "NOME DO CLIENTE:"
    QPushButton *Command1;     // busca o cliente
    GradePaginada *Grid2;
    QLabel *xT3;               // "TOTAL:"
    ControleRelatorio Report1{Destino::Tela};
    ControleRelatorio Report2{Destino::Impressora};

    void BuscaVendasPeriodo();
    void ImprimeVendasPeriodo();
    void MontaRanking(const VendasPeriodo &v);
    void BuscaVendasCliente();

private:
    QWidget *paginaGeral();
    QWidget *paginaRanking();
    QWidget *paginaCliente();
};
