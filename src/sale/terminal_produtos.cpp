/*
 * Reads products from the esto table in description order and serves them to a Qt view as a
 * read-only table of three columns. The query function copies the rows into a list and finishes
 * the statement before returning. The model then swaps that list in whole between the reset calls,
 * so a failed read leaves the previous rows in place.
 */
#include "sale/terminal_produtos.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

std::optional<QList<ProdutoDoTerminal>> ListaProdutosTerminal(const QString &prefixo)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    const QString ordem = QStringLiteral(" ORDER BY A8 COLLATE %1, rowid").arg(QLatin1String(Colacao));
    // The prefix is bound twice, once for its length and once for the comparison: with "CAF" the
    // first three characters of A8 are compared with "CAF". Unlike LIKE, this gives % and _ in the
    // typed text no special meaning.
    auto q = prefixo.isEmpty()
        ? b.consulta(QStringLiteral("SELECT A2, A8, A21 FROM esto") + ordem)
        : b.consulta(QStringLiteral("SELECT A2, A8, A21 FROM esto WHERE substr(A8, 1, length(?)) = ? COLLATE %1")
                             .arg(QLatin1String(Colacao))
                         + ordem,
                     {prefixo, prefixo});
    if (!q)
        return std::nullopt;
    QList<ProdutoDoTerminal> produtos;
    while (q->next())
        produtos.append({TextoDoBanco(q->value(0)), TextoDoBanco(q->value(1)), ValorDoBanco(q->value(2))});
    // The loop also ends when a read fails, so a partial list is dropped here.
    if (!b.leuTudo(*q))
        return std::nullopt;
    q->finish();
    return produtos;
}

bool ModeloProdutosTerminal::recarrega(const QString &prefixo)
{
    auto lidos = ListaProdutosTerminal(prefixo);
    if (!lidos)
        return false;
    beginResetModel();
    produtos_ = std::move(*lidos);
    endResetModel();
    return true;
}

int ModeloProdutosTerminal::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(produtos_.size()); }

int ModeloProdutosTerminal::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : 3; }

QVariant ModeloProdutosTerminal::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= produtos_.size())
        return {};
    const ProdutoDoTerminal &p = produtos_.at(indice.row());
    if (papel == Qt::TextAlignmentRole && indice.column() == 2)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case 0: return p.A8;
    case 1: return p.A2;
    // A product with no A21 shows an empty cell, not a price of zero.
    default: return p.A21 ? FormataMoeda(*p.A21) : QString();
    }
}

QVariant ModeloProdutosTerminal::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case 0: return QStringLiteral("Produto");
    case 1: return QStringLiteral("Código");
    default: return QStringLiteral("Valor         ");
    }
}
