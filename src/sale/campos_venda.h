#pragma once
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

// O comportamento de campo das janelas do balcão, chamado dos filtros de teclas.
namespace CamposVenda {

// Enter não chega ao campo: o foco passa ao próximo campo da janela depois que o
// handler atual voltar, como um Tab. Verdadeiro quando a tecla foi engolida.
bool EnterTab(QWidget *campo, const QKeyEvent *tecla);

// Campo de dinheiro: passam dígitos, Backspace e uma só vírgula ("." vira ",");
// o resto do que se digita é descartado. Verdadeiro quando a tecla foi tratada aqui.
bool FiltraValor(QLineEdit *campo, const QKeyEvent *tecla);

// Põe a janela no meio da tela.
void CentraForm(QWidget *janela);

// Faixas: a primeira linha de dados fica com a cor da grade, a segunda com a faixa, e
// assim por diante; as colunas fixas da esquerda não se pintam.
void ZebraGrid(QTableWidget *grade, quint32 corFaixa, int colunasFixas = 0);

}
