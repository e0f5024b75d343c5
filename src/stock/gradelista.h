#pragma once
#include "stock/produto.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <optional>

// A grade de listagem de produtos: uma linha de cabeçalho, sem coluna fixa, linhas
// acrescentadas em lotes. Cabe qualquer número de linhas; cada célula é escrita só
// quando aparece.
class GradeLista : public QAbstractTableModel {
    Q_OBJECT
public:
    // Cada coluna: o título, a largura em caracteres (o título completado com brancos)
    // e o que ela mostra do produto.
    struct Coluna {
        QString titulo;
        int caracteres;
        QString (*texto)(const Produto &);
    };
    explicit GradeLista(QList<Coluna> colunas, QObject *pai = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

    // Reduz a grade à linha de cabeçalho (e tira as faixas).
    void limpa();
    void acrescenta(QList<Produto> linhas);
    QString texto(int linha, int coluna) const;
    int colunaDe(const QString &titulo) const;

    // Pinta as linhas de dados alternadas: a primeira fica com a cor da grade, a
    // segunda com a cor dada, e assim por diante.
    void zebra(const QColor &cor);
    std::optional<QColor> corDaLinha(int linha) const;

    // A vista "Grid1" da grade: larguras pelos títulos completados, sem coluna fixa.
    QTableView *criaVista(QWidget *pai);

private:
    QList<Coluna> colunas_;
    QList<Produto> linhas_;
    std::optional<QColor> faixa_;
    QTableView *vista_ = nullptr;
    friend class EnchimentoEmLotes;
};

// Os valores como as listagens os mostram; valor ausente dá célula vazia.
QString NumeroOuVazio(const std::optional<Moeda> &v);   // o número simples, sem formato
QString MoedaOuVazio(const std::optional<Moeda> &v);    // "###,##0.00"

// As listagens enchem a grade em lotes, redesenhando e contando a cada lote e no fim.
inline constexpr int LoteDaListagem = 500;

class EnchimentoEmLotes {
public:
    // aCadaLote recebe o número de linhas já postas, depois de cada lote e no fim.
    explicit EnchimentoEmLotes(GradeLista *grade, std::function<void(int)> aCadaLote = {});
    ~EnchimentoEmLotes();
    EnchimentoEmLotes(const EnchimentoEmLotes &) = delete;
    EnchimentoEmLotes &operator=(const EnchimentoEmLotes &) = delete;
    void acrescenta(const Produto &p);
    void termina();

private:
    void descarrega();
    GradeLista *grade_;
    std::function<void(int)> aCadaLote_;
    QList<Produto> lote_;
    int postas_ = 0;
};
