#pragma once
#include "data/busca.h"
#include "data/moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Banco;
class QSqlQuery;

// Os valores de D1 (OperacaoConta) e de BX (SituacaoConta).
inline const QString Pagar = QStringLiteral("Pagar");
inline const QString Receber = QStringLiteral("Receber");
inline const QString Aberta = QStringLiteral("A");
inline const QString Baixada = QStringLiteral("F");

// Uma conta a pagar ou a receber (Contas.Mdb, tabela Cada).
struct Conta {
    QString codigo;                 // "Controle", seis dígitos
    QString d1;                     // Pagar ou Receber
    QDate d2;                       // emissão
    QDate d3;                       // vencimento
    QString d4;                     // nº do documento
    std::optional<Moeda> d5;        // valor
    QString d6;                     // histórico
    QString d7;                     // tipo
    QString d8;                     // plano de contas
    QString d9;                     // cliente ou fornecedor
    QString d10;                    // telefone
    QString nome;                   // nome da empresa no lançamento
    QString bx;                     // A ou F
    std::optional<Moeda> vp;        // valor da operação (pago ou recebido)
    QString dvp;
    QDate pg;                       // data da operação
};

// Como terminou uma leitura: bloqueada é o registro preso por outra conexão.
enum class Leitura { Lida, Bloqueada, Falhou };

// A leitura que não se fez e se avisa ("Operação não realizada."): o registro preso, ou
// o arquivo que falta, está danificado ou ilegível. As outras falhas só pulam o passo.
bool LeituraAvisada(Leitura estado);

struct ContasLidas {
    Leitura estado = Leitura::Lida;
    QList<Conta> contas;
};

// As contas por vencimento (D3), os dois extremos incluídos; um extremo nulo não limita.
// Comparações exatas (mesmas letras, mesma caixa, mesmos brancos). Conta sem vencimento
// nunca entra.
struct FiltroContas {
    QDate de;
    QDate ate;
    QString situacao = Aberta;
    std::optional<QString> operacao;
    std::optional<QString> plano;
    std::optional<QString> pessoa;
};
ContasLidas ContasPorVencimento(const FiltroContas &filtro);

// As contas de uma busca como parte de consulta ("FROM Cada WHERE ...") e seus valores:
// a grade lê por páginas e os totais somam no banco sobre o mesmo conjunto.
struct SelecaoContas {
    QString origem;
    QVariantList valores;
};
SelecaoContas SelecaoPorVencimento(const FiltroContas &filtro);
SelecaoContas SelecaoPorDocumento(const QString &documento);
// As colunas lidas de cada conta e a conta de uma linha lida com elas.
extern const QString ColunasConta;
Conta ContaDaLinha(const QSqlQuery &q);

// As contas em aberto com o nº do documento (sem distinguir maiúsculas), por vencimento.
ContasLidas ContasPorDocumento(const QString &documento);

// As contas em aberto da operação (exata) que vencem no dia, em ordem de código.
ContasLidas ContasVencendoEm(const QString &operacao, const QDate &dia);

// A conta do código: achou, nenhuma, ou a leitura falhou (com o arquivo).
Busca<Conta> ContaPorCodigo(const QString &codigo);

// Relança: a conta de maior código e o próximo código livre ("000001" sem contas).
struct Relancamento {
    Leitura estado = Leitura::Lida;
    std::optional<Conta> ultima;
    QString proximoCodigo;
};
Relancamento UltimaConta();

// O próximo código de conta: o maior lido como número mais um, seis dígitos (um código
// de sete dígitos continua a numeração). Chamar dentro da transação que grava.
std::optional<QString> ProximoCodigoConta(Banco &banco);

// Um número vira seis dígitos com zeros à esquerda ("7" dá "000007"); vazio fica vazio
// e outro texto fica como está.
QString CodigoSeisDigitos(const QString &texto);

// Inclui uma conta em aberto digitada na janela de contas, com o registro do dia em
// dt.Mdb, numa transação. codigoNaTela: o código que a janela mostra (vazio numa conta
// nova); uma conta já gravada com ele não é gravada de novo.
struct ResultadoInclusao {
    enum class Estado { Gravada, JaIncluida, CodigoOcupado, Falhou };
    Estado estado = Estado::Falhou;
    QString codigo;          // o código gravado
};
ResultadoInclusao IncluiConta(const Conta &conta, const QString &codigoNaTela, const QDate &hoje);

// Apaga todas as contas baixadas (BX "F"), das duas operações, de uma vez.
struct ResultadoExclusaoBaixadas {
    bool apagou = false;
    int quantas = 0;
};
ResultadoExclusaoBaixadas ApagaContasBaixadas();

// Nomes lidos de um cadastro.
struct NomesLidos {
    Leitura estado = Leitura::Lida;
    QStringList nomes;
};
// A primeira coluna de cada linha da consulta, como texto (nulo dá "").
NomesLidos NomesDaConsulta(const char *arquivo, const QString &sql, const QVariantList &valores = {});
// O nome da empresa (C15.Mdb): o primeiro em ordem de nome, vazio sem linha.
NomesLidos NomeEmpresa();
// Os nomes de todos os clientes (Receber) ou fornecedores (Pagar), em ordem de nome.
NomesLidos NomesPessoas(const QString &operacao);
// Os nomes de clientes que contêm a parte (sem distinguir maiúsculas; a parte sem os
// brancos das pontas), em ordem de nome; nome vazio nunca entra.
NomesLidos ProcuraClientes(const QString &parte);
