/*
 * Holds the state of the sale in progress and derives amounts from the texts stored in its lines,
 * so a total is recomputed on each call.
 */
#include "sale/vendaatual.h"

#include "common/formatos.h"

Moeda LinhaVenda::valorQuantidade() const { return LeValorOuZero(quantidade); }
Moeda LinhaVenda::valorUnitario() const { return LeValorOuZero(unitario); }
Moeda LinhaVenda::valorSubtotal() const { return LeValorOuZero(subtotal); }

void VendaAtual::novaVenda()
{
    VENDA.clear();
    entrega = {};
    item = QStringLiteral("0");
    imper = QStringLiteral("1");
    A4 = QStringLiteral("0000");
    A6.clear();
    A1.clear();
    linhas.clear();
    cartoesCarregados.clear();
    itensCarregados.clear();
    // Emitted after all the resets, so a listener does not see a half-cleared sale.
    emit mudou();
}

Moeda VendaAtual::total() const
{
    Moeda t;
    for (const LinhaVenda &l : linhas)
        t += l.valorSubtotal();
    return t;
}

QList<qint64> VendaAtual::idsItensCartao() const
{
    QList<qint64> ids;
    for (const LinhaVenda &l : linhas)
        if (l.idItemCartao)
            ids << *l.idItemCartao;
    return ids;
}

QList<qint64> VendaAtual::idsItensCartaoCarregados() const
{
    QList<qint64> ids = itensCarregados;
    for (const qint64 id : idsItensCartao())
        if (!ids.contains(id))
            ids << id;
    return ids;
}
