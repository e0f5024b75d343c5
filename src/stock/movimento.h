#pragma once
#include "data/busca.h"

#include <QList>
#include <QString>

#include <optional>

// Os documentos de movimentação do estoque (Movi.mdb, tabela MOVI: uma linha por
// produto, com o cabeçalho repetido) e a numeração dos documentos (CO.Mdb).

// Uma linha da grade da janela de movimentação, com os textos que ela mostra.
struct LinhaGradeMovimento {
    QString quantidade;   // "QUANTID"
    QString codigo;       // "CÓDIGO"
    QString descricao;    // "DESCRIÇÃO"
    QString etiqueta;     // "ETIQUETA": "SIM" ou "NÃO"
    QString custo;        // "VLR. CUSTO"
    QString subtotal;     // "SUB.TOTAL"
    QString validade;     // "VALIDADE": "dd/mm/yyyy" ou vazio
};

// O documento como a janela de movimentação o mostra.
struct DocumentoMovimento {
    QString tipo;     // "ENTRADA" ou "SAÍDA"
    QString numero;   // o número do documento
    QString cnpj;     // os 14 dígitos, ou vazio
    QString fornecedor;
    QString data;   // "dd/mm/yyyy" (ou os 8 dígitos); vazio sem data
    QList<LinhaGradeMovimento> linhas;
    QString t1, t2, t3, t4;   // total de quantidade, de produtos, outros e do documento
};

// O número proposto para um documento novo: o maior número gravado, pelos dígitos do
// começo, mais um, com 7 dígitos; "0000001" sem número gravado. Nada quando o arquivo
// não pôde ser lido.
std::optional<QString> ProximoNumeroDocumento();

// Um número digitado vira 7 dígitos (123 dá "0000123"); outro texto fica como está.
QString FormataNumeroDocumento(const QString &texto);

// As linhas gravadas com o número, de qualquer fornecedor, em ordem de CNPJ: o
// cabeçalho é o da última, T1 e T2 somam as linhas. Nenhum quando não há linha; falhou
// (com o arquivo) quando não se leram todas.
Busca<DocumentoMovimento> CarregaDocumento(const QString &numero);

struct ResultadoMovimento {
    enum class Estado { Feito, Recusado, Falhou } estado = Estado::Feito;
    enum class Foco { Nenhum, Quantidade, Fornecedor, Numero };
    QString mensagem;           // o texto a mostrar quando não foi feito
    bool aviso = false;         // caixa de exclamação (senão caixa simples)
    QString titulo;             // o título dessa caixa; vazio para o do programa
    Foco foco = Foco::Nenhum;   // o campo que recebe o foco depois da mensagem
    QString codigo;             // o código de gravação das linhas
    int linha = -1;             // a linha do documento que a recusa nomeia; -1 sem linha

    bool feito() const { return estado == Estado::Feito; }
};

// Grava as linhas do documento, move o estoque dos produtos e guarda o número, tudo
// numa transação: ou tudo fica gravado, ou nada.
ResultadoMovimento GravaDocumento(const DocumentoMovimento &documento);

// Apaga as linhas do número e do fornecedor e o número guardado, numa transação.
// O estoque fica como a gravação o deixou.
ResultadoMovimento ApagaDocumento(const QString &numero, const QString &fornecedor);
