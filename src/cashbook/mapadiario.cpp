#include "cashbook/mapadiario.h"

#include "cashbook/lancamentocaixa.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

namespace {

bool Vendas(const QString &caixa, const QDate &dia, FigurasMapa &f)
{
    Banco b = AbreArquivo(Arquivo::Total);
    // As vendas do dia e do caixa em dinheiro ("1"), em outros meios ("3") e na carteira
    // ("2"), numa leitura só.
    auto q = b.consulta(QStringLiteral("SELECT sum(CASE WHEN Tipo = ? COLLATE IGNORACASO THEN TL END), "
                                       "sum(CASE WHEN Tipo = ? COLLATE IGNORACASO THEN TL END), "
                                       "sum(CASE WHEN Tipo = ? COLLATE IGNORACASO THEN TL END) FROM TOTAL "
                                       "WHERE DT = ? AND cx = ? COLLATE IGNORACASO"),
                        {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), DataParaBanco(dia), caixa});
    if (!q || !q->next())
        return false;
    f.dinheiro = ValorOuZero(q->value(0));
    f.outros = ValorOuZero(q->value(1));
    f.carteira = ValorOuZero(q->value(2));
    return true;
}

bool LivroCaixa(const QString &caixa, const QDate &dia, FigurasMapa &f)
{
    Banco b = AbreArquivo(Arquivo::Caixa);
    // Uma consulta só: os planos do dia, de qualquer operação e caixa, cada um com os créditos
    // do caixa. Um plano nulo tem a sua linha, mas nenhuma igualdade o encontra: fica 0,00.
    auto q = b.consulta(QStringLiteral("SELECT PLANO, sum(CASE WHEN A2 = ? COLLATE IGNORACASO AND A4 = ? COLLATE "
                                       "IGNORACASO AND PLANO IS NOT NULL THEN A5 END) FROM Cada WHERE A1 = ? "
                                       "GROUP BY PLANO COLLATE IGNORACASO ORDER BY PLANO COLLATE IGNORACASO"),
                        {OperacaoCaixa::Credito, caixa, DataParaBanco(dia)});
    if (!q)
        return false;
    while (q->next())
        f.planos << FiguraPlano{TextoDoBanco(q->value(0)), ValorOuZero(q->value(1))};
    if (!b.leuTudo(*q))
        return false;
    q->finish();
    auto somas = b.consulta(QStringLiteral("SELECT sum(CASE WHEN A2 = ? COLLATE IGNORACASO THEN A5 END), "
                                           "sum(CASE WHEN A2 = ? COLLATE IGNORACASO THEN A5 END) FROM Cada "
                                           "WHERE A1 = ? AND A4 = ? COLLATE IGNORACASO"),
                            {OperacaoCaixa::Debito, OperacaoCaixa::Credito, DataParaBanco(dia), caixa});
    if (!somas || !somas->next())
        return false;
    f.saida = ValorOuZero(somas->value(0));
    f.entrada = ValorOuZero(somas->value(1));
    return true;
}

}

FigurasMapa FigurasDoMapa(const QString &caixa, const QDate &dia)
{
    FigurasMapa f;
    // Um arquivo que não se leu não mostra "0,00" como se o dia não tivesse movimento.
    const bool livro = LivroCaixa(caixa, dia, f);
    if (!livro) {
        f.falha = UltimaFalhaDados();
        f.planos.clear();
        f.saida = f.entrada = Moeda::invalida();
    }
    const bool vendas = Vendas(caixa, dia, f);
    if (!vendas) {
        if (livro)
            f.falha = UltimaFalhaDados();
        f.dinheiro = f.outros = f.carteira = Moeda::invalida();
    }
    // Os totais saem das figuras como a janela as mostra, com duas casas.
    f.subTotal = f.dinheiro.arredondado(2) + f.outros.arredondado(2);
    f.total = f.entrada.arredondado(2) - f.saida.arredondado(2);
    // Um total que não cabe nos valores não é mostrado como outro número.
    f.ok = livro && vendas && f.subTotal.valida() && f.total.valida();
    return f;
}
