#pragma once
#include "common/impressao_pagina.h"

#include <QDateTime>
#include <QList>
#include <QString>

class VendaAtual;

// O que o comprovante da compra em carteira lê da janela de recebimento, como ela mostra.
struct ValoresRecibo {
    QString nome;        // A1
    QString dia;         // A2
    QString aCobrar;     // A5
    QString novoSaldo;   // A6
};

// As linhas do comprovante a assinar (sempre na página, corpo 9).
QList<LinhaPagina> LinhasRecibo(const VendaAtual &venda, const ValoresRecibo &v, const QDate &hoje);
// As linhas da lista de compras; numero é o do cupom da venda gravada, vazio antes.
QList<LinhaPagina> LinhasCompras(const VendaAtual &venda, const QString &numero, const QDateTime &agora);

