#include "cashbook/mapadiario.h"

#include "cashbook/lancamentocaixa.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

namespace {

std::optional<Moeda> Soma(Banco &b, const QString &sql, const QVariantList &valores)
{
    const auto v = b.valor(sql, valores);
    if (!v)
        return std::nullopt;
    return ValorOuZero(*v);
}

bool Vendas(const QString &caixa, const QDate &dia, FigurasMapa &f)
{
    Banco b = AbreArquivo(Arquivo::Total);
    const QString sql = QStringLiteral("SELECT sum(TL) FROM TOTAL WHERE DT = ? AND cx = ? COLLATE IGNORACASO "
                                       "AND Tipo = ? COLLATE IGNORACASO");
    const auto dinheiro = Soma(b, sql, {DataParaBanco(dia), caixa, QStringLiteral("1")});
    const auto outros = Soma(b, sql, {DataParaBanco(dia), caixa, QStringLiteral("3")});
    const auto carteira = Soma(b, sql, {DataParaBanco(dia), caixa, QStringLiteral("2")});
    if (!dinheiro || !outros || !carteira)
        return false;
    f.dinheiro = *dinheiro;
    f.outros = *outros;
    f.carteira = *carteira;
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
    q->finish();
    const QString sql = QStringLiteral("SELECT sum(A5) FROM Cada WHERE A1 = ? AND A4 = ? COLLATE IGNORACASO "
                                       "AND A2 = ? COLLATE IGNORACASO");
    const auto saida = Soma(b, sql, {DataParaBanco(dia), caixa, OperacaoCaixa::Debito});
    const auto entrada = Soma(b, sql, {DataParaBanco(dia), caixa, OperacaoCaixa::Credito});
    if (!saida || !entrada)
        return false;
    f.saida = *saida;
    f.entrada = *entrada;
    return true;
}

}

FigurasMapa FigurasDoMapa(const QString &caixa, const QDate &dia)
{
    FigurasMapa f;
    const bool livro = LivroCaixa(caixa, dia, f);
    const bool vendas = Vendas(caixa, dia, f);
    // Os totais saem das figuras como a janela as mostra, com duas casas.
    f.subTotal = f.dinheiro.arredondado(2) + f.outros.arredondado(2);
    f.total = f.entrada.arredondado(2) - f.saida.arredondado(2);
    // Um total que não cabe nos valores não é mostrado como outro número.
    f.ok = livro && vendas && f.subTotal.valida() && f.total.valida();
    return f;
}
