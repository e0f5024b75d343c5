#pragma once
#include <QDialog>

#include <functional>
#include <optional>

// Toda janela modal abre por aqui: exec() em produção; num teste, o interceptador
// age sobre a janela aberta (mostrada) e a fecha.
namespace Janelas {

int abre(QDialog &janela);

// Devolve o resultado da janela, ou nada para deixar o exec() normal rodar.
using Interceptador = std::function<std::optional<int>(QDialog &)>;
void instala(Interceptador interceptador);   // vazio volta ao normal

}
