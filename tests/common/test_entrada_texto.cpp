#include "fixture.h"
#include "teclado.h"

#include "common/campos.h"
#include "common/formatos.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

enum class Caminho { Colar, Soltar, MetodoDeEntrada };

const char *Nome(Caminho c)
{
    switch (c) {
    case Caminho::Colar: return "colar";
    case Caminho::Soltar: return "soltar";
    case Caminho::MetodoDeEntrada: return "método de entrada";
    }
    return "";
}

// Põe o texto no campo pelo caminho dado, como o usuário o faria.
void Entra(QLineEdit *campo, const QString &texto, Caminho caminho)
{
    switch (caminho) {
    case Caminho::Colar:
        QApplication::clipboard()->setText(texto);
        campo->paste();
        break;
    case Caminho::Soltar: {
        QMimeData dados;
        dados.setText(texto);
        const QPointF ponto(campo->width() - 2, 5);
        QDragEnterEvent entrar(ponto.toPoint(), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &entrar);
        QDropEvent soltar(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &soltar);
        break;
    }
    case Caminho::MetodoDeEntrada: {
        QInputMethodEvent evento;
        evento.setCommitString(texto);
        QCoreApplication::sendEvent(campo, &evento);
        break;
    }
    }
}

class EntradaTeste : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        janela.resize(400, 200);
        valor = new QLineEdit(&janela);
        valor->setGeometry(10, 10, 200, 24);
        InstalaFiltroValor(valor);
        livre = new QLineEdit(&janela);
        livre->setGeometry(10, 40, 200, 24);
        notas = new QPlainTextEdit(&janela);
        notas->setGeometry(10, 70, 300, 100);
        janela.show();
    }
    QDialog janela;
    QLineEdit *valor = nullptr;
    QLineEdit *livre = nullptr;
    QPlainTextEdit *notas = nullptr;
};

}

// O campo de valor aceita pelo colar, pelo arrastar e pelo método de entrada o mesmo
// que a tecla: sinal, letras e brancos não entram; "12.50" vira 12,50 como se
// digitado; um número grande demais entra no campo mas nunca sai dele como número.
TEST_F(EntradaTeste, CampoDeValor_TodoCaminhoPassaPeloMesmoFiltro)
{
    struct Caso {
        const char *entra;
        const char *fica;
        bool valeComoValor;
    };
    const Caso casos[] = {
        {"-50,00", "", false},
        {"12.50", "12,50", true},
        {"1.234,56", "1.234,56", true},
        {"12345678901234567890", "12345678901234567890", false},
        {"R$ 5", "", false},
        {"5\x1bp", "", false},
        {" 7", "", false},
    };
    for (const Caminho caminho : {Caminho::Colar, Caminho::Soltar, Caminho::MetodoDeEntrada}) {
        for (const Caso &c : casos) {
            valor->clear();
            Entra(valor, QString::fromUtf8(c.entra), caminho);
            EXPECT_EQ(valor->text(), QString::fromUtf8(c.fica)) << Nome(caminho) << ": " << c.entra;
            EXPECT_EQ(LeNaFaixa(valor->text(), FaixaValor).has_value(), c.valeComoValor)
                << Nome(caminho) << ": " << c.entra;
        }
    }
    // Colado depois do que já havia: o sinal no meio também não entra.
    valor->setText(QStringLiteral("10"));
    valor->setCursorPosition(0);
    Entra(valor, QStringLiteral("-"), Caminho::Colar);
    EXPECT_EQ(valor->text(), QStringLiteral("10"));
}

// O texto colado como a digitação o deixaria: numa linha, quebras e tabulações viram um
// branco e as das pontas saem; nas observações a tabulação vira branco e a quebra fica.
TEST(LimpaTextoColado, QuebrasETabulacoesViramBrancoEOsOutrosControlesSaem)
{
    struct Caso {
        const char *colado;
        bool variasLinhas;
        const char *fica;
    };
    const Caso casos[] = {
        {"RUA DAS PALMEIRAS, 77\n", false, "RUA DAS PALMEIRAS, 77"},
        {"ROSCA\tDOCE\nCOCO", false, "ROSCA DOCE COCO"},
        {"\r\nPÃO DE QUEIJO\r\n", false, "PÃO DE QUEIJO"},
        {"PÃO\r\nDOCE", false, "PÃO DOCE"},
        {"PÃO\rDOCE", false, "PÃO DOCE"},
        {"PÃO\n\nDOCE", false, "PÃO  DOCE"},
        {"\t\tCUCA\t\n", false, "CUCA"},
        {" CUCA ", false, " CUCA "},
        {"doce\x1bp\x0c", false, "docep"},
        {"\x1b\nSONHO\x7f", false, "SONHO"},
        {"\n\t\r\n", false, ""},
        {"PORTÃO\tAZUL\nTOCAR\x0c DUAS VEZES\n", true, "PORTÃO AZUL\nTOCAR DUAS VEZES\n"},
        {"\tRECUO", true, " RECUO"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LimpaTextoColado(QString::fromUtf8(c.colado), c.variasLinhas), QString::fromUtf8(c.fica))
            << c.colado;
}

// Pelo colar, pelo soltar e pelo método de entrada a caixa de uma linha toma o texto limpo
// e fica editada pelo usuário (as senhas gravam só as caixas editadas).
TEST_F(EntradaTeste, TextoLivre_TomaOColadoComoDigitadoPorTodoCaminho)
{
    struct Caso {
        const char *havia;
        const char *entra;
        const char *fica;
    };
    const Caso casos[] = {
        {"", "RUA DAS PALMEIRAS, 77\n", "RUA DAS PALMEIRAS, 77"},
        {"", "ROSCA\tDOCE\nCOCO", "ROSCA DOCE COCO"},
        {"Pão", " doce\x1bp\x0c", "Pão docep"},
        {"PÃO", "\r\n", "PÃO"},
    };
    for (const Caminho caminho : {Caminho::Colar, Caminho::Soltar, Caminho::MetodoDeEntrada}) {
        for (const Caso &c : casos) {
            livre->setText(QString::fromUtf8(c.havia));
            livre->end(false);
            Entra(livre, QString::fromUtf8(c.entra), caminho);
            EXPECT_EQ(livre->text(), QString::fromUtf8(c.fica)) << Nome(caminho) << ": " << c.entra;
            EXPECT_TRUE(livre->isModified()) << Nome(caminho) << ": " << c.entra;
        }
    }
    // No meio do texto, as pontas são as do colado, e o cursor fica depois dele.
    livre->setText(QStringLiteral("PÃODOCE"));
    livre->setCursorPosition(3);
    Entra(livre, QStringLiteral("\tDE\n"), Caminho::Colar);
    EXPECT_EQ(livre->text(), QStringLiteral("PÃODEDOCE"));
    EXPECT_EQ(livre->cursorPosition(), 5);
}

// O colado passa pelas regras da própria caixa, como o digitado: o tamanho máximo e o
// tratador de teclas (aqui só dígitos, e "a" e "b" que viram a letra seguinte), uma vez só
// por caractere.
TEST_F(EntradaTeste, TextoLivre_ColadoPassaPelasRegrasDaCaixa)
{
    auto *codigo = new QLineEdit(&janela);
    AoDigitar(codigo, [](CodigoTecla &c) {
        if (c == u'a' || c == u'b')
            ++c;
        else if (c >= 32 && !QChar(c).isDigit())
            c = 0;
    });
    codigo->setMaxLength(6);
    codigo->show();
    codigo->setFocus();
    struct Caso {
        const char *entra;
        const char *fica;
    };
    const Caso casos[] = {
        {"12x3\n", "123"},
        {"\t78\t9\t", "789"},
        {"a1", "b1"},
        {"1234567\n", "123456"},
    };
    for (const Caso &c : casos) {
        codigo->clear();
        Entra(codigo, QString::fromUtf8(c.entra), Caminho::Colar);
        EXPECT_EQ(codigo->text(), QString::fromUtf8(c.fica)) << c.entra;
    }
    // Digitado, o caractere passa uma vez: "a" fica "b", não "c" de uma segunda passada.
    codigo->clear();
    Digita(codigo, QStringLiteral("a5"));
    EXPECT_EQ(codigo->text(), QStringLiteral("b5"));
}

TEST_F(EntradaTeste, Observacoes_GuardamAsQuebrasDeLinhaEUmBrancoPorTabulacao)
{
    QApplication::clipboard()->setText(QStringLiteral("Portão\tazul\x1bp") + QChar(0)
                                       + QStringLiteral("\nTocar\x0c duas\t\tvezes"));
    notas->paste();
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("Portão azulp\nTocar duas  vezes"));
}
