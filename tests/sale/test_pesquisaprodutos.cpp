/*
 * Checks the paged product search and its row count directly on the database, with no window. Each
 * test picks a filter and a text, reads a page of rows already formatted for display, and compares
 * descriptions or codes in order. The fixture's six products carry the awkward cases: accents,
 * quotes, wildcard characters and a null description. The later tests add rows to check page
 * borders, locks left by a read, and agreement between counting and reading.
 */
#include "fixture.h"
#include "produtos_teste.h"

#include "sale/pesquisaprodutos.h"

namespace {
// Keeps the page's order, so the comparisons check sorting too.
QStringList Descricoes(const PaginaProdutos &p)
{
    QStringList l;
    for (const auto &x : p.linhas)
        l << x.A8;
    return l;
}

// Opens a connection for each read and drops it on return, so the page must hold its data by
// itself. The default of 100 rows exceeds what these tests insert, so one call gives the whole
// result.
PaginaProdutos Le(FiltroProdutos filtro, const QString &texto, int inicio = 0, int quantas = 100)
{
    Banco esto = AbreArquivo(Arquivo::Esto);
    return LePaginaProdutos(esto, filtro, texto, inicio, quantas);
}
}

class Pesquisa : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Reais takes cents, so 123450 is 1.234,50; deBruto takes ten-thousandths, so 125000 is
        // 12,5.
        InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("7891000"), QStringLiteral("PÃO FRANCÊS"),
                      Reais(123450), Moeda::deBruto(125000), QStringLiteral("CASA"));
        InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("555"), QStringLiteral("PAO DOCE"));
        InsereProduto(QStringLiteral("0000000000003"), QStringLiteral("A%B"), QStringLiteral("pão de queijo"));
        InsereProduto(QStringLiteral("0000000000004"), QStringLiteral("1789"), QStringLiteral("BISCOITO D'AGUA"));
        InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("ZZZ"), QStringLiteral("BOLO 100% MILHO"));
        InsereProduto(QStringLiteral("0000000000006"), QStringLiteral("999"), QVariant());
    }
};

TEST_F(Pesquisa, DescricaoIgnoraMaiusculasMasNaoAcentos)
{
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Descricao, QStringLiteral("pão"))),
              QStringList({QStringLiteral("pão de queijo"), QStringLiteral("PÃO FRANCÊS")}));
    // One more letter after the space separates this product from "pão de queijo"; the text is
    // matched as a prefix.
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Descricao, QStringLiteral("PÃO F"))), QStringList({QStringLiteral("PÃO FRANCÊS")}));
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Descricao, QStringLiteral("pao"))), QStringList({QStringLiteral("PAO DOCE")}));
}

TEST_F(Pesquisa, AspasEPorcentoSaoLiterais)
{
    // The apostrophe must reach the query as data; pasted into the SQL it would end the string
    // literal.
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Descricao, QStringLiteral("biscoito d'"))),
              QStringList({QStringLiteral("BISCOITO D'AGUA")}));
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Descricao, QStringLiteral("BOLO 100%"))),
              QStringList({QStringLiteral("BOLO 100% MILHO")}));
    // As a LIKE wildcard "%" would match the five described products, and "_" would stand for one
    // character of each; as plain text no description starts with either.
    EXPECT_TRUE(Le(FiltroProdutos::Descricao, QStringLiteral("%")).linhas.isEmpty());
    EXPECT_TRUE(Le(FiltroProdutos::Descricao, QStringLiteral("_")).linhas.isEmpty());
    EXPECT_TRUE(Le(FiltroProdutos::Codigo, QStringLiteral("%%")).linhas.isEmpty());
    // Only product 3, with code "A%B", holds a real percent sign.
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Codigo, QStringLiteral("%"))), QStringList({QStringLiteral("pão de queijo")}));
}

TEST_F(Pesquisa, DescricaoSemValorSoAparecemEmTodos)
{
    // Even an empty prefix leaves out the null description: 5 of the 6 products.
    EXPECT_EQ(Le(FiltroProdutos::Descricao, QString()).linhas.size(), 5);
    const PaginaProdutos todos = Le(FiltroProdutos::Todos, QString());
    ASSERT_EQ(todos.linhas.size(), 6);
    EXPECT_EQ(todos.linhas[0].A1, QStringLiteral("0000000000006"));
    // The null row sorts first and is skipped here. "pão de" precedes "PAO DOCE" because e comes
    // before o once case and accent are set aside; byte order would put the capitals first.
    EXPECT_EQ(Descricoes(todos).mid(1),
              QStringList({QStringLiteral("BISCOITO D'AGUA"), QStringLiteral("BOLO 100% MILHO"),
                           QStringLiteral("pão de queijo"), QStringLiteral("PAO DOCE"), QStringLiteral("PÃO FRANCÊS")}));
}

TEST_F(Pesquisa, CodigoContemNaOrdemDoArquivo)
{
    const PaginaProdutos p = Le(FiltroProdutos::Codigo, QStringLiteral("789"));
    // 789 opens one code and closes the other. Product 1 comes before product 4 as in the file; by
    // description BISCOITO would lead.
    EXPECT_EQ(Descricoes(p), QStringList({QStringLiteral("PÃO FRANCÊS"), QStringLiteral("BISCOITO D'AGUA")}));
    EXPECT_EQ(Descricoes(Le(FiltroProdutos::Codigo, QStringLiteral("zz"))), QStringList({QStringLiteral("BOLO 100% MILHO")}));
    EXPECT_TRUE(Le(FiltroProdutos::Codigo, QStringLiteral("4242")).linhas.isEmpty());
}

TEST_F(Pesquisa, TextosDasColunas)
{
    const PaginaProdutos p = Le(FiltroProdutos::Descricao, QStringLiteral("PÃO FR"));
    ASSERT_EQ(p.linhas.size(), 1);
    const ProdutoListado &l = p.linhas[0];
    EXPECT_EQ(l.A1, QStringLiteral("0000000000001"));
    EXPECT_EQ(l.A6, QStringLiteral("CASA"));
    EXPECT_EQ(l.A35, QStringLiteral("12,5"));
    EXPECT_EQ(l.A2, QStringLiteral("7891000"));
    EXPECT_EQ(l.A21, QStringLiteral("R$ 1.234,50"));
    const PaginaProdutos semPreco = Le(FiltroProdutos::Codigo, QStringLiteral("555"));
    ASSERT_EQ(semPreco.linhas.size(), 1);
    // A missing price gives empty text, not "R$ 0,00", which would read as a real price.
    EXPECT_EQ(semPreco.linhas[0].A21, QString());
    EXPECT_EQ(semPreco.linhas[0].A35, QString());
}

TEST_F(Pesquisa, PaginasSeguidasCobremTudoSemRepetir)
{
    // i % 7 gives only seven descriptions for 25 products, so equal ones fall across page borders.
    // Without a fixed order among equals, a row could show up on two pages or on none.
    for (int i = 0; i < 25; ++i)
        InsereProduto(QStringLiteral("10%1").arg(i, 11, 10, QLatin1Char('0')), QString(),
                      QStringLiteral("PAO %1").arg(i % 7));
    QStringList codigos;
    for (int inicio = 0;; inicio += 10) {
        const PaginaProdutos p = Le(FiltroProdutos::Descricao, QStringLiteral("pao "), inicio, 10);
        for (const auto &l : p.linhas)
            codigos << l.A1;
        // The loop's only exit is a short page: 25 new rows plus "PAO DOCE" make 26, read as 10,
        // 10 and 6.
        if (p.linhas.size() < 10)
            break;
    }
    EXPECT_EQ(codigos.size(), 26);
    codigos.removeDuplicates();
    // The same size before and after removing duplicates means no row was repeated; 26 means none
    // was lost.
    EXPECT_EQ(codigos.size(), 26);
}

TEST_F(Pesquisa, NenhumaInstrucaoFicaAtivaEntreLeituras)
{
    for (int i = 0; i < 30; ++i)
        InsereProduto(QStringLiteral("20%1").arg(i, 11, 10, QLatin1Char('0')), QString(), QStringLiteral("X%1").arg(i));
    Banco lista = AbreArquivo(Arquivo::Esto);
    // Reads 5 of 36 rows, so the query stops well before its end. If it stayed active, its read
    // lock could stop the other connection's commit while this one is open.
    const PaginaProdutos p = LePaginaProdutos(lista, FiltroProdutos::Todos, QString(), 0, 5);
    ASSERT_EQ(p.linhas.size(), 5);
    // Com a lista aberta, outra conexão ainda grava no arquivo.
    Banco outra = AbreArquivo(Arquivo::Esto);
    Transacao t(outra);
    ASSERT_TRUE(t.iniciada());
    ASSERT_TRUE(outra.executa(QStringLiteral("UPDATE esto SET A35 = 0")));
    EXPECT_TRUE(t.confirma()) << outra.erro().toStdString();
}

// A contagem dá o mesmo conjunto que as páginas, em cada filtro: a barra e o End da lista
// chegam à última linha que a leitura dá.
TEST_F(Pesquisa, ContagemDaOMesmoNumeroQueAsPaginas)
{
    const struct {
        FiltroProdutos filtro;
        QString texto;
    } casos[] = {
        {FiltroProdutos::Todos, QString()},
        {FiltroProdutos::Descricao, QString()},
        {FiltroProdutos::Descricao, QStringLiteral("pão")},
        {FiltroProdutos::Descricao, QStringLiteral("%")},
        {FiltroProdutos::Codigo, QStringLiteral("789")},
        {FiltroProdutos::Codigo, QStringLiteral("nada")},
    };
    for (const auto &c : casos) {
        Banco esto = AbreArquivo(Arquivo::Esto);
        const ContagemProdutos n = ContaProdutosListados(esto, c.filtro, c.texto);
        // Checked before the number, since a failed count of 0 would pass for a filter that
        // matches nothing.
        ASSERT_EQ(n.estado, PaginaProdutos::Estado::Lida) << c.texto.toStdString();
        EXPECT_EQ(n.linhas, Le(c.filtro, c.texto).linhas.size()) << int(c.filtro) << " " << c.texto.toStdString();
    }
}
