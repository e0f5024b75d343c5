/*
 * Works out a customer's due date and open balance. The payment day is cleaned first and then
 * fitted to the calendar; the balance is summed in SQL, on the caller's connection or on one
 * opened for the call.
 */
#include "common/carteira.h"

#include "data/arquivos.h"
#include "data/banco.h"

QString DiaPagamentoValido(const QString &dia)
{
    bool soDigitos = !dia.isEmpty() && dia.size() <= 2;
    for (const QChar c : dia)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int n = soDigitos ? dia.toInt() : 0;
    if (n < 1 || n > 31)
        return QStringLiteral("01");
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QDate VencimentoCarteira(const QString &diaPagamento, const QDate &hoje)
{
    int dia = DiaPagamentoValido(diaPagamento).toInt();
    QDate d;
    while (!(d = QDate(hoje.year(), hoje.month(), dia)).isValid())
        --dia;
    // A day that was stepped back is the last of its month and so not before hoje; only a day that
    // exists moves on. addMonths clamps again: day 30 on 31 January gives the end of February.
    if (d < hoje)
        d = d.addMonths(1);
    return d;
}

std::optional<Moeda> SaldoEmAberto(Banco &banco, const QString &nomeCliente, const char *apelido)
{
    const QString tabela = apelido ? QString::fromLatin1(apelido) + QStringLiteral(".Cada") : QStringLiteral("Cada");
    // coalesce turns no matching rows into 0, so a customer who owes nothing gets zero, not
    // nullopt.
    const auto v = banco.valor(QStringLiteral("SELECT coalesce(sum(D5), 0) FROM %1 WHERE D9 = ? COLLATE %2 "
                                              "AND BX = ? AND D1 = ?")
                                   .arg(tabela, QLatin1String(Colacao)),
                               {nomeCliente, QStringLiteral("A"), QStringLiteral("Receber")});
    if (!v)
        return std::nullopt;
    return ValorOuZero(*v);
}

std::optional<Moeda> SaldoEmAberto(const QString &nomeCliente)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    return SaldoEmAberto(b, nomeCliente);
}
