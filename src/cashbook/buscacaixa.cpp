#include "cashbook/buscacaixa.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

ConsultaGrade ConsultaProcura(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano)
{
    ConsultaGrade c;
    c.colunas = ColunasLancamento;
    c.origem = QStringLiteral("FROM Cada WHERE A1 >= ? AND A1 <= ?");
    c.valores = {DataParaBanco(inicio), DataParaBanco(fim)};
    if (plano) {
        c.origem += QStringLiteral(" AND PLANO = ?");
        c.valores << *plano;
    }
    c.ordem = QStringLiteral("ORDER BY A1, codigo, rowid");
    return c;
}

std::optional<TotaisCaixa> TotaisProcura(const QDate &fim, const std::optional<QString> &plano, bool *bloqueado)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    QVariantList valores = {DataParaBanco(fim)};
    if (plano)
        valores << *plano;
    auto s = b.consulta(QStringLiteral("SELECT A2, sum(A5) FROM Cada WHERE A1 <= ?")
                            + (plano ? QStringLiteral(" AND PLANO = ?") : QString()) + QStringLiteral(" GROUP BY A2"),
                        valores);
    if (!s) {
        if (bloqueado)
            *bloqueado = b.bloqueado();
        return std::nullopt;
    }
    TotaisCaixa t;
    while (s->next())
        t.soma(TextoDoBanco(s->value(0)), ValorOuZero(s->value(1)));
    return t;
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
        r.linhas = linhas;
    }
    r.totais = TotaisProcura(fim, plano, &r.bloqueado);
    return r;
}
