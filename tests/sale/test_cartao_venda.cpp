/*
 * Checks how loading an attendance card by number adds its stored items to the sale on screen. The
 * tests write cards, items and products through the helpers, call CarregaCartao on a VendaAtual,
 * and compare the returned state and message with what the sale now holds. A load is all or
 * nothing: an unreadable item, a damaged file or a total beyond the limit leaves lines and total
 * as they were. Between calls the sale itself remembers which cards were loaded and which item id
 * each loaded line came from; the first blocks a second load, the second tells which stored items
 * belong to the sale.
 */
#include "test_cartao_apoio.h"

#include "sale/vendaatual.h"

using namespace ApoioCartao;
using Estado = ResultadoCarregaCartao::Estado;

namespace {

// The unit price reuses subtotal because the quantity is fixed at 1, so the two agree. No
// idItemCartao is filled in, since a typed line has no stored card item behind it.
LinhaVenda LinhaDigitada(const QString &item, const QString &descricao, const QString &subtotal)
{
    LinhaVenda l;
    l.item = item;
    l.quantidade = QStringLiteral("1");
    l.descricao = descricao;
    l.unitario = subtotal;
    l.subtotal = subtotal;
    l.codigoInterno = QStringLiteral("0000000000009");
    l.codigo = QStringLiteral("999");
    return l;
}

// Uma venda com duas linhas digitadas (a mais nova em cima).
void DuasLinhasDigitadas(VendaAtual &v)
{
    v.linhas << LinhaDigitada(QStringLiteral("0002"), QStringLiteral("BOLO"), QStringLiteral("10,00"))
             << LinhaDigitada(QStringLiteral("0001"), QStringLiteral("LEITE"), QStringLiteral("4,50"));
    // These fields have to agree with the two lines, because a load continues from them: A4 is the
    // last item number used, so the next line becomes 0003, A6 is 10,00 + 4,50, and item is the
    // sum of quantities, 1 + 1.
    v.A4 = QStringLiteral("0002");
    v.A6 = QStringLiteral("14,50");
    v.item = QStringLiteral("2");
}

// A venda das duas linhas digitadas como estava: nenhum item de cartão entrou.
void EsperaVendaComoEstava(const VendaAtual &v)
{
    // Compares against the values set by DuasLinhasDigitadas, so it suits only a sale prepared
    // with that helper. Lines are checked by count, not by content.
    EXPECT_EQ(v.linhas.size(), 2);
    EXPECT_EQ(v.A6, QStringLiteral("14,50"));
    EXPECT_TRUE(v.cartoesCarregados.isEmpty());
}

// Cartão "EM USO" com três itens; o segundo com um total gravado diferente de preço × quantidade.
QList<qint64> CartaoComTresItens(const QString &numero)
{
    // The card has to be in use, because the items of a free card are not loaded.
    PoeCartao(numero, CartaoEmUso);
    // A braced list is evaluated from left to right, so the ids come back in insertion order and
    // ids[i] matches the i-th loaded line. The second total is 0,333 × 2,99 = 0,99567 kept to four
    // decimals. The third stores 3,10 where 1 × 3 gives 3,00, so a total recomputed from price and
    // quantity would be noticed.
    return {PoeItem(numero, QStringLiteral("1"), M("2"), QStringLiteral("789"), QStringLiteral("PAO FRANCES"),
                    M("0,50"), M("1")),
            PoeItem(numero, QStringLiteral("2"), M("0,333"), QStringLiteral("555"), QStringLiteral("QUEIJO"),
                    M("2,99"), M("0,9957")),
            PoeItem(numero, QStringLiteral("3"), M("1"), QStringLiteral("SEMCAD"), QStringLiteral("AVULSO"),
                    M("3"), M("3,10"))};
}

}

// A blank number has its own state and carries no message, so passing through the empty card field
// costs the cashier nothing.
TEST_F(ProgramaTeste, CarregaCartao_CaixaVaziaNaoFazNada)
{
    VendaAtual v;
    DuasLinhasDigitadas(v);
    const auto r = CarregaCartao(v, QString());
    EXPECT_EQ(r.estado, Estado::Vazio);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(v.linhas.size(), 2);
}

TEST_F(ProgramaTeste, CarregaCartao_NumeroNaoCadastradoEsvaziaACaixaEDeixaAVenda)
{
    VendaAtual v;
    DuasLinhasDigitadas(v);
    const auto r = CarregaCartao(v, QStringLiteral("77"));
    EXPECT_EQ(r.estado, Estado::NaoCadastrado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Número não cadastrado."));
    // esvaziaCaixa tells the caller to clear the card field; the refused number is not kept in
    // VENDA either.
    EXPECT_TRUE(r.esvaziaCaixa);
    EXPECT_TRUE(v.VENDA.isEmpty());
    EsperaVendaComoEstava(v);
}

TEST_F(ProgramaTeste, CarregaCartao_CartaoLivreNaoCarregaNadaEGuardaONumero)
{
    PoeCartao(QStringLiteral("5"), CartaoLivre);
    // Itens antigos de um cartão livre não entram.
    PoeItem(QStringLiteral("5"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("X"), M("1"), M("1"));
    VendaAtual v;
    const auto r = CarregaCartao(v, QStringLiteral("5"));
    // A free card is told apart from an unknown one: its number stays in VENDA and the field is
    // not cleared. The sale still counts as empty, so VENDA alone does not make vazia() false.
    EXPECT_EQ(r.estado, Estado::NaoEmUso);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_FALSE(r.esvaziaCaixa);
    EXPECT_EQ(v.VENDA, QStringLiteral("5"));
    EXPECT_TRUE(v.linhas.isEmpty());
    EXPECT_TRUE(v.vazia());
}

TEST_F(ProgramaTeste, CarregaCartao_TresItensVemAbaixoDasDigitadasComOsTotaisGravados)
{
    // Products exist for 789 and 555 but not for SEMCAD. This covers a line whose internal code
    // comes from the product file and one that falls back to the card's own code in both code
    // fields.
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PAO FRANCES"), M("0,50"));
    PoeProduto(QStringLiteral("0000000000002"), QStringLiteral("555"), QStringLiteral("QUEIJO"), M("2,99"));
    const QList<qint64> ids = CartaoComTresItens(QStringLiteral("12"));
    VendaAtual v;
    DuasLinhasDigitadas(v);
    // The counter must be connected before the load. Expecting 1 at the end means that three new
    // lines produce a single notification, not one per line.
    int mudou = 0;
    QObject::connect(&v, &VendaAtual::mudou, [&mudou] { ++mudou; });

    const auto r = CarregaCartao(v, QStringLiteral("12"));

    EXPECT_EQ(r.estado, Estado::Carregado);
    EXPECT_EQ(r.linhas, 3);
    EXPECT_TRUE(r.mensagem.isEmpty());
    ASSERT_EQ(v.linhas.size(), 5);
    EXPECT_EQ(v.linhas[0].descricao, QStringLiteral("BOLO"));
    EXPECT_EQ(v.linhas[1].descricao, QStringLiteral("LEITE"));
    // QUEIJO shows its stored 0,9957 as 1,00, and AVULSO shows 3,10 beside a unit price of 3,00,
    // which is how the test sees that the stored total is used.
    struct Esperado {
        const char *item, *quant, *descricao, *unitario, *subtotal, *interno, *codigo;
    } esperados[] = {
        {"0003", "2", "PAO FRANCES", "0,50", "1,00", "0000000000001", "789"},
        {"0004", "0,333", "QUEIJO", "2,99", "1,00", "0000000000002", "555"},
        {"0005", "1", "AVULSO", "3,00", "3,10", "SEMCAD", "SEMCAD"},
    };
    // The typed lines keep positions 0 and 1, so card item i sits at 2 + i and the numbering goes
    // on from 0003.
    for (int i = 0; i < 3; ++i) {
        const LinhaVenda &l = v.linhas[2 + i];
        const Esperado &e = esperados[i];
        EXPECT_EQ(l.item, QString::fromUtf8(e.item));
        EXPECT_EQ(l.quantidade, QString::fromUtf8(e.quant));
        EXPECT_EQ(l.descricao, QString::fromUtf8(e.descricao));
        EXPECT_EQ(l.unitario, QString::fromUtf8(e.unitario));
        EXPECT_EQ(l.subtotal, QString::fromUtf8(e.subtotal));
        EXPECT_EQ(l.codigoInterno, QString::fromUtf8(e.interno));
        EXPECT_EQ(l.codigo, QString::fromUtf8(e.codigo));
        EXPECT_EQ(l.idItemCartao, std::optional<qint64>(ids[i]));
    }
    EXPECT_EQ(v.A4, QStringLiteral("0005"));
    // 14,50 + 1 + 0,9957 + 3,10, cada passo no total mostrado.
    EXPECT_EQ(v.A6, QStringLiteral("19,60"));
    // Quantities add up over typed and loaded lines: 2 + 2 + 0,333 + 1 = 5,333.
    EXPECT_EQ(v.item, QStringLiteral("5,333"));
    EXPECT_EQ(v.VENDA, QStringLiteral("12"));
    EXPECT_EQ(v.cartoesCarregados, QStringList{QStringLiteral("12")});
    EXPECT_EQ(v.idsItensCartao(), ids);
    EXPECT_EQ(mudou, 1);
    // Carregar não muda os arquivos de cartões.
    EXPECT_EQ(SituacaoGravada(QStringLiteral("12")), CartaoEmUso);
    EXPECT_EQ(Conta(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1")), 3);
}

TEST_F(ProgramaTeste, CarregaCartao_SairDeNovoDaCaixaNaoCarregaOutraVez)
{
    CartaoComTresItens(QStringLiteral("12"));
    VendaAtual v;
    CarregaCartao(v, QStringLiteral("12"));
    const QString total = v.A6;
    // The second call for the same number must report JaCarregado and add nothing; otherwise the
    // customer would be charged twice for the three items.
    const auto r = CarregaCartao(v, QStringLiteral("12"));
    EXPECT_EQ(r.estado, Estado::JaCarregado);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(v.A6, total);
    EXPECT_EQ(v.linhas.size(), 3);
    // O mesmo cartão, digitado em outra caixa, é o mesmo cartão.
    PoeCartao(QStringLiteral("ab"), CartaoEmUso);
    // The card is stored as ab and its item as AB, so even the first load has to ignore case when
    // it looks for the items.
    PoeItem(QStringLiteral("AB"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("X"), M("1"), M("1"));
    EXPECT_EQ(CarregaCartao(v, QStringLiteral("ab")).estado, Estado::Carregado);
    EXPECT_EQ(CarregaCartao(v, QStringLiteral("AB")).estado, Estado::JaCarregado);
    EXPECT_EQ(v.linhas.size(), 4);
}

TEST_F(ProgramaTeste, CarregaCartao_OutroCartaoTambemCarregaELembraOsDois)
{
    CartaoComTresItens(QStringLiteral("1"));
    PoeCartao(QStringLiteral("2"), CartaoEmUso);
    const qint64 id = PoeItem(QStringLiteral("2"), QStringLiteral("1"), M("1"), QStringLiteral("9"),
                              QStringLiteral("CAFE"), M("4"), M("4"));
    VendaAtual v;
    CarregaCartao(v, QStringLiteral("1"));
    // The second card continues the numbering of the first, so its item becomes 0004. Both numbers
    // stay in cartoesCarregados in loading order, while VENDA holds just the latest.
    const auto r = CarregaCartao(v, QStringLiteral("2"));
    EXPECT_EQ(r.estado, Estado::Carregado);
    ASSERT_EQ(v.linhas.size(), 4);
    EXPECT_EQ(v.linhas[3].item, QStringLiteral("0004"));
    EXPECT_EQ(v.linhas[3].idItemCartao, std::optional<qint64>(id));
    EXPECT_EQ(v.cartoesCarregados, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(v.VENDA, QStringLiteral("2"));
}

TEST_F(ProgramaTeste, CarregaCartao_NovaVendaEsqueceCartoesEItens)
{
    CartaoComTresItens(QStringLiteral("1"));
    VendaAtual v;
    CarregaCartao(v, QStringLiteral("1"));
    // novaVenda has to forget the loaded card as well as the lines. If the number stayed, the
    // reload below would answer JaCarregado and bring no lines.
    v.novaVenda();
    EXPECT_TRUE(v.idsItensCartao().isEmpty());
    // A venda abandonada não leva os itens do cartão no fechamento seguinte.
    EXPECT_TRUE(v.idsItensCartaoCarregados().isEmpty());
    EXPECT_TRUE(v.cartoesCarregados.isEmpty());
    // Depois da nova venda o cartão carrega de novo.
    EXPECT_EQ(CarregaCartao(v, QStringLiteral("1")).linhas, 3);
    EXPECT_EQ(v.linhas[0].item, QStringLiteral("0001"));
}

TEST_F(ProgramaTeste, CarregaCartao_LinhaRemovidaNoBalcaoEsqueceOId)
{
    const QList<qint64> ids = CartaoComTresItens(QStringLiteral("1"));
    VendaAtual v;
    CarregaCartao(v, QStringLiteral("1"));
    // The line is removed directly, with no call that mentions the id. idsItensCartao must follow
    // the lines still present, so ids[1] drops out by itself.
    v.linhas.removeAt(1);
    EXPECT_EQ(v.idsItensCartao(), (QList<qint64>{ids[0], ids[2]}));
}

TEST_F(ProgramaTeste, CarregaCartao_EmUsoSemItensNaoCarregaNemLembra)
{
    PoeCartao(QStringLiteral("3"), CartaoEmUso);
    VendaAtual v;
    const auto r = CarregaCartao(v, QStringLiteral("3"));
    EXPECT_EQ(r.estado, Estado::Carregado);
    // An in-use card without items counts as loaded with 0 lines but is not remembered, or an item
    // added later would be shut out as JaCarregado.
    EXPECT_EQ(r.linhas, 0);
    EXPECT_TRUE(v.vazia());
    EXPECT_TRUE(v.cartoesCarregados.isEmpty());
    // Um item lançado depois entra ao sair da caixa de novo.
    PoeItem(QStringLiteral("3"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("X"), M("2"), M("2"));
    EXPECT_EQ(CarregaCartao(v, QStringLiteral("3")).linhas, 1);
}

TEST_F(ProgramaTeste, CarregaCartao_ItemIlegivelNaoMudaAVenda)
{
    CartaoComTresItens(QStringLiteral("4"));
    {
        // Just the third item is made unreadable, so the two good ones before it must not stay in
        // the sale. The block ends the lifetime of b before the load reads the file.
        Banco b = AbreArquivo(Arquivo::Cartao1);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE a1 SET A5 = NULL WHERE ITE = '3'")));
    }
    VendaAtual v;
    DuasLinhasDigitadas(v);
    const auto r = CarregaCartao(v, QStringLiteral("4"));
    EXPECT_EQ(r.estado, Estado::Falhou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
    EXPECT_FALSE(r.esvaziaCaixa);
    EXPECT_EQ(v.linhas.size(), 2);
    // A4 is checked too: had it advanced, the next typed line would skip a number.
    EXPECT_EQ(v.A4, QStringLiteral("0002"));
    EXPECT_EQ(v.A6, QStringLiteral("14,50"));
    EXPECT_TRUE(v.cartoesCarregados.isEmpty());
}

// Os itens lidos até uma página danificada do arquivo de itens não entram na venda como se
// fossem todos (o resto ficaria no cartão e fora da venda): a venda fica como estava e a
// mensagem nomeia o arquivo.
TEST_F(ProgramaTeste, CarregaCartao_ItensLidosAteUmaPaginaDanificadaNaoMudamAVenda)
{
    PoeCartao(QStringLiteral("6"), CartaoEmUso);
    danificaNoMeio(Arquivo::Cartao1, QStringLiteral("INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) "
                                                    "VALUES ('6', '1', 10000, '789', ?, 5000, 5000)"));
    VendaAtual v;
    DuasLinhasDigitadas(v);
    const auto r = CarregaCartao(v, QStringLiteral("6"));
    EXPECT_EQ(r.estado, Estado::Falhou);
    // Unlike a single unreadable value, a damaged file adds a second line to the message, naming
    // the file.
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada.\nArquivo com problema: cartao1.mdb"));
    EsperaVendaComoEstava(v);
}

// O cartão que deixaria a venda além do que o fechamento aceita não entra: a venda na tela
// segue fechando.
TEST_F(ProgramaTeste, CarregaCartao_TotalAlemDoFechamentoNaoMudaAVenda)
{
    PoeCartao(QStringLiteral("5"), CartaoEmUso);
    PoeItem(QStringLiteral("5"), QStringLiteral("1"), M("1"), QStringLiteral("1"), QStringLiteral("X"),
            M("999.999.990,00"), M("999.999.990,00"));
    VendaAtual v;
    DuasLinhasDigitadas(v);
    const auto r = CarregaCartao(v, QStringLiteral("5"));
    EXPECT_EQ(r.estado, Estado::ForaDaFaixa);
    EXPECT_EQ(r.mensagem, QStringLiteral("Valor inválido."));
    EsperaVendaComoEstava(v);
    VendaAtual vazia;
    EXPECT_EQ(CarregaCartao(vazia, QStringLiteral("5")).estado, Estado::Carregado);
}

// O terminal e o balcão como duas conexões: o item gravado pelo terminal é lido logo depois.
TEST_F(ProgramaTeste, CarregaCartao_ItemDoTerminalLidoLogoDepois)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PAO"), M("0,80"));
    // The card starts out free. The load further down still finds its item, because launching the
    // item puts the card in use.
    PoeCartao(QStringLiteral("20"), CartaoLivre);
    // Uma conexão do balcão já aberta nos arquivos de cartões, parada entre eventos.
    Banco balcao = AbreArquivo(Arquivo::Cartao1);
    // Querying first makes this connection read the file before the other one writes, so an
    // outdated view would show up in the second count.
    ASSERT_TRUE(balcao.valor(QStringLiteral("SELECT count(*) FROM a1")).has_value());

    const auto lancado = LancaItemCartao(QStringLiteral("20"), QStringLiteral("3,000"), QStringLiteral("789"));
    ASSERT_EQ(lancado.estado, ResultadoLancaItem::Estado::Lancado);

    EXPECT_EQ(balcao.valor(QStringLiteral("SELECT count(*) FROM a1"))->toInt(), 1);
    VendaAtual v;
    const auto r = CarregaCartao(v, QStringLiteral("20"));
    ASSERT_EQ(r.linhas, 1);
    // 3,000 × 0,80 = 2,40.
    EXPECT_EQ(v.linhas[0].subtotal, QStringLiteral("2,40"));
    EXPECT_EQ(v.linhas[0].codigoInterno, QStringLiteral("0000000000001"));
    EXPECT_EQ(v.linhas[0].idItemCartao, std::optional<qint64>(lancado.item.id));
}

// Item carregado removido no terminal e outro lançado: os ids carregados não alcançam o novo,
// mesmo quando o removido era o de maior id.
TEST_F(ProgramaTeste, CarregaCartao_ItemNovoDepoisDeRemocaoNaoTemIdCarregado)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PAO"), M("0,80"));
    PoeCartao(QStringLiteral("30"), CartaoLivre);
    LancaItemCartao(QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("789"));
    const auto segundo = LancaItemCartao(QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("789"));
    VendaAtual v;
    ASSERT_EQ(CarregaCartao(v, QStringLiteral("30")).linhas, 2);

    // The loaded item with the higher id is deleted. Numbering that took the highest remaining id
    // plus one would now hand that same id to the next item.
    ASSERT_TRUE(ApagaItemCartao(segundo.item.id));
    const auto novo = LancaItemCartao(QStringLiteral("30"), QStringLiteral("5"), QStringLiteral("789"));
    ASSERT_EQ(novo.estado, ResultadoLancaItem::Estado::Lancado);
    EXPECT_FALSE(v.idsItensCartao().contains(novo.item.id));

    // O fechamento apaga só os ids carregados: o item novo fica no cartão.
    {
        Banco b = AbreArquivo(Arquivo::Cartao1);
        // One of these ids belongs to the item already deleted, so its DELETE matches no row and
        // must still succeed. With a reused id, this statement would remove the new item of
        // quantity 5, which was not part of the sale.
        for (qint64 id : v.idsItensCartao())
            ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM a1 WHERE id = ?"), {id}));
    }
    const auto restantes = ItensDoCartao(QStringLiteral("30")).value();
    ASSERT_EQ(restantes.size(), 1);
    EXPECT_EQ(restantes[0].id, novo.item.id);
    EXPECT_EQ(restantes[0].A1, M("5"));
}
