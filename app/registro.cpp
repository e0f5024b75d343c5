#include "registro.h"

#include "account_reports/impecon.h"
#include "admin/auto.h"
#include "admin/cadsenha.h"
#include "admin/confi.h"
#include "admin/msn.h"
#include "admin/repara.h"
#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "sale/cartao.h"
#include "sale/vendaatual.h"

void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    (void)venda;
    RegistroJanelas::registra(QStringLiteral("AUTO"), [](QWidget *p) { AUTO j(p); Janelas::abre(j); });
    RegistroJanelas::registra(QStringLiteral("REPARA"), [](QWidget *p) { REPARA j(p); Janelas::abre(j); });
    RegistroJanelas::registra(QStringLiteral("msn"), [](QWidget *p) { MostraMsn(p); });
    RegistroJanelas::registra("CADSENHA", [](QWidget *p) { CADSENHA j(p); Janelas::abre(j); });
    RegistroJanelas::registra("CONFI", [](QWidget *p) { CONFI j(p); Janelas::abre(j); });
    RegistroJanelas::registra("Cadastro", [&venda](QWidget *p) { Cadastro j(&venda, OrigemCadastro::Retaguarda, p); Janelas::abre(j); });
    RegistroJanelas::registra("Cadafor", [](QWidget *p) { Cadafor j(p); Janelas::abre(j); });
    RegistroJanelas::registra("cartao", [](QWidget *p){ cartao j(p); Janelas::abre(j); });
    RegistroJanelas::registra("Impecon", [](QWidget *p) { AbreRelatoriosContas(p); });
}
