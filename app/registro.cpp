#include "registro.h"

#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "sale/vendaatual.h"
#include "stock/estoque.h"

void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    (void)venda;
    RegistroJanelas::registra("ESTOQUE", [](QWidget *p){ ESTOQUE j(p); Janelas::abre(j); });
}
