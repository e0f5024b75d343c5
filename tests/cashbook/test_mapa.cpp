/*
 * Checks the daily figures of one cash register, first as computed by FigurasDoMapa and then as
 * shown by the MAPA window. Sales come from one file and cash book entries from another;
 * vendasDoDia() and caixaDoDia() seed them separately, so a test can use either half alone. Both
 * helpers add rows of another register and another day, which would visibly distort a figure if a
 * filter were lost. The window tests reuse the same amounts, and also cover refreshing, an
 * unreadable file, the wallet button and the width of the grid columns.
 */
#include "apoio.h"

#include "cashbook/lancamentocaixa.h"
#include "cashbook/mapa.h"
#include "cashbook/mapadiario.h"
#include "cashbook/sangria.h"
#include "common/formatos.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "platform/relogio.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

const QString Debito = OperacaoCaixa::Debito;
const QString Credito = OperacaoCaixa::Credito;
const QString Cx1 = QStringLiteral("Cx1");

class MapaTeste : public CaixaTeste {
protected:
    // Seeds sales of kinds 1, 3 and 2, which the tests expect under dinheiro, outros and carteira.
    // The "cx1" row must join "Cx1", giving 60 + 40 = 100 for kind 1. The two rows of 1000 belong
    // to another register or day and must not show in any figure.
    void vendasDoDia()
    {
        venda(hoje(), Cx1, QStringLiteral("1"), "60");
        venda(hoje(), QStringLiteral("cx1"), QStringLiteral("1"), "40");
        venda(hoje(), Cx1, QStringLiteral("3"), "50");
        venda(hoje(), Cx1, QStringLiteral("2"), "30");
        venda(hoje(), QStringLiteral("Cx2"), QStringLiteral("1"), "1000");     // outro caixa
        venda(hoje().addDays(-1), Cx1, QStringLiteral("1"), "1000");            // outro dia
    }
    // For Cx1 today the credits are 150 + 50 + 5 = 205 and the debits 80. DINHEIRO is written in
    // two letter cases to check that both fall under one plan. ANTIGO exists only yesterday, so it
    // must not appear even as a plan name.
    void caixaDoDia()
    {
        lancamento(hoje(), Credito, "150", QStringLiteral("DINHEIRO"), Cx1);
        lancamento(hoje(), Credito, "50", QStringLiteral("dinheiro"), Cx1);
        lancamento(hoje(), Debito, "80", QStringLiteral("Sangria"), Cx1);
        lancamento(hoje(), Credito, "999", QStringLiteral("CARTEIRA"), QStringLiteral("Cx2"));
        lancamento(hoje(), Credito, "5", QVariant(), Cx1);                     // sem plano
        lancamento(hoje().addDays(-1), Credito, "999", QStringLiteral("ANTIGO"), Cx1);
    }
    // Turns the plans into plain pairs of name and formatted credit, keeping their order, so one
    // comparison checks names, order, amounts and the absence of extra plans.
    static QList<QPair<QString, QString>> planos(const FigurasMapa &f)
    {
        QList<QPair<QString, QString>> l;
        for (const auto &p : f.planos)
            l.append({p.plano, FormataMoeda(p.creditos)});
        return l;
    }
};

// Counts the openings seen by the handler registered in the wallet test. It outlives a single
// test, so that test resets it before use.
int aberturasCarteira = 0;

}

TEST_F(MapaTeste, Figuras_VendasDoCaixaDeHojeSubtotalSemCarteira)
{
    vendasDoDia();
    const FigurasMapa f = FigurasDoMapa(Cx1, hoje());
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.dinheiro, M("100"));
    EXPECT_EQ(f.outros, M("50"));
    EXPECT_EQ(f.carteira, M("30"));
    // The wallet sales of 30 stay out: 100 + 50 = 150.
    EXPECT_EQ(f.subTotal, M("150"));
    // No cash book entry was seeded, so the total is zero; sales do not feed it.
    EXPECT_EQ(f.total, Moeda());
    EXPECT_TRUE(f.planos.isEmpty());
}

TEST_F(MapaTeste, Figuras_CaixaDoDiaEPlanosDeTodosOsCaixas)
{
    caixaDoDia();
    const FigurasMapa f = FigurasDoMapa(Cx1, hoje());
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.saida, M("80"));
    // The credit of 5 without a plan counts here, although the list of plans shows the empty name
    // with 0,00.
    EXPECT_EQ(f.entrada, M("205"));
    // Entries less withdrawals: 205 - 80 = 125.
    EXPECT_EQ(f.total, M("125"));
    // Cada plano uma vez, em ordem; o de outro caixa e o só de débitos ficam com zero; o nulo também.
    EXPECT_EQ(planos(f), (QList<QPair<QString, QString>>{{"", "0,00"},
                                                         {"CARTEIRA", "0,00"},
                                                         {"DINHEIRO", "200,00"},
                                                         {"Sangria", "0,00"}}));
}

TEST_F(MapaTeste, Figuras_DebitosMaioresDaoTotalNegativoETotaisComDuasCasas)
{
    // The two credits add up to 0,008 and only then round to 0,01. Rounding each row first would
    // give 0,00 and a total of -10,00.
    lancamento(hoje(), Credito, "0,004", {}, Cx1);
    lancamento(hoje(), Credito, "0,004", {}, Cx1);
    lancamento(hoje(), Debito, "10", {}, Cx1);
    // Each sale is a different figure and rounds by itself to 0,01, so the subtotal is 0,02;
    // adding before rounding would give 0,01.
    venda(hoje(), Cx1, QStringLiteral("1"), "0,005");
    venda(hoje(), Cx1, QStringLiteral("3"), "0,005");
    const FigurasMapa f = FigurasDoMapa(Cx1, hoje());
    // Os totais somam as figuras como aparecem: 0,01 + 0,01 e 0,01 - 10,00.
    EXPECT_EQ(FormataMoeda(f.subTotal), QStringLiteral("0,02"));
    EXPECT_EQ(FormataMoeda(f.total), QStringLiteral("-9,99"));
}

TEST_F(MapaTeste, Janela_MostraAsFigurasEAtualizaDepoisDaSangria)
{
    vendasDoDia();
    caixaDoDia();
    // Stands in for the user while the sangria dialog is open: it posts a debit of 20 and accepts.
    // The cast is unchecked, so the key given here must belong to that very class.
    janelas.aoAbrir(QStringLiteral("sangria"), [&](QDialog &d) {
        EXPECT_EQ(static_cast<sangria &>(d).nome->text(), Cx1);
        lancamento(hoje(), Debito, "20", QStringLiteral("Sangria"), Cx1);
        d.accept();
    });
    comJanela<MAPA>(
        [&](MAPA &j) {
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Mapa"));
            EXPECT_EQ(j.DT->text(), QStringLiteral("05/03/2024"));
            EXPECT_EQ(j.HR->text(), QStringLiteral("10:30:00"));
            EXPECT_EQ(j.nome->text(), Cx1);
            EXPECT_FALSE(j.Check1->isChecked());
            // The labels are listed by figure, not by number: three sales figures and their
            // related totals come first, then the cash book ones. TL9 and TL4 both show the
            // subtotal of 150.
            const QStringList figuras = {j.TL1->text(), j.TL2->text(), j.TL9->text(), j.TL3->text(),
                                         j.TL4->text(), j.TL5->text(), j.TL10->text(), j.TL6->text()};
            EXPECT_EQ(figuras, (QStringList{"100,00", "50,00", "150,00", "30,00", "150,00", "80,00", "205,00", "125,00"}));
            EXPECT_EQ(j.Grid1->titulo(0), QStringLiteral("Forma"));
            EXPECT_EQ(j.Grid1->titulo(1), QStringLiteral("Valor"));
            EXPECT_EQ(Celulas(j.Grid1), (QList<QStringList>{{"", "0,00"}, {"CARTEIRA", "0,00"}, {"DINHEIRO", "200,00"},
                                                             {"Sangria", "0,00"}}));
            // Faixas: a primeira linha com o fundo da grade, a segunda em ciano.
            EXPECT_EQ(j.Grid1->modelo()->fundo(1), CorVB(0x00FFFF00));
            EXPECT_NE(j.Grid1->modelo()->fundo(0), CorVB(0x00FFFF00));

            // The clock moves before the refresh, so the later 11:00:00 proves that the time is
            // read again together with the figures.
            Relogio::fixa(QDateTime(hoje(), QTime(11, 0, 0)));
            j.Command5->click();
            // The click alone leaves the old figure on screen.
            EXPECT_EQ(j.TL5->text(), QStringLiteral("80,00"));
            j.dfdf->trigger();
            // The new debit is now included: 80 + 20 = 100, and the total falls to 205 - 100 =
            // 105.
            EXPECT_EQ(j.TL5->text(), QStringLiteral("100,00"));
            EXPECT_EQ(j.TL6->text(), QStringLiteral("105,00"));
            EXPECT_EQ(j.HR->text(), QStringLiteral("11:00:00"));
        },
        Cx1);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(MapaTeste, Janela_SemMovimentoMostraZeros)
{
    comJanela<MAPA>(
        [&](MAPA &j) {
            for (QLabel *t : {j.TL1, j.TL2, j.TL9, j.TL3, j.TL4, j.TL5, j.TL10, j.TL6})
                EXPECT_EQ(t->text(), QStringLiteral("0,00"));
            // With no entry on the day there is no plan to list, so the grid has no rows at all,
            // not even one with an empty name.
            EXPECT_EQ(j.Grid1->rowCount(), 0);
        },
        QStringLiteral("Cx3"));
}

// Um arquivo que não se lê não passa por um dia sem movimento: as figuras dele ficam sem
// número, as do outro aparecem, e a mensagem nomeia o arquivo.
TEST_F(MapaTeste, Janela_ArquivoIlegivelNaoMostraZerosENomeiaOArquivo)
{
    // One unreadable file per case: the table to hide, the file name expected in the message and
    // the text left in each label.
    struct Caso {
        const char *arquivo, *tabela, *nome;
        QStringList figuras;   // TL1, TL2, TL9, TL3, TL4, TL5, TL10, TL6
    };
    vendasDoDia();
    caixaDoDia();
    for (const Caso &c : {Caso{Arquivo::Caixa, "Cada", "Caixa.Mdb", {"100,00", "50,00", "150,00", "30,00", "150,00", "", "", ""}},
                          Caso{Arquivo::Total, "TOTAL", "TOTAL.Mdb", {"", "", "", "", "", "80,00", "205,00", "125,00"}}}) {
        {
            Banco b = AbreArquivo(c.arquivo);
            // Renaming makes the table unreadable under its own name but keeps its rows, so the
            // same data can come back for the next case.
            ASSERT_TRUE(b.executa(QStringLiteral("ALTER TABLE %1 RENAME TO Outra").arg(QLatin1String(c.tabela))));
        }
        // Forgets the previous round's message; the check below compares the whole list and so
        // demands exactly one.
        caixas.caixas.clear();
        comJanela<MAPA>(
            [&](MAPA &j) {
                const QStringList figuras = {j.TL1->text(), j.TL2->text(), j.TL9->text(), j.TL3->text(),
                                             j.TL4->text(), j.TL5->text(), j.TL10->text(), j.TL6->text()};
                EXPECT_EQ(figuras, c.figuras) << c.nome;
            },
            Cx1);
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.nome)});
        {
            Banco b = AbreArquivo(c.arquivo);
            // Without this step the second case would run with both files broken, and the cash
            // book figures would be blank as well.
            ASSERT_TRUE(b.executa(QStringLiteral("ALTER TABLE Outra RENAME TO %1").arg(QLatin1String(c.tabela))));
        }
    }
}

TEST_F(MapaTeste, Janela_CarteiraAbreORecebimentoSemOApaga)
{
    RegistroJanelas::registra(QStringLiteral("CartSemApaga"), [](QWidget *) { ++aberturasCarteira; });
    aberturasCarteira = 0;
    comJanela<MAPA>([&](MAPA &j) { j.Command28->click(); }, Cx1);
    EXPECT_EQ(aberturasCarteira, 1);
    // An empty handler replaces the test's own, so later tests do not keep raising the counter.
    RegistroJanelas::registra(QStringLiteral("CartSemApaga"), {});
}

// O nome de plano mais longo que a coluna desenhada aparece inteiro, no lugar livre da grade,
// e o valor ao lado também.
TEST_F(MapaTeste, Janela_NomeDoPlanoLongoApareceInteiro)
{
    lancamento(hoje(), Credito, "999999", QStringLiteral("Despesas com Fornecedores."), Cx1);
    comJanela<MAPA>(
        [&](MAPA &j) {
            // Column widths are final only after the window is shown and its pending events have
            // run, so measuring earlier could read provisional sizes.
            j.show();
            QApplication::processEvents();
            const QFontMetrics m(j.Grid1->font());
            for (int c = 0; c < 2; ++c) {
                const QString texto = Celulas(j.Grid1).value(0).value(c);
                EXPECT_GT(j.Grid1->columnWidth(c), m.horizontalAdvance(texto)) << texto.toStdString();
            }
            // Both columns must also fit in the visible area together, or the value would be
            // reached only by scrolling.
            EXPECT_LE(j.Grid1->columnWidth(0) + j.Grid1->columnWidth(1), j.Grid1->viewport()->width());
        },
        Cx1);
}
