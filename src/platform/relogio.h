#pragma once
#include <QDateTime>

// Hoje e agora do programa. Os testes fixam o relógio; em produção é o do sistema.
namespace Relogio {
QDateTime agora();
QDate hoje();
void fixa(const QDateTime &momento);
void solta();
}
