/*
 * Checks the withdrawal password against the stored ones and writes the withdrawal as a debit in
 * the cash book.
 */
#include "cashbook/sangriacaixa.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/relogio.h"
#include "platform/segredo.h"

#include <QSqlQuery>

// A match with one stored row is enough. Null rows are skipped, so a table with no other rows
// gives NaoConfere.
ConferenciaSangria ConfereSenhaSangria(const QString &digitado)
{
    Banco b = AbreArquivo(Arquivo::Cdse);
    auto q = b.consulta(QStringLiteral("SELECT A4 FROM CDSEN ORDER BY rowid"));
    if (!q)
        return ConferenciaSangria::Falhou;
    QStringList guardadas;
    while (q->next())
        if (!q->value(0).isNull())
            guardadas << q->value(0).toString();
    if (!b.leuTudo(*q))
        return ConferenciaSangria::Falhou;
    q->finish();
    for (const QString &guardada : std::as_const(guardadas)) {
        // An empty stored value matches only empty input. Otherwise the input is uppercased first,
        // so "abc" and "ABC" give the same result.
        if (guardada.isEmpty() ? digitado.isEmpty() : ConfereSegredo(digitado.toUpper(), guardada))
            return ConferenciaSangria::Confere;
    }
    return ConferenciaSangria::NaoConfere;
}

ResultadoLancamento GravaSangria(const QString &caixa, Moeda valor, const QString &hora)
{
    NovoLancamento l;
    l.data = Relogio::hoje();
    l.operacao = OperacaoCaixa::Debito;
    l.documento = QStringLiteral("");
    l.tipo = caixa;
    l.valor = valor;
    l.historico = QStringLiteral("Sangria Cx ") + hora;
    l.plano = QStringLiteral("");
    l.nomeEmpresa = QStringLiteral("");
    return GravaLancamento(l, false);
}
