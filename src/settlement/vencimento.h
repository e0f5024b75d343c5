#pragma once
#include <QDate>
#include <QString>

// O vencimento de um lançamento em carteira: o dia de pagamento do cliente no mês e ano
// de hoje, recuado um dia de cada vez enquanto não é data válida, e um mês adiante
// quando fica antes de hoje. Um dia que não é número inteiro de 1 a 31 ("00", "0",
// vazio, letras) conta como 1.
QDate VencimentoCarteira(const QString &diaPagamento, const QDate &hoje);
