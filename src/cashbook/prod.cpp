/*
 * Searches sales between two dates and shows them on three tabs: grouped with cost and result,
 * ranked, and for one client. BuscaVendasPeriodo feeds the first two from a single reading,
 * handing it to MontaRanking, which stores the ranking in a work file and shows it from there.
 * BuscaVendasCliente and ImprimeVendasPeriodo read on their own and share just the date fields A2
 * and A3 with it. The constructor builds the tabs before it connects signals, since the page
 * methods create some of the buttons.
 */
#include "cashbook/prod.h"

#include "cashbook/camposcaixa.h"
#include "cashbook/vendasperiodo.h"
#include "common/alternaopcao.h"
#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/grade.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"
#include "platform/relogio.h"

#include <QFrame>
#include <QSqlQuery>

namespace {

constexpr quint32 Ciano = 0x00FFFF00;
// Fallback handed to CompletaData for the start date; the end date falls back to today.
const QDate PrimeiroDia{2000, 1, 1};

// Os totais: fundo branco, letra vermelha, à direita, com borda.
QLabel *Total(QWidget *pai, const QString &legenda, const QString &nome, double esquerda, double topo)
{
    // Puts the caption left of the box with a gap of 60 twips: for a box at 4140 it runs from 2520
    // to 4080.
    Rotulo(pai, legenda, esquerda - 1620, topo + 60, 1560, Qt::AlignRight | Qt::AlignVCenter);
    return Quadro(pai, nome, 0x000000FF, Qt::AlignRight | Qt::AlignVCenter, esquerda, topo, 1800, 345);
}

// A figura do tamanho de sempre dos botões (16 pixels).
constexpr double LadoFigura = 240;


}

Prod::Prod(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Busca - Vendas por Período"));
    PoeFundoJanela(this);
    TamanhoEmTwips(this, 13200, 8100);
    setFixedSize(size());

    Rotulo(this, QStringLiteral("DATA INICIAL"), 120, 120, 1400);
    A2 = CriaCampoData(this, QStringLiteral("A2"));
    PoeEmTwips(A2, 120, 360, 1400, 345);
    Rotulo(this, QStringLiteral("DATA FINAL:"), 1620, 120, 1400);
    A3 = CriaCampoData(this, QStringLiteral("A3"));
    PoeEmTwips(A3, 1620, 360, 1400, 345);
    Command1t = BotaoFigura(this, QStyle::SP_FileDialogContentsView, QStringLiteral("Command1t"), LadoFigura);
    PoeEmTwips(Command1t, 3120, 240, 615, 555);
    SSCommand5 = new QPushButton(QStringLiteral("&Volta"), this);
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    SSCommand5->setIcon(FiguraDoEstilo(style(), QStyle::SP_ArrowBack));
    SSCommand5->setFocusPolicy(Qt::StrongFocus);
    SSCommand5->setAutoDefault(false);
    PoeEmTwips(SSCommand5, 11880, 120, 1200, 660);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    PoeEmTwips(SSTab1, 120, 960, 12960, 7020);
    // The page methods return widgets without a parent; addTab takes them over, so the tab widget
    // owns and deletes them.
    SSTab1->addTab(paginaGeral(), QStringLiteral("01- Venda Geral"));
    SSTab1->addTab(paginaRanking(), QStringLiteral("02 - Raking"));
    SSTab1->addTab(paginaCliente(), QStringLiteral("03 - Por cliente"));
    SSTab1->setCurrentIndex(0);

    // Focus goes from the end date to Volta and from there to the search button, which differs
    // from the order of creation.
    setTabOrder(A2, A3);
    setTabOrder(A3, SSCommand5);
    setTabOrder(SSCommand5, Command1t);
    for (QLineEdit *d : {A2, A3}) {
        RealcaFoco(d);
        InstalaEnterTab(d);
    }
    // Just the start date is completed on leaving its field; the end date waits until a period
    // search or a print calls CompletaData on it.
    AoSair(A2, [this] { CompletaData(A2, PrimeiroDia); });
    connect(Command1t, &QPushButton::clicked, this, &Prod::BuscaVendasPeriodo);
    connect(Command2, &QPushButton::clicked, this, &Prod::ImprimeVendasPeriodo);
    connect(Command1, &QPushButton::clicked, this, &Prod::BuscaVendasCliente);
    MarcaBotaoDeSaida(SSCommand5);
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::reject);

    CentraForm(this);
    PoeData(A2, Relogio::hoje());
    PoeData(A3, Relogio::hoje());
    AcrescentaNomes(A1, LeNomesClientes());
    // Cleared after the names are in, so the tab opens with no client chosen and
    // BuscaVendasCliente asks for one.
    Esvazia(A1);
    A2->setFocus(Qt::OtherFocusReason);
}

QWidget *Prod::paginaGeral()
{
    auto *p = new QWidget;
    // These eight titles must keep the order of the eight cells built in BuscaVendasPeriodo. The
    // trailing blanks set the widths, so "Produto" with 71 blanks counts as 78 characters.
    Grid1 = CriaGradePorTitulos(p, {QStringLiteral("Qtda.        "), QStringLiteral("Código                        "),
                                    QStringLiteral("Produto") + QString(71, QLatin1Char(' ')),
                                    QStringLiteral(" Vlr. Custo  "), QStringLiteral(" Tot. Custo "),
                                    QStringLiteral(" Vlr. Venda  "), QStringLiteral(" Tot. Venda  "),
                                    QStringLiteral(" Resultado ")});
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->modelo()->alinhaDireita({0, 3, 4, 5, 6, 7});
    SoLeitura(Grid1);
    PoeEmTwips(Grid1, 120, 120, 12600, 5400);
    // Os totais grandes aparecem inteiros; a descrição cede o lugar.
    MantemColunasNaGrade(Grid1, 2);
    Command2 = new QPushButton(QStringLiteral("Imprimir relatório"), p);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    PoeEmTwips(Command2, 120, 5700, 2000, 420);
    T1 = Total(p, QStringLiteral("TL.CUSTO:"), QStringLiteral("T1"), 4140, 5700);
    T2 = Total(p, QStringLiteral("TL.VENDA:"), QStringLiteral("T2"), 7440, 5700);
    T3 = Total(p, QStringLiteral("RESULTADO:"), QStringLiteral("T3"), 10740, 5700);
    return p;
}

QWidget *Prod::paginaRanking()
{
    auto *p = new QWidget;
    // Quantity, code and product, in the order in which MontaRanking copies the columns of
    // ConsultaRanking by position.
    Grid3 = CriaGradePorTitulos(p, {QStringLiteral("QTDA      "), QStringLiteral(" CÓDIGO") + QString(31, QLatin1Char(' ')),
                                    QStringLiteral(" PRODUTO") + QString(152, QLatin1Char(' '))});
    Grid3->setObjectName(QStringLiteral("Grid3"));
    SoLeitura(Grid3);
    PoeEmTwips(Grid3, 120, 120, 12600, 6240);
    MantemColunasNaGrade(Grid3, 2);
    return p;
}

QWidget *Prod::paginaCliente()
{
    auto *p = new QWidget;
    Rotulo(p, QStringLiteral("NOME DO CLIENTE:"), 120, 120, 4000);
    A1 = CriaLista(p, QStringLiteral("A1"), true);
    PoeEmTwips(A1, 120, 360, 6000, 345);
    InstalaAutoCompleta(A1);
    Command1 = BotaoFigura(p, QStyle::SP_FileDialogContentsView, QStringLiteral("Command1"), LadoFigura);
    PoeEmTwips(Command1, 6240, 240, 615, 555);
    Grid2 = CriaGradePorTitulos(p, {QStringLiteral("Qtda.        "), QStringLiteral("Código                        "),
                                    QStringLiteral("Produto") + QString(79, QLatin1Char(' ')),
                                    QStringLiteral(" Vlr. Unitário "), QStringLiteral(" Sub Total      "),
                                    QStringLiteral(" Data             ")});
    Grid2->setObjectName(QStringLiteral("Grid2"));
    // Quantity, unit price and subtotal; the indexes refer to the six cells that
    // BuscaVendasCliente fills.
    Grid2->modelo()->alinhaDireita({0, 3, 4});
    SoLeitura(Grid2);
    PoeEmTwips(Grid2, 120, 900, 12600, 4980);
    MantemColunasNaGrade(Grid2, 2);
    xT3 = Total(p, QStringLiteral("TOTAL:"), QStringLiteral("xT3"), 10740, 6000);
    setTabOrder(A1, Command1);
    return p;
}

void Prod::BuscaVendasPeriodo()
{
    for (QLabel *t : {T1, T2, T3})
        t->setText(QStringLiteral("0,00"));
    Ampulheta::liga();
    Grid1->modelo()->limpa();
    const QDate fim = CompletaData(A3, Relogio::hoje());
    const QDate inicio = CompletaData(A2, PrimeiroDia);
    const VendasPeriodo v = VendasDoPeriodo(inicio, fim);
    // A mensagem sai da falha da busca, antes que o ranking abra outro arquivo.
    const QString falha = v.ok ? QString() : MensagemNaoRealizada();
    // Os grupos já vêm somados, um por linha: cada linha se formata só quando aparece.
    Grid1->modelo()->mostra(std::make_unique<FonteFuncao>(int(v.grupos.size()), [grupos = v.grupos](int i) {
        // grupos is a copy held by the lambda, as v is gone when the grid asks for rows later.
        const GrupoVendido &g = grupos.at(i);
        return LinhaGrade({FormataNumero(g.quantidade), g.codigo, g.produto, FormataMoeda(g.custoUnitario),
                           FormataMoeda(g.totalCusto), FormataMoeda(g.precoVenda), FormataMoeda(g.totalVenda),
                           FormataMoeda(g.resultado())},
                          g.codigo);
    }));
    T1->setText(FormataMoeda(v.totalCusto));
    T2->setText(FormataMoeda(v.totalVenda));
    T3->setText(FormataMoeda(v.resultado()));
    Grid1->zebra(Ciano);
    // Works on the same v, so the ranking covers the same dates as the first tab without reading
    // the sales again.
    MontaRanking(v);
    Ampulheta::desliga();
    // Shown after the hourglass is off; whatever was read is already in the grid and the totals by
    // then.
    if (!v.ok)
        Mensagens::mostra(falha);
}

void Prod::ImprimeVendasPeriodo()
{
    // Completes the dates as BuscaVendasPeriodo does and does not use the grid, so the report
    // needs no earlier search.
    const QDate fim = CompletaData(A3, Relogio::hoje());
    const QDate inicio = CompletaData(A2, PrimeiroDia);
    Ampulheta::liga();
    // The report data are filled before the destination is asked for: cancelling that choice
    // leaves them filled and prints nothing.
    const bool preenchido = PreencheRelatorioVendas(inicio, fim);
    Ampulheta::desliga();
    if (!preenchido) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    const auto destino = EscolheDestino();
    if (!destino)
        return;
    ControleRelatorio &controle = *destino == Destino::Tela ? Report1 : Report2;
    AvisaFalhaRelatorio(ImprimeRelatorio(controle, Arquivo::Rela14, QStringLiteral("R22V.rpt"), QString(), QString(),
                                         *destino));
}

void Prod::MontaRanking(const VendasPeriodo &v)
{
    Grid3->modelo()->limpa();
    // GravaRanking is not called for a ranking that was not read. In both failures the grid stays
    // empty instead of showing a ranking stored by an earlier search.
    if (!v.rankingLido || !GravaRanking(v.ranking))
        return;
    ConsultaGrade c = ConsultaRanking();
    c.linha = [](const QSqlQuery &q) {
        return LinhaGrade({TextoDoBanco(q.value(0)), TextoDoBanco(q.value(1)), TextoDoBanco(q.value(2))},
                          TextoDoBanco(q.value(1)));
    };
    // The opened file and the query are handed to the source, which can go on reading rows after
    // this method returns; c must not be used past this point.
    Grid3->modelo()->mostra(std::make_unique<FonteSql>(AbreArquivo(Arquivo::Tmp), std::move(c)));
    Grid3->zebra(Ciano);
}

void Prod::BuscaVendasCliente()
{
    // Checked before anything is cleared, so the previous result stays on screen when no client is
    // given.
    if (A1->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("Selecione o cliente antes da busca."));
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Ampulheta::liga();
    Grid2->modelo()->limpa();
    xT3->setText(QStringLiteral("0"));
    // As datas ficam como estão nos campos; um fim que não é data vale como hoje.
    const QDate fim = DataDoCampo(A3).isValid() ? DataDoCampo(A3) : Relogio::hoje();
    // A2 goes in as it stands, valid or not, while the end falls back: with A3 blank on 10 March,
    // fim is 10 March.
    const VendasCliente v = VendasDoCliente(A1->currentText(), DataDoCampo(A2), fim);
    Grid2->modelo()->mostra(std::make_unique<FonteFuncao>(int(v.linhas.size()), [linhas = v.linhas](int i) {
        const VendaCliente &l = linhas.at(i);
        // Unit price and subtotal are optional: a missing one gives an empty cell, not 0,00, so it
        // cannot be taken for a real zero.
        return LinhaGrade({FormataNumero(l.quantidade), l.codigo, l.produto, l.unitario ? FormataMoeda(*l.unitario) : QString(),
                           l.subtotal ? FormataMoeda(*l.subtotal) : QString(), DataBr(l.data)},
                          l.codigo);
    }));
    // Without a total, xT3 keeps the "0" set before the search.
    if (v.total)
        xT3->setText(FormataMoeda(*v.total));
    Grid2->zebra(Ciano);
    Ampulheta::desliga();
    // The failure text can be fetched this late because nothing here opens another file after the
    // search, unlike BuscaVendasPeriodo, where MontaRanking does.
    if (!v.ok)
        Mensagens::mostra(MensagemNaoRealizada());
}
