/*
 * Keeps the service cards and their items, and moves those items into a sale. The cards, with
 * number and situation, are in one file and the items in another, tied by the card number in
 * VENDA; operations that depend on both attach one file to the other's connection and work in a
 * single transaction. At the terminal, LancaItemCartao writes an item and marks its card as in
 * use. In the sale window, CarregaCartao accepts only a card with that mark, reads everything
 * first and changes the sale at the end.
 */
#include "sale/cartoes.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/vendaatual.h"
#include "stock/produto.h"

#include <QHash>

namespace {

ResultadoCartao Feito() { return {ResultadoCartao::Estado::Feito, {}}; }
ResultadoCartao Recusado(const QString &m) { return {ResultadoCartao::Estado::Recusado, m}; }
ResultadoCartao Falhou() { return {ResultadoCartao::Estado::Falhou, MensagemNaoRealizada()}; }

// LeItem reads these columns by position, 0 to 7, so a change in this order has to be made there
// too.
const QString ColunasItem = QStringLiteral("id, VENDA, ITE, A1, A2, A3, A4, A5");

ItemCartao LeItem(const QSqlQuery &q)
{
    const auto quantidade = ValorDoBanco(q.value(3));
    const auto unitario = ValorDoBanco(q.value(6));
    const auto total = ValorDoBanco(q.value(7));
    ItemCartao i;
    i.id = q.value(0).toLongLong();
    i.VENDA = TextoDoBanco(q.value(1));
    i.ITE = TextoDoBanco(q.value(2));
    i.A1 = quantidade.value_or(Moeda());
    i.A2 = TextoDoBanco(q.value(4));
    i.A3 = TextoDoBanco(q.value(5));
    i.A4 = unitario.value_or(Moeda());
    i.A5 = total.value_or(Moeda());
    // An unreadable amount was replaced by zero above. This flag is what tells it from a real
    // zero, and CarregaCartao refuses the card when it is false.
    i.legivel = quantidade && unitario && total;
    return i;
}

// Lê os itens de uma consulta até o fim; nada se a consulta falhou.
std::optional<QList<ItemCartao>> LeItens(Banco &b, const QString &sql, const QVariantList &valores)
{
    auto q = b.consulta(sql, valores);
    if (!q)
        return std::nullopt;
    QList<ItemCartao> itens;
    while (q->next())
        itens << LeItem(*q);
    // The loop also ends when a read error occurs, so a partial list is turned into a failure
    // here.
    if (!b.leuTudo(*q))
        return std::nullopt;
    // Ends the query before the list is returned, as LancaItemCartao goes on to write through the
    // same connection.
    q->finish();
    return itens;
}

std::optional<QStringList> LeNumeros(const QString &sql, const QVariantList &valores)
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    return LeTextos(b, sql, valores);
}

// Builds a condition such as "VENDA = ? COLLATE ...". The column name goes straight into the SQL,
// so it must be a constant from the code; the number itself is bound by the caller.
QString PorNumero(const char *coluna)
{
    return QStringLiteral("%1 = ? COLLATE %2").arg(QLatin1String(coluna), QLatin1String(Colacao));
}

}

// --- Cadastro -------------------------------------------------------------------

std::optional<QStringList> ListaCartoes()
{
    // The rowid settles the order among numbers the collation treats as equal.
    return LeNumeros(QStringLiteral("SELECT A1 FROM a1 ORDER BY A1 COLLATE %1, rowid").arg(QLatin1String(Colacao)), {});
}

std::optional<QStringList> ListaCartoesEmUso()
{
    return LeNumeros(QStringLiteral("SELECT A1 FROM a1 WHERE A2 = ? ORDER BY A1 COLLATE %1, rowid")
                         .arg(QLatin1String(Colacao)),
                     {CartaoEmUso});
}

// Has three outcomes: a text is the card's situation, nothing with falhou false means the number
// is not registered, and nothing with falhou true means the file could not be read. A caller that
// passes no pointer can't tell the last two apart.
std::optional<QString> SituacaoDoCartao(const QString &numero, bool *falhou)
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    auto q = b.consulta(QStringLiteral("SELECT A2 FROM a1 WHERE %1 ORDER BY rowid LIMIT 1").arg(PorNumero("A1")),
                        {numero});
    const bool achou = q && q->next();
    // Finding no row counts as a failure only if the read did not reach its end. The first test
    // also keeps an empty q from being dereferenced.
    if (falhou)
        *falhou = !q || (!achou && !b.leuTudo(*q));
    if (!achou)
        return std::nullopt;
    return TextoDoBanco(q->value(0));
}

ResultadoCartao GravaCartao(const QString &numero)
{
    if (numero.isEmpty())
        return Recusado(QStringLiteral("Primeiro digite o número."));
    Banco b = AbreArquivo(Arquivo::Cartao);
    Transacao t(b);
    if (!t.iniciada())
        return Falhou();
    // Two levels of absence: no value at all means the query failed, while a null value means no
    // card has this number and leads to the INSERT.
    const auto existente =
        b.valor(QStringLiteral("SELECT rowid FROM a1 WHERE %1 ORDER BY rowid LIMIT 1").arg(PorNumero("A1")), {numero});
    if (!existente)
        return Falhou();
    // Um número já cadastrado só muda a caixa das letras; a situação fica.
    const bool ok = existente->isNull()
        ? b.executa(QStringLiteral("INSERT INTO a1 (A1, A2) VALUES (?, ?)"), {numero, CartaoLivre})
        : b.executa(QStringLiteral("UPDATE a1 SET A1 = ? WHERE rowid = ?"), {numero, *existente});
    // The transaction is confirmed only if the write went through, and a failed confirmation is
    // reported like a failed write.
    if (!ok || !t.confirma())
        return Falhou();
    return Feito();
}

bool CartaoTemItens(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::Cartao1);
    const auto n = b.valor(QStringLiteral("SELECT count(*) FROM a1 WHERE %1").arg(PorNumero("VENDA")), {numero});
    // A failed count also answers false, so only true is conclusive. ApagaCartao does its own
    // count before deleting.
    return n && n->toLongLong() > 0;
}

ResultadoCartao ApagaCartao(const QString &numero)
{
    if (numero.isEmpty())
        return Recusado(QStringLiteral("Primeiro selecione o número."));
    // Both files have a table called a1. In this function "main" is the card file and "itens" the
    // item file, so the prefixes decide which one is read or deleted.
    Banco b = AbreArquivo(Arquivo::Cartao);
    if (!b.anexa(Arquivo::Cartao1, "itens"))
        return Falhou();
    // The two counts and the deletion share this transaction, so the decision and the delete
    // belong together.
    Transacao t(b);
    if (!t.iniciada())
        return Falhou();
    const auto cartoes =
        b.valor(QStringLiteral("SELECT count(*) FROM main.a1 WHERE %1").arg(PorNumero("A1")), {numero});
    if (!cartoes)
        return Falhou();
    // Neither refused nor failed: there was simply nothing to delete, and no message goes with it.
    if (cartoes->toLongLong() == 0)
        return {ResultadoCartao::Estado::Nada, {}};
    // Apagar um cartão com itens deixaria itens que nenhum cartão carrega nem libera.
    const auto itens =
        b.valor(QStringLiteral("SELECT count(*) FROM itens.a1 WHERE %1").arg(PorNumero("VENDA")), {numero});
    if (!itens)
        return Falhou();
    if (itens->toLongLong() > 0)
        return Recusado(QStringLiteral("Este cartão possui itens lançados e não pode ser apagado."));
    // Uses the same condition as the count above, so every row that matches the number is removed.
    if (!b.executa(QStringLiteral("DELETE FROM main.a1 WHERE %1").arg(PorNumero("A1")), {numero}) || !t.confirma())
        return Falhou();
    return Feito();
}

// --- Terminal -------------------------------------------------------------------

std::optional<QList<ItemCartao>> ItensDoCartao(const QString &numero)
{
    // The rowid order matters to CarregaCartao, which numbers the sale lines in the order received
    // here.
    Banco b = AbreArquivo(Arquivo::Cartao1);
    return LeItens(b, QStringLiteral("SELECT %1 FROM a1 WHERE %2 ORDER BY rowid").arg(ColunasItem, PorNumero("VENDA")),
                   {numero});
}

namespace {

// O maior número de item do cartão mais um, na conexão dada (main ou um apelido).
std::optional<qint64> ProximoNumero(Banco &b, const QString &tabela, const QString &cartao)
{
    // ITE is stored as text, and as text "9" would rank above "10"; the cast makes items 1, 2 and
    // 10 give 11 as the next number.
    const auto maior = b.valor(
        QStringLiteral("SELECT max(CAST(ITE AS INTEGER)) FROM %1 WHERE %2").arg(tabela, PorNumero("VENDA")), {cartao});
    if (!maior)
        return std::nullopt;
    // The maximum over no rows is null, so the first item of a card gets number 1.
    return (maior->isNull() ? 0 : maior->toLongLong()) + 1;
}

std::optional<ProdutoDoTerminal> ProcuraProduto(const QString &codigo, bool &falhou)
{
    falhou = false;
    // O código vazio nunca é procurado: um produto sem código não entra por engano.
    if (codigo.isEmpty())
        return std::nullopt;
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A2, codigo);
    // Keeps a failed search apart from a product that does not exist, since both return nothing.
    falhou = b.estado == ProdutoBuscado::Estado::Falhou;
    if (!b.achado())
        return std::nullopt;
    return ProdutoDoTerminal{b.produto.A2, b.produto.A8, b.produto.A21};
}

}

QString ProximoItemCartao(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::Cartao1);
    // Only a suggestion: it falls back to 1 when the file can't be read. LancaItemCartao works the
    // number out again when it saves the item.
    return QString::number(ProximoNumero(b, QStringLiteral("a1"), numero).value_or(1));
}

ResultadoLancaItem LancaItemCartao(const QString &cartao, const QString &quantidade, const QString &codigo)
{
    using Estado = ResultadoLancaItem::Estado;
    ResultadoLancaItem r;
    bool falhou = false;
    r.produto = ProcuraProduto(codigo, falhou);
    if (falhou) {
        r.estado = Estado::Falhou;
        r.mensagem = MensagemNaoRealizada();
        return r;
    }
    // Rounded before the zero test below, so a price of 0.004 counts as zero and the item is not
    // entered.
    const Moeda unitario = r.produto ? r.produto->A21.value_or(Moeda()).arredondado(2) : Moeda();
    // These cases return without a message and without changing the initial state, but r.produto
    // still tells the caller whether a product was found.
    if (cartao.isEmpty() || !r.produto || r.produto->A8.isEmpty() || unitario.zero())
        return r;
    // A quantidade entra como digitada, negativa também, mas nunca além do limite do campo.
    const auto q = LeNaFaixa(quantidade, FaixaQuantidadeComSinal);
    // Um número fora da faixa (um código de barras lido na caixa), ou uma linha ou um cartão
    // cujo total o fechamento não aceitaria, é valor inválido.
    auto foraDaFaixa = [&r] {
        r.estado = Estado::QuantidadeInvalida;
        r.mensagem = QStringLiteral("Valor inválido.");
        return r;
    };
    if (!q) {
        // A text that reads as a number but lies outside the range gets "Valor inválido."; a text
        // that is no number at all gets "Quantidade inválida.".
        if (LeValor(quantidade))
            return foraDaFaixa();
        r.estado = Estado::QuantidadeInvalida;
        r.mensagem = QStringLiteral("Quantidade inválida.");
        return r;
    }
    // Checked before any file is opened for writing, so an oversized line costs no transaction.
    const Moeda totalLinha = unitario * *q;
    if (!FaixaValorComSinal.cabe(totalLinha))
        return foraDaFaixa();

    // A mensagem sai da falha que parou a gravação.
    auto falha = [&r] {
        r.estado = Estado::Falhou;
        r.mensagem = MensagemNaoRealizada();
        return r;
    };
    // The roles are the reverse of ApagaCartao: here "main" holds the items and "cartao" is the
    // attached card file.
    Banco b = AbreArquivo(Arquivo::Cartao1);
    if (!b.anexa(Arquivo::Cartao, "cartao"))
        return falha();
    Transacao t(b);
    if (!t.iniciada())
        return falha();
    // Um cartão apagado do cadastro depois de aberto no terminal não recebe item: o item
    // nunca seria carregado nem liberado.
    const auto cadastrado =
        b.valor(QStringLiteral("SELECT count(*) FROM cartao.a1 WHERE %1").arg(PorNumero("A1")), {cartao});
    if (!cadastrado)
        return falha();
    if (cadastrado->toLongLong() == 0) {
        r.estado = Estado::CartaoNaoCadastrado;
        r.mensagem = QStringLiteral("Número não cadastrado.");
        return r;
    }
    const auto itens = LeItens(
        b, QStringLiteral("SELECT %1 FROM main.a1 WHERE %2").arg(ColunasItem, PorNumero("VENDA")), {cartao});
    if (!itens)
        return falha();
    // Starts from the new line, so the limit is applied to the card as it would be after the
    // insert. Negative lines already on the card bring the sum down.
    Moeda totalCartao = totalLinha;
    for (const ItemCartao &i : *itens)
        totalCartao += i.A5;
    if (!FaixaValorComSinal.cabe(totalCartao))
        return foraDaFaixa();
    // Read inside the transaction that inserts the item, and not taken from the number shown
    // earlier by ProximoItemCartao.
    const auto numero = ProximoNumero(b, QStringLiteral("main.a1"), cartao);
    if (!numero)
        return falha();
    // A reference into the result, filled before the insert runs; the caller can rely on r.item
    // only when the state is Lancado.
    ItemCartao &i = r.item;
    i.VENDA = cartao;
    i.ITE = QString::number(*numero);
    i.A1 = *q;
    // The code is kept as it was typed; CodigosInternos later looks it up ignoring case.
    i.A2 = codigo;
    i.A3 = r.produto->A8;
    i.A4 = unitario;
    i.A5 = totalLinha;
    // Run through consulta because the query object is needed afterwards to get the new row's id.
    auto ins = b.consulta(QStringLiteral("INSERT INTO main.a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES (?,?,?,?,?,?,?)"),
                          {i.VENDA, i.ITE, ValorParaBanco(i.A1), i.A2, i.A3, ValorParaBanco(i.A4), ValorParaBanco(i.A5)});
    if (!ins)
        return falha();
    i.id = ins->lastInsertId().toLongLong();
    // The mark goes in the same transaction as the item: CarregaCartao turns away a card that is
    // not in use, so an item saved without it would stay out of the sale.
    if (!b.executa(QStringLiteral("UPDATE cartao.a1 SET A2 = ? WHERE %1").arg(PorNumero("A1")), {CartaoEmUso, cartao}))
        return falha();
    if (!t.confirma())
        return falha();
    r.estado = Estado::Lancado;
    r.mensagem.clear();
    return r;
}

std::optional<QList<ItemCartao>> ItensComNumero(const QString &cartao, const QString &numeroItem)
{
    // A missing card or item number gives an empty list, which means nothing found; the absent
    // value is kept for read failures.
    if (cartao.isEmpty() || numeroItem.isEmpty())
        return QList<ItemCartao>();
    Banco b = AbreArquivo(Arquivo::Cartao1);
    return LeItens(b,
                   QStringLiteral("SELECT %1 FROM a1 WHERE %2 AND ITE = ? ORDER BY rowid")
                       .arg(ColunasItem, PorNumero("VENDA")),
                   {cartao, numeroItem});
}

// Removes one row by its id, the one LeItem and LancaItemCartao hand out. The card's situation is
// not touched, so a card left without items stays in use.
bool ApagaItemCartao(qint64 id)
{
    Banco b = AbreArquivo(Arquivo::Cartao1);
    return b.executa(QStringLiteral("DELETE FROM a1 WHERE id = ?"), {id});
}

// --- Janela de venda ------------------------------------------------------------

namespace {

// Folds the case on both sides, so "ab1" and "AB1" count as the same card, in line with searches
// that ignore case.
bool JaCarregado(const VendaAtual &venda, const QString &numero)
{
    const QString n = numero.toCaseFolded();
    for (const QString &c : venda.cartoesCarregados)
        if (c.toCaseFolded() == n)
            return true;
    return false;
}

// Produto.A1 de cada código dos itens; o próprio código quando nenhum produto o tem.
std::optional<QHash<QString, QString>> CodigosInternos(const QList<ItemCartao> &itens)
{
    QHash<QString, QString> internos;
    if (itens.isEmpty())
        return internos;
    Banco b = AbreArquivo(Arquivo::Esto);
    for (const ItemCartao &i : itens) {
        // Each distinct code is searched once, however many items repeat it.
        if (internos.contains(i.A2))
            continue;
        // Código só de dígitos usa o índice de A2 em vez de varrer o arquivo a cada item.
        const auto a1 = b.valor(QStringLiteral("SELECT A1 FROM esto WHERE %1 ORDER BY rowid LIMIT 1")
                                    .arg(IgualIgnorandoCaixa(QStringLiteral("A2"), i.A2)),
                                {i.A2});
        // A failed search gives up the whole map; a code without a product is a different case and
        // gets an entry of its own below.
        if (!a1)
            return std::nullopt;
        internos.insert(i.A2, a1->isNull() ? i.A2 : TextoDoBanco(*a1));
    }
    return internos;
}

}

// Brings the items of a card into the current sale. The checks run from cheapest to most
// expensive, and up to the final block the only field of the sale they touch is VENDA.
ResultadoCarregaCartao CarregaCartao(VendaAtual &venda, const QString &numero)
{
    using Estado = ResultadoCarregaCartao::Estado;
    ResultadoCarregaCartao r;
    // The number is kept in the sale on every exit except the unregistered one, which clears it.
    venda.VENDA = numero;
    if (numero.isEmpty())
        return r;
    auto falha = [&r] {
        r.estado = Estado::Falhou;
        r.mensagem = MensagemNaoRealizada();
        return r;
    };

    bool falhou = false;
    const auto situacao = SituacaoDoCartao(numero, &falhou);
    if (falhou)
        return falha();
    if (!situacao) {
        venda.VENDA.clear();
        r.estado = Estado::NaoCadastrado;
        r.mensagem = QStringLiteral("Número não cadastrado.");
        r.esvaziaCaixa = true;
        return r;
    }
    // Not treated as an error: the state alone tells the caller, with no message.
    if (*situacao != CartaoEmUso) {
        r.estado = Estado::NaoEmUso;
        return r;
    }
    // Carregar de novo cobraria os mesmos itens duas vezes.
    if (JaCarregado(venda, numero)) {
        r.estado = Estado::JaCarregado;
        return r;
    }
    const auto itens = ItensDoCartao(numero);
    if (!itens)
        return falha();
    // A single unreadable amount stops the whole card, since it would otherwise enter the sale as
    // zero.
    for (const ItemCartao &i : *itens)
        if (!i.legivel)
            return falha();
    const auto internos = CodigosInternos(*itens);
    if (!internos)
        return falha();

    // Tudo lido: só então a venda muda, de uma vez.
    int ultimo = venda.A4.toInt();
    // The sums start from the texts the sale already shows, so the card is added to what is there.
    Moeda total = LeValorOuZero(venda.A6);
    Moeda quantidade = LeValorOuZero(venda.item);
    QList<LinhaVenda> novas;
    for (const ItemCartao &i : *itens) {
        LinhaVenda l;
        // Continues the sale's numbering in four digits: with A4 at "0007", two items become
        // "0008" and "0009", and A4 ends as "0009".
        l.item = QStringLiteral("%1").arg(++ultimo, 4, 10, QLatin1Char('0'));
        l.quantidade = FormataNumero(i.A1);
        l.descricao = i.A3;
        l.unitario = FormataMoeda(i.A4);
        l.subtotal = FormataMoeda(i.A5);
        // The map has an entry for every code in the list, so this lookup does not come back
        // empty-handed.
        l.codigoInterno = internos->value(i.A2);
        l.codigo = i.A2;
        // Ties the sale line to the stored card item it came from.
        l.idItemCartao = i.id;
        novas.append(l);
        // Rounded at each addition, so fractions of a cent do not build up along the list.
        total = (total + i.A5).arredondado(2);
        quantidade += i.A1;
    }
    // Um cartão cujos itens não cabem num total não entra na venda; nem o que deixaria a
    // venda além do que o fechamento aceita.
    if (!total.valida() || !quantidade.valida())
        return falha();
    // The limit applies to the sale and the card together, so a card that fits by itself can still
    // be turned away.
    if (!FaixaValorComSinal.cabe(total)) {
        r.estado = Estado::ForaDaFaixa;
        r.mensagem = QStringLiteral("Valor inválido.");
        return r;
    }
    // No step from here on returns a failure, so the lines, the item ids and the totals change
    // together.
    venda.linhas.append(novas);
    for (const ItemCartao &i : *itens)
        venda.itensCarregados << i.id;
    r.estado = Estado::Carregado;
    r.linhas = int(itens->size());
    // An empty card counts as loaded with zero lines. It is not added to cartoesCarregados, so it
    // can be loaded again once it has items.
    if (itens->isEmpty())
        return r;
    venda.A4 = QStringLiteral("%1").arg(ultimo, 4, 10, QLatin1Char('0'));
    venda.A6 = FormataMoeda(total);
    venda.item = FormataNumero(quantidade);
    venda.cartoesCarregados << numero;
    // Comes last, so whoever is notified finds the lines, totals and loaded cards already updated.
    venda.avisaMudanca();
    return r;
}
