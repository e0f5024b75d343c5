// As medidas do programa sobre amostras já geradas, uma rodada por amostra, e a tabela
// que as compara.
//
//   orvik_bench <orvik> <piso_partida> <fator>=<pasta> [<fator>=<pasta> ...] [--benchmark_...]
#include "amostra.h"
#include "medida.h"

#include "common/janelas.h"
#include "common/mensagens.h"
#include "platform/pasta.h"

#include <QApplication>
#include <QFont>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include <unistd.h>

namespace {

// State shared by a whole round: main sets the factor before running the benchmarks, they read it
// through AmostraAtual(), and Relator files their results under it. Changing it in the middle of a
// round would put numbers in the wrong column.
Amostra atual;
// Both stay empty until main parses the command line, which has to happen before the benchmarks
// run, since they read them through the accessors below.
QString orvik, pisoPartida;

// Nenhuma caixa nem janela modal deve aparecer numa medida: se aparecer, fica escrito
// e a medida segue sem esperar ninguém.
class SemCaixas : public Mensagens::Respondedor {
public:
    // Answers at once: No to a question that offers it, Ok to anything else, so no run blocks
    // waiting for a click.
    Mensagens::Resposta responde(const Mensagens::Caixa &c) override
    {
        std::fprintf(stderr, "caixa inesperada: %s\n", qPrintable(c.texto));
        return c.botoes == Mensagens::Botoes::SimNao || c.botoes == Mensagens::Botoes::SimNaoCancelar
            ? Mensagens::Resposta::Nao
            : Mensagens::Resposta::Ok;
    }
    // The empty optional means no text was entered.
    std::optional<QString> respondeEntrada(const Mensagens::Entrada &e) override
    {
        std::fprintf(stderr, "entrada inesperada: %s\n", qPrintable(e.texto));
        return std::nullopt;
    }
};

// resultados[fator][medida]
std::map<double, std::map<std::string, Numeros>> resultados;

// Prints to the console as usual and also copies each run's counters into resultados, which
// ImprimeTabela reads after the last round.
class Relator : public benchmark::ConsoleReporter {
public:
    // Cores só num terminal.
    Relator() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            // A failed run stores nothing, so its cells in the table come out as "-".
            if (r.error_occurred)
                continue;
            Numeros n;
            // A counter the benchmark did not publish becomes NaN rather than 0, so it cannot pass
            // for a very fast result; the formatting functions turn NaN into "-".
            auto valor = [&](const char *nome) {
                const auto i = r.counters.find(nome);
                return i == r.counters.end() ? NAN : double(i->second.value);
            };
            n.mediana = valor("mediana_ms");
            n.maximo = valor("max_ms");
            n.picoMb = valor("pico_mb");
            n.rotulo = r.report_label;
            // The key is the registered name without the suffixes the library adds for iterations
            // or manual time, so "partida/piso" matches the id the table builds.
            resultados[atual.fator][r.run_name.function_name] = n;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Precision shrinks as the value grows: 0.35 gives "350 µs", 4.567 gives "4.57 ms", 45.67 gives
// "45.7 ms" and 456.7 gives "457 ms".
QString Ms(double v)
{
    if (std::isnan(v))
        return QStringLiteral("-");
    if (v < 1)
        return QString::number(v * 1000, 'f', 0) + QStringLiteral(" µs");
    return QString::number(v, 'f', v < 10 ? 2 : (v < 100 ? 1 : 0)) + QStringLiteral(" ms");
}

QString Mb(double v) { return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'f', 0); }

// 30 over 12 gives "2.5×". A missing number or a divisor that is not positive gives "-", which
// also avoids dividing by zero.
QString Razao(double a, double b)
{
    if (std::isnan(a) || std::isnan(b) || b <= 0)
        return QStringLiteral("-");
    return QString::number(a / b, 'f', 1) + QStringLiteral("×");
}

// Builds every row as text first, then measures the columns and prints. Expects fatores to be
// non-empty and in ascending order, because front() and back() are taken as the smallest and
// largest sample.
void ImprimeTabela(const std::vector<double> &fatores)
{
    // The id is the key into resultados, and the same id plus "/piso" finds the floor. "partida"
    // appears twice because one run yields both a time and a memory peak; the trailing true
    // selects the memory row.
    std::vector<Figura> figuras = {
        {"entrada_codigo", "Lançamento por código (palavra + procura)", "< 2 ms e ≤ 2× piso",
         [](const Numeros &m, const Numeros &p) { return m.mediana < 2 && m.mediana <= 2 * p.mediana; }},
        {"entrada_etiqueta", "Lançamento por etiqueta de balança", "< 2 ms e ≤ 2× piso",
         [](const Numeros &m, const Numeros &p) { return m.mediana < 2 && m.mediana <= 2 * p.mediana; }},
        {"pesquisa_abre", "Pesquisa (F1): abrir com todos", "informativo", nullptr},
        {"pesquisa_letra", "Pesquisa: uma letra a mais", "< 30 ms",
         [](const Numeros &m, const Numeros &) { return m.mediana < 30; }},
        {"fechamento", "Fechamento em dinheiro, 10 linhas e cartão", "< 50 ms e ≤ 1,5× piso",
         [](const Numeros &m, const Numeros &p) { return m.mediana < 50 && m.mediana <= 1.5 * p.mediana; }},
        {"proximo_vendas", "Próximo código de Vendas.Mdb", "< 1 ms",
         [](const Numeros &m, const Numeros &) { return m.mediana < 1; }},
        {"proximo_caixa", "Próximo código de Caixa.Mdb", "< 1 ms",
         [](const Numeros &m, const Numeros &) { return m.mediana < 1; }},
        {"partida", "Partida até a janela de venda pintada", "< 100 ms",
         [](const Numeros &m, const Numeros &) { return m.mediana < 100; }},
        {"partida", "Memória de pico da partida (MB)", "< 200 MB",
         [](const Numeros &m, const Numeros &) { return m.picoMb < 200; }, true},
        {"estoque_abre", "ESTOQUE: abrir", "≤ 1 s", [](const Numeros &m, const Numeros &) { return m.mediana <= 1000; }},
        {"estoque_ver_todos", "ESTOQUE: \"Ver todos\", primeira tela", "< 150 ms e ≤ 3× piso",
         [](const Numeros &m, const Numeros &p) { return m.mediana < 150 && m.mediana <= 3 * p.mediana; }},
        {"busesto_ver", "BUSESTO: \"< Ver\" (todos), primeira tela", "< 150 ms e ≤ 3× piso",
         [](const Numeros &m, const Numeros &p) { return m.mediana < 150 && m.mediana <= 3 * p.mediana; }},
        {"relatorio_estoque", "ImEsto.rpt sem estoque, todas as páginas", "< 1 s (10.000 linhas)",
         [](const Numeros &m, const Numeros &) { return m.mediana < 1000; }},
    };
    figuras.insert(figuras.end(), FigurasRegistradas().begin(), FigurasRegistradas().end());

    // A benchmark that was filtered out or failed yields a Numeros full of NaN. The lookup by
    // double is exact, which works because the key was stored from the very same value.
    auto numeros = [](double fator, const std::string &id) {
        const auto &r = resultados[fator];
        const auto i = r.find(id);
        return i == r.end() ? Numeros{} : i->second;
    };
    auto fatorTexto = [](double f) { return f == 1 ? QStringLiteral("inteira") : QStringLiteral("×%1").arg(f); };

    QStringList cabecalho{QStringLiteral("Medida")};
    for (double f : fatores)
        cabecalho << QStringLiteral("mediana %1").arg(fatorTexto(f)) << QStringLiteral("piso %1").arg(fatorTexto(f))
                  << QStringLiteral("razão %1").arg(fatorTexto(f));
    // The growth column needs two samples to compare. This condition must match the one that fills
    // the cell in each row, or the cells after it shift away from their headings.
    if (fatores.size() > 1)
        cabecalho << QStringLiteral("maior/menor");
    cabecalho << QStringLiteral("meta") << QStringLiteral("cumpre");

    std::vector<QStringList> linhas{cabecalho};
    for (const Figura &fig : figuras) {
        QStringList l{QString::fromUtf8(fig.nome)};
        for (double f : fatores) {
            const Numeros m = numeros(f, fig.id), p = numeros(f, std::string(fig.id) + "/piso");
            if (fig.deMemoria)
                l << Mb(m.picoMb) << Mb(p.picoMb) << Razao(m.picoMb, p.picoMb);
            else
                l << Ms(m.mediana) << Ms(p.mediana) << Razao(m.mediana, p.mediana);
        }
        // Growth compares the largest sample with the smallest: 30 ms against 12 ms shows "2.5×".
        // The goal is checked on the largest one only.
        const Numeros maior = numeros(fatores.back(), fig.id), menor = numeros(fatores.front(), fig.id);
        if (fatores.size() > 1)
            l << (fig.deMemoria ? Razao(maior.picoMb, menor.picoMb) : Razao(maior.mediana, menor.mediana));
        l << QString::fromUtf8(fig.meta);
        // Rows without a goal or without a median show "-". A goal that uses the floor fails when
        // the floor is missing, since comparisons with NaN are false. For terminal_item, 15 ms
        // against a floor of 9 passes (15 ≤ 18), but against 7 it does not (15 > 14).
        if (!fig.cumpre || std::isnan(maior.mediana))
            l << QStringLiteral("-");
        else
            l << (fig.cumpre(maior, numeros(fatores.back(), std::string(fig.id) + "/piso")) ? QStringLiteral("sim")
                                                                                             : QStringLiteral("NÃO"));
        linhas.push_back(l);
    }

    // Sized by the heading, so no row may hold more cells than it does.
    std::vector<int> larguras(cabecalho.size(), 0);
    for (const QStringList &l : linhas)
        for (int c = 0; c < l.size(); ++c)
            larguras[c] = std::max(larguras[c], int(l[c].size()));
    std::printf("\n");
    for (size_t i = 0; i < linhas.size(); ++i) {
        QString s;
        for (int c = 0; c < linhas[i].size(); ++c)
            s += (c == 0 ? linhas[i][c].leftJustified(larguras[c]) : linhas[i][c].rightJustified(larguras[c]))
                + (c + 1 < linhas[i].size() ? QStringLiteral(" | ") : QString());
        std::printf("%s\n", qPrintable(s));
        if (i == 0)
            std::printf("%s\n", qPrintable(QString(s.size(), QLatin1Char('-'))));
    }
    std::printf("\nmediana: de cada chamada; piso: o mesmo SQL pela API C do SQLite; a meta vale na maior amostra.\n");
    QStringList piores;
    // These ids need not have a row in the table above; one without results prints "-".
    for (const char *id : {"estoque_ver_todos", "busesto_ver", "relatorio_estoque", "caixa_ver_todos", "buscaixa_periodo",
                            "buscon_periodo"})
        piores << QStringLiteral("%1 %2").arg(QLatin1String(id), Ms(numeros(fatores.back(), id).maximo));
    std::printf("pior volta na maior amostra: %s\n", qPrintable(piores.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

}

const Amostra &AmostraAtual() { return atual; }
std::optional<int> JanelaInesperada(QDialog &d)
{
    std::fprintf(stderr, "janela inesperada: %s\n", qPrintable(d.windowTitle()));
    return QDialog::Rejected;
}
// The list is a static inside the function, so it exists from the first call. RegistraFiguras
// objects in other source files can therefore add to it before main, whatever the order in which
// globals are initialised.
std::vector<Figura> &FigurasRegistradas()
{
    static std::vector<Figura> f;
    return f;
}
// Built on first use for the same reason, here for RegistraCenario objects.
std::map<std::string, void (*)()> &CenariosDeMemoria()
{
    static std::map<std::string, void (*)()> c;
    return c;
}
QString ExecutavelOrvik() { return orvik; }
QString ExecutavelPisoPartida() { return pisoPartida; }

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform when constructed. A value already in
    // the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // O aviso do Qt sem tela a cada janela não diz nada às medidas.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (!m.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    // Lives on main's stack, so the pointer handed over stays valid through all the rounds.
    SemCaixas semCaixas;
    Mensagens::instala(&semCaixas);
    Janelas::instala(JanelaInesperada);

    // O processo à parte de uma medida de memória: só o cenário, na pasta de ORVIK_PASTA.
    if (argc == 3 && qstrcmp(argv[1], "--janela") == 0) {
        // MedeMemoria starts this same executable with the scenario id as the second argument. An
        // unknown id exits with 2, which RodaMedindoPico reports as a failure.
        const auto c = CenariosDeMemoria().find(argv[2]);
        if (c == CenariosDeMemoria().end())
            return 2;
        // Returning 0 matters: RodaMedindoPico accepts the peak only from a process that exited
        // normally with code 0.
        c->second();
        return 0;
    }

    // Cada medida roda o seu caminho antes de contar (arquivos abertos, páginas lidas,
    // instruções preparadas), como numa loja que já está rodando; as voltas do aquecimento
    // não entram nos números. Um --benchmark_min_warmup_time dado na linha vale por cima.
    std::vector<char *> argumentos(argv, argv + argc);
    // A writable array because argv holds char pointers, and local to main so that it outlives the
    // parsing.
    char aquecimento[] = "--benchmark_min_warmup_time=0.2";
    argumentos.insert(argumentos.begin() + 1, aquecimento);
    // Counted before the null terminator is added: four arguments become argc 5 in a vector of
    // six.
    argc = int(argumentos.size());
    argumentos.push_back(nullptr);
    argv = argumentos.data();
    // Removes the flags it recognises and lowers argc, so the loop below sees only what is left.
    benchmark::Initialize(&argc, argv);

    std::vector<std::pair<double, QString>> rodadas;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // The first argument without "=" is the program and the second is the floor; further ones
        // are ignored. "0.1=/tmp/a" splits at the first "=" into factor 0.1 and folder "/tmp/a".
        const int igual = a.indexOf(QLatin1Char('='));
        if (orvik.isEmpty() && igual < 0)
            orvik = a;
        else if (pisoPartida.isEmpty() && igual < 0)
            pisoPartida = a;
        else if (igual > 0)
            rodadas.emplace_back(a.left(igual).toDouble(), a.mid(igual + 1));
    }
    if (rodadas.empty()) {
        std::fprintf(stderr, "uso: orvik_bench <orvik> <piso_partida> <fator>=<pasta> ...\n");
        return 2;
    }

    Relator relator;
    std::vector<double> fatores;
    for (const auto &[fator, pasta] : rodadas) {
        atual.fator = fator;
        // The factor is already set at this point, so the counts printed below belong to this
        // sample. A folder that cannot be prepared ends the program before any table is printed.
        if (!PreparaPasta(pasta)) {
            std::fprintf(stderr, "pasta sem dados: %s\n", qPrintable(pasta));
            return 1;
        }
        std::printf("\n== amostra %s (fator %g): %d produtos, %d dias de vendas ==\n", qPrintable(pasta), fator,
                    atual.produtos(), atual.dias());
        std::fflush(stdout);
        // Runs the same registered benchmarks again for each folder; only the current sample
        // changes.
        benchmark::RunSpecifiedBenchmarks(&relator);
        fatores.push_back(fator);
    }
    // The rounds ran in command line order; the table needs the smallest factor first and the
    // largest last.
    std::sort(fatores.begin(), fatores.end());
    ImprimeTabela(fatores);
    benchmark::Shutdown();
    return 0;
}
