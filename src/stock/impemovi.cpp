/*
 * Builds the print dialog for stock movements and runs the report picked in its list. Apart from
 * the validity report, a choice fetches the movement through the callback, prepares its data, asks
 * for a destination and prints through the shared Report1; failing or giving up at a step ends it
 * before anything is printed. The validity report instead filters the movement file by a date
 * formula and asks for no destination.
 */
#include "stock/impemovi.h"

#include "common/campos.h"
#include "common/datacampo.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/molduraimpressao.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "platform/relogio.h"
#include "stock/movirelatorios.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order must match the texts added to a1, since imprime compares these values with the list
// index: PorValidade is 3, the fourth text.
enum Opcao { Atual, PorFornecedor, Etiquetas, PorValidade };

// O período da validade fica no controle depois do relatório por validade; os modelos
// dos outros relatórios não o mostram e o recusariam: eles limpam a fórmula.
const QString SemFormula;

QLabel *Legenda(QWidget *pai, const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(l, esquerda, topo, largura, 240);
    return l;
}

QLineEdit *CaixaData(QWidget *pai, const QString &nome, double esquerda, double topo)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    // In a Qt mask, 0 accepts a digit without requiring it and the part after the semicolon is the
    // blank character, so a date may be left half typed; that is why the fields are completed and
    // read through helpers.
    c->setInputMask(QStringLiteral("00/00/0000; "));
    PoeEmTwips(c, esquerda, topo, 1400, 315);
    return c;
}

}

IMPEMOVI::IMPEMOVI(LeMovimento movimento, QWidget *pai) : QDialog(pai), movimento_(std::move(movimento))
{
    Janelas::FechaComEsc(this);
    PreparaJanela(this, QStringLiteral("Impressão"), 6300, 4260);
    PoeCorFundo(this, CorVB(CorFundoJanela));

    QFrame *moldura = CriaMolduraImpressao(this, {120, 120, 6000, 1500}, {120, 240, 3200, 900}).quadro;
    SSCommand7 = BotaoDaMoldura(moldura, QStringLiteral("SSCommand7"), QStringLiteral("&Imprime"), 3360);
    SSCommand1 = BotaoDaMoldura(moldura, QStringLiteral("SSCommand1"), QStringLiteral("&Seleciona"), 4230);
    SSCommand5 = BotaoDaMoldura(moldura, QStringLiteral("SSCommand5"), QStringLiteral("&Volta"), 5100);

    auto *moldura2 = new QFrame(this);
    moldura2->setFrameShape(QFrame::Box);
    // Positions are in twips and leave gaps of 120: the upper frame ends at 120 + 1500 = 1620 and
    // this one starts at 1740; it ends at 3600 and the hint below starts at 3720.
    PoeEmTwips(moldura2, 120, 1740, 6000, 1860);
    Legenda(moldura2, QStringLiteral("OPÇÃO:"), 120, 120, 2000);
    a1 = new QComboBox(moldura2);
    a1->setObjectName(QStringLiteral("a1"));
    a1->addItems({QStringLiteral("MOVIMENTO ATUAL"), QStringLiteral("MOVIMENTO POR FORNECEDOR"),
                  QStringLiteral("ETIQUETA(S) DO MOVIMENTO ATUAL"), QStringLiteral("MOVIMENTO POR VALIDADE")});
    a1->setCurrentIndex(Atual);
    PoeEmTwips(a1, 120, 360, 5760, 360);
    Legenda(moldura2, QStringLiteral("DATA INICIAL"), 120, 900, 2000);
    a2 = CaixaData(moldura2, QStringLiteral("a2"), 120, 1140);
    Legenda(moldura2, QStringLiteral("DATA FINAL:"), 1800, 900, 2000);
    A3 = CaixaData(moldura2, QStringLiteral("A3"), 1800, 1140);
    a2->setText(QStringLiteral("01/01/2000"));
    A3->setText(DataBr(Relogio::hoje()));

    auto *dica = new QLabel(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), this);
    dica->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(dica, 120, 3720, 6000, 300);

    RealcaFoco(a1);
    // The lambda asks for today's date when it runs, so a dialog left open past midnight completes
    // with the new day. It captures the pointer by value because the loop variable is gone by
    // then.
    for (QLineEdit *data : {a2, A3})
        RealcaFoco(data, {}, [data] { CompletaData(data, Relogio::hoje()); });
    for (QWidget *campo : std::initializer_list<QWidget *> {a1, a2, A3})
        InstalaEnterTab(campo);
    setTabOrder(a1, a2);
    setTabOrder(a2, A3);
    setTabOrder(A3, SSCommand7);
    setTabOrder(SSCommand7, SSCommand1);
    setTabOrder(SSCommand1, SSCommand5);

    connect(SSCommand7, &QPushButton::clicked, this, &IMPEMOVI::imprime);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { EscolheImpressora(this); });
    MarcaBotaoDeSaida(SSCommand5);
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::reject);

    CentraForm(this);
    a1->setFocus();
}

void IMPEMOVI::imprime()
{
    // With nothing selected the index is -1, which falls to default and prints nothing.
    switch (a1->currentIndex()) {
    case Atual: Movimento_Atual(); break;
    case PorFornecedor: Movimento_Fornecedor(); break;
    case Etiquetas: Etiquetas_Movimento(); break;
    case PorValidade: Movimento_validade(); break;
    default: break;
    }
}

void IMPEMOVI::Movimento_Atual()
{
    // One call gives one snapshot, so the document checked here is the same one handed on for
    // filling. Supplier number, document number and at least one line are needed; otherwise the
    // dialog closes, so the user can go back and search.
    const DocumentoMovimento d = movimento_();
    if (d.cnpj.isEmpty() || d.numero.isEmpty() || d.linhas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Realize a busca antes de imprimir."));
        reject();
        return;
    }
    if (!PreencheMovimentoAtual(d))
        return;
    // The destination is asked only once the data is ready, so a failed filling never brings up
    // the question. Giving up here leaves the data filled but unprinted.
    const auto destino = EscolheDestino();
    if (!destino)
        return;
    AvisaFalhaImpressora(ImprimeRelatorio(Report1, Arquivo::ImpMovi, QStringLiteral("MoviInd.rpt"), QString(), SemFormula, destino));
}

void IMPEMOVI::Movimento_Fornecedor()
{
    // Only the supplier's name is taken from the document; the movements are chosen by that name
    // and the two dates, so the document needs no lines.
    const DocumentoMovimento d = movimento_();
    if (d.fornecedor.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione o nome do fornecedor na tela de entrada antes de imprimir."));
        reject();
        return;
    }
    if (!PreencheMovimentoFornecedor(d.fornecedor, DataDoCampoOu(a2, Relogio::hoje()), DataDoCampoOu(A3, Relogio::hoje())))
        return;
    const auto destino = EscolheDestino();
    if (!destino)
        return;
    AvisaFalhaImpressora(ImprimeRelatorio(Report1, Arquivo::ImpMovi, QStringLiteral("MoviFor.rpt"), QString(), SemFormula, destino));
}

void IMPEMOVI::Etiquetas_Movimento()
{
    // No check is made here for an empty document: the filling function gets the lines as they are
    // and its result decides whether to go on.
    if (!PreencheEtiquetas(movimento_().linhas))
        return;
    const auto destino = EscolheDestino();
    if (!destino)
        return;
    AvisaFalhaImpressora(ImprimeRelatorio(Report1, Arquivo::Barra, QStringLiteral("BARRA.rpt"), QString(), SemFormula, destino));
}

void IMPEMOVI::Movimento_validade()
{
    // Both dates are read once and used for the filter and for the period shown, so the printed
    // heading cannot differ from the rows selected.
    const QDate inicio = DataDoCampoOu(a2, Relogio::hoje()), fim = DataDoCampoOu(A3, Relogio::hoje());
    AvisaFalhaImpressora(ImprimeRelatorio(Report1, Arquivo::Movi, QStringLiteral("MoviFor2.rpt"),
                                          SelecaoValidade(inicio, fim), FormulaValidade(DataBr(inicio), DataBr(fim)),
                                          std::nullopt));
}
