/*
 * Drives four search windows the way a user would and compares grid, totals, focus and message
 * boxes with accounts written beforehand by PoeConta. BUSCON looks for open accounts, CONBX for
 * settled ones, BUSPLA filters by plan and CONCLIE by person. Much of the work in these windows
 * hangs on a field losing focus, so the order of the Foca, Digita and Enter calls is part of what
 * is tested. EntregaBaixa replaces the settlement window and records the control number it was
 * given.
 */
#include "../admin/teclas.h"
#include "contas_teste.h"
#include "fixture.h"

#include "accounts/buscon.h"
#include "settlement/bxx.h"
#include "accounts/campos_contas.h"
#include "accounts/buspla.h"
#include "accounts/conbx.h"
#include "accounts/conclie.h"
#include "common/registro_janelas.h"
#include "common/formatos.h"
#include "common/gradepaginada.h"
#include "common/tela.h"

#include <QHeaderView>

namespace {

const QDate Hoje(2024, 3, 5);

// Returns the window shown, active and with its opening events already run. A popup the window
// opened by itself is closed, and the window is activated a second time so that focus changes in
// the test reach its fields and not the list.
template <class J>
std::unique_ptr<J> Mostra()
{
    auto j = std::make_unique<J>();
    j->show();
    j->activateWindow();
    QApplication::processEvents();
    // A lista do tipo se abre sozinha; o usuário a fecha antes de ir aos outros campos.
    if (QWidget *lista = QApplication::activePopupWidget())
        lista->close();
    j->activateWindow();
    QApplication::processEvents();
    return j;
}

}

// ---- busca de contas em aberto ----

TEST_F(ProgramaTeste, BUSCON_AberturaComPagarDatasDeHojeEListaVazia)
{
    // Turned on beforehand, so that finding it off below proves that opening the window switched
    // it off.
    Ampulheta::liga();
    auto j = Mostra<BUSCON>();
    EXPECT_EQ(j->windowTitle(), "Busca - Contas");
    EXPECT_FALSE(Ampulheta::ligada());
    EXPECT_EQ(j->A26->currentText(), "CONTAS A PAGAR");
    EXPECT_EQ(j->A26->count(), 2);
    EXPECT_EQ(j->A2->text(), "05/03/2024");
    EXPECT_EQ(j->A3->text(), "05/03/2024");
    EXPECT_EQ(j->Grid1->rowCount(), 0);
    EXPECT_EQ(j->D11->text(), "0,00");
    EXPECT_EQ(Cabecalho(j->Grid1),
              QStringList({"Venc.", "NºDoc.", "Valor", "Tipo", "Cliente", "Controle", "Histórico"}));
    EXPECT_EQ(j->focusWidget(), j->A26);
}

TEST_F(ProgramaTeste, BUSCON_BuscaDeHojeListaAsAbertasAPagarComTotalEFocoNoControle)
{
    // Only this row passes. The next three each miss one condition: the type, being open, and a
    // due date of today.
    PoeConta("000001", Pagar, Hoje, Reais(50), Aberta, "Moinho", {}, "NF-1", {}, {}, "Farinha", "Boleto");
    PoeConta("000002", Receber, Hoje, Reais(70));
    PoeConta("000003", Pagar, Hoje, Reais(90), Baixada);
    PoeConta("000004", Pagar, Hoje.addDays(1), Reais(10));
    auto j = Mostra<BUSCON>();
    j->Command1->click();
    QApplication::processEvents();
    ASSERT_EQ(j->Grid1->rowCount(), 1);
    // The grid drops the zero before the comma and the total keeps it: 50 centavos are ,50 here
    // and 0,50 in D11.
    EXPECT_EQ(Linha(j->Grid1, 0), QStringList({"05/03/2024", "NF-1", ",50", "Boleto", "Moinho", "000001", "Farinha"}));
    EXPECT_EQ(j->D11->text(), "0,50");
    EXPECT_EQ(j->focusWidget(), j->TEXT1);
}

TEST_F(ProgramaTeste, BUSCON_DatasVaziasViramOsExtremos)
{
    PoeConta("000001", Receber, QDate(1999, 1, 1), Reais(100));
    PoeConta("000002", Receber, QDate(2090, 1, 1), Reais(200));
    PoeConta("000003", Pagar, QDate(2090, 1, 1), Reais(400));
    auto j = Mostra<BUSCON>();
    j->A26->setCurrentIndex(1);
    Foca(j->A2);
    j->A2->clear();
    Foca(j->A3);
    EXPECT_EQ(j->A2->text(), "01/01/1900");
    // 31 February counts as no date, so the upper extreme takes its place. With 1900 as the start
    // both receivables fit, 100 + 200 = 300 centavos, shown as 3,00.
    j->A3->setText(QStringLiteral("31/02/2024"));
    j->Command1->click();
    EXPECT_EQ(j->A3->text(), "30/12/2999");
    EXPECT_EQ(Coluna(j->Grid1, 5), QStringList({"000001", "000002"}));
    EXPECT_EQ(j->D11->text(), "3,00");

    j->A2->setText(QStringLiteral("01/01/2091"));
    j->Command1->click();
    EXPECT_EQ(j->Grid1->rowCount(), 0) << "início depois do fim";
    EXPECT_EQ(j->D11->text(), "0,00");
}

TEST_F(ProgramaTeste, BUSCON_DocumentoListaAsDuasOperacoesAbertasESoQuandoHaTexto)
{
    // Two open accounts of opposite types share document 77, and 1000 + 250 = 1250 centavos gives
    // 12,50. The settled one with 999 has to stay out of both list and total.
    PoeConta("000001", Pagar, QDate(2024, 5, 1), Reais(1000), Aberta, {}, {}, "77");
    PoeConta("000002", Receber, QDate(2024, 4, 1), Reais(250), Aberta, {}, {}, "77");
    PoeConta("000003", Pagar, QDate(2024, 4, 1), Reais(999), Baixada, {}, {}, "77");
    PoeConta("000004", Pagar, Hoje, Reais(5));
    auto j = Mostra<BUSCON>();
    j->Command1->click();
    ASSERT_EQ(j->Grid1->rowCount(), 1);
    Foca(j->Text2);
    EXPECT_EQ(CorParaVB(j->Text2->palette().color(QPalette::Base)), 0x00C0FFFFu);
    Foca(j->A2);
    EXPECT_EQ(j->Grid1->rowCount(), 1) << "Text2 vazio não busca";

    Foca(j->Text2);
    Digita(j->Text2, "77");
    Foca(j->A2);
    QApplication::processEvents();
    EXPECT_EQ(Coluna(j->Grid1, 5), QStringList({"000002", "000001"}));
    EXPECT_EQ(j->D11->text(), "12,50");
    EXPECT_EQ(CorParaVB(j->Text2->palette().color(QPalette::Base)), 0x00FFFFFFu);
}

// Stands in for the settlement window whenever one opens: notes the text of its NN field and
// rejects it, so the call that opened it returns. entregues therefore holds the control numbers in
// the order they were handed over, and its size tells how many times the window opened.
class EntregaBaixa : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // A janela de baixa abre com o controle entregue em NN.
        janelas.sempre(QStringLiteral("bxx"), [this](QDialog &d) {
            entregues << d.findChild<QLineEdit *>(QStringLiteral("NN"))->text();
            d.reject();
        });
    }
    QStringList entregues;
};

TEST_F(EntregaBaixa, ControleDigitadoVaiComSeisDigitosAoSairEDeNovoAcadaSaida)
{
    auto j = Mostra<BUSCON>();
    Foca(j->TEXT1);
    Digita(j->TEXT1, "25");
    // Enter moves focus on, and leaving the field is what pads 25 to 000025 and opens the
    // settlement window.
    Enter(j->TEXT1);
    QApplication::processEvents();
    EXPECT_EQ(j->TEXT1->text(), "000025");
    EXPECT_EQ(entregues, QStringList({"000025"}));
    Foca(j->TEXT1);
    Foca(j->Text2);
    QApplication::processEvents();
    EXPECT_EQ(entregues, QStringList({"000025", "000025"})) << "o número fica e abre de novo";
    // Cleared before the field gets focus again, so the next departure finds it empty and the
    // count stays at 2.
    j->TEXT1->clear();
    Foca(j->TEXT1);
    Foca(j->Text2);
    QApplication::processEvents();
    EXPECT_EQ(entregues.size(), 2) << "vazio não abre";
}

// O clique num botão tira o foco do controle digitado: a baixa abre, e o clique, que
// chegou enquanto ela abria, não abre outra janela por baixo nem fecha a busca.
TEST_F(EntregaBaixa, CliqueNumBotaoComControleDigitadoSoAbreABaixa)
{
    QStringList outras;
    // classe is captured by value because the handlers run after the loop has ended; outras is
    // shared by reference and collects what they see.
    for (const char *classe : {"CONBX", "BUSPLA", "CONCLIE"})
        janelas.sempre(QString::fromLatin1(classe), [&outras, classe](QDialog &d) {
            outras << QString::fromLatin1(classe);
            d.reject();
        });
    auto j = Mostra<BUSCON>();
    for (QPushButton *b : {j->SSCommand2, j->SSCommand3, j->SSCommand1, j->SSCommand5, j->Command1}) {
        SCOPED_TRACE(b->text().toStdString());
        entregues.clear();
        Foca(j->TEXT1);
        j->TEXT1->setText(QStringLiteral("2"));
        // O aperto do mouse leva o foco ao botão; o clique vem ao soltar.
        b->setFocus(Qt::MouseFocusReason);
        // No events run between the focus change and the click, so the click arrives right behind
        // the departure from TEXT1.
        b->click();
        QApplication::processEvents();
        EXPECT_EQ(entregues, QStringList({"000002"}));
        EXPECT_TRUE(outras.isEmpty()) << outras.join(' ').toStdString();
        EXPECT_TRUE(j->isVisible());
        outras.clear();
    }
    // Sem controle digitado o botão abre a sua janela.
    j->TEXT1->clear();
    j->SSCommand2->click();
    EXPECT_EQ(outras, QStringList({"CONBX"}));
}

TEST_F(EntregaBaixa, DuploCliqueNaListaEntregaOControleDaLinha)
{
    PoeConta("000009", Pagar, Hoje, Reais(3));
    // Stored without leading zeros, to show that the double click pads it to 000012 both in what
    // it delivers and in the grid cell.
    PoeConta("12", Pagar, Hoje, Reais(1));
    auto j = Mostra<BUSCON>();
    emit j->Grid1->doubleClicked(QModelIndex());
    EXPECT_TRUE(entregues.isEmpty()) << "lista vazia não entrega";
    j->Command1->click();
    ASSERT_EQ(j->Grid1->rowCount(), 2);
    DuploClique(j->Grid1, 1, 2);
    EXPECT_EQ(entregues, QStringList({"000012"}));
    EXPECT_EQ(Celula(j->Grid1, 1, 5), "000012");
}

TEST_F(EntregaBaixa, DuploCliqueNoCabecalhoOrdenaEEntregaAPrimeiraLinha)
{
    PoeConta("000001", Pagar, Hoje, Reais(300));
    PoeConta("000002", Pagar, Hoje, Reais(1000));
    PoeConta("000003", Pagar, Hoje, Reais(20));
    auto j = Mostra<BUSCON>();
    j->Command1->click();
    // Sorted as text the result would be ,20 then 10,00 then 3,00; by number 10,00 comes last.
    emit j->Grid1->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(Coluna(j->Grid1, 2), QStringList({",20", "3,00", "10,00"})) << "valores pelo número";
    // The row delivered is the first after the sort, 000003 with its 20 centavos, and not the
    // first one written.
    emit j->Grid1->horizontalHeader()->sectionDoubleClicked(2);
    EXPECT_EQ(entregues, QStringList({"000003"}));
}

TEST_F(EntregaBaixa, ListaDeMuitasPaginasChegaAUltimaEEntregaALinhaFunda)
{
    // Mais contas que várias páginas da grade: uma por dia, o controle é o número do dia.
    const int n = 3 * ModeloGrade::Pagina + 37;
    {
        Banco b = AbreArquivo(Arquivo::Contas);
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        // Account i is due n - i days from today, so the last one written comes first in the list:
        // row 0 is account n, and row n - 1 is account 1, due n - 1 days ahead.
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D3, D5, BX) VALUES (?, ?, ?, ?, ?)"),
                                  {QString::number(i), Pagar, DataParaBanco(Hoje.addDays(n - i)),
                                   ValorParaBanco(Reais(i)), Aberta}));
        ASSERT_TRUE(t.confirma());
    }
    auto j = Mostra<BUSCON>();
    // An empty end date opens the period up to the upper extreme; today alone would bring one row.
    j->A3->clear();
    j->Command1->click();
    ASSERT_EQ(j->Grid1->rowCount(), n);
    // Em ordem de vencimento: a última conta gravada vence primeiro.
    EXPECT_EQ(Linha(j->Grid1, 0), QStringList({DataBr(Hoje), "", FormataGrade(Reais(n)), "", "", QString::number(n), ""}));
    EXPECT_EQ(Linha(j->Grid1, n - 1),
              QStringList({DataBr(Hoje.addDays(n - 1)), "", ",01", "", "", "1", ""}));
    // Values run from 1 to n centavos, so their sum is n(n + 1)/2. The total has to cover the
    // whole list, not just its first page.
    EXPECT_EQ(j->D11->text(), FormataMoeda(Reais(qint64(n) * (n + 1) / 2)));
    // Row n - 5 holds account 5, delivered as 000005. The code was stored without zeros, so the
    // double click also has to pad the cell.
    const int funda = n - 5;   // a linha r é a conta n - r
    DuploClique(j->Grid1, funda, 1);
    EXPECT_EQ(entregues, QStringList({CodigoSeisDigitos(QString::number(n - funda))}));
    EXPECT_EQ(Celula(j->Grid1, funda, 5), CodigoSeisDigitos(QString::number(n - funda)));
}

TEST_F(ProgramaTeste, BUSCON_RecarregaDaBaixaUsaHojeNaDataFinalInvalida)
{
    PoeConta("000001", Receber, Hoje, Reais(100));
    PoeConta("000002", Receber, Hoje.addDays(3), Reais(200));
    auto j = Mostra<BUSCON>();
    j->A26->setCurrentIndex(1);
    j->A2->setText(QStringLiteral("01/01/2024"));
    // An empty end date becomes today in this reload, not 30/12/2999 as with the search button.
    // Account 000002, due three days later, is therefore left out.
    j->A3->clear();
    j->TEXT1->setText(QStringLiteral("000002"));
    j->recarregaLista();
    j->limpaControle(false);
    EXPECT_EQ(j->A3->text(), "05/03/2024");
    EXPECT_EQ(Coluna(j->Grid1, 5), QStringList({"000001"}));
    EXPECT_EQ(j->D11->text(), "1,00");
    EXPECT_EQ(j->TEXT1->text(), "");
}

TEST_F(ProgramaTeste, BUSCON_RefeitaPelaBaixaListaDoTipoEPeriodoComOTotalDaBaixa)
{
    PoeConta("000001", Receber, Hoje, Reais(150));
    PoeConta("000002", Receber, Hoje.addDays(1), Reais(50));
    PoeConta("000003", Pagar, Hoje, Reais(100));
    PoeConta("000004", Receber, Hoje.addDays(9), Reais(100));
    auto j = Mostra<BUSCON>();
    j->A26->setCurrentIndex(1);
    j->A2->setText(DataBr(Hoje));
    j->A3->setText(DataBr(Hoje.addDays(1)));
    j->TEXT1->setText(QStringLiteral("000001"));
    // RefazBuscaContas takes type and period from the window's own fields. Accounts 000001 and
    // 000002 add up to 150 + 50 = 200 centavos, and this path writes the total as plain 2, without
    // decimals, unlike the search button.
    RefazBuscaContas(*j, EsvaziaControle::PorLinha, Hoje);
    EXPECT_EQ(Coluna(j->Grid1, 5), QStringList({"000001", "000002"}));
    EXPECT_EQ(j->D11->text(), "2");
    EXPECT_EQ(j->TEXT1->text(), "");
    // The start is now 7 March and the end still 6 March, so nothing fits; with no rows the total
    // goes back to 0,00.
    j->A2->setText(DataBr(Hoje.addDays(2)));
    RefazBuscaContas(*j, EsvaziaControle::UmaVez, Hoje);
    EXPECT_EQ(j->Grid1->rowCount(), 0);
    EXPECT_EQ(j->D11->text(), "0,00");
}

TEST_F(ProgramaTeste, BUSCON_BotoesAbremAsOutrasBuscasEVoltaFecha)
{
    auto j = Mostra<BUSCON>();
    for (const char *classe : {"CONBX", "BUSPLA", "CONCLIE"})
        janelas.aoAbrir(classe, [](QDialog &d) { d.reject(); });
    j->SSCommand2->click();
    j->SSCommand3->click();
    j->SSCommand1->click();
    EXPECT_EQ(janelas.abertas, QStringList({"CONBX", "BUSPLA", "CONCLIE"}));
    EXPECT_FALSE(Ampulheta::ligada()) << "cada busca volta o ponteiro ao abrir";
    j->SSCommand5->click();
    EXPECT_EQ(j->result(), QDialog::Accepted);
}

// ---- contas baixadas ----

TEST_F(ProgramaTeste, CONBX_ListaBaixadasDoTipoPeloVencimentoComOsDoisTotais)
{
    // The period is matched against the due date; the payment date only fills DT.Oper. Rows due on
    // 29 February and 31 March sit right on the limits and count, adding up to 100 + 50 = 1,50 in
    // value and 110 + 50 = 1,60 in the settled amount.
    PoeConta("000001", Receber, QDate(2024, 2, 29), Reais(100), Baixada, "Ana", {}, "D1", Reais(110), QDate(2024, 3, 20),
             "Fiado", "Carnê");
    PoeConta("000002", Receber, QDate(2024, 2, 28), Reais(7), Baixada);   // um dia antes
    PoeConta("000003", Receber, QDate(2024, 3, 31), Reais(50), Baixada, {}, {}, {}, Reais(50), QDate(2024, 3, 31));
    PoeConta("000004", Receber, QDate(2024, 4, 1), Reais(9), Baixada);    // um dia depois
    PoeConta("000005", Pagar, QDate(2024, 3, 10), Reais(9), Baixada);     // outro tipo
    PoeConta("000006", Receber, QDate(2024, 3, 10), Reais(9), Aberta);    // em aberto
    auto j = Mostra<CONBX>();
    EXPECT_EQ(j->windowTitle(), "Busca Contas Pagas ou Recebidas");
    EXPECT_EQ(j->A26->currentText(), "CONTAS PAGAS");
    EXPECT_EQ(j->Grid1->rowCount(), 0);
    j->A26->setCurrentIndex(1);
    Foca(j->A2);
    Digita(j->A2, "29022024");
    Enter(j->A2);
    Digita(j->A3, "31032024");
    // Leaving A3 is what runs the search; no button has to be pressed.
    Enter(j->A3);
    EXPECT_EQ(QApplication::focusWidget(), j->Apaga);
    EXPECT_EQ(Cabecalho(j->Grid1), QStringList({"Venc.", "NºDoc.", "Valor", "Vlr.Operação", "DT.Oper.", "Tipo",
                                                "Cliente", "Controle", "Histórico"}));
    ASSERT_EQ(j->Grid1->rowCount(), 2);
    EXPECT_EQ(Linha(j->Grid1, 0),
              QStringList({"29/02/2024", "D1", "1,00", "1,10", "20/03/2024", "Carnê", "Ana", "000001", "Fiado"}));
    EXPECT_EQ(j->D11->text(), "1,50");
    EXPECT_EQ(j->D12->text(), "1,60");
}

TEST_F(ProgramaTeste, CONBX_DatasVaziasOuImpossiveisViramUmNoveZeroZeroEHoje)
{
    PoeConta("000001", Pagar, QDate(1950, 1, 1), Reais(1), Baixada);
    // Left out because an absent end date becomes today here, where BUSCON and BUSPLA use a far
    // future day.
    PoeConta("000002", Pagar, Hoje.addDays(1), Reais(1), Baixada);   // depois de hoje
    auto j = Mostra<CONBX>();
    Foca(j->A2);
    Digita(j->A2, "31022024");
    Foca(j->A3);
    EXPECT_EQ(j->A2->text(), "01/01/1900");
    Foca(j->Volta);
    EXPECT_EQ(j->A3->text(), "05/03/2024");
    EXPECT_EQ(Coluna(j->Grid1, 7), QStringList({"000001"}));
}

TEST_F(ProgramaTeste, CONBX_NadaAchadoDeixaSoOCabecalhoEZeros)
{
    auto j = Mostra<CONBX>();
    Foca(j->A3);
    Foca(j->A2);
    EXPECT_EQ(j->Grid1->rowCount(), 0);
    EXPECT_EQ(j->D11->text(), "0,00");
    EXPECT_EQ(j->D12->text(), "0,00");
}

TEST_F(ProgramaTeste, CONBX_ApagaConfirmadoTiraTodasAsBaixadasEFecha)
{
    PoeConta("000001", Pagar, Hoje, Reais(1), Baixada);
    // Opposite type and years older than the first: the deletion ignores the type and the period
    // of the window.
    PoeConta("000002", Receber, QDate(2020, 1, 1), Reais(1), Baixada);
    PoeConta("000003", Pagar, Hoje, Reais(1), Aberta);
    auto j = Mostra<CONBX>();
    caixas.responderNao();
    j->Apaga->click();
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 3);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(caixas.caixas.first().texto, "Deseja apagar todas as contas pagas e recebidas?");
    EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas.first().botoes, Mensagens::Botoes::SimNao);

    caixas.responderSim();
    j->Apaga->click();
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada WHERE BX = 'F'"), 0);
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 1);
    EXPECT_EQ(caixas.textos().last(), "Exclusão realizada com sucesso.");
    EXPECT_FALSE(j->isVisible());
}

TEST_F(ProgramaTeste, CONBX_ApagaComArquivoTravadoAvisaENaoApagaNada)
{
    PoeConta("000001", Pagar, Hoje, Reais(1), Baixada);
    auto j = Mostra<CONBX>();
    Banco outro = AbreArquivo(Arquivo::Contas);
    // The second connection holds the file's exclusive lock, so the deletion cannot write. The
    // rollback comes before the count, because reading could meet the same lock.
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN EXCLUSIVE")));
    caixas.responderSim();
    j->Apaga->click();
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(caixas.textos().last(), "Operação não realizada.");
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 1);
    EXPECT_TRUE(j->isVisible()) << "a janela fica para tentar de novo";
}

// ---- busca por plano ----

TEST_F(ProgramaTeste, BUSPLA_AberturaVaziaComUmaLinhaEmBranco)
{
    PoeNomes(Arquivo::C6, "A1", {"Vendas", "Aluguel"});
    auto j = Mostra<BUSPLA>();
    EXPECT_EQ(j->windowTitle(), "Busca por Plano de Contas");
    // An untouched date field shows only its separators, which must not pass for a date.
    EXPECT_EQ(j->A2->text(), "//");
    EXPECT_FALSE(DataDoCampo(j->A2).isValid());
    EXPECT_EQ(j->D6->currentIndex(), -1);
    EXPECT_EQ(j->D6->count(), 4);
    EXPECT_EQ(j->D8->currentText(), "");
    EXPECT_EQ(j->D8->itemText(0), "Aluguel");
    // Before any search this grid holds one blank row, where BUSCON and CONBX start with none.
    EXPECT_EQ(j->Grid1->rowCount(), 1);
    EXPECT_EQ(Cabecalho(j->Grid1), QStringList({"Venc.", "NºDoc.", "Valor", "Controle", "Histórico", "Cliente"}));
    EXPECT_EQ(j->D12->text(), "0,00");
    EXPECT_EQ(j->focusWidget(), j->A2);
}

TEST_F(ProgramaTeste, BUSPLA_EnterNoPlanoBuscaComOsExtremosEVoltaAoInicio)
{
    PoeNomes(Arquivo::C6, "A1", {"Vendas"});
    // The first two rows lie near the far ends of the period, 1901 and 30/12/2099, and the upper
    // day itself still counts. Each of the others misses on one point; the last is two days too
    // late.
    PoeConta("000001", Receber, QDate(1901, 1, 1), Reais(50), Aberta, "Ana", "Vendas", "X", {}, {}, "Fiado");
    PoeConta("000002", Receber, QDate(2099, 12, 30), Reais(100), Aberta, {}, "Vendas");
    PoeConta("000003", Receber, Hoje, Reais(1), Baixada, {}, "Vendas");     // recebida
    PoeConta("000004", Pagar, Hoje, Reais(1), Aberta, {}, "Vendas");        // a pagar
    PoeConta("000005", Receber, Hoje, Reais(1), Aberta, {}, "VENDAS");      // outra caixa
    PoeConta("000006", Receber, QDate(2100, 1, 1), Reais(1), Aberta, {}, "Vendas");
    auto j = Mostra<BUSPLA>();
    Foca(j->A2);
    // The dates stay blank on purpose: by the time the search has run they must hold the extremes,
    // and no message box may appear.
    Enter(j->A2);
    Enter(j->A3);
    j->D6->setCurrentIndex(1);
    Enter(j->D6);
    // One lower-case letter is completed to the plan's stored spelling, which matters because the
    // search tells Vendas from VENDAS.
    Digita(j->D8, "v");
    EXPECT_EQ(j->D8->currentText(), "Vendas");
    Enter(j->D8);
    QApplication::processEvents();
    EXPECT_EQ(j->A2->text(), "01/01/1900");
    EXPECT_EQ(j->A3->text(), "30/12/2099");
    EXPECT_EQ(Coluna(j->Grid1, 3), QStringList({"000001", "000002"}));
    EXPECT_EQ(Linha(j->Grid1, 0), QStringList({"01/01/1901", "X", ",50", "000001", "Fiado", "Ana"}));
    EXPECT_EQ(j->D12->text(), "1,50");
    EXPECT_EQ(QApplication::focusWidget(), j->A2);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(ProgramaTeste, BUSPLA_CadaSituacaoListaSoSuasContas)
{
    PoeConta("000001", Pagar, Hoje, Reais(1), Aberta, {}, "P");
    PoeConta("000002", Receber, Hoje, Reais(1), Aberta, {}, "P");
    PoeConta("000003", Pagar, Hoje, Reais(1), Baixada, {}, "P");
    PoeConta("000004", Receber, Hoje, Reais(1), Baixada, {}, "P");
    auto j = Mostra<BUSPLA>();
    j->A2->setText(QStringLiteral("01/01/2024"));
    j->A3->setText(QStringLiteral("31/12/2024"));
    j->D8->setEditText(QStringLiteral("P"));
    // Codes are numbered to match the combo: index 0 is open payable, 1 open receivable, 2 settled
    // payable and 3 settled receivable. Index 2, for example, must list 000003 and nothing else.
    for (int i = 0; i < 4; ++i) {
        j->D6->setCurrentIndex(i);
        j->BuscaPorPlano();
        EXPECT_EQ(Coluna(j->Grid1, 3), QStringList({QStringLiteral("00000%1").arg(i + 1)})) << i;
    }
}

TEST_F(ProgramaTeste, BUSPLA_SemSituacaoOuSemPlanoAvisaCompletaDatasENaoBusca)
{
    auto j = Mostra<BUSPLA>();
    Foca(j->D8);
    // Type and plan are both missing, yet a single message appears: the type is checked first. The
    // dates are completed even though the search is refused, and focus goes to the field that
    // needs an answer.
    Foca(j->SSCommand2);
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos(), QStringList({"Selecione o tipo de conta."}));
    EXPECT_EQ(j->A2->text(), "01/01/1900");
    EXPECT_EQ(j->A3->text(), "30/12/2099");
    EXPECT_EQ(QApplication::focusWidget(), j->D6);
    EXPECT_EQ(j->Grid1->rowCount(), 1) << "a lista fica como estava";

    j->D6->setCurrentIndex(0);
    Foca(j->D8);
    Foca(j->SSCommand2);
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos().last(), "Selecione o plano de conta.");
    EXPECT_EQ(QApplication::focusWidget(), j->D8);
}

// ---- extrato do cliente ----

TEST_F(ProgramaTeste, CONCLIE_ListaAsAbertasDoNomeExatoComOsDoisTotais)
{
    // Payable adds up to 50 centavos, 0,50, and receivable to 200 + 100, 3,00. Account 000008 has
    // an operation that is neither, so it is listed by its due date with both value columns blank
    // and enters no total.
    PoeConta("000001", Pagar, QDate(2024, 3, 1), Reais(50), Aberta, "Ana", {}, "P1", {}, {}, "Compra");
    PoeConta("000002", Receber, QDate(2024, 3, 1), Reais(200), Aberta, "Ana", {}, "R1", {}, {}, "Fiado");
    PoeConta("000003", Receber, QDate(2024, 3, 31), Reais(100), Aberta, "Ana");
    PoeConta("000004", Receber, QDate(2024, 3, 10), Reais(900), Baixada, "Ana");      // baixada
    PoeConta("000005", Receber, QDate(2024, 3, 10), Reais(900), Aberta, "ANA");       // outra caixa
    PoeConta("000006", Receber, QDate(2024, 3, 10), Reais(900), Aberta, "Ana ");      // branco no fim
    PoeConta("000007", Receber, QDate(2024, 4, 1), Reais(900), Aberta, "Ana");        // depois do fim
    PoeConta("000008", QStringLiteral("Outro"), QDate(2024, 3, 2), Reais(5), Aberta, "Ana");
    Ampulheta::liga();
    auto j = Mostra<CONCLIE>();
    EXPECT_FALSE(Ampulheta::ligada());
    EXPECT_EQ(j->windowTitle(), "Busca por Cliente");
    EXPECT_EQ(j->Grid1->rowCount(), 1);
    EXPECT_EQ(j->focusWidget(), j->A2);
    Foca(j->A2);
    Digita(j->A2, "01032024");
    Enter(j->A2);
    Digita(j->A3, "31032024");
    Enter(j->A3);
    Digita(j->D9, "Ana");
    Enter(j->D9);
    EXPECT_EQ(QApplication::focusWidget(), j->SSCommand2) << "Enter no nome vai ao \"&Volta\"";
    EXPECT_EQ(Cabecalho(j->Grid1), QStringList({"Venc.", "NºDoc.", "Pagar", "Receber", "Controle", "Histórico"}));
    EXPECT_EQ(Coluna(j->Grid1, 4), QStringList({"000001", "000002", "000008", "000003"}));
    EXPECT_EQ(Linha(j->Grid1, 0), QStringList({"01/03/2024", "P1", ",50", "", "000001", "Compra"}));
    EXPECT_EQ(Linha(j->Grid1, 1), QStringList({"01/03/2024", "R1", "", "2,00", "000002", "Fiado"}));
    EXPECT_EQ(Linha(j->Grid1, 2).mid(2, 2), QStringList({"", ""})) << "outra operação não mostra valor";
    EXPECT_EQ(j->D11->text(), "0,50");
    EXPECT_EQ(j->D12->text(), "3,00");
}

TEST_F(ProgramaTeste, CONCLIE_NomeVazioGuardaAListaMasCompletaAsDatas)
{
    PoeConta("000001", Receber, Hoje, Reais(100), Aberta, "Ana");
    auto j = Mostra<CONCLIE>();
    Foca(j->D9);
    Digita(j->D9, "Ana");
    // Leaving the name runs the listing, although neither date was ever filled in.
    Foca(j->A2);
    EXPECT_EQ(j->A3->text(), "30/12/2099");
    EXPECT_EQ(j->A2->text(), "01/01/1900") << "a listagem completa as duas datas";
    ASSERT_EQ(j->Grid1->rowCount(), 1);
    Foca(j->D9);
    j->D9->clear();
    // Set while D9 is empty: leaving D9 must still replace the impossible date, but keep the old
    // row and its total.
    j->A3->setText(QStringLiteral("99/99/9999"));
    Foca(j->SSCommand2);
    EXPECT_EQ(j->A3->text(), "30/12/2099");
    EXPECT_EQ(Coluna(j->Grid1, 4), QStringList({"000001"}));
    EXPECT_EQ(j->D12->text(), "1,00");

    j->A2->setText(QStringLiteral("01/01/2025"));
    j->A3->setText(QStringLiteral("01/01/2024"));
    j->D9->setText(QStringLiteral("Ana"));
    // Called directly, with no focus change to trigger it. Both dates are valid and stay, so the
    // reversed period lists nothing.
    j->lista();
    EXPECT_EQ(j->Grid1->rowCount(), 0) << "fim antes do início";
    EXPECT_EQ(j->D12->text(), "0,00");
}

TEST_F(ProgramaTeste, CONCLIE_BuscaAntesDeDeixarOFimUsaHojeEAbreOSeletor)
{
    PoeConta("000001", Receber, Hoje, Reais(100), Aberta, "Ana");
    PoeConta("000002", Receber, Hoje.addDays(1), Reais(100), Aberta, "Ana");
    auto j = Mostra<CONCLIE>();
    janelas.aoAbrir("PESCLI", [](QDialog &d) {
        EXPECT_FALSE(Ampulheta::ligada());
        d.reject();
    });
    // Set by code, so focus never passes through A3. The end then becomes today instead of the
    // 30/12/2099 seen when the fields are left, and 000002, due tomorrow, drops out of the list.
    j->D9->setText(QStringLiteral("Ana"));
    j->SSCommand1->click();
    EXPECT_EQ(j->A3->text(), "05/03/2024");
    EXPECT_EQ(j->A2->text(), "01/01/1900");
    EXPECT_EQ(j->D9->text(), "Ana");
    j->lista();
    EXPECT_EQ(Coluna(j->Grid1, 4), QStringList({"000001"}));
}
