/*
 * Gives the sale tests an open CUPOM window and the means to work it as a cashier would. A test
 * calls abre first, since the other helpers look up controls inside the window; then it types with
 * digitaEEnter or lanca and reads the grid with celula. Events are processed after each action, so
 * that its effects are in place when the test goes on.
 */
#pragma once
#include "fixture.h"
#include "produtos_teste.h"

#include "sale/cupom.h"
#include "sale/vendaatual.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <memory>

// A janela de venda aberta e ativa, com atalhos para digitar e teclar como o caixa.
class JanelaVenda : public ProgramaTeste {
protected:
    void TearDown() override
    {
        // The window goes before the base class takes down the environment it was running in.
        janela.reset();
        ProgramaTeste::TearDown();
    }

    void abre()
    {
        janela = std::make_unique<CUPOM>(venda);
        janela->show();
        ativa();
        // Focus is given after activation because Qt reports a focus widget only in the active
        // window, and tecla relies on it when no target is passed.
        CD()->setFocus();
        QApplication::processEvents();
    }
    // Depois de uma janela modal a janela de venda volta a ser a ativa.
    void ativa()
    {
        janela->activateWindow();
        QApplication::processEvents();
    }

    template <class T = QLineEdit>
    T *controle(const char *nome) const
    {
        // Finds the control by object name and type. A wrong name fails the test here, but the
        // null pointer is still returned to the caller.
        T *c = janela->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    QLineEdit *CD() const { return controle("CD"); }
    QLineEdit *A3() const { return controle("A3"); }
    QLineEdit *A5() const { return controle("A5"); }
    QTableWidget *Grid1() const { return controle<QTableWidget>("Grid1"); }
    QComboBox *Combo1() const { return controle<QComboBox>("Combo1"); }

    static void tecla(int k, QWidget *alvo = nullptr, const QString &texto = {})
    {
        QWidget *w = alvo ? alvo : QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, texto);
        // The event goes straight to the widget, and is handled before sendEvent returns.
        QApplication::sendEvent(w, &ev);
        QApplication::processEvents();
    }
    // Digita no campo (que recebe o foco) e tecla Enter.
    void digitaEEnter(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        QApplication::processEvents();
        // setText replaces the whole content at once, with no key event per letter; only the Enter
        // passes through the keyboard handling.
        campo->setText(texto);
        tecla(Qt::Key_Return, campo);
    }
    void lanca(const QString &codigo) { digitaEEnter(CD(), codigo); }

    QString celula(int linha, int coluna) const
    {
        const QTableWidgetItem *i = Grid1()->item(linha, coluna);
        // A cell that never received an item reads as empty text.
        return i ? i->text() : QString();
    }

    void imprimeACadaLancamento()
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE TIKE SET A5 = ?"), {QStringLiteral("A CADA LANÇAMENTO")}));
    }

    VendaAtual venda;
    // Declared after venda, so it is destroyed before it.
    std::unique_ptr<CUPOM> janela;
};
