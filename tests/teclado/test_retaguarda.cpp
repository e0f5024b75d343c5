#include "teclado_real.h"

#include "../settlement/apoio_liquidacao.h"

#include "admin/confi.h"
#include "registers/cadastro.h"
#include "registers/clientes.h"
#include "sale/vendaatual.h"
#include "settlement/bxx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

using namespace TecladoReal;

namespace {

class RetaguardaNoX : public TecladoTeste {};

}

TEST_F(RetaguardaNoX, ContaJaBaixadaConfirmadaPeloTecladoERecusadaSemGravar)
{
    GravaConta(QStringLiteral("000003"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"), QStringLiteral("100"));
    BaixaAConta(QStringLiteral("000003"), QStringLiteral("107"));
    ASSERT_EQ(Lancamentos().size(), 1);

    bxx janela(QStringLiteral("000003"));
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *PG = janela.findChild<QLineEdit *>(QStringLiteral("PG"));
    ASSERT_TRUE(esperaAte([&] { return foco() == PG; }));
    EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("Situacao"))->text(), QStringLiteral("BAIXADA"));

    QString aviso;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        aviso = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("alt+c"));   // "&Confirma"
    ASSERT_TRUE(esperaAte([&] { return !aviso.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(aviso, QStringLiteral("Esta conta já foi baixada."));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(Lancamentos().size(), 1);
}

// A data da baixa recebe o foco depois da carga, sem seleção: os dígitos entram do começo.
TEST_F(RetaguardaNoX, DataDaBaixaFocadaDepoisDaCargaRecebeOsDigitos)
{
    GravaConta(QStringLiteral("000004"), QStringLiteral("Receber"), QStringLiteral("2024-03-01"), QStringLiteral("80"));
    bxx janela(QStringLiteral("000004"));
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *PG = janela.findChild<QLineEdit *>(QStringLiteral("PG"));
    ASSERT_TRUE(esperaAte([&] { return foco() == PG; }));
    escreve(QStringLiteral("15012027"));
    EXPECT_TRUE(esperaAte([&] { return PG->text() == QStringLiteral("15/01/2027"); })) << PG->text().toStdString();
}

TEST_F(RetaguardaNoX, NomeQueNaoSeAchaPeloTecladoComecaUmClienteNovo)
{
    Ficha maria;
    for (const auto &[coluna, valor] :
         QList<QPair<QString, QString>>{{"Codigo", "000001"}, {"A1", "MARIA SILVA"}, {"A7", "RUA DAS FLORES"},
                                        {"A12", "3222-1000"}, {"A15", "00000000191"}, {"A28", "JOSE"},
                                        {"A30", "PORTAO AZUL"}})
        maria.insert(coluna, valor);
    ASSERT_TRUE(GravaCliente(maria).feito());

    VendaAtual venda;
    Cadastro janela(&venda, OrigemCadastro::Retaguarda);
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *A1 = janela.findChild<QComboBox *>(QStringLiteral("A1"));
    auto *busca = janela.findChild<QWidget *>(QStringLiteral("Command2"));
    auto caixa = [&](const char *nome) { return janela.findChild<QLineEdit *>(QString::fromLatin1(nome)); };

    // O telefone conhecido traz a Maria e leva ao nome.
    ASSERT_TRUE(esperaAte([&] { return foco() == caixa("A12"); }));
    escreve(QStringLiteral("3222-1000"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == A1->lineEdit() || foco() == A1; }));
    ASSERT_EQ(texto(A1), QStringLiteral("MARIA SILVA"));

    // Outro nome e um clique de verdade em "< BUSCA" (pelo teclado o caminho passaria pelo
    // telefone, que traria a Maria de volta).
    aperta(QStringLiteral("ctrl+a"));
    escreve(QStringLiteral("ZECA"));
    ASSERT_TRUE(esperaAte([&] { return texto(A1) == QStringLiteral("ZECA"); }));
    clica(busca);
    ASSERT_TRUE(esperaAte([&] { return foco() == busca && caixa("A7")->text().isEmpty(); }));

    EXPECT_EQ(texto(A1), QStringLiteral("ZECA"));
    for (const char *nome : {"Codigo", "A7", "A12", "A28"})
        EXPECT_EQ(caixa(nome)->text(), QString()) << nome;
    EXPECT_EQ(Digitos(caixa("A15")), QString());
    EXPECT_EQ(janela.findChild<QPlainTextEdit *>(QStringLiteral("A30"))->toPlainText(), QString());
}

// Os dados do cupom abrem no primeiro campo: o que se digita logo cai nele.
TEST_F(TecladoTeste, DadosDoCupomRecebemAsPrimeirasTeclas)
{
    CONFI janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    escreve(QStringLiteral("RUA"));
    EXPECT_TRUE(esperaAte([&] { return foco() == janela.A2 && texto(janela.A2).endsWith(QStringLiteral("RUA")); }))
        << texto(janela.A2).toStdString();
}
