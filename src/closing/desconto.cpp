/*
 * Computes the discount and the value to pay from the texts on screen, and checks the manager's
 * password against the supervisor's word.
 */
#include "closing/desconto.h"

#include "common/formatos.h"
#include "platform/instalacao.h"

Moeda PorcentagemDe(Moeda valor, Moeda percentual)
{
    const Moeda produto = valor * percentual;
    return produto.valida() ? Moeda::deDouble(produto.paraDouble() / 100.0) : produto;
}

std::optional<Desconto> CalculaDesconto(const QString &valorCompra, const QString &percentual)
{
    const auto vc = LeValor(valorCompra);
    if (!vc)
        return std::nullopt;
    const Moeda p = LeMostradoOuZero(percentual);
    // Acima de 100 % o desconto daria venda negativa.
    if (!FaixaDesconto.cabe(p))
        return std::nullopt;
    const Moeda vd = PorcentagemDe(*vc, p);
    if (!vd.valida())
        return std::nullopt;
    const QString textoVD = FormataMoeda(vd);
    // The rounded text is what gets subtracted, so the figures shown add up: 5 % of 10,05 is
    // 0,5025, shown as 0,50, leaving 9,55.
    return Desconto{textoVD, FormataMoeda(*vc - LeValorOuZero(textoVD))};
}

bool SenhaGerenteConfere(const QString &digitado) { return EPalavraSupervisorEmMaiusculas(digitado); }
