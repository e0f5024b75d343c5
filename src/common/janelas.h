#pragma once
#include <QDialog>

#include <functional>
#include <optional>

// Toda janela modal abre por aqui: exec() em produção; num teste, o interceptador
// age sobre a janela aberta (mostrada) e a fecha. A janela modal não tem botões de
// minimizar nem maximizar, nunca fica minimizada e Esc não a fecha, a não ser na janela
// que o declara (FechaComEsc).
namespace Janelas {

int abre(QDialog &janela);

// A janela em que Esc fecha (ou que trata o próprio Esc na janela).
void FechaComEsc(QDialog *janela);

// As mesmas regras para uma janela modal que não abre por abre() (as caixas de mensagem e
// de entrada): sem minimizar nem maximizar e nunca minimizada.
void PreparaModal(QDialog &janela);

// Devolve o resultado da janela, ou nada para deixar o exec() normal rodar.
using Interceptador = std::function<std::optional<int>(QDialog &)>;
void instala(Interceptador interceptador);   // vazio volta ao normal

}
