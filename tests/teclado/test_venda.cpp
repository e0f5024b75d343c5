/*
 * Drives the sale window and a few related dialogs with key presses and clicks, then checks focus,
 * grid lines, colours and window positions. The fixture's tests start with one open sale window,
 * the focus in its code field and two known products. Where a key or click will open a dialog, the
 * reaction is handed to quandoAtiva beforehand, and it reports back through variables captured by
 * reference. Each step then waits with esperaAte for a visible result before the next keys go out,
 * because keys land wherever the focus is at that moment.
 */
#include "../sale/produtos_teste.h"
#include "teclado_real.h"

#include "admin/msn.h"
#include "admin/senhas.h"
#include "common/campos.h"
#include "common/janelas.h"
#include "common/tela.h"
#include "common/registro_janelas.h"
#include "sale/cupom.h"
#include "sale/cupom1.h"
#include "sale/vendaatual.h"
#include "stock/estoque.h"

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace TecladoReal;

namespace {

class VendaNoX : public TecladoTeste {
protected:
    void SetUp() override
    {
        TecladoTeste::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be checked here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("UM"), Reais(100));
        InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("12"), QStringLiteral("DOIS"), Reais(200));
        Banco b = AbreArquivo(Arquivo::Tike);
        // Written before the window is built, so the setting is already in place when CUPOM
        // starts; the first test relies on it to find a line printed as soon as it is entered.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE TIKE SET A5 = ?"), {QStringLiteral("A CADA LANÇAMENTO")}));
        janela = std::make_unique<CUPOM>(venda);
        ASSERT_TRUE(mostraAtiva(janela.get()));
        CD = janela->findChild<QLineEdit *>(QStringLiteral("CD"));
        Grid1 = janela->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        ASSERT_TRUE(CD && Grid1);
        ASSERT_TRUE(esperaAte([this] { return foco() == CD; }));
    }
    void TearDown() override
    {
        // The window goes before the base class dismantles its environment. This also runs after a
        // SetUp that stopped early, when the pointer is still null and reset does nothing.
        janela.reset();
        TecladoTeste::TearDown();
    }

    VendaAtual venda;
    // Declared after venda, which it is constructed with, so that it is destroyed first.
    std::unique_ptr<CUPOM> janela;
    // Both pointers belong to the window's child tree and dangle once janela is reset.
    QLineEdit *CD = nullptr;
    QTableWidget *Grid1 = nullptr;
};

}

TEST_F(VendaNoX, EnterNoCodigoVazioEDuploCliqueRespondidoNaoNaoPerdemOCodigoLido)
{
    aperta(QStringLiteral("F9"));
    aperta(QStringLiteral("Return"));
    // O código é lido um momento depois do Enter, quando o Enter já fez o que faz.
    esperaAte([] { return false; }, 300);
    // Enter on an empty code must leave the focus where it was, since the next code is typed
    // without clicking the field.
    ASSERT_EQ(foco(), CD);
    escreve(QStringLiteral("11"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([this] { return Grid1->rowCount() == 1; }));
    EXPECT_TRUE(impressora.tudo().contains("UM")) << "a linha é impressa na hora";

    bool perguntou = false;
    // The inner timer has the box as its context object, so it is dropped if the box is destroyed
    // within the three seconds.
    quandoAtiva(QStringLiteral("QMessageBox"), [&perguntou](QWidget *caixa) {
        perguntou = true;
        aperta(QStringLiteral("n"));
        // Uma caixa que não atende o N não pode prender o teste.
        QTimer::singleShot(3000, caixa, [caixa] {
            ADD_FAILURE() << "a caixa não atendeu o N";
            caixa->close();
        });
    });
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates
    // too.
    duploClique(Grid1->viewport(), Grid1->visualRect(Grid1->model()->index(0, 2)).center());
    // The answer alone is not enough: until the box is gone and the focus is back, the digits of
    // the next code would go elsewhere.
    ASSERT_TRUE(esperaAte([&] { return perguntou && foco() == CD && janela->isActiveWindow(); }));
    escreve(QStringLiteral("12"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([this] { return Grid1->rowCount() == 2; }));
    EXPECT_EQ(Grid1->item(0, 2)->text(), QStringLiteral("DOIS"));
}

TEST_F(VendaNoX, VermelhoPintaOFundoDaJanelaNaHora)
{
    quandoAtiva(QStringLiteral("QColorDialog"), [](QWidget *dialogo) {
        static_cast<QColorDialog *>(dialogo)->setCurrentColor(Qt::red);
        aperta(QStringLiteral("Return"));
    });
    // "|  &Retaguarda ", de baixo para cima: "14 - ...", "13 - Altera a cor do fundo".
    aperta(QStringLiteral("alt+r"));
    aperta(QStringLiteral("Up"));
    aperta(QStringLiteral("Up"));
    aperta(QStringLiteral("Return"));
    // O que o servidor X mostra no fundo, ao lado do painel do cartão.
    const QPoint ponto = janela->centralWidget()->mapTo(janela.get(), QPoint(5, 5));
    // Grabs again on each call, because the repaint arrives some time after the dialog closes.
    const auto pixel = [&] {
        return janela->screen()->grabWindow(janela->winId()).toImage().pixelColor(ponto);
    };
    EXPECT_TRUE(esperaAte([&] { return pixel() == QColor(Qt::red); })) << pixel().name().toStdString();
}

// Types straight after activation, with no click and no wait for focus, so the window itself must
// have put the focus on the code.
TEST_F(TecladoTeste, CadastroDeProdutosRecebeAsPrimeirasTeclasNoCodigo)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    escreve(QStringLiteral("25"));
    EXPECT_TRUE(esperaAte([&] { return foco() == janela.A1 && texto(janela.A1).startsWith(QStringLiteral("25")); }))
        << texto(janela.A1).toStdString();
}

// Com mil produtos, End na lista da pesquisa vai ao último da lista inteira (não ao fim da
// primeira página lida), e Enter o lança na venda.
TEST_F(VendaNoX, EndNaPesquisaAlcancaOUltimoDeMilProdutosEEnterOLanca)
{
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        // Removes the fixture's two products so that the list holds exactly the thousand added
        // below.
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM esto")));
        // One transaction spares a thousand separate commits.
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        // The zero-padded names run from PROD 0001 to PROD 0999 in numeric order, and ZULU,
        // product 1000, sorts after them all.
        for (int i = 1; i <= 1000; ++i)
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES (?, ?, ?, ?)"),
                                  {CodigoNaLargura(i, 13), QString::number(1000 + i),
                                   i == 1000 ? QStringLiteral("ZULU") : QStringLiteral("PROD %1").arg(i, 4, 10, QLatin1Char('0')),
                                   ValorParaBanco(Reais(100))}));
        ASSERT_TRUE(t.confirma());
    }
    bool escolheu = false;
    // An ASSERT that fails in here leaves only the lambda; escolheu then stays false and the wait
    // after F1 fails the test.
    quandoAtiva(QStringLiteral("PES"), [&](QWidget *pes) {
        auto *lista = pes->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        ASSERT_TRUE(lista);
        aperta(QStringLiteral("Return"));   // do NOME para a lista
        ASSERT_TRUE(esperaAte([&] { return foco() == lista && lista->currentIndex().row() == 0; }));
        for (const char *tecla : {"End", "ctrl+Home", "ctrl+End"})
            aperta(QString::fromLatin1(tecla));
        // Rows count from 0, so the thousandth product is row 999.
        EXPECT_TRUE(esperaAte([&] { return lista->currentIndex().row() == 999; }))
            << "linha " << lista->currentIndex().row();
        EXPECT_EQ(lista->model()->index(lista->currentIndex().row(), 0).data().toString(), QStringLiteral("ZULU"));
        escolheu = true;
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("F1"));
    ASSERT_TRUE(esperaAte([&] { return escolheu && Grid1->rowCount() == 1; }, 20000));
    EXPECT_EQ(Grid1->item(0, 2)->text().trimmed(), QStringLiteral("ZULU"));
    EXPECT_TRUE(esperaAte([&] { return foco() == CD; }));
}

// "Suporte On-Line" abre ao lado da venda, que segue usável: não cobre nenhum campo dela,
// o "Código (F9)" inclusive.
TEST_F(VendaNoX, SuporteAbreSemCobrirOsCamposDaVenda)
{
    janela->showMaximized();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Maximizing is carried out asynchronously by the window manager. Nine tenths of the height is
    // enough: on an area 1000 high, the frame must reach 900.
    ASSERT_TRUE(esperaAte([&] { return janela->frameGeometry().height() >= area.height() * 9 / 10; }));
    QPointer<msn> suporte = MostraMsn(janela.get());
    ASSERT_TRUE(suporte);
    // The two rectangles differ only once the window manager has added its frame; measured
    // earlier, the title bar and borders would be left out.
    ASSERT_TRUE(esperaAte([&] { return suporte->isVisible() && suporte->frameGeometry() != suporte->geometry(); }));
    esperaAte([] { return false; }, 300);
    const QRect moldura = suporte->frameGeometry();
    EXPECT_TRUE(area.contains(moldura));
    for (const QLineEdit *campo : janela->findChildren<QLineEdit *>()) {
        if (!campo->isVisible())
            continue;
        // Global coordinates put the field and the other window's frame on the same footing.
        const QRect r(campo->mapToGlobal(QPoint(0, 0)), campo->size());
        EXPECT_FALSE(r.intersects(moldura)) << campo->objectName().toStdString();
    }
    // QPointer turns null if the window has already been destroyed, and deleting null does
    // nothing.
    delete suporte;
}

// A área de senha aberta pelo menu e fechada pela moldura, quarenta vezes: depois de cada
// uma a venda está ativa e o código lido em seguida vira uma linha.
TEST_F(VendaNoX, AreaDeSenhaFechadaPelaMolduraDevolveAVendaAoLeitor)
{
    ASSERT_EQ(GravaSenhas({{QStringLiteral("A10"), {AlteracaoSenha::Tipo::Define, QStringLiteral("EST")}}}).estado,
              ResultadoGravaSenhas::Estado::Gravado);
    RegistroJanelas::registra(QStringLiteral("ESTOQUE"), [](QWidget *pai) {
        ESTOQUE j(pai);
        Janelas::abre(j);
    });
    constexpr int rodadas = 40;
    for (int i = 1; i <= rodadas; ++i) {
        SCOPED_TRACE(i);
        bool fechou = false;
        // The reaction to ESTOQUE is set up inside this one, before the OK that leads to it. Both
        // write to this round's locals, so the round must wait for them to finish.
        quandoAtiva(QStringLiteral("SENHA2"), [&](QWidget *) {
            escreve(QStringLiteral("est"));
            quandoAtiva(QStringLiteral("ESTOQUE"), [&](QWidget *) {
                aperta(QStringLiteral("alt+F4"));
                fechou = true;
            });
            aperta(QStringLiteral("alt+o"));   // "&OK "
        });
        // "|  &Retaguarda ", "04 - Estoque/Produtos".
        aperta(QStringLiteral("alt+r"));
        for (int d = 0; d < 3; ++d)
            aperta(QStringLiteral("Down"));
        aperta(QStringLiteral("Return"));
        // fechou is set right after alt+F4 is sent, not when the window has closed, hence the
        // second condition.
        ASSERT_TRUE(esperaAte([&] { return fechou && !QApplication::activeModalWidget(); }, 20000));
        escreve(QStringLiteral("11"));
        aperta(QStringLiteral("Return"));
        // The same sale stays open across rounds and each adds one line, so round 3 expects 3
        // rows.
        ASSERT_TRUE(esperaAte([&] { return Grid1->rowCount() == i; })) << "ativa: " << janela->isActiveWindow();
    }
}

// Uma vírgula sozinha no preço do produto sem cadastro é recusada com a caixa, e o preço
// volta amarelo e selecionado: a correção do caixa entra nele e fecha a janela.
TEST_F(TecladoTeste, VirgulaSozinhaNoPrecoSemCadastroVoltaAoPreco)
{
    cupom1 janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *A5 = janela.findChild<QLineEdit *>(QStringLiteral("A5"));
    ASSERT_TRUE(esperaAte([&] { return foco() == A5; }));
    QString aviso;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        aviso = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("BackSpace"));
    escreve(QStringLiteral(","));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !aviso.isEmpty() && janela.isActiveWindow() && foco() == A5; }))
        << "foco: " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_EQ(aviso, QStringLiteral("Valor inválido. Campo [Valor do produto]: ,"));
    // With the whole text selected, the next typing replaces the rejected comma, giving 2,5 and
    // not ",2,5".
    EXPECT_TRUE(esperaAte([&] { return fundo(A5) == CorVB(CorCampoComFoco) && tudoSelecionado(A5); }))
        << fundo(A5).name().toStdString() << " " << texto(A5).toStdString();
    escreve(QStringLiteral("2,5"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !janela.isVisible(); }));
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    // Raw amounts count ten-thousandths: 2,5 becomes 25000.
    EXPECT_EQ(janela.preco(), Moeda::deBruto(25000));
}
