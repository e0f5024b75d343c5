/*
 * Checks the register of service cards twice over: first the functions GravaCartao, ApagaCartao
 * and the two lists, then the cartao window that puts them behind buttons, a menu and a grid. The
 * first half looks at the returned state and message and at the rows left in the file. The second
 * half checks that the window shows those messages, asks before erasing, and brings its grid and
 * text box up to date. Cards are put in the file before the window is built, because the list is
 * expected to be there on opening.
 */
#include "test_cartao_apoio.h"

#include "sale/cartao.h"

#include <QApplication>
#include <QMenuBar>

using namespace ApoioCartao;
using Estado = ResultadoCartao::Estado;

namespace {

// Joins number and situation as "number|situation", in the order of saving, so one comparison
// covers the row count, the spelling and the situation.
QStringList CartoesGravados()
{
    QStringList l;
    for (const auto &linha : Linhas(Arquivo::Cartao, QStringLiteral("SELECT A1, A2 FROM a1 ORDER BY rowid")))
        l << linha[0].toString() + QLatin1Char('|') + linha[1].toString();
    return l;
}

}

TEST_F(ProgramaTeste, GravaCartao_NumeroNovoEntraLivreComoDigitado)
{
    // The mix of capitals and small letters must survive, and a new card starts as LIVRE.
    EXPECT_EQ(GravaCartao(QStringLiteral("Ab12")).estado, Estado::Feito);
    EXPECT_EQ(CartoesGravados(), QStringList{QStringLiteral("Ab12|LIVRE")});
}

TEST_F(ProgramaTeste, GravaCartao_NumeroVazioRecusado)
{
    const auto r = GravaCartao(QString());
    EXPECT_EQ(r.estado, Estado::Recusado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Primeiro digite o número."));
    EXPECT_TRUE(CartoesGravados().isEmpty());
}

TEST_F(ProgramaTeste, GravaCartao_MesmoNumeroEmOutraCaixaNaoAcrescentaEGuardaSituacao)
{
    // The accented letter is deliberate: SQLite's own case folding covers just the ASCII letters,
    // so "ã" and "Ã" must be matched by other means. The existing row takes the new spelling and
    // keeps its EM USO, with no second row and no refusal.
    PoeCartao(QStringLiteral("cartão7"), CartaoEmUso);
    EXPECT_EQ(GravaCartao(QStringLiteral("CARTÃO7")).estado, Estado::Feito);
    EXPECT_EQ(CartoesGravados(), QStringList{QStringLiteral("CARTÃO7|EM USO")});
}

TEST_F(ProgramaTeste, ListaCartoes_OrdemDeTexto)
{
    // Saved out of order on purpose. Numbers are compared as text, so "10" comes before "2", and
    // digits come before letters.
    for (const char *n : {"2", "10", "b", "A", "1"})
        PoeCartao(QString::fromLatin1(n), CartaoLivre);
    EXPECT_EQ(ListaCartoes().value(),
              (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("A"),
                           QStringLiteral("b")}));
}

TEST_F(ProgramaTeste, ListaCartoesEmUso_SoSituacaoExata)
{
    PoeCartao(QStringLiteral("3"), CartaoEmUso);
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    // The same words in small letters do not count as in use: unlike the card number, the
    // situation is compared exactly. The list comes in text order, 10 before 3, and not in the
    // order of saving.
    PoeCartao(QStringLiteral("2"), QStringLiteral("em uso"));
    PoeCartao(QStringLiteral("10"), CartaoEmUso);
    EXPECT_EQ(ListaCartoesEmUso().value(), (QStringList{QStringLiteral("10"), QStringLiteral("3")}));
}

TEST_F(ProgramaTeste, ApagaCartao_VazioRecusado)
{
    const auto r = ApagaCartao(QString());
    EXPECT_EQ(r.estado, Estado::Recusado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Primeiro selecione o número."));
}

TEST_F(ProgramaTeste, ApagaCartao_SemItensApagaEmQualquerSituacao)
{
    // What blocks the erasing is having items, not the situation: a card marked EM USO but without
    // items can go.
    PoeCartao(QStringLiteral("5"), CartaoEmUso);
    PoeCartao(QStringLiteral("X9"), CartaoLivre);
    EXPECT_EQ(ApagaCartao(QStringLiteral("5")).estado, Estado::Feito);
    // Saved as "X9" and erased as "x9": erasing ignores case just as saving does.
    EXPECT_EQ(ApagaCartao(QStringLiteral("x9")).estado, Estado::Feito);
    EXPECT_TRUE(CartoesGravados().isEmpty());
}

TEST_F(ProgramaTeste, ApagaCartao_ComItensNaoApagaNemTocaOsItens)
{
    PoeCartao(QStringLiteral("7"), CartaoEmUso);
    // The item belongs to the card through its VENDA column, which holds the card number, and
    // lives in another file. After the refusal both files must be as they were.
    PoeItem(QStringLiteral("7"), QStringLiteral("1"), M("1"), QStringLiteral("111"), QStringLiteral("PAO"), M("1"),
            M("1"));
    const auto r = ApagaCartao(QStringLiteral("7"));
    EXPECT_EQ(r.estado, Estado::Recusado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Este cartão possui itens lançados e não pode ser apagado."));
    EXPECT_EQ(CartoesGravados(), QStringList{QStringLiteral("7|EM USO")});
    EXPECT_EQ(Conta(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1")), 1);
}

TEST_F(ProgramaTeste, ApagaCartao_NumeroNaoCadastradoNaoFazNada)
{
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    const auto r = ApagaCartao(QStringLiteral("2"));
    // Nothing to erase is a state of its own, apart from Recusado, and brings no message for the
    // window to show.
    EXPECT_EQ(r.estado, Estado::Nada);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(CartoesGravados(), QStringList{QStringLiteral("1|LIVRE")});
}

// --- A janela ---------------------------------------------------------------------

namespace {

// Reads the first column from top to bottom, and needs an item in each of its cells.
QStringList NumerosDaLista(const cartao &j)
{
    QStringList l;
    for (int r = 0; r < j.Grid1->rowCount(); ++r)
        l << j.Grid1->item(r, 0)->text();
    return l;
}

// Finds a menu entry by its exact text, including the two spaces that end some of them. It returns
// null when there is no match, and the callers use the result directly, so the texts here must
// follow the menu.
QAction *Menu(const cartao &j, const char *texto)
{
    for (QAction *a : j.menu->actions())
        if (a->text() == QString::fromUtf8(texto))
            return a;
    return nullptr;
}

}

TEST_F(ProgramaTeste, JanelaCartao_AbreComAListaEMenuDoCadastro)
{
    PoeCartao(QStringLiteral("2"), CartaoLivre);
    PoeCartao(QStringLiteral("10"), CartaoEmUso);
    // Built after the two cards were saved: the grid is already filled when the constructor ends,
    // in the same text order as ListaCartoes.
    cartao j;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Cartões de Atendimento"));
    EXPECT_EQ(NumerosDaLista(j), (QStringList{QStringLiteral("10"), QStringLiteral("2")}));
    QStringList menus;
    for (QAction *a : j.menu->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Grava  "), QStringLiteral("Novo  "), QStringLiteral("Apaga  "),
                                  QStringLiteral("Volta")}));
}

TEST_F(ProgramaTeste, JanelaCartao_GravaPeloBotaoListaELimpaACaixa)
{
    cartao j;
    j.A1->setText(QStringLiteral("44"));
    j.botaoGrava->click();
    // A successful save speaks through the window alone: the number appears in the list, the box
    // is emptied for the next one, and no message is shown.
    EXPECT_EQ(NumerosDaLista(j), QStringList{QStringLiteral("44")});
    EXPECT_TRUE(j.A1->text().isEmpty());
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(ProgramaTeste, JanelaCartao_GravaVazioAvisa)
{
    cartao j;
    // The same action as the button, this time reached through the menu. The refusal from
    // GravaCartao becomes a box with just an OK button, and nothing is saved.
    Menu(j, "Grava  ")->trigger();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Primeiro digite o número.")});
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
    EXPECT_EQ(Conta(Arquivo::Cartao, QStringLiteral("SELECT count(*) FROM a1")), 0);
}

TEST_F(ProgramaTeste, JanelaCartao_DuploCliqueEscolheEApagaConfirmado)
{
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    PoeCartao(QStringLiteral("2"), CartaoLivre);
    cartao j;
    // The signal is emitted directly, with no mouse involved. Row 1 is the second card, so its
    // number "2" goes to the text box, from where the erase button takes it.
    emit j.Grid1->cellDoubleClicked(1, 0);
    EXPECT_EQ(j.A1->text(), QStringLiteral("2"));
    // The answer is prepared before the click, because the question is asked and answered inside
    // it.
    caixas.responderSim();
    j.botaoApaga->click();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Confirma exclusão?")});
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    // After the confirmed erasing the grid has been read again and the box is empty.
    EXPECT_EQ(NumerosDaLista(j), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(j.A1->text().isEmpty());
}

TEST_F(ProgramaTeste, JanelaCartao_ApagaRespondidoNaoGuardaOTextoEALista)
{
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    cartao j;
    j.A1->setText(QStringLiteral("1"));
    // Answering no leaves both the typed number and the list alone, so the user can try again
    // without retyping.
    caixas.responderNao();
    Menu(j, "Apaga  ")->trigger();
    EXPECT_EQ(j.A1->text(), QStringLiteral("1"));
    EXPECT_EQ(NumerosDaLista(j), QStringList{QStringLiteral("1")});
}

TEST_F(ProgramaTeste, JanelaCartao_ApagaCartaoComItensAvisaSemPerguntar)
{
    PoeCartao(QStringLiteral("8"), CartaoEmUso);
    PoeItem(QStringLiteral("8"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("PAO"), M("1"),
            M("1"));
    cartao j;
    j.A1->setText(QStringLiteral("8"));
    // No answer is prepared because none should be needed: the check for items comes before the
    // question. The single box in textos() proves that "Confirma exclusão?" was never shown.
    j.botaoApaga->click();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Este cartão possui itens lançados e não pode ser apagado.")});
    EXPECT_EQ(NumerosDaLista(j), QStringList{QStringLiteral("8")});
    // After a refusal the number stays in the box, unlike after a successful erasing.
    EXPECT_EQ(j.A1->text(), QStringLiteral("8"));
}

TEST_F(ProgramaTeste, JanelaCartao_ApagaVazioAvisa)
{
    cartao j;
    // An empty box brings the warning to select a number, again with no question before it.
    j.botaoApaga->click();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Primeiro selecione o número.")});
}

TEST_F(ProgramaTeste, JanelaCartao_ListaEmFaixas)
{
    // Three rows are the fewest that show the pattern repeating: white, cyan, white again.
    for (const char *n : {"1", "2", "3"})
        PoeCartao(QString::fromLatin1(n), CartaoLivre);
    cartao j;
    EXPECT_EQ(j.Grid1->item(0, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(j.Grid1->item(1, 0)->background().color(), QColor(0, 255, 255));
    EXPECT_EQ(j.Grid1->item(2, 0)->background().color(), QColor(Qt::white));
}
