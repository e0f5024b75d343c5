#include "closing/desconto.h"

#include "common/formatos.h"
#include "platform/instalacao.h"

Moeda PorcentagemDe(Moeda valor, Moeda percentual)
{
    return Moeda::deDouble((valor * percentual).paraDouble() / 100.0);
}

std::optional<Desconto> CalculaDesconto(const QString &valorCompra, const QString &percentual)
{
    const auto vc = LeValor(valorCompra);
    if (!vc)
        return std::nullopt;
    const Moeda p = LeValorOuZero(percentual);
    const Moeda vd = PorcentagemDe(*vc, p);
    const QString textoVD = FormataMoeda(vd);
    return Desconto{textoVD, FormataMoeda(*vc - LeValorOuZero(textoVD))};
}

bool SenhaGerenteConfere(const QString &digitado) { return EPalavraSupervisor(digitado.toUpper()); }
