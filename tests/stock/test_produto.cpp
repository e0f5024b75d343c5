/*
 * Exercises the product register: code and description formatting, search, insert, change, delete,
 * listing, and the price worked out from cost and margin. Tests put products in with Inclui or raw
 * SQL, call one operation, and check it through BuscaProduto or by reading the esto table
 * directly. Codes are held with thirteen digits and descriptions with 29 characters, so searches
 * have to use the same form. Where two rows share a barcode, the row order in the table decides
 * which is found, so changing a product must not move it.
 */
#include "apoio_estoque.h"
#include "fixture.h"

#include "common/alternaopcao.h"
#include "common/formatos.h"

using Estado = ProdutoBuscado::Estado;

namespace {
// "PRIMEIRO" e depois "SEGUNDO", os dois com o código de barras "789".
Produto IncluiDoisComOMesmoCodigoDeBarra(const QString &primeiro, const QString &segundo)
{
    Produto a = UmProduto(primeiro, QStringLiteral("PRIMEIRO"));
    a.A2 = QStringLiteral("789");
    Produto b = UmProduto(segundo, QStringLiteral("SEGUNDO"));
    b.A2 = QStringLiteral("789");
    Inclui(a);
    Inclui(b);
    return a;
}
}

TEST_F(ProgramaTeste, ProximoCodigo_ArquivoVazioPropoeUm)
{
    EXPECT_EQ(ProximoCodigoProduto(), QStringLiteral("0000000000001"));
}

// The greater code goes in first, so taking the last row written would give 2 instead of 8.
TEST_F(ProgramaTeste, ProximoCodigo_MaiorCodigoMaisUm)
{
    Inclui(UmProduto(QStringLiteral("0000000000007"), QStringLiteral("B")));
    Inclui(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("A")));
    EXPECT_EQ(ProximoCodigoProduto(), QStringLiteral("0000000000008"));
}

// An empty code stays empty and is not turned into thirteen zeros, so a blank field does not
// become a code.
TEST_F(ProgramaTeste, CodigoCompleto_ZerosAEsquerdaAteTrezeDigitos)
{
    EXPECT_EQ(CodigoCompleto(QStringLiteral("25")), QStringLiteral("0000000000025"));
    EXPECT_EQ(CodigoCompleto(QStringLiteral("5")), QStringLiteral("0000000000005"));
    EXPECT_EQ(CodigoCompleto(QStringLiteral("1234567890123")), QStringLiteral("1234567890123"));
    EXPECT_EQ(CodigoCompleto(QString()), QString());
}

// The result is either empty or exactly 29 UTF-16 units, the unit QString counts in. Text made of
// blanks counts as empty and is not padded.
TEST_F(ProgramaTeste, DescricaoEm29_CompletaOuCorta)
{
    // One character on screen but two units in QString. After 28 letters it would end at 30, so it
    // is dropped whole and one blank fills the place; after 27 it ends at 29 and stays. In "BOLO"
    // the stray half goes and 25 blanks follow the 4 letters.
    const QString pao = QString::fromUtf8("\xf0\x9f\x8d\x9e");
    const struct {
        QString digitada, guardada;
    } casos[] = {
        {QStringLiteral("PAO FRANCES"), QStringLiteral("PAO FRANCES") + QString(18, QLatin1Char(' '))},
        {QString(35, QLatin1Char('x')), QString(29, QLatin1Char('x'))},
        {QString(29, QLatin1Char('y')), QString(29, QLatin1Char('y'))},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        // O emoji que passaria do 29º caractere sai inteiro; a metade solta de um, também.
        {QString(28, QLatin1Char('P')) + pao, QString(28, QLatin1Char('P')) + QLatin1Char(' ')},
        {QString(27, QLatin1Char('P')) + pao, QString(27, QLatin1Char('P')) + pao},
        {QStringLiteral("BOLO") + QChar(0xD83C), QStringLiteral("BOLO") + QString(25, QLatin1Char(' '))},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(DescricaoEm29(c.digitada), c.guardada) << c.digitada.toStdString();
        EXPECT_TRUE(DescricaoEm29(c.digitada).isEmpty() || DescricaoEm29(c.digitada).size() == 29);
    }
}

// The code goes in as "1" and the description with 12 characters; the table gets thirteen digits
// and 12 + 17 = 29 characters. The columns are read with plain SQL so that the search cannot hide
// how they were stored.
TEST_F(ProgramaTeste, IncluiProduto_GuardaDescricaoCom29Caracteres)
{
    Inclui(UmProduto(QStringLiteral("1"), QStringLiteral("BOLO DE FUBA")));
    const QString guardada = Le(Arquivo::Esto, QStringLiteral("SELECT A8 FROM esto")).toString();
    EXPECT_EQ(guardada, QStringLiteral("BOLO DE FUBA") + QString(17, QLatin1Char(' ')));
    EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT A1 FROM esto")).toString(), QStringLiteral("0000000000001"));
}

// Trailing blanks count in the comparison, so whoever searches by description has to pass the text
// through DescricaoEm29 first.
TEST_F(ProgramaTeste, BuscaProduto_DescricaoSemOsBrancosDoFimNaoAcha)
{
    Inclui(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("SONHO")));
    EXPECT_EQ(BuscaProduto(ColunaBusca::A8, QStringLiteral("SONHO")).estado, Estado::NaoAchado);
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A8, DescricaoEm29(QStringLiteral("SONHO")));
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A1, QStringLiteral("0000000000001"));
}

// The first row written has the greater code, 9 against 2, which shows that the order of writing
// decides and not the order of codes.
TEST_F(ProgramaTeste, BuscaProduto_CodigoDeBarraRepetidoDaOPrimeiro)
{
    IncluiDoisComOMesmoCodigoDeBarra(QStringLiteral("0000000000009"), QStringLiteral("0000000000002"));
    EXPECT_EQ(BuscaProduto(ColunaBusca::A2, QStringLiteral("789")).produto.A1, QStringLiteral("0000000000009"));
    // O outro se alcança pelo código ou pela descrição.
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000002")).produto.A8.trimmed(),
              QStringLiteral("SEGUNDO"));
    EXPECT_EQ(BuscaProduto(ColunaBusca::A8, DescricaoEm29(QStringLiteral("SEGUNDO"))).produto.A1,
              QStringLiteral("0000000000002"));
}

// Case is ignored for accented letters too, so "PÃO" finds "Pão", but the accent itself counts:
// "PAO" is another word.
TEST_F(ProgramaTeste, BuscaProduto_CodigoDeBarraEDescricaoSemDistinguirMaiusculas)
{
    Produto p = UmProduto(QStringLiteral("0000000000001"), QStringLiteral("Pão de Queijo"));
    p.A2 = QStringLiteral("abc");
    Inclui(p);
    EXPECT_TRUE(BuscaProduto(ColunaBusca::A2, QStringLiteral("ABC")).achado());
    EXPECT_TRUE(BuscaProduto(ColunaBusca::A8, DescricaoEm29(QStringLiteral("PÃO DE QUEIJO"))).achado());
    EXPECT_FALSE(BuscaProduto(ColunaBusca::A8, DescricaoEm29(QStringLiteral("PAO DE QUEIJO"))).achado());
}

// The twelve columns are A1, A2, A4, A6, A8, A9, A18, A20, A21, A24, A35 and A36. A3 and A34 stand
// for those that an insert does not fill, which stay null. The negative A35 shows that the sign
// survives the round trip.
TEST_F(ProgramaTeste, IncluiProduto_GravaAsDozeColunasEDeixaAsOutrasNulas)
{
    Produto p = UmProduto(QStringLiteral("0000000000003"), QStringLiteral("CAFE"));
    p.A2 = QStringLiteral("7891"), p.A4 = QStringLiteral("BEBIDAS"), p.A6 = QStringLiteral("MARCA X");
    p.A9 = QStringLiteral("30"), p.A20 = QStringLiteral("UN");
    p.A18 = Valor("50"), p.A21 = Valor("15"), p.A24 = Valor("2,5"), p.A35 = Valor("-1,25"), p.A36 = Valor("10");
    Inclui(p);
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000003"));
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A2, QStringLiteral("7891"));
    EXPECT_EQ(b.produto.A4, QStringLiteral("BEBIDAS"));
    EXPECT_EQ(b.produto.A6, QStringLiteral("MARCA X"));
    EXPECT_EQ(b.produto.A9, QStringLiteral("30"));
    EXPECT_EQ(b.produto.A20, QStringLiteral("UN"));
    EXPECT_EQ(b.produto.A18, Valor("50"));
    EXPECT_EQ(b.produto.A21, Valor("15"));
    EXPECT_EQ(b.produto.A24, Valor("2,5"));
    EXPECT_EQ(b.produto.A35, Valor("-1,25"));
    EXPECT_EQ(b.produto.A36, Valor("10"));
    EXPECT_TRUE(Le(Arquivo::Esto, QStringLiteral("SELECT A3 FROM esto")).isNull());
    EXPECT_TRUE(Le(Arquivo::Esto, QStringLiteral("SELECT A34 FROM esto")).isNull());
}

// Inserting never replaces: a repeated code gets its own result, and the row already there keeps
// its description.
TEST_F(ProgramaTeste, IncluiProduto_CodigoJaGuardadoNaoGrava)
{
    Inclui(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("ORIGINAL")));
    EXPECT_EQ(IncluiProduto(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("OUTRO"))),
              ResultadoProduto::CodigoJaExiste);
    EXPECT_EQ(ContaEsto(), 1);
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto.A8.trimmed(),
              QStringLiteral("ORIGINAL"));
}

// The reverse of inserting: a change to an unknown code does not create the row.
TEST_F(ProgramaTeste, AlteraProduto_CodigoNaoGuardadoNaoGrava)
{
    EXPECT_EQ(AlteraProduto(UmProduto(QStringLiteral("0000000000004"), QStringLiteral("X"))),
              ResultadoProduto::CodigoNaoExiste);
    EXPECT_EQ(ContaEsto(), 0);
}

// A change rewrites the old row in full. Columns the register does not use, A3 and A22 here, end
// up as empty text even if they held something, whereas an insert leaves A3 null.
TEST_F(ProgramaTeste, AlteraProduto_TrocaALinhaEEsvaziaAsColunasSemUso)
{
    Executa(Arquivo::Esto,
            QStringLiteral("INSERT INTO esto (A1, A3, A8, A22, A35) VALUES ('0000000000001', 'velho', 'A', 'x', 50000)"));
    Produto p = UmProduto(QStringLiteral("0000000000001"), QStringLiteral("NOVO"));
    p.A35 = Valor("7");
    EXPECT_EQ(AlteraProduto(p), ResultadoProduto::Gravado);
    EXPECT_EQ(ContaEsto(), 1);
    EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT A3 FROM esto")), QVariant(QStringLiteral("")));
    EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT A22 FROM esto")), QVariant(QStringLiteral("")));
    const Produto lido = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
    EXPECT_EQ(lido.A8, DescricaoEm29(QStringLiteral("NOVO")));
    EXPECT_EQ(lido.A35, Valor("7"));
}

// The row must keep its rowid. If a change deleted the product and inserted it again, it could
// land after "SEGUNDO", and barcode 789 would start to find the other product.
TEST_F(ProgramaTeste, AlteraProduto_FicaNoLugarEOCodigoDeBarraRepetidoAchaOMesmo)
{
    Produto a = IncluiDoisComOMesmoCodigoDeBarra(QStringLiteral("0000000000001"), QStringLiteral("0000000000002"));
    const QVariant lugar = Le(Arquivo::Esto, QStringLiteral("SELECT rowid FROM esto WHERE A1 = '0000000000001'"));
    a.A8 = QStringLiteral("PRIMEIRO EDITADO");
    ASSERT_EQ(AlteraProduto(a), ResultadoProduto::Gravado);
    EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT rowid FROM esto WHERE A1 = '0000000000001'")), lugar);
    EXPECT_EQ(BuscaProduto(ColunaBusca::A2, QStringLiteral("789")).produto.A8.trimmed(),
              QStringLiteral("PRIMEIRO EDITADO"));
}

// The trigger refuses the update, and the product must survive with its old description and its
// value of 3. A change made by deleting first and writing later would need to undo the delete
// here.
TEST_F(ProgramaTeste, AlteraProduto_FalhaNoMeioNaoPerdeOProduto)
{
    Produto p = UmProduto(QStringLiteral("0000000000001"), QStringLiteral("ANTIGO"));
    p.A35 = Valor("3");
    Inclui(p);
    // O arquivo recusa a regravação.
    Executa(Arquivo::Esto, QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON esto BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    Produto novo = p;
    novo.A8 = QStringLiteral("NOVO");
    EXPECT_EQ(AlteraProduto(novo), ResultadoProduto::Falhou);
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001"));
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A8.trimmed(), QStringLiteral("ANTIGO"));
    EXPECT_EQ(b.produto.A35, Valor("3"));
}

// Product 1 has two rows in Forn and product 2 has one. Deleting product 1 takes both of its rows,
// and the total of 1 shows that the other product's row was spared.
TEST_F(ProgramaTeste, ApagaProduto_ApagaTambemAsLinhasDoFornecedor)
{
    Inclui(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("A")));
    Inclui(UmProduto(QStringLiteral("0000000000002"), QStringLiteral("B")));
    Executa(Arquivo::Forn, QStringLiteral("INSERT INTO Forn (A1) VALUES ('0000000000001'), ('0000000000001'), ('0000000000002')"));
    EXPECT_EQ(ApagaProduto(QStringLiteral("0000000000001")), ResultadoProduto::Gravado);
    EXPECT_FALSE(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).achado());
    EXPECT_TRUE(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000002")).achado());
    EXPECT_EQ(Le(Arquivo::Forn, QStringLiteral("SELECT count(*) FROM Forn WHERE A1 = '0000000000001'")).toInt(), 0);
    EXPECT_EQ(Le(Arquivo::Forn, QStringLiteral("SELECT count(*) FROM Forn")).toInt(), 1);
}

// With the Forn table gone, that half of the delete cannot work. The product has to remain, so the
// two files change together or not at all.
TEST_F(ProgramaTeste, ApagaProduto_FalhaNoFornecedorNaoApagaNada)
{
    Inclui(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("A")));
    Executa(Arquivo::Forn, QStringLiteral("DROP TABLE Forn"));
    EXPECT_EQ(ApagaProduto(QStringLiteral("0000000000001")), ResultadoProduto::Falhou);
    EXPECT_TRUE(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).achado());
}

// The price is the cost plus the margin as a percentage of it: 3,33 x 1,3333 = 4,439889, shown as
// 4,44. A negative margin lowers the price, and a zero cost gives a zero price. A zero margin
// gives no price, which is not the same as a price of zero.
TEST_F(ProgramaTeste, PrecoPelaMargem_CustoMaisMargem)
{
    const struct {
        const char *custo, *margem;
        std::optional<QString> preco;
    } casos[] = {
        {"10,00", "50", QStringLiteral("15,00")},
        {"10,00", "-10", QStringLiteral("9,00")},
        {"8,00", "25", QStringLiteral("10,00")},
        {"0,00", "80", QStringLiteral("0,00")},
        {"3,33", "33,33", QStringLiteral("4,44")},
        {"10,00", "0", std::nullopt},   // o preço fica como está
    };
    for (const auto &c : casos) {
        const auto preco = PrecoPelaMargem(Valor(c.custo), Valor(c.margem));
        // Has to stop the test on a mismatch, because the lines below read the price and compare
        // it with the expected one, and both must be there.
        ASSERT_EQ(preco.has_value(), c.preco.has_value()) << c.custo << " " << c.margem;
        if (preco) {
            EXPECT_EQ(FormataMoeda(*preco), *c.preco) << c.custo << " " << c.margem;
        }
    }
}

// A margem vale pelo preço que dá, nas duas casas que se mostram e gravam: o que arredonda
// para além da faixa do preço, ou abaixo de zero, ou sai de Moeda, não dá preço.
TEST_F(ProgramaTeste, ConfereMargem_PrecoEmDuasCasasNaFaixaDoPreco)
{
    const struct {
        const char *custo, *margem;
        const char *preco;   // nulo: não cabe
    } casos[] = {
        {"0,20", "1.400", "3,00"},
        {"1", "99.999.999.899,4", "999.999.999,99"},   // 999.999.999,994
        {"1", "99.999.999.899,5", nullptr},            // 999.999.999,995
        {"10", "-100,01", "0,00"},                     // -0,001
        {"10", "-100,05", nullptr},                    // -0,005
        {"999.999.999,99", "999.999.999,99", nullptr},
    };
    for (const auto &c : casos) {
        const auto r = ConfereMargem(*LeValor(QString::fromUtf8(c.custo)), *LeValor(QString::fromUtf8(c.margem)));
        EXPECT_EQ(r.cabe, c.preco != nullptr) << c.custo << " " << c.margem;
        EXPECT_EQ(r.preco, c.preco ? LeValor(QString::fromUtf8(c.preco)) : std::nullopt) << c.custo << " " << c.margem;
    }
    // Margem zero: cabe, e o preço fica como está.
    const auto zero = ConfereMargem(*LeValor(QStringLiteral("10")), Moeda());
    EXPECT_TRUE(zero.cabe);
    EXPECT_FALSE(zero.preco);
}

// Order and filter treat case differently. The order ignores it, so "brigadeiro" comes between
// "ARROZ" and "CUCA"; the filter does not, so "Doces" leaves out the product under "DOCES" and
// "doces" finds nothing.
TEST_F(ProgramaTeste, ListaProdutos_OrdemDeDescricaoEFiltroExatoDeDivisao)
{
    Produto a = UmProduto(QStringLiteral("1"), QStringLiteral("CUCA"));
    a.A4 = QStringLiteral("Doces");
    Produto b = UmProduto(QStringLiteral("2"), QStringLiteral("brigadeiro"));
    b.A4 = QStringLiteral("Doces");
    Produto c = UmProduto(QStringLiteral("3"), QStringLiteral("ARROZ"));
    c.A4 = QStringLiteral("DOCES");
    Inclui(a), Inclui(b), Inclui(c);
    // Written with raw SQL so that A4 stays null, a state set apart from the product VAZIO, which
    // goes through Inclui with no division chosen.
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('0000000000004', ?)"),
            {DescricaoEm29(QStringLiteral("SEM DIVISAO"))});
    Produto vazio = UmProduto(QStringLiteral("5"), QStringLiteral("VAZIO"));
    Inclui(vazio);

    // Gathers what ListaProdutos hands to the callback, one product at a time and in order.
    // EXPECT_TRUE is used because ASSERT_TRUE does not compile in a lambda that returns a value.
    const auto lista = [](const std::optional<QString> &divisao) {
        QStringList d;
        EXPECT_TRUE(ListaProdutos([&](const Produto &p) { d << p.A8.trimmed(); }, divisao));
        return d;
    };
    EXPECT_EQ(lista(std::nullopt), (QStringList{QStringLiteral("ARROZ"), QStringLiteral("brigadeiro"),
                                                QStringLiteral("CUCA"), QStringLiteral("SEM DIVISAO"),
                                                QStringLiteral("VAZIO")}));
    EXPECT_EQ(lista(QStringLiteral("Doces")), (QStringList{QStringLiteral("brigadeiro"), QStringLiteral("CUCA")}));
    EXPECT_EQ(lista(QStringLiteral("doces")), QStringList());
    // No filter and an empty filter are different requests: std::nullopt lists the five products,
    // while an empty division finds VAZIO but not the row whose division is null.
    EXPECT_EQ(lista(QString()), QStringList{QStringLiteral("VAZIO")});
}

// The last argument of AlternaNome picks the direction: false adds the name and true removes it. A
// product holds its own copy of the division's text, so removing "Pães" from the list leaves A4 as
// it was.
TEST_F(ProgramaTeste, ListasDeOpcoes_ApagarUmNomeNaoMudaOsProdutos)
{
    EXPECT_EQ(AlternaNome(ListaNomes::Divisoes, QStringLiteral("Pães"), false), ResultadoAlterna::Incluido);
    EXPECT_EQ(LeListaNomes(ListaNomes::Divisoes), QStringList{QStringLiteral("Pães")});   // como digitado
    Produto p = UmProduto(QStringLiteral("1"), QStringLiteral("BISNAGA"));
    p.A4 = QStringLiteral("Pães");
    Inclui(p);
    EXPECT_EQ(AlternaNome(ListaNomes::Divisoes, QStringLiteral("Pães"), true), ResultadoAlterna::Excluido);
    EXPECT_EQ(LeListaNomes(ListaNomes::Divisoes), QStringList());
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto.A4, QStringLiteral("Pães"));
}
