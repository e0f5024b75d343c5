/*
 * Searches the cash book by period and, when given, by account plan. ConsultaProcura builds the
 * query for the rows and TotaisProcura makes the sum; ProcuraLancamentos runs both and returns
 * them together, while a paged list can use the two parts on their own.
 */
#include "cashbook/buscacaixa.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

ConsultaGrade ConsultaProcura(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano)
{
    ConsultaGrade c;
    c.colunas = ColunasLancamento;
    // Both ends of the period are included. The values must follow the order of the placeholders:
    // start, end, then plan.
    c.origem = QStringLiteral("FROM Cada WHERE A1 >= ? AND A1 <= ?");
    c.valores = {DataParaBanco(inicio), DataParaBanco(fim)};
    if (plano) {
        c.origem += QStringLiteral(" AND PLANO = ?");
        c.valores << *plano;
    }
    // The rowid settles ties, so entries with the same date and code keep a fixed order from one
    // page to the next.
    c.ordem = QStringLiteral("ORDER BY A1, codigo, rowid");
    return c;
}

std::optional<SomaCaixa> TotaisProcura(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano,
                                       bool *bloqueado)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    QVariantList valores = {DataParaBanco(fim)};
    if (plano)
        valores << *plano;
    // The start date is not in the WHERE but in a separate condition, used for the count. With
    // entries on the 5th and the 20th and a search from the 10th to the 31st, both enter the
    // totals and only one is counted.
    const auto s = SomaLancamentos(b, QStringLiteral(" WHERE A1 <= ?") + (plano ? QStringLiteral(" AND PLANO = ?") : QString()),
                                   valores, QStringLiteral("A1 >= ?"), {DataParaBanco(inicio)});
    if (!s && bloqueado)
        *bloqueado = b.bloqueado();
    return s;
}

BuscaCaixa ProcuraLancamentos(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano)
{
    BuscaCaixa r;
    {
        Banco b = AbreArquivo(Arquivo::Caixa);
        const ConsultaGrade c = ConsultaProcura(inicio, fim, plano);
        auto q = b.consulta(c.instrucao(), c.valores);
        if (!q) {
            r.bloqueado = b.bloqueado();
            return r;
        }
        QList<LancamentoCaixa> linhas;
        while (q->next())
            linhas << LancamentoDaConsulta(*q);
        if (!b.leuTudo(*q)) {
            r.bloqueado = b.bloqueado();
            return r;
        }
        // Set only after a complete read, so a list cut short by an error never gets out.
        r.linhas = linhas;
    }
    if (const auto s = TotaisProcura(inicio, fim, plano, &r.bloqueado))
        r.totais = s->totais;
    return r;
}
