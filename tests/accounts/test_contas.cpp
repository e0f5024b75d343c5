/*
 * Exercises the accounts window the way a user would: by focus moves, typed keys, button clicks
 * and menu actions. The fixture seeds customers, a supplier and the company name. A test then adds
 * the rows it needs and calls abre(), because the window reads its lists while it opens. Much of
 * the window's work hangs on leaving a field, so the order of the focus moves is part of each
 * scenario. Results are read back from the widgets, from the message boxes recorded in caixas, and
 * from the database files.
 */
#include "../admin/teclas.h"
#include "contas_teste.h"
#include "fixture.h"

#include "account_reports/impecon.h"
#include "accounts/buscon.h"
#include "accounts/contas.h"
#include "common/calendario.h"
#include "common/registro_janelas.h"
#include "common/tela.h"

#include <QHeaderView>

namespace {

// Must be the same day that the program under test takes as today: a fresh window is expected to
// show it as 05/03/2024, and today's list is chosen by it.
const QDate Hoje(2024, 3, 5);

// Clearing comes first because the fields open with content, such as 0,00 or today's date, that
// would mix with the typed text. Focus stays in the field afterwards, so whatever the window does
// on leaving it has not run until the test moves on.
void Preenche(QLineEdit *c, const QString &texto)
{
    Foca(c);
    c->clear();
    Digita(c, texto);
}

// The people are chosen so that the two sources cannot be confused: Ana and Zilda are customers,
// Moinho Sul is the one supplier. A test can tell from the names alone which file filled the D9
// list.
class JanelaContas : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Banco c = AbreArquivo(Arquivo::Cada);
        // Zilda goes in before Ana, so a list showing Ana first proves sorting by name and not
        // insertion or code order.
        ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('1', 'Zilda'), ('2', 'Ana')")));
        Banco f = AbreArquivo(Arquivo::Cadafor);
        // The table is called Cada here as well; what separates suppliers from customers is the
        // file opened, not the table name.
        ASSERT_TRUE(f.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('1', 'Moinho Sul')")));
        Banco e = AbreArquivo(Arquivo::C15);
        // An UPDATE changes existing rows only, so the company row has to be in place by now,
        // which is why the base SetUp runs first.
        ASSERT_TRUE(e.executa(QStringLiteral("UPDATE C15 SET NOME = 'PADARIA MODELO'")));
    }
    // Call it after the test has written its rows and names, since lists loaded at opening would
    // miss later ones. It ends with focus on D1, the starting point the Enter and focus sequences
    // count on.
    void abre()
    {
        j = std::make_unique<Contas>();
        j->show();
        QApplication::processEvents();
        Foca(j->D1);
    }
    // Null until abre() runs, so a test that touches j earlier would dereference a null pointer.
    std::unique_ptr<Contas> j;
};

}

TEST_F(JanelaContas, AberturaComPagarDatasDeHojeValoresZeroEListaVazia)
{
    PoeNomes(Arquivo::C8, "A1", {"Luz", "Aluguel"});
    PoeNomes(Arquivo::C7, "A1", {"Boleto"});
    PoeNomes(Arquivo::C6, "A1", {"Despesas"});
    // An open account due today exists on purpose: the empty grid checked below then means the
    // list has not been loaded yet, not that there was nothing to show.
    PoeConta("000001", Pagar, Hoje, Reais(1000));
    // Switched on beforehand so that the later check proves that opening the window turns it off.
    Ampulheta::liga();
    abre();
    EXPECT_EQ(j->windowTitle(), "Contas a pagar e receber");
    EXPECT_FALSE(Ampulheta::ligada());
    EXPECT_EQ(Itens(j->D1), QStringList({"Pagar", "Receber"}));
    EXPECT_EQ(j->D1->currentText(), "Pagar");
    EXPECT_EQ(j->D2->text(), "05/03/2024");
    EXPECT_EQ(j->D3->text(), "05/03/2024");
    EXPECT_EQ(j->D5->text(), "0,00");
    EXPECT_EQ(j->D11->text(), "0,00");
    EXPECT_EQ(j->NOME->text(), "PADARIA MODELO");
    // Customers are offered at opening even though the operation is Pagar; the suppliers replace
    // them once D9 gets the focus.
    EXPECT_EQ(Itens(j->D9), QStringList({"Ana", "Zilda"}));
    EXPECT_EQ(Itens(j->D6), QStringList({"Aluguel", "Luz"}));
    EXPECT_EQ(Itens(j->D7), QStringList({"Boleto"}));
    EXPECT_EQ(Itens(j->D8), QStringList({"Despesas"}));
    EXPECT_EQ(j->D6->currentText(), "");
    EXPECT_EQ(Cabecalho(j->Grid1),
              QStringList({"Venc.", "NºDoc.", "Valor", "Tipo", "Histórico", "Cliente", "Plano", "Controle"}));
    EXPECT_EQ(j->Grid1->rowCount(), 0) << "a lista espera a saída de D1";
    EXPECT_TRUE(j->D1->hasFocus());
    EXPECT_EQ(j->BARRA->text(), QStringLiteral(" INICIE SELECIONANDO A OPÇÃO PAGAR OU RECEBER E TECLE [ENTER]."));
    EXPECT_EQ(CorParaVB(j->D1->palette().color(QPalette::Base)), 0x00C0FFFFu);
    EXPECT_EQ(j->NN->text(), "");
}

// The name is noted before Enter is sent, so the list holds the ten stops in order and Command16
// is the eleventh. The second and third stops have an empty object name, so the check there shows
// that they were visited but not which widget they were. D7 coming before D6 is the intended
// order.
TEST_F(JanelaContas, EnterSegueAOrdemComOTipoAntesDoHistorico)
{
    abre();
    QStringList ordem;
    for (int i = 0; i < 10; ++i) {
        ordem << QApplication::focusWidget()->objectName();
        Enter(QApplication::focusWidget());
    }
    EXPECT_EQ(ordem, QStringList({"D1", "", "", "D4", "D5", "D7", "D6", "D8", "D9", "D10"}));
    EXPECT_EQ(QApplication::focusWidget(), j->Command16);
}

TEST_F(JanelaContas, GravaPelosCamposEBotaoELimpaATela)
{
    PoeNomes(Arquivo::C8, "A1", {"Luz"});
    abre();
    Enter(j->D1);
    Preenche(j->D2, "01032024");
    Preenche(j->D3, "20032024");
    Preenche(j->D4, "NF-9");
    // The value changes in two stages: typing 1234.5 shows 1234,5 at once, and leaving the field
    // formats it as 1.234,50. It is stored as Reais(123450), so Reais counts in cents.
    Preenche(j->D5, "1234.5");
    EXPECT_EQ(j->D5->text(), "1234,5") << "o ponto vira vírgula";
    Enter(j->D5);
    EXPECT_EQ(j->D5->text(), "1.234,50");
    Foca(j->D7);
    j->D7->setEditText(QStringLiteral("Boleto novo"));
    Foca(j->D6);
    // A lowercase l is enough to find Luz, so completion ignores case.
    Digita(j->D6, "l");
    EXPECT_EQ(j->D6->currentText(), "Luz") << "completa pela lista";
    Foca(j->D8);
    j->D8->setEditText(QStringLiteral("Plano digitado"));
    Foca(j->D9);
    // Opening had loaded Ana and Zilda. Getting the focus with Pagar selected and the field empty
    // swaps them for the supplier.
    EXPECT_EQ(Itens(j->D9), QStringList({"Moinho Sul"})) << "Pagar oferece os fornecedores";
    j->D9->setEditText(QStringLiteral("Moinho Sul"));
    Preenche(j->D10, "3222-0000");
    Foca(j->Command16);
    j->Command16->click();

    EXPECT_EQ(caixas.textos(), QStringList({"Inclusão realizada com sucesso."}));
    const Conta c = *ContaPorCodigo("000001");
    EXPECT_EQ(c.d1, Pagar);
    EXPECT_EQ(c.d2, QDate(2024, 3, 1));
    EXPECT_EQ(c.d3, QDate(2024, 3, 20));
    EXPECT_EQ(c.d4, "NF-9");
    EXPECT_EQ(c.d5, Reais(123450));
    EXPECT_EQ(c.d6, "Luz");
    EXPECT_EQ(c.d7, "Boleto novo");
    EXPECT_EQ(c.d8, "Plano digitado");
    EXPECT_EQ(c.d9, "Moinho Sul");
    EXPECT_EQ(c.d10, "3222-0000");
    EXPECT_EQ(c.nome, "PADARIA MODELO");
    EXPECT_EQ(c.bx, "A");
    // One save writes to two files: the account itself and one row in Dt.
    EXPECT_EQ(Conta1("SELECT count(*) FROM Dt", {}, Arquivo::Dt), 1);

    QApplication::processEvents();
    EXPECT_EQ(j->NN->text(), "");
    EXPECT_EQ(j->D2->text(), "05/03/2024");
    EXPECT_EQ(j->D3->text(), "05/03/2024");
    EXPECT_EQ(j->D4->text(), "");
    EXPECT_EQ(j->D5->text(), "0,00");
    for (QComboBox *l : {j->D6, j->D7, j->D8, j->D9})
        EXPECT_EQ(l->currentText(), "");
    // Clearing the screen empties the text of the combos but keeps their entries, so the next
    // account can be entered without reloading the lists.
    EXPECT_EQ(Itens(j->D6), QStringList({"Luz"})) << "as listas ficam";
    EXPECT_EQ(j->D10->text(), "");
    EXPECT_EQ(j->D1->currentText(), "Pagar");
    EXPECT_TRUE(j->D1->hasFocus());

    // A segunda, da tela limpa, recebe o código seguinte.
    j->D6->setEditText(QStringLiteral("Luz"));
    // Saved with the value left at 0,00, which shows that history is required while a zero value
    // is accepted.
    j->Command16->click();
    EXPECT_EQ(ContaPorCodigo("000002")->d5, Moeda());
}

TEST_F(JanelaContas, HistoricoVazioAvisaEVoltaAoCampoSemGravar)
{
    abre();
    j->Command16->click();
    EXPECT_EQ(caixas.textos(), QStringList({"O campo [Histórico], não pode ficar em branco."}));
    EXPECT_EQ(caixas.caixas.first().titulo, Mensagens::TituloPrograma) << "sem título próprio";
    EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Nenhum);
    EXPECT_TRUE(j->D6->hasFocus());
    // The count has to come from the accounts file: the customer file also has a Cada table, and
    // that one holds two rows from SetUp.
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 0);
}

// The two dates are corrected at different moments. D2 receives 30 February and is replaced by
// today when focus leaves it. D3 is set by code while focus is on D4, so its own leaving step does
// not run and the save itself must fall back to today. The three values cover an impossible day,
// an incomplete date and an empty field.
TEST_F(JanelaContas, VencimentoVazioOuImpossivelGravaHojeEmissaoImpossivelViraHojeAoSair)
{
    abre();
    for (const QString &digitado : {QStringLiteral("31022024"), QStringLiteral("1203"), QString()}) {
        // Recorded boxes pile up across the rounds; without this the second round would see two
        // messages.
        caixas.caixas.clear();
        Preenche(j->D2, "30022024");
        Foca(j->D4);
        EXPECT_EQ(j->D2->text(), "05/03/2024");
        j->D3->setText(digitado);
        j->D6->setEditText(QStringLiteral("Luz"));
        j->Command16->click();
        EXPECT_EQ(caixas.textos(), QStringList({"Inclusão realizada com sucesso."}));
    }
    // Dates are stored as year-month-day text, unlike the day/month/year shown on screen. Three
    // matches means that every round fell back to today in both columns.
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada WHERE D3 = '2024-03-05' AND D2 = '2024-03-05'"), 3);
}

TEST_F(JanelaContas, MenuGravaConcluiOCampoComFoco)
{
    abre();
    j->D6->setEditText(QStringLiteral("Luz"));
    Preenche(j->D5, "");
    QAction *grava = j->menu->actions().at(0);
    EXPECT_EQ(grava->text(), "Grava ");
    // Triggering an action from code does not move the focus, so D5 is still being edited and
    // empty. The save has to finish that field first, which turns it into zero.
    grava->trigger();
    EXPECT_EQ(ContaPorCodigo("000001")->d5, Moeda()) << "o valor vazio virou 0,00 antes de gravar";
    QStringList menus;
    for (QAction *a : j->menu->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"Grava ", "Limpa  ", "Relança", "Carteira", "Pesquisa", "Relatórios", "Volta"}));
}

TEST_F(JanelaContas, ListaDeHojeDaOperacaoComTotalRefeitaAoSairDeD1)
{
    // After the status, the arguments give person, plan, document, two unused here, history and
    // type. The grid shows them in another order, with type and history ahead of person and plan.
    PoeConta("000001", Pagar, Hoje, Reais(1000), Aberta, "Moinho", "Despesas", "NF-1", {}, {}, "Farinha", "Boleto");
    PoeConta("000002", Receber, Hoje, Reais(700));
    PoeConta("000003", Pagar, Hoje, Reais(50), Baixada);
    PoeConta("000004", Pagar, Hoje.addDays(1), Reais(60));
    // Of the five accounts, 000002 is of the other operation, 000003 is settled and 000004 is due
    // tomorrow. That leaves 000001 and 000005, and 10,00 + 2,50 gives the total of 12,50.
    PoeConta("000005", Pagar, Hoje, Reais(250));
    abre();
    EXPECT_EQ(j->Grid1->rowCount(), 0);
    Enter(j->D1);
    ASSERT_EQ(j->Grid1->rowCount(), 2);
    EXPECT_EQ(Linha(j->Grid1, 0),
              QStringList({"05/03/2024", "NF-1", "10,00", "Boleto", "Farinha", "Moinho", "Despesas", "000001"}));
    EXPECT_EQ(Linha(j->Grid1, 1).last(), "000005");
    EXPECT_EQ(j->D11->text(), "12,50");
    EXPECT_EQ(CorParaVB(j->D1->palette().color(QPalette::Base)), 0x00FFFFFFu);

    Foca(j->D1);
    // Changing the selection is followed by Enter because the list is rebuilt on leaving D1.
    j->D1->setCurrentIndex(1);
    Enter(j->D1);
    ASSERT_EQ(j->Grid1->rowCount(), 1);
    EXPECT_EQ(Linha(j->Grid1, 0).last(), "000002");
    EXPECT_EQ(j->D11->text(), "7,00");
}

TEST_F(JanelaContas, DepoisDeGravarTotalZeradoEListaAteNovaSaidaDeD1)
{
    PoeConta("000001", Pagar, Hoje, Reais(1000));
    abre();
    Enter(j->D1);
    j->D6->setEditText(QStringLiteral("Luz"));
    j->Command16->click();
    EXPECT_EQ(j->D11->text(), "0,00");
    EXPECT_EQ(j->Grid1->rowCount(), 1) << "a lista fica até ser refeita";
    // Saving put the focus back on D1, so Enter leaves it again and the list is rebuilt. The new
    // account has value zero, so there are two rows but the total is still 10,00.
    Enter(j->D1);
    EXPECT_EQ(j->Grid1->rowCount(), 2) << "a conta gravada vence hoje";
    EXPECT_EQ(j->D11->text(), "10,00");
}

TEST_F(JanelaContas, ListaDePessoasSegueAOperacaoQuandoOCampoEstaVazio)
{
    abre();
    Foca(j->D9);
    EXPECT_EQ(Itens(j->D9), QStringList({"Moinho Sul"}));
    EXPECT_EQ(j->BARRA->text(), QStringLiteral(" CLIQUE NO BOTÃO [PESQUISA], E SELECIONE O CLIENTE."));
    Foca(j->D1);
    j->D1->setCurrentIndex(1);
    Foca(j->D9);
    EXPECT_EQ(Itens(j->D9), QStringList({"Ana", "Zilda"}));
    j->D9->setEditText(QStringLiteral("Ana"));
    Foca(j->D1);
    j->D1->setCurrentIndex(0);
    Foca(j->D9);
    // The operation is back to Pagar, yet the customers remain: the list is chosen again on focus
    // only while the field is empty, so a name already entered is not left without its list.
    EXPECT_EQ(Itens(j->D9), QStringList({"Ana", "Zilda"})) << "um nome no campo guarda a lista";
}

TEST_F(JanelaContas, CarregaPeloCodigoECarregadaNaoGravaDeNovo)
{
    PoeConta("000007", Receber, QDate(2024, 4, 1), Reais(150), Aberta, "Ana", "Vendas", "D-7", {}, {}, "Fiado", "Carnê");
    abre();
    Foca(j->NN);
    // The account is looked up on leaving NN, after the typed 7 has been padded to the six digits
    // used as key, 000007.
    Digita(j->NN, "7");
    Foca(j->Grid1);
    EXPECT_EQ(j->NN->text(), "000007");
    EXPECT_EQ(j->D1->currentText(), "Receber");
    EXPECT_EQ(j->D3->text(), "01/04/2024");
    EXPECT_EQ(j->D4->text(), "D-7");
    EXPECT_EQ(j->D5->text(), "1,50");
    EXPECT_EQ(j->D6->currentText(), "Fiado");
    EXPECT_EQ(j->D7->currentText(), "Carnê");
    EXPECT_EQ(j->D8->currentText(), "Vendas");
    EXPECT_EQ(j->D9->currentText(), "Ana");

    j->Command16->click();
    EXPECT_EQ(caixas.textos(), QStringList({"Este lançamento já foi incluido, [Verifique]."}));
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 1);
    EXPECT_EQ(j->D4->text(), "D-7") << "os campos ficam";

    // Um código que não existe não muda nada e não diz nada.
    Foca(j->NN);
    j->NN->setText(QStringLiteral("99"));
    Foca(j->Grid1);
    EXPECT_EQ(j->NN->text(), "000099");
    EXPECT_EQ(j->D4->text(), "D-7");
    // The one box is the earlier refusal to save twice; looking up 000099 added none.
    EXPECT_EQ(caixas.caixas.size(), 1);
}

TEST_F(JanelaContas, RelancaNoArquivoVazioDaPrimeiroCodigoEAvisa)
{
    abre();
    // With no account to copy, the code starts at 000001 and the usual message still appears.
    j->Command8->click();
    EXPECT_EQ(j->NN->text(), "000001");
    EXPECT_EQ(caixas.textos(), QStringList({"Conta relançada, digite o novo vencimento e inclua."}));
    EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Nenhum);
    EXPECT_TRUE(j->D3->hasFocus());
}

TEST_F(JanelaContas, RelancaTrazAUltimaContaEGravaComOutroCodigoEVencimento)
{
    PoeConta("000001", Pagar, QDate(2024, 2, 1), Reais(10));
    PoeConta("000002", Pagar, QDate(2024, 3, 10), Reais(8990), Aberta, "Moinho", "Despesas", "NF-2", {}, {}, "Farinha");
    abre();
    j->Command8->click();
    // The next code comes from the last stored account, and pressing the button stores nothing.
    // Both presses therefore copy 000002 and propose 000003.
    j->Command8->click();
    EXPECT_EQ(j->NN->text(), "000003") << "duas vezes seguidas, o mesmo próximo código";
    EXPECT_EQ(j->D3->text(), "10/03/2024");
    EXPECT_EQ(j->D5->text(), "89,90");
    EXPECT_EQ(j->D6->currentText(), "Farinha");
    Preenche(j->D3, "10042024");
    // Accepted, unlike a save after loading an account by its code, because 000003 is not in the
    // file yet.
    j->Command16->click();
    const Conta c = *ContaPorCodigo("000003");
    EXPECT_EQ(c.d3, QDate(2024, 4, 10));
    EXPECT_EQ(c.d5, Reais(8990));
    EXPECT_EQ(c.d9, "Moinho");
    EXPECT_EQ(c.bx, "A");
}

TEST_F(JanelaContas, RelancaComArquivoTravadoPedeParaRepetir)
{
    PoeConta("000001", Pagar, Hoje, Reais(10));
    abre();
    Banco outro = AbreArquivo(Arquivo::Contas);
    // Taken after the window has opened, so the lock meets the button's work and not the initial
    // loading. It is held by a second connection for as long as the click lasts.
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN EXCLUSIVE")));
    j->Command8->click();
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(caixas.textos(), QStringList({"Favor repetir a operação."}));
    EXPECT_EQ(j->NN->text(), "");
    EXPECT_FALSE(Ampulheta::ligada());
}

// O arquivo das contas danificado não se conserta repetindo: a mensagem o nomeia.
TEST_F(JanelaContas, RelancaComArquivoDanificadoNomeiaOArquivo)
{
    abre();
    // Damaged after opening, so that the message comes from the button and not from the window's
    // start.
    danifica(Arquivo::Contas);
    j->Command8->click();
    EXPECT_EQ(caixas.textos(), QStringList({"Operação não realizada.\nArquivo com problema: Contas.Mdb"}));
    EXPECT_EQ(j->NN->text(), "");
    EXPECT_FALSE(Ampulheta::ligada());
}

TEST_F(JanelaContas, CalendarioPoeADataAceitaNoVencimento)
{
    abre();
    // The handler has to be registered before the click, because the click does not return until
    // the dialog closes. Right moves from the 5th to the 6th and Return accepts it.
    janelas.aoAbrir("Cale", [](QDialog &d) {
        auto &c = static_cast<Cale &>(d);
        EXPECT_EQ(c.windowTitle(), "Data Vencimento");
        EXPECT_EQ(c.dataAtual(), QDate(2024, 3, 5));
        Tecla(c.picMonth, Qt::Key_Right);
        Tecla(c.picMonth, Qt::Key_Return, QStringLiteral("\r"));
    });
    j->Command3->click();
    EXPECT_EQ(j->D3->text(), "06/03/2024");
    EXPECT_EQ(j->focusWidget(), j->D3);

    // Cancelling must leave the date accepted earlier, 06/03/2024, untouched.
    janelas.aoAbrir("Cale", [](QDialog &d) { d.reject(); });
    Foca(j->D4);
    j->Command3->click();
    EXPECT_EQ(j->D3->text(), "06/03/2024");
}

TEST_F(JanelaContas, BotoesAbremAsJanelasDaCarteiraPesquisaERelatorios)
{
    abre();
    // Cart and Impecon have nothing registered under their names here, so each opens as a plain
    // QDialog with the name as its title. That is why the handler is set for QDialog.
    janelas.aoAbrir("QDialog", [](QDialog &d) { EXPECT_EQ(d.windowTitle(), "Cart"); });
    j->Command24->click();
    janelas.aoAbrir("BUSCON", [](QDialog &d) { static_cast<BUSCON &>(d).SSCommand5->click(); });
    Foca(j->D4);
    j->Command23->click();
    // Sem gerenciador de janelas a janela não volta a ser a ativa: o foco fica marcado nela.
    EXPECT_EQ(j->focusWidget(), j->D1) << "\"&Volta\" da busca devolve o foco à operação";
    janelas.aoAbrir("QDialog", [](QDialog &d) { EXPECT_EQ(d.windowTitle(), "Impecon"); });
    j->Command7->click();
    EXPECT_EQ(janelas.abertas, QStringList({"QDialog", "BUSCON", "QDialog"}));
    EXPECT_FALSE(Ampulheta::ligada());
}

// O menu de relatórios devolve o foco à operação só quando sai por "&Volta".
TEST_F(JanelaContas, RelatoriosFechadosPelaCaixaDeFecharDeixamOFocoOndeEstava)
{
    // With a builder registered under this name, the button opens the real reports window instead
    // of the plain dialog seen in the previous test.
    RegistroJanelas::registra(QStringLiteral("Impecon"), [](QWidget *p) { AbreRelatoriosContas(p); });
    abre();
    const struct {
        bool pelaVolta;
        QWidget *foco;
    } casos[] = {{false, j->Command7}, {true, j->D1}};
    for (const auto &c : casos) {
        Foca(j->Command7);
        janelas.aoAbrir("Impecon", [&](QDialog &d) {
            auto &menu = static_cast<Impecon &>(d);
            menu.Combo1->hidePopup();
            if (c.pelaVolta)
                menu.SSCommand5->click();
            else
                d.reject();
        });
        j->Command7->click();
        QApplication::processEvents();
        EXPECT_EQ(j->focusWidget(), c.foco) << (c.pelaVolta ? "Volta" : "caixa de fechar");
    }
    // The registry is reached by static calls and outlives this window, so the entry is emptied
    // for tests that expect the plain dialog.
    RegistroJanelas::registra(QStringLiteral("Impecon"), {});
}

TEST_F(JanelaContas, VoltaFechaSemGravar)
{
    abre();
    // History is the field a save insists on; with it filled, the empty table shows that closing
    // really does not save.
    j->D6->setEditText(QStringLiteral("Luz"));
    j->Command2->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 0);
}

TEST_F(JanelaContas, ValoresEDatasDaListaDeHojeNaoAparecemCortados)
{
    const QString nome(60, QLatin1Char('M'));
    // The amount is 999.999.999,99, wide enough to test the value column. Columns 0, 2 and 7 are
    // due date, value and code, which must fit their text; the sixty-letter name in column 5 keeps
    // a fixed width instead.
    PoeConta("000001", Receber, Hoje, Reais(99999999999), Aberta, nome, {}, "DOC-RECEBER-123");
    abre();
    Foca(j->D1);
    j->D1->setCurrentIndex(1);
    Enter(j->D1);
    ASSERT_EQ(j->Grid1->rowCount(), 1);
    QApplication::processEvents();
    for (int coluna : {0, 2, 7}) {
        const QModelIndex i = j->Grid1->model()->index(0, coluna);
        EXPECT_GE(j->Grid1->columnWidth(coluna), j->Grid1->sizeHintForIndex(i).width())
            << i.data().toString().toStdString();
    }
    EXPECT_EQ(j->Grid1->columnWidth(5), Twips(2800)) << "o nome comprido pode aparecer cortado";
}
