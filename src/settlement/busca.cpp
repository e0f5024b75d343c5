/*
 * Lists open accounts by due date and refills the search window with them. RefazBuscaContas
 * settles the period, clears the list and first lets the search refill itself; if it cannot, the
 * rows come from ContasEmAberto and are added one by one with a running total.
 */
#include "settlement/busca.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

std::optional<QList<LinhaBuscaConta>> ContasEmAberto(const QDate &inicio, const QDate &fim, const QString &tipoBusca)
{
    QString operacao;
    // An unknown search type gives an empty list, not nullopt, so the caller sees a successful
    // search without accounts.
    if (tipoBusca == QLatin1String("CONTAS A PAGAR"))
        operacao = QStringLiteral("Pagar");
    else if (tipoBusca == QLatin1String("CONTAS A RECEBER"))
        operacao = QStringLiteral("Receber");
    else
        return QList<LinhaBuscaConta>();
    Banco b = AbreArquivo(Arquivo::Contas);
    auto q = b.consulta(QStringLiteral("SELECT D3, D4, D5, D7, D9, CODIGO, D6 FROM Cada "
                                       "WHERE D3 >= ? AND D3 <= ? AND BX = ? AND D1 = ? ORDER BY D3, rowid"),
                        {DataParaBanco(inicio), DataParaBanco(fim), QStringLiteral("A"), operacao});
    if (!q)
        return std::nullopt;
    QList<LinhaBuscaConta> linhas;
    while (q->next()) {
        LinhaBuscaConta l;
        l.valor = ValorOuZero(q->value(2));
        l.celulas << DataBr(DataDoBanco(q->value(0))) << TextoDoBanco(q->value(1)) << FormataGrade(l.valor)
                  << TextoDoBanco(q->value(3)) << TextoDoBanco(q->value(4)) << TextoDoBanco(q->value(5))
                  << TextoDoBanco(q->value(6));
        linhas << l;
    }
    if (!b.leuTudo(*q))
        return std::nullopt;
    return linhas;
}

void RefazBuscaContas(BuscaContas &busca, EsvaziaControle modo, const QDate &hoje)
{
    // An invalid final date is corrected in the control itself, while an invalid initial date is
    // replaced just for the query.
    QDate fim = LeDataBr(busca.dataFinal().trimmed());
    if (!fim.isValid()) {
        fim = hoje;
        busca.poeDataFinal(DataBr(hoje));
    }
    // Data inicial inválida: desde sempre, como nas outras buscas.
    QDate inicio = LeDataBr(busca.dataInicial().trimmed());
    if (!inicio.isValid())
        inicio = QDate(1900, 1, 1);
    busca.esvaziaLista();
    if (modo == EsvaziaControle::UmaVez)
        busca.esvaziaControle(false);
    // Even a count of 0 ends the work here; nullopt alone leads to the row-by-row path.
    if (const auto listadas = busca.listaEmAberto(inicio, fim)) {
        if (modo == EsvaziaControle::PorLinha && *listadas > 0)
            busca.esvaziaControle(true);
        return;
    }
    const auto linhas = ContasEmAberto(inicio, fim, busca.tipoBusca());
    if (!linhas)
        return;
    Moeda total;
    for (const LinhaBuscaConta &l : *linhas) {
        busca.acrescentaLinha(l.celulas);
        total += l.valor;
        // The total is posted after each row, so an empty result keeps what esvaziaLista left
        // there.
        busca.poeTotal(FormataNumero(total));
        if (modo == EsvaziaControle::PorLinha)
            busca.esvaziaControle(true);
    }
}
