#pragma once
#include "amostra.h"

#include <QAbstractButton>
#include <QEvent>
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A amostra da rodada em curso (a pasta do programa já aponta para ela).
const Amostra &AmostraAtual();
// Um produto não pesado da amostra, espalhado pelo arquivo, para a volta dada.
inline int ProdutoComum(int volta)
{
    const int n = AmostraAtual().produtos();
    int p = 1 + int(quint64(volta) * 7919 % quint64(n));
    if (EPesado(p))
        p = p > 1 ? p - 1 : p + 1;
    return p;
}
// O que as medidas fazem com uma janela modal que não esperam: fica escrito, e ela fecha.
std::optional<int> JanelaInesperada(QDialog &d);
// Os executáveis medidos na partida: o programa e o piso (uma janela Qt vazia).
QString ExecutavelOrvik();
QString ExecutavelPisoPartida();

// O tempo de cada volta, para a mediana e o máximo de uma medida. Só o que corre dentro
// de mede() conta; o preparo de cada volta fica fora.
class Voltas {
public:
    Voltas() = default;
    // Voltas já medidas em outro lugar, só para publicar.
    explicit Voltas(std::vector<double> ms) : ms_(std::move(ms)) {}

    template <typename F>
    void mede(benchmark::State &estado, F &&trabalho)
    {
        const auto inicio = std::chrono::steady_clock::now();
        trabalho();
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
        estado.SetIterationTime(s.count());
        ms_.push_back(s.count() * 1000);
    }

    double mediana() const
    {
        if (ms_.empty())
            return 0;
        std::vector<double> v = ms_;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    // Publica mediana e máximo (ms) nos contadores que a tabela lê.
    void publica(benchmark::State &estado, const QString &rotulo = {})
    {
        if (ms_.empty())
            return;
        estado.counters["mediana_ms"] = mediana();
        estado.counters["max_ms"] = *std::max_element(ms_.begin(), ms_.end());
        if (!rotulo.isEmpty())
            estado.SetLabel(rotulo.toStdString());
    }

private:
    std::vector<double> ms_;
};

// Abrir uma janela como o usuário a vê: construída, mostrada e pintada.
template <typename Janela>
void MedeAbertura(benchmark::State &estado)
{
    Voltas v;
    for (auto _ : estado)
        v.mede(estado, [] {
            Janela janela;
            janela.show();
            QApplication::processEvents();
        });
    v.publica(estado);
}

// A grade pintada uma vez, como o usuário a vê: a janela mostrada pinta-se ao tratar os
// eventos; quando nada a pintou (janela escondida, nada mudou), ela é desenhada numa
// imagem, com as células que aparecem lidas do modelo.
inline void Desenha(QTableView *grade)
{
    struct ContaPinturas : QObject {
        int pinturas = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            pinturas += e->type() == QEvent::Paint;
            return false;
        }
    } conta;
    grade->viewport()->installEventFilter(&conta);
    QApplication::processEvents();
    grade->viewport()->removeEventFilter(&conta);
    if (conta.pinturas == 0)
        grade->viewport()->grab();
}

inline void AteOFim(QTableView *grade)
{
    grade->scrollToBottom();
    Desenha(grade);
}

// A ação repetida na janela já aberta; o rótulo lê a janela depois das voltas.
template <typename Janela, typename Acao, typename Rotulo>
void MedeAcao(benchmark::State &estado, Acao acao, Rotulo rotulo)
{
    Janela janela;
    janela.show();
    QApplication::processEvents();
    Voltas v;
    for (auto _ : estado)
        v.mede(estado, [&] { acao(janela); });
    v.publica(estado, rotulo(janela));
}

// Com o rótulo de quantas linhas a lista tem.
template <typename Janela, typename Acao>
void MedeAcao(benchmark::State &estado, Acao acao)
{
    MedeAcao<Janela>(estado, acao, [](Janela &j) { return QStringLiteral("%1 linhas").arg(j.Grid1->rowCount()); });
}

// A rolagem da lista até a última linha, com páginas novas a cada volta: 'busca' refaz a
// lista, mostrada do começo, fora da medida.
template <typename Busca>
Voltas MedeRolagem(benchmark::State &estado, QTableView *grade, Busca busca)
{
    Voltas v;
    for (auto _ : estado) {
        grade->scrollToTop();
        busca();
        v.mede(estado, [&] { AteOFim(grade); });
    }
    return v;
}

// Registra uma medida com tempo manual (o preparo de cada volta não entra).
#define MEDIDA(funcao, nome) BENCHMARK(funcao)->Name(nome)->UseManualTime()->Unit(benchmark::kMillisecond)

// Roda um executável na pasta do programa, fora da tela, com os argumentos dados, espera
// que saia e lê a memória de pico (MB). Falso quando não saiu bem.
bool RodaMedindoPico(const QString &executavel, const QStringList &argumentos, double &picoMb);

// --- A tabela -----------------------------------------------------------------

// Os números de uma medida (ou do seu piso, "<id>/piso") numa rodada.
struct Numeros {
    double mediana = NAN, maximo = NAN, picoMb = NAN;
    std::string rotulo;
};

// Uma linha da tabela: a medida, o que a meta pede e se foi cumprida.
struct Figura {
    const char *id;
    const char *nome;
    const char *meta;
    // Confere a meta na rodada maior; nulo quando a linha só informa.
    std::function<bool(const Numeros &medida, const Numeros &piso)> cumpre;
    bool deMemoria = false;
};

// As linhas que cada arquivo de medidas acrescenta à tabela, depois das do balcão.
std::vector<Figura> &FigurasRegistradas();
struct RegistraFiguras {
    explicit RegistraFiguras(std::vector<Figura> figuras)
    {
        auto &t = FigurasRegistradas();
        t.insert(t.end(), figuras.begin(), figuras.end());
    }
};

// --- Memória com uma janela aberta ---------------------------------------------

// Um cenário roda num processo à parte (o próprio orvik_bench com --janela <id>): abre a
// janela, faz a ação e sai; a medida lê o pico desse processo.
std::map<std::string, void (*)()> &CenariosDeMemoria();
struct RegistraCenario {
    RegistraCenario(const char *id, void (*abre)()) { CenariosDeMemoria()[id] = abre; }
};
// Publica pico_mb do cenário 'id' (uma volta por iteração).
void MedeMemoria(benchmark::State &estado, const char *id);
