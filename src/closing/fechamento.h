#pragma once
#include "closing/pagamentos.h"
#include "common/formatos.h"
#include "common/mensagens.h"
#include "data/moeda.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class VendaAtual;

// O que uma gravação de venda fechada deu.
struct ResultadoFechamento {
    enum class Estado { Gravado, Recusado, Falhou };
    Estado estado = Estado::Falhou;
    QString mensagem;        // o texto a mostrar quando não foi gravado
    QString titulo;          // o título da caixa ("" = o do programa)
    Mensagens::Icone icone = Mensagens::Icone::Exclamacao;
    QString numeroCupom;     // o código do TotalVenda gravado (o primeiro, quando são dois)
    QString numeroVenda;     // o Codigo das linhas de ItemVendido
    QString codigoConta;     // o CODIGO da conta a receber (venda em carteira)
    Moeda novoSaldo;         // o saldo devedor do cliente com esta venda (venda em carteira)

    bool gravado() const { return estado == Estado::Gravado; }
    static ResultadoFechamento recusa(const QString &mensagem, const QString &titulo = {},
                                      Mensagens::Icone icone = Mensagens::Icone::Exclamacao);
    static ResultadoFechamento falha();
};

// Os valores são conferidos antes de qualquer gravação: o valor a pagar ("VALOR DA COMPRA")
// tem de ser um número; o pago pode ficar vazio, mas, se preenchido, também, e dentro da
// faixa do seu campo ('nomePago'). A recusa nomeia o campo (TextoValorInvalido). Nada
// quando servem.
std::optional<ResultadoFechamento> ConfereValores(const QString &valorAPagar, const QString &valorPago,
                                                  const QString &nomePago);
// A faixa do valor pago: até o limite dos valores e, só na venda negativa (que a janela abre
// com o pago igual ao total), também abaixo de zero.
Faixa FaixaDoPago(const QString &valorAPagar);

// Venda paga em dinheiro: libera o cartão, grava o TotalVenda "1", o lançamento de caixa,
// baixa o estoque e grava as linhas vendidas; tudo numa transação, com um só momento.
ResultadoFechamento FechaEmDinheiro(const VendaAtual &venda, Moeda valorAPagar, const QDateTime &agora);

// Venda paga em outros meios: TotalVenda "3" com o valor a pagar (depois do desconto),
// um crédito de caixa por linha de pagamento, estoque e linhas vendidas ("Outros").
ResultadoFechamento FechaOutrosMeios(const VendaAtual &venda, const QList<LinhaPagamento> &pagamentos,
                                     Moeda valorAPagar, const QDateTime &agora);

// Venda em carteira: a conta a receber do cliente, o TotalVenda "2" do valor cobrado e,
// quando parte foi paga na hora, o TotalVenda "1" e o crédito de caixa "CARTEIRA";
// estoque e linhas vendidas com o nome do cliente. Recusa quando não há o que cobrar e
// quando o novo saldo passaria do limite (o saldo lido dentro da transação).
ResultadoFechamento FechaEmCarteira(const VendaAtual &venda, const QString &cliente, Moeda limite,
                                    const QDate &vencimento, Moeda aCobrar, Moeda pagoAgora, const QDateTime &agora);

// --- As partes de uma gravação, para os fechamentos deste subsistema ---

// Um TotalVenda a gravar.
struct TotalNovo {
    QString tipo;   // FormaRecebimento
    Moeda valor;
};

// Um crédito de caixa a gravar. Um QVariant nulo fica sem valor na coluna.
struct CreditoCaixaNovo {
    bool comCupom = true;   // A3 = o número do cupom (do primeiro TotalVenda)
    QVariant A4;
    Moeda A5;
    QVariant A6;
    QVariant PLANO;
    QVariant NOME;
};

// Uma conta a receber a gravar (venda em carteira).
struct ContaNova {
    QString cliente;
    QDate vencimento;
    Moeda valor;
    Moeda limite;   // o novo saldo do cliente não pode passar dele
};

// Tudo o que um fechamento grava.
struct RegistroVenda {
    std::optional<ContaNova> conta;
    QList<TotalNovo> totais;
    QList<CreditoCaixaNovo> caixa;
    QVariant pagamento;        // ItemVendido.PAGAMENTO
    QString cliente;           // ItemVendido.CLIENTE
    QVariant valorItens;       // ItemVendido.VALOR
};

// Grava a venda inteira numa transação sobre todos os arquivos que ela escreve,
// começando pela liberação dos cartões. Em qualquer falha nada fica gravado.
ResultadoFechamento GravaVenda(const VendaAtual &venda, const RegistroVenda &registro, const QDateTime &agora);
