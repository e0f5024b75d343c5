// Outro programa na pasta de ORVIK_PASTA: a cada poucos milissegundos confirma uma venda
// em TOTAL.Mdb e o seu lançamento em Caixa.Mdb numa só transação, com o mesmo código.
// Escreve uma linha depois da primeira venda confirmada; para quando o pai some.
#include "data/arquivos.h"
#include "data/banco.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Banco b = AbreArquivo(Arquivo::Total);
    if (!b.aberto() || !b.anexa(Arquivo::Caixa, "caixa"))
        return 1;
    const pid_t pai = getppid();
    bool avisou = false;
    for (int i = 1; i <= 100000 && getppid() == pai; ++i) {
        const QString codigo = CodigoNaLargura(i, 7);
        Transacao t(b);
        const bool gravou = t.iniciada()
            && b.executa(QStringLiteral("INSERT INTO TOTAL (codigo, DT, TL, cx, Tipo) VALUES (?, ?, ?, ?, ?)"),
                         {codigo, QStringLiteral("2024-03-05"), 50000, QStringLiteral("1"), QStringLiteral("D")})
            && b.executa(QStringLiteral("INSERT INTO caixa.Cada (codigo, A1, A2, A5) VALUES (?, ?, ?, ?)"),
                         {codigo, QStringLiteral("2024-03-05"), QStringLiteral("VENDA"), 50000})
            && t.confirma();
        if (gravou && !avisou) {
            std::puts("gravando");
            std::fflush(stdout);
            avisou = true;
        }
        usleep(2000);
    }
    return 0;
}
