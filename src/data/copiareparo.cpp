#include "data/copiareparo.h"

#include "data/criacao.h"
#include "platform/pasta.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

// Uma conexão da camada de dados com um caminho, com o ponteiro do SQLite por baixo.
class Conexao {
public:
    explicit Conexao(const QString &caminho)
    {
        QString erro;
        if (!AbreConexaoSqlite(caminho, db_, nome_, erro))
            return;
        const QVariant h = db_.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            sqlite_ = *static_cast<sqlite3 *const *>(h.data());
    }
    ~Conexao()
    {
        if (nome_.isEmpty())
            return;
        db_.close();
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
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome == QLatin1String(".")
        || nome == QLatin1String(".."))
        return {};
    // Uma ligação simbólica não é seguida: só arquivos comuns da pasta.
    const QFileInfo info(CaminhoNaPasta(nome));
    return EArquivoComum(info.filePath()) ? info.absoluteFilePath() : QString();
}

SituacaoArquivoDados SituacaoDoCodigo(int codigo)
{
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
    if (rc != SQLITE_DONE)
        return SituacaoDoCodigo(rc);
    return linhas == 1 && soOk ? SituacaoArquivoDados::Ok : SituacaoArquivoDados::Danificado;
}

}

bool EArquivoSqlite(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool EDiarioSqlite(const QString &nome)
{
    static const QRegularExpression diario(QStringLiteral("-(journal|wal|shm|mj[0-9A-F]{6}9[0-9A-F]{2})$"));
    return diario.match(nome).hasMatch();
}

QFileDevice::Permissions ProtecaoDaCopia(const QString &original)
{
    return QFile::permissions(original) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool CopiaArquivoDeDados(const QString &nome, const QString &destino)
{
    const QString origem = CaminhoExistente(nome);
    // A cópia nasce só do dono e nunca cai sobre um arquivo que já existe.
    if (origem.isEmpty() || !CriaArquivoPrivado(destino, {}))
        return false;
    bool copiou = false;
    {
        Conexao de(origem);
        Conexao para(destino);
        if (de.sqlite() && para.sqlite()) {
            if (sqlite3_backup *b = sqlite3_backup_init(para.sqlite(), "main", de.sqlite(), "main")) {
                const int passo = sqlite3_backup_step(b, -1);
                copiou = sqlite3_backup_finish(b) == SQLITE_OK && passo == SQLITE_DONE;
            }
            // Uma página danificada se copia sem erro: só vale a cópia que passa a verificação.
            copiou = copiou && ChecaIntegridade(para.sqlite()) == SituacaoArquivoDados::Ok;
        }
    }
    if (copiou)
        copiou = QFile::setPermissions(destino, ProtecaoDaCopia(origem));
    if (!copiou)
        QFile::remove(destino);
    return copiou;
}

SituacaoArquivoDados VerificaArquivoDeDados(const QString &nome)
{
    return NoArquivo(nome, ChecaIntegridade);
}

SituacaoArquivoDados CompactaArquivoDeDados(const QString &nome)
{
    return NoArquivo(nome, [](sqlite3 *s) {
        // Como toda gravação, só no diário de reversão; preso em WAL por outro, fica como está.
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
        if (modo.toLower() != "delete")
            return SituacaoArquivoDados::EmUso;
        return SituacaoDoCodigo(sqlite3_exec(s, "VACUUM", nullptr, nullptr, nullptr));
    });
}
