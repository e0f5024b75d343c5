/*
 * Reads and updates the single row of TIKE that holds the receipt settings. Both directions choose
 * the row through PrimeiraLinha, so what is saved lands in the row that the same ordering would
 * read. The write also enforces the page printer rule, whatever the caller passes.
 */
#include "admin/dadoscupom.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QSqlQuery>

namespace {

// A primeira linha na ordem de A1, comparando como o banco original (sem maiúsculas).
QString PrimeiraLinha(const QString &colunas)
{
    // rowid settles ties between equal A1 values, so the choice does not vary from one query to
    // the next.
    return QStringLiteral("SELECT %1 FROM TIKE ORDER BY A1 COLLATE %2, rowid LIMIT 1").arg(colunas, QLatin1String(Colacao));
}

}

Busca<DadosCupom> LeDadosCupom()
{
    Banco b = AbreArquivo(Arquivo::Tike);
    return BuscaPrimeiraLinha(b, PrimeiraLinha(QStringLiteral("A1, A2, A3, A6, A4, A5, A7, A8, A10")), {},
                              [](const QSqlQuery &q) {
                                  DadosCupom d;
                                  // Follows the column order of the SELECT: q.value(3) is A6 and
                                  // q.value(4) is A4. Changing one list means changing the other,
                                  // and the count of 9.
                                  QString *campos[] = {&d.A1, &d.A2, &d.A3, &d.A6, &d.A4, &d.A5, &d.A7, &d.A8, &d.A10};
                                  for (int i = 0; i < 9; ++i)
                                      *campos[i] = TextoDoBanco(q.value(i));
                                  return d;
                              });
}

QString MomentoParaImpressora(const QString &tipoImpressora, const QString &momento)
{
    if (tipoImpressora == QLatin1String("JATO DE TINTA OU LASER"))
        return QStringLiteral("NO FINAL DA VENDA");
    return momento;
}

ResultadoDadosCupom GravaDadosCupom(const DadosCupom &dados)
{
    // Starts as Falhou, so every early return below reports a failure.
    ResultadoDadosCupom r;
    Banco b = AbreArquivo(Arquivo::Tike);
    const auto linha = b.valor(PrimeiraLinha(QStringLiteral("rowid")));
    if (!linha || linha->isNull())
        return r;
    const QString momento = MomentoParaImpressora(dados.A7, dados.A5);
    // QString() daria NULL: um campo vazio grava texto vazio.
    auto texto = [](const QString &s) { return QVariant(s.isNull() ? QString("") : s); };
    auto q = b.consulta(QStringLiteral("UPDATE TIKE SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, A10 = ?, A7 = ?, "
                                       "A8 = ? WHERE rowid = ?"),
                        {texto(dados.A1), texto(dados.A2), texto(dados.A3), texto(dados.A4), texto(momento),
                         texto(dados.A6), texto(dados.A10), texto(dados.A7), texto(dados.A8), *linha});
    // If the row vanished after its rowid was read, the UPDATE runs without error but affects 0
    // rows; that counts as a failure too.
    if (!q || q->numRowsAffected() != 1)
        return r;
    r.estado = ResultadoDadosCupom::Estado::Gravado;
    return r;
}
