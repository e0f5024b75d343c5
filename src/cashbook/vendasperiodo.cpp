#include "cashbook/vendasperiodo.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

namespace {

struct Grupo {
    QString codigo;
    Moeda preco;
    QString produto;
    Moeda quantidade;
    std::optional<Moeda> custo;   // o do primeiro produto com o código exato
};

// Os grupos de código, preço e descrição do período, lidos já somados pelo banco, cada um
// com o custo do primeiro produto de código exatamente igual. As linhas se somam primeiro
// pelos textos exatos (comparação simples, rápida) e só esses grupos, bem menos, se juntam
// sem distinguir maiúsculas.
std::optional<QList<Grupo>> LeGrupos(const QDate &inicio, const QDate &fim)
{
    Banco b = AbreArquivo(Arquivo::Vendas);
    if (!b.anexa(Arquivo::Esto, "esto"))
        return std::nullopt;
    auto q = b.consulta(
        QStringLiteral("SELECT COD, VENDA, PRODUTO, q, (SELECT A36 FROM esto.esto WHERE A2 = g.COD ORDER BY rowid LIMIT 1) "
                       "FROM (SELECT COD, VENDA, PRODUTO, sum(q) AS q FROM (SELECT COD, VENDA, PRODUTO, sum(QTDA) AS q "
                       "FROM cada WHERE DATA >= ? AND DATA <= ? GROUP BY COD, VENDA, PRODUTO) "
                       "GROUP BY COD COLLATE IGNORACASO, VENDA, PRODUTO COLLATE IGNORACASO) AS g "
                       "ORDER BY COD COLLATE IGNORACASO, VENDA, PRODUTO COLLATE IGNORACASO"),
        {DataParaBanco(inicio), DataParaBanco(fim)});
    if (!q)
        return std::nullopt;
    QList<Grupo> grupos;
    while (q->next())
        grupos << Grupo{TextoDoBanco(q->value(0)), ValorOuZero(q->value(1)), TextoDoBanco(q->value(2)),
                        ValorOuZero(q->value(3)), ValorDoBanco(q->value(4))};
    return grupos;
}

bool TemLetra(const QString &s)
{
    for (const QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

// O custo unitário do primeiro produto com o código; nada sem produto ou sem custo.
std::optional<Moeda> CustoDoProduto(Banco &esto, const QString &codigo)
{
    // Sem letra no código, a comparação sem maiúsculas é a exata e usa o índice de A2.
    const QString sql = TemLetra(codigo)
        ? QStringLiteral("SELECT A36 FROM esto WHERE A2 = ? COLLATE IGNORACASO ORDER BY rowid LIMIT 1")
        : QStringLiteral("SELECT A36 FROM esto WHERE A2 = ? ORDER BY rowid LIMIT 1");
    const auto v = esto.valor(sql, {codigo});
    if (!v)
        return std::nullopt;
    return ValorDoBanco(*v);
}

}

VendasPeriodo VendasDoPeriodo(const QDate &inicio, const QDate &fim)
{
    VendasPeriodo r;
    const auto grupos = LeGrupos(inicio, fim);
    if (!grupos)
        return r;
    Banco esto = AbreArquivo(Arquivo::Esto);
    if (!esto.aberto())
        return r;
    for (const Grupo &g : *grupos) {
        // Um código com letra se procura sem distinguir maiúsculas: o primeiro produto pode
        // ser outro que o de letras iguais.
        const auto custo = TemLetra(g.codigo) ? CustoDoProduto(esto, g.codigo) : g.custo;
        if (!custo)
            continue;
        GrupoVendido v;
        v.quantidade = g.quantidade;
        v.codigo = g.codigo;
        v.produto = g.produto;
        v.custoUnitario = *custo;
        v.totalCusto = g.quantidade * *custo;
        v.precoVenda = g.preco;
        v.totalVenda = g.quantidade * g.preco;
        // Os totais são relidos do rótulo a cada grupo: ficam com duas casas a cada soma.
        r.totalCusto = (r.totalCusto + v.totalCusto).arredondado(2);
        r.totalVenda = (r.totalVenda + v.totalVenda).arredondado(2);
        r.grupos << v;
    }
    r.ok = true;
    return r;
}

bool PreencheRelatorioVendas(const QDate &inicio, const QDate &fim)
{
    const VendasPeriodo v = VendasDoPeriodo(inicio, fim);
    if (!v.ok)
        return false;
    Banco b = AbreArquivo(Arquivo::Rela14);
    Transacao t(b);
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM Rela14")))
        return false;
    const QString di = DataBr(inicio), df = DataBr(fim);
    for (const GrupoVendido &g : v.grupos)
        if (!b.executa(QStringLiteral("INSERT INTO Rela14 (CODIGO, NOME, VALOR, EMPE, DI, DF, A1, A2, A3, A4, A5) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {g.codigo, g.produto, FormataNumero(g.quantidade), QStringLiteral(""), di, df,
                        ValorParaBanco(g.custoUnitario), ValorParaBanco(g.totalCusto), ValorParaBanco(g.precoVenda),
                        ValorParaBanco(g.totalVenda), FormataNumero(g.totalVenda - g.totalCusto)}))
            return false;
    return t.confirma();
}

QString QuantidadeRanking(Moeda quantidade)
{
    const qint64 n = quantidade.arredondado(0).bruto() / Moeda::Escala;
    const QString digitos = QStringLiteral("%1").arg(n < 0 ? -n : n, 5, 10, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

bool GravaRanking(const QDate &inicio, const QDate &fim)
{
    QList<ItemRanking> grupos;
    {
        Banco vendas = AbreArquivo(Arquivo::Vendas);
        // Um código vendido com duas descrições fica só com o primeiro grupo: escolhido aqui,
        // sem procurar o código na tabela a cada grupo.
        auto q = vendas.consulta(
            QStringLiteral("SELECT COD, PRODUTO, q FROM (SELECT COD, PRODUTO, sum(q) AS q, row_number() OVER "
                           "(PARTITION BY COD COLLATE IGNORACASO ORDER BY PRODUTO COLLATE IGNORACASO) AS n "
                           "FROM (SELECT COD, PRODUTO, sum(QTDA) AS q FROM cada WHERE DATA >= ? AND DATA <= ? "
                           "GROUP BY COD, PRODUTO) "
                           "GROUP BY COD COLLATE IGNORACASO, PRODUTO COLLATE IGNORACASO) "
                           "WHERE n = 1 ORDER BY COD COLLATE IGNORACASO"),
            {DataParaBanco(inicio), DataParaBanco(fim)});
        if (!q)
            return false;
        while (q->next())
            grupos << ItemRanking{QuantidadeRanking(ValorOuZero(q->value(2))), TextoDoBanco(q->value(0)),
                                  TextoDoBanco(q->value(1))};
    }
    Banco tmp = AbreArquivo(Arquivo::Tmp);
    Transacao t(tmp);
    if (!t.iniciada() || !tmp.executa(QStringLiteral("DELETE FROM tmp")))
        return false;
    // Uma instrução preparada uma vez para todas as linhas.
    QVariantList quantidades, codigos, produtos;
    for (const ItemRanking &g : std::as_const(grupos)) {
        quantidades << g.quantidade;
        codigos << g.codigo;
        produtos << g.produto;
    }
    QSqlQuery ins(tmp.db());
    if (!ins.prepare(QStringLiteral("INSERT INTO tmp (A1, A2, A3) VALUES (?, ?, ?)")))
        return false;
    ins.addBindValue(quantidades);
    ins.addBindValue(codigos);
    ins.addBindValue(produtos);
    if (!grupos.isEmpty() && !ins.execBatch())
        return false;
    ins.finish();
    return t.confirma();
}

ConsultaGrade ConsultaRanking()
{
    ConsultaGrade c;
    c.colunas = QStringLiteral("A1, A2, A3");
    c.origem = QStringLiteral("FROM tmp");
    // A maior quantidade primeiro, pelo número: "100000" vem antes de "99999".
    c.ordem = QStringLiteral("ORDER BY CAST(A1 AS INTEGER) DESC, rowid");
    return c;
}

std::optional<QList<ItemRanking>> RefazRanking(const QDate &inicio, const QDate &fim)
{
    if (!GravaRanking(inicio, fim))
        return std::nullopt;
    Banco tmp = AbreArquivo(Arquivo::Tmp);
    const ConsultaGrade c = ConsultaRanking();
    auto q = tmp.consulta(c.instrucao(), c.valores);
    if (!q)
        return std::nullopt;
    QList<ItemRanking> ranking;
    while (q->next())
        ranking << ItemRanking{TextoDoBanco(q->value(0)), TextoDoBanco(q->value(1)), TextoDoBanco(q->value(2))};
    return ranking;
}

VendasCliente VendasDoCliente(const QString &cliente, const QDate &inicio, const QDate &fim)
{
    VendasCliente r;
    Banco b = AbreArquivo(Arquivo::Vendas);
    auto q = b.consulta(QStringLiteral("SELECT QTDA, COD, PRODUTO, VENDA, SUB, DATA FROM cada "
                                       "WHERE DATA >= ? AND DATA <= ? AND CLIENTE = ? ORDER BY rowid"),
                        {DataParaBanco(inicio), DataParaBanco(fim), cliente});
    if (!q)
        return r;
    while (q->next()) {
        VendaCliente v{ValorOuZero(q->value(0)), TextoDoBanco(q->value(1)), TextoDoBanco(q->value(2)),
                       ValorDoBanco(q->value(3)), ValorDoBanco(q->value(4)), DataDoBanco(q->value(5))};
        // O total é relido do rótulo a cada linha: fica com duas casas a cada soma.
        r.total = (r.total.value_or(Moeda()) + v.subtotal.value_or(Moeda())).arredondado(2);
        r.linhas << v;
    }
    r.ok = true;
    return r;
}

QStringList LeNomesClientes()
{
    Banco b = AbreArquivo(Arquivo::Cada);
    auto q = b.consulta(QStringLiteral("SELECT A1 FROM Cada ORDER BY A1 COLLATE IGNORACASO, rowid"));
    QStringList nomes;
    while (q && q->next())
        nomes << TextoDoBanco(q->value(0));
    return nomes;
}
