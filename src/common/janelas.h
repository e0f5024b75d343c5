#pragma once
#include <QDialog>

#include <functional>
#include <optional>

// Toda janela modal abre por aqui: exec() em produção; num teste, o interceptador
// age sobre a janela aberta (mostrada) e a fecha. A janela modal não tem botões de
// minimizar nem maximizar, nunca fica minimizada e Esc não a fecha, a não ser na janela
// que o declara (FechaComEsc) e na que tem um "Cancelar" (os diálogos do sistema).
namespace Janelas {

int abre(QDialog &janela);

// A janela em que Esc fecha (ou que trata o próprio Esc na janela).
void FechaComEsc(QDialog *janela);

// As mesmas regras para uma janela modal que não abre por abre() (as caixas de mensagem e
// de entrada): sem minimizar nem maximizar e nunca minimizada.
void PreparaModal(QDialog &janela);

// O exec() da janela modal já preparada. Quando ela fecha, a janela que estava ativa antes
// dela volta a ser a ativa: sob um gerenciador de janelas a ativação que ele devolve pode se
// perder (a janela de baixo também fecha logo em seguida, como a senha depois da área), e
// então nenhuma janela recebe as teclas. Agora, e de novo depois do tratador em curso; se
// ele fechou aquela janela, a que fica por cima. abre() e as caixas passam por aqui.
int ExecutaReativando(QDialog &janela);

// Devolve o resultado da janela, ou nada para deixar o exec() normal rodar.
using Interceptador = std::function<std::optional<int>(QDialog &)>;
void instala(Interceptador interceptador);   // vazio volta ao normal

}
