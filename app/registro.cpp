#include "registro.h"

#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "sale/cartao.h"
#include "sale/vendaatual.h"

void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    (void)venda;
    RegistroJanelas::registra("cartao", [](QWidget *p){ cartao j(p); Janelas::abre(j); });
}
