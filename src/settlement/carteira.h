#pragma once
#include "data/busca.h"
#include "data/moeda.h"

#include <QDate>
#include <QString>

#include <optional>

// O recebimento em carteira: o pagamento de um cliente por conta das compras fiadas, que
// substitui as contas a receber do cliente por uma baixada e uma em aberto.

// O que a janela mostra do cliente escolhido.
struct FichaCarteira {
    QString diaPagamento;           // Cliente.A3 como está gravado
    QString limite;                 // Cliente.A5 como está gravado
    Moeda saldo;                    // o saldo devedor
};
// O primeiro cliente com o nome (sem distinguir maiúsculas) e o seu saldo. Falhou quando o
// cadastro ou Contas.Mdb não se leu: um saldo que não se leu nunca vira zero.
Busca<FichaCarteira> ClienteDaCarteira(const QString &nome);

// O dia de pagamento que a confirmação mostra: "00", "0" e vazio viram "01".
QString DiaDePagamento(const QString &dia);

struct PagamentoCliente {
    QString nome;           // como está na caixa do nome
    QString diaPagamento;   // o dia mostrado
    Moeda pago;
    Moeda novoSaldo;        // saldo devedor menos o pago, como a janela mostra
    QString caixa;          // o caixa da janela de venda ("Cx1".."Cx5")
};

struct ResultadoPagamento {
    bool gravado = false;
    QString mensagem;       // "Operação não realizada." quando falhou
    QString codigoBaixado;  // a conta baixada do valor pago
    QString codigoAberto;   // a conta em aberto do resto: a marca de confirmado
    QString codigoCaixa;    // o crédito no caixa
    QDate vencimento;
};

// Numa transação: apaga as contas a receber do nome (em aberto e baixadas; contas a pagar
// com o mesmo nome são de fornecedor e ficam), grava a conta baixada do valor pago, o
// crédito no caixa e a conta em aberto do novo saldo, mesmo zero ou negativo.
ResultadoPagamento RegistraPagamentoCliente(const PagamentoCliente &pagamento, const QDate &hoje);

// Apaga as contas a receber do nome. Falso quando não pôde.
bool ApagaFichaCliente(const QString &nome);
