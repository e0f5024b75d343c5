#include "apoio.h"
#include "externo.h"

#include "closing/fechamento.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/copiareparo.h"
#include "data/criacao.h"
#include "platform/pasta.h"

#include <QDir>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Apoio;

namespace {

// Uma venda de três linhas com os produtos no cadastro, estoque 10 cada.
class FechamentoDiario : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        for (const char *n : {"1", "2", "3"})
            CriaProduto(QStringLiteral("000000000000") + QLatin1String(n), QStringLiteral("78900") + QLatin1String(n),
                        ValorParaBanco(Moeda::deInteiro(10)));
    }
    ResultadoFechamento fecha() { return FechaEmDinheiro(venda, *LeValor(QStringLiteral("17,50")), agora); }
    // Depois da partida: nenhum diário por desfazer, nenhum super-diário que liste um
    // diário, e cada arquivo com as vendas anteriores e esta inteira ou sem ela.
    void confereTudoOuNada(const QList<QVariant> &inicio, int &vendas);
    // TOTAL, Caixa, itens vendidos e o estoque do queijo, como uma leitura depois veria.
    QList<QVariant> gravado()
    {
        return {Conta(Arquivo::Total, QStringLiteral("TOTAL")), Conta(Arquivo::Caixa, QStringLiteral("Cada")),
                Conta(Arquivo::Vendas, QStringLiteral("cada")), Estoque(QStringLiteral("0000000000003"))};
    }
    VendaAtual venda;
};

}

TEST_F(FechamentoDiario, ArquivosDeixadosEmWalVoltamAoDeleteEAVendaFicaInteira)
{
    for (const char *a : {Arquivo::Vendas, Arquivo::Esto})
        ASSERT_EQ(SqliteExterno(a).texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal")) << a;

    ASSERT_TRUE(fecha().gravado());

    EXPECT_EQ(ModoDoDiario(Arquivo::Vendas), QStringLiteral("delete"));
    EXPECT_EQ(ModoDoDiario(Arquivo::Esto), QStringLiteral("delete"));
    EXPECT_EQ(gravado(), (QList<QVariant>{1, 1, 3, ValorParaBanco(*LeValor(QStringLiteral("9,5")))}));
}

TEST_F(FechamentoDiario, ArquivoPresoEmWalPorOutroProgramaRecusaOFechamentoInteiro)
{
    const QList<QVariant> antes = gravado();
    {
        SqliteExterno outro(Arquivo::Vendas);
        ASSERT_EQ(outro.texto("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
        ASSERT_EQ(outro.texto("SELECT count(*) FROM cada"), QStringLiteral("0"));

        const ResultadoFechamento r = fecha();
        EXPECT_EQ(r.estado, ResultadoFechamento::Estado::Falhou);
        EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
        EXPECT_EQ(gravado(), antes);
    }
    // Sem o outro programa, a mesma venda grava, já no diário de reversão.
    ASSERT_TRUE(fecha().gravado());
    EXPECT_EQ(ModoDoDiario(Arquivo::Vendas), QStringLiteral("delete"));
}

namespace {

// Um VFS por cima do padrão que faz o processo morrer na n-ésima chamada que grava
// (write, truncate, sync, delete), antes de ela acontecer: o que um kill -9 deixaria.
struct ArquivoParada {
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_vfs *vfsReal = nullptr;
sqlite3_vfs vfsParada;
sqlite3_io_methods metodosParada;
int gravacoesAteParar = 0;
// Chamado logo depois que um super-diário é criado, antes da primeira escrita nele.
void (*aoCriarSuperDiario)(const char *nome) = nullptr;

void TalvezPare()
{
    if (--gravacoesAteParar == 0)
        _exit(0);
}

sqlite3_file *Real(sqlite3_file *f) { return reinterpret_cast<ArquivoParada *>(f)->real; }

int InstalaVfsParada(int chamadas)
{
    gravacoesAteParar = chamadas;
    vfsReal = sqlite3_vfs_find(nullptr);
    vfsParada = *vfsReal;
    vfsParada.zName = "parada";
    vfsParada.szOsFile = int(sizeof(ArquivoParada)) + vfsReal->szOsFile;
    vfsParada.xOpen = [](sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida) {
        auto *a = reinterpret_cast<ArquivoParada *>(f);
        a->real = reinterpret_cast<sqlite3_file *>(a + 1);
        const int rc = vfsReal->xOpen(vfsReal, nome, a->real, flags, saida);
        a->base.pMethods = a->real->pMethods ? &metodosParada : nullptr;
        if (rc == SQLITE_OK && (flags & SQLITE_OPEN_SUPER_JOURNAL) && aoCriarSuperDiario)
            aoCriarSuperDiario(nome);
        return rc;
    };
    vfsParada.xDelete = [](sqlite3_vfs *, const char *nome, int sincroniza) {
        TalvezPare();
        return vfsReal->xDelete(vfsReal, nome, sincroniza);
    };
    metodosParada = {};
    metodosParada.iVersion = 1;
    metodosParada.xClose = [](sqlite3_file *f) { return Real(f)->pMethods->xClose(Real(f)); };
    metodosParada.xRead = [](sqlite3_file *f, void *p, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), p, n, o);
    };
    metodosParada.xWrite = [](sqlite3_file *f, const void *p, int n, sqlite3_int64 o) {
        TalvezPare();
        return Real(f)->pMethods->xWrite(Real(f), p, n, o);
    };
    metodosParada.xTruncate = [](sqlite3_file *f, sqlite3_int64 n) {
        TalvezPare();
        return Real(f)->pMethods->xTruncate(Real(f), n);
    };
    metodosParada.xSync = [](sqlite3_file *f, int flags) {
        TalvezPare();
        return Real(f)->pMethods->xSync(Real(f), flags);
    };
    metodosParada.xFileSize = [](sqlite3_file *f, sqlite3_int64 *n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    metodosParada.xLock = [](sqlite3_file *f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    metodosParada.xUnlock = [](sqlite3_file *f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    metodosParada.xCheckReservedLock = [](sqlite3_file *f, int *r) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
    };
    metodosParada.xFileControl = [](sqlite3_file *f, int op, void *p) {
        return Real(f)->pMethods->xFileControl(Real(f), op, p);
    };
    metodosParada.xSectorSize = [](sqlite3_file *f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    metodosParada.xDeviceCharacteristics = [](sqlite3_file *f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    return sqlite3_vfs_register(&vfsParada, 1);
}

// Os diários que o SQLite ainda desfaria (cabeçalho gravado): só um deles faria de um
// super-diário apagado uma gravação confirmada pela metade.
QStringList DiariosQuentes()
{
    QStringList quentes;
    const QDir pasta(PastaPrograma());
    const QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nomes) {
        if (!n.endsWith(QStringLiteral("-journal")))
            continue;
        QFile f(pasta.filePath(n));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray conteudo = f.readAll();
        if (conteudo.size() >= 8 && conteudo.left(8) != QByteArray(8, '\0'))
            quentes << n;
    }
    return quentes;
}

// Os super-diários que listam algum diário. Um vazio (o processo morreu entre criá-lo e
// escrever nele) fica na pasta: a partida não distingue um desses de um recém-criado.
QStringList SuperDiariosComDiarios()
{
    const QDir pasta(PastaPrograma());
    QStringList l;
    for (const QFileInfo &f :
         pasta.entryInfoList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden | QDir::System))
        if (f.size() > 0)
            l << f.fileName();
    return l;
}

}

void FechamentoDiario::confereTudoOuNada(const QList<QVariant> &inicio, int &vendas)
{
    EXPECT_EQ(DiariosQuentes(), QStringList());
    EXPECT_EQ(SuperDiariosComDiarios(), QStringList());
    const QList<QVariant> agora = gravado();
    const int total = agora[0].toInt() - inicio[0].toInt();
    ASSERT_TRUE(total == vendas || total == vendas + 1) << total;
    vendas = total;
    EXPECT_EQ(agora[1].toInt() - inicio[1].toInt(), vendas);
    EXPECT_EQ(agora[2].toInt() - inicio[2].toInt(), 3 * vendas);
    EXPECT_EQ(agora[3].toLongLong(), inicio[3].toLongLong() - 5000 * vendas);
}

// O fechamento morto em cada uma das suas gravações e, depois, a partida: nenhum diário
// fica por desfazer, nenhum super-diário que liste um diário fica na pasta, e cada arquivo
// tem a venda inteira ou nada.
TEST_F(FechamentoDiario, MortoEmCadaGravacaoAPartidaDeixaTudoOuNadaSemDiarioQuente)
{
    const QList<QVariant> inicio = gravado();
    int vendas = 0;
    bool terminou = false;
    for (int n = 1; n < 400 && !terminou; ++n) {
        SCOPED_TRACE(n);
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            if (InstalaVfsParada(n) != SQLITE_OK)
                _exit(3);
            _exit(fecha().gravado() ? 1 : 2);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(filho, &estado, 0), filho);
        ASSERT_TRUE(WIFEXITED(estado));
        ASSERT_NE(WEXITSTATUS(estado), 3);
        terminou = WEXITSTATUS(estado) == 1;

        CriaArquivosFaltantes();   // a partida seguinte
        confereTudoOuNada(inicio, vendas);
    }
    EXPECT_TRUE(terminou) << "o fechamento inteiro grava";
    EXPECT_GT(vendas, 0);
}

namespace {

QByteArray superDiarioCriado;
int paradaDepoisDoSuperDiario = 0;

// Outro programa (o terminal) parte enquanto o fechamento acabou de criar o seu
// super-diário, ainda vazio; depois o fechamento segue até a n-ésima gravação.
void PartidaDeOutroPrograma(const char *nome)
{
    superDiarioCriado = nome;
    const pid_t outro = fork();
    if (outro == 0) {
        setenv("ORVIK_PASTA", QFile::encodeName(PastaPrograma()).constData(), 1);
        execl(CRIA_PASTA_PROCESSO, CRIA_PASTA_PROCESSO, static_cast<char *>(nullptr));
        _exit(127);
    }
    int estado = 0;
    if (outro < 0 || waitpid(outro, &estado, 0) != outro || !WIFEXITED(estado) || WEXITSTATUS(estado) == 127)
        _exit(6);
    if (access(superDiarioCriado.constData(), F_OK) != 0)
        _exit(5);   // a partida apagou o super-diário de uma gravação viva
    gravacoesAteParar = paradaDepoisDoSuperDiario;
}

}

// A partida de outro programa no meio do fechamento, logo depois de o super-diário ser
// criado: ele fica. O fechamento que segue grava a venda inteira e diz que gravou; morto
// em cada gravação depois disso, a partida seguinte acha a venda inteira ou nada. A
// partida do meio espera pelos arquivos presos; por isso cada parada roda ao mesmo tempo,
// numa cópia da pasta.
TEST_F(FechamentoDiario, PartidaComOSuperDiarioRecemCriadoNaoOApagaEAVendaFicaInteiraOuNada)
{
    const QList<QVariant> inicio = gravado();
    const QString original = PastaPrograma();
    const QStringList arquivos = QDir(original).entryList(QDir::Files);
    constexpr int porLeva = 60;
    bool terminou = false;
    for (int leva = 0; leva < 4 && !terminou; ++leva) {
        QList<std::pair<QString, pid_t>> filhos;
        for (int n = leva * porLeva + 1; n <= (leva + 1) * porLeva; ++n) {
            const QString copia = pasta->path() + QStringLiteral("/parada%1").arg(n);
            ASSERT_TRUE(QDir().mkpath(copia));
            for (const QString &a : arquivos)
                ASSERT_TRUE(QFile::copy(original + QLatin1Char('/') + a, copia + QLatin1Char('/') + a));
            const pid_t filho = fork();
            ASSERT_GE(filho, 0);
            if (filho == 0) {
                DefinePastaPrograma(copia);
                paradaDepoisDoSuperDiario = n;
                aoCriarSuperDiario = PartidaDeOutroPrograma;
                // Até o super-diário, nada para o processo.
                if (InstalaVfsParada(-1) != SQLITE_OK)
                    _exit(3);
                const bool gravou = fecha().gravado();
                if (superDiarioCriado.isEmpty())
                    _exit(7);
                _exit(gravou ? 1 : 2);
            }
            filhos.append({copia, filho});
        }
        for (const auto &[copia, filho] : std::as_const(filhos)) {
            SCOPED_TRACE(copia.toStdString());
            int estado = 0;
            ASSERT_EQ(waitpid(filho, &estado, 0), filho);
            ASSERT_TRUE(WIFEXITED(estado));
            const int saida = WEXITSTATUS(estado);
            ASSERT_NE(saida, 3);
            EXPECT_NE(saida, 5) << "super-diário vivo apagado pela partida";
            EXPECT_NE(saida, 6) << "a partida do outro programa não rodou";
            EXPECT_NE(saida, 7) << "o fechamento não criou super-diário";
            EXPECT_NE(saida, 2) << "o fechamento inteiro foi dito não realizado";
            DefinePastaPrograma(copia);
            if (saida == 1) {
                terminou = true;
                EXPECT_EQ(gravado()[0].toInt() - inicio[0].toInt(), 1);
            }
            CriaArquivosFaltantes();   // a partida seguinte
            int vendas = 0;
            confereTudoOuNada(inicio, vendas);
        }
    }
    EXPECT_TRUE(terminou) << "o fechamento inteiro grava";
}

// Cada arquivo do fechamento em dinheiro, com cada dano: a mensagem nomeia esse arquivo,
// nada é gravado e nada é criado.
TEST_F(FechamentoDiario, ArquivoDanificadoOuAusenteENomeadoNoFechamento)
{
    struct Dano {
        const char *nome;
        void (*aplica)(const QString &caminho);
    };
    const Dano danos[] = {
        {"bytes que não são um banco",
         [](const QString &c) {
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(8192, 'x'));
         }},
        {"cabeçalho sobrescrito",
         [](const QString &c) {
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(100, 'x'));
         }},
        {"cortado ao meio",
         [](const QString &c) {
             QFile f(c);
             ASSERT_TRUE(f.resize(f.size() / 2));
         }},
        {"ausente", [](const QString &c) { ASSERT_TRUE(QFile::remove(c)); }},
        {"vazio",
         [](const QString &c) {
             QFile f(c);
             ASSERT_TRUE(f.resize(0));
         }},
        {"diário que é uma ligação para um caminho que não existe",
         [](const QString &c) {
             ASSERT_TRUE(QFile::link(c + QStringLiteral(".sumida/diario"), c + QStringLiteral("-journal")));
         }},
    };
    const QString pastaBoa = pasta->path() + QStringLiteral("/boa");
    ASSERT_TRUE(QDir().mkpath(pastaBoa));
    for (const char *arquivo : {Arquivo::Total, Arquivo::Caixa, Arquivo::Esto, Arquivo::Vendas}) {
        const QString c = caminho(QLatin1String(arquivo));
        ASSERT_TRUE(QFile::copy(c, pastaBoa + QLatin1Char('/') + QLatin1String(arquivo)));
    }
    for (const char *arquivo : {Arquivo::Total, Arquivo::Caixa, Arquivo::Esto, Arquivo::Vendas}) {
        for (const Dano &d : danos) {
            SCOPED_TRACE(std::string(arquivo) + ": " + d.nome);
            const QString c = caminho(QLatin1String(arquivo));
            d.aplica(c);
            const auto antes = ResumoDaPasta();
            const ResultadoFechamento r = fecha();
            EXPECT_EQ(r.estado, ResultadoFechamento::Estado::Falhou);
            EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada.\nArquivo com problema: ")
                                      + QLatin1String(arquivo));
            EXPECT_EQ(ResumoDaPasta(), antes);
            QFile::remove(c);
            QFile::remove(c + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(pastaBoa + QLatin1Char('/') + QLatin1String(arquivo), c));
        }
    }
    EXPECT_TRUE(fecha().gravado()) << "com os arquivos de volta, a venda grava";
}
