#pragma once
#include <QString>
#include <QVariant>

// Os textos que as janelas da movimentação mostram, como valores de coluna.

// Texto vazio fica texto vazio (o QString nulo iria como NULL).
QVariant TextoParaColuna(const QString &texto);
// O número que o texto mostra (vírgula decimal, ponto de milhar); um texto que não é
// número não tem valor (NULL).
QVariant NumeroParaColuna(const QString &texto);
// A data de uma caixa "##/##/####" (os 8 dígitos ou "dd/mm/yyyy"); sem data válida, NULL.
QVariant DataDaCaixaParaColuna(const QString &texto);
