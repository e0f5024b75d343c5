// O balcão: lançamento de itens, pesquisa de produtos, fechamento e numeração.
#include "medida.h"
#include "piso.h"

#include "closing/fechamento.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/instalacao.h"
#include "platform/relogio.h"
#include "sale/cartoes.h"
#include "sale/lancamento.h"
#include "sale/pes.h"
#include "sale/vendaatual.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

// As text, because ResolveCodigo and config.A10 take the number of digits that way.
const QString Digitos = QString::number(Amostra::DigitosBalanca);

// Um produto pesado, espalhado pelo arquivo.
int ProdutoPesado(int volta)
{
    // Multiplying by a prime scatters successive laps: with 4000 weighed products, lap 1 gives
    // 7919 % 4000 + 1 = 3920, product 98000, and all are visited before one repeats. The sample
    // needs at least 25 products, or the divisor is zero.
    const int pesados = AmostraAtual().produtos() / Amostra::CadaPesado;
    return (1 + int(quint64(volta) * 7919 % quint64(pesados))) * Amostra::CadaPesado;
}

// O trabalho de dados de LancaItem: a palavra do supervisor e a procura do código,
// com o arquivo aberto e fechado em cada procura.
CodigoResolvido Lanca(const QString &codigo)
{
    // A supervisor word returns an empty result before any search, which Entrada() would report as
    // a product not found.
    if (EPalavraSupervisor(codigo))
        return {};
    return ResolveCodigo(codigo, Digitos);
}

// Shared by the plain code and the scale label: codigo turns the lap number into the text to
// enter. That text is built outside mede(), so only the lookup counts.
void Entrada(benchmark::State &e, QString (*codigo)(int))
{
    Voltas v;
    int i = 0;
    for (auto _ : e) {
        const QString c = codigo(i++);
        CodigoResolvido r;
        v.mede(e, [&] { r = Lanca(c); });
        // A failed search could take a different time from a real one, so the measure is abandoned
        // rather than published.
        if (r.estado != CodigoResolvido::Estado::Produto) {
            e.SkipWithError("produto não achado");
            return;
        }
    }
    v.publica(e);
}

// The floor for Entrada(): the same search with one direct SQL query, to show how much time the
// program adds.
void PisoEntrada(benchmark::State &e, QString (*codigo)(int))
{
    Voltas v;
    int i = 0;
    for (auto _ : e) {
        const QString c = codigo(i++);
        // Does by hand what the program must do with a label: "2000001001509" is searched as
        // "2000001". Ordinary codes begin with 789 and go whole.
        const QString a2 = c.startsWith(QLatin1Char('2')) ? c.left(Amostra::DigitosBalanca) : c;
        int linhas = 0;
        v.mede(e, [&] {
            // Opened inside the measure because the lookup in Lanca() also opens the file each
            // time.
            Piso::Conexao esto(Arquivo::Esto);
            // Two products can share a barcode; ordering by rowid makes the first one written win.
            Piso::Instrucao q(esto, "SELECT A1, A2, A8, A21 FROM esto WHERE A2 = ? ORDER BY rowid LIMIT 1");
            linhas = q.roda({a2});
        });
        if (linhas != 1) {
            e.SkipWithError("produto não achado");
            return;
        }
    }
    v.publica(e);
}

QString CodigoComum(int volta) { return CodigoDeBarras(ProdutoComum(volta)); }
// The weight varies from 150 to 1949 g, so the label changes with the lap even when the product
// comes round again.
QString Etiqueta(int volta) { return EtiquetaBalanca(ProdutoPesado(volta), 150 + volta % 1800); }

void EntradaPorCodigo(benchmark::State &e) { Entrada(e, CodigoComum); }
void EntradaPorCodigoPiso(benchmark::State &e) { PisoEntrada(e, CodigoComum); }
void EntradaPorEtiqueta(benchmark::State &e) { Entrada(e, Etiqueta); }
void EntradaPorEtiquetaPiso(benchmark::State &e) { PisoEntrada(e, Etiqueta); }

// Os textos da caixa de busca, letra a letra, como o caixa digita.
const QStringList &Digitacao()
{
    // Built once, on first use: every prefix of the four texts, 41 in all. The mix of upper and
    // lower case puts the case-insensitive comparison to work.
    static const QStringList prefixos = [] {
        QStringList l;
        for (const QString &palavra : {QStringLiteral("PÃO DE QUEIJO"), QStringLiteral("refrigerante"),
                                       QStringLiteral("Café"), QStringLiteral("BOLO CENOURA")})
            for (int n = 1; n <= palavra.size(); ++n)
                l << palavra.left(n);
        return l;
    }();
    return prefixos;
}

// Comparing the first length(?) characters, instead of using LIKE, keeps a typed % or _ literal.
// The text is bound twice, for the length and for the comparison, before the limit and the offset.
const char *SqlPesquisa = "SELECT A1, A8, A6, A35, A2, A21 FROM esto WHERE A8 IS NOT NULL AND "
                          "substr(A8, 1, length(?)) = ? COLLATE IGNORACASO ORDER BY A8 COLLATE IGNORACASO, rowid "
                          "LIMIT ? OFFSET ?";

// Abrir a pesquisa (F1): a janela lê a primeira página de todos os produtos.
void PesquisaAbre(benchmark::State &e) { MedeAbertura<PES>(e); }

void PesquisaAbrePiso(benchmark::State &e)
{
    Voltas v;
    for (auto _ : e) {
        v.mede(e, [&] {
            Piso::Conexao esto(Arquivo::Esto);
            Piso::Instrucao q(esto, "SELECT A1, A8, A6, A35, A2, A21 FROM esto ORDER BY A8 COLLATE IGNORACASO, "
                                    "rowid LIMIT ? OFFSET ?");
            // 200 rows from offset 0: the first page only.
            q.roda({200, 0});
        });
    }
    v.publica(e);
}

// Uma letra a mais na caixa de busca: a consulta da primeira página e a grade redesenhada.
void PesquisaLetra(benchmark::State &e)
{
    // The window is built and shown before the laps, so they measure typing alone and not the
    // opening.
    PES janela;
    janela.show();
    QApplication::processEvents();
    auto *nome = janela.findChild<QLineEdit *>(QStringLiteral("NOME"));
    Voltas v;
    int i = 0;
    for (auto _ : e) {
        const QString texto = Digitacao().at(i++ % Digitacao().size());
        v.mede(e, [&] {
            // processEvents() has to be inside the measure: the repaint is only queued by the
            // change of text and would otherwise escape the clock.
            nome->setText(texto);
            QApplication::processEvents();
        });
    }
    v.publica(e);
}

void PesquisaLetraPiso(benchmark::State &e)
{
    // Connection and statement stay outside the laps, as the search window also keeps its file
    // open between letters.
    Piso::Conexao esto(Arquivo::Esto);
    Piso::Instrucao q(esto, SqlPesquisa);
    Voltas v;
    int i = 0;
    for (auto _ : e) {
        const QString texto = Digitacao().at(i++ % Digitacao().size());
        v.mede(e, [&] { q.roda({texto, texto, 200, 0}); });
    }
    v.publica(e);
}

// --- Fechamento ---------------------------------------------------------------

const QString CartaoDaMedida = QStringLiteral("9001");
// A card apart from the one above, so that the floor and the program never remove each other's
// items.
const QString CartaoDoPiso = QStringLiteral("9002");
// Together with the next constant these make ten lines, which is why each lap takes its products
// from volta * 10 onwards.
constexpr int LinhasDigitadas = 7;
constexpr int LinhasDoCartao = 3;

QDateTime MomentoDoFechamento() { return QDateTime(AmostraAtual().ultimoDia().addDays(1), QTime(10, 30)); }

// A venda de dez linhas: sete digitadas e três de um cartão, lançadas pelo terminal.
bool MontaVenda(VendaAtual &venda, int volta)
{
    // Starts each lap from a new sale, so lines of the previous one do not add up.
    venda.novaVenda();
    venda.config.A10 = Digitos;
    for (int k = 0; k < LinhasDigitadas; ++k) {
        const CodigoResolvido r = ResolveCodigo(CodigoComum(volta * 10 + k), Digitos);
        if (r.estado != CodigoResolvido::Estado::Produto)
            return false;
        // A product without a price passes a null text instead of a formatted zero.
        const EntradaLinha l{QStringLiteral("1,000"), r.produto.A8,
                             r.produto.A21 ? FormataMoeda(*r.produto.A21) : QString(), r.produto.A1, r.produto.A2};
        if (!AdicionaLinha(venda, l))
            return false;
    }
    // Offsets 7 to 9 follow the typed 0 to 6. The items are entered in every lap, because a closed
    // sale uses up those of the lap before.
    for (int k = 0; k < LinhasDoCartao; ++k)
        if (LancaItemCartao(CartaoDaMedida, QStringLiteral("1"), CodigoComum(volta * 10 + 7 + k)).estado
            != ResultadoLancaItem::Estado::Lancado)
            return false;
    // The line count is checked too, so a sale that is not exactly ten lines long is never
    // measured.
    return CarregaCartao(venda, CartaoDaMedida).estado == ResultadoCarregaCartao::Estado::Carregado
        && venda.linhas.size() == LinhasDigitadas + LinhasDoCartao;
}

// Outra conexão com a lista de produtos do terminal aberta em esto.mdb: lida até o fim,
// como o terminal a lê, e a conexão fica aberta durante a medida.
struct ListaDoTerminalAberta {
    // Declared before q on purpose: members are destroyed in reverse order, and the query must go
    // before its connection.
    Banco esto = AbreArquivo(Arquivo::Esto);
    std::optional<QSqlQuery> q = esto.consulta(
        QStringLiteral("SELECT A2, A8, A21 FROM esto ORDER BY A8 COLLATE IGNORACASO, rowid"));
    int linhas = 0;
    ListaDoTerminalAberta()
    {
        while (q && q->next())
            ++linhas;
    }
};

// O mesmo fechamento pela API C: anexos, as mesmas instruções, uma transação. Os itens do
// cartão de cada volta entram em prepara(), fora da medida.
class FechamentoPeloPiso {
public:
    // Creates the card only if it is missing, so running the benchmark again on the same folder
    // does not duplicate it.
    FechamentoPeloPiso()
    {
        Piso::Conexao c(Arquivo::Cartao);
        Piso::Instrucao existe(c, "SELECT count(*) FROM a1 WHERE A1 = ?");
        Piso::Instrucao grava(c, "INSERT INTO a1 (A1, A2) VALUES (?, ?)");
        if (existe.inteiro({CartaoDoPiso}) == 0)
            grava.roda({CartaoDoPiso, QStringLiteral("EM USO")});
    }

    void prepara(int i)
    {
        // Drops the rows of the lap before; fecha() works only on what is gathered here.
        ids.clear();
        {
            // The inner block destroys this connection before fecha() opens its own on the same
            // file.
            Piso::Conexao c(Arquivo::Cartao1);
            Piso::Instrucao ins(c, "INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES (?,?,?,?,?,?,?)");
            for (int k = 0; k < LinhasDoCartao; ++k) {
                ins.roda({CartaoDoPiso, QString::number(k + 1), 10000, CodigoComum(i * 10 + 7 + k),
                          QStringLiteral("ITEM"), 10000, 10000});
                // fecha() deletes by these ids, so the floor also removes the card items one by
                // one.
                ids.push_back(ins.ultimoId());
            }
        }
        produtos.clear();
        for (int k = 0; k < LinhasDigitadas + LinhasDoCartao; ++k) {
            const int p = ProdutoComum(i * 10 + k);
            produtos.emplace_back(CodigoInterno(p), CodigoDeBarras(p));
        }
    }

    // Repeats the writes of a cash sale on one connection with the other files attached. After a
    // failure ok stays false, so the writes that follow are skipped and the caller gets false.
    bool fecha()
    {
        bool ok = true;
        Piso::Conexao b(Arquivo::Total);
        ok = b.anexa(Arquivo::Caixa, "caixa") && b.anexa(Arquivo::Esto, "esto") && b.anexa(Arquivo::Vendas, "vendas")
            && b.anexa(Arquivo::Cartao, "cartao") && b.anexa(Arquivo::Cartao1, "cartao1");
        // IMMEDIATE takes the write lock at once, so no other connection can write between reading
        // the highest codes below and inserting the next ones.
        ok = ok && b.executa("BEGIN IMMEDIATE");
        {
            // The block destroys all these statements before the COMMIT.
            Piso::Instrucao apaga(b, "DELETE FROM cartao1.a1 WHERE id = ? AND VENDA = ? COLLATE IGNORACASO");
            for (qint64 id : ids)
                ok = ok && apaga.roda({id, CartaoDoPiso}) >= 0;
            // Counted after the deletes: the card is freed only when no item is left on it.
            Piso::Instrucao conta(b, "SELECT count(*) FROM cartao1.a1 WHERE VENDA = ? COLLATE IGNORACASO");
            Piso::Instrucao livra(b, "UPDATE cartao.a1 SET A2 = ? WHERE A1 = ? COLLATE IGNORACASO");
            if (conta.inteiro({CartaoDoPiso}) == 0)
                ok = ok && livra.roda({QStringLiteral("LIVRE"), CartaoDoPiso}) >= 0;
            // The codes are zero-padded text, so the cast makes the maximum numeric instead of
            // alphabetical.
            Piso::Instrucao maxTotal(b, "SELECT max(CAST(\"codigo\" AS INTEGER)) FROM \"TOTAL\"");
            const qint64 cupom = maxTotal.inteiro() + 1;
            Piso::Instrucao total(b, "INSERT INTO TOTAL (codigo, DT, TL, cx, Tipo) VALUES (?, ?, ?, ?, ?)");
            // 100000 is 10.00, the ten lines of 1.00 each written below.
            ok = ok && total.roda({CodigoNaLargura(cupom, 7), dia, 100000, QStringLiteral("Cx1"), QStringLiteral("1")}) >= 0;
            Piso::Instrucao maxCaixa(b, "SELECT max(CAST(\"codigo\" AS INTEGER)) FROM caixa.\"Cada\"");
            const qint64 lancamento = maxCaixa.inteiro() + 1;
            Piso::Instrucao caixa(b, "INSERT INTO caixa.Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            ok = ok && caixa.roda({CodigoNaLargura(lancamento, 7), dia, QStringLiteral("Crédito"),
                                   CodigoNaLargura(cupom, 7), QStringLiteral("Cx1"), 100000, QVariant(),
                                   QStringLiteral("DINHEIRO"), QVariant()}) >= 0;
            // The inner query limits the update to the first row with that A1, even if the code is
            // repeated. The 10000 taken off is one unit.
            Piso::Instrucao baixa(b, "UPDATE esto.esto SET A35 = coalesce(nullif(A35, ''), 0) - ? WHERE rowid = "
                                     "(SELECT rowid FROM esto.esto WHERE A1 = ? ORDER BY rowid LIMIT 1)");
            for (const auto &[a1, a2] : produtos)
                ok = ok && baixa.roda({10000, a1}) >= 0;
            // Sales have their own numbering, apart from the coupon's; all ten rows get this same
            // number.
            Piso::Instrucao maxVendas(b, "SELECT max(CAST(\"Codigo\" AS INTEGER)) FROM vendas.\"cada\"");
            const qint64 numero = maxVendas.inteiro() + 1;
            Piso::Instrucao item(b, "INSERT INTO vendas.cada (Codigo, VENDEDOR, PAGAMENTO, CLIENTE, VALOR, DATA, "
                                    "HORA, COD, PRODUTO, QTDA, VENDA, SUB) VALUES (?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (const auto &[a1, a2] : produtos)
                ok = ok && item.roda({CodigoNaLargura(numero, 8), QVariant(), QStringLiteral(""), 100000, dia,
                                      QStringLiteral("10:30:00"), a2, QStringLiteral("ITEM"), 10000, 10000, 10000}) >= 0;
        }
        ok = ok && b.executa("COMMIT");
        return ok;
    }

private:
    const QString dia = MomentoDoFechamento().date().toString(QStringLiteral("yyyy-MM-dd"));
    std::vector<qint64> ids;
    std::vector<std::pair<QString, QString>> produtos;   // A1 e A2 de cada linha
};

// As voltas do piso da última medida do fechamento, que as alterna com as suas.
std::vector<double> VoltasDoPisoDoFechamento;

// O fechamento e o seu piso em voltas alternadas: medidos um depois do outro, cada um pegava
// o disco num estado (a escrita de fundo das amostras, o cache) e a razão entre os dois
// variava de uma rodada para outra; alternados, os dois pagam o mesmo disco.
void Fechamento(benchmark::State &e)
{
    // Fixes the clock at the moment also passed to the closing, so code that asks Relogio for the
    // time sees the same day.
    Relogio::fixa(MomentoDoFechamento());
    if (GravaCartao(CartaoDaMedida).estado == ResultadoCartao::Estado::Falhou) {
        e.SkipWithError("cartão não gravado");
        return;
    }
    const ListaDoTerminalAberta lista;
    PES pesquisa;   // a pesquisa também guarda esto.mdb aberto
    VendaAtual venda;
    FechamentoPeloPiso piso;
    Voltas v;
    std::vector<double> voltasDoPiso;
    int i = 0;
    for (auto _ : e) {
        // Must come before the i++ below, so that the floor and the program work on the same ten
        // products in each lap.
        piso.prepara(i);
        if (!MontaVenda(venda, i++)) {
            e.SkipWithError("venda não montada");
            return;
        }
        ResultadoFechamento r;
        v.mede(e, [&] { r = FechaEmDinheiro(venda, venda.total(), MomentoDoFechamento()); });
        if (!r.gravado()) {
            e.SkipWithError("fechamento não gravado");
            return;
        }
        // Timed by hand, since the benchmark's own time for the lap belongs to the program's
        // closing.
        const auto inicio = std::chrono::steady_clock::now();
        const bool ok = piso.fecha();
        voltasDoPiso.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        if (!ok) {
            e.SkipWithError("piso do fechamento falhou");
            return;
        }
    }
    // Handed over only when every lap has succeeded; FechamentoPiso reads it afterwards.
    VoltasDoPisoDoFechamento = std::move(voltasDoPiso);
    v.publica(e, QStringLiteral("lista do terminal: %1 produtos").arg(lista.linhas));
    Relogio::solta();
}

// O piso medido junto com o fechamento, nas voltas alternadas dele.
void FechamentoPiso(benchmark::State &e)
{
    // Empty when the closing was not run, for example because a filter left it out, or when it
    // failed.
    if (VoltasDoPisoDoFechamento.empty()) {
        e.SkipWithError("o piso se mede junto com o fechamento");
        return;
    }
    // Nothing is run again here: the stored laps are published as if just measured.
    Voltas v(VoltasDoPisoDoFechamento);
    for (auto _ : e)
        e.SetIterationTime(v.mediana() / 1000);
    v.publica(e);
}

// --- Numeração ----------------------------------------------------------------

void Proximo(benchmark::State &e, const char *arquivo)
{
    // The connection is opened once, outside the laps, so only the search for the next code is
    // measured.
    Banco b = AbreArquivo(arquivo);
    Voltas v;
    std::optional<QString> codigo;
    for (auto _ : e)
        v.mede(e, [&] { codigo = ProximoCodigo(b, arquivo); });
    if (!codigo) {
        e.SkipWithError("sem código");
        return;
    }
    v.publica(e, *codigo);
}

void ProximoPiso(benchmark::State &e, const char *arquivo)
{
    Piso::Conexao b(arquivo);
    // Uses the SQL that the program itself supplies for this file, so both sides run the same
    // query. The bytes must outlive the laps, which pass a pointer to them.
    const QByteArray sql = InstrucaoProximoCodigo(arquivo).value_or(QString()).toUtf8();
    Voltas v;
    qint64 n = 0;
    for (auto _ : e)
        v.mede(e, [&] {
            // Prepared again in every lap, so the cost of compiling the SQL is part of the floor.
            Piso::Instrucao q(b, sql.constData());
            n = q.inteiro() + 1;
        });
    v.publica(e, QString::number(n));
}

void ProximoVendas(benchmark::State &e) { Proximo(e, Arquivo::Vendas); }
void ProximoVendasPiso(benchmark::State &e) { ProximoPiso(e, Arquivo::Vendas); }
void ProximoCaixa(benchmark::State &e) { Proximo(e, Arquivo::Caixa); }
void ProximoCaixaPiso(benchmark::State &e) { ProximoPiso(e, Arquivo::Caixa); }

}

MEDIDA(EntradaPorCodigo, "entrada_codigo");
MEDIDA(EntradaPorCodigoPiso, "entrada_codigo/piso");
MEDIDA(EntradaPorEtiqueta, "entrada_etiqueta");
MEDIDA(EntradaPorEtiquetaPiso, "entrada_etiqueta/piso");
MEDIDA(PesquisaAbre, "pesquisa_abre");
MEDIDA(PesquisaAbrePiso, "pesquisa_abre/piso");
MEDIDA(PesquisaLetra, "pesquisa_letra");
MEDIDA(PesquisaLetraPiso, "pesquisa_letra/piso");
MEDIDA(Fechamento, "fechamento");
// One iteration is enough, because the laps were already taken. It must stay registered after
// "fechamento", which fills them.
MEDIDA(FechamentoPiso, "fechamento/piso")->Iterations(1);
MEDIDA(ProximoVendas, "proximo_vendas");
MEDIDA(ProximoVendasPiso, "proximo_vendas/piso");
MEDIDA(ProximoCaixa, "proximo_caixa");
MEDIDA(ProximoCaixaPiso, "proximo_caixa/piso");
