/*
 * Plays whole sales at the counter with real keys: items and cards go into the CUPOM window, F6
 * opens the closing dialog fecha, and further tests pay through CARTE, pgtos and Cart. Results are
 * checked in the open windows and in the saved tables, read back by SQL. The dialogs run inside
 * the wait that follows a key, so the answer to a dialog is armed as a watcher before that key is
 * sent, and watchers nest in the order the windows appear. The fixture holds the sale, the window,
 * the printed pages and the messages seen.
 */
#include "teclado_real.h"

#include "closing/carte.h"
#include "closing/fecha.h"
#include "closing/pgtos.h"
#include "common/formatos.h"
#include "common/impressao_pagina.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "sale/cartoes.h"
#include "sale/cupom.h"
#include "sale/vendaatual.h"
#include "settlement/cart.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>

using namespace TecladoReal;

namespace {

Moeda M(const char *texto) { return LeValor(QString::fromUtf8(texto)).value(); }

void Executa(const char *arquivo, const QString &sql, const QVariantList &valores)
{
    // The assertion ends this helper and not the test that called it; the failure is recorded and
    // the caller goes on.
    Banco b = AbreArquivo(arquivo);
    ASSERT_TRUE(b.executa(sql, valores)) << b.erro().toStdString();
}

QVariant Valor(const char *arquivo, const QString &sql, const QVariantList &valores = {})
{
    Banco b = AbreArquivo(arquivo);
    return b.valor(sql, valores).value_or(QVariant());
}

int ItensNoCartao(const QString &numero)
{
    // A card is spread over two files: its items are rows of Cartao1 keyed by VENDA, its status is
    // column A2 of Cartao.
    return Valor(Arquivo::Cartao1, QStringLiteral("SELECT count(*) FROM a1 WHERE VENDA = ?"), {numero}).toInt();
}

QString SituacaoGravada(const QString &numero)
{
    return Valor(Arquivo::Cartao, QStringLiteral("SELECT A2 FROM a1 WHERE A1 = ?"), {numero}).toString();
}

// A janela de venda ativa, com o pão de código 11 no cadastro.
class BalcaoNoX : public TecladoTeste {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base returns only from the base method, so it is tested
        // again here before the database is touched.
        TecladoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        DefineSaidaPagina(&pagina);
        poeProduto(M("1,50"));
    }
    void TearDown() override
    {
        // The window goes first, while the sale, the page output and the base fixture are still in
        // place. After a skip janela is still null and reset() does nothing.
        janela.reset();
        DefineSaidaPagina(nullptr);
        TecladoTeste::TearDown();
    }

    void poeProduto(Moeda preco)
    {
        // Emptying the table first leaves a single product, code 11, so a test can call this again
        // before abre() to change the price from 1,50.
        Executa(Arquivo::Esto, QStringLiteral("DELETE FROM esto"), {});
        Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A8, A21) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("PAO"), ValorParaBanco(preco)});
    }
    void abre()
    {
        // Called by the test and not by SetUp, so that cards, prices and settings are in place
        // before the window is created.
        janela = std::make_unique<CUPOM>(venda);
        ASSERT_TRUE(mostraAtiva(janela.get()));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo("CD"); }));
    }
    QWidget *campo(const char *nome) const { return janela->findChild<QWidget *>(QString::fromLatin1(nome)); }
    int linhas() const { return janela->findChild<QTableWidget *>(QStringLiteral("Grid1"))->rowCount(); }
    QString celula(int linha, int coluna) const
    {
        const auto *i = janela->findChild<QTableWidget *>(QStringLiteral("Grid1"))->item(linha, coluna);
        return i ? i->text() : QString();
    }
    // Digita o código e Enter; espera a linha entrar.
    void lanca(const QString &codigo)
    {
        // The row count is taken before typing. Waiting for the focus as well as the row keeps the
        // next key from reaching another field.
        const int antes = linhas();
        escreve(codigo);
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return linhas() == antes + 1 && foco() == campo("CD"); }));
    }
    // F6 e, no fechamento, o que a ação teclar; espera a nova venda voltar ao código.
    void fechaCom(std::function<void(fecha &)> acao)
    {
        // Armed before F6 because the dialog opens inside the wait below and the action runs in
        // the dialog's own loop. The cast holds because the watcher matches the class name
        // exactly.
        quandoAtiva(QStringLiteral("fecha"), [acao](QWidget *w) { acao(*static_cast<fecha *>(w)); });
        aperta(QStringLiteral("F6"));
        // The action itself has to lead to a new sale, for instance with F2. This wait covers the
        // whole life of the dialog, hence 20 s.
        ASSERT_TRUE(esperaAte([&] { return venda.vazia() && janela->isActiveWindow() && foco() == campo("CD"); },
                              20000));
    }
    // F1 no fechamento, Esc na pergunta do cupom e F2: a venda fechada em dinheiro.
    void fechaEmDinheiro()
    {
        // Three watchers in a chain: fecha arms the one for the message box and sends F1; the box
        // arms one for fecha and sends Escape; once fecha is active again, F2 starts the new sale.
        // Each is armed before the key that brings its window up.
        fechaCom([this](fecha &) {
            quandoAtiva(QStringLiteral("QMessageBox"), [this](QWidget *w) {
                mensagens << static_cast<QMessageBox *>(w)->text();
                quandoAtiva(QStringLiteral("fecha"), [](QWidget *) { aperta(QStringLiteral("F2")); });
                aperta(QStringLiteral("Escape"));
            });
            aperta(QStringLiteral("F1"));
        });
    }
    // A caixa de mensagem que ficar ativa: guarda o texto e responde com a tecla.
    void respondeGuardando(const QString &teclas)
    {
        // Serves one box and returns at once, so it is armed again before each key that should
        // bring up a message.
        quandoAtiva(QStringLiteral("QMessageBox"), [this, teclas](QWidget *w) {
            mensagens << static_cast<QMessageBox *>(w)->text();
            aperta(teclas);
        });
    }

    VendaAtual venda;
    std::unique_ptr<CUPOM> janela;
    SaidaPaginaGravadora pagina;
    QStringList mensagens;
};

}

TEST_F(BalcaoNoX, DoisCartoesPelaCaixaDoCartao_ODinheiroLiberaOsDoisEOItemNovoFica)
{
    for (const QString &n : {QStringLiteral("1"), QStringLiteral("2")}) {
        ASSERT_EQ(GravaCartao(n).estado, ResultadoCartao::Estado::Feito);
        ASSERT_EQ(LancaItemCartao(n, QStringLiteral("1"), QStringLiteral("11")).estado, ResultadoLancaItem::Estado::Lancado);
    }
    abre();
    for (const QString &n : {QStringLiteral("1"), QStringLiteral("2")}) {
        aperta(QStringLiteral("F10"));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo("VENDA"); }));
        escreve(n);
        aperta(QStringLiteral("Return"));
        // The card number doubles as the expected count: after card 1 one card is loaded, after
        // card 2 two.
        ASSERT_TRUE(esperaAte([&] { return venda.cartoesCarregados.size() == n.toInt() && foco() != campo("VENDA"); }));
        // De volta ao código, de onde F10 leva à caixa do cartão.
        aperta(QStringLiteral("F9"));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo("CD"); }));
    }
    EXPECT_EQ(linhas(), 2);
    // O terminal lança mais um item no primeiro cartão depois da carga.
    ASSERT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("11")).estado,
              ResultadoLancaItem::Estado::Lancado);

    // Card 1 now holds two rows in the file, but the sale on screen carries one of them, because
    // the extra one was entered without going through the window.
    fechaEmDinheiro();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Deseja imprimir o cupom?")});
    EXPECT_EQ(Valor(Arquivo::Total, QStringLiteral("SELECT count(*) FROM TOTAL")).toInt(), 1);
    EXPECT_EQ(ItensNoCartao(QStringLiteral("2")), 0);
    EXPECT_EQ(SituacaoGravada(QStringLiteral("2")), QStringLiteral("LIVRE"));
    // Closing removes the rows the sale carried: card 1 goes from 2 to 1 and stays in use, card 2
    // goes from 1 to 0 and is freed. Clearing by card number alone would lose the new item.
    EXPECT_EQ(ItensNoCartao(QStringLiteral("1")), 1);
    EXPECT_EQ(SituacaoGravada(QStringLiteral("1")), QStringLiteral("EM USO"));
}

// A linha do cartão removida no balcão (duplo clique e "s") sai do cartão com a outra no
// fechamento em dinheiro: o cartão fica livre, e carregá-lo de novo não lança nada.
TEST_F(BalcaoNoX, LinhaDoCartaoRemovidaNoBalcao_ODinheiroLiberaOCartaoSemItem)
{
    // Quantities 1 and 2 at 1,50 make rows of 1,50 and 3,00, a sale of 4,50 before the removal.
    ASSERT_EQ(GravaCartao(QStringLiteral("3")).estado, ResultadoCartao::Estado::Feito);
    for (const QString &quantidade : {QStringLiteral("1"), QStringLiteral("2")})
        ASSERT_EQ(LancaItemCartao(QStringLiteral("3"), quantidade, QStringLiteral("11")).estado,
                  ResultadoLancaItem::Estado::Lancado);
    abre();
    // Waits for the focus to leave the card field and not for a row count, because the second load
    // is expected to bring no rows.
    const auto carregaCartao = [this] {
        aperta(QStringLiteral("F10"));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo("VENDA"); }));
        escreve(QStringLiteral("3"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() != campo("VENDA"); }));
    };
    carregaCartao();
    ASSERT_TRUE(esperaAte([&] { return linhas() == 2; }));

    respondeGuardando(QStringLiteral("s"));
    auto *grade = janela->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    // visualRect() gives viewport coordinates, so the click is aimed at the viewport. Row 1 is the
    // second item, the one the message calls 0002.
    duploClique(grade->viewport(), grade->visualRect(grade->model()->index(1, 2)).center());
    ASSERT_TRUE(esperaAte([&] { return linhas() == 1 && foco() == campo("CD") && janela->isActiveWindow(); }));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Confirma exclusão do item nº 0002")});
    // 4,50 less the removed 3,00.
    EXPECT_EQ(venda.A6, QStringLiteral("1,50"));

    fechaEmDinheiro();
    EXPECT_EQ(mensagens.last(), QStringLiteral("Deseja imprimir o cupom?"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("3")), 0);
    EXPECT_EQ(SituacaoGravada(QStringLiteral("3")), QStringLiteral("LIVRE"));

    // A venda seguinte que carrega o cartão não cobra nada.
    carregaCartao();
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(venda.vazia());
}

TEST_F(BalcaoNoX, NovaVendaPeloF2DoFechamentoVoltaAQuantidadeUmETravaOUnitario)
{
    abre();
    lanca(QStringLiteral("11"));
    // Quantidade 3 para o próximo item e o unitário destravado (F12) e deixado vazio.
    aperta(QStringLiteral("F8"));
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("A3"); }));
    escreve(QStringLiteral("3"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("CD") && texto(campo("A3")) == "3,000"; }));
    aperta(QStringLiteral("F12"));
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("A5"); }));
    aperta(QStringLiteral("BackSpace"));
    ASSERT_TRUE(esperaAte([&] { return texto(campo("A5")).isEmpty(); }));

    fechaCom([](fecha &) { aperta(QStringLiteral("F2")); });
    EXPECT_EQ(texto(campo("A3")), QStringLiteral("1,000"));
    EXPECT_EQ(texto(campo("A5")), QString());
    // Emptiness alone would not tell a reset from the field left blank above, so the lock is
    // checked too.
    EXPECT_FALSE(campo("A5")->isEnabled());

    lanca(QStringLiteral("11"));
    // Without the reset the quantity of 3 would appear in this row.
    EXPECT_EQ(celula(0, 1), QStringLiteral("1"));
    EXPECT_EQ(celula(0, 4), QStringLiteral("1,50"));
}

TEST_F(BalcaoNoX, CarteiraConfirmadaEF1DeNovo_SoOAvisoEOComprovanteComOSaldoGravado)
{
    // Deve 40,00, limite 100,00 e compra 60,00: o novo saldo fica justo no limite.
    poeProduto(M("60"));
    Executa(Arquivo::Cada, QStringLiteral("INSERT INTO Cada (Codigo, A1, A3, A5) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("000001"), QStringLiteral("JOSE"), QStringLiteral("10"), QStringLiteral("100,00")});
    Executa(Arquivo::Contas, QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("000001"), QStringLiteral("Receber"), ValorParaBanco(M("40")), QStringLiteral("JOSE"),
             QStringLiteral("A")});
    abre();
    lanca(QStringLiteral("11"));

    fechaCom([this](fecha &f) {
        // Dois, Enter, pago 0, Enter, F1: a carteira com os 60,00.
        escreve(QStringLiteral("2"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.a7; }));
        escreve(QStringLiteral("0"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.Concluir; }));
        quandoAtiva(QStringLiteral("CARTE"), [this](QWidget *w) {
            auto &c = *static_cast<CARTE *>(w);
            escreve(QStringLiteral("JOSE"));
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return foco() == c.Confirma && c.A6->text() == "100,00"; }));
            aperta(QStringLiteral("Return"));
            // A filled Codigo marks the entry as saved; the second F1 must come after that to be a
            // repeat.
            ASSERT_TRUE(esperaAte([&] { return !c.Codigo->text().isEmpty(); }));
            respondeGuardando(QStringLiteral("Return"));
            aperta(QStringLiteral("F1"));
            ASSERT_TRUE(esperaAte([&] { return mensagens.size() == 1 && c.isActiveWindow(); }));
            respondeGuardando(QStringLiteral("Return"));
            aperta(QStringLiteral("F2"));
            ASSERT_TRUE(esperaAte([&] { return pagina.trabalhos.size() == 1 && c.isActiveWindow(); }));
            // Armed before F4 leaves CARTE; F2 then starts the new sale that fechaCom waits for.
            quandoAtiva(QStringLiteral("fecha"), [](QWidget *) { aperta(QStringLiteral("F2")); });
            aperta(QStringLiteral("F4"));
        });
        aperta(QStringLiteral("F1"));
    });
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Este lançamento já foi confirmado."),
                                      QStringLiteral("Confirma impressão?")}));
    ASSERT_EQ(pagina.trabalhos.size(), 1);
    // 40,00 owed plus 60,00 bought, counted once; counting the new entry twice would give 160,00.
    EXPECT_TRUE(pagina.textos(0).contains(QStringLiteral("Saldo Devedor: 100,00")));
    // The 40,00 seeded above and the new 60,00. A second saving by the repeated F1 would make
    // three.
    EXPECT_EQ(Valor(Arquivo::Contas, QStringLiteral("SELECT count(*) FROM Cada")).toInt(), 2);
}

// Escolhido o caixa pelas setas, o código digitado em seguida trava o seletor e cai inteiro
// na caixa do código: nenhum dígito fica no seletor, e o caixa escolhido não muda.
TEST_F(BalcaoNoX, CodigoDigitadoDepoisDeEscolherOCaixaCaiInteiroNoCodigo)
{
    // The settings are written before the window is created. The word typed into the code field
    // and followed by Enter then moves the focus to the selector and enables it.
    escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=CHEFE\n"));
    abre();
    auto *seletor = static_cast<QComboBox *>(campo("Combo1"));
    escreve(QStringLiteral("CHEFE"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == seletor && seletor->isEnabled(); }));
    aperta(QStringLiteral("Down"));
    aperta(QStringLiteral("Down"));
    ASSERT_TRUE(esperaAte([&] { return seletor->currentText() == QLatin1String("Cx3"); }));
    // The digits arrive 5 ms apart, so the second can come while the focus is still moving.
    // Requiring the exact text 11 catches a digit lost to the selector or put out of order.
    escreve(QStringLiteral("11"));
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("CD") && texto(campo("CD")) == QLatin1String("11"); }))
        << "código: " << texto(campo("CD")).toStdString();
    EXPECT_FALSE(seletor->isEnabled());
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return linhas() == 1 && foco() == campo("CD"); }));
    EXPECT_EQ(celula(0, 2), QStringLiteral("PAO"));
    EXPECT_EQ(seletor->currentText(), QStringLiteral("Cx3"));
}

// O Enter anda como o Tab: o botão a que ele leva aparece com a marca do foco, e o Enter
// seguinte o aperta à vista do caixa.
TEST_F(BalcaoNoX, EnterAteOConcluirMostraAMarcaDoFocoNoBotao)
{
    abre();
    lanca(QStringLiteral("11"));
    fechaCom([](fecha &f) {
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.a7; }));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.Concluir; }));
        // Taken once the focus is confirmed; shift+Tab then leaves the same button without the
        // focus for the second picture, and the two must differ.
        const QImage comFoco = f.Concluir->grab().toImage();
        aperta(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.a7; }));
        const QImage semFoco = f.Concluir->grab().toImage();
        EXPECT_NE(comFoco, semFoco) << "o botão com o foco está igual ao botão sem ele";
        aperta(QStringLiteral("F2"));
    });
}

TEST_F(BalcaoNoX, F6NumCampoQueRecusaOTextoFicaNoCampoSemAbrirOFechamento)
{
    abre();
    lanca(QStringLiteral("11"));
    // Um fechamento aberto por cima do aviso é anotado e saído pela nova venda.
    bool abriu = false;
    // Polls every 50 ms inside whatever loop is running. The flag is set before F2 is sent, so the
    // key goes out once.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&abriu] {
        if (!abriu && qobject_cast<fecha *>(QApplication::activeModalWidget())) {
            abriu = true;
            aperta(QStringLiteral("F2"));
        }
    });
    vigia.start(50);

    struct Caso {
        const char *tecla;
        const char *campo;
        const char *texto;
        const char *aviso;
        const char *correcao;
    };
    // A3 gets text that is not a number and VENDA a card that was never created; the empty
    // correction means nothing is typed afterwards.
    for (const Caso c : {Caso{"F8", "A3", "abc", "Quantidade inválida. Campo [Quantidade]: abc", "1"},
                         Caso{"F10", "VENDA", "77", "Número não cadastrado.", ""}}) {
        SCOPED_TRACE(c.campo);
        aperta(QString::fromLatin1(c.tecla));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo(c.campo); }));
        escreve(QString::fromLatin1(c.texto));
        const qsizetype antes = mensagens.size();
        respondeGuardando(QStringLiteral("Return"));
        aperta(QStringLiteral("F6"));
        ASSERT_TRUE(esperaAte([&] {
            return mensagens.size() == antes + 1 && janela->isActiveWindow() && foco() == campo(c.campo);
        }));
        // O tempo de uma janela que abrisse depois do aviso.
        esperaAte([] { return false; }, 500);
        // The pause before this check lasts about ten ticks of the 50 ms timer, so a dialog that
        // opened late would have set the flag by now.
        EXPECT_FALSE(abriu);
        EXPECT_EQ(mensagens.last(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(venda.A6, QStringLiteral("1,50"));
        // Corrigido o campo (a caixa do cartão já veio vazia), volta-se ao código.
        if (*c.correcao)
            escreve(QString::fromLatin1(c.correcao));
        aperta(QStringLiteral("F9"));
        ASSERT_TRUE(esperaAte([&] { return foco() == campo("CD"); }));
    }
    // Com os campos em ordem, F6 fecha como sempre.
    vigia.stop();
    // The polling timer is stopped first, otherwise it would find this expected dialog and send an
    // F2 of its own.
    fechaCom([](fecha &) { aperta(QStringLiteral("F2")); });
}

// A venda negativa de um cartão (um item de -2 lançado no terminal), carregada com F10: o F6
// traz "VALOR PAGO" -100,00 e o F1 a grava como qualquer venda, troco 0,00: total, crédito no
// caixa e linha com -100,00, e o estoque sobe 2.
TEST_F(BalcaoNoX, VendaNegativaDoCartaoFechaEmDinheiro)
{
    // -2 at 50,00 gives the -100,00 followed through the test.
    poeProduto(M("50"));
    ASSERT_EQ(GravaCartao(QStringLiteral("1")).estado, ResultadoCartao::Estado::Feito);
    ASSERT_EQ(LancaItemCartao(QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("11")).estado,
              ResultadoLancaItem::Estado::Lancado);
    abre();
    aperta(QStringLiteral("F10"));
    ASSERT_TRUE(esperaAte([&] { return foco() == campo("VENDA"); }));
    escreve(QStringLiteral("1"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return linhas() == 1 && foco() != campo("VENDA"); }));
    ASSERT_EQ(venda.A6, QStringLiteral("-100,00"));

    QString pago, troco;
    fechaCom([&](fecha &f) {
        // Read before any key is sent, so it is the amount the dialog proposes by itself.
        pago = f.a7->text();
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *w) {
            mensagens << static_cast<QMessageBox *>(w)->text();
            // The change is read while the question is open, after F1 and before F2 starts the new
            // sale.
            troco = f.A8->text();
            quandoAtiva(QStringLiteral("fecha"), [](QWidget *) { aperta(QStringLiteral("F2")); });
            aperta(QStringLiteral("Escape"));
        });
        aperta(QStringLiteral("F1"));
    });
    EXPECT_EQ(pago, QStringLiteral("-100,00"));
    EXPECT_EQ(troco, QStringLiteral("0,00"));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Deseja imprimir o cupom?")});
    const QVariant menosCem = ValorParaBanco(M("-100"));
    EXPECT_EQ(Valor(Arquivo::Total, QStringLiteral("SELECT TL FROM TOTAL WHERE Tipo = '1'")), menosCem);
    EXPECT_EQ(Valor(Arquivo::Caixa, QStringLiteral("SELECT A5 FROM Cada WHERE A2 = 'Crédito' AND PLANO = 'DINHEIRO'")),
              menosCem);
    EXPECT_EQ(Valor(Arquivo::Vendas, QStringLiteral("SELECT SUB FROM cada")), menosCem);
    // poeProduto() inserts no A35, so the stock starts without a figure and selling -2 leaves it
    // at 2.
    EXPECT_EQ(Valor(Arquivo::Esto, QStringLiteral("SELECT A35 FROM esto WHERE A2 = '11'")), ValorParaBanco(M("2")));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("1")), 0);
    EXPECT_EQ(SituacaoGravada(QStringLiteral("1")), QStringLiteral("LIVRE"));
}

namespace {

// Um campo de dinheiro que o F1 confere: a janela que o tem, o caminho do teclado até ele,
// a figura que a janela tira dele e a gravação que o F1 faz.
struct CampoRecusadoNoF1 {
    const char *legenda;
    const char *recusado;   // o texto que a recusa mostra
    // Takes both the sale and the closing dialog because pgtos is built from the two; the other
    // windows ignore what they do not need.
    std::function<std::unique_ptr<QDialog>(VendaAtual &, fecha &)> abre;
    std::function<QLineEdit *(QDialog *)> campo;
    // Must not move on a refusal and must read 50,00 once the payment is saved.
    std::function<QLabel *(QDialog *)> figura;
    std::function<void(QDialog *)> chegaAoCampo;
    const char *confirmacao;
    const char *respostaDaConfirmacao;
    // Each window signals a finished saving in its own way: fechada(), the text FECHADO, or a
    // filled Codigo.
    std::function<bool(QDialog *)> gravada;
    const char *arquivo;
    const char *consulta;
    // Compared as text, so that a row count and a money value fit the same field.
    QVariant gravado;
};

QWidget *Filho(QDialog *d, const char *nome) { return d->findChild<QWidget *>(QString::fromLatin1(nome)); }

}

// Em cada campo de dinheiro conferido no F1: 1000000000 recusado pelo nome do campo, e depois
// do OK o foco nele com o texto todo selecionado (de novo pelo Ctrl+A); nenhuma figura sai do
// valor recusado; 150 digitado troca o valor e o F1 grava, com 50,00 de troco ou de saldo.
TEST_F(BalcaoNoX, ValorRecusadoNoF1_FocoNoCampoComOTextoSelecionadoEOSeguinteGrava)
{
    Executa(Arquivo::Cada, QStringLiteral("INSERT INTO Cada (Codigo, A1, A3, A5) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("000001"), QStringLiteral("MARIA"), QStringLiteral("10"), QStringLiteral("500,00")});
    Executa(Arquivo::Contas, QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("000001"), QStringLiteral("Receber"), ValorParaBanco(M("200")), QStringLiteral("MARIA"),
             QStringLiteral("A")});
    // In the first two cases 100,00 is due and 150 paid gives 50,00 of change. In the Cart case
    // MARIA owes 200,00, and paying 150 leaves a balance of 50,00.
    const CampoRecusadoNoF1 casos[] = {
        {"VALOR PAGO", "1000000000",
         [](VendaAtual &v, fecha &) { return std::make_unique<fecha>(v, QStringLiteral("100,00")); },
         [](QDialog *d) { return static_cast<fecha *>(d)->a7; }, [](QDialog *d) { return static_cast<fecha *>(d)->A8; },
         [](QDialog *) { aperta(QStringLiteral("Return")); }, "Deseja imprimir o cupom?", "Escape",
         [](QDialog *d) { return static_cast<fecha *>(d)->fechada(); }, Arquivo::Total,
         "SELECT count(*) FROM TOTAL", 1},
        {"Vlr. Pago", "1000000000", [](VendaAtual &v, fecha &f) { return std::make_unique<pgtos>(v, f); },
         [](QDialog *d) { return static_cast<pgtos *>(d)->E1; }, [](QDialog *d) { return static_cast<pgtos *>(d)->TR; },
         [](QDialog *d) {
             // Uma linha de 100,00 (o valor da compra que a caixa "VALOR" traz) e o pago.
             auto &p = *static_cast<pgtos *>(d);
             // Three Enters go from the typed PIX to Confirma and a fourth adds the line of
             // 100,00. The focus then lands on C1, and shift+Tab goes back one step to the paid
             // field.
             escreve(QStringLiteral("PIX"));
             for (int i = 0; i < 3; ++i)
                 aperta(QStringLiteral("Return"));
             ASSERT_TRUE(esperaAte([&] { return foco() == p.Confirma; }));
             aperta(QStringLiteral("Return"));
             ASSERT_TRUE(esperaAte([&] { return p.vr->text() == "100,00" && foco() == static_cast<QWidget *>(p.C1); }));
             aperta(QStringLiteral("shift+Tab"));
         },
         "Deseja imprimir o cupom?", "Escape",
         [](QDialog *d) { return static_cast<pgtos *>(d)->TP->text() == QLatin1String("FECHADO"); }, Arquivo::Total,
         "SELECT count(*) FROM TOTAL", 1},
        {"VLR. PAGO", "1.000.000.000,00",
         [](VendaAtual &, fecha &) { return std::make_unique<Cart>(QStringLiteral("Cx1")); },
         [](QDialog *d) { return static_cast<QLineEdit *>(Filho(d, "A5")); },
         [](QDialog *d) { return static_cast<QLabel *>(Filho(d, "A6")); },
         [](QDialog *d) {
             escreve(QStringLiteral("MARIA"));
             aperta(QStringLiteral("Tab"));
             ASSERT_TRUE(esperaAte([&] { return static_cast<QLabel *>(Filho(d, "A4"))->text() == "200,00"; }));
         },
         "Operação realizada com sucesso.", "Return",
         [](QDialog *d) { return !static_cast<QLabel *>(Filho(d, "Codigo"))->text().isEmpty(); }, Arquivo::Caixa,
         "SELECT A5 FROM Cada ORDER BY codigo DESC LIMIT 1", ValorParaBanco(M("150"))},
    };
    for (const CampoRecusadoNoF1 &c : casos) {
        SCOPED_TRACE(c.legenda);
        // Cleared per case, so index 0 is the refusal and index 1 the confirmation.
        mensagens.clear();
        // The sale and the closing dialog are declared before janela, which may be built on them
        // and is destroyed first.
        VendaAtual aPagar;
        fecha fechamento(aPagar, QStringLiteral("100,00"));
        const std::unique_ptr<QDialog> janela = c.abre(aPagar, fechamento);
        ASSERT_TRUE(mostraAtiva(janela.get()));
        QLineEdit *campo = c.campo(janela.get());
        QLabel *figura = c.figura(janela.get());
        ASSERT_TRUE(campo && figura);
        c.chegaAoCampo(janela.get());
        ASSERT_TRUE(esperaAte([&] { return foco() == campo && tudoSelecionado(campo); }));
        const QString figuraAntes = figura->text();

        escreve(QStringLiteral("1000000000"));
        respondeGuardando(QStringLiteral("Return"));
        aperta(QStringLiteral("F1"));
        ASSERT_TRUE(esperaAte([&] {
            // Waits for the box to be gone as well as for the message, so that focus and selection
            // are judged after it closes.
            return mensagens.size() == 1 && janela->isActiveWindow() && foco() == campo && tudoSelecionado(campo);
        })) << campo->text().toStdString();
        EXPECT_EQ(mensagens[0], QStringLiteral("Valor inválido. Campo [%1]: %2")
                                    .arg(QString::fromUtf8(c.legenda), QString::fromUtf8(c.recusado)));
        EXPECT_EQ(campo->text(), QStringLiteral("1000000000"));
        EXPECT_EQ(figura->text(), figuraAntes);
        // End drops the selection made by the refusal; otherwise the Ctrl+A check would pass
        // without Ctrl+A doing anything.
        aperta(QStringLiteral("End"));
        ASSERT_TRUE(esperaAte([&] { return !campo->hasSelectedText(); }));
        aperta(QStringLiteral("ctrl+a"));
        ASSERT_TRUE(esperaAte([&] { return tudoSelecionado(campo); }));

        escreve(QStringLiteral("150"));
        // Replaced, not appended: a lost selection would give 1000000000150.
        ASSERT_TRUE(esperaAte([&] { return campo->text() == QLatin1String("150"); })) << campo->text().toStdString();
        respondeGuardando(QString::fromLatin1(c.respostaDaConfirmacao));
        aperta(QStringLiteral("F1"));
        ASSERT_TRUE(esperaAte([&] { return c.gravada(janela.get()) && janela->isActiveWindow(); }));
        // value(1) gives empty text if no second message came, so the check fails without an
        // out-of-range access.
        EXPECT_EQ(mensagens.value(1), QString::fromUtf8(c.confirmacao));
        EXPECT_EQ(figura->text(), QStringLiteral("50,00"));
        EXPECT_EQ(Valor(c.arquivo, QString::fromLatin1(c.consulta)).toString(), c.gravado.toString());
        // The first two cases both expect one row in TOTAL, so the table is emptied between them.
        Executa(Arquivo::Total, QStringLiteral("DELETE FROM TOTAL"), {});
    }
}
