#pragma once
#include "cashbook/lancamentocaixa.h"

#include <QString>

// A senha da sangria (SenhasAcesso.A4): guardada como hash do texto em maiúsculas, ou
// vazia quando não há senha (e então só o texto vazio confere).
enum class ConferenciaSangria { Confere, NaoConfere, Falhou };
ConferenciaSangria ConfereSenhaSangria(const QString &digitado);

// Grava a retirada do caixa: um débito de hoje, tipo o caixa, histórico "Sangria Cx "
// seguido da hora dada, documento, plano e empresa vazios.
ResultadoLancamento GravaSangria(const QString &caixa, Moeda valor, const QString &hora);
