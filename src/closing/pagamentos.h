#pragma once
#include "data/moeda.h"

#include <QList>
#include <QString>

#include <optional>

// Uma linha da grade de pagamentos: o meio como digitado, o valor depois do desconto
// da linha ("###,##0.00") e o percentual ("0" sem desconto).
struct LinhaPagamento {
    QString meio;
    QString valor;
    QString percentual;
    Moeda montante() const;
};

// Os totais da janela de outros pagamentos, guardados como os textos que mostram:
// cada nova soma parte do texto de duas casas.
struct TotaisPagamento {
    QString vc;                                 // valor da compra
    QString vr = QStringLiteral("0,00");        // recebido
    QString vs = QStringLiteral("0,00");        // saldo
    QString E1;                                 // pago
    QString TR;                                 // troco
};

// A linha que "< CONFIRMA" acrescenta; nada quando o valor é zero (o foco vai ao pago).
std::optional<LinhaPagamento> MontaLinhaPagamento(const QString &meio, const QString &valor,
                                                  const QString &percentual);
// Falso, sem mudar os totais, quando o recebido ou o pago passaria do limite dos valores.
bool SomaLinha(TotaisPagamento &t, const LinhaPagamento &linha);
// O pago perde o valor da linha sem passar do que a conclusão aceita: o digitado a menos
// para em zero, e um pago que ela recusa fica como está.
void TiraLinha(TotaisPagamento &t, const LinhaPagamento &linha);
// Troco: pago menos recebido; nada quando a conclusão recusaria o pago (vc, o valor da compra).
std::optional<QString> TrocoPagamento(const QString &E1, const QString &vr, const QString &vc);
// Soma dos valores das linhas.
Moeda SomaPagamentos(const QList<LinhaPagamento> &linhas);
