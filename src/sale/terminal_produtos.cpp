#include "sale/terminal_produtos.h"

#include "common/formatos.h"
#include "data/banco.h"
#include "data/ordem.h"

#include <QSqlQuery>

ConsultaGrade ConsultaProdutosTerminal(const QString &prefixo)
{
    ConsultaGrade c;
    c.colunas = QStringLiteral("A2, A8, A21");
    c.origem = QStringLiteral("FROM esto");
    if (!prefixo.isEmpty()) {
        c.origem += QStringLiteral(" WHERE substr(A8, 1, length(?)) = ? COLLATE %1").arg(QLatin1String(Colacao));
        c.valores = {prefixo, prefixo};
    }
    c.ordem = QStringLiteral("ORDER BY ") + OrdemIgnorandoCaixa(QStringLiteral("A8")) + QStringLiteral(", rowid");
    c.linha = [](const QSqlQuery &q) {
        const auto preco = ValorDoBanco(q.value(2));
        return LinhaGrade({TextoDoBanco(q.value(1)), TextoDoBanco(q.value(0)), preco ? FormataMoeda(*preco) : QString()},
                          TextoDoBanco(q.value(0)));
    };
    return c;
}

QStringList TitulosProdutosTerminal()
{
    return {QStringLiteral("Produto"), QStringLiteral("Código"), QStringLiteral("Valor         ")};
}
