#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <optional>

// A grade de listagem: uma linha de cabeçalho, sem coluna fixa, linhas de texto
// acrescentadas em lotes. Cabe qualquer número de linhas.
class GradeLista : public QAbstractTableModel {
    Q_OBJECT
public:
    // Cada coluna: o título e a largura em caracteres (o título completado com brancos).
    struct Coluna {
        QString titulo;
        int caracteres;
    };
    explicit GradeLista(QList<Coluna> colunas, QObject *pai = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

    // Reduz a grade à linha de cabeçalho (e tira as faixas).
    void limpa();
    void acrescenta(QList<QStringList> linhas);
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
    QList<QStringList> linhas_;
    std::optional<QColor> faixa_;
};

// As listagens enchem a grade em lotes, redesenhando e contando a cada lote e no fim.
inline constexpr int LoteDaListagem = 500;

class EnchimentoEmLotes {
public:
    // aCadaLote recebe o número de linhas já postas, depois de cada lote e no fim.
    EnchimentoEmLotes(GradeLista *grade, QTableView *vista, std::function<void(int)> aCadaLote = {});
    void acrescenta(QStringList linha);
    void termina();

private:
    void descarrega();
    GradeLista *grade_;
    QTableView *vista_;
    std::function<void(int)> aCadaLote_;
    QList<QStringList> lote_;
    int postas_ = 0;
};
