/*
 * Creates the missing files at startup, then gathers that result and the plain-text password
 * warning into a single message.
 */
#include "common/partida.h"

#include "common/mensagens.h"
#include "common/relatorio.h"
#include "data/criacao.h"
#include "platform/instalacao.h"

void CriaArquivosNaPartida()
{
    QStringList partes{MensagemArquivosCriados(CriaArquivosFaltantes(ModelosDoPrograma()))};
    if (ConfiguracaoInstalacao().palavraEmClaro)
        partes << QStringLiteral("A palavra do supervisor não pôde ser trocada pelo seu hash em instalacao.conf e "
                                 "continua gravada em claro no arquivo. Verifique se o arquivo pode ser gravado.");
    // An empty text means nothing to report; dropping it avoids stray blank lines and an empty
    // dialog.
    partes.removeAll(QString());
    if (!partes.isEmpty())
        Mensagens::avisa(partes.join(QStringLiteral("\n\n")));
}
