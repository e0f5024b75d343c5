/*
 * Fills the working tables behind the movement reports and the labels, and builds the texts that
 * select and caption the expiry report. Each of the three filling functions empties its table and
 * refills it inside one transaction, so the caller should print only after a true result. The
 * current document comes from the window's texts, converted by the column helpers, whereas the
 * supplier report is copied from the stored rows by a single INSERT with SELECT. The expiry
 * functions only compose strings and touch no file.
 */
#include "stock/movirelatorios.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "stock/movicolunas.h"

namespace {

// PreencheMovimentoAtual must supply eighteen values in this order; the last two repeat the type
// and date already given in A1 and A5.
const QString InsereLinhaRelatorio = QStringLiteral(
    "INSERT INTO Movi (Codigo, A1, A2, A3, A4, A5, A6, A7, A8, A10, A11, A12, T1, T2, T3, T4, TIPOMOV, DATAMOV) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

}

bool PreencheMovimentoAtual(const DocumentoMovimento &d)
{
    Banco b = AbreArquivo(Arquivo::ImpMovi);
    Transacao t(b);
    // Deleting inside the transaction lets the previous rows come back if a later insert fails.
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM Movi")))
        return false;
    for (const LinhaGradeMovimento &l : d.linhas) {
        // O CNPJ vai com os 14 dígitos, como o gravado no movimento.
        const QVariantList valores = {QStringLiteral("0000000001"),   TextoParaColuna(d.tipo),
                                      TextoParaColuna(d.numero),      TextoParaColuna(d.cnpj),
                                      TextoParaColuna(d.fornecedor),  DataDaCaixaParaColuna(d.data),
                                      NumeroParaColuna(l.quantidade), TextoParaColuna(l.codigo),
                                      TextoParaColuna(l.descricao),   TextoParaColuna(l.etiqueta),
                                      NumeroParaColuna(l.custo),      NumeroParaColuna(l.subtotal),
                                      NumeroParaColuna(d.t1),         NumeroParaColuna(d.t2),
                                      NumeroParaColuna(d.t3),         NumeroParaColuna(d.t4),
                                      TextoParaColuna(d.tipo),        DataDaCaixaParaColuna(d.data)};
        if (!b.executa(InsereLinhaRelatorio, valores))
            return false;
    }
    return t.confirma();
}

bool PreencheMovimentoFornecedor(const QString &fornecedor, const QDate &inicio, const QDate &fim)
{
    Banco b = AbreArquivo(Arquivo::ImpMovi);
    if (!b.aberto() || !b.anexa(Arquivo::Movi, "movi"))
        return false;
    Transacao t(b);
    // Both files have a table called Movi, and SQLite ignores case in names. Without a prefix the
    // name means the main file, ImpMovi, so this empties the report and not the stored movements,
    // which are reached as movi.MOVI.
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM Movi")))
        return false;
    // As linhas do fornecedor na ordem do arquivo, dentro do período; A1 e A5 levam o
    // período, o tipo e a data de cada documento vão nas suas colunas.
    return b.executa(QStringLiteral("INSERT INTO Movi (Codigo, A1, A2, A3, A4, A5, A6, A7, A8, A10, A11, A12, T1, T2, "
                                    "T3, T4, TIPOMOV, DATAMOV) "
                                    "SELECT '', ?, A2, A3, A4, ?, A6, A7, A8, A10, A11, A12, T1, T2, T3, T4, A1, A5 "
                                    "FROM movi.MOVI WHERE A4 = ? COLLATE IGNORACASO AND A5 >= ? AND A5 <= ? "
                                    "ORDER BY rowid"),
                     {DataBr(inicio), DataParaBanco(fim), TextoParaColuna(fornecedor), DataParaBanco(inicio),
                      DataParaBanco(fim)})
        && t.confirma();
}

qint64 EtiquetasDaQuantidade(const QString &quantidade)
{
    const auto q = LeValor(quantidade);
    // bruto holds the value multiplied by Escala, so the integer division drops the fraction: 3.75
    // gives 3 labels. Anything below one, negatives included, gives 0, as does a text that is not
    // a number.
    if (!q || q->bruto() < Moeda::Escala)
        return 0;
    return q->bruto() / Moeda::Escala;
}

bool PreencheEtiquetas(const QList<LinhaGradeMovimento> &linhas)
{
    Banco b = AbreArquivo(Arquivo::Barra);
    Transacao t(b);
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM BARRA")))
        return false;
    for (const LinhaGradeMovimento &l : linhas) {
        if (l.etiqueta.compare(QStringLiteral("SIM"), Qt::CaseInsensitive) != 0)
            continue;
        const QString codigo = QLatin1Char('*') + l.codigo + QLatin1Char('*');
        // One row is one label, so a quantity of 3 inserts three equal rows. A count of 0 skips
        // the loop.
        for (qint64 n = EtiquetasDaQuantidade(l.quantidade); n > 0; --n)
            if (!b.executa(QStringLiteral("INSERT INTO BARRA (CODIGO, DES) VALUES (?, ?)"),
                           {codigo, TextoParaColuna(l.descricao)}))
                return false;
    }
    return t.confirma();
}

QString SelecaoValidade(const QDate &inicio, const QDate &fim)
{
    // Both ends are included. From 5 January to 31 December 2024 the bounds become Date (
    // 2024,1,5) and Date ( 2024,12,31), with no leading zeros.
    return QStringLiteral("{Movi.vl} >= Date ( %1,%2,%3) and  {movi.vl} <= Date ( %4,%5,%6)")
        .arg(inicio.year())
        .arg(inicio.month())
        .arg(inicio.day())
        .arg(fim.year())
        .arg(fim.month())
        .arg(fim.day());
}

QString FormulaValidade(const QString &inicio, const QString &fim)
{
    // The period goes between single quotes exactly as received, for example TORVELO = '01/01/2024
    // até 31/01/2024'.
    return QStringLiteral("TORVELO = '") + inicio + QStringLiteral(" até ") + fim + QLatin1Char('\'');
}
