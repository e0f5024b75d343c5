#pragma once
#include "common/gradepaginada.h"
#include "stock/produto.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <optional>

// A grade de listagem de produtos: uma linha de cabeçalho, sem coluna fixa. Cabe
// qualquer número de linhas: os produtos são lidos por páginas, só os que aparecem.
class GradeLista : public ModeloGrade {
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

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

    // Os produtos da seleção em ordem de descrição, sem faixas. Falso quando a leitura falhou:
    // a grade fica só com o cabeçalho, e quem pediu avisa (a falha é a última desta thread).
    bool mostra(const SelecaoProdutos &selecao);
    // Reduz a grade à linha de cabeçalho (e tira as faixas).
    void limpa();
    int colunaDe(const QString &titulo) const;

    // Pinta as linhas de dados alternadas: a primeira fica com a cor da grade, a
    // segunda com a cor dada, e assim por diante.
    void zebra(const QColor &cor);
    std::optional<QColor> corDaLinha(int linha) const;

    // A vista "Grid1" da grade: larguras pelos títulos completados, sem coluna fixa.
    QTableView *criaVista(QWidget *pai);

private:
    QList<Coluna> colunas_;
    std::optional<QColor> faixa_;
};

// Os valores como as listagens os mostram; valor ausente dá célula vazia.
QString NumeroOuVazio(const std::optional<Moeda> &v);   // o número simples, sem formato
QString MoedaOuVazio(const std::optional<Moeda> &v);    // "###,##0.00"

// Quantos produtos a janela soma entre um redesenho dos totais e outro.
inline constexpr int LoteDaListagem = 500;
