#include "common/partida.h"

#include "common/mensagens.h"
#include "data/criacao.h"

void CriaArquivosNaPartida()
{
    const QString mensagem = MensagemArquivosCriados(CriaArquivosFaltantes());
    if (!mensagem.isEmpty())
        Mensagens::avisa(mensagem);
}
