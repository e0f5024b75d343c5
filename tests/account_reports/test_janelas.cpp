/*
 * Works the report windows as a user would, with shown windows, focus changes, keys and clicks,
 * and checks what they leave behind. The path goes from the menu Impecon to a filter window by
 * period, plan or client, and from the client window to the search PESIMPE. A window opened by a
 * click is handled by the function given to janelas.aoAbrir before that click, and a question
 * takes the answer queued in caixas beforehand. Results are read from Rela3, from saida and from
 * the widgets themselves.
 */
#include "apoio_contas.h"
#include "../admin/teclas.h"

#include "account_reports/impecon.h"
#include "account_reports/impecon2.h"
#include "account_reports/impecon3.h"
#include "account_reports/impecon4.h"
#include "account_reports/pesimpe.h"
#include "common/tela.h"

#include <QAbstractItemView>
#include <QFile>
#include <QMouseEvent>

#include <functional>

namespace {

// Focus and activation arrive as events, so they are processed before returning; otherwise a test
// could look at the focus before the window has received it.
void MostraAtiva(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
}

// O clique de um botão de figura: toma o foco (o campo deixado faz a sua saída) e age.
void Clica(QPushButton *b)
{
    // In Qt click() does not move the focus by itself. Without this line the box being left would
    // skip its exit step, such as filling in a default date.
    b->setFocus(Qt::MouseFocusReason);
    b->click();
    QApplication::processEvents();
}

// Apaga a caixa com máscara como quem seleciona tudo e tecla Backspace.
void Limpa(QLineEdit *caixa)
{
    caixa->selectAll();
    Tecla(caixa, Qt::Key_Backspace);
}

// Sai de um campo para o próximo, como o Tab.
void Tab(QWidget *campo)
{
    Tecla(campo, Qt::Key_Tab);
    QApplication::processEvents();
}

class JanelasContas : public ContasTeste {
protected:
    // Ampulheta is reached through static calls, so its state outlives the windows; a test that
    // stops halfway could otherwise pass it on, still switched on, to the next one.
    void TearDown() override
    {
        Ampulheta::desliga();
        ContasTeste::TearDown();
    }
    // d3 is stored as both due and issue date, so an account is in or out of a period the same way
    // by either.
    void contaAReceber(const char *d4, const char *d3, const char *d9, const char *d8 = "VENDAS")
    {
        conta({{"D1", "Receber"}, {"BX", "A"}, {"D3", d3}, {"D2", d3}, {"D4", d4}, {"D9", d9}, {"D8", d8},
               {"D5", Valor("10,00")}});
    }
    // Clients live in the Cada table of Arquivo::Cada, not in the table of the same name in
    // Arquivo::Contas that conta fills. The name is a QVariant so that a test can store NULL as
    // well.
    void cliente(const QVariant &nome)
    {
        Banco b = AbreArquivo(Arquivo::Cada);
        ASSERT_TRUE(b.executa("INSERT INTO Cada (A1) VALUES (?)", {nome}));
    }
};

}

TEST_F(JanelasContas, Impecon_ListaAsTrezeEntradasNaOrdemSemEscolha)
{
    Impecon menu;
    EXPECT_EQ(menu.windowTitle(), "Impressão");
    EXPECT_FALSE(menu.Combo1->isEditable());
    EXPECT_EQ(menu.Combo1->currentIndex(), -1);
    QStringList entradas;
    for (int i = 0; i < menu.Combo1->count(); ++i)
        entradas << menu.Combo1->itemText(i);
    EXPECT_EQ(entradas, (QStringList{"CONTAS A PAGAR.", "CONTAS PAGAS.", "CONTAS A RECEBER.",
                                     "CONTAS A RECEBER AGRUPADA POR CLIENTE.", "CONTAS RECEBIDAS.",
                                     "CONTAS A PAGAR POR PLANO DE CONTAS.", "CONTAS A RECEBER POR PLANO DE CONTAS.",
                                     "CONTAS RECEBIDAS POR PLANO DE CONTAS.", "CONTAS PAGAS POR PLANO DE CONTAS.",
                                     "CONTAS A PAGAR POR CLIENTE.", "CONTAS PAGAS POR CLIENTE.",
                                     "CONTAS A RECEBER POR CLIENTE.", "CONTAS RECEBIDAS POR CLIENTE."}));
    // Confirma sem escolha não abre nada nem avisa.
    Clica(menu.Command1);
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(caixas.caixas.isEmpty());
    // Não há botão padrão: Enter na lista com uma escolha não confirma.
    MostraAtiva(menu);
    // The list can be open when the window gets the focus. It is closed first so that Enter
    // reaches the combo box itself and not the open list.
    menu.Combo1->hidePopup();
    menu.Combo1->setCurrentIndex(2);
    Tecla(menu.Combo1, Qt::Key_Return);
    QApplication::processEvents();
    menu.Combo1->hidePopup();
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(JanelasContas, Impecon_CadaEntradaAbreSuaJanelaComOTitulo)
{
    const QList<QPair<QString, QString>> esperado = {
        {"IMPECON2", "RELATÓRIO DE CONTAS A PAGAR"},
        {"IMPECON2", "RELATÓRIO DE CONTAS PAGAS"},
        {"IMPECON2", "RELATÓRIO DE CONTAS A RECEBER"},
        {"IMPECON2", "CONTAS A RECEBER AGRUPADA POR CLIENTE."},
        {"IMPECON2", "RELATÓRIO DE CONTAS RECEBIDAS"},
        {"IMPECON3", "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS"},
        {"IMPECON3", "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS"},
        {"IMPECON3", "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS"},
        {"IMPECON3", "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS"},
        {"IMPECON4", "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE"},
        {"IMPECON4", "RELATÓRIO DE CONTAS PAGAS POR CLIENTE"},
        {"IMPECON4", "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"},
        {"IMPECON4", "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE"},
    };
    Impecon menu;
    MostraAtiva(menu);
    for (int i = 0; i < esperado.size(); ++i) {
        QString titulo;
        // The function runs while the click is still being served, so the title is copied out
        // before reject ends the window. The cast serves all three kinds of window, which share
        // JanelaFiltroConta.
        janelas.aoAbrir(esperado[i].first, [&titulo](QDialog &d) {
            titulo = static_cast<JanelaFiltroConta &>(d).TT->text();
            d.reject();
        });
        menu.Combo1->hidePopup();
        menu.Combo1->setCurrentIndex(i);
        Clica(menu.Command1);
        // Row i of the table is the entry at index i, and each click must add exactly one window.
        ASSERT_EQ(janelas.abertas.size(), i + 1);
        EXPECT_EQ(janelas.abertas.last(), esperado[i].first);
        EXPECT_EQ(titulo, esperado[i].second);
    }
    menu.Combo1->hidePopup();
}

// Index 6, counted from 0, is CONTAS A RECEBER POR PLANO DE CONTAS. The first visit leaves a plan,
// a start date and the second order in the window; the second visit must find none of them, so the
// fields may not survive from one opening to the next.
TEST_F(JanelasContas, Impecon_MesmaEscolhaDuasVezesAbreAJanelaDeNovoDoComeco)
{
    Impecon menu;
    MostraAtiva(menu);
    menu.Combo1->hidePopup();
    menu.Combo1->setCurrentIndex(6);
    janelas.aoAbrir("IMPECON3", [](QDialog &d) {
        auto &j = static_cast<IMPECON3 &>(d);
        j.a1->setEditText("INSUMOS");
        j.a2->setText("01/01/2024");
        j.T2->setChecked(true);
        j.SSCommand5->click();
    });
    Clica(menu.Command1);
    menu.activateWindow();
    QApplication::processEvents();
    // Ao voltar, a lista tem o foco, está aberta e guarda a escolha.
    EXPECT_EQ(menu.focusWidget(), menu.Combo1);
    EXPECT_TRUE(menu.Combo1->view()->isVisible());
    EXPECT_EQ(menu.Combo1->palette().color(QPalette::Base), CorVB(0x00C0FFFF));
    EXPECT_EQ(menu.Combo1->currentIndex(), 6);
    menu.Combo1->hidePopup();
    janelas.aoAbrir("IMPECON3", [](QDialog &d) {
        auto &j = static_cast<IMPECON3 &>(d);
        EXPECT_EQ(j.TT->text(), "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS");
        EXPECT_TRUE(j.a1->currentText().isEmpty());
        EXPECT_EQ(j.a2->text(), "//");
        EXPECT_TRUE(j.T1->isChecked());
        d.reject();
    });
    Clica(menu.Command1);
    EXPECT_EQ(janelas.abertas, (QStringList{"IMPECON3", "IMPECON3"}));
    menu.Combo1->hidePopup();
}

// The two ways out differ: SSCommand5 sends the focus to D1, while reject leaves it on outro. The
// hourglass must already be off when the menu opens, and still be off at the end.
TEST_F(JanelasContas, AbreRelatoriosContas_VoltaPoeOFocoNaListaD1DaJanelaDeContas)
{
    QWidget contas;
    auto *d1 = new QLineEdit(&contas);
    // contas is a plain QWidget here, so the object name is what marks this box as D1.
    d1->setObjectName("D1");
    auto *outro = new QLineEdit(&contas);
    outro->move(0, 40);
    MostraAtiva(contas);
    outro->setFocus();
    janelas.aoAbrir("Impecon", [](QDialog &d) {
        EXPECT_FALSE(Ampulheta::ligada());
        static_cast<Impecon &>(d).Combo1->hidePopup();
        static_cast<Impecon &>(d).SSCommand5->click();
    });
    AbreRelatoriosContas(&contas);
    QApplication::processEvents();
    EXPECT_EQ(contas.focusWidget(), d1);
    // Fechar pela caixa de fechar deixa o foco onde estava.
    outro->setFocus();
    janelas.aoAbrir("Impecon", [](QDialog &d) {
        static_cast<Impecon &>(d).Combo1->hidePopup();
        d.reject();
    });
    AbreRelatoriosContas(&contas);
    EXPECT_EQ(contas.focusWidget(), outro);
    EXPECT_FALSE(Ampulheta::ligada());
}

// Today is 05/03/2024 in these tests. An empty start becomes today on leaving, while an end that
// is no date becomes 30/12/2099: typing 3102 gives 31/02 with no year. R1 is due on the start day
// itself and enters; R2, due one day earlier, does not.
TEST_F(JanelasContas, IMPECON2_AbreComHojeNasCaixasEOrdemDeVencimentoSemTerceiraOrdemVisivel)
{
    IMPECON2 j;
    j.TT->setText("RELATÓRIO DE CONTAS A RECEBER");
    MostraAtiva(j);
    EXPECT_EQ(j.a2->text(), "05/03/2024");
    EXPECT_EQ(j.A3->text(), "05/03/2024");
    EXPECT_TRUE(j.T1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), j.a2);
    // The visible region is tested because isVisible stays true for a widget that its parent's
    // edge cuts off.
    EXPECT_TRUE(j.T3->visibleRegion().isEmpty());
    EXPECT_FALSE(j.T2->visibleRegion().isEmpty());

    // Enter vai à próxima caixa; as caixas deixadas vazias recebem hoje e 30/12/2099.
    Limpa(j.a2);
    Tecla(j.a2, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(j.a2->text(), "05/03/2024");
    EXPECT_EQ(QApplication::focusWidget(), j.A3);
    Limpa(j.A3);
    Digita(j.A3, "3102");
    Tab(j.A3);
    EXPECT_EQ(j.A3->text(), "30/12/2099");
    // A cor das caixas não muda no período.
    EXPECT_EQ(j.a2->palette().color(QPalette::Base), CorVB(0x00FFFFFF));

    contaAReceber("R1", "2024-03-05", "ANA");
    contaAReceber("R2", "2024-03-04", "ANA");
    caixas.responderNao();
    Clica(j.SSCommand7);
    EXPECT_EQ(saida->destinos, QList<Destino>{Destino::Impressora});
    EXPECT_EQ(rela3({"D4", "RELA", "DI", "DF"}),
              (QList<QStringList>{{"R1", "RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO.", "5/03/2024", "30/12/2099"}}));
    EXPECT_TRUE(j.isVisible());
}

// The grouped report asks no question, so no answer is queued and the failure notice is the only
// box. There are no accounts stored, and the print is attempted all the same.
TEST_F(JanelasContas, IMPECON2_FalhaDaImpressaoAvisaEmCaixaSimples)
{
    IMPECON2 j;
    j.TT->setText("CONTAS A RECEBER AGRUPADA POR CLIENTE.");
    MostraAtiva(j);
    saida->falhar = true;
    Clica(j.SSCommand7);
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, "Operação não realizada. Verifique a impressora.");
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_TRUE(j.isVisible());
}

TEST_F(JanelasContas, IMPECON3_ListaDePlanosEmOrdemECaixasVazias)
{
    {
        Banco b = AbreArquivo(Arquivo::C6);
        for (const char *p : {"INSUMOS", "aluguel", "", "DESPESAS FIXAS"})
            ASSERT_TRUE(b.executa("INSERT INTO A1 (A1) VALUES (?)", {QString::fromUtf8(p)}));
    }
    IMPECON3 j;
    j.TT->setText("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS");
    MostraAtiva(j);
    QStringList planos;
    for (int i = 0; i < j.a1->count(); ++i)
        planos << j.a1->itemText(i);
    // The order ignores case; by character code aluguel would come after INSUMOS. The empty plan
    // stored in the file is kept and comes first.
    EXPECT_EQ(planos, (QStringList{"", "aluguel", "DESPESAS FIXAS", "INSUMOS"}));
    EXPECT_TRUE(j.a1->currentText().isEmpty());
    // An empty masked box reads as // because QLineEdit::text leaves out the blank positions and
    // keeps the separators.
    EXPECT_EQ(j.a2->text(), "//");
    EXPECT_EQ(j.A3->text(), "//");
    EXPECT_TRUE(j.T1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), j.a2);
    EXPECT_EQ(j.a2->palette().color(QPalette::Base), CorVB(0x00C0FFFF));
    Tab(j.a2);
    EXPECT_EQ(j.a2->text(), "05/03/2024");
    EXPECT_EQ(j.a2->palette().color(QPalette::Base), CorVB(0x00FFFFFF));
    Tab(j.A3);
    EXPECT_EQ(j.A3->text(), "30/12/2099");
    EXPECT_EQ(QApplication::focusWidget(), j.a1);
    // O plano digitado não se completa com a lista; Enter vai às ordens.
    Digita(j.a1, "d");
    EXPECT_EQ(j.a1->currentText(), "d");
    Tecla(j.a1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), j.T1);
}

// The first print puts R1 in Rela3 and uses up the queued answer. The missing plan has to be
// noticed before the dates are repaired and before Rela3 is emptied: A3 still reads // and R1 is
// still there. The notice is the second box, hence index 1.
TEST_F(JanelasContas, IMPECON3_PlanoVazioSoAvisaENaoTocaEmNada)
{
    contaAReceber("R1", "2024-03-05", "ANA");
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A RECEBER", OrdemConta::Vencimento);
    IMPECON3 j;
    j.TT->setText("RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS");
    MostraAtiva(j);
    j.a2->setText("");
    Clica(j.SSCommand7);
    ASSERT_EQ(caixas.caixas.size(), 2);
    EXPECT_EQ(caixas.caixas[1].texto, "Selecione o Plano de Contas.");
    EXPECT_EQ(caixas.caixas[1].botoes, Mensagens::Botoes::Ok);
    EXPECT_EQ(caixas.caixas[1].icone, Mensagens::Icone::Nenhum);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), j.a1);
    EXPECT_EQ(j.A3->text(), "//");
    EXPECT_EQ(documentos(), QStringList{"R1"});
}

// The focus goes from the start box straight to the button, so the end box is never entered or
// left; its 30/12/2099 comes from the print itself. R2 stays out because its plan is in lower
// case.
TEST_F(JanelasContas, IMPECON3_ImprimeLogoDepoisDoInicioPoeOFimEm2099)
{
    contaAReceber("R1", "2024-03-05", "ANA", "VENDAS");
    contaAReceber("R2", "2024-03-05", "ANA", "vendas");
    IMPECON3 j;
    j.TT->setText("RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS");
    MostraAtiva(j);
    Digita(j.a2, "01012024");
    j.a1->setEditText("VENDAS");
    caixas.responderSim();
    Clica(j.SSCommand7);
    EXPECT_EQ(j.a2->text(), "01/01/2024");
    EXPECT_EQ(j.A3->text(), "30/12/2099");
    EXPECT_EQ(rela3({"D4", "TIPO", "DI", "DF"}),
              (QList<QStringList>{{"R1", "PLANO DE CONTAS: VENDAS", "1/01/2024", "30/12/2099"}}));
    EXPECT_EQ(caixas.caixas.last().botoes, Mensagens::Botoes::SimNaoCancelar);
    EXPECT_EQ(saida->destinos, QList<Destino>{Destino::Tela});
}

// On leaving, an empty start becomes 30/12/1900 here, where the period and plan windows put today.
// The end stays empty while the name is missing and gets its default in the print that follows,
// with a question that has no Cancel.
TEST_F(JanelasContas, IMPECON4_NomeVazioAvisaEInicioVazioViraDe1900)
{
    IMPECON4 j;
    j.TT->setText("RELATÓRIO DE CONTAS A RECEBER POR CLIENTE");
    MostraAtiva(j);
    EXPECT_EQ(QApplication::focusWidget(), j.a2);
    Clica(j.SSCommand7);
    EXPECT_EQ(caixas.textos(), QStringList{"Selecione o Cliente."});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), j.a1);
    // A caixa inicial foi deixada vazia pelo clique: recebe 30/12/1900; a final nada ainda.
    EXPECT_EQ(j.a2->text(), "30/12/1900");
    EXPECT_EQ(j.A3->text(), "//");
    // Enter no nome não faz nada.
    Tecla(j.a1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), j.a1);

    contaAReceber("R1", "2024-03-05", "ANA");
    j.a1->setText("ANA");
    caixas.responderSim();
    Clica(j.SSCommand7);
    EXPECT_EQ(caixas.caixas.last().botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(j.A3->text(), "30/12/2099");
    EXPECT_EQ(rela3({"D4", "TIPO"}), (QList<QStringList>{{"R1", "CLIENTE: ANA"}}));
}

// The function plays the whole search: the first Enter searches and moves to the list, the second
// chooses from it. Typing joão finds JOÃO, and a1 receives the name as stored, in place of ANTES.
// Leaving by Command1 keeps what a1 had.
TEST_F(JanelasContas, IMPECON4_BuscaPoeONomeEscolhidoEVoltaNaoMuda)
{
    cliente("ANA PAULA");
    cliente("JOÃO");
    IMPECON4 j;
    MostraAtiva(j);
    j.a1->setText("ANTES");
    janelas.aoAbrir("PESIMPE", [](QDialog &d) {
        auto &p = static_cast<PESIMPE &>(d);
        p.activateWindow();
        QApplication::processEvents();
        Digita(p.nome, "joão");
        Tecla(p.nome, Qt::Key_Return);
        QApplication::processEvents();
        Tecla(p.RESU, Qt::Key_Return);
    });
    Clica(j.SSCommand2);
    EXPECT_EQ(j.a1->text(), "JOÃO");
    EXPECT_EQ(j.focusWidget(), j.a1);
    janelas.aoAbrir("PESIMPE", [](QDialog &d) { static_cast<PESIMPE &>(d).Command1->click(); });
    Clica(j.SSCommand2);
    EXPECT_EQ(j.a1->text(), "JOÃO");
}

// Eight names go in and an empty search gives six: NULL and the empty string are left out, while
// the name of three blanks and the repeated one stay. The text is trimmed and may match anywhere
// in the name, so ana finds MARIANA. Case is ignored even for Ã, but accents count: joao does not
// find JOÃO.
TEST_F(JanelasContas, PesquisaClientes_ContemSemCaixaEmOrdemDeNome)
{
    for (const QVariant &n : {QVariant("ANA PAULA"), QVariant("ana maria"), QVariant("JOÃO"), QVariant(""), QVariant(),
                              QVariant("ANA PAULA"), QVariant("MARIANA"), QVariant("   ")})
        cliente(n);
    const struct {
        QString texto;
        QStringList nomes;
    } casos[] = {
        {"ana", {"ana maria", "ANA PAULA", "ANA PAULA", "MARIANA"}},
        {"  ANA  ", {"ana maria", "ANA PAULA", "ANA PAULA", "MARIANA"}},
        {"", {"   ", "ana maria", "ANA PAULA", "ANA PAULA", "JOÃO", "MARIANA"}},
        {"   ", {"   ", "ana maria", "ANA PAULA", "ANA PAULA", "JOÃO", "MARIANA"}},
        {"joão", {"JOÃO"}},
        {"joao", {}},
        {"'; DELETE FROM Cada; --", {}},
    };
    for (const auto &c : casos) {
        const auto r = PesquisaClientes(c.texto);
        EXPECT_FALSE(r.bloqueado);
        EXPECT_EQ(r.nomes, c.nomes) << c.texto.toStdString();
    }
}

TEST_F(JanelasContas, PESIMPE_EnterPesquisaELevaALista)
{
    cliente("MARIA");
    cliente("ANA");
    PESIMPE p;
    EXPECT_EQ(p.windowTitle(), "Pesquisa");
    MostraAtiva(p);
    EXPECT_EQ(QApplication::focusWidget(), p.nome);
    EXPECT_EQ(p.nome->palette().color(QPalette::Base), CorVB(0x00C0FFFF));
    EXPECT_EQ(p.RESU->count(), 0);
    Digita(p.nome, "a");
    Tecla(p.nome, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(p.RESU->count(), 2);
    EXPECT_EQ(p.RESU->item(0)->text(), "ANA");
    EXPECT_EQ(QApplication::focusWidget(), p.RESU);
    // A caixa deixada fica amarela.
    EXPECT_EQ(p.nome->palette().color(QPalette::Base), CorVB(0x00C0FFFF));
    // Setas só andam na lista; uma letra escolhe.
    Tecla(p.RESU, Qt::Key_Down);
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.escolhido());
    // ANA was the current row on arrival, so one step down reached MARIA. The letter x is not
    // looked up in the names; it accepts the current one.
    Tecla(p.RESU, Qt::Key_X, "x");
    EXPECT_EQ(p.escolhido(), std::optional<QString>("MARIA"));
    EXPECT_EQ(p.result(), QDialog::Accepted);
}

// With no match there is no list to go to, so Enter gives the focus back to the box for another
// try.
TEST_F(JanelasContas, PESIMPE_EnterSemNomesVoltaACaixa)
{
    cliente("MARIA");
    PESIMPE p;
    MostraAtiva(p);
    Digita(p.nome, "zz");
    Tecla(p.nome, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(p.RESU->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), p.nome);
    EXPECT_TRUE(p.isVisible());
}

// Accepting with no row selected gives an optional that holds an empty QString, which differs from
// the nullopt of leaving without a choice. Escape acts as such a key on the list too, where a
// plain QDialog would reject.
TEST_F(JanelasContas, PESIMPE_TeclaNaListaSemNomeEscolhidoDevolveVazio)
{
    const struct {
        int tecla;
        QString texto;
    } teclas[] = {{Qt::Key_Space, " "}, {Qt::Key_Escape, "\x1b"}, {Qt::Key_Backspace, "\b"}, {Qt::Key_5, "5"}};
    cliente("ANA");
    for (const auto &t : teclas) {
        PESIMPE p;
        MostraAtiva(p);
        p.RESU->setFocus(Qt::MouseFocusReason);   // a caixa deixada pesquisa
        QApplication::processEvents();
        ASSERT_EQ(p.RESU->count(), 1);
        // The names stay in the list and just the selection goes, which is the state this test
        // needs.
        p.RESU->clearSelection();
        Tecla(p.RESU, t.tecla, t.texto);
        EXPECT_EQ(p.escolhido(), std::optional<QString>(QString())) << t.tecla;
        EXPECT_EQ(p.result(), QDialog::Accepted);
    }
}

TEST_F(JanelasContas, PESIMPE_DuploCliqueEscolheEVoltaDepoisDeDigitarPesquisaEFecha)
{
    cliente("ANA");
    cliente("BIA");
    PESIMPE p;
    MostraAtiva(p);
    Digita(p.nome, "i");
    // Taking the focus from the box runs its search even though the window is closing: i matches
    // BIA alone, so the list holds one name, but none is chosen.
    Clica(p.Command1);
    EXPECT_EQ(p.RESU->count(), 1);
    EXPECT_FALSE(p.escolhido());
    EXPECT_EQ(p.result(), QDialog::Rejected);

    PESIMPE q;
    MostraAtiva(q);
    q.RESU->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(q.RESU->count(), 2);
    const QPoint ponto = q.RESU->visualItemRect(q.RESU->item(1)).center();
    // No press is sent ahead of the double click, so the row is made current by hand. The event
    // goes to the viewport, the widget where an item view receives the mouse.
    q.RESU->setCurrentRow(1);
    QMouseEvent duplo(QEvent::MouseButtonDblClick, ponto, q.RESU->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q.RESU->viewport(), &duplo);
    EXPECT_EQ(q.escolhido(), std::optional<QString>("BIA"));
}

// outro holds an exclusive lock during the search, so the window cannot read the clients. The
// notice for a locked file does not name it, unlike the one for a missing or damaged file.
TEST_F(JanelasContas, PESIMPE_ArquivoTravadoAvisaOperacaoNaoRealizada)
{
    cliente("ANA");
    Banco outro = AbreArquivo(Arquivo::Cada);
    ASSERT_TRUE(outro.executa("BEGIN EXCLUSIVE"));
    PESIMPE p;
    MostraAtiva(p);
    p.pesquisa();
    EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
    EXPECT_EQ(p.RESU->count(), 0);
    EXPECT_FALSE(Ampulheta::ligada());
    outro.executa("ROLLBACK");
}

TEST_F(JanelasContas, PESIMPE_ArquivoQueFaltaOuDanificadoENomeado)
{
    cliente("ANA");
    const QString arquivo = caminho(QString::fromLatin1(Arquivo::Cada));
    const QString guardado = arquivo + ".guardado";
    ASSERT_TRUE(QFile::copy(arquivo, guardado));
    const struct {
        const char *caso;
        std::function<bool()> estraga;
    } casos[] = {
        {"falta", [&] { return QFile::remove(arquivo); }},
        {"danificado",
         [&] {
             QFile f(arquivo);
             // The file is cut to nothing and filled with 4096 letters x, so it exists and has
             // content but is no database.
             return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(4096, 'x')) == 4096;
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(c.estraga());
        caixas.caixas.clear();
        PESIMPE p;
        MostraAtiva(p);
        p.pesquisa();
        EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada.\nArquivo com problema: cada.mdb"});
        EXPECT_EQ(p.RESU->count(), 0);
        EXPECT_FALSE(Ampulheta::ligada());
        // QFile::copy does not overwrite, so whatever is left of the file goes first. The result
        // is not checked because after the missing-file case there may be nothing to remove.
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::copy(guardado, arquivo));
    }
}

// The printer button is SSCommand3 in the period window and SSCommand1 in the other two. Opening
// and dismissing the choice must neither ask anything nor send anything to print.
TEST_F(JanelasContas, Seleciona_AbreAEscolhaDeImpressoraENadaMais)
{
    IMPECON2 periodo;
    IMPECON3 plano;
    IMPECON4 cliente;
    for (QPushButton *b : {periodo.SSCommand3, plano.SSCommand1, cliente.SSCommand1}) {
        janelas.aoAbrir("QPrintDialog", [](QDialog &d) { d.reject(); });
        b->click();
    }
    EXPECT_EQ(janelas.abertas, (QStringList{"QPrintDialog", "QPrintDialog", "QPrintDialog"}));
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(saida->destinos.isEmpty());
}
