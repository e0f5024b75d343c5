#include "apoio.h"
#include "externo.h"

#include "closing/fechamento.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

using namespace Apoio;

namespace {

// Uma venda de três linhas com os produtos no cadastro, estoque 10 cada.
class FechamentoDiario : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        for (const char *n : {"1", "2", "3"})
            CriaProduto(QStringLiteral("000000000000") + QLatin1String(n), QStringLiteral("78900") + QLatin1String(n),
                        ValorParaBanco(Moeda::deInteiro(10)));
    }
    ResultadoFechamento fecha() { return FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora); }
    // TOTAL, Caixa, itens vendidos e o estoque do queijo, como uma leitura depois veria.
    QList<QVariant> gravado()
    {
        return {Conta(Arquivo::Total, QStringLiteral("TOTAL")), Conta(Arquivo::Caixa, QStringLiteral("Cada")),
                Conta(Arquivo::Vendas, QStringLiteral("cada")), Estoque(QStringLiteral("0000000000003"))};
    }
    VendaAtual venda;
};

}

TEST_F(FechamentoDiario, ArquivosDeixadosEmWalVoltamAoDeleteEAVendaFicaInteira)
{
    for (const char *a : {Arquivo::Vendas, Arquivo::Esto})
        ASSERT_EQ(SqliteExterno(a).texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal")) << a;

    ASSERT_TRUE(fecha().gravado());

    EXPECT_EQ(ModoDoDiario(Arquivo::Vendas), QStringLiteral("delete"));
    EXPECT_EQ(ModoDoDiario(Arquivo::Esto), QStringLiteral("delete"));
    EXPECT_EQ(gravado(), (QList<QVariant>{1, 1, 3, ValorParaBanco(*LeValor(QStringLiteral("9,5")))}));
}

TEST_F(FechamentoDiario, ArquivoPresoEmWalPorOutroProgramaRecusaOFechamentoInteiro)
{
    const QList<QVariant> antes = gravado();
    {
        SqliteExterno outro(Arquivo::Vendas);
        ASSERT_EQ(outro.texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
        ASSERT_EQ(outro.texto("SELECT count(*) FROM cada"), QStringLiteral("0"));

        const ResultadoFechamento r = fecha();
        EXPECT_EQ(r.estado, ResultadoFechamento::Estado::Falhou);
        EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
        EXPECT_EQ(gravado(), antes);
    }
    // Sem o outro programa, a mesma venda grava, já no diário de reversão.
    ASSERT_TRUE(fecha().gravado());
    EXPECT_EQ(ModoDoDiario(Arquivo::Vendas), QStringLiteral("delete"));
}
