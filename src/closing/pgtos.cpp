/*
 * Runs the dialog that closes a sale paid by several means. The widgets themselves hold the state:
 * totais reads the displayed texts, SomaLinha or TiraLinha recalculates them, and mostra writes
 * them back, while the grid rows are the payment lines. confirmaLinha and tiraLinha edit that
 * list; concluir checks the amounts, records the sale through FechaOutrosMeios, marks it closed
 * here and in fecha_, and only then offers to print the receipt.
 */
#include "closing/pgtos.h"

#include "closing/cupom.h"
#include "closing/fecha.h"
#include "closing/fechamento.h"
#include "common/alternaopcao.h"
#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "platform/relogio.h"
#include "sale/vendaatual.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {

// Serves both as the text shown in TP and as the mark concluir compares to detect a closed sale,
// so both uses must share this constant.
const QString Fechado = QStringLiteral("FECHADO");
// As legendas dos campos de valor, que as recusas repetem.
const QString LegendaValor = QStringLiteral("VALOR");
const QString LegendaDesconto = QStringLiteral("DESC.%");
const QString LegendaPago = QStringLiteral("Vlr. Pago");


// Boxed label for an amount the user cannot edit. Its text is read back by totais, so it must keep
// a format the money parsers accept.
QLabel *Total(QWidget *pai, const QString &texto, double x, double y)
{
    auto *t = RotuloEmTwips(pai, texto, x, y, 1695, 375);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFrameShape(QFrame::Box);
    AjustaFonteAoTexto(t);
    return t;
}

}

pgtos::pgtos(VendaAtual &venda, fecha &fechamento, QWidget *parent)
    : QDialog(parent), venda_(venda), fecha_(fechamento)
{
    setWindowTitle(QStringLiteral("Fechamento - Outros pagamentos"));
    TamanhoEmTwips(this, 7800, 6480);
    setFixedSize(size());

    RotuloEmTwips(this, QStringLiteral("VALOR DA COMPRA"), 240, 120, 2295, 255);
    vc = RotuloEmTwips(this, fechamento.valorAPagar(), 240, 360, 2295, 495);
    vc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vc->setFrameShape(QFrame::Box);
    vc->setFont(Fonte(QStringLiteral("Arial"), 14.25, true));
    AjustaFonteAoTexto(vc);

    RotuloEmTwips(this, QStringLiteral("FORMA DE PAGAMENTO"), 240, 1020, 3600, 255);
    C1 = new QComboBox(this);
    // Editable, so a payment means missing from the list can still be typed; NoInsert keeps Enter
    // from adding that text to the list.
    C1->setEditable(true);
    C1->setInsertPolicy(QComboBox::NoInsert);
    PoeEmTwips(C1, 240, 1260, 3600, 375);
    Lista = new QPushButton(this);
    Lista->setIcon(FiguraDoEstilo(style(), QStyle::SP_FileDialogNewFolder));
    Lista->setToolTip(QStringLiteral("Cadastro"));
    PoeEmTwips(Lista, 3900, 1260, 375, 375);

    RotuloEmTwips(this, LegendaValor, 4440, 1020, 1455, 255);
    A5 = new QLineEdit(QStringLiteral("0,00"), this);
    A5->setAlignment(Qt::AlignRight);
    PoeEmTwips(A5, 4440, 1260, 1455, 375);
    RotuloEmTwips(this, LegendaDesconto, 6000, 1020, 1095, 255);
    A6 = new QLineEdit(QStringLiteral("0,00"), this);
    A6->setAlignment(Qt::AlignRight);
    PoeEmTwips(A6, 6000, 1260, 1095, 375);
    for (QLineEdit *campo : {A5, A6})
        AjustaFonteAoTexto(campo);

    Confirma = new QPushButton(QStringLiteral("< CONFIRMA"), this);
    PoeEmTwips(Confirma, 240, 1800, 1800, 420);

    Grid1 = new QTableWidget(0, 3, this);
    // The headers are blank on purpose of width alone: the loop below measures these 80, 27 and 18
    // spaces in the grid font to size the columns.
    Grid1->setHorizontalHeaderLabels({QString(80, QLatin1Char(' ')), QString(27, QLatin1Char(' ')),
                                      QString(18, QLatin1Char(' '))});
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics fm(Grid1->font());
    for (int c = 0; c < 3; ++c)
        Grid1->setColumnWidth(c, fm.horizontalAdvance(Grid1->horizontalHeaderItem(c)->text()));
    PoeEmTwips(Grid1, 240, 2340, 7320, 1935);

    RotuloEmTwips(this, QStringLiteral("Vlr. Recebido"), 240, 4380, 1695, 255);
    vr = Total(this, QStringLiteral("0,00"), 240, 4620);
    RotuloEmTwips(this, QStringLiteral("Vlr. Saldo"), 2100, 4380, 1695, 255);
    vs = Total(this, QStringLiteral("0,00"), 2100, 4620);
    RotuloEmTwips(this, LegendaPago, 3960, 4380, 1695, 255);
    E1 = new QLineEdit(this);
    E1->setAlignment(Qt::AlignRight);
    PoeEmTwips(E1, 3960, 4620, 1695, 375);
    AjustaFonteAoTexto(E1);
    RotuloEmTwips(this, QStringLiteral("Vlr. Troco"), 5820, 4380, 1695, 255);
    TR = Total(this, QString(), 5820, 4620);

    Volta = new QPushButton(QStringLiteral("> F2 VOLTA   "), this);
    PoeEmTwips(Volta, 240, 5280, 2295, 615);
    Concluir = new QPushButton(QStringLiteral("> F1 CONCLUIR"), this);
    PoeEmTwips(Concluir, 2760, 5280, 2295, 615);
    TP = RotuloEmTwips(this, QString(), 5820, 5460, 1695, 255);
    TP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TP->setFont(Fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    PoeCorTexto(TP, CorVB(0x000000FF));

    // A QDialog would let Enter press an auto-default button; turning that off keeps Enter in a
    // field from confirming or concluding.
    for (QPushButton *b : {Confirma, Lista, Volta, Concluir}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
    }
    InstalaAutoCompleta(C1);
    RealcaFoco(C1);
    for (QLineEdit *campo : {A5, A6, E1}) {
        InstalaEnterTab(campo);
        InstalaValidadorValor(campo);
        // The callbacks capture campo by value, because the loop variable is gone by the time the
        // focus changes.
        RealcaFoco(campo, [this, campo] { entraValor(campo); }, [this, campo] { saiValor(campo); });
    }
    connect(Confirma, &QPushButton::clicked, this, &pgtos::confirmaLinha);
    connect(Lista, &QPushButton::clicked, this, [this] { AlternaOpcao({C1}, ListaNomes::MeiosPagamento); });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &pgtos::tiraLinha);
    MarcaBotaoDeSaida(Volta);
    connect(Volta, &QPushButton::clicked, this, &pgtos::volta);
    connect(Concluir, &QPushButton::clicked, this, &pgtos::concluir);

    // Each call places its second widget right after the first, so the calls must follow the chain
    // in order. E1 comes last, after Concluir.
    setTabOrder(C1, A5);
    setTabOrder(A5, A6);
    setTabOrder(A6, Confirma);
    setTabOrder(Confirma, Lista);
    setTabOrder(Lista, Grid1);
    setTabOrder(Grid1, Volta);
    setTabOrder(Volta, Concluir);
    setTabOrder(Concluir, E1);

    // Key presses go to the focused child first, so F1 and F2 are caught by filtering every child.
    // The search is recursive and also reaches the line edit inside C1. It must stay after the
    // widgets are created, since one added later would not be filtered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Loading the list can leave an item selected, so the text is cleared afterwards;
    // confirmaLinha then requires a real choice.
    RecarregaLista(C1, ListaNomes::MeiosPagamento);
    C1->setEditText(QString());
    CentraForm(this);
    C1->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the payment lines from the grid text, in row order. Every row must have all three
// items, because item returns null for an empty cell; confirmaLinha fills them together.
QList<LinhaPagamento> pgtos::linhas() const
{
    QList<LinhaPagamento> l;
    for (int r = 0; r < Grid1->rowCount(); ++r)
        l << LinhaPagamento{Grid1->item(r, 0)->text(), Grid1->item(r, 1)->text(), Grid1->item(r, 2)->text()};
    return l;
}

TotaisPagamento pgtos::totais() const
{
    TotaisPagamento t;
    t.vc = vc->text();
    t.vr = vr->text();
    t.vs = vs->text();
    t.E1 = E1->text();
    t.TR = TR->text();
    return t;
}

// Leaves TR alone, so after a line is added or removed the change shown stays as it was until E1
// is left or concluir runs. vc is not written either, as the purchase amount is fixed when the
// window opens.
void pgtos::mostra(const TotaisPagamento &t)
{
    vr->setText(t.vr);
    vs->setText(t.vs);
    E1->setText(t.E1);
}

bool pgtos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Returning true consumes the key, so the focused widget never sees F1 or F2.
        if (tecla == Qt::Key_F1) {
            concluir();
            return true;
        }
        if (tecla == Qt::Key_F2) {
            volta();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Anything other than A5 or A6 is named as the paid amount, so call it only with the three value
// fields.
QString pgtos::nomeDe(const QLineEdit *campo) const
{
    return campo == A5 ? LegendaValor : campo == A6 ? LegendaDesconto : LegendaPago;
}

// Entering A5 proposes the whole purchase amount, replacing what the field held; A6 and E1 keep
// their text.
void pgtos::entraValor(QLineEdit *campo)
{
    if (campo == A5)
        A5->setText(vc->text());
}

void pgtos::saiValor(QLineEdit *campo)
{
    if (campo->text().isEmpty())
        campo->setText(QStringLiteral("0,00"));
    // O pago que a conclusão recusa fica como digitado e o troco dele não aparece: fica o que estava.
    const auto troco = TrocoPagamento(E1->text(), vr->text(), vc->text());
    // Past this return troco holds a value whenever campo is E1, which the dereference at the end
    // depends on. For A5 and A6 the change is not used.
    if (campo == E1 && !troco)
        return;
    campo->setText(FormataMostrado(campo->text()));
    if (campo == E1)
        TR->setText(*troco);
}

void pgtos::confirmaLinha()
{
    if (C1->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("Digite a forma de pagamento."));
        C1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Valor e desconto fora dos seus campos não viram linha.
    for (QLineEdit *campo : {A5, A6}) {
        // A blank field passes this check and counts as zero: a blank discount gives a line
        // without discount, a blank value gives no line.
        const Faixa faixa = campo == A6 ? FaixaDesconto : FaixaValor;
        if (!campo->text().trimmed().isEmpty() && !LeMostradoNaFaixa(campo->text(), faixa)) {
            AvisaValorInvalido(campo, nomeDe(campo));
            return;
        }
    }
    const auto linha = MontaLinhaPagamento(C1->currentText(), A5->text(), A6->text());
    // With the fields already in range, no line means a zero or negative value; the user is taken
    // to the paid amount instead of being warned.
    if (!linha) {
        E1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int r = Grid1->rowCount();
    Grid1->insertRow(r);
    Grid1->setItem(r, 0, new QTableWidgetItem(linha->meio));
    Grid1->setItem(r, 1, new QTableWidgetItem(linha->valor));
    Grid1->setItem(r, 2, new QTableWidgetItem(linha->percentual));
    Grid1->setCurrentCell(r, 0);
    // t is a copy of the displayed totals, so when SomaLinha refuses, removing the row is enough
    // to undo the attempt; mostra has not run yet.
    TotaisPagamento t = totais();
    if (!SomaLinha(t, *linha)) {
        // Recebido ou pago além da faixa: a linha não entra e o valor dela se corrige.
        Grid1->removeRow(r);
        AvisaValorInvalido(A5, nomeDe(A5));
        return;
    }
    mostra(t);
    A5->setText(QStringLiteral("0,00"));
    A6->setText(QStringLiteral("0,00"));
    C1->setFocus(Qt::OtherFocusReason);
}

void pgtos::tiraLinha()
{
    const int r = Grid1->currentRow();
    // currentRow is -1 when no cell is current.
    if (r < 0 || r >= Grid1->rowCount())
        return;
    TotaisPagamento t = totais();
    // The line is read from the grid before its row is removed; after removal, r would point to
    // the next line or past the end.
    TiraLinha(t, linhas().at(r));
    mostra(t);
    Grid1->removeRow(r);
}

void pgtos::concluir()
{
    // Either mark blocks a second recording: the one in this window or the one in fecha_, which
    // covers a sale closed elsewhere. It is read first so that a closed sale does not get its paid
    // amount filled in. With 80,00 received and E1 blank, an open sale gets 80,00 paid and change
    // of 0,00.
    const bool fechada = TP->text() == Fechado || fecha_.fechada();
    // O valor pago vazio vale o recebido: antes da saída do campo, que o faria 0,00.
    if (!fechada && E1->text().trimmed().isEmpty())
        E1->setText(vr->text());
    ConcluiCampo(this);
    if (fechada) {
        Mensagens::mostra(QStringLiteral("Venda já foi fechada."));
        return;
    }
    // Also guarantees that vc is a number, which the dereference of LeValor below relies on.
    if (const auto recusa = ConfereValores(vc->text(), E1->text(), nomeDe(E1))) {
        Mensagens::mostra(recusa->mensagem, Mensagens::Botoes::Ok, recusa->icone, recusa->titulo);
        VoltaAoCampo(E1);
        return;
    }
    // O troco mostrado e impresso é o do valor pago, também quando o campo não foi deixado.
    TR->setText(TrocoPagamento(E1->text(), vr->text(), vc->text()).value_or(QString()));
    // Records the grid lines, not the paid amount; E1 affects only the change and the receipt. On
    // refusal or failure the window stays open with its lines, and nothing is marked closed.
    const auto r = FechaOutrosMeios(venda_, linhas(), *LeValor(vc->text()), Relogio::agora());
    if (!r.gravado()) {
        Mensagens::mostra(r.mensagem, Mensagens::Botoes::Ok, r.icone, r.titulo);
        return;
    }
    TP->setText(Fechado);
    fecha_.marcaFechada();
    // The receipt number and imper are set before avisaMudanca, so whatever reacts to the change
    // finds both.
    venda_.Text7 = r.numeroCupom;
    venda_.imper = QStringLiteral("1");
    venda_.avisaMudanca();
    if (Mensagens::pergunta(QStringLiteral("Deseja imprimir o cupom?")))
        Impe();
}

// Runs after the sale is recorded, so a printing failure only warns and undoes nothing. The
// amounts come from the widgets, which must still show the concluded sale.
void pgtos::Impe()
{
    const ValoresOutros v{vs->text(), E1->text(), TR->text(), linhas()};
    if (!ImprimeCupomOutros(venda_, v, Relogio::agora()))
        Mensagens::avisa(QStringLiteral("Operação não realizada. Verifique a impressora."));
}

// Shared by F2 and the button, and taken whether or not the sale was concluded; lines not
// concluded are simply not recorded. fecha_ is updated before accept ends the dialog.
void pgtos::volta()
{
    fecha_.defineFPG(QStringLiteral("1"));
    accept();
}
