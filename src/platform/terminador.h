#pragma once
#include <functional>

// Encerra o programa na hora (gravação das configurações, lembrete, zeragem,
// Esc na janela de clientes), sem passar pela saída da janela de venda.
namespace Terminador {
void encerra();
// Os testes trocam o encerramento por um registrador; nulo volta ao normal.
void instala(std::function<void()> substituto);
}
