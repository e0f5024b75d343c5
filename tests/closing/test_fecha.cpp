/*
 * Drives the window that closes a sale the way a cashier would, with keys, focus moves, clicks and
 * pastes, then checks the window text, message boxes, database rows, print jobs and cash drawer
 * port. The window works on the caller's sale object, so a test can see in that object what F1
 * saved or F2 cleared. Boxes and child dialogs come up while the key press is still being handled,
 * so their answers and handlers have to be set before the key is sent. Much of the checking and
 * reformatting happens when a field loses focus, which is why tests move the focus between typing
 * and reading. Rows pile up in the database during one test, while the mark that a sale is already
 * closed belongs to the window.
 */
#include "apoio.h"

#include "closing/desco.h"
#include "closing/desconto.h"
#include "closing/fecha.h"
#include "closing/pagamentos.h"
#include "closing/pgtos.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/pasta.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

using namespace Apoio;

// Gives tests a sale of three lines with a drawer model set and a recognisable old sale number.
// Tests build their own window, because the total is passed to its constructor and the
// configuration has to be in place by then.
class JanelaFecha : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        venda.config.X8 = QStringLiteral("DARUMA");
        // A number that a save on these fresh databases does not produce: the first save turns it
        // into 0000001. Finding 0000099 afterwards therefore proves that nothing was numbered.
        venda.Text7 = QStringLiteral("0000099");
    }
    VendaAtual venda;
};

TEST_F(JanelaFecha, AoAbrir_ValoresDataEFormaDePagamento)
{
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fechamento"));
    // With no close button on the title bar, the window is left through its own keys; the Esc and
    // F2 test covers that rule.
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(f.VC->text(), QStringLiteral("17,50"));
    EXPECT_EQ(f.a7->text(), QStringLiteral("17,50"));
    EXPECT_TRUE(f.A8->text().isEmpty());
    EXPECT_TRUE(f.TP->text().isEmpty());
    EXPECT_EQ(f.FPG->text(), QStringLiteral("1"));
    // The initial 1 is selected so that a typed digit replaces it. Without the selection, typing 2
    // would give 12 or 21 instead of a valid form of payment.
    EXPECT_EQ(f.FPG->selectedText(), QStringLiteral("1"));
    EXPECT_EQ(f.focusWidget(), f.FPG);
    EXPECT_EQ(f.dt->text(), QStringLiteral("05/03/2024"));
}

// Follows the keyboard path of a cash sale: Enter on the form of payment leads to the paid amount,
// and Enter there computes the change and leads to the button that concludes.
TEST_F(JanelaFecha, DoisEnterZeroEnter_TrocoNegativoEFocoNoConcluir)
{
    fecha f(venda, QStringLiteral("12,50"));
    Mostra(f);
    Digita(f.FPG, QStringLiteral("2"));
    Tecla(f.FPG, Qt::Key_Return, QStringLiteral("\r"));
    Processa();
    EXPECT_EQ(f.focusWidget(), f.a7);
    Digita(f.a7, QStringLiteral("0"));
    Tecla(f.a7, Qt::Key_Return, QStringLiteral("\r"));
    Processa();
    // Change is paid minus total, 0 - 12,50 = -12,50. A short payment gives a negative change and
    // raises no box at this point.
    EXPECT_EQ(f.A8->text(), QStringLiteral("-12,50"));
    EXPECT_EQ(f.focusWidget(), f.Concluir);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

// The form of payment is validated on leaving the field, not while typing, so 5 stays visible
// until the focus moves. The refusal then brings the focus back and restores the selected 1, ready
// to be typed over.
TEST_F(JanelaFecha, FormaInvalidaAoSair_AvisoEUmDeNovo)
{
    fecha f(venda, QStringLiteral("12,50"));
    Mostra(f);
    Digita(f.FPG, QStringLiteral("5"));
    Digita(f.FPG, QStringLiteral("x"));   // letras caem
    EXPECT_EQ(f.FPG->text(), QStringLiteral("5"));
    Foca(f.a7);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Digite 1,2 ou 3")});
    EXPECT_EQ(f.focusWidget(), f.FPG);
    EXPECT_EQ(f.FPG->text(), QStringLiteral("1"));
    EXPECT_EQ(f.FPG->selectedText(), QStringLiteral("1"));
}

// Form 3 is not a cash payment: Enter opens the dialog for other means with the current total.
// Coming back without concluding resets the field to 1, so the window is left in the same state as
// when it opened.
TEST_F(JanelaFecha, TresEEnterAbreOutrosPagamentosEVoltaComUm)
{
    fecha f(venda, QStringLiteral("12,50"));
    Mostra(f);
    QString valorRecebido;
    // The handler runs while the dialog is open, inside the key press below. It has to copy the
    // text out and close the dialog itself, or the key press would have nothing to end the dialog.
    janelas.aoAbrir(QStringLiteral("pgtos"), [&](QDialog &d) {
        auto &p = static_cast<pgtos &>(d);
        valorRecebido = p.vc->text();
        p.Volta->click();
    });
    Digita(f.FPG, QStringLiteral("3"));
    Tecla(f.FPG, Qt::Key_Return, QStringLiteral("\r"));
    Processa();
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("pgtos")});
    EXPECT_EQ(valorRecebido, QStringLiteral("12,50"));
    EXPECT_EQ(f.FPG->text(), QStringLiteral("1"));
}

// The change is recomputed only when the paid amount can be used. An empty, non-numeric or
// oversized amount leaves the last good change on screen, so the same 7,50 is expected after each
// bad input.
TEST_F(JanelaFecha, TrocoDoPagoEPagoVazioMantemOTroco)
{
    fecha f(venda, QStringLiteral("12,50"));
    Mostra(f);
    Foca(f.a7);
    f.a7->setText(QStringLiteral("20"));
    Foca(f.FPG);
    // 20,00 - 12,50 = 7,50. Leaving the field also rewrites the typed 20 with two decimals.
    EXPECT_EQ(f.A8->text(), QStringLiteral("7,50"));
    EXPECT_EQ(f.a7->text(), QStringLiteral("20,00"));
    Foca(f.a7);
    f.a7->clear();
    Foca(f.FPG);
    EXPECT_EQ(f.A8->text(), QStringLiteral("7,50"));
    // Um pago que não é número também deixa o troco como estava.
    Foca(f.a7);
    // The field accepts one decimal comma and drops the second, so what remains is a lone comma,
    // which is text but not a number.
    Digita(f.a7, QStringLiteral(",,"));
    EXPECT_EQ(f.a7->text(), QStringLiteral(","));
    Foca(f.FPG);
    EXPECT_EQ(f.A8->text(), QStringLiteral("7,50"));
    // Nem um pago além do limite do campo, que a conclusão recusa.
    Foca(f.a7);
    f.a7->setText(QStringLiteral("99999999999"));
    Foca(f.FPG);
    EXPECT_EQ(f.A8->text(), QStringLiteral("7,50"));
}

// A mouse press normally places the cursor and drops the selection made on gaining focus. The test
// sends focus, press and release in the order of a real click, to prove that the whole amount is
// still selected afterwards and typing replaces it.
TEST_F(JanelaFecha, CliqueNoPagoSelecionaOTextoTodo)
{
    fecha f(venda, QStringLiteral("12,50"));
    Mostra(f);
    // O clique: o foco vem pelo mouse e o botão apertado põe o cursor no meio do texto.
    f.a7->setFocus(Qt::MouseFocusReason);
    const QPointF meio = QRectF(f.a7->rect()).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: the left button is held during the
        // press and no button is held on release.
        QMouseEvent ev(t, meio, f.a7->mapToGlobal(meio), Qt::LeftButton,
                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.a7, &ev);
    }
    Processa();
    EXPECT_EQ(f.a7->selectedText(), QStringLiteral("12,50"));
}

TEST_F(JanelaFecha, F1EmDinheiro_GravaAbreGavetaPerguntaEDepoisRecusa)
{
    escreveInstalacao(QStringLiteral("[instalacao]\ngaveta_porta=/dev/ttyS0\n"));
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    // The answer is queued first because F1 saves, opens the drawer and asks about the receipt
    // within a single key press.
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Deseja imprimir o cupom?")});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(f.TP->text(), QStringLiteral("FECHADO"));
    EXPECT_EQ(venda.Text7, QStringLiteral("0000001"));
    EXPECT_EQ(venda.imper, QStringLiteral("1"));
    // One cash sale writes one row of totals, one cash entry and one row for each of the three
    // items.
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 1);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 3);
    // An assertion that stops the test, since the next line indexes the first write and would read
    // out of range on an empty list.
    ASSERT_EQ(porta.escritas.size(), 1);
    EXPECT_EQ(porta.escritas[0].second, QByteArray("\x1b\x70\x0d\x0a", 4));

    // The second F1 comes from another field to show that the refusal depends on the window's
    // closed state and not on the focus. Neither a row nor a drawer pulse may be added.
    Tecla(f.a7, Qt::Key_F1);
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Venda já foi fechada."));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
    EXPECT_EQ(porta.escritas.size(), 1);
}

// F1 is the shortcut for cash, but it must respect the form typed in the field. With 3 it goes to
// the other means, with 5 it warns, and in both cases no total is written.
TEST_F(JanelaFecha, F1ComTresOuCincoNaFormaNaoGravaEmDinheiro)
{
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    janelas.aoAbrir(QStringLiteral("pgtos"), [](QDialog &d) { static_cast<pgtos &>(d).Volta->click(); });
    Digita(f.FPG, QStringLiteral("3"));
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("pgtos")});

    f.FPG->setText(QStringLiteral("5"));
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Digite 1,2 ou 3")});
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
    EXPECT_TRUE(f.TP->text().isEmpty());
}

// The purchase value and the paid value are each checked before anything is saved. The two windows
// live in their own blocks, so the first is gone before the second opens, while the boxes of both
// add up in one list.
TEST_F(JanelaFecha, ValorInvalidoNaoGrava)
{
    {
        // With an empty total only the purchase value is reported, so one bad field gives one box.
        // The message ends right after the colon because there is no text to quote.
        fecha f(venda, QString());
        Mostra(f);
        Tecla(f.FPG, Qt::Key_F1);
    }
    {
        fecha f(venda, QStringLiteral("17,50"));
        Mostra(f);
        f.a7->setText(QStringLiteral(","));
        Tecla(f.FPG, Qt::Key_F1);
        EXPECT_TRUE(f.TP->text().isEmpty());
    }
    // Cada recusa nomeia o seu campo.
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Valor inválido. Campo [VALOR DA COMPRA]: "),
                                            QStringLiteral("Valor inválido. Campo [VALOR PAGO]: ,")}));
    for (const auto &c : caixas.caixas)
        EXPECT_EQ(c.titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}

// A save touches several databases, and a failure in one must leave all of them as they were. The
// test locks the cash database, then checks that totals, items, the customer card and the sale
// number are untouched and that the window still allows a retry.
TEST_F(JanelaFecha, CaixaTravadoNoF1_MensagemSemMarcaESegundoF1Grava)
{
    CriaCartao(QStringLiteral("4"), QStringLiteral("EM USO"));
    venda.VENDA = QStringLiteral("4");
    venda.linhas[0].idItemCartao = CriaItemCartao(QStringLiteral("4"), QStringLiteral("789003"),
                                                  QStringLiteral("QUEIJO"), Moeda::deInteiro(1), Moeda::deInteiro(2));
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    {
        OutraConexao outra(Arquivo::Caixa);
        // BEGIN IMMEDIATE takes the SQLite write lock at once, without writing, so the save meets
        // a busy database. The assertion matters: without the lock the F1 below would simply
        // succeed.
        ASSERT_TRUE(outra.executa(QStringLiteral("BEGIN IMMEDIATE")));
        Tecla(f.FPG, Qt::Key_F1);
        // Releases the lock, so that the second F1 can save through the same window.
        outra.executa(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.")});
    EXPECT_TRUE(f.TP->text().isEmpty());
    EXPECT_EQ(venda.Text7, QStringLiteral("0000099"));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 0);
    // The card keeps its item and stays EM USO after the failed save. Only the successful one
    // below turns it to LIVRE.
    EXPECT_EQ(ItensNoCartao(QStringLiteral("4")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("4")), QStringLiteral("EM USO"));

    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Deseja imprimir o cupom?"));
    EXPECT_EQ(f.TP->text(), QStringLiteral("FECHADO"));
    EXPECT_EQ(venda.Text7, QStringLiteral("0000001"));
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 3);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("4")), QStringLiteral("LIVRE"));
}

// The drawer is opened after the sale is saved, so a port that fails costs one message and nothing
// more: the receipt question still follows and the sale stays FECHADO.
TEST_F(JanelaFecha, GavetaQueNaoAbre_MensagemEDepoisAPergunta)
{
    escreveInstalacao(QStringLiteral("[instalacao]\ngaveta_porta=/dev/ttyS0\n"));
    porta.falhar = true;
    venda.config.X8 = QStringLiteral("BEMATECH");
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    // Answers are used in the order the boxes appear: OK for the port message, then No for the
    // receipt question.
    caixas.responderOk();
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Problemas ao abrir a porta de Comunicação. Verifique!!!."),
                                            QStringLiteral("Deseja imprimir o cupom?")}));
    EXPECT_EQ(f.TP->text(), QStringLiteral("FECHADO"));
}

// Without a port in the installation file the drawer step is skipped silently, with no write and
// no error box.
TEST_F(JanelaFecha, SemPortaDeGaveta_SoAPergunta)
{
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Deseja imprimir o cupom?")});
    EXPECT_TRUE(porta.escritas.isEmpty());
}

// Neither Esc nor close() may leave the window, because both would drop out of the closing step
// with the sale still loaded. F2 is the way out and prepares the sale object for the next
// customer.
TEST_F(JanelaFecha, EscEFecharNaoSaemF2LimpaAVenda)
{
    venda.VENDA = QStringLiteral("9");
    venda.entrega.R1 = QStringLiteral("MARIA");
    venda.Combo1 = QStringLiteral("Cx3");
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    Tecla(f.FPG, Qt::Key_Escape);
    f.close();
    Processa();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(venda.linhas.size(), 3);

    Tecla(f.a7, Qt::Key_F2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(venda.linhas.isEmpty());
    EXPECT_TRUE(venda.A6.isEmpty());
    EXPECT_TRUE(venda.VENDA.isEmpty());
    EXPECT_TRUE(venda.entrega.R1.isEmpty());
    // The counters go back to their starting texts rather than to empty. The sale number, the
    // selected register and the configuration outlive the sale and must not be cleared with it.
    EXPECT_EQ(venda.A4, QStringLiteral("0000"));
    EXPECT_EQ(venda.item, QStringLiteral("0"));
    EXPECT_EQ(venda.Text7, QStringLiteral("0000099"));
    EXPECT_EQ(venda.Combo1, QStringLiteral("Cx3"));
    EXPECT_EQ(venda.config.X8, QStringLiteral("DARUMA"));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}

// O pago colado de uma planilha (com a quebra do fim), com o "R$" ou com um branco entra como
// digitado, pelo Ctrl+V e pelo Shift+Insert: na venda de 100,00 o F1 grava, e o troco de
// 50,00 aparece na janela e sai no cupom.
TEST_F(JanelaFecha, PagoColado_F1GravaComOTrocoDoColado)
{
    const struct {
        const char *colado;
        int tecla;
        Qt::KeyboardModifier modificador;
    } casos[] = {
        {"150,00\n", Qt::Key_V, Qt::ControlModifier},
        {"150,00\r\n", Qt::Key_Insert, Qt::ShiftModifier},
        {"R$ 150,00", Qt::Key_V, Qt::ControlModifier},
        {" 150", Qt::Key_V, Qt::ControlModifier},
    };
    // All cases save into the same databases, so the expected number of totals grows by one per
    // case.
    int gravadas = 0;
    for (const auto &c : casos) {
        // A new sale and window per case, because a window refuses a second F1 once its sale is
        // closed.
        VendaAtual v;
        VendaDeTres(v);
        v.config.X8 = venda.config.X8;
        fecha f(v, QStringLiteral("100,00"));
        Mostra(f);
        Foca(f.a7);
        f.a7->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        // Ctrl+V carries the control character that a keyboard would send along with it;
        // Shift+Insert carries no text. Both must reach the same clean-up of the pasted amount.
        Tecla(f.a7, c.tecla, c.tecla == Qt::Key_V ? QStringLiteral("\x16") : QString(), c.modificador);
        // Cleared per case, so that exactly one job is left to inspect after F1.
        impressora.trabalhos.clear();
        caixas.responderSim();
        Tecla(f.a7, Qt::Key_F1);
        EXPECT_TRUE(f.fechada()) << c.colado;
        EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), ++gravadas) << c.colado;
        EXPECT_EQ(f.a7->text(), QStringLiteral("150,00")) << c.colado;
        EXPECT_EQ(f.A8->text(), QStringLiteral("50,00")) << c.colado;
        ASSERT_EQ(impressora.trabalhos.size(), 1) << c.colado;
        EXPECT_TRUE(impressora.trabalhos[0].contains("       Troco.......   50,00")) << c.colado;
    }
}

// O percentual do desconto e os valores dos outros meios tomam o colado pelo Ctrl+V como
// digitado: a quebra, o "R$", o "%" e o sinal saem.
TEST_F(JanelaFecha, DescontoEOutrosMeiosTomamOColadoComoDigitado)
{
    fecha f(venda, QStringLiteral("100,00"));
    desco d(QStringLiteral("100,00"));
    pgtos p(venda, f);
    // The dialogs are shared by the cases, hence pointers to their fields. Pasted text is filtered
    // and not refused: -5 becomes 5, and 60.00 becomes 60,00 because the point is taken as a
    // decimal mark.
    const struct {
        QWidget *janela;
        QLineEdit *campo;
        const char *colado;
        const char *fica;
    } casos[] = {
        {&d, d.a2, "10%\n", "10"},
        {&d, d.a2, "12,5\t", "12,5"},
        {&p, p.A5, "R$ 40,00\n", "40,00"},
        {&p, p.A6, "-5", "5"},
        {&p, p.E1, "60,00\n", "60,00"},
        {&p, p.E1, "60.00\r\n", "60,00"},
    };
    for (const auto &c : casos) {
        Mostra(*c.janela);
        Foca(c.campo);
        // Selecting a known value first makes the paste replace it whole, so nothing left by an
        // earlier case on the same field can mix with the result.
        c.campo->setText(QStringLiteral("0,00"));
        c.campo->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        Tecla(c.campo, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.fica)) << c.colado;
        c.janela->hide();
    }
}

// Adds a supervisor password to the installation file and a scripted discount dialog to the sale
// fixture. A test calls desconto and then sends F7, which opens the dialog that the script fills
// in.
class DescontoNaJanela : public JanelaFecha {
protected:
    void SetUp() override
    {
        // A palavra com minúsculas: o desconto compara as duas em maiúsculas.
        escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=Gerente1\n"));
        JanelaFecha::SetUp();
    }
    void desconto(const QString &senha, const QString &percentual)
    {
        // Registers the script and returns before the dialog exists. The password and percentage
        // are captured by copy because references to the caller's temporary strings would be
        // dangling by the time F7 runs the handler.
        janelas.aoAbrir(QStringLiteral("desco"), [=, this](QDialog &d) {
            auto &j = static_cast<desco &>(d);
            recebido = j.VC->text();
            // The focus visits each field as a user would, so that the checks made on leaving a
            // field also run before the confirmation.
            Foca(j.a1);
            j.a1->setText(senha);
            Foca(j.a2);
            j.a2->setText(percentual);
            Foca(j.Confirma);
            j.Confirma->click();
        });
    }
    QString recebido;
};

// Each discount applies to the value already reduced: 10 % of 100,00 leaves 90,00, then 10 % of
// 90,00 leaves 81,00. The window shows the sum given, 10,00 + 9,00 = 19,00, and the paid amount
// stays as it was.
TEST_F(DescontoNaJanela, DoisDescontosSomamOTotalDadoEOPagoNaoMuda)
{
    fecha f(venda, QStringLiteral("100,00"));
    Mostra(f);
    desconto(QStringLiteral("gerente1"), QStringLiteral("10"));
    Tecla(f.FPG, Qt::Key_F7);
    EXPECT_EQ(recebido, QStringLiteral("100,00"));
    EXPECT_EQ(f.VC->text(), QStringLiteral("90,00"));
    EXPECT_EQ(f.vd->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f.a7->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f.A8->text().isEmpty());

    desconto(QStringLiteral("GERENTE1"), QStringLiteral("10"));
    Tecla(f.FPG, Qt::Key_F7);
    EXPECT_EQ(recebido, QStringLiteral("90,00"));
    EXPECT_EQ(f.VC->text(), QStringLiteral("81,00"));
    EXPECT_EQ(f.vd->text(), QStringLiteral("19,00"));
}

// The word lacks its final 1, so it does not match. A wrong password is refused silently: no box,
// no discount and the same total.
TEST_F(DescontoNaJanela, SenhaErradaNaoMudaNada)
{
    fecha f(venda, QStringLiteral("100,00"));
    Mostra(f);
    desconto(QStringLiteral("gerente"), QStringLiteral("10"));
    Tecla(f.FPG, Qt::Key_F7);
    EXPECT_EQ(f.VC->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f.vd->text().isEmpty());
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(DescontoNaJanela, DescontoAntesDoF1_GravaOValorComDesconto)
{
    fecha f(venda, QStringLiteral("100,00"));
    Mostra(f);
    desconto(QStringLiteral("gerente1"), QStringLiteral("10"));
    Tecla(f.FPG, Qt::Key_F7);
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), ValorParaBanco(Moeda::deInteiro(90)));
    // The cash entry must carry the discounted 90 as well, or the register would not agree with
    // the totals.
    EXPECT_EQ(Linhas(Arquivo::Caixa, QStringLiteral("Cada"))[0].value(QStringLiteral("A5")),
              ValorParaBanco(Moeda::deInteiro(90)));
}

// F1 dado na forma de pagamento, logo depois do desconto: o troco sai feito na janela e no
// cupom, o pago de antes sobre o valor com desconto.
TEST_F(DescontoNaJanela, F1NaFormaDepoisDoDescontoMostraEImprimeOTroco)
{
    fecha f(venda, QStringLiteral("100,00"));
    Mostra(f);
    desconto(QStringLiteral("gerente1"), QStringLiteral("10"));
    Tecla(f.FPG, Qt::Key_F7);
    ASSERT_EQ(f.VC->text(), QStringLiteral("90,00"));
    caixas.responderSim();
    // The paid field has not lost focus since the discount, so F1 itself has to compute the
    // change: 100,00 - 90,00 = 10,00.
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(f.A8->text(), QStringLiteral("10,00"));
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_TRUE(impressora.trabalhos[0].contains("       Total Pago..   100,00"));
    EXPECT_TRUE(impressora.trabalhos[0].contains("       Troco.......   10,00"));
}

// Venda gravada, desconto dado depois, F1 de novo: só o aviso, o troco da janela não muda;
// a reimpressão repete o pago e o troco entregues, também depois de o pago ser deixado.
TEST_F(DescontoNaJanela, DescontoDepoisDeGravadaF1NaoMudaOTrocoNemAReimpressao)
{
    // The delivered change is 160,00 - 100,00 = 60,00. Recomputed on the discounted 55,00 it would
    // be 105,00, which is the figure that must not reach the refused F1 or the reprint.
    fecha f(venda, QStringLiteral("100,00"));
    Mostra(f);
    Foca(f.a7);
    f.a7->setText(QStringLiteral("160"));
    caixas.responderNao();
    Tecla(f.a7, Qt::Key_F1);
    ASSERT_TRUE(f.fechada());
    ASSERT_EQ(f.A8->text(), QStringLiteral("60,00"));
    Foca(f.FPG);
    desconto(QStringLiteral("gerente1"), QStringLiteral("45"));
    Tecla(f.FPG, Qt::Key_F7);
    ASSERT_EQ(f.VC->text(), QStringLiteral("55,00"));

    // F1 is tried from both fields, since the paid field has its own recalculation that could
    // otherwise overwrite the change.
    for (QWidget *foco : {static_cast<QWidget *>(f.FPG), static_cast<QWidget *>(f.a7)}) {
        Foca(foco);
        Tecla(foco, Qt::Key_F1);
        EXPECT_EQ(caixas.textos().last(), QStringLiteral("Venda já foi fechada."));
        EXPECT_EQ(f.A8->text(), QStringLiteral("60,00"));
        EXPECT_EQ(f.a7->text(), QStringLiteral("160,00"));
    }
    Foca(f.FPG);   // o pago deixado refaz o troco na janela, não o entregue
    impressora.trabalhos.clear();
    Tecla(f.FPG, Qt::Key_F5);
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_TRUE(impressora.trabalhos[0].contains("Vlr.Pago....160,00\r\n")) << impressora.trabalhos[0].toStdString();
    EXPECT_TRUE(impressora.trabalhos[0].contains("Troco.......60,00\r\n")) << impressora.trabalhos[0].toStdString();
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
}

// Acima de 100 % a venda ficaria negativa: o percentual não sai da caixa e nada muda.
// 100 % é uma venda de 0,00.
TEST_F(DescontoNaJanela, AcimaDeCemPorCentoRecusadoCemDaVendaZero)
{
    fecha f(venda, QStringLiteral("100,00"));
    Mostra(f);
    caixas.aceitarOks(true);
    // 150 % of 100,00 would leave -50,00, so the total must still read 100,00 after the dialog.
    desconto(QStringLiteral("gerente1"), QStringLiteral("150"));
    Tecla(f.FPG, Qt::Key_F7);
    EXPECT_TRUE(caixas.textos().contains(QStringLiteral("Valor inválido. Campo [Desconto]: 150")));
    EXPECT_EQ(caixas.caixas.last().titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(f.VC->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f.vd->text().isEmpty());

    caixas.caixas.clear();
    desconto(QStringLiteral("gerente1"), QStringLiteral("100"));
    Tecla(f.FPG, Qt::Key_F7);
    EXPECT_FALSE(caixas.textos().contains(QStringLiteral("Valor inválido.")));
    EXPECT_EQ(f.VC->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.vd->text(), QStringLiteral("100,00"));
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), ValorParaBanco(Moeda()));
    for (const auto &l : Linhas(Arquivo::Caixa, QStringLiteral("Cada")))
        EXPECT_FALSE(ValorOuZero(l.value(QStringLiteral("A5"))).negativo());
}

// F5 prints without saving. Before the sale is recorded the number is left blank, even though the
// sale object still holds 0000099 from earlier; after F1 the same key prints the new 0000001.
TEST_F(JanelaFecha, F5ReimprimeNoBrutoSemNumeroAntesComNumeroDepois)
{
    venda.config.Text9 = QStringLiteral("JATO DE TINTA OU LASER");
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    Tecla(f.FPG, Qt::Key_F5);
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_TRUE(impressora.trabalhos[0].contains("    Nr.:  Data: 05/03/2024"));

    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    Tecla(f.FPG, Qt::Key_F5);
    ASSERT_EQ(impressora.trabalhos.size(), 2);
    EXPECT_TRUE(impressora.trabalhos[1].contains("    Nr.: 0000001 Data: 05/03/2024"));
    EXPECT_TRUE(impressora.trabalhos[1].contains("    001\r\n"));
}

// Printing comes after the save, so a printer that fails gives one message and the sale remains
// closed and recorded.
TEST_F(JanelaFecha, SimImprimeOCupomEImpressoraQueFalhaDaUmaMensagem)
{
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    caixas.responderSim();
    Tecla(f.FPG, Qt::Key_F1);
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_TRUE(impressora.trabalhos[0].contains("    Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00"));
    EXPECT_TRUE(impressora.trabalhos[0].contains("       Total Pago..   17,50"));

    // A second window on the same sale can save again, because the closed mark is kept in the
    // window. That explains the two totals at the end.
    fecha outra(venda, QStringLiteral("17,50"));
    Mostra(outra);
    impressora.falhar = true;
    caixas.responderSim();
    Tecla(outra.FPG, Qt::Key_F1);
    // Skips the first box, the receipt question answered in the first window.
    EXPECT_EQ(caixas.textos().mid(1), (QStringList{QStringLiteral("Deseja imprimir o cupom?"),
                                                   QStringLiteral("Operação não realizada. Verifique a impressora.")}));
    EXPECT_TRUE(outra.fechada());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 2);
}

TEST_F(JanelaFecha, FilaQueRecusaOuParaNoTrabalhoAvisaAImpressora)
{
    // Fila que recusa trabalhos: nada se manda; fila que para com o trabalho dentro.
    for (const std::deque<bool> &respostas : {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
        impressora.trabalhos.clear();
        filas.respostas = respostas;
        fecha f(venda, QStringLiteral("17,50"));
        Mostra(f);
        caixas.caixas.clear();
        caixas.responderSim();
        Tecla(f.FPG, Qt::Key_F1);
        EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Deseja imprimir o cupom?"),
                                                QStringLiteral("Operação não realizada. Verifique a impressora.")}));
        // 0 jobs when the first query refuses and 1 when the second does.
        EXPECT_EQ(impressora.trabalhos.size(), respostas.size() - 1);
        EXPECT_TRUE(f.fechada());
    }
    // The first case makes one query and the second makes two, three in total, each with an empty
    // queue name.
    EXPECT_EQ(filas.consultas, (QStringList{QString(), QString(), QString()}));   // a fila padrão
}

// Confirma enters the payment and Concluir then closes the sale, so the order of the clicks
// matters. The single payment of 17,50 covers the total, and the receipt lists the means instead
// of the cash lines.
TEST_F(JanelaFecha, OutrosMeiosComSimImprimeOCupomDosMeios)
{
    fecha f(venda, QStringLiteral("17,50"));
    pgtos p(venda, f);
    Mostra(p);
    p.C1->setEditText(QStringLiteral("PIX"));
    p.A5->setText(QStringLiteral("17,50"));
    p.Confirma->click();
    caixas.responderSim();
    p.Concluir->click();
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_TRUE(impressora.trabalhos[0].contains("- Forma(s) de Pagamento(s):\r\n"));
    EXPECT_TRUE(impressora.trabalhos[0].contains("  PIX"));
    EXPECT_TRUE(impressora.trabalhos[0].contains("       Valor Pago..17,50"));
}

// A venda negativa (um item de cartão com quantidade -2) fecha em dinheiro como qualquer
// outra: o pago vem igual ao total, troco 0,00; com 0 digitado o troco é o pago menos o total.
// O total, o crédito no caixa e as linhas levam o valor negativo; o estoque sobe.
TEST_F(JanelaFecha, VendaNegativaFechaEmDinheiro)
{
    // Change keeps the rule of paid minus total: -100,00 - (-100,00) = 0,00, and 0 - (-100,00) =
    // 100,00.
    const struct {
        const char *pago;   // nulo: o pago que a janela traz
        const char *troco;
        const char *produto;
    } casos[] = {{nullptr, "0,00", "0000000000005"}, {"0", "100,00", "0000000000006"}};
    qsizetype gravadas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pago ? c.pago : "pago do total");
        const QString produto = QString::fromLatin1(c.produto);
        // Each case has its own product, so its stock starts at 5 whatever the earlier case did.
        CriaProduto(produto, produto.right(2), ValorParaBanco(Moeda::deInteiro(5)));
        VendaAtual negativa;
        negativa.linhas = {Linha(QStringLiteral("0001"), QStringLiteral("-2"), QStringLiteral("BOLO"),
                                 QStringLiteral("50,00"), QStringLiteral("-100,00"), produto, produto.right(2))};
        negativa.A6 = QStringLiteral("-100,00");
        fecha f(negativa, negativa.A6);
        Mostra(f);
        EXPECT_EQ(f.a7->text(), QStringLiteral("-100,00"));
        if (c.pago) {
            Foca(f.a7);
            f.a7->setText(QString::fromLatin1(c.pago));
        }
        caixas.caixas.clear();
        caixas.responderNao();
        // Sends F1 to whichever field holds the focus: the one focused at opening, or the paid
        // field when the case typed an amount there.
        Tecla(f.focusWidget(), Qt::Key_F1);
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Deseja imprimir o cupom?")});
        EXPECT_TRUE(f.fechada());
        EXPECT_EQ(f.A8->text(), QString::fromLatin1(c.troco));
        const Moeda menosCem = Moeda::deInteiro(-100);
        ++gravadas;
        const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
        ASSERT_EQ(totais.size(), gravadas);
        EXPECT_EQ(totais.last().value(QStringLiteral("TL")), ValorParaBanco(menosCem));
        EXPECT_EQ(totais.last().value(QStringLiteral("Tipo")).toString(), QStringLiteral("1"));
        const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
        ASSERT_EQ(caixa.size(), gravadas);
        EXPECT_EQ(caixa.last().value(QStringLiteral("A2")).toString(), QStringLiteral("Crédito"));
        EXPECT_EQ(caixa.last().value(QStringLiteral("A5")), ValorParaBanco(menosCem));
        EXPECT_EQ(caixa.last().value(QStringLiteral("PLANO")).toString(), QStringLiteral("DINHEIRO"));
        const auto itens = Linhas(Arquivo::Vendas, QStringLiteral("cada"));
        ASSERT_EQ(itens.size(), gravadas);
        EXPECT_EQ(itens.last().value(QStringLiteral("VALOR")), ValorParaBanco(menosCem));
        EXPECT_EQ(itens.last().value(QStringLiteral("SUB")), ValorParaBanco(menosCem));
        // Selling a quantity of -2 takes -2 from the stock: 5 - (-2) = 7.
        EXPECT_EQ(ValorOuZero(Estoque(produto)), Moeda::deInteiro(7));
    }
}

// Cada caixa de duas casas do fechamento vale o que mostra: o digitado com a terceira casa
// 5 entra arredondado no troco, na linha de pagamento e no desconto.
TEST_F(JanelaFecha, CaixasDeDuasCasasValemOQueMostram)
{
    // Results are functions so that the window and the plain calculation functions fit in one
    // table. They run in the loop below, not while the table is built.
    const struct {
        const char *caixa;
        std::function<QString()> resultado;
        const char *esperado;
    } casos[] = {
        {"VALOR PAGO, troco",
         [this] {
             // 0,005 is rounded to 0,01 before the subtraction: 0,01 - 1,00 = -0,99.
             fecha f(venda, QStringLiteral("1,00"));
             Mostra(f);
             Foca(f.a7);
             f.a7->setText(QStringLiteral("0,005"));
             Foca(f.FPG);
             return f.a7->text() + QLatin1Char(' ') + f.A8->text();
         },
         "0,01 -0,99"},
        {"Vlr. Pago, troco",
         [] { return TrocoPagamento(QStringLiteral("0,005"), QStringLiteral("1,00"), QStringLiteral("1,00")).value(); },
         "-0,99"},
        {"VALOR da linha",
         [] {
             // 10,005 becomes 10,01, and less 10 % that is 9,009, shown as 9,01. Using the
             // unrounded amount would give 9,0045 and so 9,00.
             const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("10,005"), QStringLiteral("10"));
             return l->valor;
         },
         "9,01"},
        {"DESC.% da linha",
         [] {
             // Here the percentage is rounded first: 10,005 becomes 10,01, and 100 less 10,01 % is
             // 89,99.
             const auto l = MontaLinhaPagamento(QStringLiteral("PIX"), QStringLiteral("100"), QStringLiteral("10,005"));
             return l->valor + QLatin1Char(' ') + l->percentual;
         },
         "89,99 10,01"},
        {"Desconto %",
         [] {
             // 0,995 % counts as 1,00 %, so the discount on 1.000,00 is 10,00 and not 9,95.
             const auto d = CalculaDesconto(QStringLiteral("1.000,00"), QStringLiteral("0,995"));
             return d->VD + QLatin1Char(' ') + d->VP;
         },
         "10,00 990,00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.resultado(), QString::fromUtf8(c.esperado)) << c.caixa;
}
