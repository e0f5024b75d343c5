/*
 * Fills the Rela work table with client rows laid out for one report type, and gives the report
 * template that goes with each type. The fill opens Rela, attaches the client file as "clientes"
 * and does the delete, the read and the inserts under one transaction. Nothing is confirmed until
 * the last insert has succeeded, and any failure on the way returns false.
 */
#include "registers/relatorios_clientes.h"

#include "data/arquivos.h"
#include "data/banco.h"

#include <QVariantList>

QString ModeloRelatorioCliente(RelatorioCliente tipo)
{
    switch (tipo) {
    case RelatorioCliente::ListaResumida: return QStringLiteral("r1.rpt");
    case RelatorioCliente::Ficha: return QStringLiteral("INDI.rpt");
    case RelatorioCliente::Endereco: return QStringLiteral("r3.rpt");
    case RelatorioCliente::MalaDireta: return QStringLiteral("r4.rpt");
    }
    // Reached only by a value outside the enum; the caller then gets a null string.
    return {};
}

bool PreencheRelaClientes(RelatorioCliente tipo, const QString &codigo)
{
    if (tipo == RelatorioCliente::Ficha)
        return true;
    Banco b = AbreArquivo(Arquivo::Rela);
    if (!b.aberto() || !b.anexa(Arquivo::Cada, "clientes"))
        return false;
    // Declared after the connection, so it is destroyed before the connection it works on.
    Transacao t(b);
    if (!t.iniciada() || !b.executa(QStringLiteral("DELETE FROM Rela")))
        return false;

    // The order matters: the loop below reads these columns by position, from A1 at 0 to A11 at 8.
    QString sql = QStringLiteral("SELECT A1, A3, A12, A5, A7, A8, A9, A10, A11 FROM clientes.Cada");
    QVariantList valores;
    if (tipo == RelatorioCliente::ListaResumida)
        sql += QStringLiteral(" ORDER BY A1 COLLATE IGNORACASO, rowid");
    else if (tipo == RelatorioCliente::Endereco) {
        sql += QStringLiteral(" WHERE Codigo = ? COLLATE IGNORACASO ORDER BY Codigo, rowid");
        valores << codigo;
    } else
        sql += QStringLiteral(" ORDER BY Codigo, rowid");

    // The rows are gathered first and the query ends with this block, so no read is still open
    // when the inserts start.
    QList<QVariantList> linhas;
    {
        auto q = b.consulta(sql, valores);
        if (!q)
            return false;
        while (q->next()) {
            const QString nome = TextoDoBanco(q->value(0)), dia = TextoDoBanco(q->value(1)),
                          fone = TextoDoBanco(q->value(2)), limite = TextoDoBanco(q->value(3)),
                          rua = TextoDoBanco(q->value(4)), bairro = TextoDoBanco(q->value(5)),
                          cidade = TextoDoBanco(q->value(6)), uf = TextoDoBanco(q->value(7)),
                          cep = TextoDoBanco(q->value(8));
            // Colunas que o tipo não usa ficam vazias (nulas).
            switch (tipo) {
            case RelatorioCliente::ListaResumida:
                // The six values follow the INSERT's column order, so this list puts "dia" in
                // APELIDO and "limite" in CIDADE.
                linhas.append({nome, dia, fone, limite, QVariant(), QVariant()});
                break;
            case RelatorioCliente::Endereco:
                // City and state share one column, as in "Olinda - PE", and the street is joined
                // to the district.
                linhas.append({nome, QVariant(), QVariant(), cidade + QStringLiteral(" - ") + uf,
                               rua + QLatin1Char(' ') + bairro, cep});
                break;
            default:
                // Serves the mailing list, as the Ficha type has already returned. Without a
                // state, the city goes alone, with no trailing spaces.
                linhas.append({nome, QVariant(), QVariant(),
                               uf.isEmpty() ? cidade : cidade + QStringLiteral("  ") + uf, rua, cep});
                break;
            }
        }
        // Lidas até um erro, as linhas não vão ao relatório como se fossem todas.
        if (!b.leuTudo(*q))
            return false;
    }
    for (const QVariantList &l : linhas)
        if (!b.executa(QStringLiteral("INSERT INTO Rela (NOME, APELIDO, FONE, CIDADE, RUA, CEP) VALUES (?,?,?,?,?,?)"), l))
            return false;
    return t.confirma();
}
