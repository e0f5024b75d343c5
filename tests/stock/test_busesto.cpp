/*
 * Tests the stock search window by clicking its buttons and reading its grid, its four totals and
 * the message boxes that the fixture records. Products go into the file before the window opens,
 * and answers to questions are queued before the click that asks them. Besides the normal
 * listings, totals and reports, the cases cover a missing file, a damaged page and a refused
 * delete, where the window must give a message and show no partial result. The last cases check
 * scrolling and column widths on long lists.
 */
#include "apoio_estoque.h"
#include "fixture.h"
#include "grade_teste.h"
#include "rotulos.h"

#include "common/tela.h"
#include "stock/busesto.h"
#include "stock/gradelista.h"

#include <QScrollBar>

#include "common/relatorio.h"

using Mensagens::Botoes;
using Mensagens::Icone;

namespace {

class JanelaBusca : public ProgramaTeste {
protected:
    void abre()
    {
        // Assigning destroys the window of an earlier call, so a test can open a second one.
        janela = std::make_unique<BUSESTO>();
        MostraAtiva(janela.get());
    }
    // Takes short codes such as "1"; the stored code is padded to thirteen digits,
    // "0000000000001". Without a cost A36 is left unset, which the totals test needs for its
    // product B.
    void produto(const QString &codigo, const QString &descricao, const char *estoque, const char *minimo,
                 std::optional<const char *> custo = {})
    {
        Produto p = UmProduto(codigo, descricao);
        p.A2 = QStringLiteral("B") + codigo;
        p.A6 = QStringLiteral("M");
        p.A35 = Valor(estoque);
        p.A24 = Valor(minimo);
        p.A21 = Valor("2");
        if (custo)
            p.A36 = Valor(*custo);
        Inclui(p);
    }
    // 'n' produtos "P0001".., um em cada três sem estoque.
    void produtosEmMassa(int n)
    {
        // Inserts the rows directly instead of going through IncluiProduto. A35 is zero whenever i
        // is a multiple of 3, so 3001 products give 1000 without stock.
        insereLinhas(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A8, A35, A24) VALUES (?, ?, ?, ?, 0)"), n,
                     [](int i) {
                         return QVariantList{CodigoNaLargura(i, 13), QString::number(i),
                                             QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')),
                                             ValorParaBanco(Valor(i % 3 == 0 ? "0" : "1"))};
                     });
    }
    QStringList listados() const
    {
        QStringList l;
        for (int r = 0; r < janela->grade->rowCount(); ++r)
            l << janela->grade->texto(r, 0).trimmed();
        // The descriptions are stored padded to a fixed width; trimming lets the cases compare
        // plain names, and a blank row shows up as an empty string.
        return l;
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so it does not outlive what the
        // fixture set up.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    std::unique_ptr<BUSESTO> janela;
};

}

TEST_F(JanelaBusca, Abertura_GradeVaziaTotaisZeroEListarTodos)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "1", "0");
    abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Busca Estoque"));
    EXPECT_EQ(janela->C1->currentText(), QStringLiteral("LISTAR TODOS"));
    EXPECT_EQ(janela->C1->count(), 3);
    EXPECT_EQ(janela->grade->rowCount(), 0);
    for (QLabel *l : {janela->TL1, janela->TL2, janela->TL3, janela->TL4})
        EXPECT_EQ(l->text(), QStringLiteral("0"));
    // Os títulos dos totais ("TOTAL PELO VALOR DE VENDA") aparecem inteiros.
    EXPECT_EQ(RotulosCortados(janela.get()), QStringList());
    QStringList menu;
    for (QAction *a : janela->menu->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Relatórios"), QStringLiteral("Volta")}));
}

TEST_F(JanelaBusca, Ver_OsTresTiposEDuasVezesSemRepetir)
{
    produto(QStringLiteral("1"), QStringLiteral("A MEIO"), "0,5", "0");
    produto(QStringLiteral("2"), QStringLiteral("B ZERO"), "0", "0");
    produto(QStringLiteral("3"), QStringLiteral("C NEGATIVO"), "-2", "1");
    produto(QStringLiteral("4"), QStringLiteral("D NO MINIMO"), "5", "5");
    abre();
    // Zero and negative both count as without stock, but 0,5 does not. Below the minimum is
    // strict: 5 against 5 stays out, -2 against 1 goes in. The text "LISTAR" matches no type and
    // must leave the grid empty, which also proves that the rows of the previous case are cleared.
    const struct {
        QString tipo;
        QStringList listados;
    } casos[] = {
        {QStringLiteral("LISTAR TODOS"),
         {QStringLiteral("A MEIO"), QStringLiteral("B ZERO"), QStringLiteral("C NEGATIVO"), QStringLiteral("D NO MINIMO")}},
        {QStringLiteral("LISTAR SEM ESTOQUE"), {QStringLiteral("B ZERO"), QStringLiteral("C NEGATIVO")}},
        {QStringLiteral("LISTAR ABAIXO DO MÍNIMO"), {QStringLiteral("C NEGATIVO")}},
        {QStringLiteral("LISTAR"), {}},
    };
    for (const auto &c : casos) {
        janela->C1->setEditText(c.tipo);
        Clica(janela->Command1);
        // The second click must replace the rows and not append them again.
        Clica(janela->Command1);
        EXPECT_EQ(listados(), c.listados) << c.tipo.toStdString();
    }
}

TEST_F(JanelaBusca, Ver_ColunasDaListagemEFaixas)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "1,25", "0,5");
    // Written with SQL so that all columns except the code and the description are null. Such
    // cells must appear empty and not as "0".
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('0000000000002', ?)"),
            {DescricaoEm29(QStringLiteral("B VAZIO"))});
    abre();
    Clica(janela->Command1);
    ASSERT_EQ(janela->grade->rowCount(), 2);
    EXPECT_EQ(janela->grade->texto(0, 0), DescricaoEm29(QStringLiteral("A")));
    EXPECT_EQ(janela->grade->texto(0, 1), QStringLiteral("M"));
    EXPECT_EQ(janela->grade->texto(0, 2), QStringLiteral("1,25"));
    EXPECT_EQ(janela->grade->texto(0, 3), QStringLiteral("B1"));
    // The price is padded to two decimals, while the quantities in the columns around it keep only
    // the decimals they have: "1,25" and "0,5".
    EXPECT_EQ(janela->grade->texto(0, 4), QStringLiteral("2,00"));
    EXPECT_EQ(janela->grade->texto(0, 5), QStringLiteral("0,5"));
    for (int c = 1; c < 6; ++c)
        EXPECT_EQ(janela->grade->texto(1, c), QString()) << c;
    EXPECT_FALSE(janela->grade->corDaLinha(0).has_value());
    EXPECT_EQ(janela->grade->corDaLinha(1), CorVB(0xFFFF00));
    EXPECT_EQ(janela->grade->headerData(5, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Est. Mínimo"));
}

TEST_F(JanelaBusca, AtualizarSaldos_MostraOsQuatroTotais)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "0,5", "0", "4");
    produto(QStringLiteral("2"), QStringLiteral("B"), "3", "0");   // sem custo
    produto(QStringLiteral("3"), QStringLiteral("C"), "-2", "0", "10");
    abre();
    Clica(janela->Command2);
    // Only positive stock counts: 0,5 + 3 = 3,5, and the -2 is left out. At cost that is 0,5 x 4 =
    // 2,00, as B has no cost and adds nothing. At the price of 2 it is 3,5 x 2 = 7,00, and the
    // last total is the difference, 5,00.
    EXPECT_EQ(janela->TL1->text(), QStringLiteral("3,5"));
    EXPECT_EQ(janela->TL2->text(), QStringLiteral("2,00"));
    EXPECT_EQ(janela->TL3->text(), QStringLiteral("7,00"));
    EXPECT_EQ(janela->TL4->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaBusca, AtualizarSaldos_ArquivoQueFaltaENomeado)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "0,5", "0", "4");
    abre();
    const QString arquivo = caminho(QString::fromLatin1(Arquivo::Esto));
    // The file is removed with the window already open, so the failure happens during the click
    // and not while opening.
    ASSERT_TRUE(QFile::remove(arquivo));
    Clica(janela->Command2);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb")});
    // SQLite creates a missing database by default when it opens it. The file must still be
    // absent, or the next attempt would find an empty stock instead of an error.
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Uma página zerada no meio da tabela de produtos: "< Ver" e "ATUALIZAR SALDOS" nomeiam
// esto.mdb; a lista não tem linha em branco e os saldos somados pela metade não ficam.
TEST_F(JanelaBusca, PaginaZerada_NomeiaOArquivoSemLinhasEmBrancoNemSaldosPelaMetade)
{
    produtosEmMassa(3001);
    zeraPagina(Arquivo::Esto, QStringLiteral("esto"));
    abre();
    const QString nomeado = QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb");
    Clica(janela->Command1);
    // Going to the end makes the grid show rows far beyond the first ones, so trouble met only
    // while scrolling is covered too. The click and the scroll together may give just one message.
    janela->Grid1->verticalScrollBar()->setValue(janela->Grid1->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos(), QStringList{nomeado});
    EXPECT_FALSE(listados().contains(QString()));

    // Forgets the message of the listing, so the next check counts only what the totals button
    // shows.
    caixas.caixas.clear();
    Clica(janela->Command2);
    EXPECT_EQ(caixas.textos(), QStringList{nomeado});
    // After a failure the totals are blank. "0" would be wrong here, since that is what an empty
    // file shows.
    for (QLabel *l : {janela->TL1, janela->TL2, janela->TL3, janela->TL4})
        EXPECT_EQ(l->text(), QString());
}

TEST_F(JanelaBusca, AtualizarSaldos_ArquivoVazioFicaZero)
{
    abre();
    Clica(janela->Command2);
    for (QLabel *l : {janela->TL1, janela->TL2, janela->TL3, janela->TL4})
        EXPECT_EQ(l->text(), QStringLiteral("0"));
}

TEST_F(JanelaBusca, EmMassa_NaoNaSegundaPerguntaNaoMudaNada)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "5", "0");
    abre();
    // Each queued answer serves one question, in order. Yes then No stops at the second question,
    // and the last click gets No at once and asks only the first; that makes five questions in
    // all.
    caixas.responderSim();
    caixas.responderNao();
    Clica(janela->Command3);
    caixas.responderSim();
    caixas.responderNao();
    Clica(janela->Command4);
    caixas.responderNao();
    Clica(janela->Command4);
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Confirma exclusão de todos os produtos cadastrados?"),
                                            QStringLiteral("Tem certeza que vai apagar todos os produtos?"),
                                            QStringLiteral("Confirma alteração no estoque para todos os produtos?"),
                                            QStringLiteral("Tem certeza que vai alterar o estoque de todos os produtos?"),
                                            QStringLiteral("Confirma alteração no estoque para todos os produtos?")}));
    for (const auto &c : caixas.caixas) {
        EXPECT_EQ(c.icone, Icone::Pergunta);
        EXPECT_EQ(c.botoes, Botoes::SimNao);
        EXPECT_EQ(c.titulo, QStringLiteral("Orvik"));
    }
    EXPECT_EQ(ContaEsto(), 1);
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto.A35, Valor("5"));
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaBusca, ApagarTodos_SimDuasVezesApagaEFecha)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "5", "0");
    produto(QStringLiteral("2"), QStringLiteral("B"), "5", "0");
    abre();
    caixas.responderSim();
    caixas.responderSim();
    Clica(janela->Command3);
    EXPECT_EQ(ContaEsto(), 0);
    // Two questions and the final notice. The notice has only an Ok button, so no third answer is
    // queued.
    ASSERT_EQ(caixas.caixas.size(), 3);
    EXPECT_EQ(caixas.caixas[2].texto, QStringLiteral("Operação realizada."));
    EXPECT_EQ(caixas.caixas[2].icone, Icone::Nenhum);
    EXPECT_EQ(caixas.caixas[2].botoes, Botoes::Ok);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaBusca, ZeraEstoque_SimDuasVezesZeraEFecha)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "5", "1");
    // A negative stock must become zero as well, which is why both rows are counted below.
    produto(QStringLiteral("2"), QStringLiteral("B"), "-3", "0");
    abre();
    caixas.responderSim();
    caixas.responderSim();
    Clica(janela->Command4);
    EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT count(*) FROM esto WHERE A35 = 0")).toInt(), 2);
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Operação realizada."));
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaBusca, ApagarTodos_FalhaAvisaENaoApaga)
{
    produto(QStringLiteral("1"), QStringLiteral("A"), "5", "0");
    // The trigger makes SQLite abort any delete on the table, so the failure comes from the
    // statement itself after both confirmations. The product must still be there and the window
    // must stay open.
    Executa(Arquivo::Esto, QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON esto BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    abre();
    caixas.responderSim();
    caixas.responderSim();
    Clica(janela->Command3);
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Operação não realizada."));
    EXPECT_EQ(ContaEsto(), 1);
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaBusca, Volta_FechaPeloBotaoEPeloMenu)
{
    abre();
    // Escape must not close this window; only the button and the menu item do.
    Tecla(janela.get(), Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
    Clica(janela->Command5);
    EXPECT_FALSE(janela->isVisible());
    abre();
    janela->asdas->trigger();
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaBusca, Relatorios_ImprimeOTipoEscolhidoNaVisualizacao)
{
    // Stands in for the real report output and records what each delivery asked for. Returning
    // true tells the caller that the delivery succeeded.
    struct Saida : SaidaRelatorio {
        bool entrega(const RelatorioMontado &r, Destino d) override
        {
            linhas << r.linhas;
            destinos << d;
            titulos << r.titulo;
            return true;
        }
        QList<int> linhas;
        QList<Destino> destinos;
        QStringList titulos;
    } saida;
    // Registers the address of a local object, so it must be cleared at the end of the test,
    // before that object is destroyed.
    DefineSaidaRelatorio(&saida);
    InstalaModelos();
    produto(QStringLiteral("1"), QStringLiteral("PÃO"), "5", "1");
    produto(QStringLiteral("2"), QStringLiteral("BOLO"), "0", "1");
    produto(QStringLiteral("3"), QStringLiteral("TORTA"), "2", "3");
    abre();
    // With stock and minimum of 5/1, 0/1 and 2/3, only BOLO is without stock, while BOLO and TORTA
    // are both below the minimum.
    const QList<QPair<QString, int>> casos = {{QStringLiteral("LISTAR TODOS"), 3},
                                              {QStringLiteral("LISTAR SEM ESTOQUE"), 1},
                                              {QStringLiteral("LISTAR ABAIXO DO MÍNIMO"), 2}};
    for (const auto &[tipo, linhas] : casos) {
        janela->C1->setCurrentText(tipo);
        janela->Command7->click();
        EXPECT_EQ(saida.linhas.last(), linhas) << tipo.toStdString();
    }
    EXPECT_EQ(saida.destinos, (QList<Destino>{Destino::Tela, Destino::Tela, Destino::Tela}));
    // O título diz a listagem escolhida.
    EXPECT_EQ(saida.titulos, (QStringList{QStringLiteral("RELAÇÃO DE PRODUTOS EM ESTOQUE - TODOS"),
                                          QStringLiteral("RELAÇÃO DE PRODUTOS EM ESTOQUE - SEM ESTOQUE"),
                                          QStringLiteral("RELAÇÃO DE PRODUTOS EM ESTOQUE - ABAIXO DO MÍNIMO")}));
    DefineSaidaRelatorio(nullptr);
}

// Uma listagem nova abre na primeira linha, não na rolagem da listagem anterior; Ctrl+End e
// End vão à última linha da lista inteira, Home e Ctrl+Home voltam à primeira.
TEST_F(JanelaBusca, Ver_ListagemNovaAbreNaPrimeiraLinhaEEndAlcancaAUltima)
{
    produtosEmMassa(3001);
    abre();
    janela->C1->setEditText(QStringLiteral("LISTAR SEM ESTOQUE"));
    Clica(janela->Command1);
    // The multiples of 3 up to 3001. This list must be long enough to scroll, and the next one
    // must have a different length.
    ASSERT_EQ(janela->grade->rowCount(), 1000);
    QApplication::processEvents();
    janela->Grid1->verticalScrollBar()->setValue(janela->Grid1->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // Proves that the view really is far down. Without it, the check that the new listing opens at
    // row 0 would pass even if the scroll position were never reset.
    ASSERT_GT(janela->Grid1->rowAt(0), 900);

    janela->C1->setEditText(QStringLiteral("LISTAR TODOS"));
    Clica(janela->Command1);
    QApplication::processEvents();
    ASSERT_EQ(janela->grade->rowCount(), 3001);
    EXPECT_EQ(janela->Grid1->rowAt(0), 0);
    EXPECT_EQ(janela->grade->texto(janela->Grid1->rowAt(0), 0), QStringLiteral("P0001"));

    // End and Home alternate, so each key has to move the selection from one end of the list to
    // the other; a key that did nothing would fail.
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int linha;
    } casos[] = {
        {Qt::Key_End, Qt::ControlModifier, 3000},
        {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_End, Qt::NoModifier, 3000},
        {Qt::Key_Home, Qt::NoModifier, 0},
    };
    janela->Grid1->setFocus();
    janela->Grid1->setCurrentIndex(janela->grade->index(0, 0));
    for (const auto &c : casos) {
        QKeyEvent k(QEvent::KeyPress, c.tecla, c.modificadores);
        QApplication::sendEvent(janela->Grid1, &k);
        QApplication::processEvents();
        EXPECT_EQ(janela->Grid1->currentIndex().row(), c.linha) << c.tecla << " " << c.modificadores;
        // Being current is not enough: the row must also have been scrolled into view.
        EXPECT_TRUE(janela->Grid1->viewport()->rect().contains(
            janela->Grid1->visualRect(janela->Grid1->currentIndex()).center()))
            << c.tecla;
    }
    EXPECT_EQ(janela->grade->texto(3000, 0), QStringLiteral("P3001"));
}

// Na janela do tamanho desenhado todas as colunas se veem inteiras, "Est. Mínimo" também,
// com a barra de rolagem vertical de uma lista longa.
TEST_F(JanelaBusca, ColunasAVistaComListaLonga)
{
    // The wide numbers, such as 1234567,5, press on the column widths, and forty rows are enough
    // to bring up the vertical bar.
    for (int i = 0; i < 40; ++i)
        produto(QString::number(1000000 + i), QStringLiteral("PRODUTO %1").arg(i), "1500", "1234567,5");
    abre();
    janela->Command1->click();
    ASSERT_EQ(janela->grade->rowCount(), 40);
    // Forces the layout now, so the widths and the scroll bar are settled before they are
    // measured.
    janela->Grid1->doItemsLayout();
    QApplication::processEvents();
    // The bar takes width away from the columns, so the check that follows means something only
    // while it is visible.
    EXPECT_TRUE(janela->Grid1->verticalScrollBar()->isVisible());
    EXPECT_EQ(ColunasCortadas(janela->Grid1, 0), QStringList());
}

// Uma linha que a rolagem traz à vista, com um número mais largo que os do começo da lista,
// também se vê inteira.
TEST_F(JanelaBusca, ColunasAVistaDepoisDeRolar)
{
    for (int i = 0; i < 39; ++i)
        produto(QString::number(1000000 + i), QStringLiteral("PRODUTO %1").arg(i), "1", "1");
    // The only product with wide numbers. Widths fitted just to the "1" of the other rows would
    // cut it.
    produto(QStringLiteral("1000039"), QStringLiteral("PRODUTO 39"), "999999,999", "999999,999");
    abre();
    janela->Command1->click();
    ASSERT_EQ(janela->grade->rowCount(), 40);
    janela->Grid1->doItemsLayout();
    QApplication::processEvents();
    janela->Grid1->scrollToBottom();
    QApplication::processEvents();
    // Confirms that the scroll moved the view; otherwise the final check would only measure the
    // first rows again.
    ASSERT_NE(janela->Grid1->rowAt(0), 0);
    EXPECT_EQ(ColunasCortadas(janela->Grid1, 0), QStringList());
}
