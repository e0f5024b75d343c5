/*
 * Keeps the latest data failure of each thread and turns it into the message shown to the user.
 */
#include "data/falha.h"

namespace {
// One copy per thread: read the failure on the thread that recorded it, before a later record or
// clear.
thread_local FalhaDados ultima;
}

FalhaDados UltimaFalhaDados() { return ultima; }

void RegistraFalhaDados(const FalhaDados &f) { ultima = f; }

void LimpaFalhaDados() { ultima = {}; }

QString MensagemNaoRealizada(const FalhaDados &f)
{
    const QString simples = QStringLiteral("Operação não realizada.");
    if (f.tipo != FalhaDados::Tipo::Arquivo || f.arquivo.isEmpty())
        return simples;
    return simples + QLatin1Char('\n') + QStringLiteral("Arquivo com problema: ") + f.arquivo;
}

QString MensagemNaoRealizada() { return MensagemNaoRealizada(ultima); }

bool FalhaDeArquivo() { return ultima.tipo == FalhaDados::Tipo::Arquivo; }
