/*
 * Runs reports from the database to a PDF and checks the text, the position of the words and the
 * results returned. A test inserts rows, calls ImprimeRelatorio with a ControleRelatorio that
 * remembers its settings between calls, and then looks at what saida received. The printer, the
 * hourglass and the installed output are shared by the program, so tests that change them have to
 * mind the state they leave behind. The later tests cover the choice of printer, the preview,
 * damaged data and oversized titles.
 */
#include "fixture.h"
#include "saida_pdf.h"

#include "common/formatos.h"
#include "common/relatorio.h"
#include "common/selecao.h"
#include "common/tela.h"
#include "common/visualizacao.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Builds on the PDF fixture, whose saida, filas, janelas and caixas the tests use to see the
// output, the queues, the dialogs and the messages.
class RelatorioTeste : public RelatoriosEmPdf<> {
protected:
    void produto(const QString &a2, const QString &desc, std::optional<Moeda> estoque, Moeda minimo)
    {
        // A1 is A2 filled with zeros to 13 digits, and A8 is filled with blanks to 29 characters;
        // leftJustified does not cut, so the long descriptions used below are stored whole. A21 is
        // 5 for every product, which is where the "5,00" counted in a later test comes from.
        Banco b = AbreArquivo(Arquivo::Esto);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A35, A24, A21) VALUES (?,?,?,?,?,?)"),
                              {a2.rightJustified(13, QLatin1Char('0')), a2, desc.leftJustified(29), ValorParaBanco(estoque),
                               ValorParaBanco(minimo), ValorParaBanco(Moeda::deInteiro(5))}));
    }
};

}

TEST_F(RelatorioTeste, Relatorio_ConfiguracoesNaoDadasFicamAsDaExecucaoAnterior)
{
    // The control opens with the screen as its destination; the first run then changes it to the
    // printer, and that choice is what the next run must inherit.
    ControleRelatorio c(Destino::Tela);
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QStringLiteral("{Esto.A35} <= 0"),
                                 std::nullopt, Destino::Impressora)
                    .ok);
    // Sem seleção nem destino: a seleção e o destino anteriores continuam.
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_EQ(c.selecao, QStringLiteral("{Esto.A35} <= 0"));
    // The second run named no destination and still went to the printer, like the first.
    EXPECT_EQ(saida->destinos, (QList<Destino>{Destino::Impressora, Destino::Impressora}));
    // A seleção vazia limpa a anterior.
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString()).ok);
    // An argument left out and an empty one differ: leaving out the selection keeps the last one,
    // while QString() replaces it with nothing.
    EXPECT_TRUE(c.selecao.isEmpty());
    // Uma janela nova começa dos valores de abertura.
    ControleRelatorio novo(Destino::Tela);
    ASSERT_TRUE(ImprimeRelatorio(novo, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    // The printer chosen through c does not reach novo: the remembered settings belong to each
    // control and not to the program.
    EXPECT_EQ(saida->destinos.last(), Destino::Tela);
    EXPECT_TRUE(novo.formula.isEmpty());
}

TEST_F(RelatorioTeste, Relatorio_SelecaoPorValorPorCampoEPorPeriodo)
{
    produto(QStringLiteral("1"), QStringLiteral("PAO"), Moeda::deInteiro(5), Moeda::deInteiro(2));
    // Moeda() is zero, so BOLO is the borderline case: it passes "<= 0" and also "0 < 1" against
    // its minimum.
    produto(QStringLiteral("2"), QStringLiteral("BOLO"), Moeda(), Moeda::deInteiro(1));
    produto(QStringLiteral("3"), QStringLiteral("TORTA"), Moeda::deInteiro(-2), Moeda());
    produto(QStringLiteral("4"), QStringLiteral("SONHO"), Moeda::deInteiro(1), Moeda::deInteiro(3));
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QStringLiteral("{Esto.A35} <= 0")).ok);
    // BOLO with 0 and TORTA with -2 pass the selection; PAO with 5 and SONHO with 1 do not.
    EXPECT_EQ(saida->linhas.last(), 2);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("BOLO")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("TORTA")));
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("SONHO")));
    ASSERT_TRUE(
        ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QStringLiteral("{Esto.A35} < {Esto.A24}")).ok);
    // Here a field is compared with another field, so each row has its own limit. PAO stays out
    // because 5 is not less than 2.
    EXPECT_EQ(saida->linhas.last(), 3);   // BOLO (0 < 1), TORTA (-2 < 0) e SONHO (1 < 3)
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("SONHO")));
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("PAO ")));

    Banco m = AbreArquivo(Arquivo::Movi);
    // The dates sit on the edges of the period: the first and last days are inside, the day after
    // is outside, and the row without a date matches neither comparison.
    for (const auto &[a7, vl] : QList<QPair<QString, QVariant>>{{QStringLiteral("A"), QStringLiteral("2024-03-05")},
                                                               {QStringLiteral("B"), QStringLiteral("2024-03-31")},
                                                               {QStringLiteral("C"), QStringLiteral("2024-04-01")},
                                                               {QStringLiteral("D"), QVariant()}})
        ASSERT_TRUE(m.executa(QStringLiteral("INSERT INTO MOVI (A7, VL) VALUES (?, ?)"), {a7, vl}));
    // Spacing and letter case vary on purpose within the formula, {Movi.vl} and {movi.vl}, and
    // both must name the same column.
    const auto s = TraduzSelecao(QStringLiteral("{Movi.vl} >= Date ( 2024,3,5) and  {movi.vl} <= Date ( 2024,3,31)"),
                                 Arquivo::Movi, QStringLiteral("MOVI"));
    ASSERT_TRUE(s);
    // The translation gives the condition and its values separately. Both have to go to the same
    // query, with the values in the order in which the condition expects them.
    auto q = m.consulta(QStringLiteral("SELECT A7 FROM MOVI WHERE ") + s->where + QStringLiteral(" ORDER BY A7"),
                        s->valores);
    ASSERT_TRUE(q);
    QStringList achados;
    while (q->next())
        achados << q->value(0).toString();
    EXPECT_EQ(achados, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(RelatorioTeste, Relatorio_FormulaForaDaGramaticaFalhaSemTocarNoBanco)
{
    produto(QStringLiteral("1"), QStringLiteral("PAO"), Moeda::deInteiro(5), Moeda());
    // The formula becomes part of a query, so anything that does not fit the grammar is refused as
    // a whole and no valid part of it is run. The first and fourth cases begin with a condition
    // that is accepted when it stands alone.
    for (const QString &f : {QStringLiteral("{Esto.A35} <= 0; DROP TABLE esto"), QStringLiteral("{Esto.A99} = 1"),
                             QStringLiteral("1 = 1"), QStringLiteral("{Esto.A35} <= 0 or 1 = 1"),
                             QStringLiteral("{Outra.A35} <= 0"), QStringLiteral("{Esto.A8} = 'PAO' --")}) {
        ControleRelatorio c;
        // A new control for each formula, so that one refused selection cannot influence the next
        // case.
        const auto r = ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), f);
        EXPECT_FALSE(r.ok) << f.toStdString();
        EXPECT_FALSE(r.erro.isEmpty());
    }
    Banco b = AbreArquivo(Arquivo::Esto);
    // The product inserted at the start is still there, and the empty list of destinations shows
    // that no report got as far as the output.
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM esto"))->toInt(), 1);
    EXPECT_TRUE(saida->destinos.isEmpty());
}

TEST_F(RelatorioTeste, Relatorio_FalhasVoltamAoChamador)
{
    ControleRelatorio c;
    EXPECT_FALSE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("NaoExiste.rpt")).ok);
    // Takes the data file away while its model stays, so this failure comes from the data; in the
    // call before it, the model was the one missing.
    QFile::remove(caminho(QStringLiteral("Rela.Mdb")));
    EXPECT_FALSE(ImprimeRelatorio(c, Arquivo::Rela, QStringLiteral("r1.rpt")).ok);
    // A name that is not one of the data files gives an ordinary failure, returned like the
    // others.
    EXPECT_FALSE(ImprimeRelatorio(c, QStringLiteral("qualquer.mdb"), QStringLiteral("r1.rpt")).ok);
    // O modelo recusa uma fórmula que não é sua.
    EXPECT_FALSE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), std::nullopt,
                                  QStringLiteral("TORVELO = '01/01/2024 até 31/01/2024'"))
                     .ok);
    saida->falhar = true;
    // A new control, so that nothing left in c by the refused runs can cause the failure: only the
    // output is at fault.
    ControleRelatorio d;
    EXPECT_FALSE(ImprimeRelatorio(d, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
}

TEST_F(RelatorioTeste, Relatorio_ModelosMostramLinhasETotaisNoPdf)
{
    // The raw 12500 is 1,25; with the 3 of the next product the total is 4,25, shown with four
    // decimals as "4,2500".
    produto(QStringLiteral("789"), QStringLiteral("PÃO FRANCÊS"), Moeda::deBruto(12500), Moeda());
    produto(QStringLiteral("790"), QStringLiteral("BOLO DE FUBÁ"), Moeda::deInteiro(3), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("PÃO FRANCÊS")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("BOLO DE FUBÁ")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("4,2500")));   // total do estoque
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("PADARIA")));

    Banco cli = AbreArquivo(Arquivo::Cada);
    // The apostrophe in the name goes as a bound value, not as part of the SQL text, and has to
    // come out unchanged in the PDF.
    ASSERT_TRUE(cli.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1, A7, A9, A10, A30) VALUES (?,?,?,?,?,?)"),
                            {QStringLiteral("000001"), QStringLiteral("MARIA D'ÁVILA"), QStringLiteral("RUA DAS FLORES 10"),
                             QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("portão azul")}));
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Cada, QStringLiteral("INDI.rpt"), QString()).ok);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("MARIA D'ÁVILA")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("portão azul")));

    Banco rela = AbreArquivo(Arquivo::Rela);
    // CIDADE holds an amount here and not a city: it is what r1.rpt prints as its value, while
    // r3.rpt and r4.rpt print the CEP.
    ASSERT_TRUE(rela.executa(QStringLiteral("INSERT INTO Rela (NOME, APELIDO, FONE, CIDADE, RUA, CEP) VALUES (?,?,?,?,?,?)"),
                             {QStringLiteral("ANA"), QStringLiteral("10"), QStringLiteral("3333-4444"),
                              QStringLiteral("1.500,00"), QStringLiteral("RUA A 1"), QStringLiteral("13000-000")}));
    for (const QString &modelo : {QStringLiteral("r1.rpt"), QStringLiteral("r3.rpt"), QStringLiteral("r4.rpt")}) {
        ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Rela, modelo).ok) << modelo.toStdString();
        EXPECT_TRUE(saida->texto.contains(QStringLiteral("ANA"))) << modelo.toStdString();
        EXPECT_TRUE(saida->texto.contains(modelo == QLatin1String("r1.rpt") ? QStringLiteral("1.500,00")
                                                                           : QStringLiteral("13000-000")))
            << modelo.toStdString();
    }
}

// A descrição comprida toma a sobra das colunas vazias e sai inteira numa linha; a que não
// cabe nem na largura da página inteira continua nas linhas de baixo, sem "…".
TEST_F(RelatorioTeste, Relatorio_CelulaLongaTomaASobraEAMaiorQueAPaginaContinuaEmbaixo)
{
    // Longer than the 29 characters to which produto pads a description, but expected to fit in
    // one line once the column takes the spare width. That is why the whole phrase is searched for
    // below.
    const QString longa = QStringLiteral("BOLO DE CENOURA COM COBERTURA DE CHOCOLATE MEIO AMARGO E GRANULADO FINO");
    // "TORTA", 30 times " DE NOZES" and the end mark make 5 + 270 + 11 = 286 characters. The mark
    // at the end shows whether the last continuation line was printed.
    QString enorme = QStringLiteral("TORTA");
    for (int i = 0; i < 30; ++i)
        enorme += QStringLiteral(" DE NOZES");
    enorme += QStringLiteral(" FIMDATORTA");
    produto(QStringLiteral("1"), longa, Moeda::deInteiro(2), Moeda());
    produto(QStringLiteral("2"), QStringLiteral("SONHO"), Moeda::deInteiro(2), Moeda());
    produto(QStringLiteral("3"), QStringLiteral("SONHO"), Moeda::deInteiro(2), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(saida->texto.contains(longa)) << saida->texto.toStdString();
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("…")));
    EXPECT_EQ(saida->texto.count(QStringLiteral("SONHO")), 2);
    // One for each product. The total of the three is 6,0000, so it does not add to the count.
    EXPECT_EQ(saida->texto.count(QStringLiteral("2,0000")), 3);

    produto(QStringLiteral("4"), enorme, Moeda::deInteiro(2), Moeda());
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("…")));
    QStringList palavras;
    // The words are counted one by one, because a cell continued on several lines no longer
    // appears as one phrase in the text of the page.
    for (const auto &p : saida->palavras())
        palavras << p.texto;
    EXPECT_EQ(palavras.count(QStringLiteral("NOZES")), 30);
    EXPECT_TRUE(palavras.contains(QStringLiteral("FIMDATORTA")));
    // As outras colunas mostram ainda o que têm.
    EXPECT_EQ(saida->texto.count(QStringLiteral("2,0000")), 4);
    // One per product, from the fixed A21 of 5. Together with the four "2,0000" it shows that the
    // tall cell did not push out or repeat the other columns of its row; the stock total is now
    // 8,0000.
    EXPECT_EQ(saida->texto.count(QStringLiteral("5,00")), 4);
}

namespace {

// Inserts one row from a map of column to value, for tables where produto does not serve. A failed
// ASSERT leaves only this function: the calling test is marked as failed but goes on with its next
// line.
void Insere(const char *arquivo, const QString &tabela, const QVariantMap &valores)
{
    Banco b = AbreArquivo(arquivo);
    QStringList colunas, marcas;
    QVariantList lista;
    // The three lists grow together, so the n-th mark always belongs to the n-th column and value.
    // With A1 and L in the map the text becomes (A1,L) VALUES (?,?). The map runs in key order,
    // which does not matter as long as the lists stay in step.
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        colunas << i.key();
        marcas << QStringLiteral("?");
        lista << i.value();
    }
    // Table and column names cannot be bound, so they go into the text and must come from the test
    // itself; the values are bound.
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                              .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                          lista))
        << b.erro().toStdString();
}

// Cada palavra dos textos sai inteira, dentro da página, e nenhuma passa por cima de outra.
void ConfereTextosInteiros(SaidaPdf &saida, const QStringList &textos, const std::string &caso)
{
    const auto palavras = saida.palavras();
    // Without this check an empty PDF would pass the overlap loops, which would have nothing to
    // compare.
    ASSERT_FALSE(palavras.isEmpty()) << caso;
    QStringList lidas;
    for (const auto &p : palavras)
        lidas << p.texto;
    // The texts are compared word by word because a cell may continue on the next line. Only whole
    // words count, so one split in two or cut short is reported; how many times it appears is not
    // checked.
    for (const QString &t : textos)
        for (const QString &palavra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(lidas.contains(palavra)) << caso << ": " << palavra.toStdString() << " de " << t.toStdString();
    EXPECT_FALSE(saida.texto.contains(QStringLiteral("…"))) << caso;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        // The box is made slightly smaller, 0.3 at the sides and 0.5 at top and bottom, so that
        // words that only touch are not reported.
        const QRectF a = palavras[i].caixa.adjusted(0.3, 0.5, -0.3, -0.5);
        EXPECT_LE(palavras[i].caixa.right(), saida.larguraPagina) << caso << ": " << palavras[i].texto.toStdString();
        // Words on different pages can share the same coordinates, so only pairs on the same page
        // are compared, each pair once.
        for (qsizetype j = i + 1; j < palavras.size(); ++j)
            if (palavras[j].pagina == palavras[i].pagina && a.intersects(palavras[j].caixa.adjusted(0.3, 0.5, -0.3, -0.5)))
                ADD_FAILURE() << caso << ": " << palavras[i].texto.toStdString() << " sobre "
                              << palavras[j].texto.toStdString();
    }
}

}

// Textos compridos que as telas aceitam (nome da loja, cliente, histórico, plano) e valores no
// limite: nos relatórios de lista nada se corta nem se sobrepõe. O nome da loja fica ao lado da
// data de emissão; a célula que não cabe continua embaixo, e números ficam numa linha só.
TEST_F(RelatorioTeste, Relatorio_TextosCompridosSaemInteirosSemSobreporNada)
{
    const QString loja = QStringLiteral("PANIFICADORA E CONFEITARIA NOSSA SENHORA APARECIDA DO JARDIM DAS FLORES LTDA");
    {
        Banco b = AbreArquivo(Arquivo::C15);
        // With no WHERE the name changes in every row of C15, so whichever row the report reads
        // gives the long name.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE C15 SET NOME = ?"), {loja}));
    }
    const QString pessoa = QStringLiteral("DISTRIBUIDORA DE FARINHAS E CEREAIS SÃO JOÃO BATISTA LTDA");
    const QString historico = QStringLiteral("PAGAMENTO REFERENTE À NOTA FISCAL 123456 DE FARINHA ESPECIAL");
    const QString plano = QStringLiteral("DESPESAS COM FORNECEDORES DE MATÉRIAS PRIMAS E EMBALAGENS");
    const QString maximo = QStringLiteral("999.999.999,99");
    // The same amount serves twice: as a number for the columns that store values, and as the text
    // maximo for what must be read in the PDF.
    const QVariant valor = ValorParaBanco(*LeValor(maximo));
    for (int i = 0; i < 3; ++i) {
        Insere(Arquivo::Rela3, QStringLiteral("Rela3"),
               {{QStringLiteral("D2"), QStringLiteral("2026-12-01")}, {QStringLiteral("D3"), QStringLiteral("2026-12-31")},
                {QStringLiteral("D4"), QStringLiteral("1234567890")}, {QStringLiteral("D5"), valor},
                {QStringLiteral("D6"), historico}, {QStringLiteral("D7"), QStringLiteral("A PAGAR")},
                {QStringLiteral("D8"), plano}, {QStringLiteral("D9"), pessoa}, {QStringLiteral("PG"), QStringLiteral("2026-12-31")},
                {QStringLiteral("VP"), valor}, {QStringLiteral("DVP"), QStringLiteral("9876543210")},
                {QStringLiteral("DI"), QStringLiteral("01/12/2026")}, {QStringLiteral("DF"), QStringLiteral("31/12/2026")},
                {QStringLiteral("TIPO"), QStringLiteral("CLIENTE: ") + pessoa}});
        // The amount goes in DE, CR and SALDO at once, so that the three value columns are at
        // their widest side by side.
        Insere(Arquivo::Rela2, QStringLiteral("Rela2"),
               {{QStringLiteral("A1"), QStringLiteral("2026-12-31")}, {QStringLiteral("CODIGO"), QStringLiteral("0000012345")},
                {QStringLiteral("A3"), QStringLiteral("1234567890")}, {QStringLiteral("A4"), QStringLiteral("DINHEIRO")},
                {QStringLiteral("A6"), historico}, {QStringLiteral("L"), plano}, {QStringLiteral("DE"), valor},
                {QStringLiteral("CR"), valor}, {QStringLiteral("SALDO"), valor},
                {QStringLiteral("DI"), QStringLiteral("01/12/2026")}, {QStringLiteral("DF"), QStringLiteral("31/12/2026")}});
        // In Rela the amount is stored as text in CIDADE, so maximo goes in as it is and not as a
        // number.
        Insere(Arquivo::Rela, QStringLiteral("Rela"),
               {{QStringLiteral("NOME"), pessoa}, {QStringLiteral("FONE"), QStringLiteral("(011) 98765-4321 RAMAL 123")},
                {QStringLiteral("APELIDO"), QStringLiteral("10")}, {QStringLiteral("CIDADE"), maximo}});
    }
    const QStringList contas{loja, pessoa, historico, plano, maximo, QStringLiteral("2.999.999.999,97")};
    // Each model comes with the texts it must show. The total is asked of R5.rpt but not of
    // R5x.rpt, PLA.rpt or r1.rpt. The twelve models that read Rela3 share one list, trimmed below
    // for those that leave out the plan.
    const QList<QPair<QString, QStringList>> casos{
        {QStringLiteral("R6.rpt"), contas},   {QStringLiteral("R66.rpt"), contas},  {QStringLiteral("R6K.rpt"), contas},
        {QStringLiteral("R7.rpt"), contas},   {QStringLiteral("R77.rpt"), contas},  {QStringLiteral("R777.rpt"), contas},
        {QStringLiteral("R10.rpt"), contas},  {QStringLiteral("R101.rpt"), contas}, {QStringLiteral("R102.rpt"), contas},
        {QStringLiteral("R11.rpt"), contas},  {QStringLiteral("R12.rpt"), contas},  {QStringLiteral("R13.rpt"), contas},
        {QStringLiteral("R5.rpt"), {loja, historico, maximo, QStringLiteral("2.999.999.999,97")}},
        {QStringLiteral("R5x.rpt"), {loja, historico, maximo}},
        {QStringLiteral("PLA.rpt"), {loja, historico, plano, maximo}},
        {QStringLiteral("r1.rpt"), {loja, pessoa, maximo}},
    };
    for (const auto &[modelo, textos] : casos) {
        // The comparison is case-sensitive: r1.rpt in lower case reads Rela, names starting with
        // R5 and PLA.rpt read Rela2, and the rest read Rela3. A new model in the list must fit one
        // of these rules or it will be run on the wrong data.
        const char *arquivo = modelo.startsWith(QLatin1String("r")) ? Arquivo::Rela
                                                                     : modelo.startsWith(QLatin1String("R5")) || modelo == QLatin1String("PLA.rpt") ? Arquivo::Rela2
                                                                                                                                                    : Arquivo::Rela3;
        ControleRelatorio c;
        // Empty selection and formula are passed explicitly, and the destination is the screen;
        // the control is new for each model.
        ASSERT_TRUE(ImprimeRelatorio(c, arquivo, modelo, QString(), QString(), Destino::Tela).ok) << modelo.toStdString();
        // Só R6, R66, R6K e R12 mostram o plano; a pessoa vem da coluna, do grupo ou do subtítulo.
        QStringList esperados = textos;
        // The lists are compared by content, so this touches only the models given contas. Eight
        // of those twelve lose the plan; PLA.rpt has a list of its own and keeps it.
        if (textos == contas && !QStringList{QStringLiteral("R6.rpt"), QStringLiteral("R66.rpt"), QStringLiteral("R6K.rpt"),
                                             QStringLiteral("R12.rpt")}
                                    .contains(modelo))
            esperados.removeAll(plano);
        ConfereTextosInteiros(*saida, esperados, modelo.toStdString());
    }
}

TEST_F(RelatorioTeste, Relatorio_AmpulhetaVoltaComoQuemChamouDeixou)
{
    produto(QStringLiteral("1"), QStringLiteral("PAO"), Moeda::deInteiro(5), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    // The hourglass is one state for the whole program. A report started with it off leaves it
    // off; one started with it on must not turn it off for the caller.
    EXPECT_FALSE(Ampulheta::ligada());
    Ampulheta::liga();
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(Ampulheta::ligada());
    // Turned off by hand, because the state would otherwise pass to the next test.
    Ampulheta::desliga();
}

TEST_F(RelatorioTeste, EscolheImpressora_GuardaTudoOQueODialogoEscolheuInclusiveOPdf)
{
    const QString arquivo = caminho(QStringLiteral("saida.pdf"));
    // Registered before EscolheImpressora is called, because the dialog is modal: the call does
    // not return until something closes it, and here that is the function given.
    janelas.aoAbrir(QStringLiteral("QPrintDialog"), [&](QDialog &d) {
        // O que o usuário escolhe no diálogo fica na impressora dele.
        QPrinter *p = static_cast<QPrintDialog &>(d).printer();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(arquivo);
        p->setCopyCount(2);
        p->setColorMode(QPrinter::GrayScale);
        // Accepting is what makes the choices count; the settings have to be on the dialog's
        // printer before this line.
        d.done(QDialog::Accepted);
    });
    EscolheImpressora(nullptr);
    // A reference to the printer the program itself uses, not a copy, so the checks see what a
    // later report will use.
    QPrinter &p = ImpressoraDoPrograma();
    EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(p.outputFileName(), arquivo);
    EXPECT_EQ(p.copyCount(), 2);
    EXPECT_EQ(p.colorMode(), QPrinter::GrayScale);

    // O relatório mandado à impressora vai para o arquivo escolhido, sem passar por fila.
    DefineSaidaRelatorio(nullptr);
    // If the report asked the queue it would be refused. The file created and the empty list of
    // questions show that a printer set to a PDF file goes round the queue.
    filas.aceitando = false;
    ControleRelatorio c;
    EXPECT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt,
                                 Destino::Impressora)
                    .ok);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(filas.consultas.isEmpty());

    // The printer outlives this test, so the file, format, copies and colour are put back. The
    // next test begins by requiring an empty file name.
    p.setOutputFileName(QString());
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setCopyCount(1);
    p.setColorMode(QPrinter::Color);
}

// O botão de imprimir da visualização manda o relatório à impressora: com a fila parada nada
// sai e a falha volta como a da impressão direta, em vez de sumir.
TEST_F(RelatorioTeste, Visualizacao_ImprimirComAFilaParadaFalhaComoAImpressao)
{
    produto(QStringLiteral("789"), QStringLiteral("PÃO"), Moeda::deInteiro(5), Moeda());
    // Takes out the output installed by the fixture, so that the report goes through the real
    // preview and the real printer path.
    DefineSaidaRelatorio(nullptr);
    const QPrinter &p = ImpressoraDoPrograma();
    // With a file name left on the printer, the job would go to that file without asking the
    // queue, and the failure expected below would not happen.
    ASSERT_TRUE(p.outputFileName().isEmpty());
    filas.aceitando = false;
    int impressos = 0;
    // This function runs while ImprimeRelatorio is still waiting on the preview, so the printing
    // happens inside the call whose result is checked at the end.
    janelas.aoAbrir(QStringLiteral("VisualizacaoRelatorio"), [&](QDialog &d) {
        auto &previa = static_cast<VisualizacaoRelatorio &>(d);
        // A página da tela não passa pela fila; a impressão, sim.
        previa.imagem();
        EXPECT_TRUE(filas.consultas.isEmpty());
        // Printing from the preview opens the print dialog, so its answer must be registered
        // before the action is triggered.
        janelas.aoAbrir(QStringLiteral("QPrintDialog"), [](QDialog &dialogo) { dialogo.done(QDialog::Accepted); });
        previa.Imprime->trigger();
        ++impressos;
        // The preview has closed by the time the action returns, which lets ImprimeRelatorio hand
        // the failure back to its caller.
        EXPECT_FALSE(previa.isVisible());
    });
    ControleRelatorio c;
    const ResultadoRelatorio r =
        ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt, Destino::Tela);
    // The checks inside the function count only if the preview was opened; this shows that it ran,
    // and ran once.
    EXPECT_EQ(impressos, 1);
    EXPECT_FALSE(r.ok);
    // Marks the failure as one of the printer, so the caller can tell it from a fault in the model
    // or the data.
    EXPECT_TRUE(r.impressora);
    // A single question, with the name of the program's printer: the refusal before the job ends
    // the attempt, as in direct printing.
    EXPECT_EQ(filas.consultas, QStringList{p.printerName()});
}

// Um total que sairia da faixa dos valores recusa o relatório, em vez de mostrar outro número.
TEST_F(RelatorioTeste, Relatorio_TotalForaDaFaixaFalha)
{
    // The largest value allowed. Alone, it makes a total exactly at the limit, and the report must
    // still come out.
    produto(QStringLiteral("789"), QStringLiteral("PÃO"), Moeda::deBruto(Moeda::MaximoBruto), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    // One more unit takes the total past the limit although each product is valid by itself, so it
    // is the sum that has to be checked and not just the values read.
    produto(QStringLiteral("790"), QStringLiteral("BOLO"), Moeda::deInteiro(1), Moeda());
    const ResultadoRelatorio r = ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
}

// Os dados lidos até uma página danificada não saem como o relatório inteiro: a execução
// falha e o aviso nomeia o arquivo de dados.
TEST_F(RelatorioTeste, Relatorio_DadosLidosAteUmaPaginaDanificadaFalhamENomeiamOArquivo)
{
    // The INSERT is given so that the file has rows to damage: reading starts well and breaks down
    // part of the way through.
    danificaNoMeio(Arquivo::Rela14, QStringLiteral("INSERT INTO Rela14 (NOME) VALUES (?)"));
    ControleRelatorio c;
    const ResultadoRelatorio r = ImprimeRelatorio(c, Arquivo::Rela14, QStringLiteral("R22V.rpt"));
    EXPECT_FALSE(r.ok);
    // Shows the message for a failed result and returns false, so a caller can pass that value on
    // directly.
    EXPECT_FALSE(AvisaFalhaRelatorio(r));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: Rela14.Mdb")});
    // The output was never started, so the rows read before the damage were not printed as if they
    // were all.
    EXPECT_TRUE(saida->destinos.isEmpty());
}

// O título de uma coluna mais comprido que uma página (uma palavra só ou muitas) se corta no
// que sobra da página: o relatório sai com as linhas dos dados, em poucas páginas.
TEST_F(RelatorioTeste, Relatorio_TituloDeColunaMaiorQueAPaginaSaiCortado)
{
    Insere(Arquivo::Rela, QStringLiteral("Rela"),
           {{QStringLiteral("NOME"), QStringLiteral("ANA")}, {QStringLiteral("CIDADE"), QStringLiteral("1.500,00")}});
    QString palavras;
    // 2000 numbered words of 5 characters and a blank. The numbers show how far the title got: its
    // start must appear and T2000 must not.
    for (int i = 1; i <= 2000; ++i)
        palavras += QStringLiteral("T%1 ").arg(i, 4, 10, QLatin1Char('0'));
    // The two shapes break differently: the first has no blank to break at, the second has one
    // after each word.
    const QStringList titulos{QString(10000, QLatin1Char('A')), palavras.trimmed()};
    for (const QString &titulo : titulos) {
        // The model is edited in place, keeping everything but the title of its first column. The
        // second round reads the file the first one changed and simply overwrites the same title.
        QFile f(caminho(QStringLiteral("r1.rpt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject modelo = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        QJsonArray colunas = modelo.value(QStringLiteral("colunas")).toArray();
        QJsonObject nome = colunas.at(0).toObject();
        nome.insert(QStringLiteral("titulo"), titulo);
        // QJson objects and arrays are copied by value, so the changed column has to be put back
        // in the array, and the array in the model, or the edit would be lost.
        colunas.replace(0, nome);
        modelo.insert(QStringLiteral("colunas"), colunas);
        // Truncate matters because the file is rewritten from the start: without it the end of a
        // longer earlier text could remain after the new JSON.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(modelo).toJson());
        f.close();

        ControleRelatorio c;
        ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Rela, QStringLiteral("r1.rpt")).ok);
        const QString &texto = saida->texto;
        EXPECT_TRUE(texto.contains(QStringLiteral("ANA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("1.500,00")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Quantidade de registros: 1")));
        // The title may use up a page, but it must not spread over many; the single data row and
        // the record count still have to fit within two.
        EXPECT_LE(saida->paginas(), 2);
        // O começo do título sai; o fim, que não cabe, não.
        EXPECT_TRUE(texto.contains(titulo.left(4)));
        // This decides the case of the title made only of A, and the check for T2000 decides the
        // one made of words. Each is trivially true for the other title.
        EXPECT_LT(texto.count(QLatin1Char('A')), 10000);
        EXPECT_FALSE(texto.contains(QStringLiteral("T2000")));
    }
}
