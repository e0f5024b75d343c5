/*
 * Generates a large, repeatable bakery data set and the program folder that holds it. PreparaPasta
 * creates the empty files, then GeraAmostra fills them in turn with products, clients and
 * accounts, sales, and cards, each through its own Gravador connections. No step reads back what
 * another wrote: rows in different files agree because they derive from the same pure functions of
 * a product or client number. The folder must therefore be prepared before anything is generated,
 * and the files must be empty.
 */
#include "amostra.h"

#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/criacao.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>

#include <sqlite3.h>

#include <cmath>
#include <vector>

namespace {

// Rounds to nearest, halves upwards, and never goes below 1, so even a tiny factor leaves one
// product, day or client. With 0.1, 365 gives 36.5 and then 37.
int Escala(int total, double fator) { return std::max(1, int(std::lround(total * fator))); }

// Um embaralhador fixo: a mesma amostra em toda execução.
quint32 Mistura(quint64 x)
{
    // Shifts with xor and odd multipliers lose nothing in 64 bits, so different inputs stay
    // different until the final cut to 32 bits. Changing any step changes the whole sample.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return quint32(x);
}

// The tables below are indexed by a hash modulo their size, so adding, removing or reordering an
// entry changes which text the products get.
const char *const Nomes[] = {"PÃO FRANCÊS", "PÃO DE QUEIJO", "PÃO DE FORMA", "PÃO DOCE", "BOLO", "BISCOITO",
                             "BOLACHA", "ROSCA", "SONHO", "CROISSANT", "COXINHA", "PASTEL", "EMPADA", "TORTA",
                             "PUDIM", "PIZZA", "QUEIJO", "PRESUNTO", "MORTADELA", "SALAME", "MANTEIGA",
                             "MARGARINA", "REQUEIJÃO", "IOGURTE", "LEITE", "CAFÉ", "AÇÚCAR", "ARROZ", "FEIJÃO",
                             "MACARRÃO", "ÓLEO", "FARINHA", "REFRIGERANTE", "SUCO", "ÁGUA MINERAL", "CERVEJA",
                             "CHOCOLATE", "BALA", "SORVETE", "SALGADINHO"};
const char *const Variantes[] = {"INTEGRAL", "LIGHT", "TRADICIONAL", "CASEIRO", "ESPECIAL", "MÉDIO", "GRANDE",
                                 "MINI", "CENOURA", "FUBÁ", "LARANJA", "UVA", "MORANGO", "LIMÃO", "COCO",
                                 "MILHO", "NATA", "ZERO", "DIET", "GELADO", "FATIADO", "RALADO", "MISTO",
                                 "RECHEADO", "AMANTEIGADO"};
const char *const Medidas[] = {"50G", "100G", "200G", "250G", "500G", "1KG", "2KG", "350ML", "600ML", "1L",
                               "2L", "UN"};
const char *const Divisoes[] = {"PADARIA", "CONFEITARIA", "FRIOS", "LATICÍNIOS", "MERCEARIA", "BEBIDAS",
                                "DOCES", "SALGADOS", "HORTIFRUTI", "LIMPEZA"};
const char *const Marcas[] = {"DA CASA", "NINHO", "TIROL", "VIGOR", "SADIA", "PERDIGÃO", "NESTLÉ", "ITAMBÉ",
                              "CAMIL", "DONA BENTA", "PILÃO", "UNIÃO", "COCA", "GUARANÁ", "PARMALAT"};
// Used for client names and, in its first seven entries, for street names.
const char *const Sobrenomes[] = {"DA SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                  "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                  "ARAÚJO", "MELO", "BARBOSA", "ROCHA", "DIAS", "NASCIMENTO"};

// Takes the size from the array type at compile time; a plain pointer does not compile here. The
// result is int, to combine with the hash remainders.
template <typename T, size_t N>
constexpr int Tam(const T (&)[N])
{
    return int(N);
}

QString Texto(const char *s) { return QString::fromUtf8(s); }

// Uma conexão crua do gerador: sem diário e sem sincronizar, numa transação só.
class Gravador {
public:
    explicit Gravador(const char *nome)
    {
        const QByteArray caminho = CaminhoNaPasta(QString::fromLatin1(nome)).toUtf8();
        if (sqlite3_open_v2(caminho.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            falha();
        executa("PRAGMA synchronous=OFF");
        executa("PRAGMA journal_mode=MEMORY");
        executa("PRAGMA cache_size=-200000");
        executa("BEGIN");
    }
    // Statements go first, because sqlite3_close refuses a connection that still has them;
    // finalizing a null one does nothing. If termina() was not called, closing rolls the whole
    // transaction back.
    ~Gravador()
    {
        for (sqlite3_stmt *s : preparadas_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    // The only place a caller has to look for errors: any earlier failure is still in erro_ and
    // makes this return false, even when the COMMIT itself works.
    bool termina()
    {
        executa("COMMIT");
        return erro_.isEmpty();
    }
    void executa(const char *sql)
    {
        if (db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            falha();
    }
    // The statement belongs to the Gravador, so callers must not finalize it. A failed preparation
    // returns null, which insere() accepts.
    sqlite3_stmt *prepara(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            falha();
        preparadas_.push_back(s);
        return s;
    }
    // Liga os valores na ordem dos "?" e grava a linha.
    template <typename... V>
    void insere(sqlite3_stmt *s, const V &...valores)
    {
        // Null comes from a failed prepara(), which has already recorded the error.
        if (!s)
            return;
        // The fold over the comma runs left to right, so i numbers the values from 1 in the order
        // written, as SQLite numbers its parameters.
        int i = 0;
        (liga(s, ++i, valores), ...);
        if (sqlite3_step(s) != SQLITE_DONE)
            falha();
        // Makes the statement ready for the next row. Reset keeps the old bindings, so every call
        // must pass a value for each "?".
        sqlite3_reset(s);
    }
    QString erro() const { return erro_; }

private:
    // The overload is picked by the C++ type of each value. Here a null QString becomes SQL NULL,
    // while an empty but non-null one is stored as text; the callers use QString() for NULL.
    void liga(sqlite3_stmt *s, int i, const QString &v)
    {
        if (v.isNull()) {
            sqlite3_bind_null(s, i);
            return;
        }
        const QByteArray b = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; b is gone before the row is written by
        // sqlite3_step.
        sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    void liga(sqlite3_stmt *s, int i, const char *v) { liga(s, i, QString::fromUtf8(v)); }
    void liga(sqlite3_stmt *s, int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    void liga(sqlite3_stmt *s, int i, int v) { sqlite3_bind_int64(s, i, v); }
    void liga(sqlite3_stmt *s, int i, std::nullptr_t) { sqlite3_bind_null(s, i); }
    // For amounts that may be missing: a null QVariant is stored as NULL, anything else as an
    // integer.
    void liga(sqlite3_stmt *s, int i, const QVariant &v)
    {
        if (v.isNull())
            sqlite3_bind_null(s, i);
        else
            sqlite3_bind_int64(s, i, v.toLongLong());
    }
    // Keeps only the first message, since later errors are often just its consequences. Without a
    // handle there is no SQLite message to read.
    void falha()
    {
        if (erro_.isEmpty())
            erro_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("não abriu");
    }

    sqlite3 *db_ = nullptr;
    std::vector<sqlite3_stmt *> preparadas_;
    QString erro_;
};

// Year-first text sorts in date order, which is how the date columns of accounts, sales and cash
// are written.
QString Data(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString DataBr(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// The width is a minimum: 123 in width 6 gives "000123", but a longer number is not cut.
QString Codigo(qint64 n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// Um décimo de milésimo por unidade: 1,00 é 10000.
constexpr qint64 Unidade = 10000;

// Arredonda aos centavos, metade para longe do zero.
qint64 Centavos(qint64 v)
{
    // A cent is 100 of these units. 12345 becomes 12300, 12350 becomes 12400 and -12350 becomes
    // -12400; working on the absolute value keeps both signs symmetric.
    const qint64 r = (std::llabs(v) + 50) / 100 * 100;
    return v < 0 ? -r : r;
}

// Writes the products and the three lists of divisions, brands and units. The products'
// transaction stays open meanwhile and commits last, so if a list fails f is destroyed uncommitted
// and no product remains.
bool GravaProdutos(const Amostra &a, QString *erro)
{
    Gravador f(Arquivo::Esto);
    auto *ins = f.prepara("INSERT INTO esto (A1, A2, A4, A6, A8, A9, A18, A20, A21, A24, A35, A36) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 1; i <= a.produtos(); ++i) {
        // One hash feeds several columns, each taking its own remainder or bits, so the row is the
        // same in every run.
        const quint32 h = Mistura(i);
        const qint64 preco = PrecoProduto(i);
        // Between 1 and 500 whole units; the products caught by the next test get 0 to -4 instead.
        qint64 estoque = (1 + h % 500) * Unidade;
        if (i % Amostra::CadaSemEstoque == 0)
            estoque = -qint64(h % 5) * Unidade;   // zero ou negativo
        // The last value is 60% of the price cut down to a whole cent: 12300 (1.23) gives 7380 and
        // then 7300 (0.73). The integer divisions must stay in this order.
        f.insere(ins, CodigoInterno(i), CodigoDeBarras(i), Divisoes[h % Tam(Divisoes)],
                 Marcas[(h >> 8) % Tam(Marcas)], DescricaoProduto(i), "30", qint64(40 * Unidade),
                 EPesado(i) ? "KG" : "UN", preco, qint64(5 * Unidade), estoque, preco * 6 / 10 / 100 * 100);
    }
    for (const char *arquivo : {Arquivo::E2, Arquivo::E4, Arquivo::E13}) {
        Gravador lista(arquivo);
        auto *n = lista.prepara("INSERT INTO a1 (nome) VALUES (?)");
        // Compares addresses, not text. It works because the loop copied its pointers from these
        // same constants.
        if (arquivo == Arquivo::E2)
            for (const char *d : Divisoes)
                lista.insere(n, d);
        else if (arquivo == Arquivo::E4)
            for (const char *m : Marcas)
                lista.insere(n, m);
        else
            for (const char *u : {"UN", "KG", "CX", "PCT"})
                lista.insere(n, u);
        if (!lista.termina()) {
            *erro = lista.erro();
            return false;
        }
    }
    if (!f.termina()) {
        *erro = QStringLiteral("esto: ") + f.erro();
        return false;
    }
    return true;
}

// Depends only on c, so accounts and sales can name a client without a lookup and still match the
// text in its record.
QString NomeCliente(int c)
{
    return QStringLiteral("CLIENTE %1 %2").arg(c, 5, 10, QLatin1Char('0')).arg(Texto(Sobrenomes[Mistura(c) % Tam(Sobrenomes)]));
}

// Clientes com contas a receber em aberto (e algumas já pagas), e umas contas a pagar.
bool GravaClientesEContas(const Amostra &a, QString *erro)
{
    Gravador cada(Arquivo::Cada);
    Gravador contas(Arquivo::Contas);
    auto *cli = cada.prepara("INSERT INTO Cada (Codigo, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, "
                             "A14, A15, A16, A17, A18, A19, A20, A21, A22, A23, A24, A25, A26, A27, A28, A29, A30) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto *conta = contas.prepara("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, VP, "
                                 "DVP, G1, G2, G3, PG) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QString vazio = QStringLiteral("");
    int codigoConta = 0;
    for (int c = 1; c <= a.clientes(); ++c) {
        // The offset gives this hash other inputs than the plain c that chooses the surname.
        const quint32 h = Mistura(1000000 + c);
        const QString nome = NomeCliente(c);
        const QString fone = QStringLiteral("(11) 9%1").arg(h % 100000000, 8, 10, QLatin1Char('0'));
        // Values are matched to columns by position only: thirty-one here for Codigo and A1 to
        // A30. Dropping or adding one shifts all that follow.
        cada.insere(cli, Codigo(c, 6), nome, vazio, QString::number(1 + h % 28), "0", QStringLiteral("%1,00").arg(200 + h % 20 * 100),
                    DataBr(a.primeiroDia()), QStringLiteral("RUA %1, %2").arg(Texto(Sobrenomes[h % 7])).arg(h % 2000),
                    "CENTRO", "SÃO PAULO", "SP", "01000-000", fone, vazio, vazio, Codigo(h, 11), vazio, "0", "0", "0",
                    "0", vazio, vazio, vazio, vazio, vazio, vazio, vazio, nome, vazio, vazio);
        // Uma a quatro contas em aberto; uma paga a cada duas.
        const int abertas = 1 + int(h % 4);
        // The extra last round is the paid account, skipped for odd clients. With h % 4 equal to 2
        // there are three open accounts, and client 8 would get a fourth, paid one.
        for (int k = 0; k < abertas + 1; ++k) {
            const bool paga = k == abertas;
            if (paga && c % 2)
                continue;
            // Shifting by k + 3 takes other bits for each account, so one client's issue dates
            // vary, from 0 to 59 days before the last day.
            const QDate emissao = a.ultimoDia().addDays(-int((h >> (k + 3)) % 60));
            const qint64 valor = Centavos(qint64(5 + (h >> k) % 300) * Unidade + (h % 100) * 100);
            ++codigoConta;
            // A paid account differs from an open one in three columns that must agree: BX is "F",
            // VP holds the full value and PG the payment date, 20 days after issue. Open ones have
            // "A" and two NULLs.
            contas.insere(conta, Codigo(codigoConta, 6), "Receber", Data(emissao), Data(emissao.addDays(30)),
                          Codigo(codigoConta, 7), valor, "Venda Balcão(*)", "CARTEIRA", "Venda em Carteira(*)", nome,
                          fone, "PADARIA", paga ? "F" : "A", paga ? QVariant(valor) : QVariant(),
                          vazio, 0, qint64(0), qint64(0), paga ? Data(emissao.addDays(20)) : QString());
        }
    }
    // Um ano de contas a pagar e a receber, espalhadas pelos dias, metade delas já baixadas.
    const int doAno = a.contasDoAno();
    // The two tests make a cycle of four: k = 0 is payable and settled, 1 receivable and settled,
    // 2 payable and open, 3 receivable and open.
    for (int k = 0; k < doAno; ++k) {
        const quint32 h = Mistura(5000000 + k);
        const bool pagar = k % 2 == 0;
        const bool baixada = (k / 2) % 2 == 0;
        // Scales k onto the days, so issue dates rise evenly: with 50000 accounts over 365 days, k
        // = 25000 falls on day 182 and the last on day 364, still inside the period.
        const QDate emissao = a.primeiroDia().addDays(int(qint64(k) * a.dias() / doAno));
        const QDate vencimento = emissao.addDays(30);
        const qint64 valor = Centavos(qint64(10 + h % 2000) * Unidade + (h >> 11) % 100 * 100);
        const QString nome = pagar ? QStringLiteral("FORNECEDOR %1").arg(1 + h % 300, 3, 10, QLatin1Char('0'))
                                   : NomeCliente(1 + int(h % quint32(a.clientes())));
        // Goes on from the count left by the client loop, so no code is used twice in the file.
        ++codigoConta;
        contas.insere(conta, Codigo(codigoConta, 6), pagar ? "Pagar" : "Receber", Data(emissao), Data(vencimento),
                      Codigo(codigoConta, 7), valor, pagar ? "Compra de mercadoria" : "Venda a prazo",
                      pagar ? "BOLETO" : "CARTEIRA", pagar ? "FORNECEDORES" : "VENDAS", nome, vazio, "PADARIA",
                      baixada ? "F" : "A", baixada ? QVariant(valor) : QVariant(), vazio, 0, qint64(0), qint64(0),
                      baixada ? Data(vencimento.addDays(-int(h % 10))) : QString());
    }
    // If the first commit reports an error the second is not tried, and the accounts are rolled
    // back when contas is destroyed.
    if (!cada.termina() || !contas.termina()) {
        *erro = QStringLiteral("clientes/contas: ") + cada.erro() + contas.erro();
        return false;
    }
    return true;
}

// Um ano de vendas: as linhas em Vendas.Mdb, o TotalVenda e o crédito de caixa de cada uma.
bool GravaVendas(const Amostra &a, QString *erro)
{
    Gravador vendas(Arquivo::Vendas);
    Gravador total(Arquivo::Total);
    Gravador caixa(Arquivo::Caixa);
    auto *linha = vendas.prepara("INSERT INTO cada (Codigo, VENDEDOR, PAGAMENTO, CLIENTE, VALOR, DATA, HORA, COD, "
                                 "PRODUTO, QTDA, VENDA, SUB) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    auto *tot = total.prepara("INSERT INTO TOTAL (codigo, DT, TL, cx, Tipo) VALUES (?,?,?,?,?)");
    auto *cred = caixa.prepara("INSERT INTO Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                               "VALUES (?,?,?,?,?,?,?,?,?)");
    const QString vazio = QStringLiteral("");
    const QString cx = QStringLiteral("Cx1");
    const QString credito = QStringLiteral("Crédito");
    const QString outros = QStringLiteral("Outros");
    const QString creditoVendas = QStringLiteral("Crédito-Vendas(*)");
    // Three separate series. Every sale takes a coupon, but only those that enter the cash book
    // take a lancamento: after 20 sales the counters are 20, 20 and 19.
    qint64 venda = 0, cupom = 0, lancamento = 0;
    // Holds the items of one sale until its total is known, because each row in Vendas also
    // carries that total.
    struct Linha {
        QString cod, produto;
        qint64 qtda, preco, sub;
    };
    std::vector<Linha> linhas;
    for (int d = 0; d < a.dias(); ++d) {
        const QString dia = Data(a.primeiroDia().addDays(d));
        for (int s = 0; s < Amostra::VendasPorDia; ++s) {
            ++venda;
            // The shift leaves the low byte free for the item number, at most 8, so no sale or
            // item shares an input with another.
            const quint32 h = Mistura(quint64(venda) << 8);
            // Tipo: a cada 20 uma no fiado, a cada 6 em outros meios, as demais em dinheiro.
            const bool fiado = venda % 20 == 0;
            // Credit wins when both apply, as in sale 60. Out of 60 sales, 3 are on credit, 9 by
            // other means and 48 in cash.
            const bool outrosMeios = !fiado && venda % 6 == 0;
            const int n = 1 + int(h % 8);
            linhas.clear();
            qint64 soma = 0;
            for (int l = 0; l < n; ++l) {
                const quint32 hl = Mistura((quint64(venda) << 8) + l + 1);
                const int p = 1 + int(hl % quint32(a.produtos()));
                // Weighed items get 100 to 1999 grams as a fraction of a kilo: 250 g is 2500, that
                // is 0.25. Others get one to three whole units.
                const qint64 qtda = EPesado(p) ? qint64(100 + hl % 1900) * Unidade / 1000 : qint64(1 + (hl >> 12) % 3) * Unidade;
                const qint64 preco = PrecoProduto(p);
                // Both factors carry the scale of 10000, so one division takes it out: 12300 *
                // 2500 / 10000 = 3075. The row keeps 3075, while the sale total adds it rounded to
                // the cent, 3100.
                const qint64 sub = preco * qtda / Unidade;
                soma += Centavos(sub);
                linhas.push_back({CodigoDeBarras(p), DescricaoProduto(p), qtda, preco, sub});
            }
            // Spreads the day's sales over 13 hours from 07:00, one about every 47 seconds; the
            // last is at 19:59:13.
            const QString hora =
                QTime(7, 0).addSecs(s * 13 * 3600 / Amostra::VendasPorDia).toString(QStringLiteral("HH:mm:ss"));
            const QString codVenda = Codigo(venda, 8);
            const QString cliente = fiado ? NomeCliente(1 + int(h % quint32(a.clientes()))) : vazio;
            for (const Linha &l : linhas)
                vendas.insere(linha, codVenda, vazio, outrosMeios ? outros : QString(), cliente,
                              fiado ? QVariant() : QVariant(soma), dia, hora, l.cod, l.produto, l.qtda, l.preco, l.sub);
            const QString codCupom = Codigo(++cupom, 7);
            total.insere(tot, codCupom, dia, soma, cx, fiado ? "2" : (outrosMeios ? "3" : "1"));
            // A sale on credit keeps its TOTAL row but puts nothing in the cash book.
            if (fiado)
                continue;
            // A3 repeats the coupon code, which ties the cash entry to its TOTAL row.
            caixa.insere(cred, Codigo(++lancamento, 7), dia, credito, codCupom, cx, soma,
                         outrosMeios ? creditoVendas : QString(), outrosMeios ? "CARTÃO" : "DINHEIRO",
                         outrosMeios ? vazio : QString());
        }
    }
    // The files commit one by one, not together: if one fails, those after it are rolled back but
    // those before it stay written.
    if (!vendas.termina() || !total.termina() || !caixa.termina()) {
        *erro = QStringLiteral("vendas: ") + vendas.erro() + total.erro() + caixa.erro();
        return false;
    }
    return true;
}

// Os cartões de atendimento "1".."200": a metade em uso, com um a seis itens cada.
bool GravaCartoes(const Amostra &a, QString *erro)
{
    Gravador cartao(Arquivo::Cartao);
    Gravador itens(Arquivo::Cartao1);
    auto *c = cartao.prepara("INSERT INTO a1 (A1, A2) VALUES (?, ?)");
    auto *i = itens.prepara("INSERT INTO a1 (VENDA, ITE, A1, A2, A3, A4, A5) VALUES (?,?,?,?,?,?,?)");
    for (int n = 1; n <= a.cartoes(); ++n) {
        // Even numbers are in use; odd ones are written as free and get no items.
        const bool emUso = n % 2 == 0;
        cartao.insere(c, QString::number(n), emUso ? "EM USO" : "LIVRE");
        if (!emUso)
            continue;
        const int quantos = 1 + int(Mistura(2000000 + n) % 6);
        for (int k = 1; k <= quantos; ++k) {
            // Multiplying by 8 leaves room for k up to 6, so no two card items share an input.
            const int p = 1 + int(Mistura(3000000 + n * 8 + k) % quint32(a.produtos()));
            const qint64 preco = Centavos(PrecoProduto(p));
            // The quantity is exactly 1.00, so the last two columns both hold the unit price.
            itens.insere(i, QString::number(n), QString::number(k), qint64(Unidade), CodigoDeBarras(p),
                         DescricaoProduto(p), preco, preco);
        }
    }
    if (!cartao.termina() || !itens.termina()) {
        *erro = QStringLiteral("cartões: ") + cartao.erro() + itens.erro();
        return false;
    }
    return true;
}

}

int Amostra::produtos() const { return Escala(100000, fator); }
int Amostra::dias() const { return Escala(365, fator); }
int Amostra::clientes() const { return Escala(5000, fator); }
int Amostra::cartoes() const { return Escala(200, fator); }
int Amostra::contasDoAno() const { return Escala(50000, fator); }

QString CodigoInterno(int produto) { return Codigo(produto, 13); }

bool EPesado(int produto) { return produto % Amostra::CadaPesado == 0; }

QString CodigoDeBarras(int produto)
{
    // "2" plus the rank among weighed products in six digits: product 50 gives "2000002". These
    // seven digits are the prefix EtiquetaBalanca builds on.
    if (EPesado(produto))
        return QStringLiteral("2%1").arg(produto / Amostra::CadaPesado, Amostra::DigitosBalanca - 1, 10, QLatin1Char('0'));
    // Product 1002 takes the code of 1001, "7890000001001". The recursion stops after one step,
    // and 1000k+1 is never a weighed product, so the shared code always has 13 digits.
    if (produto % Amostra::CadaRepetido == 2)
        return CodigoDeBarras(produto - 1);
    return QStringLiteral("789%1").arg(produto, 10, 10, QLatin1Char('0'));
}

// Needs a weighed product, whose 7 digits plus 5 for the grams make the 12 that the loop reads.
// Weights 1 and 3 alternate: product 25 with 150 g gives "200000100150", sum 11, check digit 9.
// The outer remainder turns a 10 into 0.
QString EtiquetaBalanca(int produto, int gramas)
{
    const QString doze = CodigoDeBarras(produto) + QStringLiteral("%1").arg(gramas, 5, 10, QLatin1Char('0'));
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (doze.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    return doze + QString::number((10 - soma % 10) % 10);
}

// The multiplier separates this hash from the one that sets the price, so name and price are not
// tied together. The text is padded or cut to exactly 29 characters.
QString DescricaoProduto(int produto)
{
    const quint32 h = Mistura(quint64(produto) * 7919);
    const QString d = Texto(Nomes[h % Tam(Nomes)]) + QLatin1Char(' ') + Texto(Variantes[(h >> 8) % Tam(Variantes)])
        + QLatin1Char(' ') + Texto(Medidas[(h >> 16) % Tam(Medidas)]);
    return d.leftJustified(29, QLatin1Char(' '), true);
}

// From 50 to 9999 cents, times 100: always a whole cent, between 0.50 and 99.99.
qint64 PrecoProduto(int produto) { return qint64(50 + Mistura(produto) % 9950) * 100; }

// Stops at the first failure, leaving in the files what earlier steps committed. Running it again
// on the same folder would add the rows a second time.
bool GeraAmostra(const Amostra &a, QString *erro)
{
    return GravaProdutos(a, erro) && GravaClientesEContas(a, erro) && GravaVendas(a, erro) && GravaCartoes(a, erro);
}

bool PreparaPasta(const QString &pasta)
{
    // Must come first: every path below is built from this folder.
    DefinePastaPrograma(pasta);
    {
        // The block ends the QSettings, after sync(), before the configuration is loaded again, so
        // the reload finds the new values on disk.
        QSettings s(CaminhoNaPasta(QStringLiteral("instalacao.conf")), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("instalacao"));
        s.setValue(QStringLiteral("nome_loja"), QStringLiteral("PADARIA PÃO QUENTE"));
        // Leaves the word alone when a hash of it is already stored, so a folder can be prepared
        // again.
        if (!s.contains(QStringLiteral("palavra_supervisor_hash")))
            s.setValue(QStringLiteral("palavra_supervisor"), QStringLiteral("GERENTE"));
        s.sync();
    }
    RecarregaInstalacao();
    ConfiguracaoInstalacao();
    CriaArquivosFaltantes();
    InstalaModelos();
    // Checks the product file alone as the sign that creation worked.
    return QFile::exists(CaminhoNaPasta(QLatin1String(Arquivo::Esto)));
}

// Returns null if the folder or its files cannot be made. The caller must keep the pointer for as
// long as the files are used, since releasing it deletes the folder.
std::unique_ptr<QTemporaryDir> PastaDeAmostra()
{
    auto pasta = std::make_unique<QTemporaryDir>();
    if (!pasta->isValid() || !PreparaPasta(pasta->path()))
        return nullptr;
    return pasta;
}
