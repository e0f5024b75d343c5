#include "data/criacao.h"

#include "data/arquivos.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"
#include "platform/relogio.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringConverter>

#include <algorithm>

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

QString InstrucaoIndice(const char *tabela, const IndiceDef &i, bool seNaoExiste = false)
{
    QStringList cs;
    for (const QString &c : i.colunas)
        cs << Ident(c);
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), seNaoExiste ? QStringLiteral("IF NOT EXISTS ") : QString(),
             Ident(QLatin1String(tabela) + QLatin1Char('_') + i.colunas.join(QLatin1Char('_'))),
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

bool CriaEm(const QString &caminho, const ArquivoDef &def)
{
    return NaConexao(caminho, [&def](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString &s : Instrucoes(def))
            ok = ok && q.exec(s);
        for (const auto &[sql, valores] : LinhasIniciais(QLatin1String(def.nome))) {
            ok = ok && q.prepare(sql);
            for (const QVariant &v : valores)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        return ok && q.exec(QStringLiteral("COMMIT"));
    });
}

}

bool CriaArquivoPrivado(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return f.write(conteudo) == conteudo.size();
}

namespace {

bool CriaArquivo(const ArquivoDef &def)
{
    const QString final = CaminhoNaPasta(QLatin1String(def.nome));
    // Cria ao lado e renomeia: um arquivo pela metade nunca fica com o nome final.
    const QString provisorio = final + QStringLiteral(".criando");
    QFile::remove(provisorio);
    if (!CriaArquivoPrivado(provisorio, {}) || !CriaEm(provisorio, def)) {
        QFile::remove(provisorio);
        return false;
    }
    // QFile::rename não substitui um arquivo posto no lugar enquanto isso.
    if (!QFile::rename(provisorio, final)) {
        QFile::remove(provisorio);
        return false;
    }
    return true;
}

}

ArquivosCriados CriaArquivosFaltantes()
{
    ArquivosCriados r;
    QList<const ArquivoDef *> faltam;
    for (const ArquivoDef &def : Esquema())
        if (!QFileInfo::exists(CaminhoNaPasta(QLatin1String(def.nome))))
            faltam << &def;
    r.pastaNova = faltam.size() == qsizetype(Esquema().size());
    for (const ArquivoDef *def : std::as_const(faltam)) {
        const QString nome = QLatin1String(def->nome);
        if (!r.pastaNova && nome == QLatin1String(Arquivo::Cdse)) {
            r.senhasFaltam = true;
            continue;
        }
        (CriaArquivo(*def) ? r.criados : r.naoCriados) << nome;
    }
    const QString site = CaminhoNaPasta(QStringLiteral("site.txt"));
    if (!QFileInfo::exists(site))
        CriaArquivoPrivado(site, "Padaria\r\n");
    return r;
}

QString MensagemArquivosCriados(const ArquivosCriados &r)
{
    QStringList partes;
    if (!r.pastaNova && !r.criados.isEmpty())
        partes << QStringLiteral("Estes arquivos de dados faltavam na pasta do programa e foram criados vazios:\n")
                + r.criados.join(QLatin1Char('\n'));
    if (!r.naoCriados.isEmpty())
        partes << QStringLiteral("Estes arquivos de dados faltam e não puderam ser criados:\n")
                + r.naoCriados.join(QLatin1Char('\n'));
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
    if (QFile::exists(caminho))
        NaConexao(caminho, [&trabalho](QSqlQuery &q) {
            trabalho(q);
            return true;
        });
}

// As colunas do esquema que a tabela de um arquivo de versão anterior ainda não tem.
void AcrescentaColunas(QSqlQuery &q, const char *arquivo, const char *tabela,
                       std::initializer_list<const char *> colunas)
{
    const TabelaDef *def = ProcuraTabela(QLatin1String(arquivo), QLatin1String(tabela));
    if (!def || !q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QLatin1String(tabela))))
        return;
    QStringList tem;
    while (q.next())
        tem << q.value(0).toString();
    for (const char *coluna : colunas) {
        const auto c = std::find_if(def->colunas.begin(), def->colunas.end(),
                                    [&](const ColunaDef &d) { return qstrcmp(d.nome, coluna) == 0; });
        if (c != def->colunas.end() && !tem.contains(QLatin1String(coluna), Qt::CaseInsensitive))
            q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(Ident(QLatin1String(tabela)), Ident(QLatin1String(coluna)), TipoSql(c->tipo)));
    }
}

}

void AcrescentaColunasNovas()
{
    // Cada arquivo é aberto uma vez só: a partida roda isto sempre.
    NoArquivoExistente(Arquivo::ImpMovi, [](QSqlQuery &q) {
        AcrescentaColunas(q, Arquivo::ImpMovi, "Movi", {"TIPOMOV", "DATAMOV"});
    });
    NoArquivoExistente(Arquivo::Vendas, [](QSqlQuery &q) {
        q.exec(InstrucaoIndice("cada", IndiceVendasDoPeriodo(), true));
    });
    NoArquivoExistente(Arquivo::Caixa, [](QSqlQuery &q) {
        q.exec(InstrucaoIndice("Cada", IndiceSomasDoCaixa(), true));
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
