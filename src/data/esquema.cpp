/*
 * Describes in memory the program's 32 data files: their tables, typed columns, indexes and
 * numbered code columns. Small helpers make columns and indexes, Monta joins them into one list,
 * and Esquema builds that list on its first call and hands out the same one afterwards. The
 * lookups narrow from file to table to column, each resting on the one before. No database is
 * opened here, so an edit to a definition does not by itself alter a file on disk.
 */
#include "data/esquema.h"

#include "data/arquivos.h"
#include "data/ordem.h"

namespace {

using T = TipoColuna;

// The column keeps the pointer, not a copy of the name, so pass a string literal or other text
// that lives as long as the program.
ColunaDef Tx(const char *n) { return {n, T::Texto}; }
// Stored as an integer in ten-thousandths, so sums stay exact: 12.50 is kept as 125000.
ColunaDef Vl(const char *n) { return {n, T::Valor}; }
// Text in yyyy-MM-dd order sorts as the dates do, which is what lets a plain index serve date
// ranges.
ColunaDef Dt(const char *n) { return {n, T::Data}; }

// Leaves nome empty, which marks the entries as column names rather than SQL expressions.
IndiceDef Idx(QStringList colunas) { return {std::move(colunas), false}; }
IndiceDef Unico(QStringList colunas) { return {std::move(colunas), true}; }

}

// DATA leads so that a date range is one contiguous stretch of the index. The other columns let
// the query be answered from the index itself; without one it needs, SQLite must go back to the
// table for each row.
IndiceDef IndiceVendasDoPeriodo() { return Idx({"DATA", "COD", "VENDA", "PRODUTO", "QTDA"}); }
IndiceDef IndiceSomasDoCaixa() { return Idx({"A1", "A2", "A5"}); }
// The entry is SQL from ChaveDaOrdem, not a column name, so the index carries its own name. SQLite
// uses an expression index only when the query writes the same expression, so queries should take
// theirs from ChaveDaOrdem too. It is not unique: two products may share a description.
IndiceDef IndiceOrdemProdutos() { return {{ChaveDaOrdem(QStringLiteral("A8"))}, false, QStringLiteral("esto_ordem_A8")}; }

namespace {

std::vector<ColunaDef> Esto()
{
    std::vector<ColunaDef> c;
    static const char *nomes[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12",
                                  "A13", "A14", "A15", "A16", "A17", "A18", "A19", "A20", "A21", "A22", "A23",
                                  "A24", "A25", "A26", "A27", "A28", "A29", "A30", "A31", "A32", "A33", "A34",
                                  "A35", "A36"};
    for (const char *n : nomes) {
        const QString s = QString::fromLatin1(n);
        // Five columns hold amounts; a name added to the list above becomes text unless it is also
        // added to this test.
        const bool valor = s == QLatin1String("A18") || s == QLatin1String("A21") || s == QLatin1String("A24")
            || s == QLatin1String("A35") || s == QLatin1String("A36");
        c.push_back({n, valor ? T::Valor : T::Texto});
    }
    return c;
}

std::vector<ColunaDef> Cliente()
{
    static const char *nomes[] = {"Codigo", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10",
                                  "A11", "A12", "A13", "A14", "A15", "A16", "A17", "A18", "A19", "A20",
                                  "A21", "A22", "A23", "A24", "A25", "A26", "A27", "A28", "A29", "A30"};
    std::vector<ColunaDef> c;
    for (const char *n : nomes)
        c.push_back(Tx(n));
    return c;
}

// Uses the same column names as Cliente but with gaps: A2 to A5, A15, A17 to A23, A28 and A29 do
// not exist here, so a query written for one table may fail on the other.
std::vector<ColunaDef> Fornecedor()
{
    static const char *nomes[] = {"Codigo", "A1", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13",
                                  "A14", "A16", "A24", "A25", "A26", "A27", "A30"};
    std::vector<ColunaDef> c;
    for (const char *n : nomes)
        c.push_back(Tx(n));
    return c;
}

// Shared by the movement table and its report, so a column added here reaches both. A9 is absent
// from the sequence.
std::vector<ColunaDef> LinhaMovimento(bool comValidade)
{
    std::vector<ColunaDef> c = {Tx("Codigo"), Tx("A1"), Tx("A2"), Tx("A3"), Tx("A4"), Dt("A5"), Vl("A6"),
                                Tx("A7"), Tx("A8"), Tx("A10"), Vl("A11"), Vl("A12"), Vl("T1"), Vl("T2"),
                                Vl("T3"), Vl("T4")};
    if (comValidade)
        c.push_back(Dt("VL"));
    return c;
}

// O relatório de movimento: a linha sem a validade, com o tipo e a data de cada
// documento em colunas próprias (no relatório por fornecedor A1 e A5 levam o período).
std::vector<ColunaDef> LinhaRelatorioMovimento()
{
    std::vector<ColunaDef> c = LinhaMovimento(false);
    c.push_back(Tx("TIPOMOV"));
    c.push_back(Dt("DATAMOV"));
    return c;
}

// A one-column text table with a non-unique index, so the schema itself does not stop a repeated
// name.
TabelaDef ListaNomes(const char *tabela, const char *coluna)
{
    return {tabela, {Tx(coluna)}, {Idx({QString::fromLatin1(coluna)})}};
}

// List order matters: the startup result reports created files in this order. A table entry reads
// name, columns, indexes, then the code column and its digits; where the last two are left out
// they stay null and 0, meaning no numbered column.
std::vector<ArquivoDef> Monta()
{
    std::vector<ArquivoDef> a;
    a.push_back({Arquivo::Esto,
                 {{"esto", Esto(), {Unico({"A1"}), Idx({"A2"}), Idx({"A8"}), IndiceOrdemProdutos()}, "A1", 13}}});
    a.push_back({Arquivo::E2, {ListaNomes("a1", "nome")}});
    a.push_back({Arquivo::E4, {ListaNomes("a1", "nome")}});
    a.push_back({Arquivo::E13, {ListaNomes("a1", "nome")}});
    a.push_back({Arquivo::Forn, {{"Forn", {Tx("A1")}, {Idx({"A1"})}}}});
    // Codigo is numbered with 10 digits yet its index is not unique, so several rows can carry the
    // same code.
    a.push_back({Arquivo::Movi,
                 {{"MOVI", LinhaMovimento(true), {Idx({"Codigo"}), Idx({"A2"}), Idx({"A4"}), Idx({"VL"})},
                   "Codigo", 10}}});
    a.push_back({Arquivo::CO, {{"CO", {Tx("CO")}, {Unico({"CO"})}}}});
    a.push_back({Arquivo::ImpMovi, {{"Movi", LinhaRelatorioMovimento(), {}}}});
    a.push_back({Arquivo::Barra, {{"BARRA", {Tx("CODIGO"), Tx("DES"), Tx("CONTA")}, {}}}});
    a.push_back({Arquivo::Cada, {{"Cada", Cliente(), {Unico({"Codigo"}), Idx({"A1"}), Idx({"A12"})}, "Codigo", 6}}});
    a.push_back({Arquivo::Cadafor, {{"Cada", Fornecedor(), {Unico({"Codigo"}), Idx({"A1"})}, "Codigo", 6}}});
    a.push_back({Arquivo::Rela,
                 {{"Rela", {Tx("NOME"), Tx("APELIDO"), Tx("FONE"), Tx("CIDADE"), Tx("RUA"), Tx("CEP")}, {}}}});
    // Three indexes begin with A1, each for a different need: the date alone, the date with A4,
    // and the date with the columns that the sums read.
    a.push_back({Arquivo::Caixa,
                 {{"Cada",
                   {Tx("codigo"), Dt("A1"), Tx("A2"), Tx("A3"), Tx("A4"), Vl("A5"), Tx("A6"), Tx("PLANO"), Tx("NOME")},
                   {Unico({"codigo"}), Idx({"A1"}), Idx({"A1", "A4"}), IndiceSomasDoCaixa()},
                   "codigo",
                   7}}});
    a.push_back({Arquivo::Dt, {{"Dt", {Dt("Dt")}, {}}}});
    a.push_back({Arquivo::C15, {{"C15", {Tx("NOME")}, {}}}});
    a.push_back({Arquivo::C6, {ListaNomes("A1", "A1")}});
    a.push_back({Arquivo::C7, {ListaNomes("A1", "A1")}});
    a.push_back({Arquivo::C8, {ListaNomes("A1", "A1")}});
    a.push_back({Arquivo::Contas,
                 {{"Cada",
                   {Tx("CODIGO"), Tx("D1"), Dt("D2"), Dt("D3"), Tx("D4"), Vl("D5"), Tx("D6"), Tx("D7"), Tx("D8"),
                    Tx("D9"), Tx("D10"), Tx("NOME"), Tx("BX"), Vl("VP"), Tx("DVP"), {"G1", T::Inteiro}, Vl("G2"),
                    Vl("G3"), Dt("PG")},
                   {Unico({"CODIGO"}), Idx({"D3"}), Idx({"D2"}), Idx({"PG"}), Idx({"D9"}), Idx({"D4"})},
                   "CODIGO",
                   6}}});
    a.push_back({Arquivo::Rela2,
                 {{"Rela2",
                   {Tx("CODIGO"), Dt("A1"), Tx("A2"), Tx("A3"), Tx("A4"), Tx("A6"), Tx("DI"), Tx("DF"), Tx("NOME"),
                    Vl("SALDO"), Vl("DE"), Vl("CR"), Tx("L")},
                   {}}}});
    a.push_back({Arquivo::Rela3,
                 {{"Rela3",
                   {Dt("D2"), Dt("D3"), Tx("D4"), Vl("D5"), Tx("D6"), Tx("D7"), Tx("D8"), Tx("D9"), Tx("D10"),
                    Tx("EMPRESA"), Tx("RELA"), Tx("DI"), Tx("DF"), Tx("TIPO"), Dt("PG"), Vl("VP"), Tx("DVP")},
                   {}}}});
    a.push_back({Arquivo::Rela14,
                 {{"Rela14",
                   {Tx("CODIGO"), Tx("NOME"), Tx("VALOR"), Tx("EMPE"), Tx("DI"), Tx("DF"), Vl("A1"), Vl("A2"),
                    Vl("A3"), Vl("A4"), Tx("A5")},
                   {}}}});
    a.push_back({Arquivo::Tmp, {{"tmp", {Tx("A1"), Tx("A2"), Tx("A3")}, {Idx({"A2"})}}}});
    a.push_back({Arquivo::Cartao, {{"a1", {Tx("A1"), Tx("A2")}, {Idx({"A1"})}}}});
    a.push_back({Arquivo::Cartao1,
                 {{"a1",
                   {{"id", T::Id}, Tx("VENDA"), Tx("ITE"), Vl("A1"), Tx("A2"), Tx("A3"), Vl("A4"), Vl("A5")},
                   {Idx({"VENDA", "ITE"})}}}});
    // As in the movement table, the code index allows repeats, so one 8-digit code can cover
    // several rows.
    a.push_back({Arquivo::Vendas,
                 {{"cada",
                   {Tx("Codigo"), Tx("VENDEDOR"), Tx("PAGAMENTO"), Tx("CLIENTE"), Vl("VALOR"), Dt("DATA"),
                    {"HORA", T::Hora}, Tx("COD"), Tx("PRODUTO"), Vl("QTDA"), Vl("VENDA"), Vl("SUB")},
                   // A data e o que a análise do período soma: a busca lê só o índice.
                   {Idx({"Codigo"}), IndiceVendasDoPeriodo()},
                   "Codigo",
                   8}}});
    // DT comes first in the pair, so the index serves a search by date alone as well as by date
    // and cx.
    a.push_back({Arquivo::Total,
                 {{"TOTAL",
                   {Tx("codigo"), Dt("DT"), Vl("TL"), Tx("cx"), Tx("Tipo")},
                   {Unico({"codigo"}), Idx({"DT", "cx"})},
                   "codigo",
                   7}}});
    a.push_back({Arquivo::X1, {ListaNomes("X1", "X1")}});
    a.push_back({Arquivo::Tike,
                 {{"TIKE",
                   {Tx("A1"), Tx("A2"), Tx("A3"), Tx("A4"), Tx("A5"), Tx("A6"), Tx("A7"), Tx("A8"), Tx("A10")},
                   {}}}});
    a.push_back({Arquivo::Cdse,
                 {{"CDSEN",
                   {Tx("CODIGO"), Tx("A1"), Tx("A2"), Tx("A3"), Tx("A4"), Tx("A5"), Tx("A6"), Tx("A7"), Tx("A8"),
                    Tx("A9"), Tx("A10"), Tx("A11"), Tx("A19"), Tx("A20")},
                   {Unico({"CODIGO"})}}}});
    a.push_back({Arquivo::Backup, {{"a1", {{"conta", T::Inteiro}, Dt("data")}, {}}}});
    a.push_back({Arquivo::P1x, {{"c1", {{"C1", T::Inteiro}}, {}}}});
    return a;
}

}

const std::vector<ArquivoDef> &Esquema()
{
    // Built once, even if threads race to the first call, and never changed afterwards; the
    // pointers returned by the lookups below therefore stay valid while the program runs.
    static const std::vector<ArquivoDef> esquema = Monta();
    return esquema;
}

// Case counts here, unlike in the table and column lookups, so callers should pass the Arquivo
// constants.
const ArquivoDef *ProcuraArquivo(const QString &nome)
{
    for (const ArquivoDef &a : Esquema())
        if (nome == QLatin1String(a.nome))
            return &a;
    return nullptr;
}

// The file is needed because table names repeat: "Cada" exists in several files with different
// columns. Ignoring case, as SQLite does, "Cada" also finds the "cada" of Vendas.
const TabelaDef *ProcuraTabela(const QString &arquivo, const QString &tabela)
{
    const ArquivoDef *a = ProcuraArquivo(arquivo);
    if (!a)
        return nullptr;
    for (const TabelaDef &t : a->tabelas)
        if (tabela.compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// On false, tipo keeps whatever the caller had in it, so test the result before using it. For
// example, Arquivo::Caixa with "cada" and "a5" matches table "Cada" and column A5, giving Valor.
bool TipoDaColuna(const QString &arquivo, const QString &tabela, const QString &coluna, TipoColuna &tipo)
{
    const TabelaDef *t = ProcuraTabela(arquivo, tabela);
    if (!t)
        return false;
    for (const ColunaDef &c : t->colunas)
        if (coluna.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) {
            tipo = c.tipo;
            return true;
        }
    return false;
}
