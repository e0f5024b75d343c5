#pragma once
#include "sale/cartoes.h"

#include <QAbstractTableModel>
#include <QList>

// A lista de produtos do terminal: todos os produtos em ordem de descrição, ou os que
// começam pelo texto procurado (sem distinguir maiúsculas). Lida até o fim e fechada:
// nenhuma leitura fica aberta em esto.mdb entre um evento e outro.
std::optional<QList<ProdutoDoTerminal>> ListaProdutosTerminal(const QString &prefixo);

// O modelo só de leitura da lista: "Produto", "Código", "Valor".
class ModeloProdutosTerminal : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Falso quando a lista não se leu: fica a que estava.
    bool recarrega(const QString &prefixo);
    const ProdutoDoTerminal &produto(int linha) const { return produtos_.at(linha); }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QList<ProdutoDoTerminal> produtos_;
};
