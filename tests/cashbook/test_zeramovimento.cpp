/*
 * Checks the routine that clears the sales movement and then ends the program. SetUp puts one row
 * in each table involved; the tests then run ZeraMovimento, or the BUSCAIXA button that leads to
 * it, with the reply already set. Two lists of row counts tell the outcome: movimento() for the
 * five tables to be emptied and resto() for those that must stay. Ending the program goes through
 * Terminador, so the tests can count it without leaving the process.
 */
#include "apoio.h"

#include "cashbook/buscaixa.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/zeramovimento.h"
#include "platform/terminador.h"

namespace {

class ZeraTeste : public CaixaTeste {
protected:
    // The base SetUp has to come first, as everything after it writes to the files of the test.
    void SetUp() override
    {
        CaixaTeste::SetUp();
        lancamento(hoje(), OperacaoCaixa::Credito, "10");
        venda(hoje(), QStringLiteral("Cx1"), QStringLiteral("1"), "10");
        itemVendido(hoje(), QStringLiteral("789"), QStringLiteral("PÃO"), "2", "5");
        produto(QStringLiteral("789"), M("1"));
        // An ASSERT inside a lambda returns from the lambda only: a failed insert marks the test
        // as failed, but SetUp goes on.
        auto executa = [](const char *arquivo, const char *sql) {
            Banco b = AbreArquivo(arquivo);
            ASSERT_TRUE(b.executa(QString::fromUtf8(sql)));
        };
        executa(Arquivo::Contas, "INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES ('000001', 'Receber', 100000, 'ANA', 'A')");
        executa(Arquivo::Movi, "INSERT INTO MOVI (Codigo, A1, A2) VALUES ('0000000001', 'ENTRADA', '15')");
        executa(Arquivo::CO, "INSERT INTO CO (CO) VALUES ('15')");
        // Needs the product created above, since an UPDATE without rows changes nothing and still
        // succeeds.
        executa(Arquivo::Esto, "UPDATE esto SET A35 = 30000");
        executa(Arquivo::Dt, "INSERT INTO Dt (Dt) VALUES ('2024-03-05')");
    }
    // A missing row shows as 0 in its own position, so a failure tells which table differs.
    QList<int> movimento()
    {
        return {linhasDe(Arquivo::Caixa, "Cada"), linhasDe(Arquivo::Contas, "Cada"), linhasDe(Arquivo::Total, "TOTAL"),
                linhasDe(Arquivo::Vendas, "cada"), linhasDe(Arquivo::Movi, "MOVI")};
    }
    QList<int> resto()
    {
        return {linhasDe(Arquivo::Esto, "esto"), linhasDe(Arquivo::CO, "CO"), linhasDe(Arquivo::Dt, "Dt"),
                linhasDe(Arquivo::C15, "C15"), linhasDe(Arquivo::Cdse, "CDSEN")};
    }
};

}

TEST_F(ZeraTeste, Sim_EsvaziaOsCincoEncerraEOsCodigosRecomecam)
{
    ASSERT_EQ(movimento(), (QList<int>{1, 1, 1, 1, 1}));
    // O programa só termina depois de gravado: o que havia na hora do encerramento.
    QList<int> aoEncerrar;
    // Replaces the handler of the fixture, so it has to add to encerramentos itself. The counts
    // are taken inside it, at the moment of ending.
    Terminador::instala([&] {
        encerramentos << 1;
        aoEncerrar = movimento();
    });
    caixas.responderSim();
    ZeraMovimento();
    EXPECT_EQ(aoEncerrar, (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma exclusão?", "Operação realizada."}));
    EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(encerramentos.size(), 1);
    EXPECT_EQ(movimento(), (QList<int>{0, 0, 0, 0, 0}));
    // O estoque e os outros arquivos ficam como estavam.
    EXPECT_EQ(resto(), (QList<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(linhas(Arquivo::Esto, QStringLiteral("SELECT A35 FROM esto")), (QList<QStringList>{{"30000"}}));
    NovoLancamento l;
    l.data = hoje();
    l.operacao = OperacaoCaixa::Debito;
    l.historico = QStringLiteral("x");
    // SetUp had already used the first code; getting 0000001 again shows that numbering depends on
    // the rows present.
    EXPECT_EQ(GravaLancamento(l).codigo, QStringLiteral("0000001"));
}

TEST_F(ZeraTeste, Nao_NadaMuda)
{
    caixas.responderNao();
    ZeraMovimento();
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma exclusão?"}));
    EXPECT_TRUE(encerramentos.isEmpty());
    EXPECT_EQ(movimento(), (QList<int>{1, 1, 1, 1, 1}));
}

TEST_F(ZeraTeste, TabelasJaVazias_MesmaPerguntaMesmaMensagemEncerra)
{
    // Empties the tables without any question, so the boxes listed below come from ZeraMovimento
    // alone.
    ASSERT_TRUE(EsvaziaMovimento());
    caixas.responderSim();
    ZeraMovimento();
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma exclusão?", "Operação realizada."}));
    EXPECT_EQ(encerramentos.size(), 1);
}

TEST_F(ZeraTeste, ArquivoTravado_NadaSeApagaEOProgramaContinua)
{
    Banco outro = AbreArquivo(Arquivo::Vendas);
    // BEGIN IMMEDIATE takes the SQLite write lock at once, without changing any row. Another
    // connection can then read Vendas but not write to it until the ROLLBACK below.
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN IMMEDIATE")));
    caixas.responderSim();
    ZeraMovimento();
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(caixas.textos(), (QStringList{"Confirma exclusão?", "Operação não realizada."}));
    EXPECT_TRUE(encerramentos.isEmpty());
    // Tudo numa transação: nem as tabelas antes da travada foram esvaziadas.
    EXPECT_EQ(movimento(), (QList<int>{1, 1, 1, 1, 1}));
}

TEST_F(ZeraTeste, BotaoDaBusca_ApagaTodasAsVendas)
{
    comJanela<BUSCAIXA>([&](BUSCAIXA &j) {
        EXPECT_EQ(j.Command1->text(), QStringLiteral("> APAGA TODAS AS VENDAS"));
        caixas.responderSim();
        j.Command1->click();
    });
    EXPECT_EQ(encerramentos.size(), 1);
    EXPECT_EQ(movimento(), (QList<int>{0, 0, 0, 0, 0}));
}
