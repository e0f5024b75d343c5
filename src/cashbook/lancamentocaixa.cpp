/*
 * Reads, sums, adds and deletes entries of the cash book, table Cada. A day's list is built in two
 * steps with the same day filter: totals summed by the database in SomaLancamentos, then the rows,
 * turned into entries by LancamentoDaConsulta. Writing takes the next code and stores the entry,
 * with an optional row for the day in a second file, in one transaction. Failures of the list and
 * of writing come back as ok = false or a Falhou state, which callers must check first.
 */
#include "cashbook/lancamentocaixa.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

namespace {

// Table and column are both called A1; rowid settles the order of names that differ in case alone.
std::optional<QStringList> LeNomes(const char *arquivo)
{
    Banco b = AbreArquivo(arquivo);
    return LeTextos(b, QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE IGNORACASO, rowid"));
}

// O texto digitado vai como texto, mesmo vazio: só a coluna não escrita fica nula.
QVariant Texto(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

}

// Other texts, "débito" in lower case included, add to neither sum, the same rule as the CASE in
// SomaLancamentos.
void TotaisCaixa::soma(const QString &operacao, Moeda valor)
{
    if (operacao == OperacaoCaixa::Debito)
        debitos += valor;
    else if (operacao == OperacaoCaixa::Credito)
        creditos += valor;
}

// Positions follow ColunasLancamento: a column moved there must move here too, or fields swap
// without an error.
LancamentoCaixa LancamentoDaConsulta(const QSqlQuery &q)
{
    LancamentoCaixa l;
    l.codigo = TextoDoBanco(q.value(0));
    l.data = DataDoBanco(q.value(1));
    l.operacao = TextoDoBanco(q.value(2));
    l.documento = TextoDoBanco(q.value(3));
    l.tipo = TextoDoBanco(q.value(4));
    l.valor = ValorDoBanco(q.value(5));
    l.historico = TextoDoBanco(q.value(6));
    l.plano = TextoDoBanco(q.value(7));
    return l;
}

QString LeNomeEmpresa()
{
    Banco b = AbreArquivo(Arquivo::C15);
    const auto v = b.valor(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME COLLATE IGNORACASO, rowid LIMIT 1"));
    return v ? TextoDoBanco(*v) : QString();
}

std::optional<QStringList> LePlanosConta() { return LeNomes(Arquivo::C6); }

std::optional<QStringList> LeHistoricosPadrao() { return LeNomes(Arquivo::C8); }

ConsultaGrade ConsultaLancamentosDoDia(std::optional<QDate> dia)
{
    ConsultaGrade c;
    c.colunas = ColunasLancamento;
    c.origem = QStringLiteral("FROM Cada");
    if (dia) {
        c.origem += QStringLiteral(" WHERE A1 = ?");
        c.valores << DataParaBanco(*dia);
    }
    c.ordem = QStringLiteral("ORDER BY codigo, rowid");
    return c;
}

std::optional<SomaCaixa> SomaLancamentos(Banco &b, const QString &onde, const QVariantList &valores,
                                         const QString &contadas, const QVariantList &valoresContadas)
{
    // Só "Débito" e "Crédito", exatamente assim escritos, entram nas somas.
    QVariantList todos = valoresContadas;
    // Values follow the order of the "?" in the text: contadas comes first, then the two
    // operations, then onde. With contadas "A3 = ?" and onde " WHERE A1 = ?" the list is document,
    // Débito, Crédito, day.
    todos << OperacaoCaixa::Debito << OperacaoCaixa::Credito << valores;
    auto q = b.consulta(QStringLiteral("SELECT sum(CASE WHEN ") + contadas
                            + QStringLiteral(" THEN 1 ELSE 0 END), sum(CASE WHEN A2 = ? THEN A5 END), "
                                             "sum(CASE WHEN A2 = ? THEN A5 END) FROM Cada")
                            + onde,
                        todos);
    if (!q || !q->next())
        return std::nullopt;
    SomaCaixa s;
    // With no matching rows the sums are NULL, not 0; toInt and ValorOuZero turn that into zero.
    s.contadas = q->value(0).toInt();
    s.totais.debitos = ValorOuZero(q->value(1));
    s.totais.creditos = ValorOuZero(q->value(2));
    return s;
}

ListagemCaixa LeTotaisLancamentos(std::optional<QDate> dia, std::optional<QDate> saldoAte)
{
    ListagemCaixa r;
    Banco b = AbreArquivo(Arquivo::Caixa);
    const auto doDia = dia ? SomaLancamentos(b, QStringLiteral(" WHERE A1 = ?"), {DataParaBanco(*dia)})
                           : SomaLancamentos(b, QString(), {});
    if (!doDia)
        return r;
    // The general balance needs a second scan when saldoAte is given or when the first scan was
    // limited to a day. With neither, the first one already covered the whole table and is reused.
    std::optional<SomaCaixa> geral = doDia;
    if (saldoAte)
        geral = SomaLancamentos(b, QStringLiteral(" WHERE A1 <= ?"), {DataParaBanco(*saldoAte)});
    else if (dia)
        geral = SomaLancamentos(b, QString(), {});
    if (!geral)
        return r;
    r.quantas = doDia->contadas;
    r.doDia = doDia->totais;
    r.saldoGeral = geral->totais.saldo();
    r.ok = true;
    return r;
}

ListagemCaixa LeLancamentos(std::optional<QDate> dia, std::optional<QDate> saldoAte)
{
    ListagemCaixa r = LeTotaisLancamentos(dia, saldoAte);
    if (!r.ok)
        return r;
    const ConsultaGrade c = ConsultaLancamentosDoDia(dia);
    Banco b = AbreArquivo(Arquivo::Caixa);
    auto q = b.consulta(c.instrucao(), c.valores);
    if (!q) {
        r.ok = false;
        return r;
    }
    while (q->next())
        r.linhas << LancamentoDaConsulta(*q);
    // next() also returns false on a read error, so leuTudo decides whether the loop really
    // reached the end; on failure linhas can hold part of the list.
    r.ok = b.leuTudo(*q);
    return r;
}

ResultadoLancamento GravaLancamento(const NovoLancamento &l, bool anotaDia)
{
    ResultadoLancamento r;
    // O valor do caixa nunca é negativo, nem o resto de uma conta fora da faixa.
    if (l.valor.negativo())
        return r;
    Banco b = AbreArquivo(Arquivo::Caixa);
    // The second file is attached as "dia" before the transaction starts, so that both inserts are
    // confirmed or dropped together.
    if (!b.aberto() || (anotaDia && !b.anexa(Arquivo::Dt, "dia")))
        return r;
    Transacao t(b);
    if (!t.iniciada())
        return r;
    // Débitos, créditos e saldo com este lançamento ainda cabem nos valores.
    auto somas = b.consulta(QStringLiteral("SELECT coalesce(sum(CASE WHEN A2 = ? THEN A5 END), 0), "
                                           "coalesce(sum(CASE WHEN A2 = ? THEN A5 END), 0) FROM Cada"),
                            {OperacaoCaixa::Debito, OperacaoCaixa::Credito});
    if (!somas || !somas->next())
        return r;
    TotaisCaixa totais{ValorOuZero(somas->value(0)), ValorOuZero(somas->value(1))};
    // Releases the read before the same connection goes on to write.
    somas->finish();
    // Debits 300, credits 1000 and a new Débito of 200 give 500 and 1000, a balance of 500. An
    // invalid balance stops here, before anything is inserted.
    totais.soma(l.operacao, l.valor);
    if (!totais.saldo().valida())
        return r;
    const auto codigo = ProximoCodigo(b, Arquivo::Caixa);
    if (!codigo)
        return r;
    // An empty optional means the count itself failed; a count above zero gets its own state, so
    // the caller can tell a taken code from a failure.
    const auto ocupado = b.valor(QStringLiteral("SELECT count(*) FROM Cada WHERE codigo = ?"), {*codigo});
    if (!ocupado)
        return r;
    if (ocupado->toInt() > 0) {
        r.estado = ResultadoLancamento::Estado::CodigoOcupado;
        return r;
    }
    if (!b.executa(QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {*codigo, DataParaBanco(l.data), Texto(l.operacao), Texto(l.documento), Texto(l.tipo),
                    ValorParaBanco(l.valor), Texto(l.historico), Texto(l.plano), Texto(l.nomeEmpresa)}))
        return r;
    if (anotaDia && !b.executa(QStringLiteral("INSERT INTO dia.Dt (Dt) VALUES (?)"), {DataParaBanco(l.data)}))
        return r;
    if (!t.confirma())
        return r;
    r.estado = ResultadoLancamento::Estado::Gravado;
    r.codigo = *codigo;
    return r;
}

ResultadoApaga ApagaLancamento(const QString &codigo)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    auto q = b.consulta(QStringLiteral("DELETE FROM Cada WHERE codigo = ?"), {codigo});
    if (!q)
        return ResultadoApaga::Falhou;
    // A DELETE that matches nothing still succeeds, so the row count separates NaoEncontrado from
    // Apagado. The day's row in dt.Mdb is left alone.
    return q->numRowsAffected() > 0 ? ResultadoApaga::Apagado : ResultadoApaga::NaoEncontrado;
}
