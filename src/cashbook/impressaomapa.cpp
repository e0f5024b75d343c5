/*
 * Lays out the two sheets of the daily map as lists of text pieces and sends them to one of two
 * printers. LinhasMapa and LinhasFormasPagamento arrange values that arrive already formatted as
 * text; their pagina flag changes just the leading line and the blank lines at the foot. The
 * finished lines go through Matricial to the raw channel or through ImprimePagina to the page
 * channel. The flag used to build the lines must match the channel that prints them.
 */
#include "cashbook/impressaomapa.h"

#include "common/formatos.h"
#include "common/impressao_pagina.h"
#include "common/linhaimpressao.h"

namespace {

const QString Tracos(53, QLatin1Char('-'));
constexpr int Coluna = 15;

LinhaMapa Texto(const QString &t) { return {ItemImpressao{0, t}}; }

// The value has column 0, so it gets no tab and starts right where the label ends: after
// "Total......." at column 15 it follows the last dot.
LinhaMapa Valor(const QString &rotulo, const QString &valor)
{
    return {ItemImpressao{Coluna, rotulo}, ItemImpressao{0, valor}};
}

QList<LinhaMapa> Cabecalho(const DadosImpressaoMapa &d, const QString &titulo)
{
    return {Texto(Tracos),
            Texto(QStringLiteral("SALDO CAIXA: ") + d.caixa),
            Texto(QStringLiteral("DATA ") + DataBr(d.momento.date()) + QStringLiteral(" HORA: ")
                  + HoraBr(d.momento.time())),
            Texto(Tracos),
            Texto(titulo)};
}

ImpressaoMatricial Matricial(const QList<LinhaMapa> &linhas)
{
    ImpressaoMatricial impressao;
    for (const LinhaMapa &itens : linhas) {
        LinhaImpressao linha = LinhaImpressao::condensada();
        for (const ItemImpressao &item : itens) {
            if (item.coluna > 0)
                linha.coluna(item.coluna);
            linha.texto(item.texto);
        }
        // An empty LinhaMapa skips the inner loop but is still written here, which is how the
        // blank lines of Vazias reach the paper.
        impressao.escreve(linha);
    }
    return impressao;
}

void Vazias(QList<LinhaMapa> &l, int n)
{
    for (int i = 0; i < n; ++i)
        l << LinhaMapa{};
}

}

QList<LinhaMapa> LinhasMapa(const DadosImpressaoMapa &d, bool pagina)
{
    QList<LinhaMapa> l;
    if (pagina)
        l << Texto(QStringLiteral("  "));
    l << Cabecalho(d, QStringLiteral("ENTRADAS - MAPA"));
    l << Valor(QStringLiteral("Dinheiro...."), d.dinheiro) << Valor(QStringLiteral("Outros......"), d.outros)
      << Valor(QStringLiteral("Carteira...."), d.carteira) << Valor(QStringLiteral("Total......."), d.subTotal);
    Vazias(l, 1);
    l << Texto(QStringLiteral("SAIDAS")) << Valor(QStringLiteral("Total......."), d.saida);
    l << Texto(QStringLiteral("ENTRADAS")) << Valor(QStringLiteral("Total......."), d.entrada);
    Vazias(l, 1);
    l << Texto(QStringLiteral("SALDO")) << Valor(QStringLiteral("Total......."), d.total);
    Vazias(l, 4);
    l << Texto(QStringLiteral("  VISTO GERENTE:")) << Texto(Tracos);
    // 23 lines stand so far, not counting the leading one of the page. The raw channel gets 8
    // more, 31 in total; the page has 1 + 23 + 2 = 26.
    Vazias(l, pagina ? 2 : 8);
    return l;
}

QList<LinhaMapa> LinhasFormasPagamento(const DadosImpressaoMapa &d, bool pagina)
{
    QList<LinhaMapa> l;
    if (pagina)
        l << Texto(QStringLiteral("  "));
    l << Cabecalho(d, QStringLiteral("ENTRADAS - POR FORMA DE PAGAMENTO"));
    for (const auto &[plano, valor] : d.formas)
        l << LinhaMapa{ItemImpressao{0, plano}, ItemImpressao{Coluna, valor}};
    Vazias(l, 3);
    l << Texto(QStringLiteral("  VISTO GERENTE:")) << Texto(Tracos);
    // With 3 plans the raw sheet has 5 + 3 + 3 + 2 + 8 = 21 lines and the page 1 + 13 = 14.
    if (!pagina)
        Vazias(l, 8);
    return l;
}

QByteArray BytesMatricial(const QList<LinhaMapa> &linhas) { return Matricial(linhas).bytes(); }

bool ImprimeMatricial(const QList<LinhaMapa> &linhas) { return Matricial(linhas).fecha(); }

bool ImprimePagina(const QList<LinhaMapa> &linhas)
{
    QList<LinhaPagina> pagina;
    for (const LinhaMapa &itens : linhas) {
        LinhaPagina l;
        for (const ItemImpressao &item : itens) {
            if (item.coluna > 0)
                l << Pagina::coluna(item.coluna);
            l << Pagina::texto(item.texto);
        }
        pagina << l;
    }
    return ImpressaoJatoTinta(10, pagina);
}
