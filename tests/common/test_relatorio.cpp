#include "fixture.h"
#include "saida_pdf.h"

#include "common/relatorio.h"
#include "common/selecao.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewWidget>

namespace {

class RelatorioTeste : public RelatoriosEmPdf<> {
protected:
    void produto(const QString &a2, const QString &desc, std::optional<Moeda> estoque, Moeda minimo)
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A35, A24, A21) VALUES (?,?,?,?,?,?)"),
                              {a2.rightJustified(13, QLatin1Char('0')), a2, desc.leftJustified(29), ValorParaBanco(estoque),
                               ValorParaBanco(minimo), ValorParaBanco(Moeda::deInteiro(5))}));
    }
};

}

TEST_F(RelatorioTeste, Relatorio_ConfiguracoesNaoDadasFicamAsDaExecucaoAnterior)
{
    ControleRelatorio c(Destino::Tela);
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QStringLiteral("{Esto.A35} <= 0"),
                                 std::nullopt, Destino::Impressora)
                    .ok);
    // Sem seleção nem destino: a seleção e o destino anteriores continuam.
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_EQ(c.selecao, QStringLiteral("{Esto.A35} <= 0"));
    EXPECT_EQ(saida->destinos, (QList<Destino>{Destino::Impressora, Destino::Impressora}));
    // A seleção vazia limpa a anterior.
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString()).ok);
    EXPECT_TRUE(c.selecao.isEmpty());
    // Uma janela nova começa dos valores de abertura.
    ControleRelatorio novo(Destino::Tela);
    ASSERT_TRUE(ImprimeRelatorio(novo, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_EQ(saida->destinos.last(), Destino::Tela);
    EXPECT_TRUE(novo.formula.isEmpty());
}

TEST_F(RelatorioTeste, Relatorio_SelecaoPorValorPorCampoEPorPeriodo)
{
    produto(QStringLiteral("1"), QStringLiteral("PAO"), Moeda::deInteiro(5), Moeda::deInteiro(2));
    produto(QStringLiteral("2"), QStringLiteral("BOLO"), Moeda(), Moeda::deInteiro(1));
    produto(QStringLiteral("3"), QStringLiteral("TORTA"), Moeda::deInteiro(-2), Moeda());
    produto(QStringLiteral("4"), QStringLiteral("SONHO"), Moeda::deInteiro(1), Moeda::deInteiro(3));
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QStringLiteral("{Esto.A35} <= 0")).ok);
    EXPECT_EQ(saida->linhas.last(), 2);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("BOLO")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("TORTA")));
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("SONHO")));
    ASSERT_TRUE(
        ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QStringLiteral("{Esto.A35} < {Esto.A24}")).ok);
    EXPECT_EQ(saida->linhas.last(), 3);   // BOLO (0 < 1), TORTA (-2 < 0) e SONHO (1 < 3)
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("SONHO")));
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("PAO ")));

    Banco m = AbreArquivo(Arquivo::Movi);
    for (const auto &[a7, vl] : QList<QPair<QString, QVariant>>{{QStringLiteral("A"), QStringLiteral("2024-03-05")},
                                                               {QStringLiteral("B"), QStringLiteral("2024-03-31")},
                                                               {QStringLiteral("C"), QStringLiteral("2024-04-01")},
                                                               {QStringLiteral("D"), QVariant()}})
        ASSERT_TRUE(m.executa(QStringLiteral("INSERT INTO MOVI (A7, VL) VALUES (?, ?)"), {a7, vl}));
    const auto s = TraduzSelecao(QStringLiteral("{Movi.vl} >= Date ( 2024,3,5) and  {movi.vl} <= Date ( 2024,3,31)"),
                                 Arquivo::Movi, QStringLiteral("MOVI"));
    ASSERT_TRUE(s);
    auto q = m.consulta(QStringLiteral("SELECT A7 FROM MOVI WHERE ") + s->where + QStringLiteral(" ORDER BY A7"),
                        s->valores);
    ASSERT_TRUE(q);
    QStringList achados;
    while (q->next())
        achados << q->value(0).toString();
    EXPECT_EQ(achados, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(RelatorioTeste, Relatorio_FormulaForaDaGramaticaFalhaSemTocarNoBanco)
{
    produto(QStringLiteral("1"), QStringLiteral("PAO"), Moeda::deInteiro(5), Moeda());
    for (const QString &f : {QStringLiteral("{Esto.A35} <= 0; DROP TABLE esto"), QStringLiteral("{Esto.A99} = 1"),
                             QStringLiteral("1 = 1"), QStringLiteral("{Esto.A35} <= 0 or 1 = 1"),
                             QStringLiteral("{Outra.A35} <= 0"), QStringLiteral("{Esto.A8} = 'PAO' --")}) {
        ControleRelatorio c;
        const auto r = ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), f);
        EXPECT_FALSE(r.ok) << f.toStdString();
        EXPECT_FALSE(r.erro.isEmpty());
    }
    Banco b = AbreArquivo(Arquivo::Esto);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM esto"))->toInt(), 1);
    EXPECT_TRUE(saida->destinos.isEmpty());
}

TEST_F(RelatorioTeste, Relatorio_FalhasVoltamAoChamador)
{
    ControleRelatorio c;
    EXPECT_FALSE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("NaoExiste.rpt")).ok);
    QFile::remove(caminho(QStringLiteral("Rela.Mdb")));
    EXPECT_FALSE(ImprimeRelatorio(c, Arquivo::Rela, QStringLiteral("r1.rpt")).ok);
    EXPECT_FALSE(ImprimeRelatorio(c, QStringLiteral("qualquer.mdb"), QStringLiteral("r1.rpt")).ok);
    // O modelo recusa uma fórmula que não é sua.
    EXPECT_FALSE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), std::nullopt,
                                  QStringLiteral("TORVELO = '01/01/2024 até 31/01/2024'"))
                     .ok);
    saida->falhar = true;
    ControleRelatorio d;
    EXPECT_FALSE(ImprimeRelatorio(d, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
}

TEST_F(RelatorioTeste, Relatorio_ModelosMostramLinhasETotaisNoPdf)
{
    produto(QStringLiteral("789"), QStringLiteral("PÃO FRANCÊS"), Moeda::deBruto(12500), Moeda());
    produto(QStringLiteral("790"), QStringLiteral("BOLO DE FUBÁ"), Moeda::deInteiro(3), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("PÃO FRANCÊS")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("BOLO DE FUBÁ")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("4,2500")));   // total do estoque
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("PADARIA")));

    Banco cli = AbreArquivo(Arquivo::Cada);
    ASSERT_TRUE(cli.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1, A7, A9, A10, A30) VALUES (?,?,?,?,?,?)"),
                            {QStringLiteral("000001"), QStringLiteral("MARIA D'ÁVILA"), QStringLiteral("RUA DAS FLORES 10"),
                             QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("portão azul")}));
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Cada, QStringLiteral("INDI.rpt"), QString()).ok);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("MARIA D'ÁVILA")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("portão azul")));

    Banco rela = AbreArquivo(Arquivo::Rela);
    ASSERT_TRUE(rela.executa(QStringLiteral("INSERT INTO Rela (NOME, APELIDO, FONE, CIDADE, RUA, CEP) VALUES (?,?,?,?,?,?)"),
                             {QStringLiteral("ANA"), QStringLiteral("10"), QStringLiteral("3333-4444"),
                              QStringLiteral("1.500,00"), QStringLiteral("RUA A 1"), QStringLiteral("13000-000")}));
    for (const QString &modelo : {QStringLiteral("r1.rpt"), QStringLiteral("r3.rpt"), QStringLiteral("r4.rpt")}) {
        ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Rela, modelo).ok) << modelo.toStdString();
        EXPECT_TRUE(saida->texto.contains(QStringLiteral("ANA"))) << modelo.toStdString();
        EXPECT_TRUE(saida->texto.contains(modelo == QLatin1String("r1.rpt") ? QStringLiteral("1.500,00")
                                                                           : QStringLiteral("13000-000")))
            << modelo.toStdString();
    }
}

// A descrição comprida toma a sobra das colunas vazias e sai inteira; só a que não cabe
// nem na largura da página inteira sai cortada, com "…".
TEST_F(RelatorioTeste, Relatorio_CelulaLongaTomaASobraEAMaiorQueAPaginaSaiCortada)
{
    const QString longa = QStringLiteral("BOLO DE CENOURA COM COBERTURA DE CHOCOLATE MEIO AMARGO E GRANULADO FINO");
    QString enorme = QStringLiteral("TORTA");
    for (int i = 0; i < 30; ++i)
        enorme += QStringLiteral(" DE NOZES");
    enorme += QStringLiteral(" FIMDATORTA");
    produto(QStringLiteral("1"), longa, Moeda::deInteiro(2), Moeda());
    produto(QStringLiteral("2"), QStringLiteral("SONHO"), Moeda::deInteiro(2), Moeda());
    produto(QStringLiteral("3"), QStringLiteral("SONHO"), Moeda::deInteiro(2), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(saida->texto.contains(longa)) << saida->texto.toStdString();
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("…")));
    EXPECT_EQ(saida->texto.count(QStringLiteral("SONHO")), 2);
    EXPECT_EQ(saida->texto.count(QStringLiteral("2,0000")), 3);

    produto(QStringLiteral("4"), enorme, Moeda::deInteiro(2), Moeda());
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("TORTA DE NOZES")));
    EXPECT_TRUE(saida->texto.contains(QStringLiteral("…")));
    EXPECT_FALSE(saida->texto.contains(QStringLiteral("FIMDATORTA")));
    // As outras colunas mostram ainda o que têm.
    EXPECT_EQ(saida->texto.count(QStringLiteral("2,0000")), 4);
    EXPECT_EQ(saida->texto.count(QStringLiteral("5,00")), 4);
}

TEST_F(RelatorioTeste, Relatorio_AmpulhetaVoltaComoQuemChamouDeixou)
{
    produto(QStringLiteral("1"), QStringLiteral("PAO"), Moeda::deInteiro(5), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_FALSE(Ampulheta::ligada());
    Ampulheta::liga();
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    EXPECT_TRUE(Ampulheta::ligada());
    Ampulheta::desliga();
}

TEST_F(RelatorioTeste, EscolheImpressora_GuardaTudoOQueODialogoEscolheuInclusiveOPdf)
{
    const QString arquivo = caminho(QStringLiteral("saida.pdf"));
    janelas.aoAbrir(QStringLiteral("QPrintDialog"), [&](QDialog &d) {
        // O que o usuário escolhe no diálogo fica na impressora dele.
        QPrinter *p = static_cast<QPrintDialog &>(d).printer();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(arquivo);
        p->setCopyCount(2);
        p->setColorMode(QPrinter::GrayScale);
        d.done(QDialog::Accepted);
    });
    EscolheImpressora(nullptr);
    QPrinter &p = ImpressoraDoPrograma();
    EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(p.outputFileName(), arquivo);
    EXPECT_EQ(p.copyCount(), 2);
    EXPECT_EQ(p.colorMode(), QPrinter::GrayScale);

    // O relatório mandado à impressora vai para o arquivo escolhido, sem passar por fila.
    DefineSaidaRelatorio(nullptr);
    filas.aceitando = false;
    ControleRelatorio c;
    EXPECT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt,
                                 Destino::Impressora)
                    .ok);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(filas.consultas.isEmpty());

    p.setOutputFileName(QString());
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setCopyCount(1);
    p.setColorMode(QPrinter::Color);
}

// O botão de imprimir da visualização manda o relatório à impressora: com a fila parada nada
// sai e a falha volta como a da impressão direta, em vez de sumir.
TEST_F(RelatorioTeste, Visualizacao_ImprimirComAFilaParadaFalhaComoAImpressao)
{
    produto(QStringLiteral("789"), QStringLiteral("PÃO"), Moeda::deInteiro(5), Moeda());
    DefineSaidaRelatorio(nullptr);
    const QPrinter &p = ImpressoraDoPrograma();
    ASSERT_TRUE(p.outputFileName().isEmpty());
    filas.aceitando = false;
    int impressos = 0;
    janelas.aoAbrir(QStringLiteral("QPrintPreviewDialog"), [&](QDialog &d) {
        auto *previa = d.findChild<QPrintPreviewWidget *>();
        ASSERT_NE(previa, nullptr);
        // A página da tela não passa pela fila; a impressão, sim.
        previa->updatePreview();
        EXPECT_TRUE(filas.consultas.isEmpty());
        previa->print();
        ++impressos;
        d.reject();
    });
    ControleRelatorio c;
    const ResultadoRelatorio r =
        ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt, Destino::Tela);
    EXPECT_EQ(impressos, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.impressora);
    EXPECT_EQ(filas.consultas, QStringList{p.printerName()});
}

// Um total que sairia da faixa dos valores recusa o relatório, em vez de mostrar outro número.
TEST_F(RelatorioTeste, Relatorio_TotalForaDaFaixaFalha)
{
    produto(QStringLiteral("789"), QStringLiteral("PÃO"), Moeda::deBruto(Moeda::MaximoBruto), Moeda());
    ControleRelatorio c;
    ASSERT_TRUE(ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt")).ok);
    produto(QStringLiteral("790"), QStringLiteral("BOLO"), Moeda::deInteiro(1), Moeda());
    const ResultadoRelatorio r = ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
}

// Os dados lidos até uma página danificada não saem como o relatório inteiro: a execução
// falha e o aviso nomeia o arquivo de dados.
TEST_F(RelatorioTeste, Relatorio_DadosLidosAteUmaPaginaDanificadaFalhamENomeiamOArquivo)
{
    danificaNoMeio(Arquivo::Rela14, QStringLiteral("INSERT INTO Rela14 (NOME) VALUES (?)"));
    ControleRelatorio c;
    const ResultadoRelatorio r = ImprimeRelatorio(c, Arquivo::Rela14, QStringLiteral("R22V.rpt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(AvisaFalhaRelatorio(r));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: Rela14.Mdb")});
    EXPECT_TRUE(saida->destinos.isEmpty());
}
