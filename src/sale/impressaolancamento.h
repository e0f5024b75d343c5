#pragma once
#include "sale/vendaatual.h"

#include <QDateTime>
#include <QString>

// As impressões da venda feitas a cada lançamento, no canal bruto. Cada uma é um
// trabalho; devolvem falso quando a impressora falhou (a venda segue igual).

// Impressora de cupom ou matricial com o momento "A CADA LANÇAMENTO".
bool ImprimePorLancamento(const CopiaDadosCupom &config);
// O momento de impressão "A CADA LANÇAMENTO", qualquer que seja a impressora.
bool MomentoPorLancamento(const CopiaDadosCupom &config);

// O cabeçalho do cupom: as três primeiras linhas do cabeçalho, data e hora, títulos.
bool ImprimeCabecalhoCupom(const CopiaDadosCupom &config, const QDateTime &agora);

// As duas linhas de um item: número e descrição; unitário, quantidade e subtotal.
// unitarioCaixa e quantidadeCaixa são os textos das caixas como o lançamento os deixou.
bool ImprimeLancamento(const QString &item, const QString &descricao, const QString &unitarioCaixa,
                       const QString &quantidadeCaixa);

// As duas linhas de um item removido: a descrição e o unitário como a grade o mostra.
bool ImprimeRemocao(const LinhaVenda &linha);
