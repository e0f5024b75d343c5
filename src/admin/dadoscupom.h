#pragma once
#include "data/busca.h"

#include <QString>

#include <optional>

// As configurações do cupom (TIKE.Mdb, tabela TIKE): vale a primeira linha na ordem de A1.
struct DadosCupom {
    QString A1;    // nome do estabelecimento, primeira linha do cabeçalho
    QString A2;    // segunda linha do cabeçalho
    QString A3;    // terceira
    QString A6;    // quarta
    QString A4;    // rodapé
    QString A5;    // momento da impressão
    QString A7;    // tipo de impressora
    QString A8;    // modelo da gaveta
    QString A10;   // dígitos da balança
};

// A linha que vale: achou, nenhuma linha, ou a leitura falhou (com o arquivo).
// Uma coluna sem valor vem como texto vazio.
Busca<DadosCupom> LeDadosCupom();

// Impressora de página imprime sempre no fim da venda: com o tipo exatamente
// "JATO DE TINTA OU LASER" o momento vira "NO FINAL DA VENDA"; senão fica como está.
QString MomentoParaImpressora(const QString &tipoImpressora, const QString &momento);

struct ResultadoDadosCupom {
    enum class Estado { Gravado, Falhou } estado = Estado::Falhou;
};
// Grava os nove valores como vieram (com a regra da impressora de página) na linha que
// vale, uma só vez. Sem linha nada é gravado e o resultado é Falhou.
ResultadoDadosCupom GravaDadosCupom(const DadosCupom &dados);
