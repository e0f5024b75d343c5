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

// O campo de valor toma pelo colar, pelo arrastar e pelo método de entrada o que a tecla
// tomaria, caractere a caractere: brancos, quebras de linha, "R$" e o sinal saem, o dígito de
// outra escrita vale o seu valor, a segunda vírgula e o ponto depois dela saem; "12.50" vira
// 12,50 como se digitado, e o ponto do milhar colado fica. Um número grande demais entra no
// campo mas nunca sai dele como número.
TEST_F(EntradaTeste, CampoDeValor_TodoCaminhoPassaPeloMesmoFiltro)
{
    struct Caso {
        const char *entra;
        const char *fica;
        bool valeComoValor;
    };
    const Caso casos[] = {
        {"-50,00", "50,00", true},
        {"12.50", "12,50", true},
        {"1.234,56", "1.234,56", true},
        {"12345678901234567890", "12345678901234567890", false},
        {"R$ 5", "5", true},
        {"5\x1bp", "5", true},
        {" 7", "7", true},
        {"150,00\n", "150,00", true},
        {"150,00\r\n", "150,00", true},
        {"R$ 150,00", "150,00", true},
        {"\t60,00\t", "60,00", true},
        {"1,5,0", "1,50", true},
        {"2,5.0", "2,50", true},
        {"\xef\xbc\x91\xef\xbc\x92,\xef\xbc\x93", "12,3", true},
        {"R$", "", false},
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
    // Colado depois do que já havia: o sinal no meio não entra, e a vírgula que já está no
    // campo faz a colada sair, como na tecla.
    valor->setText(QStringLiteral("10"));
    valor->setCursorPosition(0);
    Entra(valor, QStringLiteral("-"), Caminho::Colar);
    EXPECT_EQ(valor->text(), QStringLiteral("10"));
    valor->setText(QStringLiteral("10,5"));
    valor->setCursorPosition(2);
    Entra(valor, QStringLiteral("0,0\n"), Caminho::Colar);
    EXPECT_EQ(valor->text(), QStringLiteral("1000,5"));
    EXPECT_EQ(valor->cursorPosition(), 4);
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

// O limite da caixa conta unidades de 16 bits: o colado que termina num emoji no limite fica
// sem ele, nunca com a metade (que não se escreve em UTF-8); com lugar, o emoji entra inteiro.
TEST_F(EntradaTeste, TextoLivre_LimiteNuncaCortaUmCaractere)
{
    const QString pao = QString::fromUtf8("\xf0\x9f\x8d\x9e");
    const QString letras(28, QLatin1Char('P'));
    struct Caso {
        int limite;
        QString fica;
    };
    const Caso casos[] = {{29, letras}, {30, letras + pao}, {31, letras + pao}};
    for (const Caminho caminho : {Caminho::Colar, Caminho::Soltar, Caminho::MetodoDeEntrada}) {
        for (const Caso &c : casos) {
            livre->clear();
            livre->setMaxLength(c.limite);
            Entra(livre, letras + pao, caminho);
            EXPECT_EQ(livre->text(), c.fica) << Nome(caminho) << ": " << c.limite;
        }
    }
}

// O corte num tamanho fica no fim do último caractere inteiro que cabe: o emoji (par
// substituto), a letra com o acento combinado e o emoji de vários códigos saem inteiros.
TEST(CortaNoLimite, NuncaDentroDeUmCaractere)
{
    const QString pao = QString::fromUtf8("\xf0\x9f\x8d\x9e");
    const QString eAgudo = QStringLiteral("e") + QChar(0x0301);
    const QString familia = QString::fromUtf8("\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa7");
    struct Caso {
        QString texto;
        qsizetype limite;
        QString fica;
    };
    const Caso casos[] = {
        {QStringLiteral("CUCA"), 29, QStringLiteral("CUCA")},
        {QStringLiteral("SONHO"), 3, QStringLiteral("SON")},
        {QStringLiteral("AB") + pao, 3, QStringLiteral("AB")},
        {QStringLiteral("AB") + pao, 4, QStringLiteral("AB") + pao},
        {QStringLiteral("CAF") + eAgudo, 4, QStringLiteral("CAF")},
        {QStringLiteral("A") + familia, 4, QStringLiteral("A")},
        {QStringLiteral("A") + familia + QStringLiteral("B"), 6, QStringLiteral("A") + familia},
        {pao, 1, QString()},
        {QStringLiteral("X"), 0, QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CortaNoLimite(c.texto, c.limite), c.fica) << c.texto.toStdString() << " em " << c.limite;
}

// A caixa com máscara (um CPF) aceita do Qt qualquer dígito Unicode: o de outra escrita entra
// com o seu valor, digitado ou colado, e nunca como veio.
TEST_F(EntradaTeste, Mascara_DigitoDeOutraEscritaEntraComOSeuValor)
{
    auto *cpf = new QLineEdit(&janela);
    cpf->setInputMask(QStringLiteral("000.000.000-00; "));
    cpf->show();
    cpf->setFocus();
    QApplication::processEvents();
    // "１２３" de largura cheia, "٤٥٦" arábicos, "७८९" devanágari, "0" e "1" comuns.
    const QString outraEscrita = QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xd9\xa4\xd9\xa5\xd9\xa6"
                                                   "\xe0\xa5\xad\xe0\xa5\xae\xe0\xa5\xaf" "01");
    for (const Caminho caminho : {Caminho::Colar, Caminho::MetodoDeEntrada}) {
        cpf->clear();
        cpf->setCursorPosition(0);
        Entra(cpf, outraEscrita, caminho);
        EXPECT_EQ(cpf->text(), QStringLiteral("123.456.789-01")) << Nome(caminho);
    }
    cpf->clear();
    cpf->setCursorPosition(0);
    Digita(cpf, outraEscrita);
    EXPECT_EQ(cpf->text(), QStringLiteral("123.456.789-01"));
}

// Um colado de qualquer tamanho entra de uma vez: as 20.000 tabulações numa linha das
// observações viram brancos, e os 100.000 caracteres numa caixa de uma linha com tratador
// de teclas passam por ele, até o limite da caixa.
TEST_F(EntradaTeste, ColadoGrande_EntraInteiro)
{
    QApplication::clipboard()->setText(QStringLiteral("A") + QString(20000, QLatin1Char('\t')) + QStringLiteral("B\nC"));
    notas->paste();
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("A") + QString(20000, QLatin1Char(' ')) + QStringLiteral("B\nC"));

    AoDigitar(livre, [](CodigoTecla &c) {
        if (c == u'x')
            c = 0;
    });
    livre->setFocus();
    QString grande;
    for (int i = 0; i < 100000; ++i)
        grande += i % 2 ? QLatin1Char('\t') : QLatin1Char(i % 3 ? 'a' : 'x');
    QApplication::clipboard()->setText(grande);
    livre->clear();
    livre->paste();
    // As pontas do corte são um "x" cada: nenhuma tabulação a tirar das pontas.
    QString fica = grande.left(livre->maxLength());
    fica.replace(QLatin1Char('\t'), QLatin1Char(' '));
    fica.remove(QLatin1Char('x'));
    EXPECT_EQ(livre->text(), fica);
}
