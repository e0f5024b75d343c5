#include "registro.h"

#include "admin/auto.h"
#include "admin/cadsenha.h"
#include "admin/confi.h"
#include "admin/msn.h"
#include "admin/repara.h"
#include "cashbook/caixa.h"
#include "cashbook/mapa.h"
#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "sale/vendaatual.h"

void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    RegistroJanelas::registra(QStringLiteral("AUTO"), [](QWidget *p) { AUTO j(p); Janelas::abre(j); });
    RegistroJanelas::registra(QStringLiteral("REPARA"), [](QWidget *p) { REPARA j(p); Janelas::abre(j); });
    RegistroJanelas::registra(QStringLiteral("msn"), [](QWidget *p) { MostraMsn(p); });
    RegistroJanelas::registra("CADSENHA", [](QWidget *p) { CADSENHA j(p); Janelas::abre(j); });
    RegistroJanelas::registra("CONFI", [](QWidget *p) { CONFI j(p); Janelas::abre(j); });
    RegistroJanelas::registra("CAIXA", [](QWidget *p) { CAIXA j(p); Janelas::abre(j); });
    RegistroJanelas::registra("MAPA", [&venda](QWidget *p) { MAPA j(venda.Combo1, p); Janelas::abre(j); });
}
