#pragma once
#include <QString>

// A ordem da colação IGNORACASO servida por um índice comum. A colação não entra na
// definição de um índice (o arquivo ficaria ilegível para outras ferramentas); o índice é
// sobre uma chave de SQL puro, os primeiros caracteres com maiúsculas e acentos
// dobrados como a colação os compara, e a ordem pede a chave antes da colação: o índice dá
// a ordem das chaves e o SQLite ordena só as linhas de uma mesma chave. Os caracteres fora
// do Latin-1 ficam numa chave só, depois de todas as outras, e a colação os ordena ali (uma
// letra de fora que a colação lê como uma do Latin-1, "Ā" como "a", fica nessa chave).

// A expressão da chave sobre a coluna (a mesma do índice, letra por letra).
QString ChaveDaOrdem(const QString &coluna);
// "chave, coluna COLLATE IGNORACASO": o ORDER BY (sem o desempate) que o índice serve.
QString OrdemIgnorandoCaixa(const QString &coluna);
