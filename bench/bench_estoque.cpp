// A retaguarda do estoque: abrir o cadastro, as listagens de 100.000 produtos e o
// relatório do estoque com todas as páginas desenhadas.
#include "medida.h"
#include "piso.h"

#include "common/janelas.h"
#include "common/relatorio.h"
#include "common/visualizacao.h"
#include "data/arquivos.h"
#include "stock/busesto.h"
#include "stock/estoque.h"
#include "stock/gradelista.h"
#include "stock/listagemestoque.h"

#include <QApplication>
#include <QAction>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPdfWriter>

namespace {

const char *SqlContagem = "SELECT count(*) FROM esto";
// Sorts by description under IGNORACASO, with rowid settling ties, and stops at 200 rows.
const char *SqlPrimeiraTela = "SELECT A1, A2, A4, A6, A8, A9, A20, A18, A21, A24, A35, A36 FROM esto "
                              "ORDER BY A8 COLLATE IGNORACASO, rowid LIMIT 200";

// A abertura de ESTOQUE lê a contagem, o próximo código e as três listas de nomes.
void EstoqueAbre(benchmark::State &e) { MedeAbertura<ESTOQUE>(e); }

void EstoqueAbrePiso(benchmark::State &e)
{
    Voltas v;
    for (auto _ : e) {
        v.mede(e, [&] {
            {
                Piso::Conexao esto(Arquivo::Esto);
                // The CAST compares codes as numbers: as text, "9" would be greater than "10". An
                // empty table gives NULL.
                Piso::Instrucao max(esto, "SELECT max(CAST(\"A1\" AS INTEGER)) FROM \"esto\"");
                max.inteiro();
            }
            {
                // A second connection to the same file, so the round pays for opening it twice.
                Piso::Conexao esto(Arquivo::Esto);
                Piso::Instrucao conta(esto, "SELECT count(*) FROM esto");
                conta.inteiro();
            }
            // E2 is in the list twice, so the loop opens four connections and reads four lists
            // from three files.
            for (const char *arquivo : {Arquivo::E2, Arquivo::E2, Arquivo::E13, Arquivo::E4}) {
                Piso::Conexao lista(arquivo);
                Piso::Instrucao nomes(lista, "SELECT nome FROM a1 ORDER BY nome COLLATE IGNORACASO");
                nomes.roda();
            }
        });
    }
    v.publica(e);
}

// "Ver todos" da página de pesquisa: a contagem e a primeira tela desenhada.
void VerTodos(ESTOQUE &janela)
{
    janela.Command7->click();
    Desenha(janela.Grid1);
}

void EstoqueVerTodos(benchmark::State &e)
{
    ESTOQUE janela;
    janela.show();
    // The search page is selected and pending events are handled before the loop, leaving only the
    // click and the drawing in the timed rounds.
    janela.SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] { VerTodos(janela); });
    // The number in the label is the text the window itself shows after the last round.
    v.publica(e, janela.NR->text() + QStringLiteral(" linhas"));
}

// O piso: a contagem e a primeira página em ordem de descrição.
void ListagemPiso(benchmark::State &e)
{
    // Registered under two names at the end, as the floor of both "estoque_ver_todos" and
    // "busesto_ver", so a change here moves both comparisons.
    Voltas v;
    for (auto _ : e) {
        v.mede(e, [&] {
            Piso::Conexao esto(Arquivo::Esto);
            Piso::Instrucao conta(esto, SqlContagem);
            conta.inteiro();
            Piso::Instrucao q(esto, SqlPrimeiraTela);
            q.roda();
        });
    }
    v.publica(e);
}

// "< Ver" de BUSESTO com "LISTAR TODOS".
void Ver(BUSESTO &janela)
{
    janela.Command1->click();
    Desenha(janela.Grid1);
}

void BusestoVer(benchmark::State &e)
{
    BUSESTO janela;
    janela.show();
    janela.C1->setCurrentIndex(0);
    QApplication::processEvents();
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] { Ver(janela); });
    v.publica(e, QStringLiteral("%1 linhas").arg(janela.grade->rowCount()));
}

// A rolagem de "Ver todos" até o último produto.
void EstoqueUltima(benchmark::State &e)
{
    ESTOQUE janela;
    janela.show();
    janela.SSTab1->setCurrentIndex(1);
    MedeRolagem(e, janela.Grid1, [&] { VerTodos(janela); }).publica(e);
}

// O processo da memória: "Ver todos" e a lista rolada até o fim.
void MemoriaEstoque()
{
    ESTOQUE janela;
    janela.show();
    janela.SSTab1->setCurrentIndex(1);
    VerTodos(janela);
    AteOFim(janela.Grid1);
}
// Shares its name with the scenario above but takes a State: this overload is the registered
// benchmark, and it asks for the scenario by the name "estoque".
void MemoriaEstoque(benchmark::State &e) { MedeMemoria(e, "estoque"); }

// The cast picks the overload without parameters, which is the one that opens the window.
const RegistraCenario cenario("estoque", static_cast<void (*)()>(MemoriaEstoque));

const RegistraFiguras figuras({
    {"estoque_ultima", "ESTOQUE: rolar até o último produto", "< 300 ms",
     [](const Numeros &m, const Numeros &) { return m.mediana < 300; }},
    {"estoque_memoria", "Memória de pico com ESTOQUE \"Ver todos\" (MB)", "< 150 MB",
     [](const Numeros &m, const Numeros &) { return m.picoMb < 150; }, true},
});

// A visualização desenha todas as páginas antes de mostrar a primeira: aqui elas vão
// para um PDF em memória.
class SaidaEmMemoria : public SaidaRelatorio {
public:
    // The destination is ignored: whatever the report asks for, it is drawn into the buffer. The
    // buffer is declared before the writer so that it outlives it.
    bool entrega(const RelatorioMontado &relatorio, Destino) override
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        const bool ok = relatorio.desenha(pdf);
        bytes = buffer.size();
        return ok;
    }
    qint64 bytes = 0;
};

// ImEsto.rpt "sem estoque": um produto em dez (10.000 linhas com 100.000 produtos).
void RelatorioEstoque(benchmark::State &e)
{
    SaidaEmMemoria saida;
    // The output is registered by address and saida is local, so it has to be unregistered on
    // every way out of this function.
    DefineSaidaRelatorio(&saida);
    Voltas v;
    ResultadoRelatorio r;
    for (auto _ : e) {
        // Each round gets a new control object, created outside the timed block.
        ControleRelatorio controle;
        v.mede(e, [&] {
            r = ImprimeRelatorio(controle, QLatin1String(Arquivo::Esto), QStringLiteral("ImEsto.rpt"),
                                 FormulaRelatorioEstoque(TipoListagem::SemEstoque));
        });
        if (!r.ok) {
            // Unregisters before the early return, which destroys saida.
            DefineSaidaRelatorio(nullptr);
            e.SkipWithError(qPrintable(r.erro));
            return;
        }
    }
    DefineSaidaRelatorio(nullptr);
    // The size is that of the last round's PDF, in whole units of 1024 bytes: 2,600,000 bytes are
    // shown as 2539 kB.
    v.publica(e, QStringLiteral("%1 linhas, PDF de %2 kB").arg(r.linhas).arg(saida.bytes / 1024));
}

// "Relatórios" de BUSESTO com "LISTAR TODOS" na visualização: do pedido à primeira página
// na tela, depois a última página; a visualização fecha em seguida.
struct VisualizacaoMedida {
    double primeiraMs = 0, ultimaMs = 0;
    int paginas = 0;
    ResultadoRelatorio r;
};

VisualizacaoMedida VisualizaTodos()
{
    VisualizacaoMedida m;
    QElapsedTimer relogio;
    // The handler holds references to m and relogio, so it must be replaced before this function
    // returns.
    Janelas::instala([&](QDialog &d) -> std::optional<int> {
        auto *previa = qobject_cast<VisualizacaoRelatorio *>(&d);
        // The cast gives null for a dialog that is not the preview, and such a dialog goes to the
        // usual handler.
        if (!previa)
            return JanelaInesperada(d);
        previa->show();
        // The image is requested before the clock is read, so the first time includes obtaining
        // the page and not just showing the window.
        previa->imagem();
        m.primeiraMs = relogio.nsecsElapsed() / 1e6;
        m.paginas = previa->paginas();
        // Restarted so that the time of the last page does not include that of the first.
        relogio.restart();
        previa->Ultima->trigger();
        previa->imagem();
        m.ultimaMs = relogio.nsecsElapsed() / 1e6;
        previa->hide();
        // This answer stands in for the result a user would give by closing the preview.
        return QDialog::Rejected;
    });
    DefineSaidaRelatorio(nullptr);
    ControleRelatorio controle;
    // Started right before the request, so the first-page time also includes putting the report
    // together.
    relogio.start();
    m.r = ImprimeRelatorio(controle, QLatin1String(Arquivo::Esto), QStringLiteral("ImEsto.rpt"),
                           FormulaRelatorioEstoque(TipoListagem::Todos), FormulaTituloEstoque(TipoListagem::Todos),
                           Destino::Tela);
    // Puts the usual handler back while the captured variables still exist.
    Janelas::instala(JanelaInesperada);
    return m;
}

void RelatorioVisualizacao(benchmark::State &e)
{
    // Times are collected by hand because VisualizaTodos also goes to the last page, which must
    // stay out of the first-page figure.
    std::vector<double> primeiras;
    VisualizacaoMedida m;
    for (auto _ : e) {
        m = VisualizaTodos();
        if (!m.r.ok) {
            e.SkipWithError(qPrintable(m.r.erro));
            return;
        }
        // SetIterationTime takes seconds: 2500 ms goes in as 2.5.
        e.SetIterationTime(m.primeiraMs / 1000);
        primeiras.push_back(m.primeiraMs);
    }
    // The median comes from all the rounds, while the rows, pages and last-page time in the label
    // are those of the last one.
    Voltas(primeiras).publica(e, QStringLiteral("%1 linhas, %2 páginas, a última em %3 ms")
                                     .arg(m.r.linhas)
                                     .arg(m.paginas)
                                     .arg(m.ultimaMs, 0, 'f', 0));
}

void MemoriaVisualizacao()
{
    const VisualizacaoMedida m = VisualizaTodos();
    std::fprintf(stderr, "visualização: %d linhas, %d páginas, primeira em %.0f ms\n", m.r.linhas, m.paginas,
                 m.primeiraMs);
}
void MemoriaVisualizacao(benchmark::State &e) { MedeMemoria(e, "relatorio_visualizacao"); }

const RegistraCenario cenarioVisualizacao("relatorio_visualizacao", static_cast<void (*)()>(MemoriaVisualizacao));

const RegistraFiguras figurasVisualizacao({
    {"relatorio_visualizacao", "Visualização de ImEsto.rpt com todos os produtos: primeira página", "< 5 s",
     [](const Numeros &m, const Numeros &) { return m.mediana < 5000; }},
    {"relatorio_visualizacao_memoria", "Memória de pico da visualização de todos os produtos (MB)", "< 300 MB",
     [](const Numeros &m, const Numeros &) { return m.picoMb < 300; }, true},
});

void RelatorioEstoquePiso(benchmark::State &e)
{
    Voltas v;
    int linhas = 0;
    for (auto _ : e) {
        v.mede(e, [&] {
            Piso::Conexao esto(Arquivo::Esto);
            // There is no LIMIT here, since the report goes through every product whose A35 is at
            // or below the bound 0.
            Piso::Instrucao q(esto, "SELECT * FROM esto WHERE A35 <= ? ORDER BY A8 COLLATE IGNORACASO, rowid");
            linhas = q.roda({0});
        });
    }
    v.publica(e, QStringLiteral("%1 linhas").arg(linhas));
}

}

MEDIDA(EstoqueAbre, "estoque_abre")->Iterations(5);
// With no Iterations, the benchmark library chooses the number of rounds itself.
MEDIDA(EstoqueAbrePiso, "estoque_abre/piso");
MEDIDA(EstoqueVerTodos, "estoque_ver_todos")->Iterations(5);
MEDIDA(ListagemPiso, "estoque_ver_todos/piso")->Iterations(5);
MEDIDA(BusestoVer, "busesto_ver")->Iterations(5);
MEDIDA(ListagemPiso, "busesto_ver/piso")->Iterations(5);
MEDIDA(EstoqueUltima, "estoque_ultima")->Iterations(5);
MEDIDA(MemoriaEstoque, "estoque_memoria")->Iterations(1);
MEDIDA(RelatorioEstoque, "relatorio_estoque")->Iterations(5);
MEDIDA(RelatorioEstoquePiso, "relatorio_estoque/piso")->Iterations(5);
MEDIDA(RelatorioVisualizacao, "relatorio_visualizacao")->Iterations(3);
MEDIDA(MemoriaVisualizacao, "relatorio_visualizacao_memoria")->Iterations(1);
