/*
 * Checks how the program's data folder is created, repaired and opened: 32 SQLite files with their
 * tables, indexes, first rows and permission bits, plus site.txt. Tests on the base fixture begin
 * with a folder already filled during its SetUp, while PastaVazia redirects the program to an
 * empty one and runs CriaArquivosFaltantes itself. The program folder is shared state: after
 * DefinePastaPrograma, the path helper, the opening functions and the creation step all work on
 * the new folder. Small helpers turn schema, rows and modes into plain lists and numbers that can
 * be compared with the definitions in Esquema(). The last part runs creation in several real
 * processes at once and compares the result with a folder made by a single one.
 */
#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"
#include "data/esquema.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>

#include <memory>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Os 32 arquivos de dados, com a grafia de cada um.
const QStringList TodosOsArquivos = {
    "esto.mdb",  "e2.mdb",      "e4.mdb",      "e13.mdb",    "Forn.mdb",   "Movi.mdb",    "CO.Mdb",
    "ImpMovi.mdb", "BARRA.Mdb", "cada.mdb",    "Cadafor.Mdb", "Rela.Mdb",  "Caixa.Mdb",   "dt.Mdb",
    "C15.Mdb",   "C6.Mdb",      "C7.Mdb",      "C8.Mdb",     "Contas.Mdb", "Rela2.Mdb",   "Rela3.Mdb",
    "Rela14.Mdb", "TMP.MDB",    "cartao.mdb",  "cartao1.mdb", "Vendas.Mdb", "TOTAL.Mdb",  "X1.mdb",
    "TIKE.Mdb",  "CDSE.Mdb",    "backup.Mdb",  "p1x.Mdb",
};

// Gives 0 when stat fails, so a missing file can't pass a comparison with 0600. The mask drops the
// file type bits that st_mode also carries and leaves just the permissions.
unsigned Modo(const QString &caminho)
{
    struct stat st {};
    if (stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

// Builds entries such as "A6 INTEGER" in the table's own column order. A failed query and a table
// that doesn't exist both give an empty list, which then differs from the expected one.
QStringList Colunas(Banco &b, const QString &tabela)
{
    QStringList c;
    auto q = b.consulta(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabela});
    while (q && q->next())
        c << q->value(0).toString() + QLatin1Char(' ') + q->value(1).toString();
    return c;
}

// Translates the schema definition into the form Colunas returns, so the two lists can be compared
// directly. Valor, Inteiro and Id are stored as INTEGER; any other column type counts as TEXT, so
// a new numeric type has to be added to this condition.
QStringList ColunasEsperadas(const TabelaDef &t)
{
    QStringList c;
    for (const ColunaDef &col : t.colunas)
        c << QLatin1String(col.nome) + QLatin1Char(' ')
                + (col.tipo == TipoColuna::Valor || col.tipo == TipoColuna::Inteiro || col.tipo == TipoColuna::Id
                       ? QStringLiteral("INTEGER")
                       : QStringLiteral("TEXT"));
    return c;
}

// Reads the first row and ignores later ones; callers that care about the number of rows count
// them separately. No row or a failed query gives an empty list, so a caller must check the size
// before indexing.
QVariantList Linha(Banco &b, const QString &sql)
{
    QVariantList l;
    auto q = b.consulta(sql);
    if (q && q->next())
        for (int i = 0; i < q->record().count(); ++i)
            l << q->value(i);
    return l;
}

// Returns -1 when the count can't be read, which keeps a file that fails to open apart from a
// table that has 0 rows.
int Linhas(const char *arquivo, const QString &tabela)
{
    Banco b = AbreArquivo(arquivo);
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabela));
    return v ? v->toInt() : -1;
}

}

// Pasta vazia: a primeira partida cria tudo.
class PastaVazia : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Must come after the base SetUp, which fills its own folder; the redirect then gives the
        // test a subfolder where nothing has been created yet.
        DefinePastaPrograma(pasta->path() + QStringLiteral("/nova"));
        ASSERT_EQ(QDir(PastaPrograma()).entryList(QDir::Files), QStringList());
    }
};

TEST_F(PastaVazia, CriaOs32ArquivosComTabelasEIndices)
{
    const ArquivosCriados r = CriaArquivosFaltantes();
    EXPECT_TRUE(r.pastaNova);
    EXPECT_EQ(MensagemArquivosCriados(r), QString()) << "a instalação nova não diz nada";
    // Both lists are sorted because QStringList equality depends on position, and here just the
    // set of names matters.
    QStringList criados = r.criados;
    criados.sort();
    QStringList esperados = TodosOsArquivos;
    esperados.sort();
    EXPECT_EQ(criados, esperados);
    // The loop below walks Esquema(), so a file dropped from the schema would simply go unchecked
    // without this count.
    ASSERT_EQ(Esquema().size(), 32u);

    for (const ArquivoDef &def : Esquema()) {
        SCOPED_TRACE(def.nome);
        ASSERT_TRUE(QFile::exists(caminho(QLatin1String(def.nome))));
        EXPECT_EQ(Modo(caminho(QLatin1String(def.nome))), 0600u) << "só o dono lê e grava";
        Banco b = AbreArquivo(def.nome);
        ASSERT_TRUE(b.aberto());
        // SQLite keeps its own tables, such as sqlite_sequence, under names that begin with
        // "sqlite"; they aren't in the schema and would upset the count.
        const auto tabelas = b.valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                    "AND name NOT LIKE 'sqlite%'"));
        EXPECT_EQ(tabelas->toInt(), int(def.tabelas.size()));
        for (const TabelaDef &t : def.tabelas) {
            EXPECT_EQ(Colunas(b, QLatin1String(t.nome)), ColunasEsperadas(t)) << t.nome;
            // A table with a code column gets an expression index named after it with the suffix
            // "_numero". Codes are stored as text, so the index casts them to INTEGER: as text
            // "10" sorts before "9", as numbers it comes after.
            if (t.colunaCodigo) {
                const auto sql = b.valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                         {QLatin1String(t.nome) + QStringLiteral("_numero")});
                EXPECT_TRUE(sql->toString().contains(QStringLiteral("CAST(\"%1\" AS INTEGER)").arg(t.colunaCodigo)))
                    << t.nome;
            }
        }
        // Nenhuma tabela ou índice leva a colação do programa: o arquivo abre em qualquer ferramenta.
        const auto comColacao = b.valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE ?"),
                                        {QStringLiteral("%COLLATE%")});
        // Indexes that SQLite makes by itself have a NULL sql column, which LIKE doesn't match, so
        // they don't affect this count.
        EXPECT_EQ(comColacao->toInt(), 0);
    }
    QFile site(caminho(QStringLiteral("site.txt")));
    ASSERT_TRUE(site.open(QIODevice::ReadOnly));
    // trimmed() lets the file end in a line break without failing the comparison.
    EXPECT_EQ(site.readAll().trimmed(), QByteArray("Padaria"));
    EXPECT_EQ(Modo(site.fileName()), 0600u);
    EXPECT_EQ(PrimeiraLinhaSite(), QStringLiteral("Padaria"));
}

TEST_F(PastaVazia, LinhasQueAInstalacaoTraz)
{
    CriaArquivosFaltantes();
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        EXPECT_EQ(Linha(b, QStringLiteral("SELECT A1, A2, A3, A6, A4, A5, A7, A8, A10 FROM TIKE")),
                  (QVariantList{"PADARIA", "", "", "", "", "NO FINAL DA VENDA", "MATRICIAL", "NÃO USO GAVETA", "7"}));
        EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM TIKE"))->toInt(), 1);
    }
    {
        Banco b = AbreArquivo(Arquivo::Backup);
        EXPECT_EQ(Linha(b, QStringLiteral("SELECT conta, data FROM a1")), (QVariantList{0, "2024-03-12"}));
    }
    {
        Banco b = AbreArquivo(Arquivo::P1x);
        EXPECT_EQ(Linha(b, QStringLiteral("SELECT C1 FROM c1")), QVariantList{0x00E0E0E0});
    }
    {
        Banco b = AbreArquivo(Arquivo::C15);
        EXPECT_EQ(Linha(b, QStringLiteral("SELECT NOME FROM C15")), QVariantList{"PADARIA"});
    }
    // These files must start with no rows; looking at tabelas[0] avoids repeating each table's
    // name here.
    for (const char *vazio : {Arquivo::Esto, Arquivo::Total, Arquivo::Caixa, Arquivo::X1, Arquivo::Cartao})
        EXPECT_EQ(Linhas(vazio, QLatin1String(ProcuraArquivo(QLatin1String(vazio))->tabelas[0].nome)), 0) << vazio;
}

TEST_F(PastaVazia, SenhasComUmaLinhaDeTextosVaziosEModo0600)
{
    CriaArquivosFaltantes();
    Banco b = AbreArquivo(Arquivo::Cdse);
    const QVariantList linha = Linha(b, QStringLiteral("SELECT * FROM CDSEN"));
    // An ASSERT, because the lines below index into the list and an empty result would be read out
    // of bounds.
    ASSERT_EQ(linha.size(), 14);
    EXPECT_EQ(linha[0], QVariant("1"));
    // Column 0 was checked above, so the loop starts at 1. Both checks are needed: a NULL also
    // converts to an empty string, so the text comparison alone couldn't tell NULL from ''.
    for (qsizetype i = 1; i < linha.size(); ++i) {
        EXPECT_FALSE(linha[i].isNull()) << "coluna " << i;
        EXPECT_EQ(linha[i].toString(), QString()) << "coluna " << i;
    }
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM CDSEN WHERE A1 IS NULL OR A20 IS NULL"))->toInt(), 0);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM CDSEN"))->toInt(), 1);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(caminho(QLatin1String(Arquivo::Cdse))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The folder needs 0700 rather than 0600, since a directory without the execute bit can't be
    // entered even by its owner.
    ASSERT_EQ(stat(QFile::encodeName(PastaPrograma()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Writes the shop name before the base SetUp because the data files are created there and take the
// name at that moment. The apostrophe in it would end a quoted SQL literal early if the name were
// pasted into the statement unescaped.
class LojaComNome : public ProgramaTeste {
protected:
    void SetUp() override
    {
        escreveInstalacao(QStringLiteral("[instalacao]\nnome_loja=PADARIA D'ÁVILA\n"));
        ProgramaTeste::SetUp();
    }
};

TEST_F(LojaComNome, NomeDaLojaNasLinhasCriadas)
{
    Banco tike = AbreArquivo(Arquivo::Tike);
    EXPECT_EQ(tike.valor(QStringLiteral("SELECT A1 FROM TIKE"))->toString(), QStringLiteral("PADARIA D'ÁVILA"));
    Banco c15 = AbreArquivo(Arquivo::C15);
    EXPECT_EQ(c15.valor(QStringLiteral("SELECT NOME FROM C15"))->toString(), QStringLiteral("PADARIA D'ÁVILA"));
}

TEST_F(ProgramaTeste, SegundaPartidaNaoMudaNada)
{
    // The summary is taken after the fixture's own creation run, so the call below is already the
    // second start. Opening and closing files must leave the summary equal too, not just the
    // creation step.
    const auto antes = ResumoDaPasta();
    ASSERT_EQ(antes.size(), 35);   // 32 arquivos, site.txt, a trava e a marca da criação
    EXPECT_EQ(CriaArquivosFaltantes().criados, QStringList());
    for (const char *a : {Arquivo::Esto, Arquivo::Cdse, Arquivo::Tike})
        AbreArquivo(a).fecha();
    EXPECT_EQ(ResumoDaPasta(), antes);
}

TEST_F(ProgramaTeste, ArquivoComLinhasNuncaEReescrito)
{
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8) VALUES (?, ?, ?)"),
                              {"0000000000001", "789", "PÃO FRANCÊS"}));
    }
    {
        // Empties a table that the installation fills with one row. The file then exists with 0
        // rows, which the creation step must not mistake for a file still waiting for its first
        // row.
        Banco t = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(t.executa(QStringLiteral("UPDATE TIKE SET A1 = ?"), {"OUTRA"}));
        ASSERT_TRUE(t.executa(QStringLiteral("DELETE FROM TIKE")));
    }
    QFile::remove(caminho(QStringLiteral("site.txt")));
    QFile::remove(caminho(QLatin1String(Arquivo::X1)));
    // The digests are taken after the edits above, once both connections have gone out of scope,
    // so they describe the files as the next start finds them.
    const QByteArray esto = Resumo(caminho(QLatin1String(Arquivo::Esto)));
    const QByteArray tike = Resumo(caminho(QLatin1String(Arquivo::Tike)));

    // site.txt was removed as well and comes back, but it isn't reported: the list names data
    // files only.
    EXPECT_EQ(CriaArquivosFaltantes().criados, QStringList{"X1.mdb"});
    EXPECT_EQ(Resumo(caminho(QLatin1String(Arquivo::Esto))), esto);
    EXPECT_EQ(Resumo(caminho(QLatin1String(Arquivo::Tike))), tike);
    EXPECT_EQ(Linhas(Arquivo::Esto, QStringLiteral("esto")), 1);
    EXPECT_EQ(Linhas(Arquivo::Tike, QStringLiteral("TIKE")), 0) << "a linha apagada não volta";
    EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("site.txt"))));
}

TEST_F(ProgramaTeste, AbreBanco_SoNomesDoEsquemaESemSenha)
{
    // The same variable is used through the whole test on purpose. AbreBanco replaces its
    // connection only on success, so each refusal below has to leave esto.mdb open in it.
    Banco b;
    EXPECT_TRUE(AbreBanco(caminho(QStringLiteral("esto.mdb")), b, QString()));
    EXPECT_EQ(b.arquivo(), QStringLiteral("esto.mdb"));

    // Names must match the schema's spelling exactly, including case, and the path must lie
    // directly in the program folder. A known name in a subfolder or in /tmp is refused just like
    // an unknown one.
    const QString recusados[] = {caminho(QStringLiteral("ESTO.MDB")), caminho(QStringLiteral("Esto.mdb")),
                                 caminho(QStringLiteral("outro.mdb")), caminho(QStringLiteral("TMPX.Mdb")),
                                 caminho(QStringLiteral("instalacao.conf")),
                                 pasta->path() + QStringLiteral("/sub/esto.mdb"),
                                 QStringLiteral("/tmp/esto.mdb")};
    for (const QString &c : recusados) {
        EXPECT_FALSE(AbreBanco(c, b, QString())) << c.toStdString();
        EXPECT_EQ(b.arquivo(), QStringLiteral("esto.mdb")) << "a variável fica com o que tinha";
    }
    // A refusal must also leave nothing on disk, since SQLite's default open mode creates a
    // missing file.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("ESTO.MDB"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("outro.mdb"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("TMPX.Mdb"))));

    // TOTAL.Mdb is a valid name, so the password is the one reason left to refuse. Even a single
    // space counts as a password; the empty string used at the top of the test is accepted.
    for (const QString &senha : {QStringLiteral("x"), QStringLiteral(";pwd=x"), QStringLiteral(" ")})
        EXPECT_FALSE(AbreBanco(caminho(QStringLiteral("TOTAL.Mdb")), b, senha)) << senha.toStdString();
    EXPECT_TRUE(b.aberto());
    EXPECT_EQ(b.arquivo(), QStringLiteral("esto.mdb"));
    // Runs a real query, which shows that the old connection still works and hasn't merely kept
    // its name.
    EXPECT_TRUE(b.valor(QStringLiteral("SELECT count(*) FROM esto")).has_value());
}

TEST_F(ProgramaTeste, ArquivoQueFaltaNaoECriadoAoAbrirNemAoAnexar)
{
    ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::Total))));
    Banco b = AbreArquivo(Arquivo::Total);
    EXPECT_FALSE(b.aberto());
    EXPECT_EQ(b.falha().tipo, FalhaDados::Tipo::Arquivo);
    EXPECT_EQ(b.falha().arquivo, QStringLiteral("TOTAL.Mdb"));
    // Reading through a Banco that never opened gives an empty optional, so callers can test the
    // result without checking aberto() first.
    EXPECT_FALSE(b.valor(QStringLiteral("SELECT count(*) FROM TOTAL")).has_value());
    EXPECT_EQ(MensagemNaoRealizada(), QStringLiteral("Operação não realizada.\nArquivo com problema: TOTAL.Mdb"));

    Banco outra;
    EXPECT_FALSE(AbreBanco(caminho(QLatin1String(Arquivo::Total)), outra));
    EXPECT_FALSE(outra.aberto());

    // This successful open clears the last failure, which is shared by all connections. Without
    // that step the message checked after anexa could be the one left over from the failed opens
    // above.
    Banco caixa = AbreArquivo(Arquivo::Caixa);
    ASSERT_TRUE(caixa.aberto());
    EXPECT_EQ(UltimaFalhaDados().tipo, FalhaDados::Tipo::Nenhuma) << "abrir com sucesso apaga a falha antiga";
    EXPECT_FALSE(caixa.anexa(Arquivo::Total, "total"));
    EXPECT_EQ(caixa.falha().arquivo, QStringLiteral("TOTAL.Mdb"));
    EXPECT_EQ(MensagemNaoRealizada(), QStringLiteral("Operação não realizada.\nArquivo com problema: TOTAL.Mdb"));

    // Checks the final name and the ".criando" name used while a file is being built, so neither
    // opening nor attaching may even begin a creation.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("TOTAL.Mdb"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("TOTAL.Mdb.criando"))));
}

TEST_F(ProgramaTeste, PartidaAcrescentaOTipoEADataAoRelatorioDeMovimentoAntigo)
{
    {
        // Rebuilds Movi as an older file would have it, without TIPOMOV and DATAMOV, and leaves
        // one row in it to show that the upgrade keeps existing data.
        Banco b = AbreArquivo(Arquivo::ImpMovi);
        ASSERT_TRUE(b.executa(QStringLiteral("DROP TABLE Movi")));
        ASSERT_TRUE(b.executa(QStringLiteral("CREATE TABLE Movi (Codigo TEXT, A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, "
                                             "A5 TEXT, A6 INTEGER, A7 TEXT, A8 TEXT, A10 TEXT, A11 INTEGER, "
                                             "A12 INTEGER, T1 INTEGER, T2 INTEGER, T3 INTEGER, T4 INTEGER)")));
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Movi (A2, A6) VALUES ('0000007', 20000)")));
    }
    AcrescentaColunasNovas();
    AcrescentaColunasNovas();   // numa segunda partida nada muda
    Banco b = AbreArquivo(Arquivo::ImpMovi);
    // The expected list comes from the schema and is compared in order, so the added columns must
    // land in the positions the schema gives them, not just exist.
    const QStringList esperadas = ColunasEsperadas(*ProcuraTabela(QLatin1String(Arquivo::ImpMovi), QStringLiteral("Movi")));
    EXPECT_EQ(Colunas(b, QStringLiteral("Movi")), esperadas);
    EXPECT_TRUE(esperadas.contains(QStringLiteral("TIPOMOV TEXT")));
    EXPECT_TRUE(esperadas.contains(QStringLiteral("DATAMOV TEXT")));
    const QVariantList linha = Linha(b, QStringLiteral("SELECT A2, A6, TIPOMOV FROM Movi"));
    ASSERT_EQ(linha.size(), 3);
    EXPECT_EQ(linha[0].toString(), QStringLiteral("0000007"));
    EXPECT_EQ(linha[1].toLongLong(), 20000);
    // The old row has no value for the new column and keeps NULL; the upgrade doesn't invent a
    // movement type for it.
    EXPECT_TRUE(linha[2].isNull());
}

// Os índices que cobrem as leituras de um ano (as vendas do período, as somas do caixa):
// criados com o arquivo novo e acrescentados na partida ao arquivo antigo, que não os tinha.
TEST_F(ProgramaTeste, PartidaAcrescentaOsIndicesDeUmAnoAoArquivoAntigo)
{
    // One case per index: where it lives, the column list its SQL must end with, a query it should
    // cover, and a row to store before the upgrade.
    struct Caso {
        const char *arquivo, *tabela, *indice, *colunas, *leitura, *linha;
    } casos[] = {
        {Arquivo::Vendas, "cada", "cada_DATA_COD_VENDA_PRODUTO_QTDA", "(\"DATA\", \"COD\", \"VENDA\", \"PRODUTO\", \"QTDA\")",
         "SELECT COD, VENDA, PRODUTO, sum(QTDA) FROM cada WHERE DATA >= ? AND DATA <= ? GROUP BY COD, VENDA, PRODUTO",
         "INSERT INTO cada (Codigo, DATA, COD, PRODUTO, QTDA, VENDA) VALUES ('00000001', '2024-03-05', '100', 'PÃO', "
         "20000, 15000)"},
        {Arquivo::Caixa, "Cada", "Cada_A1_A2_A5", "(\"A1\", \"A2\", \"A5\")",
         "SELECT count(*), sum(CASE WHEN A2 = 'Débito' THEN A5 END) FROM Cada WHERE A1 >= ? AND A1 <= ?",
         "INSERT INTO Cada (codigo, A1, A2, A5) VALUES ('0000001', '2024-03-05', 'Débito', 20000)"},
    };
    const QString existe = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indice);
        const QString indice = QString::fromLatin1(c.indice);
        // Column 3 of EXPLAIN QUERY PLAN is the readable detail text; the steps are joined into
        // one string to search. The query is decoded as UTF-8 because one of them contains
        // 'Débito', unlike the ASCII index names.
        auto plano = [&](Banco &b) {
            QString p;
            auto q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(c.leitura),
                                {QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")});
            while (q && q->next())
                p += q->value(3).toString() + QLatin1Char('\n');
            return p;
        };
        {
            Banco b = AbreArquivo(c.arquivo);
            const auto sql = b.valor(existe, {indice});
            ASSERT_TRUE(sql.has_value());
            EXPECT_TRUE(sql->toString().endsWith(QString::fromLatin1(c.colunas)))
                << "o arquivo novo já vem com o índice: " << sql->toString().toStdString();
            // Turns the new file into an old one by dropping the index. The plan is then checked
            // without it, so finding the name later shows the effect of the upgrade.
            ASSERT_TRUE(b.executa(QStringLiteral("DROP INDEX \"%1\"").arg(indice)));
            ASSERT_TRUE(b.executa(QString::fromUtf8(c.linha)));
            EXPECT_FALSE(plano(b).contains(indice));
        }
        AcrescentaColunasNovas();
        AcrescentaColunasNovas();   // numa segunda partida nada muda
        Banco b = AbreArquivo(c.arquivo);
        // value_or turns a failed lookup into a null QVariant, so this single check rejects both a
        // missing index and a NULL definition.
        EXPECT_FALSE(b.valor(existe, {indice}).value_or(QVariant()).isNull());
        // SQLite says COVERING INDEX when it answers from the index without visiting the table,
        // which requires the index to hold each column the query uses. The Caixa query uses A1, A2
        // and A5, exactly the three indexed; reading one more column would lose this.
        EXPECT_TRUE(plano(b).contains(QStringLiteral("COVERING INDEX ") + indice)) << plano(b).toStdString();
        // A linha gravada antes continua lá.
        EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(c.tabela)).value_or(0).toInt(), 1);
    }
}

TEST_F(ProgramaTeste, PastaDoProgramaSumidaNaoGanhaDadosNovos)
{
    const QString pastaDados = PastaPrograma();
    // Removes the folder itself, not just its files. Opening must then fail for each name instead
    // of quietly starting a new set of empty data.
    ASSERT_TRUE(QDir(pastaDados).removeRecursively());
    for (const ArquivoDef &def : Esquema()) {
        Banco b = AbreArquivo(def.nome);
        EXPECT_FALSE(b.aberto()) << def.nome;
    }
    EXPECT_EQ(QDir(pastaDados).entryList(QDir::Files), QStringList());
}

TEST_F(ProgramaTeste, PartidaCriaOsQueFaltamEDizQuais)
{
    // The files are removed in a different order from the one expected below, so the report must
    // follow its own fixed order rather than the order of removal.
    for (const char *a : {Arquivo::Total, Arquivo::Esto, Arquivo::Caixa})
        ASSERT_TRUE(QFile::remove(caminho(QLatin1String(a))));
    const ArquivosCriados r = CriaArquivosFaltantes();
    EXPECT_FALSE(r.pastaNova);
    EXPECT_FALSE(r.senhasFaltam);
    EXPECT_EQ(r.criados, (QStringList{"esto.mdb", "Caixa.Mdb", "TOTAL.Mdb"}));
    EXPECT_EQ(MensagemArquivosCriados(r), QStringLiteral("Estes arquivos de dados faltavam na pasta do programa e "
                                                         "foram criados vazios:\nesto.mdb\nCaixa.Mdb\nTOTAL.Mdb"));
    for (const char *a : {Arquivo::Total, Arquivo::Esto, Arquivo::Caixa}) {
        EXPECT_EQ(Modo(caminho(QLatin1String(a))), 0600u) << a;
        EXPECT_EQ(Linhas(a, QLatin1String(ProcuraArquivo(QLatin1String(a))->tabelas[0].nome)), 0) << a;
    }
}

TEST_F(ProgramaTeste, PartidaNuncaRecriaAsSenhasNumaPastaComDados)
{
    // X1.mdb is removed along with the password file so that one run shows both outcomes: the
    // ordinary file is recreated, while CDSE.Mdb is only reported missing. A fresh one would hold
    // empty texts in place of the stored passwords.
    ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::Cdse))));
    ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::X1))));
    const ArquivosCriados r = CriaArquivosFaltantes();
    EXPECT_TRUE(r.senhasFaltam);
    EXPECT_EQ(r.criados, QStringList{"X1.mdb"});
    EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
    EXPECT_EQ(MensagemArquivosCriados(r),
              QStringLiteral("Estes arquivos de dados faltavam na pasta do programa e foram criados vazios:\nX1.mdb"
                             "\n\nO arquivo de senhas CDSE.Mdb falta na pasta do programa. As áreas com senha "
                             "ficam fechadas até que ele seja restaurado de uma cópia de backup (pasta \"Backup "
                             "dd.mm.yyyy\")."));
    // A partida seguinte diz o mesmo das senhas e nada mais.
    const ArquivosCriados outra = CriaArquivosFaltantes();
    EXPECT_TRUE(outra.senhasFaltam);
    EXPECT_TRUE(outra.criados.isEmpty());
    EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
}

namespace {

// O esquema e as linhas de cada arquivo de dados de uma pasta, lidos pela API do SQLite.
QStringList Conteudo(const QString &pastaDados)
{
    QStringList c;
    for (const ArquivoDef &def : Esquema()) {
        c << QLatin1String(def.nome);
        sqlite3 *db = nullptr;
        // Read-only mode without the create flag, so inspecting a folder can't add a missing file
        // to it.
        if (sqlite3_open_v2(QFile::encodeName(pastaDados + QLatin1Char('/') + QLatin1String(def.nome)).constData(), &db,
                            SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK) {
            QStringList consultas{QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")};
            for (const TabelaDef &t : def.tabelas)
                consultas << QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(t.nome));
            for (const QString &sql : consultas) {
                sqlite3_stmt *q = nullptr;
                int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q, nullptr);
                while (rc == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
                    QStringList linha;
                    for (int i = 0; i < sqlite3_column_count(q); ++i)
                        linha << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, i)));
                    c << linha.join(QLatin1Char('|'));
                }
                if (rc != SQLITE_OK)
                    c << QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(db));
                // Also reached after a failed prepare, when the pointer is still null; SQLite
                // defines finalize on a null statement as a no-op.
                sqlite3_finalize(q);
            }
        } else
            c << QStringLiteral("não abre");
        // Runs after a failed open too, because sqlite3_open_v2 usually returns a handle even then
        // and it has to be released.
        sqlite3_close(db);
    }
    return c;
}

QStringList Provisorios(const QString &pastaDados)
{
    // Hidden is needed because entryList skips names that begin with a dot unless asked for them.
    return QDir(pastaDados).entryList({QStringLiteral("*criando*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Roda o passo de criação em 'quantos' processos ao mesmo tempo na pasta; verdadeiro se
// todos saíram bem.
bool CriaEmProcessos(const QString &pastaDados, int quantos)
{
    // Each child receives the folder through its environment, so this process keeps its own
    // program folder unchanged.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_PASTA"), pastaDados);
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 0; i < quantos; ++i) {
        processos.push_back(std::make_unique<QProcess>());
        processos.back()->setProcessEnvironment(ambiente);
        processos.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // Starting and waiting are separate loops: start() returns without waiting for the child to
    // finish, so the runs can overlap. Waiting inside this loop would run them one after another
    // and test no concurrency.
    for (auto &p : processos)
        p->start(QStringLiteral(CRIA_PASTA_PROCESSO), {});
    bool ok = true;
    // ok comes last in the chain so that each process is waited for, up to 60 seconds, even after
    // an earlier one failed. Put first, it would skip the remaining waits and leave children
    // running when their QProcess objects are destroyed.
    for (auto &p : processos)
        ok = p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && ok;
    return ok;
}

}

// Programa e terminais ligados juntos numa pasta vazia: cada arquivo inteiro, o mesmo
// conteúdo de uma pasta feita por um processo só, nenhum provisório, CDSE.Mdb presente.
TEST_F(ProgramaTeste, CriacaoEmVariosProcessosAoMesmoTempoDaAPastaInteira)
{
    const QString modelo = pasta->path() + QStringLiteral("/um");
    ASSERT_TRUE(CriaEmProcessos(modelo, 1));
    const QStringList esperado = Conteudo(modelo);
    // If the model itself had files that don't open, a round with the same failures would compare
    // as equal, so the model is checked first.
    ASSERT_EQ(esperado.count(QStringLiteral("não abre")), 0);

    for (int rodada = 0; rodada < 25; ++rodada) {
        SCOPED_TRACE(rodada);
        const QString p = pasta->path() + QStringLiteral("/rodada%1").arg(rodada);
        // The number of processes cycles through 2, 3 and 4: round 0 uses 2, round 1 uses 3, round
        // 2 uses 4, round 3 uses 2 again. Each round has its own folder, so creation begins from
        // nothing.
        EXPECT_TRUE(CriaEmProcessos(p, 2 + rodada % 3));
        EXPECT_EQ(Conteudo(p), esperado);
        EXPECT_EQ(Provisorios(p), QStringList());
        // Points this process at the round's folder; the checks below and the extra creation run
        // would otherwise look at the fixture's folder.
        DefinePastaPrograma(p);
        for (const ArquivoDef &def : Esquema()) {
            EXPECT_EQ(ConfereArquivo(QLatin1String(def.nome)), EstadoArquivo::Bom) << def.nome;
            EXPECT_EQ(Modo(caminho(QLatin1String(def.nome))), 0600u) << def.nome;
        }
        // A partida seguinte não acha nada a dizer.
        EXPECT_EQ(MensagemArquivosCriados(CriaArquivosFaltantes()), QString());
    }
}

// Supplies a shop name of 1,000,000 letters and a support address of 100,000 characters after its
// prefix, written before the base SetUp so that the files are created from them.
class LojaComNomeEnorme : public ProgramaTeste {
protected:
    void SetUp() override
    {
        escreveInstalacao(QStringLiteral("[instalacao]\nnome_loja=") + QString(1000000, QLatin1Char('P'))
                          + QStringLiteral("\nsite_suporte=https://") + QString(100000, QLatin1Char('s'))
                          + QLatin1Char('\n'));
        ProgramaTeste::SetUp();
    }
};

// Um nome de 1 MB entra cortado no que a janela de venda e o cupom mostram: os arquivos
// criados continuam pequenos.
TEST_F(LojaComNomeEnorme, TextosCortadosNoQueOUsoMostra)
{
    // The limits are 40 for the name and 2048 for the address, applied when the configuration is
    // read, so the files created from it receive the short name.
    EXPECT_EQ(ConfiguracaoInstalacao().nomeLoja, QString(40, QLatin1Char('P')));
    EXPECT_EQ(ConfiguracaoInstalacao().siteSuporte.size(), 2048);
    Banco tike = AbreArquivo(Arquivo::Tike);
    EXPECT_EQ(tike.valor(QStringLiteral("SELECT A1 FROM TIKE"))->toString(), QString(40, QLatin1Char('P')));
    Banco c15 = AbreArquivo(Arquivo::C15);
    EXPECT_EQ(c15.valor(QStringLiteral("SELECT NOME FROM C15"))->toString(), QString(40, QLatin1Char('P')));
    // 16 * 1024 is 16384 bytes; the uncut name alone would exceed that many times over.
    for (const char *a : {Arquivo::Tike, Arquivo::C15})
        EXPECT_LT(QFileInfo(caminho(QLatin1String(a))).size(), 16 * 1024) << a;
}

// QString counts UTF-16 units and the emoji takes two, so the name has 39 + 2 = 41. A plain cut at
// 40 would keep the high surrogate without its partner; the expected result drops the whole
// character and leaves 39 letters.
class LojaComEmojiNoCorte : public ProgramaTeste {
protected:
    void SetUp() override
    {
        // 39 letras e um emoji: a metade alta dele cairia na 40ª posição.
        escreveInstalacao(QStringLiteral("[instalacao]\nnome_loja=") + QString(39, QLatin1Char('P'))
                          + QString::fromUtf8("\xF0\x9F\x8D\x9E") + QLatin1Char('\n'));
        ProgramaTeste::SetUp();
    }
};

// O nome cortado nunca guarda meio caractere: o que vai ao TIKE é UTF-8 válido.
TEST_F(LojaComEmojiNoCorte, NomeCortadoSemMetadeDeCaractere)
{
    EXPECT_EQ(ConfiguracaoInstalacao().nomeLoja, QString(39, QLatin1Char('P')));
    Banco tike = AbreArquivo(Arquivo::Tike);
    // Reads the name back from the database as well, since half a surrogate pair has no valid
    // UTF-8 form and would be altered on the way to the file.
    const QString guardado = tike.valor(QStringLiteral("SELECT A1 FROM TIKE"))->toString();
    EXPECT_EQ(guardado, QString(39, QLatin1Char('P')));
}
