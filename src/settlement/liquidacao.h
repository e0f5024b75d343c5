#pragma once
#include "data/busca.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// A baixa, a alteração e a exclusão de uma conta (Contas.Mdb, tabela Cada) pela janela
// de baixa. A janela guarda tudo como o texto das suas caixas; estas funções convertem.

// As caixas da janela de baixa, com o texto que mostram (dinheiro como número simples,
// datas "dd/mm/yyyy").
struct TelaConta {
    QString NN;   // o código da conta
    QString D1, D2, D3, D4, D5, D6, D7, D8, D9;
    QString VP, DVP, G1, G2, G3, PG;
    QString lido;   // o valor da conta como a carga o pôs em D5 e VP
};

// O que a carga de uma conta põe nas caixas.
struct ContaCarregada {
    QString CODIGO;
    QString D1, D2, D3, D4, D5, D6, D7, D8, D9;
    QString VP;   // o valor da conta: o valor pago começa por ele
    QString G1;   // dias de atraso: hoje menos o vencimento, negativo antes dele
    bool baixada = false;   // BX "F"
};

// A conta do código: achou, nenhuma com esse código, ou a leitura falhou (com o arquivo).
Busca<ContaCarregada> CarregaConta(const QString &codigo, const QDate &hoje);

// O que a saída de JUROS P/ DIA deixa nas caixas.
struct Juros {
    QString G2, G3, VP;
};
// G2 vazio vira "0,00"; G3 = G1 × G2 × VP / 100, em ponto flutuante e sem arredondar; VP
// soma G3 com quatro casas. Um passo que não acha número numa caixa que lê é pulado.
Juros CalculaJuros(const QString &G1, const QString &G2, const QString &VP, const QString &G3);

struct ResultadoConta {
    enum class Estado { Feito, Recusado, NaoEncontrada, Falhou } estado = Estado::Feito;
    QString mensagem;       // o aviso quando recusada ou quando falhou
    QString titulo;         // o título desse aviso; vazio para uma caixa simples
    QString campo;          // a caixa que recebe o foco depois do aviso
    QString codigoCaixa;    // o lançamento de caixa gravado pela baixa; vazio quando nenhum

    bool feito() const { return estado == Estado::Feito; }
};

// Baixa a conta do código NN com o que a tela mostra: a conta regravada com BX "F" e,
// para "Pagar" ou "Receber", o lançamento de caixa do valor pago, tudo numa transação.
ResultadoConta BaixaConta(const TelaConta &tela, const QDate &hoje);
// Regrava CODIGO e D1 a D9; a situação e os valores da baixa ficam como estão.
ResultadoConta AlteraConta(const TelaConta &tela);
// Apaga a conta do código; os lançamentos de caixa da sua baixa ficam.
ResultadoConta ApagaConta(const QString &codigo);

// Os nomes de uma lista de contas (C6.Mdb planos, C7.Mdb tipos, C8.Mdb históricos), em
// ordem de nome. Vazia quando o arquivo não pôde ser lido.
QStringList NomesDaLista(const char *arquivo);
