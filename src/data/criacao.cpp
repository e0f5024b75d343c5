#include "data/criacao.h"

#include "data/arquivos.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"
#include "platform/relogio.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringConverter>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString TipoSql(TipoColuna t)
{
    switch (t) {
    case TipoColuna::Valor:
    case TipoColuna::Inteiro:
        return QStringLiteral("INTEGER");
    case TipoColuna::Id:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    default:
        return QStringLiteral("TEXT");
    }
}

QString Ident(const QString &n) { return QLatin1Char('"') + n + QLatin1Char('"'); }

// As colunas que o esquema ganhou depois: o arquivo de uma versão anterior não as tem e a
// partida as acrescenta.
struct ColunaNova {
    const char *arquivo;
    const char *tabela;
    const char *coluna;
};
constexpr ColunaNova ColunasNovas[] = {{Arquivo::ImpMovi, "Movi", "TIPOMOV"}, {Arquivo::ImpMovi, "Movi", "DATAMOV"}};

bool EColunaNova(const char *arquivo, const char *tabela, const char *coluna)
{
    return std::any_of(std::begin(ColunasNovas), std::end(ColunasNovas), [&](const ColunaNova &c) {
        return qstrcmp(c.arquivo, arquivo) == 0 && qstrcmp(c.tabela, tabela) == 0 && qstrcmp(c.coluna, coluna) == 0;
    });
}

QString InstrucaoIndice(const char *tabela, const IndiceDef &i, bool seNaoExiste = false)
{
    QStringList cs;
    for (const QString &c : i.colunas)
        cs << (i.nome.isEmpty() ? Ident(c) : c);
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), seNaoExiste ? QStringLiteral("IF NOT EXISTS ") : QString(),
             Ident(i.nome.isEmpty() ? QLatin1String(tabela) + QLatin1Char('_') + i.colunas.join(QLatin1Char('_')) : i.nome),
             Ident(QLatin1String(tabela)), cs.join(QStringLiteral(", ")));
}

QStringList Instrucoes(const ArquivoDef &def)
{
    QStringList sql;
    for (const TabelaDef &t : def.tabelas) {
        QStringList cols;
        for (const ColunaDef &c : t.colunas)
            cols << Ident(QLatin1String(c.nome)) + QLatin1Char(' ') + TipoSql(c.tipo);
        sql << QStringLiteral("CREATE TABLE %1 (%2)").arg(Ident(QLatin1String(t.nome)), cols.join(QStringLiteral(", ")));
        for (const IndiceDef &i : t.indices)
            sql << InstrucaoIndice(t.nome, i);
        if (t.colunaCodigo)
            sql << QStringLiteral("CREATE INDEX %1 ON %2 (CAST(%3 AS INTEGER))")
                       .arg(Ident(QLatin1String(t.nome) + QStringLiteral("_numero")), Ident(QLatin1String(t.nome)),
                            Ident(QLatin1String(t.colunaCodigo)));
    }
    return sql;
}

QString NomeLoja()
{
    const QString n = ConfiguracaoInstalacao().nomeLoja;
    return n.isEmpty() ? QStringLiteral("PADARIA") : n;
}

// As linhas que a instalação traz: (instrução, valores).
QList<QPair<QString, QVariantList>> LinhasIniciais(const QString &arquivo)
{
    QList<QPair<QString, QVariantList>> l;
    if (arquivo == QLatin1String(Arquivo::Tike))
        l.append({QStringLiteral("INSERT INTO TIKE (A1, A2, A3, A6, A4, A5, A7, A8, A10) VALUES (?,?,?,?,?,?,?,?,?)"),
                  {NomeLoja(), QString(""), QString(""), QString(""), QString(""), QStringLiteral("NO FINAL DA VENDA"),
                   QStringLiteral("MATRICIAL"), QStringLiteral("NÃO USO GAVETA"), QStringLiteral("7")}});
    else if (arquivo == QLatin1String(Arquivo::Cdse)) {
        QVariantList v{QStringLiteral("1")};
        for (int i = 0; i < 13; ++i)
            v << QString("");
        l.append({QStringLiteral("INSERT INTO CDSEN (CODIGO, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A19, A20) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  v});
    } else if (arquivo == QLatin1String(Arquivo::Backup))
        l.append({QStringLiteral("INSERT INTO a1 (conta, data) VALUES (?, ?)"),
                  {0, Relogio::hoje().addDays(7).toString(QStringLiteral("yyyy-MM-dd"))}});
    else if (arquivo == QLatin1String(Arquivo::P1x))
        l.append({QStringLiteral("INSERT INTO c1 (C1) VALUES (?)"), {0x00E0E0E0}});
    else if (arquivo == QLatin1String(Arquivo::C15))
        l.append({QStringLiteral("INSERT INTO C15 (NOME) VALUES (?)"), {NomeLoja()}});
    return l;
}

// Roda 'trabalho' numa conexão crua com o arquivo e a fecha; falso se não abriu ou se o
// trabalho falhou.
template <typename F>
bool NaConexao(const QString &caminho, F trabalho)
{
    QSqlDatabase db;
    QString nome, erro;
    if (!AbreConexaoSqlite(caminho, db, nome, erro))
        return false;
    bool ok;
    {
        QSqlQuery q(db);
        ok = trabalho(q);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

// Cria as tabelas num arquivo sem tabela nenhuma (novo, de 0 bytes ou um banco vazio),
// numa transação: um arquivo que ganhou uma tabela enquanto isso fica como está.
bool CriaEm(const QString &caminho, const ArquivoDef &def)
{
    return NaConexao(caminho, [&def](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && q.exec(QStringLiteral("BEGIN IMMEDIATE"))
            && q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next() && q.value(0).toInt() == 0;
        q.finish();
        for (const QString &s : Instrucoes(def))
            ok = ok && q.exec(s);
        for (const auto &[sql, valores] : LinhasIniciais(QLatin1String(def.nome))) {
            ok = ok && q.prepare(sql);
            for (const QVariant &v : valores)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        ok = ok && q.exec(QStringLiteral("COMMIT"));
        if (!ok)
            q.exec(QStringLiteral("ROLLBACK"));
        return ok;
    });
}

bool (*aposCriarArquivo)() = nullptr;
// O ponto de teste mandou parar: nada mais é gravado nesta criação.
bool parou = false;

// Um passo da criação; falso quando o ponto de teste manda parar ali.
bool Segue()
{
    parou = parou || (aposCriarArquivo && !aposCriarArquivo());
    return !parou;
}

QByteArray Nativo(const QString &caminho) { return QFile::encodeName(caminho); }

// A trava da criação, num arquivo da pasta do programa que o programa e o terminal
// dividem. flock: o sistema a solta quando o processo morre.
class TravaCriacao {
public:
    TravaCriacao()
    {
        fd_ = open(Nativo(CaminhoNaPasta(QStringLiteral("criacao.lock"))).constData(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return;
        // Criar os 32 arquivos leva bem menos que isso, mesmo num disco lento.
        QDeadlineTimer prazo(20000);
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || prazo.hasExpired()) {
                close(fd_);
                fd_ = -1;
                return;
            }
            QThread::msleep(5);
        }
    }
    ~TravaCriacao()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    TravaCriacao(const TravaCriacao &) = delete;
    TravaCriacao &operator=(const TravaCriacao &) = delete;
    bool tem() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A primeira criação da pasta terminou: um arquivo próprio, feito só depois dos 32.
QString CaminhoCriacaoFeita() { return CaminhoNaPasta(QStringLiteral("criacao.feita")); }
// A primeira criação começou e ainda não terminou: feito antes do primeiro arquivo de
// dados e apagado depois da marca de terminada.
QString CaminhoCriacaoEmAndamento() { return CaminhoNaPasta(QStringLiteral("criacao.andamento")); }

bool AlgumArquivoDeDados()
{
    struct stat st {};
    for (const ArquivoDef &def : Esquema())
        if (lstat(QFile::encodeName(CaminhoNaPasta(QLatin1String(def.nome))).constData(), &st) == 0)
            return true;
    return false;
}

const QByteArray ConteudoCriacaoFeita("32\n");

// A marca de terminada está inteira: um arquivo comum com o seu conteúdo todo.
bool MarcaCriacaoFeita()
{
    QFile f(CaminhoCriacaoFeita());
    return EArquivoComum(CaminhoCriacaoFeita()) && f.open(QIODevice::ReadOnly)
           && f.read(ConteudoCriacaoFeita.size() + 1) == ConteudoCriacaoFeita;
}

// A primeira criação terminou quando há a marca inteira, haja o que houver ao lado dela;
// uma pasta com dados e sem marca de começada (feita por uma versão anterior, ou que
// perdeu a marca) também: só a criação começada por esta versão deixa a pasta por
// completar, e isso recriaria as senhas.
bool CriacaoFeita()
{
    return MarcaCriacaoFeita() || (!EArquivoComum(CaminhoCriacaoEmAndamento()) && AlgumArquivoDeDados());
}

// Põe o arquivo pronto no lugar só se não há nada com o nome final (nunca substitui).
bool PoeNoLugar(const QByteArray &de, const QByteArray &para)
{
    if (renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // Sistema de arquivos sem renameat2: o link também nunca substitui.
    if (link(de.constData(), para.constData()) != 0)
        return false;
    unlink(de.constData());
    return true;
}

enum class Criacao { Criado, JaExistia, Falhou };

Criacao CriaArquivo(const ArquivoDef &def)
{
    const QString final = CaminhoNaPasta(QLatin1String(def.nome));
    // Feito inteiro com um nome deste processo: nenhum outro o vê pela metade nem o apaga.
    const QString provisorio = final + QStringLiteral(".criando-%1").arg(getpid());
    const QByteArray p = Nativo(provisorio);
    unlink(p.constData());
    Criacao c = Criacao::Falhou;
    if (CriaArquivoPrivado(provisorio, {}) && CriaEm(provisorio, def)) {
        if (PoeNoLugar(p, Nativo(final)))
            c = Criacao::Criado;
        else if (errno == EEXIST)
            c = Criacao::JaExistia;
    }
    unlink(p.constData());
    unlink(Nativo(provisorio + QStringLiteral("-journal")).constData());
    return c;
}

// O arquivo sem tabela nenhuma ganha as tabelas ali mesmo, numa transação, e fica só do dono.
bool PreencheArquivo(const ArquivoDef &def)
{
    const QString caminho = CaminhoNaPasta(QLatin1String(def.nome));
    const int fd = open(Nativo(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && CriaEm(caminho, def);
    if (ok)
        fchmod(fd, 0600);
    close(fd);
    return ok;
}

// Os provisórios de uma criação que morreu no meio (só se apagam sob a trava).
void ApagaProvisorios(const QList<TextoDaInstalacao> &textos)
{
    static const QRegularExpression provisorio(QStringLiteral("^(.+)\\.criando(-[0-9]+)?(-journal)?$"));
    const QDir pasta(PastaPrograma());
    const QString marca = QFileInfo(CaminhoCriacaoFeita()).fileName();
    for (const QString &n : pasta.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto m = provisorio.match(n);
        if (m.hasMatch()
            && (ProcuraArquivo(m.captured(1)) || m.captured(1) == marca
                || std::any_of(textos.begin(), textos.end(),
                               [&](const TextoDaInstalacao &t) { return t.nome == m.captured(1); })))
            unlink(Nativo(pasta.filePath(n)).constData());
    }
}

// O diário ainda seria desfeito (cabeçalho gravado) e aponta para o super-diário: o nome
// dele vem no fim do diário, antes do tamanho, da soma e dos 8 bytes mágicos.
bool DiarioQuenteNomeia(const QString &diario, const QString &superDiario)
{
    QFile f(diario);
    if (!EArquivoComum(diario) || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray d = f.readAll();
    static const QByteArray magico("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    if (d.isEmpty() || d.at(0) == '\0')
        return false;
    if (d.size() < 20 || !d.endsWith(magico))
        return true;   // o que não se entende fica como se nomeasse
    const auto *p = reinterpret_cast<const uchar *>(d.constData() + d.size() - 16);
    const qint64 n = (qint64(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    if (n <= 0 || n > d.size() - 20)
        return true;
    return QFile::decodeName(d.mid(d.size() - 16 - n, n)) == superDiario
           || QFileInfo(QFile::decodeName(d.mid(d.size() - 16 - n, n))).fileName() == QFileInfo(superDiario).fileName();
}

// Um super-diário que nenhum diário nomeia é de uma gravação que morreu antes de gravar o
// nome dele nos diários: nada foi confirmado por ele, e o SQLite nunca o apaga. Apaga-se
// pela regra do próprio SQLite (nenhum diário que ele lista o nomeia), com a gravação presa
// no arquivo dono dele (o nome antes de "-mj") e em todos os que ele lista, para que
// ninguém esteja no meio de uma gravação. Fica o que pode ser de uma gravação viva ou que
// não se entende: o que ainda não lista diário nenhum (recém-criado, antes da primeira
// escrita), o que lista um arquivo fora da pasta, o que não se lê, e aquele em que algum
// desses arquivos não se prende. Um órfão deixado na pasta não faz mal; apagar um vivo faz.
void ApagaSuperDiariosOrfaos()
{
    static const QRegularExpression superDiario(QStringLiteral("^(.+)-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    const QDir pasta(PastaPrograma());
    const QString raiz = QFileInfo(PastaPrograma()).canonicalFilePath();
    for (const QString &n : pasta.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto m = superDiario.match(n);
        if (!m.hasMatch() || !ProcuraArquivo(m.captured(1)))
            continue;
        const QString caminho = pasta.filePath(n);
        QFile f(caminho);
        if (!EArquivoComum(caminho) || !f.open(QIODevice::ReadOnly))
            continue;
        // Pelo nome: todos estão nesta pasta, e um mesmo arquivo preso duas vezes não se prenderia.
        QStringList bancos{m.captured(1)};
        bool listaAlgum = false;
        bool dentro = true;
        for (const QByteArray &diario : f.readAll().split('\0')) {
            if (diario.isEmpty())
                continue;
            const QString d = QFile::decodeName(diario);
            const QFileInfo fi(d);
            if (!d.endsWith(QStringLiteral("-journal")) || QFileInfo(fi.absolutePath()).canonicalFilePath() != raiz
                || !ProcuraArquivo(fi.fileName().chopped(8))) {
                dentro = false;
                break;
            }
            listaAlgum = true;
            if (!bancos.contains(fi.fileName().chopped(8)))
                bancos << fi.fileName().chopped(8);
        }
        f.close();
        if (!dentro || !listaAlgum)
            continue;
        std::vector<sqlite3 *> presos;
        bool todosPresos = true;
        for (const QString &nome : std::as_const(bancos)) {
            const QString b = pasta.filePath(nome);
            sqlite3 *db = nullptr;
            // Pegar a gravação desfaz antes o diário quente do arquivo, se houver.
            if (!EArquivoComum(b)
                || sqlite3_open_v2(QFile::encodeName(b).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
                || sqlite3_exec(db, "BEGIN IMMEDIATE; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
                       != SQLITE_OK) {
                sqlite3_close(db);
                todosPresos = false;
                break;
            }
            presos.push_back(db);
        }
        const bool nenhumNomeia = std::none_of(bancos.begin(), bancos.end(), [&](const QString &nome) {
            return DiarioQuenteNomeia(pasta.filePath(nome) + QStringLiteral("-journal"), caminho);
        });
        if (todosPresos && nenhumNomeia)
            unlink(Nativo(caminho).constData());
        for (sqlite3 *db : presos) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
}

void SincronizaPasta()
{
    const int fd = open(Nativo(PastaPrograma()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Grava o arquivo inteiro e já no disco antes de ele aparecer com o seu nome: um
// provisório do processo, sincronizado, renomeado. Sem 'troca', nunca substitui o que já
// está lá. Parar em qualquer passo deixa o nome sem nada ou com o arquivo inteiro; a
// pasta se sincroniza depois, uma vez para todos.
bool GravaInteiro(const QString &caminho, const QByteArray &conteudo, bool troca)
{
    const QByteArray final = Nativo(caminho);
    const QByteArray provisorio = final + QByteArray(".criando-") + QByteArray::number(getpid());
    unlink(provisorio.constData());
    const int fd = open(provisorio.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = Segue() && write(fd, conteudo.constData(), conteudo.size()) == conteudo.size() && Segue()
              && fsync(fd) == 0;
    ok = close(fd) == 0 && ok && Segue();
    if (parou)
        return false;
    ok = ok && (troca ? rename(provisorio.constData(), final.constData()) == 0 : PoeNoLugar(provisorio, final));
    if (!ok)
        unlink(provisorio.constData());
    return ok;
}

// A marca de terminada, posta no lugar só inteira e já no disco: parar em qualquer
// momento deixa marca nenhuma ou uma inteira. Só então a marca de começada sai.
void GravaMarcaCriacaoFeita()
{
    // Os arquivos criados já estão no disco antes da marca que diz que a pasta está completa.
    SincronizaPasta();
    if (!GravaInteiro(CaminhoCriacaoFeita(), ConteudoCriacaoFeita, true) || !Segue())
        return;
    SincronizaPasta();
    if (!Segue())
        return;
    unlink(Nativo(CaminhoCriacaoEmAndamento()).constData());
    Segue();
}

// O texto na pasta ficou de uma gravação que não chegou inteira ao disco: vazio, ou o
// começo do que a instalação grava seguido só de blocos que ficaram em zero (ou de nada).
// Qualquer outro é do dono, também um com bytes zero no meio (gravado em UTF-16).
bool TextoPartido(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray lido = f.read(conteudo.size() + 1);
    if (lido.size() > conteudo.size() || lido == conteudo)
        return false;
    qsizetype gravados = lido.size();
    while (gravados > 0 && lido.at(gravados - 1) == '\0')
        --gravados;
    return conteudo.startsWith(lido.left(gravados));
}

QList<TextoDaInstalacao> ComSite(const QList<TextoDaInstalacao> &textos)
{
    return QList<TextoDaInstalacao>{{QStringLiteral("site.txt"), QByteArrayLiteral("Padaria\r\n")}} + textos;
}

// Cada texto que falta ou ficou partido, gravado inteiro; verdadeiro se algum foi posto.
bool PoeTextos(const QList<TextoDaInstalacao> &textos)
{
    bool algum = false;
    for (const TextoDaInstalacao &t : textos) {
        const QString caminho = CaminhoNaPasta(t.nome);
        struct stat st {};
        const bool existe = lstat(Nativo(caminho).constData(), &st) == 0;
        if (existe ? !S_ISREG(st.st_mode) || !TextoPartido(caminho, t.conteudo) : errno != ENOENT)
            continue;
        algum = GravaInteiro(caminho, t.conteudo, existe) || algum;
        if (!Segue())
            break;
    }
    return algum;
}

}

bool CriaArquivoPrivado(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return f.write(conteudo) == conteudo.size();
}

bool EArquivoComum(const QString &caminho)
{
    struct stat st {};
    return lstat(Nativo(caminho).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

EstadoArquivo ConfereArquivo(const QString &nome, int espera)
{
    const ArquivoDef *def = ProcuraArquivo(nome);
    const QByteArray caminho = Nativo(CaminhoNaPasta(nome));
    struct stat st {};
    if (lstat(caminho.constData(), &st) != 0)
        return errno == ENOENT ? EstadoArquivo::Falta : EstadoArquivo::ComProblema;
    if (!S_ISREG(st.st_mode))
        return EstadoArquivo::NaoComum;
    if (st.st_size == 0)
        return EstadoArquivo::SemTabelas;
    // Ler o esquema desfaz também o diário que uma gravação interrompida deixou. Sem
    // SQLITE_OPEN_NOFOLLOW, que recusaria também a pasta alcançada por uma ligação.
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(caminho.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Tabela -> as suas colunas, tudo em minúsculas (o SQLite não distingue).
    QMap<QString, QSet<QString>> tabelas;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, espera);
        sqlite3_stmt *q = nullptr;
        rc = sqlite3_prepare_v2(db,
                                "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                                "WHERE m.type = 'table'",
                                -1, &q, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(q)) == SQLITE_ROW)
                tabelas[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))).toLower()]
                    << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 1))).toLower();
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return EstadoArquivo::Ocupado;
    if (rc != SQLITE_OK || !def)
        return EstadoArquivo::ComProblema;
    if (tabelas.isEmpty())
        return EstadoArquivo::SemTabelas;
    // Um arquivo com outras colunas (outro arquivo copiado por cima) faria falhar cada
    // gravação nele; as colunas a mais não atrapalham.
    for (const TabelaDef &t : def->tabelas) {
        const auto tabela = tabelas.constFind(QString::fromLatin1(t.nome).toLower());
        if (tabela == tabelas.cend())
            return EstadoArquivo::ComProblema;
        for (const ColunaDef &c : t.colunas)
            if (!tabela->contains(QString::fromLatin1(c.nome).toLower()) && !EColunaNova(def->nome, t.nome, c.nome))
                return EstadoArquivo::ComProblema;
    }
    return EstadoArquivo::Bom;
}

void DefineAposCriarArquivo(bool (*aposCriar)()) { aposCriarArquivo = aposCriar; }

void PoeTextosQueFaltam(const QList<TextoDaInstalacao> &textos)
{
    parou = false;
    if (PoeTextos(textos))
        SincronizaPasta();
}

ArquivosCriados CriaArquivosFaltantes(const QList<TextoDaInstalacao> &textos)
{
    ArquivosCriados r;
    parou = false;
    const QList<TextoDaInstalacao> todosOsTextos = ComSite(textos);
    const TravaCriacao trava;
    if (trava.tem())
        ApagaProvisorios(todosOsTextos);
    const bool feita = CriacaoFeita();
    r.pastaNova = !feita;
    // Antes do primeiro arquivo: a pasta fica por completar até os 32 existirem.
    const bool podeCriar = trava.tem()
                           && (feita || EArquivoComum(CaminhoCriacaoEmAndamento())
                               || CriaArquivoPrivado(CaminhoCriacaoEmAndamento(), {}));
    bool todos = true;
    for (const ArquivoDef &def : Esquema()) {
        const QString nome = QLatin1String(def.nome);
        const bool senhas = nome == QLatin1String(Arquivo::Cdse);
        switch (parou ? EstadoArquivo::Bom : ConfereArquivo(nome)) {
        case EstadoArquivo::Falta:
            if (feita && senhas) {
                r.senhasFaltam = true;
                break;
            }
            if (!podeCriar) {
                r.naoCriados << nome;
                todos = false;
                break;
            }
            switch (CriaArquivo(def)) {
            case Criacao::Criado:
                r.criados << nome;
                Segue();
                break;
            case Criacao::JaExistia:
                break;
            case Criacao::Falhou:
                r.naoCriados << nome;
                todos = false;
                break;
            }
            break;
        case EstadoArquivo::SemTabelas:
            // Preencher o arquivo de senhas vazio seria recriá-lo.
            if (feita && senhas)
                r.comProblema << nome;
            else if (podeCriar && PreencheArquivo(def))
                r.preenchidos << nome;
            else {
                r.naoPreenchidos << nome;
                todos = false;
            }
            break;
        case EstadoArquivo::NaoComum:
            r.comProblema << nome;
            todos = false;
            break;
        case EstadoArquivo::ComProblema:
            r.comProblema << nome;
            break;
        case EstadoArquivo::Bom:
        case EstadoArquivo::Ocupado:
            break;
        }
    }
    if (parou || !trava.tem())
        return r;
    // Os textos vão ao disco antes da marca: depois dela nenhum fica vazio por uma queda de luz.
    if (PoeTextos(todosOsTextos))
        SincronizaPasta();
    if (parou)
        return r;
    ApagaSuperDiariosOrfaos();
    if (MarcaCriacaoFeita())
        unlink(Nativo(CaminhoCriacaoEmAndamento()).constData());
    else if (feita || todos)
        GravaMarcaCriacaoFeita();
    return r;
}

QString MensagemArquivosCriados(const ArquivosCriados &r)
{
    QStringList partes;
    if (!r.pastaNova && !r.criados.isEmpty())
        partes << QStringLiteral("Estes arquivos de dados faltavam na pasta do programa e foram criados vazios:\n")
                + r.criados.join(QLatin1Char('\n'));
    if (!r.pastaNova && !r.preenchidos.isEmpty())
        partes << QStringLiteral("Estes arquivos de dados estavam vazios, sem as suas tabelas, e foram preenchidos:\n")
                + r.preenchidos.join(QLatin1Char('\n'));
    if (!r.naoCriados.isEmpty())
        partes << QStringLiteral("Estes arquivos de dados faltam e não puderam ser criados:\n")
                + r.naoCriados.join(QLatin1Char('\n'));
    if (!r.naoPreenchidos.isEmpty())
        partes << QStringLiteral("Estes arquivos de dados estão vazios, sem as suas tabelas, e não puderam ser "
                                 "preenchidos:\n")
                + r.naoPreenchidos.join(QLatin1Char('\n'));
    if (!r.comProblema.isEmpty()) {
        QStringList linhas;
        for (const QString &n : r.comProblema)
            linhas << QStringLiteral("Arquivo com problema: ") + n;
        partes << linhas.join(QLatin1Char('\n'));
    }
    if (r.senhasFaltam)
        partes << QStringLiteral("O arquivo de senhas CDSE.Mdb falta na pasta do programa. As áreas com senha ficam "
                                 "fechadas até que ele seja restaurado de uma cópia de backup (pasta \"Backup "
                                 "dd.mm.yyyy\").");
    return partes.join(QStringLiteral("\n\n"));
}

namespace {

// Roda 'trabalho' numa conexão crua com um arquivo do programa que já existe.
template <typename F>
void NoArquivoExistente(const char *arquivo, F trabalho)
{
    const QString caminho = CaminhoNaPasta(QLatin1String(arquivo));
    if (EArquivoComum(caminho))
        NaConexao(caminho, [&trabalho](QSqlQuery &q) {
            trabalho(q);
            return true;
        });
}

// As colunas novas do esquema que as tabelas de um arquivo de versão anterior ainda não têm.
void AcrescentaColunas(QSqlQuery &q, const char *arquivo)
{
    for (const ColunaNova &nova : ColunasNovas) {
        const TabelaDef *def = ProcuraTabela(QLatin1String(arquivo), QLatin1String(nova.tabela));
        if (qstrcmp(nova.arquivo, arquivo) != 0 || !def
            || !q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QLatin1String(nova.tabela))))
            continue;
        QStringList tem;
        while (q.next())
            tem << q.value(0).toString();
        const auto c = std::find_if(def->colunas.begin(), def->colunas.end(),
                                    [&](const ColunaDef &d) { return qstrcmp(d.nome, nova.coluna) == 0; });
        if (c != def->colunas.end() && !tem.contains(QLatin1String(nova.coluna), Qt::CaseInsensitive))
            q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(Ident(QLatin1String(nova.tabela)), Ident(QLatin1String(nova.coluna)), TipoSql(c->tipo)));
    }
}

}

void AcrescentaColunasNovas()
{
    // Cada arquivo é aberto uma vez só: a partida roda isto sempre.
    NoArquivoExistente(Arquivo::ImpMovi, [](QSqlQuery &q) { AcrescentaColunas(q, Arquivo::ImpMovi); });
    NoArquivoExistente(Arquivo::Vendas, [](QSqlQuery &q) {
        q.exec(InstrucaoIndice("cada", IndiceVendasDoPeriodo(), true));
    });
    NoArquivoExistente(Arquivo::Caixa, [](QSqlQuery &q) {
        q.exec(InstrucaoIndice("Cada", IndiceSomasDoCaixa(), true));
    });
    NoArquivoExistente(Arquivo::Esto, [](QSqlQuery &q) {
        q.exec(InstrucaoIndice("esto", IndiceOrdemProdutos(), true));
    });
}

QString PrimeiraLinhaSite()
{
    QFile f(CaminhoNaPasta(QStringLiteral("site.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray linha = f.readLine();
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    // Texto de outra origem pode vir em Windows-1252.
    auto dec = QStringDecoder(QStringDecoder::Utf8);
    QString t = dec.decode(linha);
    if (dec.hasError())
        t = QString::fromLatin1(linha);
    return t;
}
