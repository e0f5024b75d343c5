/*
 * Runs maintenance on SQLite files in the program folder: consistent copies, integrity checks,
 * index rebuilding and compaction. Every operation goes through a short-lived connection that
 * exposes the raw sqlite3 handle, and SQLite result codes are folded into one small set of
 * situations for the caller. The repair functions share a helper that accepts only plain names of
 * existing files. For copies, the constructor first holds a read transaction on the files
 * together, then each copy reads from its held connection, and releasing ends those transactions.
 * Copies therefore have to be made before the release.
 */
#include "data/copiareparo.h"

#include "data/criacao.h"
#include "platform/pasta.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace {

// Uma conexão da camada de dados com um caminho, com o ponteiro do SQLite por baixo.
class Conexao {
public:
    // A failed open, or a driver handle of another type, leaves sqlite_ null instead of raising
    // anything, so each user tests sqlite() before working.
    explicit Conexao(const QString &caminho)
    {
        QString erro;
        if (!AbreConexaoSqlite(caminho, db_, nome_, erro))
            return;
        const QVariant h = db_.driver()->handle();
        // The QVariant holds a pointer to the handle, so its type name is checked before the cast;
        // reading another driver's handle this way would be undefined behaviour.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            sqlite_ = *static_cast<sqlite3 *const *>(h.data());
    }
    ~Conexao()
    {
        if (nome_.isEmpty())
            return;
        db_.close();
        // Qt requires that no QSqlDatabase object still refers to the connection when
        // removeDatabase runs, so the member is replaced with an empty one first.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome_);
    }
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    sqlite3 *sqlite() const { return sqlite_; }

private:
    QSqlDatabase db_;
    QString nome_;
    sqlite3 *sqlite_ = nullptr;
};

// Só nomes simples da pasta do programa, de arquivos que já existem: abrir um
// caminho ausente criaria um banco vazio.
QString CaminhoExistente(const QString &nome)
{
    // Rejecting the slash and the two dot names keeps the result directly inside the folder:
    // "../x" stops here, before any path is built.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome == QLatin1String(".")
        || nome == QLatin1String(".."))
        return {};
    // Uma ligação simbólica não é seguida: só arquivos comuns da pasta.
    const QFileInfo info(CaminhoNaPasta(nome));
    return EArquivoComum(info.filePath()) ? info.absoluteFilePath() : QString();
}

SituacaoArquivoDados SituacaoDoCodigo(int codigo)
{
    // The low byte is the primary code, so extended codes fall in the same case:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5, SQLITE_BUSY, hence EmUso.
    switch (codigo & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return SituacaoArquivoDados::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return SituacaoArquivoDados::EmUso;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return SituacaoArquivoDados::Danificado;
    case SQLITE_FULL:
        return SituacaoArquivoDados::DiscoCheio;
    default:
        return SituacaoArquivoDados::Falhou;
    }
}

// Abre o arquivo existente da pasta do programa e entrega a conexão crua ao trabalho.
template <class Trabalho>
SituacaoArquivoDados NoArquivo(const QString &nome, Trabalho trabalho)
{
    const QString caminho = CaminhoExistente(nome);
    if (caminho.isEmpty())
        return SituacaoArquivoDados::Falhou;
    // The connection lives until the work has returned its result, so the work must not keep the
    // raw pointer.
    Conexao c(caminho);
    if (!c.sqlite())
        return SituacaoArquivoDados::Falhou;
    return trabalho(c.sqlite());
}

// PRAGMA integrity_check na conexão: uma só linha "ok" é um arquivo são; qualquer outra
// linha descreve um defeito.
SituacaoArquivoDados ChecaIntegridade(sqlite3 *s)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(s, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return SituacaoDoCodigo(rc);
    }
    int linhas = 0;
    bool soOk = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++linhas;
        const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        if (!texto || qstrcmp(texto, "ok") != 0)
            soOk = false;
    }
    sqlite3_finalize(st);
    // The loop also ends on an error. Without this test, a check cut short by a lock would be
    // reported as damage.
    if (rc != SQLITE_DONE)
        return SituacaoDoCodigo(rc);
    return linhas == 1 && soOk ? SituacaoArquivoDados::Ok : SituacaoArquivoDados::Danificado;
}

// Como toda gravação, só no diário de reversão; preso em WAL por outro, fica como está.
SituacaoArquivoDados PoeNoDiarioDeReversao(sqlite3 *s)
{
    QByteArray modo;
    const int rc = sqlite3_exec(
        s, "PRAGMA journal_mode=DELETE",
        [](void *m, int, char **valores, char **) {
            *static_cast<QByteArray *>(m) = valores[0] ? QByteArray(valores[0]) : QByteArray();
            return 0;
        },
        &modo, nullptr);
    if (rc != SQLITE_OK)
        return SituacaoDoCodigo(rc);
    return modo.toLower() == "delete" ? SituacaoArquivoDados::Ok : SituacaoArquivoDados::EmUso;
}

// Abre uma transação de leitura e lê o esquema: daí até o ROLLBACK o arquivo fica preso
// na leitura (nenhuma gravação de outro se confirma nele).
int PrendeNaLeitura(sqlite3 *s)
{
    // A plain BEGIN is deferred and takes no lock; the SELECT that follows is what acquires the
    // read lock.
    int rc = sqlite3_exec(s, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(s, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        sqlite3_exec(s, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

bool Ocupado(int codigo) { return (codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED; }

// A espera de toda conexão por uma trava de outra.
constexpr int EsperaPorTrava = 2000;

}

// A file that could not be opened keeps the initial Falhou, which is what copia later returns for
// it.
struct LeituraConjunta::Preso {
    QString nome;
    std::unique_ptr<Conexao> conexao;
    SituacaoArquivoDados situacao = SituacaoArquivoDados::Falhou;
    bool preso = false;
};

// Each round tries to hold everything without waiting. If one file is busy, all are released, that
// file alone is waited for, and the round starts again from the first name, since the others may
// have changed meanwhile.
LeituraConjunta::LeituraConjunta(const QStringList &nomes)
{
    for (const QString &nome : nomes) {
        auto p = std::make_unique<Preso>();
        p->nome = nome;
        const QString caminho = CaminhoExistente(nome);
        if (!caminho.isEmpty())
            p->conexao = std::make_unique<Conexao>(caminho);
        presos_.push_back(std::move(p));
    }
    constexpr int Tentativas = 20;
    for (int i = 0; i < Tentativas; ++i) {
        Preso *ocupado = prendeTodos();
        if (!ocupado)
            return;
        solta();
        // Esperar com outro arquivo preso travaria um gravador de vários arquivos.
        sqlite3 *s = ocupado->conexao->sqlite();
        sqlite3_busy_timeout(s, EsperaPorTrava);
        const int rc = PrendeNaLeitura(s);
        if (rc == SQLITE_OK)
            sqlite3_exec(s, "ROLLBACK", nullptr, nullptr, nullptr);
        // Still busy after the full wait means giving up at once. Any other result goes to another
        // round, where prendeTodos records a lasting error as that file's situation.
        if (Ocupado(rc))
            break;
    }
    ocupada_ = true;
}

LeituraConjunta::~LeituraConjunta() { solta(); }

// Stops at the first busy file, leaving the earlier ones held, so the caller must call solta
// before waiting. An error other than busy does not stop the round; it only marks that file as not
// held.
LeituraConjunta::Preso *LeituraConjunta::prendeTodos()
{
    for (const auto &p : presos_) {
        sqlite3 *s = p->conexao ? p->conexao->sqlite() : nullptr;
        if (!s)
            continue;
        // Sem espera: quem espera aqui segura os outros arquivos.
        sqlite3_busy_timeout(s, 0);
        const int rc = PrendeNaLeitura(s);
        if (Ocupado(rc))
            return p.get();
        p->preso = rc == SQLITE_OK;
        p->situacao = SituacaoDoCodigo(rc);
    }
    return nullptr;
}

void LeituraConjunta::solta()
{
    for (const auto &p : presos_) {
        if (p->preso)
            sqlite3_exec(p->conexao->sqlite(), "ROLLBACK", nullptr, nullptr, nullptr);
        // Clearing the flag makes a second call harmless, as when the destructor runs after an
        // explicit release.
        p->preso = false;
    }
}

SituacaoArquivoDados LeituraConjunta::copia(const QString &nome, const QString &destino)
{
    const auto p = std::find_if(presos_.begin(), presos_.end(), [&](const auto &q) { return q->nome == nome; });
    if (p == presos_.end())
        return SituacaoArquivoDados::Falhou;
    if (!(*p)->preso)
        return (*p)->situacao;
    // A cópia nasce só do dono e nunca cai sobre um arquivo que já existe.
    if (!CriaArquivoPrivado(destino, {}))
        return errno == ENOSPC ? SituacaoArquivoDados::DiscoCheio : SituacaoArquivoDados::Falhou;
    int rc = SQLITE_CANTOPEN;
    {
        // The inner block closes the destination connection before its permissions are changed.
        Conexao para(destino);
        if (para.sqlite()) {
            rc = SQLITE_NOMEM;
            if (sqlite3_backup *b = sqlite3_backup_init(para.sqlite(), "main", (*p)->conexao->sqlite(), "main")) {
                // A step of -1 copies all remaining pages in one call. Its own code must be kept,
                // because sqlite3_backup_finish can return SQLITE_OK after a step that ended in
                // SQLITE_BUSY.
                const int passo = sqlite3_backup_step(b, -1);
                const int fim = sqlite3_backup_finish(b);
                rc = passo == SQLITE_DONE ? fim : passo;
            } else {
                rc = sqlite3_extended_errcode(para.sqlite());
            }
        }
    }
    if (rc != SQLITE_OK)
        return SituacaoDoCodigo(rc);
    const QString origem = CaminhoNaPasta(nome);
    return QFile::setPermissions(destino, ProtecaoDaCopia(origem)) ? SituacaoArquivoDados::Ok
                                                                    : SituacaoArquivoDados::Falhou;
}

SituacaoArquivoDados VerificaCopia(const QString &caminho)
{
    Conexao c(caminho);
    return c.sqlite() ? ChecaIntegridade(c.sqlite()) : SituacaoArquivoDados::Falhou;
}

bool EArquivoSqlite(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header is 16 bytes counting the final zero, hence the explicit length. An empty or
    // shorter file compares unequal and gives false.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool EDiarioSqlite(const QString &nome)
{
    // The super-journal suffix is six uppercase hex digits, a 9 and two more: "-mj12AB349CD"
    // matches, "-mj12AB348CD" does not.
    static const QRegularExpression diario(QStringLiteral("-(journal|wal|shm|mj[0-9A-F]{6}9[0-9A-F]{2})$"));
    return diario.match(nome).hasMatch();
}

QFileDevice::Permissions ProtecaoDaCopia(const QString &original)
{
    // The mask can only remove bits: 0644 becomes 0600, and a read-only 0444 becomes 0400.
    return QFile::permissions(original) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

SituacaoArquivoDados VerificaArquivoDeDados(const QString &nome)
{
    return NoArquivo(nome, ChecaIntegridade);
}

SituacaoArquivoDados ReconstroiIndices(const QString &nome)
{
    return NoArquivo(nome, [](sqlite3 *s) {
        // This comes before BEGIN because SQLite does not change the journal mode inside a
        // transaction.
        const SituacaoArquivoDados diario = PoeNoDiarioDeReversao(s);
        if (diario != SituacaoArquivoDados::Ok)
            return diario;
        // IMMEDIATE takes the write lock up front, so a competing writer shows up here rather than
        // halfway through the rebuild.
        int rc = sqlite3_exec(s, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return SituacaoDoCodigo(rc);
        rc = sqlite3_exec(s, "REINDEX", nullptr, nullptr, nullptr);
        // The check runs on the same connection, so it sees the rebuilt indexes before they are
        // committed.
        SituacaoArquivoDados r = rc == SQLITE_OK ? ChecaIntegridade(s) : SituacaoDoCodigo(rc);
        if (r == SituacaoArquivoDados::Ok)
            r = SituacaoDoCodigo(sqlite3_exec(s, "COMMIT", nullptr, nullptr, nullptr));
        // This also covers a COMMIT that failed with SQLITE_BUSY, which leaves the transaction
        // open.
        if (r != SituacaoArquivoDados::Ok)
            sqlite3_exec(s, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    });
}

SituacaoArquivoDados CompactaArquivoDeDados(const QString &nome)
{
    return NoArquivo(nome, [](sqlite3 *s) {
        const SituacaoArquivoDados diario = PoeNoDiarioDeReversao(s);
        if (diario != SituacaoArquivoDados::Ok)
            return diario;
        // VACUUM cannot run inside a transaction, so there is no BEGIN here, unlike in
        // ReconstroiIndices.
        return SituacaoDoCodigo(sqlite3_exec(s, "VACUUM", nullptr, nullptr, nullptr));
    });
}
