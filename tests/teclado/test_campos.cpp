/*
 * Sends keys to a dialog with two line edits and checks that typing replaces the selected text and
 * the focus colour moves with the focus.
 */
#include "teclado_real.h"

#include "common/campos.h"
#include "common/tela.h"

#include <QDialog>
#include <QLineEdit>

using namespace TecladoReal;

namespace {

const QColor Amarelo = CorVB(CorCampoComFoco);
const QColor Branco = CorVB(CorCampoSemFoco);

class CamposNoX : public TecladoTeste {
protected:
    void SetUp() override
    {
        TecladoTeste::SetUp();
        // A skip or fatal failure in the base only returns from its own SetUp, so it is tested
        // here before building the window.
        if (IsSkipped() || HasFatalFailure())
            return;
        janela = std::make_unique<QDialog>();
        janela->resize(300, 120);
        a = new QLineEdit(QStringLiteral("primeiro"), janela.get());
        b = new QLineEdit(QStringLiteral("segundo"), janela.get());
        b->move(0, 40);
        for (QLineEdit *c : {a, b}) {
            InstalaEnterTab(c);
            RealcaFoco(c);
        }
        ASSERT_TRUE(mostraAtiva(janela.get()));
    }
    std::unique_ptr<QDialog> janela;
    // Owned by janela as child widgets, so never deleted here.
    QLineEdit *a = nullptr;
    QLineEdit *b = nullptr;
};

}

TEST_F(CamposNoX, DigitadoSubstituiOSelecionadoEEnterLevaAoProximoCampoAmarelo)
{
    ASSERT_TRUE(esperaAte([&] { return foco() == a; }));
    aperta(QStringLiteral("Tab"));
    // Waits for the selection too, since abc replaces segundo only while it is selected.
    ASSERT_TRUE(esperaAte([&] { return foco() == b && selecionado(b) == "segundo"; }));
    EXPECT_EQ(fundo(b), Amarelo);
    escreve(QStringLiteral("abc"));
    aperta(QStringLiteral("Return"));
    // With two fields, Enter on b wraps round to a.
    ASSERT_TRUE(esperaAte([&] { return foco() == a && selecionado(a) == "primeiro"; }));
    EXPECT_EQ(texto(b), "abc");
    EXPECT_EQ(fundo(b), Branco);
    EXPECT_EQ(fundo(a), Amarelo);
}
