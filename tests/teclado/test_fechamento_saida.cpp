#include "teclado_real.h"

#include "accounts/contas.h"
#include "cashbook/sangria.h"
#include "closing/desco.h"
#include "closing/fecha.h"
#include "closing/pgtos.h"
#include "registers/caixavalor.h"
#include "common/figura.h"
#include "sale/vendaatual.h"
#include "settlement/cart.h"
#include "stock/entrada.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace TecladoReal;

namespace {

QString TextoMostrado(const QWidget *figura)
{
    if (const auto *r = qobject_cast<const QLabel *>(figura))
        return r->text();
    return static_cast<const QLineEdit *>(figura)->displayText();
}

// A primeira coluna de pixels escuros da figura pintada, dentro das linhas do texto e
// depois da moldura; -1 sem nenhum.
int PrimeiraColunaEscrita(QWidget *figura)
{
    const QImage imagem = figura->grab().toImage();
    const QRect dentro = figura->contentsRect();
    for (int x = 0; x < imagem.width(); ++x)
        for (int y = dentro.top() + 2; y < dentro.bottom() - 1; ++y)
            if (x >= dentro.left() && qGray(imagem.pixel(x, y)) < 128)
                return x;
    return -1;
}

// O texto mostrado cabe inteiro na figura e nenhum dígito fica cortado na borda.
void ConfereInteiro(QWidget *figura)
{
    figura->repaint();
    const QString texto = TextoMostrado(figura);
    EXPECT_LE(QFontMetrics(figura->font()).horizontalAdvance(texto), LarguraDoTexto(figura, figura->font()))
        << texto.toStdString();
    EXPECT_GT(PrimeiraColunaEscrita(figura), figura->contentsRect().left()) << texto.toStdString();
}

// Anota e fecha cada caixa de mensagem que aparecer enquanto vive.
struct AvisosAnotados {
    AvisosAnotados()
    {
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                avisos << m->text();
                m->reject();
            }
        });
        vigia.start(20);
    }
    QStringList avisos;
    QTimer vigia;
};

class FechamentoNoX : public TecladoTeste {
protected:
    VendaAtual venda;
};

}

// Cada valor do limite aparece inteiro nas figuras grandes: na fonte do projeto quando
// cabe, menor quando não; o texto nunca passa da caixa.
TEST_F(FechamentoNoX, ValoresGrandesAparecemInteirosNasFiguras)
{
    for (const char *valor : {"123.456,78", "999.999.999,99"}) {
        const QString texto = QString::fromLatin1(valor);
        SCOPED_TRACE(valor);
        fecha f(venda, texto);
        ASSERT_TRUE(mostraAtiva(&f));
        // O pago digitado sem os pontos e formatado ao sair; o troco zero.
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.a7; }));
        escreve(QString(texto).remove(QLatin1Char('.')));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return f.a7->text() == texto && f.A8->text() == "0,00"; }));
        ConfereInteiro(f.VC);
        ConfereInteiro(f.a7);
        // Pago zero: o troco é o valor inteiro com o sinal.
        aperta(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() == f.a7; }));
        escreve(QStringLiteral("0"));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return f.A8->text() == QLatin1Char('-') + texto; }));
        ConfereInteiro(f.A8);
        f.NovaVenda();
    }
}

// O valor da linha no limite aparece inteiro na caixa "VALOR": o que ela recebe ao ganhar o
// foco e o digitado sem os pontos, formatados ao sair.
TEST_F(FechamentoNoX, OutrosMeios_ValorNoLimiteInteiroNaCaixa)
{
    const QString limite = QStringLiteral("999.999.999,99");
    fecha f(venda, limite);
    pgtos p(venda, f);
    ASSERT_TRUE(mostraAtiva(&p));
    escreve(QStringLiteral("PIX"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == p.A5 && tudoSelecionado(p.A5); }));
    EXPECT_EQ(p.A5->displayText(), limite);
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == p.A6; }));
    ConfereInteiro(p.A5);
    aperta(QStringLiteral("shift+Tab"));
    ASSERT_TRUE(esperaAte([&] { return foco() == p.A5; }));
    escreve(QStringLiteral("999999999,99"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == p.A6; }));
    EXPECT_EQ(p.A5->displayText(), limite);
    ConfereInteiro(p.A5);
}

// F1 direto do valor pago termina a saída dele: o troco aparece e vai impresso.
TEST_F(FechamentoNoX, OutrosMeios_F1DoValorPagoMostraEImprimeOTroco)
{
    fecha f(venda, QStringLiteral("10,00"));
    ASSERT_TRUE(mostraAtiva(&f));
    QString troco;
    quandoAtiva(QStringLiteral("pgtos"), [&](QWidget *w) {
        auto &p = *static_cast<pgtos *>(w);
        escreve(QStringLiteral("PIX"));
        for (int i = 0; i < 3; ++i)
            aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return foco() == p.Confirma; }));
        aperta(QStringLiteral("Return"));
        ASSERT_TRUE(esperaAte([&] { return p.vr->text() == "10,00" && foco() == static_cast<QWidget *>(p.C1); }));
        aperta(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() == p.E1; }));
        escreve(QStringLiteral("25"));
        respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Return"));
        aperta(QStringLiteral("F1"));
        ASSERT_TRUE(esperaAte([&] { return !impressora.trabalhos.isEmpty() && p.isActiveWindow(); }));
        troco = p.TR->text();
        aperta(QStringLiteral("F2"));
    });
    escreve(QStringLiteral("3"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return f.fechada() && f.isActiveWindow(); }, 20000));
    EXPECT_EQ(troco, QStringLiteral("15,00"));
    EXPECT_TRUE(impressora.tudo().contains("Valor Troco.15,00")) << impressora.tudo().toStdString();
    f.NovaVenda();
}

// Um percentual recusado não prende a janela: "> VOLTA" pelo mouse e o fechar pelo teclado
// saem sem outro aviso e sem mexer no valor do fechamento.
TEST_F(FechamentoNoX, DescontoRecusadoNaoPrendeAVolta)
{
    for (const QString &saida : {QStringLiteral("mouse"), QStringLiteral("alt+F4")}) {
        SCOPED_TRACE(saida.toStdString());
        fecha f(venda, QStringLiteral("100,00"));
        ASSERT_TRUE(mostraAtiva(&f));
        QStringList avisos;
        bool saiu = false;
        quandoAtiva(QStringLiteral("desco"), [&](QWidget *w) {
            auto &d = *static_cast<desco *>(w);
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return foco() == d.a2; }));
            escreve(QStringLiteral("150"));
            quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *m) {
                avisos << static_cast<QMessageBox *>(m)->text();
                aperta(QStringLiteral("Return"));
            });
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return avisos.size() == 1 && d.isActiveWindow() && foco() == d.a2; }));
            if (saida == QLatin1String("mouse"))
                clica(d.Volta);
            else
                aperta(saida);
            saiu = esperaAte([&] { return f.isActiveWindow(); });
        });
        aperta(QStringLiteral("F7"));
        ASSERT_TRUE(esperaAte([&] { return saiu; }, 20000));
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Valor inválido. Campo [Desconto]: 150")});
        EXPECT_EQ(f.VC->text(), QStringLiteral("100,00"));
        EXPECT_TRUE(f.vd->text().isEmpty());
        f.NovaVenda();
    }
}

// A palavra do supervisor com minúsculas, digitada tecla a tecla em qualquer caixa de letra,
// autoriza o desconto; a errada fecha a janela sem mudar o valor a pagar.
TEST_F(FechamentoNoX, DescontoComAPalavraDoSupervisorEmQualquerCaixa)
{
    escreveInstalacao(QStringLiteral("[instalacao]\npalavra_supervisor=Chefe42\n"));
    const struct {
        const char *senha;
        const char *aPagar;
        const char *desconto;
    } casos[] = {{"Chefe42", "90,00", "10,00"}, {"chefe42", "90,00", "10,00"}, {"CHEFE42", "90,00", "10,00"},
                 {"Chefe43", "100,00", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.senha);
        fecha f(venda, QStringLiteral("100,00"));
        ASSERT_TRUE(mostraAtiva(&f));
        bool saiu = false;
        quandoAtiva(QStringLiteral("desco"), [&](QWidget *w) {
            auto &d = *static_cast<desco *>(w);
            ASSERT_TRUE(esperaAte([&] { return foco() == d.a1; }));
            escreve(QString::fromLatin1(c.senha));
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return foco() == d.a2; }));
            escreve(QStringLiteral("10"));
            aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return foco() == d.Confirma; }));
            aperta(QStringLiteral("Return"));
            saiu = esperaAte([&] { return f.isActiveWindow(); });
        });
        aperta(QStringLiteral("F7"));
        ASSERT_TRUE(esperaAte([&] { return saiu; }, 20000));
        EXPECT_EQ(f.VC->text(), QString::fromLatin1(c.aPagar));
        EXPECT_EQ(f.vd->text(), QString::fromLatin1(c.desconto));
        f.NovaVenda();
    }
}

namespace {

struct CasoVolta {
    const char *janela;
    std::function<QDialog *()> abre;
    std::function<QLineEdit *(QDialog *)> campo;
    std::function<QAbstractButton *(QDialog *)> volta;
};

}

// Em cada área, o botão de volta clicado com um valor além do campo digitado fecha a janela
// sem aviso e sem gravar nada.
TEST_F(FechamentoNoX, VoltaSaiComValorForaDoCampoSemAvisoNemGravacao)
{
    const CasoVolta casos[] = {
        {"sangria", [] { return new sangria(QStringLiteral("Cx1")); },
         [](QDialog *d) { return static_cast<sangria *>(d)->A5; },
         [](QDialog *d) { return static_cast<sangria *>(d)->Command3; }},
        {"Cart", [] { return new Cart(QStringLiteral("Cx1")); },
         [](QDialog *d) { return d->findChild<QLineEdit *>(QStringLiteral("A5")); },
         [](QDialog *d) { return d->findChild<QAbstractButton *>(QStringLiteral("Command2")); }},
        {"ENTRADA", [] { return new ENTRADA; }, [](QDialog *d) { return static_cast<ENTRADA *>(d)->A11; },
         [](QDialog *d) { return static_cast<ENTRADA *>(d)->Command3; }},
        {"Contas", [] { return new Contas; }, [](QDialog *d) { return static_cast<Contas *>(d)->D5; },
         [](QDialog *d) { return static_cast<Contas *>(d)->Command2; }},
        {"desco", [] { return new desco(QStringLiteral("100,00")); },
         [](QDialog *d) { return static_cast<desco *>(d)->a2; },
         [](QDialog *d) { return static_cast<desco *>(d)->Volta; }},
    };
    AvisosAnotados anotados;
    QStringList &avisos = anotados.avisos;
    for (const CasoVolta &c : casos) {
        SCOPED_TRACE(c.janela);
        const std::unique_ptr<QDialog> janela(c.abre());
        ASSERT_TRUE(mostraAtiva(janela.get()));
        QLineEdit *campo = c.campo(janela.get());
        clica(campo);
        ASSERT_TRUE(esperaAte([&] { return foco() == campo; }));
        aperta(QStringLiteral("Home"));
        aperta(QStringLiteral("shift+End"));
        escreve(QStringLiteral("99999999999"));
        ASSERT_TRUE(esperaAte([&] { return campo->text() == QLatin1String("99999999999"); }));
        const auto antes = ResumoDaPasta();
        avisos.clear();
        clica(c.volta(janela.get()));
        EXPECT_TRUE(esperaAte([&] { return !janela->isVisible(); }));
        EXPECT_EQ(avisos, QStringList());
        EXPECT_EQ(ResumoDaPasta(), antes);
    }
}

// O botão de volta apertado e solto fora dele não sai: fica com o foco, e o percentual que
// ele deixou é conferido quando o foco segue adiante.
TEST_F(FechamentoNoX, VoltaApertadaSemSoltarConfereOCampoQuandoOFocoSegue)
{
    desco d(QStringLiteral("100,00"));
    ASSERT_TRUE(mostraAtiva(&d));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return foco() == d.a2; }));
    escreve(QStringLiteral("150"));
    AvisosAnotados anotados;
    QStringList &avisos = anotados.avisos;
    const QPoint sobre = d.Volta->mapToGlobal(d.Volta->rect().center());
    const QPoint fora = d.VC->mapToGlobal(d.VC->rect().center());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(sobre.x()), QString::number(sobre.y()),
                   QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                   QString::number(fora.x()), QString::number(fora.y()), QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0);
    ASSERT_TRUE(esperaAte([&] { return foco() == d.Volta; }));
    esperaAte([] { return false; }, 300);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(avisos, QStringList());

    aperta(QStringLiteral("shift+Tab"));
    ASSERT_TRUE(esperaAte([&] { return avisos.size() == 1 && foco() == d.a2; }));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Valor inválido. Campo [Desconto]: 150")});
    EXPECT_TRUE(d.VP->text().isEmpty());
    EXPECT_TRUE(d.isVisible());
}

// Outros meios no limite: a segunda linha de 999.999.999,99 é recusada no "< CONFIRMA" e o
// foco vai ao valor da linha, onde o dígito seguinte entra; o pago digitado além do limite é
// recusado no F1 pelo nome, com o foco nele (também com o F1 dado de outro campo); corrigido, o
// F1 grava a venda.
TEST_F(FechamentoNoX, OutrosMeiosNoLimite_RecusaALinhaEOPagoComOFocoNeles)
{
    const QString limite = QStringLiteral("999.999.999,99");
    fecha f(venda, limite);
    ASSERT_TRUE(mostraAtiva(&f));
    QStringList mensagens;
    QString valorDigitado, pagoDigitado;
    quandoAtiva(QStringLiteral("pgtos"), [&](QWidget *w) {
        auto &p = *static_cast<pgtos *>(w);
        const auto nomeDoFoco = [] { return foco() ? QString::fromLatin1(foco()->metaObject()->className()) : QString(); };
        for (int vez = 0; vez < 2; ++vez) {
            ASSERT_TRUE(esperaAte([&] { return foco() == static_cast<QWidget *>(p.C1) || foco() == p.C1->lineEdit(); }));
            escreve(QStringLiteral("PIX"));
            for (int i = 0; i < 3; ++i)   // C1, A5 (o valor da compra), A6
                aperta(QStringLiteral("Return"));
            ASSERT_TRUE(esperaAte([&] { return foco() == p.Confirma; }));
            if (vez == 1)
                quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
                    mensagens << static_cast<QMessageBox *>(caixa)->text();
                    aperta(QStringLiteral("Return"));
                });
            aperta(QStringLiteral("Return"));
        }
        ASSERT_TRUE(esperaAte([&] { return !mensagens.isEmpty() && p.isActiveWindow() && foco() == p.A5; }))
            << nomeDoFoco().toStdString();
        EXPECT_TRUE(esperaAte([&] { return tudoSelecionado(p.A5); }));
        escreve(QStringLiteral("1"));
        ASSERT_TRUE(esperaAte([&] { return p.A5->text() == "1"; }));
        valorDigitado = p.A5->text();

        aperta(QStringLiteral("shift+Tab"));
        aperta(QStringLiteral("shift+Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() == p.E1; })) << nomeDoFoco().toStdString();
        escreve(QStringLiteral("1999999999"));
        // O F1 dado da forma de pagamento: o foco vai ao pago recusado, não fica na forma.
        aperta(QStringLiteral("Tab"));
        ASSERT_TRUE(esperaAte([&] { return foco() != p.E1; })) << nomeDoFoco().toStdString();
        quandoAtiva(QStringLiteral("QMessageBox"), [&](QWidget *caixa) {
            mensagens << static_cast<QMessageBox *>(caixa)->text();
            aperta(QStringLiteral("Return"));
        });
        aperta(QStringLiteral("F1"));
        ASSERT_TRUE(esperaAte([&] { return mensagens.size() == 2 && p.isActiveWindow() && foco() == p.E1; }))
            << nomeDoFoco().toStdString();
        escreve(QStringLiteral("5"));
        ASSERT_TRUE(esperaAte([&] { return p.E1->text() == "5"; })) << p.E1->text().toStdString();
        pagoDigitado = p.E1->text();
        respondeCom(QStringLiteral("QMessageBox"), QStringLiteral("Escape"));
        aperta(QStringLiteral("F1"));
        ASSERT_TRUE(esperaAte([&] { return p.TP->text() == "FECHADO" && p.isActiveWindow(); }));
        aperta(QStringLiteral("F2"));
    });
    escreve(QStringLiteral("3"));
    aperta(QStringLiteral("Return"));
    ASSERT_TRUE(esperaAte([&] { return f.fechada() && f.isActiveWindow(); }, 20000));
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[0], QStringLiteral("Valor inválido. Campo [VALOR]: 999.999.999,99"));
    EXPECT_TRUE(mensagens[1].startsWith(QStringLiteral("Valor inválido."))) << mensagens[1].toStdString();
    EXPECT_TRUE(mensagens[1].contains(QStringLiteral("Vlr. Pago"))) << mensagens[1].toStdString();
    EXPECT_EQ(valorDigitado, QStringLiteral("1"));
    EXPECT_EQ(pagoDigitado, QStringLiteral("5"));
    f.NovaVenda();
}
