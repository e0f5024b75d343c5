#include "../sale/test_cartao_apoio.h"
#include "rotulos.h"
#include "teclado_real.h"

#include "closing/fecha.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/cadastro.h"
#include "registers/clientes.h"
#include "sale/terminal.h"
#include "sale/vendaatual.h"
#include "stock/estoque.h"
#include "stock/produto.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace TecladoReal;
using namespace ApoioCartao;

namespace {

class ColarNoX : public TecladoTeste {
protected:
    // O texto na área de transferência, um clique de verdade na caixa e Ctrl+V.
    static void Cola(QWidget *caixa, const QString &texto)
    {
        QApplication::clipboard()->setText(texto);
        clica(caixa);
        ASSERT_TRUE(esperaAte([caixa] { return foco() == caixa; }));
        aperta(QStringLiteral("ctrl+v"));
    }

    // O botão de gravar clicado e a caixa de sucesso respondida; o texto dela.
    static QString Grava(QPushButton *botao)
    {
        QString mensagem;
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            mensagem = static_cast<QMessageBox *>(caixa)->text();
            aperta(QStringLiteral("Return"));
        });
        clica(botao);
        EXPECT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
        return mensagem;
    }
};

}

// A linha de planilha colada no endereço entra sem a quebra do fim, e as tabulações coladas
// nas observações viram brancos: o cliente é gravado com o que se vê.
TEST_F(ColarNoX, EnderecoEObservacoesColadosGravamComoSeVeem)
{
    VendaAtual venda;
    Cadastro janela(&venda, OrigemCadastro::Retaguarda);
    ASSERT_TRUE(mostraAtiva(&janela));
    auto *A7 = janela.findChild<QLineEdit *>(QStringLiteral("A7"));
    auto *A30 = janela.findChild<QPlainTextEdit *>(QStringLiteral("A30"));
    janela.findChild<QComboBox *>(QStringLiteral("A1"))->setEditText(QStringLiteral("MARIA SILVA"));

    Cola(A7, QStringLiteral("RUA DAS PALMEIRAS, 77\n"));
    EXPECT_TRUE(esperaAte([&] { return A7->text() == QStringLiteral("RUA DAS PALMEIRAS, 77"); }))
        << A7->text().toStdString();
    Cola(A30, QStringLiteral("PORTÃO\tAZUL\nTOCAR\t\tDUAS VEZES"));
    EXPECT_TRUE(esperaAte([&] { return A30->toPlainText() == QStringLiteral("PORTÃO AZUL\nTOCAR  DUAS VEZES"); }))
        << A30->toPlainText().toStdString();

    EXPECT_EQ(Grava(janela.findChild<QPushButton *>(QStringLiteral("Command16"))),
              QStringLiteral("Operação Realizada com sucesso."));
    const auto maria = ClientePorNome(QStringLiteral("MARIA SILVA"));
    ASSERT_TRUE(maria.achou());
    EXPECT_EQ(maria->value(QStringLiteral("A7")), QStringLiteral("RUA DAS PALMEIRAS, 77"));
    EXPECT_EQ(maria->value(QStringLiteral("A30")), QStringLiteral("PORTÃO AZUL\nTOCAR  DUAS VEZES"));
}

// A descrição e o código de barras colados de células de planilha entram com um branco no
// lugar de cada tabulação e quebra do meio, sem as do fim, e o produto é gravado assim.
TEST_F(ColarNoX, DescricaoECodigoDeBarrasColadosGravamComoSeVeem)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    Cola(janela.A2, QStringLiteral("7891000100103\r\n"));
    EXPECT_TRUE(esperaAte([&] { return janela.A2->text() == QStringLiteral("7891000100103"); }))
        << janela.A2->text().toStdString();
    Cola(janela.A8, QStringLiteral("ROSCA\tDOCE\nCOCO"));
    EXPECT_TRUE(esperaAte([&] { return janela.A8->currentText() == QStringLiteral("ROSCA DOCE COCO"); }))
        << janela.A8->currentText().toStdString();

    EXPECT_EQ(Grava(janela.Command16), QStringLiteral("Operação realizada com sucesso."));
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, janela.A1->text());
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A2, QStringLiteral("7891000100103"));
    EXPECT_EQ(b.produto.A8, DescricaoEm29(QStringLiteral("ROSCA DOCE COCO")));
}

// "150,00" copiado de uma planilha, com a quebra do fim, colado pelo Ctrl+V de verdade no
// VALOR PAGO de uma venda de 100,00: o F1 grava a venda com 50,00 de troco.
TEST_F(ColarNoX, PagoColadoDaPlanilhaGravaComOTroco)
{
    VendaAtual venda;
    fecha f(venda, QStringLiteral("100,00"));
    ASSERT_TRUE(mostraAtiva(&f));
    ASSERT_TRUE(esperaAte([&] { return foco() == f.FPG; }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == f.a7 && tudoSelecionado(f.a7); }));
    QApplication::clipboard()->setText(QStringLiteral("150,00\n"));
    aperta(QStringLiteral("ctrl+v"));
    ASSERT_TRUE(esperaAte([&] { return f.a7->text() == QLatin1String("150,00"); })) << f.a7->text().toStdString();

    respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Escape"));
    aperta(QStringLiteral("F1"));
    ASSERT_TRUE(esperaAte([&] { return f.fechada() && f.isActiveWindow(); }));
    EXPECT_EQ(f.A8->text(), QStringLiteral("50,00"));
    Banco total = AbreArquivo(Arquivo::Total);
    EXPECT_EQ(total.valor(QStringLiteral("SELECT count(*) FROM TOTAL")).value_or(QVariant()).toInt(), 1);
}

// A pergunta da remoção no terminal diz a descrição inteira, com o tamanho entre "<" e ">",
// e o item confirmado sai do cartão.
TEST_F(ColarNoX, RemocaoDoTerminalPerguntaPelaDescricaoInteira)
{
    PoeCartao(QStringLiteral("15"), CartaoEmUso);
    PoeItem(QStringLiteral("15"), QStringLiteral("1"), M("1"), QStringLiteral("100"), QStringLiteral("SONHO <P>"),
            M("2"), M("2"));
    terminal t;
    ASSERT_TRUE(mostraAtiva(&t));
    ASSERT_TRUE(esperaAte([&] { return foco() == t.VENDA; }));
    escreve(QStringLiteral("15"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return t.Grid1->rowCount() == 1; }));

    QString pergunta;
    quandoAtiva(QStringLiteral("REMOVE"), [&](QWidget *) {
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            pergunta = TextoDesenhado(caixa->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
            aperta(QStringLiteral("s"));
        });
        escreve(QStringLiteral("1"));
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("F5"));
    ASSERT_TRUE(esperaAte([&] { return !pergunta.isEmpty() && t.isActiveWindow(); }));
    EXPECT_EQ(pergunta, QStringLiteral("Confirma exclusão do item: SONHO <P>"));
    EXPECT_TRUE(esperaAte([&] { return t.Grid1->rowCount() == 0; }));
}
