/*
 * Remembers a failed search by its message: a non-empty mensagem_ is what makes recusa() refuse,
 * and a later successful search clears it.
 */
#include "common/falhadebusca.h"

#include "common/mensagens.h"

bool FalhaDeBusca::guarda(bool falhou, const QString &mensagem)
{
    mensagem_ = falhou ? mensagem : QString();
    if (falhou)
        Mensagens::mostra(mensagem_);
    return falhou;
}

bool FalhaDeBusca::recusa() const
{
    if (mensagem_.isEmpty())
        return false;
    Mensagens::mostra(mensagem_);
    return true;
}
