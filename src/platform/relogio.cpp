/*
 * Gives the current time from one replaceable source; hoje() takes its date from agora(), so a
 * fixed moment governs both.
 */
#include "platform/relogio.h"

#include <optional>

namespace {
std::optional<QDateTime> fixado;
}

namespace Relogio {

QDateTime agora()
{
    if (fixado)
        return *fixado;
    const QDateTime t = QDateTime::currentDateTime();
    // Segundos inteiros: as horas gravadas são "HH:mm:ss".
    return t.addMSecs(-t.time().msec());
}

QDate hoje() { return agora().date(); }

void fixa(const QDateTime &momento) { fixado = momento; }

void solta() { fixado.reset(); }

}
