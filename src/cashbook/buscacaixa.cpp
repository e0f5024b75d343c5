#include "cashbook/buscacaixa.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

BuscaCaixa ProcuraLancamentos(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano)
{
    BuscaCaixa r;
    Banco b = AbreArquivo(Arquivo::Caixa);
    const QString doPlano = plano ? QStringLiteral(" AND PLANO = ?") : QString();

    QVariantList valores{DataParaBanco(inicio), DataParaBanco(fim)};
    if (plano)
        valores << *plano;
    auto q = b.consulta(QStringLiteral("SELECT ") + ColunasLancamento
                            + QStringLiteral(" FROM Cada WHERE A1 >= ? AND A1 <= ?") + doPlano
                            + QStringLiteral(" ORDER BY A1, codigo, rowid"),
                        valores);
    if (!q) {
        r.bloqueado = b.bloqueado();
        return r;
    }
    QList<LancamentoCaixa> linhas;
    while (q->next())
        linhas << LancamentoDaConsulta(*q);
    q->finish();
    r.linhas = linhas;

    valores = {DataParaBanco(fim)};
    if (plano)
        valores << *plano;
    auto s = b.consulta(QStringLiteral("SELECT A2, sum(A5) FROM Cada WHERE A1 <= ?") + doPlano
                            + QStringLiteral(" GROUP BY A2"),
                        valores);
    if (!s) {
        r.bloqueado = b.bloqueado();
        return r;
    }
    TotaisCaixa t;
    while (s->next())
        t.soma(TextoDoBanco(s->value(0)), ValorOuZero(s->value(1)));
    r.totais = t;
    return r;
}
