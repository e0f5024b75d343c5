#pragma once
#include "data/moeda.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class VendaAtual;

// Os cartões de atendimento (cartao.mdb) e os itens guardados neles (cartao1.mdb),
// lidos e gravados pelo cadastro, pelo terminal e pela janela de venda. Um cartão é
// achado pelo número sem distinguir maiúsculas.

// SituacaoCartao, comparada exatamente.
inline const QString CartaoLivre = QStringLiteral("LIVRE");
inline const QString CartaoEmUso = QStringLiteral("EM USO");

// Um ItemCartao como está gravado.
struct ItemCartao {
    qint64 id = 0;          // nunca reaproveitado depois de uma exclusão
    QString VENDA;          // número do cartão como digitado no terminal
    QString ITE;            // número do item no cartão: "1", "2", ...
    Moeda A1;               // quantidade
    QString A2;             // código do produto (Produto.A2)
    QString A3;             // descrição
    Moeda A4;               // preço unitário
    Moeda A5;               // total da linha
    bool legivel = true;    // falso quando A1, A4 ou A5 não é um número (lidos como 0)
};

// O resultado das operações do cadastro e do terminal.
struct ResultadoCartao {
    enum class Estado { Feito, Nada, Recusado, Falhou } estado = Estado::Nada;
    QString mensagem;   // a mostrar (OK) quando recusado ou falhou
};

// --- Cadastro -------------------------------------------------------------------

// Os números de todos os cartões em ordem de texto ("10" antes de "2"). Nada quando o
// arquivo não pôde ser lido.
std::optional<QStringList> ListaCartoes();
// Os números dos cartões "EM USO", na mesma ordem.
std::optional<QStringList> ListaCartoesEmUso();
// A situação do cartão, ou nada quando o número não está cadastrado (ou o arquivo falhou:
// ver falhou).
std::optional<QString> SituacaoDoCartao(const QString &numero, bool *falhou = nullptr);
// Cadastra o número; um número já cadastrado (em qualquer caixa) só é regravado como
// digitado e guarda a sua situação.
ResultadoCartao GravaCartao(const QString &numero);
// O cartão tem itens lançados em cartao1.mdb.
bool CartaoTemItens(const QString &numero);
// Apaga o número; um cartão com itens lançados não é apagado. Um número não cadastrado
// não faz nada (Nada).
ResultadoCartao ApagaCartao(const QString &numero);

// --- Terminal -------------------------------------------------------------------

// Os itens do cartão na ordem do arquivo. Nada quando o arquivo não pôde ser lido.
std::optional<QList<ItemCartao>> ItensDoCartao(const QString &numero);
// O número que o próximo item do cartão recebe: o maior ITE lido como número inteiro,
// mais um ("1" num cartão sem itens).
QString ProximoItemCartao(const QString &numero);

// O produto que o terminal achou pelo código.
struct ProdutoDoTerminal {
    QString A2;
    QString A8;
    std::optional<Moeda> A21;
};

struct ResultadoLancaItem {
    enum class Estado {
        Lancado,              // gravado em cartao1.mdb e cartão "EM USO"
        NaoLancado,           // sem cartão, produto não achado, sem descrição ou preço zero
        QuantidadeInvalida,   // a quantidade não é um número: nada gravado
        CartaoNaoCadastrado,  // o cartão saiu do cadastro depois de aberto: nada gravado
        Falhou,               // o arquivo não pôde ser gravado: nada gravado
    } estado = Estado::NaoLancado;
    QString mensagem;                          // a mostrar quando não vazia
    std::optional<ProdutoDoTerminal> produto;  // o que a busca pelo código achou
    ItemCartao item;                           // o item gravado
};

// Lança um item no cartão: procura o produto pelo código (o primeiro com esse Produto.A2),
// grava o item com o próximo número do cartão e marca o cartão "EM USO", numa só
// transação; um cartão que não está mais no cadastro é recusado. O preço é Produto.A21
// arredondado aos centavos; o total, preço × quantidade com quatro casas.
ResultadoLancaItem LancaItemCartao(const QString &cartao, const QString &quantidade, const QString &codigo);

// Os itens do cartão com o número digitado, comparado como texto ("01" não é "1").
std::optional<QList<ItemCartao>> ItensComNumero(const QString &cartao, const QString &numeroItem);
// Apaga um item pelo id.
bool ApagaItemCartao(qint64 id);

// --- Janela de venda ------------------------------------------------------------

struct ResultadoCarregaCartao {
    enum class Estado {
        Vazio,          // caixa vazia: nada
        NaoCadastrado,  // "Número não cadastrado.": a caixa é esvaziada e recebe o foco
        NaoEmUso,       // cartão livre: nada carregado, nada dito
        JaCarregado,    // já carregado nesta venda: nada carregado de novo
        Carregado,      // as linhas do cartão foram acrescentadas (linhas pode ser 0)
        Falhou,         // arquivo ou item ilegível: "Operação não realizada.", venda como estava
        ForaDaFaixa,    // a venda passaria do que o fechamento aceita: "Valor inválido.", venda como estava
    } estado = Estado::Vazio;
    QString mensagem;          // a mostrar (só OK) quando não vazia
    bool esvaziaCaixa = false; // esvaziar a caixa VENDA e devolver-lhe o foco
    int linhas = 0;            // linhas acrescentadas
};

// Carrega na venda os itens do cartão digitado na caixa VENDA (ao sair dela).
// Contrato do handler: chamar com o texto da caixa; mostrar r.mensagem (caixa OK) quando
// não vazia; quando r.esvaziaCaixa, esvaziar a caixa e devolver-lhe o foco; em todo caso a
// caixa mostra venda.VENDA. A função avisa a venda (mudou) quando acrescenta linhas; a
// grade as mostra e faz as faixas. Nada é impresso e imper não muda. Por exemplo:
//     const auto r = CarregaCartao(venda, VENDA->text());
//     if (!r.mensagem.isEmpty())
//         Mensagens::mostra(r.mensagem);
//     if (r.esvaziaCaixa) { VENDA->clear(); VENDA->setFocus(); }
// As linhas vêm abaixo das existentes, na ordem do arquivo, com os totais gravados no
// cartão, e guardam o id do item em idItemCartao, que fica também em venda.itensCarregados
// (a linha removida no balcão sai do cartão no fechamento). Um cartão já carregado nesta
// venda não é carregado de novo; cada cartão carregado fica em venda.cartoesCarregados.
ResultadoCarregaCartao CarregaCartao(VendaAtual &venda, const QString &numero);
