/*
 * Exercises writing, listing and deleting cash book entries, plus the company name lookup, and
 * reads the tables back with SQL so that the stored rows are checked as well as the returned
 * result. Requests for GravaLancamento come from novo(), while lancamento() seeds the rows that
 * listing and deleting work on. A write touches two files, Cada in Caixa and Dt in Dt, so the
 * failure tests count rows to prove that no lone entry stays behind. Codes follow insertion order
 * from 0000001, and many expectations rest on that.
 */
#include "apoio.h"

#include "cashbook/lancamentocaixa.h"

namespace {

class LancamentoTeste : public CaixaTeste {
protected:
    // Gives a complete request, so a test blanks only the fields it studies. The date is fixed at
    // 4 March 2024 and does not follow hoje(), which keeps the entry's own day apart from the
    // current one.
    NovoLancamento novo(const QString &operacao, const char *valor)
    {
        NovoLancamento l;
        l.data = QDate(2024, 3, 4);
        l.operacao = operacao;
        l.documento = QStringLiteral("NF 12");
        l.tipo = QStringLiteral("Cheque");
        l.valor = M(valor);
        l.historico = QStringLiteral("Compra de farinha");
        l.plano = QStringLiteral("Fornecedores");
        l.nomeEmpresa = QStringLiteral("PADARIA DO ZÉ");
        return l;
    }
};

}

TEST_F(LancamentoTeste, Grava_PrimeiroLancamentoTemCodigo0000001EAnotaODia)
{
    const ResultadoLancamento r = GravaLancamento(novo(OperacaoCaixa::Debito, "12,5"));
    ASSERT_EQ(r.estado, ResultadoLancamento::Estado::Gravado);
    EXPECT_EQ(r.codigo, QStringLiteral("0000001"));
    // Amounts are stored as whole ten-thousandths, so 12,5 reads back as 125000; dates are stored
    // as ISO text.
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM Cada")),
              (QList<QStringList>{{"0000001", "2024-03-04", "Débito", "NF 12", "Cheque", "125000", "Compra de farinha",
                                   "Fornecedores", "PADARIA DO ZÉ"}}));
    // The day noted is the one carried by the entry, 4 March.
    EXPECT_EQ(linhas(Arquivo::Dt, QStringLiteral("SELECT Dt FROM Dt")), (QList<QStringList>{{"2024-03-04"}}));
}

TEST_F(LancamentoTeste, Grava_CodigoSeguinteAoMaiorECamposVaziosFicamTextoVazio)
{
    // The two seeded rows take 0000001 and 0000002, so the highest code is 2 and the next must be
    // 0000003.
    lancamento(hoje(), OperacaoCaixa::Credito, "1");
    lancamento(hoje(), OperacaoCaixa::Credito, "1");
    NovoLancamento l = novo(OperacaoCaixa::Credito, "0");
    // These are null strings, the case where a null could slip into the table; the query below
    // expects empty text in each column.
    l.documento = QString();
    l.tipo = QString();
    l.plano = QString();
    l.nomeEmpresa = QString();
    const ResultadoLancamento r = GravaLancamento(l);
    ASSERT_EQ(r.estado, ResultadoLancamento::Estado::Gravado);
    EXPECT_EQ(r.codigo, QStringLiteral("0000003"));
    // O que a janela mostra vazio é gravado como texto vazio, não como nulo; o zero também se grava.
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT A3, A4, A5, PLANO, NOME FROM Cada WHERE codigo = '0000003'")),
              (QList<QStringList>{{"", "", "0", "", ""}}));
}

TEST_F(LancamentoTeste, Grava_FalhaNoDiaDesfazOLancamento)
{
    // Um dt.Mdb sem a tabela: a linha do dia não entra e o lançamento também não.
    {
        // The inner block ends this connection's life before GravaLancamento runs, so the failure
        // comes from the absent table and not from a second open handle.
        Banco b = AbreArquivo(Arquivo::Dt);
        ASSERT_TRUE(b.executa(QStringLiteral("DROP TABLE Dt")));
    }
    const ResultadoLancamento r = GravaLancamento(novo(OperacaoCaixa::Debito, "10"));
    EXPECT_EQ(r.estado, ResultadoLancamento::Estado::Falhou);
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 0);
}

TEST_F(LancamentoTeste, Grava_ArquivoTravadoNaoGravaNada)
{
    // BEGIN IMMEDIATE takes the write lock at once, without changing a row, and this connection
    // holds it during the whole call under test.
    Banco outro = AbreArquivo(Arquivo::Caixa);
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN IMMEDIATE")));
    const ResultadoLancamento r = GravaLancamento(novo(OperacaoCaixa::Debito, "10"));
    // The lock is released before the counts, so they read the files in their normal state.
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(r.estado, ResultadoLancamento::Estado::Falhou);
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 0);
    EXPECT_EQ(linhasDe(Arquivo::Dt, "Dt"), 0);
}

TEST_F(LancamentoTeste, Lista_DoDiaEmOrdemDeCodigoComSaldoDeTodos)
{
    // Codes follow the order of these calls, not the dates: yesterday's debit is 0000002 and
    // tomorrow's credit is 0000005, so today's list must skip both.
    const QDate ontem = hoje().addDays(-1), amanha = hoje().addDays(1);
    lancamento(hoje(), OperacaoCaixa::Credito, "100");
    lancamento(ontem, OperacaoCaixa::Debito, "30");
    lancamento(hoje(), OperacaoCaixa::Debito, "0,5");
    lancamento(hoje(), QStringLiteral("Estorno"), "7");
    lancamento(amanha, OperacaoCaixa::Credito, "40");

    // The first argument picks the day to list; the second is the last day counted in the balance,
    // and nullopt sets no limit.
    const ListagemCaixa dia = LeLancamentos(hoje(), std::nullopt);
    ASSERT_TRUE(dia.ok);
    QStringList codigos;
    for (const auto &l : dia.linhas)
        codigos << l.codigo;
    // A operação desconhecida aparece na lista e em nenhum total.
    EXPECT_EQ(codigos, (QStringList{"0000001", "0000003", "0000004"}));
    // Day totals cover only the listed rows, so yesterday's 30 is absent here although it lowers
    // the general balance.
    EXPECT_EQ(dia.doDia.debitos, M("0,5"));
    EXPECT_EQ(dia.doDia.creditos, M("100"));
    EXPECT_EQ(dia.saldoGeral, M("109,5"));   // 100 + 40 - 30 - 0,5; o de amanhã conta

    // "Limpa": o saldo só até hoje, e amanhã fica fora.
    EXPECT_EQ(LeLancamentos(hoje(), hoje()).saldoGeral, M("69,5"));

    // "Ver todos": todos os dias, totais de todos.
    const ListagemCaixa todos = LeLancamentos(std::nullopt, std::nullopt);
    // Without a day, the debits are 30 + 0,5 and the credits 100 + 40; the Estorno of 7 is one of
    // the five rows but enters neither sum.
    EXPECT_EQ(todos.linhas.size(), 5);
    EXPECT_EQ(todos.doDia.debitos, M("30,5"));
    EXPECT_EQ(todos.doDia.creditos, M("140"));
}

TEST_F(LancamentoTeste, Lista_LivroVazioDaZeros)
{
    const ListagemCaixa l = LeLancamentos(hoje(), std::nullopt);
    EXPECT_TRUE(l.ok);
    EXPECT_TRUE(l.linhas.isEmpty());
    // An empty book must still be a successful read with a zero balance, which keeps it distinct
    // from a failed one.
    EXPECT_EQ(l.saldoGeral, Moeda());
}

TEST_F(LancamentoTeste, Apaga_PeloCodigo)
{
    lancamento(hoje(), OperacaoCaixa::Credito, "1");
    lancamento(hoje(), OperacaoCaixa::Credito, "2");
    EXPECT_EQ(ApagaLancamento(QStringLiteral("0000001")), ResultadoApaga::Apagado);
    // Deleting the same code again finds no row, and that is reported apart from a failure.
    EXPECT_EQ(ApagaLancamento(QStringLiteral("0000001")), ResultadoApaga::NaoEncontrado);
    // An empty code must match nothing; the final query shows that 0000002 survived it.
    EXPECT_EQ(ApagaLancamento(QString()), ResultadoApaga::NaoEncontrado);
    EXPECT_EQ(linhas(Arquivo::Caixa, QStringLiteral("SELECT codigo FROM Cada")), (QList<QStringList>{{"0000002"}}));
}

TEST_F(LancamentoTeste, Apaga_RegistroTravadoFalha)
{
    lancamento(hoje(), OperacaoCaixa::Credito, "1");
    Banco outro = AbreArquivo(Arquivo::Caixa);
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN IMMEDIATE")));
    // The row exists but the other connection holds the write lock, so the answer must be Falhou
    // and not NaoEncontrado.
    EXPECT_EQ(ApagaLancamento(QStringLiteral("0000001")), ResultadoApaga::Falhou);
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(linhasDe(Arquivo::Caixa, "Cada"), 1);
}

TEST_F(LancamentoTeste, NomeEmpresa_PrimeiroEmOrdemDeNomeOuVazio)
{
    EXPECT_EQ(LeNomeEmpresa(), QStringLiteral("PADARIA"));
    {
        Banco b = AbreArquivo(Arquivo::C15);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('ALFA PÃES')")));
    }
    // ALFA PÃES was inserted after PADARIA yet comes first, so the name decides and not the
    // insertion order.
    EXPECT_EQ(LeNomeEmpresa(), QStringLiteral("ALFA PÃES"));
    {
        Banco b = AbreArquivo(Arquivo::C15);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM C15")));
    }
    EXPECT_EQ(LeNomeEmpresa(), QString());
}
