/*
 * Records a finished sale across several database files in a single transaction. The three Fecha
 * functions only describe the sale as a RegistroVenda; GravaVenda checks the values, attaches the
 * files, tests the customer's limit when there is an account, frees the cards, and then writes the
 * account, the totals, the cash credits, the stock and the sold items. The totals must come before
 * the credits, which can carry the coupon number that the first total produces. A step that
 * reports failure ends the run before the commit, and the caller learns the outcome from the
 * returned ResultadoFechamento.
 */
#include "closing/fechamento.h"

#include "common/campos.h"
#include "common/carteira.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/vendaatual.h"

namespace {

// Os apelidos dos arquivos anexados ao TOTAL.Mdb durante a gravação.
constexpr const char *ApelidoCaixa = "caixa";
constexpr const char *ApelidoEsto = "esto";
constexpr const char *ApelidoVendas = "vendas";
constexpr const char *ApelidoCartao = "cartao";
constexpr const char *ApelidoCartao1 = "cartao1";
constexpr const char *ApelidoContas = "contas";

// Goes right after the comparison it affects, with its own leading space; an explicit COLLATE
// takes precedence over the collation of the column.
QString Ignora() { return QStringLiteral(" COLLATE ") + QLatin1String(Colacao); }

// Texto vazio, não nulo: as colunas distinguem "" de sem valor.
QString Texto(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

// Os cartões da venda: todos os carregados nela e o que está na caixa do cartão.
QStringList CartoesDaVenda(const VendaAtual &venda)
{
    // VENDA may repeat a card already in the list. That does no harm: LiberaCartoes would only
    // count and mark the same card again.
    QStringList cartoes = venda.cartoesCarregados;
    if (!venda.VENDA.isEmpty())
        cartoes << venda.VENDA;
    return cartoes;
}

// Os itens de cartão que esta venda carregou saem dos cartões, também os que o caixa
// removeu da venda; itens lançados no terminal depois disso continuam neles, e um cartão
// só fica livre sem item nenhum.
bool LiberaCartoes(Banco &b, const VendaAtual &venda)
{
    // The deletions come first because the count below decides by what is left. With items 1 and 2
    // loaded and item 3 entered later at the terminal, 1 and 2 go, one remains, and the card is
    // not marked free.
    for (const qint64 id : venda.idsItensCartaoCarregados())
        if (!b.executa(QStringLiteral("DELETE FROM cartao1.a1 WHERE id = ?"), {id}))
            return false;
    for (const QString &cartao : CartoesDaVenda(venda)) {
        const auto restam =
            b.valor(QStringLiteral("SELECT count(*) FROM cartao1.a1 WHERE VENDA = ?") + Ignora(), {cartao});
        if (!restam)
            return false;
        if (restam->toLongLong() > 0)
            continue;
        if (!b.executa(QStringLiteral("UPDATE cartao.a1 SET A2 = ? WHERE A1 = ?") + Ignora(),
                       {QStringLiteral("LIVRE"), cartao}))
            return false;
    }
    return true;
}

// Returns the new code because GravaVenda uses the one from the first total as the coupon number.
std::optional<QString> GravaTotal(Banco &b, const TotalNovo &t, const QString &caixa, const QDateTime &agora)
{
    const auto codigo = ProximoCodigo(b, Arquivo::Total);
    if (!codigo)
        return std::nullopt;
    if (!b.executa(QStringLiteral("INSERT INTO TOTAL (codigo, DT, TL, cx, Tipo) VALUES (?, ?, ?, ?, ?)"),
                   {*codigo, DataParaBanco(agora.date()), ValorParaBanco(t.valor), Texto(caixa), t.tipo}))
        return std::nullopt;
    return codigo;
}

bool GravaCredito(Banco &b, const CreditoCaixaNovo &c, const QString &cupom, const QDateTime &agora)
{
    const auto codigo = ProximoCodigo(b, Arquivo::Caixa, ApelidoCaixa);
    if (!codigo)
        return false;
    // The coupon number is stored only when comCupom is set. The credit built by FechaEmCarteira
    // clears it, so that row gets NULL there.
    return b.executa(QStringLiteral("INSERT INTO caixa.Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {*codigo, DataParaBanco(agora.date()), QStringLiteral("Crédito"),
                      c.comCupom ? QVariant(cupom) : QVariant(), c.A4, ValorParaBanco(c.A5), c.A6, c.PLANO, c.NOME});
}

// O estoque de cada linha baixa pela quantidade, sem limite; um código sem produto
// passa em branco.
bool BaixaEstoque(Banco &b, const VendaAtual &venda)
{
    for (const LinhaVenda &l : venda.linhas) {
        // Um estoque que sairia da faixa dos valores recusa a venda inteira.
        const auto atual = b.valor(QStringLiteral("SELECT coalesce(nullif(A35, ''), 0) FROM esto.esto WHERE A1 = ? "
                                                  "ORDER BY rowid LIMIT 1"),
                                   {l.codigoInterno});
        // Only the numeric range is tested, not whether there is enough stock: 5 in stock less 8
        // sold gives -3 and is accepted. When a product appears on two lines, the second reads the
        // stock already lowered by the first.
        if (atual && atual->isValid() && !(ValorOuZero(*atual) - l.valorQuantidade()).valida())
            return false;
        // The subquery picks the same row as the check above, so with a duplicated code only the
        // first record is lowered. NULL or empty stock counts as zero. An unknown code matches no
        // row, and the update still succeeds.
        if (!b.executa(QStringLiteral("UPDATE esto.esto SET A35 = coalesce(nullif(A35, ''), 0) - ? "
                                      "WHERE rowid = (SELECT rowid FROM esto.esto WHERE A1 = ? ORDER BY rowid LIMIT 1)"),
                       {ValorParaBanco(l.valorQuantidade()), l.codigoInterno}))
            return false;
    }
    return true;
}

std::optional<QString> GravaItens(Banco &b, const VendaAtual &venda, const RegistroVenda &r, const QDateTime &agora)
{
    // One code is taken for the whole sale and repeated on each of its lines; it becomes
    // numeroVenda.
    const auto codigo = ProximoCodigo(b, Arquivo::Vendas, ApelidoVendas);
    if (!codigo)
        return std::nullopt;
    for (const LinhaVenda &l : venda.linhas) {
        // VALOR repeats the same r.valorItens on each line, which for cash and other means is the
        // amount to pay for the whole sale. The line's own amount goes into SUB.
        if (!b.executa(QStringLiteral("INSERT INTO vendas.cada (Codigo, VENDEDOR, PAGAMENTO, CLIENTE, VALOR, DATA, "
                                      "HORA, COD, PRODUTO, QTDA, VENDA, SUB) VALUES (?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {*codigo, r.pagamento, Texto(r.cliente), r.valorItens, DataParaBanco(agora.date()),
                        HoraParaBanco(agora.time()), Texto(l.codigo), Texto(l.descricao), ValorParaBanco(l.valorQuantidade()),
                        ValorParaBanco(l.valorUnitario()), ValorParaBanco(l.valorSubtotal())}))
            return std::nullopt;
    }
    return codigo;
}

std::optional<QString> GravaConta(Banco &b, const ContaNova &c, const QDateTime &agora)
{
    const auto codigo = ProximoCodigo(b, Arquivo::Contas, ApelidoContas);
    if (!codigo)
        return std::nullopt;
    if (!b.executa(QStringLiteral("INSERT INTO contas.Cada (CODIGO, D1, D2, D3, D5, D6, D7, D8, D9, BX) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {*codigo, QStringLiteral("Receber"), DataParaBanco(agora.date()), DataParaBanco(c.vencimento),
                    ValorParaBanco(c.valor), QStringLiteral("Venda Balcão(*)"), QStringLiteral("Fiado"),
                    QStringLiteral("Venda em Carteira(*)"), c.cliente, QStringLiteral("A")}))
        return std::nullopt;
    return codigo;
}

// The card and account files are attached only when the sale needs them. These conditions must
// match the later steps: without cards both loops in LiberaCartoes are empty, and without an
// account neither the balance query nor GravaConta runs.
bool AnexaArquivos(Banco &b, const VendaAtual &venda, bool comContas)
{
    if (!b.anexa(Arquivo::Caixa, ApelidoCaixa) || !b.anexa(Arquivo::Esto, ApelidoEsto)
        || !b.anexa(Arquivo::Vendas, ApelidoVendas))
        return false;
    if (comContas && !b.anexa(Arquivo::Contas, ApelidoContas))
        return false;
    if (CartoesDaVenda(venda).isEmpty() && venda.idsItensCartaoCarregados().isEmpty())
        return true;
    return b.anexa(Arquivo::Cartao, ApelidoCartao) && b.anexa(Arquivo::Cartao1, ApelidoCartao1);
}

}

ResultadoFechamento ResultadoFechamento::recusa(const QString &mensagem, const QString &titulo,
                                               Mensagens::Icone icone)
{
    ResultadoFechamento r;
    r.estado = Estado::Recusado;
    r.mensagem = mensagem;
    r.titulo = titulo;
    r.icone = icone;
    return r;
}

// Unlike a refusal, which says what to correct, a failure carries just the general message.
ResultadoFechamento ResultadoFechamento::falha()
{
    ResultadoFechamento r;
    r.estado = Estado::Falhou;
    r.mensagem = MensagemNaoRealizada();
    return r;
}

Faixa FaixaDoPago(const QString &valorAPagar)
{
    const auto v = LeValor(valorAPagar);
    // A negative amount to pay, such as -10,00, lets the paid value be negative too. Text that is
    // not a number falls back to the unsigned range.
    return v && v->negativo() ? FaixaValorComSinal : FaixaValor;
}

// An empty result means the values are accepted. fecha::ConcluiVenda dereferences LeValor of the
// amount to pay right after this check, so text that is not a number must keep being refused here.
// A blank paid value passes.
std::optional<ResultadoFechamento> ConfereValores(const QString &valorAPagar, const QString &valorPago,
                                                  const QString &nomePago)
{
    const QString verifique = QStringLiteral("Verifique");
    if (!LeValor(valorAPagar))
        return ResultadoFechamento::recusa(TextoValorInvalido(QStringLiteral("VALOR DA COMPRA"), valorAPagar), verifique);
    // O pago é um valor do campo: nunca além do limite.
    if (!valorPago.trimmed().isEmpty() && !LeMostradoNaFaixa(valorPago, FaixaDoPago(valorAPagar)))
        return ResultadoFechamento::recusa(TextoValorInvalido(nomePago, valorPago), verifique);
    return std::nullopt;
}

namespace {

// Nada se grava com um valor que uma conta tirou da faixa. O crédito no caixa da venda
// negativa é negativo, como o da carteira que recebe além do saldo.
bool ValoresGravaveis(const VendaAtual &venda, const RegistroVenda &registro)
{
    for (const TotalNovo &t : registro.totais)
        if (!t.valor.valida())
            return false;
    for (const CreditoCaixaNovo &c : registro.caixa)
        if (!c.A5.valida())
            return false;
    if (registro.conta && !registro.conta->valor.valida())
        return false;
    // Uma linha cujo texto não volta a ser número seria gravada como zero.
    for (const LinhaVenda &l : venda.linhas)
        for (const QString &t : {l.quantidade, l.unitario, l.subtotal})
            if (!t.trimmed().isEmpty() && !LeValor(t))
                return false;
    return true;
}

}

ResultadoFechamento GravaVenda(const VendaAtual &venda, const RegistroVenda &registro, const QDateTime &agora)
{
    if (!ValoresGravaveis(venda, registro))
        return ResultadoFechamento::falha();
    Banco b = AbreArquivo(Arquivo::Total);
    if (!b.aberto() || !AnexaArquivos(b, venda, registro.conta.has_value()))
        return ResultadoFechamento::falha();
    // Opened after the files are attached, so that one commit covers them all.
    Transacao t(b);
    if (!t.iniciada())
        return ResultadoFechamento::falha();

    ResultadoFechamento r;
    if (registro.conta) {
        // The balance is read inside the transaction that later writes the account, so the limit
        // is tested against the same data the new debt is added to.
        const auto saldo = SaldoEmAberto(b, registro.conta->cliente, ApelidoContas);
        if (!saldo)
            return ResultadoFechamento::falha();
        const Moeda devido = *saldo + registro.conta->valor;
        if (!devido.valida())
            return ResultadoFechamento::falha();
        // Reaching the limit exactly is allowed: with 80,00 owed and a limit of 100,00, a sale of
        // 20,00 passes and one of 30,00 is refused.
        if (devido > registro.conta->limite)
            return ResultadoFechamento::recusa(QStringLiteral("Cliente sem limite. Operação Cancelada."),
                                               QStringLiteral("Dirija-se ao balcão"), Mensagens::Icone::Critico);
        r.novoSaldo = devido;
    }
    if (!LiberaCartoes(b, venda))
        return ResultadoFechamento::falha();
    if (registro.conta) {
        const auto codigo = GravaConta(b, *registro.conta, agora);
        if (!codigo)
            return ResultadoFechamento::falha();
        r.codigoConta = *codigo;
    }
    for (const TotalNovo &total : registro.totais) {
        const auto codigo = GravaTotal(b, total, venda.Combo1, agora);
        if (!codigo)
            return ResultadoFechamento::falha();
        // Only the first total names the coupon. A sale on account with part paid now has a total
        // of type 2 followed by one of type 1, and the number is that of type 2.
        if (r.numeroCupom.isEmpty())
            r.numeroCupom = *codigo;
    }
    for (const CreditoCaixaNovo &c : registro.caixa)
        if (!GravaCredito(b, c, r.numeroCupom, agora))
            return ResultadoFechamento::falha();
    if (!BaixaEstoque(b, venda))
        return ResultadoFechamento::falha();
    const auto numeroVenda = GravaItens(b, venda, registro, agora);
    // The commit is the last step that can fail; the result is marked Gravado only after it.
    if (!numeroVenda || !t.confirma())
        return ResultadoFechamento::falha();
    r.numeroVenda = *numeroVenda;
    r.estado = ResultadoFechamento::Estado::Gravado;
    return r;
}

ResultadoFechamento FechaEmDinheiro(const VendaAtual &venda, Moeda valorAPagar, const QDateTime &agora)
{
    RegistroVenda r;
    // One total and one credit, both for the full amount to pay. The change given does not enter
    // the record.
    r.totais = {{QStringLiteral("1"), valorAPagar}};
    CreditoCaixaNovo c;
    c.A4 = venda.Combo1;
    c.A5 = valorAPagar;
    c.PLANO = QStringLiteral("DINHEIRO");
    r.caixa = {c};
    r.valorItens = ValorParaBanco(valorAPagar);
    return GravaVenda(venda, r, agora);
}

ResultadoFechamento FechaOutrosMeios(const VendaAtual &venda, const QList<LinhaPagamento> &pagamentos,
                                     Moeda valorAPagar, const QDateTime &agora)
{
    RegistroVenda r;
    r.totais = {{QStringLiteral("3"), valorAPagar}};
    // There is one total for the sale but one credit per payment: 100,00 split into 60,00 and
    // 40,00 gives a single total of 100,00 and two credits.
    for (const LinhaPagamento &p : pagamentos) {
        CreditoCaixaNovo c;
        c.A4 = venda.Combo1;
        c.A5 = p.montante();
        c.A6 = QStringLiteral("Crédito-Vendas(*)");
        c.PLANO = p.meio;
        // Texto turns the null string into an empty one, so the column receives "" and not NULL.
        c.NOME = Texto({});
        r.caixa << c;
    }
    r.pagamento = QStringLiteral("Outros");
    r.valorItens = ValorParaBanco(valorAPagar);
    return GravaVenda(venda, r, agora);
}

ResultadoFechamento FechaEmCarteira(const VendaAtual &venda, const QString &cliente, Moeda limite,
                                    const QDate &vencimento, Moeda aCobrar, Moeda pagoAgora, const QDateTime &agora)
{
    // Venda paga toda na hora fecha em dinheiro, não na carteira.
    if (aCobrar.zero() || aCobrar.negativo())
        return ResultadoFechamento::recusa(QStringLiteral("Não há valor a lançar na carteira."));
    RegistroVenda r;
    // Only the part still owed goes to the account and is tested against the limit. For a sale of
    // 100,00 with 30,00 paid now, the debt is 70,00.
    r.conta = ContaNova{cliente, vencimento, aCobrar, limite};
    r.totais = {{QStringLiteral("2"), aCobrar}};
    // The part paid now gets its own total and cash credit, both recorded without sign. With
    // nothing paid now, the sale leaves no cash credit at all.
    if (!pagoAgora.zero()) {
        r.totais << TotalNovo{QStringLiteral("1"), pagoAgora.absoluto()};
        CreditoCaixaNovo c;
        c.comCupom = false;
        c.A4 = venda.Combo1;
        c.A5 = pagoAgora.absoluto();
        c.A6 = QStringLiteral("Crédito-Vendas(*)");
        c.PLANO = QStringLiteral("CARTEIRA");
        r.caixa = {c};
    }
    r.cliente = cliente;
    return GravaVenda(venda, r, agora);
}
