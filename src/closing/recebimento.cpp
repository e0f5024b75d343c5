/*
 * Reads a customer by name along with the open balance, and splits an amount due into what is paid
 * now and what is left to charge. The reading goes through Cada for the record and then Contas for
 * the balance, and an unread balance gives a failure instead of a customer. The split is plain
 * arithmetic and touches no file.
 */
#include "closing/recebimento.h"

#include "common/carteira.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

Busca<ClienteCarteira> LeClienteCarteira(const QString &nome)
{
    Busca<ClienteCarteira> lido = Busca<ClienteCarteira>::Nenhum();
    {
        Banco b = AbreArquivo(Arquivo::Cada);
        lido = BuscaPrimeiraLinha(b,
                             QStringLiteral("SELECT A1, A3, A5, A28, A29, A30 FROM Cada WHERE A1 = ? COLLATE %1 "
                                            "ORDER BY rowid LIMIT 1")
                                 .arg(QLatin1String(Colacao)),
                             {nome}, [](const QSqlQuery &q) {
                                 ClienteCarteira c;
                                 c.nome = TextoDoBanco(q.value(0));
                                 c.dia = TextoDoBanco(q.value(1));
                                 c.limite = LeValorOuZero(TextoDoBanco(q.value(2)));
                                 c.autorizado1 = TextoDoBanco(q.value(3));
                                 c.autorizado2 = TextoDoBanco(q.value(4));
                                 c.observacoes = TextoDoBanco(q.value(5));
                                 return c;
                             });
    }
    if (!lido.achou())
        return lido;
    ClienteCarteira c = *lido;
    Banco contas = AbreArquivo(Arquivo::Contas);
    // Searched by the name as stored, which may differ in case from the one asked for.
    const auto saldo = SaldoEmAberto(contas, c.nome);
    if (!saldo)
        return Busca<ClienteCarteira>::Falhou(contas.falha());
    c.saldo = *saldo;
    return Busca<ClienteCarteira>::Achou(c);
}

ValoresCarteira CalculaCarteira(Moeda valorAPagar, const QString &valorPago)
{
    Moeda pago = LeValorOuZero(valorPago);
    if (pago.negativo())
        pago = Moeda();
    // With 50 due, 80 paid is cut to 50 and leaves 0 to charge; 20 paid leaves 30.
    if (pago > valorAPagar)
        pago = valorAPagar;
    return {pago, valorAPagar - pago};
}
