/*
 * Runs SQL directly on the SQLite C API, to serve as the baseline in benchmarks. A Conexao opens
 * the file and registers the IGNORACASO collation; an Instrucao prepared on it binds values, steps
 * and resets, so one statement can run many times. A failed open or prepare leaves a null handle,
 * which ok() reports. Each Instrucao must be destroyed before its Conexao, because sqlite3_close
 * refuses to close while statements remain.
 */
#include "piso.h"

#include "platform/pasta.h"

#include <benchmark/benchmark.h>

namespace Piso {

namespace {

// Um ponto de código UTF-8 e o seu tamanho; bytes inválidos valem por si.
char32_t Le(const unsigned char *p, int n, int &passo)
{
    // The n < 2 test keeps a lead byte at the end of the text from reading past it.
    if (p[0] < 0x80 || n < 2) {
        passo = 1;
        return p[0];
    }
    // For "Ç", bytes C3 87: 0x03 << 6 | 0x07 gives 0xC7, which Minuscula turns into 0xE7, "ç".
    if ((p[0] & 0xe0) == 0xc0) {
        passo = 2;
        return char32_t((p[0] & 0x1f) << 6 | (p[1] & 0x3f));
    }
    if ((p[0] & 0xf0) == 0xe0 && n >= 3) {
        passo = 3;
        return char32_t((p[0] & 0x0f) << 12 | (p[1] & 0x3f) << 6 | (p[2] & 0x3f));
    }
    // Four-byte sequences also land here and are compared byte by byte.
    passo = 1;
    return p[0];
}

char32_t Minuscula(char32_t c)
{
    // 0xD7 is the multiplication sign, which has no lower case although it sits among the
    // capitals.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7))
        return c + 32;
    return c;
}

int Compara(void *, int n1, const void *v1, int n2, const void *v2)
{
    const auto *a = static_cast<const unsigned char *>(v1);
    const auto *b = static_cast<const unsigned char *>(v2);
    int i = 0, j = 0;
    while (i < n1 && j < n2) {
        int pa = 1, pb = 1;
        const char32_t ca = Minuscula(Le(a + i, n1 - i, pa));
        const char32_t cb = Minuscula(Le(b + j, n2 - j, pb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += pa;
        j += pb;
    }
    // With a common prefix the shorter text comes first: "pao" against "paozinho" gives -1.
    const bool fimA = i >= n1, fimB = j >= n2;
    return fimA && fimB ? 0 : (fimA ? -1 : 1);
}

}

int ComparaIgnorandoCaixa(const char *a, int na, const char *b, int nb) { return Compara(nullptr, na, a, nb, b); }

Conexao::Conexao(const char *arquivo)
{
    const QByteArray caminho = CaminhoNaPasta(QString::fromLatin1(arquivo)).toUtf8();
    // Without the CREATE flag a missing file is an error, not a new empty database. SQLite may
    // hand out a handle even on failure, hence the close.
    if (sqlite3_open_v2(caminho.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_create_collation_v2(db_, "IGNORACASO", SQLITE_UTF8, nullptr, Compara, nullptr);
}

Conexao::~Conexao() { sqlite3_close(db_); }

bool Conexao::executa(const char *sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Conexao::anexa(const char *arquivo, const char *apelido)
{
    const QByteArray caminho = CaminhoNaPasta(QString::fromLatin1(arquivo)).toUtf8();
    // Only the path can be bound; apelido goes into the SQL as it stands and must be a valid
    // schema name.
    const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + apelido;
    Instrucao i(*this, sql.constData());
    return i.roda({QString::fromUtf8(caminho)}) >= 0;
}

Instrucao::Instrucao(Conexao &c, const char *sql) : db_(c.db())
{
    if (db_ && sqlite3_prepare_v2(db_, sql, -1, &s_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s_);
        s_ = nullptr;
    }
}

Instrucao::~Instrucao() { sqlite3_finalize(s_); }

void Instrucao::liga(const std::vector<QVariant> &valores)
{
    // SQLite rejects binding to a statement in mid-run, so the reset comes first. It keeps old
    // bindings: a shorter list leaves the remaining parameters as they were.
    sqlite3_reset(s_);
    for (int i = 0; i < int(valores.size()); ++i) {
        const QVariant &v = valores[i];
        if (v.isNull())
            sqlite3_bind_null(s_, i + 1);
        else if (v.typeId() == QMetaType::QString) {
            // b dies at the end of this block, so SQLITE_TRANSIENT makes SQLite take its own copy.
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(s_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_int64(s_, i + 1, v.toLongLong());
    }
}

int Instrucao::roda(const std::vector<QVariant> &valores)
{
    if (!s_)
        return -1;
    liga(valores);
    int linhas = 0;
    int r;
    const int colunas = sqlite3_column_count(s_);
    while ((r = sqlite3_step(s_)) == SQLITE_ROW) {
        ++linhas;
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(s_, c));
    }
    sqlite3_reset(s_);
    // An error after three rows gives -1, not 3.
    return r == SQLITE_DONE ? linhas : -1;
}

qint64 Instrucao::inteiro(const std::vector<QVariant> &valores)
{
    if (!s_)
        return -1;
    liga(valores);
    qint64 v = 0;
    if (sqlite3_step(s_) == SQLITE_ROW)
        v = sqlite3_column_int64(s_, 0);
    // Stopping at the first row leaves the statement open; the reset ends it and its read lock.
    sqlite3_reset(s_);
    return v;
}

// The id belongs to the connection, so an insert made through another Instrucao counts too.
qint64 Instrucao::ultimoId() const { return sqlite3_last_insert_rowid(db_); }

}
