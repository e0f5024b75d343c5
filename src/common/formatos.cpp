/*
 * Turns Moeda values and dates into Brazilian text and back. Formatting goes through Monta, which
 * rounds, splits and punctuates; reading goes through LeComCasas, which works on the typed digits
 * and gives nothing for text it can't accept. NaFaixa then adds the field limits. Dates pass
 * through DataBr and LeDataBr, and DataSQL chains them to reorder a typed date for queries.
 */
#include "common/formatos.h"

#include "platform/relogio.h"

namespace {

QString Milhares(const QString &inteiro)
{
    QString r;
    const int n = int(inteiro.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come: in "1234567" a dot goes in at i = 1 (6 left) and i = 4
        // (3 left), giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteiro[i];
    }
    return r;
}

// Parte inteira e decimais (já arredondados a 'casas') de um valor.
void Partes(Moeda m, int casas, bool &negativo, QString &inteiro, QString &decimais)
{
    Moeda a = m.arredondado(casas);
    // Rounding up near the top of the range can leave it; truncating then keeps a value that can
    // be shown.
    if (!a.valida())
        a = m.truncado(casas);
    qint64 v = a.bruto();
    negativo = v < 0;
    if (negativo)
        v = -v;
    inteiro = QString::number(v / Moeda::Escala);
    // The remainder is padded to four digits before the cut, so leading zeros survive: 500 becomes
    // "0500", and two places give "05".
    decimais = QStringLiteral("%1").arg(v % Moeda::Escala, 4, 10, QLatin1Char('0')).left(casas);
}

QString Monta(Moeda m, int casas, bool comMilhar, bool zeroInteiro)
{
    // Uma conta que saiu da faixa não vira número nenhum.
    if (!m.valida())
        return {};
    bool neg;
    QString inteiro, decimais;
    Partes(m, casas, neg, inteiro, decimais);
    if (!zeroInteiro && inteiro == QLatin1String("0"))
        inteiro.clear();
    if (comMilhar)
        inteiro = Milhares(inteiro);
    QString r = inteiro;
    if (casas > 0)
        r += QLatin1Char(',') + decimais;
    // r already holds the text, so inteiro can lose its dots here. An integer part cleared above
    // counts as 0, and the sign is kept only if some shown digit isn't zero.
    const bool tudoZero = inteiro.remove(QLatin1Char('.')).toLongLong() == 0 && decimais.toLongLong() == 0;
    return (neg && !tudoZero) ? QLatin1Char('-') + r : r;
}

// Pontos só como separador de milhar: "1.234,5" sim; "12.50" não é doze e meio nem
// mil duzentos e cinquenta.
bool MilharesCertos(const QString &t)
{
    // Without a dot there is no grouping to check, so "1234,5" passes. With one, the first group
    // has 1 to 3 digits and the others exactly 3, and no dot may follow the comma.
    if (!t.contains(QLatin1Char('.')))
        return true;
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    const QString inteiro = virgula < 0 ? t : t.left(virgula);
    if (virgula >= 0 && t.indexOf(QLatin1Char('.'), virgula) >= 0)
        return false;
    const QStringList grupos = inteiro.split(QLatin1Char('.'));
    if (grupos.first().isEmpty() || grupos.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos.at(i).size() != 3)
            return false;
    return true;
}

}

QString FormataMoeda(Moeda m) { return Monta(m, 2, true, true); }
QString FormataGrade(Moeda m) { return Monta(m, 2, true, false); }
QString FormataQuantidade(Moeda m) { return Monta(m, 3, false, true); }
QString FormataEstoque(Moeda m) { return Monta(m, 4, true, true); }
QString FormataMilesimos(Moeda m) { return Monta(m, 3, true, true); }

QString FormataNumero(Moeda m)
{
    QString r = Monta(m, 4, false, true);
    // The comma stops the loop, so zeros of the integer part stay: "10,0000" shrinks to "10," and
    // then to "10".
    while (r.endsWith(QLatin1Char('0')) && r.contains(QLatin1Char(',')))
        r.chop(1);
    if (r.endsWith(QLatin1Char(',')))
        r.chop(1);
    return r;
}

namespace {

// O número do texto arredondado a 'casas' decimais (2 ou 4) direto dos dígitos digitados,
// metade para longe do zero: só o primeiro dígito que sai decide.
std::optional<Moeda> LeComCasas(const QString &texto, int casas)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    if (!MilharesCertos(t))
        return std::nullopt;
    t.remove(QLatin1Char('.'));
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (virgula != t.lastIndexOf(QLatin1Char(',')))
        return std::nullopt;
    const QString inteiro = virgula < 0 ? t : t.left(virgula);
    const QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    // One side of the comma may be missing (",5" or "5,"), but not both.
    if (inteiro.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    for (const QChar c : inteiro + decimais)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Só o que cabe em Moeda é número; o que não cabe nunca vira outro valor.
    if (inteiro.size() > 15)
        return std::nullopt;
    const Moeda unidades = Moeda::deInteiro(inteiro.isEmpty() ? 0 : inteiro.toLongLong());
    // passo is one unit of the last kept place in raw terms: 100 for two places, 1 for four.
    qint64 passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    // Zero padding guarantees that the deciding digit d[casas] exists, even with no decimals
    // typed.
    const QString d = (decimais + QStringLiteral("00000")).left(casas + 1);
    qint64 fracao = d.left(casas).toLongLong() * passo;
    // "0,999" at two places: 99 * 100 = 9900, the third digit adds 100, and the resulting 10000
    // carries into the units as 1,00. The sign is applied afterwards, so negatives round away from
    // zero too.
    if (d[casas] >= QLatin1Char('5'))
        fracao += passo;
    const Moeda v = unidades + Moeda::deBruto(fracao);
    return (negativo ? -v : v).conferido();
}

std::optional<Moeda> NaFaixa(std::optional<Moeda> v, const QString &texto, Faixa faixa, const QString &lido)
{
    // The exemption for unchanged text covers only the range: text that isn't a number is refused
    // even when it equals lido, and an empty lido exempts nothing.
    if (!v || (!faixa.cabe(*v) && (lido.isEmpty() || texto != lido)))
        return std::nullopt;
    return v;
}

}

std::optional<Moeda> LeValor(const QString &texto) { return LeComCasas(texto, 4); }

std::optional<Moeda> LeValorMostrado(const QString &texto) { return LeComCasas(texto, 2); }

// Blank, invalid and a typed zero all give the same result; use LeValor where the difference
// matters.
Moeda LeValorOuZero(const QString &texto) { return LeValor(texto).value_or(Moeda()); }

Moeda LeMostradoOuZero(const QString &texto) { return LeValorMostrado(texto).value_or(Moeda()); }

std::optional<Moeda> LeNaFaixa(const QString &texto, Faixa faixa, const QString &lido)
{
    return NaFaixa(LeValor(texto), texto, faixa, lido);
}

std::optional<Moeda> LeMostradoNaFaixa(const QString &texto, Faixa faixa, const QString &lido)
{
    // The range is tested after rounding: "100,004" fits FaixaDesconto here as 100,00, but
    // LeNaFaixa refuses it.
    return NaFaixa(LeValorMostrado(texto), texto, faixa, lido);
}

QString FormataMostrado(const QString &texto)
{
    const auto v = LeValorMostrado(texto);
    return v ? FormataMoeda(*v) : texto;
}

QString DataBr(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QDate LeDataBr(const QString &texto)
{
    if (texto.size() != 10)
        return {};
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

QString HoraBr(const QTime &t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

// Only rearranges characters and doesn't check the calendar: "99999999" becomes "99/99/9999".
// DataSQL rejects such a date later, through LeDataBr.
std::optional<QString> FormataData(const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    if (texto.size() == 8) {
        for (const QChar c : texto)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        return texto.left(2) + QLatin1Char('/') + texto.mid(2, 2) + QLatin1Char('/') + texto.mid(4, 4);
    }
    if (texto.size() == 10)
        return texto;
    return std::nullopt;
}

std::optional<QString> DataSQL(const QString &texto)
{
    QString dma;
    if (texto.isEmpty())
        dma = DataBr(Relogio::hoje());
    else if (texto.size() == 8 || texto.size() == 10) {
        const auto f = FormataData(texto);
        if (!f)
            return std::nullopt;
        dma = *f;
    } else
        return std::nullopt;
    // Parsing checks both the calendar and the 10-character texts that FormataData passes
    // unchanged. "05032024" becomes "05/03/2024" and leaves as "03/05/2024".
    const QDate d = LeDataBr(dma);
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

QString SemBrancosNoFim(QString texto)
{
    qsizetype fim = texto.size();
    // Only the plain space is dropped; tabs and leading spaces stay.
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    texto.truncate(fim);
    return texto;
}
