/*
 * Checks the account functions without any window: inclusion with its numbering, the reads by
 * filter, document and due day, the deletion of settled accounts, the name lists and the helpers
 * for codes and date fields. IncluiConta writes in two files, the account in Contas and a record
 * of the day in Dt, and its failure tests demand that no account is left behind when either write
 * is impossible. Results are read back through the functions themselves or by plain SQL.
 */
#include "contas_teste.h"
#include "fixture.h"

#include "accounts/campos_contas.h"
#include "accounts/conta.h"

namespace {

const QDate Hoje(2024, 3, 5);

// A filled-in account with a different value in each field, so that two swapped columns show up.
// The code is left blank, since IncluiConta assigns it, and the settlement fields are not touched.
Conta Digitada(const QString &d1 = Pagar, const QString &d6 = QStringLiteral("Luz"))
{
    Conta c;
    c.d1 = d1;
    c.d2 = QDate(2024, 3, 1);
    c.d3 = QDate(2024, 3, 20);
    c.d4 = QStringLiteral("NF-12");
    c.d5 = Reais(12345);
    c.d6 = d6;
    c.d7 = QStringLiteral("Boleto");
    c.d8 = QStringLiteral("Despesas");
    c.d9 = QStringLiteral("Cemig");
    c.d10 = QStringLiteral("3333-4444");
    c.nome = QStringLiteral("PADARIA CENTRAL");
    return c;
}

using Estado = ResultadoInclusao::Estado;

}

TEST_F(ProgramaTeste, IncluiConta_PrimeiraContaRecebeCodigo000001ComTodasAsColunasEODia)
{
    const ResultadoInclusao r = IncluiConta(Digitada(), QString(), Hoje);
    ASSERT_EQ(r.estado, Estado::Gravada);
    EXPECT_EQ(r.codigo, "000001");

    const auto l = ContaPorCodigo(QStringLiteral("000001"));
    ASSERT_TRUE(l.achou());
    const Conta &c = *l;
    EXPECT_EQ(c.d1, Pagar);
    EXPECT_EQ(c.d2, QDate(2024, 3, 1));
    EXPECT_EQ(c.d3, QDate(2024, 3, 20));
    EXPECT_EQ(c.d4, "NF-12");
    EXPECT_EQ(c.d5, Reais(12345));
    EXPECT_EQ(c.d6, "Luz");
    EXPECT_EQ(c.d7, "Boleto");
    EXPECT_EQ(c.d8, "Despesas");
    EXPECT_EQ(c.d9, "Cemig");
    EXPECT_EQ(c.d10, "3333-4444");
    EXPECT_EQ(c.nome, "PADARIA CENTRAL");
    EXPECT_EQ(c.bx, Aberta);
    EXPECT_FALSE(c.vp.has_value()) << "os campos da baixa ficam vazios";
    EXPECT_FALSE(c.pg.isValid());

    // The record carries the day passed in, 5 March, not the d2 or d3 of the account.
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Dt WHERE Dt = '2024-03-05'"), {}, Arquivo::Dt), 1);
}

TEST_F(ProgramaTeste, IncluiConta_DuasSeguidasTemCodigosConsecutivosEDoisDias)
{
    EXPECT_EQ(IncluiConta(Digitada(), QString(), Hoje).codigo, "000001");
    EXPECT_EQ(IncluiConta(Digitada(Receber), QString(), Hoje).codigo, "000002");
    // One record per account, not per day: two inclusions on the same date leave two.
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Dt"), {}, Arquivo::Dt), 2);
}

TEST_F(ProgramaTeste, IncluiConta_ValorZeroEHistoricoForaDaListaSaoGravadosComoDigitados)
{
    // Both kinds of quote must come back unchanged, and a zero value is a value, not a missing
    // one.
    Conta c = Digitada(Pagar, QStringLiteral("O'Brien \"aspas\""));
    c.d5 = Moeda();
    const ResultadoInclusao r = IncluiConta(c, QString(), Hoje);
    ASSERT_EQ(r.estado, Estado::Gravada);
    const Conta lida = *ContaPorCodigo(r.codigo);
    EXPECT_EQ(lida.d5, Moeda());
    EXPECT_EQ(lida.d6, "O'Brien \"aspas\"");
}

TEST_F(ProgramaTeste, IncluiConta_CodigoNaTelaJaGravadoNaoGravaDeNovo)
{
    PoeConta(QStringLiteral("000007"), Pagar, Hoje, Reais(100));
    // A code on the screen that is already in the file means that the account was saved, so
    // neither file gains a row.
    const ResultadoInclusao r = IncluiConta(Digitada(), QStringLiteral("000007"), Hoje);
    EXPECT_EQ(r.estado, Estado::JaIncluida);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 1);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Dt"), {}, Arquivo::Dt), 0);
}

TEST_F(ProgramaTeste, IncluiConta_CodigoLivreNaTelaDoRelancaGravaComOProximo)
{
    PoeConta(QStringLiteral("000007"), Pagar, Hoje, Reais(100));
    // The highest code is 7, so 8 is both the code on the screen and the next one; being free, it
    // does not block the inclusion.
    const ResultadoInclusao r = IncluiConta(Digitada(), QStringLiteral("000008"), Hoje);
    EXPECT_EQ(r.estado, Estado::Gravada);
    EXPECT_EQ(r.codigo, "000008");
}

// Depois de 999999 a numeração segue com sete dígitos, em vez de travar a inclusão.
TEST_F(ProgramaTeste, IncluiConta_DepoisDoMaiorCodigoDeSeisDigitosSegueComSete)
{
    // Codes have to be compared as numbers here. As text 1000000 sorts before 999999, so the
    // second inclusion would take 999999 as the highest again and arrive at 1000000 instead of
    // 1000001.
    PoeConta(QStringLiteral("999999"), Pagar, Hoje, Reais(100));
    EXPECT_EQ(IncluiConta(Digitada(), QString(), Hoje).codigo, "1000000");
    EXPECT_EQ(IncluiConta(Digitada(), QString(), Hoje).codigo, "1000001");
    const Relancamento r = UltimaConta();
    ASSERT_TRUE(r.ultima);
    EXPECT_EQ(r.ultima->codigo, "1000001");
    EXPECT_EQ(r.proximoCodigo, "1000002");
}

// A conta e o registro do dia vão juntos: sem o dia, a conta não fica gravada.
TEST_F(ProgramaTeste, IncluiConta_FalhaNoRegistroDoDiaDesfazAConta)
{
    {
        // Dropping the table makes the write of the day fail while the accounts file stays usable,
        // so a count of 0 shows that the account was not kept.
        Banco dt = AbreArquivo(Arquivo::Dt);
        ASSERT_TRUE(dt.executa(QStringLiteral("DROP TABLE Dt")));
    }
    const ResultadoInclusao r = IncluiConta(Digitada(), QString(), Hoje);
    EXPECT_EQ(r.estado, Estado::Falhou);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 0);
}

TEST_F(ProgramaTeste, IncluiConta_ArquivoTravadoPorOutroNaoGravaNada)
{
    Banco outro = AbreArquivo(Arquivo::Contas);
    // Holds the exclusive lock while IncluiConta tries to write. It is released before the counts,
    // which could otherwise run into it too.
    ASSERT_TRUE(outro.executa(QStringLiteral("BEGIN EXCLUSIVE")));
    const ResultadoInclusao r = IncluiConta(Digitada(), QString(), Hoje);
    EXPECT_EQ(r.estado, Estado::Falhou);
    outro.executa(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 0);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Dt"), {}, Arquivo::Dt), 0);
}

TEST_F(ProgramaTeste, UltimaConta_ArquivoVazioDaPrimeiroCodigoSemConta)
{
    const Relancamento r = UltimaConta();
    // An empty file is a successful read with no account, which the state tells apart from a
    // failed one.
    EXPECT_EQ(r.estado, Leitura::Lida);
    EXPECT_FALSE(r.ultima);
    EXPECT_EQ(r.proximoCodigo, "000001");
}

TEST_F(ProgramaTeste, UltimaConta_AContaDeMaiorCodigoQualquerQueSejaAOrdemDeGravacao)
{
    // Written first but numbered higher, so the last row written and the highest code are
    // different accounts.
    PoeConta(QStringLiteral("000010"), Receber, Hoje, Reais(100), Aberta, QStringLiteral("Ana"));
    PoeConta(QStringLiteral("000003"), Pagar, Hoje, Reais(200));
    const Relancamento r = UltimaConta();
    ASSERT_TRUE(r.ultima);
    EXPECT_EQ(r.ultima->codigo, "000010");
    EXPECT_EQ(r.ultima->d9, "Ana");
    EXPECT_EQ(r.proximoCodigo, "000011");
}

TEST(CodigoSeisDigitos, NumeroGanhaZerosOutroTextoFica)
{
    // Zeros are adjusted only in text made of digits alone: 0000007 shrinks to 000007, 1234567
    // does not fit and stays whole, and the space in front of 7 is enough to leave it as it is.
    const QList<QPair<QString, QString>> casos = {
        {"7", "000007"}, {"25", "000025"}, {"000123", "000123"}, {"0000007", "000007"},
        {"1234567", "1234567"}, {"", ""}, {"abc", "abc"}, {"12a", "12a"}, {" 7", " 7"},
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(CodigoSeisDigitos(entrada), saida) << entrada.toStdString();
}

TEST_F(ProgramaTeste, ContasPorVencimento_ExtremosIncluidosSituacaoEOperacaoExatas)
{
    const QDate de(2024, 3, 1), ate(2024, 3, 31);
    PoeConta("000001", Pagar, de.addDays(-1), Reais(1));       // antes do início
    PoeConta("000002", Pagar, de, Reais(2));                   // no início
    PoeConta("000003", Pagar, ate, Reais(3));                  // no fim
    PoeConta("000004", Pagar, ate.addDays(1), Reais(4));       // depois do fim
    PoeConta("000005", Receber, de.addDays(3), Reais(5));      // outra operação
    PoeConta("000006", Pagar, de.addDays(3), Reais(6), Baixada);   // baixada
    PoeConta("000007", QStringLiteral("pagar"), de.addDays(3), Reais(7));   // outra caixa
    PoeConta("000008", Pagar, QDate(), Reais(8));              // sem vencimento
    PoeConta("000009", Pagar, de.addDays(10), Reais(9));

    // No situation is set, and settled 000006 stays out: the filter starts with the open ones.
    FiltroContas f;
    f.de = de;
    f.ate = ate;
    f.operacao = Pagar;
    const ContasLidas l = ContasPorVencimento(f);
    EXPECT_EQ(l.estado, Leitura::Lida);
    EXPECT_EQ(Codigos(l.contas), QStringList({"000002", "000009", "000003"})) << "em ordem de vencimento";

    f.situacao = Baixada;
    EXPECT_EQ(Codigos(ContasPorVencimento(f).contas), QStringList({"000006"}));

    f.situacao = Aberta;
    // A null date removes that limit. Accounts 000001 and 000004, one day outside the period, now
    // come in, while 000008 has no due date at all and still does not.
    f.de = QDate();
    f.ate = QDate();
    EXPECT_EQ(Codigos(ContasPorVencimento(f).contas), QStringList({"000001", "000002", "000009", "000003", "000004"}))
        << "sem extremos, conta sem vencimento ainda fica fora";

    f.de = ate;
    f.ate = de;
    EXPECT_TRUE(ContasPorVencimento(f).contas.isEmpty()) << "início depois do fim";
}

TEST_F(ProgramaTeste, ContasPorVencimento_PlanoEPessoaExatos)
{
    const QDate d(2024, 3, 10);
    PoeConta("000001", Receber, d, Reais(1), Aberta, QStringLiteral("Ana"), QStringLiteral("Vendas"));
    PoeConta("000002", Receber, d, Reais(2), Aberta, QStringLiteral("ANA"), QStringLiteral("vendas"));
    PoeConta("000003", Pagar, d, Reais(3), Aberta, QStringLiteral("Ana "), QStringLiteral("Vendas"));
    PoeConta("000004", Pagar, d, Reais(4), Aberta, QStringLiteral("Ana"), QStringLiteral("Outros"));

    FiltroContas f;
    f.plano = QStringLiteral("Vendas");
    EXPECT_EQ(Codigos(ContasPorVencimento(f).contas), QStringList({"000001", "000003"}));
    // reset drops the plan condition, so 000004 with another plan now passes and only the person
    // is compared.
    f.plano.reset();
    f.pessoa = QStringLiteral("Ana");
    EXPECT_EQ(Codigos(ContasPorVencimento(f).contas), QStringList({"000001", "000004"}))
        << "outra caixa e branco no fim não são o mesmo nome";
}

TEST_F(ProgramaTeste, ContasPorDocumento_AbertasDasDuasOperacoesSemDistinguirMaiusculas)
{
    PoeConta("000001", Pagar, QDate(2024, 3, 20), Reais(1000), Aberta, {}, {}, QStringLiteral("NF-1"));
    PoeConta("000002", Receber, QDate(2024, 3, 10), Reais(250), Aberta, {}, {}, QStringLiteral("nf-1"));
    PoeConta("000003", Pagar, QDate(2024, 3, 1), Reais(50), Baixada, {}, {}, QStringLiteral("NF-1"));
    PoeConta("000004", Pagar, QDate(2024, 3, 1), Reais(50), Aberta, {}, {}, QStringLiteral("NF-2"));
    // Letter case is ignored in the document, unlike plan and person. Account 000002 comes first
    // because it is due on the 10th, 000001 on the 20th.
    EXPECT_EQ(Codigos(ContasPorDocumento(QStringLiteral("Nf-1")).contas), QStringList({"000002", "000001"}));
    // Quotes and SQL words are compared as plain text, and no account has that document.
    EXPECT_TRUE(ContasPorDocumento(QStringLiteral("' OR 1=1 --")).contas.isEmpty());
}

TEST_F(ProgramaTeste, ContasVencendoEm_AbertasDaOperacaoDoDiaEmOrdemDeCodigo)
{
    PoeConta("000005", Pagar, Hoje, Reais(250));
    PoeConta("000002", Pagar, Hoje, Reais(1000));
    PoeConta("000003", Receber, Hoje, Reais(1));
    PoeConta("000004", Pagar, Hoje, Reais(1), Baixada);
    PoeConta("000006", Pagar, Hoje.addDays(1), Reais(1));
    // Both are due on the same day, so the code decides the order: 000002 before 000005, although
    // 000005 was written first.
    EXPECT_EQ(Codigos(ContasVencendoEm(Pagar, Hoje).contas), QStringList({"000002", "000005"}));
    EXPECT_EQ(Codigos(ContasVencendoEm(Receber, Hoje).contas), QStringList({"000003"}));
}

TEST_F(ProgramaTeste, ApagaContasBaixadas_ApagaAsDuasOperacoesEDeixaAsAbertas)
{
    PoeConta("000001", Pagar, Hoje, Reais(1), Baixada);
    PoeConta("000002", Receber, Hoje.addYears(-3), Reais(1), Baixada);
    PoeConta("000003", Receber, Hoje, Reais(1), Aberta);
    const ResultadoExclusaoBaixadas r = ApagaContasBaixadas();
    EXPECT_TRUE(r.apagou);
    EXPECT_EQ(r.quantas, 2);
    Banco b = AbreArquivo(Arquivo::Contas);
    // group_concat joins the remaining codes in one value, so a single code proves both what was
    // deleted and what was kept.
    EXPECT_EQ(b.valor(QStringLiteral("SELECT group_concat(CODIGO) FROM Cada"))->toString(), "000003");
    EXPECT_TRUE(ApagaContasBaixadas().apagou) << "sem baixadas também termina bem";
}

TEST_F(ProgramaTeste, NomeEmpresa_PrimeiroEmOrdemDeNomeOuVazio)
{
    {
        Banco b = AbreArquivo(Arquivo::C15);
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM C15")));
    }
    EXPECT_TRUE(NomeEmpresa().nomes.isEmpty());
    {
        Banco b = AbreArquivo(Arquivo::C15);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('zeta'), ('Beta'), ('alfa')")));
    }
    // Three names are stored and one comes back. The order ignores case: by byte value Beta would
    // come before alfa.
    EXPECT_EQ(NomeEmpresa().nomes, QStringList({"alfa"}));
}

TEST_F(ProgramaTeste, NomesPessoas_FornecedoresNoPagarClientesNoReceber)
{
    {
        // Clients and suppliers sit in different files, each in a table named Cada; the operation
        // picks the file.
        Banco c = AbreArquivo(Arquivo::Cada);
        ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('1', 'zilda'), ('2', 'Ana')")));
        Banco f = AbreArquivo(Arquivo::Cadafor);
        ASSERT_TRUE(f.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('1', 'Moinho')")));
    }
    EXPECT_EQ(NomesPessoas(Receber).nomes, QStringList({"Ana", "zilda"}));
    EXPECT_EQ(NomesPessoas(Pagar).nomes, QStringList({"Moinho"}));
}

TEST_F(ProgramaTeste, ProcuraClientes_ContemSemDistinguirMaiusculasSemBrancosDasPontas)
{
    {
        Banco c = AbreArquivo(Arquivo::Cada);
        ASSERT_TRUE(c.executa(QStringLiteral(
            "INSERT INTO Cada (Codigo, A1) VALUES ('1', 'JOÃO SILVA'), ('2', 'Maria Joana'), ('3', ''), "
            "('4', 'Ana'), ('5', 'Ana'), ('6', 'Zé da Silva')")));
    }
    // Case is folded for accented letters too, so joão finds JOÃO, but accents still count: joa
    // finds only Maria Joana. Spaces at the ends are dropped, those inside are not, hence dasilva
    // finds nobody. An empty search brings every name except the blank one, with the repeated Ana
    // listed twice.
    const QList<QPair<QString, QStringList>> casos = {
        {"silva", {"JOÃO SILVA", "Zé da Silva"}},
        {"SILVA", {"JOÃO SILVA", "Zé da Silva"}},
        {"  joa  ", {"Maria Joana"}},
        {"JOÃ", {"JOÃO SILVA"}},
        {"joão", {"JOÃO SILVA"}},
        {"da silva", {"Zé da Silva"}},
        {"dasilva", {}},
        {"", {"Ana", "Ana", "JOÃO SILVA", "Maria Joana", "Zé da Silva"}},
        {"   ", {"Ana", "Ana", "JOÃO SILVA", "Maria Joana", "Zé da Silva"}},
        {"xyz", {}},
    };
    for (const auto &[parte, nomes] : casos)
        EXPECT_EQ(ProcuraClientes(parte).nomes, nomes) << "'" << parte.toStdString() << "'";
}

TEST(DataDoCampo, SoUmaDataDeCalendarioCompletaEValida)
{
    QWidget pai;
    QLineEdit *campo = CampoData(&pai);
    // Eight digits are not enough: 2024 has a 29 February and 2023 does not. Too few digits, zeros
    // and out-of-range numbers also give a null date.
    const QList<QPair<QString, QDate>> casos = {
        {"05032024", QDate(2024, 3, 5)}, {"05/03/2024", QDate(2024, 3, 5)}, {"29022024", QDate(2024, 2, 29)},
        {"29022023", QDate()},           {"31022024", QDate()},             {"0503", QDate()},
        {"", QDate()},                   {"00000000", QDate()},             {"99/99/9999", QDate()},
    };
    for (const auto &[digitado, data] : casos) {
        campo->setText(digitado);
        EXPECT_EQ(DataDoCampo(campo), data) << digitado.toStdString();
    }
    // CompletaData both returns the default and writes it into the field. That is why the second
    // call, with another default, finds the valid 01/01/1900 and keeps it.
    campo->setText(QStringLiteral("31022024"));
    EXPECT_EQ(CompletaData(campo, QDate(1900, 1, 1)), QDate(1900, 1, 1));
    EXPECT_EQ(campo->text(), "01/01/1900");
    EXPECT_EQ(CompletaData(campo, QDate(2000, 1, 1)), QDate(1900, 1, 1)) << "uma data válida fica";
    EXPECT_EQ(campo->text(), "01/01/1900");
}
