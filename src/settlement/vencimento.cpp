/*
 * Turns a payment day into a due date that is never earlier than today.
 */
#include "settlement/vencimento.h"

QDate VencimentoCarteira(const QString &diaPagamento, const QDate &hoje)
{
    bool ok = false;
    int dia = diaPagamento.trimmed().toInt(&ok);
    if (!ok || dia < 1 || dia > 31)
        dia = 1;
    QDate data(hoje.year(), hoje.month(), dia);
    while (!data.isValid())
        data = QDate(hoje.year(), hoje.month(), --dia);
    // On 31 January, day 30 becomes the last day of February, since addMonths clamps.
    if (data < hoje)
        data = data.addMonths(1);
    return data;
}
