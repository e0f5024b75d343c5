#pragma once
#include "data/moeda.h"

#include <QDate>
#include <QString>

// O relatório do livro caixa (Rela2.Mdb), nas quatro opções da janela de impressão.
enum class OpcaoRelatorioCaixa { Completo, SomenteDebitos, SomenteCreditos, PorPlano };

// O modelo de cada opção: "R5.rpt", "R5x.rpt" ou "PLA.rpt".
QString ModeloRelatorioCaixa(OpcaoRelatorioCaixa opcao);

// O primeiro dia que o saldo do relatório conta.
inline const QDate InicioDoSaldo{1980, 1, 1};

// O saldo do caixa no fim de 'fim': créditos menos débitos de 01/01/1980 até 'fim'.
// Nada quando o livro não pôde ser lido.
std::optional<Moeda> SaldoDoCaixa(const QDate &fim);

struct ResultadoRelatorioCaixa {
    bool ok = false;
    int linhas = 0;
};

// Esvazia Rela2 e escreve uma linha por lançamento do período que a opção escolhe,
// em ordem de data. 'plano' só vale para PorPlano (comparado exatamente). Numa falha
// Rela2 fica como estava.
ResultadoRelatorioCaixa PreencheRelatorioCaixa(OpcaoRelatorioCaixa opcao, const QDate &inicio, const QDate &fim,
                                               const QString &plano);
