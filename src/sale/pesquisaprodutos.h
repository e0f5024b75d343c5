#pragma once
#include <QList>
#include <QString>

class Banco;

// Uma linha da lista da pesquisa de produtos, com os textos como aparecem.
struct ProdutoListado {
    QString A1;    // código interno (não aparece; é o que a escolha lança)
    QString A8;    // "Descrição"
    QString A6;    // "Marca"
    QString A35;   // "Estoque", número simples
    QString A2;    // "Código"
    QString A21;   // "Valor", em moeda ("R$ 1.234,50")
};

enum class FiltroProdutos {
    Todos,        // todas as linhas, pela descrição
    Descricao,    // descrição que começa com o texto (sem maiúsculas), pela descrição
    Codigo,       // código que contém o texto (sem maiúsculas), na ordem do arquivo
};

struct PaginaProdutos {
    enum class Estado { Lida, Bloqueado, Falhou } estado = Estado::Lida;
    QList<ProdutoListado> linhas;
};

// Quantas linhas o filtro dá, contadas numa consulta só.
struct ContagemProdutos {
    PaginaProdutos::Estado estado = PaginaProdutos::Estado::Lida;
    int linhas = 0;
};
ContagemProdutos ContaProdutosListados(Banco &esto, FiltroProdutos filtro, const QString &texto);

// Lê até 'quantas' linhas a partir da linha 'inicio' do filtro, até o fim, e termina
// a consulta: nenhuma instrução fica ativa entre uma tecla e outra.
PaginaProdutos LePaginaProdutos(Banco &esto, FiltroProdutos filtro, const QString &texto, int inicio, int quantas);
