#pragma once
#include "data/moeda.h"
#include "sale/vendaatual.h"
#include "stock/produto.h"

#include <QString>

#include <optional>

// O que um código digitado, uma etiqueta de balança ou um produto escolhido na
// pesquisa dá.
struct CodigoResolvido {
    enum class Estado {
        Produto,             // achado: a linha leva este produto
        EtiquetaSemProduto,  // começa com "2" e o prefixo não é de produto: limpa, sem pergunta
        SemCadastro,         // nenhum produto: pergunta se lança mesmo assim
        Falhou,              // o arquivo de produtos não pôde ser lido
    } estado = Estado::SemCadastro;
    Produto produto;
    std::optional<QString> quantidade;   // de uma etiqueta: o texto da caixa de quantidade
};

// Código da caixa CD: etiqueta de balança quando começa com "2" (os primeiros
// digitosBalanca caracteres são o A2 do produto), senão o A2 do produto.
CodigoResolvido ResolveCodigo(const QString &codigo, const QString &digitosBalanca);
// Produto escolhido na pesquisa, pelo seu código interno.
CodigoResolvido ResolveEscolhido(const QString &codigoInterno);

// A coluna "Quant": a caixa exatamente "1,000" dá "1"; qualquer outro número vai em "###0.000".
QString QuantidadeNaGrade(const QString &caixaQuantidade);

// As caixas da janela de venda no momento de lançar a linha.
struct EntradaLinha {
    QString quantidade;      // A3
    QString descricao;       // rótulo A1
    QString unitario;        // A5 (vazio dá "0,00" e a coluna do unitário fica vazia)
    QString codigo;          // CD: A1 do produto, ou o código digitado
    QString codigoProduto;   // A2 do produto cujo A1 é o código, ou vazio
};

struct LinhaLancada {
    LinhaVenda linha;
    QString unitarioCaixa;   // o texto da caixa do unitário depois do lançamento
    Moeda subtotal;          // unitário vezes quantidade, em quatro casas
};

// Põe a linha no topo da venda, com o número seguinte, e soma quantidade e total.
// Nada quando a quantidade ou o unitário não é um número do campo (LeNaFaixa), ou
// quando o subtotal ou o total da venda sairiam da faixa do fechamento (FaixaValor).
std::optional<LinhaLancada> AdicionaLinha(VendaAtual &venda, const EntradaLinha &entrada);

// Tira a linha (0 é a de cima) dos totais e da venda; os outros itens ficam com
// os seus números. Nada quando não há essa linha.
struct LinhaRemovida {
    LinhaVenda linha;
    bool eraAUnica = false;
};
std::optional<LinhaRemovida> RemoveLinha(VendaAtual &venda, int indice);
