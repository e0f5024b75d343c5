#include "fixture.h"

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

TEST_F(EntradaTeste, TextoLivre_RecusaCaracteresDeControlePorTodoCaminho)
{
    for (const Caminho caminho : {Caminho::Colar, Caminho::Soltar, Caminho::MetodoDeEntrada}) {
        livre->setText(QStringLiteral("Pão"));
        livre->end(false);
        Entra(livre, QStringLiteral(" doce\x1bp") + QChar(0) + QStringLiteral("\x0c"), caminho);
        EXPECT_EQ(livre->text(), QStringLiteral("Pão")) << Nome(caminho);
        Entra(livre, QStringLiteral(" doce"), caminho);
        EXPECT_EQ(livre->text(), QStringLiteral("Pão doce")) << Nome(caminho);
    }
    for (const QString &ruim : {QStringLiteral("a\tb"), QStringLiteral("a\nb"), QStringLiteral("a\x7f")}) {
        livre->clear();
        Entra(livre, ruim, Caminho::Colar);
        EXPECT_TRUE(livre->text().isEmpty()) << qPrintable(ruim);
    }
}

TEST_F(EntradaTeste, Observacoes_GuardamAsQuebrasDeLinhaETiramOsOutrosControles)
{
    QApplication::clipboard()->setText(QStringLiteral("Portão azul\x1bp") + QChar(0) + QStringLiteral("\nTocar\x0c duas vezes"));
    notas->paste();
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("Portão azulp\nTocar duas vezes"));
}
