/*
 * Exercises saving, loading and deleting stock movement documents against the program's database
 * files, together with the product and supplier lookups that go with them. A test builds a
 * document with DocumentoMovi and LinhaMovi, hands it to GravaDocumento and then reads three files
 * back: MOVI for the lines, CO for the document numbers and esto for the product stock. Recusado
 * is a document turned down by a rule and Falhou is a database error, and after either one the
 * three files must be as they were before. Amounts go in as text with a decimal comma and are
 * stored in MOVI as whole numbers scaled by 10000.
 */
#include "test_movi_apoio.h"

#include "stock/moviconsultas.h"
#include "stock/movimento.h"

namespace {

const QString Moinho = QStringLiteral("MOINHO SUL");
const QString Laticinio = QStringLiteral("LATICÍNIO");

// Puts a number straight into CO, with no document to go with it, so a test can choose exactly
// what is stored. The return type has to stay void because ASSERT_TRUE leaves with a bare return.
// A failure here ends this helper but not the test that called it.
void GuardaNumero(const QString &numero)
{
    Banco b = AbreArquivo(Arquivo::CO);
    ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO CO (CO) VALUES (?)"), {numero}));
}

// Ordering by rowid gives the lines in the order they were written. Positions follow this SELECT
// and not the column names: A9 is left out, so A10 sits at index 9 and VL at 16. A column added in
// the middle would shift the indexes the tests use.
QList<QStringList> Movi()
{
    return Linhas(Arquivo::Movi,
                  QStringLiteral("SELECT Codigo, A1, A2, A3, A4, A5, A6, A7, A8, A10, A11, A12, T1, T2, "
                                 "T3, T4, VL FROM MOVI ORDER BY rowid"));
}

// A number stored twice would appear twice in this list, which is how the tests notice a duplicate
// in CO.
QStringList NumerosGuardados()
{
    QStringList l;
    for (const QStringList &r : Linhas(Arquivo::CO, QStringLiteral("SELECT CO FROM CO ORDER BY CO")))
        l << r.first();
    return l;
}

}

// The proposal takes the leading digits of the greatest stored number, adds one and pads to seven
// places. From "12ab" it reads 12 and proposes "0000013"; with nothing stored, or no leading
// digits, it starts from 1.
TEST_F(ProgramaTeste, Movimento_NumeroPropostoSegueOsDigitosDoMaiorNumero)
{
    EXPECT_EQ(ProximoNumeroDocumento(), QStringLiteral("0000001"));
    struct Caso {
        QStringList guardados;
        const char *proposto;
    };
    const Caso casos[] = {
        {{"0000123"}, "0000124"},
        {{"0000009", "0000123", "45"}, "0000046"},   // "45" é o maior em ordem de texto
        {{"0000123", "NF-10"}, "0000001"},           // o maior não começa com dígitos
        {{"12ab"}, "0000013"},
        {{"9999999"}, "10000000"},   // passa da largura com todos os dígitos
    };
    for (const Caso &c : casos) {
        Banco b = AbreArquivo(Arquivo::CO);
        // The cases share one database, so CO is emptied before each. Otherwise "NF-10" from the
        // third case would still outrank "12ab" in the fourth and turn its proposal into
        // "0000001".
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM CO")));
        for (const QString &n : c.guardados)
            GuardaNumero(n);
        EXPECT_EQ(ProximoNumeroDocumento(), QString::fromLatin1(c.proposto)) << c.guardados.join(',').toStdString();
    }
}

// Padding to seven places is for text made of digits alone. Anything else comes back as typed: "12
// " keeps its trailing blank, an empty number stays empty instead of turning into zeros, and eight
// digits are not cut.
TEST(Movimento, NumeroDigitadoGanhaZerosAEsquerda)
{
    const QPair<const char *, const char *> casos[] = {
        {"123", "0000123"}, {"0000123", "0000123"}, {"12345678", "12345678"}, {"NF-12", "NF-12"},
        {"", ""},           {"12 ", "12 "},
    };
    for (const auto &[digitado, esperado] : casos)
        EXPECT_EQ(FormataNumeroDocumento(QString::fromLatin1(digitado)), QString::fromLatin1(esperado)) << digitado;
}

// Each case lacks a single thing, so the test fixes the answer to each gap but not which check
// wins when two are missing. The field to correct comes back in foco, and aviso is false just for
// the document without lines.
TEST_F(ProgramaTeste, Movimento_GravaRecusaSemLinhaSemFornecedorOuSemNumero)
{
    using Foco = ResultadoMovimento::Foco;
    const auto linha = LinhaMovi(QStringLiteral("1,000"), QStringLiteral("789"), QStringLiteral("PAO"));
    struct Caso {
        DocumentoMovimento documento;
        QString mensagem;
        bool aviso;
        Foco foco;
    };
    const Caso casos[] = {
        {DocumentoMovi("ENTRADA", "0000001", Moinho, {}), "Para movimentar o estoque, registre os produtos antes.",
         false, Foco::Quantidade},
        {DocumentoMovi("ENTRADA", "0000001", "", {linha}), "Para movimentar o estoque, selecione o fornecedor antes.",
         true, Foco::Fornecedor},
        {DocumentoMovi("ENTRADA", "", Moinho, {linha}), "Para movimentar o estoque, digite o NºDoc. antes.", true,
         Foco::Numero},
    };
    for (const Caso &c : casos) {
        const auto r = GravaDocumento(c.documento);
        EXPECT_EQ(r.estado, ResultadoMovimento::Estado::Recusado);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.aviso, c.aviso) << c.mensagem.toStdString();
        EXPECT_EQ(r.foco, c.foco) << c.mensagem.toStdString();
    }
    // Checked once after the loop, since none of the three refusals may leave a line or reserve a
    // number.
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
    EXPECT_EQ(Contagem(Arquivo::CO, QStringLiteral("CO")), 0);
}

// One entry with three kinds of line: a product with stock, a product whose stock is null, and a
// code with no product behind it. The second line says "abc" while the product is "ABC", so the
// stock update has to match codes without regard to case.
TEST_F(ProgramaTeste, Movimento_EntradaGravaAsLinhasMoveOEstoqueEGuardaONumero)
{
    GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA"), V("10"));
    GravaProdutoMovi(QStringLiteral("ABC"), QStringLiteral("FERMENTO"), std::nullopt);
    auto d = DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000007"), Moinho,
                           {LinhaMovi(QStringLiteral("1.500,000"), QStringLiteral("789"), QStringLiteral("FARINHA"),
                                      QStringLiteral("2,50"), QStringLiteral("SIM"), QStringLiteral("31/12/2024")),
                            LinhaMovi(QStringLiteral("0,250"), QStringLiteral("abc"), QStringLiteral("FERMENTO")),
                            LinhaMovi(QStringLiteral("3,000"), QStringLiteral("999"), QStringLiteral("AVULSO"))});
    d.t3 = QStringLiteral("12,5");
    d.t4 = QStringLiteral("3.765,750");
    const auto r = GravaDocumento(d);
    ASSERT_TRUE(r.feito()) << r.mensagem.toStdString();
    EXPECT_EQ(r.codigo, QStringLiteral("0000000001"));

    const auto movi = Movi();
    ASSERT_EQ(movi.size(), 3);
    // Amounts are scaled by 10000 and dates turn into ISO text. Quantity 1500 is stored as
    // 15000000, and 1500 x 2,50 = 3750 as 37500000. T1 is 1500 + 0,25 + 3 = 1503,25. T2 is
    // 3753,25, which fits a cost of 1 on the two lines that name none, and T4 is that plus the
    // 12,5 of T3, or 3765,75. The totals belong to the document, yet they are stored with the
    // line.
    EXPECT_EQ(movi[0],
              (QStringList {"0000000001", "ENTRADA", "0000007", "12345678000190", Moinho, "2024-03-05", "15000000",
                            "789", "FARINHA", "SIM", "25000", "37500000", "15032500", "37532500", "125000", "37657500",
                            "2024-12-31"}));
    EXPECT_EQ(movi[1][6], QStringLiteral("2500"));
    // A line without an expiry date stores null in VL, not an empty text.
    EXPECT_EQ(movi[1][16], QStringLiteral("<nulo>"));
    EXPECT_EQ(movi[2][7], QStringLiteral("999"));   // sem produto: a linha fica gravada
    for (const QStringList &l : movi)
        EXPECT_EQ(l[0], QStringLiteral("0000000001"));

    // 10 in stock plus the 1500 that came in.
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("1510"));
    EXPECT_EQ(EstoqueDe(QStringLiteral("ABC")), V("0,25"));   // sem estoque conta como zero
    EXPECT_EQ(NumerosGuardados(), QStringList {"0000007"});
    EXPECT_EQ(ProximoNumeroDocumento(), QStringLiteral("0000008"));

    // A gravação seguinte leva o código seguinte.
    ASSERT_TRUE(
        GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000008"), Moinho,
                                     {LinhaMovi(QStringLiteral("1"), QStringLiteral("789"), QStringLiteral("F"))}))
            .feito());
    // Codigo identifies a saved document: its lines share it, and the next save takes one more. It
    // is counted apart from the document number, which is 0000008 here.
    EXPECT_EQ(Movi().last().first(), QStringLiteral("0000000002"));
}

// Two lines of the same product must add up: 2 - 5,5 = -3,5, then -3,5 - 0,5 = -4. If each line
// started from the stock held before the save, the second would leave 1,5. Going below zero is
// accepted.
TEST_F(ProgramaTeste, Movimento_SaidaMaiorQueOEstoqueDeixaNegativo)
{
    GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA"), V("2"));
    ASSERT_TRUE(
        GravaDocumento(DocumentoMovi(QStringLiteral("SAÍDA"), QStringLiteral("0000001"), Moinho,
                                     {LinhaMovi(QStringLiteral("5,500"), QStringLiteral("789"), QStringLiteral("F")),
                                      LinhaMovi(QStringLiteral("0,500"), QStringLiteral("789"), QStringLiteral("F"))}))
            .feito());
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("-4"));
}

// O estoque não sai da faixa que o cadastro de produtos aceita: o documento que o levaria
// além dela é recusado inteiro, sem nada gravado; até o topo, entra.
TEST_F(ProgramaTeste, Movimento_EstoqueAlemDoCadastroRecusaODocumentoInteiro)
{
    GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA"), V("0"));
    GravaProdutoMovi(QStringLiteral("790"), QStringLiteral("FUBA"), V("0"));
    // Starts at the very bottom of the accepted range, so that the smallest step out, 0,001, is
    // enough to leave it.
    GravaProdutoMovi(QStringLiteral("791"), QStringLiteral("SAL"), V("-999.999,999"));
    // The texts are read as UTF-8 because of "SAÍDA": as Latin-1 the two bytes of its accented
    // letter would become two characters and the type would no longer be the same text.
    const auto grava = [](const char *tipo, const char *numero, const QList<LinhaGradeMovimento> &linhas) {
        return GravaDocumento(
            DocumentoMovi(QString::fromUtf8(tipo), QString::fromUtf8(numero), QStringLiteral("MOINHO SUL"), linhas));
    };
    const auto linha = [](const char *quantidade, const char *codigo) {
        return LinhaMovi(QString::fromUtf8(quantidade), QString::fromUtf8(codigo), QStringLiteral("F"));
    };
    // Leaves product 789 at 600.000, so that a second entry of the same size would reach 1.200.000
    // and pass the top of 999.999,999.
    ASSERT_TRUE(grava("ENTRADA", "0000001", {linha("600.000", "789")}).feito());
    // A recusa nomeia a linha (número, código e descrição) e manda a correção à quantidade.
    const struct {
        const char *tipo;
        QList<LinhaGradeMovimento> linhas;
        const char *mensagem;
    } casos[] = {
        {"ENTRADA", {linha("1", "790"), linha("600.000", "789")},
         "Valor inválido. Linha 2: 789 F - o estoque do produto passaria do limite."},
        {"SAÍDA", {linha("1", "790"), linha("0,001", "791")},
         "Valor inválido. Linha 2: 791 F - o estoque do produto passaria do limite."},
    };
    // In both cases the first line fits and the second does not, which shows that a good line is
    // not kept when a later one is refused. Product 790 would go to 1 or to -1 and has to stay at
    // 0, while MOVI and CO still hold just the first document.
    for (const auto &[tipo, linhas, mensagem] : casos) {
        const ResultadoMovimento r = grava(tipo, "0000002", linhas);
        EXPECT_EQ(r.estado, ResultadoMovimento::Estado::Recusado) << tipo;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(mensagem));
        EXPECT_EQ(r.titulo, QStringLiteral("Verifique"));
        // The index counts from zero, while the message counts from one: index 1 is "Linha 2".
        EXPECT_EQ(r.linha, 1);
        EXPECT_EQ(r.foco, ResultadoMovimento::Foco::Quantidade);
        EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 1);
        EXPECT_EQ(NumerosGuardados(), QStringList{QStringLiteral("0000001")});
        EXPECT_EQ(EstoqueDe(QStringLiteral("790")), V("0"));
    }
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("600000"));
    // 600.000 + 399.999,999 lands exactly on the top of the range, which is still accepted.
    ASSERT_TRUE(grava("ENTRADA", "0000003", {linha("399.999,999", "789")}).feito());
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("999.999,999"));
}

// Number and supplier together tell documents apart. The supplier is compared without regard to
// case, so "moinho sul" repeats "MOINHO SUL" and is refused, while the same number from another
// supplier is a new document.
TEST_F(ProgramaTeste, Movimento_MesmoNumeroEFornecedorERecusadoOutroFornecedorGrava)
{
    GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA"), V("0"));
    const auto linha = LinhaMovi(QStringLiteral("1,000"), QStringLiteral("789"), QStringLiteral("FARINHA"));
    ASSERT_TRUE(
        GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Moinho, {linha})).feito());

    const auto repetido = GravaDocumento(
        DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), QStringLiteral("moinho sul"), {linha}));
    EXPECT_EQ(repetido.estado, ResultadoMovimento::Estado::Recusado);
    EXPECT_EQ(repetido.mensagem, QStringLiteral("Esta entrada já foi confimada [Verifique]."));
    EXPECT_FALSE(repetido.aviso);
    // Still 1 and not 2: the refusal comes without touching the stock.
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("1"));

    ASSERT_TRUE(GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Laticinio, {linha}))
                    .feito());
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 2);
    EXPECT_EQ(NumerosGuardados(), QStringList {"0000001"});   // um número por documento, qualquer fornecedor
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("2"));
}

// One number is saved for two suppliers and loaded as a single document. The dairy is saved last,
// but its CNPJ begins with 1 and the mill's with 9, so its two lines come first and the mill's
// line closes the list.
TEST_F(ProgramaTeste, Movimento_CarregaAsLinhasDeTodosOsFornecedoresEmOrdemDeCnpj)
{
    auto d1 = DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000005"), Moinho,
                            {LinhaMovi(QStringLiteral("1.500,000"), QStringLiteral("789"), QStringLiteral("FARINHA"),
                                       QStringLiteral("1.234,5"), QStringLiteral("SIM"), QStringLiteral("31/12/2024"))},
                            QStringLiteral("90000000000100"));
    d1.t3 = QStringLiteral("10");
    d1.t4 = QStringLiteral("1.851.760");
    auto d2 = DocumentoMovi(
        QStringLiteral("SAÍDA"), QStringLiteral("0000005"), Laticinio,
        {LinhaMovi(QStringLiteral("0,250"), QStringLiteral("111"), QStringLiteral("LEITE"), QStringLiteral("4")),
         LinhaMovi(QStringLiteral("2"), QStringLiteral("222"), QStringLiteral("QUEIJO"), QStringLiteral("3,333"))},
        QStringLiteral("10000000000100"), QStringLiteral("01/02/2024"));
    d2.t3 = QStringLiteral("2,5");
    d2.t4 = QStringLiteral("10,166");
    ASSERT_TRUE(GravaDocumento(d1).feito());
    ASSERT_TRUE(GravaDocumento(d2).feito());

    // A number that was never saved gives the "none" answer, which is distinct from having found a
    // document.
    EXPECT_TRUE(CarregaDocumento(QStringLiteral("0000006")).nenhum());
    const auto d = CarregaDocumento(QStringLiteral("0000005"));
    ASSERT_TRUE(d.achou());
    // O cabeçalho é o da última linha em ordem de CNPJ: a do moinho.
    EXPECT_EQ(d->tipo, QStringLiteral("ENTRADA"));
    EXPECT_EQ(d->fornecedor, Moinho);
    EXPECT_EQ(d->cnpj, QStringLiteral("90000000000100"));
    EXPECT_EQ(d->data, QStringLiteral("05/03/2024"));
    ASSERT_EQ(d->linhas.size(), 3);
    EXPECT_EQ(d->linhas[0].codigo, QStringLiteral("111"));
    EXPECT_EQ(d->linhas[1].codigo, QStringLiteral("222"));
    const LinhaGradeMovimento &f = d->linhas[2];
    // Loading does not give back the text as typed. The quantity loses its thousands point and its
    // trailing zeros, "1.500,000" to "1500", while cost and subtotal get the point and two
    // decimals, "1.234,5" to "1.234,50".
    EXPECT_EQ((QStringList {f.quantidade, f.codigo, f.descricao, f.etiqueta, f.custo, f.subtotal, f.validade}),
              (QStringList {"1500", "789", "FARINHA", "SIM", "1.234,50", "1.851.750,00", "31/12/2024"}));
    EXPECT_EQ(d->linhas[0].quantidade, QStringLiteral("0,25"));
    EXPECT_EQ(d->linhas[1].subtotal, QStringLiteral("6,67"));   // 6,666 gravado como mostrado, carregado com duas casas
    EXPECT_EQ(d->linhas[0].validade, QString());
    // T1 and T2 cover the lines of both documents: 1500 + 0,25 + 2 = 1502,25, and 1851750 + 1 +
    // 6,666 = 1851757,666. The sum uses the stored 6,666 and not the 6,67 shown in the line. T3
    // and T4 are not added up; they come from the mill's document, like the rest of the header.
    EXPECT_EQ(d->t1, QStringLiteral("1502,25"));
    EXPECT_EQ(d->t2, QStringLiteral("1851757,666"));
    EXPECT_EQ(d->t3, QStringLiteral("10"));
    EXPECT_EQ(d->t4, QStringLiteral("1851760"));
}

// Four lines of 4 come in under three documents, so the stock reaches 16. Deleting is a matter of
// records alone: the 8 units of the deleted document stay in stock.
TEST_F(ProgramaTeste, Movimento_ApagaLinhasENumeroMasNaoDevolveEstoque)
{
    GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA"), V("0"));
    const auto linha = LinhaMovi(QStringLiteral("4"), QStringLiteral("789"), QStringLiteral("FARINHA"));
    ASSERT_TRUE(
        GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Moinho, {linha, linha}))
            .feito());
    ASSERT_TRUE(GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Laticinio, {linha}))
                    .feito());
    ASSERT_TRUE(
        GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000002"), Moinho, {linha})).feito());

    // The supplier is again matched without regard to case, and both lines of the document go in
    // one call.
    ASSERT_TRUE(ApagaDocumento(QStringLiteral("0000001"), QStringLiteral("Moinho Sul")).feito());
    const auto restantes = Linhas(Arquivo::Movi, QStringLiteral("SELECT A2, A4 FROM MOVI ORDER BY rowid"));
    EXPECT_EQ(restantes, (QList<QStringList> {{"0000001", Laticinio}, {"0000002", Moinho}}));
    // O número sai mesmo com o documento do outro fornecedor guardado.
    EXPECT_EQ(NumerosGuardados(), QStringList {"0000002"});
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("16"));

    // Apagar o que não existe também dá certo.
    EXPECT_TRUE(ApagaDocumento(QStringLiteral("0000099"), Moinho).feito());
}

// The two counters live in different files. The code is taken from MOVI, so emptying that table
// starts it again at 1; the document number is taken from CO, which was left alone, so it goes on
// to 3.
TEST_F(ProgramaTeste, Movimento_DepoisDeZerarOMovimentoOCodigoRecomecaEONumeroContinua)
{
    const auto linha = LinhaMovi(QStringLiteral("1"), QStringLiteral("789"), QStringLiteral("FARINHA"));
    for (const char *n : {"0000001", "0000002"})
        ASSERT_TRUE(
            GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QString::fromLatin1(n), Moinho, {linha})).feito());
    {
        Banco b = AbreArquivo(Arquivo::Movi);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM MOVI")));
    }
    EXPECT_EQ(ProximoNumeroDocumento(), QStringLiteral("0000003"));
    const auto r = GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000003"), Moinho, {linha}));
    EXPECT_EQ(r.codigo, QStringLiteral("0000000001"));
}

// The save touches three files and has to hold as a whole. By the time product 790 is refused, 789
// may already have gone from 5 to 6, and that change must be undone together with the lines and
// the number.
TEST_F(ProgramaTeste, Movimento_FalhaNoMeioDaGravacaoNaoDeixaNadaGravado)
{
    GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA"), V("5"));
    GravaProdutoMovi(QStringLiteral("790"), QStringLiteral("FUBA"), V("5"));
    // O estoque do primeiro produto muda; o segundo é recusado pelo arquivo.
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.executa(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON esto WHEN old.A2 = '790' "
                                         "BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
    // The connection that created the trigger is closed before the save, so that it does not hold
    // the file the save has to write to.
    b.fecha();
    const auto r
        = GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Moinho,
                                       {LinhaMovi(QStringLiteral("1"), QStringLiteral("789"), QStringLiteral("F")),
                                        LinhaMovi(QStringLiteral("1"), QStringLiteral("790"), QStringLiteral("F"))}));
    // A database error is reported as Falhou with a general message, not as Recusado, which names
    // something the user can correct.
    EXPECT_EQ(r.estado, ResultadoMovimento::Estado::Falhou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
    EXPECT_EQ(Contagem(Arquivo::CO, QStringLiteral("CO")), 0);
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("5"));
}

// Deleting works on MOVI and CO together. With the delete in CO refused, the line in MOVI has to
// be there still, or the number would be left with no document behind it.
TEST_F(ProgramaTeste, Movimento_FalhaAoApagarONumeroMantemAsLinhas)
{
    const auto linha = LinhaMovi(QStringLiteral("1"), QStringLiteral("789"), QStringLiteral("FARINHA"));
    ASSERT_TRUE(
        GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Moinho, {linha})).feito());
    RecusaNaTabela(Arquivo::CO, QStringLiteral("CO"), QStringLiteral("DELETE"));
    const auto r = ApagaDocumento(QStringLiteral("0000001"), Moinho);
    EXPECT_EQ(r.estado, ResultadoMovimento::Estado::Falhou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 1);
}

// A value that cannot be read does not stop the save. The missing date, the total "abc" and the
// impossible 31/02/2024 become null, while the missing CNPJ becomes an empty text. A number with
// letters is stored as typed, without padding.
TEST_F(ProgramaTeste, Movimento_ValoresQueNaoSaoNumeroOuDataFicamSemValor)
{
    auto d = DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("NF-1"), Moinho,
                           {LinhaMovi(QStringLiteral("2"), QStringLiteral("789"), QStringLiteral("F"),
                                      QStringLiteral("1"), QStringLiteral("NÃO"), QStringLiteral("31/02/2024"))},
                           QString(), QString());
    d.t3 = QStringLiteral("abc");
    ASSERT_TRUE(GravaDocumento(d).feito());
    const auto l = Linhas(Arquivo::Movi, QStringLiteral("SELECT A2, A3, A5, T3, VL FROM MOVI"));
    EXPECT_EQ(l, (QList<QStringList> {{"NF-1", "", "<nulo>", "<nulo>", "<nulo>"}}));
}

// "ABC" and "abc" are two rows that a search without regard to case cannot tell apart, so the one
// written first has to win. Descriptions are held padded to 29 characters, and a search by
// description needs that same padding.
TEST_F(ProgramaTeste, Movimento_ConsultasDeProdutoEFornecedorIgnoramMaiusculas)
{
    GravaProdutoMovi(QStringLiteral("ABC"), QStringLiteral("Pão Francês"), V("3,5"), V("0,4"), V("0,9"));
    GravaProdutoMovi(QStringLiteral("abc"), QStringLiteral("OUTRO"), V("1"));
    const auto p = ProdutoPorCodigo(QStringLiteral("aBc"));
    ASSERT_TRUE(p.achou());
    EXPECT_EQ(p->descricao, QStringLiteral("Pão Francês").leftJustified(29));   // o primeiro gravado
    EXPECT_EQ(p->estoque, V("3,5"));
    EXPECT_EQ(p->custo, V("0,4"));
    EXPECT_EQ(p->preco, V("0,9"));
    EXPECT_EQ(ProdutoPorDescricao(QStringLiteral("PÃO FRANCÊS").leftJustified(29))->codigo, QStringLiteral("ABC"));
    EXPECT_TRUE(ProdutoPorDescricao(QStringLiteral("PÃO FRANCÊS")).nenhum());   // os brancos do fim contam
    // If the read fails, value_or gives an empty list, which differs from the expected one and
    // fails the test here instead of reaching into a missing value.
    EXPECT_EQ(
        DescricoesProdutos().value_or(QStringList()),
        (QStringList {QStringLiteral("OUTRO").leftJustified(29), QStringLiteral("Pão Francês").leftJustified(29)}));
    // Cost and price are written through the key that the search returned, so the change goes to
    // the row that was found. The copy in p keeps its old values, and the product is read again to
    // see the new ones.
    ASSERT_TRUE(GravaCustoProduto(p->chave, V("0,45")));
    ASSERT_TRUE(GravaPrecoProduto(p->chave, V("1")));
    EXPECT_EQ(ProdutoPorCodigo(QStringLiteral("ABC"))->custo, V("0,45"));
    EXPECT_EQ(ProdutoPorCodigo(QStringLiteral("ABC"))->preco, V("1"));

    GravaFornecedorMovi(QStringLiteral("000002"), QStringLiteral("Moinho Sul"), QStringLiteral("12345678000190"));
    GravaFornecedorMovi(QStringLiteral("000001"), QStringLiteral("ATACADO"), QString());
    // The names come sorted, not in the order they were written: ATACADO was saved second and
    // comes first.
    EXPECT_EQ(NomesFornecedoresMovimento().value_or(QStringList()), (QStringList {"ATACADO", "Moinho Sul"}));
    const auto f = FornecedorDoMovimento(QStringLiteral("MOINHO SUL"));
    ASSERT_TRUE(f.achou());
    EXPECT_EQ(f->nome, QStringLiteral("Moinho Sul"));
    EXPECT_EQ(f->cnpj, QStringLiteral("12345678000190"));
    // The name has to match from end to end; its beginning alone finds nothing.
    EXPECT_TRUE(FornecedorDoMovimento(QStringLiteral("MOINHO")).nenhum());
}
