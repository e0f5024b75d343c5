/*
 * Checks that the account reports fill Rela3 with the right rows and send the print to the right
 * place. DadosContas stores one set of accounts before each of its tests; a test prints through
 * imprime, which passes table, title, order and filter to GeraRelatorioConta, and then reads Rela3
 * back with documentos or rela3. The answer to the preview question must be queued in caixas
 * before a print that asks it. Rela3, caixas and saida carry over from one print to the next
 * inside a test, so counts and last entries depend on the order of the calls.
 */
#include "apoio_contas.h"

#include "account_reports/impecon.h"

#include <QFile>

namespace {

using O = OrdemConta;
using Estado = ResultadoImpressaoConta::Estado;

// Contas de 2024 com as bordas do período, datas vazias e um "pagar" minúsculo.
class DadosContas : public ContasTeste {
protected:
    // The three dates of each row are D2 (issue), D3 (due) and PG (payment). For the year 2024, P2
    // is due on the first day and P4 on the last, so both enter by due date, while P6, due
    // 2025-01-01, falls one day outside. By issue it turns round: P6 is inside, P2 (2023) and P4
    // (2025) are not. A new account here can change the lists expected by the tests below.
    void SetUp() override
    {
        ContasTeste::SetUp();
        // A default QVariant is bound as NULL, which rela3 shows as <nulo>; an empty string would
        // be another value.
        const QVariant nulo;
        struct C {
            const char *d4, *d1, *bx;
            QVariant d2, d3, pg;
            const char *d9;
        };
        const QList<C> contas = {
            {"P1", "Pagar", "A", "2024-01-10", "2024-02-10", nulo, "MOINHO SUL"},
            {"P2", "Pagar", "A", "2023-12-20", "2024-01-01", nulo, "MOINHO SUL"},
            {"P3", "Pagar", "A", "2024-06-01", nulo, nulo, "GÁS BOM"},
            {"P4", "Pagar", "A", "2025-01-05", "2024-12-31", nulo, "GÁS BOM"},
            {"P5", "pagar", "A", "2024-02-01", "2024-03-01", nulo, "GÁS BOM"},
            {"P6", "Pagar", "A", "2024-02-01", "2025-01-01", nulo, "GÁS BOM"},
            {"PF1", "Pagar", "F", "2024-02-01", "2024-03-01", "2024-04-15", "MOINHO SUL"},
            {"PF2", "Pagar", "F", "2023-11-01", "2023-12-01", "2024-01-05", "MOINHO SUL"},
            {"PF3", "Pagar", "F", "2024-05-01", nulo, nulo, "MOINHO SUL"},
            {"R1", "Receber", "A", "2024-01-15", "2024-02-15", nulo, "ANA"},
            {"R2", "Receber", "A", "2024-01-02", "2024-01-20", nulo, "ZECA"},
            {"RA", "Receber", "A", "2024-03-01", "2024-03-20", "2024-03-03", "ANA"},
            {"RF1", "Receber", "F", "2024-04-10", "2024-05-10", "2024-05-09", "ANA"},
        };
        int n = 0;
        // CODIGO is the running number padded to six digits, 000001 for the first. VP and DVP
        // follow PG and not BX, so RA, open but with a payment date, is also stored with 110,00
        // and CH 9; the test of operation order by plan relies on that.
        for (const C &c : contas)
            conta({{"CODIGO", QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'))},
                   {"D1", c.d1},
                   {"BX", c.bx},
                   {"D2", c.d2},
                   {"D3", c.d3},
                   {"PG", c.pg},
                   {"D4", c.d4},
                   {"D5", Valor("100,00")},
                   {"D6", QStringLiteral("HIST ") + c.d4},
                   {"D7", "BOLETO"},
                   {"D8", "INSUMOS"},
                   {"D9", c.d9},
                   {"D10", "3333-0000"},
                   {"NOME", "PADARIA DA PRAÇA"},
                   {"VP", c.pg.isNull() ? nulo : Valor("110,00")},
                   {"DVP", c.pg.isNull() ? nulo : QVariant("CH 9")}});
    }
};

}

// Each menu entry must find a report for every order tried for its window: two by period, three by
// plan, none (nullopt) by client. Title and order form the key, and the title is matched with
// case, so a title spelled differently in menu and table would leave an entry with no report.
TEST(TabelasContas, CadaEntradaDoMenuTemRelatorioNaSuaJanela)
{
    for (const EntradaMenuContas &e : EntradasMenuContas()) {
        const QList<RelatorioConta> &tabela = e.janela == JanelaFiltro::Periodo ? RelatoriosPorPeriodo()
                                              : e.janela == JanelaFiltro::Plano ? RelatoriosPorPlano()
                                                                                : RelatoriosPorCliente();
        const QList<std::optional<OrdemConta>> opcoes =
            e.janela == JanelaFiltro::Cliente ? QList<std::optional<OrdemConta>>{std::nullopt}
            : e.janela == JanelaFiltro::Plano ? QList<std::optional<OrdemConta>>{O::Vencimento, O::Emissao, O::Operacao}
                                              : QList<std::optional<OrdemConta>>{O::Vencimento, O::Emissao};
        for (const auto &o : opcoes)
            EXPECT_NE(EscolheRelatorioConta(tabela, e.titulo, o), nullptr) << e.entrada.toStdString();
    }
    EXPECT_EQ(EntradasMenuContas().size(), 13);
    // Em aberto por período não tem ordem de operação; a agrupada vale para qualquer ordem.
    EXPECT_EQ(EscolheRelatorioConta(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Operacao), nullptr);
    EXPECT_EQ(EscolheRelatorioConta(RelatoriosPorPeriodo(), "CONTAS A RECEBER AGRUPADA POR CLIENTE.", O::Operacao)
                  ->modelo,
              "R6K.rpt");
    EXPECT_EQ(EscolheRelatorioConta(RelatoriosPorPeriodo(), "relatório de contas a pagar", O::Vencimento), nullptr);
}

// ReparaPeriodo writes the repaired dates back into its arguments, so each case is copied before
// the call. Text that is not a full, real date gets the default of its own end: 05/03/20 lacks a
// four-digit year and 31/02/2024 does not exist. di and df drop the leading zero of the day but
// not of the month: 05/03/2024 gives 5/03/2024.
TEST(PeriodoContas, CaixasSemDataValidaRecebemOsPadroes)
{
    const struct {
        QString inicio, fim, inicioDepois, fimDepois, di, df;
    } casos[] = {
        {"", "", "30/12/1900", "30/12/2099", "30/12/1900", "30/12/2099"},
        {"  /  /    ", "05/03/20", "30/12/1900", "30/12/2099", "30/12/1900", "30/12/2099"},
        {"31/02/2024", "32/01/2024", "30/12/1900", "30/12/2099", "30/12/1900", "30/12/2099"},
        {"05/03/2024", "09/10/2024", "05/03/2024", "09/10/2024", "5/03/2024", "9/10/2024"},
        {"01/01/2024", "10/01/2024", "01/01/2024", "10/01/2024", "1/01/2024", "10/01/2024"},
    };
    for (const auto &c : casos) {
        QString inicio = c.inicio, fim = c.fim;
        const PeriodoConta p = ReparaPeriodo(inicio, fim);
        EXPECT_EQ(inicio, c.inicioDepois) << c.inicio.toStdString();
        EXPECT_EQ(fim, c.fimDepois) << c.fim.toStdString();
        EXPECT_EQ(p.di, c.di);
        EXPECT_EQ(p.df, c.df);
        EXPECT_EQ(p.inicio, LeDataBr(c.inicioDepois));
    }
}

// Choosing rows and sorting them are separate here. By issue, P1, P3 and P6 are chosen by D2 but
// come out by D3: P3 with no due date, then P1 (February 2024), then P6 (January 2025). PF3
// precedes PF1 for the same reason. By operation PG decides, so PF2 (2024-01-05) comes before PF1
// (2024-04-15) and PF3, without payment, is out. P5 is in no list because "pagar" differs in case
// from "Pagar".
TEST_F(DadosContas, RelatoriosPorPeriodoSelecionamPorTituloOrdemTipoESituacao)
{
    const struct {
        QString titulo;
        O ordem;
        QStringList docs;
        QString rela, modelo;
    } casos[] = {
        {"RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {"P2", "P1", "P4"}, "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO.", "R6.rpt"},
        {"RELATÓRIO DE CONTAS A PAGAR", O::Emissao, {"P3", "P1", "P6"}, "RELATÓRIO DE CONTAS A PAGAR - EMISSÃO.", "R66.rpt"},
        {"RELATÓRIO DE CONTAS A RECEBER", O::Vencimento, {"R2", "R1", "RA"}, "RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO.", "R6.rpt"},
        {"RELATÓRIO DE CONTAS A RECEBER", O::Emissao, {"R2", "R1", "RA"}, "RELATÓRIO DE CONTAS A RECEBER - EMISSÃO.", "R66.rpt"},
        {"RELATÓRIO DE CONTAS PAGAS", O::Vencimento, {"PF1"}, "RELATÓRIO DE CONTAS PAGAS - VENCIMENTO.", "R7.rpt"},
        {"RELATÓRIO DE CONTAS PAGAS", O::Emissao, {"PF3", "PF1"}, "RELATÓRIO DE CONTAS PAGAS - EMISSÃO.", "R77.rpt"},
        {"RELATÓRIO DE CONTAS PAGAS", O::Operacao, {"PF2", "PF1"}, "RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO.", "R777.rpt"},
        {"RELATÓRIO DE CONTAS RECEBIDAS", O::Vencimento, {"RF1"}, "RELATÓRIO DE CONTAS RECEBIDAS - VENCIMENTO.", "R7.rpt"},
        {"RELATÓRIO DE CONTAS RECEBIDAS", O::Emissao, {"RF1"}, "RELATÓRIO DE CONTAS RECEBIDAS - EMISSÃO.", "R77.rpt"},
        {"RELATÓRIO DE CONTAS RECEBIDAS", O::Operacao, {"RF1"}, "RELATÓRIO DE CONTAS RECEBIDAS - OPERAÇÃO.", "R777.rpt"},
        {"CONTAS A RECEBER AGRUPADA POR CLIENTE.", O::Emissao, {"R2", "R1", "RA"}, "RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO.", "R6K.rpt"},
    };
    for (const auto &c : casos) {
        // The grouped report asks nothing, so an answer queued for it would have no question to
        // meet.
        const bool pergunta = !c.titulo.startsWith(QStringLiteral("CONTAS A RECEBER AGRUPADA"));
        if (pergunta)
            caixas.responderSim();
        const auto r = imprime(RelatoriosPorPeriodo(), c.titulo, c.ordem);
        ASSERT_EQ(r.estado, Estado::Impresso) << c.rela.toStdString();
        EXPECT_EQ(r.relatorio->modelo, c.modelo);
        EXPECT_EQ(documentos(), c.docs) << c.rela.toStdString();
        EXPECT_EQ(r.linhas, c.docs.size());
        // TIPO stays NULL when there is no plan or client filter. The grouped report carries the
        // VENCIMENTO heading even when called with the issue order.
        for (const QStringList &l : rela3({"RELA", "DI", "DF", "TIPO"}))
            EXPECT_EQ(l, (QStringList{c.rela, "1/01/2024", "31/12/2024", "<nulo>"}));
        EXPECT_EQ(saida->destinos.last(), Destino::Tela);
    }
    // A agrupada por cliente vai sempre à tela, sem pergunta.
    EXPECT_EQ(caixas.caixas.size(), 10);
}

// Amounts are read back as whole numbers with four decimal places: 100,00 is 1000000 and 110,00 is
// 1100000.
TEST_F(DadosContas, ColunasCopiadasDaContaEPagamentoSoNasBaixadas)
{
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento);
    const QStringList colunas = {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "EMPRESA", "PG", "VP", "DVP"};
    EXPECT_EQ(rela3(colunas).first(),
              (QStringList{"2023-12-20", "2024-01-01", "P2", "1000000", "HIST P2", "BOLETO", "INSUMOS", "MOINHO SUL",
                           "3333-0000", "PADARIA DA PRAÇA", "<nulo>", "<nulo>", "<nulo>"}));
    // Em ordem de operação D2 e PG levam a data do pagamento.
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Operacao);
    EXPECT_EQ(rela3({"D4", "D2", "D3", "PG", "VP", "DVP"}),
              (QList<QStringList>{{"PF2", "2024-01-05", "2023-12-01", "2024-01-05", "1100000", "CH 9"},
                                  {"PF1", "2024-04-15", "2024-03-01", "2024-04-15", "1100000", "CH 9"}}));
    // By issue, D2 keeps the issue date next to the payment in PG. PF1 is the last row because
    // PF3, with no due date, sorts ahead of it.
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Emissao);
    EXPECT_EQ(rela3({"D4", "D2", "PG"}).last(), (QStringList{"PF1", "2024-02-01", "2024-04-15"}));
}

// P1 is due exactly on 10/02/2024 and P4 exactly on 31/12/2024, so both ends count. With start and
// end swapped no date fits, which is not an error: the print goes out with zero rows.
TEST_F(DadosContas, PeriodoIncluiAsDuasPontasEInicioDepoisDoFimNaoAchaNada)
{
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, "10/02/2024", "31/12/2024");
    EXPECT_EQ(documentos(), (QStringList{"P1", "P4"}));
    caixas.responderSim();
    const auto r =
        imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, "31/12/2024", "01/01/2024");
    // O modelo roda mesmo sem linhas.
    EXPECT_EQ(r.estado, Estado::Impresso);
    EXPECT_TRUE(documentos().isEmpty());
    EXPECT_EQ(saida->linhas.last(), 0);
}

// GeraRelatorioConta is called directly because imprime takes the dates by value and would hide
// the repaired text. The wide period lets P6 in, but P3 stays out: a missing due date lies in no
// period.
TEST_F(DadosContas, CaixasVaziasCobremDe1900A2099EFicamComOsPadroes)
{
    QString inicio, fim;
    caixas.responderSim();
    const QList<RelatorioConta> &tabela = RelatoriosPorPeriodo();
    GeraRelatorioConta(inicio, fim, {&tabela, "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}}, tela, impressora);
    EXPECT_EQ(inicio, "30/12/1900");
    EXPECT_EQ(fim, "30/12/2099");
    EXPECT_EQ(documentos(), (QStringList{"P2", "P1", "P4", "P6"}));
    EXPECT_EQ(rela3({"DI", "DF"}).first(), (QStringList{"30/12/1900", "30/12/2099"}));
}

// Rela3 has to be emptied before each fill, or P2, P1 and P4 would still stand beside RF1.
TEST_F(DadosContas, DuasImpressoesSeguidasDeixamSoAsLinhasDaSegunda)
{
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento);
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS RECEBIDAS", O::Vencimento);
    EXPECT_EQ(documentos(), QStringList{"RF1"});
}

// Open accounts by period have no operation order, so no report is found. Rela3 is emptied all the
// same, but nothing is asked or printed: the one box and the one destination belong to the first
// print.
TEST_F(DadosContas, SemRelatorioParaTituloEOpcaoEsvaziaOArquivoENadaMais)
{
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento);
    ASSERT_FALSE(documentos().isEmpty());
    const auto r = imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Operacao);
    EXPECT_EQ(r.estado, Estado::SemRelatorio);
    EXPECT_TRUE(documentos().isEmpty());
    EXPECT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(saida->destinos.size(), 1);
    // Um título que nenhuma linha tem também.
    EXPECT_EQ(imprime(RelatoriosPorPeriodo(), "RELATÓRIO", O::Vencimento).estado, Estado::SemRelatorio);
}

// In each case a nullopt answer means that no question may appear, and a nullopt destination means
// a cancelled print. Period and plan reports offer Cancel with the question; client reports offer
// just Yes and No.
TEST_F(DadosContas, DestinoPelaRegraDoRelatorio)
{
    using R = Mensagens::Resposta;
    using B = Mensagens::Botoes;
    const struct {
        const QList<RelatorioConta> *tabela;
        QString titulo;
        std::optional<O> opcao;
        FiltroConta filtro;
        std::optional<R> resposta;
        std::optional<B> botoes;
        std::optional<Destino> destino;
    } casos[] = {
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, R::Sim, B::SimNaoCancelar, Destino::Tela},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, R::Nao, B::SimNaoCancelar, Destino::Impressora},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, R::Cancelar, B::SimNaoCancelar, std::nullopt},
        {&RelatoriosPorPlano(), "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", O::Emissao, FiltroConta::plano("INSUMOS"), R::Nao, B::SimNaoCancelar, Destino::Impressora},
        {&RelatoriosPorCliente(), "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE", std::nullopt, FiltroConta::cliente("ANA"), R::Sim, B::SimNao, Destino::Tela},
        {&RelatoriosPorCliente(), "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE", std::nullopt, FiltroConta::cliente("ANA"), R::Nao, B::SimNao, Destino::Impressora},
        {&RelatoriosPorPeriodo(), "CONTAS A RECEBER AGRUPADA POR CLIENTE.", O::Vencimento, {}, std::nullopt, std::nullopt, Destino::Tela},
    };
    for (const auto &c : casos) {
        // Without clearing, the box and destination of the case before would be counted again.
        caixas.caixas.clear();
        saida->destinos.clear();
        if (c.resposta)
            caixas.responder(*c.resposta);
        const auto r = imprime(*c.tabela, c.titulo, c.opcao, c.filtro);
        ASSERT_EQ(caixas.caixas.size(), c.botoes ? 1 : 0) << c.titulo.toStdString();
        if (c.botoes) {
            EXPECT_EQ(caixas.caixas[0].texto, "Deseja visualizar a impressão?");
            EXPECT_EQ(caixas.caixas[0].botoes, *c.botoes);
            EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
        }
        if (c.destino) {
            EXPECT_EQ(r.estado, Estado::Impresso);
            EXPECT_EQ(saida->destinos, QList<Destino>{*c.destino});
        } else {
            // Cancelar: nada é impresso e o arquivo fica com as linhas desta impressão.
            EXPECT_EQ(r.estado, Estado::Cancelado);
            EXPECT_TRUE(r.mensagem.isEmpty());
            EXPECT_TRUE(saida->destinos.isEmpty());
            EXPECT_EQ(documentos(), (QStringList{"P2", "P1", "P4"}));
        }
    }
    // Tela pelo Report1 e impressora pelo Report2.
    EXPECT_EQ(tela.modelo, "R6K.rpt");
    EXPECT_EQ(impressora.modelo, "R12.rpt");
    EXPECT_EQ(tela.destino, Destino::Tela);
    EXPECT_EQ(impressora.destino, Destino::Impressora);
}

// The plan in D8 is compared with no trimming and no folding of case. X3, stored with a trailing
// space, is found by none of the cases, while a plan of two spaces finds X2 like any other value.
// ALUGUEL has no accounts and still prints, with Rela3 empty.
TEST_F(DadosContas, PlanoDeContasComparadoExatamenteEGravadoEmTipo)
{
    conta({{"D1", "Pagar"}, {"BX", "A"}, {"D3", "2024-04-01"}, {"D2", "2024-03-01"}, {"D4", "X1"}, {"D8", "insumos"}});
    conta({{"D1", "Pagar"}, {"BX", "A"}, {"D3", "2024-04-02"}, {"D2", "2024-03-01"}, {"D4", "X2"}, {"D8", "  "}});
    conta({{"D1", "Pagar"}, {"BX", "A"}, {"D3", "2024-04-03"}, {"D2", "2024-03-01"}, {"D4", "X3"}, {"D8", "INSUMOS "}});
    const QString titulo = "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS";
    const struct {
        QString plano;
        QStringList docs;
    } casos[] = {
        {"INSUMOS", {"P2", "P1", "P4"}},
        {"insumos", {"X1"}},
        {"  ", {"X2"}},
        {"ALUGUEL", {}},
    };
    for (const auto &c : casos) {
        caixas.responderSim();
        ASSERT_EQ(imprime(RelatoriosPorPlano(), titulo, O::Vencimento, FiltroConta::plano(c.plano)).estado,
                  Estado::Impresso);
        EXPECT_EQ(documentos(), c.docs) << c.plano.toStdString();
        for (const QStringList &l : rela3({"TIPO", "RELA"}))
            EXPECT_EQ(l, (QStringList{"PLANO DE CONTAS: " + c.plano, titulo + " - VENCIMENTO."}));
    }
}

// Unlike the period report, operation order by plan keeps the issue date in D2. The choice goes by
// PG, so R1 and R2, without one, drop out. RA has VP and DVP stored, yet they come out NULL
// because this report is on open accounts; RF1, settled, shows both.
TEST_F(DadosContas, PlanoEmOrdemDeOperacaoGuardaEmissaoEmD2EPagamentoEmPG)
{
    const struct {
        QString titulo;
        QStringList linha;
        QString modelo;
    } casos[] = {
        // Contas em aberto com data de pagamento só vêm de fora do sistema.
        {"RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", {"RA", "2024-03-01", "2024-03-03", "<nulo>", "<nulo>"}, "R102.rpt"},
        {"RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", {"RF1", "2024-04-10", "2024-05-09", "1100000", "CH 9"}, "R102.rpt"},
    };
    for (const auto &c : casos) {
        caixas.responderSim();
        const auto r = imprime(RelatoriosPorPlano(), c.titulo, O::Operacao, FiltroConta::plano("INSUMOS"));
        EXPECT_EQ(r.relatorio->modelo, c.modelo);
        EXPECT_EQ(rela3({"D4", "D2", "PG", "VP", "DVP"}), QList<QStringList>{c.linha});
        EXPECT_EQ(rela3({"RELA"}).first().first(), c.titulo + " - OPERAÇÃO.");
    }
    caixas.responderSim();
    imprime(RelatoriosPorPlano(), "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", O::Operacao,
            FiltroConta::plano("INSUMOS"));
    // No open payable in the data has a payment date, so the operation order finds none.
    EXPECT_TRUE(documentos().isEmpty());
    // Baixadas sem vencimento ficam fora do relatório por vencimento e entram no por emissão.
    caixas.responderSim();
    imprime(RelatoriosPorPlano(), "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", O::Vencimento,
            FiltroConta::plano("INSUMOS"));
    // PF2 is due in 2023, before the period, and PF3 has no due date.
    EXPECT_EQ(documentos(), QStringList{"PF1"});
    caixas.responderSim();
    const auto r = imprime(RelatoriosPorPlano(), "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", O::Emissao,
                           FiltroConta::plano("INSUMOS"));
    EXPECT_EQ(r.relatorio->modelo, "R101.rpt");
    // Por plano, a ordem de emissão também lê pela emissão.
    EXPECT_EQ(documentos(), (QStringList{"PF1", "PF3"}));
}

// C1 to C4 are near misses for ANA: lower case, a trailing space, an accent, and the right name
// without a due date. RELA holds the bare title, as client reports have no order to add.
TEST_F(DadosContas, ClientePorNomeExatoEPeriodoDeVencimento)
{
    conta({{"D1", "Receber"}, {"BX", "A"}, {"D3", "2024-04-01"}, {"D4", "C1"}, {"D9", "ana"}});
    conta({{"D1", "Receber"}, {"BX", "A"}, {"D3", "2024-04-01"}, {"D4", "C2"}, {"D9", "ANA "}});
    conta({{"D1", "Receber"}, {"BX", "A"}, {"D3", "2024-04-01"}, {"D4", "C3"}, {"D9", "ÁNA"}});
    conta({{"D1", "Receber"}, {"BX", "A"}, {"D2", "2024-04-01"}, {"D4", "C4"}, {"D9", "ANA"}});
    const QString aReceber = "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE";
    caixas.responderSim();
    auto r = imprime(RelatoriosPorCliente(), aReceber, std::nullopt, FiltroConta::cliente("ANA"));
    EXPECT_EQ(r.relatorio->modelo, "R12.rpt");
    EXPECT_EQ(rela3({"D4", "D9", "TIPO", "RELA"}),
              (QList<QStringList>{{"R1", "ANA", "CLIENTE: ANA", aReceber}, {"RA", "ANA", "CLIENTE: ANA", aReceber}}));
    for (const QString &nome : {QStringLiteral("ana"), QStringLiteral("ANA "), QStringLiteral("ÁNA")}) {
        caixas.responderSim();
        imprime(RelatoriosPorCliente(), aReceber, std::nullopt, FiltroConta::cliente(nome));
        EXPECT_EQ(documentos().size(), 1) << nome.toStdString();
        EXPECT_EQ(rela3({"D9"}).first().first(), nome);
    }
    // Paga dentro do período mas vencida fora não entra; vencida dentro e paga depois entra.
    conta({{"D1", "Pagar"}, {"BX", "F"}, {"D3", "2024-01-31"}, {"PG", "2024-02-10"}, {"D4", "F1"}, {"D9", "MOINHO SUL"}});
    conta({{"D1", "Pagar"}, {"BX", "F"}, {"D3", "2023-12-31"}, {"PG", "2024-01-10"}, {"D4", "F2"}, {"D9", "MOINHO SUL"}});
    caixas.responderNao();
    r = imprime(RelatoriosPorCliente(), "RELATÓRIO DE CONTAS PAGAS POR CLIENTE", std::nullopt,
                FiltroConta::cliente("MOINHO SUL"), "01/01/2024", "31/01/2024");
    EXPECT_EQ(r.relatorio->modelo, "R13.rpt");
    // F1 is due on the last day of the period and paid ten days later; F2 is due the day before
    // the period begins. DVP is NULL because F1 was stored without it.
    EXPECT_EQ(rela3({"D4", "PG", "DVP"}), (QList<QStringList>{{"F1", "2024-02-10", "<nulo>"}}));
    EXPECT_EQ(saida->destinos.last(), Destino::Impressora);
}

// Emptying and filling Rela3 must stand or fall together: when the copy fails, P2, P1 and P4 have
// to be there again. The failure comes before the preview question, so no answer is queued for the
// second print and both counts stay at one.
TEST_F(DadosContas, FalhaAoPreencherNaoPerdeAsLinhasAnterioresENaoPergunta)
{
    caixas.responderSim();
    imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento);
    const QStringList antes = documentos();
    ASSERT_EQ(antes.size(), 3);
    {
        // O arquivo de contas sem a sua tabela: a cópia falha depois de esvaziar Rela3.
        Banco b = AbreArquivo(Arquivo::Contas);
        // The renamed table leaves a file that still opens, so it is the copy that fails and not
        // the opening.
        ASSERT_TRUE(b.executa("ALTER TABLE Cada RENAME TO Estragada"));
    }
    const auto r = imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A RECEBER", O::Vencimento);
    EXPECT_EQ(r.estado, Estado::Falhou);
    // A culpa não vai para a impressora: o arquivo que falhou é nomeado.
    EXPECT_EQ(r.mensagem, "Operação não realizada.\nArquivo com problema: Contas.Mdb");
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(saida->destinos.size(), 1);
}

// Here the fill succeeds and the print fails, first at the output and then for want of the model
// file. Rela3 keeps the new rows both times, unlike after a failed fill, which brings the old ones
// back.
TEST_F(DadosContas, FalhaDoModeloOuDaImpressoraVoltaComAMensagem)
{
    saida->falhar = true;
    caixas.responderNao();
    auto r = imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento);
    EXPECT_EQ(r.estado, Estado::Falhou);
    EXPECT_EQ(r.mensagem, "Operação não realizada. Verifique a impressora.");
    // Os dados ficam: a falha foi só da impressão.
    EXPECT_EQ(documentos().size(), 3);
    // The output works again from here on, so the second failure can be put down to the missing
    // R7.rpt, the model for paid accounts by due date.
    saida->falhar = false;
    ASSERT_TRUE(QFile::remove(caminho("R7.rpt")));
    caixas.responderSim();
    r = imprime(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Vencimento);
    EXPECT_EQ(r.estado, Estado::Falhou);
    EXPECT_EQ(r.mensagem, "Operação não realizada.\nArquivo com problema: R7.rpt");
    EXPECT_EQ(documentos(), QStringList{"PF1"});
}

// Names and plans must reach the query as bound values. Joined into its text, the apostrophe in
// JOANA D'ARC would close the string early, and the plan would end the statement and start
// another. Q1 carries both values and so serves both reports.
TEST_F(DadosContas, ValoresComAspasChegamIntactos)
{
    conta({{"D1", "Receber"}, {"BX", "A"}, {"D3", "2024-04-01"}, {"D4", "Q1"}, {"D9", "JOANA D'ARC"},
           {"D8", "PLANO'; DELETE FROM Rela3; --"}});
    caixas.responderSim();
    imprime(RelatoriosPorCliente(), "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE", std::nullopt,
            FiltroConta::cliente("JOANA D'ARC"));
    EXPECT_EQ(documentos(), QStringList{"Q1"});
    caixas.responderSim();
    imprime(RelatoriosPorPlano(), "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", O::Vencimento,
            FiltroConta::plano("PLANO'; DELETE FROM Rela3; --"));
    EXPECT_EQ(rela3({"D4", "TIPO"}), (QList<QStringList>{{"Q1", "PLANO DE CONTAS: PLANO'; DELETE FROM Rela3; --"}}));
}
