/*
 * Checks the cash book search both by calling ProcuraLancamentos and by driving the BUSCAIXA
 * window. Every test starts from the same six entries, dated on both sides of the period 02/03 to
 * 05/03/2024, and tells them apart by the codes they get in insertion order. The rule behind most
 * expected numbers is that the list respects both dates while the totals respect only the final
 * one. The window tests act inside comJanela mainly by moving focus and sending keys, since that
 * is what validates a date or starts a search.
 */
#include "apoio.h"
#include "../admin/teclas.h"

#include "cashbook/buscacaixa.h"
#include "cashbook/buscaixa.h"
#include "cashbook/lancamentocaixa.h"

namespace {

const QString Debito = OperacaoCaixa::Debito;
const QString Credito = OperacaoCaixa::Credito;

class BuscaCaixaTeste : public CaixaTeste {
protected:
    void SetUp() override
    {
        CaixaTeste::SetUp();
        // Codes follow insertion order, 0000001 to 0000006, and differ from date order. Adding or
        // reordering a line here shifts the codes and sums expected in the tests below.
        lancamento(QDate(2024, 3, 1), Credito, "100", QStringLiteral("Despesas"));   // antes do período
        lancamento(QDate(2024, 3, 4), Debito, "30", QStringLiteral("Despesas"));
        lancamento(QDate(2024, 3, 2), Credito, "0,5", QStringLiteral("despesas"));
        lancamento(QDate(2024, 3, 3), Debito, "7");                                  // sem plano
        lancamento(QDate(2024, 3, 3), Credito, "2", QStringLiteral(""));
        lancamento(QDate(2024, 3, 6), Credito, "1000", QStringLiteral("Despesas"));  // depois do período
    }
    static QStringList codigos(const QList<LancamentoCaixa> &l)
    {
        QStringList c;
        for (const auto &x : l)
            c << x.codigo;
        return c;
    }
};

}

TEST_F(BuscaCaixaTeste, Periodo_ListaEmOrdemDeDataETotaisAteODiaFinal)
{
    const BuscaCaixa r = ProcuraLancamentos(QDate(2024, 3, 2), QDate(2024, 3, 5), std::nullopt);
    // Either result can be absent and both are dereferenced below, so the test stops here if one
    // is missing.
    ASSERT_TRUE(r.linhas && r.totais);
    // Date order: 0000003 is of 02/03, 0000004 and 0000005 share 03/03 and keep code order,
    // 0000002 is of 04/03.
    EXPECT_EQ(codigos(*r.linhas), (QStringList{"0000003", "0000004", "0000005", "0000002"}));
    // Sem limite de baixo: o crédito de 01/03 conta; o de 06/03 não.
    EXPECT_EQ(r.totais->creditos, M("102,5"));
    // Debits are 30 + 7 = 37; with credits of 100 + 0,5 + 2 the balance is 102,5 - 37 = 65,5.
    EXPECT_EQ(r.totais->debitos, M("37"));
    EXPECT_EQ(r.totais->saldo(), M("65,5"));
}

TEST_F(BuscaCaixaTeste, Plano_ComparaExatamenteESemPlanoNuncaConfere)
{
    struct Caso {
        QString plano;
        QStringList listados;
        const char *saldo;
    };
    // The list obeys both dates but the balance has no lower one: for "Despesas" only the debit of
    // 30 is listed, yet the 100 of 01/03 enters the balance, and the 1000 of 06/03 does not.
    const QList<Caso> casos = {
        {QStringLiteral("Despesas"), {"0000002"}, "70"},   // 100 - 30; "despesas" não entra
        {QStringLiteral("despesas"), {"0000003"}, "0,5"},
        {QStringLiteral(""), {"0000005"}, "2"},            // só o texto vazio, não o nulo
        {QStringLiteral("Outro"), {}, "0"},
    };
    for (const Caso &c : casos) {
        const BuscaCaixa r = ProcuraLancamentos(QDate(2024, 3, 2), QDate(2024, 3, 5), c.plano);
        ASSERT_TRUE(r.linhas && r.totais) << c.plano.toStdString();
        EXPECT_EQ(codigos(*r.linhas), c.listados) << c.plano.toStdString();
        EXPECT_EQ(r.totais->saldo(), M(c.saldo)) << c.plano.toStdString();
    }
}

TEST_F(BuscaCaixaTeste, InicioDepoisDoFim_NadaListadoMasTotaisAteOFim)
{
    const BuscaCaixa r = ProcuraLancamentos(QDate(2024, 3, 5), QDate(2024, 3, 2), std::nullopt);
    ASSERT_TRUE(r.linhas && r.totais);
    EXPECT_TRUE(r.linhas->isEmpty());
    // Up to 02/03 there are just the 100 of 01/03 and the 0,5 of 02/03.
    EXPECT_EQ(r.totais->saldo(), M("100,5"));
}

TEST_F(BuscaCaixaTeste, Janela_AberturaBuscaPorDataEPorPlanoVazio)
{
    nomeNaLista(Arquivo::C6, QStringLiteral("Despesas"));
    comJanela<BUSCAIXA>([&](BUSCAIXA &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Busca - Caixa"));
        EXPECT_EQ(j.A2->text(), QStringLiteral("01/01/2000"));
        EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
        EXPECT_EQ(j.Grid1->rowCount(), 0);
        EXPECT_EQ(j.Combo1->count(), 2);
        EXPECT_EQ(j.Combo1->itemText(1), QStringLiteral("Vendas-Balcão."));
        for (QLineEdit *t : {j.A7, j.A8, j.A9})
            EXPECT_EQ(t->text(), QStringLiteral("0,00"));

        Foca(j.A2);
        j.A2->setText(QStringLiteral("02/03/2024"));
        Tecla(j.A2, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(j.focusWidget(), j.A3);
        j.A3->setText(QStringLiteral("04/03/2024"));
        Tecla(j.A3, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(j.focusWidget(), j.Combo1);
        // Enter on the final date has already searched with no plan filter, so the entry without a
        // plan is listed too.
        ASSERT_EQ(j.Grid1->rowCount(), 4);
        EXPECT_EQ(Celulas(j.Grid1).first(),
                  (QStringList{"02/03/2024", "Crédito", "", "", ",50", "", "0000003", "despesas"}));
        EXPECT_EQ((QStringList{j.A7->text(), j.A8->text(), j.A9->text()}),
                  (QStringList{"37,00", "102,50", "65,50"}));

        // Enter no plano vazio: busca o plano vazio; nada achado deixa a lista como estava.
        {
            // With the empty text turned into NULL, no entry matches the empty plan any more. The
            // inner block ends the Banco before the window searches again.
            Banco b = AbreArquivo(Arquivo::Caixa);
            ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET PLANO = NULL WHERE PLANO = ''")));
        }
        Tecla(j.Combo1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(j.Grid1->rowCount(), 4);
        EXPECT_EQ((QStringList{j.A7->text(), j.A8->text(), j.A9->text()}), (QStringList{"0,00", "0,00", "0,00"}));

        // Voltar à data inicial recomeça as datas e esvazia a lista; os totais ficam.
        Foca(j.A2);
        EXPECT_EQ(j.A2->text(), QStringLiteral("01/01/2000"));
        EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
        EXPECT_EQ(j.Grid1->rowCount(), 0);
    });
}

TEST_F(BuscaCaixaTeste, Janela_PlanoEscolhidoEDatasInvalidasViramHoje)
{
    comJanela<BUSCAIXA>([&](BUSCAIXA &j) {
        Foca(j.A3);
        j.A3->setText(QStringLiteral("31/02/2024"));
        // Taking focus away from A3 is what checks the date; 31/02 does not exist, so today
        // replaces it.
        Foca(j.Combo1);
        EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
        j.Combo1->setEditText(QStringLiteral("Despesas"));
        // Moving focus to the button, with no click, is enough to search. The start is still
        // 01/01/2000, so the entry of 01/03 is listed this time.
        Foca(j.SSCommand1);
        EXPECT_EQ(Celulas(j.Grid1),
                  (QList<QStringList>{{"01/03/2024", "Crédito", "", "", "100,00", "", "0000001", "Despesas"},
                                      {"04/03/2024", "Débito", "", "", "30,00", "", "0000002", "Despesas"}}));
        EXPECT_EQ(j.A9->text(), QStringLiteral("70,00"));
    });
}

TEST_F(BuscaCaixaTeste, Janela_DebitosMaioresDaoTotalNegativo)
{
    // This plan has a single debit, so its total is 0 - 1.234,56. The date is the window's default
    // final date and therefore counts.
    lancamento(QDate(2024, 3, 5), Debito, "1234,56", QStringLiteral("Aluguel"));
    comJanela<BUSCAIXA>([&](BUSCAIXA &j) {
        j.BuscaLancamentos(QStringLiteral("Aluguel"));
        EXPECT_EQ(j.A9->text(), QStringLiteral("-1.234,56"));
    });
}

// As somas que não se leem (uma página zerada no índice delas) ficam em branco depois da
// caixa que nomeia o arquivo: nunca DÉBITO, CRÉDITO e TOTAL 0,00.
TEST_F(BuscaCaixaTeste, Janela_SomasQueNaoSeLeemFicamEmBranco)
{
    // The codes start around 100 to stay clear of the six from SetUp.
    insereLinhas(Arquivo::Caixa, QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A5, A6) VALUES (?, ?, ?, ?, ?)"),
                 600, [](int i) {
                     return QVariantList{CodigoNaLargura(i + 100, 7), DataParaBanco(QDate(2024, 3, 2)),
                                         i % 2 ? Debito : Credito, ValorParaBanco(M("1")),
                                         QString(200, QLatin1Char('h'))};
                 });
    zeraPagina(Arquivo::Caixa, QStringLiteral("Cada_A1_A2_A5"));
    comJanela<BUSCAIXA>([&](BUSCAIXA &j) {
        // Boxes raised while the window was opening are dropped, so the comparison sees just those
        // of this search.
        caixas.caixas.clear();
        j.BuscaLancamentos(std::nullopt);
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: Caixa.Mdb")});
        for (QLineEdit *t : {j.A7, j.A8, j.A9})
            EXPECT_EQ(t->text(), QString()) << t->objectName().toStdString();
    });
}
