/*
 * Removes, checks and posts the instalments of a payment. LancaParcelas checks the rows before
 * opening a database, then attaches the payables and date files to the cash-book connection and
 * walks the rows in one transaction, where the destination text picks LancaNoCaixa or
 * LancaEmContas. A step that fails after that returns NaoRealizada before the transaction is
 * confirmed.
 */
#include "stock/cdforparcelas.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"
#include "platform/relogio.h"
#include "stock/movicolunas.h"

#include <algorithm>

namespace {

const QString Plano = QStringLiteral("Despesas com Fornecedores.");

bool TemDestino(const ParcelaPagamento &p)
{
    return p.lancar == QLatin1String("CAIXA") || p.lancar == QLatin1String("CONTAS");
}

ResultadoParcelas NaoRealizada() { return {false, MensagemNaoRealizada(), 0, 0, {}}; }

// The entry is dated today and p.vencimento plays no part. The same date goes into dt.Dt, but only
// once the cash-book insert has worked, because && stops at the first failure.
bool LancaNoCaixa(Banco &b, const ParcelaPagamento &p, const QString &documento, const QString &fornecedor)
{
    const auto codigo = ProximoCodigo(b, Arquivo::Caixa);
    if (!codigo)
        return false;
    const QVariant hoje = DataParaBanco(Relogio::hoje());
    return b.executa(QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A3, A5, A6, PLANO) VALUES (?,?,?,?,?,?,?)"),
                     {*codigo, hoje, QStringLiteral("Débito"), TextoParaColuna(documento), NumeroParaColuna(p.valor),
                      QStringLiteral("Débito-Pagto Fornecedor(*) ") + fornecedor, Plano})
        && b.executa(QStringLiteral("INSERT INTO dt.Dt (Dt) VALUES (?)"), {hoje});
}

// Unlike the cash-book entry, this one keeps the due date, read back from the grid text, next to
// today's date.
bool LancaEmContas(Banco &b, const ParcelaPagamento &p, const QString &documento, const QString &fornecedor)
{
    const auto codigo = ProximoCodigo(b, Arquivo::Contas, "contas");
    if (!codigo)
        return false;
    return b.executa(QStringLiteral("INSERT INTO contas.Cada (CODIGO, D1, D2, D3, D4, D5, D6, D8, D9, BX) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {*codigo, QStringLiteral("Pagar"), DataParaBanco(Relogio::hoje()),
                      DataParaBanco(LeDataBr(p.vencimento)), TextoParaColuna(documento), NumeroParaColuna(p.valor),
                      QStringLiteral("Pagto.Fornecedor(*) "), Plano, TextoParaColuna(fornecedor), QStringLiteral("A")});
}

}

// Removing index 0 from A, B, C blanks A, and the single pass gives B, blank, C and then B, C,
// blank; the last loop drops the blank. A row counts as blank by lancar alone, whatever its other
// texts hold.
void RemoveParcela(QList<ParcelaPagamento> &parcelas, int indice)
{
    if (indice < 0 || indice >= parcelas.size())
        return;
    parcelas[indice] = {};
    for (int i = 0; i + 1 < parcelas.size(); ++i) {
        if (!parcelas[i].lancar.isEmpty())
            continue;
        parcelas[i] = parcelas[i + 1];
        parcelas[i + 1] = {};
    }
    while (!parcelas.isEmpty() && parcelas.last().lancar.isEmpty())
        parcelas.removeLast();
}

bool ParcelaNaFaixa(const ParcelaPagamento &p)
{
    return !TemDestino(p) || p.valor.trimmed().isEmpty() || LeNaFaixa(p.valor, FaixaValor);
}

ResultadoParcelas LancaParcelas(const QList<ParcelaPagamento> &parcelas, const QString &numeroDocumento,
                                const QString &fornecedor)
{
    ResultadoParcelas r;
    // With nothing to post, an empty list included, the answer is ok and no file is opened.
    if (std::none_of(parcelas.begin(), parcelas.end(), TemDestino)) {
        r.ok = true;
        return r;
    }
    // Uma parcela com destino de valor negativo ou além do campo não vai ao caixa nem às contas.
    for (qsizetype i = 0; i < parcelas.size(); ++i) {
        const ParcelaPagamento &p = parcelas.at(i);
        if (!ParcelaNaFaixa(p)) {
            // The message counts rows from 1 and r.linha from 0, so index 2 is reported as "Linha
            // 3".
            r.mensagem = QStringLiteral("Valor inválido. Linha %1: %2 - o valor da parcela passa do limite.")
                             .arg(i + 1)
                             .arg(p.valor.trimmed());
            r.titulo = QStringLiteral("Verifique");
            r.linha = int(i);
            return r;
        }
    }
    Banco b = AbreArquivo(Arquivo::Caixa);
    if (!b.aberto() || !b.anexa(Arquivo::Contas, "contas") || !b.anexa(Arquivo::Dt, "dt"))
        return NaoRealizada();
    Transacao t(b);
    if (!t.iniciada())
        return NaoRealizada();
    // The counts build up in r, while a failure returns a fresh result, so entries that were not
    // confirmed are not counted.
    for (const ParcelaPagamento &p : parcelas) {
        if (p.lancar == QLatin1String("CAIXA")) {
            if (!LancaNoCaixa(b, p, numeroDocumento, fornecedor))
                return NaoRealizada();
            ++r.lancamentosCaixa;
        } else if (p.lancar == QLatin1String("CONTAS")) {
            if (!LancaEmContas(b, p, numeroDocumento, fornecedor))
                return NaoRealizada();
            ++r.contasPagar;
        }
    }
    if (!t.confirma())
        return NaoRealizada();
    r.ok = true;
    return r;
}
