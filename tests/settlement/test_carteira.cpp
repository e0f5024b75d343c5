/*
 * Exercises the carteira functions directly, without a window: finding a client with the open
 * balance, working out the payment day, recording a payment and deleting the client's file. A
 * payment removes the client's receivables and writes a settled account, a new open account and a
 * cash entry. The tests compare whole rows, and also check that other accounts stay, and that a
 * failed write changes nothing.
 */
#include "fixture.h"

#include "apoio_liquidacao.h"
#include "settlement/carteira.h"

namespace {

// Payment functions receive the date, so due dates and stored dates are fixed.
const QDate Hoje(2024, 3, 5);

class Carteira : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Insere(Arquivo::Cada, "Cada", {{"Codigo", "000001"}, {"A1", "Maria Souza"}, {"A3", "10"}, {"A5", "500"}});
        // Compras fiadas da Maria, uma já paga, e uma conta de fornecedor com o mesmo nome.
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000001"}, {"D1", "Receber"}, {"D5", Dinheiro("100")},
                                         {"D9", "Maria Souza"}, {"BX", "A"}});
        // The name is spelled with different capitals in each receivable, so matching has to
        // ignore case.
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000002"}, {"D1", "Receber"}, {"D5", Dinheiro("50,25")},
                                         {"D9", "MARIA SOUZA"}, {"BX", "A"}});
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000003"}, {"D1", "Receber"}, {"D5", Dinheiro("30")},
                                         {"D9", "maria souza"}, {"BX", "F"}});
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000004"}, {"D1", "Pagar"}, {"D5", Dinheiro("900")},
                                         {"D9", "Maria Souza"}, {"BX", "A"}});
        // Another client's receivable, which payment and deletion must leave alone.
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000005"}, {"D1", "Receber"}, {"D5", Dinheiro("12")},
                                         {"D9", "JOSÉ"}, {"BX", "A"}});
    }

    static QStringList Codigos()
    {
        QStringList c;
        for (const Linha &l : Contas())
            c << l["CODIGO"].toString();
        return c;
    }
};

}

TEST_F(Carteira, ClienteComSaldoDasContasAReceberEmAberto)
{
    // The balance is 100 + 50,25; the 30 already settled doesn't count. The name must match in
    // full, so "Maria" alone finds no client.
    const auto c = ClienteDaCarteira("maria SOUZA");
    ASSERT_TRUE(c.achou());
    EXPECT_EQ(c->diaPagamento, "10");
    EXPECT_EQ(c->limite, "500");
    EXPECT_EQ(c->saldo, LeValorOuZero("150,25"));   // a conta a pagar de 900 não conta
    EXPECT_TRUE(ClienteDaCarteira("Maria").nenhum());
}

TEST_F(Carteira, DiaDePagamentoMostrado)
{
    const struct {
        const char *dia, *mostrado;
    } casos[] = {{"", "01"}, {"0", "01"}, {"00", "01"}, {"7", "7"}, {"31", "31"}};
    for (const auto &c : casos)
        EXPECT_EQ(DiaDePagamento(c.dia), c.mostrado) << c.dia;
}

TEST_F(Carteira, PagamentoSubstituiAsContasAReceberDoCliente)
{
    // New codes follow the highest existing one, 000005: 000006 for the settled account and 000007
    // for the open one. The three receivables of Maria disappear, including 000003, which was
    // already settled.
    const ResultadoPagamento r =
        RegistraPagamentoCliente({"Maria Souza", "10", LeValorOuZero("40"), LeValorOuZero("110,25"), "Cx3"}, Hoje);
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(r.codigoBaixado, "000006");
    EXPECT_EQ(r.codigoAberto, "000007");
    EXPECT_EQ(r.codigoCaixa, "0000001");
    EXPECT_EQ(r.vencimento, QDate(2024, 3, 10));
    // Ficam a conta do fornecedor e a do outro cliente.
    EXPECT_EQ(Codigos(), (QStringList{"000004", "000005", "000006", "000007"}));

    const Linha baixada = ContaDoCodigo("000006");
    // The settled account carries the 40 paid both as its value and as VP, with PG set to today.
    // Empty braces stand for null columns.
    const Linha esperadaBaixada = {
        {"CODIGO", "000006"}, {"D1", "Receber"}, {"D2", "2024-03-05"}, {"D3", "2024-03-10"}, {"D4", {}},
        {"D5", Dinheiro("40")}, {"D6", "Venda Balcão(*)"}, {"D7", "Fiado"}, {"D8", "Venda em Carteira(*)"},
        {"D9", "Maria Souza"}, {"D10", {}}, {"NOME", {}}, {"BX", "F"}, {"VP", Dinheiro("40")}, {"DVP", {}},
        {"G1", {}}, {"G2", {}}, {"G3", {}}, {"PG", "2024-03-05"}};
    EXPECT_EQ(baixada, esperadaBaixada);

    // The open account differs only in code, value and status, and in having neither VP nor PG,
    // since nothing has been paid on it.
    Linha esperadaAberta = esperadaBaixada;
    esperadaAberta["CODIGO"] = "000007";
    esperadaAberta["D5"] = Dinheiro("110,25");
    esperadaAberta["BX"] = "A";
    esperadaAberta["VP"] = QVariant();
    esperadaAberta["PG"] = QVariant();
    EXPECT_EQ(ContaDoCodigo("000007"), esperadaAberta);

    const QList<Linha> caixa = Lancamentos();
    ASSERT_EQ(caixa.size(), 1);
    // The cash entry takes the amount paid, not the remaining balance, and A4 is the text passed
    // in by the caller.
    const Linha esperadoCaixa = {{"codigo", "0000001"}, {"A1", "2024-03-05"}, {"A2", "Crédito"}, {"A3", {}},
                                 {"A4", "Cx3"}, {"A5", Dinheiro("40")}, {"A6", "Crédito-Vendas(*)"},
                                 {"PLANO", "CARTEIRA"}, {"NOME", {}}};
    EXPECT_EQ(caixa[0], esperadoCaixa);
}

TEST_F(Carteira, PagamentoZeroOuMaiorQueOSaldoGravaAsDuasContasMesmoAssim)
{
    const struct {
        const char *pago, *resto;
    } casos[] = {{"0", "150,25"}, {"150,25", "0"}, {"200", "-49,75"}};
    for (const auto &c : casos) {
        const ResultadoPagamento r = RegistraPagamentoCliente(
            {"Maria Souza", "10", LeValorOuZero(c.pago), LeValorOuZero(c.resto), "Cx1"}, Hoje);
        ASSERT_TRUE(r.gravado) << c.pago;
        EXPECT_EQ(ContaDoCodigo(r.codigoBaixado)["D5"], Dinheiro(c.pago));
        const Linha aberta = ContaDoCodigo(r.codigoAberto);
        EXPECT_EQ(aberta["D5"], Dinheiro(c.resto));
        EXPECT_EQ(aberta["BX"], "A");
        EXPECT_EQ(Lancamentos().last()["A5"], Dinheiro(c.pago));
    }
    // Cada pagamento substituiu o anterior: fica um par por vez.
    int daMaria = 0;
    // Each true comparison adds 1; the check on D1 keeps the payable under the same name out of
    // the count.
    for (const Linha &l : Contas())
        daMaria += l["D9"] == "Maria Souza" && l["D1"] == "Receber";
    EXPECT_EQ(daMaria, 2);
}

TEST_F(Carteira, GravacaoQueFalhaNaoApagaAsContasDoCliente)
{
    // Inserts are refused first in the cash file and then in the accounts file. Whichever write
    // fails, the old receivables must still be there, no cash entry may remain, and the result
    // carries the message without a code for the open account.
    const QList<Linha> antes = Contas();
    for (const char *arquivo : {Arquivo::Caixa, Arquivo::Contas}) {
        RecusaInclusoes(arquivo, "Cada");
        const ResultadoPagamento r =
            RegistraPagamentoCliente({"Maria Souza", "10", LeValorOuZero("40"), LeValorOuZero("110,25"), "Cx1"}, Hoje);
        EXPECT_FALSE(r.gravado);
        EXPECT_EQ(r.mensagem, "Operação não realizada.");
        EXPECT_TRUE(r.codigoAberto.isEmpty());
        EXPECT_EQ(Contas(), antes);
        EXPECT_TRUE(Lancamentos().isEmpty());
    }
}

TEST_F(Carteira, ApagarAFichaApagaSoAsContasAReceberDoNome)
{
    // The settled receivable 000003 goes too, while the payable under the same name stays.
    // Deleting the file moves no money, so the cash is still empty.
    ASSERT_TRUE(ApagaFichaCliente("MARIA souza"));
    EXPECT_EQ(Codigos(), (QStringList{"000004", "000005"}));
    EXPECT_TRUE(Lancamentos().isEmpty());
}
