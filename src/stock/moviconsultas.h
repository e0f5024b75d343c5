#pragma once
#include "data/busca.h"
#include "data/moeda.h"

#include <QString>
#include <QStringList>

#include <optional>

// O que a janela de movimentação lê dos cadastros de produtos e de fornecedores, e o
// custo e o preço que ela oferece regravar.

struct ProdutoMovimento {
    QString chave;       // A1, o código interno
    QString codigo;      // A2
    QString descricao;   // A8
    Moeda estoque;       // A35
    Moeda custo;         // A36
    Moeda preco;         // A21
};

// O primeiro produto (pela ordem de gravação) cujo código A2 é o texto, sem distinguir
// maiúsculas: achou, nenhum, ou a leitura falhou (com o arquivo).
Busca<ProdutoMovimento> ProdutoPorCodigo(const QString &codigo);
// O primeiro produto cuja descrição A8 é o texto (brancos contam).
Busca<ProdutoMovimento> ProdutoPorDescricao(const QString &descricao);
// As descrições de todos os produtos, em ordem de descrição; nada quando não se leram todas.
std::optional<QStringList> DescricoesProdutos();
// Regravam o custo A36 ou o preço de venda A21 do produto de código interno 'chave'.
bool GravaCustoProduto(const QString &chave, Moeda custo);
bool GravaPrecoProduto(const QString &chave, Moeda preco);

struct FornecedorMovimento {
    QString nome;   // A1, como gravado
    QString cnpj;   // A14, os 14 dígitos ou vazio
};

// Os nomes de todos os fornecedores, em ordem de nome; nada quando não se leram todos.
std::optional<QStringList> NomesFornecedoresMovimento();
// O fornecedor com o nome, sem distinguir maiúsculas; o primeiro em ordem de nome.
Busca<FornecedorMovimento> FornecedorDoMovimento(const QString &nome);
