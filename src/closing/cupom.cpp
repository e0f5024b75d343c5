/*
 * Lays out the sale coupon in two forms, raw text for a matrix printer and page lines for a jet or
 * laser one, and also a reprint in raw form. For a sale, CupomNaPagina chooses the form from the
 * configuration. Each layout puts the heading and items first, then the totals for the kind of
 * payment, then the closing lines. In raw form one builder serves both the function that returns
 * bytes and the one that prints, so their content cannot drift apart. Amounts arrive as field text
 * and are formatted on the way out.
 */
#include "closing/cupom.h"

#include "common/formatos.h"
#include "common/linhaimpressao.h"
#include "sale/vendaatual.h"

#include <QRegularExpression>

namespace {

const QString Recuo = QStringLiteral("    ");
const QString Cabecalho = QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.  Sub Total");

QString LinhaNumero(const QString &numero, const QDateTime &agora)
{
    return QStringLiteral("    Nr.: ") + numero + QStringLiteral(" Data: ") + DataBr(agora.date())
        + QStringLiteral(" Hora: ") + HoraBr(agora.time());
}

// Rótulo e texto de cada linha da entrega; as observações podem ter várias linhas.
QList<QPair<QString, QString>> Entrega(const VendaAtual &venda)
{
    const DadosEntrega &e = venda.entrega;
    return {{QStringLiteral("    Cliente: "), e.R1},
            {QStringLiteral("    End.: "), e.R2},
            {QStringLiteral("    Fone: "), e.R3},
            {QStringLiteral("    Obs.: "), e.R4}};
}

// Na página, cada linha do texto vai numa linha impressa, a partir da coluna em que
// o texto começou.
QList<LinhaPagina> EntregaPagina(const VendaAtual &venda)
{
    QList<LinhaPagina> l;
    for (const auto &[rotulo, texto] : Entrega(venda)) {
        // The pair "\r\n" is reduced to one character first; otherwise it would be split twice and
        // leave an empty line in between. An empty text still yields one empty part, so taking the
        // first one below is valid.
        const QStringList partes = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                       .split(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]")));
        l << Pagina::linha({rotulo, partes.first()});
        // Later lines line up under the first: the notes label has 10 characters, so they start at
        // column 11.
        for (qsizetype i = 1; i < partes.size(); ++i)
            l << LinhaPagina{Pagina::coluna(int(rotulo.size()) + 1), Pagina::texto(partes.at(i))};
    }
    return l;
}

// Uma linha do canal bruto só com um texto (ou vazia: só ESC SI).
LinhaImpressao Linha(const QString &texto = {}) { return LinhaImpressao::condensada().texto(texto); }

void Vazias(ImpressaoMatricial &b, int n)
{
    for (int i = 0; i < n; ++i)
        b.escreve(Linha());
}

// A segunda linha de um item: quantidade como está, "  x ", unitário e total da linha.
LinhaImpressao LinhaValoresBruta(const LinhaVenda &l)
{
    return Linha(Recuo + l.quantidade + QStringLiteral("  x "))
        .coluna(20)
        .texto(DinheiroDoCampo(l.unitario))
        .coluna(45)
        .texto(TotalDaLinha(l.quantidade, l.unitario));
}

// Cabeçalho e itens do cupom no canal bruto.
void CabecalhoBruto(ImpressaoMatricial &b, const VendaAtual &venda, const QDateTime &agora)
{
    const CopiaDadosCupom &c = venda.config;
    for (const QString &h : {c.Text3, c.Text4, c.Text5, c.Text8})
        b.escreve(Linha(Recuo + h));
    b.escreve(Linha(Recuo));
    b.escreve(Linha(LinhaNumero(venda.Text7, agora)));
    b.escreve(Linha(Recuo));
    if (!venda.entrega.R1.isEmpty()) {
        // Here each text is written whole after its label, without the splitting into lines that
        // EntregaPagina does.
        for (const auto &[rotulo, texto] : Entrega(venda))
            b.escreve(Linha(rotulo).texto(texto));
        b.escreve(Linha(Recuo));
    }
    b.escreve(Linha(Cabecalho));
    qint64 n = 0;
    for (const LinhaVenda &l : venda.linhas) {
        // The counter is raised before use, so items are numbered from 1. It is written as a
        // number, not as the three padded digits of the reprint.
        b.escreve(Linha(Recuo).numero(Moeda::deInteiro(++n)).coluna(8).texto(l.descricao));
        b.escreve(LinhaValoresBruta(l));
    }
}

QString Traco(int n) { return Recuo + QString(n, QLatin1Char('-')); }

// The label begins after 21 spaces and the value is placed at column 33, which lines the values up
// whatever the label: "Troco" ends at column 26 and "Total Pago" at 31.
LinhaPagina Rotulo33(const QString &rotulo, const QString &valor)
{
    return {Pagina::texto(QString(21, QLatin1Char(' ')) + rotulo), Pagina::coluna(33), Pagina::texto(valor)};
}

// Page counterpart of CabecalhoBruto, with the same data in the same order but with rules where
// the raw form has indented blanks, and the line totals at column 43 where that one uses 45.
QList<LinhaPagina> CabecalhoPagina(const VendaAtual &venda, const QDateTime &agora)
{
    const CopiaDadosCupom &c = venda.config;
    const LinhaPagina traco = Pagina::linha({Traco(65)});
    QList<LinhaPagina> l{traco};
    for (const QString &h : {c.Text3, c.Text4, c.Text5, c.Text8})
        l << Pagina::linha({Recuo + h});
    l << traco << Pagina::linha({LinhaNumero(venda.Text7, agora)}) << traco;
    // As in the raw form, the block depends only on the customer name; the rest of the delivery
    // data is not looked at.
    if (!venda.entrega.R1.isEmpty()) {
        l << EntregaPagina(venda);
        l << Pagina::linha({Recuo});
    }
    l << Pagina::linha({QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.                Sub Total")}) << traco;
    int n = 0;
    for (const LinhaVenda &item : venda.linhas) {
        l << LinhaPagina{Pagina::texto(Recuo + QStringLiteral(" %1 ").arg(++n)), Pagina::coluna(8),
                         Pagina::texto(item.descricao)};
        l << LinhaPagina{Pagina::texto(Recuo + item.quantidade + QStringLiteral("  x ")), Pagina::coluna(20),
                         Pagina::texto(DinheiroDoCampo(item.unitario)), Pagina::coluna(43),
                         Pagina::texto(TotalDaLinha(item.quantidade, item.unitario))};
    }
    l << Pagina::linha({Recuo}) << traco;
    return l;
}

QList<LinhaPagina> RodapePagina(const VendaAtual &venda)
{
    return {LinhaPagina{}, Pagina::linha({Traco(65)}), Pagina::linha({QStringLiteral("     Cupom sem valor fiscal ")}),
            Pagina::linha({Recuo + venda.config.Text6}), Pagina::linha({Recuo + venda.Combo1})};
}

}

// Blank text stays blank and does not become a zero amount, so a field left unfilled prints only
// its label. Text that cannot be read as an amount is printed unchanged.
QString DinheiroDoCampo(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const auto v = LeValor(texto);
    return v ? FormataMoeda(*v) : texto;
}

// Multiplies the amounts as read and formats only the product: "2,5" at "4,00" gives 10,00. Unlike
// DinheiroDoCampo, a field that cannot be read counts as zero here, so the item still gets a
// total.
QString TotalDaLinha(const QString &quantidade, const QString &unitario)
{
    return FormataMoeda(LeValorOuZero(quantidade) * LeValorOuZero(unitario));
}

// The comparison is exact, so any other configured text, an empty one included, leads to the
// matrix printer.
bool CupomNaPagina(const VendaAtual &venda) { return venda.config.Text9 == QLatin1String("JATO DE TINTA OU LASER"); }

namespace {

ImpressaoMatricial MatricialDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora)
{
    ImpressaoMatricial b;
    // With this setting the heading and the items are left out, and the output starts directly at
    // the two blanks before the totals. MatricialOutros follows the same rule, but the page
    // layouts do not consult it.
    if (venda.config.MomentoImpressao != QStringLiteral("A CADA LANÇAMENTO"))
        CabecalhoBruto(b, venda, agora);
    b.escreve(Linha(Recuo));
    b.escreve(Linha(Recuo));
    b.escreve(Linha(QStringLiteral("       Total Itens.   ") + venda.item));
    b.escreve(Linha(QStringLiteral("       Total.......   ") + DinheiroDoCampo(venda.A6)));
    // The discount text decides for both lines: without it, neither the discount nor the total
    // after discount appears.
    if (!v.vd.isEmpty()) {
        b.escreve(Linha(QStringLiteral("       Valor Desconto ") + DinheiroDoCampo(v.vd)));
        b.escreve(Linha(QStringLiteral("       Total C/ Desc. ") + DinheiroDoCampo(v.VC)));
    }
    b.escreve(Linha(QStringLiteral("       Total Pago..   ") + DinheiroDoCampo(v.a7)));
    b.escreve(Linha(QStringLiteral("       Troco.......   ") + DinheiroDoCampo(v.A8)));
    b.escreve(Linha());
    b.escreve(Linha(QStringLiteral("    Cupom sem valor fiscal ")));
    b.escreve(Linha());
    b.escreve(Linha(Recuo + venda.config.Text6));
    b.escreve(Linha(venda.Combo1));
    Vazias(b, 7);
    return b;
}

ImpressaoMatricial MatricialOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora)
{
    ImpressaoMatricial b;
    if (venda.config.MomentoImpressao != QStringLiteral("A CADA LANÇAMENTO"))
        CabecalhoBruto(b, venda, agora);
    b.escreve(Linha(Recuo));
    b.escreve(Linha(Recuo));
    b.escreve(Linha(QStringLiteral("       Total Itens.") + venda.item));
    b.escreve(Linha(QStringLiteral("       Saldo.......") + DinheiroDoCampo(v.vs)));
    b.escreve(Linha(QStringLiteral("       Total.......") + DinheiroDoCampo(venda.A6)));
    b.escreve(Linha(QStringLiteral("       Valor Pago..") + DinheiroDoCampo(v.E1)));
    b.escreve(Linha(QStringLiteral("       Valor Troco.") + DinheiroDoCampo(v.TR)));
    b.escreve(Linha());
    b.escreve(Linha(QStringLiteral("- Forma(s) de Pagamento(s):")));
    // The amount of each payment is printed as it came, without going through DinheiroDoCampo as
    // the totals above do.
    for (const LinhaPagamento &p : v.pagamentos)
        b.escreve(Linha(QStringLiteral("  ") + p.meio).coluna(30).texto(p.valor));
    Vazias(b, 2);
    b.escreve(Linha(QStringLiteral("    Cupom sem valor fiscal ")));
    b.escreve(Linha(Recuo + venda.config.Text6));
    b.escreve(Linha(venda.Combo1));
    Vazias(b, 7);
    return b;
}

// Lays out a coupon again from the sale. It ignores the printing-moment setting, so the items
// always appear, and it leaves out Text8 and Combo1, which the first coupon prints.
ImpressaoMatricial MatricialReimpressao(const VendaAtual &venda, const QString &numero, const QString &a7,
                                        const QString &A8, const QDateTime &agora)
{
    const CopiaDadosCupom &c = venda.config;
    const LinhaImpressao traco = Linha(Traco(44));
    ImpressaoMatricial b;
    b.escreve(traco);
    for (const QString &h : {c.Text3, c.Text4, c.Text5})
        b.escreve(Linha(Recuo + h));
    b.escreve(traco);
    // The number comes from the parameter and not from venda.Text7, so the caller decides which
    // coupon number is shown.
    b.escreve(Linha(LinhaNumero(numero, agora)));
    b.escreve(traco);
    if (!venda.entrega.R1.isEmpty()) {
        for (const auto &[rotulo, texto] : Entrega(venda))
            b.escreve(Linha(rotulo).texto(texto));
        b.escreve(traco);
    }
    b.escreve(Linha(Cabecalho));
    int n = 0;
    for (const LinhaVenda &l : venda.linhas) {
        // Padded to three digits, as in the purchase list: item 7 prints as 007.
        b.escreve(Linha(Recuo + QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0'))).coluna(8).texto(l.descricao));
        b.escreve(LinhaValoresBruta(l));
    }
    b.escreve(traco);
    b.escreve(Linha(Recuo));
    b.escreve(Linha(Recuo).coluna(35).texto(QStringLiteral("Total Itens.") + venda.item));
    b.escreve(Linha().coluna(35).texto(QStringLiteral("Total.......") + DinheiroDoCampo(venda.A6)));
    b.escreve(Linha().coluna(35).texto(QStringLiteral("Vlr.Pago....") + DinheiroDoCampo(a7)));
    b.escreve(Linha().coluna(35).texto(QStringLiteral("Troco.......") + DinheiroDoCampo(A8)));
    Vazias(b, 2);
    b.escreve(Linha(Recuo + c.Text6));
    Vazias(b, 3);
    return b;
}

}

// Returns the raw coupon whatever printer is configured, and stops at the bytes where
// ImprimeCupomDinheiro calls fecha().
QByteArray CupomBrutoDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora)
{
    return MatricialDinheiro(venda, v, agora).bytes();
}

QByteArray CupomBrutoOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora)
{
    return MatricialOutros(venda, v, agora).bytes();
}

QList<LinhaPagina> CupomPaginaDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora)
{
    QList<LinhaPagina> l = CabecalhoPagina(venda, agora);
    l << Rotulo33(QStringLiteral("Total Itens    "), venda.item);
    l << Rotulo33(QStringLiteral("Total"), DinheiroDoCampo(venda.A6));
    if (!v.vd.isEmpty()) {
        l << Rotulo33(QStringLiteral("Valor Desconto"), DinheiroDoCampo(v.vd));
        l << Rotulo33(QStringLiteral("Total C/ Desc "), DinheiroDoCampo(v.VC));
    }
    l << Rotulo33(QStringLiteral("Total Pago"), DinheiroDoCampo(v.a7));
    l << Rotulo33(QStringLiteral("Troco"), DinheiroDoCampo(v.A8));
    l << RodapePagina(venda);
    // Twelve lines follow the footer, each with two no-break spaces, so none of them is an empty
    // text.
    for (int i = 0; i < 12; ++i)
        l << Pagina::linha({QString(2, QChar(0x00A0))});
    l << Pagina::linha({QStringLiteral("\x1bi")});
    return l;
}

QList<LinhaPagina> CupomPaginaOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora)
{
    QList<LinhaPagina> l = CabecalhoPagina(venda, agora);
    l << Pagina::linha({QStringLiteral("- Forma(s) de Pagamento(s):")});
    for (const LinhaPagamento &p : v.pagamentos)
        l << LinhaPagina{Pagina::texto(QStringLiteral("  ") + p.meio), Pagina::coluna(30), Pagina::texto(p.valor)};
    // This total is summed here from the payments listed; the one further down is the total of the
    // sale, and the two may differ. Payments of 30,00 and 25,00 for a sale of 50,00 show 55,00
    // here and 50,00 there.
    l << Rotulo33(QStringLiteral("Total"), FormataMoeda(SomaPagamentos(v.pagamentos)));
    l << Pagina::linha({Traco(65)});
    l << Rotulo33(QStringLiteral("Total Itens    "), venda.item);
    l << Rotulo33(QStringLiteral("Total"), DinheiroDoCampo(venda.A6));
    l << Rotulo33(QStringLiteral("Total Pago"), DinheiroDoCampo(v.E1));
    // On the page the change line disappears when there is no text for it, whereas the matrix
    // coupon prints the label regardless.
    if (!v.TR.isEmpty())
        l << Rotulo33(QStringLiteral("Troco"), DinheiroDoCampo(v.TR));
    l << RodapePagina(venda);
    // Twelve lines close this layout, each a dash followed by as many no-break spaces as the list
    // says, so the first has three. Unlike the cash page, it does not end with the ESC sequence.
    for (const int n : {3, 4, 4, 4, 4, 4, 2, 4, 3, 4, 3, 3})
        l << Pagina::linha({QLatin1Char('-') + QString(n, QChar(0x00A0))});
    return l;
}

bool ImprimeCupomDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora)
{
    // Both routes answer with the success of the printing, so the caller needs no knowledge of
    // which printer was used.
    if (CupomNaPagina(venda))
        return ImpressaoJatoTinta(8, CupomPaginaDinheiro(venda, v, agora));
    return MatricialDinheiro(venda, v, agora).fecha();
}

bool ImprimeCupomOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora)
{
    if (CupomNaPagina(venda))
        return ImpressaoJatoTinta(8, CupomPaginaOutros(venda, v, agora));
    return MatricialOutros(venda, v, agora).fecha();
}

QByteArray Reimpressao(const VendaAtual &venda, const QString &numero, const QString &a7, const QString &A8,
                       const QDateTime &agora)
{
    return MatricialReimpressao(venda, numero, a7, A8, agora).bytes();
}

// Does not ask CupomNaPagina: a reprint takes the raw channel whatever printer type is configured.
bool Reimprime(const VendaAtual &venda, const QString &numero, const QString &a7, const QString &A8,
               const QDateTime &agora)
{
    return MatricialReimpressao(venda, numero, a7, A8, agora).fecha();
}
