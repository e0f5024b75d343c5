/*
 * Checks that the field with the focus is yellow, has its text selected and takes the next key,
 * both when a window opens and after a message box has closed. The same test runs over a table of
 * windows, and separate tests cover an empty sale, a question asked from the menu and a damaged
 * data file. Each one shows the window, waits for focus and colour, prepares the answer to a box
 * before the box can appear, and then types a character. The character is the real proof: its
 * place in the text tells whether focus and selection came back.
 */
#include "teclado_real.h"

#include "../settlement/apoio_liquidacao.h"

#include "account_reports/impecon.h"
#include "account_reports/impecon3.h"
#include "account_reports/pesimpe.h"
#include "accounts/contas.h"
#include "accounts/pescli.h"
#include "cashbook/caixa.h"
#include "cashbook/sangria.h"
#include "closing/fecha.h"
#include "common/campos.h"
#include "common/mensagens.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "registers/cadastro.h"
#include "sale/cartao.h"
#include "sale/cupom.h"
#include "sale/pes.h"
#include "sale/terminal.h"
#include "sale/vendaatual.h"
#include "settlement/bxx.h"
#include "settlement/cart.h"
#include "stock/entrada.h"
#include "stock/estoque.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using namespace TecladoReal;

namespace {

// Compared for equality with what fundo reads, so a shade slightly different from the program's
// focus colour fails the tests.
const QColor Amarelo = CorVB(CorCampoComFoco);

// nome ends up in the test name, so it must be unique in the list and free of spaces and
// punctuation. cria returns a plain QWidget, which is enough because the windows are shown
// directly and not run as modal dialogs.
struct JanelaComCampos {
    const char *nome;
    std::function<std::unique_ptr<QWidget>(VendaAtual &)> cria;
};


// Must stay in the namespace of JanelaComCampos for GoogleTest to find it and print the name in
// place of raw bytes.
void PrintTo(const JanelaComCampos &j, std::ostream *os) { *os << j.nome; }

// Serves TEST_P and TEST_F alike. The TEST_F cases have no parameter, so they must not call
// GetParam and build their window themselves.
class RealceNaVolta : public TecladoTeste, public ::testing::WithParamInterface<JanelaComCampos> {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base class tears down what it was running on, and
        // before venda, which it may refer to.
        janela.reset();
        TecladoTeste::TearDown();
    }
    VendaAtual venda;
    std::unique_ptr<QWidget> janela;
};

template <class T>
std::unique_ptr<QWidget> Cria(VendaAtual &)
{
    return std::make_unique<T>();
}

}

// A janela abre com o campo do foco amarelo e o texto selecionado; depois de uma caixa de
// mensagem o campo volta assim, e o que se digita toma o lugar do texto.
TEST_P(RealceNaVolta, CampoDoFocoAmareloESelecionadoAoAbrirEDepoisDeUmaCaixa)
{
    janela = GetParam().cria(venda);
    ASSERT_TRUE(mostraAtiva(janela.get()));
    QWidget *campo = nullptr;
    // campo is read again on each try, because the focus may still be moving while the window
    // opens; the wait leaves in it the widget that passed.
    ASSERT_TRUE(esperaAte([&] {
        campo = foco();
        return campo && fundo(campo) == Amarelo;
    })) << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    // The qualification is needed: the new variable is already in scope in its own initializer and
    // hides the function. A null result means a field without a line editor, for which only the
    // colour is checked.
    QLineEdit *edicao = TecladoReal::edicao(campo);
    QString antes;   // "12", ou "12//" numa caixa de data
    if (edicao) {
        edicao->setText(QStringLiteral("12"));
        // With the selection removed here, one found after the box can only have been made by the
        // return of the focus.
        edicao->deselect();
        antes = texto(campo);
    }
    respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Return"));
    // Queued so that the box opens from the event loop, on top of a window that is already active;
    // its answer was prepared just above.
    QTimer::singleShot(0, janela.get(), [] { Mensagens::informa(QStringLiteral("Aviso")); });
    ASSERT_TRUE(esperaAte([&] { return foco() == campo && QApplication::activeModalWidget() == nullptr; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_TRUE(esperaAte([&] { return fundo(campo) == Amarelo; }));
    if (!edicao)
        return;
    EXPECT_TRUE(esperaAte([&] { return tudoSelecionado(campo) && texto(campo) == antes; }));
    escreve(QStringLiteral("3"));
    // The selected text is replaced and the date slashes stay: "12" becomes "3", and "12//"
    // becomes "3//". A lost selection would leave the 12 in place.
    const QString depois = QString(antes).replace(QStringLiteral("12"), QStringLiteral("3"));
    EXPECT_TRUE(esperaAte([&] { return texto(campo) == depois; })) << texto(campo).toStdString();
}

// The factories run inside each test, after SetUp, and not when the list is built. "class Contas"
// with the keyword names the type even where a function, variable or enumerator of the same name
// hides it.
INSTANTIATE_TEST_SUITE_P(Janelas, RealceNaVolta,
                         ::testing::Values(JanelaComCampos{"Venda", [](VendaAtual &v) -> std::unique_ptr<QWidget> {
                                               return std::make_unique<CUPOM>(v);
                                           }},
                                           JanelaComCampos{"Produtos", Cria<ESTOQUE>},
                                           JanelaComCampos{"Movimento", Cria<ENTRADA>},
                                           JanelaComCampos{"Caixa", Cria<CAIXA>},
                                           JanelaComCampos{"Contas", Cria<class Contas>},
                                           JanelaComCampos{"Cartoes", Cria<cartao>},
                                           JanelaComCampos{"Terminal", Cria<terminal>},
                                           JanelaComCampos{"Baixa", [](VendaAtual &) -> std::unique_ptr<QWidget> {
                                               // The account has to exist before the window is
                                               // built on its number, so both steps are in the
                                               // factory, in this order.
                                               GravaConta(QStringLiteral("000005"), QStringLiteral("Receber"),
                                                          QStringLiteral("2024-03-01"), QStringLiteral("80"));
                                               return std::make_unique<bxx>(QStringLiteral("000005"));
                                           }},
                                           JanelaComCampos{"Carteira", [](VendaAtual &) -> std::unique_ptr<QWidget> {
                                               return std::make_unique<Cart>(QStringLiteral("Cx1"));
                                           }},
                                           JanelaComCampos{"Cadastro", [](VendaAtual &v) -> std::unique_ptr<QWidget> {
                                               return std::make_unique<Cadastro>(&v, OrigemCadastro::Retaguarda);
                                           }},
                                           JanelaComCampos{"EscolheCliente", Cria<PESCLI>},
                                           JanelaComCampos{"PesquisaProduto", Cria<PES>},
                                           JanelaComCampos{"RelatorioContas", Cria<Impecon>},
                                           JanelaComCampos{"FiltroContas", Cria<IMPECON3>},
                                           JanelaComCampos{"EscolheImpressao", Cria<PESIMPE>},
                                           JanelaComCampos{"Fechamento", [](VendaAtual &v) -> std::unique_ptr<QWidget> {
                                               return std::make_unique<fecha>(v, QStringLiteral("10,00"));
                                           }}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(RealceNaVolta, VendaVaziaF6DeixaACaixaDoCodigoAmarelaComOFoco)
{
    janela = std::make_unique<CUPOM>(venda);
    ASSERT_TRUE(mostraAtiva(janela.get()));
    auto *CD = janela->findChild<QLineEdit *>(QStringLiteral("CD"));
    ASSERT_NE(CD, nullptr);
    CD->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == CD && fundo(CD) == Amarelo; }));
    aperta(QStringLiteral("F6"));
    // Keys arrive in order, so once the 7 is in the field the F6 has been dealt with, and focus
    // and colour can be checked without another wait.
    escreve(QStringLiteral("7"));
    ASSERT_TRUE(esperaAte([&] { return texto(CD) == "7"; })) << texto(CD).toStdString();
    EXPECT_EQ(foco(), CD);
    EXPECT_EQ(fundo(CD), Amarelo);
}

// Uma entrada do menu escolhida pelo teclado (Alt e Enter) que pergunta: respondida com Não,
// o foco volta ao campo de antes, amarelo e com o texto selecionado, e a tecla seguinte vale.
TEST_F(RealceNaVolta, PerguntaDoMenuPeloTecladoDevolveOFocoAoCampo)
{
    // The raw pointer gives access to the fields of sangria; janela owns the window from the next
    // line on, and TearDown destroys it.
    auto *s = new sangria(QStringLiteral("Cx1"));
    janela.reset(s);
    ASSERT_TRUE(mostraAtiva(s));
    ASSERT_TRUE(esperaAte([&] { return foco() == s->A5 && fundo(s->A5) == Amarelo; }));
    escreve(QStringLiteral("5"));
    ASSERT_TRUE(esperaAte([&] { return texto(s->A5) == "5"; })) << texto(s->A5).toStdString();

    QString pergunta;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        // The text is copied before the answer, which closes the box. It also serves as the sign
        // that the question was asked: the wait below needs it non-empty, or it could pass before
        // any box appeared.
        pergunta = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("n"));
    });
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));   // "Grava", a primeira entrada
    ASSERT_TRUE(esperaAte([&] { return !pergunta.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(pergunta, QStringLiteral("Confirma operação no valor de: 5,00"));

    ASSERT_TRUE(esperaAte([&] { return foco() == s->A5; }))
        << "foco em " << (foco() ? foco()->metaObject()->className() : "nenhum");
    EXPECT_TRUE(esperaAte([&] { return fundo(s->A5) == Amarelo && tudoSelecionado(s->A5); }));
    // With the 5 selected, the 7 replaces it. If only the focus had come back, the field would
    // hold both digits.
    escreve(QStringLiteral("7"));
    EXPECT_TRUE(esperaAte([&] { return texto(s->A5) == "7"; })) << texto(s->A5).toStdString();
}

// A janela que abre sobre um arquivo que não se lê avisa antes de aparecer; a caixa
// respondida com Enter, a janela fica ativa com o campo do foco amarelo, e a primeira tecla
// entra nele.
TEST_F(RealceNaVolta, AbertaSobreArquivoIlegivelAvisaEOFocoFicaNoCampo)
{
    // arquivo is used twice: it says which file to damage, and it is the name expected at the end
    // of the warning.
    struct Caso {
        const char *nome, *arquivo;
        std::function<std::unique_ptr<QWidget>()> cria;
    };
    const Caso casos[] = {
        {"Caixa", Arquivo::Caixa, [] { return std::make_unique<CAIXA>(); }},
        {"Produtos", Arquivo::Esto, [] { return std::make_unique<ESTOQUE>(); }},
        {"Cadastro", Arquivo::Cada, [this] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }},
        {"Carteira", Arquivo::Cada, [] { return std::make_unique<Cart>(QStringLiteral("Cx1")); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = caminho(QString::fromLatin1(c.arquivo));
        // QFile::copy doesn't overwrite, so a ".bom" left by an earlier pass would stop the test
        // here. The last two cases damage the same file, which makes the restore at the end of
        // each pass necessary.
        ASSERT_TRUE(QFile::copy(arquivo, arquivo + QStringLiteral(".bom")));
        danifica(c.arquivo);
        QStringList vistas;
        // Set before the window is created, because the warning comes before the window appears.
        respondeCaixas({QStringLiteral("Return")}, &vistas);
        janela = c.cria();
        ASSERT_TRUE(mostraAtiva(janela.get()));
        // Comparing whole lists also requires that there was exactly one warning; a repeated one
        // fails.
        EXPECT_EQ(vistas, QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ")
                                      + QLatin1String(c.arquivo)});
        QWidget *campo = nullptr;
        ASSERT_TRUE(esperaAte([&] {
            campo = foco();
            return campo && campo->window() == janela.get() && fundo(campo) == Amarelo;
        })) << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        if (QLineEdit *e = TecladoReal::edicao(campo)) {
            e->clear();
            escreve(QStringLiteral("3"));
            EXPECT_TRUE(esperaAte([&] { return texto(campo).startsWith(QLatin1Char('3')); }))
                << campo->objectName().toStdString() << ": " << texto(campo).toStdString();
        }
        // The window goes first, then the damaged file, then the copy returns to its name:
        // QFile::rename refuses a target that already exists.
        janela.reset();
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral(".bom"), arquivo));
    }
}
