/*
 * Fixed-point arithmetic on a signed 64-bit count of ten-thousandths. The operators hand back the
 * invalid value if either operand is invalid, compute in 128 bits, where even the product of two
 * extreme raw values fits, and narrow only after NaFaixa accepts the result. Rounding to fewer
 * places shares the same division helper as product and quotient.
 */
#include "data/moeda.h"

#include <cmath>

namespace {

// Divide arredondando a metade para longe do zero.
__int128 DivideArredondando(__int128 n, __int128 d)
{
    if (d == 0)
        return 0;
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0)
        n = -n;
    if (d < 0)
        d = -d;
    __int128 q = n / d;
    // Compares twice the remainder with the divisor to avoid fractions: 1.5 × 0.0001 is raw 15000
    // / 10000, quotient 1, remainder 5000, so it becomes 2.
    if ((n % d) * 2 >= d)
        ++q;
    return negativo ? -q : q;
}

qint64 Potencia10(int casas)
{
    qint64 p = 1;
    for (int i = 0; i < casas; ++i)
        p *= 10;
    return p;
}

bool NaFaixa(__int128 v) { return v <= Moeda::MaximoBruto && v >= -__int128(Moeda::MaximoBruto); }

}

Moeda Moeda::deDouble(double valor)
{
    const double escalado = valor * double(Escala);
    // 9.2e18 lies just under the qint64 limit, so the cast below cannot overflow.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9.2e18)
        return invalida();
    return Moeda(qint64(escalado < 0 ? -std::floor(-escalado + 0.5) : std::floor(escalado + 0.5)));
}

Moeda Moeda::arredondado(int casas) const
{
    if (casas >= 4 || !valida())
        return *this;
    const qint64 passo = Potencia10(4 - qBound(0, casas, 4));
    // With two places the step is 100: raw 12350 gives 124, then 12400.
    const __int128 r = DivideArredondando(v_, passo) * passo;
    return NaFaixa(r) ? Moeda(qint64(r)) : invalida();
}

Moeda Moeda::truncado(int casas) const
{
    if (casas >= 4 || !valida())
        return *this;
    const qint64 passo = Potencia10(4 - qBound(0, casas, 4));
    return Moeda((v_ / passo) * passo);
}

Moeda Moeda::operator+(Moeda o) const
{
    if (!valida() || !o.valida())
        return invalida();
    const __int128 r = __int128(v_) + o.v_;
    return NaFaixa(r) ? Moeda(qint64(r)) : invalida();
}

Moeda Moeda::operator-(Moeda o) const
{
    if (!valida() || !o.valida())
        return invalida();
    const __int128 r = __int128(v_) - o.v_;
    return NaFaixa(r) ? Moeda(qint64(r)) : invalida();
}

Moeda Moeda::operator*(Moeda o) const
{
    if (!valida() || !o.valida())
        return invalida();
    const __int128 r = DivideArredondando(__int128(v_) * o.v_, Escala);
    return NaFaixa(r) ? Moeda(qint64(r)) : invalida();
}

Moeda Moeda::operator/(Moeda o) const
{
    if (!valida() || !o.valida())
        return invalida();
    const __int128 r = DivideArredondando(__int128(v_) * Escala, o.v_);
    return NaFaixa(r) ? Moeda(qint64(r)) : invalida();
}
