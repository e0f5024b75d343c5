/*
 * Builds the receipt settings dialog, fills it from the stored row and writes it back. The
 * constructor creates the controls and then calls carrega; a failed read is kept in leitura_, and
 * GravaDadosCupom asks it before doing anything else. The rule for page printers ties Combo1 to A5
 * and is applied both on leaving Combo1 and on saving. A successful save ends the program, while a
 * failed one leaves the dialog open with its contents.
 */
#include "admin/confi.h"

#include "admin/dadoscupom.h"
#include "admin/gravavolta.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"
#include "platform/terminador.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMenuBar>

namespace {

QLabel *Rotulo(QWidget *pai, const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(Fonte(QStringLiteral("Arial"), 9, true));
    PoeEmTwips(l, esquerda, topo, largura, 285);
    return l;
}

QLineEdit *Caixa(QWidget *pai, const QString &nome, double esquerda, double topo, double largura)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    PoeEmTwips(c, esquerda, topo, largura, 315);
    return c;
}

QComboBox *Lista(QWidget *pai, const QString &nome, const QStringList &itens, double esquerda, double topo)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    // Editable, so that a stored value outside the list can still be shown and saved; NoInsert
    // keeps typed text from becoming a new item.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // O texto fica como digitado: a lista não completa o que se digita.
    c->setCompleter(nullptr);
    c->addItems(itens);
    PoeEmTwips(c, esquerda, topo, 3375, 315);
    return c;
}

// Um valor que não é item da lista fica na caixa da lista como texto.
void PoeNaLista(QComboBox *c, const QString &valor)
{
    // A value that is not in the list gives index -1, which empties the edit text. The text must
    // therefore be set after the index, or such a value would be lost from the screen.
    c->setCurrentIndex(c->findText(valor, Qt::MatchExactly));
    c->setEditText(valor);
}

}

CONFI::CONFI(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Dados do cupom não fiscal"));

    const GravaVolta gv = MontaGravaVolta(this, QStringLiteral("Command16"), QStringLiteral("Command3"), 7320, 5640);
    menu = gv.menu;
    Command16 = gv.botaoGrava;
    Command3 = gv.botaoVolta;
    QWidget *corpo = gv.corpo;

    Rotulo(corpo, QStringLiteral("Os dados abaixo sairá na impressão do cupom:"), 120, 780, 7000);
    Rotulo(corpo, QStringLiteral("Nome do estabelecimento:"), 120, 1140, 2400);
    A1 = Caixa(corpo, QStringLiteral("A1"), 2520, 1110, 4680);
    // Shown but not editable; its text is still written back with the other fields on saving.
    A1->setEnabled(false);
    A2 = Caixa(corpo, QStringLiteral("A2"), 120, 1560, 7080);
    A3 = Caixa(corpo, QStringLiteral("A3"), 120, 1920, 7080);
    a6 = Caixa(corpo, QStringLiteral("a6"), 120, 2280, 7080);
    A4 = Caixa(corpo, QStringLiteral("A4"), 120, 2640, 7080);

    Rotulo(corpo, QStringLiteral("Quero que a impressão se realize ="), 120, 3210, 3600);
    A5 = Lista(corpo, QStringLiteral("A5"), {QStringLiteral("NO FINAL DA VENDA"), QStringLiteral("A CADA LANÇAMENTO")},
               3825, 3180);
    Rotulo(corpo, QStringLiteral("Quero que a impressão seja em ="), 120, 3690, 3600);
    Combo1 = Lista(corpo, QStringLiteral("Combo1"),
                   {QStringLiteral("MATRICIAL"), QStringLiteral("JATO DE TINTA OU LASER")}, 3825, 3660);
    Rotulo(corpo, QStringLiteral("Quero abertura da gaveta para ="), 120, 4170, 3600);
    Combo2 = Lista(corpo, QStringLiteral("Combo2"),
                   {QStringLiteral("NÃO USO GAVETA"), QStringLiteral("ELGIN XPRINT"), QStringLiteral("BEMATECH"),
                    QStringLiteral("DARUMA")},
                   3825, 4140);
    Rotulo(corpo, QStringLiteral("Dígitos para balança:"), 120, 4770, 2400);
    A10 = Caixa(corpo, QStringLiteral("A10"), 2520, 4740, 495);
    A10->setMaxLength(1);

    setTabOrder(A2, A3);
    setTabOrder(A3, a6);
    setTabOrder(a6, A4);
    setTabOrder(A4, A5);
    setTabOrder(A5, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, A10);
    // Watched for the loss of focus, the moment when the printer type may force a new value into
    // A5.
    Combo1->installEventFilter(this);

    connect(Command16, &QPushButton::clicked, this, &CONFI::GravaDadosCupom);
    connect(gv.grava, &QAction::triggered, this, &CONFI::GravaDadosCupom);

    // Must come after all the controls exist, because it writes into each of them.
    carrega();
    // A janela abre no primeiro campo da ordem: a primeira tecla não se perde num botão.
    A2->setFocus(Qt::OtherFocusReason);
}

void CONFI::carrega()
{
    // Os dados que não se leram não se mostram em branco para serem gravados assim.
    const auto lidos = LeDadosCupom();
    // On a failed read the fields stay blank and the failure is remembered, so a later save is
    // refused instead of storing those blanks over the real data.
    if (leitura_.guarda(lidos.falhou(), lidos.mensagem()))
        return;
    // Without a row the window shows empty fields. Saving then reports failure, since the write
    // needs an existing row to update.
    const DadosCupom d = lidos.achou() ? *lidos : DadosCupom{};
    A1->setText(d.A1);
    A2->setText(d.A2);
    A3->setText(d.A3);
    a6->setText(d.A6);
    A4->setText(d.A4);
    // Control and column names part ways here: Combo1 holds A7 and Combo2 holds A8.
    // GravaDadosCupom has to keep the same pairing.
    PoeNaLista(A5, d.A5);
    PoeNaLista(Combo1, d.A7);
    PoeNaLista(Combo2, d.A8);
    A10->setText(d.A10);
}

bool CONFI::eventFilter(QObject *objeto, QEvent *e)
{
    if (objeto == Combo1 && e->type() == QEvent::FocusOut && FocoDeUsuario(static_cast<QFocusEvent *>(e)))
        aplicaImpressoraPagina();
    return QDialog::eventFilter(objeto, e);
}

// With "JATO DE TINTA OU LASER" in Combo1 and "A CADA LANÇAMENTO" in A5, A5 changes to "NO FINAL
// DA VENDA". For other printer types the moment comes back equal and A5 is not touched.
void CONFI::aplicaImpressoraPagina()
{
    const QString momento = MomentoParaImpressora(Combo1->currentText(), A5->currentText());
    if (momento != A5->currentText())
        PoeNaLista(A5, momento);
}

void CONFI::GravaDadosCupom()
{
    if (leitura_.recusa())
        return;
    // Saving can be triggered while the focus is still in Combo1, before the focus-out rule has
    // run. Applying it here makes the screen agree with what is stored.
    aplicaImpressoraPagina();
    // The values are matched by position with the field order of DadosCupom, where A6 comes before
    // A4. All are strings, so a swapped pair would compile and silently end up in the wrong
    // columns.
    const DadosCupom d{A1->text(),          A2->text(),         A3->text(),         a6->text(),  A4->text(),
                       A5->currentText(), Combo1->currentText(), Combo2->currentText(), A10->text()};
    if (::GravaDadosCupom(d).estado != ResultadoDadosCupom::Estado::Gravado) {
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    }
    // The notice comes before the shutdown is requested, so the user learns why the program
    // closes.
    Mensagens::mostra(QStringLiteral("Para validar as alterações o software será fechado."));
    Terminador::encerra();
    accept();
}
