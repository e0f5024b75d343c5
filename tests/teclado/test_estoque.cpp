#include "teclado_real.h"

#include "common/campos.h"
#include "common/formatos.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/caixavalor.h"
#include "stock/busesto.h"
#include "stock/cdfor.h"
#include "stock/entrada.h"
#include "stock/estoque.h"
#include "stock/produto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>

#include <functional>

using namespace TecladoReal;

namespace {

const QColor Amarelo = CorVB(CorCampoComFoco);

class MovimentoNoX : public TecladoTeste {
protected:
    // A quantidade, o código 111 e a descrição BOLO, pelo teclado, até "< Lança" com o foco.
    static void DigitaLinhaAteLanca(ENTRADA &janela, const QString &quantidade)
    {
        janela.A6->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.A6 && fundo(janela.A6) == Amarelo; }));
        escreve(quantidade);
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.A7; }));
        escreve(QStringLiteral("111"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.A8; }));
        escreve(QStringLiteral("BOLO"));
        for (int i = 0; i < 5; ++i)   // A8, A10, A11, A12, VL até "< Lança"
            aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command2; }))
            << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    }

    // O produto 111 BOLO (custo 10,00, venda 15,00, com o estoque dado) e a entrada aberta e
    // ativa, com o fornecedor já posto.
    static void GravaBoloEAbre(ENTRADA &janela, const QString &estoque = {})
    {
        Produto p;
        p.A1 = QStringLiteral("0000000000001");
        p.A2 = QStringLiteral("111");
        p.A8 = DescricaoEm29(QStringLiteral("BOLO"));
        if (!estoque.isEmpty())
            p.A35 = LeValor(estoque);
        p.A36 = LeValor(QStringLiteral("10,00"));
        p.A21 = LeValor(QStringLiteral("15,00"));
        ASSERT_EQ(IncluiProduto(p), ResultadoProduto::Gravado);
        ASSERT_TRUE(mostraAtiva(&janela));
        janela.A4->setEditText(QStringLiteral("FORN X"));
    }
};
class ProdutosNoX : public TecladoTeste {};
class PagamentoNoX : public TecladoTeste {};

}

// Gravado pelo menu (Alt e Enter), com a mensagem e o pagamento fechados pelo teclado, o
// foco volta à quantidade, amarela e selecionada, e a tecla seguinte entra nela.
TEST_F(MovimentoNoX, GravaPeloMenuDevolveOFocoAQuantidade)
{
    ENTRADA janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A4->setEditText(QStringLiteral("FORN X"));
    DigitaLinhaAteLanca(janela, QStringLiteral("2"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.Grid1->rowCount() == 1 && foco() == janela.A6; }));

    QString mensagem;
    bool pagamento = false;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        quandoAtiva(QStringLiteral("CDFOR"), [&](QWidget *) {
            pagamento = true;
            aperta(QStringLiteral("F2"));
        });
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));   // "Grava", a primeira entrada
    ASSERT_TRUE(esperaAte([&] { return pagamento && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(mensagem, QStringLiteral("Operação realizada com sucesso."));

    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A6; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_TRUE(esperaAte([&] { return fundo(janela.A6) == Amarelo && tudoSelecionado(janela.A6); }));
    escreve(QStringLiteral("5"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.A6) == "5"; })) << texto(janela.A6).toStdString();
}

// "Grava" pelo menu com outros de -50,00 sobre 20,00 de produtos: o total negativo é
// recusado com "Valor inválido." nomeando os outros, o foco volta aos outros, amarelos e selecionados, e nada
// se grava; o valor corrigido por cima grava o documento.
TEST_F(MovimentoNoX, GravaRecusaOutrosQueDeixariamOTotalNegativo)
{
    ENTRADA janela;
    GravaBoloEAbre(janela);
    if (HasFatalFailure())
        return;
    DigitaLinhaAteLanca(janela, QStringLiteral("2"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.Grid1->rowCount() == 1 && foco() == janela.A6; }));
    janela.T3->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.T3; }));
    aperta(QStringLiteral("minus"));
    escreve(QStringLiteral("50"));

    QStringList mensagens;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagens << static_cast<QMessageBox *>(caixa)->text() + QLatin1Char('|') + caixa->windowTitle();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));   // "Grava"
    ASSERT_TRUE(esperaAte([&] { return !mensagens.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Valor inválido. Campo [TOTAL OUTROS]: -50,00|Verifique")});
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.T3 && fundo(janela.T3) == Amarelo && tudoSelecionado(janela.T3); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_EQ(texto(janela.T3), QStringLiteral("-50"));
    const auto gravado = [](const char *sql) {
        Banco b = AbreArquivo(Arquivo::Movi);
        return b.valor(QString::fromLatin1(sql)).value_or(QVariant());
    };
    EXPECT_EQ(gravado("SELECT count(*) FROM MOVI").toInt(), 0);

    aperta(QStringLiteral("minus"));
    escreve(QStringLiteral("5"));
    bool pagamento = false;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagens << static_cast<QMessageBox *>(caixa)->text();
        quandoAtiva(QStringLiteral("CDFOR"), [&](QWidget *) {
            pagamento = true;
            aperta(QStringLiteral("F2"));
        });
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return pagamento && QApplication::activeModalWidget() == nullptr; }))
        << mensagens.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(mensagens.value(1), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(gravado("SELECT T4 FROM MOVI"), ValorParaBanco(Moeda::deInteiro(15)));
}

// Movimento: "< Lança" que recusa a quantidade ("abc") a nomeia e devolve o
// foco à quantidade, com o resto da linha como estava; a quantidade corrigida faz a linha.
TEST_F(MovimentoNoX, LancaRecusaAQuantidadeEVoltaAElaComALinha)
{
    ENTRADA janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A4->setEditText(QStringLiteral("FORN X"));
    DigitaLinhaAteLanca(janela, QStringLiteral("abc"));

    QStringList mensagens;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagens << static_cast<QMessageBox *>(caixa)->text() + QLatin1Char('|') + caixa->windowTitle();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !mensagens.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Valor inválido. Campo [QUANTID.]: abc|Verifique")});
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A6 && fundo(janela.A6) == Amarelo && tudoSelecionado(janela.A6); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_EQ(janela.A7->currentText(), QStringLiteral("111"));
    EXPECT_EQ(janela.A8->currentText(), QStringLiteral("BOLO"));
    EXPECT_EQ(janela.Grid1->rowCount(), 0);

    escreve(QStringLiteral("2"));
    for (int i = 0; i < 7; ++i)   // A6, A7, A8, A10, A11, A12, VL até "< Lança"
        aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command2; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.Grid1->rowCount() == 1 && foco() == janela.A6; }));
    EXPECT_EQ(janela.Grid1->item(0, 0)->text(), QStringLiteral("2,000"));
    EXPECT_EQ(janela.Grid1->item(0, 1)->text(), QStringLiteral("111"));
    EXPECT_EQ(mensagens.size(), 1);
}

// "Grava" pelo menu (Alt e Enter) com a margem recém-digitada: o preço que a margem dá é o
// gravado, e o foco volta à margem, amarela e selecionada.
TEST_F(ProdutosNoX, GravaPeloMenuTerminaAMargemEVoltaAEla)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A8->setEditText(QStringLiteral("CUCA"));
    janela.A36->setText(QStringLiteral("8,00"));
    janela.A18->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A18 && tudoSelecionado(janela.A18); }));
    escreve(QStringLiteral("25"));
    ASSERT_TRUE(esperaAte([&] { return texto(janela.A18) == "25"; }));

    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));   // "Grava", a primeira entrada
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(mensagem, QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(texto(janela.A21), "10,00");

    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A18; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_TRUE(esperaAte([&] { return fundo(janela.A18) == Amarelo && tudoSelecionado(janela.A18); }));
}

// A margem cujo preço passaria da faixa, gravada pelo menu: a tela não mostra preço dela, a
// caixa nomeia a margem, o foco volta a ela selecionada e a margem digitada por cima grava
// com o seu preço.
TEST_F(ProdutosNoX, MargemQuePassaDoPrecoRecusadaSemPrecoNaTela)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A8->setEditText(QStringLiteral("CAFE"));
    janela.A36->setText(QStringLiteral("1.000,00"));
    janela.A21->setText(QStringLiteral("7,77"));
    janela.A18->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A18 && tudoSelecionado(janela.A18); }));
    escreve(QStringLiteral("99999900"));
    ASSERT_TRUE(esperaAte([&] { return texto(janela.A18) == "99999900"; }));

    QStringList mensagens;
    respondeCaixas({QStringLiteral("Return"), QStringLiteral("Return")}, &mensagens);
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));   // "Grava"
    ASSERT_TRUE(esperaAte([&] { return mensagens.size() == 1 && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(mensagens[0], QStringLiteral("Valor inválido. Campo [MARGEM]: 99.999.900,00"));
    EXPECT_EQ(texto(janela.A21), "7,77");
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A18 && tudoSelecionado(janela.A18); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    Banco b = AbreArquivo(Arquivo::Esto);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT count(*) FROM esto"))->toInt(), 0);

    escreve(QStringLiteral("1400"));
    ASSERT_TRUE(esperaAte([&] { return texto(janela.A18) == "1400"; }));
    aperta(QStringLiteral("alt"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return mensagens.size() == 2 && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(mensagens[1], QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(texto(janela.A21), "15.000,00");
    const ProdutoBuscado gravado = BuscaProduto(ColunaBusca::A1, janela.A1->text());
    ASSERT_TRUE(gravado.achado());
    EXPECT_EQ(gravado.produto.A18, LeValor(QStringLiteral("1400")));
    EXPECT_EQ(gravado.produto.A21, LeValor(QStringLiteral("15000")));
}

// Enter no último campo leva ao botão de gravar, e Enter nele grava, como o Espaço.
TEST_F(ProdutosNoX, EnterNoBotaoDeGravarGrava)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A8->setEditText(QStringLiteral("CUCA"));
    janela.A35->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A35 && tudoSelecionado(janela.A35); }));
    escreve(QStringLiteral("4"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command16; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");

    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(mensagem, QStringLiteral("Operação realizada com sucesso."));
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, janela.A1->text());
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A35, LeValor(QStringLiteral("4")));
    // Depois da caixa o foco volta ao campo de onde o Enter veio, não fica no botão (outro
    // Enter gravaria de novo): a tecla seguinte entra nele.
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A35 && fundo(janela.A35) == Amarelo && tudoSelecionado(janela.A35); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    escreve(QStringLiteral("7"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.A35) == "7"; })) << texto(janela.A35).toStdString();
}

// "Grava" de um código já gravado: depois da recusa o foco está no código, amarelo e
// selecionado, e o código corrigido entra nele.
TEST_F(ProdutosNoX, CodigoJaGravadoRecusadoVoltaAoCodigo)
{
    Produto p;
    p.A1 = QStringLiteral("0000000000005");
    p.A8 = DescricaoEm29(QStringLiteral("BOLO"));
    ASSERT_EQ(IncluiProduto(p), ResultadoProduto::Gravado);
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A1->setText(QStringLiteral("0000000000005"));
    janela.A8->setEditText(QStringLiteral("CUCA"));
    janela.A35->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A35; }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command16; }));

    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(mensagem, QStringLiteral("Este produto já foi incluido."));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1 && fundo(janela.A1) == Amarelo && tudoSelecionado(janela.A1); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    escreve(QStringLiteral("6"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.A1).startsWith(QLatin1Char('6')); })) << texto(janela.A1).toStdString();
}

// A caixa de entrada do botão de uma lista de opções, cancelada pelo Esc ou pela moldura:
// o foco volta à lista de onde o clique veio, amarela e selecionada, e o que se digita entra.
TEST_F(ProdutosNoX, CaixaDeEntradaCanceladaVoltaALista)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    janela.A4->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A4; }));
    escreve(QStringLiteral("BOL"));
    ASSERT_TRUE(esperaAte([&] { return janela.A4->currentText() == QStringLiteral("BOL"); }));
    const struct {
        const char *caso;
        std::function<void(QWidget *)> fecha;
    } casos[] = {
        {"Esc", [](QWidget *) { aperta(QStringLiteral("Escape")); }},
        {"moldura", [](QWidget *caixa) { caixa->close(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        bool fechou = false;
        quandoAtiva(QStringLiteral("QInputDialog"), [&](QWidget *caixa) {
            c.fecha(caixa);
            fechou = true;
        });
        clica(janela.Command2);
        ASSERT_TRUE(esperaAte([&] { return fechou && janela.isActiveWindow(); }));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.A4 && fundo(janela.A4) == Amarelo && tudoSelecionado(janela.A4); }))
            << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    }
    escreve(QStringLiteral("PAES"));
    EXPECT_TRUE(esperaAte([&] { return janela.A4->currentText() == QStringLiteral("PAES"); }))
        << janela.A4->currentText().toStdString();
}

// O clique numa aba leva o foco ao primeiro campo da página, também quando o foco estava
// fora das páginas (nas abas, pelo Tab): o que se digita entra nele.
TEST_F(ProdutosNoX, CliqueNaAbaLevaOFocoAoPrimeiroCampo)
{
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1; }));
    const auto foraDasPaginas = [&] {
        return foco() && !janela.SSTab1->widget(0)->isAncestorOf(foco()) && !janela.SSTab1->widget(1)->isAncestorOf(foco());
    };
    aperta(QStringLiteral("shift+Tab"));   // às abas
    ASSERT_TRUE(esperaAte(foraDasPaginas));
    const struct {
        int aba;
        QWidget *campo;
    } casos[] = {{1, janela.Combo1}, {0, janela.A1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba);
        clica(janela.SSTab1->tabBar(), janela.SSTab1->tabBar()->tabRect(c.aba).center());
        ASSERT_TRUE(esperaAte([&] { return foco() == c.campo; }))
            << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        for (int i = 0; i < 10 && !esperaAte(foraDasPaginas, 200); ++i)
            aperta(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(foraDasPaginas());
    }
    clica(janela.SSTab1->tabBar(), janela.SSTab1->tabBar()->tabRect(0).center());
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1; }));
    escreve(QStringLiteral("5"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.A1).startsWith(QLatin1Char('5')); })) << texto(janela.A1).toStdString();
}

// "Busca Estoque" abre com o foco na lista de tipos: a seta escolhe o tipo, e Enter ali não
// manda nenhum relatório à visualização.
TEST_F(ProdutosNoX, BuscaEstoqueAbreNaListaDeTipos)
{
    BUSESTO janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.C1; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    aperta(QStringLiteral("Down"));
    EXPECT_TRUE(esperaAte([&] { return janela.C1->currentText() == QStringLiteral("LISTAR SEM ESTOQUE"); }))
        << janela.C1->currentText().toStdString();
    aperta(QStringLiteral("Return"));
    EXPECT_FALSE(esperaAte([] { return QApplication::activeModalWidget() && QApplication::activeModalWidget()->inherits("VisualizacaoRelatorio"); }, 500));
    EXPECT_EQ(foco(), janela.C1);
    EXPECT_TRUE(janela.isVisible());
}

// Esc não fecha o pagamento (só F2, "F2 - FECHA" e o fechar da moldura): as parcelas
// digitadas ficam, e a tecla seguinte vale no campo.
TEST_F(PagamentoNoX, EscNaoFechaNemPerdeAsParcelas)
{
    CDFOR janela(QStringLiteral("16/12/2026"), QStringLiteral("FORN X"), QStringLiteral("100,00"),
                 [] { return QStringLiteral("0000001"); });
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.C4; }));
    escreve(QStringLiteral("2"));
    for (int i = 0; i < 4; ++i)   // C5, C6, C8, C7: a primeira parcela entra ao sair da data
        aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.C7; }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.Grid1->rowCount() == 1 && foco() == static_cast<QWidget *>(janela.C5); }));
    // Os campos que não descartam o Esc; a data de vencimento por último, que sair dela
    // lança outra parcela.
    for (QWidget *campo : QList<QWidget *>{janela.C6, janela.C2, janela.C1, janela.C7}) {
        campo->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(esperaAte([&] { return foco() == campo; })) << campo->objectName().toStdString();
        aperta(QStringLiteral("Escape"));
        ASSERT_FALSE(esperaAte([&] { return !janela.isVisible(); }, 300)) << campo->objectName().toStdString();
    }
    escreve(QStringLiteral("1"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.C7).startsWith(QLatin1Char('1')); }))
        << texto(janela.C7).toStdString();
    EXPECT_EQ(janela.Grid1->rowCount(), 1);
}

// "< Lança" com o custo mudado: depois da pergunta fechada pelo teclado o foco volta à
// quantidade com a linha de entrada vazia, e a próxima linha não herda código nem descrição.
TEST_F(MovimentoNoX, LancaComPerguntaComecaLinhaNova)
{
    ENTRADA janela;
    GravaBoloEAbre(janela);
    if (HasFatalFailure())
        return;
    janela.A6->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A6; }));
    escreve(QStringLiteral("2"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A7; }));
    escreve(QStringLiteral("111"));
    for (int i = 0; i < 3; ++i)   // A7, A8, A10 até o custo
        aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A11 && tudoSelecionado(janela.A11); }));
    escreve(QStringLiteral("12"));
    for (int i = 0; i < 3; ++i)   // A11, A12, VL até "< Lança"
        aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command2; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");

    QStringList perguntas;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        perguntas << static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] {
        return janela.Grid1->rowCount() == 1 && janela.isActiveWindow() && foco() == janela.A6;
    })) << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("O Valor de custo foi alterado! Deseja Gravá-lo?")});
    EXPECT_EQ(BuscaProduto(ColunaBusca::A2, QStringLiteral("111")).produto.A36, LeValor(QStringLiteral("12")));
    EXPECT_TRUE(esperaAte([&] { return fundo(janela.A6) == Amarelo && tudoSelecionado(janela.A6); }));
    EXPECT_EQ(janela.A7->currentText(), QString());
    EXPECT_EQ(janela.A8->currentText(), QString());
    EXPECT_EQ(janela.A9->text(), QStringLiteral("0"));

    escreve(QStringLiteral("5"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.A6) == "5"; })) << texto(janela.A6).toStdString();
}

// F1 do pagamento com o arquivo das contas sumido: a caixa nomeia o arquivo, nada se lança,
// e o foco volta ao valor da parcela, amarelo e selecionado, com as parcelas na grade.
TEST_F(PagamentoNoX, F1QueFalhaDevolveOFocoAoCampo)
{
    CDFOR janela(QStringLiteral("16/12/2026"), QStringLiteral("FORN X"), QStringLiteral("100,00"),
                 [] { return QStringLiteral("0000001"); });
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.C4; }));
    escreve(QStringLiteral("2"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.C5; }));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.C6; }));
    aperta(QStringLiteral("Down"));   // "CONTAS"
    for (int i = 0; i < 3; ++i)       // C6, C8, C7: a parcela entra ao sair da data
        aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.Grid1->rowCount() == 1 && foco() == static_cast<QWidget *>(janela.C5); }));
    ASSERT_EQ(janela.parcelas().at(0).lancar, QStringLiteral("CONTAS"));
    ASSERT_TRUE(QFile::remove(caminho(QStringLiteral("Contas.Mdb"))));
    const auto antes = ResumoDaPasta();

    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    aperta(QStringLiteral("F1"));
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Contas.Mdb"))) << mensagem.toStdString();
    EXPECT_EQ(ResumoDaPasta(), antes);
    EXPECT_TRUE(janela.isVisible());
    ASSERT_TRUE(esperaAte([&] { return foco() == static_cast<QWidget *>(janela.C5); }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_TRUE(esperaAte([&] { return fundo(janela.C5) == Amarelo && tudoSelecionado(janela.C5); }));
    escreve(QStringLiteral("7"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.C5) == "7"; })) << texto(janela.C5).toStdString();
    EXPECT_EQ(janela.Grid1->rowCount(), 1);
}

// A parcela que não se poderia lançar, deixada pelo Enter ou pelo F1 no vencimento: a caixa,
// fechada pelo teclado, diz o valor inválido; nenhuma linha entra, nada se lança e o foco
// volta ao valor, amarelo e selecionado, onde o dígito seguinte entra.
TEST_F(PagamentoNoX, ParcelaForaDaFaixaVoltaAoValor)
{
    for (const char *saida : {"Return", "F1"}) {
        SCOPED_TRACE(saida);
        CDFOR janela(QStringLiteral("16/12/2026"), QStringLiteral("FORN X"), QStringLiteral("100,00"),
                     [] { return QStringLiteral("0000001"); });
        ASSERT_TRUE(mostraAtiva(&janela));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.C4; }));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.C5; }));
        escreve(QStringLiteral("1000000000"));
        for (int i = 0; i < 3; ++i)   // C5, C6, C8 até o vencimento
            aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == janela.C7; }));
        const auto antes = ResumoDaPasta();

        QStringList mensagens;
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            mensagens << static_cast<QMessageBox *>(caixa)->text();
            aperta(QStringLiteral("Return"));
        });
        aperta(QString::fromLatin1(saida));
        ASSERT_TRUE(esperaAte([&] { return !mensagens.isEmpty() && janela.isActiveWindow(); }));
        ASSERT_TRUE(esperaAte([&] { return foco() == static_cast<QWidget *>(janela.C5); }))
            << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
        EXPECT_TRUE(esperaAte([&] { return fundo(janela.C5) == Amarelo && tudoSelecionado(janela.C5); }));
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Valor inválido. Campo [VLR. PARC.]: 1.000.000.000,00")});
        EXPECT_EQ(janela.Grid1->rowCount(), 0);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(ResumoDaPasta(), antes);
        escreve(QStringLiteral("7"));
        EXPECT_TRUE(esperaAte([&] { return texto(janela.C5) == "7"; })) << texto(janela.C5).toStdString();
    }
}

// "Grava" recusado porque o estoque do produto passaria do limite: a caixa, fechada pelo
// teclado, nomeia a linha; o foco volta à quantidade, amarela e selecionada, e o dígito
// seguinte entra nela (não se perde no botão).
TEST_F(MovimentoNoX, GravaRecusadaPeloEstoqueNomeiaALinhaEVoltaAQuantidade)
{
    ENTRADA janela;
    GravaBoloEAbre(janela, QStringLiteral("999.999,999"));
    if (HasFatalFailure())
        return;
    janela.A6->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A6; }));
    escreve(QStringLiteral("1"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A7; }));
    escreve(QStringLiteral("111"));
    for (int i = 0; i < 6; ++i)   // A7, A8, A10, A11, A12, VL até "< Lança"
        aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command2; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.Grid1->rowCount() == 1 && foco() == janela.A6; }));

    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        aperta(QStringLiteral("Return"));
    });
    janela.Command16->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.Command16; }));
    aperta(QStringLiteral("Return"));   // "Grava" com o foco no botão
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(mensagem, QStringLiteral("Valor inválido. Linha 1: 111 BOLO - o estoque do produto passaria do limite."));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A6; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
    EXPECT_TRUE(esperaAte([&] { return fundo(janela.A6) == Amarelo && tudoSelecionado(janela.A6); }));
    EXPECT_EQ(janela.Grid1->currentRow(), 0);
    escreve(QStringLiteral("5"));
    EXPECT_TRUE(esperaAte([&] { return texto(janela.A6) == "5"; })) << texto(janela.A6).toStdString();
}

// A pergunta do "Apaga" abre com o foco no "Não" e o Enter responde por ele: nada é apagado,
// e o foco volta, amarelo, ao campo de onde o clique veio.
TEST_F(ProdutosNoX, ApagaRespondidoComEnterNoNaoVoltaAoCampo)
{
    Produto p;
    p.A1 = QStringLiteral("0000000000005");
    p.A8 = DescricaoEm29(QStringLiteral("BOLO"));
    ASSERT_EQ(IncluiProduto(p), ResultadoProduto::Gravado);
    ESTOQUE janela;
    ASSERT_TRUE(mostraAtiva(&janela));
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A1; }));
    escreve(QStringLiteral("5"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return janela.A8->currentText().trimmed() == QStringLiteral("BOLO") && foco() == janela.A2; }));
    QString mensagem;
    quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
        mensagem = static_cast<QMessageBox *>(caixa)->text();
        const QPushButton *nao = nullptr;
        if (esperaAte([&] {
                nao = qobject_cast<QPushButton *>(QApplication::focusWidget());
                return nao && nao->window() == caixa && nao->text() == QStringLiteral("&Não");
            }))
            aperta(QStringLiteral("Return"));
        else
            static_cast<QMessageBox *>(caixa)->reject();
    });
    clica(janela.Command11);
    ASSERT_TRUE(esperaAte([&] { return !mensagem.isEmpty() && janela.isActiveWindow(); }));
    EXPECT_EQ(mensagem, QStringLiteral("Deseja apagar este produto?"));
    EXPECT_TRUE(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000005")).achado());
    ASSERT_TRUE(esperaAte([&] { return foco() == janela.A2 && fundo(janela.A2) == Amarelo; }))
        << "foco em " << (foco() ? foco()->objectName().toStdString() : "nenhum");
}
