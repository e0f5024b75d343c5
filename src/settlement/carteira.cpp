/*
 * Replaces what a customer owes with two fresh rows, one paid and one still open, and reads the
 * customer data and balance shown beforehand. Registering a payment runs as one transaction over
 * the accounts file and the attached cash file: delete the old receivables, insert the paid row,
 * credit the cash, insert the open row, confirm. Erasing a customer's accounts uses the same
 * DELETE on its own and writes nothing to the cash file.
 */
#include "settlement/carteira.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/clientes.h"
#include "common/carteira.h"

namespace {

const QString Receber = QStringLiteral("Receber");

// The name is compared under the shared collation but D1 must match exactly. Values are bound in
// the order name, then operation.
QString ApagaContasAReceber()
{
    return QStringLiteral("DELETE FROM Cada WHERE D9 = ? COLLATE %1 AND D1 = ?").arg(QLatin1String(Colacao));
}

// Writes either half of a payment. With a balance of 100,00 and 30,00 paid, the paid row gets D5
// and VP 30,00, PG today and BX "F"; the open row gets D5 70,00 and BX "A", with PG and VP left
// unset.
bool GravaConta(Banco &b, const QString &codigo, const PagamentoCliente &p, const QDate &hoje,
                const QDate &vencimento, bool baixada)
{
    const QString sql = baixada
        ? QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D5, D6, D7, D8, D9, PG, VP, BX) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        : QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D5, D6, D7, D8, D9, BX) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // These nine values fill the columns common to both statements, so their order must follow
    // both column lists; the branch below appends the rest.
    QVariantList valores{codigo,
                         Receber,
                         DataParaBanco(hoje),
                         DataParaBanco(vencimento),
                         ValorParaBanco(baixada ? p.pago : p.novoSaldo),
                         QStringLiteral("Venda Balcão(*)"),
                         QStringLiteral("Fiado"),
                         QStringLiteral("Venda em Carteira(*)"),
                         p.nome};
    if (baixada)
        valores << DataParaBanco(hoje) << ValorParaBanco(p.pago) << QStringLiteral("F");
    else
        valores << QStringLiteral("A");
    return b.executa(sql, valores);
}

ResultadoPagamento NaoRealizado()
{
    ResultadoPagamento r;
    r.mensagem = MensagemNaoRealizada();
    return r;
}

}

Busca<FichaCarteira> ClienteDaCarteira(const QString &nome)
{
    const auto ficha = ClientePorNome(nome);
    if (ficha.falhou())
        return Busca<FichaCarteira>::Falhou(ficha.falha());
    if (ficha.nenhum())
        return Busca<FichaCarteira>::Nenhum();
    Banco contas = AbreArquivo(Arquivo::Contas);
    // The balance is looked up by the name as received, not by the spelling stored in the customer
    // record.
    const auto saldo = SaldoEmAberto(contas, nome);
    if (!saldo)
        return Busca<FichaCarteira>::Falhou(contas.falha());
    return Busca<FichaCarteira>::Achou({ficha->value(QStringLiteral("A3")), ficha->value(QStringLiteral("A5")), *saldo});
}

QString DiaDePagamento(const QString &dia)
{
    // Just these three exact texts are replaced; "5" or "31" comes back untouched.
    if (dia.isEmpty() || dia == QLatin1String("0") || dia == QLatin1String("00"))
        return QStringLiteral("01");
    return dia;
}

ResultadoPagamento RegistraPagamentoCliente(const PagamentoCliente &p, const QDate &hoje)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    // Attaching the cash file to this same connection lets a single transaction cover both files.
    if (!b.aberto() || !b.anexa(Arquivo::Caixa, "caixa"))
        return NaoRealizado();
    Transacao t(b);
    // The delete has to come before the inserts: the new rows carry the same name and "Receber",
    // so a later delete would remove them too.
    if (!t.iniciada() || !b.executa(ApagaContasAReceber(), {p.nome, Receber}))
        return NaoRealizado();

    ResultadoPagamento r;
    r.vencimento = VencimentoCarteira(p.diaPagamento, hoje);
    const auto baixado = ProximoCodigo(b, Arquivo::Contas);
    if (!baixado || !GravaConta(b, *baixado, p, hoje, r.vencimento, true))
        return NaoRealizado();
    const auto caixa = ProximoCodigo(b, Arquivo::Caixa, "caixa");
    if (!caixa
        || !b.executa(QStringLiteral("INSERT INTO caixa.Cada (codigo, A1, A2, A4, A5, A6, PLANO) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {*caixa, DataParaBanco(hoje), QStringLiteral("Crédito"), p.caixa, ValorParaBanco(p.pago),
                       QStringLiteral("Crédito-Vendas(*)"), QStringLiteral("CARTEIRA")}))
        return NaoRealizado();
    // The second code is requested only after the paid row is inserted, so that row is already in
    // the table when the next code is worked out.
    const auto aberto = ProximoCodigo(b, Arquivo::Contas);
    if (!aberto || !GravaConta(b, *aberto, p, hoje, r.vencimento, false))
        return NaoRealizado();
    if (!t.confirma())
        return NaoRealizado();
    // The codes are handed back only once the transaction is confirmed; an earlier exit returns a
    // result with just the message.
    r.gravado = true;
    r.codigoBaixado = *baixado;
    r.codigoCaixa = *caixa;
    r.codigoAberto = *aberto;
    return r;
}

bool ApagaFichaCliente(const QString &nome)
{
    Banco b = AbreArquivo(Arquivo::Contas);
    return b.aberto() && b.executa(ApagaContasAReceber(), {nome, Receber});
}
