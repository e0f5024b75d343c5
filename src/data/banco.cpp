#include "data/banco.h"

#include "data/arquivos.h"
#include "data/copiareparo.h"
#include "data/criacao.h"
#include "data/esquema.h"
#include "platform/pasta.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A letra sem acento de uma minúscula do Latin-1 (ã dá a, ç dá c); as outras ficam.
int SemAcento(int c)
{
    if (c < 0xe0 || c > 0xff)
        return c;
    // De à (0xe0) a ÿ (0xff); o ponto é a que não se decompõe (æ, ð, ÷, ø, þ).
    static constexpr char base[] = "aaaaaa.ceeeeiiii.nooooo..uuuuy.y";
    const char b = base[c - 0xe0];
    return b == '.' ? c : b;
}

// O texto dobrado e, no primeiro nível, também sem os acentos (decomposto, sem as marcas).
QString ChaveTexto(const void *dados, int n, bool semAcentos)
{
    QString t = FoldTexto(dados, n);
    if (!semAcentos)
        return t;
    t = t.normalized(QString::NormalizationForm_D);
    t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return t;
}

// Ignora maiúsculas em todas as letras ("cartão" = "CARTÃO"); acentos e brancos contam.
// Na ordem, como no motor original, o acento só desempata: "PÃO" vem entre "PAO" e "PAP",
// não depois de "PRODUTO". Os textos do programa são quase sempre ASCII e Latin-1:
// comparados aqui numa passada, sem criar QString; a primeira letra diferente decide, e o
// primeiro acento diferente só quando as letras são as mesmas até o fim.
int ComparaPorChave(int n1, const void *p1, int n2, const void *p2)
{
    for (const bool semAcentos : {true, false}) {
        const int r =
            QString::compare(ChaveTexto(p1, n1, semAcentos), ChaveTexto(p2, n2, semAcentos), Qt::CaseSensitive);
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    return 0;
}

// Só Latin-1 de p até o fim: cada caractere conta uma letra na chave sem acentos.
bool SoLatin1(const unsigned char *p, int n)
{
    for (int i = 0, bytes = 0; i < n; i += bytes)
        if (Latin1Dobrado(p + i, n - i, bytes) < 0)
            return false;
    return true;
}

int ComparaIgnorandoCaixa(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    int i = 0, j = 0, acento = 0;
    while (i < n1 && j < n2) {
        int ba = 0, bb = 0;
        const int ca = Latin1Dobrado(a + i, n1 - i, ba);
        const int cb = Latin1Dobrado(b + j, n2 - j, bb);
        if (ca < 0 || cb < 0)
            return ComparaPorChave(n1, p1, n2, p2);
        if (ca != cb) {
            const int la = SemAcento(ca), lb = SemAcento(cb);
            if (la != lb)
                return la < lb ? -1 : 1;
            if (acento == 0)
                acento = ca < cb ? -1 : 1;
        }
        i += ba;
        j += bb;
    }
    // O resto do mais longo pode ser só marcas de acento (um texto decomposto, colado), que
    // não contam letra: aí decide a chave inteira, como nos outros textos fora do Latin-1.
    if (i < n1)
        return SoLatin1(a + i, n1 - i) ? 1 : ComparaPorChave(n1, p1, n2, p2);
    if (j < n2)
        return SoLatin1(b + j, n2 - j) ? -1 : ComparaPorChave(n1, p1, n2, p2);
    return acento;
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

int CodigoDoErro(const QSqlError &e)
{
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    return ok ? codigo : 0;
}

// Falhas que vêm do próprio arquivo (ausente, danificado, sem permissão), distintas do
// arquivo só ocupado por outra conexão. Um arquivo sem a tabela esperada (vazio ou
// trocado) também é um arquivo com problema.
FalhaDados::Tipo TipoDoErro(int codigo, const QString &texto)
{
    switch (codigo & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FalhaDados::Tipo::Ocupado;
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return FalhaDados::Tipo::Arquivo;
    case SQLITE_ERROR:
        if (texto.startsWith(QLatin1String("no such table")) || texto.startsWith(QLatin1String("no such column")))
            return FalhaDados::Tipo::Arquivo;
        return FalhaDados::Tipo::Outra;
    default:
        return FalhaDados::Tipo::Outra;
    }
}

// O arquivo aberto como URI "mode=rw": o SQLite não cria o arquivo que falta (o driver
// do Qt, sem isso, cria em silêncio um banco vazio).
QString UriSemCriar(const QString &caminho)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(caminho, "/"))
        + QStringLiteral("?mode=rw");
}

// O diário do arquivo está no caminho mas não pode ser criado nem gravado (uma ligação
// simbólica, uma pasta, um arquivo só de leitura): a gravação nele falha, e o arquivo
// de dados que se lê bem é o que tem problema.
bool DiarioImpedido(const QString &arquivo)
{
    const QByteArray diario = QFile::encodeName(CaminhoNaPasta(arquivo) + QStringLiteral("-journal"));
    struct stat st {};
    if (lstat(diario.constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode) || access(diario.constData(), R_OK | W_OK) != 0;
}

// A instrução preparada grava no arquivo (INSERT, UPDATE, DELETE, CREATE...).
bool Grava(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return true;
    sqlite3_stmt *st = *static_cast<sqlite3_stmt *const *>(h.data());
    return !st || !sqlite3_stmt_readonly(st);
}

}

bool AbreConexaoSqlite(const QString &caminho, QSqlDatabase &db, QString &nome, QString &erro)
{
    nome = QStringLiteral("orvik_%1").arg(proximaConexao.fetchAndAddOrdered(1));
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(UriSemCriar(caminho));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000;QSQLITE_OPEN_URI"));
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

Banco::Banco(Banco &&o) noexcept { *this = std::move(o); }

Banco &Banco::operator=(Banco &&o) noexcept
{
    if (this != &o) {
        fecha();
        db_ = std::move(o.db_);
        nome_ = std::move(o.nome_);
        arquivo_ = std::move(o.arquivo_);
        erro_ = std::move(o.erro_);
        falha_ = std::move(o.falha_);
        anexos_ = std::move(o.anexos_);
        diarioConferido_ = std::move(o.diarioConferido_);
        o.db_ = QSqlDatabase();
        o.nome_.clear();
        o.anexos_.clear();
        o.diarioConferido_.clear();
    }
    return *this;
}

void Banco::fecha()
{
    anexos_.clear();
    diarioConferido_.clear();
    if (nome_.isEmpty())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome_);
    nome_.clear();
}

void Banco::registraFalha(FalhaDados::Tipo tipo, const QString &arquivo, const QString &erro)
{
    erro_ = erro;
    falha_ = {tipo, arquivo};
    RegistraFalhaDados(falha_);
}

void Banco::registraErro(const QSqlError &e, const QString &anexando)
{
    const int codigo = CodigoDoErro(e);
    const auto tipo = TipoDoErro(codigo, e.databaseText());
    registraFalha(tipo,
                  tipo == FalhaDados::Tipo::Arquivo ? arquivoDoErro(codigo, e.databaseText(), anexando) : arquivo_,
                  e.text());
}

QList<std::pair<QString, QString>> Banco::arquivosDaConexao() const
{
    return QList<std::pair<QString, QString>>{{QStringLiteral("main"), arquivo_}} + anexos_;
}

// Com arquivos anexados, o erro do SQLite nem sempre diz de qual deles veio: o arquivo
// principal danificado faz falhar até o ATTACH do seguinte.
QString Banco::arquivoDoErro(int codigo, const QString &texto, const QString &anexando)
{
    QList<std::pair<QString, QString>> todos = arquivosDaConexao();
    if (!anexando.isEmpty())
        todos.append({QString(), anexando});
    if (todos.size() == 1)
        return arquivo_;
    // "no such table: esto.esto" traz o apelido.
    for (const auto &[apelido, arquivo] : std::as_const(anexos_))
        if (texto.contains(QStringLiteral(": ") + apelido + QLatin1Char('.')))
            return arquivo;
    for (const auto &[apelido, arquivo] : std::as_const(todos)) {
        const QFileInfo info(CaminhoNaPasta(arquivo));
        if (!info.isReadable() || !info.isWritable() || DiarioImpedido(arquivo))
            return arquivo;
        // Sem espera: esta mesma conexão pode segurar o arquivo.
        const EstadoArquivo e = ConfereArquivo(arquivo, 0);
        if (e != EstadoArquivo::Bom && e != EstadoArquivo::Ocupado)
            return arquivo;
    }
    if ((codigo & 0xff) == SQLITE_CORRUPT) {
        for (const auto &[apelido, arquivo] : std::as_const(todos)) {
            if (apelido.isEmpty())
                continue;
            QSqlQuery q(db_);
            if (!q.exec(QStringLiteral("PRAGMA %1.quick_check(1)").arg(apelido)) || !q.next()
                || q.value(0).toString() != QLatin1String("ok"))
                return arquivo;
        }
    }
    return anexando.isEmpty() ? arquivo_ : anexando;
}

void Banco::repeteFalhaDaAbertura()
{
    registraFalha(falha_.tipo == FalhaDados::Tipo::Nenhuma ? FalhaDados::Tipo::Outra : falha_.tipo, falha_.arquivo,
                  QStringLiteral("arquivo não aberto"));
}

bool Banco::garanteDiario()
{
    if (!aberto()) {
        repeteFalhaDaAbertura();
        return false;
    }
    const QList<std::pair<QString, QString>> todos = arquivosDaConexao();
    for (const auto &[apelido, arquivo] : todos) {
        if (diarioConferido_.contains(apelido))
            continue;
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(apelido))) {
            registraErro(q.lastError());
            return false;
        }
        const QString modo = q.next() ? q.value(0).toString() : QString();
        q.finish();
        if (modo.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
            // Outra conexão segura o arquivo em WAL: gravar agora não seria atômico.
            registraFalha(FalhaDados::Tipo::Ocupado, arquivo, QStringLiteral("diário não mudou: ") + modo);
            return false;
        }
        diarioConferido_ << apelido;
    }
    return true;
}

std::optional<QSqlQuery> Banco::consulta(const QString &sql, const QVariantList &valores)
{
    erro_.clear();
    if (!aberto()) {
        repeteFalhaDaAbertura();
        return std::nullopt;
    }
    falha_ = {};
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        registraErro(q.lastError());
        return std::nullopt;
    }
    if (Grava(q) && !garanteDiario())
        return std::nullopt;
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

bool Banco::leuTudo(const QSqlQuery &q)
{
    if (!q.lastError().isValid())
        return true;
    registraErro(q.lastError());
    return false;
}

std::optional<QStringList> LeTextos(Banco &banco, const QString &sql, const QVariantList &valores)
{
    auto q = banco.consulta(sql, valores);
    if (!q)
        return std::nullopt;
    QStringList textos;
    while (q->next())
        textos << TextoDoBanco(q->value(0));
    if (!banco.leuTudo(*q))
        return std::nullopt;
    return textos;
}

std::optional<QVariant> Banco::valor(const QString &sql, const QVariantList &valores)
{
    auto q = consulta(sql, valores);
    if (!q)
        return std::nullopt;
    if (!q->next())
        return leuTudo(*q) ? std::optional<QVariant>(QVariant()) : std::nullopt;
    return q->value(0);
}

bool Banco::anexa(const char *arquivo, const char *apelido)
{
    static const QRegularExpression simples(QStringLiteral("^[a-z][a-z0-9_]*$"));
    const QString a = QString::fromLatin1(apelido);
    const ArquivoDef *def = ProcuraArquivo(QString::fromLatin1(arquivo));
    if (!def || !simples.match(a).hasMatch() || a == QLatin1String("main") || a == QLatin1String("temp")) {
        registraFalha(FalhaDados::Tipo::Outra, arquivo_, QStringLiteral("anexo recusado"));
        return false;
    }
    const QString nome = QString::fromLatin1(def->nome);
    const QString caminho = CaminhoNaPasta(nome);
    if (aberto() && !EArquivoComum(caminho)) {
        registraFalha(FalhaDados::Tipo::Arquivo, nome, QStringLiteral("arquivo não existe"));
        return false;
    }
    if (!aberto()) {
        repeteFalhaDaAbertura();
        return false;
    }
    erro_.clear();
    falha_ = {};
    QSqlQuery q(db_);
    if (!q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + a)) {
        registraErro(q.lastError(), nome);
        return false;
    }
    q.addBindValue(UriSemCriar(caminho));
    if (!q.exec()) {
        registraErro(q.lastError(), nome);
        // Um ATTACH recusado por outra causa também é deste arquivo.
        if (falha_.tipo == FalhaDados::Tipo::Outra)
            registraFalha(FalhaDados::Tipo::Arquivo, nome, erro_);
        return false;
    }
    anexos_.append({a, nome});
    return true;
}

Banco Banco::abre(const QString &caminho, const QString &senha)
{
    Banco novo;
    const QFileInfo info(caminho);
    const ArquivoDef *def = ProcuraArquivo(info.fileName());
    // O SQLite não tem senha de banco; só a abertura sem senha existe.
    if (!senha.isEmpty() || QDir::cleanPath(info.absolutePath()) != PastaPrograma() || !def) {
        novo.registraFalha(FalhaDados::Tipo::Outra, info.fileName(), QStringLiteral("arquivo recusado"));
        return novo;
    }
    const QString nome = QString::fromLatin1(def->nome);
    novo.arquivo_ = nome;
    // Só um arquivo comum da pasta: uma ligação simbólica não é seguida.
    if (!EArquivoComum(info.filePath())) {
        novo.registraFalha(FalhaDados::Tipo::Arquivo, nome, QStringLiteral("arquivo não existe"));
        return novo;
    }
    QString erro;
    if (!AbreConexaoSqlite(info.absoluteFilePath(), novo.db_, novo.nome_, erro)) {
        novo.registraFalha(FalhaDados::Tipo::Arquivo, nome, erro);
        return novo;
    }
    LimpaFalhaDados();
    return novo;
}

bool AbreBanco(const QString &caminho, Banco &banco, const QString &senha)
{
    Banco novo = Banco::abre(caminho, senha);
    if (!novo.aberto())
        return false;
    banco = std::move(novo);
    return true;
}

Banco AbreArquivo(const char *arquivo) { return Banco::abre(CaminhoNaPasta(QString::fromLatin1(arquivo)), {}); }

Transacao::Transacao(Banco &banco) : banco_(banco)
{
    iniciada_ = banco_.garanteDiario() && banco_.executa(QStringLiteral("BEGIN IMMEDIATE"));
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
    // Desfazer não troca a falha que levou a desfazer.
    const FalhaDados falha = UltimaFalhaDados();
    banco_.executa(QStringLiteral("ROLLBACK"));
    RegistraFalhaDados(falha);
}

int ComparaIgnorandoCaixa(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return ComparaIgnorandoCaixa(nullptr, int(x.size()), x.constData(), int(y.size()), y.constData());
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

namespace {
// O maior código que cabe na largura: 9999999 em sete dígitos.
qint64 MaiorNaLargura(int largura)
{
    qint64 n = 0;
    for (int i = 0; i < largura; ++i)
        n = n * 10 + 9;
    return n;
}
}

std::optional<QString> InstrucaoMenorCodigoLivre(const char *arquivo)
{
    const TabelaDef *t = TabelaNumerada(arquivo);
    if (!t)
        return std::nullopt;
    const QString tabela = QStringLiteral("\"%1\"").arg(QLatin1String(t->nome));
    const QString numero = QStringLiteral("CAST(%1.\"%2\" AS INTEGER)");
    const QString a = numero.arg(QStringLiteral("a"), QLatin1String(t->colunaCodigo));
    const QString b = numero.arg(QStringLiteral("b"), QLatin1String(t->colunaCodigo));
    // O 1, se livre; senão o primeiro código, em ordem, cujo seguinte está livre: anda pelo
    // índice só até a primeira lacuna.
    return QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM %1 AS b WHERE %3 = 1) THEN 1 ELSE "
                          "(SELECT %2 + 1 FROM %1 AS a WHERE %2 >= 1 AND %2 < ? "
                          "AND NOT EXISTS (SELECT 1 FROM %1 AS b WHERE %3 = %2 + 1) ORDER BY %2 LIMIT 1) END")
        .arg(tabela, a, b);
}

std::optional<QString> ProximoCodigoLivre(Banco &banco, const char *arquivo)
{
    const TabelaDef *t = TabelaNumerada(arquivo);
    const auto maior = InstrucaoProximoCodigo(arquivo);
    if (!t || !maior)
        return std::nullopt;
    const auto v = banco.valor(*maior);
    if (!v)
        return std::nullopt;
    const qint64 teto = MaiorNaLargura(t->largura);
    const qint64 seguinte = v->isNull() ? 1 : v->toLongLong() + 1;
    if (seguinte >= 1 && seguinte <= teto)
        return CodigoNaLargura(seguinte, t->largura);
    // Passado o maior que cabe, o código nunca é cortado: vai o menor livre.
    const auto livre = banco.valor(*InstrucaoMenorCodigoLivre(arquivo), {teto});
    if (!livre || livre->isNull())
        return std::nullopt;
    return CodigoNaLargura(livre->toLongLong(), t->largura);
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
