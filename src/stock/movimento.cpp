/*
 * Stores, loads and deletes stock movement documents, and proposes their numbers. A document
 * becomes one MOVI row per product, with the header and totals repeated, while its number is also
 * kept in the CO table, from which ProximoNumeroDocumento works out the next one. GravaDocumento
 * checks the document, then writes the rows, the stock and the number over one connection with the
 * other files attached. Recusa and Falha build the two unsuccessful results: a refusal says what
 * to correct and where the focus goes, a failure carries the general message.
 */
#include "stock/movimento.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "stock/movicolunas.h"

namespace {


ResultadoMovimento Recusa(const QString &mensagem, bool aviso, ResultadoMovimento::Foco foco,
                          const QString &titulo = {})
{
    ResultadoMovimento r;
    r.estado = ResultadoMovimento::Estado::Recusado;
    r.mensagem = mensagem;
    r.aviso = aviso;
    r.foco = foco;
    r.titulo = titulo;
    return r;
}

ResultadoMovimento Falha()
{
    ResultadoMovimento r;
    r.estado = ResultadoMovimento::Estado::Falhou;
    r.mensagem = MensagemNaoRealizada();
    return r;
}

// Os dígitos do começo do texto lidos como número, mais um.
QString NumeroSeguinte(const QString &maior)
{
    // Only the leading digits count: "0000123A" gives 123 and then "0000124". A text with no
    // leading digit fails the conversion and yields "0000001".
    qsizetype n = 0;
    while (n < maior.size() && maior.at(n) >= QLatin1Char('0') && maior.at(n) <= QLatin1Char('9'))
        ++n;
    bool ok = false;
    // Eighteen digits always fit in a qint64, even after adding one; a longer run is cut to its
    // first eighteen.
    const qulonglong v = maior.left(qMin<qsizetype>(n, 18)).toULongLong(&ok);
    return CodigoNaLargura(ok ? qint64(v) + 1 : 1, 7);
}

// Keeps a stock outside the range, which is refused with a message naming the line, apart from a
// database error.
enum class Movido { Sim, ForaDaFaixa, Falhou };

// O estoque do primeiro produto com o código muda pela quantidade, sem sair da faixa que o
// cadastro de produtos aceita.
Movido MoveEstoque(Banco &b, const QString &codigo, Moeda quantidade)
{
    // The esto prefix is the name under which the caller must have attached the product file.
    // Repeated products add up, because each call reads what the previous one wrote: a stock of 10
    // with exits of 4 and 3 goes to 6, then 3.
    auto q = b.consulta(QStringLiteral("SELECT rowid, A35 FROM esto.esto WHERE ")
                            + IgualIgnorandoCaixa(QStringLiteral("A2"), codigo)
                            + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                        {codigo});
    if (!q)
        return Movido::Falhou;
    // A false next() can mean no row or an interrupted read; leuTudo tells the two apart.
    if (!q->next())   // código sem produto: nenhum estoque muda
        return b.leuTudo(*q) ? Movido::Sim : Movido::Falhou;
    const qint64 linha = q->value(0).toLongLong();
    const Moeda estoque = ValorOuZero(q->value(1)) + quantidade;
    // Ends the SELECT before the same table is updated on this connection; the rowid and the new
    // stock are already copied out.
    q->finish();
    if (!FaixaQuantidadeComSinal.cabe(estoque))
        return Movido::ForaDaFaixa;
    return b.executa(QStringLiteral("UPDATE esto.esto SET A35 = ? WHERE rowid = ?"), {ValorParaBanco(estoque), linha})
               ? Movido::Sim
               : Movido::Falhou;
}

}

std::optional<QString> ProximoNumeroDocumento()
{
    Banco b = AbreArquivo(Arquivo::CO);
    // On an empty table max still returns a row, holding NULL, so a missing result here means that
    // the read failed.
    const auto maior = b.valor(QStringLiteral("SELECT max(CO) FROM CO"));
    if (!maior)
        return std::nullopt;
    return NumeroSeguinte(TextoDoBanco(*maior));
}

QString FormataNumeroDocumento(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return texto;
    // Padding never cuts, so a number with more than seven digits stays whole.
    return texto.rightJustified(7, QLatin1Char('0'));
}

Busca<DocumentoMovimento> CarregaDocumento(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::Movi);
    auto q
        = b.consulta(QStringLiteral("SELECT A1, A2, A3, A4, A5, A6, A7, A8, A10, A11, A12, T3, T4, VL FROM MOVI WHERE ")
                         + IgualIgnorandoCaixa(QStringLiteral("A2"), numero) + QStringLiteral(" ORDER BY A3, rowid"),
                     {numero});
    if (!q)
        return Busca<DocumentoMovimento>::Falhou(b.falha());
    // The header fields are overwritten on each row, while t1 and t2 accumulate in Moeda and are
    // formatted only after the loop.
    DocumentoMovimento d;
    Moeda t1, t2;
    while (q->next()) {
        d.tipo = TextoDoBanco(q->value(0));
        d.numero = TextoDoBanco(q->value(1));
        d.cnpj = TextoDoBanco(q->value(2));
        d.fornecedor = TextoDoBanco(q->value(3));
        d.data = DataBr(DataDoBanco(q->value(4)));
        // The optionals keep NULL apart from zero: a NULL quantity or subtotal shows as blank in
        // the grid but adds nothing to the total.
        const auto quantidade = ValorDoBanco(q->value(5));
        const auto custo = ValorDoBanco(q->value(9));
        const auto subtotal = ValorDoBanco(q->value(10));
        LinhaGradeMovimento l;
        l.quantidade = quantidade ? FormataNumero(*quantidade) : QString();
        l.codigo = TextoDoBanco(q->value(6));
        l.descricao = TextoDoBanco(q->value(7));
        l.etiqueta = TextoDoBanco(q->value(8));
        l.custo = custo ? FormataMoeda(*custo) : QString();
        l.subtotal = subtotal ? FormataMoeda(*subtotal) : QString();
        l.validade = DataBr(DataDoBanco(q->value(13)));
        d.linhas << l;
        t1 += quantidade.value_or(Moeda());
        t2 += subtotal.value_or(Moeda());
        // T3 and T4 are document totals repeated in each row, so they are replaced and not summed:
        // two rows with T4 = 100 must show 100, not 200.
        d.t3 = FormataNumero(ValorOuZero(q->value(11)));
        d.t4 = FormataNumero(ValorOuZero(q->value(12)));
    }
    // Checked before the empty test, so that an interrupted read is reported neither as a shorter
    // document nor as a missing one.
    if (!b.leuTudo(*q))
        return Busca<DocumentoMovimento>::Falhou(b.falha());
    if (d.linhas.isEmpty())
        return Busca<DocumentoMovimento>::Nenhum();
    d.t1 = FormataNumero(t1);
    d.t2 = FormataNumero(t2);
    return Busca<DocumentoMovimento>::Achou(d);
}

ResultadoMovimento GravaDocumento(const DocumentoMovimento &d)
{
    using Foco = ResultadoMovimento::Foco;
    // These checks need no database and run before any file is opened; the first that fails
    // decides the message and the focus.
    if (d.linhas.isEmpty())
        return Recusa(QStringLiteral("Para movimentar o estoque, registre os produtos antes."), false,
                      Foco::Quantidade);
    if (d.fornecedor.isEmpty())
        return Recusa(QStringLiteral("Para movimentar o estoque, selecione o fornecedor antes."), true,
                      Foco::Fornecedor);
    if (d.numero.isEmpty())
        return Recusa(QStringLiteral("Para movimentar o estoque, digite o NºDoc. antes."), true, Foco::Numero);

    Banco b = AbreArquivo(Arquivo::Movi);
    if (!b.aberto() || !b.anexa(Arquivo::CO, "co") || !b.anexa(Arquivo::Esto, "esto"))
        return Falha();
    // Begun after both files are attached, so that one commit covers the rows, the stock and the
    // number. A return before confirma leaves none of them written.
    Transacao t(b);
    if (!t.iniciada())
        return Falha();
    // The number and the supplier together identify a document, so the same number from another
    // supplier is accepted. The values must be bound in that order.
    const QString mesmoDocumento
        = IgualIgnorandoCaixa(QStringLiteral("A2"), d.numero) + QStringLiteral(" AND A4 = ? COLLATE IGNORACASO");
    const auto existe
        = b.valor(QStringLiteral("SELECT count(*) FROM MOVI WHERE ") + mesmoDocumento, {d.numero, d.fornecedor});
    if (!existe)
        return Falha();
    if (existe->toInt() > 0)
        return Recusa(QStringLiteral("Esta entrada já foi confimada [Verifique]."), false, Foco::Nenhum);
    // A single code is taken for the whole document; its rows share it, and it is returned to the
    // caller.
    const auto codigo = ProximoCodigo(b, Arquivo::Movi);
    if (!codigo)
        return Falha();

    const QVariant data = DataDaCaixaParaColuna(d.data);
    const QVariant t1 = NumeroParaColuna(d.t1), t2 = NumeroParaColuna(d.t2), t3 = NumeroParaColuna(d.t3),
                   t4 = NumeroParaColuna(d.t4);
    for (qsizetype i = 0; i < d.linhas.size(); ++i) {
        const LinhaGradeMovimento &l = d.linhas[i];
        // The order must match the column list of the INSERT below, which has no A9: etiqueta goes
        // to A10, custo to A11 and subtotal to A12.
        const QVariantList valores = {*codigo,
                                      TextoParaColuna(d.tipo),
                                      TextoParaColuna(d.numero),
                                      TextoParaColuna(d.cnpj),
                                      TextoParaColuna(d.fornecedor),
                                      data,
                                      NumeroParaColuna(l.quantidade),
                                      TextoParaColuna(l.codigo),
                                      TextoParaColuna(l.descricao),
                                      TextoParaColuna(l.etiqueta),
                                      NumeroParaColuna(l.custo),
                                      NumeroParaColuna(l.subtotal),
                                      t1,
                                      t2,
                                      t3,
                                      t4,
                                      DataParaBanco(LeDataBr(l.validade))};
        if (!b.executa(QStringLiteral("INSERT INTO MOVI (Codigo, A1, A2, A3, A4, A5, A6, A7, A8, A10, A11, A12, "
                                      "T1, T2, T3, T4, VL) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       valores))
            return Falha();
        // The row is already inserted here, so a line skipped from this point on is still recorded
        // and only leaves the stock alone.
        const auto quantidade = LeValor(l.quantidade);
        if (!quantidade)
            continue;   // sem número não há o que mover
        // The type is compared exactly, accent and capitals included; any other text moves no
        // stock. An entry of 5 passes +5 to MoveEstoque and an exit passes -5.
        const bool entrada = d.tipo == QStringLiteral("ENTRADA");
        if (!entrada && d.tipo != QStringLiteral("SAÍDA"))
            continue;
        // Um estoque que sairia da faixa recusa o documento inteiro: nada fica gravado.
        switch (MoveEstoque(b, l.codigo, entrada ? *quantidade : -*quantidade)) {
        case Movido::Sim: break;
        case Movido::ForaDaFaixa: {
            // The last arg takes both texts in one call, so a percent sign inside the product code
            // is not read as another placeholder.
            ResultadoMovimento r = Recusa(QStringLiteral("Valor inválido. Linha %1: %2 %3 - o estoque do produto "
                                                         "passaria do limite.")
                                              .arg(i + 1)
                                              .arg(l.codigo.trimmed(), l.descricao.trimmed()),
                                          true, Foco::Quantidade, QStringLiteral("Verifique"));
            // The index is zero-based, while the message counts from one: index 0 is shown as
            // "Linha 1".
            r.linha = int(i);
            return r;
        }
        case Movido::Falhou: return Falha();
        }
    }
    // Two suppliers may use the same number, so it is inserted in CO only when not there yet.
    const auto numeroGuardado = b.valor(QStringLiteral("SELECT count(*) FROM co.CO WHERE ")
                                            + IgualIgnorandoCaixa(QStringLiteral("CO"), d.numero),
                                        {d.numero});
    if (!numeroGuardado)
        return Falha();
    if (numeroGuardado->toInt() == 0 && !b.executa(QStringLiteral("INSERT INTO co.CO (CO) VALUES (?)"), {d.numero}))
        return Falha();
    if (!t.confirma())
        return Falha();
    ResultadoMovimento r;
    r.codigo = *codigo;
    return r;
}

ResultadoMovimento ApagaDocumento(const QString &numero, const QString &fornecedor)
{
    Banco b = AbreArquivo(Arquivo::Movi);
    if (!b.aberto() || !b.anexa(Arquivo::CO, "co"))
        return Falha();
    Transacao t(b);
    if (!t.iniciada())
        return Falha();
    if (!b.executa(QStringLiteral("DELETE FROM MOVI WHERE ") + IgualIgnorandoCaixa(QStringLiteral("A2"), numero)
                       + QStringLiteral(" AND A4 = ? COLLATE IGNORACASO"),
                   {numero, fornecedor}))
        return Falha();
    // Freeing the number affects the next proposal: if "0000125" was the highest and "0000124"
    // remains, "0000125" is proposed again.
    if (!b.executa(QStringLiteral("DELETE FROM co.CO WHERE ") + IgualIgnorandoCaixa(QStringLiteral("CO"), numero),
                   {numero}))
        return Falha();
    if (!t.confirma())
        return Falha();
    return {};
}
