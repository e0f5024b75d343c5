#pragma once
#include <QDate>
#include <QLineEdit>

// A data de um campo "##/##/####": os oito dígitos como dia, mês e ano; data nula
// quando não são oito ou não formam data válida.
QDate DataDoCampo(const QLineEdit *campo);
// Escreve a data no campo como "dd/mm/yyyy".
void PoeData(QLineEdit *campo, const QDate &data);
