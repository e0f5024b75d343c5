#pragma once
#include "common/gradepaginada.h"
#include "data/moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A análise das vendas (Vendas.Mdb) de um período, com o custo dos produtos (esto.mdb).

// Um grupo do período: o mesmo código, preço de venda e descrição.
struct GrupoVendido {
    Moeda quantidade;       // soma de QTDA
    QString codigo;
    QString produto;
    Moeda custoUnitario;    // Produto.A36 de agora
    Moeda totalCusto;       // quantidade × custo, quatro casas
    Moeda precoVenda;       // VENDA
    Moeda totalVenda;       // quantidade × preço, quatro casas
    // Venda menos custo, cada um arredondado a duas casas como a lista os mostra.
    Moeda resultado() const { return totalVenda.arredondado(2) - totalCusto.arredondado(2); }
};

// Uma linha do ranking (TMP.MDB): a quantidade arredondada em "00000", o código e a
// descrição do primeiro grupo do código.
struct ItemRanking {
    QString quantidade;
    QString codigo;
    QString produto;
};

struct VendasPeriodo {
    bool ok = false;
    QList<GrupoVendido> grupos;     // só os grupos cujo produto existe e tem custo
    Moeda totalCusto;               // TL.CUSTO, arredondado a cada grupo
    Moeda totalVenda;               // TL.VENDA, idem
    Moeda resultado() const { return totalVenda - totalCusto; }
    bool rankingLido = false;
    QList<ItemRanking> ranking;     // na ordem de código, como se grava
};

// Os grupos das vendas de 'inicio' a 'fim' (os dois dias incluídos), em ordem de
// código, preço e descrição, e o ranking do mesmo período, somados numa leitura só.
VendasPeriodo VendasDoPeriodo(const QDate &inicio, const QDate &fim);

// Esvazia Rela14 e escreve um grupo por linha (os mesmos de VendasDoPeriodo).
bool PreencheRelatorioVendas(const QDate &inicio, const QDate &fim);

// Esvazia e refaz o ranking do período; devolve as linhas da maior quantidade para a
// menor (nada quando falhou).
std::optional<QList<ItemRanking>> RefazRanking(const QDate &inicio, const QDate &fim);
// Esvazia o ranking (TMP.MDB) e grava as linhas dadas; falso quando falhou.
bool GravaRanking(const QList<ItemRanking> &ranking);
// As linhas do ranking gravado (A1, A2, A3 de tmp), da maior quantidade para a menor.
ConsultaGrade ConsultaRanking();
// "00000": inteiro arredondado, metade para longe do zero, com cinco dígitos ao menos.
QString QuantidadeRanking(Moeda quantidade);

// Uma linha vendida a um cliente.
struct VendaCliente {
    Moeda quantidade;
    QString codigo;
    QString produto;
    std::optional<Moeda> unitario;
    std::optional<Moeda> subtotal;
    QDate data;
};
struct VendasCliente {
    bool ok = false;
    QList<VendaCliente> linhas;
    std::optional<Moeda> total;   // nada quando nenhuma linha entrou (a janela mostra "0")
};
// As linhas do período cujo CLIENTE é exatamente o nome (mesmas letras e maiúsculas),
// na ordem em que foram gravadas.
VendasCliente VendasDoCliente(const QString &cliente, const QDate &inicio, const QDate &fim);

// Os nomes dos clientes (cada.mdb), em ordem de nome, homônimos incluídos.
std::optional<QStringList> LeNomesClientes();
