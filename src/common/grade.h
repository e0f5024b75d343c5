#pragma once
#include <QStringList>

class QTableWidget;

// Uma linha nova no fim da grade, com uma célula para cada texto (os que passam do número
// de colunas ficam de fora); devolve o número da linha.
int AcrescentaLinha(QTableWidget *grade, const QStringList &textos);
