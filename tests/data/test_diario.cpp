/*
 * Puts database files into awkward states and checks what a write through Banco then does and
 * reports. The state is prepared from outside, by a separate SqliteExterno connection or by
 * overwriting the bytes, and Banco then works on the file directly or as an attachment, with or
 * without a Transacao. The journal mode and row counts are read back from the file, and
 * MensagemNaoRealizada must name a file that is broken but give only the plain refusal for one
 * that is busy.
 */
#include "externo.h"
#include "fixture.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"

#include <QFile>

#include <functional>
#include <memory>

namespace {

const QString NaoRealizada = QStringLiteral("Operação não realizada.");

// The table name is spliced into the SQL because a placeholder can stand for a value, not for a
// name. The count comes back as text, so callers compare it with "1" and not with 1.
QString Quantos(const char *arquivo, const char *tabela)
{
    return SqliteExterno(arquivo).texto(QStringLiteral("SELECT count(*) FROM %1").arg(tabela).toUtf8().constData());
}

void Estraga(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    // Truncate drops the old bytes first, so an empty conteudo leaves a file of zero bytes.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

}

TEST_F(ProgramaTeste, Diario_ArquivoDeixadoEmWalVoltaAoDeleteAntesDaPrimeiraGravacao)
{
    // SQLite keeps WAL mode in the database file itself, so it outlasts this temporary connection
    // and is met by the next one that opens the file.
    ASSERT_EQ(SqliteExterno(Arquivo::Esto).texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    ASSERT_EQ(SqliteExterno(Arquivo::Caixa).texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    ASSERT_EQ(ModoDoDiario(Arquivo::Esto), QStringLiteral("wal"));
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1) VALUES ('1')")));
    }
    EXPECT_EQ(ModoDoDiario(Arquivo::Esto), QStringLiteral("delete"));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("esto.mdb-wal"))));

    // Numa transação, também o arquivo anexado.
    {
        Banco b = AbreArquivo(Arquivo::Total);
        ASSERT_TRUE(b.anexa(Arquivo::Caixa, "caixa"));
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO caixa.Cada (codigo) VALUES ('0000001')")));
        ASSERT_TRUE(t.confirma());
    }
    EXPECT_EQ(ModoDoDiario(Arquivo::Caixa), QStringLiteral("delete"));
    EXPECT_EQ(Quantos(Arquivo::Caixa, "Cada"), QStringLiteral("1"));
}

TEST_F(ProgramaTeste, Diario_ArquivoPresoEmWalPorOutraConexaoRecusaAGravacao)
{
    // This connection stays open to the end of the test: SQLite leaves WAL only with exclusive
    // access to the file, which a second live connection denies.
    SqliteExterno outra(Arquivo::Esto);
    ASSERT_EQ(outra.texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    ASSERT_EQ(outra.texto("SELECT count(*) FROM esto"), QStringLiteral("0"));

    Banco b = AbreArquivo(Arquivo::Esto);
    EXPECT_TRUE(b.valor(QStringLiteral("SELECT count(*) FROM esto")).has_value()) << "ler continua possível";
    EXPECT_FALSE(b.executa(QStringLiteral("INSERT INTO esto (A1) VALUES ('1')")));
    EXPECT_TRUE(b.bloqueado());
    EXPECT_EQ(MensagemNaoRealizada(), NaoRealizada);

    Banco t = AbreArquivo(Arquivo::Total);
    ASSERT_TRUE(t.anexa(Arquivo::Esto, "esto"));
    {
        Transacao tr(t);
        EXPECT_FALSE(tr.iniciada());
    }
    EXPECT_TRUE(t.bloqueado());
    EXPECT_EQ(MensagemNaoRealizada(), NaoRealizada);
    EXPECT_EQ(outra.texto("SELECT count(*) FROM esto"), QStringLiteral("0"));
    EXPECT_EQ(outra.texto("PRAGMA journal_mode"), QStringLiteral("wal"));
}

TEST_F(ProgramaTeste, Falha_ArquivoComProblemaENomeadoEOcupadoNao)
{
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QString esperada;
    };
    const QString esto = NaoRealizada + QStringLiteral("\nArquivo com problema: esto.mdb");
    // Declared outside the loop so that the exclusive lock taken in prepara still holds when the
    // UPDATE runs; the reset at the end of each round frees the file for the next.
    std::unique_ptr<SqliteExterno> trava;
    const QList<Caso> casos = {
        {"sem o arquivo", [&] { QFile::remove(caminho("esto.mdb")); }, esto},
        {"bytes que não são um banco", [&] { Estraga(caminho("esto.mdb"), QByteArray(4096, 'x')); }, esto},
        {"arquivo vazio, sem a tabela", [&] { Estraga(caminho("esto.mdb"), {}); }, esto},
        {"ocupado por outra gravação",
         [&] {
             trava = std::make_unique<SqliteExterno>(Arquivo::Esto);
             ASSERT_EQ(trava->texto("BEGIN EXCLUSIVE"), QString());
         },
         NaoRealizada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(caminho("esto.mdb"));
        CriaArquivosFaltantes();
        c.prepara();
        Banco b = AbreArquivo(Arquivo::Esto);
        EXPECT_FALSE(b.executa(QStringLiteral("UPDATE esto SET A8 = 'X'")));
        EXPECT_EQ(MensagemNaoRealizada(b.falha()), c.esperada);
        EXPECT_EQ(MensagemNaoRealizada(), c.esperada);
        b.fecha();
        trava.reset();
    }
}

TEST_F(ProgramaTeste, Falha_NumaTransacaoNomeiaOArquivoAnexadoComProblema)
{
    const QString vendas = NaoRealizada + QStringLiteral("\nArquivo com problema: Vendas.Mdb");
    for (const QByteArray &conteudo : {QByteArray(4096, 'x'), QByteArray()}) {
        SCOPED_TRACE(conteudo.size());
        Estraga(caminho("Vendas.Mdb"), conteudo);
        Banco b = AbreArquivo(Arquivo::Total);
        ASSERT_TRUE(b.anexa(Arquivo::Caixa, "caixa"));
        // The temporary Transacao lives until the end of the full expression, so the INSERT still
        // runs inside it. The chain stops at the first refusal; zero bytes are a valid empty
        // database to SQLite, so that case can get as far as the missing table.
        const bool gravou = b.anexa(Arquivo::Vendas, "vendas") && Transacao(b).iniciada()
            && b.executa(QStringLiteral("INSERT INTO vendas.cada (Codigo) VALUES ('1')"));
        EXPECT_FALSE(gravou);
        EXPECT_EQ(MensagemNaoRealizada(), vendas);
    }
}
