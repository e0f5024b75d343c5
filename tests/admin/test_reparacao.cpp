/*
 * Checks the repair of the data files in the program folder, first through ReparaArquivos and then
 * through the REPARA window that calls on it. Helpers build the starting states: free pages to
 * reclaim, a damaged page, a full disk, another connection holding a file, indexes out of step
 * with their table. The tests then compare the state reported for each file, the final message and
 * the bytes on disk. A recurring rule is that a file which could not be repaired stays byte for
 * byte as it was, while the remaining files are still handled.
 */
#include "disco_cheio.h"
#include "externo.h"
#include "fixture.h"

#include "admin/repara.h"
#include "admin/reparacao.h"
#include "data/copiareparo.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/pasta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// A file that can't be opened gives a marker text, so it does not compare equal to an empty file.
QByteArray Bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Maps name to bytes, so comparing two snapshots also reveals files that were added, removed or
// renamed, such as a temporary file left behind. Hidden files are not included.
QMap<QString, QByteArray> Conteudos(const QString &pasta)
{
    QMap<QString, QByteArray> m;
    for (const QString &n : QDir(pasta).entryList(QDir::Files))
        m[n] = Bytes(pasta + QLatin1Char('/') + n);
    return m;
}

// An unchanged inode proves the file was rewritten in place and not replaced by another under the
// same name. A failed stat gives 0.
ino_t Inode(const QString &caminho)
{
    struct stat s {};
    return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? s.st_ino : 0;
}

// Enche e esvazia cartao.mdb: o arquivo fica com páginas livres que a compactação devolve.
void DeixaPaginasLivres()
{
    Banco b = AbreArquivo(Arquivo::Cartao);
    // Inserts and deletes share one transaction: 300 rows of 500 characters take about 150,000
    // bytes, and on deletion SQLite keeps the emptied pages in the file for reuse, so it does not
    // shrink by itself.
    Transacao t(b);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(b.executa("INSERT INTO a1 (A1, A2) VALUES (?, ?)", {"0001", QString(500, QLatin1Char('x'))}));
    ASSERT_TRUE(b.executa("DELETE FROM a1"));
    ASSERT_TRUE(t.confirma());
}

// Um banco com uma tabela de várias páginas, gravado fora da camada de dados.
void CriaBanco(const QString &caminho, int linhas)
{
    {
        // The inner block destroys db and q before removeDatabase runs; Qt requires that no object
        // still uses the connection when its name is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("teste"));
        db.setDatabaseName(caminho);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE t (x TEXT)"));
        db.transaction();
        for (int i = 0; i < linhas; ++i) {
            q.prepare("INSERT INTO t (x) VALUES (?)");
            // Each row is one letter repeated 200 times, cycling through the alphabet: row 27 gets
            // 'b', as 27 % 26 = 1. With 200 rows that is some 40,000 bytes, enough for
            // EstragaPagina to have a page 3 to spoil.
            q.addBindValue(QString(200, QLatin1Char('a' + i % 26)));
            ASSERT_TRUE(q.exec());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("teste"));
}

// Estraga uma página do meio do arquivo.
void EstragaPagina(const QString &caminho, int pagina)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at 2 * 4096 = 8192. The size
    // must exceed 3 * 4096 = 12288, which means the spoiled page is not the last. Page 1, with the
    // header and the schema, stays whole for page 3.
    ASSERT_GT(f.size(), qint64(pagina) * 4096);
    f.seek(qint64(pagina - 1) * 4096);
    f.write(QByteArray(4096, '\xa5'));
}

QStringList Nomes(const QListWidget *lista)
{
    QStringList n;
    for (int i = 0; i < lista->count(); ++i)
        n << lista->item(i)->text();
    return n;
}

// Item views receive mouse events on their viewport, so the event goes there and not to the list.
// The point does not choose the file: the test that uses this sets the current item first, and
// that is the one expected to be repaired.
void DuploClique(REPARA &janela)
{
    QWidget *v = janela.File1->viewport();
    const QPoint p(5, 5);
    QMouseEvent e(QEvent::MouseButtonDblClick, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &e);
}

// Executa as instruções, em ordem, numa conexão nova do SQLite com o arquivo da pasta,
// ligando a cada uma os valores da sua linha.
void Executa(const char *arquivo, const QList<QPair<QByteArray, QVariantList>> &instrucoes)
{
    // Talks to SQLite directly, outside the program's data layer. Each call opens a new
    // connection, which reads the schema afresh; the index test depends on that. Without the
    // CREATE flag a missing file is an error and is not created.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(CaminhoNaPasta(QLatin1String(arquivo))).constData(), &db,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    for (const auto &[sql, valores] : instrucoes) {
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        for (int i = 0; i < valores.size(); ++i) {
            // texto dies at the end of this iteration, before the statement runs, so
            // SQLITE_TRANSIENT is needed to make SQLite keep its own copy. Parameters count from
            // 1, hence i + 1.
            const QByteArray texto = valores[i].toString().toUtf8();
            if (valores[i].typeId() == QMetaType::Int)
                sqlite3_bind_int(st, i + 1, valores[i].toInt());
            else
                sqlite3_bind_text(st, i + 1, texto.constData(), -1, SQLITE_TRANSIENT);
        }
        // SQLITE_DONE on the first step means that only statements returning no rows can be passed
        // in.
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sql.constData() << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

void ApagaArquivosDeDados()
{
    for (const QString &n : ArquivosDeDados())
        QFile::remove(CaminhoNaPasta(n));
}

}

TEST(Reparo, PerguntaPeloNumeroDeArquivos)
{
    EXPECT_EQ(PerguntaReparo(1), "Deseja reparar o Banco de Dado existente?");
    EXPECT_EQ(PerguntaReparo(2), "Deseja reparar os 2 Bancos de Dados existentes?");
    EXPECT_EQ(PerguntaReparo(10), "Deseja reparar os 10 Bancos de Dados existentes?");
}

TEST(Reparo, NomesPuladosEmQualquerCaixa)
{
    // The whole name has to match, with case ignored: an extra letter before or after, or a
    // further extension, makes it an ordinary file.
    const QList<QPair<QString, bool>> casos = {
        {"CDSE.MDB", true},       {"CDSE.Mdb", true},   {"cdse.mdb", true},   {"NATU.MDB", true},
        {"Natu.mdb", true},       {"CDSE.MDB.bak", false}, {"CDSEX.MDB", false}, {"XNATU.MDB", false},
        {"Caixa.Mdb", false},
    };
    for (const auto &[nome, pulado] : casos)
        EXPECT_EQ(NomePuladoNoReparo(nome), pulado) << nome.toStdString();
}

TEST_F(ProgramaTeste, Reparo_ListaOsMdbDaPastaEmQualquerCaixa)
{
    QFile(caminho("Extra.MDB")).open(QIODevice::WriteOnly);
    QFile(caminho("notas.txt")).open(QIODevice::WriteOnly);
    QFile(caminho(".oculto.Mdb")).open(QIODevice::WriteOnly);
    QFile(caminho("cartao.mdb-journal")).open(QIODevice::WriteOnly);

    const QStringList nomes = ArquivosDeDados();

    EXPECT_TRUE(nomes.contains("Extra.MDB"));
    EXPECT_TRUE(nomes.contains("Caixa.Mdb"));
    EXPECT_TRUE(nomes.contains("esto.mdb"));
    EXPECT_FALSE(nomes.contains("notas.txt"));
    EXPECT_FALSE(nomes.contains(".oculto.Mdb"));
    EXPECT_FALSE(nomes.contains("cartao.mdb-journal"));
    EXPECT_LT(nomes.indexOf("BARRA.Mdb"), nomes.indexOf("cada.mdb"));   // ordem de nome, sem caixa
}

TEST_F(ProgramaTeste, Reparo_CompactaCadaArquivoNoLugarMenosOsPulados)
{
    DeixaPaginasLivres();
    CriaBanco(caminho("natu.MDB"), 10);
    const QStringList nomes = ArquivosDeDados();
    const auto antes = Conteudos(pasta->path());
    const ino_t inode = Inode(caminho("cartao.mdb"));

    const ResultadoReparo r = ReparaArquivos(nomes);

    // The expected list is the input without the two skipped names, in the same order, so this
    // also checks that results keep the order of the request. Skipped files do not spoil
    // tudoCerto.
    QStringList trabalhados = nomes;
    trabalhados.removeAll("CDSE.Mdb");
    trabalhados.removeAll("natu.MDB");
    EXPECT_TRUE(r.tudoCerto());
    EXPECT_EQ(r.nomes(EstadoReparo::Reparado), trabalhados);
    EXPECT_EQ(Bytes(caminho("CDSE.Mdb")), antes["CDSE.Mdb"]);
    EXPECT_EQ(Bytes(caminho("natu.MDB")), antes["natu.MDB"]);
    EXPECT_LT(QFileInfo(caminho("cartao.mdb")).size(), antes["cartao.mdb"].size());
    EXPECT_EQ(Inode(caminho("cartao.mdb")), inode);
    EXPECT_EQ(ArquivosDeDados(), nomes);   // os nomes ficam como estavam, "Caixa.Mdb" inclusive
    EXPECT_EQ(MensagemReparo(r, "Operação realizada com sucesso."), "Operação realizada com sucesso.");
}

TEST_F(ProgramaTeste, Reparo_ArquivoAbertoPorOutraConexaoGuardaSuasLinhas)
{
    // This connection is open but has no transaction in progress, which must not stop the repair.
    Banco terminal = AbreArquivo(Arquivo::Cartao);
    for (const char *item : {"PAO", "LEITE"})
        ASSERT_TRUE(terminal.executa("INSERT INTO a1 (A1, A2) VALUES (?, ?)", {"0001", item}));

    const ResultadoReparo r = ReparaArquivos({"cartao.mdb"});

    EXPECT_TRUE(r.tudoCerto());
    // A conexão que ficou aberta continua gravando no arquivo que o programa lê.
    ASSERT_TRUE(terminal.executa("INSERT INTO a1 (A1, A2) VALUES (?, ?)", {"0001", "CAFE"}));
    terminal.fecha();
    Banco depois = AbreArquivo(Arquivo::Cartao);
    // Two rows from before plus one written after the repair make 3. Had the repair swapped the
    // file for a new one, CAFE would have gone to the old file and the count would be 2.
    EXPECT_EQ(depois.valor("SELECT count(*) FROM a1")->toInt(), 3);
}

TEST_F(ProgramaTeste, Reparo_ArquivoEmWalVoltaAoDeleteESoFicaComoEstavaSePresoPorOutro)
{
    // The temporary connection closes at the end of this statement, but WAL mode is recorded in
    // the file itself, so cartao.mdb stays in WAL with nobody holding it.
    ASSERT_EQ(SqliteExterno(Arquivo::Cartao).texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    SqliteExterno outro(Arquivo::Cartao1);
    ASSERT_EQ(outro.texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    // Reading a table makes this connection really use the WAL file. SQLite can leave WAL mode
    // only when no other connection is using the database, so cartao1.mdb cannot be switched while
    // outro lives and is reported as in use.
    ASSERT_EQ(outro.texto("SELECT count(*) FROM a1"), QStringLiteral("0"));

    const ResultadoReparo r = ReparaArquivos({"cartao.mdb", "cartao1.mdb"});

    EXPECT_EQ(r.nomes(EstadoReparo::Reparado), QStringList{"cartao.mdb"});
    EXPECT_EQ(r.nomes(EstadoReparo::EmUso), QStringList{"cartao1.mdb"});
    EXPECT_EQ(ModoDoDiario(Arquivo::Cartao), QStringLiteral("delete"));
    EXPECT_EQ(outro.texto("PRAGMA journal_mode"), QStringLiteral("wal"));
}

TEST_F(ProgramaTeste, Reparo_ArquivoEmUsoFicaComoEstavaEOsSeguintesSeguem)
{
    DeixaPaginasLivres();
    Banco terminal = AbreArquivo(Arquivo::Cartao1);
    // The open transaction is what makes cartao1.mdb count as in use, unlike the idle connection
    // tested earlier. That file comes first in the request, so the smaller cartao.mdb shows that
    // the run went on after it.
    Transacao gravando(terminal);
    ASSERT_TRUE(gravando.iniciada());
    const QByteArray antes = Bytes(caminho("cartao1.mdb"));
    const qint64 tamanhoCartao = QFileInfo(caminho("cartao.mdb")).size();

    const ResultadoReparo r = ReparaArquivos({"cartao1.mdb", "cartao.mdb"});

    EXPECT_EQ(r.nomes(EstadoReparo::EmUso), QStringList{"cartao1.mdb"});
    EXPECT_EQ(r.nomes(EstadoReparo::Reparado), QStringList{"cartao.mdb"});
    EXPECT_EQ(Bytes(caminho("cartao1.mdb")), antes);
    EXPECT_LT(QFileInfo(caminho("cartao.mdb")).size(), tamanhoCartao);
    EXPECT_EQ(MensagemReparo(r, "Operação realizada com sucesso."),
              "Reparados: cartao.mdb.\r\nEm uso por outro programa, ficaram como estavam: cartao1.mdb.");
    EXPECT_TRUE(gravando.confirma());
}

TEST_F(ProgramaTeste, Reparo_ArquivoDanificadoEhRelatadoENaoSubstituido)
{
    CriaBanco(caminho("Danado.Mdb"), 200);
    EstragaPagina(caminho("Danado.Mdb"), 3);
    const QByteArray estragado = Bytes(caminho("Danado.Mdb"));

    const ResultadoReparo r = ReparaArquivos({"Danado.Mdb", "esto.mdb"});

    EXPECT_EQ(r.nomes(EstadoReparo::Danificado), QStringList{"Danado.Mdb"});
    EXPECT_EQ(r.nomes(EstadoReparo::Reparado), QStringList{"esto.mdb"});
    EXPECT_EQ(Bytes(caminho("Danado.Mdb")), estragado);
    EXPECT_EQ(MensagemReparo(r, "Operação realizada com sucesso."),
              "Reparados: esto.mdb.\r\nDanificados, ficaram como estavam: Danado.Mdb.\r\n"
              "Um arquivo danificado pode ser restaurado da sua cópia na pasta de backup (\"Backup dd.mm.yyyy\"), "
              "com o programa fechado.");
}

TEST_F(ProgramaTeste, Reparo_TmpxNaPastaNaoDeixaCompactarNada)
{
    for (const QString tmpx : {"TMPX.Mdb", "tmpx.MDB"}) {
        SCOPED_TRACE(tmpx.toStdString());
        DeixaPaginasLivres();
        QFile(caminho(tmpx)).open(QIODevice::WriteOnly);
        // Taken after the TMPX file is created, so the comparison covers that file as well: it
        // must be neither used nor removed. An empty file is enough, since its presence alone
        // blocks the compaction.
        const auto antes = Conteudos(pasta->path());

        const ResultadoReparo r = ReparaArquivos(ArquivosDeDados());

        EXPECT_EQ(Conteudos(pasta->path()), antes);
        EXPECT_TRUE(r.nomes(EstadoReparo::Reparado).isEmpty());
        EXPECT_TRUE(r.nomes(EstadoReparo::NaoCompactado).contains("cartao.mdb"));
        EXPECT_TRUE(MensagemReparo(r, "Operação realizada com sucesso.")
                        .startsWith("Não compactados, pois há um TMPX.Mdb na pasta do programa: "));
        QFile::remove(caminho(tmpx));
    }
}

// Numa pasta cheia até o último byte nada se compacta, mas cada arquivo passa na
// verificação: nenhum é dado como não reparado nem mandado ao backup, e o disco cheio é
// dito como o backup o diz. Liberado o espaço, a rodada seguinte compacta.
TEST_F(ProgramaTeste, Reparo_DiscoCheioNaoDaArquivoSaoComoNaoReparado)
{
    DeixaPaginasLivres();
    const qint64 tamanhoCartao = QFileInfo(caminho("cartao.mdb")).size();
    const auto antes = Conteudos(pasta->path());
    QStringList saos;
    for (const QString &n : ArquivosDeDados())
        if (!NomePuladoNoReparo(n))
            saos << n;
    // Guards the comparison below: with a nearly empty folder the expected list would prove
    // little.
    ASSERT_GT(saos.size(), 20);

    ResultadoReparo r;
    {
        // The full disk lasts as long as this object. The block ends it before the second run,
        // which needs the space to compact.
        DiscoCheio cheio;
        ASSERT_TRUE(cheio.instalado());
        r = ReparaArquivos(ArquivosDeDados());
    }

    EXPECT_EQ(Conteudos(pasta->path()), antes);
    EXPECT_EQ(r.nomes(EstadoReparo::SemEspaco), saos);
    EXPECT_EQ(MensagemReparo(r, "Operação realizada com sucesso."),
              "Sem defeito, mas não compactados: " + saos.join(", ")
                  + ".\r\nO disco está cheio: libere espaço e tente de novo.");

    EXPECT_TRUE(ReparaArquivos(ArquivosDeDados()).tudoCerto());
    EXPECT_LT(QFileInfo(caminho("cartao.mdb")).size(), tamanhoCartao);
}

TEST_F(ProgramaTeste, Reparo_ArquivoQueSumiuNaoEhCriado)
{
    // Opening a missing file normally makes SQLite create it, so a failed result alone would not
    // be enough: the folder is checked too.
    const ResultadoReparo r = ReparaArquivos({"Sumiu.Mdb"});

    EXPECT_EQ(r.nomes(EstadoReparo::Falhou), QStringList{"Sumiu.Mdb"});
    EXPECT_FALSE(QFile::exists(caminho("Sumiu.Mdb")));
}

TEST_F(ProgramaTeste, REPARA_SemArquivoDeDadosNaoPergunta)
{
    ApagaArquivosDeDados();
    REPARA janela;

    janela.Command3->click();

    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(janela.A2->text(), "");
}

TEST_F(ProgramaTeste, REPARA_RespostaNaoNaoMudaNada)
{
    REPARA janela;
    janela.List1->addItem("da rodada anterior");
    janela.A2->setText("01/03/2024");
    const auto antes = Conteudos(pasta->path());
    caixas.responderNao();

    janela.Command3->click();

    ASSERT_EQ(caixas.caixas.size(), 1);
    // The number asked about counts all listed data files, including those the run will skip.
    EXPECT_EQ(caixas.caixas[0].texto,
              QString("Deseja reparar os %1 Bancos de Dados existentes?").arg(ArquivosDeDados().size()));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(Nomes(janela.List1), QStringList{"da rodada anterior"});
    EXPECT_EQ(janela.A2->text(), "01/03/2024");
    EXPECT_EQ(Conteudos(pasta->path()), antes);
}

TEST_F(ProgramaTeste, REPARA_SoOsPuladosEsvaziaAListaEMantemAData)
{
    ApagaArquivosDeDados();
    CriaBanco(caminho("CDSE.MDB"), 1);
    CriaBanco(caminho("natu.mdb"), 1);
    REPARA janela;
    janela.List1->addItem("da rodada anterior");
    janela.A2->setText("01/03/2024");
    caixas.responderSim();

    janela.Command3->click();

    EXPECT_EQ(caixas.textos(),
              (QStringList{"Deseja reparar os 2 Bancos de Dados existentes?", "Operação realizada com sucesso."}));
    EXPECT_EQ(caixas.caixas[1].icone, Mensagens::Icone::Informacao);
    // A confirmed run empties the list even when nothing is repaired, while the date is left
    // alone. Skipped files count towards the 2 in the question and do not prevent the success
    // message.
    EXPECT_TRUE(Nomes(janela.List1).isEmpty());
    EXPECT_EQ(janela.A2->text(), "01/03/2024");
}

TEST_F(ProgramaTeste, REPARA_RodadaListaOsReparadosEAProximaManutencao)
{
    ApagaArquivosDeDados();
    CriaBanco(caminho("Caixa.Mdb"), 1);
    CriaBanco(caminho("CDSE.Mdb"), 1);
    CriaBanco(caminho("Danado.Mdb"), 200);
    EstragaPagina(caminho("Danado.Mdb"), 3);
    REPARA janela;
    EXPECT_EQ(Nomes(janela.File1), (QStringList{"Caixa.Mdb", "CDSE.Mdb", "Danado.Mdb"}));
    caixas.responderSim();

    janela.Command3->click();

    // Of the 3 files asked about, one is repaired, one is damaged and CDSE.Mdb is skipped without
    // a mention. One repaired file is enough to move the date, but the damaged one turns the icon
    // into an exclamation.
    EXPECT_EQ(caixas.caixas[0].texto, "Deseja reparar os 3 Bancos de Dados existentes?");
    EXPECT_EQ(caixas.caixas[1].texto, "Reparados: Caixa.Mdb.\r\nDanificados, ficaram como estavam: Danado.Mdb.\r\n"
                                      "Um arquivo danificado pode ser restaurado da sua cópia na pasta de backup "
                                      "(\"Backup dd.mm.yyyy\"), com o programa fechado.");
    EXPECT_EQ(caixas.caixas[1].icone, Mensagens::Icone::Exclamacao);
    EXPECT_EQ(Nomes(janela.List1), QStringList{"Caixa.Mdb"});
    EXPECT_EQ(janela.A2->text(), "15/03/2024");
}

TEST_F(ProgramaTeste, REPARA_DuploCliqueReparaOEscolhidoSemPularNome)
{
    REPARA janela;
    janela.File1->clearSelection();
    janela.File1->setCurrentItem(nullptr);

    DuploClique(janela);

    EXPECT_EQ(caixas.textos(), QStringList{"Selecione o Banco de dados a ser reparado."});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Informacao);
    EXPECT_EQ(janela.A2->text(), "");

    janela.File1->setCurrentItem(janela.File1->findItems("CDSE.Mdb", Qt::MatchExactly).value(0));
    const QByteArray antes = Bytes(caminho("CDSE.Mdb"));
    // Both obstacles of the full run are present here, a skipped name and a TMPX.Mdb in the
    // folder. Neither applies to a file chosen by double click.
    QFile(caminho("TMPX.Mdb")).open(QIODevice::WriteOnly);

    DuploClique(janela);

    EXPECT_EQ(caixas.textos().value(1), "Banco de Dados reparado com sucesso.");
    EXPECT_EQ(caixas.caixas.value(1).icone, Mensagens::Icone::Informacao);
    EXPECT_EQ(Nomes(janela.List1), QStringList{"CDSE.Mdb"});
    EXPECT_EQ(janela.A2->text(), "15/03/2024");
    EXPECT_NE(Bytes(caminho("CDSE.Mdb")), antes);   // compactado: o contador de mudanças do arquivo anda
}

TEST_F(ProgramaTeste, REPARA_EscVoltaSemPerguntar)
{
    REPARA janela;
    janela.show();

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&janela, &esc);

    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowCloseButtonHint);
}

// Um defeito só nos índices de Caixa.Mdb: outra ferramenta gravou com os índices fora do
// esquema, que depois voltaram (linhas que faltam nos índices, ou entradas de linhas que
// não existem mais). O reparo os refaz no lugar: o arquivo passa a verificação, com as
// mesmas linhas e as mesmas somas, lidas pela tabela e pelos índices.
TEST_F(ProgramaTeste, Reparo_DefeitoSoNosIndicesEhRefeitoComTodasAsLinhas)
{
    // Each round starts from 300 rows. The first case adds a reversal for each one, coded '9' plus
    // six digits so that it can't collide with codes 0000001 to 0000300, giving 600 rows. The
    // second deletes every third row and leaves 200.
    const QList<QPair<const char *, QByteArray>> casos = {
        {"linhas que faltam nos índices",
         "INSERT INTO Cada (codigo, A1, A2, A5) SELECT printf('9%06d', rowid), A1, 'ESTORNO', -A5 FROM Cada"},
        {"entradas de linhas apagadas", "DELETE FROM Cada WHERE rowid % 3 = 0"},
    };
    for (const auto &[nome, gravacao] : casos) {
        SCOPED_TRACE(nome);
        Executa(Arquivo::Caixa, {{"DELETE FROM Cada", {}}});
        {
            Banco b = AbreArquivo(Arquivo::Caixa);
            Transacao t(b);
            for (int i = 1; i <= 300; ++i)
                ASSERT_TRUE(b.executa("INSERT INTO Cada (codigo, A1, A2, A5) VALUES (?, ?, ?, ?)",
                                      {QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), "2024-03-05", "VENDA",
                                       i * 12500}));
            ASSERT_TRUE(t.confirma());
        }
        QList<QVariantList> indices;
        {
            Banco b = AbreArquivo(Arquivo::Caixa);
            auto q = b.consulta("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master WHERE type = 'index'");
            ASSERT_TRUE(q);
            // The root page is converted to an integer because Executa chooses the binding by
            // type, and SQLite needs a number there to find the index tree again.
            while (q->next())
                indices.append({q->value(0), q->value(1), q->value(2), q->value(3).toInt(), q->value(4)});
        }
        ASSERT_FALSE(indices.isEmpty());
        // This removes only the index entries from the schema; their pages stay in the file. The
        // next call opens a new connection that knows of no indexes, so its write changes the
        // table and leaves the old trees behind.
        Executa(Arquivo::Caixa, {{"PRAGMA writable_schema = ON", {}}, {"DELETE FROM sqlite_master WHERE type = 'index'", {}}});
        Executa(Arquivo::Caixa, {{gravacao, {}}});
        // writable_schema belongs to the connection and has to be switched on again. Restoring the
        // saved entries, root pages included, brings back the stale indexes.
        QList<QPair<QByteArray, QVariantList>> volta = {{"PRAGMA writable_schema = ON", {}}};
        for (const QVariantList &i : indices)
            volta.append({"INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES (?, ?, ?, ?, ?)", i});
        Executa(Arquivo::Caixa, volta);
        const auto linhasESomas = [] {
            Banco b = AbreArquivo(Arquivo::Caixa);
            QStringList l;
            // NOT INDEXED forces a read of the table itself, while the last two queries can use
            // the indexes on A1 and codigo. The result is one line per row, then the table's count
            // and sum, then the two lines that may come from indexes.
            for (const char *sql : {"SELECT codigo || ' ' || A5 FROM Cada NOT INDEXED ORDER BY rowid",
                                    "SELECT count(*) || ' ' || sum(A5) FROM Cada NOT INDEXED",
                                    "SELECT count(*) || ' ' || sum(A5) FROM Cada WHERE A1 = '2024-03-05'",
                                    "SELECT count(*) FROM Cada WHERE codigo >= ''"}) {
                auto q = b.consulta(sql);
                while (q && q->next())
                    l << q->value(0).toString();
            }
            return l;
        };
        const QStringList antes = linhasESomas();
        ASSERT_EQ(VerificaArquivoDeDados(Arquivo::Caixa), SituacaoArquivoDados::Danificado);

        const ResultadoReparo r = ReparaArquivos({Arquivo::Caixa});

        EXPECT_EQ(r.nomes(EstadoReparo::Reparado), QStringList{Arquivo::Caixa});
        EXPECT_EQ(VerificaArquivoDeDados(Arquivo::Caixa), SituacaoArquivoDados::Ok);
        const QStringList depois = linhasESomas();
        // The last two lines are left out because before the repair the stale indexes could give
        // other numbers. What was read from the table must match exactly.
        EXPECT_EQ(depois.mid(0, depois.size() - 2), antes.mid(0, antes.size() - 2));
        // Pelos índices refeitos, as mesmas contas que pela tabela.
        EXPECT_EQ(depois.value(depois.size() - 2), depois.value(depois.size() - 3));
        // The last line is a bare count, so only the part before the space is taken from the
        // table's total: 600 in the first case, 200 in the second.
        EXPECT_EQ(depois.last(), depois.value(depois.size() - 3).section(' ', 0, 0));
    }
}
