#pragma once
#include "fixture.h"
#include "teclado.h"

#include "data/moeda.h"
#include "sale/vendaatual.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>
#include <ostream>

// Ajuda dos testes do fechamento: produtos, cartões, a venda e a leitura das linhas.
namespace Apoio {

void CriaProduto(const QString &a1, const QString &a2, const QVariant &estoque);
QVariant Estoque(const QString &a1);

void CriaCartao(const QString &numero, const QString &situacao);
// Um item num cartão; devolve o id.
qint64 CriaItemCartao(const QString &cartao, const QString &codigo, const QString &descricao, Moeda qtd, Moeda preco);
QString SituacaoCartao(const QString &numero);
int ItensNoCartao(const QString &numero);

// Um cliente no cadastro (todas as colunas são texto).
void CriaCliente(const QString &codigo, const QString &nome, const QString &dia, const QString &limite,
                 const QString &autorizado1 = {}, const QString &autorizado2 = {}, const QString &obs = {});
// Uma conta em Contas.Mdb.
void CriaConta(const QString &codigo, const QString &d1, const QString &nome, Moeda valor, const QString &bx);

// Uma linha da venda como a janela de venda a guarda.
LinhaVenda Linha(const QString &item, const QString &qtd, const QString &descricao, const QString &unitario,
                 const QString &subtotal, const QString &a1, const QString &a2);
// A venda de três linhas (a última lançada em cima) e o seu total, 17,50.
void VendaDeTres(VendaAtual &v);

// Todas as linhas de uma tabela, na ordem de gravação, coluna a coluna.
QList<QVariantMap> Linhas(const char *arquivo, const QString &tabela);
int Conta(const char *arquivo, const QString &tabela);

// Outra conexão com um arquivo de dados, como outro programa o teria aberto.
class OutraConexao {
public:
    explicit OutraConexao(const char *arquivo);
    ~OutraConexao();
    bool executa(const QString &sql);

private:
    QString nome_;
};

// Foco numa janela mostrada (as teclas são as de teclado.h).
void Mostra(QWidget &janela);
void Foca(QWidget *campo);
// Deixa rodar o que foi postado (o Tab do Enter).
void Processa();

}
