#include "closing/pagamentos.h"

#include "closing/desconto.h"
#include "common/formatos.h"

Moeda LinhaPagamento::montante() const { return LeValorOuZero(valor); }

std::optional<LinhaPagamento> MontaLinhaPagamento(const QString &meio, const QString &valor,
                                                  const QString &percentual)
{
    const Moeda v = LeValorOuZero(valor);
    if (v.zero())
        return std::nullopt;
    const Moeda p = LeValorOuZero(percentual);
    if (p.zero())
        return LinhaPagamento{meio, FormataMoeda(v), QStringLiteral("0")};
    return LinhaPagamento{meio, FormataMoeda(v - PorcentagemDe(v, p)), FormataMoeda(p)};
}

void SomaLinha(TotaisPagamento &t, const LinhaPagamento &linha)
{
    const Moeda vr = LeValorOuZero(t.vr) + linha.montante();
    t.vr = FormataMoeda(vr);
    t.E1 = FormataMoeda(LeValorOuZero(t.E1) + linha.montante());
    t.vs = FormataMoeda(LeValorOuZero(t.vc) - LeValorOuZero(t.vr));
}

void TiraLinha(TotaisPagamento &t, const LinhaPagamento &linha)
{
    t.vr = FormataMoeda(LeValorOuZero(t.vr) - linha.montante());
    t.vs = FormataMoeda(LeValorOuZero(t.vc) - LeValorOuZero(t.vr));
    t.E1 = FormataMoeda(LeValorOuZero(t.E1) - linha.montante());
}

QString TrocoPagamento(const QString &E1, const QString &vr)
{
    return FormataMoeda(LeValorOuZero(E1) - LeValorOuZero(vr));
}

Moeda SomaPagamentos(const QList<LinhaPagamento> &linhas)
{
    Moeda s;
    for (const LinhaPagamento &l : linhas)
        s += l.montante();
    return s;
}
