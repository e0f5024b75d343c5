#pragma once
#include <QDate>
#include <QLineEdit>

// A data de um campo "##/##/####": os oito dígitos como dia, mês e ano; data nula
// quando não são oito ou não formam data válida.
QDate DataDoCampo(const QLineEdit *campo);
// Escreve a data no campo como "dd/mm/yyyy".
void PoeData(QLineEdit *campo, const QDate &data);
// A data do campo, ou 'substituta' quando ele não tem data válida.
QDate DataDoCampoOu(const QLineEdit *campo, const QDate &substituta);
// O mesmo, e o campo sem data válida passa a mostrar a substituta.
QDate CompletaData(QLineEdit *campo, const QDate &substituta);
