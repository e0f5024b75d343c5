/*
 * Drives the bxx window through its real widgets, found by object name, and checks the stored
 * accounts, the cash entries and the message boxes after each action. The window receives a
 * pointer to a BuscaFalsa and refreshes it after a successful settlement, change or deletion; a
 * refused, failed or cancelled action leaves the "velha" row in place. abre must run before caixa,
 * lista or clica, because they search inside the current window. The last tests cover opening
 * through AbreLiquidacao, a failing write, the width of the operation box and the precision of
 * money.
 */
#include "fixture.h"

#include "../admin/teclas.h"
#include "apoio_liquidacao.h"
#include "busca_falsa.h"
#include "common/figura.h"
#include "common/tela.h"
#include "settlement/bxx.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>

namespace {

class JanelaBaixa : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        for (const char *plano : {"Insumos", "Aluguel"})
            Insere(Arquivo::C6, "A1", {{"A1", plano}});
        // 000003 fell due on 24/02, which is 10 days before the 05/03/2024 these tests see as
        // today (5 days to 29/02, then 5 more). The late-payment figures below rest on that.
        GravaConta("000003", "Pagar", "2024-02-24", "100");
        GravaConta("000004", "Pagar", "2024-03-01", "40", "LUZ");
        // The range covers both accounts, so a row missing after a refresh is missing because of
        // its status or type and not its date.
        busca.a2 = "01/01/2024";
        busca.A3 = "31/03/2024";
    }
    void TearDown() override
    {
        // The window goes before the base class tears down what it set up, and while the search it
        // points to still exists.
        janela.reset();
        ProgramaTeste::TearDown();
    }

    bxx &abre(const QString &codigo)
    {
        // The new window is built before the assignment destroys the previous one, so a test that
        // needs the old one gone first calls janela.reset() itself.
        janela = std::make_unique<bxx>(codigo, &busca);
        MostraAtiva(*janela);
        return *janela;
    }
    QLineEdit *caixa(const char *nome) const { return janela->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    QComboBox *lista(const char *nome) const { return janela->findChild<QComboBox *>(QString::fromLatin1(nome)); }
    void clica(const char *nome)
    {
        auto *b = janela->findChild<QAbstractButton *>(QString::fromLatin1(nome));
        // click() alone doesn't move the focus. Setting it first makes the field being edited lose
        // focus, as with a real mouse click, so its leave handling runs before the button acts.
        b->setFocus(Qt::MouseFocusReason);
        b->click();
        Processa();
    }
    static QString Foco()
    {
        QWidget *w = QApplication::focusWidget();
        // With no focused widget the name is empty, so a comparison fails instead of dereferencing
        // null.
        return w ? w->objectName() : QString();
    }
    void saiPorTab(QWidget *campo)
    {
        Tecla(campo, Qt::Key_Tab);
        Processa();
    }

    // Declared before janela, so it is destroyed after the window that holds its address.
    BuscaFalsa busca;
    std::unique_ptr<bxx> janela;
};

}

TEST_F(JanelaBaixa, AbreComAContaCarregadaEOFocoNaDataDaOperacao)
{
    // Switched on beforehand, so the check after opening proves that the window switches it off.
    Ampulheta::liga();   // a busca deixa a ampulheta ligada
    bxx &j = abre("000003");
    EXPECT_FALSE(Ampulheta::ligada());
    EXPECT_EQ(j.windowTitle(), "Contas");
    EXPECT_EQ(caixa("NN")->text(), "000003");
    EXPECT_EQ(lista("D1")->currentText(), "Pagar");
    EXPECT_EQ(caixa("D2")->text(), "01/02/2024");
    EXPECT_EQ(caixa("D3")->text(), "24/02/2024");
    EXPECT_EQ(caixa("D5")->text(), "100,00");
    EXPECT_EQ(caixa("VP")->text(), "100,00");
    EXPECT_EQ(caixa("G1")->text(), "10");
    EXPECT_EQ(caixa("G2")->text(), "0,00");
    EXPECT_EQ(caixa("PG")->text(), "05/03/2024");
    EXPECT_EQ(lista("D8")->currentText(), "Insumos");
    // The plans were inserted as Insumos, Aluguel, so this order shows that the list is sorted.
    QStringList planos;
    for (int i = 0; i < lista("D8")->count(); ++i)
        planos << lista("D8")->itemText(i);
    EXPECT_EQ(planos, (QStringList{"Aluguel", "Insumos"}));
    EXPECT_EQ(Foco(), "PG");
    EXPECT_EQ(caixa("PG")->palette().color(QPalette::Base), CorVB(0x00C0FFFF));
}

TEST_F(JanelaBaixa, CodigoSemContaDeixaAsCaixasVaziasEOFocoEmNN)
{
    // An unknown code still opens the window; the focus then goes to NN instead of PG.
    abre("000099");
    EXPECT_EQ(Foco(), "NN");
    EXPECT_TRUE(lista("D1")->currentText().isEmpty());
    EXPECT_EQ(caixa("VP")->text(), "0,00");
}

TEST_F(JanelaBaixa, CadaSaidaDaTaxaSomaOsJurosAoValorPago)
{
    // Each exit from the rate applies rate times days to the amount currently in VP, so interest
    // compounds. With 1% and 10 days, 100 gives 10 and VP becomes 110; leaving again gives 11 on
    // 110, and VP becomes 121.
    abre("000003");
    QLineEdit *G2 = caixa("G2");
    Foca(G2);
    Digita(G2, "1");
    saiPorTab(G2);
    // G3 ficou com o foco e mostra o número que guarda.
    EXPECT_EQ(Foco(), "G3");
    EXPECT_EQ(caixa("G3")->text(), "10");
    EXPECT_EQ(caixa("VP")->text(), "110,00");
    // Going back to G2 takes the focus from G3, which then shows two decimals instead of the plain
    // number.
    Foca(G2);
    EXPECT_EQ(caixa("G3")->text(), "10,00");
    saiPorTab(G2);
    EXPECT_EQ(caixa("G3")->text(), "11");
    EXPECT_EQ(caixa("VP")->text(), "121,00");
}

TEST_F(JanelaBaixa, DataDeixadaVaziaViraHoje)
{
    abre("000003");
    QLineEdit *D2 = caixa("D2");
    Foca(D2);
    // Only leaving the field fills the date in, hence the Tab after clearing it.
    D2->clear();
    saiPorTab(D2);
    EXPECT_EQ(D2->text(), "05/03/2024");
}

TEST_F(JanelaBaixa, EnterAndaMenosEmDiasDeAtraso)
{
    // Enter moves on from D4 to D3, but in G1 it leaves the focus where it is.
    abre("000003");
    Foca(caixa("D4"));
    Tecla(caixa("D4"), Qt::Key_Return, "\r");
    Processa();
    EXPECT_EQ(Foco(), "D3");
    Foca(caixa("G1"));
    Tecla(caixa("G1"), Qt::Key_Return, "\r");
    Processa();
    EXPECT_EQ(Foco(), "G1");
}

TEST_F(JanelaBaixa, ConfirmaBaixaRefazABuscaEFecha)
{
    // A successful settlement writes the account and one cash entry, shows the message, refreshes
    // the caller's list and closes as Accepted. The total falls to 40 because only 000004 is still
    // open.
    bxx &j = abre("000003");
    clica("SSCommand4");
    EXPECT_EQ(caixas.textos(), QStringList{"Conta baixada com sucesso."});
    EXPECT_EQ(caixas.caixas[0].titulo, "Orvik");
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(ContaDoCodigo("000003")["BX"], "F");
    EXPECT_EQ(Lancamentos().size(), 1);
    // A busca só lista a conta que ficou em aberto.
    ASSERT_EQ(busca.Grid1.size(), 1);
    EXPECT_EQ(busca.Grid1[0][5], "000004");
    EXPECT_EQ(busca.D11, "40");
    // One row was listed, and that was enough to clear the control.
    EXPECT_TRUE(busca.TEXT1.isEmpty());
}

TEST_F(JanelaBaixa, ContaBaixadaMostraASituacaoERecusaOutraBaixa)
{
    abre("000004");
    EXPECT_EQ(janela->findChild<QLabel *>("Situacao")->text(), "EM ABERTO");
    // The first window is destroyed before 000003 is settled directly, so the second one loads the
    // account already settled.
    janela.reset();
    BaixaAConta(QStringLiteral("000003"), QStringLiteral("100"));
    bxx &j = abre("000003");
    EXPECT_EQ(janela->findChild<QLabel *>("Situacao")->text(), "BAIXADA");
    clica("SSCommand4");
    EXPECT_EQ(caixas.textos(), QStringList{"Esta conta já foi baixada."});
    EXPECT_TRUE(j.isVisible());
    // This single entry comes from BaixaAConta; the refused click added none.
    EXPECT_EQ(Lancamentos().size(), 1);
    EXPECT_EQ(busca.Grid1, QList<QStringList>{{"velha"}});
}

TEST_F(JanelaBaixa, ConfirmaSemHistoricoAvisaEFocaOHistorico)
{
    bxx &j = abre("000003");
    // An empty history stops the settlement before anything is written: the account stays "A", the
    // list isn't refreshed, and the focus lands on the field to fill in.
    lista("D6")->setEditText(QString());
    clica("SSCommand4");
    EXPECT_EQ(caixas.textos(), QStringList{"O campo [Histórico], não pode ficar em branco."});
    Processa();
    EXPECT_EQ(Foco(), "D6");
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(ContaDoCodigo("000003")["BX"], "A");
    EXPECT_EQ(busca.Grid1, QList<QStringList>{{"velha"}});
}

TEST_F(JanelaBaixa, AlteraQueTrocaOTipoTiraAContaDaLista)
{
    // The search lists payables, so turning 000003 into a receivable removes it from the rows
    // although it is still open.
    bxx &j = abre("000003");
    lista("D1")->setEditText("Receber");
    clica("SSCommand1");
    EXPECT_EQ(caixas.textos(), QStringList{"Alteração realizada com sucesso."});
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(ContaDoCodigo("000003")["D1"], "Receber");
    EXPECT_EQ(ContaDoCodigo("000003")["BX"], "A");
    ASSERT_EQ(busca.Grid1.size(), 1);
    EXPECT_EQ(busca.Grid1[0][5], "000004");
    // One remaining row gives one focus request, as in the PorLinha mode of RefazBuscaContas.
    EXPECT_EQ(busca.focosNoControle, 1);
    EXPECT_TRUE(Lancamentos().isEmpty());
}

TEST_F(JanelaBaixa, ApagaRespondidoNaoNadaMuda)
{
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    bxx &j = abre("000003");
    caixas.responderNao();
    clica("SSCommand3");
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, "Deseja realmente apagar está conta?");
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(Contas().size(), 2);
}

TEST_F(JanelaBaixa, ApagaComSimApagaEUltimaListaVaziaDeixaOControle)
{
    // 000004 is removed first, so deleting 000003 leaves nothing to list. Without rows the control
    // isn't cleared and keeps "000123", while the list and total are still reset.
    ASSERT_TRUE(ApagaConta("000004").feito());
    bxx &j = abre("000003");
    caixas.responderSim();
    clica("SSCommand3");
    EXPECT_EQ(caixas.textos(), (QStringList{"Deseja realmente apagar está conta?", "Exclusão realizada com sucesso."}));
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(Contas().isEmpty());
    EXPECT_TRUE(busca.Grid1.isEmpty());
    EXPECT_EQ(busca.D11, "0,00");
    EXPECT_EQ(busca.TEXT1, "000123");
}

TEST_F(JanelaBaixa, ApagaSemContaCarregadaAvisaEFecha)
{
    // The question comes before the check for a loaded account, so two boxes appear. The window
    // closes, yet the list keeps its old row because nothing was deleted.
    bxx &j = abre("000099");
    caixas.responderSim();
    clica("SSCommand3");
    EXPECT_EQ(caixas.textos(), (QStringList{"Deseja realmente apagar está conta?", "Não há lançamento para apagar."}));
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Contas().size(), 2);
    EXPECT_EQ(busca.Grid1, QList<QStringList>{{"velha"}});
}

TEST_F(JanelaBaixa, EscNaoFechaEVoltaFechaSemGravar)
{
    // Escape is ignored here; only SSCommand5 closes without saving, and it returns Rejected.
    bxx &j = abre("000003");
    Tecla(caixa("PG"), Qt::Key_Escape);
    Processa();
    EXPECT_TRUE(j.isVisible());
    clica("SSCommand5");
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Rejected);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(ContaDoCodigo("000003")["BX"], "A");
    EXPECT_EQ(busca.Grid1, QList<QStringList>{{"velha"}});
}

namespace {
// Uma busca de contas que abre a baixa como BUSCON abre.
class BuscaJanela : public QDialog, public BuscaFalsa {};
}

TEST_F(JanelaBaixa, AbreLiquidacaoRefazABuscaQueAAbriu)
{
    // A dialog that is also a search, so the same object serves as the parent window and as the
    // list to refresh.
    BuscaJanela pai;
    pai.a2 = "01/01/2024";
    pai.A3 = "";
    // The callback plays the user while the dialog is open: it checks the loaded code and clicks
    // confirm, which closes the window. It is registered before AbreLiquidacao because the opening
    // is what runs it.
    janelas.aoAbrir("bxx", [](QDialog &d) {
        QApplication::processEvents();
        QApplication::processEvents();
        auto *nn = d.findChild<QLineEdit *>("NN");
        EXPECT_EQ(nn->text(), "000004");
        d.findChild<QAbstractButton *>("SSCommand4")->click();
    });
    AbreLiquidacao("000004", &pai);
    EXPECT_EQ(janelas.abertas, QStringList{"bxx"});
    EXPECT_EQ(ContaDoCodigo("000004")["BX"], "F");
    // The empty end date became today during the refresh, which shows that the parent's own fields
    // were used.
    EXPECT_EQ(pai.A3, "05/03/2024");
    ASSERT_EQ(pai.Grid1.size(), 1);
    EXPECT_EQ(pai.Grid1[0][5], "000003");
}

TEST_F(JanelaBaixa, FalhaNaGravacaoAvisaEDeixaAJanelaAberta)
{
    // Only inserts into the cash file are refused, yet the account stays "A" as well: the
    // settlement is kept whole or not at all. The window stays open for another try.
    RecusaInclusoes(Arquivo::Caixa, "Cada");
    bxx &j = abre("000003");
    clica("SSCommand4");
    EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
    EXPECT_TRUE(j.isVisible());
    EXPECT_FALSE(Ampulheta::ligada());
    EXPECT_EQ(ContaDoCodigo("000003")["BX"], "A");
    EXPECT_EQ(busca.Grid1, QList<QStringList>{{"velha"}});
}

// A operação carregada aparece inteira na caixa estreita: "Receber" não perde a primeira letra.
TEST_F(JanelaBaixa, OperacaoCarregadaApareceInteira)
{
    GravaConta("000005", "Receber", "2024-03-01", "30");
    // Both operation names are measured, each in a freshly opened window, because the longer one
    // decides whether the box is wide enough.
    for (const char *codigo : {"000003", "000005"}) {
        abre(QString::fromLatin1(codigo));
        QLineEdit *operacao = lista("D1")->lineEdit();
        operacao->repaint();
        const QString texto = operacao->displayText();
        ASSERT_FALSE(texto.isEmpty()) << codigo;
        EXPECT_LE(QFontMetrics(operacao->font()).horizontalAdvance(texto), LarguraDoTexto(operacao, operacao->font()))
            << texto.toStdString();
    }
}

// As caixas de dinheiro da baixa guardam quatro casas: mostram duas, gravam as quatro.
TEST_F(JanelaBaixa, ValorDaOperacaoGuardaQuatroCasas)
{
    abre("000003");
    // With Tab as the focus reason, a QLineEdit selects its text, so typing replaces the 100,00
    // instead of adding to it.
    caixa("VP")->setFocus(Qt::TabFocusReason);
    Processa();
    Digita(caixa("VP"), QStringLiteral("100,0055"));
    saiPorTab(caixa("VP"));
    // Only the display is rounded, 100,0055 to 100,01; the account and the cash entry below keep
    // all four decimals.
    EXPECT_EQ(caixa("VP")->text(), "100,01");
    clica("SSCommand4");
    EXPECT_EQ(ContaDoCodigo("000003")["VP"], Dinheiro("100,0055"));
    ASSERT_EQ(Lancamentos().size(), 1);
    EXPECT_EQ(Lancamentos()[0]["A5"], Dinheiro("100,0055"));
}
