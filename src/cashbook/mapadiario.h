#pragma once
#include "data/falha.h"
#include "data/moeda.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// As figuras do mapa diário de um caixa num dia.
struct FiguraPlano {
    QString plano;     // o texto do plano (vazio também para o lançamento sem plano)
    Moeda creditos;    // os créditos do caixa no dia neste plano
};

struct FigurasMapa {
    bool ok = false;
    FalhaDados falha;  // o primeiro arquivo que não se leu; as figuras dele ficam sem número
    Moeda dinheiro;    // TotalVenda Tipo "1"
    Moeda outros;      // Tipo "3"
    Moeda carteira;    // Tipo "2"
    Moeda subTotal;    // dinheiro + outros, como mostrados (duas casas); carteira não entra
    Moeda saida;       // débitos do caixa no livro caixa
    Moeda entrada;     // créditos do caixa no livro caixa
    Moeda total;       // entrada - saída, como mostradas
    QList<FiguraPlano> planos;   // os planos do dia de todos os caixas, em ordem
};

// Lê as vendas fechadas (TOTAL.Mdb) e o livro caixa (Caixa.Mdb) do dia para o caixa.
// O caixa, o plano e a operação comparam sem distinguir maiúsculas.
FigurasMapa FigurasDoMapa(const QString &caixa, const QDate &dia);
