/*
 * Holds the tables that describe the account reports and the steps that print one of them. A table
 * row decides the date column tested, the values copied, the title written and the model run, so
 * most differences between reports are data rather than branches. GeraRelatorioConta drives the
 * path: it repairs the period, finds the row, has PreencheRela3 refill the working table Rela3,
 * settles the destination and runs the model on that table. Steps that fail return early, with a
 * state and a message for the window.
 */
#include "account_reports/relatorio_contas.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

namespace {

using C = ColunaDataConta;
using O = OrdemConta;

// Pagar and Receber are bound against D1, and Aberta and Baixada against BX, so they must equal
// the stored text exactly.
const QString Pagar = QStringLiteral("Pagar");
const QString Receber = QStringLiteral("Receber");
const QString Aberta = QStringLiteral("A");
const QString Baixada = QStringLiteral("F");
const QString Venc = QStringLiteral(" - VENCIMENTO.");
const QString Emis = QStringLiteral(" - EMISSÃO.");
const QString Oper = QStringLiteral(" - OPERAÇÃO.");
const auto P = RegraDestino::Pergunta;

// The result is spliced into SQL text rather than bound, since a column name cannot be a
// parameter; it must therefore stay a fixed literal. D3 leaves the switch and shares the final
// return, so there is a value on every path.
const char *NomeColuna(ColunaDataConta c)
{
    switch (c) {
    case C::D2: return "D2";
    case C::PG: return "PG";
    case C::D3: break;
    }
    return "D3";
}

// Uma linha das janelas por plano e por cliente: o título mais o sufixo em RELA, D2 da
// própria conta e TIPO sempre gravado.
RelatorioConta Filtrado(const QString &titulo, std::optional<OrdemConta> ordem, ColunaDataConta data,
                        const QString &operacao, const QString &situacao, const QString &sufixo, bool pg,
                        bool pagamento, const QString &modelo, RegraDestino destino)
{
    // The values follow the field order of RelatorioConta, so a field inserted there shifts the
    // ones after it. data is given twice because these reports read in the order of the same
    // column they test, and the false is d2DoPagamento.
    return {titulo, ordem, data, data, operacao, situacao, titulo + sufixo, false, pg, pagamento, modelo, destino};
}

}

// The list is built once, on the first call, and lives until the program ends, so a pointer to one
// of its rows stays valid after EscolheRelatorioConta returns.
const QList<RelatorioConta> &RelatoriosPorPeriodo()
{
    // Todas leem pela data de vencimento; a ordem escolhida só muda a data testada.
    static const QList<RelatorioConta> t = [] {
        const QString aPagar = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR");
        const QString aReceber = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER");
        const QString pagas = QStringLiteral("RELATÓRIO DE CONTAS PAGAS");
        const QString recebidas = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS");
        // Within a title the option picks the row. For example, RELATÓRIO DE CONTAS PAGAS with
        // Operacao tests PG against the period, copies PG into D2 as well, and runs R777.rpt,
        // while Vencimento tests D3 and runs R7.rpt. The grouped report has no option, so it
        // matches whichever is marked, and it writes the RELA text of the plain receivable report.
        return QList<RelatorioConta>{
            {aPagar, O::Vencimento, C::D3, C::D3, Pagar, Aberta, aPagar + Venc, false, false, false, "R6.rpt", P},
            {aPagar, O::Emissao, C::D3, C::D2, Pagar, Aberta, aPagar + Emis, false, false, false, "R66.rpt", P},
            {QStringLiteral("CONTAS A RECEBER AGRUPADA POR CLIENTE."), std::nullopt, C::D3, C::D3, Receber, Aberta,
             aReceber + Venc, false, false, false, "R6K.rpt", RegraDestino::SempreTela},
            {aReceber, O::Vencimento, C::D3, C::D3, Receber, Aberta, aReceber + Venc, false, false, false, "R6.rpt", P},
            {aReceber, O::Emissao, C::D3, C::D2, Receber, Aberta, aReceber + Emis, false, false, false, "R66.rpt", P},
            {pagas, O::Vencimento, C::D3, C::D3, Pagar, Baixada, pagas + Venc, false, true, true, "R7.rpt", P},
            {pagas, O::Emissao, C::D3, C::D2, Pagar, Baixada, pagas + Emis, false, true, true, "R77.rpt", P},
            {pagas, O::Operacao, C::D3, C::PG, Pagar, Baixada, pagas + Oper, true, true, true, "R777.rpt", P},
            {recebidas, O::Vencimento, C::D3, C::D3, Receber, Baixada, recebidas + Venc, false, true, true, "R7.rpt", P},
            {recebidas, O::Emissao, C::D3, C::D2, Receber, Baixada, recebidas + Emis, false, true, true, "R77.rpt", P},
            {recebidas, O::Operacao, C::D3, C::PG, Receber, Baixada, recebidas + Oper, true, true, true, "R777.rpt",
             P},
        };
    }();
    return t;
}

const QList<RelatorioConta> &RelatoriosPorPlano()
{
    static const QList<RelatorioConta> t = [] {
        const QString aPagar = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS");
        const QString aReceber = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS");
        const QString pagas = QStringLiteral("RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS");
        const QString recebidas = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS");
        QList<RelatorioConta> l;
        // The two loops give three rows per title, twelve in all. In this one VP and DVP stay
        // NULL, and PG is copied just for Operacao.
        for (const auto &[titulo, operacao] : {std::pair{aPagar, Pagar}, std::pair{aReceber, Receber}}) {
            l << Filtrado(titulo, O::Vencimento, C::D3, operacao, Aberta, Venc, false, false, "R10.rpt", P);
            l << Filtrado(titulo, O::Emissao, C::D2, operacao, Aberta, Emis, false, false, "R101.rpt", P);
            l << Filtrado(titulo, O::Operacao, C::PG, operacao, Aberta, Oper, true, false, "R102.rpt", P);
        }
        // Settled accounts copy PG, VP and DVP in all three orders. Emissao and Operacao share
        // R101.rpt and R102.rpt with the open accounts; Vencimento has its own R11.rpt.
        for (const auto &[titulo, operacao] : {std::pair{pagas, Pagar}, std::pair{recebidas, Receber}}) {
            l << Filtrado(titulo, O::Vencimento, C::D3, operacao, Baixada, Venc, true, true, "R11.rpt", P);
            l << Filtrado(titulo, O::Emissao, C::D2, operacao, Baixada, Emis, true, true, "R101.rpt", P);
            l << Filtrado(titulo, O::Operacao, C::PG, operacao, Baixada, Oper, true, true, "R102.rpt", P);
        }
        return l;
    }();
    return t;
}

const QList<RelatorioConta> &RelatoriosPorCliente()
{
    // O período é sempre de vencimentos, também nas contas já pagas ou recebidas.
    static const QList<RelatorioConta> t = [] {
        // With no order these rows match whatever option is passed, and the empty suffix makes
        // RELA equal to the title.
        const auto S = RegraDestino::SimNao;
        return QList<RelatorioConta>{
            Filtrado(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR CLIENTE"), std::nullopt, C::D3, Pagar, Aberta, {},
                     false, false, "R12.rpt", S),
            Filtrado(QStringLiteral("RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"), std::nullopt, C::D3, Receber, Aberta,
                     {}, false, false, "R12.rpt", S),
            Filtrado(QStringLiteral("RELATÓRIO DE CONTAS PAGAS POR CLIENTE"), std::nullopt, C::D3, Pagar, Baixada, {},
                     true, true, "R13.rpt", S),
            Filtrado(QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE"), std::nullopt, C::D3, Receber, Baixada,
                     {}, true, true, "R13.rpt", S),
        };
    }();
    return t;
}

const RelatorioConta *EscolheRelatorioConta(const QList<RelatorioConta> &tabela, const QString &titulo,
                                            std::optional<OrdemConta> opcao)
{
    // The first match wins, so a row without an order placed before others of the same title would
    // hide them. With an empty opcao, rows that demand an order are passed over. The pointer
    // refers into tabela and lasts as long as that list is left unchanged.
    for (const RelatorioConta &r : tabela)
        if (r.titulo == titulo && (!r.ordem || r.ordem == opcao))
            return &r;
    return nullptr;
}

bool ReparaData(QString &caixa, const QString &padrao)
{
    if (LeDataBr(caixa).isValid())
        return false;
    caixa = padrao;
    return true;
}

QString DataDoPeriodo(const QString &caixa)
{
    QString digitos;
    for (const QChar c : caixa)
        if (c.isDigit())
            digitos += c;
    // Text without exactly eight digits goes back untouched, so "5/3/2024", with six, is kept as
    // typed.
    if (digitos.size() != 8)
        return caixa;
    // Como o número na máscara: só o primeiro dígito do dia pode ser zero à esquerda.
    if (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    // Month and year take six digits and the rest is the day. "05/03/2024" becomes 5032024, seven
    // digits, so the day has one and the result is "5/03/2024"; "15/03/2024" keeps eight digits
    // and a two-digit day.
    const int dia = int(digitos.size()) - 6;
    return digitos.left(dia) + QLatin1Char('/') + digitos.mid(dia, 2) + QLatin1Char('/') + digitos.right(4);
}

PeriodoConta ReparaPeriodo(QString &inicio, QString &fim)
{
    // Both boxes are repaired before either is read, so the dates and the printed texts in the
    // result come from the same final text.
    ReparaData(inicio, InicioPadrao);
    ReparaData(fim, FimPadrao);
    return {LeDataBr(inicio), LeDataBr(fim), DataDoPeriodo(inicio), DataDoPeriodo(fim)};
}

ResultadoRela3 EsvaziaRela3()
{
    ResultadoRela3 r;
    Banco b = AbreArquivo(Arquivo::Rela3);
    if (!b.aberto()) {
        r.erro = QStringLiteral("Rela3.Mdb não abriu");
        return r;
    }
    if (!b.executa(QStringLiteral("DELETE FROM Rela3"))) {
        r.erro = b.erro();
        return r;
    }
    r.ok = true;
    return r;
}

// Copies the accounts with one INSERT ... SELECT across two attached databases, so no row passes
// through the program. Column choices enter the SQL text through arg(), while titles, dates and
// the filter text are bound.
ResultadoRela3 PreencheRela3(const RelatorioConta &rel, const PeriodoConta &periodo, const FiltroConta &filtro)
{
    ResultadoRela3 r;
    Banco b = AbreArquivo(Arquivo::Rela3);
    if (!b.aberto() || !b.anexa(Arquivo::Contas, "contas")) {
        // An unopened database gets a fixed text here; otherwise the failure came from attaching
        // Contas and the database's own error is used.
        r.erro = b.aberto() ? b.erro() : QStringLiteral("Rela3.Mdb não abriu");
        return r;
    }
    const QString data = QString::fromLatin1(NomeColuna(rel.data));
    // The numbered markers are, in order, the source of D2, then PG, VP and DVP or NULL in their
    // place, and the date column tested twice. Both ends of the period are included.
    QString sql = QStringLiteral(
                      "INSERT INTO Rela3 (D2, D3, D4, D5, D6, D7, D8, D9, D10, EMPRESA, RELA, DI, DF, TIPO, PG, VP, DVP) "
                      "SELECT %1, D3, D4, D5, D6, D7, D8, D9, D10, NOME, ?, ?, ?, ?, %2, %3, %4 FROM contas.Cada "
                      "WHERE %5 >= ? AND %5 <= ? AND D1 = ? AND BX = ?")
                      .arg(rel.d2DoPagamento ? QStringLiteral("PG") : QStringLiteral("D2"),
                           rel.gravaPg ? QStringLiteral("PG") : QStringLiteral("NULL"),
                           rel.gravaPagamento ? QStringLiteral("VP") : QStringLiteral("NULL"),
                           rel.gravaPagamento ? QStringLiteral("DVP") : QStringLiteral("NULL"), data);
    // Stays a null QVariant when there is no filter, so TIPO is written as NULL.
    QVariant tipo;
    QVariantList valores;
    switch (filtro.tipo) {
    case FiltroConta::Tipo::Plano:
        sql += QStringLiteral(" AND D8 = ?");
        tipo = QStringLiteral("PLANO DE CONTAS: ") + filtro.texto;
        break;
    case FiltroConta::Tipo::Cliente:
        sql += QStringLiteral(" AND D9 = ?");
        tipo = QStringLiteral("CLIENTE: ") + filtro.texto;
        break;
    case FiltroConta::Tipo::Nenhum:
        break;
    }
    // Rows enter Rela3 in this order, and rowid keeps accounts with equal dates in their stored
    // order.
    sql += QStringLiteral(" ORDER BY %1, rowid").arg(QString::fromLatin1(NomeColuna(rel.leitura)));
    // Must follow the question marks from left to right: the four SELECT values, the two period
    // limits, D1 and BX. The filter text comes last because its condition was appended last.
    valores << rel.rela << periodo.di << periodo.df << tipo << DataParaBanco(periodo.inicio)
            << DataParaBanco(periodo.fim) << rel.operacao << rel.situacao;
    if (filtro.tipo != FiltroConta::Tipo::Nenhum)
        valores << filtro.texto;

    Transacao t(b);
    // The deletion happens inside the transaction, so the returns below that skip confirma() do
    // not commit an emptied table.
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM Rela3"))) {
        r.erro = b.erro();
        return r;
    }
    auto q = b.consulta(sql, valores);
    if (!q) {
        r.erro = b.erro();
        return r;
    }
    // Read before finish(), because an inactive query reports -1 rows.
    const int linhas = q->numRowsAffected();
    q->finish();
    if (!t.confirma()) {
        r.erro = b.erro();
        return r;
    }
    // Success and the row count are set after the commit, so a failed one reports neither.
    r.ok = true;
    r.linhas = linhas;
    return r;
}

ResultadoImpressaoConta GeraRelatorioConta(QString &inicio, QString &fim, const PedidoRelatorioConta &pedido,
                                           ControleRelatorio &tela, ControleRelatorio &impressora)
{
    using E = ResultadoImpressaoConta::Estado;
    // The state starts as Falhou, so the early returns on failure need to fill in just the
    // message.
    ResultadoImpressaoConta r;
    // Works on the caller's strings, so the repaired dates remain in them even if the printing is
    // later cancelled or fails.
    const PeriodoConta periodo = ReparaPeriodo(inicio, fim);
    r.relatorio = pedido.tabela ? EscolheRelatorioConta(*pedido.tabela, pedido.titulo, pedido.opcao) : nullptr;
    if (!r.relatorio) {
        // Sem relatório para o título e a opção: o arquivo fica vazio e nada mais.
        r.estado = EsvaziaRela3().ok ? E::SemRelatorio : E::Falhou;
        if (r.estado == E::Falhou)
            r.mensagem = MensagemFalhaImpressao(UltimaFalhaDados());
        return r;
    }
    const ResultadoRela3 preenchido = PreencheRela3(*r.relatorio, periodo, pedido.filtro);
    if (!preenchido.ok) {
        r.mensagem = MensagemFalhaImpressao(UltimaFalhaDados());
        return r;
    }
    // Recorded before the destination is asked, so a cancelled result carries the count too. Zero
    // rows are not an error: the model still runs.
    r.linhas = preenchido.linhas;

    // The question comes after the filling, so cancelling leaves Rela3 holding the new rows.
    // SempreTela skips the question and keeps this initial value.
    std::optional<Destino> destino = Destino::Tela;
    if (r.relatorio->destino != RegraDestino::SempreTela)
        destino = EscolheDestino(r.relatorio->destino == RegraDestino::Pergunta);
    if (!destino) {
        r.estado = E::Cancelado;
        return r;
    }
    ControleRelatorio &controle = *destino == Destino::Tela ? tela : impressora;
    const ResultadoRelatorio impresso =
        ImprimeRelatorio(controle, Arquivo::Rela3, r.relatorio->modelo, QString(), QString(), *destino);
    if (!impresso.ok) {
        r.mensagem = MensagemFalhaImpressao(FalhaDoRelatorio(impresso));
        return r;
    }
    r.estado = E::Impresso;
    return r;
}
