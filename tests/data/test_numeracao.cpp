/*
 * Checks how the next code of a numbered table is chosen: normally the largest code read as a
 * number, plus one, padded with zeros to the width of that table. ProximoCodigoLivre adds the
 * fallback to the smallest free code once that sum no longer fits the width. Besides the values,
 * the tests inspect SQLite's query plans to prove that the index is used, and run two threads to
 * prove that reading the code and inserting it within one Transacao never yields the same code
 * twice.
 */
#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSet>

#include <thread>

namespace {

// Opens its own connection and closes it on return, so the rows are already in the file when the
// caller opens another. ASSERT_TRUE leaves only this helper on failure; the calling test carries
// on.
void Insere(const char *arquivo, const QString &sql, const QStringList &codigos)
{
    Banco b = AbreArquivo(arquivo);
    for (const QString &c : codigos)
        ASSERT_TRUE(b.executa(sql, {c})) << b.erro().toStdString();
}

std::optional<QString> Proximo(const char *arquivo)
{
    Banco b = AbreArquivo(arquivo);
    return ProximoCodigo(b, arquivo);
}

}

TEST_F(ProgramaTeste, ProximoCodigo_MaiorCodigoComoNumeroMaisUm)
{
    // An empty table starts at 1, and the width differs by file: seven digits here, six for Contas
    // and thirteen for Esto.
    EXPECT_EQ(Proximo(Arquivo::Total), QStringLiteral("0000001"));
    EXPECT_EQ(Proximo(Arquivo::Caixa), QStringLiteral("0000001"));
    EXPECT_EQ(Proximo(Arquivo::Contas), QStringLiteral("000001"));
    EXPECT_EQ(Proximo(Arquivo::Esto), QStringLiteral("0000000000001"));

    Insere(Arquivo::Total, QStringLiteral("INSERT INTO TOTAL (codigo) VALUES (?)"), {"0000041"});
    EXPECT_EQ(Proximo(Arquivo::Total), QStringLiteral("0000042"));
    // The smaller code goes in last, so an answer based on the latest row would give 0000100
    // instead of 0000101.
    Insere(Arquivo::Total, QStringLiteral("INSERT INTO TOTAL (codigo) VALUES (?)"), {"0000100", "0000099"});
    EXPECT_EQ(Proximo(Arquivo::Total), QStringLiteral("0000101"));

    // Como texto "999999" seria o maior e o próximo repetiria "1000000".
    Insere(Arquivo::Cada, QStringLiteral("INSERT INTO Cada (Codigo) VALUES (?)"), {"999999", "1000000"});
    EXPECT_EQ(Proximo(Arquivo::Cada), QStringLiteral("1000001"));

    EXPECT_EQ(Proximo(Arquivo::X1), std::nullopt) << "arquivo sem tabela numerada";
}

TEST_F(ProgramaTeste, ProximoCodigo_LeOIndiceSemVarrerATabela)
{
    for (const char *arquivo : {Arquivo::Total, Arquivo::Caixa, Arquivo::Contas, Arquivo::Vendas, Arquivo::Esto,
                                Arquivo::Movi, Arquivo::Cada, Arquivo::Cadafor}) {
        Banco b = AbreArquivo(arquivo);
        const auto sql = InstrucaoProximoCodigo(arquivo);
        ASSERT_TRUE(sql) << arquivo;
        auto q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + *sql);
        ASSERT_TRUE(q) << arquivo;
        QStringList plano;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable step, such as a SEARCH or a SCAN with
        // the index it uses.
        while (q->next())
            plano << q->value(3).toString();
        // A single step means that one index lookup answers the query; a second one would show
        // extra work such as a sort or another table.
        ASSERT_EQ(plano.size(), 1) << arquivo << ": " << plano.join(" | ").toStdString();
        EXPECT_TRUE(plano[0].startsWith(QStringLiteral("SEARCH ")) && plano[0].contains(QStringLiteral("_numero")))
            << arquivo << ": " << plano[0].toStdString();
    }
}

// O código dos produtos tem sempre 13 dígitos: passado 9999999999999 vai o menor livre,
// nunca um cortado nem um tomado.
TEST_F(ProgramaTeste, ProximoCodigoLivre_NaLarguraOuOMenorLivre)
{
    const QString teto = QStringLiteral("9999999999999");
    // Traced for 1, 2, 4 and the ceiling: the largest plus one is 10000000000000, which has 14
    // digits, so the first gap, 3, is given. With 9999999999998 alone the sum still has 13 digits
    // and the ceiling itself is given. A stored code of all zeros does not make zero a candidate:
    // the search starts at 1.
    const struct {
        QStringList guardados;
        QString proximo;
    } casos[] = {
        {{}, QStringLiteral("0000000000001")},
        {{"0000000000001", "0000000000007"}, QStringLiteral("0000000000008")},
        {{"9999999999998"}, teto},
        {{teto}, QStringLiteral("0000000000001")},
        {{"0000000000000", teto}, QStringLiteral("0000000000001")},
        {{"0000000000001", "0000000000002", "0000000000004", teto}, QStringLiteral("0000000000003")},
        {{"0000000000002", "0000000000003", teto}, QStringLiteral("0000000000001")},
        {{"0000000000001", "0000000000002", "9999999999998", teto}, QStringLiteral("0000000000003")},
        {{"10000000000000"}, QStringLiteral("0000000000001")},   // um código comprido vindo de fora
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardados.join(' ').toStdString());
        Banco b = AbreArquivo(Arquivo::Esto);
        // The rounds share one file, so each has to start from an empty table.
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM esto")));
        for (const QString &g : c.guardados)
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1) VALUES (?)"), {g}));
        EXPECT_EQ(ProximoCodigoLivre(b, Arquivo::Esto), c.proximo);
    }
    // Com todos os códigos de uma largura tomados não há próximo.
    Insere(Arquivo::Cada, QStringLiteral("INSERT INTO Cada (Codigo) VALUES (?)"), {"999999"});
    Banco b = AbreArquivo(Arquivo::Cada);
    // Adds 000001 to 999998 beside the 999999 already there, which takes every six-digit code
    // except 000000, a code that is not handed out.
    ASSERT_TRUE(b.executa(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999998) "
                                         "INSERT INTO Cada (Codigo) SELECT printf('%06d', i) FROM n")));
    EXPECT_EQ(ProximoCodigoLivre(b, Arquivo::Cada), std::nullopt);
}

TEST_F(ProgramaTeste, ProximoCodigoLivre_OMenorLivreLeOIndice)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const auto sql = InstrucaoMenorCodigoLivre(Arquivo::Esto);
    ASSERT_TRUE(sql);
    // The statement has one placeholder, filled here with the thirteen-digit ceiling.
    auto q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + *sql, {QStringLiteral("9999999999999")});
    ASSERT_TRUE(q);
    QStringList buscas;
    while (q->next()) {
        const QString passo = q->value(3).toString();
        // SCAN CONSTANT ROW reads no table, being SQLite's step for a SELECT without FROM, so it
        // is the one scan allowed. A TEMP B-TREE would mean sorting or removing duplicates outside
        // the index.
        EXPECT_FALSE(passo.startsWith(QStringLiteral("SCAN ")) && passo != QStringLiteral("SCAN CONSTANT ROW"))
            << passo.toStdString();
        EXPECT_FALSE(passo.contains(QStringLiteral("TEMP B-TREE"))) << passo.toStdString();
        if (passo.startsWith(QStringLiteral("SEARCH ")))
            buscas << passo;
    }
    ASSERT_EQ(buscas.size(), 3) << buscas.join(" | ").toStdString();
    for (const QString &passo : buscas)
        EXPECT_TRUE(passo.contains(QStringLiteral("_numero"))) << passo.toStdString();
}

TEST_F(ProgramaTeste, ProximoCodigo_NoArquivoAnexado)
{
    Insere(Arquivo::Total, QStringLiteral("INSERT INTO TOTAL (codigo) VALUES (?)"), {"0000007"});
    Banco b = AbreArquivo(Arquivo::Caixa);
    ASSERT_TRUE(b.anexa(Arquivo::Total, "total"));
    // The third argument is the name under which the file was attached. Total answers 8 after its
    // stored 7 while Caixa, still empty, answers 1, so the two numberings do not mix.
    EXPECT_EQ(ProximoCodigo(b, Arquivo::Total, "total"), QStringLiteral("0000008"));
    EXPECT_EQ(ProximoCodigo(b, Arquivo::Caixa), QStringLiteral("0000001"));
}

TEST_F(ProgramaTeste, ProximoCodigo_DuasConexoesAoMesmoTempoNuncaRepetem)
{
    constexpr int PorConexao = 40;
    auto numera = [](QStringList *codigos, int *falhas) {
        for (int i = 0; i < PorConexao; ++i) {
            Banco b = AbreArquivo(Arquivo::Total);
            // The transaction starts before the code is read and ends after the insert. If the
            // read came first, both threads could see the same maximum and insert the same code.
            Transacao t(b);
            if (!t.iniciada()) {
                ++*falhas;
                continue;
            }
            const auto codigo = ProximoCodigo(b, Arquivo::Total);
            if (!codigo || !b.executa(QStringLiteral("INSERT INTO TOTAL (codigo, TL) VALUES (?, ?)"), {*codigo, i})
                || !t.confirma()) {
                ++*falhas;
                continue;
            }
            *codigos << *codigo;
        }
    };
    // Each thread writes only to its own list and counter, so they need no lock. They are read
    // after both joins, when the threads are done with them.
    QStringList a, b;
    int falhasA = 0, falhasB = 0;
    std::thread ta(numera, &a, &falhasA);
    std::thread tb(numera, &b, &falhasB);
    ta.join();
    tb.join();

    EXPECT_EQ(falhasA + falhasB, 0);
    const QStringList todos = a + b;
    EXPECT_EQ(todos.size(), 2 * PorConexao);
    EXPECT_EQ(QSet<QString>(todos.begin(), todos.end()).size(), todos.size()) << "código repetido";
    Banco total = AbreArquivo(Arquivo::Total);
    EXPECT_EQ(total.valor(QStringLiteral("SELECT count(DISTINCT codigo) FROM TOTAL"))->toInt(), 2 * PorConexao);
    // With 2 x 40 codes and no failure, a maximum of 80 means that no number was skipped.
    // Comparing as text works here because the codes have the same width.
    EXPECT_EQ(total.valor(QStringLiteral("SELECT max(codigo) FROM TOTAL"))->toString(), QStringLiteral("0000080"));
}
