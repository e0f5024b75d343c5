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
    EXPECT_FALSE(ConfereSegredo(QStringLiteral("SENHA"), QStringLiteral("SENHA")));
    EXPECT_FALSE(ConfereSegredo(QString(), QString()));
}

TEST(PastaPrograma, VariavelDeAmbienteOuPastaDoUsuarioCriadaComModo0700)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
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
        EXPECT_EQ(PastaPrograma(), c.esperada);
        EXPECT_EQ(CaminhoNaPasta(QStringLiteral("esto.mdb")), c.esperada + QStringLiteral("/esto.mdb"));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(c.esperada).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    qputenv("HOME", casaAntes);
    if (pastaAntes.isEmpty())
        qunsetenv("ORVIK_PASTA");
    else
        qputenv("ORVIK_PASTA", pastaAntes);
}

namespace {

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
    ASSERT_EQ(chmod(QFile::encodeName(conf).constData(), 0444), 0);
    const bool root = geteuid() == 0;
    const uid_t ninguem = 65534;
    if (root) {
        ASSERT_EQ(chmod(QFile::encodeName(pasta->path()).constData(), 0711), 0);
        ASSERT_EQ(chown(QFile::encodeName(dados).constData(), ninguem, ninguem), 0);
        ASSERT_EQ(chown(QFile::encodeName(conf).constData(), ninguem, ninguem), 0);
    }
    const QByteArray antes = Conteudo(conf);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        if (root && (setgid(ninguem) != 0 || setuid(ninguem) != 0))
            _exit(8);
        DefinePastaPrograma(dados);
        RecarregaInstalacao();
        caixas.caixas.clear();
        CriaArquivosNaPartida();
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
        _exit(falhas);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(Conteudo(conf), antes);
    EXPECT_TRUE(QFile::exists(dados + QStringLiteral("/TIKE.Mdb"))) << "a partida seguiu";
}

namespace {

QString arquivoDaTrava;
bool travaAntesDeGravar = false;   // o arquivo da trava estava lá quando a gravação começou
QLockFile *travaViva = nullptr;

// Um processo prende a trava e morre sem soltá-la.
void DeixaTravaDeProcessoMorto()
{
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        QLockFile trava(arquivoDaTrava);
        if (trava.lock())
            kill(getpid(), SIGKILL);
        _exit(1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado));
}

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
             ASSERT_TRUE(viva->tryLock(0));
             travaViva = viva.get();
         },
         true},
    };
    DefineAntesDeGravarInstalacao(OlhaATrava);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=CHEFE7\n"));
        c.deixa();
        ASSERT_TRUE(QFileInfo::exists(arquivoDaTrava));
        EXPECT_TRUE(EPalavraSupervisor(QStringLiteral("CHEFE7")));
        EXPECT_EQ(travaAntesDeGravar, c.viva);
        EXPECT_FALSE(ConfiguracaoInstalacao().palavraEmClaro);
        EXPECT_FALSE(Conteudo(conf).contains("CHEFE7"));
        EXPECT_FALSE(QFileInfo::exists(arquivoDaTrava));
        travaViva = nullptr;
    }
    DefineAntesDeGravarInstalacao(nullptr);
}

// A trava de uma só cópia por pasta: a de uma cópia que caiu antes de gravar nela (vazia)
// ou depois (processo morto) é tomada; a de uma cópia viva, não.
TEST_F(ProgramaTeste, TravaUnicaTomadaSoDeQuemNaoVive)
{
    arquivoDaTrava = caminho(QStringLiteral("orvik.lock"));
    QLockFile viva(arquivoDaTrava);
    struct Caso {
        const char *nome;
        std::function<void()> deixa;
        bool prende;
    };
    const Caso casos[] = {
        {"nenhuma", [] {}, true},
        {"vazia", [] { ASSERT_TRUE(CriaArquivoPrivado(arquivoDaTrava, {})); }, true},
        {"de um processo morto", DeixaTravaDeProcessoMorto, true},
        {"de um processo vivo", [&viva] { ASSERT_TRUE(viva.tryLock(0)); }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.deixa();
        QLockFile trava(arquivoDaTrava);
        EXPECT_EQ(PrendeTravaUnica(trava), c.prende);
        EXPECT_EQ(trava.isLocked(), c.prende);
        EXPECT_TRUE(QFileInfo::exists(arquivoDaTrava));
    }
    viva.unlock();
}
