#include "registro.h"

#include "admin/cadsenha.h"
#include "admin/confi.h"
#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "sale/vendaatual.h"

void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    (void)venda;
    RegistroJanelas::registra("CADSENHA", [](QWidget *p) { CADSENHA j(p); Janelas::abre(j); });
    RegistroJanelas::registra("CONFI", [](QWidget *p) { CONFI j(p); Janelas::abre(j); });
}
