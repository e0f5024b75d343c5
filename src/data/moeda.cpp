#include "data/moeda.h"

#include <cmath>

namespace {
// Divide arredondando a metade para longe do zero.
qint64 DivideArredondando(__int128 n, __int128 d)
{
    if (d == 0)
        return 0;
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0)
        n = -n;
    if (d < 0)
        d = -d;
    __int128 q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    return qint64(negativo ? -q : q);
}

qint64 Potencia10(int casas)
{
    qint64 p = 1;
    for (int i = 0; i < casas; ++i)
        p *= 10;
    return p;
}
}

Moeda Moeda::deDouble(double valor)
{
    const double escalado = valor * double(Escala);
    return Moeda(qint64(escalado < 0 ? -std::floor(-escalado + 0.5) : std::floor(escalado + 0.5)));
}

Moeda Moeda::arredondado(int casas) const
{
    if (casas >= 4)
        return *this;
    const qint64 passo = Potencia10(4 - qBound(0, casas, 4));
    return Moeda(DivideArredondando(v_, passo) * passo);
}

Moeda Moeda::truncado(int casas) const
{
    if (casas >= 4)
        return *this;
    const qint64 passo = Potencia10(4 - qBound(0, casas, 4));
    return Moeda((v_ / passo) * passo);
}

Moeda Moeda::operator*(Moeda o) const
{
    return Moeda(DivideArredondando(__int128(v_) * o.v_, Escala));
}

Moeda Moeda::operator/(Moeda o) const
{
    return Moeda(DivideArredondando(__int128(v_) * Escala, o.v_));
}
