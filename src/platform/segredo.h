#pragma once
#include <QString>

// Senhas e a palavra do supervisor nunca ficam em claro: guarda-se um hash
// PBKDF2-HMAC-SHA256 com sal, comparado em tempo constante.
QString HashSegredo(const QString &texto);
bool ConfereSegredo(const QString &texto, const QString &hashGuardado);
// Diz se o texto guardado tem a forma de um hash deste módulo.
bool PareceHash(const QString &guardado);
