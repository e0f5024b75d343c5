/*
 * Drives the sale window CUPOM with key presses, typed text and double clicks, and checks the
 * resulting grid, focus, totals, printed bytes and message boxes. The fixture records print jobs,
 * boxes and opened dialogs; answers and dialog handlers have to be queued before the key that
 * leads to them. Test and window share one VendaAtual, venda, so a test can read the sale
 * directly, or change it and announce the change. Products and settings usually go into the data
 * files first, then abre() creates the window. Grid rows run from the newest launched line down.
 */
#include "janela_venda_teste.h"
#include "rotulos.h"
#include "grade_teste.h"
#include "teclado.h"

#include "closing/fecha.h"
#include "common/figura.h"
#include "common/formatos.h"
#include "common/tela.h"
#include "sale/cartoes.h"

#include <QColorDialog>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableView>

namespace {
// Neither byte is zero, so the QByteArray built from the literal keeps both. Linha puts them in
// front of a line and ends it with CR LF, which lets whole jobs be compared byte for byte.
const QByteArray EscSi("\x1b\x0f");
QByteArray Linha(const QByteArray &conteudo) { return EscSi + conteudo + "\r\n"; }

// Shop name, date and time are literals, so the comparison holds only while the fixture supplies
// the same receipt data and clock. Lines that look blank still contain spaces, and these count.
QByteArray Cabecalho()
{
    return Linha(" ") + Linha("    PADARIA") + Linha("    ") + Linha("    ") + Linha("    ")
        + Linha("     Data: 05/03/2024 Hora: 10:30:00") + Linha("    ")
        + Linha("    Item  Produto    Qtda   Vlr.Unit.  Sub Total") + Linha("  ");
}

// Sends press, release, double click and release, the sequence a real double click produces,
// straight to the viewport, where an item view receives its mouse events. It aims at column 2
// because that one is visible; a hidden column has no area to click. The final processEvents lets
// queued work finish before the caller looks at the grid.
void DuploClique(QTableWidget *grade, int linha)
{
    const QPoint p = grade->visualRect(grade->model()->index(linha, 2)).center();
    QWidget *v = grade->viewport();
    const QPointF global = v->mapToGlobal(QPointF(p));
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseButtonRelease}) {
        // On a release, button() still names the left button, but the set of buttons held down is
        // already empty.
        QMouseEvent ev(t, QPointF(p), global, Qt::LeftButton,
                       t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &ev);
    }
    QApplication::processEvents();
}

}

TEST_F(JanelaVenda, CarregaAsConfiguracoesEAVendaVazia)
{
    {
        Banco b = AbreArquivo(Arquivo::P1x);
        // Stored before abre() because the window takes its colour when it opens. 255 comes out as
        // QColor(255, 0, 0), so red is the lowest byte of the stored number.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE c1 SET C1 = 255")));
    }
    abre();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Talvesa - Padaria"));
    EXPECT_EQ(controle<QLabel>("NOME")->text(), QStringLiteral("PADARIA"));
    EXPECT_EQ(janela->centralWidget()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(A3()->text(), QStringLiteral("1,000"));
    EXPECT_FALSE(A5()->isEnabled());
    EXPECT_FALSE(Combo1()->isEnabled());
    EXPECT_EQ(Combo1()->currentText(), QStringLiteral("Cx1"));
    // An untouched sale shows an empty total, not 0,00. F6 depends on that difference.
    EXPECT_EQ(controle<QLabel>("A6")->text(), QString());
    EXPECT_EQ(controle<QLabel>("item")->text(), QStringLiteral("0"));
    EXPECT_EQ(Grid1()->rowCount(), 0);
    ASSERT_EQ(Grid1()->columnCount(), 7);
    EXPECT_EQ(Grid1()->horizontalHeaderItem(4)->text(), QStringLiteral("Sub.Total"));
    // Columns 5 and 6 hold the internal code and the product code of a line; the cashier does not
    // see them, but the tests read them through celula.
    EXPECT_TRUE(Grid1()->isColumnHidden(5));
    EXPECT_TRUE(Grid1()->isColumnHidden(6));
    EXPECT_EQ(Grid1()->columnWidth(2), Twips(4300));
    EXPECT_EQ(venda.config.Text9, QStringLiteral("MATRICIAL"));
    EXPECT_EQ(venda.imper, QStringLiteral("1"));
    EXPECT_EQ(venda.A4, QStringLiteral("0000"));
}

TEST_F(JanelaVenda, MenuComAsLegendasDoPrograma)
{
    abre();
    QStringList barra;
    for (QAction *a : janela->menuBar()->actions())
        barra << a->text();
    // text() returns a caption with its padding spaces and with the & that marks the shortcut
    // letter, so both are part of the comparison, as is the order.
    EXPECT_EQ(barra, QStringList({QStringLiteral("|  &Retaguarda "), QStringLiteral("|   Terminais   "),
                                  QStringLiteral("|    Ajuda  "), QStringLiteral("|  &Saída   |")}));
    QStringList reta;
    // Submenus are reached by position, so this is the expected menu only if the check of the bar
    // above holds.
    for (QAction *a : janela->menuBar()->actions().at(0)->menu()->actions())
        reta << a->text();
    EXPECT_EQ(reta, QStringList({QStringLiteral("01 - Mapa"), QStringLiteral("02 - Clientes"),
                                 QStringLiteral("03 - Fornecedores"), QStringLiteral("04 - Estoque/Produtos"),
                                 QStringLiteral("05 - Caixa"), QStringLiteral("06 - Contas"), QStringLiteral("07 - Senhas"),
                                 QStringLiteral("08 - Backup"), QStringLiteral("09 - Dados do cupom não fiscal"),
                                 QStringLiteral("10 - Reparar"), QStringLiteral("13 - Altera a cor do fundo"),
                                 QStringLiteral("14 - Cadastro de Cartões de Atendimento")}));
    QStringList ajuda;
    for (QAction *a : janela->menuBar()->actions().at(2)->menu()->actions())
        ajuda << a->text();
    EXPECT_EQ(ajuda, QStringList({QStringLiteral("01- Manual"), QStringLiteral("02- Vídeo aulas"),
                                  QStringLiteral("03- Atendimento")}));
}

TEST_F(JanelaVenda, LancamentoComImpressaoACadaLancamento)
{
    // Follows a sale printed as it is typed: the first code prints a header job and an item job,
    // later codes one job each. imper goes from 1 to 2 with the first item, and after F3 the next
    // code prints a header again.
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PÃO"), Reais(1250));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("100"), QStringLiteral("BOLO"), Reais(10000));
    imprimeACadaLancamento();
    abre();

    digitaEEnter(A3(), QStringLiteral("2"));
    // Enter rewrites the quantity with three decimals and moves on to the code.
    EXPECT_EQ(A3()->text(), QStringLiteral("2,000"));
    EXPECT_TRUE(CD()->hasFocus());
    lanca(QStringLiteral("789"));
    ASSERT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), QStringLiteral("0001"));
    EXPECT_EQ(celula(0, 1), QStringLiteral("2,000"));
    EXPECT_EQ(celula(0, 2), QStringLiteral("PÃO"));
    EXPECT_EQ(celula(0, 3), QStringLiteral("12,50"));
    // 2 × 12,50 = 25,00.
    EXPECT_EQ(celula(0, 4), QStringLiteral("25,00"));
    EXPECT_EQ(celula(0, 5), QStringLiteral("0000000000001"));
    EXPECT_EQ(celula(0, 6), QStringLiteral("789"));
    EXPECT_EQ(controle<QLabel>("A6")->text(), QStringLiteral("25,00"));
    EXPECT_EQ(CD()->text(), QString());
    EXPECT_TRUE(CD()->hasFocus());
    // A typed quantity serves one launch and then returns to 1,000.
    EXPECT_EQ(A3()->text(), QStringLiteral("1,000"));
    EXPECT_EQ(venda.imper, QStringLiteral("2"));
    ASSERT_EQ(impressora.trabalhos.size(), 2);
    EXPECT_EQ(impressora.trabalhos[0], Cabecalho());
    // The job is single-byte text: 0xC3 is Ã in Latin-1, and the hex escape ends there because O
    // is not a hex digit. The paper shows the quantity as 2,00 although the grid shows 2,000.
    EXPECT_EQ(impressora.trabalhos[1],
              Linha("    0001-P\xC3O") + Linha("    12,50  x  2,00" + QByteArray(14, ' ') + "25,00"));

    lanca(QStringLiteral("100"));
    ASSERT_EQ(Grid1()->rowCount(), 2);
    EXPECT_EQ(celula(0, 0), QStringLiteral("0002"));
    // A quantity left untouched appears in the grid as 1, while a typed one keeps its formatted
    // 2,000.
    EXPECT_EQ(celula(0, 1), QStringLiteral("1"));
    EXPECT_EQ(celula(1, 0), QStringLiteral("0001"));
    EXPECT_EQ(controle<QLabel>("A6")->text(), QStringLiteral("125,00"));
    // This label sums quantities, 2 + 1, and does not count lines.
    EXPECT_EQ(controle<QLabel>("item")->text(), QStringLiteral("3"));
    ASSERT_EQ(impressora.trabalhos.size(), 3);
    EXPECT_EQ(impressora.trabalhos[2], Linha("    0002-BOLO") + Linha("    100,00  x 1,00" + QByteArray(14, ' ') + "100,00"));

    // Nova venda: o primeiro código imprime outro cabeçalho.
    caixas.responderSim();
    tecla(Qt::Key_F3);
    lanca(QStringLiteral("100"));
    ASSERT_EQ(impressora.trabalhos.size(), 5);
    EXPECT_EQ(impressora.trabalhos[3], Cabecalho());
    EXPECT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), QStringLiteral("0001"));
}

TEST_F(JanelaVenda, ImpressoraQueFalhaNaoImpedeAVenda)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PAO"), Reais(100));
    imprimeACadaLancamento();
    // The failure is switched on before anything is printed, so the header job fails as well.
    // imper still advances to 2, as it does after a successful header, and the cashier gets no
    // message.
    impressora.falhar = true;
    abre();
    lanca(QStringLiteral("789"));
    lanca(QStringLiteral("789"));
    EXPECT_EQ(Grid1()->rowCount(), 2);
    EXPECT_EQ(venda.A6, QStringLiteral("2,00"));
    EXPECT_EQ(venda.imper, QStringLiteral("2"));
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaVenda, CodigoVazioNaoFazNadaEEnterFicaNaCaixa)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("UM"), Reais(100));
    imprimeACadaLancamento();
    abre();
    lanca(QString());
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    EXPECT_EQ(venda.imper, QStringLiteral("1"));
    // O código lido a seguir vai à caixa, não à grade.
    ASSERT_TRUE(CD()->hasFocus());
    // The text goes to whichever widget has the focus, as with a bar code reader, so the test
    // would fail if the empty Enter had moved the focus to the grid.
    Digita(QApplication::focusWidget(), QStringLiteral("11"));
    tecla(Qt::Key_Return, nullptr, QStringLiteral("\r"));
    ASSERT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(celula(0, 2), QStringLiteral("UM"));
}

TEST_F(JanelaVenda, EtiquetaDeBalanca)
{
    InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("2000123"), QStringLiteral("QUEIJO"), Reais(5000));
    imprimeACadaLancamento();
    abre();
    // The first seven digits, 2000123, find the product, the next five, 01234, give the quantity
    // 1,234, and the last digit plays no part. The subtotal is 1,234 × 50,00 = 61,70.
    lanca(QStringLiteral("2000123012345"));
    ASSERT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(celula(0, 1), QStringLiteral("1,234"));
    EXPECT_EQ(celula(0, 4), QStringLiteral("61,70"));
    EXPECT_EQ(celula(0, 5), QStringLiteral("0000000000005"));

    // Prefixo desconhecido: a caixa se limpa, sem pergunta e sem linha.
    lanca(QStringLiteral("2999999012345"));
    EXPECT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(CD()->text(), QString());
    EXPECT_TRUE(CD()->hasFocus());
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaVenda, SemCadastroRespondidoNaoGuardaCodigoQuantidadeEPrecoManual)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PAO"), Reais(100));
    abre();
    // Prepares what the refusal below has to preserve: the quantity 3 and a manual price of 5,00.
    // Enter on the price locks the field again, but the price stays pending for the next product.
    digitaEEnter(A3(), QStringLiteral("3"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(A5()->hasFocus());
    digitaEEnter(A5(), QStringLiteral("5"));
    EXPECT_FALSE(A5()->isEnabled());
    EXPECT_TRUE(CD()->hasFocus());

    caixas.responderNao();
    lanca(QStringLiteral("4242"));
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Produto sem cadastro, deseja lançar o mesmo?"));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_EQ(CD()->text(), QStringLiteral("4242"));
    EXPECT_TRUE(CD()->hasFocus());
    // The refused code stays selected, so the next one typed or scanned replaces it.
    EXPECT_EQ(CD()->selectedText(), QStringLiteral("4242"));
    EXPECT_EQ(A3()->text(), QStringLiteral("3,000"));

    // O preço manual ainda vale para o próximo código.
    CD()->setText(QStringLiteral("789"));
    tecla(Qt::Key_Return, CD());
    ASSERT_EQ(Grid1()->rowCount(), 1);
    // The manual price replaces the registered 1,00, giving 3 × 5,00 = 15,00.
    EXPECT_EQ(celula(0, 3), QStringLiteral("5,00"));
    EXPECT_EQ(celula(0, 4), QStringLiteral("15,00"));
}

TEST_F(JanelaVenda, SemCadastroComPrecoNaJanelaDoProduto)
{
    abre();
    digitaEEnter(A3(), QStringLiteral("4"));
    caixas.responderSim();
    // The handler has to be registered before lanca, which leads to the question and then to this
    // dialog. It types 2,5 and expects the line to show 2,50.
    janelas.aoAbrir(QStringLiteral("cupom1"), [](QDialog &d) {
        auto *preco = d.findChild<QLineEdit *>(QStringLiteral("A5"));
        ASSERT_NE(preco, nullptr);
        EXPECT_EQ(preco->text(), QStringLiteral("0,00"));
        preco->setText(QStringLiteral("2,5"));
        tecla(Qt::Key_Return, preco);
    });
    lanca(QStringLiteral("4242"));
    ativa();
    ASSERT_EQ(Grid1()->rowCount(), 1);
    // The quantity 4 typed earlier is not used: a product without registration enters with 1,000,
    // so its subtotal equals the price. The typed code goes to the internal code column and the
    // product code column stays empty.
    EXPECT_EQ(celula(0, 1), QStringLiteral("1,000"));
    EXPECT_EQ(celula(0, 2), QStringLiteral("Produto não cadastrado"));
    EXPECT_EQ(celula(0, 3), QStringLiteral("2,50"));
    EXPECT_EQ(celula(0, 4), QStringLiteral("2,50"));
    EXPECT_EQ(celula(0, 5), QStringLiteral("4242"));
    EXPECT_EQ(celula(0, 6), QString());
    EXPECT_EQ(venda.A6, QStringLiteral("2,50"));
}

TEST_F(JanelaVenda, SemCadastroFechadoSemPrecoNaoLanca)
{
    abre();
    // Cancelling the dialog and pressing Enter on an empty price are two ways to leave without a
    // price, and both must end with no line and the code still in its field.
    const std::function<void(QDialog &)> fechamentos[] = {
        [](QDialog &d) { d.reject(); },   // barra de título ou Esc
        [](QDialog &d) {
            auto *preco = d.findChild<QLineEdit *>(QStringLiteral("A5"));
            preco->setText(QString());
            tecla(Qt::Key_Return, preco);
        },
    };
    for (const auto &fecha : fechamentos) {
        caixas.responderSim();
        janelas.aoAbrir(QStringLiteral("cupom1"), fecha);
        lanca(QStringLiteral("4242"));
        ativa();
        EXPECT_EQ(Grid1()->rowCount(), 0);
        EXPECT_EQ(CD()->text(), QStringLiteral("4242"));
        // The total is still empty rather than 0,00, so the sale counts as not started.
        EXPECT_EQ(venda.A6, QString());
    }
    // Two openings confirm that both rounds really went through the dialog.
    EXPECT_EQ(janelas.abertas.size(), 2);
}

TEST_F(JanelaVenda, ArquivoDeProdutosIlegivelAvisaENaoOferecePreco)
{
    abre();
    // Damaged after abre(), so the window opens normally and the problem appears at the product
    // lookup. A failed read must not pass for an unregistered product, or the cashier would be
    // asked to sell it at a typed price.
    danifica(Arquivo::Esto);
    lanca(QStringLiteral("789"));
    EXPECT_EQ(caixas.textos(), QStringList({QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb")}));
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_EQ(CD()->text(), QStringLiteral("789"));
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

TEST_F(JanelaVenda, PalavraDoSupervisorDestravaOCaixa)
{
    escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=Chefe1\n"));
    imprimeACadaLancamento();
    abre();
    // The supervisor word is typed into the code field like any product code. It has to be
    // recognised before it can count as an unregistered product: no line, no print and no question
    // may follow.
    lanca(QStringLiteral("Chefe1"));
    EXPECT_TRUE(Combo1()->isEnabled());
    EXPECT_TRUE(Combo1()->hasFocus());
    EXPECT_EQ(CD()->text(), QString());
    // With no undo step left, the word cannot be brought back into the field after it was cleared.
    EXPECT_FALSE(CD()->isUndoAvailable());
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    EXPECT_TRUE(caixas.caixas.isEmpty());

    // Setas escolhem; Enter trava o caixa e segue para o código.
    tecla(Qt::Key_Down, Combo1());
    tecla(Qt::Key_Down, Combo1());
    tecla(Qt::Key_Return, Combo1(), QStringLiteral("\r"));
    EXPECT_FALSE(Combo1()->isEnabled());
    // Two presses of Down from Cx1 reach Cx3, and after Enter the sale holds that choice.
    EXPECT_EQ(venda.Combo1, QStringLiteral("Cx3"));
    EXPECT_TRUE(CD()->hasFocus());

    // Outra grafia é um código comum.
    caixas.responderNao();
    lanca(QStringLiteral("chefe1"));
    EXPECT_EQ(caixas.textos(), QStringList({QStringLiteral("Produto sem cadastro, deseja lançar o mesmo?")}));
    EXPECT_FALSE(Combo1()->isEnabled());
}

TEST_F(JanelaVenda, QuantidadeQueNaoENumeroNaoSaiDaCaixa)
{
    abre();
    // One text is not a number and the other is negative. Both keep the focus and stay selected,
    // so retyping replaces them. The recorded boxes are cleared in each round because exactly one
    // is expected.
    for (const QString &errada : {QStringLiteral("1,5x"), QStringLiteral("-1")}) {
        caixas.caixas.clear();
        digitaEEnter(A3(), errada);
        EXPECT_TRUE(A3()->hasFocus());
        EXPECT_EQ(A3()->text(), errada);
        EXPECT_EQ(A3()->selectedText(), errada);
        ASSERT_EQ(caixas.caixas.size(), 1) << "diz por quê";
        EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Quantidade inválida. Campo [Quantidade]: ") + errada);
        EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    }
    digitaEEnter(A3(), QStringLiteral("1"));
    EXPECT_EQ(A3()->text(), QStringLiteral("1,000"));
    EXPECT_TRUE(CD()->hasFocus());
}

TEST_F(JanelaVenda, RemocaoPorDuploCliqueGuardaANumeracao)
{
    // The prices 1,00, 2,00 and 4,00 make the totals tell which line is gone: removing item 0002
    // leaves 5,00.
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("UM"), Reais(100));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("12"), QStringLiteral("DOIS"), Reais(200));
    InsereProduto(QStringLiteral("0000000000003"), QStringLiteral("13"), QStringLiteral("TRÊS"), Reais(400));
    imprimeACadaLancamento();
    abre();
    for (const char *c : {"11", "12", "13"})
        lanca(QString::fromLatin1(c));
    ASSERT_EQ(Grid1()->rowCount(), 3);
    // Clearing the jobs makes the indexes below count from the first removal, not from the header
    // and the three items.
    impressora.trabalhos.clear();

    // Não confirmado: nada muda, e o foco volta ao código.
    caixas.responderNao();
    // With three lines and the newest on top, row 1 is item 0002.
    DuploClique(Grid1(), 1);
    EXPECT_EQ(caixas.textos(), QStringList({QStringLiteral("Confirma exclusão do item nº 0002")}));
    EXPECT_EQ(Grid1()->rowCount(), 3);
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    EXPECT_TRUE(CD()->hasFocus());

    caixas.responderSim();
    DuploClique(Grid1(), 1);
    ASSERT_EQ(Grid1()->rowCount(), 2);
    // The remaining lines keep their numbers, so a gap is left where 0002 was and the printed
    // receipt still matches the screen.
    EXPECT_EQ(celula(0, 0), QStringLiteral("0003"));
    EXPECT_EQ(celula(1, 0), QStringLiteral("0001"));
    EXPECT_EQ(venda.A6, QStringLiteral("5,00"));
    EXPECT_EQ(A5()->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(CD()->hasFocus());
    ASSERT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_EQ(impressora.trabalhos[0], Linha("      REMOVIDO: DOIS") + Linha("      (-) 2,00"));

    caixas.responderSim();
    // Row 0 is clicked twice on purpose: the first removal takes item 0003, and item 0001 then
    // moves up into its place.
    DuploClique(Grid1(), 0);
    caixas.responderSim();
    DuploClique(Grid1(), 0);
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_TRUE(CD()->hasFocus()) << "também depois da única linha";
    // After removals the total reads 0,00, unlike the empty text of a fresh sale, and this is why
    // F6 still opens the closing window below.
    EXPECT_EQ(controle<QLabel>("A6")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(controle<QLabel>("item")->text(), QStringLiteral("0"));
    ASSERT_EQ(impressora.trabalhos.size(), 3);
    EXPECT_EQ(impressora.trabalhos[1], Linha("      REMOVIDO: TR\xCAS") + Linha("      (-) 4,00"));

    // A venda sem linhas mas com total "0,00" ainda fecha, e o próximo item é o 0004.
    QString valorNoFechamento;
    janelas.aoAbrir(QStringLiteral("fecha"), [&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fechamento"));
        // The handler is tied to the window named fecha, which is what makes the cast from QDialog
        // to that class valid. The text is copied out and checked after the key has been handled.
        valorNoFechamento = static_cast<fecha &>(d).VC->text();
    });
    tecla(Qt::Key_F6);
    ativa();
    EXPECT_EQ(valorNoFechamento, QStringLiteral("0,00"));
    lanca(QStringLiteral("11"));
    EXPECT_EQ(celula(0, 0), QStringLiteral("0004"));
}

TEST_F(JanelaVenda, F6SemTotalNaoFazNadaEComCodigoPendenteLancaAntes)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("UM"), Reais(150));
    abre();
    // Nothing was launched, so the total is empty and F6 opens no window.
    tecla(Qt::Key_F6);
    EXPECT_TRUE(janelas.abertas.isEmpty());

    QString valorNoFechamento;
    janelas.aoAbrir(QStringLiteral("fecha"),
                    [&](QDialog &d) { valorNoFechamento = static_cast<fecha &>(d).VC->text(); });
    // The code is placed without Enter. F6 has to launch it first, so that the closing window
    // already shows its 1,50.
    CD()->setText(QStringLiteral("11"));
    tecla(Qt::Key_F6, CD());
    ativa();
    EXPECT_EQ(valorNoFechamento, QStringLiteral("1,50"));
    EXPECT_EQ(Grid1()->rowCount(), 1);
}

TEST_F(JanelaVenda, F3PerguntaELimpaGuardandoCaixaCupomConfiguracoesEPrecoManual)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("UM"), Reais(150));
    imprimeACadaLancamento();
    abre();
    lanca(QStringLiteral("11"));
    // These fields are set straight on the sale, so avisaMudanca is needed afterwards for the
    // window to show them.
    venda.Combo1 = QStringLiteral("Cx3");
    venda.Text7 = QStringLiteral("0000042");
    venda.entrega.R1 = QStringLiteral("MARIA");
    venda.VENDA = QStringLiteral("7");
    venda.avisaMudanca();
    // Leaves a manual price of 9,00 pending when the new sale starts.
    tecla(Qt::Key_F12);
    digitaEEnter(A5(), QStringLiteral("9"));

    caixas.responderNao();
    tecla(Qt::Key_F3);
    EXPECT_EQ(caixas.textos(), QStringList({QStringLiteral("Deseja limpar a tela para iniciar uma nova venda?")}));
    EXPECT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(venda.A6, QStringLiteral("1,50"));

    caixas.responderSim();
    tecla(Qt::Key_F3);
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_EQ(venda.A6, QString());
    EXPECT_EQ(controle<QLabel>("A6")->text(), QString());
    EXPECT_EQ(venda.A4, QStringLiteral("0000"));
    EXPECT_EQ(venda.item, QStringLiteral("0"));
    EXPECT_EQ(venda.imper, QStringLiteral("1"));
    EXPECT_EQ(venda.entrega.R1, QString());
    EXPECT_EQ(controle("VENDA")->text(), QString());
    // The price field comes back empty and locked, yet the price behind it survives: the product
    // launched at the end costs 9,00 instead of its registered 1,50.
    EXPECT_EQ(A5()->text(), QString());
    EXPECT_FALSE(A5()->isEnabled());
    EXPECT_TRUE(CD()->hasFocus());
    EXPECT_EQ(Combo1()->currentText(), QStringLiteral("Cx3"));
    EXPECT_EQ(venda.Text7, QStringLiteral("0000042"));
    EXPECT_EQ(venda.config.MomentoImpressao, QStringLiteral("A CADA LANÇAMENTO"));

    // A marca de preço manual passou pela nova venda.
    lanca(QStringLiteral("11"));
    EXPECT_EQ(celula(0, 3), QStringLiteral("9,00"));
}

TEST_F(JanelaVenda, F2SoComOUnitarioDestravadoEF12Destrava)
{
    abre();
    // With the unit price locked, F2 leaves the focus on the code. Once F12 has unlocked the
    // field, F2 can return to it from elsewhere.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(CD()->hasFocus());
    tecla(Qt::Key_F12);
    EXPECT_TRUE(A5()->isEnabled());
    EXPECT_TRUE(A5()->hasFocus());
    tecla(Qt::Key_F9);
    EXPECT_TRUE(CD()->hasFocus());
    EXPECT_TRUE(A5()->isEnabled());   // deixada vazia, continua destravada
    tecla(Qt::Key_F2);
    EXPECT_TRUE(A5()->hasFocus());
    // F8 leads to the quantity, F9 to the code and F10 to the card number, whichever field has the
    // focus.
    tecla(Qt::Key_F8);
    EXPECT_TRUE(A3()->hasFocus());
    // A tecla leva ao campo dela, também saindo da quantidade com o código vazio.
    tecla(Qt::Key_F10);
    EXPECT_TRUE(controle("VENDA")->hasFocus());
    tecla(Qt::Key_F9);
    EXPECT_TRUE(CD()->hasFocus());
}

TEST_F(JanelaVenda, F10ChegaAoCartaoDeQualquerCampo)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("10"), QStringLiteral("PÃO"), Reais(1));
    abre();
    // Do código com um código digitado: a linha entra e o foco fica no cartão.
    CD()->setText(QStringLiteral("10"));
    tecla(Qt::Key_F10);
    EXPECT_EQ(Grid1()->rowCount(), 1);
    // Launching a code normally ends with the focus back on the code field. Here the target of F10
    // has to win, or the card number would be typed as a product.
    EXPECT_TRUE(controle("VENDA")->hasFocus());
    // Da quantidade e do unitário com texto.
    tecla(Qt::Key_F8);
    A3()->setText(QStringLiteral("2"));
    tecla(Qt::Key_F10);
    EXPECT_TRUE(controle("VENDA")->hasFocus());
    // Leaving by F10 formats the quantity just as Enter does.
    EXPECT_EQ(A3()->text(), QStringLiteral("2,000"));
    tecla(Qt::Key_F12);
    A5()->setText(QStringLiteral("3,00"));
    tecla(Qt::Key_F10);
    EXPECT_TRUE(controle("VENDA")->hasFocus());
}

TEST_F(JanelaVenda, CorDoFundoPintaAJanelaNaHora)
{
    abre();
    // The handler acts as the user in the colour dialog: it selects red and accepts.
    janelas.aoAbrir(QStringLiteral("QColorDialog"), [](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(Qt::red);
        d.accept();
    });
    QAction *cor = nullptr;
    // The action is looked up by its caption, so its position in the menu does not matter. The
    // ASSERT_NE below stops the test if the caption is not found, before the pointer is used.
    for (QAction *a : janela->menuBar()->actions().at(0)->menu()->actions())
        if (a->text() == QStringLiteral("13 - Altera a cor do fundo"))
            cor = a;
    ASSERT_NE(cor, nullptr);
    cor->trigger();
    QApplication::processEvents();
    // Reads a painted pixel instead of the palette, so a colour that is stored but not repainted
    // would be noticed. The point (4, 4) of the central widget is mapped to window coordinates
    // because the grab covers the whole window, menu bar included.
    const QImage imagem = janela->grab().toImage();
    const QPoint fundo = janela->centralWidget()->mapTo(janela.get(), QPoint(4, 4));
    EXPECT_EQ(imagem.pixelColor(fundo), QColor(Qt::red));
}

TEST_F(JanelaVenda, RestauradaDaMaximizadaVoltaAoTamanhoDesenhadoNoMeio)
{
    // The window is built here, without abre(), so that its first display goes through
    // mostraMaximizada().
    janela = std::make_unique<CUPOM>(venda);
    janela->mostraMaximizada();
    QApplication::processEvents();
    ASSERT_TRUE(janela->isMaximized());
    janela->showNormal();
    QApplication::processEvents();
    // A window maximised from the start has no earlier normal size chosen by the user, so it must
    // provide the designed one itself.
    EXPECT_EQ(janela->size(), QSize(928, 645));
    // No meio da tela, a menos do arredondamento e da moldura falsa do offscreen.
    const QPoint centro = janela->frameGeometry().center();
    const QPoint meioDaTela = janela->screen()->geometry().center();
    EXPECT_LE(std::abs(centro.x() - meioDaTela.x()), 2);
    EXPECT_LE(std::abs(centro.y() - meioDaTela.y()), 2);
}

TEST_F(JanelaVenda, F7AbreClientesSemSenha)
{
    abre();
    // The title is checked inside the handler, which proves something only if a window opened; the
    // list of opened windows below confirms that. An empty list of boxes shows that nothing was
    // asked first.
    janelas.aoAbrir(QStringLiteral("Cadastro"),
                    [](QDialog &d) { EXPECT_EQ(d.windowTitle(), QStringLiteral("Cadastro - Clientes")); });
    tecla(Qt::Key_F7);
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("Cadastro")});
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaVenda, DeixarACaixaDoCartaoCarregaOsItensUmaSoVez)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("10"), QStringLiteral("PÃO FRANCÊS"), Reais(1));
    // The card is registered and then receives an item, which puts it in use. Without that step
    // nothing would be loaded from it.
    ASSERT_EQ(GravaCartao(QStringLiteral("7")).estado, ResultadoCartao::Estado::Feito);
    ASSERT_EQ(LancaItemCartao(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("10")).estado,
              ResultadoLancaItem::Estado::Lancado);
    abre();
    lanca(QStringLiteral("10"));
    // Como o caixa: F10, o número e Enter (que leva ao código, onde cai o próximo item lido).
    const auto cartao = [this](const QString &numero) {
        // An ASSERT inside this lambda leaves just the lambda, so the test itself would go on. The
        // number is set without Enter, and the Return that follows is what makes the window leave
        // the field and load the card.
        tecla(Qt::Key_F10);
        ASSERT_TRUE(controle("VENDA")->hasFocus());
        controle("VENDA")->setText(numero);
        tecla(Qt::Key_Return, nullptr, QStringLiteral("\r"));
        EXPECT_TRUE(controle("CD")->hasFocus());
    };
    cartao(QStringLiteral("7"));
    ASSERT_EQ(Grid1()->rowCount(), 2);
    // The loaded item goes below the line launched by hand, so it is in row 1 and the typed
    // product stays in row 0.
    EXPECT_EQ(celula(1, 2), QStringLiteral("PÃO FRANCÊS"));
    EXPECT_EQ(venda.idsItensCartao().size(), 1);
    // Deixar a caixa de novo (F10 logo depois do cartão carregado) não cobra o cartão outra vez.
    cartao(QStringLiteral("7"));
    EXPECT_EQ(Grid1()->rowCount(), 2);
    // Um número que não existe esvazia a caixa com a mensagem e fica nela.
    tecla(Qt::Key_F10);
    controle("VENDA")->setText(QStringLiteral("99"));
    tecla(Qt::Key_Return, nullptr, QStringLiteral("\r"));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Número não cadastrado.")});
    EXPECT_TRUE(controle("VENDA")->text().isEmpty());
}

TEST_F(JanelaVenda, PesquisaLancaOProdutoEscolhidoPeloCodigoInterno)
{
    // Produtos que, pelo código, virariam outro produto ou uma etiqueta de balança.
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("555"), QStringLiteral("PÃO FRANCÊS"), Reais(100));
    // Two products share the code 555, another has the prefix used in scale labels and another has
    // no code at all. Launching by product code could bring a different product or none, so the
    // test checks the internal code in column 5.
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("555"), QStringLiteral("PÃO DOCE"), Reais(300));
    InsereProduto(QStringLiteral("0000000000003"), QStringLiteral("2000123"), QStringLiteral("PÃO ITALIANO"), Reais(700));
    InsereProduto(QStringLiteral("0000000000004"), QString(""), QStringLiteral("PÃO DE MEL"), Reais(500));
    InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("9"), QStringLiteral("BOLO"), Reais(900));
    abre();
    // Quantity 2 turns the prices 5,00, 3,00 and 7,00 into the expected 10,00, 6,00 and 14,00. It
    // is typed again at the end of each round because a launch resets it to 1,000.
    digitaEEnter(A3(), QStringLiteral("2"));

    const struct { int linha; const char *a1; const char *descricao; const char *subtotal; } escolhas[] = {
        {0, "0000000000004", "PÃO DE MEL", "10,00"},   // em ordem: DE MEL, DOCE, FRANCÊS, ITALIANO
        {1, "0000000000002", "PÃO DOCE", "6,00"},
        {3, "0000000000003", "PÃO ITALIANO", "14,00"},
    };
    for (const auto &e : escolhas) {
        const int linha = e.linha;
        janelas.aoAbrir(QStringLiteral("PES"), [linha](QDialog &d) {
            auto *nome = d.findChild<QLineEdit *>(QStringLiteral("NOME"));
            auto *lista = d.findChild<QTableView *>(QStringLiteral("DBGrid1"));
            ASSERT_TRUE(nome && lista);
            EXPECT_TRUE(nome->hasFocus());
            // Typing pão in lower case finds the four names stored in upper case and leaves BOLO
            // out. The first Enter moves to the list with row 0 current, and the second picks the
            // row chosen in between.
            nome->setText(QStringLiteral("pão"));
            ASSERT_EQ(lista->model()->rowCount(), 4);
            tecla(Qt::Key_Return, nome);
            EXPECT_TRUE(lista->hasFocus());
            EXPECT_EQ(lista->currentIndex().row(), 0);
            lista->setCurrentIndex(lista->model()->index(linha, 0));
            tecla(Qt::Key_Return, lista);
        });
        tecla(Qt::Key_F1);
        ativa();
        ASSERT_GE(Grid1()->rowCount(), 1);
        EXPECT_EQ(celula(0, 5), QString::fromLatin1(e.a1));
        EXPECT_EQ(celula(0, 2), QString::fromUtf8(e.descricao));
        EXPECT_EQ(celula(0, 4), QString::fromLatin1(e.subtotal));
        EXPECT_EQ(CD()->text(), QString());
        digitaEEnter(A3(), QStringLiteral("2"));
    }
    EXPECT_EQ(Grid1()->rowCount(), 3);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaVenda, PesquisaComEscDeixaAVendaComoEstava)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("555"), QStringLiteral("PÃO"), Reais(100));
    abre();
    // F1 does not launch a pending code, unlike F6 and F10, so a cancelled search leaves 123 in
    // the field with no line and no question.
    CD()->setText(QStringLiteral("123"));
    janelas.aoAbrir(QStringLiteral("PES"), [](QDialog &d) {
        auto *nome = d.findChild<QLineEdit *>(QStringLiteral("NOME"));
        nome->setText(QStringLiteral("P"));
        tecla(Qt::Key_Escape, nome);
        EXPECT_FALSE(d.isVisible());
    });
    tecla(Qt::Key_F1, CD());
    ativa();
    EXPECT_EQ(CD()->text(), QStringLiteral("123"));
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_EQ(venda.A6, QString());
}

// A pesquisa cuja lista não se lê nomeia o arquivo e não abre com uma lista vazia, que
// passaria por "nenhum produto"; a venda fica como estava.
TEST_F(JanelaVenda, PesquisaSemArquivoDeProdutosNomeiaENaoAbre)
{
    abre();
    CD()->setText(QStringLiteral("123"));
    // The first round deletes the product file and the second writes 4096 meaningless bytes in its
    // place, which works because WriteOnly creates the file again. Missing and unreadable must
    // both give the message that names the file.
    for (const bool danificado : {false, true}) {
        SCOPED_TRACE(danificado);
        if (danificado) {
            QFile f(caminho(QString::fromLatin1(Arquivo::Esto)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096);
        } else
            ASSERT_TRUE(QFile::remove(caminho(QString::fromLatin1(Arquivo::Esto))));
        // Both records are cleared in each round, otherwise the second round would also see the
        // message of the first.
        caixas.caixas.clear();
        janelas.abertas.clear();
        tecla(Qt::Key_F1, CD());
        ativa();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb")});
        EXPECT_TRUE(janelas.abertas.isEmpty());
        EXPECT_EQ(CD()->text(), QStringLiteral("123"));
        // The failure path has to switch this off too, although the search window did not open.
        EXPECT_FALSE(Ampulheta::ligada());
    }
}

TEST_F(JanelaVenda, VendaDeBalcaoFechadaEmDinheiroDeF6AteANovaVenda)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("PÃO"), Reais(150));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("12"), QStringLiteral("LEITE"), Reais(400));
    abre();
    lanca(QStringLiteral("11"));
    lanca(QStringLiteral("12"));
    caixas.responderNao();   // "Deseja imprimir o cupom?"
    janelas.aoAbrir(QStringLiteral("fecha"), [&](QDialog &d) {
        auto &f = static_cast<fecha &>(d);
        // Calls the methods of the closing window directly instead of using its keys. ConcluiVenda
        // has to come before NovaVenda, since the latter empties the sale that is to be stored.
        f.ConcluiVenda();
        EXPECT_EQ(f.TP->text(), QStringLiteral("FECHADO"));
        f.NovaVenda();
    });
    tecla(Qt::Key_F6);
    ativa();
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_TRUE(venda.A6.isEmpty());
    // Text7 keeps the receipt number after the sale is cleared, and the same number finds the
    // stored total, 1,50 + 4,00 = 5,50. The table cada gets one row for each of the two lines.
    EXPECT_EQ(venda.Text7, QStringLiteral("0000001"));
    EXPECT_TRUE(CD()->hasFocus());
    Banco total = AbreArquivo(Arquivo::Total);
    EXPECT_EQ(total.valor(QStringLiteral("SELECT TL FROM TOTAL WHERE codigo = '0000001'"))->toLongLong(),
              Reais(550).bruto());
    Banco vendas = AbreArquivo(Arquivo::Vendas);
    EXPECT_EQ(vendas.valor(QStringLiteral("SELECT count(*) FROM cada"))->toInt(), 2);
    EXPECT_TRUE(caixas.textos().contains(QStringLiteral("Deseja imprimir o cupom?")));
}

TEST_F(JanelaVenda, NovaVendaDoFechamentoVoltaAQuantidadeUmELimpaETravaOUnitario)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("PÃO"), Reais(150));
    abre();
    // Starts a new sale from the closing window without concluding the current one, so the checks
    // below look only at what NovaVenda resets in the sale window.
    const auto novaVendaNoFechamento = [this] {
        janelas.aoAbrir(QStringLiteral("fecha"), [](QDialog &d) { static_cast<fecha &>(d).NovaVenda(); });
        tecla(Qt::Key_F6);
        ativa();
    };

    // Quantidade digitada para o próximo item, e a venda deixada pelo fechamento.
    lanca(QStringLiteral("11"));
    digitaEEnter(A3(), QStringLiteral("3"));
    novaVendaNoFechamento();
    EXPECT_EQ(A3()->text(), QStringLiteral("1,000"));
    EXPECT_EQ(A5()->text(), QString());
    EXPECT_FALSE(A5()->isEnabled());
    EXPECT_TRUE(CD()->hasFocus());
    lanca(QStringLiteral("11"));
    ASSERT_EQ(Grid1()->rowCount(), 1);
    // Showing 1 and not 3,000 proves that the quantity typed before F6 was dropped, so the next
    // customer is not charged three times.
    EXPECT_EQ(celula(0, 1), QStringLiteral("1"));
    EXPECT_EQ(celula(0, 4), QStringLiteral("1,50"));

    // Unitário destravado por F12 e deixado vazio antes do F6.
    tecla(Qt::Key_F12);
    // An empty price field stays unlocked when it is left, so here it is the new sale that has to
    // lock it again.
    A5()->clear();
    novaVendaNoFechamento();
    EXPECT_FALSE(A5()->isEnabled());
    EXPECT_EQ(A3()->text(), QStringLiteral("1,000"));
}

// Um código de barras lido na quantidade depois de F8 não vira quantidade: a caixa mostra
// "Valor inválido." nomeando a quantidade e fica com o foco; a venda segue normal depois.
TEST_F(JanelaVenda, F8CodigoDeBarrasNaQuantidadeERecusadoNaCaixa)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("PÃO"), Reais(2000));
    abre();
    tecla(Qt::Key_F8);
    ASSERT_TRUE(A3()->hasFocus());
    caixas.responderOk();
    // Thirteen digits do form a number, so this text fails on its size. That is why the message
    // says Valor inválido, not Quantidade inválida as for letters or a minus sign.
    digitaEEnter(A3(), QStringLiteral("7891000100003"));
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Valor inválido. Campo [Quantidade]: 7891000100003"));
    EXPECT_EQ(caixas.caixas.last().titulo, QStringLiteral("Verifique"));
    EXPECT_TRUE(A3()->hasFocus());
    EXPECT_EQ(Grid1()->rowCount(), 0);

    digitaEEnter(A3(), QStringLiteral("3"));
    EXPECT_TRUE(CD()->hasFocus());
    lanca(QStringLiteral("789"));
    ASSERT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(celula(0, 1), QStringLiteral("3,000"));
    // 3 × 20,00 = 60,00, and the box count below stays at 1, so the corrected quantity raises no
    // further message.
    EXPECT_EQ(celula(0, 4), QStringLiteral("60,00"));
    EXPECT_EQ(controle<QLabel>("A6")->text(), QStringLiteral("60,00"));
    EXPECT_EQ(caixas.caixas.size(), 1);
}

// Depois da linha recusada a caixa do código mostra o código digitado (ou o do produto
// escolhido na pesquisa), e o preço do F12 continua valendo: corrigida a quantidade, o Enter
// no código lança o mesmo produto, sem perguntar por um produto sem cadastro.
TEST_F(JanelaVenda, LinhaRecusadaDeixaOCodigoDigitadoEOPrecoDoF12)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("BOLO"), Reais(2));
    abre();
    tecla(Qt::Key_F12);
    digitaEEnter(A5(), QStringLiteral("500000000"));
    caixas.responderOk();
    digitaEEnter(A3(), QStringLiteral("3"));
    lanca(QStringLiteral("11"));
    const QStringList recusa{QStringLiteral("Valor inválido. Campo [Quantidade]: 3,000")};
    ASSERT_EQ(caixas.textos(), recusa);
    EXPECT_EQ(Grid1()->rowCount(), 0);
    EXPECT_EQ(CD()->text(), QStringLiteral("11"));
    EXPECT_TRUE(A3()->hasFocus());

    digitaEEnter(A3(), QStringLiteral("1"));
    ASSERT_TRUE(CD()->hasFocus());
    tecla(Qt::Key_Return, CD());
    // The list still holds just the first refusal, so the second try asked nothing. The price from
    // F12 was still pending, which gives 500.000.000,00 instead of the registered 0,02.
    EXPECT_EQ(caixas.textos(), recusa);
    ASSERT_EQ(Grid1()->rowCount(), 1);
    EXPECT_EQ(celula(0, 2), QStringLiteral("BOLO"));
    EXPECT_EQ(celula(0, 3), QStringLiteral("500.000.000,00"));
}

// Quantidade, preço e subtotal grandes que a faixa aceita aparecem inteiros na grade; a
// descrição é que cede.
TEST_F(JanelaVenda, NumerosGrandesInteirosNaGrade)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("BOLO"),
                  LeValor(QStringLiteral("123.456,78")).value());
    abre();
    // 8000 × 123.456,78 = 987.654.240,00, close to the largest total the sale accepts, so the
    // number columns get very wide content.
    digitaEEnter(A3(), QStringLiteral("8000"));
    lanca(QStringLiteral("11"));
    ASSERT_EQ(celula(0, 4), QStringLiteral("987.654.240,00"));
    QApplication::processEvents();   // as colunas se medem uma vez, depois da linha inteira
    EXPECT_EQ(ColunasCortadas(Grid1(), 2), QStringList{});
}

// Linha ou venda cujo total o fechamento não aceitaria é recusada ao lançar, com a venda
// como estava; a venda na tela segue fechando.
TEST_F(JanelaVenda, TotalAlemDoFechamentoRecusadoAoLancar)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("BOLO"),
                  Moeda::deInteiro(922'000'000));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("12"), QStringLiteral("TORTA"),
                  Moeda::deInteiro(77'999'999));
    abre();
    lanca(QStringLiteral("12"));
    ASSERT_EQ(Grid1()->rowCount(), 1);
    // The first quantity leads to a product of about 922 trillion and the second to a modest
    // excess; both must be refused in the same way, with the total left at 77.999.999,00.
    for (const char *quantidade : {"999.999,999", "2"}) {
        caixas.caixas.clear();
        caixas.responderOk();
        digitaEEnter(A3(), QString::fromUtf8(quantidade));
        lanca(QStringLiteral("11"));
        ASSERT_EQ(caixas.caixas.size(), 1) << quantidade;
        // The expected text uses the field's own content because Enter has already reformatted it,
        // for example 2 to 2,000.
        EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Valor inválido. Campo [Quantidade]: ") + A3()->text());
        EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
        EXPECT_EQ(Grid1()->rowCount(), 1);
        EXPECT_EQ(controle<QLabel>("A6")->text(), QStringLiteral("77.999.999,00"));
    }
    digitaEEnter(A3(), QStringLiteral("1"));
    lanca(QStringLiteral("11"));
    ASSERT_EQ(Grid1()->rowCount(), 2);
    EXPECT_EQ(controle<QLabel>("A6")->text(), QStringLiteral("999.999.999,00"));

    caixas.caixas.clear();
    caixas.responderNao();
    QString situacao;
    janelas.aoAbrir(QStringLiteral("fecha"), [&](QDialog &d) {
        auto &f = static_cast<fecha &>(d);
        EXPECT_EQ(f.VC->text(), QStringLiteral("999.999.999,00"));
        // F1 on FPG concludes the sale. TP is copied while the closing window is open and compared
        // after the key has been handled.
        tecla(Qt::Key_F1, f.FPG);
        situacao = f.TP->text();
    });
    tecla(Qt::Key_F6);
    ativa();
    EXPECT_EQ(situacao, QStringLiteral("FECHADO"));
    EXPECT_FALSE(caixas.textos().contains(QStringLiteral("Valor inválido.")));
}

// O nome da loja mais comprido que a instalação aceita aparece inteiro no alto da janela.
TEST_F(JanelaVenda, NomeDaLojaCompridoApareceInteiro)
{
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE TIKE SET A1 = ?"),
                              {QStringLiteral("PADARIA E CONFEITARIA MMMMMMMMMMMMMMMMMMM")}));
    }
    abre();
    auto *nome = controle<QLabel>("NOME");
    // repaint() paints at once, so the font is measured as it stands after drawing and not before.
    nome->repaint();
    EXPECT_LE(QFontMetrics(nome->font()).horizontalAdvance(nome->text()), LarguraDoTexto(nome, nome->font()));
}

// A descrição de 29 letras largas aparece inteira no painel grande (numa fonte menor), e a
// guardada com brancos no fim aparece sem eles; o produto lançado guarda a descrição como veio.
TEST_F(JanelaVenda, DescricaoLargaApareceInteiraNoPainel)
{
    // W is one of the widest letters, so 29 of them come near the widest description. The second
    // product is padded with spaces to the same 29 characters, which the panel drops while
    // venda.A1 keeps them.
    const QString larga = QString(29, QLatin1Char('W'));
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), larga, Reais(1250));
    InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("790"), QStringLiteral("PÃO").leftJustified(29),
                  Reais(100));
    abre();
    auto *painel = controle<QLabel>("A1");
    lanca(QStringLiteral("789"));
    ASSERT_EQ(painel->text(), larga);
    painel->repaint();
    EXPECT_LE(QFontMetrics(painel->font()).horizontalAdvance(painel->text()), LarguraDoTexto(painel, painel->font()));
    lanca(QStringLiteral("790"));
    EXPECT_EQ(painel->text(), QStringLiteral("PÃO"));
    EXPECT_EQ(venda.A1, QStringLiteral("PÃO").leftJustified(29));
}

// A descrição guardada com sinais de menor e maior aparece como foi guardada: nada dela é
// lido como marcação (um "<P>" sumiria, um "<B>" poria o resto em negrito).
TEST_F(JanelaVenda, DescricaoComSinaisDeMarcacaoApareceComoGuardada)
{
    const QString descricoes[] = {QStringLiteral("SONHO <P>"), QStringLiteral("PAO <B>ATATA"),
                                  QStringLiteral("<b>PAO</b>")};
    int codigo = 0;
    for (const QString &d : descricoes) {
        ++codigo;
        // Internal codes are filled with zeros to 13 digits, as in 0000000000001, and product
        // codes run from 781 to 783, so that 781 + i in the loop below launches descricoes[i].
        InsereProduto(QStringLiteral("%1").arg(codigo, 13, 10, QLatin1Char('0')), QString::number(780 + codigo), d,
                      Reais(100));
    }
    abre();
    auto *painel = controle<QLabel>("A1");
    for (int i = 0; i < codigo; ++i) {
        lanca(QString::number(781 + i));
        // Compares what is drawn, because text() would return the stored string unchanged even if
        // the label treated part of it as markup.
        EXPECT_EQ(TextoDesenhado(painel), descricoes[i]);
    }
}

// Com o nome da loja, a descrição e os valores no limite, nenhum texto da janela de venda
// sai cortado: nem as legendas dos painéis, que dizem as teclas, nem as células da grade.
TEST_F(JanelaVenda, TextosDaJanelaSaemInteiros)
{
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE TIKE SET A1 = ?"),
                              {QStringLiteral("PADARIA E CONFEITARIA MMMMMMMMMMMMMMMMMMM")}));
    }
    // The price is 99.999.999,99, so the two launches bring the total to 199.999.999,98 and fill
    // the number columns as well as the description.
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QString(29, QLatin1Char('W')),
                  Reais(9999999999));
    abre();
    lanca(QStringLiteral("789"));
    lanca(QStringLiteral("789"));
    // An empty list means that no text was cut; the first check covers the labels of the window
    // and the second the cells of the grid.
    EXPECT_EQ(RotulosCortados(janela.get()), QStringList());
    EXPECT_EQ(CelulasCortadas(Grid1()), QStringList());
}
