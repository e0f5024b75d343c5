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

struct Leitura {
    QList<Grupo> grupos;
    QList<ItemRanking> ranking;
};

// Um texto lido do banco, com o nulo à parte: nos grupos o nulo não se junta ao vazio e vem
// antes de qualquer texto.
struct TextoLido {
    bool nulo;
    QString texto;
};

TextoLido Le(const QVariant &v) { return {v.isNull(), TextoDoBanco(v)}; }

int Compara(const TextoLido &a, const TextoLido &b)
{
    if (a.nulo || b.nulo)
        return int(b.nulo) - int(a.nulo);
    return ComparaIgnorandoCaixa(a.texto, b.texto);
}

// O ranking tirado dos grupos, que vêm em ordem de código: cada código fica só com o
// primeiro grupo de código e descrição (a menor descrição), com a quantidade somada sobre
// os preços, o código e a descrição do seu primeiro grupo.
class Ranking {
public:
    void acrescenta(const TextoLido &codigo, const TextoLido &produto, Moeda quantidade)
    {
        const bool outroCodigo = !aberto_ || Compara(codigo, codigo_) != 0;
        if (outroCodigo)
            fecha();
        const int c = outroCodigo ? -1 : Compara(produto, produto_);
        if (c < 0) {
            aberto_ = true;
            codigo_ = codigo;
            produto_ = produto;
            quantidade_ = quantidade;
        } else if (c == 0)
            quantidade_ = quantidade_ + quantidade;
    }
    QList<ItemRanking> termina()
    {
        fecha();
        return std::move(itens_);
    }

private:
    void fecha()
    {
        if (aberto_)
            itens_ << ItemRanking{QuantidadeRanking(quantidade_), codigo_.texto, produto_.texto};
        aberto_ = false;
    }

    bool aberto_ = false;
    TextoLido codigo_, produto_;   // os do grupo escolhido até aqui
    Moeda quantidade_;
    QList<ItemRanking> itens_;
};

// Os grupos de código, preço e descrição do período, lidos já somados pelo banco, cada um
// com o custo do primeiro produto de código exatamente igual, e o ranking tirado dos mesmos
// grupos: as linhas do período se somam uma vez só. As linhas se somam primeiro pelos
// textos exatos (comparação simples, rápida) e só esses grupos, bem menos, se juntam sem
// distinguir maiúsculas. Sem o estoque ('comCusto' falso) os custos vêm nulos.
std::optional<Leitura> LeGrupos(Banco &b, const QDate &inicio, const QDate &fim, bool comCusto)
{
    auto q = b.consulta(
        QStringLiteral("SELECT COD, VENDA, PRODUTO, q, %1 "
                       "FROM (SELECT COD, VENDA, PRODUTO, sum(q) AS q FROM (SELECT COD, VENDA, PRODUTO, sum(QTDA) AS q "
                       "FROM cada WHERE DATA >= ? AND DATA <= ? GROUP BY COD, VENDA, PRODUTO) "
                       "GROUP BY COD COLLATE IGNORACASO, VENDA, PRODUTO COLLATE IGNORACASO) AS g "
                       "ORDER BY COD COLLATE IGNORACASO, VENDA, PRODUTO COLLATE IGNORACASO")
            .arg(comCusto ? QStringLiteral("(SELECT A36 FROM esto.esto WHERE A2 = g.COD ORDER BY rowid LIMIT 1)")
                          : QStringLiteral("NULL")),
        {DataParaBanco(inicio), DataParaBanco(fim)});
    if (!q)
        return std::nullopt;
    Leitura l;
    Ranking ranking;
    while (q->next()) {
        const TextoLido codigo = Le(q->value(0)), produto = Le(q->value(2));
        const Moeda quantidade = ValorOuZero(q->value(3));
        l.grupos << Grupo{codigo.texto, ValorOuZero(q->value(1)), produto.texto, quantidade, ValorDoBanco(q->value(4))};
        ranking.acrescenta(codigo, produto, quantidade);
    }
    if (!b.leuTudo(*q))
        return std::nullopt;
    l.ranking = ranking.termina();
    return l;
}

bool TemLetra(const QString &s)
{
    for (const QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

// O custo unitário do primeiro produto com o código; nenhum sem produto ou sem custo, e
// falhou quando esto.mdb não se leu (o grupo não some da análise sem uma palavra).
Busca<Moeda> CustoDoProduto(Banco &esto, const QString &codigo)
{
    // Sem letra no código, a comparação sem maiúsculas é a exata e usa o índice de A2.
    const QString sql = TemLetra(codigo)
        ? QStringLiteral("SELECT A36 FROM esto WHERE A2 = ? COLLATE IGNORACASO ORDER BY rowid LIMIT 1")
        : QStringLiteral("SELECT A36 FROM esto WHERE A2 = ? ORDER BY rowid LIMIT 1");
    const auto v = esto.valor(sql, {codigo});
    if (!v)
        return Busca<Moeda>::Falhou(esto.falha());
    const auto custo = ValorDoBanco(*v);
    return custo ? Busca<Moeda>::Achou(*custo) : Busca<Moeda>::Nenhum();
}

}

VendasPeriodo VendasDoPeriodo(const QDate &inicio, const QDate &fim)
{
    VendasPeriodo r;
    Banco vendas = AbreArquivo(Arquivo::Vendas);
    // Sem o estoque a análise falha, mas o ranking, que não usa custo, ainda sai.
    const bool comEstoque = vendas.anexa(Arquivo::Esto, "esto");
    const auto lidos = LeGrupos(vendas, inicio, fim, comEstoque);
    vendas.fecha();
    if (!lidos)
        return r;
    r.ranking = lidos->ranking;
    r.rankingLido = true;
    if (!comEstoque)
        return r;
    Banco esto = AbreArquivo(Arquivo::Esto);
    if (!esto.aberto())
        return r;
    for (const Grupo &g : lidos->grupos) {
        // Um código com letra se procura sem distinguir maiúsculas: o primeiro produto pode
        // ser outro que o de letras iguais.
        std::optional<Moeda> custo = g.custo;
        if (TemLetra(g.codigo)) {
            const auto lido = CustoDoProduto(esto, g.codigo);
            if (lido.falhou())
                return r;
            custo = lido.achou() ? std::optional<Moeda>(*lido) : std::nullopt;
        }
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

bool GravaRanking(const QList<ItemRanking> &grupos)
{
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
    const VendasPeriodo v = VendasDoPeriodo(inicio, fim);
    if (!v.rankingLido || !GravaRanking(v.ranking))
        return std::nullopt;
    Banco tmp = AbreArquivo(Arquivo::Tmp);
    const ConsultaGrade c = ConsultaRanking();
    auto q = tmp.consulta(c.instrucao(), c.valores);
    if (!q)
        return std::nullopt;
    QList<ItemRanking> ranking;
    while (q->next())
        ranking << ItemRanking{TextoDoBanco(q->value(0)), TextoDoBanco(q->value(1)), TextoDoBanco(q->value(2))};
    if (!tmp.leuTudo(*q))
        return std::nullopt;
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
    r.ok = b.leuTudo(*q);
    return r;
}

std::optional<QStringList> LeNomesClientes()
{
    Banco b = AbreArquivo(Arquivo::Cada);
    return LeTextos(b, QStringLiteral("SELECT A1 FROM Cada ORDER BY A1 COLLATE IGNORACASO, rowid"));
}
