#pragma once
#include "data/busca.h"
#include "data/moeda.h"

#include <QString>
#include <QStringList>

#include <optional>

// O cliente como a janela de recebimento em carteira o mostra.
struct ClienteCarteira {
    QString nome;          // Cliente.A1 como está no cadastro
    QString dia;           // A3, dia de pagamento como guardado
    Moeda limite;          // A5 (vazio vale 0)
    Moeda saldo;           // saldo devedor em aberto
    QString autorizado1;   // A28
    QString autorizado2;   // A29
    QString observacoes;   // A30
};

// O primeiro cliente com esse nome, sem distinguir maiúsculas, com o seu saldo. Falhou
// quando o cadastro ou as contas (o saldo) não se leram: nunca um saldo zero em lugar do lido.
Busca<ClienteCarteira> LeClienteCarteira(const QString &nome);

// Os valores que a janela de fechamento passa à carteira: o pago agora fica entre 0 e o
// valor a pagar (vazio é 0); o cobrado é o valor a pagar menos o pago agora. Troco
// nunca vai para a conta do cliente.
struct ValoresCarteira {
    Moeda pagoAgora;
    Moeda aCobrar;
};
ValoresCarteira CalculaCarteira(Moeda valorAPagar, const QString &valorPago);
