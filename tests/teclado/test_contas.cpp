#include "teclado_real.h"

#include "../accounts/contas_teste.h"

#include "account_reports/impecon3.h"
#include "accounts/buscon.h"
#include "accounts/conbx.h"
#include "accounts/contas.h"
#include "settlement/cart.h"

#include "common/campos.h"
#include "common/datacampo.h"
#include "common/tela.h"
#include "platform/relogio.h"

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
    // A busca de baixadas, aberta da busca por "Busca &Baixas" com a lista do tipo aberta; o
    // caminho roda dentro dela.
    void nasBaixadas(std::function<void(CONBX *)> caminho)
    {
        naBusca([&](BUSCON *b) {
            ASSERT_TRUE(esperaAte([&] { return b->A26->view()->isVisible(); }));
            aperta(QStringLiteral("Escape"));
            ASSERT_TRUE(esperaAte([&] { return !b->A26->view()->isVisible(); }));
            bool fim = false;
            quandoAtiva(QStringLiteral("CONBX"), [&](QWidget *w) {
                auto *c = static_cast<CONBX *>(w);
                EXPECT_TRUE(esperaAte([&] { return c->A26->view()->isVisible(); }));
                caminho(c);
                c->reject();
                fim = true;
            });
            aperta(QStringLiteral("alt+b"));
            EXPECT_TRUE(esperaAte([&] { return fim; }, 20000));
        });
    }
    // Na lista do tipo, aberta: Down e Enter escolhem a segunda opção e levam à data inicial;
    // março de 2024 digitado nas datas, cada uma com o seu Enter.
    static void segundaOpcaoEMarco(QComboBox *tipo, QLineEdit *inicio, QLineEdit *fim, const QString &opcao)
    {
        aperta(QStringLiteral("Down"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == inicio; }));
        EXPECT_FALSE(tipo->view()->isVisible());
        EXPECT_EQ(tipo->currentText(), opcao);
        escreve(QStringLiteral("01032024"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == fim; }));
        escreve(QStringLiteral("31032024"));
        aperta(QStringLiteral("Return"));
        EXPECT_TRUE(esperaAte([&] { return foco() != fim; }));
        EXPECT_EQ(inicio->text(), "01/03/2024");
        EXPECT_EQ(fim->text(), "31/03/2024");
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
    nasBaixadas([&](CONBX *c) {
        aperta(QStringLiteral("Escape"));
        EXPECT_TRUE(esperaAte([&] { return !c->A26->view()->isVisible(); }));
        EXPECT_TRUE(c->isVisible());
        aperta(QStringLiteral("Return"));
        aperta(QStringLiteral("Return"));
        aperta(QStringLiteral("Return"));
        EXPECT_TRUE(esperaAte([&] { return c->D11->text() == "50,00"; }));
        EXPECT_EQ(c->A2->text(), "01/01/1900");
        EXPECT_EQ(c->A3->text(), "05/03/2024");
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

// Enter anda pelos campos até "Grava " e o Enter seguinte grava a conta; nenhuma outra
// janela (o calendário) se abre no caminho.
TEST_F(ContasNoX, EnterPelosCamposChegaAoGravaEOEnterGrava)
{
    abre();
    ASSERT_TRUE(esperaAte([&] { return foco() == j->D1; }));
    bool outraJanela = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget(); m && m != j.get() && !qobject_cast<QMessageBox *>(m)) {
            outraJanela = true;
            static_cast<QDialog *>(m)->reject();
        }
    });
    vigia.start(20);
    const struct {
        QWidget *campo;
        QString digitado;
    } caminho[] = {{j->D1, {}}, {j->D2, {}}, {j->D3, {}}, {j->D4, QStringLiteral("12")}, {j->D5, QStringLiteral("150")},
                   {j->D7, {}}, {j->D6, QStringLiteral("LUZ")}, {j->D8, {}}, {j->D9, {}}, {j->D10, {}}};
    for (const auto &passo : caminho) {
        ASSERT_TRUE(esperaAte([&] { return foco() == passo.campo || foco() == edicao(passo.campo); }))
            << passo.campo->objectName().toStdString() << ": foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        if (!passo.digitado.isEmpty())
            escreve(passo.digitado);
        aperta(QStringLiteral("Return"));
    }
    ASSERT_TRUE(esperaAte([&] { return foco() == j->Command16; }));
    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && j->isActiveWindow(); }));
    EXPECT_EQ(mensagem, QStringLiteral("Inclusão realizada com sucesso."));
    EXPECT_FALSE(outraJanela);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 1);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada WHERE D4 = '12' AND D6 = 'LUZ' AND D5 = ?"),
                     {ValorParaBanco(Reais(15000))}),
              1);
}

// O calendário do vencimento cancelado por Esc ou pela moldura: o foco volta ao campo de
// antes do botão, amarelo e selecionado, e os dígitos seguintes entram no Nº DOC.
TEST_F(ContasNoX, CalendarioCanceladoDevolveOFocoAoDocumento)
{
    abre();
    j->D4->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == j->D4; }));
    escreve(QStringLiteral("9"));
    const struct {
        const char *caso;
        std::function<void(QWidget *)> fecha;
    } casos[] = {
        {"Esc", [](QWidget *) { aperta(QStringLiteral("Escape")); }},
        {"moldura", [](QWidget *w) { w->close(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        bool fechou = false;
        quandoAtiva(QStringLiteral("Cale"), [&](QWidget *w) {
            c.fecha(w);
            fechou = true;
        });
        clica(j->Command3);
        ASSERT_TRUE(esperaAte([&] { return fechou && j->isActiveWindow(); }));
        EXPECT_TRUE(esperaAte([&] {
            return foco() == j->D4 && fundo(j->D4) == CorVB(CorCampoComFoco) && tudoSelecionado(j->D4);
        })) << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        EXPECT_EQ(DataDoCampo(j->D3), Relogio::hoje());
    }
    escreve(QStringLiteral("345"));
    EXPECT_TRUE(esperaAte([&] { return j->D4->text() == QStringLiteral("345"); })) << j->D4->text().toStdString();
}

// A lista do tipo aberta ao abrir a busca: Down e Enter escolhem a segunda opção e levam à
// data inicial; as datas digitadas com Enter entram cada uma no seu campo e a busca lista.
TEST_F(ContasNoX, EnterNaListaAbertaDaBuscaEscolheEAsDatasListam)
{
    PoeConta("000007", Receber, QDate(2024, 3, 1), Reais(5000), Aberta);
    PoeConta("000008", Pagar, QDate(2024, 3, 2), Reais(7000), Aberta);
    abre();
    naBusca([&](BUSCON *b) {
        ASSERT_TRUE(esperaAte([&] { return b->A26->view()->isVisible(); }));
        segundaOpcaoEMarco(b->A26, b->A2, b->A3, QStringLiteral("CONTAS A RECEBER"));
        EXPECT_EQ(foco(), b->TEXT1);
        clica(b->Command1);
        EXPECT_TRUE(esperaAte([&] { return b->D11->text() == "50,00"; })) << b->D11->text().toStdString();
    });
}

// O mesmo na busca de baixadas, que lista ao deixar a data final.
TEST_F(ContasNoX, EnterNaListaAbertaDasBaixadasEscolheEAsDatasListam)
{
    PoeConta("000007", Receber, QDate(2024, 3, 1), Reais(5000), Baixada);
    PoeConta("000008", Pagar, QDate(2024, 3, 2), Reais(7000), Baixada);
    abre();
    nasBaixadas([&](CONBX *c) {
        segundaOpcaoEMarco(c->A26, c->A2, c->A3, QStringLiteral("CONTAS RECEBIDAS"));
        EXPECT_TRUE(esperaAte([&] { return c->D11->text() == "50,00"; })) << c->D11->text().toStdString();
    });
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

// As datas digitadas com Enter levam a "&Apaga"; numa série de Enter, um abre a pergunta, o
// seguinte a fecha com "Não" e o outro volta a "&Apaga": nada se apaga. "&Apaga" respondido
// com S apaga todas as baixadas, também as de fora do período listado.
TEST_F(ContasNoX, EnterNaPerguntaDasBaixadasNaoApagaESApaga)
{
    PoeConta("000007", Receber, QDate(2024, 3, 1), Reais(5000), Baixada);
    PoeConta("000008", Pagar, QDate(2023, 1, 2), Reais(7000), Baixada);
    PoeConta("000009", Pagar, QDate(2024, 3, 3), Reais(1000), Aberta);
    const QString pergunta = QStringLiteral("Deseja apagar todas as contas pagas e recebidas?");
    abre();
    nasBaixadas([&](CONBX *c) {
        segundaOpcaoEMarco(c->A26, c->A2, c->A3, QStringLiteral("CONTAS RECEBIDAS"));
        ASSERT_TRUE(esperaAte([&] { return foco() == c->Apaga; }));
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            QStringList textos;
            respondeCaixas({QStringLiteral("Return")}, &textos);
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte(
                [&] { return textos.size() == 1 && c->isActiveWindow() && foco() && foco()->window() == c; }));
            EXPECT_EQ(textos, QStringList{pergunta});
            EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 3);
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return foco() == c->Apaga && QApplication::activeModalWidget() == c; }));
        }
        EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 3);
        QStringList textos;
        respondeCaixas({QStringLiteral("s"), QStringLiteral("Return")}, &textos);
        aperta(QStringLiteral("alt+a"));
        ASSERT_TRUE(esperaAte([&] { return textos.size() == 2 && !c->isVisible(); }));
        EXPECT_EQ(textos, (QStringList{pergunta, QStringLiteral("Exclusão realizada com sucesso.")}));
    });
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada WHERE BX = 'F'")), 0);
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 1);
}

// Da abertura das baixadas, Tab Enter três vezes sem esperar a janela: a pergunta que apaga
// todas as baixadas abre no caminho, e Tab nela nunca leva o foco a "Sim"; toda conta fica.
TEST_F(ContasNoX, TabEnterDaAberturaDasBaixadasNaoApagaNenhuma)
{
    for (int i = 1; i <= 20; ++i)
        PoeConta(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), i % 2 ? Pagar : Receber, QDate(2024, 3, 1),
                 Reais(1000 + i), Baixada);
    const QString pergunta = QStringLiteral("Deseja apagar todas as contas pagas e recebidas?");
    abre();
    CaixasMostradas vistas;
    nasBaixadas([&](CONBX *c) {
        QStringList teclas;
        for (int vez = 0; vez < 3; ++vez)
            teclas << QStringLiteral("Tab") << QStringLiteral("Return");
        apertaAoRitmo(teclas, 300);
        // A última tecla acaba de ser entregue; a janela volta sem caixa aberta.
        esperaAte([] { return false; }, 500);
        EXPECT_EQ(vistas.textos, QStringList{pergunta});
        EXPECT_EQ(QApplication::activeModalWidget(), c);
        EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada")), 20);
    });
    EXPECT_EQ(Conta1(QStringLiteral("SELECT count(*) FROM Cada WHERE BX = 'F'")), 20);
}
