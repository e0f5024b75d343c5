#pragma once

class VendaAtual;

// Registra as janelas da retaguarda que o menu e as senhas de área abrem pelo nome.
void RegistraJanelasDoPrograma(VendaAtual &venda);
