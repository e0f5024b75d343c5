/*
 * Asks CUPS whether a print queue can take work and wraps a job between two such checks. The
 * answer comes from a replaceable FilasImpressao object, so FilaAceita and TrabalhoNaFila behave
 * the same with the system's queues or substitutes.
 */
#include "platform/filas_impressao.h"

#include <QByteArray>

#include <cups/cups.h>

namespace {

// printer-state 5 é "parada"; printer-is-accepting-jobs "false" recusa trabalhos.
class FilasCups : public FilasImpressao {
public:
    bool aceita(const QString &fila) override
    {
        cups_dest_t *destinos = nullptr;
        const int n = cupsGetDests(&destinos);
        const QByteArray nome = fila.toUtf8();
        // A null name makes CUPS pick the default destination.
        const cups_dest_t *d = cupsGetDest(nome.isEmpty() ? nullptr : nome.constData(), nullptr, n, destinos);
        bool aceita = false;
        if (d) {
            const char *estado = cupsGetOption("printer-state", d->num_options, d->options);
            const char *aceitando = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
            // An option that CUPS does not report counts as no objection.
            aceita = (!estado || qstrcmp(estado, "5") != 0) && (!aceitando || qstrcmp(aceitando, "false") != 0);
        }
        // d points into this array, so its options must be read before the release.
        cupsFreeDests(n, destinos);
        return aceita;
    }
};

FilasImpressao *instaladas = nullptr;

}

FilasImpressao &FilasImpressaoAtuais()
{
    static FilasCups sistema;
    return instaladas ? *instaladas : sistema;
}

void DefineFilasImpressao(FilasImpressao *filas) { instaladas = filas; }

bool FilaAceita(const std::optional<QString> &fila) { return !fila || FilasImpressaoAtuais().aceita(*fila); }

bool TrabalhoNaFila(const std::optional<QString> &fila, const std::function<bool()> &trabalho)
{
    // The order matters: a refused queue stops the job from running, while a false from the last
    // check can come after the job was already sent.
    return FilaAceita(fila) && trabalho() && FilaAceita(fila);
}
