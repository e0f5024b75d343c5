/*
 * Fills the table that lets other code open a back-office window by a text key and a parent
 * widget. Most entries build the window as a local object in the lambda and hand it to
 * Janelas::abre, so it exists only until that call returns; the others call a function that takes
 * the parent. The windows that need the current sale share one VendaAtual captured by reference.
 */
#include "registro.h"

#include "account_reports/impecon.h"
#include "accounts/contas.h"
#include "admin/auto.h"
#include "admin/cadsenha.h"
#include "admin/confi.h"
#include "admin/msn.h"
#include "admin/repara.h"
#include "cashbook/caixa.h"
#include "cashbook/mapa.h"
#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "sale/cartao.h"
#include "sale/vendaatual.h"
#include "settlement/cart.h"
#include "stock/estoque.h"

// Call it before any window is opened by name. The lambdas keep a reference to venda, so it must
// outlive every opening; in main() it is a local that lives until app.exec() returns.
void RegistraJanelasDoPrograma(VendaAtual &venda)
{
    RegistroJanelas::registra(QStringLiteral("AUTO"), [](QWidget *p) { AUTO j(p); Janelas::abre(j); });
    RegistroJanelas::registra(QStringLiteral("REPARA"), [](QWidget *p) { REPARA j(p); Janelas::abre(j); });
    RegistroJanelas::registra(QStringLiteral("msn"), [](QWidget *p) { MostraMsn(p); });
    RegistroJanelas::registra("CADSENHA", [](QWidget *p) { CADSENHA j(p); Janelas::abre(j); });
    RegistroJanelas::registra("CONFI", [](QWidget *p) { CONFI j(p); Janelas::abre(j); });
    RegistroJanelas::registra("Cadastro", [&venda](QWidget *p) { Cadastro j(&venda, OrigemCadastro::Retaguarda, p); Janelas::abre(j); });
    RegistroJanelas::registra("Cadafor", [](QWidget *p) { Cadafor j(p); Janelas::abre(j); });
    RegistroJanelas::registra("cartao", [](QWidget *p){ cartao j(p); Janelas::abre(j); });
    RegistroJanelas::registra("ESTOQUE", [](QWidget *p){ ESTOQUE j(p); Janelas::abre(j); });
    // O recebimento em carteira: das contas com "F2 - APAGA", do mapa sem ele.
    RegistroJanelas::registra("Cart", [&venda](QWidget *p) { AbrePagamentoCliente(venda.Combo1, false, p); });
    // Same function as "Cart"; only the true flag differs, so a change in AbrePagamentoCliente
    // reaches both keys.
    RegistroJanelas::registra("CartSemApaga", [&venda](QWidget *p) { AbrePagamentoCliente(venda.Combo1, true, p); });
    RegistroJanelas::registra("Contas", [](QWidget *p) { Contas j(p); Janelas::abre(j); });
    RegistroJanelas::registra("CAIXA", [](QWidget *p) { CAIXA j(p); Janelas::abre(j); });
    RegistroJanelas::registra("MAPA", [&venda](QWidget *p) { MAPA j(venda.Combo1, p); Janelas::abre(j); });
    RegistroJanelas::registra("Impecon", [](QWidget *p) { AbreRelatoriosContas(p); });
}
