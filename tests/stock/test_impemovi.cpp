/*
 * Checks the printing of stock movements, from the functions that fill the print tables to the
 * window that chooses a report and sends it to screen or printer. The first tests call the fill
 * functions directly and read Movi or BARRA back as text. The later ones open IMPEMOVI, pick an
 * option by its index and compare the message boxes, the table rows and the output recorded by the
 * fixture. The window takes its document through a callback over the fixture's documento, so a
 * test changes that field before it prints. Amounts in the tables are integers in units of 0,0001:
 * 120000 is 12,000.
 */
#include "test_movi_apoio.h"

#include "../registers/apoio_registros.h"
#include "stock/impemovi.h"
#include "stock/movirelatorios.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString Moinho = QStringLiteral("MOINHO SUL");

// Rows come back in insertion order, with Codigo at index 0 and A1 to A8 at their own number. A9
// is not read, so A10 to A12 sit one lower (9 to 11) and T1 to T4 take 12 to 15. Changing this
// column list shifts the indexes the tests use.
QList<QStringList> ImpMovi()
{
    return Linhas(Arquivo::ImpMovi,
                  QStringLiteral("SELECT Codigo, A1, A2, A3, A4, A5, A6, A7, A8, A10, A11, A12, T1, T2, "
                                 "T3, T4 FROM Movi ORDER BY rowid"));
}

QList<QStringList> Barra()
{
    return Linhas(Arquivo::Barra, QStringLiteral("SELECT CODIGO, DES, CONTA FROM BARRA ORDER BY rowid"));
}

// O documento de exemplo: duas linhas, uma com etiquetas.
DocumentoMovimento Exemplo()
{
    auto d = DocumentoMovi(
        QStringLiteral("ENTRADA"), QStringLiteral("0000123"), Moinho,
        {LinhaMovi(QStringLiteral("12,000"), QStringLiteral("7891000100103"), QStringLiteral("FARINHA DE TRIGO 5KG"),
                   QStringLiteral("12,90"), QStringLiteral("SIM"), QStringLiteral("31/12/2024")),
         LinhaMovi(QStringLiteral("1.500,000"), QStringLiteral("ABC-1"), QStringLiteral("FERMENTO"),
                   QStringLiteral("0,35"))});
    // DocumentoMovi leaves t3 at zero and t4 equal to t2, so both are replaced together: 679,80 of
    // products plus 10,00 gives 689,80.
    d.t3 = QStringLiteral("10,00");
    d.t4 = QStringLiteral("689,800");
    return d;
}

class ImpemoviTeste : public RelatoriosEmPdf<> {
protected:
    void TearDown() override
    {
        // The window goes first because its callback holds a pointer to this fixture, and it
        // should not outlive what the base class takes down.
        janela.reset();
        RelatoriosEmPdf::TearDown();
    }
    IMPEMOVI &abre()
    {
        // The callback returns a copy of documento each time it is called, so a test may change
        // the field even after the window is open and the next print sees the change.
        janela = std::make_unique<IMPEMOVI>([this] { return documento; });
        MostraAtiva(*janela);
        return *janela;
    }
    void imprime(int opcao)
    {
        janela->a1->setCurrentIndex(opcao);
        // A programmatic click does not move the focus as a real mouse click would. Moving it by
        // hand makes the field being left lose focus before the button acts.
        janela->SSCommand7->setFocus(Qt::MouseFocusReason);
        janela->SSCommand7->click();
        QApplication::processEvents();
    }
    // Documentos gravados do moinho em datas e validades diferentes.
    void GravaHistorico()
    {
        struct Doc {
            const char *numero, *data, *fornecedor, *validade;
        };
        // The five documents sit on the edges the tests need. For the period 01/01/2024 to
        // 05/03/2024, numbers 2 and 4 fall exactly on its ends, 1 and 5 miss it by one day, and 3
        // is inside but belongs to another supplier. The expiry dates do the same for the end
        // 31/12/2024: number 2 is on it, 3 is one day past it and 4 has none.
        for (const Doc &d :
             {Doc {"0000001", "31/12/2023", "MOINHO SUL", "01/01/2000"},
              Doc {"0000002", "01/01/2024", "moinho sul", "31/12/2024"},
              Doc {"0000003", "15/02/2024", "LATICÍNIO", "01/01/2025"}, Doc {"0000004", "05/03/2024", "MOINHO SUL", ""},
              Doc {"0000005", "06/03/2024", "MOINHO SUL", "15/06/2024"}}) {
            const auto doc = DocumentoMovi(
                QStringLiteral("ENTRADA"), QString::fromLatin1(d.numero), QString::fromUtf8(d.fornecedor),
                {LinhaMovi(QStringLiteral("2"), QStringLiteral("C") + QString::fromLatin1(d.numero),
                           QStringLiteral("PRODUTO ") + QString::fromLatin1(d.numero), QStringLiteral("1"),
                           QStringLiteral("NÃO"), QString::fromLatin1(d.validade))},
                QStringLiteral("12345678000190"), QString::fromLatin1(d.data));
            // A failed ASSERT leaves only this helper. The test that called it goes on, already
            // marked as failed.
            ASSERT_TRUE(GravaDocumento(doc).feito());
        }
    }
    DocumentoMovimento documento = Exemplo();
    std::unique_ptr<IMPEMOVI> janela;
};

}

TEST_F(ImpemoviTeste, MovimentoAtualLevaOQueAJanelaMostraEUmaSegundaVezSoASegunda)
{
    // Filling twice must still give two rows, not four: each fill replaces what the table held.
    ASSERT_TRUE(PreencheMovimentoAtual(Exemplo()));
    ASSERT_TRUE(PreencheMovimentoAtual(Exemplo()));
    const auto l = ImpMovi();
    ASSERT_EQ(l.size(), 2);
    // The first row traces the arithmetic: 12 × 12,90 = 154,80 is stored as 1548000. T1 adds the
    // quantities, 12 + 1500 = 1512, and T2 the subtotals, 154,80 + 525,00 = 679,80. The date is
    // turned from 05/03/2024 into 2024-03-05.
    EXPECT_EQ(l[0],
              (QStringList {"0000000001", "ENTRADA", "0000123", "12345678000190", Moinho, "2024-03-05", "120000",
                            "7891000100103", "FARINHA DE TRIGO 5KG", "SIM", "129000", "1548000", "15120000", "6798000",
                            "100000", "6898000"}));
    EXPECT_EQ(l[1][6], QStringLiteral("15000000"));
    EXPECT_EQ(l[1][12], l[0][12]);   // os totais repetem em todas as linhas
}

TEST_F(ImpemoviTeste, PorFornecedorLevaOPeriodoNasColunasDaData)
{
    GravaHistorico();
    // The name is given in a third mix of capitals, and must match both "moinho sul" and "MOINHO
    // SUL".
    ASSERT_TRUE(PreencheMovimentoFornecedor(QStringLiteral("Moinho Sul"), QDate(2024, 1, 1), QDate(2024, 3, 5)));
    const auto l = ImpMovi();
    ASSERT_EQ(l.size(), 2);   // as duas pontas entram; o laticínio e o que está fora do período não
    // Here A1 carries the start of the period and A5 its end, where the current movement keeps the
    // type and the document date. Codigo stays empty. Each document has one line of 2 × 1, hence
    // 20000 in the subtotal and in T1, T2 and T4.
    EXPECT_EQ(l[0],
              (QStringList {"", "01/01/2024", "0000002", "12345678000190", "moinho sul", "2024-03-05", "20000",
                            "C0000002", "PRODUTO 0000002", "NÃO", "10000", "20000", "20000", "20000", "0", "20000"}));
    EXPECT_EQ(l[1][2], QStringLiteral("0000004"));
    // O tipo e a data de cada documento ficam em colunas próprias.
    EXPECT_EQ(Linhas(Arquivo::ImpMovi, QStringLiteral("SELECT TIPOMOV, DATAMOV FROM Movi ORDER BY rowid")),
              (QList<QStringList> {{"ENTRADA", "2024-01-01"}, {"ENTRADA", "2024-03-05"}}));

    // A period that ends before it starts is not an error: the fill succeeds, selects nothing and
    // still removes the two rows left by the call above.
    ASSERT_TRUE(PreencheMovimentoFornecedor(Moinho, QDate(2024, 3, 6), QDate(2024, 1, 1)));
    EXPECT_TRUE(ImpMovi().isEmpty());
}

TEST_F(ImpemoviTeste, EtiquetasUmaPorUnidadeInteiraDasLinhasComSim)
{
    // The fraction is dropped, not rounded: 1,999 gives one label and 0,500 none. Negative, empty
    // and unreadable quantities count as zero, so they can't ask for a negative number of labels.
    const QPair<const char *, qint64> quantidades[]
        = {{"12,000", 12}, {"1.500,000", 1500}, {"2,500", 2}, {"1,999", 1}, {"0,500", 0},
           {"0", 0},       {"-3,000", 0},       {"", 0},      {"abc", 0}};
    for (const auto &[q, n] : quantidades)
        EXPECT_EQ(EtiquetasDaQuantidade(QString::fromLatin1(q)), n) << q;

    // The mark is compared without regard to capitals, so "sim" counts. 2,500 gives two equal rows
    // for 789, the line marked NÃO gives none, and the code is stored between the asterisks that
    // start and stop a Code 39 barcode.
    ASSERT_TRUE(PreencheEtiquetas({LinhaMovi(QStringLiteral("2,500"), QStringLiteral("789"), QStringLiteral("PÃO"),
                                             QStringLiteral("1"), QStringLiteral("sim")),
                                   LinhaMovi(QStringLiteral("5"), QStringLiteral("111"), QStringLiteral("BOLO"),
                                             QStringLiteral("1"), QStringLiteral("NÃO")),
                                   LinhaMovi(QStringLiteral("1"), QStringLiteral("222"), QStringLiteral("SONHO"),
                                             QStringLiteral("1"), QStringLiteral("SIM"))}));
    EXPECT_EQ(
        Barra(),
        (QList<QStringList> {{"*789*", "PÃO", "<nulo>"}, {"*789*", "PÃO", "<nulo>"}, {"*222*", "SONHO", "<nulo>"}}));
    // An empty list must also clear the table, or the labels of the previous job would be printed
    // again.
    ASSERT_TRUE(PreencheEtiquetas({}));
    EXPECT_TRUE(Barra().isEmpty());
}

TEST(Impemovi, SelecaoEFormulaDaValidade)
{
    // Month and day go into the formula without leading zeros, and both ends of the period are
    // included.
    EXPECT_EQ(SelecaoValidade(QDate(2000, 1, 1), QDate(2024, 12, 31)),
              QStringLiteral("{Movi.vl} >= Date ( 2000,1,1) and  {movi.vl} <= Date ( 2024,12,31)"));
    EXPECT_EQ(FormulaValidade(QStringLiteral("01/01/2000"), QStringLiteral("31/12/2024")),
              QStringLiteral("TORVELO = '01/01/2000 até 31/12/2024'"));
}

TEST_F(ImpemoviTeste, FalhaAoPreencherDeixaOArquivoComoEstava)
{
    ASSERT_TRUE(PreencheMovimentoAtual(Exemplo()));
    // The refusal is set up after the first fill, so two good rows exist when the second one
    // fails. They must survive, which means the removal of old rows can't be kept when the inserts
    // fail.
    RecusaNaTabela(Arquivo::ImpMovi, QStringLiteral("Movi"), QStringLiteral("INSERT"));
    EXPECT_FALSE(PreencheMovimentoAtual(Exemplo()));
    EXPECT_EQ(ImpMovi().size(), 2);
}

TEST_F(ImpemoviTeste, AbreComMovimentoAtualEOPeriodoDesde2000)
{
    IMPEMOVI &j = abre();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Impressão"));
    EXPECT_EQ(j.a1->count(), 4);
    EXPECT_EQ(j.a1->currentText(), QStringLiteral("MOVIMENTO ATUAL"));
    EXPECT_EQ(j.a1->itemText(3), QStringLiteral("MOVIMENTO POR VALIDADE"));
    EXPECT_EQ(j.a2->text(), QStringLiteral("01/01/2000"));
    // The end of the period starts at the program's current date, which these expectations take to
    // be 05/03/2024.
    EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("a1"));

    // Uma data apagada ou impossível vira a de hoje ao sair.
    Foca(j.a2);
    j.a2->clear();
    Enter();
    EXPECT_EQ(j.a2->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A3"));
    // February 2024 has 29 days, so this text has the right shape but names no real day.
    j.A3->setText(QStringLiteral("31/02/2024"));
    Enter();
    EXPECT_EQ(j.A3->text(), QStringLiteral("05/03/2024"));
}

TEST_F(ImpemoviTeste, MovimentoAtualSemCnpjNumeroOuLinhasPedeABuscaEFecha)
{
    // Each pass starts from a full document and removes one thing, so the refusal can be tied to
    // that one field. The recorded boxes are cleared too, so that index 0 belongs to this pass.
    for (int caso = 0; caso < 3; ++caso) {
        documento = Exemplo();
        if (caso == 0)
            documento.cnpj.clear();
        else if (caso == 1)
            documento.numero.clear();
        else
            documento.linhas.clear();
        caixas.caixas.clear();
        abre();
        imprime(0);
        ASSERT_EQ(caixas.caixas.size(), 1);
        EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Realize a busca antes de imprimir."));
        EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Exclamacao);
        EXPECT_EQ(caixas.caixas[0].titulo, Mensagens::TituloPrograma);
        EXPECT_FALSE(janela->isVisible());
    }
    EXPECT_TRUE(ImpMovi().isEmpty());
    EXPECT_TRUE(saida->destinos.isEmpty());

    // The last pass left documento without lines, yet the option by supplier complains only of the
    // missing name: it reads recorded documents, not the lines on screen.
    documento.fornecedor.clear();
    caixas.caixas.clear();
    abre();
    imprime(1);
    EXPECT_EQ(caixas.textos(),
              QStringList {QStringLiteral("Selecione o nome do fornecedor na tela de entrada antes de imprimir.")});
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(ImpemoviTeste, CancelarNaoImprimeMasDeixaAsLinhas)
{
    abre();
    // The answer has to be queued before the print, because the question comes up during the
    // click.
    caixas.responder(Mensagens::Resposta::Cancelar);
    imprime(0);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Deseja visualizar a impressão?")});
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNaoCancelar);
    // Both rows are there after the cancel, so the table is filled whatever the answer is.
    EXPECT_EQ(ImpMovi().size(), 2);
    EXPECT_TRUE(saida->destinos.isEmpty());
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(ImpemoviTeste, MovimentoAtualNaTelaComCabecalhoLinhasETotais)
{
    abre();
    caixas.responderSim();
    imprime(0);
    ASSERT_EQ(saida->destinos, QList<Destino> {Destino::Tela});
    // The quantity typed as 1.500,000 is printed as 1500,000, without the thousands point. Its
    // subtotal is 1500 × 0,35 = 525,00.
    EXPECT_EQ(saida->linhas.last(), 2);
    const QString &t = saida->texto;
    for (const char *esperado :
         {"MOVIMENTAÇÃO DO ESTOQUE", "Tipo: ENTRADA", "Nº Doc.: 0000123", "Data: 05/03/2024", "Fornecedor: MOINHO SUL",
          "CNPJ: 12345678000190", "FARINHA DE TRIGO 5KG", "7891000100103", "12,000", "1500,000", "154,80", "525,00",
          "Total quantidade: 1512,000", "Total produtos: 679,80", "Total outros: 10,00", "Total: 689,80"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_EQ(saida->paginas(), 1);
}

TEST_F(ImpemoviTeste, PorFornecedorAgrupaPorDocumentoComOPeriodo)
{
    GravaHistorico();
    IMPEMOVI &j = abre();
    // Only the start is changed. The end keeps the 05/03/2024 it opened with, which takes in
    // document 4, dated that same day, and leaves out 5.
    j.a2->setText(QStringLiteral("01/01/2024"));
    caixas.responderNao();
    imprime(1);
    ASSERT_EQ(saida->destinos, QList<Destino> {Destino::Impressora});
    EXPECT_EQ(saida->linhas.last(), 2);
    const QString &t = saida->texto;
    for (const char *esperado :
         {"MOVIMENTAÇÃO POR FORNECEDOR", "Período: 01/01/2024", "até: 05/03/2024", "0000002", "0000004",
          "PRODUTO 0000002", "Quantidade de registros: 2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PRODUTO 0000001")));
    EXPECT_FALSE(t.contains(QStringLiteral("PRODUTO 0000003")));
}

TEST_F(ImpemoviTeste, PorFornecedorMostraTipoEDataESomaEntradasESaidasSeparadas)
{
    // The product is recorded with 100 units before the documents that move it, one of which takes
    // 3 out.
    GravaProdutoMovi(QStringLiteral("C1"), QStringLiteral("PRODUTO"), V("100"));
    const struct {
        const char *tipo, *numero, *data, *quantidade, *custo;
    } docs[] = {{"ENTRADA", "0000010", "02/01/2024", "10", "2"},
                {"SAÍDA", "0000011", "03/01/2024", "3", "2"},
                {"ENTRADA", "0000012", "04/01/2024", "5", "2"}};
    for (const auto &d : docs)
        ASSERT_TRUE(GravaDocumento(DocumentoMovi(QString::fromUtf8(d.tipo), QString::fromLatin1(d.numero), Moinho,
                                                 {LinhaMovi(QString::fromLatin1(d.quantidade), QStringLiteral("C1"),
                                                            QStringLiteral("PRODUTO"), QString::fromLatin1(d.custo))},
                                                 QStringLiteral("12345678000190"), QString::fromLatin1(d.data)))
                        .feito());
    IMPEMOVI &j = abre();
    j.a2->setText(QStringLiteral("01/01/2024"));
    caixas.responderSim();
    imprime(1);
    ASSERT_EQ(saida->destinos, QList<Destino> {Destino::Tela});
    const QString t = saida->texto;
    for (const char *esperado :
         {"ENTRADA", "SAÍDA", "0000010", "02/01/2024", "0000011", "03/01/2024", "0000012", "04/01/2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Entradas 15 unidades (30,00), saídas 3 (6,00): nunca somadas num total só.
    const QRegularExpression totalEntrada(QStringLiteral("Total ENTRADA\\s+15,000\\s+30,00"));
    const QRegularExpression totalSaida(QStringLiteral("Total SAÍDA\\s+3,000\\s+6,00"));
    EXPECT_TRUE(t.contains(totalEntrada)) << t.toStdString();
    EXPECT_TRUE(t.contains(totalSaida)) << t.toStdString();
    // 18,000 would be 15 + 3 and 36,00 would be 30,00 + 6,00, the figures that appear if entries
    // and exits are added together.
    EXPECT_FALSE(t.contains(QStringLiteral("18,000")));
    EXPECT_FALSE(t.contains(QStringLiteral("36,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("Total geral")));
}

TEST_F(ImpemoviTeste, ValidadeSelecionaOPeriodoEVaiAondeFoiOAnterior)
{
    GravaHistorico();
    IMPEMOVI &j = abre();
    j.A3->setText(QStringLiteral("31/12/2024"));
    imprime(3);   // sem pergunta: a primeira vai para a tela
    EXPECT_TRUE(caixas.caixas.isEmpty());
    ASSERT_EQ(saida->destinos, QList<Destino> {Destino::Tela});
    EXPECT_EQ(j.Report1.formula, QStringLiteral("TORVELO = '01/01/2000 até 31/12/2024'"));
    // Documents 1, 2 and 5 remain. The supplier plays no part in the filter: document 3 is left
    // out for its expiry of 01/01/2025.
    EXPECT_EQ(saida->linhas.last(), 3);   // sem validade e depois do fim ficam fora
    const QString &t = saida->texto;
    // The list holds three products that must appear and one that must not. The comparison on the
    // next line turns the expectation to false for PRODUTO 0000003 alone.
    for (const char *esperado : {"MOVIMENTAÇÃO POR VALIDADE", "01/01/2000 até 31/12/2024", "PRODUTO 0000001",
                                 "PRODUTO 0000002", "PRODUTO 0000005", "PRODUTO 0000003"})
        EXPECT_EQ(t.contains(QString::fromUtf8(esperado)), QByteArray(esperado) != "PRODUTO 0000003")
            << esperado << "\n"
            << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PRODUTO 0000004")));

    // O movimento atual sai depois da validade (a fórmula do período não vai junto), e
    // depois de uma impressão na impressora a validade também vai para ela.
    caixas.responderNao();
    imprime(0);
    EXPECT_EQ(saida->titulos.last(), QStringLiteral("MOVIMENTAÇÃO DO ESTOQUE"));
    EXPECT_TRUE(j.Report1.formula.isEmpty());
    imprime(3);
    EXPECT_EQ(saida->destinos, (QList<Destino> {Destino::Tela, Destino::Impressora, Destino::Impressora}));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("01/01/2000 até 31/12/2024")));
}

TEST_F(ImpemoviTeste, EtiquetasComCodigoDeBarras)
{
    abre();
    caixas.responderSim();
    imprime(2);
    ASSERT_EQ(saida->destinos, QList<Destino> {Destino::Tela});
    // Only the flour line is marked SIM, and its quantity of 12,000 gives twelve labels. The
    // asterisks kept in BARRA must not show in the readable text under the bars.
    EXPECT_EQ(saida->linhas.last(), 12);
    EXPECT_EQ(Barra().size(), 12);
    EXPECT_EQ(saida->texto.count(QStringLiteral("FARINHA DE TRIGO 5KG")), 12);
    EXPECT_EQ(saida->texto.count(QStringLiteral("7891000100103")), 12);
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("*7891000100103*")));
    EXPECT_EQ(saida->paginas(), 1);

    // Sem linha com etiqueta imprime do arquivo vazio.
    documento.linhas.removeFirst();
    // What remains is the yeast line, marked NÃO. The job is still delivered, with zero rows.
    caixas.responderSim();
    imprime(2);
    EXPECT_EQ(saida->linhas.last(), 0);
}

// As barras de uma linha da imagem: quantas faixas escuras a atravessam.
int FaixasEscuras(const QImage &img, int y)
{
    // Counts each change from light to dark, so a bar many pixels wide counts once: light, dark,
    // dark, light, dark gives 2. Greys below 128 count as dark, which settles the softened edges
    // of a rendered bar.
    int faixas = 0;
    bool escuro = false;
    for (int x = 0; x < img.width(); ++x) {
        const bool e = qGray(img.pixel(x, y)) < 128;
        faixas += e && !escuro;
        escuro = e;
    }
    return faixas;
}

TEST_F(ImpemoviTeste, EtiquetaDesenhaOCodigo39Inteiro)
{
    // Three units fill one row of three labels. The code has small letters and a hyphen to check
    // that it is drawn in capitals, as Code 39 has no small letters.
    documento.linhas = {LinhaMovi(QStringLiteral("3"), QStringLiteral("789-ab"), QStringLiteral("PAO"),
                                  QStringLiteral("1"), QStringLiteral("SIM"))};
    const QString pdf = pasta->path() + QStringLiteral("/etiquetas.pdf");
    class SaidaArquivo : public SaidaRelatorio {
    public:
        explicit SaidaArquivo(QString c) : caminho(std::move(c)) { }
        // The destination is ignored: whether screen or printer was chosen, the report is written
        // to the PDF that is turned into an image below.
        bool entrega(const RelatorioMontado &r, Destino) override { return GravaPdf(r, caminho); }
        QString caminho;
    } arquivo(pdf);
    // Takes the place of the fixture's recording output, and must be set before printing.
    DefineSaidaRelatorio(&arquivo);
    abre();
    caixas.responderSim();
    imprime(2);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
             pasta->path() + QStringLiteral("/etiquetas")});
    // This also fails when pdftoppm can't be started, so the tool must be installed where the
    // tests run.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage img(pasta->path() + QStringLiteral("/etiquetas.png"));
    ASSERT_FALSE(img.isNull());
    // "*789-AB*": oito caracteres de cinco barras cada, em cada uma das três etiquetas da fileira.
    int maior = 0;
    // The height of the bars on the page is not fixed here. The rows of the top eighth are scanned
    // and the largest count is kept, which comes from a row that crosses all the bars.
    for (int y = 0; y < img.height() / 8; ++y)
        maior = qMax(maior, FaixasEscuras(img, y));
    EXPECT_EQ(maior, 3 * 8 * 5);
}

TEST_F(ImpemoviTeste, FalhaDoRelatorioNaoMostraNadaEAJanelaFica)
{
    // Without its layout file the report can't be built. The failure comes after the question and
    // after the table was filled, so both leave their trace.
    QFile::remove(caminho(QStringLiteral("MoviInd.rpt")));
    abre();
    caixas.responderSim();
    imprime(0);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Deseja visualizar a impressão?")});
    EXPECT_TRUE(saida->destinos.isEmpty());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(ImpMovi().size(), 2);
}

TEST_F(ImpemoviTeste, ImpressoraQueRecusaOTrabalhoAvisa)
{
    abre();
    filas.aceitando = false;
    caixas.responderSim();   // a visualização não passa pela fila
    imprime(0);
    EXPECT_EQ(saida->destinos, QList<Destino> {Destino::Tela});
    EXPECT_TRUE(filas.consultas.isEmpty());

    caixas.responderNao();
    imprime(0);
    // The first text is the question from the preview and is skipped. The second print asks again
    // and then gives the warning.
    EXPECT_EQ(caixas.textos().mid(1), (QStringList {QStringLiteral("Deseja visualizar a impressão?"),
                                                    QStringLiteral("Operação não realizada. Verifique a impressora.")}));
    EXPECT_EQ(saida->destinos, QList<Destino> {Destino::Tela});   // nada foi à impressora
    EXPECT_TRUE(janela->isVisible());
}
