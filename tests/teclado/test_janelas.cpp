/*
 * Opens the program's dialogs as modal windows on a real display and checks what the window
 * manager and the keyboard can do to them. A test builds its dialog, then hands it to abreModal
 * with a path to run; the path runs while the dialog is the active window, and the dialog is
 * closed when the path returns. Windows that open on top of it are met by a second quandoAtiva,
 * registered before the key, click or call that brings them up. What is read from a window is kept
 * in locals, because the checks often come after that window has gone.
 */
#include "teclado_real.h"

#include "account_reports/impecon.h"
#include "account_reports/impecon2.h"
#include "accounts/buscon.h"
#include "accounts/contas.h"
#include "cashbook/caixa.h"
#include "cashbook/impecx.h"
#include "closing/fecha.h"
#include "closing/pgtos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/relatorio.h"
#include "data/arquivos.h"
#include "registers/impe.h"
#include "sale/cartao.h"
#include "sale/vendaatual.h"
#include "stock/entrada.h"
#include "stock/estoque.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

using namespace TecladoReal;

namespace {

// classe also becomes the suffix of the test name, so it must be unique in the list and made only
// of letters, digits or underscores. cria takes the sale because fecha is built on one.
struct JanelaModal {
    const char *classe;
    std::function<std::unique_ptr<QDialog>(VendaAtual &)> cria;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JanelaModal. Without it a failing parameter is printed as raw bytes.
void PrintTo(const JanelaModal &j, std::ostream *os) { *os << j.classe; }

// Ignores the sale, so that dialogs with a default constructor fit the same cria signature as
// fecha, which needs one.
template <class T>
std::unique_ptr<QDialog> Cria(VendaAtual &)
{
    return std::make_unique<T>();
}

// venda belongs to the fixture and the dialogs are locals of the test bodies, so a dialog holding
// a reference to the sale is destroyed before it.
class JanelasNoX : public TecladoTeste {
protected:
    // Abre a janela modal como o programa abre e roda o caminho dentro dela.
    void abreModal(QDialog &janela, std::function<void()> caminho)
    {
        // Tells "closed after the path ran" from "not opened yet": the dialog is invisible in both
        // cases, and the wait at the end would otherwise be satisfied at once.
        bool fim = false;
        // Registered before the opening is queued, so the activation can't be missed. A failed
        // ASSERT inside caminho returns from caminho alone; fim is still set and the dialog still
        // closes, so the test ends instead of hanging on an open modal window.
        quandoAtiva(QString::fromLatin1(janela.metaObject()->className()), [&](QWidget *) {
            caminho();
            fim = true;
            janela.done(QDialog::Rejected);
        });
        // The opening runs from the event loop, once the wait below is under way. The dialog is
        // the timer's context object, so the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &janela, [&janela] { Janelas::abre(janela); });
        EXPECT_TRUE(esperaAte([&] { return fim && !janela.isVisible(); }, 20000));
    }
    VendaAtual venda;
};

class BotoesDaModal : public JanelasNoX, public ::testing::WithParamInterface<JanelaModal> {};

}

TEST_P(BotoesDaModal, SemMinimizarNemMaximizar)
{
    auto janela = GetParam().cria(venda);
    QStringList acoes;
    abreModal(*janela, [&] { acoes = acoesPermitidas(janela.get()); });
    // An empty list contains neither action, so without this check the two below would pass with
    // nothing tested.
    ASSERT_FALSE(acoes.isEmpty()) << "o gerenciador não publicou as ações";
    EXPECT_FALSE(acoes.contains("_NET_WM_ACTION_MINIMIZE")) << acoes.join(' ').toStdString();
    EXPECT_FALSE(acoes.contains("_NET_WM_ACTION_MAXIMIZE_HORZ")) << acoes.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Janelas, BotoesDaModal,
                         ::testing::Values(JanelaModal{"Caixa", Cria<CAIXA>}, JanelaModal{"Contas", Cria<Contas>},
                                           JanelaModal{"Busca", Cria<BUSCON>}, JanelaModal{"Estoque", Cria<ESTOQUE>},
                                           JanelaModal{"Cartoes", Cria<cartao>},
                                           JanelaModal{"Fechamento",
                                                       [](VendaAtual &v) -> std::unique_ptr<QDialog> {
                                                           return std::make_unique<fecha>(v, QStringLiteral("10,00"));
                                                       }}),
                         [](const auto &info) { return std::string(info.param.classe); });

// Esc com um texto a meio: a janela fica e o texto também.
TEST_F(JanelasNoX, EscNaoFechaCaixaNemContasEOTextoFica)
{
    // Both dialogs are built before the first pass and live until the loop ends; only one at a
    // time is shown.
    for (auto &[janela, nome] : std::initializer_list<std::pair<std::shared_ptr<QDialog>, const char *>>{
             {std::make_shared<CAIXA>(), "A3"}, {std::make_shared<Contas>(), "D4"}}) {
        SCOPED_TRACE(janela->metaObject()->className());
        auto *campo = janela->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(campo, nullptr);
        abreModal(*janela, [&] {
            campo->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(esperaAte([&] { return foco() == campo; }));
            escreve(QStringLiteral("123"));
            aperta(QStringLiteral("Escape"));
            // This last digit is what tests Esc: with the text kept the field ends in "1234",
            // while a field emptied by Esc would hold just "4". endsWith leaves room for text that
            // was there before.
            escreve(QStringLiteral("4"));
            EXPECT_TRUE(esperaAte([&] { return texto(campo).endsWith("1234"); })) << texto(campo).toStdString();
            EXPECT_TRUE(janela->isVisible());
        });
    }
}

// As janelas que abrem com a lista aberta ficam ativas e atendem a primeira tecla: Esc fecha
// só a lista.
TEST_F(JanelasNoX, ListaAbertaAoAbrirAtendeOEsc)
{
    Impecon relatorios;
    Impe impressao(QStringLiteral("000001"));
    for (auto &[janela, lista] : std::initializer_list<std::pair<QDialog *, QComboBox *>>{
             {&relatorios, relatorios.Combo1}, {&impressao, impressao.Combo1}}) {
        SCOPED_TRACE(janela->metaObject()->className());
        abreModal(*janela, [&] {
            // No key has been sent yet, so this holds only if the list opens by itself with the
            // window.
            ASSERT_TRUE(esperaAte([&] { return lista->view()->isVisible(); }));
            aperta(QStringLiteral("Escape"));
            EXPECT_TRUE(esperaAte([&] { return !lista->view()->isVisible(); }));
            EXPECT_TRUE(janela->isVisible());
        });
    }
}

// Nas listas que abrem sem entrada escolhida, a primeira seta para baixo marca a primeira
// entrada e o Enter a escolhe.
TEST_F(JanelasNoX, ListaSemEscolhaPrimeiraSetaMarcaAPrimeira)
{
    // The Impecx dialogs are built on this cash book, and the table's lambda captures it by
    // reference, so it must be declared before the table and outlive the loop.
    CAIXA livro;
    // cria and lista of one row must name the same class: the static_cast isn't checked at run
    // time, and a mismatch is undefined behaviour.
    const struct {
        const char *janela;
        std::function<std::unique_ptr<QDialog>()> cria;
        std::function<QComboBox *(QDialog &)> lista;
    } janelas[] = {
        {"Impecon", [] { return std::make_unique<Impecon>(); },
         [](QDialog &d) { return static_cast<Impecon &>(d).Combo1; }},
        {"Impe", [] { return std::make_unique<Impe>(QStringLiteral("000001")); },
         [](QDialog &d) { return static_cast<Impe &>(d).Combo1; }},
        {"Impecx", [&livro] { return std::make_unique<Impecx>(livro); },
         [](QDialog &d) { return static_cast<Impecx &>(d).Combo1; }},
    };
    // From no choice (-1), each Down moves one entry: one Down gives 0, two give 1. An
    // implementation that marked the first entry on opening would give 1 and 2.
    const struct {
        QStringList teclas;
        int escolhida;
    } caminhos[] = {{{"Down", "Return"}, 0}, {{"Down", "Down", "Return"}, 1}};
    for (const auto &j : janelas)
        for (const auto &c : caminhos) {
            SCOPED_TRACE(std::string(j.janela) + ": " + c.teclas.join(' ').toStdString());
            // A new dialog for each path, because the choice made by the previous one would break
            // the -1 starting point checked below.
            const auto janela = j.cria();
            QComboBox *lista = j.lista(*janela);
            ASSERT_EQ(lista->currentIndex(), -1);
            // The first wait has a short limit because a list that stays closed is an accepted
            // answer here, not a failure; it only leads to the keyboard opening.
            abreModal(*janela, [&] {
                // Onde a lista não abre sozinha, ela abre pelo teclado.
                if (!esperaAte([&] { return lista->view()->isVisible(); }, 1000)) {
                    lista->setFocus(Qt::OtherFocusReason);
                    ASSERT_TRUE(esperaAte([&] { return foco() == lista; }));
                    aperta(QStringLiteral("alt+Down"));
                    ASSERT_TRUE(esperaAte([&] { return lista->view()->isVisible(); }));
                }
                for (const QString &t : c.teclas)
                    aperta(t);
                // The choice is read after the list has closed, so the Return has already been
                // handled.
                ASSERT_TRUE(esperaAte([&] { return !lista->view()->isVisible(); }));
                EXPECT_EQ(lista->currentIndex(), c.escolhida) << lista->currentText().toStdString();
            });
        }
}

// O menu dos relatórios de contas: seta para baixo e Enter escolhem "CONTAS A PAGAR.", e o
// "Confirma" abre o seu relatório.
TEST_F(JanelasNoX, MenuDeContasBaixoEEnterEscolheContasAPagar)
{
    Impecon menu;
    abreModal(menu, [&] {
        ASSERT_TRUE(esperaAte([&] { return menu.Combo1->view()->isVisible(); }));
        aperta(QStringLiteral("Down"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return !menu.Combo1->view()->isVisible(); }));
        EXPECT_EQ(menu.Combo1->currentText(), QStringLiteral("CONTAS A PAGAR."));
        QString titulo;
        // Has to be in place before Return presses "Confirma". It copies the title while the
        // report window exists and then rejects it, which gives the activation back to the menu.
        quandoAtiva(QStringLiteral("IMPECON2"), [&](QWidget *w) {
            titulo = static_cast<IMPECON2 *>(w)->TT->text();
            static_cast<QDialog *>(w)->reject();
        });
        // A single Tab must lead from the list to the button, so this also fixes the tab order of
        // the window.
        aperta(QStringLiteral("Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() == menu.Command1; }));
        aperta(QStringLiteral("Return"));
        EXPECT_TRUE(esperaAte([&] { return !titulo.isEmpty() && menu.isActiveWindow(); }));
        EXPECT_EQ(titulo, QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"));
    });
}

// O "&Seleciona" das janelas de relatório abre o diálogo da impressora do sistema; Esc é o
// "Cancelar" dele: fecha, e a janela de relatório volta a ser a ativa.
TEST_F(JanelasNoX, EscFechaODialogoDaImpressora)
{
    Impe impressao(QStringLiteral("000001"));
    abreModal(impressao, [&] {
        ASSERT_TRUE(esperaAte([&] { return impressao.Combo1->view()->isVisible(); }));
        // The list opened with the window and takes the input while it is open; it has to be
        // closed before the button can be clicked.
        aperta(QStringLiteral("Escape"));
        ASSERT_TRUE(esperaAte([&] { return !impressao.Combo1->view()->isVisible(); }));
        bool fechouPeloEsc = false;
        quandoAtiva(QStringLiteral("QPrintDialog"), [&](QWidget *d) {
            aperta(QStringLiteral("Escape"));
            // Esc gets a limited time to work. If it doesn't, the dialog is rejected by code so
            // the test can go on, and the flag stays false and fails the check below.
            fechouPeloEsc = esperaAte([d] { return !d->isVisible(); }, 3000);
            if (!fechouPeloEsc)
                static_cast<QDialog *>(d)->reject();
        });
        clica(impressao.SSCommand1);
        EXPECT_TRUE(esperaAte([&] { return fechouPeloEsc && impressao.isActiveWindow(); }));
    });
}

// Minimizar a janela modal (pelo gerenciador) não a esconde: ela volta e atende o teclado.
TEST_F(JanelasNoX, FechamentoMinimizadoVoltaNaHora)
{
    fecha janela(venda, QStringLiteral("10,00"));
    abreModal(janela, [&] {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(janela.winId())});
        // Being visible isn't enough, since Qt can still report a minimized window as visible;
        // hence the three conditions together.
        EXPECT_TRUE(esperaAte([&] { return janela.isVisible() && !janela.isMinimized() && janela.isActiveWindow(); }, 3000));
        QWidget *campo = foco();
        ASSERT_NE(qobject_cast<QLineEdit *>(campo), nullptr);
        // End drops any selection and puts the cursor last, so the 5 lands after whatever the
        // field holds and endsWith can find it.
        aperta(QStringLiteral("End"));
        escreve(QStringLiteral("5"));
        EXPECT_TRUE(esperaAte([&] { return texto(campo).endsWith('5'); })) << texto(campo).toStdString();
    });
}

// As caixas de mensagem também são modais: nem minimizar nem maximizar; S responde.
TEST_F(JanelasNoX, CaixaDeMensagemSemMinimizar)
{
    CAIXA janela;
    abreModal(janela, [&] {
        QStringList acoes;
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            // Read before the key is sent, because the answer closes the box and its window
            // properties go with it.
            acoes = acoesPermitidas(caixa);
            aperta(QStringLiteral("s"));
        });
        EXPECT_TRUE(Mensagens::pergunta(QStringLiteral("Confirma?")));
        ASSERT_FALSE(acoes.isEmpty()) << "o gerenciador não publicou as ações";
        EXPECT_FALSE(acoes.contains("_NET_WM_ACTION_MINIMIZE")) << acoes.join(' ').toStdString();
        EXPECT_FALSE(acoes.contains("_NET_WM_ACTION_MAXIMIZE_HORZ")) << acoes.join(' ').toStdString();
    });
}

// A visualização de um relatório ocupa a tela com a moldura dentro dela: o gerenciador não
// maximiza janelas modais, e a barra do título (com a caixa de fechar) fica à vista.
TEST_F(JanelasNoX, VisualizacaoDoRelatorioOcupaATelaComOTituloAVista)
{
    InstalaModelos();
    DefineSaidaRelatorio(nullptr);
    CAIXA janela;
    abreModal(janela, [&] {
        QRect dentro, moldura;
        quandoAtiva(QStringLiteral("VisualizacaoRelatorio"), [&](QWidget *previa) {
            // The window manager adds the frame after the window is shown. Until then both
            // rectangles are equal, and the title bar would be left out of the measure.
            esperaAte([&] { return previa->frameGeometry() != previa->geometry(); });
            dentro = previa->geometry();
            moldura = previa->frameGeometry();
            previa->close();
        });
        ControleRelatorio c;
        ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt, Destino::Tela);
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        // If the preview never appeared, moldura is still a null rectangle, which contains()
        // rejects, so the check fails rather than passing by default.
        EXPECT_TRUE(tela.contains(moldura)) << moldura.y() << " " << moldura.height();
        // Integer arithmetic, rounded down: for a free area 1366 pixels wide, 1366 * 9 / 10 asks
        // for at least 1229. The tenth left over makes room for the frame.
        EXPECT_GE(dentro.width(), tela.width() * 9 / 10) << dentro.width();
        EXPECT_GE(dentro.height(), tela.height() * 9 / 10) << dentro.height();
    });
}

// A visualização de um relatório fecha com Esc, como toda visualização de impressão: ela
// não guarda nada a perder. O relatório volta feito.
TEST_F(JanelasNoX, VisualizacaoDoRelatorioFechaComEsc)
{
    InstalaModelos();
    DefineSaidaRelatorio(nullptr);
    CAIXA janela;
    abreModal(janela, [&] {
        bool fechou = false;
        quandoAtiva(QStringLiteral("VisualizacaoRelatorio"), [&](QWidget *previa) {
            aperta(QStringLiteral("Escape"));
            // As with the printer dialog, a preview that ignores Esc is closed by code, so that
            // ImprimeRelatorio can return and the failure shows in fechou.
            fechou = esperaAte([&] { return !previa->isVisible(); }, 3000);
            if (!fechou)
                previa->close();
        });
        ControleRelatorio c;
        const ResultadoRelatorio r =
            ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt, Destino::Tela);
        EXPECT_TRUE(fechou);
        EXPECT_TRUE(r.ok) << r.erro.toStdString();
    });
}

// Tab numa lista com linhas passa ao controle seguinte da janela, em vez de andar pelas
// células: os botões depois da lista se alcançam pelo teclado.
TEST_F(JanelasNoX, TabSaiDaListaComLinhas)
{
    // pgtos is built on this window. Declared before the vector, it is destroyed after it, so the
    // reference stays good for the whole life of pgtos.
    fecha fechamento(venda, QStringLiteral("10,00"));
    std::vector<std::unique_ptr<QDialog>> janelas;
    janelas.push_back(std::make_unique<Contas>());
    janelas.push_back(std::make_unique<ENTRADA>());
    janelas.push_back(std::make_unique<pgtos>(venda, fechamento));
    for (const auto &janela : janelas) {
        SCOPED_TRACE(janela->metaObject()->className());
        abreModal(*janela, [&] {
            auto *lista = janela->findChild<QTableWidget *>();
            ASSERT_NE(lista, nullptr);
            // Rows are put straight into the table, with no records behind them. The table takes
            // ownership of the items.
            lista->setRowCount(2);
            for (int l = 0; l < 2; ++l)
                for (int c = 0; c < lista->columnCount(); ++c)
                    lista->setItem(l, c, new QTableWidgetItem(QStringLiteral("x")));
            lista->setFocus(Qt::MouseFocusReason);
            // From the first cell there is a next one to go to, so a Tab that walked the cells
            // would keep the focus in the table and fail the wait below.
            lista->setCurrentIndex(lista->model()->index(0, 0));
            ASSERT_TRUE(esperaAte([&] { return foco() == lista; }));
            aperta(QStringLiteral("Tab"));
            EXPECT_TRUE(esperaAte([&] { return foco() && foco() != lista && foco()->window() == janela.get(); }))
                << (foco() ? foco()->objectName().toStdString() : "nenhum");
        });
    }
}
