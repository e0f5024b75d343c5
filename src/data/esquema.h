#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// O tipo de cada coluna de cada tabela: a camada de dados e o gerador de
// relatórios leem daqui como converter os valores.
enum class TipoColuna {
    Texto,      // TEXT
    Valor,      // dinheiro, preço, quantidade, estoque, percentual: INTEGER em décimos de milésimo
    Inteiro,    // contagens, dias, cores
    Data,       // TEXT yyyy-MM-dd
    Hora,       // TEXT HH:mm:ss
    Id,         // INTEGER PRIMARY KEY AUTOINCREMENT
};

struct ColunaDef {
    const char *nome;
    TipoColuna tipo;
};

struct IndiceDef {
    QStringList colunas;
    bool unico = false;
    // Índice de expressão: o nome dele, e 'colunas' são expressões de SQL puro, postas como estão.
    QString nome = {};
};

struct TabelaDef {
    const char *nome;
    std::vector<ColunaDef> colunas;
    std::vector<IndiceDef> indices;
    const char *colunaCodigo = nullptr;   // coluna numerada (índice em CAST(... AS INTEGER))
    int largura = 0;                      // dígitos do código numerado
};

struct ArquivoDef {
    const char *nome;
    std::vector<TabelaDef> tabelas;
};

const std::vector<ArquivoDef> &Esquema();
// O índice das linhas vendidas (Vendas.Mdb) pela data, com as colunas que a análise do
// período agrupa e soma.
IndiceDef IndiceVendasDoPeriodo();
// O índice dos lançamentos do caixa (Caixa.Mdb) pela data, com a operação e o valor que
// a contagem e as somas dos débitos e créditos leem: as somas de um ano não leem a tabela.
IndiceDef IndiceSomasDoCaixa();
// O índice dos produtos (esto.mdb) na ordem das descrições que as listas mostram.
IndiceDef IndiceOrdemProdutos();
// Procura pelo nome exato; nulo para um nome desconhecido.
const ArquivoDef *ProcuraArquivo(const QString &nome);
const TabelaDef *ProcuraTabela(const QString &arquivo, const QString &tabela);
// Tipo de uma coluna, sem distinguir maiúsculas nos nomes de tabela e coluna.
// Falso quando a tabela ou a coluna não existe.
bool TipoDaColuna(const QString &arquivo, const QString &tabela, const QString &coluna, TipoColuna &tipo);
