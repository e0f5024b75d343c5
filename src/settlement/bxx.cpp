/*
 * Shows one account in a fixed-size dialog and settles, changes or deletes it. The account is
 * loaded when the focus enters NN, which showEvent arranges just after opening; carregaConta then
 * fills the controls and sends the focus on to PG. Loading, highlighting, replacing bad dates and
 * recalculating interest all hang on the focus events seen by eventFilter. The three actions go
 * through grava, which runs the operation, reports the outcome and, on success, refreshes the
 * search, if there is one, and closes the window.
 */
#include "settlement/bxx.h"

#include "common/botaofigura.h"
#include "common/campos.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "platform/relogio.h"
#include "registers/caixavalor.h"
#include "settlement/busca.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QStyle>
#include <QTimer>

namespace {

const double AlturaCaixa = 300;

QLabel *Legenda(QWidget *pai, const QString &texto, double esquerda, double topo, double largura)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(Fonte(QStringLiteral("Arial"), 6.75));
    PoeEmTwips(l, esquerda, topo, largura, 180);
    return l;
}

// Uma caixa com a sua legenda em cima.
template <typename T>
T *Campo(QWidget *quadro, const QString &legenda, T *caixa, const QString &nome, double esquerda, double topo,
         double largura)
{
    Legenda(quadro, legenda, esquerda, topo, largura);
    // mostraResultado finds the control to return to by this name, so it has to match the field
    // name that a refused operation reports.
    caixa->setObjectName(nome);
    PoeEmTwips(caixa, esquerda, topo + 180, largura, AlturaCaixa);
    return caixa;
}

QLineEdit *CaixaData(QWidget *pai)
{
    auto *c = new QLineEdit(pai);
    // With an input mask, text() keeps the slashes even when nothing was typed, so isEmpty()
    // cannot detect a blank date. saiDaData parses the text instead.
    c->setInputMask(QStringLiteral("99/99/9999; "));
    return c;
}

QComboBox *Lista(QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setEditable(true);
    // Without NoInsert, pressing Enter on a typed text would add it to the items. Without the
    // completer, Qt does not finish the typed text with a matching item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    return c;
}

// An editable combo box is the focus proxy of its inner editor, so focus events arrive at the
// combo and the editor has to be looked up from it. A widget that is neither a combo nor a line
// edit gives null.
QLineEdit *EdicaoDe(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(w);
}

}

bxx::bxx(const QString &codigo, BuscaContas *busca, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint),
      busca_(busca)
{
    setWindowTitle(QStringLiteral("Contas"));
    montaControles();
    D8->addItems(NomesDaLista(Arquivo::C6));
    D6->addItems(NomesDaLista(Arquivo::C8));
    D7->addItems(NomesDaLista(Arquivo::C7));
    // Adding items to an empty combo box makes the first one current. Index -1 leaves the three
    // boxes blank until an account is loaded.
    for (QComboBox *lista : {D8, D6, D7})
        lista->setCurrentIndex(-1);
    PG->setText(DataBr(Relogio::hoje()));
    // A busca deixou a ampulheta ligada.
    Ampulheta::desliga();
    for (CaixaValor *v : {G3, G2, VP, D5})
        v->poeTexto(QStringLiteral("0,00"));
    // This just places the code; the account is read later, once the window is shown and NN
    // receives the focus.
    poeNN(codigo);
    CentraForm(this);
}

void bxx::montaControles()
{
    // 6510 × 5520 twips com a borda e o título.
    TamanhoEmTwips(this, 6420, 5100);
    setFixedSize(size());

    auto *titulo = new QLabel(QStringLiteral("Baixa"), this);
    titulo->setFont(Fonte(QStringLiteral("Arial"), 27.75));
    PoeCorTexto(titulo, CorVB(0x00808080));
    PoeEmTwips(titulo, 120, 0, 2400, 720);

    NN = new QLineEdit(this);
    NN->setObjectName(QStringLiteral("NN"));
    PoeEmTwips(NN, 120, 740, 1200, AlturaCaixa);
    NN->setFrame(false);
    PoeCorFundo(NN, CorVB(0x00C0C0C0));
    PoeCorTexto(NN, CorVB(0x00FF0000));

    // Se a conta carregada está em aberto ou já baixada.
    Situacao = new QLabel(this);
    Situacao->setObjectName(QStringLiteral("Situacao"));
    Situacao->setFont(Fonte(QStringLiteral("Arial"), 8.25, true));
    PoeEmTwips(Situacao, 1380, 740, 1200, AlturaCaixa);

    auto botao = [this](const QString &nome, const QString &texto, QStyle::StandardPixmap figura, int posicao) {
        // Botão de figura com a legenda embaixo.
        auto *b = new QToolButton(this);
        b->setIcon(FiguraDoEstilo(style(), figura));
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::StrongFocus);
        // Buttons are 900 twips wide with a gap of 45, hence the step of 945. The one at position
        // 3 runs from 5475 to 6375, just inside the window width of 6420.
        PoeEmTwips(b, 2640 + posicao * 945, 120, 900, 780);
        return b;
    };
    SSCommand4 = botao(QStringLiteral("SSCommand4"), QStringLiteral("&Confirma"), QStyle::SP_DialogApplyButton, 0);
    SSCommand1 = botao(QStringLiteral("SSCommand1"), QStringLiteral("&Altera"), QStyle::SP_FileDialogDetailedView, 1);
    SSCommand3 = botao(QStringLiteral("SSCommand3"), QStringLiteral("A&paga"), QStyle::SP_TrashIcon, 2);
    SSCommand5 = botao(QStringLiteral("SSCommand5"), QStringLiteral("&Volta"), QStyle::SP_ArrowBack, 3);
    connect(SSCommand4, &QToolButton::clicked, this, &bxx::confirma);
    connect(SSCommand1, &QToolButton::clicked, this, &bxx::altera);
    connect(SSCommand3, &QToolButton::clicked, this, &bxx::apaga);
    MarcaBotaoDeSaida(SSCommand5);
    connect(SSCommand5, &QToolButton::clicked, this, &bxx::reject);

    auto *conta = new QFrame(this);
    conta->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PoeEmTwips(conta, 60, 1140, 6300, 2900);
    // Rows are 540 twips apart: 180 for the legend, 300 for the box and 60 of space. The last one
    // ends at 2280 + 480 = 2760, within the frame height of 2900.
    const double linhas[] = {120, 660, 1200, 1740, 2280};
    D1 = Campo(conta, QStringLiteral("OPERAÇÃO:"), Lista(conta), QStringLiteral("D1"), 120, linhas[0], 1080);
    // "Receber" não cabe inteiro na caixa estreita na fonte dela: a letra diminui, não se corta.
    AjustaFonteAoTexto(D1->lineEdit());
    D2 = Campo(conta, QStringLiteral("DATA EMISSÃO:"), CaixaData(conta), QStringLiteral("D2"), 1260, linhas[0], 1140);
    D4 = Campo(conta, QStringLiteral("Nº DOC.:"), new QLineEdit(conta), QStringLiteral("D4"), 2460, linhas[0], 1140);
    D3 = Campo(conta, QStringLiteral("DATA VENC.:"), CaixaData(conta), QStringLiteral("D3"), 3660, linhas[0], 1140);
    PG = Campo(conta, QStringLiteral("DT.OPERAÇÃO:"), CaixaData(conta), QStringLiteral("PG"), 4860, linhas[0], 1140);
    D7 = Campo(conta, QStringLiteral("TIPO:"), Lista(conta), QStringLiteral("D7"), 120, linhas[1], 3900);
    D5 = Campo(conta, QStringLiteral("VALOR:"), new CaixaValor(conta), QStringLiteral("D5"), 4140, linhas[1], 1860);
    D6 = Campo(conta, QStringLiteral("HISTÓRICO:"), Lista(conta), QStringLiteral("D6"), 120, linhas[2], 3900);
    VP = Campo(conta, QStringLiteral("VLR. OPERAÇÃO:"), new CaixaValor(conta), QStringLiteral("VP"), 4140, linhas[2],
               1860);
    D8 = Campo(conta, QStringLiteral("PLANO DE CONTA:"), Lista(conta), QStringLiteral("D8"), 120, linhas[3], 3900);
    DVP = Campo(conta, QStringLiteral("Nº DOC:"), new QLineEdit(conta), QStringLiteral("DVP"), 4140, linhas[3], 1860);
    D9 = Campo(conta, QStringLiteral("CLIENTE:"), new QLineEdit(conta), QStringLiteral("D9"), 120, linhas[4], 5880);

    auto *juros = new QFrame(this);
    juros->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PoeEmTwips(juros, 60, 4120, 6300, 840);
    G1 = Campo(juros, QStringLiteral("DIAS ATRASO"), new QLineEdit(juros), QStringLiteral("G1"), 120, 120, 1200);
    G2 = Campo(juros, QStringLiteral("JUROS P/ DIA"), new CaixaValor(juros), QStringLiteral("G2"), 1560, 120, 1200);
    auto *porcento = new QLabel(QStringLiteral("%"), juros);
    PoeEmTwips(porcento, 2800, 330, 240, 240);
    G3 = Campo(juros, QStringLiteral("VALOR JUROS"), new CaixaValor(juros), QStringLiteral("G3"), 3240, 120, 1500);

    // Each control is chained to the one before it, so the list order is the Tab order. NN comes
    // last because entering it loads the account again.
    const QList<QWidget *> ordem = {D1, D2, D4, D3, PG, D7, D5, D6, VP, D8, DVP, D9, SSCommand4,
                                    G1, G2, G3, SSCommand1, SSCommand3, SSCommand5, NN};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    // G1 não tem tratador de tecla: Enter não anda.
    for (QWidget *w : QList<QWidget *>{D1, D2, D4, D3, PG, D7, D5, D6, VP, D8, DVP, D9})
        InstalaEnterTab(w);
    InstalaFiltroValor(G2);
    InstalaFiltroValor(G3);

    selecionaTudo_ = {D5, VP, G2};
    // D1 and G1 stay out of this set: they are painted as unfocused below, but eventFilter does
    // not highlight them on entry.
    comCor_ = {D2, D4, D3, PG, D7, D5, D6, VP, D8, DVP, D9, G2, G3};
    // O foco que chega com a ativação (a janela abre, ou volta de uma caixa) também pinta.
    for (QWidget *w : comCor_) {
        PintaSemFoco(w);
        RealcaNaAtivacao(w);
    }
    PintaSemFoco(D1);
    PintaSemFoco(G1);
    for (QWidget *w : ordem)
        w->installEventFilter(this);
}

void bxx::poeNN(const QString &codigo) { NN->setText(codigo); }

void bxx::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Ao abrir, o foco vai a NN, que carrega a conta. Com a janela ainda inativa a
    // entrada de foco só viria na ativação: a carga roda aqui mesmo.
    QTimer::singleShot(0, this, [this] {
        NN->setFocus(Qt::OtherFocusReason);
        // In an active window setFocus delivers the focus event at once, so eventFilter has
        // already loaded the account by now. The move to PG is queued, so NN still has the focus
        // here and the account is not loaded a second time.
        if (QApplication::focusWidget() != NN)
            carregaConta();
    });
}

void bxx::keyPressEvent(QKeyEvent *evento)
{
    // Esc não fecha a janela: só "&Volta" e a caixa de fechar.
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}

bool bxx::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    // Anything other than a focus change accepted by FocoDeUsuario goes straight to the base
    // class, without loading, painting or recalculating.
    if (!w || (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        || !FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
        return QDialog::eventFilter(objeto, evento);

    if (evento->type() == QEvent::FocusIn) {
        if (w == NN) {
            carregaConta();
        } else if (comCor_.contains(w)) {
            PintaComFoco(w);
            // Só VALOR, VLR. OPERAÇÃO e JUROS P/ DIA selecionam o texto ao entrar.
            if (QLineEdit *e = EdicaoDe(w)) {
                // The line edit handles its own focus event after this filter and may select or
                // deselect text by itself, as it does when entered with Tab. Queuing the call
                // makes the choice made here the final one.
                if (selecionaTudo_.contains(w))
                    QTimer::singleShot(0, e, &QLineEdit::selectAll);
                else
                    QTimer::singleShot(0, e, &QLineEdit::deselect);
            }
        }
        return QDialog::eventFilter(objeto, evento);
    }

    // An emptied G3 is refilled because its text is passed on as it stands, both to CalculaJuros
    // and to the save through tela().
    if (w == G3 && G3->texto().trimmed().isEmpty())
        G3->poeTexto(QStringLiteral("0,00"));
    if (w == D1 || comCor_.contains(w))
        PintaSemFoco(w);
    if (w == D2 || w == D3 || w == PG)
        saiDaData(static_cast<QLineEdit *>(w));
    else if (w == G2)
        saiDosJuros();
    return QDialog::eventFilter(objeto, evento);
}

// Text that LeDataBr cannot read as a valid date is replaced by today's date when the focus leaves
// the box, with no message.
void bxx::saiDaData(QLineEdit *data)
{
    if (!LeDataBr(data->text().trimmed()).isValid())
        data->setText(DataBr(Relogio::hoje()));
}

void bxx::saiDosJuros()
{
    // VP and G3 are both input and output: when the focus leaves G2 a second time, the calculation
    // starts from the results of the first.
    const Juros j = CalculaJuros(G1->text(), G2->texto(), VP->texto(), G3->texto());
    G2->poeTexto(j.G2);
    G3->poeTexto(j.G3);
    VP->poeTexto(j.VP);
}

void bxx::carregaConta()
{
    const auto c = CarregaConta(NN->text(), Relogio::hoje());
    if (c.falhou())
        Mensagens::mostra(c.mensagem());
    // When no account is found the controls keep their contents and the focus is not sent to PG.
    if (!c.achou())
        return;
    D1->setEditText(c->D1);
    D2->setText(c->D2);
    D3->setText(c->D3);
    D4->setText(c->D4);
    D5->poeTexto(c->D5);
    // Keeps the amount as loaded, since D5 can be edited afterwards. tela() passes both, so the
    // operation receives the old and the current amount.
    lido_ = c->D5;
    D6->setEditText(c->D6);
    D7->setEditText(c->D7);
    D8->setEditText(c->D8);
    D9->setText(c->D9);
    NN->setText(c->CODIGO);
    VP->poeTexto(c->VP);
    G1->setText(c->G1);
    Situacao->setText(c->baixada ? QStringLiteral("BAIXADA") : QStringLiteral("EM ABERTO"));
    // Queued because this method can run inside the focus event of NN, where moving the focus at
    // once would nest one focus change in another.
    QTimer::singleShot(0, PG, [this] { PG->setFocus(Qt::OtherFocusReason); });
}

// Takes a snapshot of the controls as they stand when the action runs. The combo boxes give
// currentText(), so a typed text that is not in their lists is included.
TelaConta bxx::tela() const
{
    TelaConta t;
    t.NN = NN->text();
    t.D1 = D1->currentText();
    t.D2 = D2->text();
    t.D3 = D3->text();
    t.D4 = D4->text();
    t.D5 = D5->texto();
    t.D6 = D6->currentText();
    t.D7 = D7->currentText();
    t.D8 = D8->currentText();
    t.D9 = D9->text();
    t.VP = VP->texto();
    t.DVP = DVP->text();
    t.G1 = G1->text();
    t.G2 = G2->texto();
    t.G3 = G3->texto();
    t.PG = PG->text();
    t.lido = lido_;
    return t;
}

bool bxx::mostraResultado(const ResultadoConta &r)
{
    switch (r.estado) {
    case ResultadoConta::Estado::Feito:
        return true;
    // No message here: the window simply stays open, because grava closes it on Feito alone.
    case ResultadoConta::Estado::NaoEncontrada:
        return false;
    case ResultadoConta::Estado::Recusado:
        Mensagens::mostra(r.mensagem, Mensagens::Botoes::Ok, Mensagens::Icone::Nenhum, r.titulo);
        // An empty field name gives a null pointer, and so does a name that matches no control.
        VoltaAoCampo(r.campo.isEmpty() ? nullptr : findChild<QWidget *>(r.campo));
        return false;
    case ResultadoConta::Estado::Falhou:
        Mensagens::mostra(r.mensagem);
        return false;
    }
    return false;
}

// The action runs synchronously, so the lambdas may capture this and read the controls at that
// moment. The hourglass is turned off before any message appears, and a failure returns before the
// refresh and accept(), leaving the typed data on screen for another try.
void bxx::grava(const std::function<ResultadoConta()> &acao, const QString &sucesso, bool esvaziaPorLinha)
{
    Ampulheta::liga();
    const ResultadoConta r = acao();
    Ampulheta::desliga();
    if (!mostraResultado(r))
        return;
    Mensagens::mostra(sucesso);
    if (busca_)
        RefazBuscaContas(*busca_, esvaziaPorLinha ? EsvaziaControle::PorLinha : EsvaziaControle::UmaVez,
                         Relogio::hoje());
    accept();
}

void bxx::confirma()
{
    grava([this] { return BaixaConta(tela(), Relogio::hoje()); }, QStringLiteral("Conta baixada com sucesso."), false);
}

void bxx::altera()
{
    grava([this] { return AlteraConta(tela()); }, QStringLiteral("Alteração realizada com sucesso."), true);
}

void bxx::apaga()
{
    if (!Mensagens::perguntaExclusao(QStringLiteral("Deseja realmente apagar está conta?")))
        return;
    // An empty D1 is taken to mean that no account is loaded, so there is nothing to delete and
    // the window closes as cancelled, without refreshing the search.
    if (D1->currentText().isEmpty()) {
        Mensagens::mostra(QStringLiteral("Não há lançamento para apagar."));
        reject();
        return;
    }
    // Deletion needs just the code in NN, so no snapshot of the other controls is taken.
    grava([this] { return ApagaConta(NN->text()); }, QStringLiteral("Exclusão realizada com sucesso."), true);
}

void AbreLiquidacao(const QString &codigo, QWidget *pai, BuscaContas *busca)
{
    // QWidget and BuscaContas are unrelated types, so dynamic_cast has to check the real object.
    // It gives null when the parent is null or is not a search, and the window then refreshes
    // nothing.
    if (!busca)
        busca = dynamic_cast<BuscaContas *>(pai);
    // The window lives on the stack, so Janelas::abre must not return before it is closed.
    bxx janela(codigo, busca, pai);
    Janelas::abre(janela);
}
