/*
 * Exercises the printed account reports end to end: rows are stored with conta(), a report model
 * is picked by table, title and ordering option, imprime() runs it, and the captured page text is
 * compared with expected fragments. ModelosContas adds a small fixed data set and a print helper
 * on top of ContasTeste; the tests on column widths use ContasTeste directly and store their own
 * rows. The message box answer must be given before printing, and saida must be read after it,
 * because it holds the result of the last print.
 */
#include "apoio_contas.h"

namespace {

using O = OrdemConta;

// Um mês de contas de uma padaria: fornecedores, aluguel e clientes de carteira.
class ModelosContas : public ContasTeste {
protected:
    // Runs before each ModelosContas test and stores the eight accounts on which the expected
    // totals depend. Changing a value, date, plan or name here means recalculating the figures in
    // the tests below.
    void SetUp() override
    {
        // The base fixture is set up first because the rows below are stored through its inherited
        // conta().
        ContasTeste::SetUp();
        // A null QVariant stands in PG, VP and DVP of open accounts, which have no payment date,
        // amount paid or payment document yet.
        const QVariant nulo;
        struct C {
            // The rows are filled by position and d5, the amount, comes after d10. Since these are
            // all plain strings, the compiler would accept two swapped columns without complaint.
            const char *d1, *bx, *d2, *d3, *d4, *d6, *d7, *d8, *d9, *d10, *d5;
            QVariant pg, vp, dvp;
        };
        // Open payables add up to 1.250,00 + 240,00 + 2.800,00 = 4.290,00, of which INSUMOS is
        // 1.490,00. Open receivables add up to 85,40 + 42,10 + 680,00 = 807,50, of which the first
        // client has 127,50. There is one settled account of each type, and the payable was paid
        // at 1.105,50 against 1.100,00, so the two amount columns can be told apart.
        const QList<C> contas = {
            {"Pagar", "A", "2024-02-20", "2024-03-10", "NF 1021", "FARINHA DE TRIGO 50 SACOS", "BOLETO", "INSUMOS",
             "MOINHO SUL FARINHAS", "(19) 3232-1000", "1.250,00", nulo, nulo, nulo},
            {"Pagar", "A", "2024-03-01", "2024-03-15", "NF 88", "GÁS GLP 2 BOTIJÕES", "BOLETO", "INSUMOS",
             "CIA DE GÁS BOM", "(19) 3232-2000", "240,00", nulo, nulo, nulo},
            {"Pagar", "A", "2024-02-25", "2024-03-05", "REC 03", "ALUGUEL MARÇO", "DINHEIRO", "DESPESAS FIXAS",
             "IMOBILIÁRIA CENTRO", "", "2.800,00", nulo, nulo, nulo},
            {"Receber", "A", "2024-02-10", "2024-03-10", "0000123", "Venda Balcão(*)", "CARTEIRA",
             "Venda em Carteira(*)", "ANA PAULA SOUZA", "(19) 99999-1234", "85,40", nulo, nulo, nulo},
            {"Receber", "A", "2024-03-08", "2024-03-30", "0000151", "Venda Balcão(*)", "CARTEIRA",
             "Venda em Carteira(*)", "ANA PAULA SOUZA", "(19) 99999-1234", "42,10", nulo, nulo, nulo},
            {"Receber", "A", "2024-02-15", "2024-03-20", "PED 45", "PÃES PARA EVENTO", "BOLETO", "Venda em Carteira(*)",
             "RESTAURANTE BOM SABOR", "(19) 3030-4545", "680,00", nulo, nulo, nulo},
            {"Pagar", "F", "2024-01-20", "2024-02-10", "NF 990", "FARINHA DE TRIGO 40 SACOS", "BOLETO", "INSUMOS",
             "MOINHO SUL FARINHAS", "(19) 3232-1000", "1.100,00", "2024-02-12", Valor("1.105,50"), "BOLETO 990"},
            {"Receber", "F", "2024-02-01", "2024-02-28", "PED 31", "SALGADOS PARA FESTA", "BOLETO",
             "Venda em Carteira(*)", "RESTAURANTE BOM SABOR", "(19) 3030-4545", "350,00", "2024-03-01",
             Valor("350,00"), "PIX"},
        };
        // D5 is converted with Valor() here, while vp already arrives converted or null from the
        // table, so it is passed on untouched.
        for (const C &c : contas)
            conta({{"D1", c.d1}, {"BX", c.bx}, {"D2", c.d2}, {"D3", c.d3}, {"D4", c.d4}, {"D5", Valor(c.d5)},
                   {"D6", c.d6}, {"D7", c.d7}, {"D8", c.d8}, {"D9", c.d9}, {"D10", c.d10}, {"NOME", "PADARIA"},
                   {"PG", c.pg}, {"VP", c.vp}, {"DVP", c.dvp}});
    }
    // Imprime na tela e devolve o texto da página.
    QString pagina(const QList<RelatorioConta> &tabela, const QString &titulo, std::optional<O> opcao,
                   const FiltroConta &filtro = {}, const QString &inicio = QStringLiteral("01/02/2024"),
                   const QString &fim = QStringLiteral("31/03/2024"))
    {
        // Models whose destination is not SempreTela need a yes ready before imprime() is called.
        // The chosen model is dereferenced at once, so the title and option passed in must exist
        // in the table.
        if (EscolheRelatorioConta(tabela, titulo, opcao)->destino != RegraDestino::SempreTela)
            caixas.responderSim();
        // EXPECT is used rather than ASSERT because GoogleTest's fatal assertions only compile in
        // functions returning void, and this one returns the page text. An unexpected state
        // therefore marks the test as failed but the text is still returned.
        const auto r = imprime(tabela, titulo, opcao, filtro, inicio, fim);
        EXPECT_EQ(r.estado, ResultadoImpressaoConta::Estado::Impresso) << titulo.toStdString();
        return saida->texto;
    }
};

// Tells whether the fragments occur in the text in the given order, with anything allowed between
// them. Matching is by substring, and an empty list gives true.
bool TemNaOrdem(const QString &texto, const QStringList &partes)
{
    qsizetype desde = 0;
    for (const QString &p : partes) {
        desde = texto.indexOf(p, desde);
        if (desde < 0)
            return false;
        // Skipping past the match makes a repeated fragment need its own occurrence: "350,00",
        // "350,00" passes only if the amount and the amount paid are both printed.
        desde += p.size();
    }
    return true;
}

}

TEST_F(ModelosContas, CadaModeloMostraTituloPeriodoColunasLinhasETotais)
{
    // The filter texts used below must equal the D8 (plan) or D9 (client or supplier) values
    // stored by SetUp, or the pages would come out without the expected rows.
    const auto &per = RelatoriosPorPeriodo();
    const auto &pla = RelatoriosPorPlano();
    const auto &cli = RelatoriosPorCliente();
    const auto insumos = FiltroConta::plano("INSUMOS");
    const auto carteira = FiltroConta::plano("Venda em Carteira(*)");
    const auto ana = FiltroConta::cliente("ANA PAULA SOUZA");
    const auto moinho = FiltroConta::cliente("MOINHO SUL FARINHAS");
    // The period line prints the first day without a leading zero. An expected "01/02/2024"
    // therefore cannot match inside it and has to come from a row.
    const QString pv = "Período de vencimento: 1/02/2024 a 31/03/2024";
    // titulo is the key used to look up the model, while emOrdem starts with the title as printed.
    // They can differ: "AGRUPADA POR CLIENTE." is looked up, and "AGRUPADAS POR CLIENTE -
    // VENCIMENTO." is printed. Row dates follow the option: by Emissao the receivables come as
    // 10/02, 15/02 and 08/03.
    const struct {
        const QList<RelatorioConta> *tabela;
        QString titulo;
        std::optional<O> opcao;
        FiltroConta filtro;
        QStringList emOrdem;   // o que a página mostra, nesta ordem
    } casos[] = {
        {&per, "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {},
         {"RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO.", pv, "Vencimento", "Cliente / Fornecedor", "Valor",
          "05/03/2024", "IMOBILIÁRIA CENTRO", "2.800,00", "10/03/2024", "MOINHO SUL FARINHAS", "15/03/2024",
          "CIA DE GÁS BOM", "Total geral", "4.290,00", "Quantidade de registros: 3"}},
        {&per, "RELATÓRIO DE CONTAS A RECEBER", O::Emissao, {},
         {"RELATÓRIO DE CONTAS A RECEBER - EMISSÃO.", "Período de emissão: 1/02/2024 a 31/03/2024", "Emissão",
          "10/02/2024", "ANA PAULA SOUZA", "15/02/2024", "RESTAURANTE BOM SABOR", "08/03/2024", "807,50"}},
        {&per, "CONTAS A RECEBER AGRUPADA POR CLIENTE.", O::Vencimento, {},
         {"CONTAS A RECEBER AGRUPADAS POR CLIENTE - VENCIMENTO.", pv, "Cliente: ANA PAULA SOUZA", "85,40", "42,10",
          "Subtotal", "127,50", "Cliente: RESTAURANTE BOM SABOR", "680,00", "Subtotal", "680,00", "Total geral",
          "807,50"}},
        {&per, "RELATÓRIO DE CONTAS PAGAS", O::Vencimento, {},
         {"RELATÓRIO DE CONTAS PAGAS - VENCIMENTO.", pv, "Pago em", "Doc. pgto.", "Valor", "Valor pago",
          "10/02/2024", "MOINHO SUL FARINHAS", "12/02/2024", "BOLETO 990", "1.100,00", "1.105,50"}},
        {&per, "RELATÓRIO DE CONTAS RECEBIDAS", O::Emissao, {},
         {"RELATÓRIO DE CONTAS RECEBIDAS - EMISSÃO.", "Período de emissão", "01/02/2024", "RESTAURANTE BOM SABOR",
          "01/03/2024", "PIX", "350,00", "350,00"}},
        {&per, "RELATÓRIO DE CONTAS RECEBIDAS", O::Operacao, {},
         {"RELATÓRIO DE CONTAS RECEBIDAS - OPERAÇÃO.", "Período de pagamento: 1/02/2024 a 31/03/2024", "Pago em",
          "01/03/2024", "28/02/2024", "RESTAURANTE BOM SABOR", "PIX", "350,00", "350,00"}},
        {&pla, "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", O::Vencimento, insumos,
         {"RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - VENCIMENTO.", "PLANO DE CONTAS: INSUMOS", pv,
          "MOINHO SUL FARINHAS", "CIA DE GÁS BOM", "1.490,00"}},
        {&pla, "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", O::Emissao, carteira,
         {"RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS - EMISSÃO.", "PLANO DE CONTAS: Venda em Carteira(*)",
          "Período de emissão", "ANA PAULA SOUZA", "RESTAURANTE BOM SABOR", "807,50"}},
        {&pla, "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", O::Operacao, carteira,
         {"RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS - OPERAÇÃO.", "PLANO DE CONTAS: Venda em Carteira(*)",
          "Período de pagamento", "01/03/2024", "RESTAURANTE BOM SABOR", "350,00"}},
        {&pla, "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", O::Vencimento, insumos,
         {"RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS - VENCIMENTO.", "PLANO DE CONTAS: INSUMOS", pv,
          "MOINHO SUL FARINHAS", "12/02/2024", "BOLETO 990", "1.100,00", "1.105,50"}},
        {&cli, "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE", std::nullopt, ana,
         {"RELATÓRIO DE CONTAS A RECEBER POR CLIENTE", "CLIENTE: ANA PAULA SOUZA", pv, "Histórico",
          "Venda Balcão(*)", "85,40", "42,10", "127,50", "Quantidade de registros: 2"}},
        {&cli, "RELATÓRIO DE CONTAS PAGAS POR CLIENTE", std::nullopt, moinho,
         {"RELATÓRIO DE CONTAS PAGAS POR CLIENTE", "CLIENTE: MOINHO SUL FARINHAS", pv, "NF 990", "12/02/2024",
          "BOLETO 990", "1.100,00", "1.105,50"}},
    };
    // Collects the distinct model names reached by the cases, since a title alone does not
    // identify a model: CONTAS RECEBIDAS appears with both Emissao and Operacao.
    QSet<QString> modelos;
    for (const auto &c : casos) {
        const QString texto = pagina(*c.tabela, c.titulo, c.opcao, c.filtro);
        modelos << EscolheRelatorioConta(*c.tabela, c.titulo, c.opcao)->modelo;
        EXPECT_TRUE(TemNaOrdem(texto, c.emOrdem)) << c.titulo.toStdString() << "\n" << texto.toStdString();
        // O nome da empresa do arquivo de empresa encabeça toda página.
        EXPECT_TRUE(texto.contains("PADARIA")) << c.titulo.toStdString();
    }
    // Twelve cases must give twelve different models. If two of them resolved to the same model,
    // the set would be smaller.
    EXPECT_EQ(modelos.size(), 12);
}

// With no rows the report still counts as printed, as pagina() expects, and shows a general title,
// the notice and a zero total.
TEST_F(ModelosContas, RelatorioVazioDizQueNaoHaContasComOTituloDoModelo)
{
    // Every stored account is dated 2024, so a period in January 2030 selects none of them.
    const QString texto =
        pagina(RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, "01/01/2030", "31/01/2030");
    EXPECT_TRUE(TemNaOrdem(texto, {"RELATÓRIO DE CONTAS EM ABERTO - VENCIMENTO.",
                                   "Nenhuma conta encontrada para este período.", "Total geral", "0,00"}))
        << texto.toStdString();
    // Sem linhas não há período nem tipo a mostrar.
    EXPECT_FALSE(texto.contains("Período de vencimento"));
    // The title recorded by the output must agree with the one on the page, here "EM ABERTO"
    // although the model was looked up as "A PAGAR".
    EXPECT_EQ(saida->titulos.last(), "RELATÓRIO DE CONTAS EM ABERTO - VENCIMENTO.");
}

TEST_F(ModelosContas, TituloDoRelatorioVemDaLinhaGravada)
{
    // The page text is ignored here; the call is made for what saida records about the print.
    pagina(RelatoriosPorPlano(), "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", O::Emissao,
           FiltroConta::plano("INSUMOS"));
    EXPECT_EQ(saida->titulos.last(), "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - EMISSÃO.");
    // Two open INSUMOS accounts were issued within the period, on 20/02 and 01/03. The third
    // INSUMOS account is settled and stays out of this model.
    EXPECT_EQ(saida->linhas.last(), 2);
}

// Onze contas no maior valor que um campo aceita: o total de cada modelo sai inteiro,
// com os centavos, e não cortado pela largura da coluna.
TEST_F(ContasTeste, TotaisDeDezBilhoesCabemNaColunaDeCadaModelo)
{
    const QVariant maximo = ValorParaBanco(LimiteValor);
    const QVariant nulo;
    // Stores 11 × 2 types × 2 states = 44 accounts, so each model, which takes one type and one
    // state, adds up exactly eleven. All share the same plan and name, which lets one plan filter
    // and one client filter serve every filtered case.
    for (int i = 0; i < 11; ++i)
        for (const char *d1 : {"Pagar", "Receber"})
            for (const bool baixada : {false, true})
                conta({{"D1", d1}, {"BX", baixada ? "F" : "A"}, {"D2", "2024-03-01"}, {"D3", "2024-03-10"},
                       {"D4", "NF"}, {"D5", maximo}, {"D6", "FARINHA"}, {"D7", "BOLETO"}, {"D8", "INSUMOS"},
                       {"D9", "MOINHO SUL FARINHAS"}, {"NOME", "PADARIA"}, {"PG", baixada ? QVariant("2024-03-12") : nulo},
                       {"VP", baixada ? maximo : nulo}, {"DVP", "PIX"}});
    using O = OrdemConta;
    const auto plano = FiltroConta::plano("INSUMOS");
    const auto cliente = FiltroConta::cliente("MOINHO SUL FARINHAS");
    const struct {
        const QList<RelatorioConta> *tabela;
        QString titulo;
        std::optional<O> opcao;
        FiltroConta filtro;
    } casos[] = {
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Emissao, {}},
        {&RelatoriosPorPeriodo(), "CONTAS A RECEBER AGRUPADA POR CLIENTE.", O::Vencimento, {}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Vencimento, {}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS RECEBIDAS", O::Emissao, {}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Operacao, {}},
        {&RelatoriosPorPlano(), "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", O::Vencimento, plano},
        {&RelatoriosPorPlano(), "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", O::Vencimento, plano},
        {&RelatoriosPorPlano(), "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", O::Emissao, plano},
        {&RelatoriosPorPlano(), "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", O::Operacao, plano},
        {&RelatoriosPorCliente(), "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE", std::nullopt, cliente},
        {&RelatoriosPorCliente(), "RELATÓRIO DE CONTAS PAGAS POR CLIENTE", std::nullopt, cliente},
    };
    for (const auto &c : casos) {
        const RelatorioConta *r = EscolheRelatorioConta(*c.tabela, c.titulo, c.opcao);
        // Stops the test before r is dereferenced if the title and option match no model.
        ASSERT_NE(r, nullptr) << c.titulo.toStdString();
        SCOPED_TRACE(r->modelo.toStdString());
        if (r->destino != RegraDestino::SempreTela)
            caixas.responderSim();
        // No period is passed, so the fixture's default applies; it has to cover the March 2024
        // dates stored above.
        ASSERT_EQ(imprime(*c.tabela, c.titulo, c.opcao, c.filtro).estado, ResultadoImpressaoConta::Estado::Impresso);
        // Keeps only the text from "Total geral" to the end of that line. The grouped model also
        // prints a subtotal, which for a single client equals the total and would upset the count.
        const QString total = saida->texto.mid(saida->texto.indexOf("Total geral")).section('\n', 0, 0);
        // Models with payment data total both the amount and the amount paid. Both were stored at
        // the maximum, so the same figure must appear twice; in the others it appears once.
        EXPECT_EQ(total.count("10.999.999.999,89"), r->gravaPagamento ? 2 : 1) << total.toStdString();
        // U+2026 is the ellipsis character, the sign of a text shortened to fit its column.
        EXPECT_FALSE(total.contains(QChar(0x2026))) << total.toStdString();
    }
}

// Os textos compridos de uma conta da entrada de mercadorias saem inteiros: as colunas de
// datas, documento, tipo e valor, com folga, dão a sua sobra às do plano, do fornecedor e do
// histórico.
TEST_F(ContasTeste, TextosCompridosTomamASobraDasOutrasColunas)
{
    const QString plano = "Despesas com Fornecedores.";
    const QString fornecedor = "DISTRIBUIDORA DE ALIMENTOS SÃO JOÃO LTDA";
    const QString historico = "FARINHA DE TRIGO ESPECIAL TIPO 1 50 SACOS";
    // One open and one settled account with the same long texts, so the open and the paid models
    // each have a row to print.
    for (const bool baixada : {false, true})
        conta({{"D1", "Pagar"}, {"BX", baixada ? "F" : "A"}, {"D2", "2024-03-01"}, {"D3", "2024-03-10"},
               {"D4", "NF 1021"}, {"D5", Valor("1.250,00")}, {"D6", historico}, {"D7", "BOLETO"}, {"D8", plano},
               {"D9", fornecedor}, {"NOME", "PADARIA"}, {"PG", baixada ? QVariant("2024-03-12") : QVariant()},
               {"VP", baixada ? Valor("1.250,00") : QVariant()}, {"DVP", "PIX"}});
    using O = OrdemConta;
    const struct {
        const QList<RelatorioConta> *tabela;
        QString titulo;
        std::optional<O> opcao;
        FiltroConta filtro;
        // Texts that must appear whole in this model. The filtered cases leave out the filter's
        // own text, which the page heading prints anyway, so finding it would prove nothing about
        // a column.
        QStringList inteiros;
    } casos[] = {
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Vencimento, {}, {plano, fornecedor, historico}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS A PAGAR", O::Emissao, {}, {plano, fornecedor, historico}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Vencimento, {}, {fornecedor, historico}},
        {&RelatoriosPorPeriodo(), "RELATÓRIO DE CONTAS PAGAS", O::Emissao, {}, {fornecedor, historico}},
        {&RelatoriosPorPlano(), "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", O::Vencimento,
         FiltroConta::plano(plano), {fornecedor, historico}},
        {&RelatoriosPorCliente(), "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE", std::nullopt,
         FiltroConta::cliente(fornecedor), {plano, historico}},
    };
    for (const auto &c : casos) {
        const RelatorioConta *r = EscolheRelatorioConta(*c.tabela, c.titulo, c.opcao);
        ASSERT_NE(r, nullptr) << c.titulo.toStdString();
        SCOPED_TRACE(r->modelo.toStdString());
        if (r->destino != RegraDestino::SempreTela)
            caixas.responderSim();
        ASSERT_EQ(imprime(*c.tabela, c.titulo, c.opcao, c.filtro).estado, ResultadoImpressaoConta::Estado::Impresso);
        for (const QString &t : c.inteiros)
            EXPECT_TRUE(saida->texto.contains(t)) << t.toStdString() << "\n" << saida->texto.toStdString();
        // Covers the whole page, so a shortened text fails the case even in a column that inteiros
        // does not list.
        EXPECT_FALSE(saida->texto.contains(QChar(0x2026))) << saida->texto.toStdString();
    }
}
