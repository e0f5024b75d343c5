/*
 * Checks the start-up rules of an installation: the supervisor's word in instalacao.conf is
 * replaced by a salted hash, the program folder is found and created private, and lock files left
 * by dead processes do not stop a new start. Locks and file permissions depend on the process, so
 * several tests fork and let the child report through its exit status or a pipe. Hooks called just
 * before a write or a lock let a test act at that exact moment; they, the environment and the lock
 * path are shared by the whole process, so a test sets or restores them itself.
 */
#include "fixture.h"

#include "common/partida.h"
#include "data/criacao.h"
#include "platform/instalacao.h"
#include "platform/pasta.h"
#include "platform/segredo.h"
#include "platform/trava_unica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <functional>
#include <memory>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A missing or unreadable file gives the same empty result as an empty file, so a test that cares
// about presence also checks that the file exists.
QByteArray Conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

class Supervisor : public ProgramaTeste {
protected:
    void SetUp() override
    {
        // Written before the base SetUp, because the tests expect the file to have been read and
        // rewritten by the time their bodies begin.
        escreveInstalacao(QStringLiteral("[instalacao]\nnome_loja=PADARIA\npalavra_supervisor=CHEFE7\n"
                                         "site_suporte=https://exemplo.com.br/suporte\n"));
        ProgramaTeste::SetUp();
    }
};

TEST_F(Supervisor, PalavraEmClaroViraHashNaPrimeiraLeitura)
{
    const QString conf = caminho(QStringLiteral("instalacao.conf"));
    EXPECT_FALSE(Conteudo(conf).contains("CHEFE7"));
    QSettings s(conf, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("instalacao"));
    EXPECT_FALSE(s.contains(QStringLiteral("palavra_supervisor")));
    const QString hash = s.value(QStringLiteral("palavra_supervisor_hash")).toString();
    // The other keys are read back too, since replacing the word rewrites the file and must not
    // lose its neighbours.
    EXPECT_TRUE(PareceHash(hash));
    EXPECT_EQ(s.value(QStringLiteral("nome_loja")).toString(), QStringLiteral("PADARIA"));
    EXPECT_EQ(s.value(QStringLiteral("site_suporte")).toString(), QStringLiteral("https://exemplo.com.br/suporte"));

    EXPECT_EQ(ConfiguracaoInstalacao().hashSupervisor, hash);
    EXPECT_EQ(ConfiguracaoInstalacao().siteSuporte, QStringLiteral("https://exemplo.com.br/suporte"));
    EXPECT_TRUE(ConfiguracaoInstalacao().impressoraBruta.isEmpty()) << "chave ausente: não definida";
}

TEST_F(Supervisor, EPalavraSupervisorConfereSoAPalavraExata)
{
    struct Caso {
        QString digitado;
        bool confere;
    };
    const Caso casos[] = {{"CHEFE7", true}, {"chefe7", false}, {"CHEFE", false}, {"CHEFE7 ", false},
                          {"", false},      {"7", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(EPalavraSupervisor(c.digitado), c.confere) << c.digitado.toStdString();

    // Numa nova partida o hash guardado continua valendo e não é refeito.
    const QByteArray antes = Conteudo(caminho(QStringLiteral("instalacao.conf")));
    // Stands in for a new start. Comparing the bytes is enough to prove that the hash was kept:
    // each hash gets a new salt, so making it again would change the file.
    RecarregaInstalacao();
    EXPECT_TRUE(EPalavraSupervisor(QStringLiteral("CHEFE7")));
    EXPECT_EQ(Conteudo(caminho(QStringLiteral("instalacao.conf"))), antes);
}

class SupervisorSemLetra : public ProgramaTeste {
protected:
    void SetUp() override
    {
        escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=1234\n"));
        ProgramaTeste::SetUp();
    }
};

TEST_F(SupervisorSemLetra, PalavraSemLetraNuncaConfereNemFicaEmClaro)
{
    // A word without any letter is refused even when typed exactly, and it is still removed from
    // the file.
    EXPECT_FALSE(EPalavraSupervisor(QStringLiteral("1234")));
    EXPECT_FALSE(Conteudo(caminho(QStringLiteral("instalacao.conf"))).contains("1234"));
}

TEST_F(ProgramaTeste, SemPalavraDoSupervisorNadaConfere)
{
    EXPECT_TRUE(ConfiguracaoInstalacao().hashSupervisor.isEmpty());
    EXPECT_FALSE(EPalavraSupervisor(QStringLiteral("CHEFE")));
    EXPECT_EQ(ConfiguracaoInstalacao().nomeLoja, QString());
}

TEST(Segredo, HashComSalConfereSoOTexto)
{
    const QString h1 = HashSegredo(QStringLiteral("SENHA"));
    const QString h2 = HashSegredo(QStringLiteral("SENHA"));
    EXPECT_NE(h1, h2) << "sal novo a cada hash";
    EXPECT_FALSE(h1.contains(QStringLiteral("SENHA")));
    EXPECT_TRUE(ConfereSegredo(QStringLiteral("SENHA"), h1));
    EXPECT_TRUE(ConfereSegredo(QStringLiteral("SENHA"), h2));
    EXPECT_FALSE(ConfereSegredo(QStringLiteral("senha"), h1));
    EXPECT_FALSE(ConfereSegredo(QStringLiteral(""), h1));
    // The second argument must be a real hash: plain text equal to what was typed does not match,
    // and neither do two null strings.
    EXPECT_FALSE(ConfereSegredo(QStringLiteral("SENHA"), QStringLiteral("SENHA")));
    EXPECT_FALSE(ConfereSegredo(QString(), QString()));
}

TEST(PastaPrograma, VariavelDeAmbienteOuPastaDoUsuarioCriadaComModo0700)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    // The environment belongs to the whole process, so both variables are saved here and put back
    // at the end; otherwise later tests would point into a temporary folder that no longer exists.
    const QByteArray pastaAntes = qgetenv("ORVIK_PASTA");
    const QByteArray casaAntes = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(raiz.path() + QStringLiteral("/casa")));
    DefinePastaPrograma({});
    struct Caso {
        QByteArray variavel;
        QString esperada;
    };
    const Caso casos[] = {{QFile::encodeName(raiz.path() + QStringLiteral("/orvik")), raiz.path() + QStringLiteral("/orvik")},
                          {QByteArray(), raiz.path() + QStringLiteral("/casa/.local/share/orvik")}};
    for (const Caso &c : casos) {
        if (c.variavel.isEmpty())
            qunsetenv("ORVIK_PASTA");
        else
            qputenv("ORVIK_PASTA", c.variavel);
        // The test creates neither folder, so the stat below succeeds only if asking for the path
        // also created it, parents included.
        EXPECT_EQ(PastaPrograma(), c.esperada);
        EXPECT_EQ(CaminhoNaPasta(QStringLiteral("esto.mdb")), c.esperada + QStringLiteral("/esto.mdb"));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(c.esperada).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // HOME was replaced so that the default case falls inside the temporary folder and not in the
    // real home of whoever runs the tests.
    qputenv("HOME", casaAntes);
    if (pastaAntes.isEmpty())
        qunsetenv("ORVIK_PASTA");
    else
        qputenv("ORVIK_PASTA", pastaAntes);
}

namespace {

// Gives 0 when the file cannot be read by stat, which cannot be mistaken for the expected 0600.
unsigned Modo(const QString &caminho)
{
    struct stat st {};
    return stat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}

TEST_F(Supervisor, ArquivoRegravadoComOHashFicaSoDoDono)
{
    EXPECT_EQ(Modo(caminho(QStringLiteral("instalacao.conf"))), 0600u);
    EXPECT_FALSE(ConfiguracaoInstalacao().palavraEmClaro);
}

// instalacao.conf que não pode ser gravado, com a palavra em claro: a partida avisa, o
// arquivo fica como estava e a palavra continua valendo. Como root, num processo de
// outro usuário, para quem a proteção do arquivo vale.
TEST_F(ProgramaTeste, PalavraQueNaoViraHashAvisaNaPartidaEContinuaValendo)
{
    const QString dados = pasta->path() + QStringLiteral("/somente_leitura");
    ASSERT_TRUE(QDir().mkpath(dados));
    const QString conf = dados + QStringLiteral("/instalacao.conf");
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[instalacao]\npalavra_supervisor=CHEFE7\n");
    }
    // Only the file is read-only. The folder stays writable, so the start can still create its
    // other files there.
    ASSERT_EQ(chmod(QFile::encodeName(conf).constData(), 0444), 0);
    const bool root = geteuid() == 0;
    const uid_t ninguem = 65534;
    // Root ignores permission bits, so the child will change user. Mode 0711 lets that user pass
    // through the outer folder, and owning the inner one lets it create files there.
    if (root) {
        ASSERT_EQ(chmod(QFile::encodeName(pasta->path()).constData(), 0711), 0);
        ASSERT_EQ(chown(QFile::encodeName(dados).constData(), ninguem, ninguem), 0);
        ASSERT_EQ(chown(QFile::encodeName(conf).constData(), ninguem, ninguem), 0);
    }
    const QByteArray antes = Conteudo(conf);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Exit code 8 stays apart from the check bits below, whose sum is at most 7.
        if (root && (setgid(ninguem) != 0 || setuid(ninguem) != 0))
            _exit(8);
        DefinePastaPrograma(dados);
        RecarregaInstalacao();
        // Drops what the parent recorded before the fork, so the list compared below holds only
        // the messages of this start.
        caixas.caixas.clear();
        CriaArquivosNaPartida();
        // A failed EXPECT in the child would not reach the parent's test result, so each check
        // sets one bit of the exit status: 5, for example, means that the first and third failed.
        int falhas = 0;
        if (!ConfiguracaoInstalacao().palavraEmClaro)
            falhas |= 1;
        if (!EPalavraSupervisor(QStringLiteral("CHEFE7")))
            falhas |= 2;
        if (caixas.textos()
            != QStringList{QStringLiteral("A palavra do supervisor não pôde ser trocada pelo seu hash em "
                                          "instalacao.conf e continua gravada em claro no arquivo. Verifique se o "
                                          "arquivo pode ser gravado.")})
            falhas |= 4;
        // _exit runs no destructors or exit handlers, so the child cannot clean up the fixture's
        // folder while the parent still needs it.
        _exit(falhas);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(Conteudo(conf), antes);
    // The folder held only instalacao.conf before the fork, so this file proves that the child
    // went on creating files after the warning.
    EXPECT_TRUE(QFile::exists(dados + QStringLiteral("/TIKE.Mdb"))) << "a partida seguiu";
}

namespace {

// Kept at file level because the hooks are plain functions without arguments and have no other way
// to reach the test's state.
QString arquivoDaTrava;
bool travaAntesDeGravar = false;   // o arquivo da trava estava lá quando a gravação começou
// Does not own the lock; the test that fills it in keeps the object alive and sets this back to
// null after each round.
QLockFile *travaViva = nullptr;

// Um processo prende a trava e morre sem soltá-la (a trava nunca é solta no filho).
void MorreSegurando(const std::function<bool()> &prende)
{
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // SIGKILL cannot be caught, so no cleanup runs and the lock file stays behind. If the lock
        // was not obtained, the child exits normally and the WIFSIGNALED check in the parent
        // fails.
        if (prende())
            kill(getpid(), SIGKILL);
        _exit(1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado));
}

void DeixaTravaDeProcessoMorto()
{
    // Never deleted on purpose: the lambda returns before the process is killed, and a local
    // QLockFile would release the lock and remove its file on the way out.
    MorreSegurando([] { return (new QLockFile(arquivoDaTrava))->lock(); });
}

// Runs just before instalacao.conf is written. It notes whether the lock file is still there, then
// releases the live lock, if any, so that the write does not have to wait for it.
void OlhaATrava()
{
    travaAntesDeGravar = QFileInfo::exists(arquivoDaTrava);
    if (travaViva)
        travaViva->unlock();
}

}

// A trava de instalacao.conf deixada por uma partida parada ao gravar (vazia, pela metade,
// de um processo morto) sai antes de a partida seguinte gravar, em vez de fazê-la esperar
// 30 s; a trava de um processo vivo fica até ele a soltar.
TEST_F(ProgramaTeste, TravaDaInstalacaoDeUmaPartidaParadaETomadaJa)
{
    arquivoDaTrava = caminho(QStringLiteral("instalacao.conf.lock"));
    const QString conf = caminho(QStringLiteral("instalacao.conf"));
    struct Caso {
        const char *nome;
        std::function<void()> deixa;
        bool viva;
    };
    std::unique_ptr<QLockFile> viva;
    const Caso casos[] = {
        {"vazia", [] { ASSERT_TRUE(CriaArquivoPrivado(arquivoDaTrava, {})); }, false},
        {"pela metade", [] { ASSERT_TRUE(CriaArquivoPrivado(arquivoDaTrava, "4242\n")); }, false},
        {"de um processo morto", DeixaTravaDeProcessoMorto, false},
        {"de um processo vivo",
         [&viva] {
             viva = std::make_unique<QLockFile>(arquivoDaTrava);
             // A timeout of 0 makes the attempt fail at once instead of waiting.
             ASSERT_TRUE(viva->tryLock(0));
             travaViva = viva.get();
         },
         true},
    };
    DefineAntesDeGravarInstalacao(OlhaATrava);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the word back in clear text each round, so there is something to hash again and
        // therefore a write that calls the hook.
        escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=CHEFE7\n"));
        c.deixa();
        ASSERT_TRUE(QFileInfo::exists(arquivoDaTrava));
        EXPECT_TRUE(EPalavraSupervisor(QStringLiteral("CHEFE7")));
        // A dead lock must be gone before the write begins, while a live one must still be in
        // place at that moment.
        EXPECT_EQ(travaAntesDeGravar, c.viva);
        EXPECT_FALSE(ConfiguracaoInstalacao().palavraEmClaro);
        EXPECT_FALSE(Conteudo(conf).contains("CHEFE7"));
        EXPECT_FALSE(QFileInfo::exists(arquivoDaTrava));
        travaViva = nullptr;
    }
    // The hook outlives this test, so it is removed here; otherwise later writes would go on
    // calling it.
    DefineAntesDeGravarInstalacao(nullptr);
}

namespace {

void DeixaTravaUnicaDeProcessoMorto()
{
    // Leaked for the same reason as the QLockFile above. The kernel drops the flock when the
    // process dies, but the file remains.
    MorreSegurando([] { return (new TravaUnica(arquivoDaTrava))->prende(); });
}

}

// A trava de uma só cópia por pasta é o flock: o arquivo que ficou (vazio, com o número de
// outro processo, de um processo morto) não impede a partida, e nenhuma o apaga nem o
// muda; só a cópia viva que o prende a recusa.
TEST_F(ProgramaTeste, TravaUnicaTomadaSoDeQuemNaoVive)
{
    arquivoDaTrava = caminho(QStringLiteral("orvik.lock"));
    // One process is enough to play both copies: a flock belongs to the open file, not to the
    // process, so a second object that opens the same path is refused.
    TravaUnica viva(arquivoDaTrava);
    struct Caso {
        const char *nome;
        std::function<void()> deixa;
        bool prende;
    };
    const Caso casos[] = {
        {"nenhuma", [] {}, true},
        {"vazia", [] { ASSERT_TRUE(CriaArquivoPrivado(arquivoDaTrava, {})); }, true},
        {"com o número de outro", [] { ASSERT_TRUE(CriaArquivoPrivado(arquivoDaTrava, "4242\nhost\n")); }, true},
        {"de um processo morto", DeixaTravaUnicaDeProcessoMorto, true},
        {"de um processo vivo", [&viva] { ASSERT_TRUE(viva.prende()); }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivoDaTrava);
        c.deixa();
        // Read after the case is prepared. In the case without a file this is empty, and so must
        // be the file that prende() then creates.
        const QByteArray antes = Conteudo(arquivoDaTrava);
        {
            // The inner block ends before the last check, so the file is also shown to survive the
            // release of the lock.
            TravaUnica trava(arquivoDaTrava);
            EXPECT_EQ(trava.prende(), c.prende);
            EXPECT_EQ(Conteudo(arquivoDaTrava), antes);
        }
        EXPECT_TRUE(QFileInfo::exists(arquivoDaTrava));
    }
}

namespace {

int criouATrava[2];    // a primeira partida avisa que abriu o arquivo sem prendê-lo
int podePrender[2];    // e espera a vez de prender
int fim[2];            // cada partida segura a trava até o teste fechar este cano

void EsperaAntesDePrender()
{
    // The byte tells the parent that the lock file is open; the read below then blocks until the
    // parent allows the lock to be taken.
    const char c = 'c';
    if (write(criouATrava[1], &c, 1) != 1)
        _exit(9);
    char vez = 0;
    if (read(podePrender[0], &vez, 1) != 1)
        _exit(9);
}

// Uma partida num processo: diz pelo cano se prendeu a trava ('p') ou foi recusada ('r').
pid_t Partida(int resposta[2], void (*antes)())
{
    // The pipe is made before the fork so that both processes share it. A failure gives -1, as a
    // failed fork does, and the caller's single check covers both.
    if (pipe(resposta) != 0)
        return -1;
    const pid_t filho = fork();
    if (filho == 0) {
        // The child must close its copy of the writing end, or its own read of fim would never
        // reach the end of the pipe.
        close(fim[1]);
        DefineAntesDePrenderTrava(antes);
        TravaUnica trava(arquivoDaTrava);
        const char r = trava.prende() ? 'p' : 'r';
        if (write(resposta[1], &r, 1) != 1)
            _exit(9);
        char nada = 0;
        // Blocks until every writing end of fim is closed, which keeps trava alive and the lock
        // held after the answer has been sent.
        while (read(fim[0], &nada, 1) > 0) {
        }
        _exit(0);
    }
    return filho;
}

char Resposta(int resposta[2])
{
    char r = 0;
    // The '?' marks a read that brought no byte and differs from both real answers.
    return read(resposta[0], &r, 1) == 1 ? r : '?';
}

}

// Duas partidas ao mesmo tempo, a primeira parada entre criar o arquivo da trava e
// prendê-lo: a segunda acha o arquivo vazio, prende e roda; a primeira é recusada.
TEST_F(ProgramaTeste, TravaUnicaDeDuasPartidasSoUmaRoda)
{
    arquivoDaTrava = caminho(QStringLiteral("orvik.lock"));
    ASSERT_EQ(pipe(criouATrava), 0);
    ASSERT_EQ(pipe(podePrender), 0);
    ASSERT_EQ(pipe(fim), 0);
    int primeira[2], segunda[2];
    const pid_t a = Partida(primeira, EsperaAntesDePrender);
    ASSERT_GT(a, 0);
    char criou = 0;
    // Waits until the first process has opened the file and stopped, so that the second is sure to
    // find it there and not yet locked.
    ASSERT_EQ(read(criouATrava[0], &criou, 1), 1);
    EXPECT_EQ(Conteudo(arquivoDaTrava), QByteArray());
    const pid_t b = Partida(segunda, nullptr);
    ASSERT_GT(b, 0);
    // The second answer is read before the first process is let go. Sending the byte earlier would
    // leave the winner to chance.
    const char daSegunda = Resposta(segunda);
    ASSERT_EQ(write(podePrender[1], "v", 1), 1);
    const char daPrimeira = Resposta(primeira);
    // Both children have closed their own copies, so this is the last writing end: closing it ends
    // their reads and lets them exit.
    close(fim[1]);
    for (const pid_t p : {a, b}) {
        int estado = 0;
        ASSERT_EQ(waitpid(p, &estado, 0), p);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    EXPECT_EQ(daSegunda, 'p');
    EXPECT_EQ(daPrimeira, 'r');
    EXPECT_TRUE(QFileInfo::exists(arquivoDaTrava));
    close(fim[0]);
    // The writing end of fim is already closed, so that pipe is left out here and only its reading
    // end was closed above.
    for (int *cano : {criouATrava, podePrender, primeira, segunda}) {
        close(cano[0]);
        close(cano[1]);
    }
}
