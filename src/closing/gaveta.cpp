/*
 * Maps a printer model to its drawer command and writes it to the configured port, stopping with
 * Nada when either is empty.
 */
#include "closing/gaveta.h"

#include "platform/dispositivo.h"
#include "platform/instalacao.h"

QByteArray ComandoGaveta(const QString &modelo)
{
    // The explicit length matters: the third byte is zero, so a plain C string would stop after
    // two bytes.
    if (modelo == QLatin1String("ELGIN XPRINT"))
        return QByteArray("\x1b\x70\x00\x32\x32", 5);   // ESC p, pulso de 100 ms ligado e 100 ms desligado
    if (modelo == QLatin1String("DARUMA"))
        return QByteArray("\x1b\x70\x0d\x0a", 4);
    if (modelo == QLatin1String("BEMATECH"))
        return QByteArray("\x1b\x76\x8c", 3);
    return {};
}

ResultadoGaveta AbreGaveta(const QString &modelo)
{
    const QByteArray comando = ComandoGaveta(modelo);
    const QString porta = ConfiguracaoInstalacao().gavetaPorta;
    if (comando.isEmpty() || porta.isEmpty())
        return ResultadoGaveta::Nada;
    return PortaDispositivoAtual().escreve(porta, comando) ? ResultadoGaveta::Aberta : ResultadoGaveta::FalhaPorta;
}
