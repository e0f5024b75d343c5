// O passo de criação da partida (o mesmo do programa e do terminal) num processo à parte,
// na pasta de ORVIK_PASTA: os testes rodam vários ao mesmo tempo na mesma pasta.
#include "data/criacao.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const ArquivosCriados r = CriaArquivosFaltantes();
    return r.naoCriados.isEmpty() && r.naoPreenchidos.isEmpty() && r.comProblema.isEmpty() ? 0 : 1;
}
