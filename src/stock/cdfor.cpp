/*
 * Splits a document total into instalments and posts them. Leaving C4 divides the total in C3 and
 * puts the result in C5, leaving C8 works out the due date in C7 from the date in C1, and leaving
 * C7 appends an instalment to parcelas_ and redraws Grid1 from that list. confirma hands the list
 * to LancaParcelas and closes the dialog when it reports success. parcelaRecusada_ carries a
 * refusal from saiDeC7 to a confirmation set off by the same user action.
 */
#include "stock/cdfor.h"

#include "common/campos.h"
#include "common/figura.h"
#include "common/datacampo.h"
#include "common/formatos.h"
#include "common/grade.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "registers/caixavalor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <utility>

namespace {

QLabel *Legenda(QWidget *pai, const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(l, esquerda, topo, largura, 210);
    return l;
}

template <typename T> T *Campo(QWidget *pai, const char *nome, double esquerda, double topo, double largura)
{
    auto *c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    PoeEmTwips(c, esquerda, topo, largura, 315);
    return c;
}

// O número do começo do texto, escrito com pelo menos 'digitos' dígitos; sem número, zeros.
QString ComZeros(const QString &texto, int digitos, int &numero)
{
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).isDigit())
        ++n;
    // Converting at most nine digits keeps the number inside an int. With two digits asked for,
    // "5x" gives 5 and "05", and "abc" gives 0 and "00".
    numero = texto.left(qMin<qsizetype>(n, 9)).toInt();
    return QString::number(numero).rightJustified(digitos, QLatin1Char('0'));
}

}

CDFOR::CDFOR(const QString &data, const QString &fornecedor, const QString &total, LeNumero numeroDocumento,
             QWidget *pai)
    : QDialog(pai), numeroDocumento_(std::move(numeroDocumento))
{
    PreparaJanela(this, QStringLiteral("Movimentação-Pagamento"), 7440, 4200);
    PoeCorFundo(this, CorVB(CorFundoJanela));

    Legenda(this, QStringLiteral("DATA:"), 120, 120, 1400);
    C1 = Campo<QLineEdit>(this, "C1", 120, 330, 1400);
    C1->setInputMask(QStringLiteral("00/00/0000; "));
    Legenda(this, QStringLiteral("FORNECEDOR:"), 1640, 120, 3600);
    C2 = Campo<QLineEdit>(this, "C2", 1640, 330, 3700);
    Legenda(this, QStringLiteral("TOTAL:"), 5460, 120, 1800);
    C3 = Campo<QLabel>(this, "C3", 5460, 330, 1860);
    C3->setFont(Fonte(QStringLiteral("Arial"), 9.75, true));
    C3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    C3->setFrameShape(QFrame::Box);
    AjustaFonteAoTexto(C3);

    Legenda(this, QStringLiteral("NR.PARC."), 120, 780, 900);
    C4 = Campo<QLineEdit>(this, "C4", 120, 990, 800);
    C4->setMaxLength(2);
    Legenda(this, QStringLiteral("VLR. PARC.:"), 1040, 780, 1500);
    C5 = new CaixaValor(this);
    C5->setObjectName(QStringLiteral("C5"));
    C5->setMaxLength(64);
    C5->setAlignment(Qt::AlignRight);
    PoeEmTwips(C5, 1040, 990, 1500, 315);
    AjustaFonteAoTexto(C5);
    Legenda(this, QStringLiteral("LANÇAR EM:"), 2660, 780, 1600);
    C6 = Campo<QComboBox>(this, "C6", 2660, 990, 1600);
    C6->addItems({QStringLiteral("CAIXA"), QStringLiteral("CONTAS")});
    // No destination is chosen until the focus enters C6, which selects CAIXA. An instalment added
    // before that has an empty lancar, and LancaParcelas skips it.
    C6->setCurrentIndex(-1);
    Legenda(this, QStringLiteral("NR.DIAS"), 4380, 780, 900);
    C8 = Campo<QLineEdit>(this, "C8", 4380, 990, 900);
    C8->setMaxLength(3);
    Legenda(this, QStringLiteral("VENC.:"), 5400, 780, 1400);
    C7 = Campo<QLineEdit>(this, "C7", 5400, 990, 1400);
    C7->setInputMask(QStringLiteral("00/00/0000; "));

    Grid1 = new QTableWidget(0, 3, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Venc."), QStringLiteral("Valor"), QStringLiteral("Lançar")});
    Grid1->verticalHeader()->setVisible(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Twips(300));
    PoeCorFundo(Grid1, CorVB(0x00FFFFFF));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setColumnWidth(0, Twips(1200));
    Grid1->setColumnWidth(1, Twips(1200));
    Grid1->setColumnWidth(2, Twips(2500));
    PoeEmTwips(Grid1, 120, 1500, 5300, 2460);
    // O valor e a data da parcela aparecem inteiros; a grade rola quando não cabem.
    MantemFigurasInteiras(Grid1);

    Command1 = new QPushButton(QStringLiteral("F1 - CONFIRMA"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    PoeEmTwips(Command1, 5580, 1500, 1740, 540);
    Command2 = new QPushButton(QStringLiteral("F2 - FECHA"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    PoeEmTwips(Command2, 5580, 2160, 1740, 540);
    for (QPushButton *b : {Command1, Command2}) {
        // Sem botão padrão: Enter na data não lança.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
    }

    RealcaFoco(C1);
    RealcaFoco(C2);
    // Entering C4 resets it to "00", so passing through without typing makes saiDeC4 put the whole
    // total back in C5.
    RealcaFoco(C4, [this] { C4->setText(QStringLiteral("00")); }, [this] { saiDeC4(); });
    RealcaFoco(C5);
    RealcaFoco(C6, [this] { C6->setCurrentIndex(0); });
    RealcaFoco(C8, [this] { C8->setText(QStringLiteral("000")); }, [this] { saiDeC8(); });
    RealcaFoco(C7, {}, [this] { saiDeC7(); });
    InstalaEnterTab(C2);
    InstalaFiltroValor(C4);
    InstalaFiltroValor(C5);
    InstalaEnterTab(C6);
    InstalaFiltroValor(C8);
    InstalaEnterTab(C7);

    // C8 comes before C7 because leaving C8 fills C7: the computed date is already there when the
    // focus arrives.
    const QList<QWidget *> ordem = {C4, C5, C6, C8, C7, C2, C1, Grid1, Command1, Command2};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { removeLinha(linha); });
    connect(Command1, &QPushButton::clicked, this, &CDFOR::confirma);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // This must come after the child widgets are created, because a widget added later would not
    // have the filter and F1 and F2 would not be caught there. Qt calls the most recently
    // installed filter first, so these keys are seen before the field filters get them.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    C5->poeTexto(QStringLiteral("0,00"));
    C1->setText(data);
    C2->setText(fornecedor);
    C3->setText(total);
    CentraForm(this);
    // O foco começa no número de parcelas, que ao ganhá-lo mostra "00".
    C4->setText(QStringLiteral("00"));
    C4->selectAll();
    C4->setFocus();
}

// Handles F1 and F2 whichever child has the focus. Returning true ends the key there, so the child
// does not act on it as well.
bool CDFOR::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F1) {
            AcionaComoBotao(Command1, [this] { confirma(); });
            return true;
        }
        if (tecla == Qt::Key_F2) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Esc não fecha a janela: as parcelas só se perdem pelo F2, por "F2 - FECHA" ou pelo
// fechar da moldura.
void CDFOR::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(evento);
}

// A total of 900,00 with "3" typed leaves "03" in C4 and 300,00 in C5. Zero instalments means the
// whole total in one, which also avoids dividing by zero.
void CDFOR::saiDeC4()
{
    int parcelas = 0;
    C4->setText(ComZeros(C4->text(), 2, parcelas));
    const Moeda total = LeValorOuZero(C3->text());
    const Moeda parcela = parcelas == 0 ? total : total / Moeda::deInteiro(parcelas);
    C5->poeTexto(FormataNumero(parcela));
}

// Counts the days from the date in C1, not from today: 10/03/2024 with "30" typed gives "030" and
// 09/04/2024. Zero days copies the text of C1 as it is. If C1 holds no valid date, C7 ends up
// empty.
void CDFOR::saiDeC8()
{
    int dias = 0;
    C8->setText(ComZeros(C8->text(), 3, dias));
    if (dias == 0) {
        C7->setText(C1->text());
        return;
    }
    C7->clear();
    const QDate d = DataDoCampo(C1);
    if (d.isValid())
        C7->setText(DataBr(d.addDays(dias)));
}

// Leaving the due date is what adds the instalment; there is no separate button for it. An amount
// that can be read is stored in its formatted form, and any other text is passed on as typed for
// ParcelaNaFaixa to judge. A refused instalment changes neither the list nor the grid.
void CDFOR::saiDeC7()
{
    const QDate vencimento = DataDoCampo(C7);
    if (!vencimento.isValid())
        C7->clear();
    const auto valor = LeValor(C5->texto());
    const ParcelaPagamento p{DataBr(vencimento), valor ? FormataMoeda(*valor) : C5->texto(), C6->currentText()};
    // Uma parcela que não se poderia lançar não entra na grade: o valor se corrige em C5.
    if (!ParcelaNaFaixa(p)) {
        AvisaValorInvalido(C5, QStringLiteral("VLR. PARC."));
        // Set after the warning returns, so the event loop of that box cannot run the timer that
        // clears it. A confirma in the same round of events finds the flag and stops; a later one
        // finds it cleared.
        parcelaRecusada_ = true;
        QTimer::singleShot(0, this, [this] { parcelaRecusada_ = false; });
        return;
    }
    parcelas_.append(p);
    mostraParcelas();
    // C7 is still losing the focus here, so the move to C5 waits for the event loop. By then the
    // dialog may have closed, hence the isVisible test.
    QTimer::singleShot(0, C5, [this] {
        if (isVisible())
            C5->setFocus(Qt::OtherFocusReason);
    });
}

void CDFOR::removeLinha(int linha)
{
    if (linha < 0)
        return;
    RemoveParcela(parcelas_, linha);
    mostraParcelas();
}

// Redraws the grid from scratch so that grid row n shows parcelas_[n]. removeLinha and the row
// marking in confirma use the row number directly as a list index.
void CDFOR::mostraParcelas()
{
    Grid1->setRowCount(0);
    for (const ParcelaPagamento &p : std::as_const(parcelas_))
        AcrescentaLinha(Grid1, {p.vencimento, p.valor, p.lancar});
}

void CDFOR::confirma()
{
    // Reads and clears the flag in one step, so one refusal blocks one confirmation and not the
    // next.
    if (std::exchange(parcelaRecusada_, false))
        return;
    const ResultadoParcelas r = LancaParcelas(parcelas_, numeroDocumento_(), C2->text());
    if (!r.ok) {
        if (r.titulo.isEmpty())
            Mensagens::mostra(r.mensagem);
        else
            Mensagens::avisa(r.mensagem, r.titulo);
        // A linha recusada fica marcada na grade; a parcela nova entra pelo valor.
        if (r.linha >= 0 && r.linha < Grid1->rowCount()) {
            Grid1->setCurrentCell(r.linha, 0);
            Grid1->selectRow(r.linha);
            VoltaAoCampo(C5);
        }
        return;
    }
    // Also reached when no instalment has a destination, an empty list included: LancaParcelas
    // then reports ok with nothing posted.
    accept();
}
