#pragma once
#include "data/moeda.h"

#include <QString>

#include <optional>

// O desconto no total como a janela mostra: o valor do desconto e o valor a pagar
// depois dele, em "###,##0.00".
struct Desconto {
    QString VD;
    QString VP;
};

// valor × percentual ÷ 100: o produto em moeda, a divisão por 100 em ponto flutuante
// e a volta à moeda (quatro casas).
Moeda PorcentagemDe(Moeda valor, Moeda percentual);

// VD = valor × percentual ÷ 100 (o produto em moeda, a divisão em ponto flutuante);
// VP = valor menos o VD de duas casas. Nada quando o valor da compra não é número ou
// quando o percentual passa de 0 a 100. Um percentual vazio ou que não é número vale zero.
std::optional<Desconto> CalculaDesconto(const QString &valorCompra, const QString &percentual);

// A senha do gerente é a palavra do supervisor, as duas comparadas em maiúsculas.
bool SenhaGerenteConfere(const QString &digitado);
