/*
 * Does the arithmetic of the payment window on the texts it displays. MontaLinhaPagamento nets the
 * discount into a line, SomaLinha and TiraLinha move that net value in and out of the totals, and
 * TrocoPagamento derives the change from them.
 */
#include "closing/pagamentos.h"

#include "closing/desconto.h"
#include "closing/fechamento.h"
#include "common/formatos.h"

Moeda LinhaPagamento::montante() const { return LeValorOuZero(valor); }

std::optional<LinhaPagamento> MontaLinhaPagamento(const QString &meio, const QString &valor,
                                                  const QString &percentual)
{
    const Moeda v = LeMostradoOuZero(valor);
    // Uma linha de pagamento nunca é negativa.
    if (v.zero() || v.negativo())
        return std::nullopt;
    const Moeda p = LeMostradoOuZero(percentual);
    if (p.zero())
        return LinhaPagamento{meio, FormataMoeda(v), QStringLiteral("0")};
    // With 100,00 and 10 percent the line keeps 90,00 as its value and 10,00 as its percentage.
    const Moeda liquido = v - PorcentagemDe(v, p);
    if (!FaixaDesconto.cabe(p) || !liquido.valida())
        return std::nullopt;
    return LinhaPagamento{meio, FormataMoeda(liquido), FormataMoeda(p)};
}

bool SomaLinha(TotaisPagamento &t, const LinhaPagamento &linha)
{
    // The new totals stay in locals until the limits pass, so a refusal leaves t untouched.
    const Moeda vr = LeValorOuZero(t.vr) + linha.montante();
    const Moeda E1 = LeMostradoOuZero(t.E1) + linha.montante();
    const Moeda vs = LeValorOuZero(t.vc) - vr.arredondado(2);
    // Recebido e pago não passam do limite dos valores, que a conclusão confere.
    if (!FaixaValor.cabe(vr) || !FaixaDoPago(t.vc).cabe(E1) || !vs.valida())
        return false;
    t.vr = FormataMoeda(vr);
    t.E1 = FormataMoeda(E1);
    // Reads vr back from its text, so the balance matches the two amounts on display.
    t.vs = FormataMoeda(LeValorOuZero(t.vc) - LeValorOuZero(t.vr));
    return true;
}

void TiraLinha(TotaisPagamento &t, const LinhaPagamento &linha)
{
    t.vr = FormataMoeda(LeValorOuZero(t.vr) - linha.montante());
    t.vs = FormataMoeda(LeValorOuZero(t.vc) - LeValorOuZero(t.vr));
    const Faixa faixa = FaixaDoPago(t.vc);
    const auto pago = t.E1.trimmed().isEmpty() ? std::optional<Moeda>(Moeda()) : LeMostradoNaFaixa(t.E1, faixa);
    if (!pago)
        return;
    // Paid 50,00 less a line of 80,00 gives -30,00, which falls outside the range of a positive
    // purchase and becomes zero.
    const Moeda E1 = *pago - linha.montante();
    t.E1 = FormataMoeda(faixa.cabe(E1) ? E1 : Moeda());
}

std::optional<QString> TrocoPagamento(const QString &E1, const QString &vr, const QString &vc)
{
    if (!E1.trimmed().isEmpty() && !LeMostradoNaFaixa(E1, FaixaDoPago(vc)))
        return std::nullopt;
    return FormataMoeda(LeMostradoOuZero(E1) - LeValorOuZero(vr));
}

Moeda SomaPagamentos(const QList<LinhaPagamento> &linhas)
{
    Moeda s;
    for (const LinhaPagamento &l : linhas)
        s += l.montante();
    return s;
}
