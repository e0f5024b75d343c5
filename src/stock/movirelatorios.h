#pragma once
#include "stock/movimento.h"

#include <QDate>
#include <QList>
#include <QString>

// Os dados dos relatórios da movimentação: ImpMovi.mdb (movimento atual e por
// fornecedor) e BARRA.Mdb (etiquetas), esvaziados e preenchidos a cada impressão.
// Cada preenchimento é uma transação: falso quando não pôde ser gravado, e então o
// arquivo fica como estava.

// Uma linha por linha da grade, com o cabeçalho e os totais da janela em todas.
bool PreencheMovimentoAtual(const DocumentoMovimento &documento);

// As linhas gravadas do fornecedor com data de inicio a fim (as duas inclusive); A1 leva
// o início do período ("dd/mm/yyyy") e A5 o fim.
bool PreencheMovimentoFornecedor(const QString &fornecedor, const QDate &inicio, const QDate &fim);

// Uma etiqueta por unidade inteira da quantidade de cada linha marcada "SIM".
bool PreencheEtiquetas(const QList<LinhaGradeMovimento> &linhas);
// Quantas etiquetas a quantidade mostrada pede (só as unidades inteiras; nenhuma abaixo de um).
qint64 EtiquetasDaQuantidade(const QString &quantidade);

// O relatório por validade: a seleção das linhas com validade de inicio a fim e o
// texto do período que o modelo mostra.
QString SelecaoValidade(const QDate &inicio, const QDate &fim);
QString FormulaValidade(const QString &inicio, const QString &fim);
