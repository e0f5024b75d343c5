#include "../sale/produtos_teste.h"
#include "teclado_real.h"

#include "closing/fecha.h"
#include "common/formatos.h"
#include "sale/cartoes.h"
#include "sale/cupom.h"
#include "sale/vendaatual.h"

#include <QApplication>
#include <QPointer>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using namespace TecladoReal;

// O leitor de código não espera a janela: cada tecla é tratada onde o foco está indo.

namespace {

constexpr int Produtos = 2000;

QString CodigoDeBarras(int i) { return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')); }

// O balcão com dois mil produtos (e três pães, os primeiros da busca por "pao"), a linha
// impressa a cada lançamento, e toda caixa de mensagem anotada e respondida com Esc (uma
// pergunta, com "Não").
class BalcaoComLeitor : public TecladoTeste {
protected:
    void SetUp() override
    {
        TecladoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        {
            Banco b = AbreArquivo(Arquivo::Esto);
            Transacao t(b);
            ASSERT_TRUE(t.iniciada());
            for (int i = 1; i <= Produtos; ++i) {
                const QString nome = i <= 3 ? QStringList{"PAO DE QUEIJO", "PAO FRANCES", "PAOZINHO"}.at(i - 1)
                                            : QStringLiteral("PROD %1").arg(i, 4, 10, QLatin1Char('0'));
                ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES (?, ?, ?, ?)"),
                                      {CodigoNaLargura(i, 13), CodigoDeBarras(i), nome, ValorParaBanco(Reais(100))}));
            }
            ASSERT_TRUE(t.confirma());
        }
        Banco b = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE TIKE SET A5 = ?"), {QStringLiteral("A CADA LANÇAMENTO")}));
        janela = std::make_unique<CUPOM>(venda);
        ASSERT_TRUE(mostraAtiva(janela.get()));
        ASSERT_TRUE(esperaAte([this] { return foco() == campo("CD"); }));
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeWindow());
            if (caixa && caixa->isVisible() && caixa != respondida) {
                respondida = caixa;
                caixas << caixa->text();
                aperta(QStringLiteral("Escape"));
            }
        });
        vigia.start(20);
    }
    void TearDown() override
    {
        vigia.stop();
        janela.reset();
        TecladoTeste::TearDown();
    }

    QWidget *campo(const char *nome) const { return janela->findChild<QWidget *>(QString::fromLatin1(nome)); }
    QTableWidget *grade() const { return janela->findChild<QTableWidget *>(QStringLiteral("Grid1")); }
    // Os códigos de barras das linhas da venda, na ordem.
    QStringList codigosNaVenda() const
    {
        QStringList codigos;
        for (const LinhaVenda &l : venda.linhas)
            codigos << l.codigo;
        return codigos;
    }

    VendaAtual venda;
    std::unique_ptr<CUPOM> janela;
    QTimer vigia;
    QPointer<QMessageBox> respondida;
    QStringList caixas;
};

// Se o texto todo do campo estava selecionado quando a primeira tecla depois da caixa chegou.
class PrimeiraTecla : public QObject {
public:
    explicit PrimeiraTecla(QWidget *campo) : campo_(campo) { campo->installEventFilter(this); }
    std::optional<bool> selecionado;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && !selecionado && !QApplication::activeModalWidget())
            selecionado = tudoSelecionado(campo_);
        return false;
    }

private:
    QWidget *campo_;
};

struct Leitura {
    int pausaMs;
    bool ocupada;
};

class LeitorNoBalcao : public BalcaoComLeitor, public ::testing::WithParamInterface<Leitura> {};

}

// 150 códigos um atrás do outro, e F6 logo atrás deles, e F1: cada código vira uma linha, uma vez, sem a pergunta
// do produto sem cadastro, e a venda é gravada com as 150.
TEST_P(LeitorNoBalcao, CentoECinquentaCodigosSeguidosViramCentoECinquentaLinhas)
{
    QStringList codigos;
    for (int i = 1; i <= 150; ++i)
        codigos << CodigoDeBarras(i * 13);
    {
        std::unique_ptr<MaquinaOcupada> ocupada;
        if (GetParam().ocupada)
            ocupada = std::make_unique<MaquinaOcupada>();
        // O F1 espera o fechamento ativo (a tecla mandada à venda antes dele o Qt descarta); gravada
        // a venda, F2 sai para a nova.
        quandoAtiva(QStringLiteral("fecha"), [this](QWidget *w) {
            aperta(QStringLiteral("F1"));
            auto *f = static_cast<fecha *>(w);
            auto *gravada = new QTimer(f);
            QObject::connect(gravada, &QTimer::timeout, f, [this, f, gravada] {
                if (f->fechada() && caixas.contains(QStringLiteral("Deseja imprimir o cupom?")) && f->isActiveWindow()) {
                    gravada->stop();
                    aperta(QStringLiteral("F2"));
                }
            });
            gravada->start(50);
        }, 60000);
        Leitor leitor(codigos, GetParam().pausaMs, {QStringLiteral("F6")});
        ASSERT_TRUE(leitor.espera());
    }
    ASSERT_TRUE(esperaAte([&] { return venda.vazia() && janela->isActiveWindow() && foco() == campo("CD"); }, 60000))
        << "linhas: " << venda.linhas.size() << "; caixas: " << caixas.join(" | ").toStdString();
    EXPECT_FALSE(caixas.join('|').contains(QStringLiteral("sem cadastro"))) << caixas.join(" | ").toStdString();
    Banco b = AbreArquivo(Arquivo::Vendas);
    const auto vendidos = LeTextos(b, QStringLiteral("SELECT COD FROM cada"));
    ASSERT_TRUE(vendidos.has_value());
    QStringList produtos = *vendidos;
    QStringList esperados;
    for (int i = 1; i <= 150; ++i)
        esperados << CodigoDeBarras(i * 13);
    std::sort(produtos.begin(), produtos.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(produtos, esperados) << "caixas: " << caixas.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pausas, LeitorNoBalcao,
                         ::testing::Values(Leitura{20, false}, Leitura{5, false}, Leitura{0, false},
                                           Leitura{20, true}, Leitura{5, true}, Leitura{0, true}),
                         [](const auto &info) {
                             return "Pausa" + std::to_string(info.param.pausaMs)
                                    + (info.param.ocupada ? "MaquinaOcupada" : "");
                         });

// "pao", Enter, Enter a 40 ms por tecla na pesquisa: o primeiro pão entra na venda.
TEST_F(BalcaoComLeitor, PaoEnterEnterNaPesquisaLancaOPrimeiroProduto)
{
    std::unique_ptr<Leitor> leitor;
    quandoAtiva(QStringLiteral("PES"), [&leitor](QWidget *) {
        leitor = std::make_unique<Leitor>(QStringList{QStringLiteral("pao")}, 0, QStringList{QStringLiteral("Return")}, 40);
    });
    aperta(QStringLiteral("F1"));
    ASSERT_TRUE(esperaAte([&] { return leitor && leitor->terminou() && grade()->rowCount() == 1; }, 20000))
        << "linhas: " << grade()->rowCount();
    EXPECT_EQ(venda.linhas.at(0).descricao.trimmed(), QStringLiteral("PAO DE QUEIJO"));
    EXPECT_TRUE(esperaAte([&] { return foco() == campo("CD"); }));
    EXPECT_EQ(caixas, QStringList());
}

// F10, o cartão com dois itens e Enter, e três códigos logo em seguida: o Enter do cartão leva
// ao código, e as três leituras viram linhas.
TEST_F(BalcaoComLeitor, CartaoEDepoisTresCodigosDaoCincoLinhas)
{
    ASSERT_EQ(GravaCartao(QStringLiteral("7")).estado, ResultadoCartao::Estado::Feito);
    for (const int i : {4, 5})
        ASSERT_EQ(LancaItemCartao(QStringLiteral("7"), QStringLiteral("1"), CodigoDeBarras(i)).estado,
                  ResultadoLancaItem::Estado::Lancado);
    aperta(QStringLiteral("F10"));
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("VENDA"); }));
    Leitor leitor({QStringLiteral("7"), CodigoDeBarras(10), CodigoDeBarras(11), CodigoDeBarras(12)}, 20);
    ASSERT_TRUE(leitor.espera());
    EXPECT_TRUE(esperaAte([&] { return venda.linhas.size() == 5 && foco() == campo("CD"); }))
        << codigosNaVenda().join(' ').toStdString() << "; caixas: " << caixas.join(" | ").toStdString()
        << "; foco: " << (foco() ? foco()->objectName().toStdString() : "-") << "; cartao: "
        << texto(campo("VENDA")).toStdString() << "; codigo: " << texto(campo("CD")).toStdString();
    QStringList codigos = codigosNaVenda();
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QStringList{CodigoDeBarras(4), CodigoDeBarras(5), CodigoDeBarras(10), CodigoDeBarras(11),
                                    CodigoDeBarras(12)}));
    EXPECT_EQ(caixas, QStringList());
}

// A quantidade ou o preço recusado, e então um código lido com a caixa aberta (o Enter dele a
// fecha) e outro logo depois: o texto recusado está todo selecionado quando a caixa fecha, e o
// segundo código o troca inteiro, sem se juntar a ele; nenhum pedaço vira quantidade ou preço.
TEST_F(BalcaoComLeitor, CodigoLidoDuranteEDepoisDaRecusaNaoViraValor)
{
    struct Caso {
        const char *tecla;
        const char *campo;
        const char *recusado;
        const char *legenda;
        const char *aviso;
    };
    for (const Caso c : {Caso{"F8", "A3", "abc", "Quantidade", "Quantidade inválida."},
                         Caso{"F12", "A5", ",", "Valor Unitário", "Valor inválido."}}) {
        SCOPED_TRACE(c.campo);
        caixas.clear();
        aperta(QString::fromLatin1(c.tecla));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo(c.campo); }));
        aperta(QStringLiteral("ctrl+a"));
        escreve(QString::fromLatin1(c.recusado));
        ASSERT_TRUE(esperaAte([&] { return texto(campo(c.campo)) == QString::fromLatin1(c.recusado); }));
        // A vigia responde às caixas; a primeira, antes, começa a leitura.
        vigia.stop();
        std::unique_ptr<Leitor> leitor;
        std::unique_ptr<PrimeiraTecla> primeira;
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            caixas << static_cast<QMessageBox *>(caixa)->text();
            respondida = static_cast<QMessageBox *>(caixa);
            primeira = std::make_unique<PrimeiraTecla>(campo(c.campo));
            vigia.start(20);
            leitor = std::make_unique<Leitor>(QStringList{CodigoDeBarras(21), CodigoDeBarras(22)}, 20);
        });
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] {
            return leitor && leitor->terminou() && caixas.size() == 2 && janela->isActiveWindow()
                   && foco() == campo(c.campo);
        }, 20000)) << caixas.join(" | ").toStdString();
        const QString campoNome = QStringLiteral(" Campo [%1]: ").arg(QString::fromUtf8(c.legenda));
        EXPECT_EQ(caixas, (QStringList{QString::fromUtf8(c.aviso) + campoNome + QString::fromLatin1(c.recusado),
                                       QStringLiteral("Valor inválido.") + campoNome + CodigoDeBarras(22)}));
        EXPECT_EQ(primeira ? primeira->selecionado : std::nullopt, std::optional<bool>(true));
        EXPECT_TRUE(esperaAte([&] { return tudoSelecionado(campo(c.campo)); }));
        EXPECT_EQ(texto(campo(c.campo)), CodigoDeBarras(22));
        EXPECT_EQ(grade()->rowCount(), 0);
        // O campo esvaziado sai sem recusa.
        aperta(QStringLiteral("BackSpace"));
        aperta(QStringLiteral("F9"));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo("CD"); }));
    }
}
