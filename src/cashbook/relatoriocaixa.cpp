/*
 * Fills the Rela2 table for the cash book report from the entries in Cada. The balance up to the
 * end date is worked out first, then the period's rows are read and filtered in memory, and last
 * Rela2 is emptied and rewritten in one transaction. Debits and credits share one amount column in
 * Cada but go to separate columns in Rela2. A failed step returns early, with ok still false.
 */
#include "cashbook/relatoriocaixa.h"

#include "cashbook/lancamentocaixa.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

namespace {

bool Escolhe(OpcaoRelatorioCaixa opcao, const QString &operacao, const QString &planoDaLinha, const QString &plano)
{
    switch (opcao) {
    case OpcaoRelatorioCaixa::Completo: return true;
    case OpcaoRelatorioCaixa::SomenteDebitos: return operacao == OperacaoCaixa::Debito;
    case OpcaoRelatorioCaixa::SomenteCreditos: return operacao == OperacaoCaixa::Credito;
    case OpcaoRelatorioCaixa::PorPlano: return planoDaLinha == plano;
    }
    return false;
}

}

QString ModeloRelatorioCaixa(OpcaoRelatorioCaixa opcao)
{
    switch (opcao) {
    case OpcaoRelatorioCaixa::SomenteCreditos: return QStringLiteral("R5x.rpt");
    case OpcaoRelatorioCaixa::PorPlano: return QStringLiteral("PLA.rpt");
    // Completo and SomenteDebitos share this template.
    default: return QStringLiteral("R5.rpt");
    }
}

// The database adds up A5 per operation, and TotaisCaixa turns those sums into credits minus
// debits.
std::optional<Moeda> SaldoDoCaixa(const QDate &fim)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    auto q = b.consulta(QStringLiteral("SELECT A2, sum(A5) FROM Cada WHERE A1 >= ? AND A1 <= ? GROUP BY A2"),
                        {DataParaBanco(InicioDoSaldo), DataParaBanco(fim)});
    if (!q)
        return std::nullopt;
    TotaisCaixa t;
    while (q->next())
        t.soma(TextoDoBanco(q->value(0)), ValorOuZero(q->value(1)));
    // next() also returns false on an error, so without this check a read cut short would pass for
    // a complete balance.
    if (!b.leuTudo(*q))
        return std::nullopt;
    return t.saldo();
}

ResultadoRelatorioCaixa PreencheRelatorioCaixa(OpcaoRelatorioCaixa opcao, const QDate &inicio, const QDate &fim,
                                               const QString &plano)
{
    ResultadoRelatorioCaixa r;
    // The balance ignores both the option and the start date. With a credit of 100 before 'inicio'
    // and a debit of 30 inside the period, every row carries 70, even when only the debit is
    // listed.
    const auto saldo = SaldoDoCaixa(fim);
    if (!saldo)
        return r;

    // Lê o período inteiro antes de escrever: o livro caixa não fica preso durante a escrita.
    QList<QVariantList> linhas;
    {
        Banco caixa = AbreArquivo(Arquivo::Caixa);
        auto q = caixa.consulta(QStringLiteral("SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM Cada "
                                               "WHERE A1 >= ? AND A1 <= ? ORDER BY A1, codigo, rowid"),
                                {DataParaBanco(inicio), DataParaBanco(fim)});
        if (!q)
            return r;
        const QString di = DataBr(inicio), df = DataBr(fim);
        while (q->next()) {
            const QString operacao = TextoDoBanco(q->value(2));
            const QString planoDaLinha = TextoDoBanco(q->value(7));
            // Um lançamento sem plano nunca é de plano algum.
            const bool semPlano = opcao == OpcaoRelatorioCaixa::PorPlano && q->value(7).isNull();
            if (semPlano || !Escolhe(opcao, operacao, planoDaLinha, plano))
                continue;
            const bool debito = operacao == OperacaoCaixa::Debito;
            const bool credito = operacao == OperacaoCaixa::Credito;
            // Stays null only under Completo, for an entry that is neither a debit nor a credit.
            QVariant l;
            if (opcao == OpcaoRelatorioCaixa::PorPlano)
                l = plano;
            else if (debito)
                l = QStringLiteral("D");
            else if (credito)
                l = QStringLiteral("C");
            // The order must match the column list of the INSERT below, since values are bound by
            // position. The amount goes to DE or CR and the other stays null. For SomenteCreditos,
            // column A6 receives the plan instead of the entry's own A6.
            linhas << QVariantList{q->value(0),
                                   q->value(1),
                                   q->value(2),
                                   q->value(3),
                                   q->value(4),
                                   opcao == OpcaoRelatorioCaixa::SomenteCreditos ? q->value(7) : q->value(6),
                                   di,
                                   df,
                                   q->value(8),
                                   ValorParaBanco(*saldo),
                                   debito ? q->value(5) : QVariant(),
                                   credito ? q->value(5) : QVariant(),
                                   l};
        }
        if (!caixa.leuTudo(*q))
            return r;
    }

    Banco rela = AbreArquivo(Arquivo::Rela2);
    // Opened before the DELETE, so the old rows are given up only when confirma succeeds.
    Transacao t(rela);
    if (!t.iniciada() || !rela.executa(QStringLiteral("DELETE FROM Rela2")))
        return r;
    for (const QVariantList &v : std::as_const(linhas))
        if (!rela.executa(QStringLiteral("INSERT INTO Rela2 (CODIGO, A1, A2, A3, A4, A6, DI, DF, NOME, SALDO, DE, CR, L) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          v))
            return r;
    if (!t.confirma())
        return r;
    r.ok = true;
    r.linhas = int(linhas.size());
    return r;
}
