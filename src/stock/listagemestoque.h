#pragma once
#include "stock/produto.h"

#include <QString>

#include <functional>
#include <optional>

// As listagens do estoque, pelo texto escolhido na lista de tipos.
enum class TipoListagem { Todos, SemEstoque, AbaixoDoMinimo };

// "LISTAR TODOS", "LISTAR SEM ESTOQUE", "LISTAR ABAIXO DO MÍNIMO" (texto exato); outro texto dá nada.
std::optional<TipoListagem> TipoDoTexto(const QString &texto);
QString TextoDoTipo(TipoListagem tipo);

// Os produtos do tipo em ordem de descrição. Estoque ou mínimo vazios contam como 0.
// Falso quando o arquivo não pôde ser lido.
bool ListaEstoque(TipoListagem tipo, const std::function<void(const Produto &)> &cadaProduto);

// A fórmula de seleção do relatório ImEsto.rpt para o tipo.
QString FormulaRelatorioEstoque(TipoListagem tipo);
// O valor de fórmula do mesmo relatório: a listagem escolhida, que completa o título.
QString FormulaTituloEstoque(TipoListagem tipo);

// Os totais do estoque como os rótulos os mostram: um total ainda não somado mostra "0".
struct SaldosEstoque {
    std::optional<Moeda> produtos;   // soma do estoque dos produtos contados
    std::optional<Moeda> custo;      // estoque × custo, arredondado aos centavos a cada produto
    std::optional<Moeda> venda;      // estoque × preço de venda, idem
    std::optional<Moeda> saldo;      // venda − custo
    QString textoProdutos() const;
    QString textoCusto() const;
    QString textoVenda() const;
    QString textoSaldo() const;
};

// Soma um produto: só conta quem tem estoque maior que zero; custo e preço ausentes não somam.
void SomaProduto(SaldosEstoque &saldos, const Produto &p);

// Percorre os produtos em ordem de código somando; depois de cada produto chama
// aCada (para a janela mostrar os totais subindo). Nada quando o arquivo falhou.
std::optional<SaldosEstoque> AtualizaSaldos(const std::function<void(const SaldosEstoque &)> &aCada = {});

// As operações em massa, numa instrução e numa transação: Gravado ou Falhou.
ResultadoProduto ApagaTodosProdutos();
ResultadoProduto ZeraEstoqueProdutos();
