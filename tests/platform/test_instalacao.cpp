#include "fixture.h"

#include "platform/instalacao.h"
#include "platform/pasta.h"
#include "platform/segredo.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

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
