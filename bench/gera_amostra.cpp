// Gera a amostra numa pasta de programa nova: gera_amostra <pasta> <fator>
#include "amostra.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

// Checks the arguments, creates the folder and fills it with a sample of the given size. The exit
// code tells the caller what happened: 2 for bad arguments, 1 when the folder is already in use or
// generation failed, 0 when done.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: gera_amostra <pasta> <fator>\n");
        return 2;
    }
    const QString pasta = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    Amostra a;
    bool ok = false;
    a.fator = QString::fromLatin1(argv[2]).toDouble(&ok);
    // The upper bound is included and the lower one is not: 1 and 0.1 pass, 0 and 1.5 are refused.
    if (!ok || a.fator <= 0 || a.fator > 1) {
        std::fprintf(stderr, "fator entre 0 e 1\n");
        return 2;
    }
    if (QDir(pasta).exists() && !QDir(pasta).isEmpty()) {
        std::fprintf(stderr, "a pasta já tem arquivos: %s\n", qPrintable(pasta));
        return 1;
    }
    QDir().mkpath(pasta);
    QElapsedTimer t;
    t.start();
    QString erro;
    // PreparaPasta runs first; if it fails, GeraAmostra is skipped and the message prints an empty
    // reason.
    if (!PreparaPasta(pasta) || !GeraAmostra(a, &erro)) {
        std::fprintf(stderr, "amostra não gerada: %s\n", qPrintable(erro));
        return 1;
    }
    std::printf("amostra ×%g em %s: %d produtos, %d dias × %d vendas, %d clientes, %d contas do ano, %d cartões "
                "(%.1f s)\n",
                a.fator, qPrintable(pasta), a.produtos(), a.dias(), Amostra::VendasPorDia, a.clientes(), a.contasDoAno(),
                a.cartoes(),
                t.elapsed() / 1000.0);
    return 0;
}
