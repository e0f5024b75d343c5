#include "closing/recebimento.h"

#include "common/carteira.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

std::optional<ClienteCarteira> LeClienteCarteira(const QString &nome)
{
    Banco b = AbreArquivo(Arquivo::Cada);
    auto q = b.consulta(QStringLiteral("SELECT A1, A3, A5, A28, A29, A30 FROM Cada WHERE A1 = ? COLLATE %1 "
                                       "ORDER BY rowid LIMIT 1")
                            .arg(QLatin1String(Colacao)),
                        {nome});
    if (!q || !q->next())
        return std::nullopt;
    ClienteCarteira c;
    c.nome = TextoDoBanco(q->value(0));
    c.dia = TextoDoBanco(q->value(1));
    c.limite = LeValorOuZero(TextoDoBanco(q->value(2)));
    c.autorizado1 = TextoDoBanco(q->value(3));
    c.autorizado2 = TextoDoBanco(q->value(4));
    c.observacoes = TextoDoBanco(q->value(5));
    q->finish();
    c.saldo = SaldoEmAberto(c.nome).value_or(Moeda());
    return c;
}

ValoresCarteira CalculaCarteira(Moeda valorAPagar, const QString &valorPago)
{
    Moeda pago = LeValorOuZero(valorPago);
    if (pago.negativo())
        pago = Moeda();
    if (pago > valorAPagar)
        pago = valorAPagar;
    return {pago, valorAPagar - pago};
}
