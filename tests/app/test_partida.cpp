#include "fixture.h"

#include "admin/senhas.h"
#include "cashbook/lancamentocaixa.h"
#include "cashbook/sangria.h"
#include "closing/fechamento.h"
#include "common/janelas.h"
#include "common/partida.h"
#include "common/registro_janelas.h"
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

// A primeira criação parada depois de k arquivos (disco cheio, falta de luz), e depois em
// cada passo da marca de terminada (gravá-la, sincronizar, tirar a de começada): a marca
// fica inteira ou não fica, e a partida seguinte completa a pasta, CDSE.Mdb inclusive, sem
// mensagem, e as senhas gravam. Depois de completa, a pasta que perde a marca e CDSE.Mdb
// não ganha outro: a caixa de sempre, as áreas fechadas.
TEST_F(Partida, PrimeiraCriacaoParadaEmCadaArquivoECompletadaNaPartidaSeguinte)
{
    bool completou = false;
    for (int k = 1; !completou; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 64);
        DefinePastaPrograma(pasta->path() + QStringLiteral("/k%1").arg(k));
        restantesAteParar = k;
        DefineAposCriarArquivo([] { return --restantesAteParar > 0; });
        CriaArquivosFaltantes();
        DefineAposCriarArquivo(nullptr);
        completou = restantesAteParar > 0;
        ASSERT_EQ(ArquivosDeDados(), std::min(k, 32));
        const QString feita = caminho(QStringLiteral("criacao.feita"));
        if (QFileInfo::exists(feita)) {
            QFile f(feita);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("32\n"));
        }

        caixas.caixas.clear();
        CriaArquivosNaPartida();
        EXPECT_EQ(caixas.textos(), QStringList());
        EXPECT_EQ(NaoBons(), QStringList());
        EXPECT_TRUE(QFile::exists(caminho(QLatin1String(Arquivo::Cdse))));
        EXPECT_EQ(QDir(PastaPrograma()).entryList({QStringLiteral("*criando*")}, QDir::Files | QDir::System),
                  QStringList());
        EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("criacao.andamento"))));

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
