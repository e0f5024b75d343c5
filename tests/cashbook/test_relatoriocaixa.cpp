/*
 * Covers the cash book report from the filling of table Rela2 to the printed text.
 * PreencheRelatorioCaixa picks entries by option and period and writes them to Rela2; the Impecx
 * window does the same on a click and sends the result to an output that the tests inspect through
 * saida. The seeded entries surround the period of 1 to 5 March on both sides, so wrong limits
 * change the rows or the balance. In the window tests a CAIXA supplies the plan, and its Combo1 is
 * separate from the Impecx one that selects the option.
 */
#include "apoio.h"

#include "cashbook/caixa.h"
#include "cashbook/impecx.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/relatoriocaixa.h"

namespace {

const QString Debito = OperacaoCaixa::Debito;
const QString Credito = OperacaoCaixa::Credito;
// Ordering by rowid reads the rows as they were inserted, so the comparisons also check the order
// in which the report was written.
const QString Colunas = QStringLiteral("SELECT CODIGO, A1, A2, A3, A4, A6, DI, DF, NOME, SALDO, DE, CR, L FROM Rela2 "
                                       "ORDER BY rowid");

class RelatorioCaixaTeste : public RelatoriosEmPdf<CaixaTeste> {
protected:
    // Seeds entries out of date order, so code order and date order differ: 0000002 is dated 5
    // March and 0000003 is dated 1 March. The override hides the base SetUp, which therefore has
    // to be called explicitly.
    void SetUp() override
    {
        RelatoriosEmPdf::SetUp();
        lancamento(QDate(1979, 12, 31), Credito, "1000", QStringLiteral("DINHEIRO"));            // antes do saldo
        lancamento(QDate(2024, 3, 5), Debito, "30", QStringLiteral("Fornecedores"), QStringLiteral("Cheque"),
                   QStringLiteral("Farinha"), QStringLiteral("NF 9"));
        lancamento(QDate(2024, 3, 1), Credito, "100,5", QStringLiteral("DINHEIRO"), QStringLiteral("Cx1"));
        lancamento(QDate(2024, 3, 3), QStringLiteral("Estorno"), "7", QStringLiteral("fornecedores"));
        lancamento(QDate(2024, 3, 4), Credito, "20", QStringLiteral("Fornecedores"));
        lancamento(QDate(2024, 3, 6), Debito, "5", QStringLiteral("Fornecedores"));               // depois do fim
        Banco b = AbreArquivo(Arquivo::Caixa);
        // Only the debit of 5 March gets a company name; the other entries keep a null there, and
        // the report must carry both cases through.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET NOME = 'PADARIA' WHERE codigo = '0000002'")));
    }
};

}

TEST_F(RelatorioCaixaTeste, Completo_TodosDoPeriodoEmOrdemDeDataComOSaldoDoFim)
{
    const auto r = PreencheRelatorioCaixa(OpcaoRelatorioCaixa::Completo, QDate(2024, 3, 1), QDate(2024, 3, 5), {});
    ASSERT_TRUE(r.ok);
    // Codes 0000001 and 0000006 lie outside the period. The Estorno is listed, but with no debit,
    // no credit and no letter in L.
    EXPECT_EQ(r.linhas, 4);
    // Saldo: de 1980 até 05/03: 100,50 + 20 - 30; o de 1979 e o de 06/03 ficam fora.
    EXPECT_EQ(linhas(Arquivo::Rela2, Colunas),
              (QList<QStringList>{
                  {"0000003", "2024-03-01", "Crédito", "<nulo>", "Cx1", "<nulo>", "01/03/2024", "05/03/2024", "<nulo>",
                   "905000", "<nulo>", "1005000", "C"},
                  {"0000004", "2024-03-03", "Estorno", "<nulo>", "<nulo>", "<nulo>", "01/03/2024", "05/03/2024",
                   "<nulo>", "905000", "<nulo>", "<nulo>", "<nulo>"},
                  {"0000005", "2024-03-04", "Crédito", "<nulo>", "<nulo>", "<nulo>", "01/03/2024", "05/03/2024",
                   "<nulo>", "905000", "<nulo>", "200000", "C"},
                  {"0000002", "2024-03-05", "Débito", "NF 9", "Cheque", "Farinha", "01/03/2024", "05/03/2024", "PADARIA",
                   "905000", "300000", "<nulo>", "D"},
              }));
}

TEST_F(RelatorioCaixaTeste, Opcoes_EscolhemLinhasEOQueVaiEmA6EL)
{
    // A6 and L change meaning with the option: for credits A6 carries the plan, while in the
    // report by plan L carries the plan instead of D or C.
    struct Caso {
        OpcaoRelatorioCaixa opcao;
        QString plano;
        QList<QStringList> esperado;   // CODIGO, A6, L
        QString modelo;
    };
    const QList<Caso> casos = {
        {OpcaoRelatorioCaixa::SomenteDebitos, {}, {{"0000002", "Farinha", "D"}}, "R5.rpt"},
        {OpcaoRelatorioCaixa::SomenteCreditos, {}, {{"0000003", "DINHEIRO", "C"}, {"0000005", "Fornecedores", "C"}},
         "R5x.rpt"},
        // Por plano: só o plano escrito igual; "fornecedores" fica fora.
        {OpcaoRelatorioCaixa::PorPlano, QStringLiteral("Fornecedores"),
         {{"0000005", "<nulo>", "Fornecedores"}, {"0000002", "Farinha", "Fornecedores"}}, "PLA.rpt"},
    };
    for (const Caso &c : casos) {
        // The cases run one after another on the same Rela2, so each exact comparison also proves
        // that the rows of the previous option were replaced.
        ASSERT_TRUE(PreencheRelatorioCaixa(c.opcao, QDate(2024, 3, 1), QDate(2024, 3, 5), c.plano).ok);
        EXPECT_EQ(linhas(Arquivo::Rela2, QStringLiteral("SELECT CODIGO, A6, L FROM Rela2 ORDER BY rowid")), c.esperado)
            << c.modelo.toStdString();
        EXPECT_EQ(ModeloRelatorioCaixa(c.opcao), c.modelo);
    }
}

TEST_F(RelatorioCaixaTeste, Saldo_NaoDependeDoInicioEAntesDe1980SoSeLista)
{
    // The period reaches back to 1979, so the old credit of 1000 is listed, yet the balance stays
    // at 100,5, stored as 1005000, because it counts only from 1980 on.
    ASSERT_TRUE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::Completo, QDate(1979, 1, 1), QDate(2024, 3, 1), {}).ok);
    EXPECT_EQ(linhas(Arquivo::Rela2, QStringLiteral("SELECT CODIGO, SALDO FROM Rela2 ORDER BY rowid")),
              (QList<QStringList>{{"0000001", "1005000"}, {"0000003", "1005000"}}));
    // A later start with the same end must give the same balance; only the list gets shorter.
    ASSERT_TRUE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::Completo, QDate(2024, 3, 1), QDate(2024, 3, 1), {}).ok);
    EXPECT_EQ(linhas(Arquivo::Rela2, QStringLiteral("SELECT CODIGO, SALDO FROM Rela2 ORDER BY rowid")),
              (QList<QStringList>{{"0000003", "1005000"}}));
}

TEST_F(RelatorioCaixaTeste, InicioDepoisDoFim_Rela2Vazio)
{
    // Leaves four rows in place, so the zero below shows that an inverted period clears the table
    // and does not merely add nothing.
    ASSERT_TRUE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::Completo, QDate(2024, 3, 1), QDate(2024, 3, 5), {}).ok);
    ASSERT_TRUE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::Completo, QDate(2024, 3, 6), QDate(2024, 3, 5), {}).ok);
    EXPECT_EQ(linhasDe(Arquivo::Rela2, "Rela2"), 0);
}

TEST_F(RelatorioCaixaTeste, Rela2Travado_FicaComoEstava)
{
    // Leaves a single row as a marker. The complete report would write four, so finding one
    // afterwards shows that the refused run neither cleared nor refilled the table.
    ASSERT_TRUE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::SomenteDebitos, QDate(2024, 3, 1), QDate(2024, 3, 5), {}).ok);
    Banco outro = AbreArquivo(Arquivo::Rela2);
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_FALSE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::Completo, QDate(2024, 3, 1), QDate(2024, 3, 5), {}).ok);
    // Frees the write lock before the count, which then sees the table without a transaction
    // pending on it.
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(linhasDe(Arquivo::Rela2, "Rela2"), 1);
}

TEST_F(RelatorioCaixaTeste, Janela_SemOpcaoImprimeOCompletoNaTela)
{
    // The window receives this object, so it is declared outside comJanela and outlives the
    // window.
    CAIXA caixa;
    comJanela<Impecx>(
        [&](Impecx &j) {
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Impressão"));
            EXPECT_EQ(j.A2->text(), QStringLiteral("05/03/2024"));
            EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
            // No option is chosen at first; the click has to fall back to COMPLETO and show that
            // choice in the combo.
            EXPECT_EQ(j.Combo1->currentIndex(), -1);
            j.A2->setText(QStringLiteral("01/03/2024"));
            j.SSCommand7->click();
            EXPECT_EQ(j.Combo1->currentText(), QStringLiteral("COMPLETO"));
            EXPECT_TRUE(j.isVisible());
        },
        caixa);
    EXPECT_EQ(saida->destinos, (QList<Destino>{Destino::Tela}));
    EXPECT_EQ(saida->titulos, (QStringList{"LIVRO CAIXA"}));
    EXPECT_TRUE(caixas.caixas.isEmpty());
    const QString t = saida->texto;
    EXPECT_TRUE(t.contains(QStringLiteral("Período: 01/03/2024 a 05/03/2024"))) << t.toStdString();
    // 100,50 + 20 - 30 = 90,50, the same balance the table test finds.
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo do caixa em 05/03/2024: 90,50"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Farinha"))) << t.toStdString();
    // 100,50 + 20 = 120,50; the Estorno of 7 is not added.
    EXPECT_TRUE(t.contains(QStringLiteral("120,50"))) << t.toStdString();   // créditos do período
}

TEST_F(RelatorioCaixaTeste, Janela_PorPlanoSemPlanoNoCaixaFechaEAvisa)
{
    // One debit row serves as a marker: it must still be there at the end, because the missing
    // plan stops the work before Rela2 is touched.
    ASSERT_TRUE(PreencheRelatorioCaixa(OpcaoRelatorioCaixa::SomenteDebitos, QDate(2024, 3, 1), QDate(2024, 3, 5), {}).ok);
    CAIXA caixa;
    comJanela<Impecx>(
        [&](Impecx &j) {
            // Index 3 is the report by plan, and the plan itself is left empty in the CAIXA
            // window.
            j.Combo1->setCurrentIndex(3);
            j.SSCommand7->click();
            EXPECT_FALSE(j.isVisible());
        },
        caixa);
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas.first().texto, QStringLiteral("Selecione o plano de contas antes de imprimir"));
    EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Informacao);
    EXPECT_TRUE(saida->destinos.isEmpty());
    EXPECT_EQ(linhasDe(Arquivo::Rela2, "Rela2"), 1);
    // After the warning the focus lands on the CAIXA combo, where the missing plan is to be
    // chosen.
    EXPECT_EQ(caixa.focusWidget(), caixa.Combo1);
}

TEST_F(RelatorioCaixaTeste, Janela_PorPlanoUsaOPlanoDoCaixa)
{
    CAIXA caixa;
    // The plan comes from this window; Impecx only chooses the kind of report.
    caixa.Combo1->setEditText(QStringLiteral("Fornecedores"));
    comJanela<Impecx>(
        [&](Impecx &j) {
            j.A2->setText(QStringLiteral("01/03/2024"));
            j.Combo1->setCurrentIndex(3);
            j.SSCommand7->click();
        },
        caixa);
    EXPECT_EQ(saida->titulos, (QStringList{"LIVRO CAIXA - POR PLANO DE CONTAS"}));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("Plano de contas: Fornecedores"))) << saida->texto.toStdString();
    // The credit of 4 March and the debit of 5 March match; "fornecedores" in lower case does not.
    EXPECT_EQ(linhasDe(Arquivo::Rela2, "Rela2"), 2);
}

TEST_F(RelatorioCaixaTeste, Janela_SomenteCreditosMostraOPlanoDeCadaCredito)
{
    CAIXA caixa;
    comJanela<Impecx>(
        [&](Impecx &j) {
            j.A2->setText(QStringLiteral("01/03/2024"));
            // Index 2 prints the credits and index 1, further down, the debits.
            j.Combo1->setCurrentIndex(2);
            j.SSCommand7->click();
            // A janela fica aberta para outro período ou opção.
            j.Combo1->setCurrentIndex(1);
            j.SSCommand7->click();
        },
        caixa);
    // Two titles prove that the window stayed usable after the first print. The debits report
    // carries the same title as the complete one.
    EXPECT_EQ(saida->titulos, (QStringList{"LIVRO CAIXA - CRÉDITOS", "LIVRO CAIXA"}));
    // Only the debit is left, since the second print replaced the credits written by the first.
    EXPECT_EQ(linhas(Arquivo::Rela2, QStringLiteral("SELECT CODIGO FROM Rela2")), (QList<QStringList>{{"0000002"}}));
}

// Dez lançamentos no maior valor aceito: cada valor e cada total sai inteiro em todas as opções.
TEST_F(RelatorioCaixaTeste, ValoresETotaisGrandesInteirosEmCadaOpcao)
{
    for (int i = 0; i < 10; ++i) {
        lancamento(QDate(2024, 4, 1), Debito, "999999999,99", QStringLiteral("Fornecedores"));
        lancamento(QDate(2024, 4, 1), Credito, "999999999,99", QStringLiteral("Fornecedores"));
    }
    CAIXA caixa;
    caixa.Combo1->setEditText(QStringLiteral("Fornecedores"));
    for (int opcao = 0; opcao < 4; ++opcao) {
        // Clears the text of the previous option, which would otherwise satisfy the checks for
        // this one.
        saida->texto.clear();
        comJanela<Impecx>(
            [&](Impecx &j) {
                j.A2->setText(QStringLiteral("01/04/2024"));
                j.A3->setText(QStringLiteral("01/04/2024"));
                j.Combo1->setCurrentIndex(opcao);
                j.SSCommand7->click();
            },
            caixa);
        const QString t = saida->texto;
        EXPECT_TRUE(t.contains(QStringLiteral("999.999.999,99"))) << opcao << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("9.999.999.999,90"))) << opcao << t.toStdString();
        // 0x2026 is the ellipsis character, the mark of a text cut to fit its column; a shortened
        // value must not reach the page.
        EXPECT_FALSE(t.contains(QChar(0x2026))) << opcao << t.toStdString();
    }
}
