/*
 * Drives the price window for an unregistered product with key events and checks what it shows,
 * accepts and returns. The fixture opens a new window and finds its price box by object name; the
 * tests then type, press Enter or Esc, and read visibility, result and price. A refused price also
 * adds an entry to the list of message boxes, which the last test counts.
 */
#include "fixture.h"

#include "common/campos.h"
#include "common/formatos.h"
#include "common/tela.h"
#include "sale/cupom1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// sendEvent delivers at once and takes no ownership, so the event can live on the stack.
// processEvents then lets queued work finish before the caller checks anything.
void Tecla(QWidget *w, int k, const QString &texto = {})
{
    QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &ev);
    QApplication::processEvents();
}
}

class JanelaSemCadastro : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        janela = std::make_unique<cupom1>();
        janela->show();
        janela->activateWindow();
        QApplication::processEvents();
        preco = janela->findChild<QLineEdit *>(QStringLiteral("A5"));
        ASSERT_NE(preco, nullptr);
    }
    void TearDown() override
    {
        // The window owns the box preco points to, so the pointer is invalid from here on.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    void digita(const QString &texto)
    {
        // Letters, digits and signs all go out as Key_A, so only the event text tells them apart;
        // comma and period carry their own key codes.
        for (const QChar c : texto)
            Tecla(preco, c == QLatin1Char(',') ? Qt::Key_Comma : c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_A,
                  QString(c));
    }

    std::unique_ptr<cupom1> janela;
    QLineEdit *preco = nullptr;
};

TEST_F(JanelaSemCadastro, ZeroDeixaAJanelaAbertaEPrecoFecha)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Produto não cadastrado"));
    EXPECT_EQ(preco->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(preco->hasFocus());
    Tecla(preco, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(preco->hasFocus());
    // Segundo Enter, no campo escondido: nada.
    Tecla(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(janela->isVisible());

    // Focus gained by Tab makes QLineEdit select its whole text, so the typing below replaces 0,00
    // instead of adding to it.
    preco->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(preco->text(), QStringLiteral("0,00"));
    EXPECT_EQ(preco->selectedText(), QStringLiteral("0,00"));
    digita(QStringLiteral("1234.5"));
    EXPECT_EQ(preco->text(), QStringLiteral("1234,5"));
    Tecla(preco, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    // The raw value counts ten-thousandths: 1234,5 × 10000 = 12345000.
    EXPECT_EQ(janela->preco(), Moeda::deBruto(12345000));
}

TEST_F(JanelaSemCadastro, FiltroDeValor)
{
    preco->clear();
    // What stays is 1, 2, the period turned into a comma, and 5. The letter, the second comma, the
    // space and the minus are dropped.
    digita(QStringLiteral("1a2.,5 -"));
    EXPECT_EQ(preco->text(), QStringLiteral("12,5"));
    // Com o texto todo selecionado, "," ainda é recusada porque já há uma vírgula.
    preco->setText(QStringLiteral("0,00"));
    preco->selectAll();
    digita(QStringLiteral(","));
    EXPECT_EQ(preco->text(), QStringLiteral("0,00"));
}

TEST_F(JanelaSemCadastro, EscFechaSemPrecoMesmoComTextoDigitado)
{
    preco->setText(QStringLiteral("2,5"));
    Tecla(preco, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), QDialog::Rejected);
}

TEST_F(JanelaSemCadastro, PrecoAlemDoCampoOuSemNumeroRecusadoNaJanela)
{
    // Um centavo além do limite, ou uma vírgula sozinha, não volta à venda; o maior preço
    // do campo volta.
    struct Caso {
        const char *texto;
        bool aceito;
    };
    for (const Caso c : {Caso{"1000000000", false}, Caso{"99999999999", false}, Caso{",", false}, Caso{"999999999,99", true}}) {
        SCOPED_TRACE(c.texto);
        // An accepted price closes the window, so each case opens its own. preco must be looked up
        // again, since the old box dies with the old window.
        janela = std::make_unique<cupom1>();
        janela->show();
        janela->activateWindow();
        QApplication::processEvents();
        preco = janela->findChild<QLineEdit *>(QStringLiteral("A5"));
        // Message boxes pile up across the cases, so the checks compare with the count before
        // Enter.
        const qsizetype antes = caixas.caixas.size();
        preco->setText(QString::fromLatin1(c.texto));
        Tecla(preco, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        if (c.aceito) {
            EXPECT_EQ(janela->result(), QDialog::Accepted);
            EXPECT_EQ(janela->preco(), LimiteValor);
            EXPECT_EQ(caixas.caixas.size(), antes);
            continue;
        }
        EXPECT_TRUE(janela->isVisible());
        ASSERT_EQ(caixas.caixas.size(), antes + 1);
        EXPECT_EQ(caixas.caixas.last().texto,
                  QStringLiteral("Valor inválido. Campo [Valor do produto]: ") + QString::fromLatin1(c.texto));
        // De volta à caixa do preço, com o recusado todo selecionado: o próximo valor o troca.
        EXPECT_TRUE(preco->hasFocus());
        EXPECT_EQ(preco->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(preco->selectedText(), QString::fromLatin1(c.texto));
        EXPECT_EQ(preco->palette().color(QPalette::Base), CorVB(CorCampoComFoco));
    }
}
