/*
 * Builds one raw printer line in Windows-1252. texto converts characters and counts one column for
 * each, coluna pads or wraps from that count, and bytes appends the final CR LF to a copy, so the
 * builder itself stays unchanged.
 */
#include "closing/linhabruta.h"

namespace {
// Os caracteres de 0x80 a 0x9F do Windows-1252 (0 onde a página não define).
constexpr char16_t Altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

char ParaWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    // These two ranges have the same values in Unicode and Windows-1252; only 0x80 to 0x9F needs
    // the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (Altos[i] != 0 && Altos[i] == u)
            return char(0x80 + i);
    return '?';
}

LinhaBruta::LinhaBruta() { texto(QStringLiteral("\x1b\x0f")); }

LinhaBruta &LinhaBruta::texto(const QString &t)
{
    for (const QChar c : t) {
        feito_ += ParaWindows1252(c);
        ++colunaAtual_;
    }
    return *this;
}

LinhaBruta &LinhaBruta::coluna(int n)
{
    if (colunaAtual_ > n) {
        feito_ += "\r\n";
        // The wrapped line gets no new ESC SI, so its columns count from 1 without control bytes.
        colunaAtual_ = 1;
    }
    while (colunaAtual_ < n) {
        feito_ += ' ';
        ++colunaAtual_;
    }
    return *this;
}

LinhaBruta &LinhaBruta::numero(qint64 n)
{
    return texto((n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QLatin1Char(' '));
}

QByteArray LinhaBruta::bytes() const { return feito_ + "\r\n"; }

QByteArray LinhaBrutaDe(const QString &t) { return LinhaBruta().texto(t).bytes(); }
