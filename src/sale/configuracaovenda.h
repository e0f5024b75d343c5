#pragma once
#include "sale/vendaatual.h"

#include <QString>

#include <optional>

// A primeira linha de DadosCupom (SELECT * FROM TIKE ORDER BY A1), copiada para a venda.
// Nada quando o arquivo não tem linha ou não pôde ser lido; campo sem valor dá "".
std::optional<CopiaDadosCupom> LeCopiaDadosCupom();

// A cor de fundo da janela de venda (&H00BBGGRR), da primeira linha de p1x.Mdb.
// Nada quando o arquivo não tem linha ou não pôde ser lido.
std::optional<quint32> LeCorFundo();

// "Talvesa - " e a primeira linha de site.txt.
QString TituloJanelaVenda();
