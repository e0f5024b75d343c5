// O livro caixa e as vendas por período sobre um ano: a primeira tela de cada lista
// (com os totais), a rolagem até a última linha e a memória de pico com a janela aberta.
#include "medida.h"
#include "piso.h"

#include "cashbook/buscaixa.h"
#include "cashbook/caixa.h"
#include "cashbook/mapa.h"
#include "cashbook/prod.h"
#include "data/arquivos.h"
#include "platform/relogio.h"

#include <QApplication>

namespace {

// A ação de cada janela, a mesma na medida de tempo e no processo da memória.
void VerTodos(CAIXA &j)
{
    j.Command2->click();
    Desenha(j.Grid1);
}

void BuscaPeriodo(BUSCAIXA &j)
{
    j.BuscaLancamentos(std::nullopt);
    Desenha(j.Grid1);
}

void BuscaVendas(Prod &j)
{
    // The start date is the same day that VendasPeriodoPiso binds as "2000-01-01". Change both
    // together, or the window and its floor read different sets of rows.
    j.A2->setText(QStringLiteral("01/01/2000"));
    // The end is the last day of the sample rather than today, written the way the field takes it.
    // The floor binds the same day in ISO form.
    j.A3->setText(AmostraAtual().ultimoDia().toString(QStringLiteral("dd/MM/yyyy")));
    j.Command1t->click();
    Desenha(j.Grid1);
}

// MAPA sees this moment through the fixed clock, and MapaAbrePiso binds its date as "2024-03-04",
// so both read the same day.
QDateTime DiaDoMapa() { return QDateTime(QDate(2024, 3, 4), QTime(18, 0)); }

// --- CAIXA "Ver todos" --------------------------------------------------------

void CaixaVerTodos(benchmark::State &e) { MedeAcao<CAIXA>(e, VerTodos); }

// CASE WHEN 1 holds for every row, so the first column is the row count. The next two total A5 for
// each of the two bound A2 values, and a total with no matching row comes back NULL rather than 0.
const char *SqlSoma = "SELECT sum(CASE WHEN 1 THEN 1 ELSE 0 END), sum(CASE WHEN A2 = ? THEN A5 END), "
                     "sum(CASE WHEN A2 = ? THEN A5 END) FROM Cada";
// Only the end date is in the WHERE; the start date sits inside the first CASE. The count
// therefore covers the period, while both totals run from the first entry up to the end date. With
// a period of 1 to 28 February, an entry of 5 January is left out of the count but enters the
// totals. The placeholders go in the order start, debit, credit, end.
const char *SqlSomaBusca = "SELECT sum(CASE WHEN A1 >= ? THEN 1 ELSE 0 END), sum(CASE WHEN A2 = ? THEN A5 END), "
                           "sum(CASE WHEN A2 = ? THEN A5 END) FROM Cada WHERE A1 <= ?";
const QString Debito = QStringLiteral("Débito");
const QString Credito = QStringLiteral("Crédito");

// A soma que conta e totaliza e a página que a janela mostra (a última, onde fica a
// linha atual).
void CaixaVerTodosPiso(benchmark::State &e)
{
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] {
            // The connection is opened inside the timed block, so each round pays for opening the
            // file and preparing both statements.
            Piso::Conexao c(Arquivo::Caixa);
            Piso::Instrucao soma(c, SqlSoma);
            const qint64 n = soma.inteiro({Debito, Credito});
            // The inner SELECT sorts and cuts using rowids alone, and the outer one fetches the
            // eight columns for those 200 rows. IN keeps no order, so the ORDER BY is repeated
            // outside; rowid settles ties between equal codes.
            Piso::Instrucao pagina(c, "SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO FROM Cada WHERE rowid IN (SELECT "
                                      "rowid FROM Cada ORDER BY codigo, rowid LIMIT ? OFFSET ?) ORDER BY codigo, rowid");
            // With 1,000 rows the offset is 800 and the page holds the last 200. With 150 rows the
            // subtraction gives -50, max turns it into 0 and the page holds all 150.
            pagina.roda({200, std::max<qint64>(0, n - 200)});
        });
    v.publica(e);
}

// --- BUSCAIXA: o período inteiro ----------------------------------------------

const char *SqlBuscaPagina = "SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO FROM Cada WHERE rowid IN (SELECT rowid "
                             "FROM Cada WHERE A1 >= ? AND A1 <= ? ORDER BY A1, codigo, rowid LIMIT ? OFFSET ?) "
                             "ORDER BY A1, codigo, rowid";

void BuscaixaPeriodo(benchmark::State &e) { MedeAcao<BUSCAIXA>(e, BuscaPeriodo); }

// Dates are bound as ISO text, whose alphabetical order is also date order, so >= and <= work on
// the strings. The first item is the start and the second is today.
QVariantList Periodo() { return {QStringLiteral("2000-01-01"), QDate::currentDate().toString(Qt::ISODate)}; }

void BuscaixaPeriodoPiso(benchmark::State &e)
{
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] {
            Piso::Conexao c(Arquivo::Caixa);
            const QVariantList p = Periodo();
            Piso::Instrucao soma(c, SqlSomaBusca);
            // The result is dropped because this page starts at offset 0 and needs no count; the
            // query still runs as part of the work being timed.
            soma.inteiro({p[0], Debito, Credito, p[1]});
            Piso::Instrucao pagina(c, SqlBuscaPagina);
            pagina.roda({p[0], p[1], 200, 0});
        });
    v.publica(e);
}

// A rolagem da lista da busca do começo até a última linha.
void BuscaixaUltima(benchmark::State &e)
{
    BUSCAIXA j;
    j.show();
    Voltas v = MedeRolagem(e, j.Grid1, [&] { BuscaPeriodo(j); });
    const int ultima = j.Grid1->rowAt(j.Grid1->viewport()->height() - 2);
    v.publica(e, QStringLiteral("linha %1 de %2").arg(ultima + 1).arg(j.Grid1->rowCount()));
}

// Só a página do fim, com a contagem já feita.
void BuscaixaUltimaPiso(benchmark::State &e)
{
    // Connection and count stay outside the loop here, unlike in BuscaixaPeriodoPiso, so a round
    // holds just the preparation and reading of the page.
    Piso::Conexao c(Arquivo::Caixa);
    const QVariantList p = Periodo();
    Piso::Instrucao soma(c, SqlSomaBusca);
    const qint64 n = soma.inteiro({p[0], Debito, Credito, p[1]});
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] {
            Piso::Instrucao pagina(c, SqlBuscaPagina);
            // The count covers the same rows as the page's WHERE, start and end included, so n -
            // 200 lands exactly on the last 200 rows of the period.
            pagina.roda({p[0], p[1], 200, std::max<qint64>(0, n - 200)});
        });
    v.publica(e);
}

// --- MAPA do último dia -------------------------------------------------------

void MapaAbre(benchmark::State &e)
{
    // The clock has to be fixed before the first MAPA is built and stay so until the last round
    // ends, so that every window opens on the same day.
    Relogio::fixa(DiaDoMapa());
    Voltas v;
    for (auto _ : e)
        v.mede(e, [] {
            // The window is local to the round: building, showing, drawing and destroying it all
            // happen inside the timed block.
            MAPA j(QStringLiteral("Cx1"));
            j.show();
            Desenha(j.Grid1);
        });
    Relogio::solta();
    v.publica(e);
}

void MapaAbrePiso(benchmark::State &e)
{
    const QString dia = DiaDoMapa().date().toString(Qt::ISODate);
    Voltas v;
    for (auto _ : e)
        v.mede(e, [&] {
            {
                // The inner braces close this connection before the file of totals is opened.
                Piso::Conexao c(Arquivo::Caixa);
                // Type and cashier are tested inside the CASE, not in the WHERE. A plan that has
                // other entries on that day therefore still returns a row, with a NULL total.
                Piso::Instrucao planos(c, "SELECT PLANO, sum(CASE WHEN A2 = ? COLLATE IGNORACASO AND A4 = ? COLLATE "
                                          "IGNORACASO AND PLANO IS NOT NULL THEN A5 END) FROM Cada WHERE A1 = ? "
                                          "GROUP BY PLANO COLLATE IGNORACASO ORDER BY PLANO COLLATE IGNORACASO");
                planos.roda({QStringLiteral("Crédito"), QStringLiteral("Cx1"), dia});
                // Here the cashier is in the WHERE, so entries of other cashiers are not summed at
                // all.
                Piso::Instrucao soma(c, "SELECT sum(CASE WHEN A2 = ? COLLATE IGNORACASO THEN A5 END), "
                                        "sum(CASE WHEN A2 = ? COLLATE IGNORACASO THEN A5 END) FROM Cada "
                                        "WHERE A1 = ? AND A4 = ? COLLATE IGNORACASO");
                soma.inteiro({QStringLiteral("Débito"), QStringLiteral("Crédito"), dia, QStringLiteral("Cx1")});
            }
            Piso::Conexao t(Arquivo::Total);
            Piso::Instrucao tipo(t, "SELECT sum(CASE WHEN Tipo = ? COLLATE IGNORACASO THEN TL END), "
                                    "sum(CASE WHEN Tipo = ? COLLATE IGNORACASO THEN TL END), "
                                    "sum(CASE WHEN Tipo = ? COLLATE IGNORACASO THEN TL END) FROM TOTAL "
                                    "WHERE DT = ? AND cx = ? COLLATE IGNORACASO");
            // Types are bound in the order 1, 3, 2, so the second column is the total of type 3
            // and the third that of type 2.
            tipo.inteiro({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), dia, QStringLiteral("Cx1")});
        });
    v.publica(e);
}

// --- Vendas por período: o período inteiro, com o ranking ---------------------

void VendasPeriodoTela(benchmark::State &e)
{
    MedeAcao<Prod>(e, BuscaVendas, [](Prod &j) {
        return QStringLiteral("%1 grupos, ranking de %2").arg(j.Grid1->rowCount()).arg(j.Grid3->rowCount());
    });
}

// Os grupos com o custo do produto e o ranking tirados de uma leitura só, o ranking gravado
// de novo e a sua primeira página.
void VendasPeriodoPiso(benchmark::State &e)
{
    const QString inicio = QStringLiteral("2000-01-01");
    const QString fim = AmostraAtual().ultimoDia().toString(Qt::ISODate);
    Voltas v;
    // Declared outside the loop so that the count of the last round reaches the label.
    int grupos = 0;
    for (auto _ : e)
        v.mede(e, [&] {
            Piso::Conexao c(Arquivo::Vendas);
            // Attaching both files lets a single connection look up the cost in esto.esto and
            // write the ranking to tmp.tmp.
            c.anexa(Arquivo::Esto, "esto");
            c.anexa(Arquivo::Tmp, "tmp");
            // Rows are summed first by exact text and then again under IGNORACASO, so the
            // collation works on rows already reduced. The cost is the A36 of the first esto row,
            // by rowid, with that code, or NULL when there is none. The final ORDER BY keeps equal
            // codes next to each other, which the ranking pass below depends on.
            Piso::Instrucao g(c, "SELECT COD, VENDA, PRODUTO, q, (SELECT A36 FROM esto.esto WHERE A2 = g.COD ORDER BY "
                                 "rowid LIMIT 1) FROM (SELECT COD, VENDA, PRODUTO, sum(q) AS q FROM (SELECT COD, VENDA, "
                                 "PRODUTO, sum(QTDA) AS q FROM cada WHERE DATA >= ? AND DATA <= ? GROUP BY COD, VENDA, "
                                 "PRODUTO) GROUP BY COD COLLATE IGNORACASO, VENDA, PRODUTO COLLATE IGNORACASO) AS g "
                                 "ORDER BY COD COLLATE IGNORACASO, VENDA, PRODUTO COLLATE IGNORACASO");
            // O ranking: por código, o grupo da menor descrição, somado sobre os preços.
            std::vector<std::vector<QVariant>> ranking;
            std::string codigo, produto;
            qint64 quantidade = 0;
            // Stays false until the first row arrives, so a period without sales closes no group
            // and leaves the ranking empty.
            bool aberto = false;
            // Stores the current group, with the quantity rounded to a whole number and padded to
            // five digits: 123456 becomes (123456 + 5000) / 10000 = 12, stored as "00012", and
            // 125000 gives "00013".
            auto fecha = [&] {
                if (aberto)
                    ranking.push_back({QString::asprintf("%05lld", (quantidade + 5000) / 10000),
                                       QString::fromStdString(codigo), QString::fromStdString(produto)});
            };
            // The text is asked for before its size, so the size is that of the UTF-8 form. A NULL
            // column gives a null pointer and size 0, which becomes an empty string.
            auto texto = [](sqlite3_stmt *s, int i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
                return std::string(t ? t : "", size_t(sqlite3_column_bytes(s, i)));
            };
            grupos = g.percorre({inicio, fim}, [&](sqlite3_stmt *s) {
                // The ranking uses neither price nor cost; these two calls make the floor read
                // them anyway and keep the compiler from dropping the reads.
                benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
                benchmark::DoNotOptimize(sqlite3_column_text(s, 4));
                // Copies are needed because SQLite's pointers stop being valid at the next step,
                // and these values are compared with later rows.
                const std::string cod = texto(s, 0), prod = texto(s, 2);
                const qint64 q = sqlite3_column_int64(s, 3);
                const bool outro = !aberto
                    || Piso::ComparaIgnorandoCaixa(cod.data(), int(cod.size()), codigo.data(), int(codigo.size())) != 0;
                // The finished code must be stored before its variables are overwritten below.
                if (outro)
                    fecha();
                // Rows of one code come by price and then description, so a smaller description
                // may turn up late. Take B 10000, C 20000, A 30000, A 20000: B opens the group, C
                // is larger and ignored, A is smaller and restarts the sum at 30000, and the
                // second A, at another price, raises it to 50000. The ranking gets A with "00005".
                const int c = outro ? -1
                                    : Piso::ComparaIgnorandoCaixa(prod.data(), int(prod.size()), produto.data(),
                                                                  int(produto.size()));
                if (c < 0) {
                    aberto = true;
                    codigo = cod;
                    produto = prod;
                    quantidade = q;
                } else if (c == 0)
                    quantidade += q;
            });
            // No further row comes to close the last code, so it is closed here.
            fecha();
            // One transaction covers the delete and all the inserts; without it SQLite would
            // commit each insert separately.
            c.executa("BEGIN");
            c.executa("DELETE FROM tmp.tmp");
            Piso::Instrucao r(c, "INSERT INTO tmp.tmp (A1, A2, A3) VALUES (?, ?, ?)");
            for (const auto &linha : ranking)
                r.roda(linha);
            c.executa("COMMIT");
            // A1 holds padded text, so the CAST is needed to sort by value: as text, "99999" would
            // come before "100000" in descending order. Ties keep insertion order, which is code
            // order.
            Piso::Instrucao p(c, "SELECT A1, A2, A3 FROM tmp.tmp ORDER BY CAST(A1 AS INTEGER) DESC, rowid LIMIT 200");
            p.roda();
        });
    v.publica(e, QStringLiteral("%1 grupos").arg(grupos));
}

// --- Memória com a janela aberta (processo à parte) ---------------------------

void MemoriaCaixa()
{
    CAIXA j;
    j.show();
    VerTodos(j);
    AteOFim(j.Grid1);
}

void MemoriaBuscaixa()
{
    BUSCAIXA j;
    j.show();
    BuscaPeriodo(j);
    AteOFim(j.Grid1);
}

void MemoriaMapa()
{
    // Must come before the window is built, as in MapaAbre.
    Relogio::fixa(DiaDoMapa());
    MAPA j(QStringLiteral("Cx1"));
    j.show();
    // Handles the pending events, so the window gets to paint before the scenario ends.
    QApplication::processEvents();
}

void MemoriaVendas()
{
    Prod j;
    j.show();
    BuscaVendas(j);
    AteOFim(j.Grid1);
}

// These names are the ones the four functions below pass to MedeMemoria; rename them in both
// places.
const RegistraCenario cenarios[] = {{"caixa", MemoriaCaixa},
                                    {"buscaixa", MemoriaBuscaixa},
                                    {"mapa", MemoriaMapa},
                                    {"vendas", MemoriaVendas}};

void MemoriaCaixaMedida(benchmark::State &e) { MedeMemoria(e, "caixa"); }
void MemoriaBuscaixaMedida(benchmark::State &e) { MedeMemoria(e, "buscaixa"); }
void MemoriaMapaMedida(benchmark::State &e) { MedeMemoria(e, "mapa"); }
void MemoriaVendasMedida(benchmark::State &e) { MedeMemoria(e, "vendas"); }

// Both limits must hold. With a floor of 20 ms, 70 ms fails because it exceeds 60; with a floor of
// 60 ms, 160 ms fails because of the fixed limit, though it is under 180.
bool PrimeiraTela(const Numeros &m, const Numeros &p) { return m.mediana < 150 && m.mediana <= 3 * p.mediana; }
bool MemoriaPlana(const Numeros &m, const Numeros &) { return m.picoMb < 150; }

// The first field of each entry repeats a name registered with MEDIDA at the end, where the
// matching floor carries the suffix "/piso".
const RegistraFiguras figuras({
    {"caixa_ver_todos", "CAIXA: \"Ver todos\"", "< 150 ms e ≤ 3× piso", PrimeiraTela},
    {"buscaixa_periodo", "BUSCAIXA: o período inteiro", "< 150 ms e ≤ 3× piso", PrimeiraTela},
    {"buscaixa_ultima", "BUSCAIXA: rolar até a última linha", "< 300 ms",
     [](const Numeros &m, const Numeros &) { return m.mediana < 300; }},
    {"mapa_abre", "MAPA: abrir no último dia", "< 150 ms e ≤ 3× piso", PrimeiraTela},
    {"vendas_periodo", "Vendas por período: o período inteiro e o ranking", "< 150 ms e ≤ 3× piso", PrimeiraTela},
    {"memoria_caixa", "Pico com CAIXA \"Ver todos\" no fim (MB)", "< 150 MB", MemoriaPlana, true},
    {"memoria_buscaixa", "Pico com BUSCAIXA no fim (MB)", "< 150 MB", MemoriaPlana, true},
    {"memoria_mapa", "Pico com MAPA aberto (MB)", "< 150 MB", MemoriaPlana, true},
    {"memoria_vendas", "Pico com vendas por período (MB)", "< 150 MB", MemoriaPlana, true},
});

}

MEDIDA(CaixaVerTodos, "caixa_ver_todos")->Iterations(5);
MEDIDA(CaixaVerTodosPiso, "caixa_ver_todos/piso")->Iterations(5);
MEDIDA(BuscaixaPeriodo, "buscaixa_periodo")->Iterations(5);
MEDIDA(BuscaixaPeriodoPiso, "buscaixa_periodo/piso")->Iterations(5);
MEDIDA(BuscaixaUltima, "buscaixa_ultima")->Iterations(5);
MEDIDA(BuscaixaUltimaPiso, "buscaixa_ultima/piso")->Iterations(5);
// Medidas de poucos milissegundos: mais voltas para a mediana não depender de uma só.
MEDIDA(MapaAbre, "mapa_abre")->Iterations(40);
MEDIDA(MapaAbrePiso, "mapa_abre/piso")->Iterations(40);
MEDIDA(VendasPeriodoTela, "vendas_periodo")->Iterations(3);
MEDIDA(VendasPeriodoPiso, "vendas_periodo/piso")->Iterations(3);
MEDIDA(MemoriaCaixaMedida, "memoria_caixa")->Iterations(1);
MEDIDA(MemoriaBuscaixaMedida, "memoria_buscaixa")->Iterations(1);
MEDIDA(MemoriaMapaMedida, "memoria_mapa")->Iterations(1);
MEDIDA(MemoriaVendasMedida, "memoria_vendas")->Iterations(1);
