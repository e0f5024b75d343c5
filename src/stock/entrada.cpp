/*
 * Runs the stock movement window, where a document of goods coming in or going out is typed,
 * loaded, saved and deleted. The document lives in the widgets: the product fields hold the line
 * being typed, lanca checks it, appends it to Grid1 and adds it to the totals, and removeLinha
 * takes a line back out. aoEntrar and aoSair tie the lookups and clean-up to the focus. documento
 * gathers the widgets into one value for saving and for the report, and a successful grava goes on
 * to the payment dialog.
 */
#include "stock/entrada.h"

#include "common/botaofigura.h"
#include "common/figura.h"
#include "common/campos.h"
#include "common/datacampo.h"
#include "common/grade.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/relogio.h"
#include "registers/caixavalor.h"
#include "stock/cdfor.h"
#include "stock/impemovi.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

const QString Sucesso = QStringLiteral("Operação realizada com sucesso.");

// The headings and the cell lists in carregaDocumento and lanca are placed by position and must
// follow this order, while documento and removeLinha read cells by these names. A new or moved
// column has to be changed in all of these places.
enum Coluna { Quantidade, Codigo, Descricao, Etiqueta, Custo, SubTotal, Validade };

// Vertical positions in twips, 1440 to the inch. A caption sits at the row position and its box
// Rotulo below it, so the header row has captions at 780 and boxes at 980.
const double Cabecalho = 780;
const double LinhaProduto = 1440;
const double LinhaValores = 2100;
const double TopoGrade = 2820;
const double Totais = 6540;
const double Rotulo = 200;   // da legenda até a caixa
const double AlturaCaixa = 315;

// A cell that was never filled has no item, and it reads as empty text here instead of a null
// pointer being followed.
QString Celula(const QTableWidget *grade, int linha, int coluna)
{
    const QTableWidgetItem *i = grade->item(linha, coluna);
    return i ? i->text() : QString();
}

}

// The window is a local object, so this relies on Janelas::abre returning only after the window
// has closed.
void AbreEntrada(QWidget *pai)
{
    ENTRADA janela(pai);
    Janelas::abre(janela);
}

ENTRADA::ENTRADA(QWidget *pai) : JanelaCadastro(pai)
{
    setWindowTitle(QStringLiteral("Movimentação do Estoque (Entrada ou Saída)"));
    QWidget *c = corpo();

    Command16 = botaoFigura(QStringLiteral("Command16"), QStyle::SP_DialogSaveButton, QStringLiteral("Grava"), 0,
                            [this] { grava(); });
    Command4 = botaoFigura(QStringLiteral("Command4"), QStyle::SP_FileIcon, QStringLiteral("Novo"), 1, [this] {
        NovoDocumento();
        a1->setFocus();
    });
    Command11 = botaoFigura(QStringLiteral("Command11"), QStyle::SP_TrashIcon, QStringLiteral("Apaga"), 2,
                            [this] { apaga(); });
    Command7 = botaoFigura(QStringLiteral("Command7"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Relatórios"),
                           3, [this] { relatorios(); });
    Command3 = botaoFigura(QStringLiteral("Command3"), QStyle::SP_ArrowBack, QStringLiteral("Volta"), 4,
                           [this] { reject(); });
    MarcaBotaoDeSaida(Command3);
    entradaDeMenu(QStringLiteral("Grava "), QStringLiteral("dfg"), Command16, [this] { grava(); });
    entradaDeMenu(QStringLiteral("Novo   "), QStringLiteral("sdff"), Command4, [this] {
        NovoDocumento();
        a1->setFocus();
    });
    entradaDeMenu(QStringLiteral("Apaga   "), QStringLiteral("xcv"), Command11, [this] { apaga(); });
    entradaDeMenu(QStringLiteral("Relatórios"), QStringLiteral("bvc"), Command7, [this] { relatorios(); });
    entradaDeMenu(QStringLiteral("Volta"), QStringLiteral("zxczx"), Command3, [this] { reject(); });

    legenda(QStringLiteral("TIPO:"), 120, Cabecalho);
    a1 = new QComboBox(c);
    a1->setObjectName(QStringLiteral("a1"));
    a1->addItems({QStringLiteral("ENTRADA"), QStringLiteral("SAÍDA")});
    PoeEmTwips(a1, 120, Cabecalho + Rotulo, 1500, AlturaCaixa);
    legenda(QStringLiteral("Nº DOC.:"), 1740, Cabecalho);
    a2 = caixaTexto(QStringLiteral("a2"), 1740, Cabecalho + Rotulo, 1300);
    legenda(QStringLiteral("CNPJ: (+)"), 3160, Cabecalho);
    A3 = caixaMascara(QStringLiteral("A3"), QStringLiteral("00000000/0000-00"), 3160, Cabecalho + Rotulo, 2000);
    legenda(QStringLiteral("FORNECEDOR:"), 5280, Cabecalho);
    A4 = listaEditavel(QStringLiteral("A4"), 5280, Cabecalho + Rotulo, 4400);
    legenda(QStringLiteral("DATA:"), 9800, Cabecalho);
    A5 = caixaMascara(QStringLiteral("A5"), QStringLiteral("00/00/0000"), 9800, Cabecalho + Rotulo, 1400);

    legenda(QStringLiteral("QUANTID.:"), 120, LinhaProduto);
    A6 = caixaTexto(QStringLiteral("A6"), 120, LinhaProduto + Rotulo, 1200);
    A6->setAlignment(Qt::AlignRight);
    legenda(QStringLiteral("CÓDIGO DE BARRA:"), 1440, LinhaProduto);
    A7 = listaEditavel(QStringLiteral("A7"), 1440, LinhaProduto + Rotulo, 2400);
    legenda(QStringLiteral("DESCRIÇÃO DO PRODUTO:"), 3960, LinhaProduto);
    A8 = listaEditavel(QStringLiteral("A8"), 3960, LinhaProduto + Rotulo, 4200);
    Command9 = new QPushButton(c);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command9->setIcon(FiguraDoEstilo(style(), QStyle::SP_FileDialogContentsView));
    Command9->setToolTip(QStringLiteral("Descrições dos produtos"));
    // Without a focus policy the click leaves the focus where it is, so it does not by itself run
    // aoSair for the field being typed.
    Command9->setFocusPolicy(Qt::NoFocus);
    PoeEmTwips(Command9, 8180, LinhaProduto + Rotulo, 360, AlturaCaixa);
    legenda(QStringLiteral("ETIQUETA:"), 8660, LinhaProduto);
    A10 = new QComboBox(c);
    A10->setObjectName(QStringLiteral("A10"));
    A10->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
    PoeEmTwips(A10, 8660, LinhaProduto + Rotulo, 1000, AlturaCaixa);
    legenda(QStringLiteral("ESTOQUE ATUAL:"), 9800, LinhaProduto);
    A9 = new QLabel(c);
    A9->setObjectName(QStringLiteral("A9"));
    A9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    A9->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    A9->setAutoFillBackground(true);
    PoeCorFundo(A9, CorVB(0x00C0E0FF));
    PoeCorTexto(A9, CorVB(0x00008000));
    PoeEmTwips(A9, 9800, LinhaProduto + Rotulo, 1400, AlturaCaixa);
    AjustaFonteAoTexto(A9);

    auto campoValor = [&](const QString &nome, double esquerda, double topo) {
        auto *v = new CaixaValor(c);
        v->setObjectName(nome);
        v->setAlignment(Qt::AlignRight);
        PoeEmTwips(v, esquerda, topo, 1500, AlturaCaixa);
        return v;
    };
    legenda(QStringLiteral("VLR. CUSTO:"), 120, LinhaValores);
    A11 = campoValor(QStringLiteral("A11"), 120, LinhaValores + Rotulo);
    legenda(QStringLiteral("VLR. VENDA:"), 1740, LinhaValores);
    A12 = campoValor(QStringLiteral("A12"), 1740, LinhaValores + Rotulo);
    legenda(QStringLiteral("VALIDADE:"), 3360, LinhaValores);
    VL = caixaMascara(QStringLiteral("VL"), QStringLiteral("00/00/0000"), 3360, LinhaValores + Rotulo, 1400);
    Command2 = new QPushButton(QStringLiteral("< Lança"), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    // The button takes the focus when clicked, so the field being typed is left, and completed by
    // aoSair, before lanca reads it. Without auto-default, Enter in a field does not press it.
    Command2->setFocusPolicy(Qt::StrongFocus);
    Command2->setAutoDefault(false);
    Command2->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    PoeCorFundo(Command2, CorVB(0x00C0FFFF));
    PoeEmTwips(Command2, 4920, LinhaValores + 120, 1500, 420);

    Grid1 = new QTableWidget(0, 7, c);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    const QList<QPair<QString, int>> colunas
        = {{QStringLiteral("QUANTID"), 7},   {QStringLiteral("CÓDIGO"), 24},     {QStringLiteral("DESCRIÇÃO"), 75},
           {QStringLiteral("ETIQUETA"), 10}, {QStringLiteral("VLR. CUSTO"), 16}, {QStringLiteral("SUB.TOTAL"), 12},
           {QStringLiteral("VALIDADE"), 13}};
    // The grid has no rows yet, so resizeColumnsToContents has only the headings to measure.
    // Padding them with spaces sets the starting widths: QUANTID stays at 7 characters and
    // DESCRIÇÃO is filled out to 75.
    QStringList titulos;
    for (const auto &[titulo, largura] : colunas)
        titulos << titulo.leftJustified(largura);
    Grid1->setHorizontalHeaderLabels(titulos);
    Grid1->verticalHeader()->setVisible(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Twips(300));
    Grid1->setWordWrap(false);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->resizeColumnsToContents();
    PoeEmTwips(Grid1, 120, TopoGrade, 11100, 3600);
    MantemColunasNaGrade(Grid1, Descricao);

    auto total = [&](const char *nome, const QString &rotulo, double esquerda) {
        legenda(rotulo, esquerda, Totais);
        auto *t = new QLabel(c);
        t->setObjectName(QString::fromLatin1(nome));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
        t->setFrameShape(QFrame::Panel);
        t->setFrameShadow(QFrame::Sunken);
        PoeEmTwips(t, esquerda, Totais + Rotulo, 2200, AlturaCaixa + 30);
        AjustaFonteAoTexto(t);
        return t;
    };
    T1 = total("T1", QStringLiteral("TOTAL QUANTIDADE:"), 120);
    T2 = total("T2", QStringLiteral("TOTAL PRODUTOS.:"), 2440);
    // T3 is the one total the user types; the other three are labels written by the code.
    legenda(QStringLiteral("TOTAL OUTROS:"), 4760, Totais);
    T3 = campoValor(QStringLiteral("T3"), 4760, Totais + Rotulo);
    T4 = total("T4", QStringLiteral("TOTAL:"), 6380);

    tamanhoDoCorpo(11340, Totais + Rotulo + 540);
    const QList<QWidget *> campos = {a1, a2, A3, A4, A5, A6, A7, A8, A10, A11, A12, VL};
    QList<QWidget *> ordem = campos;
    ordem << Command2 << T3 << Grid1 << Command16 << Command4 << Command11 << Command7 << Command3;
    // These fields are named to acompanhaCampos as exceptions because their Enter handling is
    // installed by hand just below. T3 is not in campos, so it has to be added here and given its
    // own filter.
    QSet<QWidget *> semEnterTab(campos.begin(), campos.end());
    semEnterTab << T3;
    acompanhaCampos(ordem, semEnterTab);
    // Só a data e o preço de venda filtram as teclas; os demais campos só passam por EnterTab.
    for (QWidget *campo : campos)
        if (campo != A5 && campo != A12)
            InstalaEnterTab(campo);
    InstalaEnterTab(T3);
    InstalaFiltroValor(A5);
    InstalaFiltroValor(A12);

    connect(Command2, &QPushButton::clicked, this, &ENTRADA::lanca);
    connect(Command9, &QPushButton::clicked, this, &ENTRADA::listaDescricoes);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { removeLinha(linha); });

    CentraForm(this);
    const auto fornecedores = NomesFornecedoresMovimento();
    // A falha se guarda antes que o documento novo leia outro arquivo.
    const QString falha = fornecedores ? QString() : MensagemNaoRealizada();
    if (fornecedores)
        A4->addItems(*fornecedores);
    // Adding items to an empty combo box makes Qt select the first one, so the text is cleared
    // after the list is filled.
    A4->setEditText(QString());
    NovoDocumento();
    a1->setFocus();
    // The message waits until the window is filled in, so a failed supplier list still leaves a
    // new document ready to type.
    if (!fornecedores) {
        Ampulheta::desliga();
        Mensagens::mostra(falha);
    }
}

// Copies the screen as text without checking the numbers. A date that FormataData cannot format
// becomes empty. The line still being typed is not included: it counts only once lanca has put it
// in the grid.
DocumentoMovimento ENTRADA::documento() const
{
    DocumentoMovimento d;
    d.tipo = a1->currentText();
    d.numero = a2->text();
    d.cnpj = Digitos(A3);
    d.fornecedor = A4->currentText();
    d.data = FormataData(Digitos(A5)).value_or(QString());
    for (int i = 0; i < Grid1->rowCount(); ++i)
        d.linhas << LinhaGradeMovimento {Celula(Grid1, i, Quantidade), Celula(Grid1, i, Codigo),
                                         Celula(Grid1, i, Descricao),  Celula(Grid1, i, Etiqueta),
                                         Celula(Grid1, i, Custo),      Celula(Grid1, i, SubTotal),
                                         Celula(Grid1, i, Validade)};
    d.t1 = T1->text();
    d.t2 = T2->text();
    d.t3 = T3->texto();
    d.t4 = T4->text();
    return d;
}

QString ENTRADA::numeroDocumento() const { return a2->text(); }

// Resets the screen only; nothing stored is touched. Setting a widget's text does not move the
// focus, so aoSair does not run and the totals have to be set to 0 here. When no next number can
// be obtained, a2 is left empty.
void ENTRADA::NovoDocumento()
{
    a1->setCurrentIndex(0);
    a2->clear();
    A3->clear();
    A4->setEditText(QString());
    A5->setText(DataBr(Relogio::hoje()));
    A6->setText(QStringLiteral("0"));
    limpaLinha();
    for (QLabel *t : {T1, T2, T4})
        t->setText(QStringLiteral("0"));
    T3->poeTexto(QStringLiteral("0"));
    Grid1->setRowCount(0);
    a2->setText(ProximoNumeroDocumento().value_or(QString()));
}

// A6 is left to the callers: NovoDocumento and lanca set it to 0 themselves, while aoEntrar clears
// the product fields and keeps the quantity that is there.
void ENTRADA::limpaLinha()
{
    A7->setEditText(QString());
    A8->setEditText(QString());
    A9->setText(QStringLiteral("0"));
    A10->setCurrentIndex(0);
    A11->poeTexto(QStringLiteral("0"));
    A12->poeTexto(QStringLiteral("0"));
}

// When the user moves into the quantity, a new line begins and the previous product is wiped.
// quantidadeDeVolta_ marks the returns of focus that must keep the product fields.
void ENTRADA::aoEntrar(QWidget *campo)
{
    if (campo == a1 || campo == A3)
        Ampulheta::desliga();
    else if (campo == A6 && !quantidadeDeVolta_)
        limpaLinha();
}

bool ENTRADA::eventFilter(QObject *objeto, QEvent *evento)
{
    // O foco que volta à quantidade com a janela (depois de uma caixa, de uma janela aberta
    // por aqui, da recusa do "< Lança") não começa outra linha: a linha digitada fica.
    if (objeto == A6 && evento->type() == QEvent::FocusIn)
        quantidadeDeVolta_ = !FocoDeUsuario(static_cast<QFocusEvent *>(evento));
    // The flag has to be set before the base class handles the event, because aoEntrar reads it.
    return JanelaCadastro::eventFilter(objeto, evento);
}

// Completes or looks up what was typed in the field being left. The code wins over the
// description: A8 is searched only while A7 is empty, so a description filled in from a code does
// not start a second search. A quantity that cannot be read stays as typed for lanca to judge.
// Leaving T3 recomputes T4 as T2 plus T3, so 100 and 25 show 125.
void ENTRADA::aoSair(QWidget *campo)
{
    if (campo == a2)
        carregaDocumento();
    else if (campo == A4)
        buscaFornecedor();
    else if (campo == A5)
        CompletaData(A5, Relogio::hoje());
    else if (campo == VL) {
        // A validade que não é data sai da caixa ao deixá-la, como nas outras datas: nunca
        // aparece na linha para se perder na gravação.
        if (!DataDoCampo(VL).isValid())
            VL->clear();
    }
    else if (campo == A6) {
        if (const auto q = LeValor(A6->text()))
            A6->setText(FormataMilesimos(*q));
    } else if (campo == A7) {
        if (!A7->currentText().isEmpty())
            buscaPorCodigo();
    } else if (campo == A8) {
        if (A7->currentText().isEmpty() && !A8->currentText().isEmpty())
            buscaPorDescricao();
    } else if (campo == T3)
        T4->setText(FormataNumero(LeValorOuZero(T2->text()) + LeValorOuZero(T3->texto())));
}

// Puts the number in its standard form first, so that the search and the field use the same text.
// If no document is found, the rest of the screen stays as it is and typing can go on under that
// number.
void ENTRADA::carregaDocumento()
{
    a2->setText(FormataNumeroDocumento(a2->text()));
    const auto d = CarregaDocumento(a2->text());
    if (d.falhou())
        Mensagens::mostra(d.mensagem());
    if (!d.achou())
        return;
    a1->setCurrentText(d->tipo);
    a2->setText(d->numero);
    A3->setText(d->cnpj);
    A4->setEditText(d->fornecedor);
    A5->setText(d->data);
    // The stored lines replace those on screen, so the grid is emptied before they are added.
    Grid1->setRowCount(0);
    for (const LinhaGradeMovimento &l : d->linhas) {
        const int i = Grid1->rowCount();
        Grid1->insertRow(i);
        const QStringList celulas = {l.quantidade, l.codigo, l.descricao, l.etiqueta, l.custo, l.subtotal, l.validade};
        for (int col = 0; col < celulas.size(); ++col)
            Grid1->setItem(i, col, new QTableWidgetItem(celulas[col]));
    }
    // The totals are shown as they were stored, not added up again from the lines.
    T1->setText(d->t1);
    poeTotal(T2, d->t2);
    T3->poeTexto(d->t3);
    T4->setText(d->t4);
}

// A match fills in A3 and replaces the typed name with the stored one. Without a match the typed
// name stays, and lanca accepts it, since it only requires that A4 is not empty.
void ENTRADA::buscaFornecedor()
{
    const auto f = FornecedorDoMovimento(A4->currentText());
    if (f.falhou())
        Mensagens::mostra(f.mensagem());
    if (!f.achou())
        return;
    A3->setText(f->cnpj);
    A4->setEditText(f->nome);
}

// Shared by both product searches. The cost and price put here are starting values the user may
// change; lanca later compares them with the stored ones.
void ENTRADA::mostraProduto(const ProdutoMovimento &p)
{
    A9->setText(FormataEstoque(p.estoque));
    A11->poeTexto(FormataNumero(p.custo));
    A12->poeTexto(FormataNumero(p.preco));
}

// A code with no match leaves the fields as typed. lanca can still put such a line in the grid,
// because it asks for a code and a description but not for a known product.
void ENTRADA::buscaPorCodigo()
{
    const auto p = ProdutoPorCodigo(A7->currentText());
    if (p.falhou())
        Mensagens::mostra(p.mensagem());
    if (!p.achou())
        return;
    A8->setEditText(p->descricao);
    mostraProduto(*p);
}

void ENTRADA::buscaPorDescricao()
{
    const auto p = ProdutoPorDescricao(A8->currentText());
    if (p.falhou())
        Mensagens::mostra(p.mensagem());
    if (!p.achou())
        return;
    A7->setEditText(p->codigo);
    mostraProduto(*p);
}

void ENTRADA::listaDescricoes()
{
    Ampulheta::liga();
    // Clearing the combo box also wipes its edit text, so what was typed is kept aside and put
    // back after the refill.
    const QString texto = A8->currentText();
    // A lista que não se leu fica como estava.
    const auto descricoes = DescricoesProdutos();
    if (descricoes) {
        A8->clear();
        A8->addItems(*descricoes);
    }
    A8->setEditText(texto);
    A8->setFocus(Qt::OtherFocusReason);
    Ampulheta::desliga();
    if (!descricoes)
        Mensagens::mostra(MensagemNaoRealizada());
}

void ENTRADA::poeTotal(QLabel *total, const QString &texto)
{
    total->setText(total == T2 && texto.isEmpty() ? QStringLiteral("0") : texto);
}

// Works in three stages: it checks the typed line, appends it and updates the totals, then offers
// to store a changed cost or sale price. Neither the grid nor the totals change until the checks
// have passed, so after a refusal the line is still there to correct.
void ENTRADA::lanca()
{
    const auto data = FormataData(Digitos(A5));
    if (!data || !LeDataBr(*data).isValid())
        A5->clear();
    if (A4->currentText().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione o fornecedor antes de lançar os produtos."));
        A4->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString codigo = A7->currentText();
    // An unfinished line is not treated as an error: nothing is added, no message appears and the
    // typed fields stay.
    if (A6->text().isEmpty() || codigo.isEmpty() || A8->currentText().isEmpty())
        return;
    // Quantidade ou custo que não é número do seu campo (texto, negativo, grande demais) não
    // vira linha: a caixa diz e o foco volta ao campo recusado, com a linha como está.
    const auto quantidade = LeNaFaixa(A6->text(), FaixaQuantidade);
    const auto custo = LeNaFaixa(A11->texto(), FaixaValor);
    const auto venda = LeValor(A12->texto());
    // The first bad field in the order quantity, cost, sale price gets the warning. The sale price
    // has no column in the grid and serves only for the question further down, so text that is not
    // a number passes and merely skips that question; a number outside the range is refused.
    QWidget *recusado = !quantidade ? static_cast<QWidget *>(A6)
        : !custo                    ? static_cast<QWidget *>(A11)
        : venda && !LeNaFaixa(A12->texto(), FaixaValor) ? static_cast<QWidget *>(A12)
                                                        : nullptr;
    if (recusado) {
        AvisaValorInvalido(recusado, recusado == A6 ? QStringLiteral("QUANTID.")
                                         : recusado == A11 ? QStringLiteral("VLR. CUSTO")
                                                           : QStringLiteral("VLR. VENDA"));
        return;
    }
    // A quantity of 2,5 at 10,00 gives a subtotal of 25. With T1 at 4, T2 at 100 and T4 at 110,
    // the new totals are 6,5, 125 and 135.
    const Moeda subtotal = *quantidade * *custo;
    const Moeda itens = LeValorOuZero(T1->text()) + *quantidade;
    // T4 grows by the same subtotal as T2, so the amount from T3 stays in it without being read
    // again. Its range allows a sign because T3 may be negative: with T3 at -10, a first line
    // worth 4 leaves T4 at -6 until more lines come in.
    const Moeda total = LeValorOuZero(T4->text()) + subtotal;
    const Moeda totalNota = LeValorOuZero(T2->text()) + subtotal;
    // A linha que levaria a quantidade ou o total do documento além do limite não entra: o
    // documento gravado tem de poder ir ao pagamento, que só aceita valores do campo.
    if (!FaixaQuantidade.cabe(itens) || !FaixaValor.cabe(totalNota) || !FaixaValorComSinal.cabe(total)) {
        AvisaValorInvalido(A6, QStringLiteral("QUANTID."));
        return;
    }
    const int i = Grid1->rowCount();
    Grid1->insertRow(i);
    const QStringList celulas = {A6->text(),
                                 codigo,
                                 A8->currentText(),
                                 A10->currentText(),
                                 FormataMoeda(*custo),
                                 FormataMilesimos(subtotal),
                                 DataBr(DataDoCampo(VL))};
    for (int col = 0; col < celulas.size(); ++col)
        Grid1->setItem(i, col, new QTableWidgetItem(celulas[col]));
    T1->setText(FormataQuantidade(itens));
    T4->setText(FormataMilesimos(total));
    poeTotal(T2, FormataMilesimos(totalNota));

    // The product is read again here, so the typed cost and price are compared with what is stored
    // at this moment. If it is not found, the questions are skipped and the line stays in the
    // grid.
    const auto p = ProdutoPorCodigo(codigo);
    if (p.falhou())
        Mensagens::mostra(p.mensagem());
    if (p.achou()) {
        // Um "Sim" que não se grava é avisado e a pergunta volta.
        const auto gravaSeQuiser = [](const QString &pergunta, const std::function<bool()> &grava) {
            while (Mensagens::pergunta(pergunta) && !grava())
                Mensagens::mostra(MensagemNaoRealizada());
        };
        if (p->custo != *custo)
            gravaSeQuiser(QStringLiteral("O Valor de custo foi alterado! Deseja Gravá-lo?"),
                          [&] { return GravaCustoProduto(p->chave, *custo); });
        if (venda && p->preco != *venda)
            gravaSeQuiser(QStringLiteral("O Valor de Venda foi alterado! Deseja Gravá-lo?"),
                          [&] { return GravaPrecoProduto(p->chave, *venda); });
    }
    ZebraGrid(Grid1, 0x00FFFF00);
    // A faixa deixa a célula atual na última coluna: a grade volta a mostrar o começo da linha.
    Grid1->scrollTo(Grid1->model()->index(i, Quantidade));
    Grid1->clearSelection();
    A6->setText(QStringLiteral("0"));
    // Depois das perguntas o foco chega com a ativação da janela, que não começa linha nova:
    // a próxima linha se começa aqui.
    limpaLinha();
    A6->setFocus(Qt::OtherFocusReason);
}

// Undoes the sums made by lanca and leaves T3 alone. Removing a line of 2,5 worth 25 takes T1 from
// 6,5 to 4, T2 from 125 to 100 and T4 from 135 to 110. The cells must be read before removeRow,
// which deletes them.
void ENTRADA::removeLinha(int linha)
{
    if (linha < 0 || linha >= Grid1->rowCount())
        return;
    const Moeda quantidade = LeValorOuZero(Celula(Grid1, linha, Quantidade));
    const Moeda subtotal = LeValorOuZero(Celula(Grid1, linha, SubTotal));
    T1->setText(FormataNumero(LeValorOuZero(T1->text()) - quantidade));
    poeTotal(T2, FormataNumero(LeValorOuZero(T2->text()) - subtotal));
    T4->setText(FormataNumero(LeValorOuZero(T4->text()) - subtotal));
    Grid1->removeRow(linha);
}

// Checks the typed extra amount, saves the document, and then either leads the user to what was
// refused or opens the payment dialog. After a refusal the window keeps its contents.
void ENTRADA::grava()
{
    // O valor digitado no total nunca é gravado como outro número, nem o total que não cabe.
    if (!T3->texto().trimmed().isEmpty()) {
        // The amount may be negative as long as the products cover it: with T2 at 100, a T3 of -30
        // passes because 70 remains, and -130 is refused. A blank T3 skips this check.
        const auto t3 = LeValor(T3->texto());
        // O total do documento vai ao pagamento, que só aceita valores do campo: nem além do
        // limite, nem abaixo de zero.
        if (!t3 || !FaixaValorComSinal.cabe(*t3) || !FaixaValor.cabe(LeValorOuZero(T2->text()) + *t3)) {
            AvisaValorInvalido(T3, QStringLiteral("TOTAL OUTROS"));
            return;
        }
    }
    Ampulheta::liga();
    const ResultadoMovimento r = GravaDocumento(documento());
    // The hourglass goes off before the result is examined, so the message boxes below do not open
    // under a busy cursor.
    Ampulheta::desliga();
    if (!r.feito()) {
        if (r.aviso)
            Mensagens::avisa(r.mensagem, r.titulo);
        else
            Mensagens::mostra(r.mensagem);
        // A linha recusada fica marcada na grade; a correção começa na quantidade.
        if (r.linha >= 0 && r.linha < Grid1->rowCount()) {
            Grid1->selectRow(r.linha);
            Grid1->scrollTo(Grid1->model()->index(r.linha, Quantidade));
        }
        // The result names the field to correct, apart from any row it marks. Nenhum moves no
        // focus.
        switch (r.foco) {
        case ResultadoMovimento::Foco::Quantidade:
            VoltaAoCampo(A6);
            A6->selectAll();
            break;
        case ResultadoMovimento::Foco::Fornecedor: VoltaAoCampo(A4); break;
        case ResultadoMovimento::Foco::Numero: VoltaAoCampo(a2); break;
        case ResultadoMovimento::Foco::Nenhum: break;
        }
        return;
    }
    Mensagens::mostra(Sucesso);
    // The date, supplier and total are copied now, but the number is read from a2 when the dialog
    // posts the instalments. The fields must therefore still hold the saved document while the
    // dialog is open, so no new document may be started before this point.
    CDFOR pagamento(
        A5->text(), A4->currentText(), T4->text(), [this] { return numeroDocumento(); }, this);
    Janelas::abre(pagamento);
}

// Deletes by the number in a2 and the supplier in A4, whatever lines the grid shows. The screen is
// cleared only after the deletion has worked; on refusal or failure it stays as it was.
void ENTRADA::apaga()
{
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja realmente apagar está movimentação?")))
        return;
    const ResultadoMovimento r = ApagaDocumento(a2->text(), A4->currentText());
    if (!r.feito()) {
        Mensagens::mostra(r.mensagem);
        return;
    }
    NovoDocumento();
    Mensagens::mostra(Sucesso);
    a1->setFocus(Qt::OtherFocusReason);
}

// The report gets a callback instead of a copy, so it can collect the document from the widgets
// when it needs it, whether or not the document has been saved.
void ENTRADA::relatorios()
{
    IMPEMOVI impressao([this] { return documento(); }, this);
    Janelas::abre(impressao);
}
