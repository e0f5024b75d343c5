#pragma once
#include "common/gradepaginada.h"

#include <QStringList>

// A lista de produtos do terminal: todos os produtos em ordem de descrição, ou os que
// começam pelo texto procurado (sem distinguir maiúsculas). Lida por páginas, pelo índice
// da ordem das descrições: esvaziar a busca lê a contagem e uma página, nunca o arquivo
// inteiro. Cada linha: "Produto", "Código", "Valor"; a chave é o código.
ConsultaGrade ConsultaProdutosTerminal(const QString &prefixo);
QStringList TitulosProdutosTerminal();
