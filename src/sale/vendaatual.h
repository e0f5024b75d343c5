#pragma once
#include "data/moeda.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// Uma linha do Grid1 da janela de venda, com os textos como aparecem.
struct LinhaVenda {
    QString item;           // coluna 0: "0001"
    QString quantidade;     // coluna 1: "###0.000", ou "1" quando a quantidade é exatamente 1,000
    QString descricao;      // coluna 2
    QString unitario;       // coluna 3: "###,##0.00"
    QString subtotal;       // coluna 4: "###,##0.00"
    QString codigoInterno;  // coluna 5: Produto.A1 (ou o código digitado de um item sem cadastro)
    QString codigo;         // coluna 6: Produto.A2, ou vazio
    std::optional<qint64> idItemCartao;   // id em cartao1.mdb quando a linha veio de um cartão

    Moeda valorQuantidade() const;
    Moeda valorUnitario() const;
    Moeda valorSubtotal() const;
};

// Os dados de entrega mandados pela janela de clientes.
struct DadosEntrega {
    QString R1;   // nome
    QString R2;   // endereço, um branco, bairro
    QString R3;   // primeiro telefone
    QString R4;   // observações
};

// A cópia das configurações do cupom, lida uma vez ao abrir a janela de venda.
struct CopiaDadosCupom {
    QString Text3;             // A1: nome da loja, primeira linha do cabeçalho
    QString Text4;             // A2
    QString Text5;             // A3
    QString Text8;             // A6
    QString Text6;             // A4: rodapé
    QString Text9;             // A7: tipo de impressora
    QString MomentoImpressao;  // A5
    QString X8;                // A8: modelo da gaveta
    QString A10;               // A10: dígitos da balança
};

// A venda em andamento. Pertence à janela de venda; as janelas de fechamento a leem
// e a nova venda a limpa. Os widgets mostram o que está aqui.
class VendaAtual : public QObject {
    Q_OBJECT
public:
    QList<LinhaVenda> linhas;      // Grid1: a primeira é a linha de cima
    QString A4 = QStringLiteral("0000");   // número do último item
    QString item = QStringLiteral("0");    // quantidade total
    QString A6;                    // total da venda, vazio enquanto não há total
    QString A1;                    // descrição do último item
    QString VENDA;                 // número do cartão de atendimento
    QString Combo1 = QStringLiteral("Cx1");   // o caixa
    QString Text7;                 // número do último cupom
    QString imper = QStringLiteral("1");   // "1" cabeçalho por lançamento ainda não impresso, "2" impresso
    DadosEntrega entrega;
    CopiaDadosCupom config;
    QStringList cartoesCarregados; // cartões já carregados nesta venda
    QList<qint64> itensCarregados; // ids de todo item de cartão carregado nesta venda

    // O que uma nova venda limpa (F3 aceito e "> F2 NOVA VENDA"): linhas, totais,
    // cartão, entrega, imper; ficam o caixa, o último cupom e a cópia das configurações.
    void novaVenda();
    // Total: a soma dos subtotais arredondados das linhas.
    Moeda total() const;
    // Ids dos itens de cartão carregados que ainda estão na venda.
    QList<qint64> idsItensCartao() const;
    // Ids de todo item de cartão que a venda carregou: os que ficaram nela e os que o caixa
    // removeu. O fechamento os tira do cartão.
    QList<qint64> idsItensCartaoCarregados() const;
    bool vazia() const { return A6.isEmpty(); }
    void avisaMudanca() { emit mudou(); }

signals:
    void mudou();
};
