/*
 * Exercises the CAIXA window together with the files behind it: opening, saving, selecting,
 * deleting, changing the day, showing everything and reading damaged tables. A test usually seeds
 * entries, works inside comJanela, and then compares the file with what the screen showed. Answers
 * to question boxes must be queued before the click that raises them. The state to follow is the
 * grid rows, the three totals and NN, the code of the entry last selected or saved. Selecting
 * takes a row out of the grid and the totals without touching the file; saving and deleting are
 * what change it.
 */
#include "apoio.h"
#include "../admin/teclas.h"

#include "cashbook/buscaixa.h"
#include "cashbook/caixa.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/prod.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

const QString Debito = OperacaoCaixa::Debito;
const QString Credito = OperacaoCaixa::Credito;

class CaixaJanela : public CaixaTeste {
protected:
    static QStringList itens(const QComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // Debits and credits of the listed rows, then the balance. The first two follow the day on
    // screen while the balance reaches beyond it, so A9 need not equal A8 - A7.
    static QStringList totais(const CAIXA &j) { return {j.A7->text(), j.A8->text(), j.A9->text()}; }
    // Order used by the expected lists: date, operation, document, type, value, history, plan.
    static QStringList campos(const CAIXA &j)
    {
        return {j.a1->text(), j.a2->currentText(), j.A3->text(), j.A4->currentText(),
                j.A5->text(), j.A6->currentText(), j.Combo1->currentText()};
    }
};

}

TEST_F(CaixaJanela, Abertura_ListaDeHojeTotaisDoDiaESaldoDeTodoOLivro)
{
    // Entries on three days keep the sums apart: today alone gives 10 and 0,5, while the balance
    // is 100 - 10 + 0,5 - 1234,56 = -1.144,06.
    lancamento(hoje().addDays(-1), Credito, "100", QStringLiteral("DINHEIRO"));
    lancamento(hoje(), Debito, "10", QStringLiteral("Despesas"), QStringLiteral("Cx1"), QStringLiteral("Gás"),
               QStringLiteral("12"));
    lancamento(hoje(), Credito, "0,5");
    lancamento(hoje().addDays(1), Debito, "1234,56");
    // "Despesas" goes in before "Aluguel", yet the combo is expected to show "Aluguel" first: the
    // names come out sorted.
    nomeNaLista(Arquivo::C6, QStringLiteral("Despesas"));
    nomeNaLista(Arquivo::C6, QStringLiteral("Aluguel"));
    nomeNaLista(Arquivo::C8, QStringLiteral("Conta de luz"));
    comJanela<CAIXA>([&](CAIXA &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Caixa"));
        EXPECT_EQ(campos(j), (QStringList{"05/03/2024", "Débito", "", "", "0,00", "", ""}));
        EXPECT_EQ(itens(j.a2), (QStringList{"Débito", "Crédito"}));
        EXPECT_EQ(itens(j.A4), (QStringList{"Cx1", "Cx2", "Cx3", "Cx4", "Cx5", "Dinheiro", "Cheque", "Cartão", "Outros"}));
        EXPECT_EQ(itens(j.A6), (QStringList{"Conta de luz"}));
        EXPECT_EQ(itens(j.Combo1), (QStringList{"Aluguel", "Despesas", "Vendas-Balcão."}));
        // NOME depends on table C15, as the next test shows by emptying it. NN is empty because
        // nothing has been selected or saved yet.
        EXPECT_EQ(j.NOME, QStringLiteral("PADARIA"));
        EXPECT_TRUE(j.NN.isEmpty());
        QStringList cabecalho;
        for (int c = 0; c < j.Grid1->columnCount(); ++c)
            cabecalho << j.Grid1->titulo(c);
        EXPECT_EQ(cabecalho, (QStringList{"Data", "Operação", "Nº Doc.", "Tipo", "Valor", "Histórico", "Lançamento",
                                          "Plano de Contas"}));
        // ",50": a lista não mostra o zero da frente.
        EXPECT_EQ(Celulas(j.Grid1),
                  (QList<QStringList>{{"05/03/2024", "Débito", "12", "Cx1", "10,00", "Gás", "0000002", "Despesas"},
                                      {"05/03/2024", "Crédito", "", "", ",50", "", "0000003", ""}}));
        // O saldo geral conta o lançamento de amanhã.
        EXPECT_EQ(totais(j), (QStringList{"10,00", "0,50", "-1.144,06"}));
        EXPECT_EQ(j.focusWidget(), j.a2);
    });
}

TEST_F(CaixaJanela, Abertura_DiaSemLancamentosEListasVazias)
{
    // Three days old, so it stays out of the list and of the day's sums but still makes the
    // balance 5,00.
    lancamento(hoje().addDays(-3), Credito, "5");
    {
        Banco b = AbreArquivo(Arquivo::C15);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM C15")));
    }
    comJanela<CAIXA>([&](CAIXA &j) {
        EXPECT_EQ(j.Grid1->rowCount(), 0);
        EXPECT_EQ(totais(j), (QStringList{"0,00", "0,00", "5,00"}));
        EXPECT_EQ(itens(j.Combo1), (QStringList{"Vendas-Balcão."}));
        EXPECT_EQ(j.A6->count(), 0);
        EXPECT_TRUE(j.NOME.isEmpty());
    });
}

TEST_F(CaixaJanela, Grava_ValidacoesEOLancamentoNovoNaLista)
{
    lancamento(hoje(), Debito, "2");
    // A failed ASSERT inside this lambda leaves just the lambda, so comJanela finishes and the
    // checks on the files still run.
    comJanela<CAIXA>([&](CAIXA &j) {
        j.Command16->click();
        ASSERT_EQ(caixas.caixas.size(), 1);
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        EXPECT_EQ(caixas.caixas.last().icone, Mensagens::Icone::Nenhum);
        EXPECT_EQ(caixas.caixas.last().titulo, QStringLiteral("Orvik"));
        EXPECT_EQ(j.focusWidget(), j.A6);

        j.A6->setEditText(QStringLiteral("Venda de bolo"));
        // Index -1 means no operation chosen. The history now has text, so the validation gets as
        // far as this field.
        j.a2->setCurrentIndex(-1);
        j.Command16->click();
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("O campo [Operação], não pode ficar em branco."));
        EXPECT_EQ(j.focusWidget(), j.a2);

        j.a2->setCurrentIndex(1);
        j.A3->setText(QStringLiteral("77"));
        j.A4->setEditText(QStringLiteral("Cx2"));
        j.A5->setText(QStringLiteral("0,5"));
        j.Combo1->setEditText(QStringLiteral("Vendas-Balcão."));
        // The question is answered during the click, so the reply has to be queued before it. A No
        // leaves the file with its single row.
        caixas.responderNao();
        j.Command16->click();
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Confirma lançamento?"));
        EXPECT_EQ(caixas.caixas.last().icone, Mensagens::Icone::Pergunta);
        EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 1);

        caixas.responderSim();
        j.Command16->click();
        // The seeded debit took 0000001, so the saved entry gets the next code.
        EXPECT_EQ(j.NN, QStringLiteral("0000002"));
        // A linha que a gravação põe mostra o valor com o zero da frente.
        EXPECT_EQ(Celulas(j.Grid1).last(),
                  (QStringList{"05/03/2024", "Crédito", "77", "Cx2", "0,50", "Venda de bolo", "0000002", "Vendas-Balcão."}));
        // The sums take in the new row: 0,50 - 2,00 = -1,50.
        EXPECT_EQ(totais(j), (QStringList{"2,00", "0,50", "-1,50"}));
        // A data e a operação ficam; o resto se limpa.
        EXPECT_EQ(campos(j), (QStringList{"05/03/2024", "Crédito", "", "", "0,00", "", ""}));
        EXPECT_EQ(j.focusWidget(), j.a2);
    });
    // The value is stored in ten-thousandths, so 0,50 reads back as 5000. NOME goes into the row
    // from the window, not from a field the user fills.
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT codigo, A2, A3, A4, A5, A6, PLANO, NOME FROM Cada "
                                                    "WHERE codigo = '0000002'")),
              (QList<QStringList>{{"0000002", "Crédito", "77", "Cx2", "5000", "Venda de bolo", "Vendas-Balcão.",
                                   "PADARIA"}}));
    // A save also leaves a row in Dt, a second file that has to keep step with Caixa.
    EXPECT_EQ(linhasDe(Arquivo::Dt, "Dt"), 1);
}

TEST_F(CaixaJanela, Grava_LinhaNovaEntraDepoisDaLinhaAtual)
{
    for (const char *v : {"1", "2", "3"})
        lancamento(hoje(), Credito, v);
    comJanela<CAIXA>([&](CAIXA &j) {
        // The current row decides where the new one goes: index 1, in place of 0000002 and
        // 0000003, which leave the grid but not the file.
        j.Grid1->setCurrentCell(0, 0);
        j.A6->setEditText(QStringLiteral("X"));
        caixas.responderSim();
        j.Command16->click();
        // As linhas abaixo da atual saem da lista (continuam gravadas).
        ASSERT_EQ(j.Grid1->rowCount(), 2);
        EXPECT_EQ(j.Grid1->texto(0, 6), QStringLiteral("0000001"));
        EXPECT_EQ(j.Grid1->texto(1, 6), QStringLiteral("0000004"));
        EXPECT_EQ(j.Grid1->currentRow(), 1);
    });
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 4);
}

TEST_F(CaixaJanela, Grava_FalhaAvisaENaoLimpaOsCampos)
{
    {
        // Without its table, Dt cannot take the record and the save fails although the answer is
        // Yes. The final count of 0 in Cada shows the rule: the book keeps no entry when the other
        // file could not be written.
        Banco b = AbreArquivo(Arquivo::Dt);
        ASSERT_TRUE(b.executa(QStringLiteral("DROP TABLE Dt")));
    }
    comJanela<CAIXA>([&](CAIXA &j) {
        j.A6->setEditText(QStringLiteral("Troco"));
        j.A5->setText(QStringLiteral("20,00"));
        caixas.responderSim();
        j.Command16->click();
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Operação não realizada.\nArquivo com problema: dt.Mdb"));
        // What was typed stays for another try, and NN, the grid and the totals keep their opening
        // state.
        EXPECT_EQ(j.A6->currentText(), QStringLiteral("Troco"));
        EXPECT_EQ(j.A5->text(), QStringLiteral("20,00"));
        EXPECT_TRUE(j.NN.isEmpty());
        EXPECT_EQ(j.Grid1->rowCount(), 0);
        EXPECT_EQ(totais(j), (QStringList{"0,00", "0,00", "0,00"}));
    });
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 0);
}

TEST_F(CaixaJanela, Grava_PeloMenuComADataInvalidaNoFocoGravaHoje)
{
    comJanela<CAIXA>([&](CAIXA &j) {
        j.A6->setEditText(QStringLiteral("Troco"));
        Foca(j.a1);
        // The bad date is typed while a1 keeps the focus. Triggering a menu action moves no focus,
        // so the check tied to leaving the field cannot be counted on and the save has to correct
        // the date itself.
        j.a1->setText(QStringLiteral("31/02/2024"));
        caixas.responderSim();
        j.sdf->trigger();
        EXPECT_EQ(j.a1->text(), QStringLiteral("05/03/2024"));
    });
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT A1 FROM Cada")), (QList<QStringList>{{"2024-03-05"}}));
}

TEST_F(CaixaJanela, Selecao_TiraDaListaEDosTotaisEPoeNosCampos)
{
    lancamento(hoje(), Debito, "10", QStringLiteral("Gás"), QStringLiteral("Cx1"), QStringLiteral("Botijão"),
               QStringLiteral("5"));
    lancamento(hoje(), Debito, "40", QStringLiteral("Aluguel"));
    lancamento(hoje(), Credito, "150");
    lancamento(hoje(), Credito, "0,5", QStringLiteral("Vendas-Balcão."));
    comJanela<CAIXA>([&](CAIXA &j) {
        ASSERT_EQ(totais(j), (QStringList{"50,00", "150,50", "100,50"}));
        DuploClique(j.Grid1, 0);
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Conta selecionada com sucesso."));
        EXPECT_EQ(caixas.caixas.last().icone, Mensagens::Icone::Nenhum);
        // The debit of 10 goes out: debits fall to 50 - 10 = 40 and the balance rises to 150,50 -
        // 40 = 110,50.
        EXPECT_EQ(totais(j), (QStringList{"40,00", "150,50", "110,50"}));
        EXPECT_EQ(campos(j), (QStringList{"05/03/2024", "Débito", "5", "Cx1", "10,00", "Botijão", "Gás"}));
        EXPECT_EQ(j.NN, QStringLiteral("0000001"));
        // As linhas de baixo sobem com os seus planos.
        EXPECT_EQ(Celulas(j.Grid1),
                  (QList<QStringList>{{"05/03/2024", "Débito", "", "", "40,00", "", "0000002", "Aluguel"},
                                      {"05/03/2024", "Crédito", "", "", "150,00", "", "0000003", ""},
                                      {"05/03/2024", "Crédito", "", "", ",50", "", "0000004", "Vendas-Balcão."}}));
        // The current row ends up on the last of the three left, and that is the row after which a
        // save would insert.
        EXPECT_EQ(j.Grid1->currentRow(), 2);

        // Row 2 is now 0000004, a credit, so the credits and the balance each drop by 0,50. The
        // entry selected before does not return to the list.
        DuploClique(j.Grid1, 2);
        EXPECT_EQ(totais(j), (QStringList{"40,00", "150,00", "110,00"}));
        // The value reaches the field as the grid writes it, without the leading zero, unlike the
        // 0,50 of the totals.
        EXPECT_EQ(j.A5->text(), QStringLiteral(",50"));
        EXPECT_EQ(j.NN, QStringLiteral("0000004"));
        EXPECT_EQ(j.Grid1->rowCount(), 2);

        // Apagar o selecionado: some do arquivo, a lista e os totais ficam.
        caixas.responderSim();
        // Deletes the entry held in NN, 0000004. Its row and value had already left the screen on
        // selection; taking them out again here would count it twice.
        j.Command11->click();
        EXPECT_EQ(caixas.caixas.at(caixas.caixas.size() - 2).texto, QStringLiteral("Deseja realmente apagar este lançamento?"));
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Exclusão realizada com sucesso."));
        EXPECT_EQ(j.Grid1->rowCount(), 2);
        EXPECT_EQ(totais(j), (QStringList{"40,00", "150,00", "110,00"}));
    });
    // 0000001 was selected earlier but not deleted, so it is still in the file.
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT codigo FROM Cada ORDER BY codigo")),
              (QList<QStringList>{{"0000001"}, {"0000002"}, {"0000003"}}));
}

TEST_F(CaixaJanela, Selecao_ListaVaziaNaoFazNada)
{
    comJanela<CAIXA>([&](CAIXA &j) {
        j.Seleciona();
        EXPECT_TRUE(caixas.caixas.isEmpty());
        EXPECT_TRUE(j.NN.isEmpty());
    });
}

TEST_F(CaixaJanela, Apaga_SemLancamentoNaJanelaNaoFazNadaDepoisDoSim)
{
    lancamento(hoje(), Credito, "1");
    comJanela<CAIXA>([&](CAIXA &j) {
        caixas.responderSim();
        // NN is empty, so there is nothing to delete. The question is asked all the same, but a
        // Yes brings neither a change nor a success box.
        j.ghf->trigger();
        EXPECT_EQ(caixas.textos(), (QStringList{"Deseja realmente apagar este lançamento?"}));
    });
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 1);
}

TEST_F(CaixaJanela, DataAoSair_ListaODiaDigitadoOuHoje)
{
    lancamento(hoje().addDays(-1), Credito, "7");
    lancamento(hoje(), Credito, "3");
    comJanela<CAIXA>([&](CAIXA &j) {
        Foca(j.a1);
        j.a1->setText(QStringLiteral("04/03/2024"));
        // Leaving a1 is what reloads the list. The 7,00 belongs to the typed day, while the 10,00
        // is 7 + 3, the balance of both days.
        Foca(j.a2);
        ASSERT_EQ(Celulas(j.Grid1).size(), 1);
        EXPECT_EQ(j.Grid1->texto(0, 6), QStringLiteral("0000001"));
        EXPECT_EQ(totais(j), (QStringList{"0,00", "7,00", "10,00"}));
        // Uma data impossível vira hoje.
        Foca(j.a1);
        j.a1->setText(QStringLiteral("31/02/2024"));
        Foca(j.a2);
        EXPECT_EQ(j.a1->text(), QStringLiteral("05/03/2024"));
        ASSERT_EQ(Celulas(j.Grid1).size(), 1);
        EXPECT_EQ(j.Grid1->texto(0, 6), QStringLiteral("0000002"));
    });
}

TEST_F(CaixaJanela, Limpa_SaldoSoAteHojeEVerTodosMostraTudo)
{
    lancamento(hoje(), Credito, "10");
    lancamento(hoje().addDays(1), Credito, "5");
    lancamento(hoje().addDays(-2), Debito, "1");
    comJanela<CAIXA>([&](CAIXA &j) {
        // Opening counts tomorrow's entry as well: 10 + 5 - 1 = 14.
        EXPECT_EQ(j.A9->text(), QStringLiteral("14,00"));
        j.A3->setText(QStringLiteral("9"));
        j.A6->setEditText(QStringLiteral("x"));
        j.a2->setCurrentIndex(1);
        // Set by hand to show that clearing the fields does not forget the current entry.
        j.NN = QStringLiteral("0000003");
        j.Command4->click();
        // The balance now stops at today: 10 - 1 = 9, without the 5 of tomorrow.
        EXPECT_EQ(totais(j), (QStringList{"0,00", "10,00", "9,00"}));
        EXPECT_EQ(campos(j), (QStringList{"05/03/2024", "Crédito", "", "", "0,00", "", ""}));
        EXPECT_EQ(j.NN, QStringLiteral("0000003"));
        EXPECT_EQ(j.focusWidget(), j.a1);

        j.Command2->click();
        EXPECT_EQ(j.Grid1->rowCount(), 3);
        // With the three days listed, the sums agree with the balance: 15 - 1 = 14.
        EXPECT_EQ(totais(j), (QStringList{"1,00", "15,00", "14,00"}));
    });
}

TEST_F(CaixaJanela, Teclas_EnterAndaPelosCamposMenosNoPlanoEValorSoAceitaNumero)
{
    comJanela<CAIXA>([&](CAIXA &j) {
        Foca(j.a2);
        EXPECT_EQ(j.BARRA, QStringLiteral(" SELECIONE A OPÇÃO [DÉBITO] OU [CRÉDITO] E TECLE [ENTER]."));
        Tecla(j.a2, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(j.focusWidget(), j.A3);
        Foca(j.A5);
        // The letter is dropped, the dot becomes the decimal comma, and the comma typed later is
        // refused because there is one already: 12,53.
        Digita(j.A5, QStringLiteral("1a2.5,3"));
        EXPECT_EQ(j.A5->text(), QStringLiteral("12,53"));
        Tecla(j.A5, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(j.focusWidget(), j.A6);
        EXPECT_EQ(j.A5->text(), QStringLiteral("12,53"));
        Foca(j.A5);
        // An empty value is completed to 0,00 when the field is left.
        j.A5->clear();
        Foca(j.A6);
        EXPECT_EQ(j.A5->text(), QStringLiteral("0,00"));
        Foca(j.Combo1);
        Digita(j.Combo1, QStringLiteral("ven"));
        EXPECT_EQ(j.Combo1->currentText(), QStringLiteral("Vendas-Balcão."));
        Tecla(j.Combo1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(j.focusWidget(), j.Combo1);
        EXPECT_EQ(j.BARRA, QStringLiteral(" SELECIONE O PLANO DE CONTAS E TECLE [ENTER]."));
    });
}

TEST_F(CaixaJanela, Botoes_AbremPesquisaVendasERelatorios)
{
    // Registered before CAIXA opens, because each of these windows is opened from inside a click
    // or menu action and has to be closed for that call to return.
    for (const char *c : {"BUSCAIXA", "Prod", "Impecx"})
        janelas.aoAbrir(QString::fromLatin1(c), [](QDialog &d) { d.reject(); });
    comJanela<CAIXA>([&](CAIXA &j) {
        j.Command23->click();
        j.jhj->trigger();
        j.Command7->click();
    });
    EXPECT_EQ(janelas.abertas, (QStringList{"CAIXA", "BUSCAIXA", "Prod", "Impecx"}));
}

// O livro que não se lê (a tabela sumida, o índice das somas ou uma página da tabela
// danificados): a abertura e "Ver todos" nomeiam Caixa.Mdb; nenhum total aparece como 0,00,
// nenhuma linha em branco fica na lista, e a linha que não se leu não é "selecionada com sucesso".
TEST_F(CaixaJanela, LivroDanificado_NomeiaOArquivoSemZerosNemLinhasEmBranco)
{
    // Odd entries are debits of 1 and even ones credits of 2, so neither the sums nor the balance
    // is truly 0,00: a zero on screen could only come from a failed read.
    insereLinhas(Arquivo::Caixa, QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A5, A6) VALUES (?, ?, ?, ?, ?)"), 600,
                 [this](int i) {
                     return QVariantList{CodigoNaLargura(i, 7), DataParaBanco(hoje()), i % 2 ? Debito : Credito,
                                         ValorParaBanco(M(i % 2 ? "1" : "2")), QString(200, QLatin1Char('h'))};
                 });
    const QString livro = caminho(QString::fromLatin1(Arquivo::Caixa));
    // The sound copy is taken before any damage. Each case starts from it, so the damages do not
    // add up.
    ASSERT_TRUE(QFile::copy(livro, livro + QStringLiteral(".bom")));
    struct Caso {
        const char *nome;
        std::function<void()> danifica;
    };
    // Each damage reaches a different read: the table is gone, the index used for the sums is
    // broken, or a page of rows is unreadable.
    const QList<Caso> casos = {
        {"tabela sumida",
         [] {
             Banco b = AbreArquivo(Arquivo::Caixa);
             ASSERT_TRUE(b.executa(QStringLiteral("ALTER TABLE Cada RENAME TO Outra")));
         }},
        {"índice das somas", [this] { zeraPagina(Arquivo::Caixa, QStringLiteral("Cada_A1_A2_A5")); }},
        {"página da tabela", [this] { zeraPagina(Arquivo::Caixa, QStringLiteral("Cada")); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // QFile::copy does not overwrite an existing file, so the damaged one has to be removed
        // first.
        ASSERT_TRUE(QFile::remove(livro));
        ASSERT_TRUE(QFile::copy(livro + QStringLiteral(".bom"), livro));
        c.danifica();
        caixas.caixas.clear();
        comJanela<CAIXA>([&](CAIXA &j) {
            j.Command2->click();
            // Looks for the first row the grid could not read and tries to select it. The break
            // matters because a selection can change the rows being walked. If every row was read,
            // nothing is clicked.
            for (int i = 0; i < j.Grid1->rowCount(); ++i)
                if (!j.Grid1->modelo()->lida(i)) {
                    DuploClique(j.Grid1, i);
                    break;
                }
            QApplication::processEvents();
            EXPECT_FALSE(caixas.caixas.isEmpty());
            // One text is accepted for every box, which also rules out the success message of a
            // selection.
            for (const QString &t : caixas.textos())
                EXPECT_EQ(t, QStringLiteral("Operação não realizada.\nArquivo com problema: Caixa.Mdb"));
            for (const QString &t : totais(j))
                EXPECT_NE(t, QStringLiteral("0,00"));
            int emBranco = 0;
            for (const QStringList &l : Celulas(j.Grid1))
                emBranco += l.value(0).isEmpty();
            EXPECT_EQ(emBranco, 0);
        });
    }
}

// Os nomes de uma lista lidos até uma página zerada (da tabela e do índice): a janela que a
// enche nomeia o arquivo, e a lista fica sem eles, não pela metade.
TEST_F(CaixaJanela, ListaLidaAteUmaPaginaZeradaNomeiaOArquivo)
{
    // arquivo, tabela and indice say what to damage, insercao how to fill it, and itens what may
    // still be in the list afterwards.
    struct Caso {
        const char *arquivo, *tabela, *indice, *insercao;
        std::function<QStringList()> abre;   // os itens da lista na janela aberta
        QStringList itens;
    };
    const QList<Caso> casos = {
        {Arquivo::C8, "A1", "A1_A1", "INSERT INTO A1 (A1) VALUES (?)",
         [&] {
             QStringList l;
             comJanela<CAIXA>([&](CAIXA &j) { l = itens(j.A6); });
             return l;
         },
         {}},
        {Arquivo::C6, "A1", "A1_A1", "INSERT INTO A1 (A1) VALUES (?)",
         [&] {
             QStringList l;
             // This combo also has a fixed entry that does not come from the file, so it survives
             // the failed read.
             comJanela<BUSCAIXA>([&](BUSCAIXA &j) { l = itens(j.Combo1); });
             return l;
         },
         {QStringLiteral("Vendas-Balcão.")}},
        {Arquivo::Cada, "Cada", "Cada_A1", "INSERT INTO Cada (A1) VALUES (?)",
         [&] {
             QStringList l;
             comJanela<Prod>([&](Prod &j) { l = itens(j.A1); });
             return l;
         },
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        // Padded to 300 characters, 600 names take some 180,000, so the list spans several pages
        // and part of it can be read before the zeroed one.
        insereLinhas(c.arquivo, QString::fromLatin1(c.insercao), 600,
                     [](int i) { return QVariantList{QStringLiteral("NOME %1 ").arg(i).leftJustified(300)}; });
        // Table and index are both zeroed, so the read meets the damage whichever of them it goes
        // through.
        zeraPagina(c.arquivo, QString::fromLatin1(c.tabela));
        zeraPagina(c.arquivo, QString::fromLatin1(c.indice));
        caixas.caixas.clear();
        EXPECT_EQ(c.abre(), c.itens);
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.arquivo)});
    }
}

TEST_F(CaixaJanela, MouseSobreALista_EscreveADica)
{
    comJanela<CAIXA>([&](CAIXA &j) {
        // Sent to the viewport, the child widget that receives the mouse in a scrolling view. No
        // button is down, so this is plain hovering.
        QMouseEvent e(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(j.Grid1->viewport(), &e);
        EXPECT_EQ(j.BARRA,
                  QStringLiteral(" PARA ALTERAR OU APAGAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O LANÇAMENTO."));
    });
}

TEST_F(CaixaJanela, MuitasLinhas_UltimaAlcancadaESelecaoFundaEntregaOLancamentoCerto)
{
    // Mais de duas páginas de lançamentos de hoje, com o documento igual ao número.
    const int n = 2 * ModeloGrade::Pagina + 50;
    {
        Banco b = AbreArquivo(Arquivo::Caixa);
        // The rows go in as one transaction, which must be confirmed before the window opens and
        // reads them.
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A3, A5) VALUES (?, ?, ?, ?, ?)"),
                                  {CodigoNaLargura(i, 7), DataParaBanco(hoje()), Credito, QString::number(i),
                                   ValorParaBanco(M("1"))}));
        ASSERT_TRUE(t.confirma());
    }
    comJanela<CAIXA>([&](CAIXA &j) {
        ASSERT_EQ(j.Grid1->rowCount(), n);
        EXPECT_EQ(j.Grid1->currentRow(), n - 1);
        EXPECT_EQ(Celulas(j.Grid1).last(),
                  (QStringList{"05/03/2024", "Crédito", QString::number(n), "", "1,00", "", CodigoNaLargura(n, 7), ""}));
        // Each entry is worth 1,00, so the sum is n. The expected text has no thousands point and
        // therefore fits only while n is below 1000.
        EXPECT_EQ(totais(j), (QStringList{"0,00", QStringLiteral("%1,00").arg(n), QStringLiteral("%1,00").arg(n)}));

        // Um duplo clique numa linha da segunda página: é esse lançamento que vai aos campos.
        const int funda = ModeloGrade::Pagina + 7;
        DuploClique(j.Grid1, funda);
        EXPECT_EQ(j.NN, CodigoNaLargura(funda + 1, 7));
        EXPECT_EQ(j.A3->text(), QString::number(funda + 1));
        EXPECT_EQ(j.Grid1->rowCount(), n - 1);

        // Apagado do arquivo, a lista continua certa até o fim, sem ele.
        caixas.responderSim();
        j.Command11->click();
        // Reading every document shows up a row skipped, repeated or shifted at a page boundary
        // after the removal; only funda + 1 may be absent.
        QStringList docs;
        for (const QStringList &l : Celulas(j.Grid1))
            docs << l.at(2);
        QStringList esperado;
        for (int i = 1; i <= n; ++i)
            if (i != funda + 1)
                esperado << QString::number(i);
        EXPECT_EQ(docs, esperado);
    });
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), n - 1);
}

// O maior valor que o livro aceita aparece inteiro na lista.
TEST_F(CaixaJanela, ValorGrandeInteiroNaLista)
{
    lancamento(hoje(), Debito, "999999999,99", QStringLiteral("FORNECEDORES"), QStringLiteral("Dinheiro"),
               QStringLiteral("COMPRA DE FARINHA"), QStringLiteral("12345678"));
    comJanela<CAIXA>([&](CAIXA &j) {
        ASSERT_EQ(Celulas(j.Grid1).size(), 1);
        EXPECT_EQ(ColunasCortadas(j.Grid1, 5), QStringList());
    });
}
