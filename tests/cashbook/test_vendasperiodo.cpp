/*
 * Checks the sales analysis for a period from three sides: groups with cost and profit, the
 * ranking by quantity, and the purchases of one client. Sales are recorded with itemVendido and
 * costs with produto, then the functions are called directly or through the tabs of the Prod
 * window. The groups depend on the product file for their cost, while the ranking is built from
 * the sales alone. The report goes through the Rela14 file, and the ranking through tmp, so both
 * files are inspected as well as the returned values.
 */
#include "apoio.h"
#include "../admin/teclas.h"

#include "cashbook/prod.h"
#include "cashbook/vendasperiodo.h"
#include "common/formatos.h"

#include <QScrollBar>
#include <QTabBar>

namespace {

// Both ends of the D1 to D5 period count as inside it. D5 is also the day the window takes as
// today.
const QDate D1{2024, 3, 1};
const QDate D3{2024, 3, 3};
const QDate D5{2024, 3, 5};

class VendasTeste : public CaixaTeste {
protected:
    // Gives a group in the column order of the grid: quantity, code, description, unit cost, total
    // cost, price, total sale and result. Money is shown with two decimals, so finer differences
    // don't appear here.
    static QStringList texto(const GrupoVendido &g)
    {
        return {FormataNumero(g.quantidade), g.codigo, g.produto, FormataMoeda(g.custoUnitario),
                FormataMoeda(g.totalCusto), FormataMoeda(g.precoVenda), FormataMoeda(g.totalVenda),
                FormataMoeda(g.resultado())};
    }
    static QList<QStringList> textos(const VendasPeriodo &v)
    {
        QList<QStringList> l;
        for (const auto &g : v.grupos)
            l << texto(g);
        return l;
    }
};

}

TEST_F(VendasTeste, Periodo_UmGrupoPorCodigoPrecoEDescricao)
{
    produto(QStringLiteral("100"), M("1,5"));
    produto(QStringLiteral("200"), M("10"));
    // Without a cost there is no profit to work out, so the group is left out of the list and of
    // both totals. Code 999, which has no product at all, is treated the same way.
    produto(QStringLiteral("300"), std::nullopt);                         // sem custo
    itemVendido(D1, QStringLiteral("100"), QStringLiteral("PÃO"), "2", "2");
    // Joins the sale of D1, as code, description and price are equal: 2 + 3 = 5 units, costing 5 x
    // 1,50 = 7,50 and sold for 5 x 2,00 = 10,00.
    itemVendido(D5, QStringLiteral("100"), QStringLiteral("PÃO"), "3", "2");
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "1", "2,5");     // outro preço
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO FRANCÊS"), "1", "2"); // outra descrição
    itemVendido(D3, QStringLiteral("200"), QStringLiteral("QUEIJO"), "0,75", "8");  // abaixo do custo
    // With the line above this makes 0,75 + 1,75 = 2,5 units: cost 25,00, sale 20,00 and a
    // negative result of -5,00, which must be kept as it is.
    itemVendido(D3, QStringLiteral("200"), QStringLiteral("QUEIJO"), "1,75", "8");
    itemVendido(D3, QStringLiteral("300"), QStringLiteral("BOLO"), "1", "20");
    itemVendido(D3, QStringLiteral("999"), QStringLiteral("AVULSO"), "1", "20");    // sem produto
    itemVendido(QDate(2024, 3, 6), QStringLiteral("100"), QStringLiteral("PÃO"), "50", "2");   // depois do fim

    const VendasPeriodo v = VendasDoPeriodo(D1, D5);
    ASSERT_TRUE(v.ok);
    // The order is by code, then price, then description: PÃO FRANCÊS at 2,00 comes before PÃO at
    // 2,50.
    EXPECT_EQ(textos(v), (QList<QStringList>{
                             {"5", "100", "PÃO", "1,50", "7,50", "2,00", "10,00", "2,50"},
                             {"1", "100", "PÃO FRANCÊS", "1,50", "1,50", "2,00", "2,00", "0,50"},
                             {"1", "100", "PÃO", "1,50", "1,50", "2,50", "2,50", "1,00"},
                             {"2,5", "200", "QUEIJO", "10,00", "25,00", "8,00", "20,00", "-5,00"},
                         }));
    // The cost is 7,50 + 1,50 + 1,50 + 25,00 = 35,50 and the sale 10,00 + 2,00 + 2,50 + 20,00 =
    // 34,50, so the period closes at -1,00.
    EXPECT_EQ(v.totalCusto, M("35,5"));
    EXPECT_EQ(v.totalVenda, M("34,5"));
    EXPECT_EQ(v.resultado(), M("-1"));
}

TEST_F(VendasTeste, Periodo_TotaisArredondamACadaGrupoEOCustoEOAtual)
{
    produto(QStringLiteral("1"), M("0,005"));
    produto(QStringLiteral("2"), M("0,005"));
    itemVendido(D3, QStringLiteral("1"), QStringLiteral("A"), "1", "0");
    itemVendido(D3, QStringLiteral("2"), QStringLiteral("B"), "1", "0");
    // The running total is rounded to cents as each group is added: 0 + 0,005 gives 0,01, then
    // 0,01 + 0,005 = 0,015 gives 0,02. Rounding just once at the end would give 0,01.
    EXPECT_EQ(VendasDoPeriodo(D3, D3).totalCusto, M("0,02"));   // 0,01 e depois 0,01 + 0,005
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        // The raw 10000 is 1,00 with four implied decimals. The sales are untouched, yet the total
        // becomes 1,00 + 1,00 = 2,00, because the cost is read from the product when the analysis
        // runs.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE esto SET A36 = 10000")));
    }
    EXPECT_EQ(VendasDoPeriodo(D3, D3).totalCusto, M("2"));
}

TEST_F(VendasTeste, Relatorio_Rela14ComQuatroCasasETextosSimples)
{
    produto(QStringLiteral("200"), M("10,333"));
    itemVendido(D3, QStringLiteral("200"), QStringLiteral("QUEIJO"), "0,75", "8");
    itemVendido(D3, QStringLiteral("999"), QStringLiteral("AVULSO"), "1", "20");
    ASSERT_TRUE(PreencheRelatorioVendas(D1, D5));
    // The second call must replace the rows of the first; if it added to them, the table would
    // hold QUEIJO twice.
    ASSERT_TRUE(PreencheRelatorioVendas(D1, D5));
    // The report keeps four decimals: 0,75 x 10,333 = 7,74975 is stored as 77498, and 6,0000 -
    // 7,7498 gives -1,7498. The costs, price and sale are scaled integers, while the quantity and
    // the result are already formatted text.
    EXPECT_EQ(linhas(Arquivo::Rela14, QStringLiteral("SELECT CODIGO, NOME, VALOR, EMPE, DI, DF, A1, A2, A3, A4, A5 "
                                                     "FROM Rela14")),
              (QList<QStringList>{{"200", "QUEIJO", "0,75", "", "01/03/2024", "05/03/2024", "103330", "77498", "80000",
                                   "60000", "-1,7498"}}));
}

// No product is registered here, and still every code enters the ranking, unlike the analysis by
// group.
TEST_F(VendasTeste, Ranking_UmaLinhaPorCodigoDaMaiorQuantidadeParaAMenor)
{
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "2", "2");
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "3", "2,5");          // outro preço: soma
    itemVendido(D3, QStringLiteral("200"), QStringLiteral("BOLO"), "1", "9");
    // Only one description counts for a code, so these 40 units are left out and code 200 stays
    // with 1.
    itemVendido(D3, QStringLiteral("200"), QStringLiteral("BOLO DE FUBÁ"), "40", "9");   // outra descrição: não conta
    itemVendido(D3, QStringLiteral("300"), QStringLiteral("QUEIJO"), "2,5", "8");        // 3 arredondado
    itemVendido(D3, QStringLiteral("400"), QStringLiteral("SAL"), "0,4", "1");           // 0
    // Six digits don't fit the five-digit padding. As text "100000" would sort below "99999", so
    // the expected order requires comparing the quantities as numbers.
    itemVendido(D3, QStringLiteral("500"), QStringLiteral("GRANEL"), "100000", "1");
    itemVendido(D3, QStringLiteral("600"), QStringLiteral("MUITO"), "99999", "1");
    const auto r = RefazRanking(D1, D5);
    ASSERT_TRUE(r.has_value());
    QList<QStringList> l;
    for (const ItemRanking &i : *r)
        l << QStringList{i.quantidade, i.codigo, i.produto};
    // Quantities are rounded to whole units and padded with zeros: 2 + 3 gives 00005, 2,5 gives
    // 00003, and 0,4 gives 00000 but keeps its line.
    EXPECT_EQ(l, (QList<QStringList>{{"100000", "500", "GRANEL"},
                                     {"99999", "600", "MUITO"},
                                     {"00005", "100", "PÃO"},
                                     {"00003", "300", "QUEIJO"},
                                     {"00001", "200", "BOLO"},
                                     {"00000", "400", "SAL"}}));
    EXPECT_EQ(linhasDe(Arquivo::Tmp, "tmp"), 6);
}

TEST_F(VendasTeste, Ranking_CodigoEmOutraCaixaComOutraDescricaoFicaComOPrimeiroGrupo)
{
    itemVendido(D3, QStringLiteral("ab1"), QStringLiteral("BOLO"), "2", "9");
    // AB1 and ab1 are one code, and BOLO is the description kept, so the result is 2, neither 7
    // nor 9.
    itemVendido(D3, QStringLiteral("AB1"), QStringLiteral("TORTA"), "7", "9");   // o mesmo código: não conta
    itemVendido(D3, QStringLiteral("cd2"), QStringLiteral("PÃO"), "1", "2");
    const auto r = RefazRanking(D1, D5);
    ASSERT_TRUE(r.has_value());
    QList<QStringList> l;
    // The code is compared in capitals because the test doesn't fix which of the two spellings is
    // returned.
    for (const ItemRanking &i : *r)
        l << QStringList{i.quantidade, i.codigo.toUpper(), i.produto};
    EXPECT_EQ(l, (QList<QStringList>{{"00002", "AB1", "BOLO"}, {"00001", "CD2", "PÃO"}}));
    EXPECT_EQ(linhasDe(Arquivo::Tmp, "tmp"), 2);
}

TEST_F(VendasTeste, Ranking_AMenorDescricaoVenceMesmoComPrecoMaiorESomaSobreOsPrecos)
{
    // Being first by price isn't enough: PÃO is the smaller description and wins. If these 50
    // units counted, code 100 would come ahead of BOLO.
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO FRANCÊS"), "50", "1");   // vem antes pelo preço
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "2", "3");
    // Case doesn't separate descriptions, and a different price doesn't either, so this adds to
    // the line above: 2 + 1 = 3, just below the 4 of BOLO.
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("pão"), "1", "4");            // a mesma descrição
    itemVendido(D3, QStringLiteral("200"), QStringLiteral("BOLO"), "4", "9");
    const auto r = RefazRanking(D1, D5);
    ASSERT_TRUE(r.has_value());
    QList<QStringList> l;
    for (const ItemRanking &i : *r)
        l << QStringList{i.quantidade, i.codigo, i.produto.toUpper()};
    EXPECT_EQ(l, (QList<QStringList>{{"00004", "200", "BOLO"}, {"00003", "100", "PÃO"}}));
}

TEST_F(VendasTeste, Cliente_NomeExatoNaOrdemGravadaComTotal)
{
    // Recorded first although its date is later than the next sale. The expected order of codes
    // therefore shows that lines follow recording and not date.
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "2", "2", QStringLiteral("Ana"));
    itemVendido(D1, QStringLiteral("200"), QStringLiteral("BOLO"), "1,5", "10", QStringLiteral("Ana"));
    // Saved with Moeda() as its total, it is listed but adds nothing: 2 x 2 + 1,5 x 10 = 19, where
    // its 1 x 1 would have made 20.
    itemVendido(D3, QStringLiteral("300"), QStringLiteral("SEM TOTAL"), "1", "1", QStringLiteral("Ana"), Moeda());
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "9", "2", QStringLiteral("ANA"));
    itemVendido(D3, QStringLiteral("100"), QStringLiteral("PÃO"), "9", "2");
    const VendasCliente v = VendasDoCliente(QStringLiteral("Ana"), D1, D5);
    ASSERT_TRUE(v.ok);
    QStringList codigos;
    for (const auto &l : v.linhas)
        codigos << l.codigo;
    EXPECT_EQ(codigos, (QStringList{"100", "200", "300"}));
    EXPECT_EQ(v.total, M("19"));
    // Names must match exactly, case included. With no sale found the total has no value, which
    // differs from a total of zero.
    EXPECT_FALSE(VendasDoCliente(QStringLiteral("ana"), D1, D5).total.has_value());
}

TEST_F(VendasTeste, Janela_BuscaDoPeriodoRankingEClienteComRelatorio)
{
    InstalaModelos();
    SaidaPdf saida(pasta->path());
    // The output is kept as a pointer to a local object, so it has to be reset before the test
    // ends.
    DefineSaidaRelatorio(&saida);
    // Zeca is registered first but Ana must head the list, so the box doesn't follow the order of
    // insertion.
    cliente(QStringLiteral("000002"), QStringLiteral("Zeca"));
    cliente(QStringLiteral("000001"), QStringLiteral("Ana"));
    produto(QStringLiteral("100"), M("1,5"));
    produto(QStringLiteral("200"), M("10"));
    itemVendido(D1, QStringLiteral("100"), QStringLiteral("PÃO"), "12", "2", QStringLiteral("Ana"));
    itemVendido(D5, QStringLiteral("200"), QStringLiteral("QUEIJO"), "0,75", "8");
    comJanela<Prod>([&](Prod &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Busca - Vendas por Período"));
        EXPECT_EQ(j.SSTab1->tabText(0), QStringLiteral("01- Venda Geral"));
        EXPECT_EQ(j.SSTab1->tabText(1), QStringLiteral("02 - Raking"));
        EXPECT_EQ(j.SSTab1->tabText(2), QStringLiteral("03 - Por cliente"));
        EXPECT_EQ(j.A2->text(), QStringLiteral("05/03/2024"));
        EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
        EXPECT_TRUE(j.T1->text().isEmpty());
        EXPECT_EQ(j.A1->count(), 2);
        EXPECT_EQ(j.A1->itemText(0), QStringLiteral("Ana"));

        // A data inicial apagada vira 01/01/2000 ao sair; a final incompleta vira hoje na busca.
        Foca(j.A2);
        j.A2->clear();
        Tecla(j.A2, Qt::Key_Return);
        // Lets the field lose focus, which is when the empty date is replaced.
        QApplication::processEvents();
        EXPECT_EQ(j.A2->text(), QStringLiteral("01/01/2000"));
        j.A3->setText(QStringLiteral("05/03"));
        j.Command1t->click();
        EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
        // Leaving A2 empty widened the period back to 2000, so the sale of D1 appears too: 12 x
        // 1,50 = 18,00 of cost against 24,00, and 0,75 x 10,00 = 7,50 against 6,00.
        EXPECT_EQ(Celulas(j.Grid1),
                  (QList<QStringList>{{"12", "100", "PÃO", "1,50", "18,00", "2,00", "24,00", "6,00"},
                                      {"0,75", "200", "QUEIJO", "10,00", "7,50", "8,00", "6,00", "-1,50"}}));
        EXPECT_EQ((QStringList{j.T1->text(), j.T2->text(), j.T3->text()}), (QStringList{"25,50", "30,00", "4,50"}));
        // One search fills this grid as well; 0,75 is rounded to a whole unit and shown as 00001.
        EXPECT_EQ(Celulas(j.Grid3), (QList<QStringList>{{"00012", "100", "PÃO"}, {"00001", "200", "QUEIJO"}}));

        caixas.responderSim();
        j.Command2->click();
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Deseja visualizar a impressão?"));

        j.Command1->click();
        EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Selecione o cliente antes da busca."));
        EXPECT_EQ(j.focusWidget(), j.A1);
        // Typing is completed from the list, so a small "a" ends as the registered "Ana", which
        // the exact name search needs.
        Digita(j.A1, QStringLiteral("a"));
        EXPECT_EQ(j.A1->currentText(), QStringLiteral("Ana"));
        j.Command1->click();
        EXPECT_EQ(Celulas(j.Grid2), (QList<QStringList>{{"12", "100", "PÃO", "2,00", "24,00", "01/03/2024"}}));
        EXPECT_EQ(j.xT3->text(), QStringLiteral("24,00"));
        // setEditText places the text without typing, so it isn't completed. ANA then matches no
        // sale, and the search must clear the line and total left by the one before.
        j.A1->setEditText(QStringLiteral("ANA"));
        j.Command1->click();
        EXPECT_EQ(j.Grid2->rowCount(), 0);
        EXPECT_EQ(j.xT3->text(), QStringLiteral("0"));
    });
    DefineSaidaRelatorio(nullptr);
    EXPECT_EQ(saida.destinos, (QList<Destino>{Destino::Tela}));
    // The report carries the dates that replaced the empty and incomplete ones, not what was
    // typed.
    EXPECT_TRUE(saida.texto.contains(QStringLiteral("Período: 01/01/2000 a 05/03/2024"))) << saida.texto.toStdString();
    EXPECT_TRUE(saida.texto.contains(QStringLiteral("-1,50"))) << saida.texto.toStdString();
    EXPECT_TRUE(saida.texto.contains(QStringLiteral("4,50"))) << saida.texto.toStdString();   // resultado total
}

TEST_F(VendasTeste, Janela_RelatorioCanceladoDeixaOArquivoCheioENaoMexeNaTela)
{
    produto(QStringLiteral("100"), M("1"));
    itemVendido(D5, QStringLiteral("100"), QStringLiteral("PÃO"), "1", "2");
    comJanela<Prod>([&](Prod &j) {
        // The report file is filled before the question is asked, so cancelling still leaves one
        // row in Rela14. Both grids stay empty because the report doesn't run the search of the
        // screen.
        caixas.responder(Mensagens::Resposta::Cancelar);
        j.Command2->click();
        EXPECT_EQ(j.Grid1->rowCount(), 0);
        EXPECT_EQ(j.Grid3->rowCount(), 0);
    });
    EXPECT_EQ(linhasDe(Arquivo::Rela14, "Rela14"), 1);
}

// O ranking abre na linha mais vendida, mesmo quando não cabe inteiro na grade.
TEST_F(VendasTeste, Janela_RankingAbreNaLinhaMaisVendida)
{
    // Sale i has quantity i, so C080 is the top seller although it is recorded last. Padding the
    // number to three digits keeps the codes equal in width.
    for (int i = 1; i <= 80; ++i)
        itemVendido(D5, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(i),
                    QByteArray::number(i).constData(), "1");
    comJanela<Prod>([&](Prod &j) {
        // The ranking tab must be showing and laid out before the search, or the positions checked
        // below would mean little.
        j.SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        // A segunda busca acha a grade já com a barra de rolagem da primeira.
        for (int busca = 1; busca <= 2; ++busca) {
            j.Command1t->click();
            QApplication::processEvents();
            ASSERT_EQ(j.Grid3->rowCount(), 80);
            EXPECT_EQ(j.Grid3->texto(0, 1), QStringLiteral("C080"));
            // rowAt(0) is the row drawn at the top edge of the grid, so this checks the scroll
            // position. The current row is the last one, 79, and making it current must not drag
            // the view down.
            EXPECT_EQ(j.Grid3->rowAt(0), 0) << busca;
            EXPECT_EQ(j.Grid3->currentRow(), 79) << busca;
        }
    });
}

// Totais grandes de um grupo aparecem inteiros; a descrição cede o lugar.
TEST_F(VendasTeste, Janela_ValoresGrandesInteirosNaGrade)
{
    // The totals reach nine digits before the decimals: 1500 x 98.765,43 = 148.148.145,00 of cost
    // and 1500 x 123.456,78 = 185.185.170,00 of sale.
    produto(QStringLiteral("7891234567890"), M("98765,43"));
    itemVendido(D5, QStringLiteral("7891234567890"), QStringLiteral("PÃO FRANCÊS ESPECIAL DE FERMENTAÇÃO NATURAL"),
                "1500", "123456,78");
    comJanela<Prod>([&](Prod &j) {
        j.Command1t->click();
        QApplication::processEvents();
        ASSERT_EQ(j.Grid1->rowCount(), 1);
        // Column 2 holds the description, the one allowed to be cut.
        EXPECT_EQ(ColunasCortadas(j.Grid1, 2), QStringList());
    });
}

// O custo de um código com letras procurado em esto.mdb com uma página zerada: a análise
// falha, nunca sai sem o grupo como se o produto não existisse.
TEST_F(VendasTeste, Periodo_CustoQueNaoSeLeFazAAnaliseFalhar)
{
    // 600 rows with 300 characters of filler make the table spread over several pages, so that one
    // can be zeroed while the file still opens.
    insereLinhas(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A36, A3) VALUES (?, ?, ?, ?)"), 600,
                 [](int i) {
                     return QVariantList{QString::number(i).rightJustified(13, QLatin1Char('0')),
                                         QStringLiteral("X%1").arg(i), ValorParaBanco(M("1")),
                                         QString(300, QLatin1Char('x'))};
                 });
    itemVendido(D3, QStringLiteral("x600"), QStringLiteral("PÃO"), "1", "2");
    // The same search has to work before the damage, with "x600" finding X600, or the failure
    // below could come from something else.
    ASSERT_TRUE(VendasDoPeriodo(D3, D3).ok);
    ASSERT_EQ(VendasDoPeriodo(D3, D3).grupos.size(), 1);
    zeraPagina(Arquivo::Esto, QStringLiteral("esto"));
    EXPECT_FALSE(VendasDoPeriodo(D3, D3).ok);
}
