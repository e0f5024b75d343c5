/*
 * Sends raw bytes to the configured printer, either straight to a device or as a CUPS job. The
 * destination is read from the configuration on each call, and a leading slash decides the route.
 * FilaBruta applies the same test as the sender, so both must change together or the queue checked
 * would not be the one used.
 */
#include "platform/impressora_bruta.h"

#include "platform/dispositivo.h"
#include "platform/instalacao.h"

#include <cups/cups.h>

namespace {

bool EnviaCups(const QString &fila, const QByteArray &bytes)
{
    QByteArray nome = fila.toUtf8();
    if (nome.isEmpty()) {
        const char *padrao = cupsGetDefault();
        if (!padrao)
            return false;
        nome = padrao;
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), "Cupom", 0, nullptr);
    if (job <= 0)
        return false;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, "Cupom", CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // The job already exists here, so it is cancelled rather than left without a document.
        cupsCancelJob(nome.constData(), job);
        return false;
    }
    const bool escrito = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size()))
        == HTTP_STATUS_CONTINUE;
    // The document is closed even when the write failed, and success needs both steps.
    const bool fechado = cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) == IPP_STATUS_OK;
    return escrito && fechado;
}

class SaidaSistema : public SaidaBruta {
public:
    bool envia(const QByteArray &bytes) override
    {
        const QString destino = ConfiguracaoInstalacao().impressoraBruta;
        if (destino.startsWith(QLatin1Char('/')))
            return PortaDispositivoAtual().escreve(destino, bytes);
        return EnviaCups(destino, bytes);
    }
};

SaidaBruta *instalada = nullptr;
}

SaidaBruta &SaidaBrutaAtual()
{
    static SaidaSistema sistema;
    return instalada ? *instalada : sistema;
}

void DefineSaidaBruta(SaidaBruta *saida) { instalada = saida; }

std::optional<QString> FilaBruta()
{
    const QString destino = ConfiguracaoInstalacao().impressoraBruta;
    if (destino.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return destino;
}
