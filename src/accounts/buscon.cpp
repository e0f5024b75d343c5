/*
 * A window that lists accounts by due date or document number and opens the settlement of the one
 * picked. Searches end in listaContas, which fills the grid through MostraContas and takes the
 * total from a sum in the database; picks end in abreBaixa, from a grid row or from the number
 * typed in TEXT1. Much of this starts from focus changes caught in eventFilter, so moving the
 * focus in code can set off a search or a delivery. entregaPendente_ links the two sides by
 * holding back button clicks while a typed delivery is waiting.
 */
#include "accounts/buscon.h"

#include "settlement/bxx.h"

#include "accounts/campos_contas.h"
#include "accounts/conbx.h"
#include "accounts/conclie.h"
#include "accounts/conta.h"
#include "accounts/buspla.h"
#include "common/botaofigura.h"
#include "common/figura.h"
#include "common/campos.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "platform/relogio.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

// These texts fill A26 and are also compared with its current text to choose the operation, so
// both uses must share the constants.
const QString APagar = QStringLiteral("CONTAS A PAGAR");
const QString AReceber = QStringLiteral("CONTAS A RECEBER");

QPushButton *BotaoDeBusca(QWidget *pai, const QString &texto, double esquerda, double topo, double largura)
{
    QPushButton *b = Botao(pai, texto, esquerda, topo, largura, 735);
    b->setFont(Fonte(QStringLiteral("Arial"), 7));
    return b;
}

// Como a grade compara duas células: números pelo valor, o resto como texto.
bool Antes(const QString &a, const QString &b)
{
    const auto va = LeValor(a);
    const auto vb = LeValor(b);
    // Two numbers compare by value, so 9 comes before 10 although the text "10" sorts before "9".
    if (va && vb)
        return *va < *vb;
    // Reached when at least one side is not a number. If exactly one is, it goes first; two plain
    // texts are equal here and fall to the text comparison.
    if (va != vb)
        return va.has_value();
    return a < b;
}

}

BUSCON::BUSCON(QWidget *pai) : QDialog(pai)
{
    PreparaJanelaConta(this, QStringLiteral("Busca - Contas"), 9510, 7125);
    PoeFundoJanela(this);

    QFrame *topo = Moldura(this, 120, 60, 9270, 1035);
    Rotulo(topo, QStringLiteral("SELECIONE O TIPO DE BUSCA:"), 120, 120);
    A26 = new QComboBox(topo);
    PoeEmTwips(A26, 120, 360, 2055, 315);
    CamposPeriodo(topo, 2280, 360, A2, A3);
    Command1 = BotaoDeBusca(topo, QString(), 4680, 240, 495);
    Command1->setIcon(FiguraDoEstilo(style(), QStyle::SP_FileDialogContentsView));
    Command1->setToolTip(QStringLiteral("Busca"));
    SSCommand2 = BotaoDeBusca(topo, QStringLiteral("Busca &Baixas"), 5280, 150, 1000);
    SSCommand3 = BotaoDeBusca(topo, QStringLiteral("Busca &Plano"), 6300, 150, 1000);
    SSCommand1 = BotaoDeBusca(topo, QStringLiteral("Busca &Cliente"), 7320, 150, 1000);
    SSCommand5 = BotaoDeBusca(topo, QStringLiteral("&Volta"), 8340, 150, 840);

    QFrame *caixa = Moldura(this, 120, 1200, 9270, 5055);
    Grid1 = GradeContas(caixa, {{QStringLiteral("Venc."), 1050},
                                {QStringLiteral("NºDoc."), 1000},
                                {QStringLiteral("Valor"), 1000},
                                {QStringLiteral("Tipo"), 1800},
                                {QStringLiteral("Cliente"), 2800},
                                {QStringLiteral("Controle"), 900},
                                {QStringLiteral("Histórico"), 4300}});
    PoeEmTwips(Grid1, 60, 60, 9150, 4935);

    Rotulo(this, QStringLiteral("BUSCA POR CONTROLE:"), 120, 6330);
    TEXT1 = new QLineEdit(this);
    TEXT1->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(TEXT1, 120, 6570, 1455, 315);
    Rotulo(this, QStringLiteral("BUSCA POR Nº DOCUMENTO:"), 1800, 6330);
    Text2 = new QLineEdit(this);
    Text2->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(Text2, 1800, 6570, 1935, 315);
    Rotulo(this, QStringLiteral("TOTAL:"), 6960, 6630);
    D11 = new QLabel(this);
    D11->setFrameShape(QFrame::Box);
    D11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    D11->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeCorFundo(D11, Qt::white);
    PoeEmTwips(D11, 7680, 6570, 1695, 315);
    AjustaFonteAoTexto(D11);

    setTabOrder(A26, A2);
    setTabOrder(A2, A3);
    setTabOrder(A3, TEXT1);
    setTabOrder(TEXT1, Text2);
    setTabOrder(Text2, SSCommand5);
    setTabOrder(SSCommand5, SSCommand1);
    setTabOrder(SSCommand1, SSCommand2);
    setTabOrder(SSCommand2, SSCommand3);
    setTabOrder(SSCommand3, Grid1);
    setTabOrder(Grid1, Command1);

    // The focus changes of these five fields reach eventFilter, where leaving TEXT1 or Text2
    // starts its action.
    for (QWidget *c : std::initializer_list<QWidget *>{A26, A2, A3, TEXT1, Text2}) {
        InstalaEnterTab(c);
        c->installEventFilter(this);
    }

    // O clique que tirou o foco do controle digitado se perde: a baixa abre no lugar dele.
    const auto botao = [this](QPushButton *b, void (BUSCON::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] {
            if (!entregaPendente_)
                (this->*acao)();
        });
    };
    botao(Command1, &BUSCON::BuscaPorVencimento);
    botao(SSCommand2, &BUSCON::abreBaixadas);
    botao(SSCommand3, &BUSCON::abrePlano);
    botao(SSCommand1, &BUSCON::abreCliente);
    // Closing goes through the same guard, so the click that leaves a filled TEXT1 does not close
    // the window while its delivery is pending.
    botao(SSCommand5, &QDialog::accept);
    connect(Grid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { entregaDaGrade(i.row()); });
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Sorting needs two rows, but the current cell moves to the top even with one, which the
        // double click on the header relies on.
        if (Grid1->rowCount() >= 2)
            ordena(0, Grid1->rowCount() - 1, coluna);
        if (Grid1->rowCount() > 0)
            Grid1->setCurrentCell(0, coluna);
    });
    // The first click of the pair has already sorted the column and made row 0 current, so this
    // delivers the first row of the new order. In an empty grid the current row is -1, which
    // entregaDaGrade refuses.
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int) { entregaDaGrade(Grid1->currentRow()); });
    connect(Grid1, &QTableView::clicked, this, [this] { cliqueNaGrade(); });

    // Carga
    CentraForm(this);
    PoeData(A2, Relogio::hoje());
    PoeData(A3, Relogio::hoje());
    A26->addItems({APagar, AReceber});
    A26->setCurrentIndex(0);
    poeTotal(QStringLiteral("0,00"));
    Grid1->modelo()->limpa();
    // Lets a drag mark a block of neighbouring rows, the range that cliqueNaGrade sorts.
    Grid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Ampulheta::desliga();
    A26->setFocus(Qt::OtherFocusReason);
    AbreListaDepois(A26);
}

bool BUSCON::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
        return QDialog::eventFilter(obj, e);
    // Focus changes that FocoDeUsuario refuses skip the actions below, so they do not start a
    // search or a delivery.
    if (!FocoDeUsuario(static_cast<QFocusEvent *>(e)))
        return QDialog::eventFilter(obj, e);
    const bool entra = e->type() == QEvent::FocusIn;
    if (entra) {
        if (obj == A26)
            AbreListaDepois(A26);
        else if (obj == A2 || obj == A3 || obj == TEXT1 || obj == Text2) {
            auto *t = static_cast<QLineEdit *>(obj);
            // Queued for after the mouse press that may have given the focus, which would
            // otherwise drop the selection.
            QMetaObject::invokeMethod(t, &QLineEdit::selectAll, Qt::QueuedConnection);
            if (t == TEXT1 || t == Text2)
                PintaComFoco(t);
        }
    } else {
        // A3 is not completed on leaving, because its default depends on who asks for the list;
        // listaPorVencimento fills it.
        if (obj == A2)
            CompletaData(A2, PrimeiraData);
        else if (obj == TEXT1)
            entregaDoControle();
        else if (obj == Text2)
            BuscaPorDocumento();
    }
    return QDialog::eventFilter(obj, e);
}

void BUSCON::poeTotal(const QString &texto) { D11->setText(texto.isEmpty() ? QStringLiteral("0,00") : texto); }

void BUSCON::BuscaPorVencimento()
{
    Ampulheta::liga();
    // An end date left blank is completed here with a far future day, so the search is open-ended,
    // while recarregaLista completes it with today.
    listaPorVencimento(QDate(2999, 12, 30));
    TEXT1->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
}

void BUSCON::recarregaLista() { listaPorVencimento(Relogio::hoje()); }

QString BUSCON::dataInicial() const { return A2->text(); }
QString BUSCON::dataFinal() const { return A3->text(); }
void BUSCON::poeDataFinal(const QString &data) { A3->setText(data); }
QString BUSCON::tipoBusca() const { return A26->currentText(); }

void BUSCON::esvaziaLista()
{
    poeTotal(QStringLiteral("0,00"));
    Grid1->modelo()->limpa();
}

void BUSCON::acrescentaLinha(const QStringList &celulas) { AcrescentaLinhaConta(Grid1, celulas); }
void BUSCON::esvaziaControle(bool pedeFoco) { limpaControle(pedeFoco); }

void BUSCON::limpaControle(bool comFoco)
{
    // Cleared before taking the focus, so that leaving the box again finds it empty and opens no
    // settlement.
    TEXT1->clear();
    if (comFoco)
        TEXT1->setFocus(Qt::OtherFocusReason);
}

void BUSCON::listaPorVencimento(const QDate &fimPadrao)
{
    CompletaData(A3, fimPadrao);
    FiltroContas f = FiltroDoPeriodo(A2, A3, Aberta);
    // Whatever is not exactly AReceber counts as Pagar.
    f.operacao = A26->currentText() == AReceber ? Receber : Pagar;
    listaContas(SelecaoPorVencimento(f));
}

std::optional<int> BUSCON::listaEmAberto(const QDate &inicio, const QDate &fim)
{
    // Takes the period from the arguments and leaves the date boxes alone; just the operation
    // still comes from A26.
    FiltroContas f;
    f.de = inicio;
    f.ate = fim;
    f.operacao = A26->currentText() == AReceber ? Receber : Pagar;
    // O total como a baixa sempre o escreveu, número simples.
    listaContas(SelecaoPorVencimento(f), FormataNumero);
    return Grid1->rowCount();
}

// A grade lê só as contas que aparecem; o total sai de uma soma no banco.
void BUSCON::listaContas(const SelecaoContas &selecao, QString (*formataTotal)(Moeda))
{
    // Reset before reading, so a failed or empty search shows 0,00 instead of the previous total.
    poeTotal(QStringLiteral("0,00"));
    const ContasMostradas r = MostraContas(
        Grid1, selecao,
        [](const Conta &c) { return QStringList{DataBr(c.d3), c.d4, ValorNaGrade(c.d5), c.d7, c.d9, c.codigo, c.d6}; },
        QStringLiteral("sum(D5)"));
    if (AvisaLeituraFalha(r.estado))
        return;
    if (Grid1->rowCount() > 0 && !r.somas.isEmpty())
        poeTotal(formataTotal(r.somas.first()));
}

void BUSCON::BuscaPorDocumento()
{
    PintaSemFoco(Text2);
    // Passing through the empty box leaves the current list as it is.
    if (Text2->text().isEmpty())
        return;
    Ampulheta::liga();
    listaContas(SelecaoPorDocumento(Text2->text()));
    // This runs inside the focus-out of Text2, with the focus still on its way elsewhere, so TEXT1
    // is handed to FocaDepois instead of being focused directly.
    FocaDepois(TEXT1);
    Ampulheta::desliga();
}

void BUSCON::entregaDaGrade(int linha)
{
    // Also catches the -1 that stands for no current row.
    if (linha < 0 || linha >= Grid1->rowCount())
        return;
    Ampulheta::liga();
    const QString controle = CodigoSeisDigitos(Grid1->texto(linha, 5));
    // The normalised code goes back into the cell, so the grid shows the same text that is handed
    // to the settlement.
    Grid1->modelo()->trocaTexto(linha, 5, controle);
    abreBaixa(controle);
}

void BUSCON::entregaDoControle()
{
    PintaSemFoco(TEXT1);
    if (TEXT1->text().isEmpty())
        return;
    Ampulheta::liga();
    TEXT1->setText(CodigoSeisDigitos(TEXT1->text()));
    // A janela de baixa abre depois que o foco chegou ao seu destino.
    const QString controle = TEXT1->text();
    // Raised before queuing, so clicks handled in between are already dropped, and lowered after
    // abreBaixa returns. The number is captured by value because TEXT1 may change before the
    // queued call runs.
    entregaPendente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, controle] {
            abreBaixa(controle);
            entregaPendente_ = false;
        },
        Qt::QueuedConnection);
}

void BUSCON::abreBaixa(const QString &controle)
{
    controle_ = controle;
    AbreLiquidacao(controle, this, this);
    // Puts out the hourglass lit by both delivery methods, once AbreLiquidacao returns.
    Ampulheta::desliga();
}

void BUSCON::abreBaixadas()
{
    Ampulheta::liga();
    // The window is a local object and is destroyed when this method returns, so nothing may keep
    // a pointer to it afterwards.
    CONBX j(this);
    Janelas::abre(j);
}

void BUSCON::abrePlano()
{
    Ampulheta::liga();
    BUSPLA j(this);
    Janelas::abre(j);
}

void BUSCON::abreCliente()
{
    Ampulheta::liga();
    CONCLIE j(this);
    Janelas::abre(j);
}

void BUSCON::cliqueNaGrade()
{
    const QItemSelection faixas = Grid1->selectionModel()->selection();
    if (faixas.isEmpty())
        return;
    const QItemSelectionRange &f = faixas.first();
    // A single selected row is an ordinary click and changes nothing. A block of rows is sorted
    // within itself, by the column of the current cell.
    if (f.bottom() > f.top())
        ordena(f.top(), f.bottom(), Grid1->currentIndex().column());
}

// Ordenar é pedido do usuário: só então a lista inteira é lida, e a grade passa a
// mostrar a lista ordenada; a seleção fica onde estava.
void BUSCON::ordena(int primeira, int ultima, int coluna)
{
    // There is no column when the grid has no current cell.
    if (coluna < 0)
        return;
    AmpulhetaAcesa ampulheta;
    QList<LinhaGrade> linhas;
    for (int r = 0; r < Grid1->rowCount(); ++r)
        linhas << Grid1->modelo()->linha(r);
    // The last index is inclusive, hence the + 1: with 2 and 5, four rows are sorted and the
    // others keep their places. Being stable, the sort leaves rows with equal cells in their
    // earlier order, so sorting by one column and then another combines both.
    std::stable_sort(linhas.begin() + primeira, linhas.begin() + ultima + 1,
                     [coluna](const LinhaGrade &a, const LinhaGrade &b) {
                         return Antes(a.textos.value(coluna), b.textos.value(coluna));
                     });
    // Selection and current cell are saved first because replacing the grid's source can lose
    // them. They are positions, so afterwards they may cover different accounts.
    const QItemSelection selecao = Grid1->selectionModel()->selection();
    const QModelIndex atual = Grid1->currentIndex();
    const int n = int(linhas.size());
    // A mesma lista em outra ordem: a grade fica onde estava, não volta ao começo.
    const int rolagem = Grid1->verticalScrollBar()->value();
    // The source keeps its own copy of the list, since it goes on serving rows after this method
    // has ended.
    Grid1->modelo()->mostra(std::make_unique<FonteFuncao>(n, [linhas](int i) { return linhas.at(i); }));
    Grid1->verticalScrollBar()->setValue(rolagem);
    // NoUpdate moves the current cell without touching the selection, which the next call
    // restores.
    Grid1->selectionModel()->setCurrentIndex(Grid1->model()->index(atual.row(), atual.column()),
                                             QItemSelectionModel::NoUpdate);
    Grid1->selectionModel()->select(selecao, QItemSelectionModel::Select);
}
