#include "fixture.h"

#include "admin/senhas.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/sangria.h"
#include "closing/fechamento.h"
#include "common/janelas.h"
#include "common/partida.h"
#include "common/registro_janelas.h"
#include "common/relatorio.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"
#include "data/esquema.h"
#include "platform/pasta.h"
#include "sale/cartoes.h"
#include "sale/lancamento.h"
#include "sale/retaguarda.h"
#include "sale/vendaatual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

const QString NaoRealizada = QStringLiteral("Operação não realizada.");

QString ComArquivo(const char *arquivo)
{
    return NaoRealizada + QStringLiteral("\nArquivo com problema: ") + QLatin1String(arquivo);
}

int Linhas(const char *arquivo, const char *tabela)
{
    Banco b = AbreArquivo(arquivo);
    const auto v = b.valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela)));
    return v ? v->toInt() : -1;
}

// Uma venda de um pão de 2,00 (código 789001, código interno 0000000000001).
void VendaDeUmPao(VendaAtual &venda)
{
    LinhaVenda linha;
    linha.item = QStringLiteral("0001");
    linha.quantidade = QStringLiteral("1");
    linha.descricao = QStringLiteral("PÃO");
    linha.unitario = linha.subtotal = QStringLiteral("2,00");
    linha.codigoInterno = QStringLiteral("0000000000001");
    linha.codigo = QStringLiteral("789001");
    venda.linhas = {linha};
    venda.A6 = QStringLiteral("2,00");
}

class Partida : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        RegistroJanelas::registra(QStringLiteral("Cadastro"), [this](QWidget *) { abertas << "Cadastro"; });
    }
    void TearDown() override
    {
        RegistroJanelas::registra(QStringLiteral("Cadastro"), {});
        ProgramaTeste::TearDown();
    }
    // A sangria da janela do mapa, com a senha vazia: o que ela disse.
    QStringList sangriaSemSenha()
    {
        caixas.caixas.clear();
        sangria j(QStringLiteral("Cx1"));
        janelas.aoAbrir(QStringLiteral("sangria"), [](QDialog &d) {
            auto &s = static_cast<sangria &>(d);
            s.A5->setText(QStringLiteral("10,00"));
            s.A8->clear();
            s.Command16->click();
        });
        Janelas::abre(j);
        return caixas.textos();
    }
    // Uma partida numa pasta completa sem CDSE.Mdb: não o cria, diz que falta na caixa de
    // sempre, e a área "02" fica fechada com a mensagem que nomeia o arquivo.
    void PartidaSemSenhasNaoCriaEFechaAsAreas()
    {
        caixas.caixas.clear();
        janelas.abertas.clear();
        CriaArquivosNaPartida();
        EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
        ASSERT_EQ(caixas.caixas.size(), 1);
        EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("O arquivo de senhas CDSE.Mdb falta")));
        EXPECT_TRUE(caixas.caixas[0].texto.contains(QStringLiteral("\"Backup dd.mm.yyyy\"")));
        caixas.caixas.clear();
        AbreArea(QStringLiteral("A2"), nullptr);
        EXPECT_EQ(caixas.textos(), QStringList{ComArquivo(Arquivo::Cdse)});
        EXPECT_TRUE(janelas.abertas.isEmpty());
        EXPECT_TRUE(abertas.isEmpty());
    }
    QStringList abertas;
};

}

TEST_F(Partida, PastaComDadosGanhaOsQueFaltamEUmaSoMensagemOsNomeia)
{
    for (const char *a : {Arquivo::Total, Arquivo::Esto, Arquivo::Caixa})
        ASSERT_TRUE(QFile::remove(caminho(QLatin1String(a))));
    CriaArquivosNaPartida();
    for (const char *a : {Arquivo::Total, Arquivo::Esto, Arquivo::Caixa})
        EXPECT_TRUE(QFile::exists(caminho(QLatin1String(a)))) << a;
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Estes arquivos de dados faltavam na pasta do programa e foram "
                                                     "criados vazios:\nesto.mdb\nCaixa.Mdb\nTOTAL.Mdb"));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Exclamacao);

    // Com tudo no lugar, a partida seguinte não diz nada.
    CriaArquivosNaPartida();
    EXPECT_EQ(caixas.caixas.size(), 1);
}

TEST_F(Partida, PastaNovaGanhaOs32ArquivosSemMensagem)
{
    DefinePastaPrograma(pasta->path() + QStringLiteral("/nova"));
    CriaArquivosNaPartida();
    int arquivos = 0;
    for (const ArquivoDef &def : Esquema())
        arquivos += QFile::exists(caminho(QLatin1String(def.nome))) ? 1 : 0;
    EXPECT_EQ(arquivos, 32);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(Partida, SemArquivoDeSenhasAsAreasFicamFechadasEASangriaRecusa)
{
    ASSERT_EQ(GravaSenhas({{QStringLiteral("A2"), {AlteracaoSenha::Tipo::Define, QStringLiteral("CLI")}}}).estado,
              ResultadoGravaSenhas::Estado::Gravado);
    // Com o arquivo, "02 - Clientes" pede a senha.
    janelas.aoAbrir(QStringLiteral("SENHA2"), [](QDialog &) {});
    AbreArea(QStringLiteral("A2"), nullptr);
    EXPECT_EQ(janelas.abertas, QStringList{"SENHA2"});
    janelas.abertas.clear();

    ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::Cdse))));
    // A partida do TERMINAL e depois a do programa.
    for (int partida = 0; partida < 2; ++partida) {
        SCOPED_TRACE(partida);
        PartidaSemSenhasNaoCriaEFechaAsAreas();

        EXPECT_EQ(sangriaSemSenha(), QStringList{ComArquivo(Arquivo::Cdse)});
        EXPECT_EQ(Linhas(Arquivo::Caixa, "Cada"), 0);
        EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
    }
}

// O arquivo some com o programa aberto: a ação que grava nele falha, diz o nome, não o
// cria e não grava nada em outro arquivo.
TEST_F(Partida, ArquivoQueSomeFazAAcaoFalharSemCriarNemGravarNada)
{
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21, A35) VALUES (?, ?, ?, ?, ?)"),
                              {QStringLiteral("0000000000001"), QStringLiteral("789001"), QStringLiteral("PÃO"),
                               ValorParaBanco(Moeda::deInteiro(2)), ValorParaBanco(Moeda::deInteiro(10))}));
        Banco c = AbreArquivo(Arquivo::Cartao);
        ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO a1 (A1, A2) VALUES ('5', 'LIVRE')")));
    }
    VendaAtual venda;
    VendaDeUmPao(venda);

    struct Caso {
        const char *arquivo;
        std::function<QString()> acao;   // a mensagem mostrada, vazia quando gravou
    };
    const QList<Caso> casos = {
        {Arquivo::Total,
         [&] {
             const auto r = FechaEmDinheiro(venda, Moeda::deInteiro(2), agora);
             return r.gravado() ? QString() : r.mensagem;
         }},
        {Arquivo::Esto,
         [&] {
             const auto r = ResolveCodigo(QStringLiteral("789001"), QStringLiteral("7"));
             return r.estado == CodigoResolvido::Estado::Falhou ? MensagemNaoRealizada() : QString();
         }},
        {Arquivo::Cartao1,
         [&] {
             const auto r = LancaItemCartao(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("789001"));
             return r.estado == ResultadoLancaItem::Estado::Lancado ? QString() : r.mensagem;
         }},
        {Arquivo::Caixa,
         [&] {
             NovoLancamento l;
             l.data = agora.date();
             l.operacao = OperacaoCaixa::Credito;
             l.tipo = QStringLiteral("Cx1");
             l.valor = Moeda::deInteiro(5);
             l.historico = QStringLiteral("Troco");
             return GravaLancamento(l).estado == ResultadoLancamento::Estado::Gravado ? QString()
                                                                                      : MensagemNaoRealizada();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = caminho(QLatin1String(c.arquivo));
        ASSERT_TRUE(QFile::rename(arquivo, arquivo + QStringLiteral(".fora")));
        const auto antes = ResumoDaPasta();
        EXPECT_EQ(c.acao(), ComArquivo(c.arquivo));
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(ResumoDaPasta(), antes);
        ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral(".fora"), arquivo));
        // Com o arquivo de volta, a mesma ação grava.
        EXPECT_EQ(c.acao(), QString());
    }
}

namespace {

int restantesAteParar = 0;

// O que chegou ao disco: o conteúdo de cada arquivo, pelo inode, na sua última
// sincronização. Numa queda de luz o nome fica e o que não foi sincronizado se perde.
QHash<ino_t, QByteArray> noDisco;
bool anotaSincronizacoes = false;

int AnotaESincroniza(int fd, const char *funcao)
{
    struct stat st {};
    if (anotaSincronizacoes && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Aberto de novo para ler: o descritor pode ser só de escrita.
        QFile f(QStringLiteral("/proc/self/fd/%1").arg(fd));
        if (f.open(QIODevice::ReadOnly))
            noDisco[st.st_ino] = f.readAll();
    }
    return reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, funcao))(fd);
}

}

extern "C" int fsync(int fd) { return AnotaESincroniza(fd, "fsync"); }
extern "C" int fdatasync(int fd) { return AnotaESincroniza(fd, "fdatasync"); }

namespace {

// A pasta como ficaria depois de uma queda de luz: cada arquivo só com o que foi
// sincronizado dele (nada, se nunca foi).
void CopiaDepoisDaQueda(const QString &de, const QString &para)
{
    ASSERT_TRUE(QDir().mkpath(para));
    for (const QFileInfo &fi : QDir(de).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(fi.filePath()).constData(), &st), 0);
        ASSERT_TRUE(CriaArquivoPrivado(para + QLatin1Char('/') + fi.fileName(), noDisco.value(st.st_ino)));
    }
}

// site.txt e cada modelo de relatório da pasta, pelo nome; um nulo para o que falta.
QMap<QString, QByteArray> Textos()
{
    QMap<QString, QByteArray> t;
    QStringList nomes{QStringLiteral("site.txt")};
    for (const TextoDaInstalacao &m : ModelosDoPrograma())
        nomes << m.nome;
    for (const QString &n : nomes) {
        QFile f(CaminhoNaPasta(n));
        t[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return t;
}

// Cada texto falta ou está inteiro.
void TextosFaltamOuInteiros(const QMap<QString, QByteArray> &inteiros)
{
    for (auto [nome, conteudo] : Textos().asKeyValueRange())
        EXPECT_TRUE(conteudo.isNull() || conteudo == inteiros.value(nome)) << nome.toStdString();
}

int ArquivosDeDados()
{
    int n = 0;
    for (const ArquivoDef &def : Esquema())
        n += QFileInfo::exists(CaminhoNaPasta(QLatin1String(def.nome))) ? 1 : 0;
    return n;
}

QStringList NaoBons()
{
    QStringList l;
    for (const ArquivoDef &def : Esquema())
        if (ConfereArquivo(QLatin1String(def.nome)) != EstadoArquivo::Bom)
            l << QLatin1String(def.nome);
    return l;
}

void Sobrescreve(const QString &arquivo, qint64 posicao, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(posicao));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}

// A primeira criação parada depois de k arquivos (disco cheio, falta de luz), em cada
// passo da gravação de site.txt e dos modelos, e em cada passo da marca de terminada
// (gravá-la, sincronizar, tirar a de começada): a marca fica inteira ou não fica, cada
// texto falta ou está inteiro, também depois de uma queda de luz ali, e a partida seguinte
// completa a pasta, CDSE.Mdb e os textos inclusive, sem mensagem, e as senhas gravam.
// Depois de completa, a pasta que perde a marca e CDSE.Mdb não ganha outro: a caixa de
// sempre, as áreas fechadas.
TEST_F(Partida, PrimeiraCriacaoParadaEmCadaArquivoECompletadaNaPartidaSeguinte)
{
    DefinePastaPrograma(pasta->path() + QStringLiteral("/inteira"));
    CriaArquivosFaltantes(ModelosDoPrograma());
    const QMap<QString, QByteArray> inteiros = Textos();
    ASSERT_EQ(inteiros.size(), 26);
    ASSERT_FALSE(inteiros.values().contains(QByteArray()));

    bool completou = false;
    for (int k = 1; !completou; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 200);
        const QString aqui = pasta->path() + QStringLiteral("/k%1").arg(k);
        DefinePastaPrograma(aqui);
        restantesAteParar = k;
        noDisco.clear();
        anotaSincronizacoes = true;
        DefineAposCriarArquivo([] { return --restantesAteParar > 0; });
        CriaArquivosFaltantes(ModelosDoPrograma());
        DefineAposCriarArquivo(nullptr);
        anotaSincronizacoes = false;
        completou = restantesAteParar > 0;
        ASSERT_EQ(ArquivosDeDados(), std::min(k, 32));
        const QString feita = caminho(QStringLiteral("criacao.feita"));
        if (QFileInfo::exists(feita)) {
            QFile f(feita);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("32\n"));
        }

        // A mesma parada com a luz caindo ali, e depois como o processo morto a deixou.
        CopiaDepoisDaQueda(aqui, aqui + QStringLiteral("-luz"));
        for (const QString &p : {aqui + QStringLiteral("-luz"), aqui}) {
            SCOPED_TRACE(p.toStdString());
            DefinePastaPrograma(p);
            TextosFaltamOuInteiros(inteiros);
            caixas.caixas.clear();
            CriaArquivosNaPartida();
            EXPECT_EQ(caixas.textos(), QStringList());
            EXPECT_EQ(NaoBons(), QStringList());
            EXPECT_EQ(Textos(), inteiros);
            EXPECT_TRUE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
            EXPECT_EQ(QDir(PastaPrograma()).entryList({QStringLiteral("*criando*")}, QDir::Files | QDir::System),
                      QStringList());
            EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("criacao.andamento"))));
        }

        ASSERT_TRUE(QFile::remove(feita));
        ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::Cdse))));
        PartidaSemSenhasNaoCriaEFechaAsAreas();
    }
    // As duas marcas lado a lado (o que uma versão anterior parada ali deixava): a marca de
    // terminada inteira vale, e a partida tira a de começada.
    DefinePastaPrograma(pasta->path() + QStringLiteral("/completa"));
    CriaArquivosFaltantes();
    ASSERT_TRUE(CriaArquivoPrivado(caminho(QStringLiteral("criacao.andamento")), {}));
    CriaArquivosFaltantes();
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("criacao.andamento"))));
    EXPECT_EQ(GravaSenhas({{QStringLiteral("A2"), {AlteracaoSenha::Tipo::Define, QStringLiteral("CLI")}}}).estado,
              ResultadoGravaSenhas::Estado::Gravado);

    ASSERT_TRUE(QFile::remove(caminho(QLatin1String(Arquivo::Cdse))));
    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("O arquivo de senhas CDSE.Mdb falta")));

    // Sem marca nenhuma (a pasta de uma versão anterior, ou que perdeu a marca), uma pasta
    // com dados também está completa: CDSE.Mdb não volta.
    ASSERT_TRUE(QFile::remove(caminho(QStringLiteral("criacao.feita"))));
    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_FALSE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
    EXPECT_EQ(caixas.caixas.size(), 1);
    EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("criacao.feita"))));
}

// Um arquivo sem tabela nenhuma (0 bytes, banco vazio) ganha as tabelas e é nomeado; um
// arquivo com o cabeçalho sobrescrito é nomeado, fica como estava, e o fechamento o nomeia.
TEST_F(Partida, ArquivoVazioPreenchidoEArquivoDanificadoNomeadoNaPartida)
{
    const QString esto = caminho(QLatin1String(Arquivo::Esto));
    for (const bool bancoVazio : {false, true}) {
        SCOPED_TRACE(bancoVazio);
        QFile f(esto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        if (bancoVazio) {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(esto).constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            ASSERT_GT(QFileInfo(esto).size(), 0);
        }
        caixas.caixas.clear();
        CriaArquivosNaPartida();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Estes arquivos de dados estavam vazios, sem as suas "
                                                              "tabelas, e foram preenchidos:\nesto.mdb")});
        EXPECT_EQ(ConfereArquivo(QLatin1String(Arquivo::Esto)), EstadoArquivo::Bom);
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(esto).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }

    Sobrescreve(esto, 0, QByteArray(100, 'x'));
    const auto antes = ResumoDaPasta();
    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Arquivo com problema: esto.mdb")});
    EXPECT_EQ(ResumoDaPasta(), antes);

    VendaAtual venda;
    VendaDeUmPao(venda);
    EXPECT_EQ(FechaEmDinheiro(venda, Moeda::deInteiro(2), agora).mensagem, ComArquivo(Arquivo::Esto));
    EXPECT_EQ(ResumoDaPasta(), antes);
}

// Um arquivo de 0 bytes que a partida não consegue preencher (só de leitura, ou com o
// diário preso numa ligação para um caminho que não existe) está lá: é dito vazio, não
// "faltam", e o fechamento o nomeia. Um processo de root grava mesmo no arquivo só de
// leitura: aí só vale o diário impedido.
TEST_F(Partida, ArquivoVazioQueNaoSePreencheEDitoVazio)
{
    struct Causa {
        const char *nome;
        std::function<void(const QString &)> aplica;
    };
    QList<Causa> causas = {
        {"diário impedido",
         [](const QString &c) {
             ASSERT_TRUE(QFile::link(c + QStringLiteral(".sumida/diario"), c + QStringLiteral("-journal")));
         }},
    };
    if (geteuid() != 0)
        causas.append({"só de leitura", [](const QString &c) {
                           ASSERT_TRUE(QFile::setPermissions(c, QFileDevice::ReadOwner));
                       }});
    const QString esto = caminho(QLatin1String(Arquivo::Esto));
    VendaAtual venda;
    VendaDeUmPao(venda);
    for (const Causa &causa : causas) {
        SCOPED_TRACE(causa.nome);
        QFile f(esto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        causa.aplica(esto);
        caixas.caixas.clear();
        CriaArquivosNaPartida();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Estes arquivos de dados estão vazios, sem as suas "
                                                              "tabelas, e não puderam ser preenchidos:\nesto.mdb")});
        EXPECT_EQ(QFileInfo(esto).size(), 0);
        EXPECT_EQ(FechaEmDinheiro(venda, Moeda::deInteiro(2), agora).mensagem, ComArquivo(Arquivo::Esto));
        QFile::remove(esto + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::setPermissions(esto, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
}

// Uma ligação simbólica no lugar de TOTAL.Mdb, apontando para fora da pasta: nomeada na
// partida, nunca seguida; nada é criado nem gravado no destino.
TEST_F(Partida, LigacaoSimbolicaNoLugarDoArquivoNaoESeguida)
{
    ASSERT_TRUE(QDir(pasta->path()).mkpath(QStringLiteral("fora")));
    DefinePastaPrograma(pasta->path() + QStringLiteral("/dados"));
    CriaArquivosFaltantes();
    const QString destino = pasta->path() + QStringLiteral("/fora/TOTAL.Mdb");
    const QString total = caminho(QLatin1String(Arquivo::Total));
    ASSERT_TRUE(QFile::remove(total));
    ASSERT_TRUE(QFile::link(destino, total));

    for (int partida = 0; partida < 2; ++partida) {
        caixas.caixas.clear();
        CriaArquivosNaPartida();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Arquivo com problema: TOTAL.Mdb")});
    }
    VendaAtual venda;
    venda.A6 = QStringLiteral("2,00");
    EXPECT_EQ(FechaEmDinheiro(venda, Moeda::deInteiro(2), agora).mensagem, ComArquivo(Arquivo::Total));
    Banco b = AbreArquivo(Arquivo::Total);
    EXPECT_FALSE(b.aberto());
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(QFileInfo(total).isSymLink());
    EXPECT_EQ(QDir(pasta->path() + QStringLiteral("/fora")).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList());

    // A pasta do programa, ela mesma, pode ser uma ligação.
    ASSERT_TRUE(QFile::link(pasta->path() + QStringLiteral("/real"), pasta->path() + QStringLiteral("/ligada")));
    ASSERT_TRUE(QDir(pasta->path()).mkpath(QStringLiteral("real")));
    DefinePastaPrograma(pasta->path() + QStringLiteral("/ligada"));
    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_EQ(caixas.textos(), QStringList());
    EXPECT_EQ(NaoBons(), QStringList());
    EXPECT_TRUE(QFile::exists(pasta->path() + QStringLiteral("/real/TOTAL.Mdb")));
}

// Os textos que uma versão anterior gravou sem sincronizar e a luz caiu: o vazio, o de
// blocos em zero e o que ficou só com o começo contam como faltantes e voltam inteiros
// na partida, numa pasta completa; o modelo mudado pelo dono (também com zeros no meio) e
// a ligação simbólica ficam.
TEST_F(Partida, TextoPartidoDeUmaQuedaAntigaVoltaInteiroNaPartida)
{
    CriaArquivosNaPartida();
    const QMap<QString, QByteArray> inteiros = Textos();
    const QByteArray r5 = inteiros.value(QStringLiteral("R5.rpt"));
    ASSERT_GT(r5.size(), 20);
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        bool volta;
    };
    const Caso casos[] = {
        {"site.txt", "", true},
        {"r1.rpt", "", true},
        {"R5.rpt", r5.left(10) + QByteArray(r5.size() - 10, '\0'), true},
        {"R6.rpt", inteiros.value(QStringLiteral("R6.rpt")).left(15), true},
        {"INDI.rpt", "{\"titulo\": \"FICHA DA PADARIA\"}\n", false},
        {"R10.rpt", QByteArray(inteiros.value(QStringLiteral("R10.rpt")).size(), '\0'), true},
        {"R11.rpt", inteiros.value(QStringLiteral("R11.rpt")).left(10) + QByteArray(6, '\0') + "x", false},
    };
    for (const Caso &c : casos) {
        const QString arquivo = caminho(QLatin1String(c.nome));
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_TRUE(CriaArquivoPrivado(arquivo, c.conteudo));
    }
    const QString r7 = caminho(QStringLiteral("R7.rpt"));
    ASSERT_TRUE(QFile::remove(r7));
    ASSERT_TRUE(QFile::link(pasta->path() + QStringLiteral("/fora.rpt"), r7));

    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_EQ(caixas.textos(), QStringList());
    const QMap<QString, QByteArray> depois = Textos();
    for (const Caso &c : casos)
        EXPECT_EQ(depois.value(QLatin1String(c.nome)), c.volta ? inteiros.value(QLatin1String(c.nome)) : c.conteudo)
            << c.nome;
    EXPECT_TRUE(QFileInfo(r7).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(pasta->path() + QStringLiteral("/fora.rpt")));
    EXPECT_EQ(QDir(PastaPrograma()).entryList({QStringLiteral("*criando*")}, QDir::Files | QDir::System),
              QStringList());
}

// site.txt e modelos que o dono gravou em UTF-16 (cheios de bytes zero), com ou sem a
// marca de ordem, mesmo com o texto que o programa grava: ficam byte a byte na partida.
TEST_F(Partida, TextoDoDonoEmUtf16FicaByteAByte)
{
    CriaArquivosNaPartida();
    const QMap<QString, QByteArray> inteiros = Textos();
    const auto utf16 = [](QStringConverter::Encoding codigo, bool marca, const QByteArray &texto) {
        QStringEncoder para(codigo, marca ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(para(QString::fromUtf8(texto)));
    };
    const QMap<QString, QByteArray> donos = {
        {"site.txt", utf16(QStringConverter::Utf16LE, true, "Padaria Pão Quente\r\n")},
        {"R12.rpt", utf16(QStringConverter::Utf16LE, false, inteiros.value(QStringLiteral("R12.rpt")))},
        {"R13.rpt", utf16(QStringConverter::Utf16BE, true, inteiros.value(QStringLiteral("R13.rpt")))},
        {"R5.rpt", utf16(QStringConverter::Utf16LE, false, "R")},
    };
    for (auto d = donos.cbegin(); d != donos.cend(); ++d) {
        ASSERT_TRUE(d.value().contains('\0'));
        ASSERT_TRUE(QFile::remove(caminho(d.key())));
        ASSERT_TRUE(CriaArquivoPrivado(caminho(d.key()), d.value()));
    }

    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_EQ(caixas.textos(), QStringList());
    const QMap<QString, QByteArray> depois = Textos();
    for (auto d = donos.cbegin(); d != donos.cend(); ++d)
        EXPECT_EQ(depois.value(d.key()), d.value()) << d.key().toStdString();
}

// Contas.Mdb copiado por cima de Caixa.Mdb (a mesma tabela "Cada", outras colunas): a
// partida o nomeia e o deixa como está. O relatório de movimento de uma versão anterior,
// sem as colunas que a partida acrescenta depois, passa.
TEST_F(Partida, ArquivoComOutrasColunasNomeadoNaPartida)
{
    const QString caixa = caminho(QLatin1String(Arquivo::Caixa));
    ASSERT_TRUE(QFile::remove(caixa));
    ASSERT_TRUE(QFile::copy(caminho(QLatin1String(Arquivo::Contas)), caixa));
    {
        Banco b = AbreArquivo(Arquivo::ImpMovi);
        ASSERT_TRUE(b.executa(QStringLiteral("DROP TABLE Movi")));
        ASSERT_TRUE(b.executa(QStringLiteral("CREATE TABLE Movi (Codigo TEXT, A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, "
                                             "A5 TEXT, A6 INTEGER, A7 TEXT, A8 TEXT, A10 TEXT, A11 INTEGER, "
                                             "A12 INTEGER, T1 INTEGER, T2 INTEGER, T3 INTEGER, T4 INTEGER)")));
    }
    const QByteArray antes = Resumo(caixa);
    caixas.caixas.clear();
    CriaArquivosNaPartida();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Arquivo com problema: Caixa.Mdb")});
    EXPECT_EQ(Resumo(caixa), antes);
    EXPECT_EQ(ConfereArquivo(QLatin1String(Arquivo::ImpMovi)), EstadoArquivo::Bom);
}
