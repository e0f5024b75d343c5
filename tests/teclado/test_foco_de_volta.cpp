#include "../sale/test_cartao_apoio.h"
#include "teclado_real.h"

#include "account_reports/impecon.h"
#include "accounts/contas.h"
#include "cashbook/caixa.h"
#include "cashbook/impecx.h"
#include "cashbook/sangria.h"
#include "common/campos.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "sale/terminal.h"
#include "stock/busesto.h"
#include "stock/entrada.h"
#include "stock/estoque.h"
#include "stock/produto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace TecladoReal;
using namespace ApoioCartao;

namespace {

const QColor Amarelo = CorVB(CorCampoComFoco);

// Um clique do mouse, pelo servidor X, no meio do controle: o botão toma o foco como o
// clique do usuário.
void Clique(QWidget *alvo)
{
    const QPoint global = alvo->mapToGlobal(alvo->rect().center());
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                        QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(p.waitForFinished(10000) && p.exitCode() == 0);
}

std::string NomeDoFoco()
{
    return foco() ? foco()->objectName().toStdString() : std::string("nenhum");
}

// O campo com o foco, amarelo e com o texto todo selecionado: a tecla seguinte o substitui.
bool ProntoParaCorrigir(QWidget *campo)
{
    return esperaAte([campo] { return foco() == campo && fundo(campo) == Amarelo && tudoSelecionado(campo); });
}

// A próxima caixa de mensagem: o texto anotado e a resposta dada pela tecla.
void AnotaEResponde(QStringList &vistas, const QString &tecla)
{
    quandoAtiva(QStringLiteral("QMessageBox"), [&vistas, tecla](QWidget *caixa) {
        vistas << static_cast<QMessageBox *>(caixa)->text();
        aperta(tecla);
    });
}

// O clique no botão, com a caixa que ele abre respondida pela tecla: verdadeiro quando a caixa
// veio e a janela voltou a ser a ativa.
bool CliqueRespondido(QWidget *botao, QStringList &vistas, const QString &tecla)
{
    const qsizetype antes = vistas.size();
    AnotaEResponde(vistas, tecla);
    Clique(botao);
    return esperaAte([&] { return vistas.size() == antes + 1 && botao->window()->isActiveWindow(); });
}

class FocoDeVoltaNoX : public TecladoTeste {};

}

// Terminal: "Quantidade inválida." devolve o foco à quantidade, não à busca que o Tab deu;
// a quantidade corrigida entra no cartão.
TEST_F(FocoDeVoltaNoX, TerminalQuantidadeInvalidaVoltaAQuantidadeEACorrecaoLanca)
{
    PoeProduto(QStringLiteral("0000000000001"), QStringLiteral("789"), QStringLiteral("QUEIJO"), M("2,99"));
    PoeCartao(QStringLiteral("15"), CartaoLivre);
    terminal t;
    ASSERT_TRUE(mostraAtiva(&t));
    ASSERT_TRUE(esperaAte([&] { return foco() == t.VENDA; }));
    escreve(QStringLiteral("15"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == t.A3; }));
    escreve(QStringLiteral("abc"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == t.a1; }));

    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    escreve(QStringLiteral("789"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && t.isActiveWindow(); }));
    EXPECT_EQ(mensagem, QStringLiteral("Quantidade inválida. Campo [Quantidade]: abc"));
    ASSERT_TRUE(ProntoParaCorrigir(t.A3)) << "foco em " << NomeDoFoco();
    EXPECT_NE(fundo(t.Text3), Amarelo);

    escreve(QStringLiteral("2"));
    aperta(QStringLiteral("Return"));   // ao código, que ainda tem 789
    ASSERT_TRUE(esperaAte([&] { return foco() == t.a1; }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return t.Grid1->rowCount() == 1; }));
    const QList<QVariantList> itens = Linhas(Arquivo::Cartao1, QStringLiteral("SELECT VENDA, A2 FROM a1"));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0][0].toString(), QStringLiteral("15"));
    EXPECT_EQ(itens[0][1].toString(), QStringLiteral("789"));
    EXPECT_EQ(t.Grid1->item(0, 0)->text(), QStringLiteral("2,000"));
}

// As janelas abertas por um botão de figura do cadastro de produtos (o movimento e a
// listagem), fechadas pelo "Volta" delas ou pela moldura: o foco volta ao código, amarelo
// e selecionado, e o código digitado em seguida traz o produto.
TEST_F(FocoDeVoltaNoX, JanelaDeBotaoDeFiguraDevolveOFocoAoCampo)
{
    Produto p;
    p.A1 = QStringLiteral("0000000000005");
    p.A2 = QStringLiteral("5");
    p.A8 = QStringLiteral("BOLO").leftJustified(29);
    ASSERT_EQ(IncluiProduto(p), ResultadoProduto::Gravado);
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1; }));

    const struct {
        const char *caso;
        QPushButton *botao;
        QString classe;
        std::function<void(QDialog *)> fecha;
    } casos[] = {
        {"movimento pelo Volta", janela.Command5, QStringLiteral("ENTRADA"),
         [](QDialog *d) { static_cast<ENTRADA *>(d)->findChild<QPushButton *>(QStringLiteral("Command3"))->click(); }},
        {"movimento pela moldura", janela.Command5, QStringLiteral("ENTRADA"), [](QDialog *d) { d->close(); }},
        {"listagem pelo Volta", janela.Command23, QStringLiteral("BUSESTO"),
         [](QDialog *d) { static_cast<BUSESTO *>(d)->Command5->click(); }},
        {"listagem pela moldura", janela.Command23, QStringLiteral("BUSESTO"), [](QDialog *d) { d->close(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        bool fechou = false;
        quandoAtiva(c.classe, [&](QWidget *w) {
            c.fecha(static_cast<QDialog *>(w));
            fechou = true;
        });
        Clique(c.botao);
        ASSERT_TRUE(esperaAte([&] { return fechou && janela.isActiveWindow(); }));
        ASSERT_TRUE(ProntoParaCorrigir(janela.A1)) << "foco em " << NomeDoFoco();
    }
    escreve(QStringLiteral("5"));
    aperta(QStringLiteral("Return"));
    EXPECT_TRUE(esperaAte([&] { return janela.A8->currentText().trimmed() == QStringLiteral("BOLO"); }))
        << janela.A8->currentText().toStdString();
}

// O menu de relatórios de contas fechado pela moldura: o foco volta ao campo de antes do
// botão "Relatórios", amarelo e selecionado.
TEST_F(FocoDeVoltaNoX, MenuDeRelatoriosFechadoPelaMolduraDevolveOFocoAoCampo)
{
    RegistroJanelas::registra(QStringLiteral("Impecon"), [](QWidget *pai) { AbreRelatoriosContas(pai); });
    Contas janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.D4->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.D4; }));
    escreve(QStringLiteral("77"));
    bool fechou = false;
    quandoAtiva(QStringLiteral("Impecon"), [&](QWidget *w) {
        auto *menu = static_cast<Impecon *>(w);
        esperaAte([&] { return menu->Combo1->view()->isVisible(); });
        aperta(QStringLiteral("Escape"));
        esperaAte([&] { return !menu->Combo1->view()->isVisible(); });
        menu->close();
        fechou = true;
    });
    Clique(janela.Command7);
    ASSERT_TRUE(esperaAte([&] { return fechou && janela.isActiveWindow(); }));
    ASSERT_TRUE(ProntoParaCorrigir(janela.D4)) << "foco em " << NomeDoFoco();
    escreve(QStringLiteral("88"));
    EXPECT_TRUE(esperaAte([&] { return janela.D4->text() == QStringLiteral("88"); })) << janela.D4->text().toStdString();
}

// O relatório do caixa por plano sem plano: depois da caixa a janela do caixa está ativa,
// toda vez, e o plano digitado entra na caixa do plano.
TEST_F(FocoDeVoltaNoX, RelatorioPorPlanoSemPlanoDeixaOCaixaAtivoNoPlanoDezVezes)
{
    CAIXA janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    for (int volta = 1; volta <= 10; ++volta) {
        SCOPED_TRACE(volta);
        janela.Combo1->setEditText(QString());
        QString mensagem;
        quandoAtiva(QStringLiteral("Impecx"), [&](QWidget *w) {
            auto *impressao = static_cast<Impecx *>(w);
            impressao->Combo1->setCurrentIndex(3);
            quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
                mensagem = static_cast<QMessageBox *>(caixa)->text();
                aperta(QStringLiteral("Return"));
            });
            Clique(impressao->SSCommand7);
        });
        Clique(janela.Command7);
        ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && !QApplication::activeModalWidget(); }))
            << mensagem.toStdString();
        EXPECT_EQ(mensagem, QStringLiteral("Selecione o plano de contas antes de imprimir"));
        ASSERT_TRUE(esperaAte([&] { return janela.isActiveWindow() && foco() == janela.Combo1; }))
            << "ativa: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "nenhuma")
            << ", foco em " << NomeDoFoco();
        const QString plano = QStringLiteral("PLANO%1").arg(volta);
        escreve(plano);
        EXPECT_TRUE(esperaAte([&] { return janela.Combo1->currentText() == plano; }))
            << janela.Combo1->currentText().toStdString();
    }
}

// Sangria: "Acesso não autorizado." depois do clique em Grava devolve o foco à senha; a
// senha corrigida ali passa à confirmação.
TEST_F(FocoDeVoltaNoX, SangriaSenhaRecusadaVoltaASenha)
{
    sangria s(QStringLiteral("Cx1"));
    ASSERT_TRUE(mostraAtiva(&s));
    ASSERT_TRUE(esperaAte([&] { return foco() == s.A5; }));
    escreve(QStringLiteral("5"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == s.A8; }));
    escreve(QStringLiteral("errada"));

    QStringList caixasVistas;
    ASSERT_TRUE(CliqueRespondido(s.Command16, caixasVistas, QStringLiteral("Return")));
    EXPECT_EQ(caixasVistas.first(), QStringLiteral("Acesso não autorizado."));
    ASSERT_TRUE(esperaAte([&] { return foco() == s.A8; })) << "foco em " << NomeDoFoco();
    // A senha de fábrica é vazia: apagar a errada a corrige.
    for (int i = 0; i < 6; ++i)
        aperta(QStringLiteral("BackSpace"));
    ASSERT_TRUE(esperaAte([&] { return s.A8->text().isEmpty(); })) << s.A8->text().toStdString();

    AnotaEResponde(caixasVistas, QStringLiteral("n"));
    Clique(s.Command16);
    ASSERT_TRUE(esperaAte([&] { return caixasVistas.size() == 2; }));
    EXPECT_EQ(caixasVistas.last(), QStringLiteral("Confirma operação no valor de: 5,00"));
}

// Livro caixa: o valor além do campo recusado no Grava diz o campo e volta a ele com o texto
// todo selecionado; o valor digitado em seguida troca o recusado e é o que se grava.
TEST_F(FocoDeVoltaNoX, CaixaValorRecusadoNoGravaOSeguinteOTroca)
{
    CAIXA janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.a2->setCurrentIndex(0);
    janela.A6->setEditText(QStringLiteral("Luz"));
    janela.A5->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ProntoParaCorrigir(janela.A5)) << "foco em " << NomeDoFoco();
    escreve(QStringLiteral("1000000000"));

    QStringList caixasVistas;
    ASSERT_TRUE(CliqueRespondido(janela.Command16, caixasVistas, QStringLiteral("Return")));
    EXPECT_EQ(caixasVistas.first(), QStringLiteral("Valor inválido. Campo [VALOR]: 1000000000"));
    ASSERT_TRUE(ProntoParaCorrigir(janela.A5)) << "foco em " << NomeDoFoco();

    escreve(QStringLiteral("150"));
    ASSERT_TRUE(esperaAte([&] { return janela.A5->text() == QLatin1String("150"); })) << janela.A5->text().toStdString();
    ASSERT_TRUE(CliqueRespondido(janela.Command16, caixasVistas, QStringLiteral("s")));
    EXPECT_EQ(caixasVistas.last(), QStringLiteral("Confirma lançamento?"));
    Banco b = AbreArquivo(Arquivo::Caixa);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT A5 FROM Cada")), std::optional<QVariant>(ValorParaBanco(Moeda::deInteiro(150))));
}
