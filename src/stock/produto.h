#pragma once
#include "common/formatos.h"
#include "data/falha.h"
#include "data/moeda.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlQuery;

// Um produto de esto.mdb (tabela esto): as doze colunas em uso. As demais colunas não
// guardam nada.
struct Produto {
    QString A1;                    // código interno, 13 dígitos
    QString A2;                    // código como digitado ou lido: o código de barra
    QString A4;                    // divisão
    QString A6;                    // marca
    QString A8;                    // descrição, 29 caracteres
    std::optional<QString> A9;     // validade em dias; nulo não muda o campo do formulário
    QString A20;                   // unidade
    std::optional<Moeda> A18;      // margem em %
    std::optional<Moeda> A21;      // preço de venda
    std::optional<Moeda> A24;      // estoque mínimo
    std::optional<Moeda> A35;      // estoque atual
    std::optional<Moeda> A36;      // custo unitário
};

inline constexpr int LarguraCodigoProduto = 13;
inline constexpr int LarguraDescricao = 29;

// O código digitado completado com zeros à esquerda até 13 dígitos; vazio fica vazio.
QString CodigoCompleto(const QString &digitado);
// A descrição completada com brancos e cortada em 29 caracteres (CortaNoLimite), sem metade
// de caractere; só brancos dá vazio.
QString DescricaoEm29(const QString &texto);

// O próximo código livre de 13 dígitos: "0000000000001" num arquivo vazio, o maior mais um,
// e depois de 9999999999999 o menor livre. Nada se o arquivo falhou.
std::optional<QString> ProximoCodigoProduto();
std::optional<int> ContaProdutos();

enum class ColunaBusca { A1, A2, A8 };

// Achado, nenhum, ou a leitura falhou (com o arquivo, para a janela o nomear).
struct ProdutoBuscado {
    enum class Estado { Achado, NaoAchado, Falhou } estado = Estado::NaoAchado;
    Produto produto;
    FalhaDados falha;
    bool achado() const { return estado == Estado::Achado; }
    bool falhou() const { return estado == Estado::Falhou; }
};

// O primeiro produto (pela ordem de gravação) cuja coluna é igual ao valor. O código é
// comparado exatamente; código de barra e descrição sem distinguir maiúsculas.
ProdutoBuscado BuscaProduto(ColunaBusca coluna, const QString &valor);

// Todos os produtos em ordem de descrição, um a um; com divisão, só os dessa divisão
// (igual exata, maiúsculas contam; um produto sem divisão nenhuma nunca entra).
// Falso quando o arquivo não pôde ser lido.
bool ListaProdutos(const std::function<void(const Produto &)> &cadaProduto,
                   const std::optional<QString> &divisao = std::nullopt);

// Os produtos de uma listagem como parte de consulta ("FROM esto WHERE ...") e os seus
// valores; a ordem de descrição é OrdemDaListagem. As grades lêem por páginas com elas.
struct SelecaoProdutos {
    QString origem;
    QVariantList valores;
};
SelecaoProdutos SelecaoDaDivisao(const std::optional<QString> &divisao);
extern const QString OrdemDaListagem;
bool ListaProdutos(const SelecaoProdutos &selecao, const std::function<void(const Produto &)> &cadaProduto);
// As colunas lidas de cada produto e o produto de uma linha lida com elas.
extern const QString ColunasProduto;
Produto ProdutoDaLinha(const QSqlQuery &q);

enum class ResultadoProduto { Gravado, CodigoJaExiste, CodigoNaoExiste, Falhou };

// Inclui o produto quando o código está livre; não grava nada quando já existe.
ResultadoProduto IncluiProduto(const Produto &p);
// Regrava no lugar o produto do código com os doze valores e as demais colunas vazias;
// uma falha deixa o produto antigo.
ResultadoProduto AlteraProduto(const Produto &p);
// Apaga o produto e as suas linhas de Forn.mdb, numa transação.
ResultadoProduto ApagaProduto(const QString &codigo);

// Preço de venda pelo custo e a margem: custo + custo × margem ÷ 100. Nada quando a
// margem é zero (o preço fica como está).
std::optional<Moeda> PrecoPelaMargem(Moeda custo, Moeda margem);

// A margem é um acréscimo sobre o custo, de qualquer tamanho: o campo vai até onde vai um
// valor, e o que a limita é o preço que ela dá.
inline constexpr Faixa FaixaMargem = FaixaValorComSinal;

// O preço que a margem dá, em duas casas como a janela o mostra e grava, conferido contra a
// faixa do preço de venda. Fora dela a margem é recusada e nenhum preço sai dela.
struct PrecoDaMargem {
    bool cabe = true;
    std::optional<Moeda> preco;   // nada quando a margem é zero ou o preço não cabe
};
PrecoDaMargem ConfereMargem(Moeda custo, Moeda margem);
