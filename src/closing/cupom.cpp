#include "closing/cupom.h"

#include "closing/linhabruta.h"
#include "common/formatos.h"
#include "platform/impressora_bruta.h"
#include "sale/vendaatual.h"

namespace {

const QString Recuo = QStringLiteral("    ");
const QString Cabecalho = QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.  Sub Total");

QString LinhaNumero(const QString &numero, const QDateTime &agora)
{
    return QStringLiteral("    Nr.: ") + numero + QStringLiteral(" Data: ") + DataBr(agora.date())
        + QStringLiteral(" Hora: ") + HoraBr(agora.time());
}

QStringList Entrega(const VendaAtual &venda)
{
    const DadosEntrega &e = venda.entrega;
    return {QStringLiteral("    Cliente: ") + e.R1, QStringLiteral("    End.: ") + e.R2,
            QStringLiteral("    Fone: ") + e.R3, QStringLiteral("    Obs.: ") + e.R4};
}

QByteArray Vazias(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += LinhaBrutaDe();
    return b;
}

// A segunda linha de um item: quantidade como está, "  x ", unitário e total da linha.
QByteArray LinhaValoresBruta(const LinhaVenda &l)
{
    return LinhaBruta()
        .texto(Recuo + l.quantidade + QStringLiteral("  x "))
        .coluna(20)
        .texto(DinheiroDoCampo(l.unitario))
        .coluna(45)
        .texto(TotalDaLinha(l.quantidade, l.unitario))
        .bytes();
}

// Cabeçalho e itens do cupom no canal bruto.
QByteArray CabecalhoBruto(const VendaAtual &venda, const QDateTime &agora)
{
    const CopiaDadosCupom &c = venda.config;
    QByteArray b;
    for (const QString &h : {c.Text3, c.Text4, c.Text5, c.Text8})
        b += LinhaBrutaDe(Recuo + h);
    b += LinhaBrutaDe(Recuo);
    b += LinhaBrutaDe(LinhaNumero(venda.Text7, agora));
    b += LinhaBrutaDe(Recuo);
    if (!venda.entrega.R1.isEmpty()) {
        for (const QString &e : Entrega(venda))
            b += LinhaBrutaDe(e);
        b += LinhaBrutaDe(Recuo);
    }
    b += LinhaBrutaDe(Cabecalho);
    qint64 n = 0;
    for (const LinhaVenda &l : venda.linhas) {
        b += LinhaBruta().texto(Recuo).numero(++n).coluna(8).texto(l.descricao).bytes();
        b += LinhaValoresBruta(l);
    }
    return b;
}

QString Traco(int n) { return Recuo + QString(n, QLatin1Char('-')); }

LinhaPagina Rotulo33(const QString &rotulo, const QString &valor)
{
    return {Pagina::texto(QString(21, QLatin1Char(' ')) + rotulo), Pagina::coluna(33), Pagina::texto(valor)};
}

QList<LinhaPagina> CabecalhoPagina(const VendaAtual &venda, const QDateTime &agora)
{
    const CopiaDadosCupom &c = venda.config;
    const LinhaPagina traco = Pagina::linha({Traco(65)});
    QList<LinhaPagina> l{traco};
    for (const QString &h : {c.Text3, c.Text4, c.Text5, c.Text8})
        l << Pagina::linha({Recuo + h});
    l << traco << Pagina::linha({LinhaNumero(venda.Text7, agora)}) << traco;
    if (!venda.entrega.R1.isEmpty()) {
        for (const QString &e : Entrega(venda))
            l << Pagina::linha({e});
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

bool EnviaBruto(const QByteArray &bytes) { return SaidaBrutaAtual().envia(bytes); }

}

QString DinheiroDoCampo(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const auto v = LeValor(texto);
    return v ? FormataMoeda(*v) : texto;
}

QString TotalDaLinha(const QString &quantidade, const QString &unitario)
{
    return FormataMoeda(LeValorOuZero(quantidade) * LeValorOuZero(unitario));
}

bool CupomNaPagina(const VendaAtual &venda) { return venda.config.Text9 == QLatin1String("JATO DE TINTA OU LASER"); }

QByteArray CupomBrutoDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora)
{
    QByteArray b;
    if (venda.config.MomentoImpressao != QStringLiteral("A CADA LANÇAMENTO"))
        b += CabecalhoBruto(venda, agora);
    b += LinhaBrutaDe(Recuo);
    b += LinhaBrutaDe(Recuo);
    b += LinhaBrutaDe(QStringLiteral("       Total Itens.   ") + venda.item);
    b += LinhaBrutaDe(QStringLiteral("       Total.......   ") + DinheiroDoCampo(venda.A6));
    if (!v.vd.isEmpty()) {
        b += LinhaBrutaDe(QStringLiteral("       Valor Desconto ") + DinheiroDoCampo(v.vd));
        b += LinhaBrutaDe(QStringLiteral("       Total C/ Desc. ") + DinheiroDoCampo(v.VC));
    }
    b += LinhaBrutaDe(QStringLiteral("       Total Pago..   ") + DinheiroDoCampo(v.a7));
    b += LinhaBrutaDe(QStringLiteral("       Troco.......   ") + DinheiroDoCampo(v.A8));
    b += LinhaBrutaDe();
    b += LinhaBrutaDe(QStringLiteral("    Cupom sem valor fiscal "));
    b += LinhaBrutaDe();
    b += LinhaBrutaDe(Recuo + venda.config.Text6);
    b += LinhaBrutaDe(venda.Combo1);
    b += Vazias(7);
    return b;
}

QByteArray CupomBrutoOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora)
{
    QByteArray b;
    if (venda.config.MomentoImpressao != QStringLiteral("A CADA LANÇAMENTO"))
        b += CabecalhoBruto(venda, agora);
    b += LinhaBrutaDe(Recuo);
    b += LinhaBrutaDe(Recuo);
    b += LinhaBrutaDe(QStringLiteral("       Total Itens.") + venda.item);
    b += LinhaBrutaDe(QStringLiteral("       Saldo.......") + DinheiroDoCampo(v.vs));
    b += LinhaBrutaDe(QStringLiteral("       Total.......") + DinheiroDoCampo(venda.A6));
    b += LinhaBrutaDe(QStringLiteral("       Valor Pago..") + DinheiroDoCampo(v.E1));
    b += LinhaBrutaDe(QStringLiteral("       Valor Troco.") + DinheiroDoCampo(v.TR));
    b += LinhaBrutaDe();
    b += LinhaBrutaDe(QStringLiteral("- Forma(s) de Pagamento(s):"));
    for (const LinhaPagamento &p : v.pagamentos)
        b += LinhaBruta().texto(QStringLiteral("  ") + p.meio).coluna(30).texto(p.valor).bytes();
    b += Vazias(2);
    b += LinhaBrutaDe(QStringLiteral("    Cupom sem valor fiscal "));
    b += LinhaBrutaDe(Recuo + venda.config.Text6);
    b += LinhaBrutaDe(venda.Combo1);
    b += Vazias(7);
    return b;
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
    l << Rotulo33(QStringLiteral("Total"), FormataMoeda(SomaPagamentos(v.pagamentos)));
    l << Pagina::linha({Traco(65)});
    l << Rotulo33(QStringLiteral("Total Itens    "), venda.item);
    l << Rotulo33(QStringLiteral("Total"), DinheiroDoCampo(venda.A6));
    l << Rotulo33(QStringLiteral("Total Pago"), DinheiroDoCampo(v.E1));
    if (!v.TR.isEmpty())
        l << Rotulo33(QStringLiteral("Troco"), DinheiroDoCampo(v.TR));
    l << RodapePagina(venda);
    for (const int n : {3, 4, 4, 4, 4, 4, 2, 4, 3, 4, 3, 3})
        l << Pagina::linha({QLatin1Char('-') + QString(n, QChar(0x00A0))});
    return l;
}

bool ImprimeCupomDinheiro(const VendaAtual &venda, const ValoresDinheiro &v, const QDateTime &agora)
{
    if (CupomNaPagina(venda))
        return ImpressaoJatoTinta(8, CupomPaginaDinheiro(venda, v, agora));
    return EnviaBruto(CupomBrutoDinheiro(venda, v, agora));
}

bool ImprimeCupomOutros(const VendaAtual &venda, const ValoresOutros &v, const QDateTime &agora)
{
    if (CupomNaPagina(venda))
        return ImpressaoJatoTinta(8, CupomPaginaOutros(venda, v, agora));
    return EnviaBruto(CupomBrutoOutros(venda, v, agora));
}

QByteArray Reimpressao(const VendaAtual &venda, const QString &numero, const QString &a7, const QString &A8,
                       const QDateTime &agora)
{
    const CopiaDadosCupom &c = venda.config;
    const QByteArray traco = LinhaBrutaDe(Traco(44));
    QByteArray b = traco;
    for (const QString &h : {c.Text3, c.Text4, c.Text5})
        b += LinhaBrutaDe(Recuo + h);
    b += traco;
    b += LinhaBrutaDe(LinhaNumero(numero, agora));
    b += traco;
    if (!venda.entrega.R1.isEmpty()) {
        for (const QString &e : Entrega(venda))
            b += LinhaBrutaDe(e);
        b += traco;
    }
    b += LinhaBrutaDe(Cabecalho);
    int n = 0;
    for (const LinhaVenda &l : venda.linhas) {
        b += LinhaBruta()
                 .texto(Recuo + QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')))
                 .coluna(8)
                 .texto(l.descricao)
                 .bytes();
        b += LinhaValoresBruta(l);
    }
    b += traco;
    b += LinhaBrutaDe(Recuo);
    b += LinhaBruta().texto(Recuo).coluna(35).texto(QStringLiteral("Total Itens.") + venda.item).bytes();
    b += LinhaBruta().coluna(35).texto(QStringLiteral("Total.......") + DinheiroDoCampo(venda.A6)).bytes();
    b += LinhaBruta().coluna(35).texto(QStringLiteral("Vlr.Pago....") + DinheiroDoCampo(a7)).bytes();
    b += LinhaBruta().coluna(35).texto(QStringLiteral("Troco.......") + DinheiroDoCampo(A8)).bytes();
    b += Vazias(2);
    b += LinhaBrutaDe(Recuo + c.Text6);
    b += Vazias(3);
    return b;
}

bool Reimprime(const VendaAtual &venda, const QString &numero, const QString &a7, const QString &A8,
               const QDateTime &agora)
{
    return EnviaBruto(Reimpressao(venda, numero, a7, A8, agora));
}
