/*
 * Exercises the supplier register through its public functions: the next free code, saving,
 * changing, the check before erasing and the search by name. The tests save records with
 * GravaFornecedor, using FichaCom to build them, and then ask the other functions what came of it.
 * The order of the saves and the codes given are part of each scenario, so moving a line can
 * change the expected result.
 */
#include "fixture.h"

#include "apoio_registros.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/fornecedores.h"

TEST_F(ProgramaTeste, Fornecedores_ApagarOMaiorCodigoOTornaOProximo)
{
    EXPECT_EQ(ProximoCodigoFornecedor(), QStringLiteral("000001"));
    // The code is asked for again before each save, so the names get 000001, 000002 and 000003
    // only if the offer follows what is already saved.
    for (const QString &nome : {QStringLiteral("MOINHO"), QStringLiteral("LATICÍNIO"), QStringLiteral("GRÃOS")})
        ASSERT_TRUE(GravaFornecedor(FichaCom(nome, *ProximoCodigoFornecedor())).feito());
    EXPECT_EQ(ProximoCodigoFornecedor(), QStringLiteral("000004"));
    // Erasing 000003 leaves 000002 as the highest, so 000003 is offered again. A counter that only
    // went up would answer 000004.
    ASSERT_TRUE(ApagaFornecedor(QStringLiteral("000003")).feito());
    EXPECT_EQ(ProximoCodigoFornecedor(), QStringLiteral("000003"));
    // No code is given here, and the record must take the one just offered. The search uses small
    // letters, so it has to ignore case.
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("OVOS"))).feito());
    EXPECT_EQ(FornecedorPorNome(QStringLiteral("ovos"))->value(QStringLiteral("Codigo")), QStringLiteral("000003"));
}

TEST_F(ProgramaTeste, Fornecedores_DepoisDoNoveVemODezComSeisDigitos)
{
    // Going from 9 to 10 shows that the code is added up as a number and padded back to six
    // digits.
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("MOINHO"), QStringLiteral("000009"))).feito());
    EXPECT_EQ(ProximoCodigoFornecedor(), QStringLiteral("000010"));
}

TEST_F(ProgramaTeste, Fornecedores_GravaAsDezesseteColunas)
{
    Ficha f = FichaCom(QStringLiteral("MOINHO"), QStringLiteral("000001"));
    // The date goes in as eight bare digits and comes back with slashes; the fourteen digits of
    // A14 come back untouched.
    f.insert(QStringLiteral("A6"), QStringLiteral("05032024"));
    f.insert(QStringLiteral("A14"), QStringLiteral("12345678901230"));
    // Each column receives a value made from its own name, so two swapped columns would show.
    // These thirteen, A6, A14, the name and the code make up the seventeen counted below.
    for (const char *c : {"A7", "A8", "A9", "A10", "A11", "A12", "A13", "A16", "A24", "A25", "A26", "A27", "A30"})
        f.insert(QString::fromLatin1(c), QStringLiteral("v") + QString::fromLatin1(c));
    ASSERT_TRUE(GravaFornecedor(f).feito());

    const auto lido = FornecedorPorNome(QStringLiteral("Moinho"));
    ASSERT_TRUE(lido.achou());
    EXPECT_EQ(lido->value(QStringLiteral("A6")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(lido->value(QStringLiteral("A14")), QStringLiteral("12345678901230"));
    EXPECT_EQ(lido->value(QStringLiteral("A9")), QStringLiteral("vA9"));
    EXPECT_EQ(lido->value(QStringLiteral("A27")), QStringLiteral("vA27"));
    EXPECT_EQ(lido->size(), 17);
}

TEST_F(ProgramaTeste, Fornecedores_MensagensFalamDeCliente)
{
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("MOINHO"), QStringLiteral("000001"))).feito());
    EXPECT_EQ(GravaFornecedor(FichaCom(QStringLiteral("MOINHO"), QStringLiteral("000001"))).mensagem,
              QStringLiteral("Este Cliente já foi incluido."));
    // The name exists but under another code, so name and code must both match for a record to be
    // found.
    EXPECT_EQ(AlteraFornecedor(FichaCom(QStringLiteral("MOINHO"), QStringLiteral("000002"))).mensagem,
              QStringLiteral("Este Cliente ainda não foi incluido."));
    EXPECT_EQ(ConfereExclusaoFornecedor(QStringLiteral("MOINHO"), QStringLiteral("000002")).mensagem,
              QStringLiteral("Este Cliente ainda não foi incluido."));
    // Code 000001 does exist; the empty name alone brings the request to search first.
    EXPECT_EQ(ConfereExclusaoFornecedor(QString(), QStringLiteral("000001")).mensagem,
              QStringLiteral("Realize a busca para apagar."));
}

TEST_F(ProgramaTeste, Fornecedores_NomesRepetidosEBuscaDoPrimeiro)
{
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("MOINHO"), QStringLiteral("000002"))).feito());
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("ATACADO"), QStringLiteral("000003"))).feito());
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("moinho"), QStringLiteral("000001"))).feito());
    EXPECT_EQ(NomesFornecedores(), (QStringList{"ATACADO", "MOINHO", "moinho"}));
    // Of the two names that differ only in case, the one saved first wins, although the other has
    // the lower code.
    EXPECT_EQ(FornecedorPorNome(QStringLiteral("Moinho"))->value(QStringLiteral("Codigo")), QStringLiteral("000002"));
}
