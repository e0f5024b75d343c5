#include "teclado_real.h"

#include "../accounts/contas_teste.h"

#include "account_reports/impecon3.h"
#include "accounts/buscon.h"
#include "accounts/conbx.h"
#include "accounts/contas.h"
#include "settlement/cart.h"

#include "common/campos.h"
#include "common/tela.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

using namespace TecladoReal;

namespace {

class ContasNoX : public TecladoTeste {
protected:
    void abre()
    {
        j = std::make_unique<Contas>();
        ASSERT_TRUE(mostraAtiva(j.get()));
    }
    // A busca abre pelo botão "Pesquisa", modal; o caminho roda dentro dela.
    void naBusca(std::function<void(BUSCON *)> caminho)
    {
        bool fim = false;
        quandoAtiva(QStringLiteral("BUSCON"), [&](QWidget *w) {
            caminho(static_cast<BUSCON *>(w));
            static_cast<BUSCON *>(w)->reject();
            fim = true;
        });
        QTimer::singleShot(0, j->Command23, &QPushButton::click);
        EXPECT_TRUE(esperaAte([&] { return fim; }, 30000));
    }
    std::unique_ptr<Contas> j;
};

}

TEST_F(ContasNoX, BusconAtendeAsTeclasAoAbrirEEntregaOControleABaixa)
{
    abre();
    QString entregue;
    naBusca([&](BUSCON *b) {
        // A lista do tipo abre sozinha; Esc fecha só ela.
        ASSERT_TRUE(esperaAte([&] { return b->A26->view()->isVisible(); }));
        aperta(QStringLiteral("Escape"));
        ASSERT_TRUE(esperaAte([&] { return !b->A26->view()->isVisible(); }));
        EXPECT_TRUE(b->isVisible());
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == b->A2; }));
        aperta(QStringLiteral("BackSpace"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == b->A3; }));
        EXPECT_EQ(b->A2->text(), "01/01/1900");
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == b->TEXT1; }));
        quandoAtiva(QStringLiteral("bxx"), [&](QWidget *x) {
            entregue = b->controleParaBaixa();
            static_cast<QDialog *>(x)->reject();
        });
        escreve(QStringLiteral("25"));
        aperta(QStringLiteral("Return"));
        EXPECT_TRUE(esperaAte([&] { return !entregue.isEmpty(); }));
    });
    EXPECT_EQ(entregue, "000025");
}

// Tab na lista do tipo aberta fica com a opção marcada e leva à data inicial, que recebe o
// que se digita em seguida.
TEST_F(ContasNoX, TabNaListaAbertaDoTipoEscolheESegueParaAData)
{
    abre();
    naBusca([&](BUSCON *b) {
        ASSERT_TRUE(esperaAte([&] { return b->A26->view()->isVisible(); }));
        aperta(QStringLiteral("Down"));
        aperta(QStringLiteral("Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() == b->A2; }));
        EXPECT_FALSE(b->A26->view()->isVisible());
        EXPECT_EQ(b->A26->currentText(), "CONTAS A RECEBER");
        escreve(QStringLiteral("01022024"));
        EXPECT_TRUE(esperaAte([&] { return b->A2->text() == "01/02/2024"; })) << b->A2->text().toStdString();
    });
}

// Esc na busca, com a lista fechada, não faz nada; Alt+V volta e o foco fica na operação.
TEST_F(ContasNoX, EscNaBuscaNaoFechaEAltVVoltaAOperacaoAmarela)
{
    abre();
    naBusca([&](BUSCON *b) {
        ASSERT_TRUE(esperaAte([&] { return b->A26->view()->isVisible(); }));
        aperta(QStringLiteral("Escape"));
        ASSERT_TRUE(esperaAte([&] { return !b->A26->view()->isVisible(); }));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == b->A2; }));
        aperta(QStringLiteral("Escape"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == b->A3; }));
        EXPECT_TRUE(b->isVisible());
        aperta(QStringLiteral("alt+v"));
        EXPECT_TRUE(esperaAte([&] { return !b->isVisible(); }));
    });
    EXPECT_TRUE(esperaAte([&] { return foco() == j->D1 && fundo(j->D1) == CorVB(CorCampoComFoco); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
}

TEST_F(ContasNoX, ConbxAbertaPelaBuscaListaAoDeixarAsDatasEEscFechaSoALista)
{
    PoeConta("000007", Pagar, QDate(2024, 3, 1), Reais(5000), Baixada);
    abre();
    naBusca([&](BUSCON *b) {
        ASSERT_TRUE(esperaAte([&] { return b->A26->view()->isVisible(); }));
        aperta(QStringLiteral("Escape"));
        ASSERT_TRUE(esperaAte([&] { return !b->A26->view()->isVisible(); }));
        bool fim = false;
        quandoAtiva(QStringLiteral("CONBX"), [&](QWidget *w) {
            auto *c = static_cast<CONBX *>(w);
            EXPECT_TRUE(esperaAte([&] { return c->A26->view()->isVisible(); }));
            aperta(QStringLiteral("Escape"));
            EXPECT_TRUE(esperaAte([&] { return !c->A26->view()->isVisible(); }));
            EXPECT_TRUE(c->isVisible());
            aperta(QStringLiteral("Return"));
            aperta(QStringLiteral("Return"));
            aperta(QStringLiteral("Return"));
            EXPECT_TRUE(esperaAte([&] { return c->D11->text() == "50,00"; }));
            EXPECT_EQ(c->A2->text(), "01/01/1900");
            EXPECT_EQ(c->A3->text(), "05/03/2024");
            c->reject();
            fim = true;
        });
        aperta(QStringLiteral("alt+b"));
        EXPECT_TRUE(esperaAte([&] { return fim; }, 20000));
    });
}

TEST_F(ContasNoX, RelancaDeixaOVencimentoAmareloSelecionadoEODigitadoEntraNaNovaConta)
{
    PoeConta("000001", Pagar, QDate(2024, 3, 5), Reais(1000), Aberta, {}, {}, "12", std::nullopt, {}, "Luz", "Boleto");
    abre();
    respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Return"));
    QTimer::singleShot(0, j->Command8, &QPushButton::click);
    ASSERT_TRUE(esperaAte([&] {
        return foco() == j->D3 && QApplication::activeModalWidget() == nullptr && selecionado(j->D3) == "05/03/2024";
    })) << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_EQ(fundo(j->D3), CorVB(CorCampoComFoco));
    escreve(QStringLiteral("20032024"));
    ASSERT_TRUE(esperaAte([&] { return j->D3->text() == "20/03/2024"; })) << j->D3->text().toStdString();
    respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Return"));
    QTimer::singleShot(0, j->Command16, &QPushButton::click);
    ASSERT_TRUE(esperaAte([&] { return Conta1("SELECT count(*) FROM Cada") == 2; }));
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada WHERE CODIGO = '000002' AND D3 = ?", {DataParaBanco(QDate(2024, 3, 20))}), 1);
}

// Enter num botão de figura não aperta outro botão da janela (o calendário não abre).
TEST_F(ContasNoX, EnterNoBotaoGravaNaoAbreOCalendario)
{
    abre();
    j->D10->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == j->D10; }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == j->Command16; }));
    // Uma janela que se abrisse é fechada logo, de dentro do laço dela.
    bool outraJanela = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget(); m && m != j.get()) {
            outraJanela = true;
            static_cast<QDialog *>(m)->reject();
        }
    });
    vigia.start(20);
    aperta(QStringLiteral("Return"));
    aperta(QStringLiteral("Tab"));
    EXPECT_TRUE(esperaAte([&] { return foco() == j->Command4; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_FALSE(outraJanela);
    EXPECT_EQ(Conta1("SELECT count(*) FROM Cada"), 0);
}

// F1 na carteira com o valor pago no campo: depois da caixa (a falha que nomeia o arquivo e,
// na segunda vez, o sucesso) o foco volta ao valor pago, amarelo e selecionado, e a tecla
// seguinte entra nele, não no botão de confirmar.
TEST_F(ContasNoX, F1DaCarteiraDevolveOFocoAoValorPago)
{
    {
        Banco b = AbreArquivo(Arquivo::Cada);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1, A3, A5) VALUES ('000001', 'ANA', '10', '100')")));
    }
    PoeConta(QStringLiteral("000001"), Receber, QDate(2024, 3, 10), Reais(3000), Aberta, QStringLiteral("ANA"));
    Cart cart(QStringLiteral("Cx1"));
    ASSERT_TRUE(mostraAtiva(&cart));
    auto *nome = cart.findChild<QComboBox *>(QStringLiteral("A1"));
    auto *pago = cart.findChild<QLineEdit *>(QStringLiteral("A5"));
    ASSERT_TRUE(esperaAte([&] { return foco() == nome; }));
    escreve(QStringLiteral("ANA"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == pago && tudoSelecionado(pago); }));
    escreve(QStringLiteral("80"));

    // Sem o arquivo das caixas: a falha nomeia o arquivo e nada se grava.
    const QString caixaMdb = caminho(QStringLiteral("Caixa.Mdb"));
    ASSERT_TRUE(QFile::rename(caixaMdb, caixaMdb + QStringLiteral(".fora")));
    const auto antes = ResumoDaPasta();
    for (const char *esperado : {"Caixa.Mdb", "Operação realizada com sucesso."}) {
        QString mensagem;
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            mensagem = static_cast<QMessageBox *>(caixa)->text();
            aperta(QStringLiteral("Return"));
        });
        aperta(QStringLiteral("F1"));
        ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && cart.isActiveWindow(); }));
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(esperado))) << mensagem.toStdString();
        ASSERT_TRUE(esperaAte([&] { return foco() == pago; }))
            << esperado << ": foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        EXPECT_TRUE(esperaAte([&] { return fundo(pago) == CorVB(CorCampoComFoco) && tudoSelecionado(pago); }));
        if (QString::fromUtf8(esperado) == QLatin1String("Caixa.Mdb")) {
            EXPECT_EQ(ResumoDaPasta(), antes);
            ASSERT_TRUE(QFile::rename(caixaMdb + QStringLiteral(".fora"), caixaMdb));
        }
    }
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 2);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada"), {}, Arquivo::Caixa), 1);
    escreve(QStringLiteral("5"));
    EXPECT_TRUE(esperaAte([&] { return texto(pago) == "5"; })) << texto(pago).toStdString();
}

// Alt+I sem plano: depois do aviso o foco vai à lista do plano, amarela, e a data final que
// o tinha volta a branco; o que se digita cai no plano.
TEST_F(ContasNoX, ImprimeSemPlanoLevaOFocoAmareloAoPlano)
{
    IMPECON3 r;
    r.TT->setText(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS"));
    ASSERT_TRUE(mostraAtiva(&r));
    r.A3->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == r.A3; }));
    respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Return"));
    aperta(QStringLiteral("alt+i"));
    ASSERT_TRUE(esperaAte([&] {
        return foco() == r.a1 && r.isActiveWindow() && fundo(r.a1) == CorVB(CorCampoComFoco);
    })) << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_EQ(fundo(r.A3), CorVB(CorCampoSemFoco));
    escreve(QStringLiteral("Despesas"));
    EXPECT_TRUE(esperaAte([&] { return r.a1->currentText() == "Despesas"; })) << r.a1->currentText().toStdString();
}
