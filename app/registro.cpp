#include "registro.h"

#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "sale/vendaatual.h"

void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    RegistroJanelas::registra("Cadastro", [&venda](QWidget *p) { Cadastro j(&venda, OrigemCadastro::Retaguarda, p); Janelas::abre(j); });
    RegistroJanelas::registra("Cadafor", [](QWidget *p) { Cadafor j(p); Janelas::abre(j); });
}
