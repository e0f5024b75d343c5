#pragma once
#include <QList>
#include <QString>

// O parcelamento do pagamento de um documento de movimentação: cada parcela vai ao
// livro-caixa (débito pago hoje) ou às contas a pagar (conta aberta do fornecedor).

// Uma linha da grade de parcelas, com os textos que ela mostra.
struct ParcelaPagamento {
    QString vencimento;   // "Venc.": "dd/mm/yyyy" ou vazio
    QString valor;        // "Valor": "###,##0.00" ou vazio
    QString lancar;       // "Lançar": "CAIXA", "CONTAS" ou vazio
};

// Tira a parcela 'indice' da grade: a linha é esvaziada, as linhas sem destino descem
// trocando de lugar com a de baixo e as linhas sem destino do fim saem.
void RemoveParcela(QList<ParcelaPagamento> &parcelas, int indice);

// A parcela se pode lançar como está: sem destino, sem valor, ou com um valor que as
// contas e o livro-caixa aceitam (nem negativo, nem além de 999.999.999,99).
bool ParcelaNaFaixa(const ParcelaPagamento &p);

struct ResultadoParcelas {
    bool ok = false;
    QString mensagem;   // o texto a mostrar quando não foi gravado
    int lancamentosCaixa = 0;
    int contasPagar = 0;
    QString titulo;     // o título da caixa, quando não é o do programa
    int linha = -1;     // a linha recusada da grade, quando a recusa é de uma linha
};

// Lança as parcelas com destino, numa transação sobre Caixa.Mdb, dt.Mdb e Contas.Mdb:
// ou todas ficam gravadas, ou nenhuma. Uma parcela sem destino é pulada.
ResultadoParcelas LancaParcelas(const QList<ParcelaPagamento> &parcelas, const QString &numeroDocumento,
                                const QString &fornecedor);
