/*
 * Keeps the search screen's controls as plain fields, so a test can set the dates and the type,
 * run the code that refreshes the list, and then read rows, total and focus count straight from
 * the object.
 */
#pragma once
#include "settlement/busca.h"

#include <QList>
#include <QStringList>

// A busca de contas como a baixa a vê: os controles de BUSCON em texto.
class BuscaFalsa : public BuscaContas {
public:
    QString a2, A3, A26 = QStringLiteral("CONTAS A PAGAR");
    // A refresh empties the list first, so finding "velha" afterwards shows that none ran.
    QList<QStringList> Grid1{{QStringLiteral("velha")}};
    QString D11 = QStringLiteral("99,00");
    QString TEXT1 = QStringLiteral("000123");
    int focosNoControle = 0;

    QString dataInicial() const override { return a2; }
    QString dataFinal() const override { return A3; }
    void poeDataFinal(const QString &data) override { A3 = data; }
    QString tipoBusca() const override { return A26; }
    void esvaziaLista() override
    {
        Grid1.clear();
        D11 = QStringLiteral("0,00");
    }
    void acrescentaLinha(const QStringList &celulas) override { Grid1 << celulas; }
    void poeTotal(const QString &total) override { D11 = total; }
    // Clearing happens on every call, but the counter moves only when focus is requested.
    void esvaziaControle(bool pedeFoco) override
    {
        TEXT1.clear();
        if (pedeFoco)
            ++focosNoControle;
    }
};
