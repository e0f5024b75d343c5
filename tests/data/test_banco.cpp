#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"

TEST_F(ProgramaTeste, Banco_AbreArquivoDoEsquema)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    ASSERT_TRUE(b.aberto());
}
