#include "amostra.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Produtos = 100000;

// Como o lançamento de um item: abre esto, lê a primeira linha do código e fecha.
void Procura(benchmark::State &estado, const QString &sql)
{
    int i = 0;
    for (auto _ : estado) {
        const QString codigo = CodigoDeBarras(1 + (i++ * 7919) % Produtos);
        Banco b = AbreArquivo(Arquivo::Esto);
        auto q = b.consulta(sql, {codigo});
        if (!q || !q->next()) {
            estado.SkipWithError("produto não achado");
            break;
        }
        benchmark::DoNotOptimize(q->value(0).toString());
    }
    estado.SetLabel("por procura, esto com 100.000 produtos");
}

void ProcuraPorCodigo(benchmark::State &estado)
{
    Procura(estado, QStringLiteral("SELECT A1, A8, A21 FROM esto WHERE A2 = ? LIMIT 1"));
}

// A mesma procura sem distinguir maiúsculas: o índice de A2 não serve para a colação.
void ProcuraPorCodigoIgnorandoCaixa(benchmark::State &estado)
{
    Procura(estado, QStringLiteral("SELECT A1, A8, A21 FROM esto WHERE A2 = ? COLLATE IGNORACASO LIMIT 1"));
}

}

BENCHMARK(ProcuraPorCodigo)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProcuraPorCodigoIgnorandoCaixa)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto pasta = PastaDeAmostra();
    if (!pasta || !GeraProdutos(Produtos))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
