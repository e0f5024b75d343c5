#include "fixture.h"

#include "closing/desconto.h"
#include "platform/instalacao.h"
#include "platform/segredo.h"

#include <QFile>
#include <QSettings>

TEST(Desconto, TabelaDeCasos)
{
    const struct {
        const char *valor;
        const char *percentual;
        const char *vd;
        const char *vp;
    } casos[] = {
        {"100,00", "10", "10,00", "90,00"},
        {"33,33", "15", "5,00", "28,33"},       // 4,9995 mostra 5,00
        {"90,00", "10", "9,00", "81,00"},       // segundo desconto sobre o que sobrou
        {"100,00", "", "0,00", "100,00"},
        {"100,00", "0,00", "0,00", "100,00"},
        {"1.234,56", "12,5", "154,32", "1.080,24"},
        {"100,00", ",", "0,00", "100,00"},       // percentual que não é número vale zero
    };
    for (const auto &c : casos) {
        const auto d = CalculaDesconto(QString::fromUtf8(c.valor), QString::fromUtf8(c.percentual));
        ASSERT_TRUE(d.has_value()) << c.valor;
        EXPECT_EQ(d->VD, QString::fromUtf8(c.vd)) << c.valor << " @ " << c.percentual;
        EXPECT_EQ(d->VP, QString::fromUtf8(c.vp)) << c.valor << " @ " << c.percentual;
    }
}

TEST(Desconto, ValorDaCompraVazioNaoCalcula)
{
    EXPECT_FALSE(CalculaDesconto(QString(), QStringLiteral("10")).has_value());
}

class SenhaGerente : public ProgramaTeste {};

TEST_F(SenhaGerente, PalavraDoSupervisorEmQualquerCaixaDeLetra)
{
    escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=GERENTE1\n"));
    EXPECT_TRUE(SenhaGerenteConfere(QStringLiteral("GERENTE1")));
    EXPECT_TRUE(SenhaGerenteConfere(QStringLiteral("gerente1")));
    EXPECT_FALSE(SenhaGerenteConfere(QStringLiteral("gerente")));
    EXPECT_FALSE(SenhaGerenteConfere(QString()));
}

namespace {

// Uma palavra e os textos que, digitados no desconto, a conferem ou não.
struct CasoSenha {
    const char *palavra;
    QStringList aceitas;
    QStringList recusadas;
};

void ConfereSenhas(const CasoSenha &c)
{
    for (const QString &t : c.aceitas)
        EXPECT_TRUE(SenhaGerenteConfere(t)) << c.palavra << ": " << t.toStdString();
    for (const QString &t : c.recusadas)
        EXPECT_FALSE(SenhaGerenteConfere(t)) << c.palavra << ": " << t.toStdString();
}

}

// A palavra configurada com minúsculas: o desconto compara as duas em maiúsculas; a caixa do
// código continua só com a palavra exata. O arquivo não guarda a palavra em claro.
TEST_F(SenhaGerente, PalavraComMinusculasConfereEmMaiusculasDosDoisLados)
{
    const CasoSenha casos[] = {
        {"Chefe42", {"Chefe42", "CHEFE42", "chefe42", "cHEFE42"}, {"Chefe4", "Chefe42 ", "Chefe43", "", "42"}},
        {"Ação7", {"Ação7", "AÇÃO7", "ação7"}, {"Acao7", "AÇAO7"}},
    };
    for (const CasoSenha &c : casos) {
        const QString palavra = QString::fromUtf8(c.palavra);
        escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=") + palavra + QLatin1Char('\n'));
        ConfereSenhas(c);
        EXPECT_TRUE(EPalavraSupervisor(palavra)) << c.palavra;
        EXPECT_FALSE(EPalavraSupervisor(palavra.toUpper())) << c.palavra;
        QFile conf(caminho(QStringLiteral("instalacao.conf")));
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        const QString conteudo = QString::fromUtf8(conf.readAll());
        EXPECT_FALSE(conteudo.contains(palavra, Qt::CaseInsensitive)) << c.palavra;
        EXPECT_TRUE(conteudo.contains(QStringLiteral("palavra_supervisor_hash_maiusculas="))) << c.palavra;
    }
}

// Uma instalação cujo hash é de antes do hash em maiúsculas só guarda o da palavra exata: a
// palavra dada em maiúsculas confere em qualquer caixa; a com minúsculas, como foi dada.
TEST_F(SenhaGerente, HashDeAntesConfereAPalavraExataOuODigitadoEmMaiusculas)
{
    const CasoSenha casos[] = {
        {"GERENTE1", {"GERENTE1", "gerente1", "Gerente1"}, {"gerente", ""}},
        {"Chefe42", {"Chefe42"}, {"CHEFE42", "chefe42", "Chefe4"}},
    };
    for (const CasoSenha &c : casos) {
        escreveInstalacao(QStringLiteral("[instalacao]\n"));
        {
            QSettings s(caminho(QStringLiteral("instalacao.conf")), QSettings::IniFormat);
            s.beginGroup(QStringLiteral("instalacao"));
            s.setValue(QStringLiteral("palavra_supervisor_hash"), HashSegredo(QString::fromUtf8(c.palavra)));
        }
        RecarregaInstalacao();
        ConfereSenhas(c);
    }
}

TEST_F(SenhaGerente, SemPalavraConfiguradaNadaConfere)
{
    EXPECT_FALSE(SenhaGerenteConfere(QStringLiteral("GERENTE1")));
    EXPECT_FALSE(SenhaGerenteConfere(QString()));
}
