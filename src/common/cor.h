#pragma once
#include <QWidget>

// O diálogo de cores. Guarda para toda a execução a última cor escolhida (preto até a
// primeira escolha) e se o último diálogo foi confirmado.

// Abre o diálogo na cor atual (&H00BBGGRR); numa confirmação, a cor escolhida passa a ser a
// última. Devolve se o usuário confirmou. As dezesseis cores personalizadas começam brancas
// a cada vez.
bool EscolheCor(quint32 atual, QWidget *pai = nullptr);
// A última cor escolhida, na forma &H00BBGGRR.
quint32 CorEscolhida();
// Se o último diálogo foi confirmado.
bool CorConfirmada();
