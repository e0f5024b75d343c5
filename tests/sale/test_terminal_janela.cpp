/*
 * Drives the `terminal` window with synthetic Qt key events and checks what it shows, where the
 * focus lands, which message boxes appear and what ends up in the data files. Tests that need
 * stored data write it first, then build and show the window, because the lists are expected to be
 * filled as soon as it opens. An item is entered along one path: card number in VENDA, quantity in
 * A3, code in a1, then back to A3. The fixture's `caixas` and `janelas` collect boxes and dialogs,
 * and their replies must be set up before the key press that opens them.
 */
#include "test_cartao_apoio.h"
#include "grade_teste.h"

#include "sale/remove.h"
#include "sale/retaguarda.h"
#include "sale/terminal.h"
#include "sale/terminal_produtos.h"

#include <QApplication>
#include <QKeyEvent>

using namespace ApoioCartao;

namespace {

// Handlers can queue further work, such as a focus change made after the handler returns, so
// several passes are made. The count is fixed, so this returns without waiting for any condition.
void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Activation matters because `QApplication::focusWidget()` reports a widget only while one of the
// application's windows is active. Without it the focus checks in these tests would compare
// against null.
void Mostra(QWidget &w)
{
    w.show();
    w.activateWindow();
    Processa();
}

// `sendEvent` delivers synchronously, so the events can live on the stack and a dialog opened by
// the press runs before this function goes on. The release goes to `alvo` even if the press moved
// the focus, so `alvo` must outlive the press. The events carry no text, which is enough for Enter
// and function keys but would not type a character.
void Tecla(QWidget *alvo, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
    Processa();
}

// Digita no campo com foco e aperta Enter, como o atendente.
void DigitaEEnter(QLineEdit *campo, const QString &texto)
{
    // A failed ASSERT leaves only this helper, and the calling test carries on. The check also
    // proves that the previous step moved the focus here, so chained calls verify the tab path.
    ASSERT_EQ(QApplication::focusWidget(), campo);
    // Replaces the whole content at once, so `textChanged` fires but `textEdited` does not.
    campo->setText(texto);
    Tecla(campo, Qt::Key_Return);
}

// Cells without an item come back as an empty string, so the list has one entry per column and can
// be compared whole.
QStringList Linha(const QTableWidget *g, int r)
{
    QStringList l;
    for (int c = 0; c < g->columnCount(); ++c)
        l << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
}

// Unlike `Linha`, this needs an item in column 0 of each row, since the pointer is used unchecked.
QStringList Coluna(const QTableWidget *g)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l << g->item(r, 0)->text();
    return l;
}

// A janela de remoção: o número digitado e Enter.
JanelasRoteirizadas::Handler RemoveDigitando(const QString &numero)
{
    // `numero` is captured by value because the handler runs later, when the dialog opens. The
    // cast is unchecked, so the handler must be registered under the name "REMOVE".
    return [numero](QDialog &d) {
        auto &r = static_cast<REMOVE &>(d);
        r.a1->setFocus();
        Processa();
        DigitaEEnter(r.a1, numero);
    };
}

// Card 7 with items numbered 1 and 2. The total is 1,60 + 2,99 = 4,59 and the next item number is
// 3, which the tests below rely on.
void CartaoComDoisItens()
{
    PoeCartao(QStringLiteral("7"), CartaoEmUso);
    PoeItem(QStringLiteral("7"), QStringLiteral("1"), M("2"), QStringLiteral("100"), QStringLiteral("PAO"), M("0,80"),
            M("1,60"));
    PoeItem(QStringLiteral("7"), QStringLiteral("2"), M("1"), QStringLiteral("789"), QStringLiteral("QUEIJO"),
            M("2,99"), M("2,99"));
}

}

TEST_F(ProgramaTeste, Terminal_AbreComOFocoNoCartaoEOsCartoesEmUso)
{
    PoeCartao(QStringLiteral("2"), CartaoEmUso);
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    PoeCartao(QStringLiteral("10"), CartaoEmUso);
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("100"), QStringLiteral("PAO"), M("0,80"));
    terminal t;
    Mostra(t);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Terminal de Atendimento"));
    EXPECT_EQ(QApplication::focusWidget(), t.VENDA);
    // Cards are ordered as text, so "10" comes before "2" although it was inserted later. Card 1
    // is free and is left out.
    EXPECT_EQ(Coluna(t.Grid2), (QStringList{QStringLiteral("10"), QStringLiteral("2")}));
    EXPECT_EQ(t.A3->text(), QStringLiteral("1"));
    // With no card open the total reads "0,00" and the item counter "0". The counter starts at 1
    // or above only once a card is open.
    EXPECT_EQ(t.A6->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.ITE->text(), QStringLiteral("0"));
    EXPECT_EQ(t.Data1->rowCount(), 1);
    EXPECT_EQ(t.Data1->data(t.Data1->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("0,80"));
}

TEST_F(ProgramaTeste, Terminal_AbreCartaoEmUsoListaItensTotalEContador)
{
    CartaoComDoisItens();
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), t.A3);
    EXPECT_EQ(t.tp->text(), QStringLiteral("EM USO"));
    ASSERT_EQ(t.Grid1->rowCount(), 2);
    // Column order is quantity, code, description, unit price, line total, card number and item
    // number.
    EXPECT_EQ(Linha(t.Grid1, 0), (QStringList{QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("PAO"),
                                              QStringLiteral("0,80"), QStringLiteral("1,60"), QStringLiteral("7"),
                                              QStringLiteral("1")}));
    EXPECT_EQ(t.A6->text(), QStringLiteral("4,59"));
    // ITE holds the number the next item will get, not the count of items: with 1 and 2 stored it
    // shows 3.
    EXPECT_EQ(t.ITE->text(), QStringLiteral("3"));
}

TEST_F(ProgramaTeste, Terminal_CartaoNaoCadastradoAvisaEVoltaAoCartao)
{
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("55"));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Número não cadastrado.")});
    EXPECT_EQ(QApplication::focusWidget(), t.VENDA);
    EXPECT_TRUE(t.VENDA->text().isEmpty());
}

// Quantidade, preço e total grandes que a faixa aceita aparecem inteiros na lista do cartão.
TEST_F(ProgramaTeste, Terminal_NumerosGrandesInteirosNaLista)
{
    PoeCartao(QStringLiteral("7"), CartaoEmUso);
    PoeItem(QStringLiteral("7"), QStringLiteral("1"), M("8000,5"), QStringLiteral("101"), QStringLiteral("BOLO"),
            M("123.456,78"), M("987.716.068,39"));
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    ASSERT_EQ(t.Grid1->rowCount(), 1);
    EXPECT_EQ(t.Grid1->item(0, 4)->text(), QStringLiteral("987.716.068,39"));
    EXPECT_EQ(ColunasCortadas(t.Grid1, 2), QStringList{});
}

TEST_F(ProgramaTeste, Terminal_LancaItemPeloCodigoEVoltaAQuantidade)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("QUEIJO"), M("2,99"));
    PoeCartao(QStringLiteral("15"), CartaoLivre);
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("15"));
    EXPECT_EQ(t.tp->text(), QStringLiteral("LIVRE"));
    DigitaEEnter(t.A3, QStringLiteral("0,333"));
    EXPECT_EQ(t.A3->text(), QStringLiteral("0,333"));
    DigitaEEnter(t.a1, QStringLiteral("789"));

    ASSERT_EQ(t.Grid1->rowCount(), 1);
    // The line total is rounded to cents: 0,333 × 2,99 = 0,99567, shown as 1,00.
    EXPECT_EQ(Linha(t.Grid1, 0), (QStringList{QStringLiteral("0,333"), QStringLiteral("789"),
                                              Descricao(QStringLiteral("QUEIJO")), QStringLiteral("2,99"),
                                              QStringLiteral("1,00"), QStringLiteral("15"), QStringLiteral("1")}));
    EXPECT_EQ(t.A6->text(), QStringLiteral("1,00"));
    EXPECT_EQ(t.ITE->text(), QStringLiteral("2"));
    // The label keeps the state the card had when it was opened, while the stored state checked
    // below has already changed to in use with the first item.
    EXPECT_EQ(t.tp->text(), QStringLiteral("LIVRE"));
    EXPECT_EQ(t.A3->text(), QStringLiteral("1"));
    EXPECT_TRUE(t.a1->text().isEmpty());
    EXPECT_TRUE(t.Text3->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), t.A3);
    EXPECT_EQ(SituacaoGravada(QStringLiteral("15")), CartaoEmUso);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

// Quantidade que não é número, ou linha cujo total o fechamento não aceitaria: avisado,
// nada gravado.
TEST_F(ProgramaTeste, Terminal_QuantidadeQueNaoENumeroAvisaENaoGrava)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("QUEIJO"), M("2,99"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("900"), QStringLiteral("BOLO"), M("922.000.000,00"));
    PoeCartao(QStringLiteral("15"), CartaoLivre);
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("15"));
    // The first quantity cannot be read as a number. The second can, but 999999,999 ×
    // 922.000.000,00 is about 922 trillion, a line total that is refused; the message still names
    // the quantity field.
    const struct {
        const char *quantidade;
        const char *codigo;
        const char *mensagem;
    } casos[] = {{"dois", "789", "Quantidade inválida. Campo [Quantidade]: dois"},
                 {"999999,999", "900", "Valor inválido. Campo [Quantidade]: 999999,999"}};
    // One window serves both cases, so a refusal must also leave the card open and ready for
    // another attempt.
    for (const auto &c : casos) {
        // Boxes accumulate in the fixture, so they are cleared for the exact list comparison below
        // to see this case alone.
        caixas.caixas.clear();
        t.A3->setFocus(Qt::OtherFocusReason);
        Processa();
        DigitaEEnter(t.A3, QString::fromUtf8(c.quantidade));
        // Enter on the quantity accepts the text as it stands. The refusal comes after the code is
        // entered, when the line would be recorded.
        EXPECT_EQ(t.A3->text(), QString::fromUtf8(c.quantidade));
        DigitaEEnter(t.a1, QString::fromUtf8(c.codigo));
        EXPECT_EQ(caixas.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Guards the index on the next line, which would be out of range if no box had appeared.
        ASSERT_FALSE(caixas.caixas.isEmpty());
        EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
        // A quantidade recusada volta com o foco, toda selecionada.
        Processa();
        EXPECT_EQ(QApplication::focusWidget(), t.A3);
        EXPECT_EQ(t.A3->selectedText(), QString::fromUtf8(c.quantidade));
        EXPECT_EQ(t.Grid1->rowCount(), 0);
        EXPECT_EQ(t.A6->text(), QStringLiteral("0,00"));
        EXPECT_EQ(Conta(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1")), 0);
    }
}

TEST_F(ProgramaTeste, Terminal_CartaoApagadoDoCadastroDepoisDeAbertoNaoRecebeItem)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("QUEIJO"), M("2,99"));
    PoeCartao(QStringLiteral("15"), CartaoLivre);
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("15"));
    // The card goes away after the window has already accepted it, so the check at opening is not
    // enough: its existence has to be tested again when the item is recorded. The window then
    // drops the card and returns to VENDA.
    ASSERT_EQ(ApagaCartao(QStringLiteral("15")).estado, ResultadoCartao::Estado::Feito);
    DigitaEEnter(t.A3, QStringLiteral("1"));
    DigitaEEnter(t.a1, QStringLiteral("789"));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Número não cadastrado.")});
    EXPECT_EQ(Conta(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1")), 0);
    EXPECT_EQ(t.Grid1->rowCount(), 0);
    EXPECT_EQ(t.A6->text(), QStringLiteral("0,00"));
    EXPECT_EQ(QApplication::focusWidget(), t.VENDA);
    EXPECT_TRUE(t.VENDA->text().isEmpty());
}

// Itens que não se leem (arquivo ocupado por outra conexão, ou danificado) dão a mensagem e
// nenhuma lista: o cartão não fica aberto "EM USO" com a lista vazia e total 0,00, nem recebe
// itens novos com números que já existem nele.
TEST_F(ProgramaTeste, Terminal_ItensQueNaoSeLeemNaoAbremOCartaoComListaVazia)
{
    CartaoComDoisItens();
    // The order of the cases matters: the damage is not undone inside the loop, so the busy case
    // has to run first, on a readable file. Only the damaged case names the file in its message.
    const struct {
        const char *caso;
        const char *mensagem;
    } casos[] = {
        {"ocupado", "Operação não realizada."},
        {"danificado", "Operação não realizada.\nArquivo com problema: cartao1.mdb"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        caixas.caixas.clear();
        // Stays closed in the damaged case, which is why `aberto()` is tested before the rollback.
        // Declared outside the `if` so that the lock lasts while the window tries to read the
        // items.
        Banco outro;
        if (QByteArray(c.caso) == "ocupado") {
            outro = AbreArquivo(Arquivo::Cartao1);
            ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            danifica(Arquivo::Cartao1);
        }
        terminal t;
        Mostra(t);
        DigitaEEnter(t.VENDA, QStringLiteral("7"));
        EXPECT_EQ(caixas.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), t.VENDA);
        EXPECT_TRUE(t.VENDA->text().isEmpty());
        EXPECT_TRUE(t.tp->text().isEmpty());
        EXPECT_EQ(t.Grid1->rowCount(), 0);
        EXPECT_EQ(t.A6->text(), QStringLiteral("0,00"));
        // Releases the exclusive lock before the next pass damages the same file.
        if (outro.aberto())
            outro.executa(QStringLiteral("ROLLBACK"));
    }
}

TEST_F(ProgramaTeste, Terminal_TeclasDeFuncaoLevamAosCampos)
{
    terminal t;
    Mostra(t);
    // Keys go to whichever widget has the focus, not to the window, so each step also shows that
    // the shortcut works from inside a field.
    Tecla(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), t.Text3);
    Tecla(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), t.a1);
    Tecla(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), t.A3);
    // Starts from the product list, a widget with key handling of its own, to show that F1 works
    // from there too.
    t.DBGrid1->setFocus();
    Processa();
    Tecla(t.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), t.VENDA);
}

TEST_F(ProgramaTeste, Terminal_F1ReiniciaParaOutroCartao)
{
    CartaoComDoisItens();
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    ASSERT_EQ(t.Grid1->rowCount(), 2);
    Tecla(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(t.Grid1->rowCount(), 0);
    EXPECT_TRUE(t.VENDA->text().isEmpty());
    EXPECT_TRUE(t.tp->text().isEmpty());
    EXPECT_EQ(t.A6->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.ITE->text(), QStringLiteral("0"));
    // The restart clears the open card's data but keeps the list of cards in use, where 7 still
    // appears.
    EXPECT_EQ(Coluna(t.Grid2), QStringList{QStringLiteral("7")});
}

// Dois produtos com a mesma descrição: o duplo clique fica com o código da linha clicada.
TEST_F(ProgramaTeste, Terminal_DuploCliqueFicaComOCodigoDaLinhaClicada)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("111"), QStringLiteral("PAO DE QUEIJO"), M("1"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("222"), QStringLiteral("PAO DE QUEIJO"), M("2"));
    PoeProduto(QStringLiteral("0000000000003"), QStringLiteral("333"), QStringLiteral("BOLO"), M("3"));
    terminal t;
    Mostra(t);
    ASSERT_EQ(t.Data1->rowCount(), 3);
    // Rows come ordered by description, so BOLO is row 0 and the two equal descriptions are rows 1
    // and 2. Row 2 is chosen because a lookup by description could stop at 111 and go unnoticed if
    // row 1 were clicked.
    ASSERT_EQ(t.Data1->chave(2), QStringLiteral("222"));
    // The signal is emitted directly, so no mouse position or visible row is involved.
    emit t.DBGrid1->doubleClicked(t.Data1->index(2, 0));
    Processa();
    EXPECT_EQ(t.a1->text(), QStringLiteral("222"));
    EXPECT_EQ(t.Text3->text(), Descricao(QStringLiteral("PAO DE QUEIJO")));
    // The description placed in Text3 also filters the list, leaving the two PAO DE QUEIJO rows
    // out of three.
    EXPECT_EQ(t.Data1->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), t.A3);
}

TEST_F(ProgramaTeste, Terminal_BuscaFiltraAListaPeloComecoDaDescricao)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("1"), QStringLiteral("PAO"), M("1"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("2"), QStringLiteral("BOLO"), M("1"));
    terminal t;
    Mostra(t);
    Tecla(QApplication::focusWidget(), Qt::Key_F4);
    // Lower case finds BOLO, and the filter reacts to the text change without Enter.
    t.Text3->setText(QStringLiteral("bo"));
    Processa();
    ASSERT_EQ(t.Data1->rowCount(), 1);
    EXPECT_EQ(t.Data1->chave(0), QStringLiteral("2"));
    t.Text3->clear();
    Processa();
    EXPECT_EQ(t.Data1->rowCount(), 2);
}

// A lista aberta sobre mais de mil produtos não impede outra conexão de gravar em esto.mdb.
TEST_F(ProgramaTeste, Terminal_ListaAbertaNaoImpedeGravacaoEmEsto)
{
    PoeMuitosProdutos(1200);
    terminal t;
    Mostra(t);
    ASSERT_EQ(t.Data1->rowCount(), 1200);
    // Brings the last rows into view, so that the list has been used from end to end before the
    // write is tried.
    t.DBGrid1->scrollToBottom();
    Processa();
    // An empty result means the write went through. The UPDATE has no WHERE and touches each
    // product, and a read left unfinished by the list could keep a lock that holds it back.
    EXPECT_EQ(GravaSemEsperar(caminho(QString::fromLatin1(Arquivo::Esto)), QStringLiteral("UPDATE esto SET A35 = -1")),
              QString());
}

TEST_F(ProgramaTeste, Terminal_F5RemoveOsItensConfirmadosUmAUm)
{
    PoeCartao(QStringLiteral("7"), CartaoEmUso);
    PoeItem(QStringLiteral("7"), QStringLiteral("1"), M("1"), QStringLiteral("100"), QStringLiteral("PAO"), M("1"), M("1"));
    PoeItem(QStringLiteral("7"), QStringLiteral("2"), M("1"), QStringLiteral("200"), QStringLiteral("BOLO"), M("5"),
            M("5"));
    // Deliberately repeats item number 2, so one typed number matches two rows and each needs its
    // own confirmation.
    PoeItem(QStringLiteral("7"), QStringLiteral("2"), M("1"), QStringLiteral("300"), QStringLiteral("TORTA"), M("7"),
            M("7"));
    PoeItem(QStringLiteral("7"), QStringLiteral("3"), M("1"), QStringLiteral("400"), QStringLiteral("SUCO"), M("3"),
            M("3"));
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    ASSERT_EQ(t.Grid1->rowCount(), 4);

    // Written out instead of using `RemoveDigitando` because the dialog's title and the
    // three-character limit are checked as well.
    janelas.aoAbrir(QStringLiteral("REMOVE"), [](QDialog &d) {
        auto &r = static_cast<REMOVE &>(d);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Remove Item"));
        EXPECT_EQ(r.a1->maxLength(), 3);
        r.a1->setFocus();
        Processa();
        DigitaEEnter(r.a1, QStringLiteral("2"));
    });
    // Replies are used in the order queued: no for BOLO, yes for TORTA. Both must be in place
    // before F5, as the boxes open while that key is being handled.
    caixas.responderNao();
    caixas.responderSim();
    Tecla(QApplication::focusWidget(), Qt::Key_F5);

    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Confirma exclusão do item: BOLO"),
                                            QStringLiteral("Confirma exclusão do item: TORTA")}));
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("REMOVE")});
    QStringList descricoes;
    for (int r = 0; r < t.Grid1->rowCount(); ++r)
        descricoes << t.Grid1->item(r, 2)->text();
    EXPECT_EQ(descricoes, (QStringList{QStringLiteral("PAO"), QStringLiteral("BOLO"), QStringLiteral("SUCO")}));
    // What remains is 1 + 5 + 3 = 9,00, and with 3 as the highest number left the next item is 4.
    EXPECT_EQ(t.A6->text(), QStringLiteral("9,00"));
    EXPECT_EQ(t.ITE->text(), QStringLiteral("4"));
    EXPECT_EQ(SituacaoGravada(QStringLiteral("7")), CartaoEmUso);
}

TEST_F(ProgramaTeste, Terminal_RemoveZeroUmNaoApagaOItemUm)
{
    CartaoComDoisItens();
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    // Item numbers are matched as text, so "01" does not find "1": no confirmation is asked and
    // both rows stay.
    janelas.aoAbrir(QStringLiteral("REMOVE"), RemoveDigitando(QStringLiteral("01")));
    Tecla(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(t.Grid1->rowCount(), 2);
    EXPECT_EQ(Conta(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1")), 2);
}

TEST_F(ProgramaTeste, Terminal_RemoverOUltimoItemDeixaListaVaziaECartaoEmUso)
{
    PoeCartao(QStringLiteral("7"), CartaoEmUso);
    PoeItem(QStringLiteral("7"), QStringLiteral("1"), M("1"), QStringLiteral("100"), QStringLiteral("PAO"), M("1"), M("1"));
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    janelas.aoAbrir(QStringLiteral("REMOVE"), RemoveDigitando(QStringLiteral("1")));
    caixas.responderSim();
    Tecla(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(t.Grid1->rowCount(), 0);
    // After the last item is removed the text is "0", not the "0,00" of a window just opened or
    // restarted. The comparison is on the exact text.
    EXPECT_EQ(t.A6->text(), QStringLiteral("0"));
    EXPECT_EQ(t.tp->text(), QStringLiteral("EM USO"));
    EXPECT_EQ(SituacaoGravada(QStringLiteral("7")), CartaoEmUso);
}

// Fechar a janela de remoção depois de digitar o número não apaga nada.
TEST_F(ProgramaTeste, Terminal_RemoveFechadaSemSairDoNumeroNaoApaga)
{
    CartaoComDoisItens();
    terminal t;
    Mostra(t);
    DigitaEEnter(t.VENDA, QStringLiteral("7"));
    janelas.aoAbrir(QStringLiteral("REMOVE"), [](QDialog &d) {
        auto &r = static_cast<REMOVE &>(d);
        r.a1->setFocus();
        Processa();
        // The text is set without Enter, which is the step that `RemoveDigitando` uses to submit
        // the number.
        r.a1->setText(QStringLiteral("1"));
        r.close();
        Processa();
    });
    Tecla(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(Conta(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1")), 2);
}

TEST_F(ProgramaTeste, IniciaTerminal_SemOProgramaNaoFazNada)
{
    IniciaTerminal();
    EXPECT_TRUE(lancador.programas.isEmpty());
}

// esto.mdb com uma página zerada (no meio das linhas que a primeira página ordena): a lista
// do terminal nomeia o arquivo numa caixa ao abrir, não de novo a cada tecla enquanto não se
// lê, e não mostra linha nenhuma, nem como lista vazia de produtos que não existem.
TEST_F(ProgramaTeste, Terminal_ListaQueNaoSeLeNomeiaEstoSemLinhas)
{
    insereLinhas(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES (?, ?, ?, 10000)"), 3000,
                 [](int i) {
                     return QVariantList{CodigoNaLargura(i, 13), QString::number(i),
                                         QStringLiteral("BOLO DE FUBA %1").arg(i)};
                 });
    // The damage must come after the rows are inserted and before the window is built, since the
    // box is expected from the opening itself.
    zeraPagina(Arquivo::Esto, QStringLiteral("esto"));
    const QStringList umaCaixa{QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb")};
    terminal t;
    Mostra(t);
    // Comparing the whole list also fails if the same box appears twice.
    EXPECT_EQ(caixas.textos(), umaCaixa);
    EXPECT_EQ(t.Data1->rowCount(), 0);

    // Emptied so that any box found below can only come from the two text changes, each of which
    // would filter the unreadable list again.
    caixas.caixas.clear();
    t.Text3->setText(QStringLiteral("BOLO DE FUBA 1"));
    t.Text3->clear();
    Processa();
    EXPECT_TRUE(caixas.textos().isEmpty());
    EXPECT_EQ(t.Data1->rowCount(), 0);
}
