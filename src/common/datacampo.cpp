/*
 * Reads a masked date box by its digits alone, so separators and unfilled mask positions don't
 * matter, and writes dates back through DataBr.
 */
#include "common/datacampo.h"

#include "common/formatos.h"

QDate DataDoCampo(const QLineEdit *campo)
{
    QString digitos;
    for (const QChar ch : campo->text())
        if (ch.isDigit())
            digitos += ch;
    if (digitos.size() != 8)
        return {};
    return QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
}

void PoeData(QLineEdit *campo, const QDate &data) { campo->setText(DataBr(data)); }

QDate DataDoCampoOu(const QLineEdit *campo, const QDate &substituta)
{
    const QDate d = DataDoCampo(campo);
    return d.isValid() ? d : substituta;
}

QDate CompletaData(QLineEdit *campo, const QDate &substituta)
{
    // Text that already holds a valid date is left untouched; only the fallback path writes to the
    // box.
    const QDate d = DataDoCampo(campo);
    if (d.isValid())
        return d;
    PoeData(campo, substituta);
    return substituta;
}
