#pragma once
#include "closing/pagamentos.h"
#include "common/impressao_pagina.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class VendaAtual;

// O que o cupom de uma venda em dinheiro lê da janela de fechamento.
struct ValoresDinheiro {
    QString vd;   // desconto (vazio sem desconto)
    QString VC;   // valor a pagar depois do desconto
    QString a7;   // pago
    QString A8;   // troco
};

// O que o cupom de uma venda em outros meios lê da janela de pagamentos.
struct ValoresOutros {
    QString vs;   // saldo
    QString E1;   // pago
    QString TR;   // troco
    QList<LinhaPagamento> pagamentos;
};

// O cupom vai à página só com o tipo de impressora exatamente "JATO DE TINTA OU LASER".
bool CupomNaPagina(const VendaAtual &venda);

// Os bytes de um cupom no canal bruto (um trabalho). Sem o cabeçalho e os itens
// quando cada lançamento já foi impresso.
QByteArray CupomBrutoDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora);
QByteArray CupomBrutoOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora);
// As linhas de um cupom no canal de página (sempre inteiro).
QList<LinhaPagina> CupomPaginaDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora);
QList<LinhaPagina> CupomPaginaOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora);

// Imprime o cupom no canal que o tipo de impressora escolhe. Falso quando a
// impressora falhou.
bool ImprimeCupomDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora);
bool ImprimeCupomOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora);

// A reimpressão (sempre no canal bruto): numero é o do cupom gravado, vazio antes
// de a venda ser gravada.
QByteArray Reimpressao(const VendaAtual &venda, const QString &numero, const QString &a7, const QString &A8,
                       const QDateTime &agora);
bool Reimprime(const VendaAtual &venda, const QString &numero, const QString &a7, const QString &A8,
               const QDateTime &agora);

// Um campo de dinheiro como o cupom o mostra: formatado do texto que ele tem; vazio
// não imprime nada.
QString DinheiroDoCampo(const QString &texto);
// Quantidade × unitário, em moeda, formatado.
QString TotalDaLinha(const QString &quantidade, const QString &unitario);
