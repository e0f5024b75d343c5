#include "../sale/produtos_teste.h"
#include "teclado_real.h"

#include "admin/confi.h"
#include "admin/dadoscupom.h"
#include "admin/msn.h"
#include "common/cor.h"
#include "sale/cartao.h"
#include "sale/cartoes.h"
#include "sale/terminal.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPointer>
#include <QTimer>

using namespace TecladoReal;

namespace {

class AdministracaoNoX : public TecladoTeste {};

}

// Tab na lista de cartões segue para os botões, como na ordem da janela: o número digitado
// se grava sem o mouse.
TEST_F(AdministracaoNoX, TabSaiDaListaDeCartoesEGravaPeloTeclado)
{
    for (const char *numero : {"10", "2"})
        ASSERT_EQ(GravaCartao(QString::fromLatin1(numero)).estado, ResultadoCartao::Estado::Feito);

    cartao janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1; }));
    ASSERT_EQ(janela.Grid1->rowCount(), 2);
    escreve(QStringLiteral("30"));
    aperta(QStringLiteral("Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Grid1; }));
    aperta(QStringLiteral("Tab"));
    EXPECT_TRUE(esperaAte([&] { return foco() == janela.botaoGrava; }))
        << (foco() ? foco()->metaObject()->className() : "nenhum");
    aperta(QStringLiteral("space"));
    EXPECT_TRUE(esperaAte([&] { return ListaCartoes().value_or(QStringList()).contains(QStringLiteral("30")); }));
    EXPECT_TRUE(esperaAte([&] { return foco() == janela.A1 && janela.A1->text().isEmpty(); }));
}

// No terminal as listas também deixam o Tab passar: da lista de produtos aos itens e aos
// cartões em uso.
TEST_F(AdministracaoNoX, TabAtravessaAsListasDoTerminal)
{
    InsereProduto(QStringLiteral("0000001"), QStringLiteral("123"), QStringLiteral("PAO"), Reais(299));
    InsereProduto(QStringLiteral("0000002"), QStringLiteral("456"), QStringLiteral("BOLO"), Reais(1500));

    terminal janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.VENDA; }));
    aperta(QStringLiteral("F4"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Text3; }));
    ASSERT_TRUE(esperaAte([&] { return janela.DBGrid1->model()->rowCount() == 2; }));
    aperta(QStringLiteral("Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.DBGrid1; }));
    aperta(QStringLiteral("Tab"));
    EXPECT_TRUE(esperaAte([&] { return foco() == janela.Grid1; }))
        << (foco() ? foco()->metaObject()->className() : "nenhum");
}

// Na caixa de cores, Esc é o "Cancelar" dela: nada se escolhe e a cor de antes fica; o Enter
// sozinho confirma a cor atual, com que ela abre.
TEST_F(AdministracaoNoX, CaixaDeCoresEscCancelaEEnterFicaComACorAtual)
{
    const struct {
        const char *tecla;
        bool confirma;
    } casos[] = {{"Escape", false}, {"Return", true}};
    const quint32 atual = 0x00C0FFFF;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla);
        bool apertou = false;
        quandoAtiva(QStringLiteral("QColorDialog"), [&](QWidget *d) {
            aperta(QString::fromLatin1(c.tecla));
            apertou = true;
            // Se a tecla não fechou, a caixa não fica presa na tela e fecha com o outro resultado.
            const int outro = c.confirma ? QDialog::Rejected : QDialog::Accepted;
            QTimer::singleShot(3000, d, [d, outro] { static_cast<QDialog *>(d)->done(outro); });
        });
        const quint32 antes = CorEscolhida();
        const bool escolheu = EscolheCor(atual);
        EXPECT_TRUE(apertou);
        EXPECT_EQ(escolheu, c.confirma);
        EXPECT_EQ(CorEscolhida(), c.confirma ? atual : antes);
    }
}

// A janela de suporte fecha pela caixa de fechar, não pelo Esc.
TEST_F(AdministracaoNoX, EscNaoFechaOSuporte)
{
    QPointer<msn> janela = MostraMsn(nullptr);
    ASSERT_TRUE(janela);
    ASSERT_TRUE(esperaAtiva(janela));
    aperta(QStringLiteral("Escape"));
    // Uma tecla depois do Esc: quando ela chega, o Esc já foi tratado.
    aperta(QStringLiteral("shift"));
    esperaAte([] { return false; }, 300);
    EXPECT_TRUE(janela && janela->isVisible());
    delete janela;
}

// As listas dos dados do cupom guardam o texto como digitado: "A CADA" não vira
// "A CADA LANÇAMENTO".
TEST_F(AdministracaoNoX, ListaDoCupomFicaComOTextoDigitado)
{
    CONFI janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A2; }));
    for (int i = 0; i < 4; ++i)
        aperta(QStringLiteral("Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() == edicao(janela.A5) || foco() == janela.A5; }));
    aperta(QStringLiteral("ctrl+a"));
    escreve(QStringLiteral("A CADA"));
    aperta(QStringLiteral("Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Combo1 || foco() == edicao(janela.Combo1); }));
    EXPECT_EQ(janela.A5->currentText(), QStringLiteral("A CADA"));
}
