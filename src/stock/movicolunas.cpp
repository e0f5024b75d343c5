/*
 * Turns window texts into column values, keeping an empty text as text but turning an unreadable
 * number or date into NULL.
 */
#include "stock/movicolunas.h"

#include "common/formatos.h"
#include "data/banco.h"

QVariant TextoParaColuna(const QString &texto)
{
    return texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(texto);
}

QVariant NumeroParaColuna(const QString &texto) { return ValorParaBanco(LeValor(texto)); }

QVariant DataDaCaixaParaColuna(const QString &texto)
{
    const auto d = FormataData(texto);
    return DataParaBanco(d ? LeDataBr(*d) : QDate());
}
