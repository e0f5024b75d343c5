/*
 * Builds, as lists of page lines, the two papers of a sale on account: the slip that the customer
 * signs and the list of purchases. Both begin with the same heading made by Topo and finish with
 * blank lines and a control sequence. Nothing is printed here; the caller passes the list on to
 * the printer. The slip takes the customer's values as text ready to print, while the money fields
 * of the sale go through DinheiroDoCampo first.
 */
#include "closing/comprovante.h"

#include "closing/cupom.h"
#include "common/formatos.h"
#include "common/validacao.h"
#include "common/validadores.h"
#include "sale/vendaatual.h"

namespace {

const QString Regua = QStringLiteral("     =====================================     ");

void Brancos(QList<LinhaPagina> &l, int n)
{
    for (int i = 0; i < n; ++i)
        l << Pagina::linha({QStringLiteral(" ")});
}

// Três linhas em branco, as três primeiras linhas do cabeçalho do cupom e a régua.
QList<LinhaPagina> Topo(const CopiaDadosCupom &c, const QString &recuo)
{
    QList<LinhaPagina> l;
    Brancos(l, 3);
    for (const QString &h : {c.Text3, c.Text4, c.Text5})
        l << Pagina::linha({recuo + h});
    l << Pagina::linha({Regua});
    return l;
}

}

QList<LinhaPagina> LinhasRecibo(const VendaAtual &venda, const ValoresRecibo &v, const QDate &hoje)
{
    QList<LinhaPagina> l = Topo(venda.config, QStringLiteral(" "));
    l << Pagina::linha({QStringLiteral("      COMPROVANTE DE COMPRA EM CARTEIRA")}) << LinhaPagina{};
    l << Pagina::linha({QStringLiteral("Data: ") + DataBr(hoje)});
    // Accents are removed before cutting, so the limit applies to the text that is printed.
    // Padding then keeps the width fixed: a name of 8 letters gets 22 spaces after it.
    const QString nome = CortaNoLimite(TiraAcentos(v.nome), 30).leftJustified(30, QLatin1Char(' '));
    l << Pagina::linha({QStringLiteral("Cliente: ") + nome});
    l << Pagina::linha({Regua}) << LinhaPagina{};
    l << Pagina::linha({QStringLiteral("Valor da Compra: ") + v.aCobrar}) << LinhaPagina{};
    l << Pagina::linha({QStringLiteral("Dia Pgto.: ") + v.dia});
    l << Pagina::linha({QStringLiteral("Saldo Devedor: ") + v.novoSaldo});
    l << Pagina::linha({QStringLiteral("Total Itens.") + venda.item});
    l << Pagina::linha({QStringLiteral("Total.......") + DinheiroDoCampo(venda.A6)});
    l << Pagina::linha({Regua});
    Brancos(l, 6);
    l << Pagina::linha({QStringLiteral("      ______________________________")});
    l << Pagina::linha({QStringLiteral("             Assinatura                   ")});
    Brancos(l, 8);
    // The hexadecimal escape stops at the "i", which is not a hexadecimal digit, so the string has
    // two characters: ESC and the letter.
    l << Pagina::linha({QStringLiteral("\x1bi")});
    return l;
}

QList<LinhaPagina> LinhasCompras(const VendaAtual &venda, const QString &numero, const QDateTime &agora)
{
    QList<LinhaPagina> l = Topo(venda.config, QStringLiteral("  "));
    l << Pagina::linha({QStringLiteral("Nr.: ") + numero + QStringLiteral(" Data: ") + DataBr(agora.date())
                        + QStringLiteral(" Hora: ") + HoraBr(agora.time())});
    l << Pagina::linha({Regua});
    const DadosEntrega &e = venda.entrega;
    // The customer name alone decides for the whole block: while it is empty, address, phone and
    // notes are left out even if they have text.
    if (!e.R1.isEmpty()) {
        l << Pagina::linha({QStringLiteral("    Cliente: ") + e.R1}) << Pagina::linha({QStringLiteral("    End.: ") + e.R2})
          << Pagina::linha({QStringLiteral("    Fone: ") + e.R3}) << Pagina::linha({QStringLiteral("    Obs.: ") + e.R4})
          << Pagina::linha({Regua});
    }
    l << Pagina::linha({QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.  Sub Total")});
    int n = 0;
    for (const LinhaVenda &item : venda.linhas) {
        // Each item takes two lines, this one with its number and description. The number is
        // padded to three digits, so the first prints as 001 and the twelfth as 012.
        l << LinhaPagina{Pagina::texto(QStringLiteral("    %1").arg(++n, 3, 10, QLatin1Char('0'))), Pagina::coluna(8),
                         Pagina::texto(item.descricao)};
        // The quantity is printed as it stands in the sale, while the line total is worked out
        // again from the quantity and unit price texts.
        l << LinhaPagina{Pagina::texto(QStringLiteral("    ") + item.quantidade + QStringLiteral("  x ")),
                         Pagina::coluna(20), Pagina::texto(DinheiroDoCampo(item.unitario)), Pagina::coluna(45),
                         Pagina::texto(TotalDaLinha(item.quantidade, item.unitario))};
    }
    l << Pagina::linha({Regua});
    l << Pagina::linha({QStringLiteral("    Total Itens.") + venda.item});
    l << Pagina::linha({QStringLiteral("    Total.......") + DinheiroDoCampo(venda.A6)});
    Brancos(l, 3);
    l << Pagina::linha({QStringLiteral("  ASSINATURA CLIENTE:")});
    Brancos(l, 2);
    l << Pagina::linha({Regua}) << LinhaPagina{};
    l << Pagina::linha({QStringLiteral(" ") + venda.config.Text6});
    Brancos(l, 8);
    l << Pagina::linha({QStringLiteral("\x1bi")});
    return l;
}
