#include "sale/pesquisaprodutos.h"

#include "common/formatos.h"
#include "data/banco.h"

#include <QSqlError>

PaginaProdutos LePaginaProdutos(Banco &esto, FiltroProdutos filtro, const QString &texto, int inicio, int quantas)
{
    const QString colunas = QStringLiteral("SELECT A1, A8, A6, A35, A2, A21 FROM esto ");
    QString sql;
    QVariantList valores;
    switch (filtro) {
    case FiltroProdutos::Todos:
        sql = colunas + QStringLiteral("ORDER BY A8 COLLATE IGNORACASO, rowid");
        break;
    case FiltroProdutos::Descricao: {
        // A descrição sem valor nunca entra; a caixa vazia (texto vazio, não NULL) dá
        // todas as outras.
        const QString prefixo = texto.isNull() ? QString::fromLatin1("") : texto;
        sql = colunas
            + QStringLiteral("WHERE A8 IS NOT NULL AND substr(A8, 1, length(?)) = ? COLLATE IGNORACASO "
                             "ORDER BY A8 COLLATE IGNORACASO, rowid");
        valores = {prefixo, prefixo};
        break;
    }
    case FiltroProdutos::Codigo:
        sql = colunas + QStringLiteral("WHERE CONTEM(A2, ?) ORDER BY rowid");
        valores = {texto};
        break;
    }
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    valores << quantas << inicio;

    PaginaProdutos p;
    auto q = esto.consulta(sql, valores);
    if (!q) {
        p.estado = esto.bloqueado() ? PaginaProdutos::Estado::Bloqueado : PaginaProdutos::Estado::Falhou;
        return p;
    }
    while (q->next()) {
        ProdutoListado l;
        l.A1 = TextoDoBanco(q->value(0));
        l.A8 = TextoDoBanco(q->value(1));
        l.A6 = TextoDoBanco(q->value(2));
        if (const auto estoque = ValorDoBanco(q->value(3)))
            l.A35 = FormataNumero(*estoque);
        l.A2 = TextoDoBanco(q->value(4));
        if (const auto preco = ValorDoBanco(q->value(5)))
            l.A21 = QStringLiteral("R$ ") + FormataMoeda(*preco);
        p.linhas << l;
    }
    if (q->lastError().isValid()) {
        p.estado = PaginaProdutos::Estado::Falhou;
        p.linhas.clear();
    }
    return p;
}
