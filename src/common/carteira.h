#pragma once
#include "data/moeda.h"

#include <QDate>
#include <QString>

#include <optional>

class Banco;

// O dia de pagamento de um cliente como vale para o vencimento: um número inteiro de
// 1 a 31 com dois dígitos; qualquer outra coisa ("00", "0", vazio, letras) vale "01".
QString DiaPagamentoValido(const QString &dia);

// O vencimento de uma compra em carteira (e de um pagamento em carteira): o dia de
// pagamento no mês de hoje, recuando até uma data válida; quando fica antes de hoje,
// vai para o mês seguinte (o último dia do mês quando falta o dia). Nunca antes de hoje.
QDate VencimentoCarteira(const QString &diaPagamento, const QDate &hoje);

// O saldo devedor de um cliente: a soma das contas a receber em aberto com o nome dele
// (sem distinguir maiúsculas). Contas a pagar com o mesmo nome são de fornecedor e não
// entram. Nada quando o arquivo não pôde ser lido.
std::optional<Moeda> SaldoEmAberto(const QString &nomeCliente);
// O mesmo numa conexão aberta, com Contas.Mdb como principal ou anexado sob o apelido.
std::optional<Moeda> SaldoEmAberto(Banco &banco, const QString &nomeCliente, const char *apelido = nullptr);
