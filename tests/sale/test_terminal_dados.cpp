/*
 * Checks the data side of the card terminal: launching items on a card, numbering and finding
 * them, and listing products by description. Products, cards and items live in three separate
 * files, filled directly by the Poe helpers. A launch looks up the product, works out the total,
 * writes the item and marks the card in use, and returns a state with the message to show. The
 * tests check that answer and then the tables, because a refused launch must leave no item and no
 * change to the card.
 */
#include "test_cartao_apoio.h"

#include "sale/terminal_produtos.h"


using namespace ApoioCartao;
using Estado = ResultadoLancaItem::Estado;

namespace {

// Beside two ordinary prices there are a zero price, a null one, a code equal to the first seven
// digits of a scale label, and a price with a third decimal to round.
void ProdutosDoPadeiro()
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("QUEIJO PRATO"), M("2,99"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("100"), QStringLiteral("PAO FRANCES"), M("0,80"));
    PoeProduto(QStringLiteral("0000000000003"), QStringLiteral("200"), QStringLiteral("SEM PRECO"), M("0"));
    PoeProduto(QStringLiteral("0000000000004"), QStringLiteral("300"), QStringLiteral("PRECO VAZIO"), std::nullopt);
    PoeProduto(QStringLiteral("0000000000005"), QStringLiteral("2000123"), QStringLiteral("PESADO"), M("10"));
    PoeProduto(QStringLiteral("0000000000006"), QStringLiteral("400"), QStringLiteral("ARREDONDA"), M("2,995"));
}

// The column order gives the indexes used below: 2 is the quantity, 3 the code, 5 the price and 6
// the total. rowid keeps the order of insertion.
QList<QVariantList> ItensGravados()
{
    return Linhas(Arquivo::Cartao1, QStringLiteral("SELECT VENDA, ITE, A1, A2, A3, A4, A5 FROM a1 ORDER BY rowid"));
}

}

TEST_F(ProgramaTeste, LancaItemCartao_QuantidadeVezesPrecoComQuatroCasasECartaoEmUso)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("15"), CartaoLivre);
    const auto r = LancaItemCartao(QStringLiteral("15"), QStringLiteral("0,333"), QStringLiteral("789"));
    ASSERT_EQ(r.estado, Estado::Lancado);
    EXPECT_TRUE(r.mensagem.isEmpty());
    ASSERT_TRUE(r.produto.has_value());
    EXPECT_EQ(r.produto->A8, Descricao(QStringLiteral("QUEIJO PRATO")));
    const auto itens = ItensGravados();
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0][0].toString(), QStringLiteral("15"));
    EXPECT_EQ(itens[0][1].toString(), QStringLiteral("1"));
    // Amounts are stored as whole ten-thousandths, so raw integers are compared and no decimal
    // text or floating point comes in.
    EXPECT_EQ(itens[0][2].toLongLong(), M("0,333").bruto());
    EXPECT_EQ(itens[0][3].toString(), QStringLiteral("789"));
    EXPECT_EQ(itens[0][4].toString(), Descricao(QStringLiteral("QUEIJO PRATO")));
    EXPECT_EQ(itens[0][5].toLongLong(), M("2,99").bruto());
    // 0,333 × 2,99 = 0,99567, rounded to four places; the total is not cut to cents.
    EXPECT_EQ(itens[0][6].toLongLong(), 9957);   // 0,9957
    EXPECT_EQ(r.item.A5, M("0,9957"));
    EXPECT_EQ(SituacaoGravada(QStringLiteral("15")), CartaoEmUso);
}

TEST_F(ProgramaTeste, LancaItemCartao_PrecoArredondadoAosCentavos)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    const auto r = LancaItemCartao(QStringLiteral("1"), QStringLiteral("2,000"), QStringLiteral("400"));
    ASSERT_EQ(r.estado, Estado::Lancado);
    // The price is rounded before it is multiplied: 2,995 becomes 3,00 and twice that is 6,00.
    // Multiplying first would give 5,99.
    EXPECT_EQ(r.item.A4, M("3,00"));
    EXPECT_EQ(r.item.A5, M("6,00"));
}

TEST_F(ProgramaTeste, LancaItemCartao_CasosQueNaoGravamNada)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    // Um produto de código vazio não entra quando a caixa do código fica vazia.
    PoeProduto(QStringLiteral("0000000000007"), QString(""), QStringLiteral("SEM CODIGO"), M("1"));
    // A missing card or a product that cannot be sold gives NaoLancado; a quantity that is no
    // number gives QuantidadeInvalida with a message. The long scale label starts with the code of
    // a priced product, but the lookup compares whole codes, so it finds none.
    struct Caso {
        const char *nome, *cartao, *quantidade, *codigo;
        Estado estado;
    } casos[] = {
        {"preço zero", "1", "1", "200", Estado::NaoLancado},
        {"sem preço", "1", "1", "300", Estado::NaoLancado},
        {"código desconhecido", "1", "1", "999", Estado::NaoLancado},
        {"etiqueta de balança não decodificada", "1", "1", "2000123012345", Estado::NaoLancado},
        {"código vazio", "1", "1", "", Estado::NaoLancado},
        {"sem cartão", "", "1", "789", Estado::NaoLancado},
        {"quantidade com letras", "1", "abc", "789", Estado::QuantidadeInvalida},
        {"quantidade vazia", "1", "", "789", Estado::QuantidadeInvalida},
        {"duas vírgulas", "1", "1,2,3", "789", Estado::QuantidadeInvalida},
    };
    // The cases share one card and nothing is cleaned up between them, so the single check after
    // the loop covers every case.
    for (const Caso &c : casos) {
        const auto r = LancaItemCartao(QString::fromUtf8(c.cartao), QString::fromUtf8(c.quantidade),
                                       QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.estado, c.estado) << c.nome;
        if (c.estado == Estado::QuantidadeInvalida) {
            EXPECT_EQ(r.mensagem, QStringLiteral("Quantidade inválida.")) << c.nome;
        }
    }
    EXPECT_TRUE(ItensGravados().isEmpty());
    EXPECT_EQ(SituacaoGravada(QStringLiteral("1")), CartaoLivre);
}

TEST_F(ProgramaTeste, LancaItemCartao_CodigoAchadoSemDistinguirMaiusculasPrimeiroDoArquivo)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("abc"), QStringLiteral("PRIMEIRO"), M("1"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("ABC"), QStringLiteral("SEGUNDO"), M("2"));
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    // "Abc" matches both products when case is ignored, and the first in the file wins. The item
    // keeps the code as typed, not as registered.
    const auto r = LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Abc"));
    ASSERT_EQ(r.estado, Estado::Lancado);
    EXPECT_EQ(r.item.A3, Descricao(QStringLiteral("PRIMEIRO")));
    EXPECT_EQ(r.item.A2, QStringLiteral("Abc"));
}

TEST_F(ProgramaTeste, LancaItemCartao_QuantidadeNegativaEntraComoDigitada)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    const auto r = LancaItemCartao(QStringLiteral("1"), QStringLiteral("-2,000"), QStringLiteral("100"));
    ASSERT_EQ(r.estado, Estado::Lancado);
    // -2 × 0,80; the sign passes into the total.
    EXPECT_EQ(r.item.A5, M("-1,60"));
}

TEST_F(ProgramaTeste, LancaItemCartao_NumeroSegueOMaiorItemDoCartao)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoEmUso);
    PoeCartao(QStringLiteral("2"), CartaoEmUso);
    // Lido como número: "10" é maior que "9"; outro cartão não conta; texto não numérico vale 0.
    PoeItem(QStringLiteral("1"), QStringLiteral("9"), M("1"), QStringLiteral("100"), QStringLiteral("A"), M("1"), M("1"));
    // Compared as text "9" would beat "10", and the next number would be a second 10.
    PoeItem(QStringLiteral("1"), QStringLiteral("10"), M("1"), QStringLiteral("100"), QStringLiteral("B"), M("1"),
            M("1"));
    PoeItem(QStringLiteral("1"), QStringLiteral("x"), M("1"), QStringLiteral("100"), QStringLiteral("C"), M("1"), M("1"));
    PoeItem(QStringLiteral("2"), QStringLiteral("50"), M("1"), QStringLiteral("100"), QStringLiteral("D"), M("1"),
            M("1"));
    EXPECT_EQ(ProximoItemCartao(QStringLiteral("1")), QStringLiteral("11"));
    EXPECT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100")).item.ITE,
              QStringLiteral("11"));
    // Card 3 has neither items nor a registration: the numbering looks at items alone and starts
    // at 1.
    EXPECT_EQ(ProximoItemCartao(QStringLiteral("3")), QStringLiteral("1"));
}

TEST_F(ProgramaTeste, LancaItemCartao_NumerosNaoSeRepetemDepoisDeRemocao)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    // Launches items 1, 2 and 3. With 2 removed, counting the remaining items plus one would give
    // 3 again; taking the largest number plus one gives 4.
    for (int i = 0; i < 3; ++i)
        LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    const auto dois = ItensComNumero(QStringLiteral("1"), QStringLiteral("2")).value();
    ASSERT_EQ(dois.size(), 1);
    ASSERT_TRUE(ApagaItemCartao(dois[0].id));
    EXPECT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100")).item.ITE,
              QStringLiteral("4"));
    QStringList numeros;
    const auto itens = ItensDoCartao(QStringLiteral("1")).value();
    for (const ItemCartao &i : itens)
        numeros << i.ITE;
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
}

// Um item sob um número que não está no cadastro nunca seria carregado nem liberado.
TEST_F(ProgramaTeste, LancaItemCartao_CartaoApagadoDepoisDeAbertoRecusaSemGravar)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("99"), CartaoLivre);
    ASSERT_EQ(ApagaCartao(QStringLiteral("99")).estado, ResultadoCartao::Estado::Feito);
    const auto r = LancaItemCartao(QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("100"));
    EXPECT_EQ(r.estado, Estado::CartaoNaoCadastrado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Número não cadastrado."));
    EXPECT_TRUE(ItensGravados().isEmpty());
    // Marking the card in use must not bring its deleted row back.
    EXPECT_EQ(Conta(Arquivo::Cartao, QStringLiteral("SELECT count(*) FROM a1")), 0);
}

TEST_F(ProgramaTeste, LancaItemCartao_CartaoEmOutraCaixaFicaEmUso)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("ab"), CartaoLivre);
    // The card is found and marked whatever the case of its letters; a case-sensitive mark would
    // leave "ab" free with an item on it.
    ASSERT_EQ(LancaItemCartao(QStringLiteral("AB"), QStringLiteral("1"), QStringLiteral("100")).estado, Estado::Lancado);
    EXPECT_EQ(SituacaoGravada(QStringLiteral("ab")), CartaoEmUso);
}

// O item e a marca do cartão vão juntos: com cartao.mdb travado por outro programa nada é gravado.
TEST_F(ProgramaTeste, LancaItemCartao_CartaoTravadoNaoGravaOItem)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    // Holds a write transaction on the cards file alone. The items file stays writable, so an item
    // saved on its own would show up in the check below.
    Banco outro = AbreArquivo(Arquivo::Cartao);
    Transacao trava(outro);
    ASSERT_TRUE(trava.iniciada());
    const auto r = LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    EXPECT_EQ(r.estado, Estado::Falhou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
    // Releases the lock before the tables are checked.
    trava.desfaz();
    EXPECT_TRUE(ItensGravados().isEmpty());
    EXPECT_EQ(SituacaoGravada(QStringLiteral("1")), CartaoLivre);
}

TEST_F(ProgramaTeste, ItensComNumero_ComparaComoTexto)
{
    // Two items of one card share a number here on purpose; the lookup must return both, in the
    // order they were written.
    PoeItem(QStringLiteral("1"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("A"), M("1"), M("1"));
    PoeItem(QStringLiteral("1"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("B"), M("1"), M("1"));
    PoeItem(QStringLiteral("2"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("C"), M("1"), M("1"));
    // "01" equals "1" as a number but not as text, so it finds nothing.
    EXPECT_TRUE(ItensComNumero(QStringLiteral("1"), QStringLiteral("01")).value().isEmpty());
    EXPECT_TRUE(ItensComNumero(QString(), QStringLiteral("1")).value().isEmpty());
    QStringList descricoes;
    const auto itens = ItensComNumero(QStringLiteral("1"), QStringLiteral("1")).value();
    for (const ItemCartao &i : itens)
        descricoes << i.A3;
    EXPECT_EQ(descricoes, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(ProgramaTeste, ConsultaProdutosTerminal_PrefixoSemDistinguirMaiusculasEmOrdem)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("1"), QStringLiteral("pão doce"), M("1"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("2"), QStringLiteral("BOLO"), M("1"));
    PoeProduto(QStringLiteral("0000000000003"), QStringLiteral("3"), QStringLiteral("PÃO FRANCÊS"), M("1"));
    PoeProduto(QStringLiteral("0000000000004"), QStringLiteral("4"), QStringLiteral("PAO SEM ACENTO"), M("1"));
    PoeProduto(QStringLiteral("0000000000005"), QStringLiteral("5"), QStringLiteral("PRODUTO GRATIS"), M("1"));
    // Builds a new source for each prefix and returns the product codes in list order. The count
    // must match the rows read, since a grid sized by one and filled by the other would show blank
    // lines or hide products.
    auto codigos = [](const QString &prefixo) {
        FonteSql fonte(AbreArquivo(Arquivo::Esto), ConsultaProdutosTerminal(prefixo));
        QStringList l;
        const auto linhas = fonte.le(0, 100).value();
        for (const LinhaGrade &p : linhas)
            l << p.chave;
        EXPECT_EQ(fonte.conta(), l.size()) << prefixo.toStdString();
        return l;
    };
    // Na ordem da colação, como na pesquisa de produtos: o acento só desempata.
    EXPECT_EQ(codigos(QString()), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"),
                                               QStringLiteral("4"), QStringLiteral("5")}));
    // Case is ignored even for Ã, while "PAO SEM ACENTO" stays out for lack of the accent.
    EXPECT_EQ(codigos(QStringLiteral("pÃo")), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // The apostrophe is part of the text searched; the result is an empty list, not a failed
    // query.
    EXPECT_EQ(codigos(QStringLiteral("Pão d'")), QStringList());
}

// A lista do terminal aberta sobre muitos produtos não segura o arquivo: outra conexão,
// sem espera nenhuma, grava em esto.mdb na hora.
TEST_F(ProgramaTeste, ConsultaProdutosTerminal_NaoPrendeEstoParaOutraConexao)
{
    PoeMuitosProdutos(1500);
    ModeloGrade lista(TitulosProdutosTerminal());
    ASSERT_TRUE(lista.mostra(std::make_unique<FonteSql>(AbreArquivo(Arquivo::Esto), ConsultaProdutosTerminal(QString()))));
    ASSERT_EQ(lista.rowCount(), 1500);
    // Names sort as text, so "PRODUTO 999" comes after "PRODUTO 1499". Asking for the last row
    // takes the list to its far end before the write is tried.
    EXPECT_EQ(lista.texto(1499, 0), Descricao(QStringLiteral("PRODUTO 999")));

    // The list is still alive here. The call gives back the error text, so an empty string means
    // the write went in without waiting.
    EXPECT_EQ(GravaSemEsperar(caminho(QString::fromLatin1(Arquivo::Esto)),
                              QStringLiteral("UPDATE esto SET A35 = 5 WHERE A2 = '7'")),
              QString());
    EXPECT_EQ(Conta(Arquivo::Esto, QStringLiteral("SELECT A35 FROM esto WHERE A2 = '7'")), 5);
}

// Um código de barras lido na caixa de quantidade passa do limite: nada vai aos cartões.
TEST_F(ProgramaTeste, LancaItemCartao_QuantidadeForaDoLimiteNaoGravaNada)
{
    ProdutosDoPadeiro();
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    // A million either way is the first whole number refused. The state is the same as for
    // letters, but the message differs because the text is a valid number.
    for (const char *q : {"7891000100003", "1000000", "-1000000"}) {
        const auto r = LancaItemCartao(QStringLiteral("1"), QString::fromUtf8(q), QStringLiteral("100"));
        EXPECT_EQ(r.estado, Estado::QuantidadeInvalida) << q;
        EXPECT_EQ(r.mensagem, QStringLiteral("Valor inválido.")) << q;
    }
    // Além do que um valor guarda não é número nenhum.
    EXPECT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("12345678901234567890"), QStringLiteral("100")).estado,
              Estado::QuantidadeInvalida);
    EXPECT_TRUE(ItensGravados().isEmpty());
    EXPECT_EQ(SituacaoGravada(QStringLiteral("1")), CartaoLivre);
    // O maior número da caixa ainda entra; -1 também.
    const auto r = LancaItemCartao(QStringLiteral("1"), QStringLiteral("999.999,999"), QStringLiteral("100"));
    ASSERT_EQ(r.estado, Estado::Lancado);
    // 999.999,999 × 0,80 = 799.999,9992 fits four decimals exactly, so nothing is rounded.
    EXPECT_EQ(r.item.A5, M("799.999,9992"));
    ASSERT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("100")).estado, Estado::Lancado);
}

// A linha ou o cartão cujo total o fechamento não aceitaria é recusado ao lançar, sem nada
// gravado: todo cartão carregado no balcão ainda se fecha.
TEST_F(ProgramaTeste, LancaItemCartao_TotalAlemDoFechamentoNaoGravaNada)
{
    // This price times 999.999,999 is about 922 trillion, or 9,22 × 10^18 in ten-thousandths,
    // which still fits a signed 64-bit integer (about 9,223 × 10^18). So the refusal has to come
    // from the limit on totals, not from overflow.
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("900"), QStringLiteral("BOLO"), M("922.000.000,00"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("901"), QStringLiteral("TORTA"), M("500.000.000,00"));
    PoeCartao(QStringLiteral("1"), CartaoLivre);
    for (const auto &[quantidade, codigo] : {std::pair{"999.999,999", "900"}, std::pair{"-2", "901"}}) {
        const auto r = LancaItemCartao(QStringLiteral("1"), QString::fromUtf8(quantidade), QString::fromUtf8(codigo));
        EXPECT_EQ(r.estado, Estado::QuantidadeInvalida) << quantidade;
        EXPECT_EQ(r.mensagem, QStringLiteral("Valor inválido.")) << quantidade;
    }
    EXPECT_TRUE(ItensGravados().isEmpty());
    EXPECT_EQ(SituacaoGravada(QStringLiteral("1")), CartaoLivre);
    ASSERT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("901")).estado, Estado::Lancado);
    // The line alone was accepted a moment ago; now it would take the card from 500 million to 1
    // billion, so the card's sum is checked too.
    const auto r = LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("901"));
    EXPECT_EQ(r.estado, Estado::QuantidadeInvalida);
    EXPECT_EQ(r.mensagem, QStringLiteral("Valor inválido."));
    // The refusal leaves the item launched before it in place.
    EXPECT_EQ(ItensGravados().size(), 1);
    // 0,999 × 500.000.000 = 499.500.000, which brings the card to 999.500.000, just under the
    // refused total. The earlier refusal does not block the card.
    ASSERT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("0,999"), QStringLiteral("901")).estado,
              Estado::Lancado);
}
