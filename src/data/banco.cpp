#include "data/banco.h"

#include "data/arquivos.h"
#include "data/criacao.h"
#include "data/esquema.h"
#include "platform/pasta.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {

QAtomicInteger<quint64> proximaConexao{0};

QString FoldTexto(const void *dados, int n)
{
    return QString::fromUtf8(static_cast<const char *>(dados), n).toCaseFolded();
}

// Um caractere de ASCII ou do Latin-1, já sem maiúscula, e quantos bytes UTF-8 ocupa;
// -1 para qualquer outro (e para µ, que dobra para fora do Latin-1).
int Latin1Dobrado(const unsigned char *p, int n, int &bytes)
{
    const unsigned c = p[0];
    if (c < 0x80) {
        bytes = 1;
        return c >= 'A' && c <= 'Z' ? int(c + 32) : int(c);
    }
    if ((c == 0xc2 || c == 0xc3) && n >= 2 && (p[1] & 0xc0) == 0x80) {
        bytes = 2;
        const unsigned l = (c & 0x1f) << 6 | (p[1] & 0x3f);
        if (l == 0xb5)
            return -1;
        return l >= 0xc0 && l <= 0xde && l != 0xd7 ? int(l + 32) : int(l);
    }
    return -1;
}

// Ignora maiúsculas em todas as letras ("cartão" = "CARTÃO"); acentos e brancos contam.
// Os textos do programa são quase sempre ASCII e Latin-1: comparados aqui, sem criar
// QString; a primeira diferença antes de outro caractere já decide.
int ComparaIgnorandoCaixa(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    int i = 0, j = 0;
    while (i < n1 && j < n2) {
        int ba = 0, bb = 0;
        const int ca = Latin1Dobrado(a + i, n1 - i, ba);
        const int cb = Latin1Dobrado(b + j, n2 - j, bb);
        if (ca < 0 || cb < 0) {
            const int r = QString::compare(FoldTexto(p1, n1), FoldTexto(p2, n2), Qt::CaseSensitive);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += ba;
        j += bb;
    }
    return i < n1 ? 1 : (j < n2 ? -1 : 0);
}

// CONTEM(texto, parte): 1 quando o texto contém a parte, sem distinguir maiúsculas.
void FuncaoContem(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *t = sqlite3_value_text(argv[0]);
    const int nt = sqlite3_value_bytes(argv[0]);
    const auto *p = sqlite3_value_text(argv[1]);
    const int np = sqlite3_value_bytes(argv[1]);
    const bool contem = FoldTexto(t, nt).contains(FoldTexto(p, np), Qt::CaseSensitive);
    sqlite3_result_int(ctx, contem ? 1 : 0);
}

bool RegistraFuncoes(QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *s = *static_cast<sqlite3 *const *>(h.data());
    if (!s)
        return false;
    if (sqlite3_create_collation_v2(s, Colacao, SQLITE_UTF8, nullptr, ComparaIgnorandoCaixa, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function_v2(s, "CONTEM", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FuncaoContem,
                                      nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

bool EErroDeTrava(const QSqlError &e)
{
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    if (!ok)
        return false;
    const int primario = codigo & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

}

bool AbreConexaoSqlite(const QString &caminho, QSqlDatabase &db, QString &nome, QString &erro)
{
    nome = QStringLiteral("orvik_%1").arg(proximaConexao.fetchAndAddOrdered(1));
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(caminho);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open() || !RegistraFuncoes(db)) {
        erro = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        nome.clear();
        return false;
    }
    return true;
}

Banco::~Banco() { fecha(); }

Banco::Banco(Banco &&o) noexcept
    : db_(std::move(o.db_)), nome_(std::move(o.nome_)), arquivo_(std::move(o.arquivo_)),
      erro_(std::move(o.erro_)), bloqueado_(o.bloqueado_)
{
    o.db_ = QSqlDatabase();
    o.nome_.clear();
}

Banco &Banco::operator=(Banco &&o) noexcept
{
    if (this != &o) {
        fecha();
        db_ = std::move(o.db_);
        nome_ = std::move(o.nome_);
        arquivo_ = std::move(o.arquivo_);
        erro_ = std::move(o.erro_);
        bloqueado_ = o.bloqueado_;
        o.db_ = QSqlDatabase();
        o.nome_.clear();
    }
    return *this;
}

void Banco::fecha()
{
    if (nome_.isEmpty())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome_);
    nome_.clear();
}

void Banco::registraErro(const QSqlError &e)
{
    erro_ = e.text();
    bloqueado_ = EErroDeTrava(e);
}

std::optional<QSqlQuery> Banco::consulta(const QString &sql, const QVariantList &valores)
{
    erro_.clear();
    bloqueado_ = false;
    if (!aberto()) {
        erro_ = QStringLiteral("arquivo não aberto");
        return std::nullopt;
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        registraErro(q.lastError());
        return std::nullopt;
    }
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        registraErro(q.lastError());
        return std::nullopt;
    }
    return q;
}

bool Banco::executa(const QString &sql, const QVariantList &valores)
{
    auto q = consulta(sql, valores);
    return q.has_value();
}

std::optional<QVariant> Banco::valor(const QString &sql, const QVariantList &valores)
{
    auto q = consulta(sql, valores);
    if (!q)
        return std::nullopt;
    if (!q->next())
        return QVariant();
    return q->value(0);
}

bool Banco::anexa(const char *arquivo, const char *apelido)
{
    static const QRegularExpression simples(QStringLiteral("^[a-z][a-z0-9_]*$"));
    const QString a = QString::fromLatin1(apelido);
    const ArquivoDef *def = ProcuraArquivo(QString::fromLatin1(arquivo));
    if (!def || !simples.match(a).hasMatch() || a == QLatin1String("main") || a == QLatin1String("temp")) {
        erro_ = QStringLiteral("anexo recusado");
        return false;
    }
    if (!GaranteArquivo(*def)) {
        erro_ = QStringLiteral("arquivo não pôde ser criado");
        return false;
    }
    return executa(QStringLiteral("ATTACH DATABASE ? AS ") + a, {CaminhoNaPasta(QString::fromLatin1(arquivo))});
}

bool AbreBanco(const QString &caminho, Banco &banco, const QString &senha)
{
    // O SQLite não tem senha de banco; só a abertura sem senha existe.
    if (!senha.isEmpty())
        return false;
    const QFileInfo info(caminho);
    if (QDir::cleanPath(info.absolutePath()) != PastaPrograma())
        return false;
    const ArquivoDef *def = ProcuraArquivo(info.fileName());
    if (!def || !GaranteArquivo(*def))
        return false;
    Banco novo;
    if (!AbreConexaoSqlite(info.absoluteFilePath(), novo.db_, novo.nome_, novo.erro_))
        return false;
    novo.arquivo_ = QString::fromLatin1(def->nome);
    banco = std::move(novo);
    return true;
}

Banco AbreArquivo(const char *arquivo)
{
    Banco b;
    AbreBanco(CaminhoNaPasta(QString::fromLatin1(arquivo)), b);
    return b;
}

Transacao::Transacao(Banco &banco) : banco_(banco)
{
    iniciada_ = banco_.executa(QStringLiteral("BEGIN IMMEDIATE"));
}

Transacao::~Transacao() { desfaz(); }

bool Transacao::confirma()
{
    if (!iniciada_ || terminada_)
        return false;
    if (!banco_.executa(QStringLiteral("COMMIT")))
        return false;   // o destruidor desfaz
    terminada_ = true;
    return true;
}

void Transacao::desfaz()
{
    if (!iniciada_ || terminada_)
        return;
    terminada_ = true;
    banco_.executa(QStringLiteral("ROLLBACK"));
}

QString IgualIgnorandoCaixa(const QString &coluna, const QString &valor)
{
    for (const QChar c : valor)
        if (c.isLetter())
            return coluna + QStringLiteral(" = ? COLLATE ") + QLatin1String(Colacao);
    return coluna + QStringLiteral(" = ?");
}

QString CodigoNaLargura(qint64 numero, int largura)
{
    return QStringLiteral("%1").arg(numero, largura, 10, QLatin1Char('0'));
}

namespace {
const TabelaDef *TabelaNumerada(const char *arquivo)
{
    const ArquivoDef *def = ProcuraArquivo(QString::fromLatin1(arquivo));
    if (!def)
        return nullptr;
    for (const TabelaDef &t : def->tabelas)
        if (t.colunaCodigo)
            return &t;
    return nullptr;
}
}

std::optional<QString> InstrucaoProximoCodigo(const char *arquivo, const char *apelido)
{
    const TabelaDef *t = TabelaNumerada(arquivo);
    if (!t)
        return std::nullopt;
    QString tabela = QStringLiteral("\"%1\"").arg(QLatin1String(t->nome));
    if (apelido)
        tabela = QString::fromLatin1(apelido) + QLatin1Char('.') + tabela;
    return QStringLiteral("SELECT max(CAST(\"%1\" AS INTEGER)) FROM %2").arg(QLatin1String(t->colunaCodigo), tabela);
}

std::optional<QString> ProximoCodigo(Banco &banco, const char *arquivo, const char *apelido)
{
    const auto sql = InstrucaoProximoCodigo(arquivo, apelido);
    if (!sql)
        return std::nullopt;
    const auto v = banco.valor(*sql);
    if (!v)
        return std::nullopt;
    return CodigoNaLargura(v->isNull() ? 1 : v->toLongLong() + 1, TabelaNumerada(arquivo)->largura);
}

QVariant ValorParaBanco(Moeda m) { return QVariant(m.bruto()); }

QVariant ValorParaBanco(std::optional<Moeda> m) { return m ? QVariant(m->bruto()) : QVariant(); }

std::optional<Moeda> ValorDoBanco(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Moeda::deBruto(n);
}

Moeda ValorOuZero(const QVariant &v) { return ValorDoBanco(v).value_or(Moeda()); }

QVariant DataParaBanco(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

QDate DataDoBanco(const QVariant &v)
{
    if (v.isNull())
        return {};
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant HoraParaBanco(const QTime &t)
{
    return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
}

QTime HoraDoBanco(const QVariant &v)
{
    if (v.isNull())
        return {};
    return QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
}

QString TextoDoBanco(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
