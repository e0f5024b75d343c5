/*
 * Tests the daily backup of the program folder: RealizaBackup, which makes the copy, and the AUTO
 * window, which runs it on a click and reports the result. The fixture supplies a temporary
 * program folder, a clock fixed on 5 March 2024, scripted message boxes and a launcher that
 * records what would be opened. Tests plant files, damage, links, a second process or a failing
 * SQLite layer, run the backup and compare folders by bytes or by SQL. The rule behind most of
 * them is that the day's folder is replaced whole or left as it was, with no hidden work folder
 * behind.
 */
#include "fixture.h"

#include "admin/auto.h"
#include "admin/backup.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/relogio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <map>
#include <thread>

#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Keeps the nine permission bits. A file that cannot be examined gives 0, which differs from the
// 0600 and 0400 the tests expect.
unsigned Modo(const QString &caminho)
{
    struct stat st {};
    return stat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

QByteArray Bytes(const QString &caminho)
{
    QFile f(caminho);
    // The marker keeps a missing file distinct from an empty one when contents are compared.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Returns void because ASSERT_TRUE leaves the function with a bare return. A failure here ends
// this helper, not the test that called it.
void Escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList Arquivos(const QString &pasta, QDir::Filters extra = {})
{
    // Sorted by name so that lists compare directly. Hidden files are left out unless the caller
    // passes QDir::Hidden.
    return QDir(pasta).entryList(QDir::Files | extra, QDir::Name);
}

// Pastas que sobraram na pasta do programa, ocultas inclusive.
QStringList Pastas(const QString &pasta)
{
    // Hidden folders are included because the backup builds its copy in one; a leftover would show
    // up here.
    return QDir(pasta).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Abre uma cópia fora da pasta do programa e devolve a primeira coluna de cada linha.
QStringList Linhas(const QString &caminho, const QString &sql)
{
    QStringList linhas;
    {
        // The connection has its own name so that it does not replace the default one. The inner
        // block destroys the query and the handle first, since Qt wants no user of a connection
        // left when removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
        db.setDatabaseName(caminho);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql))
                while (q.next())
                    linhas << q.value(0).toString();
            else
                linhas << QStringLiteral("<erro>");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copia"));
    return linhas;
}

// Nome e conteúdo de cada arquivo da pasta.
QMap<QString, QByteArray> Conteudos(const QString &pasta)
{
    // Maps name to bytes, so one comparison catches files that were added, removed or changed.
    QMap<QString, QByteArray> m;
    for (const QString &n : Arquivos(pasta, QDir::Hidden))
        m[n] = Bytes(pasta + QLatin1Char('/') + n);
    return m;
}

// Um disco sem espaço para as cópias: toda gravação de um arquivo de dados dentro de uma
// pasta oculta do backup falha como o SQLite a vê num disco cheio.
sqlite3_vfs *vfsReal = nullptr;
// Global because SQLite keeps the pointer from registration until it is unregistered.
sqlite3_vfs vfsCheio;
// Open files point into these tables, so their addresses must not move; std::map keeps its nodes
// in place as it grows. The key is the original table because a VFS may use more than one.
std::map<const sqlite3_io_methods *, sqlite3_io_methods> metodosCheios;

int InstalaDiscoCheio()
{
    // Taken before registration. Afterwards the default would be vfsCheio itself, and xOpen would
    // call itself without end.
    vfsReal = sqlite3_vfs_find(nullptr);
    vfsCheio = *vfsReal;
    vfsCheio.zName = "cheio";
    // These lambdas capture nothing, which lets them become plain C function pointers; that is why
    // the state they use is global.
    vfsCheio.xOpen = [](sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida) {
        const int rc = vfsReal->xOpen(vfsReal, nome, f, flags, saida);
        // Temporary files may have no name, hence the null test. The text matches paths inside a
        // hidden work folder, so the program's own data files go on being written normally.
        if (rc == SQLITE_OK && f->pMethods && nome && std::strstr(nome, "/.Backup ")) {
            sqlite3_io_methods &m = metodosCheios[f->pMethods];
            m = *f->pMethods;
            // Only writing is replaced; reading, locking and closing still go to the real methods
            // copied on the line before.
            m.xWrite = [](sqlite3_file *, const void *, int, sqlite3_int64) { return SQLITE_FULL; };
            f->pMethods = &m;
        }
        return rc;
    };
    // The 1 makes it the default VFS, so the backup picks it up without naming it. It applies to
    // the whole process until it is unregistered.
    return sqlite3_vfs_register(&vfsCheio, 1);
}

const QString Sucesso = QStringLiteral(
    "Operação realizada com sucesso.\r\n"
    "Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do backup em um,\r\n"
    "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o computador.");

}

TEST(Backup, NomesQueFicamFora)
{
    // DT.MDB and DT.ldb match as whole names in any case, so XDT.MDB and DT.MDB.old are copied.
    // Journal names match by their ending, so journal.txt is copied as well. The -mj form is
    // SQLite's super-journal, which ties together a transaction over several files.
    const QList<QPair<QString, bool>> casos = {
        {"DT.MDB", true},          {"dt.Mdb", true},           {"DT.ldb", true},
        {"dt.LDB", true},          {"DT.MDB.old", false},      {"XDT.MDB", false},
        {"orvik.lock", true},      {"cartao.mdb-journal", true}, {"esto.mdb-wal", true},
        {"esto.mdb-shm", true},    {"Caixa.Mdb-mj1A2B3C9D4", true}, {"journal.txt", false},
        {"R5.rpt", false},         {"backup.Mdb", false},
    };
    for (const auto &[nome, fora] : casos)
        EXPECT_EQ(FicaForaDoBackup(nome), fora) << nome.toStdString();
}

TEST(Backup, NomeDaPastaDoDia)
{
    // Day and month keep two digits: 5 March gives 05.03, not 5.3.
    EXPECT_EQ(NomePastaBackup(QDate(2024, 3, 5)), "Backup 05.03.2024");
    EXPECT_EQ(NomePastaBackup(QDate(2025, 12, 31)), "Backup 31.12.2025");
}

TEST_F(ProgramaTeste, Backup_CopiaSoOPrimeiroNivelMenosOsNomesDeFora)
{
    // The length is given because the text holds a zero byte, where a plain conversion would stop
    // after 6 bytes. The 20 are 6 + 1 + 3 + 2 + 6 + 1 = 19 plus the literal's own final zero.
    const QByteArray modelo("modelo\0com\r\nbytes \xff", 20);
    Escreve(caminho("R5.rpt"), modelo);
    Escreve(caminho("DT.ldb"), "trava antiga");
    Escreve(caminho("orvik.lock"), "1234");
    Escreve(caminho("cartao.mdb-journal"), "diario");
    Escreve(caminho(".oculto"), "oculto");
    QDir(pasta->path()).mkdir(QStringLiteral("modelos"));
    Escreve(caminho("modelos/R6.rpt"), "sub");
    QDir(pasta->path()).mkdir(QStringLiteral("Backup 04.03.2024"));
    Escreve(caminho("Backup 04.03.2024/esto.mdb"), "ontem");
    // Uma ligação não é arquivo da pasta: nem se conta nem se copia o que ela aponta.
    QTemporaryDir fora;
    Escreve(fora.path() + "/segredo.txt", "de fora");
    ASSERT_EQ(symlink(QFile::encodeName(fora.path() + "/segredo.txt").constData(),
                      QFile::encodeName(caminho("atalho.txt")).constData()),
              0);
    // Taken before the backup, without links and without hidden files, so .oculto is not in the
    // list either.
    const QStringList listados = Arquivos(pasta->path(), QDir::NoSymLinks);
    ASSERT_FALSE(listados.contains("atalho.txt"));

    const ResultadoBackup r = RealizaBackup(Relogio::hoje());

    ASSERT_TRUE(r.realizado());
    EXPECT_EQ(r.pasta, caminho("Backup 05.03.2024"));
    // The count covers the visible files found, including the four names that are kept out, so it
    // is larger than the number of files copied.
    EXPECT_EQ(r.arquivos, listados.size());
    QStringList esperados;
    for (const QString &n : listados)
        if (n != "dt.Mdb" && n != "DT.ldb" && n != "orvik.lock" && n != "cartao.mdb-journal")
            esperados << n;
    // Listing with hidden files on shows that .oculto was left out, since esperados does not
    // contain it.
    EXPECT_EQ(Arquivos(r.pasta, QDir::Hidden), esperados);
    EXPECT_TRUE(Pastas(r.pasta).isEmpty());
    EXPECT_EQ(Bytes(r.pasta + "/R5.rpt"), modelo);
    EXPECT_EQ(Bytes(r.pasta + "/site.txt"), Bytes(caminho("site.txt")));
    EXPECT_EQ(Linhas(r.pasta + "/backup.Mdb", "SELECT data FROM a1"), QStringList{"2024-03-12"});
    EXPECT_EQ(Pastas(pasta->path()), (QStringList{"Backup 04.03.2024", "Backup 05.03.2024", "modelos"}));
}

TEST_F(ProgramaTeste, Backup_SegundaVezNoDiaTrocaACopia)
{
    const QString dia = RealizaBackup(Relogio::hoje()).pasta;
    // This file exists only in the earlier copy. Merging the new copy into the old folder would
    // keep it; replacing the folder removes it.
    Escreve(dia + "/sobra.txt", "da primeira vez");
    Escreve(caminho("novo.txt"), "novo");

    const ResultadoBackup r = RealizaBackup(Relogio::hoje());

    ASSERT_TRUE(r.realizado());
    EXPECT_EQ(r.pasta, dia);
    EXPECT_FALSE(QFile::exists(dia + "/sobra.txt"));
    EXPECT_EQ(Bytes(dia + "/novo.txt"), "novo");
    EXPECT_EQ(Pastas(pasta->path()), QStringList{"Backup 05.03.2024"});
}

// A cópia nova toma o lugar da do dia de uma vez: em nenhum momento a pasta do dia falta
// (quem a procura, ou uma parada no meio da troca, nunca a acha sumida).
TEST_F(ProgramaTeste, Backup_TrocaDaPastaDoDiaNuncaADeixaFaltar)
{
    // The first backup makes the folder exist before the watch starts, so an absence counted later
    // can only come from a swap.
    const QByteArray dia = QFile::encodeName(RealizaBackup(Relogio::hoje()).pasta);
    std::atomic<bool> copiando{true};
    std::atomic<int> faltou{0};
    std::thread vigia([&] {
        struct stat st;
        // Polls without pause to catch even a short gap, such as the one left by deleting the old
        // folder and then renaming the new one.
        while (copiando.load())
            if (stat(dia.constData(), &st) != 0)
                ++faltou;
    });
    int realizados = 0;
    for (int i = 0; i < 10; ++i)
        realizados += RealizaBackup(Relogio::hoje()).realizado();
    copiando = false;
    vigia.join();
    EXPECT_EQ(realizados, 10);
    EXPECT_EQ(faltou.load(), 0);
    EXPECT_EQ(Pastas(pasta->path()), QStringList{"Backup 05.03.2024"});
}

TEST_F(ProgramaTeste, Backup_GravacaoEmAndamentoCopiaOConfirmado)
{
    Banco terminal = AbreArquivo(Arquivo::Cartao);
    for (const char *item : {"PAO", "LEITE", "CAFE"})
        ASSERT_TRUE(terminal.executa("INSERT INTO a1 (A1, A2) VALUES (?, ?)", {"0001", item}));
    // Three items are confirmed and BOLO stays inside an open transaction, so a correct copy has
    // exactly the first three.
    Transacao gravando(terminal);
    ASSERT_TRUE(gravando.iniciada());
    ASSERT_TRUE(terminal.executa("INSERT INTO a1 (A1, A2) VALUES (?, ?)", {"0001", "BOLO"}));
    // The journal on disk shows that the write is really under way when the backup starts.
    ASSERT_TRUE(QFile::exists(caminho("cartao.mdb-journal")));

    const ResultadoBackup r = RealizaBackup(Relogio::hoje());

    ASSERT_TRUE(r.realizado()) << MensagemBackup(r).toStdString();
    // A journal copied next to the data could be replayed on the copy when it is opened, so it
    // must stay behind.
    EXPECT_FALSE(QFile::exists(r.pasta + "/cartao.mdb-journal"));
    EXPECT_EQ(Linhas(r.pasta + "/cartao.mdb", "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(Linhas(r.pasta + "/cartao.mdb", "SELECT A2 FROM a1 ORDER BY rowid"),
              (QStringList{"PAO", "LEITE", "CAFE"}));
    // A cópia não segurou o terminal: a gravação dele termina.
    EXPECT_TRUE(gravando.confirma());
}

TEST_F(ProgramaTeste, Backup_ArquivoQueNaoSeCopiaMantemACopiaAnterior)
{
    const QString dia = RealizaBackup(Relogio::hoje()).pasta;
    // A mark found only in the earlier copy shows later whether that folder was kept or rebuilt.
    Escreve(dia + "/marca.txt", "cópia anterior");
    // The 16 bytes are the signature of an SQLite file, final zero included; with 4080 bytes of
    // filler they make 4096. The file passes for a database by its start but cannot be read as
    // one.
    QByteArray danificado("SQLite format 3\0", 16);
    danificado.append(4080, '\xee');
    Escreve(caminho("Ruim.Mdb"), danificado);

    const ResultadoBackup r = RealizaBackup(Relogio::hoje());

    EXPECT_FALSE(r.realizado());
    EXPECT_EQ(r.falharam, QStringList{"Ruim.Mdb"});
    EXPECT_EQ(MensagemBackup(r), "Backup não realizado. Não foi possível copiar:\r\nRuim.Mdb");
    EXPECT_EQ(Bytes(dia + "/marca.txt"), "cópia anterior");
    EXPECT_FALSE(QFile::exists(dia + "/Ruim.Mdb"));
    // The unfinished copy must be gone too; a hidden work folder would appear in this list.
    EXPECT_EQ(Pastas(pasta->path()), QStringList{"Backup 05.03.2024"});
}

TEST_F(ProgramaTeste, Backup_CopiasSoDoDonoENuncaMaisAbertasQueOOriginal)
{
    // Arquivos postos na pasta por outra ferramenta, abertos a todos ou só de leitura.
    Escreve(caminho("leiame.txt"), "texto");
    QFile::setPermissions(caminho("leiame.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(caminho("Rela.Mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Owner read alone, 0400, is the case where a fixed mode of 0600 would make the copy more open
    // than its original.
    QFile::setPermissions(caminho("X1.mdb"), QFileDevice::ReadOwner);

    const ResultadoBackup r = RealizaBackup(Relogio::hoje());

    ASSERT_TRUE(r.realizado()) << MensagemBackup(r).toStdString();
    const QStringList copiados = Arquivos(r.pasta);
    // Named files are required so that an empty list cannot let the loop below pass without
    // checking anything.
    EXPECT_TRUE(copiados.contains("CDSE.Mdb"));
    EXPECT_TRUE(copiados.contains("leiame.txt"));
    for (const QString &n : copiados) {
        // Group and other bits are dropped and the owner's are not widened: 0644 becomes 0600,
        // while 0400 stays 0400.
        const unsigned esperado = n == QLatin1String("X1.mdb") ? 0400u : 0600u;
        EXPECT_EQ(Modo(r.pasta + QLatin1Char('/') + n), esperado) << n.toStdString();
    }
}

TEST_F(ProgramaTeste, AUTO_ContaDeUmaCopiaAOutraEAbreAPasta)
{
    AUTO janela;
    EXPECT_EQ(janela.Text1->text(), "05/03/2024");
    EXPECT_EQ(janela.Text2->text(), "10:30:00");
    EXPECT_EQ(janela.QTDE->text(), "");
    EXPECT_EQ(janela.Label4->text(), "");
    const int listados = Arquivos(pasta->path()).size();
    const QString dia = caminho("Backup 05.03.2024");

    // The answers are queued before the click and used in the order of the boxes: Ok for the
    // result, then Yes for opening the folder.
    caixas.responderOk();
    caixas.responderSim();
    janela.Command1->click();

    EXPECT_EQ(janela.QTDE->text(), QString::number(listados));
    EXPECT_EQ(janela.Label4->text(), QDir::toNativeSeparators(dia));
    ASSERT_EQ(caixas.caixas.size(), 2);
    EXPECT_EQ(caixas.caixas[0].texto, Sucesso);
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
    EXPECT_EQ(caixas.caixas[1].texto, "Deseja abrir a pasta de backup de hoje?");
    EXPECT_EQ(caixas.caixas[1].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[1].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(lancador.urls, QList<QUrl>{QUrl::fromLocalFile(dia)});

    caixas.responderOk();
    caixas.responderNao();
    janela.Command1->click();

    // The counter carries on through the life of the window: with 20 files it would show 20 after
    // the first click and 40 after the second.
    EXPECT_EQ(janela.QTDE->text(), QString::number(2 * listados));
    // Answering No leaves the launcher with the one folder from the first click.
    EXPECT_EQ(lancador.urls.size(), 1);
}

TEST_F(ProgramaTeste, AUTO_DepoisDaMeiaNoiteCopiaNoNovoDia)
{
    AUTO janela;
    // The clock moves after the window is built. Text1 keeps the opening date, while the folder
    // name follows the date at the click.
    Relogio::fixa(QDateTime(QDate(2024, 3, 6), QTime(0, 5, 0)));
    caixas.responderOk();
    caixas.responderNao();

    janela.Command1->click();

    EXPECT_EQ(janela.Text1->text(), "05/03/2024");
    EXPECT_EQ(janela.Label4->text(), QDir::toNativeSeparators(caminho("Backup 06.03.2024")));
    EXPECT_TRUE(QFileInfo(caminho("Backup 06.03.2024/esto.mdb")).isFile());
}

TEST_F(ProgramaTeste, AUTO_FalhaNaoPerguntaPelaPasta)
{
    QByteArray danificado("SQLite format 3\0", 16);
    danificado.append(4080, '\xee');
    Escreve(caminho("Ruim.Mdb"), danificado);
    AUTO janela;

    janela.Command1->click();

    EXPECT_EQ(caixas.textos(), QStringList{"Backup não realizado. Não foi possível copiar:\r\nRuim.Mdb"});
    EXPECT_EQ(janela.Label4->text(), "");
    // With no earlier copy that day, a failure must leave no folder at all, as a partial one would
    // look like a finished backup.
    EXPECT_FALSE(QFileInfo::exists(caminho("Backup 05.03.2024")));
    EXPECT_TRUE(lancador.urls.isEmpty());
}

// Um arquivo de dados com uma página danificada se lê e se copia sem erro: a segunda cópia
// do dia não passa a verificação, a cópia boa do dia fica como estava (a única sã) e a
// caixa nomeia o arquivo, sem dizer que a operação foi realizada. Um arquivo de dados que
// perdeu o cabeçalho também não se copia por cima.
TEST_F(ProgramaTeste, AUTO_ArquivoDanificadoNaoSubstituiACopiaBoaDoDia)
{
    struct Dano {
        const char *nome;
        qint64 posicao;
    };
    const Dano danos[] = {{"uma página do meio", 4096}, {"o cabeçalho", 0}};
    const QString dia = caminho("Backup 05.03.2024");
    const QString esto = caminho(QLatin1String(Arquivo::Esto));
    // The damage covers bytes 4096 to 8191, so a larger file is needed for it to fall inside and
    // leave data after it.
    ASSERT_GT(QFileInfo(esto).size(), 8192);
    AUTO janela;
    caixas.responderOk();
    caixas.responderNao();
    janela.Command1->click();
    ASSERT_EQ(caixas.textos().value(0), Sucesso);
    const QByteArray original = Bytes(esto);
    // Read again after each failure and compared with the first good copy, name by name and byte
    // by byte.
    const auto conteudoDoDia = [&] {
        QMap<QString, QByteArray> m;
        for (const QString &n : Arquivos(dia))
            m[n] = Bytes(dia + QLatin1Char('/') + n);
        return m;
    };
    const auto copiaBoa = conteudoDoDia();
    ASSERT_EQ(Linhas(dia + "/esto.mdb", "PRAGMA integrity_check"), QStringList{"ok"});

    for (const Dano &d : danos) {
        SCOPED_TRACE(d.nome);
        // Starts each case from the sound file, so the second does not inherit the damage of the
        // first.
        Escreve(esto, original);
        QFile f(esto);
        // ReadWrite keeps the existing content; WriteOnly alone would cut the file to nothing
        // before the damage was written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(d.posicao));
        // At 4096 the header survives and the file still opens as a database. At 0 the signature
        // itself is lost, so judging by the header alone would take it for an ordinary file and
        // copy it byte for byte.
        f.write(QByteArray(4096, '\xee'));
        f.close();

        caixas.caixas.clear();
        janela.Command1->click();

        EXPECT_EQ(caixas.textos(), QStringList{"Backup não realizado. Não foi possível copiar:\r\nesto.mdb"});
        EXPECT_FALSE(caixas.textos().join("").contains("Operação realizada com sucesso."));
        // The day's copy is the only sound one left at this point, so it has to pass SQLite's own
        // check as well as match the bytes.
        EXPECT_EQ(Linhas(dia + "/esto.mdb", "PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(conteudoDoDia(), copiaBoa);
        EXPECT_EQ(Pastas(pasta->path()), QStringList{"Backup 05.03.2024"});
    }
}

// No lugar da pasta do dia, um atalho para outra pasta (a de um pen drive, ou a própria
// pasta do programa): nada do lugar para onde ele aponta é apagado, o atalho fica, e a
// caixa o nomeia sem dizer que o backup foi feito.
TEST_F(ProgramaTeste, AUTO_PastaDoDiaQueEAtalhoNaoApagaNadaPorEle)
{
    QTemporaryDir pendrive;
    ASSERT_TRUE(pendrive.isValid());
    Escreve(pendrive.path() + "/fotos.jpg", "foto");
    Escreve(pendrive.path() + "/notas.txt", "notas");
    const QString dia = caminho("Backup 05.03.2024");
    const QList<QPair<const char *, QString>> casos = {{"pen drive", pendrive.path()},
                                                       {"pasta do programa", pasta->path()}};
    for (const auto &[nome, alvo] : casos) {
        SCOPED_TRACE(nome);
        ASSERT_EQ(symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(dia).constData()), 0);
        // Taken with the link already in place. In the second case the target is the program
        // folder itself, so this covers the live data files.
        const auto antes = Conteudos(alvo);
        // Guards against comparing two empty folders, which would prove nothing.
        ASSERT_GE(antes.size(), 2);
        AUTO janela;
        caixas.caixas.clear();

        janela.Command1->click();

        EXPECT_EQ(caixas.textos(), QStringList{"Backup não realizado. " + QDir::toNativeSeparators(dia)
                                               + " não é uma pasta, e sim um atalho ou um arquivo: nada foi copiado "
                                                 "para ele nem apagado dele."});
        EXPECT_EQ(Conteudos(alvo), antes);
        EXPECT_EQ(QFileInfo(dia).symLinkTarget(), alvo);
        EXPECT_EQ(janela.Label4->text(), "");
        EXPECT_TRUE(lancador.urls.isEmpty());
        // Removes the link and not what it points to. The next symlink call would fail if the name
        // were still taken.
        ASSERT_EQ(unlink(QFile::encodeName(dia).constData()), 0);
    }
}

// Outro programa confirma uma venda em TOTAL.Mdb e o seu lançamento em Caixa.Mdb juntos, a
// cada poucos milissegundos, durante os backups: cada pasta do dia tem as mesmas vendas
// nos dois arquivos, ou o backup não se fez e a caixa diz por quê.
TEST_F(ProgramaTeste, Backup_ComOutroProgramaGravandoCopiaUmMomentoSo)
{
    QProcess outro;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Tells the other process which folder to write in. Being a separate process, it meets the
    // backup through file locks, as two real programs would.
    ambiente.insert(QStringLiteral("ORVIK_PASTA"), pasta->path());
    outro.setProcessEnvironment(ambiente);
    outro.start(QStringLiteral(GRAVA_FECHAMENTOS_PROCESSO), QStringList());
    ASSERT_TRUE(outro.waitForStarted());
    // Waits up to 30 seconds for its first output, so that there is already a sale on disk before
    // the first copy.
    ASSERT_TRUE(outro.waitForReadyRead(30000)) << "o outro programa não gravou";

    QList<int> vendasPorCopia;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const ResultadoBackup r = RealizaBackup(Relogio::hoje());
        if (!r.realizado()) {
            // Refusing is a valid result while the other program holds the files, but only with
            // this message; the loop then tries the next round.
            EXPECT_EQ(MensagemBackup(r), "Backup não realizado. Outro programa está gravando nos arquivos de dados; "
                                         "tente de novo em instantes.");
            continue;
        }
        const QStringList vendas = Linhas(r.pasta + "/TOTAL.Mdb", "SELECT codigo FROM TOTAL ORDER BY codigo");
        // Copying the two files at different moments would show here: a sale confirmed in between
        // would be in Caixa and missing from TOTAL.
        EXPECT_EQ(Linhas(r.pasta + "/Caixa.Mdb", "SELECT codigo FROM Cada ORDER BY codigo"), vendas);
        vendasPorCopia << vendas.size();
    }
    // Counted while the other program is still alive, before kill can cut it off in the middle of
    // a write.
    const int gravadas = Linhas(caminho("TOTAL.Mdb"), "SELECT count(*) FROM TOTAL").value(0).toInt();
    outro.kill();
    outro.waitForFinished();

    // If all eight rounds were refused, the comparisons above never ran, so at least one copy is
    // required.
    ASSERT_FALSE(vendasPorCopia.isEmpty());
    EXPECT_GT(vendasPorCopia.first(), 0);
    // O outro programa seguiu gravando entre as cópias.
    EXPECT_GT(gravadas, vendasPorCopia.first());
}

// Um backup parado no meio deixa a sua pasta oculta; o seguinte a remove, e só ela: uma
// pasta com nome parecido, a de um backup vivo e o que uma ligação dentro dela aponta ficam.
TEST_F(ProgramaTeste, Backup_RemoveACopiaDeUmBackupParadoNoMeio)
{
    // The child dies in the middle of a backup to leave real remains behind, with the folder name
    // and content that the code itself produces.
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        int copiados = 0;
        RealizaBackup(Relogio::hoje(), [&copiados] {
            if (++copiados == 5)
                _exit(0);
        });
        // Reached if the backup ends before the fifth call. Status 1 fails the check in the
        // parent, and the child never goes on to run the rest of the test.
        _exit(1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    const QStringList largadas = Pastas(pasta->path());
    ASSERT_EQ(largadas.size(), 1);
    ASSERT_TRUE(largadas[0].startsWith(".Backup 05.03.2024.")) << largadas[0].toStdString();
    ASSERT_FALSE(Arquivos(caminho(largadas[0])).isEmpty());

    QTemporaryDir fora;
    Escreve(fora.path() + "/guardado.txt", "fora");
    // A link inside the abandoned folder: a removal that followed links would delete guardado.txt
    // outside it.
    ASSERT_EQ(symlink(QFile::encodeName(fora.path()).constData(),
                      QFile::encodeName(caminho(largadas[0] + "/fora")).constData()),
              0);
    // Here the link itself bears a work folder's name. It is missing from the final list, so it is
    // removed as a link, while its target stays.
    ASSERT_EQ(symlink(QFile::encodeName(fora.path()).constData(),
                      QFile::encodeName(caminho(".Backup 01.03.2024.Ab12Cd")).constData()),
              0);
    // Each name misses the pattern in one way: a three-letter ending, no leading dot, and seven
    // characters where a work folder has six.
    for (const char *parecida : {".Backup 04.03.2024.bak", "Backup 04.03.2024.Ab12Cd", ".Backup 04.03.2024.Ab12Cd9"})
        ASSERT_TRUE(QDir(pasta->path()).mkdir(parecida));
    ASSERT_TRUE(QDir(pasta->path()).mkdir(".Backup 05.03.2024.Vivo01"));
    const int vivo = open(QFile::encodeName(caminho(".Backup 05.03.2024.Vivo01")).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(vivo, 0);
    // This folder fits the pattern, and the lock is what marks it as in use. The system drops a
    // lock when its process ends, so the child's folder counts as abandoned. flock belongs to the
    // open descriptor, so it holds even against the same process.
    ASSERT_EQ(flock(vivo, LOCK_EX), 0);

    const ResultadoBackup r = RealizaBackup(Relogio::hoje());
    // Closing releases the lock, so it has to wait until the backup has finished looking at the
    // folders.
    close(vivo);

    EXPECT_TRUE(r.realizado()) << MensagemBackup(r).toStdString();
    EXPECT_EQ(Pastas(pasta->path()), (QStringList{".Backup 04.03.2024.Ab12Cd9", ".Backup 04.03.2024.bak",
                                                  ".Backup 05.03.2024.Vivo01", "Backup 04.03.2024.Ab12Cd",
                                                  "Backup 05.03.2024"}));
    EXPECT_EQ(Bytes(fora.path() + "/guardado.txt"), "fora");
}

// Num disco cheio a caixa diz que o disco está cheio, em vez de listar os arquivos, e
// nenhuma cópia pela metade fica na pasta.
TEST_F(ProgramaTeste, AUTO_DiscoCheioEhDitoComoTal)
{
    // Installed after the fixture has prepared the data files, so the failure touches the copies
    // alone.
    ASSERT_EQ(InstalaDiscoCheio(), SQLITE_OK);
    AUTO janela;

    janela.Command1->click();
    // Taken out before the checks, so that whatever opens a database from here on uses the
    // ordinary VFS again.
    sqlite3_vfs_unregister(&vfsCheio);

    EXPECT_EQ(caixas.textos(), QStringList{"Backup não realizado. O disco está cheio: libere espaço e tente de novo."});
    EXPECT_EQ(janela.Label4->text(), "");
    // The list includes hidden folders, so neither the day's folder nor a half-made work folder
    // may remain to take up space.
    EXPECT_TRUE(Pastas(pasta->path()).isEmpty());
}
