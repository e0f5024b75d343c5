/*
 * Builds the password dialog and carries what is typed in it to the stored passwords and back.
 * Enter in the main password box runs the check, and a match leads to destrava, which empties the
 * area boxes and marks through marcaDefinidas those that already have a password. GravaSenhas
 * refuses to save while destravada_ is false; otherwise it gathers every box, edited or not, and
 * hands the whole map over in one call. Stored passwords never reach the boxes: only the set of
 * column names that have one comes back.
 */
#include "admin/cadsenha.h"

#include "admin/senhas.h"
#include "admin/gravavolta.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/falha.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

namespace {

// Shown as placeholder text, so text() stays empty and the mark can never be saved as a password.
const QString Definida = QStringLiteral("definida");
constexpr CodigoTecla Enter = 13;

// The title takes 240 twips and the box starts right under it. With topo 960, the title spans 960
// to 1200 and the box 1200 to 1515.
QLineEdit *CaixaComTitulo(QWidget *quadro, const QString &nome, const QString &titulo, double esquerda, double topo)
{
    auto *l = new QLabel(titulo, quadro);
    l->setFont(Fonte(QStringLiteral("Arial"), 8, true));
    PoeEmTwips(l, esquerda, topo, 1695, 240);
    auto *c = new QLineEdit(quadro);
    c->setObjectName(nome);
    c->setMaxLength(16);
    MascaraSenha(c);
    PoeEmTwips(c, esquerda, topo + 240, 1695, 315);
    PintaSemFoco(c);
    return c;
}

}

CADSENHA::CADSENHA(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Cadastro de Senhas"));

    const GravaVolta gv = MontaGravaVolta(this, QStringLiteral("Command16"), QStringLiteral("Command2"), 7860, 3240);
    menu = gv.menu;
    Command16 = gv.botaoGrava;
    Command2 = gv.botaoVolta;
    QWidget *corpo = gv.corpo;

    auto *quadroPrincipal = new QGroupBox(corpo);
    PoeEmTwips(quadroPrincipal, 120, 780, 1935, 900);
    A1 = CaixaComTitulo(quadroPrincipal, QStringLiteral("A1"), QStringLiteral("SENHA PRINCIPAL"), 120, 240);

    auto *quadroAreas = new QGroupBox(corpo);
    PoeEmTwips(quadroAreas, 2160, 780, 5580, 2340);
    A2 = CaixaComTitulo(quadroAreas, QStringLiteral("A2"), QStringLiteral("CLIENTES"), 120, 240);
    A10 = CaixaComTitulo(quadroAreas, QStringLiteral("A10"), QStringLiteral("ESTOQUE"), 1920, 240);
    A19 = CaixaComTitulo(quadroAreas, QStringLiteral("A19"), QStringLiteral("CAIXA"), 3720, 240);
    A5 = CaixaComTitulo(quadroAreas, QStringLiteral("A5"), QStringLiteral("FORNEC."), 120, 960);
    A3 = CaixaComTitulo(quadroAreas, QStringLiteral("A3"), QStringLiteral("CONTAS"), 1920, 960);
    A20 = CaixaComTitulo(quadroAreas, QStringLiteral("A20"), QStringLiteral("MAPA"), 3720, 960);
    A4 = CaixaComTitulo(quadroAreas, QStringLiteral("A4"), QStringLiteral("SANGRIA"), 120, 1680);

    // The keys are column names, and the same names come back in the definidas sets and go out in
    // the changes map. A box left out here would be neither marked nor saved.
    caixas_ = {{QStringLiteral("A1"), A1},   {QStringLiteral("A2"), A2},   {QStringLiteral("A3"), A3},
               {QStringLiteral("A4"), A4},   {QStringLiteral("A5"), A5},   {QStringLiteral("A10"), A10},
               {QStringLiteral("A19"), A19}, {QStringLiteral("A20"), A20}};
    // Tab order, which differs from the reading order on screen: CAIXA sits in the first row but
    // comes last. The event filter and destrava also work from this list, so a new area box
    // belongs both here and in caixas_.
    ordem_ = {A1, A2, A5, A10, A3, A20, A4, A19};
    for (int i = 0; i + 1 < ordem_.size(); ++i)
        setTabOrder(ordem_[i], ordem_[i + 1]);
    setTabOrder(A19, Command16);
    setTabOrder(Command16, Command2);
    for (QLineEdit *c : ordem_)
        c->installEventFilter(this);
    // The main password is checked on Enter only; leaving the box by mouse or Tab checks nothing.
    AoDigitar(A1, [this](CodigoTecla &codigo) {
        if (codigo != Enter)
            return;
        codigo = 0;
        ConfereSenhaPrincipal();
    });
    // A1 and A19 are left out because each has its own Enter handler.
    for (QLineEdit *c : ordem_)
        if (c != A1 && c != A19)
            InstalaEnterTab(c);
    // Uma área editada grava o que a caixa mostra: vazia, fica sem senha, e a marca sai.
    for (QLineEdit *c : ordem_)
        if (c != A1)
            connect(c, &QLineEdit::textEdited, c, [c] { c->setPlaceholderText(QString()); });
    // Enter na última caixa não leva aos botões.
    AoDigitar(A19, [](CodigoTecla &codigo) {
        if (codigo == Enter)
            codigo = 0;
    });

    connect(Command16, &QPushButton::clicked, this, &CADSENHA::GravaSenhas);
    connect(gv.grava, &QAction::triggered, this, &CADSENHA::GravaSenhas);

    // Sem senha principal guardada (instalação nova) a janela já abre destravada.
    const SenhasGuardadas g = LeSenhasGuardadas();
    // Only a read that succeeded and found no main password opens the window unlocked. A failed
    // read or a table without its row leaves destravada_ false, so GravaSenhas will still refuse.
    if (g.estado == SenhasGuardadas::Estado::Lidas && !g.principalDefinida()) {
        semPrincipal_ = true;
        destrava(g.definidas);
    }
    A1->setFocus(Qt::OtherFocusReason);
}

QLineEdit *CADSENHA::caixa(const QString &coluna) const { return caixas_.value(coluna); }

bool CADSENHA::eventFilter(QObject *objeto, QEvent *e)
{
    auto *c = qobject_cast<QLineEdit *>(objeto);
    if (!c || !ordem_.contains(c))
        return QDialog::eventFilter(objeto, e);
    // The filter runs before the box handles the event itself, which is why the deselect is queued
    // with a zero timer: done at once, it would come before any selection the box makes on focus.
    // The event then goes on to the base class, so the box still receives it.
    switch (e->type()) {
    case QEvent::FocusIn: {
        PintaComFoco(c);
        // A principal se digita de novo sempre que se volta a ela.
        if (c == A1 && FocoDeUsuario(static_cast<QFocusEvent *>(e)))
            A1->clear();
        // Nenhuma caixa seleciona o texto ao receber o foco.
        QTimer::singleShot(0, c, [c] { c->deselect(); });
        break;
    }
    case QEvent::FocusOut:
        PintaSemFoco(c);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, e);
}

void CADSENHA::ConfereSenhaPrincipal()
{
    using E = ResultadoSenhaPrincipal::Estado;
    // With nothing typed, or no main password to compare with, Enter only moves on to A2. In a new
    // installation the text in A1 stays there as the main password to be saved.
    if (A1->text().isEmpty() || semPrincipal_) {
        A2->setFocus(Qt::TabFocusReason);
        return;
    }
    // The leading :: picks the free function; without it the member of the same name would hide it
    // and the call would not compile.
    const ResultadoSenhaPrincipal r = ::ConfereSenhaPrincipal(A1->text());
    switch (r.estado) {
    // No stored row means nothing to compare: the focus moves on, but the window is not unlocked.
    case E::SemLinha:
        A2->setFocus(Qt::TabFocusReason);
        return;
    case E::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    case E::NaoConfere:
        Mensagens::mostra(QStringLiteral("Senha não cadastrada."));
        A1->clear();
        A1->setFocus(Qt::OtherFocusReason);
        return;
    case E::Confere:
        destrava(r.definidas);
        A2->setFocus(Qt::TabFocusReason);
        return;
    }
}

// Anything typed in the area boxes before the unlock is thrown away. A1 is skipped and keeps the
// password just typed.
void CADSENHA::destrava(const QSet<QString> &definidas)
{
    destravada_ = true;
    for (QLineEdit *c : ordem_) {
        if (c == A1)
            continue;
        c->clear();
        // Clearing a box in code can leave it flagged as modified, and GravaSenhas passes that
        // flag on. Resetting it keeps an untouched box from looking like one the user emptied.
        c->setModified(false);
    }
    marcaDefinidas(definidas);
}

// Rewrites the mark of every box, A1 included, so old marks disappear as well. With definidas
// holding A1 and A3, those two get the mark and the other six lose it.
void CADSENHA::marcaDefinidas(const QSet<QString> &definidas)
{
    for (auto it = caixas_.cbegin(); it != caixas_.cend(); ++it)
        it.value()->setPlaceholderText(definidas.contains(it.key()) ? Definida : QString());
}

void CADSENHA::GravaSenhas()
{
    using E = ResultadoGravaSenhas::Estado;
    // The stored state is read again just to choose the answer: a failed read gives the failure
    // message, a missing row gives none, and otherwise access is refused. Nothing is saved in any
    // of the three cases.
    if (!destravada_) {
        const auto estado = LeSenhasGuardadas().estado;
        if (estado == SenhasGuardadas::Estado::Falhou)
            Mensagens::mostra(MensagemNaoRealizada());
        else if (estado != SenhasGuardadas::Estado::SemLinha)
            Mensagens::mostra(QStringLiteral(" Acesso não autorizado."));
        return;
    }
    // Text alone cannot tell an untouched box from one emptied on purpose, since a defined
    // password also shows as empty. That is why the modified flag goes along with each text.
    QMap<QString, AlteracaoSenha> alteracoes;
    for (auto it = caixas_.cbegin(); it != caixas_.cend(); ++it)
        alteracoes.insert(it.key(), AlteracaoDaCaixa(it.key(), it.value()->text(), it.value()->isModified()));
    const ResultadoGravaSenhas r = ::GravaSenhas(alteracoes);
    switch (r.estado) {
    case E::SemLinha:
        return;
    case E::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    case E::Gravado:
        // Recomputed from what is now stored. After a first main password is saved, A1 is in the
        // set, semPrincipal_ turns false and the next Enter in A1 does a real check.
        semPrincipal_ = !r.definidas.contains(QStringLiteral("A1"));
        marcaDefinidas(r.definidas);
        Mensagens::mostra(QStringLiteral("Operação confirmada com sucesso."));
        return;
    }
}
