/*
 * Tests the field helpers shared by the forms: key filters, Enter acting as Tab, highlighting,
 * combo completion and grid stripes. A key handler receives the character code by reference and
 * sets it to zero to swallow the key. Focus moves asked for by a handler are queued, so the tests
 * process events between a key and the check of where the focus went. Most of them use one visible
 * window with the tab order a, b, c, lista and back to a, which has to be active for focus to work
 * at all. Plain functions and the grid colouring are called directly.
 */
#include "fixture.h"
#include "teclado.h"

#include "common/campos.h"
#include "common/tela.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QTimer>
#include <QEventLoop>

namespace {

void Digita(const QString &texto)
{
    // The key code comes from the upper-case letter, as Qt numbers its letter keys, while the text
    // keeps the case typed: "j" is sent as Key_J with text "j".
    for (const QChar c : texto)
        Tecla(c.toUpper().unicode(), QString(c));
}

// The text matters as much as the key: handlers see code 13 for Enter and 8 for Backspace.
void Enter() { Tecla(Qt::Key_Return, QStringLiteral("\r")); }
void Backspace() { Tecla(Qt::Key_Backspace, QStringLiteral("\b")); }

// Registra as entradas e saídas de foco dos campos, com o motivo.
class RegistroFoco : public QObject {
public:
    QStringList eventos;
    // The watched widget needs an object name, since the log identifies it by that.
    void observa(QWidget *w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            // The cast is valid because the two event types tested above are carried by
            // QFocusEvent.
            const auto *f = static_cast<QFocusEvent *>(e);
            // An entry reads like "sai a usuario". The last word separates a move between fields
            // from a focus change caused by the window gaining or losing activation.
            eventos << QStringLiteral("%1 %2 %3")
                           .arg(e->type() == QEvent::FocusIn ? QStringLiteral("entra") : QStringLiteral("sai"),
                                o->objectName(), FocoDeUsuario(f) ? QStringLiteral("usuario") : QStringLiteral("janela"));
        }
        // Returning false lets the focus event go on to the field; true would swallow it and
        // change the behaviour being recorded.
        return false;
    }
};

class CamposTeste : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        janela.resize(400, 300);
        for (auto [campo, nome] : {std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}}) {
            campo->setParent(&janela);
            campo->setObjectName(QString::fromLatin1(nome));
        }
        lista.setParent(&janela);
        lista.setObjectName(QStringLiteral("lista"));
        lista.setEditable(true);
        lista.addItems({QStringLiteral("JOAO"), QStringLiteral("JOSE")});
        // Filling an empty combo box selects its first entry and copies it into the edit part, so
        // the text is cleared again.
        lista.setEditText(QString());
        // A closed chain for the tests: Enter in a must reach b, and from lista, the last one, it
        // must wrap round to a.
        QWidget::setTabOrder(&a, &b);
        QWidget::setTabOrder(&b, &c);
        QWidget::setTabOrder(&c, &lista);
        janela.show();
        janela.activateWindow();
        QApplication::processEvents();
        // QApplication::focusWidget() is null while no window of the program is active, so without
        // activation the focus tests would mean nothing.
        ASSERT_TRUE(janela.isActiveWindow());
    }
    void TearDown() override
    {
        janela.hide();
        ProgramaTeste::TearDown();
    }
    // Outra janela nossa fica ativa por cima desta; escondida, nenhuma fica ativa.
    void outraPorCima(QDialog &outra)
    {
        outra.show();
        outra.activateWindow();
        QApplication::processEvents();
    }
    void foca(QWidget *w)
    {
        // OtherFocusReason counts as a move by the user, so this helper triggers the enter and
        // leave actions of the fields.
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // A failed ASSERT in a helper returns from the helper alone; the test that called it goes
        // on.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // Declared before its child widgets, so it is destroyed after them. The other way round, the
    // window would delete children that are members and not heap objects.
    QDialog janela;
    QLineEdit a, b, c;
    QComboBox lista;
};

}

TEST(FiltraValor, TabelaDeCodigos)
{
    struct Caso {
        QString texto;
        CodigoTecla codigo;
        CodigoTecla esperado;
    };
    // Text already in the field, code typed, code expected. A dot turns into a comma; a second
    // separator is dropped, whichever of the two was typed. Digits mean 0 to 9, so the
    // Arabic-Indic three is refused, and Backspace (8) passes.
    const Caso casos[] = {
        {"", u'0', u'0'},        {"12", u'9', u'9'},       {"", u',', u','},       {"", u'.', u','},
        {"12", u'.', u','},      {"12,5", u',', 0},        {"12,5", u'.', 0},      {"0,00", u',', 0},
        {"12", 8, 8},            {"", u'a', 0},            {"", u' ', 0},          {"", u'-', 0},
        {"", u'+', 0},           {"", 13, 0},              {"", 0, 0},             {"", 3, 0},
        {"", 22, 0},             {"", 24, 0},              {"", 27, 0},            {"", u'٣', 0},
    };
    for (const Caso &caso : casos) {
        CodigoTecla k = caso.codigo;
        const CodigoTecla r = FiltraValor(caso.texto, k);
        EXPECT_EQ(int(r), int(caso.esperado)) << caso.texto.toStdString() << " código " << int(caso.codigo);
        EXPECT_EQ(int(k), int(caso.esperado)) << "o código devolvido e o escrito são o mesmo";
    }
}

TEST(EnterTab, SoEnterViraZero)
{
    // The null window is fine for these codes because they leave without using it; line feed (10)
    // is not taken for Enter either.
    for (CodigoTecla k : {CodigoTecla(u'a'), CodigoTecla(8), CodigoTecla(27), CodigoTecla(10), CodigoTecla(0)}) {
        const CodigoTecla antes = k;
        EnterTab(nullptr, k);
        EXPECT_EQ(int(k), int(antes));
    }
    CodigoTecla enter = 13;
    EnterTab(nullptr, enter);
    EXPECT_EQ(int(enter), 0);
}

TEST(CentraForm, PosicaoEmTwipsSemArredondar)
{
    // Half of the space left over: (15360 - 9375) / 2 = 2992.5 and (11520 - 7560) / 2 = 1980. The
    // half twip must survive, as rounding belongs to the later conversion to pixels.
    const QPointF p = PosicaoCentrada(QSizeF(15360, 11520), QSizeF(9375, 7560));
    EXPECT_DOUBLE_EQ(p.x(), 2992.5);
    EXPECT_DOUBLE_EQ(p.y(), 1980.0);
    // Maior que a tela: posição negativa, nada a prende na tela.
    const QPointF g = PosicaoCentrada(QSizeF(15360, 11520), QSizeF(16000, 12000));
    EXPECT_DOUBLE_EQ(g.x(), -320.0);
    EXPECT_DOUBLE_EQ(g.y(), -240.0);
}

TEST_F(ProgramaTeste, CentraForm_PoeAJanelaNoMeioDaTela)
{
    QDialog d;
    TamanhoEmTwips(&d, 9375, 7560);
    CentraForm(&d);
    const QRect tela = d.screen()->geometry();
    // Pixels are multiplied by 15 to get twips. The origin of the screen is added afterwards, so
    // the result also holds on a screen that does not start at 0,0.
    const QPointF p = PosicaoCentrada(QSizeF(tela.width() * 15.0, tela.height() * 15.0),
                                      QSizeF(d.width() * 15.0, d.height() * 15.0));
    EXPECT_EQ(d.pos(), QPoint(tela.x() + Twips(p.x()), tela.y() + Twips(p.y())));
    EXPECT_TRUE(d.testAttribute(Qt::WA_Moved)) << "o Qt não recentra a janela ao mostrar";
}

TEST_F(CamposTeste, EnterTab_MoveOFocoDepoisDoTratadorENadaEDigitado)
{
    RegistroFoco foco;
    foco.observa(&a);
    foco.observa(&b);
    QPushButton padrao(QStringLiteral("OK"), &janela);
    // A default button would be clicked by any Enter that got through to the dialog, so the click
    // counter proves that the field consumed it.
    padrao.setDefault(true);
    int cliques = 0;
    QObject::connect(&padrao, &QPushButton::clicked, [&] { ++cliques; });

    QWidget *focoNoTratador = nullptr;
    AoDigitar(&a, [&](CodigoTecla &k) {
        EnterTab(&janela, k);
        focoNoTratador = QApplication::focusWidget();
    });
    a.setText(QStringLiteral("123"));
    foca(&a);
    // The log is emptied after the first focus, leaving just what the Enter causes.
    foco.eventos.clear();

    Enter();
    EXPECT_EQ(focoNoTratador, &a) << "o código depois de EnterTab ainda roda no campo do Enter";
    EXPECT_EQ(QApplication::focusWidget(), &a) << "o foco só anda depois que o tratador retornou";
    QApplication::processEvents();

    EXPECT_EQ(QApplication::focusWidget(), &b);
    EXPECT_EQ(a.text(), QStringLiteral("123"));
    EXPECT_EQ(cliques, 0) << "o Enter não chega à janela";
    EXPECT_EQ(foco.eventos, (QStringList{"sai a usuario", "entra b usuario"}));
}

TEST_F(CamposTeste, EnterTab_CaixaAbertaPeloTratadorNaoAdiantaOFoco)
{
    RegistroFoco foco;
    foco.observa(&a);
    foco.observa(&b);
    QWidget *focoDepoisDaCaixa = nullptr;
    AoDigitar(&a, [&](CodigoTecla &k) {
        EnterTab(&janela, k);
        // Uma caixa modal com o seu próprio laço de eventos, como uma mensagem.
        QDialog caixa(&janela);
        // The box closes itself from inside its own event loop. That nested loop would also run a
        // queued focus move, so the move has to wait until the handler has really returned.
        QTimer::singleShot(0, &caixa, [&caixa] { caixa.accept(); });
        caixa.exec();
        focoDepoisDaCaixa = janela.focusWidget();
        janela.activateWindow();   // o gerenciador de janelas devolve a ativação
    });
    foca(&a);
    foco.eventos.clear();

    QEventLoop laco;
    // The outer loop ends as soon as b gets the focus. The timer below ends it with code 1
    // instead, so a focus that never arrives fails the test and does not hang it.
    QObject::connect(qApp, &QApplication::focusChanged, &laco, [&](QWidget *, QWidget *agora) {
        if (agora == &b)
            laco.quit();
    });
    QTimer::singleShot(0, &laco, [] { Enter(); });
    QTimer::singleShot(5000, &laco, [&laco] { laco.exit(1); });   // só numa falha
    EXPECT_EQ(laco.exec(), 0) << "o foco não chegou ao próximo campo";

    EXPECT_EQ(focoDepoisDaCaixa, &a);
    EXPECT_EQ(QApplication::focusWidget(), &b);
    // Opening and closing the box adds activation entries to the log, so the user moves are
    // filtered out of it.
    EXPECT_EQ(foco.eventos.filter(QStringLiteral("usuario")), (QStringList{"sai a usuario", "entra b usuario"}));
}

TEST_F(CamposTeste, EnterTab_JanelaInativaEsperaVoltarParaAndar)
{
    RegistroFoco foco;
    foco.observa(&a);
    foco.observa(&b);
    InstalaEnterTab(&a);
    foca(&a);
    QDialog outra;
    outraPorCima(outra);
    ASSERT_FALSE(janela.isActiveWindow());
    foco.eventos.clear();

    // Sent straight to a, because an inactive window has no application focus to receive keys
    // through.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&a, &enter);
    QApplication::processEvents();
    EXPECT_EQ(janela.focusWidget(), &a) << "nada anda sem saída e entrada de campo";

    outra.hide();
    janela.activateWindow();
    // The first pass delivers the activation; the second lets the waiting move run after it.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &b);
    EXPECT_EQ(foco.eventos.filter(QStringLiteral("usuario")), (QStringList{"sai a usuario", "entra b usuario"}));
}

TEST_F(CamposTeste, EnterTab_SemGerenciadorDeJanelasAJanelaPedeAAtivacao)
{
    RegistroFoco foco;
    foco.observa(&a);
    foco.observa(&b);
    InstalaEnterTab(&a);
    foca(&a);
    // Sem gerenciador de janelas ninguém devolve a ativação a esta janela.
    QDialog outra;
    outraPorCima(outra);
    // Hiding the other window hands the activation to nobody, so janela must ask for it itself
    // before the focus can move.
    outra.hide();
    QApplication::processEvents();
    ASSERT_FALSE(janela.isActiveWindow());
    foco.eventos.clear();

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&a, &enter);
    // Up to five passes, as activation and move arrive through separate events; the loop stops
    // once b has the focus.
    for (int i = 0; i < 5 && QApplication::focusWidget() != &b; ++i)
        QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &b);
    EXPECT_EQ(foco.eventos.filter(QStringLiteral("usuario")), (QStringList{"sai a usuario", "entra b usuario"}));
}

TEST_F(CamposTeste, EnterTab_CampoDesabilitadoPeloTratadorAndaUmaVezSo)
{
    AoDigitar(&a, [&](CodigoTecla &k) {
        EnterTab(&janela, k);
        // Disabling the field already makes Qt pass the focus to b. A queued move that did not
        // notice would step once more and land on c.
        a.setEnabled(false);   // o Qt já tira o foco do campo desabilitado
    });
    foca(&a);
    Enter();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &b);
}

TEST_F(CamposTeste, EnterTab_NoUltimoCampoVoltaAoPrimeiroDaOrdem)
{
    InstalaEnterTab(&lista);
    foca(&lista);
    Enter();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &a);
}

TEST_F(CamposTeste, EnterTab_TabEOutrasTeclasPassam)
{
    InstalaEnterTab(&a);
    foca(&a);
    Digita(QStringLiteral("x1"));
    EXPECT_EQ(a.text(), QStringLiteral("x1"));
    Tecla(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(QApplication::focusWidget(), &b);
}

TEST_F(CamposTeste, FiltraValor_CampoDeDinheiro)
{
    InstalaFiltroValor(&a);
    foca(&a);
    Digita(QStringLiteral("12.5"));
    EXPECT_EQ(a.text(), QStringLiteral("12,5"));
    // Five characters and none gets in: the comma is already there, a dot counts as another comma,
    // and letter, space and minus are refused.
    Digita(QStringLiteral(",.a -"));
    EXPECT_EQ(a.text(), QStringLiteral("12,5"));
    Backspace();
    EXPECT_EQ(a.text(), QStringLiteral("12,"));
    // The money filter includes the Enter behaviour: the text is left alone and the focus goes on
    // to b.
    Enter();
    EXPECT_EQ(a.text(), QStringLiteral("12,"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &b);
}

TEST_F(CamposTeste, FiltraValor_ZeroSelecionadoRecusaVirgulaPrimeiro)
{
    InstalaFiltroValor(&a);
    a.setText(QStringLiteral("0,00"));
    foca(&a);
    a.selectAll();
    // The filter judges the whole text, selected part included, so the comma in "0,00" blocks a
    // new one even though typing would replace it. Once 7 has replaced the selection, the comma is
    // accepted.
    Digita(QStringLiteral(","));
    EXPECT_EQ(a.text(), QStringLiteral("0,00"));
    Digita(QStringLiteral("7,"));
    EXPECT_EQ(a.text(), QStringLiteral("7,"));
}

// Ctrl+X não corta; Ctrl+V e Shift+Insert colam, com ou sem texto no evento, e o colado passa
// pela regra da tecla: a quebra de linha do fim e o "R$" saem.
TEST_F(CamposTeste, FiltraValor_CtrlXNaoCortaECtrlVEShiftInsertColamComoDigitado)
{
    InstalaFiltroValor(&a);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    a.setText(QStringLiteral("12,5"));
    foca(&a);
    a.selectAll();
    // The clipboard still holds 99 afterwards, so the text was neither cut nor copied.
    Tecla(Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
    EXPECT_EQ(a.text(), QStringLiteral("12,5"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("99"));
    struct Caso {
        int tecla;
        const char *texto;
        Qt::KeyboardModifier modificador;
        const char *colado;
        const char *fica;
    };
    // Empty event text means that the paste must be recognised by key and modifier, not by
    // character code. Whatever typing would refuse is dropped: "R$ 7,5" leaves "7,5", and " 60"
    // with its line break leaves "60".
    const Caso casos[] = {
        {Qt::Key_V, "\x16", Qt::ControlModifier, "150,00\n", "150,00"},
        {Qt::Key_V, "", Qt::ControlModifier, "R$ 7,5", "7,5"},
        {Qt::Key_Insert, "", Qt::ShiftModifier, " 60\r\n", "60"},
    };
    for (const Caso &c : casos) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        a.setText(QStringLiteral("12,5"));
        a.selectAll();
        Tecla(c.tecla, QString::fromUtf8(c.texto), c.modificador);
        EXPECT_EQ(a.text(), QString::fromUtf8(c.fica)) << c.colado;
    }
}

TEST_F(CamposTeste, FiltraValor_DeleteApagaComoSempre)
{
    InstalaFiltroValor(&a);
    a.setText(QStringLiteral("12,5"));
    foca(&a);
    a.setCursorPosition(0);
    // Delete arrives with a character of its own, 0x7f, which is no digit, yet it must not be
    // filtered: with the cursor at 0 it removes the 1.
    Tecla(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(a.text(), QStringLiteral("2,5"));
}

// O Ctrl+A que o filtro do campo descarta seleciona o texto todo: o dígito seguinte o troca.
TEST_F(CamposTeste, CtrlASelecionaTudoOndeOFiltroDescartaATecla)
{
    InstalaFiltroValor(&a);
    // A second kind of filter, written by the form itself, that zeroes everything but digits.
    // Ctrl+A carries code 1 and is dropped here too, so the selection cannot depend on the handler
    // letting it through.
    AoDigitar(&b, [](CodigoTecla &k) {
        if (!QChar(k).isDigit())
            k = 0;
    });
    for (QLineEdit *campo : {&a, &b}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->setText(QStringLiteral("1000000000"));
        foca(campo);
        // Puts the cursor mid-text with nothing selected, so the full selection must come from
        // Ctrl+A.
        campo->setCursorPosition(3);
        Tecla(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
        EXPECT_EQ(campo->selectedText(), QStringLiteral("1000000000"));
        Digita(QStringLiteral("7"));
        EXPECT_EQ(campo->text(), QStringLiteral("7"));
    }
}

// A volta ao campo recusado deixa o texto todo selecionado, venha o foco como vier: já no
// campo, vindo de outro campo, ou com a janela que volta a ser a ativa.
// As teclas que chegam (à caixa que o foco deixa, como o servidor X as endereça) antes da ida do
// Enter esperam por ela e vão, na ordem, ao campo aonde o foco chegou, com o texto dele já todo
// selecionado; o atalho também espera, e roda com o foco no campo novo.
TEST_F(CamposTeste, TeclasDigitadasAntesDaIdaDoEnterVaoAoCampoSeguinte)
{
    // RealcaFoco selects the text on entry, which is why the digits typed next replace 99 and 88
    // instead of joining them.
    for (QLineEdit *campo : {&a, &b, &c}) {
        InstalaEnterTab(campo);
        RealcaFoco(campo);
    }
    b.setText(QStringLiteral("99"));
    c.setText(QStringLiteral("88"));
    QStringList focoNoAtalho;
    QShortcut atalho(QKeySequence(Qt::Key_F5), &janela);
    QObject::connect(&atalho, &QShortcut::activated,
                     [&] { focoNoAtalho << QApplication::focusWidget()->objectName(); });
    foca(&a);
    // Posted and not sent, so the whole burst is waiting in the queue before the first key is
    // handled. Posted events are deleted by Qt and must come from the heap.
    const auto posta = [this](int tecla, const QString &texto) {
        QApplication::postEvent(&a, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, texto));
        QApplication::postEvent(&a, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, texto));
    };
    // All seven keys are addressed to a. The 1 stays there; after the first Enter, F5 fires with
    // the focus in b and 2 and 3 land there; after the second Enter, 4 goes to c.
    posta(Qt::Key_1, QStringLiteral("1"));
    posta(Qt::Key_Return, QStringLiteral("\r"));
    posta(Qt::Key_F5, {});
    posta(Qt::Key_2, QStringLiteral("2"));
    posta(Qt::Key_3, QStringLiteral("3"));
    posta(Qt::Key_Return, QStringLiteral("\r"));
    posta(Qt::Key_4, QStringLiteral("4"));
    // Each Enter queues its own move and the held keys follow it, so one pass is not enough to
    // count on.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(a.text(), QStringLiteral("1"));
    EXPECT_EQ(b.text(), QStringLiteral("23"));
    EXPECT_EQ(c.text(), QStringLiteral("4"));
    EXPECT_EQ(focoNoAtalho, QStringList{QStringLiteral("b")});
    EXPECT_EQ(QApplication::focusWidget(), &c);
}

TEST_F(CamposTeste, VoltaAoCampoSelecionaOTextoTodoPorQualquerCaminho)
{
    const struct {
        const char *caminho;
        QLineEdit *antes;   // o campo com o foco antes da volta
        bool janelaInativa;
    } casos[] = {{"no campo", &a, false}, {"de outro campo", &b, false}, {"com a ativação", &a, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho);
        a.setText(QStringLiteral("1000000000"));
        foca(c.antes);
        a.deselect();
        // Starts with the cursor at the end and nothing selected, so the selection found later is
        // the work of VoltaAoCampo.
        a.setCursorPosition(int(a.text().size()));
        QDialog outra;
        if (c.janelaInativa) {
            outraPorCima(outra);
            ASSERT_FALSE(janela.isActiveWindow());
        }
        VoltaAoCampo(&a);
        if (c.janelaInativa) {
            // While the window is inactive the call must leave the text unselected; the selection
            // arrives when activation brings the focus back.
            QApplication::processEvents();
            EXPECT_FALSE(a.hasSelectedText()) << "a seleção vem com o foco";
            outra.hide();
            janela.activateWindow();
            QApplication::processEvents();
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &a);
        EXPECT_EQ(a.selectedText(), QStringLiteral("1000000000"));
        Digita(QStringLiteral("150"));
        EXPECT_EQ(a.text(), QStringLiteral("150"));
    }
}

TEST_F(CamposTeste, AutoCompletaCombo_JoaoJoseJosx)
{
    InstalaAutoCompleta(&lista);
    foca(&lista);
    QLineEdit *e = lista.lineEdit();
    struct Passo {
        QString tecla, texto, selecionado;
    };
    // "j" takes the first match and selects the letters added. Each key replaces that selection,
    // so "jos" moves on to JOSE. "x" matches nothing: the JOS already there stays, the x is kept
    // as typed and nothing is selected.
    const Passo passos[] = {{"j", "JOAO", "OAO"}, {"o", "JOAO", "AO"}, {"s", "JOSE", "E"}, {"x", "JOSx", ""}};
    for (const Passo &p : passos) {
        Digita(p.tecla);
        EXPECT_EQ(e->text(), p.texto) << "tecla " << p.tecla.toStdString();
        EXPECT_EQ(e->selectedText(), p.selecionado) << "tecla " << p.tecla.toStdString();
    }
    EXPECT_EQ(lista.count(), 2);
}

TEST_F(CamposTeste, AutoCompletaCombo_BackspaceNaoCompleta)
{
    InstalaAutoCompleta(&lista);
    foca(&lista);
    Digita(QStringLiteral("j"));
    ASSERT_EQ(lista.lineEdit()->selectedText(), QStringLiteral("OAO"));
    // Removes the selected completion and leaves "J". Completing again at this point would put OAO
    // back and make the text impossible to erase.
    Backspace();
    EXPECT_EQ(lista.lineEdit()->text(), QStringLiteral("J"));
    Backspace();
    EXPECT_EQ(lista.lineEdit()->text(), QString());
}

TEST_F(CamposTeste, AutoCompletaCombo_EnterNaoIncluiEntradaEMoveOFoco)
{
    InstalaAutoCompleta(&lista);
    foca(&lista);
    Digita(QStringLiteral("js"));
    // Qt by default inserts unknown text into an editable combo box on Enter. The count of 2 shows
    // that this is held back, and the focus wraps round from the last field to a.
    Enter();
    QApplication::processEvents();
    EXPECT_EQ(lista.count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &a);
}

// Uma lista editável sem AutoCompletaCombo guarda o que se digitou, também com o Enter:
// nem o começo de uma entrada nem outra caixa dela viram a entrada guardada. Vale também
// para a lista que passa a ser editável com a janela já aberta.
TEST_F(CamposTeste, ListaEditavelSemAutoCompletaGuardaODigitado)
{
    QComboBox tardia(&janela);
    tardia.addItems({QStringLiteral("JOAO"), QStringLiteral("JOSE")});
    tardia.show();
    QApplication::processEvents();
    // Turning editable creates the inner line edit at this moment, after the window was shown, so
    // whatever was set up at opening has not seen it.
    tardia.setEditable(true);
    tardia.setEditText(QString());
    // An editable QComboBox has its own case-insensitive inline completion, which would turn "jo"
    // into "JOAO". Both boxes must keep the lower-case text, before and after Enter.
    for (QComboBox *l : {&lista, &tardia})
        for (const QString &digitado : {QStringLiteral("jo"), QStringLiteral("jose")}) {
            SCOPED_TRACE(digitado.toStdString());
            foca(l);
            l->clearEditText();
            Digita(digitado);
            EXPECT_EQ(l->currentText(), digitado);
            Tecla(l, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(l->currentText(), digitado);
        }
}

TEST(AutoCompletaCombo, ChamadaDireta)
{
    QComboBox lista;
    lista.setEditable(true);
    lista.addItems({QStringLiteral("PÃO FRANCÊS"), QStringLiteral("pão doce")});
    lista.setEditText(QString());
    // Both entries start with p when case is ignored, and the first in list order wins. The code
    // becomes zero because the function has already put the letter in the text itself.
    CodigoTecla k = u'p';
    AutoCompletaCombo(&lista, k);
    EXPECT_EQ(int(k), 0);
    EXPECT_EQ(lista.currentIndex(), 0);
    EXPECT_EQ(lista.currentText(), QStringLiteral("PÃO FRANCÊS"));
    // "pÃO d": o prefixo é o texto antes da seleção mais a tecla, sem distinguir maiúsculas.
    lista.lineEdit()->setText(QStringLiteral("pÃO "));
    // The cursor is after the space, so the prefix is those four characters plus the d. That rules
    // out PÃO FRANCÊS and finds the second entry, with "oce" left selected.
    lista.lineEdit()->setCursorPosition(4);
    k = u'd';
    AutoCompletaCombo(&lista, k);
    EXPECT_EQ(int(k), 0);
    EXPECT_EQ(lista.currentIndex(), 1);
    EXPECT_EQ(lista.lineEdit()->text(), QStringLiteral("pão doce"));
    EXPECT_EQ(lista.lineEdit()->selectedText(), QStringLiteral("oce"));
    k = 8;
    AutoCompletaCombo(&lista, k);
    EXPECT_EQ(int(k), 8);
    // Without an edit part there is nothing to complete, and the code must come back unchanged so
    // that the list can handle the key.
    QComboBox fixa;   // sem parte de edição
    fixa.addItem(QStringLiteral("JOAO"));
    k = u'j';
    AutoCompletaCombo(&fixa, k);
    EXPECT_EQ(int(k), int(u'j'));
}

TEST_F(CamposTeste, RealcaFoco_AmareloComTudoSelecionadoEBrancoAoSair)
{
    QStringList acoes;
    RealcaFoco(&a, [&] { acoes << "entra a"; }, [&] { acoes << "sai a"; });
    RealcaFoco(&lista, [&] { acoes << "entra lista"; }, [&] { acoes << "sai lista"; });
    const QColor amarelo(0xFF, 0xFF, 0xC0);
    EXPECT_EQ(a.palette().color(QPalette::Base), QColor(Qt::white));

    // The focus leaves a and the log is cleared first; otherwise the entry into a below would not
    // be a change of focus.
    foca(&b);   // a janela abriu com o foco em a
    acoes.clear();
    a.setText(QStringLiteral("123"));
    foca(&a);
    QApplication::processEvents();
    EXPECT_EQ(a.palette().color(QPalette::Base), amarelo);
    EXPECT_EQ(a.selectedText(), QStringLiteral("123"));

    lista.setEditText(QStringLiteral("JOSE"));
    foca(&lista);
    QApplication::processEvents();
    EXPECT_EQ(a.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(lista.palette().color(QPalette::Base), amarelo);
    EXPECT_EQ(lista.lineEdit()->selectedText(), QStringLiteral("JOSE"));
    // "sai lista" is absent because the combo box still has the focus at the end.
    EXPECT_EQ(acoes, (QStringList{"entra a", "sai a", "entra lista"}));
}

TEST_F(CamposTeste, FocaDepois_SoQuandoOTratadorTermina)
{
    RegistroFoco foco;
    foco.observa(&a);
    foco.observa(&c);
    foca(&a);
    foco.eventos.clear();
    // This only queues the move: the focus is still in a on return and goes to c when events run,
    // counted as a move by the user.
    FocaDepois(&c);
    EXPECT_EQ(QApplication::focusWidget(), &a);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &c);
    EXPECT_EQ(foco.eventos, (QStringList{"sai a usuario", "entra c usuario"}));
}

TEST_F(CamposTeste, RealcaFoco_TrocaDeJanelaNaoEntraNemSai)
{
    int entradas = 0, saidas = 0;
    RealcaFoco(&a, [&] { ++entradas; }, [&] { ++saidas; });
    foca(&b);
    foca(&a);
    // Counting starts with the focus already in a, so any entry or exit after this would come from
    // the switch of windows.
    entradas = saidas = 0;
    QDialog outra;
    outra.show();
    outra.activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(janela.isActiveWindow());
    EXPECT_EQ(a.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0)) << "o campo continua com o foco da janela";
    outra.hide();
    janela.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &a);
    EXPECT_EQ(entradas, 0);
    EXPECT_EQ(saidas, 0);
}

TEST_F(CamposTeste, AoEntrarEAoSair_SoNoFocoDoUsuarioNaOrdemPostaSemPintar)
{
    QStringList acoes;
    AoEntrar(&a, [&] { acoes << "entra 1"; });
    RealcaFoco(&a, [&] { acoes << "entra realce"; }, [&] { acoes << "sai realce"; });
    // Enter actions run in the order in which they were added, with the one given to RealcaFoco
    // taking its place between the two AoEntrar calls. The leave action of the field before runs
    // ahead of them all.
    AoEntrar(&a, [&] { acoes << "entra 2"; });
    AoSair(&a, [&] { acoes << "sai 2"; });
    AoSair(&b, [&] { acoes << "sai b"; });
    foca(&b);
    acoes.clear();
    foca(&a);
    EXPECT_EQ(acoes, (QStringList{"sai b", "entra 1", "entra realce", "entra 2"}));
    EXPECT_NE(b.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0)) << "b não tem realce";
    acoes.clear();
    QDialog outra;
    outraPorCima(outra);
    outra.hide();
    janela.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(acoes.isEmpty()) << "a troca de janela não entra nem sai";
    foca(&c);
    EXPECT_EQ(acoes, (QStringList{"sai realce", "sai 2"}));
}

// Enter no botão com o foco o aperta uma vez, seja qual for o botão: o que não é o padrão
// (sem apertar o padrão da janela no lugar dele), o que se faz padrão com o foco e o de
// figura com legenda. A tecla segurada não aperta de novo e o foco fica no botão.
TEST_F(CamposTeste, EnterNoBotao_ApertaUmaVezOBotaoComOFoco)
{
    QPushButton padrao(QStringLiteral("Padrão"), &janela);
    // Stays in the window throughout, so an Enter that slipped past the focused button would show
    // up in cliquesPadrao.
    padrao.setDefault(true);
    QPushButton semPadrao(QStringLiteral("OK"), &janela);
    semPadrao.setAutoDefault(false);
    QPushButton autoPadrao(QStringLiteral("Auto"), &janela);
    autoPadrao.setAutoDefault(true);
    QToolButton figura(&janela);
    figura.setText(QStringLiteral("&Confirma"));
    figura.setFocusPolicy(Qt::StrongFocus);
    int cliquesPadrao = 0;
    QObject::connect(&padrao, &QPushButton::clicked, [&] { ++cliquesPadrao; });
    for (QAbstractButton *botao : std::initializer_list<QAbstractButton *>{&semPadrao, &autoPadrao, &figura}) {
        SCOPED_TRACE(botao->text().toStdString());
        botao->show();
        int cliques = 0;
        // The connection is kept so that it can be cut at the end of the pass: the lambda refers
        // to a counter that exists for this pass only.
        const auto ligacao = QObject::connect(botao, &QAbstractButton::clicked, [&] { ++cliques; });
        foca(botao);
        Enter();
        EXPECT_EQ(cliques, 1);
        Tecla(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        EXPECT_EQ(cliques, 2);
        // The last argument marks the event as an auto-repeat, which is what holding the key down
        // produces. Neither it nor an ordinary letter may click, so the count stays at 2.
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(botao, &repetida);
        Tecla(Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(cliques, 2);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), botao) << "o Enter do botão não anda para o próximo campo";
        QObject::disconnect(ligacao);
    }
    EXPECT_EQ(cliquesPadrao, 0);
}

// Enter num campo continua andando (EnterTab), sem apertar botão algum.
TEST_F(CamposTeste, EnterNoBotao_EnterNoCampoAndaSemApertar)
{
    QPushButton botao(QStringLiteral("OK"), &janela);
    botao.setDefault(true);
    botao.show();
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++cliques; });
    InstalaEnterTab(&a);
    foca(&a);
    Enter();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &b);
    EXPECT_EQ(cliques, 0);
}

// Enter na lista aberta fica com a opção marcada e anda como na lista fechada.
TEST_F(CamposTeste, ListaAberta_EnterEscolheAMarcadaEAnda)
{
    QComboBox tipo(&janela);
    tipo.addItems({QStringLiteral("CONTAS A PAGAR"), QStringLiteral("CONTAS A RECEBER")});
    // Places the new box between lista and a, so that the next field after it is known to be a.
    QWidget::setTabOrder(&lista, &tipo);
    QWidget::setTabOrder(&tipo, &a);
    tipo.show();
    InstalaEnterTab(&tipo);
    foca(&tipo);
    tipo.showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(tipo.view()->isVisible());
    // Marks the second entry in the open list without choosing it; currentText changes only if the
    // Enter takes the marked row.
    tipo.view()->setCurrentIndex(tipo.model()->index(1, 0));
    // Sent to the view, which receives the keys while the list is open. One Enter has to choose
    // the entry, close the list and move the focus.
    Tecla(tipo.view(), Qt::Key_Return, QStringLiteral("\r"));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(tipo.view()->isVisible());
    EXPECT_EQ(tipo.currentText(), QStringLiteral("CONTAS A RECEBER"));
    EXPECT_EQ(QApplication::focusWidget(), &a);
}

namespace {

// The caller owns the table, and the table owns its items. Each cell holds its own row and column,
// such as "1,2".
QTableWidget *NovaGrade(int linhas, int colunas)
{
    auto *g = new QTableWidget(linhas, colunas);
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < colunas; ++c)
            g->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    return g;
}

// "F" fixa (sem cor posta), "G" fundo da grade, "C" ciano, por linha.
QStringList Cores(const QTableWidget &g)
{
    const QColor fundo = g.palette().color(QPalette::Base);
    QStringList linhas;
    for (int r = 0; r < g.rowCount(); ++r) {
        QString l;
        for (int c = 0; c < g.columnCount(); ++c) {
            const QTableWidgetItem *i = g.item(r, c);
            // A missing item counts as having no colour and so reads as fixed. A "?" in the result
            // means a colour that is neither the background nor cyan.
            const QBrush b = i ? i->background() : QBrush();
            l += b.style() == Qt::NoBrush ? QLatin1Char('F')
                : b.color() == fundo      ? QLatin1Char('G')
                : b.color() == CorVB(0xFFFF00) ? QLatin1Char('C')
                                          : QLatin1Char('?');
        }
        linhas << l;
    }
    return linhas;
}

}

TEST(ZebraGrid, UmaLinhaDeCabecalhoCincoDeDados)
{
    std::unique_ptr<QTableWidget> g(NovaGrade(5, 3));
    DefineFixas(g.get(), 0, 1);   // o cabeçalho é a linha fixa; a primeira coluna é fixa
    ZebraGrid(g.get(), 0xFFFF00);
    // The first column is fixed and keeps no colour. The others alternate by row, starting with
    // the background, so rows two and four are cyan.
    EXPECT_EQ(Cores(*g), (QStringList{"FGG", "FCC", "FGG", "FCC", "FGG"}));
    // The colouring also leaves the current cell at the last row and column, and turns painting
    // back on.
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(g->currentColumn(), 2);
    EXPECT_TRUE(g->updatesEnabled());
    // Colours are written as blue, green, red from the high byte down: 0xFFFF00 is full blue and
    // green with no red, which is cyan.
    EXPECT_EQ(CorVB(0xFFFF00), QColor(Qt::cyan));
}

TEST(ZebraGrid, DuasLinhasDeCabecalho)
{
    std::unique_ptr<QTableWidget> g(NovaGrade(6, 2));
    // The alternation counts from the first row that is not fixed, so the row after the titles has
    // the background colour, not cyan.
    DefineFixas(g.get(), 1, 0);   // a segunda linha de títulos é a primeira da tabela
    ZebraGrid(g.get(), 0xFFFF00);
    EXPECT_EQ(Cores(*g), (QStringList{"FF", "GG", "CC", "GG", "CC", "GG"}));
}

TEST(ZebraGrid, SoCabecalhoFicaComoEstava)
{
    std::unique_ptr<QTableWidget> vazia(NovaGrade(0, 3));
    // With no data row there is nothing to colour, and the current cell must stay where it was,
    // here at none. Painting must still be on when the early return is taken.
    vazia->setCurrentCell(-1, -1);
    ZebraGrid(vazia.get(), 0xFFFF00);
    EXPECT_EQ(vazia->currentRow(), -1);
    EXPECT_TRUE(vazia->updatesEnabled());

    std::unique_ptr<QTableWidget> titulos(NovaGrade(1, 3));
    DefineFixas(titulos.get(), 1, 0);
    titulos->setCurrentCell(0, 1);
    ZebraGrid(titulos.get(), 0xFFFF00);
    EXPECT_EQ(Cores(*titulos), QStringList{"FFF"});
    EXPECT_EQ(titulos->currentColumn(), 1);
    EXPECT_TRUE(titulos->updatesEnabled());
}

TEST(ZebraGrid, RefazAsFaixasDepoisDeTirarUmaLinhaECelulasVaziasGanhamCor)
{
    std::unique_ptr<QTableWidget> g(NovaGrade(4, 2));
    ZebraGrid(g.get(), 0xFFFF00);
    // The rows left carry background, background, cyan, and the new row has no items. The second
    // call must ignore the old colours, alternate afresh from the top and create the items it
    // needs to paint.
    g->removeRow(1);
    g->insertRow(0);   // linha nova sem itens
    ZebraGrid(g.get(), 0xFFFF00);
    EXPECT_EQ(Cores(*g), (QStringList{"GG", "CC", "GG", "CC"}));
    EXPECT_EQ(g->item(0, 0)->text(), QString());
}

// O texto comprido que o programa põe na caixa sem o foco aparece do começo; o foco que o
// programa dá depois devolve o cursor ao fim e o que se digita continua o texto; a caixa com
// o foco fica com o cursor onde o texto o deixa.
TEST_F(CamposTeste, CaixaPreenchidaSemOFocoMostraOComeco)
{
    const QString longo = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 1458 FUNDOS");
    // Narrower than the text, so whether its beginning or its end is in view depends on the
    // cursor.
    b.resize(120, b.height());
    foca(&a);
    b.setText(longo);
    // b has no focus, so the cursor goes to the start. In a, which has it, the same call leaves
    // the cursor at the end.
    EXPECT_EQ(b.cursorPosition(), 0);
    a.setText(longo);
    EXPECT_EQ(a.cursorPosition(), longo.size());

    foca(&b);
    QApplication::processEvents();
    EXPECT_EQ(b.cursorPosition(), longo.size());
    Digita(QStringLiteral(" X"));
    EXPECT_EQ(b.text(), longo + QStringLiteral(" X"));

    // O que se digita numa caixa não a leva ao começo.
    foca(&a);
    b.setText(QString());
    foca(&b);
    // Typing also changes the text; if each change sent the cursor to the start, the letters would
    // come out reversed.
    Digita(QStringLiteral("RUA"));
    EXPECT_EQ(b.text(), QStringLiteral("RUA"));
}

// O texto que o programa pôs e que a caixa seleciona ao ganhar o foco fica todo selecionado
// com o cursor no começo, e o começo à vista; a lista editável preenchida na saída do campo
// de antes, já com o foco a caminho dela, também. O que o usuário digitou fica com o cursor
// no fim.
TEST_F(CamposTeste, TextoDoProgramaSelecionadoNoFocoMostraOComeco)
{
    const QString longo = QStringLiteral("PADARIA E CONFEITARIA NOBREGA COMÉRCIO DE ALIMENTOS LTDA");
    b.resize(120, b.height());
    lista.resize(120, lista.height());
    RealcaFoco(&b);
    RealcaFoco(&lista);
    // Fills lista while c is being left, when the focus is already on its way there, so the text
    // arrives between the usual cases of with and without focus.
    AoSair(&c, [&] { lista.setEditText(longo); });
    const auto comecoAVista = [](QLineEdit *e) {
        // Painting makes the line edit update its horizontal scroll; without it the cursor
        // rectangle asked for below could be out of date.
        e->grab();
        const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return e->cursorPosition() == 0 && e->selectedText() == e->text() && e->rect().contains(cursor.center());
    };

    foca(&a);
    b.setText(longo);
    Tecla(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &b);
    EXPECT_TRUE(comecoAVista(&b));

    foca(&c);
    Tecla(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &lista);
    // Makes sure that the text really is wider than the box, since a text that fits would pass the
    // next check without proving anything.
    ASSERT_GT(lista.lineEdit()->fontMetrics().horizontalAdvance(longo), lista.lineEdit()->width());
    EXPECT_TRUE(comecoAVista(lista.lineEdit()));

    foca(&b);
    // Typed by the user and not set by the program, so on coming back to the field all of it is
    // selected with the cursor at the end.
    Digita(QStringLiteral("RUA DAS PALMEIRAS IMPERIAIS DO NORTE, 77"));
    foca(&a);
    Tecla(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(b.selectedText(), b.text());
    EXPECT_EQ(b.cursorPosition(), b.text().size());
}

// A lista aberta de uma caixa editável estreita mostra a entrada comprida inteira: dois
// nomes de começo igual não se confundem.
TEST_F(ProgramaTeste, ListaAberta_MostraAEntradaCompridaInteira)
{
    for (const bool editavel : {true, false}) {
        QComboBox caixa;
        caixa.setEditable(editavel);
        // The two long names are equal up to "SAO JO", far beyond what fits in 120 pixels, so a
        // list as narrow as its box would show them alike.
        caixa.addItems({QStringLiteral("DISTRIBUIDORA DE FARINHAS E CEREAIS SAO JOAO BATISTA LTDA"),
                        QStringLiteral("DISTRIBUIDORA DE FARINHAS E CEREAIS SAO JOSE DOS CAMPOS LTDA"), QStringLiteral("ANA")});
        caixa.resize(120, 24);
        caixa.show();
        caixa.showPopup();
        QApplication::processEvents();
        QAbstractItemView *lista = caixa.view();
        ASSERT_TRUE(lista->isVisible());
        for (int i = 0; i < caixa.count(); ++i) {
            const QModelIndex indice = lista->model()->index(i, 0);
            // Each entry's own size hint is the width that it needs, and the visible area of the
            // open list must be at least that wide.
            EXPECT_GE(lista->viewport()->width(), lista->sizeHintForIndex(indice).width())
                << editavel << " " << caixa.itemText(i).toStdString();
        }
        caixa.hidePopup();
    }
}
