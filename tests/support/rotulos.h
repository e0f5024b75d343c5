#pragma once
#include "common/figura.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// Os rótulos à vista da janela cujo texto não cabe inteiro na sua largura, como
// "nome: texto". A janela é pintada antes, para as figuras ajustarem a fonte.
inline QStringList RotulosCortados(QWidget *janela)
{
    janela->grab();
    QStringList cortados;
    for (QLabel *r : janela->findChildren<QLabel *>()) {
        if (!r->isVisibleTo(janela) || r->wordWrap() || r->text().isEmpty() || Qt::mightBeRichText(r->text()))
            continue;
        QString texto = r->text();
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        if (r->buddy())
            texto.remove(QLatin1Char('&'));
        if (QFontMetrics(r->font()).horizontalAdvance(texto) > LarguraDoTexto(r, r->font()))
            cortados << r->objectName() + QStringLiteral(": ") + r->text();
    }
    return cortados;
}
