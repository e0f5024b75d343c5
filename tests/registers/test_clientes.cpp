/*
 * Runs the customer functions against the Cada table: code numbering, insert, change, delete,
 * search and open balance. A record is a map from column name to text, usually built by FichaCom;
 * GravaCliente or AlteraCliente takes it and answers with a ResultadoFicha carrying state,
 * message, title and the field at issue. Coluna and Linhas then read the table through a Banco of
 * their own, so the stored result is checked apart from what the functions report. The tests count
 * rows and expect codes from 000001 on, so they need Cada empty when they start.
 */
#include "fixture.h"

#include "apoio_registros.h"
#include "common/formatos.h"
#include "registers/clientes.h"

namespace {

// A missing row and a NULL column both come back as "<nulo>", while a stored empty text comes back
// empty, so a test can tell NULL from "". The column name goes in through arg because SQL cannot
// bind an identifier; the code is bound as a value.
QString Coluna(const QString &codigo, const QString &coluna)
{
    Banco b = AbreArquivo(Arquivo::Cada);
    const auto v = b.valor(QStringLiteral("SELECT \"%1\" FROM Cada WHERE Codigo = ?").arg(coluna), {codigo});
    return v && !v->isNull() ? v->toString() : QStringLiteral("<nulo>");
}

int Linhas()
{
    Banco b = AbreArquivo(Arquivo::Cada);
    // A failed read gives -1, which can't be mistaken for the 0 of an empty table.
    return b.valor(QStringLiteral("SELECT count(*) FROM Cada")).value_or(-1).toInt();
}

}

// The next code follows the stored codes, not the number of rows: with only 000001 and 000009 in
// the table it is 000010, not 000003. Asking for it reserves nothing; it moves on once a record is
// stored.
TEST_F(ProgramaTeste, Clientes_CodigoDeSeisDigitosQueAndaComCadaGravacao)
{
    EXPECT_EQ(ProximoCodigoCliente(), QStringLiteral("000001"));
    const ResultadoFicha r = GravaCliente(FichaCom(QStringLiteral("ANA"), *ProximoCodigoCliente()));
    ASSERT_TRUE(r.feito());
    EXPECT_EQ(r.codigo, QStringLiteral("000001"));
    EXPECT_EQ(ProximoCodigoCliente(), QStringLiteral("000002"));
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("BIA"), QStringLiteral("000009"))).feito());
    EXPECT_EQ(ProximoCodigoCliente(), QStringLiteral("000010"));
}

// The code chosen during the insert is known to the caller only through r.codigo. With 000004
// stored, the record without a code becomes 000005.
TEST_F(ProgramaTeste, Clientes_GravaSemCodigoTomaOProximo)
{
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("ANA"), QStringLiteral("000004"))).feito());
    const ResultadoFicha r = GravaCliente(FichaCom(QStringLiteral("BIA")));
    ASSERT_TRUE(r.feito());
    EXPECT_EQ(r.codigo, QStringLiteral("000005"));
    EXPECT_EQ(Coluna(QStringLiteral("000005"), QStringLiteral("A1")), QStringLiteral("BIA"));
}

// Code 000001 isn't in the table, yet the change is refused for its name and not as a customer
// still to be included: the name is checked before the code is looked up.
TEST_F(ProgramaTeste, Clientes_NomeEmBrancoNaoGravaNemAltera)
{
    // Both calls run while the list is being built, before the first check in the body.
    for (const auto &r : {GravaCliente(FichaCom(QString(), QStringLiteral("000001"))),
                          AlteraCliente(FichaCom(QString(), QStringLiteral("000001")))}) {
        EXPECT_EQ(r.estado, ResultadoFicha::Estado::Recusado);
        EXPECT_EQ(r.mensagem, QStringLiteral("O Campo (Nome) Não pode ficar em branco."));
        EXPECT_EQ(r.titulo, QStringLiteral("Verifique"));
        EXPECT_TRUE(r.focoNoNome);
    }
    EXPECT_EQ(Linhas(), 0);
}

// The name is filled in here, so the refusal is about the code and focoNoNome stays false.
TEST_F(ProgramaTeste, Clientes_GravarDuasVezesOMesmoCodigoRecusaASegunda)
{
    const Ficha ana = FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"));
    ASSERT_TRUE(GravaCliente(ana).feito());
    const ResultadoFicha r = GravaCliente(ana);
    EXPECT_EQ(r.estado, ResultadoFicha::Estado::Recusado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Este Cliente já foi incluido."));
    EXPECT_EQ(r.titulo, QStringLiteral("Verfique"));
    EXPECT_FALSE(r.focoNoNome);
    EXPECT_EQ(Linhas(), 1);
}

// Codigo plus A1 to A30 make the thirty-one columns. Dates are converted on the way in, 01021990
// becoming 01/02/1990, while money and the other texts are kept as typed.
TEST_F(ProgramaTeste, Clientes_GravaAsTrintaEUmaColunasComoTexto)
{
    // Both kinds of quote are in the name, so a value pasted into the SQL text instead of bound
    // would break the statement or change what is stored.
    Ficha f = FichaCom(QStringLiteral("D'ÁVILA \"ZÉ\""), QStringLiteral("000001"));
    for (int i = 3; i <= 30; ++i)
        f.insert(QStringLiteral("A%1").arg(i), QStringLiteral("v%1").arg(i));
    f.insert(QStringLiteral("A2"), QStringLiteral("01021990"));   // dígitos da caixa com máscara
    // From here on the inserts replace values the loop has just put in, so they must stay after
    // it; A6 would otherwise go in as v6.
    f.insert(QStringLiteral("A6"), QString());
    f.insert(QStringLiteral("A4"), QStringLiteral("1500,5"));
    f.insert(QStringLiteral("A5"), QStringLiteral("1.500,5"));
    f.insert(QStringLiteral("A17"), QStringLiteral("1"));
    f.insert(QStringLiteral("A18"), QStringLiteral("0"));
    ASSERT_TRUE(GravaCliente(f).feito());

    const QString c = QStringLiteral("000001");
    EXPECT_EQ(Coluna(c, QStringLiteral("A1")), QStringLiteral("D'ÁVILA \"ZÉ\""));
    EXPECT_EQ(Coluna(c, QStringLiteral("A2")), QStringLiteral("01/02/1990"));
    EXPECT_EQ(Coluna(c, QStringLiteral("A6")), QStringLiteral("<nulo>")) << "data vazia fica sem valor";
    EXPECT_EQ(Coluna(c, QStringLiteral("A4")), QStringLiteral("1500,5")) << "dinheiro como digitado";
    EXPECT_EQ(Coluna(c, QStringLiteral("A5")), QStringLiteral("1.500,5"));
    EXPECT_EQ(Coluna(c, QStringLiteral("A17")), QStringLiteral("1"));
    EXPECT_EQ(Coluna(c, QStringLiteral("A18")), QStringLiteral("0"));
    EXPECT_EQ(Coluna(c, QStringLiteral("A30")), QStringLiteral("v30"));

    // The search text is in lower case, Á and É included, and must still find the name stored in
    // capitals.
    const auto lido = ClientePorNome(QStringLiteral("d'ávila \"zé\""));
    ASSERT_TRUE(lido.achou());
    EXPECT_EQ(lido->value(QStringLiteral("A6")), QString()) << "sem valor lê-se como texto vazio";
    EXPECT_EQ(lido->value(QStringLiteral("A12")), QStringLiteral("v12"));
}

// Renda e limite são dinheiro: o que não é um valor do campo não se grava nem se regrava.
TEST_F(ProgramaTeste, Clientes_RendaELimiteForaDoCampoNaoGravam)
{
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"))).feito());
    for (const char *coluna : {"A4", "A5"}) {
        // In order: a negative number, a letter O among digits, twenty digits, a value just above
        // the highest accepted 999.999.999,99, and a dot followed by only two digits.
        for (const char *ruim : {"-100", "1O00", "12345678901234567890", "1.000.000.000", "12.50"}) {
            // The new record has a free code and the old one a stored code, so neither call can be
            // refused because of its code and the bad amount is the only reason left.
            Ficha nova = FichaCom(QStringLiteral("BIA"), QStringLiteral("000002"));
            Ficha velha = FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"));
            nova.insert(QString::fromLatin1(coluna), QString::fromUtf8(ruim));
            velha.insert(QString::fromLatin1(coluna), QString::fromUtf8(ruim));
            for (const ResultadoFicha &r : {GravaCliente(nova), AlteraCliente(velha)}) {
                EXPECT_EQ(r.estado, ResultadoFicha::Estado::Recusado) << coluna << " " << ruim;
                EXPECT_EQ(r.mensagem, QStringLiteral("Valor inválido."));
                EXPECT_EQ(r.titulo, QStringLiteral("Verifique"));
                EXPECT_EQ(r.campo, QString::fromLatin1(coluna));
            }
        }
    }
    EXPECT_EQ(Linhas(), 1);
    // An amount left blank is stored as empty text, not NULL; for NULL Coluna would answer
    // "<nulo>". The empty date in A6 is treated the other way.
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A5")), QString());

    // Vazio, o valor como digitado e o maior do campo passam.
    Ficha f = FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"));
    f.insert(QStringLiteral("A4"), QString());
    f.insert(QStringLiteral("A5"), QStringLiteral("999.999.999,99"));
    ASSERT_TRUE(AlteraCliente(f).feito());
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A5")), QStringLiteral("999.999.999,99"));

    // O que a ficha guardada já tem, fora do campo, se regrava como está; mudado, não.
    {
        Banco b = AbreArquivo(Arquivo::Cada);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE Cada SET A4 = '1.500.000.000' WHERE Codigo = '000001'")));
    }
    f.insert(QStringLiteral("A4"), QStringLiteral("1.500.000.000"));
    f.insert(QStringLiteral("A30"), QStringLiteral("nova nota"));
    ASSERT_TRUE(AlteraCliente(f).feito());
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A30")), QStringLiteral("nova nota"));
    f.insert(QStringLiteral("A4"), QStringLiteral("1.500.000.001"));
    EXPECT_EQ(AlteraCliente(f).campo, QStringLiteral("A4"));
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A4")), QStringLiteral("1.500.000.000"));
}

// The second customer is there to show that the change touches only the row with the given code:
// the count stays at 2 and BIA keeps her name.
TEST_F(ProgramaTeste, Clientes_AlteraMantemOCodigoEUmaSoLinha)
{
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"))).feito());
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("BIA"), QStringLiteral("000002"))).feito());
    Ficha f = FichaCom(QStringLiteral("ANA MARIA"), QStringLiteral("000001"));
    f.insert(QStringLiteral("A9"), QStringLiteral("SANTOS"));
    const ResultadoFicha r = AlteraCliente(f);
    ASSERT_TRUE(r.feito());
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A1")), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A9")), QStringLiteral("SANTOS"));
    EXPECT_EQ(Coluna(QStringLiteral("000002"), QStringLiteral("A1")), QStringLiteral("BIA"));
}

// An empty code is refused just like an unknown one. Unlike GravaCliente, the change never picks a
// next code, so it can't turn into an insert.
TEST_F(ProgramaTeste, Clientes_AlterarOQueNaoFoiGravadoRecusa)
{
    for (const QString &codigo : {QStringLiteral("000001"), QString()}) {
        const ResultadoFicha r = AlteraCliente(FichaCom(QStringLiteral("ANA"), codigo));
        EXPECT_EQ(r.estado, ResultadoFicha::Estado::Recusado);
        EXPECT_EQ(r.mensagem, QStringLiteral("Este Cliente ainda não foi incluido."));
        EXPECT_EQ(r.titulo, QStringLiteral("Verfique"));
    }
    EXPECT_EQ(Linhas(), 0);
}

// A change deletes the old row and inserts the new one, and both must stand or fall together.
// RAISE(ABORT) undoes only the failing INSERT, so ANA is still there only if the earlier delete is
// rolled back as well.
TEST_F(ProgramaTeste, Clientes_AlteracaoQueFalhaDeixaAFichaAnterior)
{
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"))).feito());
    {
        // Uma inclusão que o banco recusa depois de a linha antiga ter sido apagada.
        Banco b = AbreArquivo(Arquivo::Cada);
        // The trigger is stored in the database file, so it also acts on the connection
        // AlteraCliente uses. It fires on INSERT only; a change done by UPDATE would go through
        // and this test would fail.
        ASSERT_TRUE(b.executa(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Cada WHEN NEW.A1 = 'FALHA' "
                                             "BEGIN SELECT RAISE(ABORT, 'recusada'); END")));
    }
    const ResultadoFicha r = AlteraCliente(FichaCom(QStringLiteral("FALHA"), QStringLiteral("000001")));
    EXPECT_EQ(r.estado, ResultadoFicha::Estado::Falhou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A1")), QStringLiteral("ANA"));
}

// ConfereExclusaoCliente only checks and ApagaCliente deletes. Two customers share the name ANA,
// so a delete by name would take both rows and leave 0 instead of 1.
TEST_F(ProgramaTeste, Clientes_ExclusaoConfereNomeECodigoEApagaSoOCodigo)
{
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"))).feito());
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("ANA"), QStringLiteral("000002"))).feito());
    GravaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("ANA"), Moeda::deInteiro(10));

    ResultadoFicha r = ConfereExclusaoCliente(QString(), QStringLiteral("000001"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Realize a busca para apagar."));
    EXPECT_EQ(r.titulo, QStringLiteral("Verifique"));
    EXPECT_TRUE(r.focoNoNome);
    r = ConfereExclusaoCliente(QStringLiteral("ANA"), QStringLiteral("000003"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Este Cliente ainda não foi incluido."));
    EXPECT_EQ(r.titulo, QStringLiteral("Verfique"));
    EXPECT_TRUE(ConfereExclusaoCliente(QStringLiteral("ANA"), QStringLiteral("000002")).feito());

    ASSERT_TRUE(ApagaCliente(QStringLiteral("000002")).feito());
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("000001"), QStringLiteral("A1")), QStringLiteral("ANA"));
    EXPECT_EQ(SaldoEmAberto(QStringLiteral("ANA")), Moeda::deInteiro(10)) << "as contas do nome ficam";
}

// The first stored record has the higher code, 000007 against 000003, so the result shows storage
// order and not code order. SQLite's own case folding covers ASCII only, so matching Ã with ã
// needs more than that.
TEST_F(ProgramaTeste, Clientes_BuscaPorNomeIgnoraMaiusculasEDaOPrimeiro)
{
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("JOÃO"), QStringLiteral("000007"))).feito());
    ASSERT_TRUE(GravaCliente(FichaCom(QStringLiteral("joão"), QStringLiteral("000003"))).feito());
    const auto c = ClientePorNome(QStringLiteral("joão"));
    ASSERT_TRUE(c.achou());
    EXPECT_EQ(c->value(QStringLiteral("Codigo")), QStringLiteral("000007")) << "o primeiro gravado";
    EXPECT_EQ(c->value(QStringLiteral("A1")), QStringLiteral("JOÃO"));
    EXPECT_TRUE(ClientePorNome(QStringLiteral("JOAO")).nenhum()) << "acentos contam";
    EXPECT_TRUE(ClientePorNome(QStringLiteral("JOÃO ")).nenhum()) << "brancos contam";
}

// The number is matched as typed, with no stripping of brackets or area code: leaving out either
// finds nothing.
TEST_F(ProgramaTeste, Clientes_BuscaPorTelefoneComparaOTextoInteiro)
{
    Ficha f = FichaCom(QStringLiteral("ANA"), QStringLiteral("000001"));
    f.insert(QStringLiteral("A12"), QStringLiteral("(11) 5555-1234"));
    ASSERT_TRUE(GravaCliente(f).feito());
    const auto c = ClientePorTelefone(QStringLiteral("(11) 5555-1234"));
    ASSERT_TRUE(c.achou());
    EXPECT_EQ(c->value(QStringLiteral("A1")), QStringLiteral("ANA"));
    EXPECT_TRUE(ClientePorTelefone(QStringLiteral("11 5555-1234")).nenhum());
    EXPECT_TRUE(ClientePorTelefone(QStringLiteral("5555-1234")).nenhum());
}

// ANA is stored under two codes and must appear twice; removing repeats would hide one of the
// customers.
TEST_F(ProgramaTeste, Clientes_NomesEmOrdemComRepetidos)
{
    for (const auto &[nome, codigo] : {std::pair{"carla", "000001"}, std::pair{"ANA", "000002"},
                                       std::pair{"Bia", "000003"}, std::pair{"ANA", "000004"}})
        ASSERT_TRUE(GravaCliente(FichaCom(QString::fromUtf8(nome), QString::fromLatin1(codigo))).feito());
    EXPECT_EQ(NomesClientes(), (QStringList{"ANA", "ANA", "Bia", "carla"}));
}

// Only 1000 and 500,50 count, giving 1.500,50. The 300 to pay, the 70 stored with F and the 9 of
// ANA B stay out, and the name matches in any case.
TEST_F(ProgramaTeste, Clientes_SaldoSoDasContasAReceberEmAbertoDoNome)
{
    // No accounts at all gives a balance of zero, not an empty result, so it can be dereferenced.
    EXPECT_EQ(FormataMoeda(*SaldoEmAberto(QStringLiteral("ANA"))), QStringLiteral("0,00"));

    GravaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("ANA"), Moeda::deInteiro(1000));
    GravaConta(QStringLiteral("000002"), QStringLiteral("Receber"), QStringLiteral("ana"),
               Moeda::deBruto(500 * Moeda::Escala + 5000));
    // Um fornecedor com o mesmo nome: a conta a pagar não é dívida do cliente.
    GravaConta(QStringLiteral("000003"), QStringLiteral("Pagar"), QStringLiteral("ANA"), Moeda::deInteiro(300));
    GravaConta(QStringLiteral("000004"), QStringLiteral("Receber"), QStringLiteral("ANA"), Moeda::deInteiro(70),
               QStringLiteral("F"));
    GravaConta(QStringLiteral("000005"), QStringLiteral("Receber"), QStringLiteral("ANA B"), Moeda::deInteiro(9));

    const auto saldo = SaldoEmAberto(QStringLiteral("Ana"));
    ASSERT_TRUE(saldo);
    EXPECT_EQ(FormataMoeda(*saldo), QStringLiteral("1.500,50"));
}
