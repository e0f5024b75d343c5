/*
 * Opens each window of a table, puts a value it must refuse into one field, triggers the refusal
 * and checks the message, the focus and the selection. Each Caso supplies the steps that differ:
 * how to open the window, find the field and provoke the check, by button, by Enter or by action.
 * The loop does the rest in a fixed order: show and activate, focus, set the text, provoke, let
 * events run, compare. One account is seeded first because bxx opens an existing one.
 */
#include "fixture.h"

#include "cashbook/caixa.h"
#include "cashbook/sangria.h"
#include "accounts/contas.h"
#include "closing/desco.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/cadastro.h"
#include "sale/cupom.h"
#include "sale/cupom1.h"
#include "sale/vendaatual.h"
#include "settlement/bxx.h"
#include "stock/estoque.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// Several passes, because handling one event may post another, such as a focus change put off
// until later, and a single pass could stop short of it.
void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QLineEdit *Caixa(QWidget &janela, const char *nome) { return janela.findChild<QLineEdit *>(QString::fromLatin1(nome)); }

// O botão toma o foco, como no clique, e age.
void Clica(QAbstractButton *b)
{
    // click() by itself leaves the focus where it was. Moving it first makes the edited field lose
    // focus, so whatever it checks on leaving happens before the button acts.
    b->setFocus(Qt::MouseFocusReason);
    b->click();
}

void Clica(QWidget &janela, const char *nome) { Clica(janela.findChild<QAbstractButton *>(QString::fromLatin1(nome))); }

// Enter no campo com o foco: o EnterTab leva adiante e a saída do campo confere o valor.
void EnterEm(QLineEdit *campo)
{
    // The focus settles before the key goes out, so anything the field does on entry is finished
    // and cannot overwrite the effect of Enter.
    campo->setFocus(Qt::OtherFocusReason);
    Processa();
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent ev(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // sendEvent delivers at once and does not take ownership, so an event on the stack is fine
        // here; postEvent would need one on the heap.
        QApplication::sendEvent(campo, &ev);
    }
}

// 'campo' is looked up after the window exists, and 'recusa' gets both the window and that field
// so that it can fill in other fields or send keys to this one.
struct Caso {
    const char *janela;
    std::function<std::unique_ptr<QWidget>()> abre;
    std::function<QLineEdit *(QWidget &)> campo;
    const char *texto;
    std::function<void(QWidget &, QLineEdit *)> recusa;
    const char *mensagem;
};

}

// Toda recusa de um valor digitado diz o campo pela legenda e o texto recusado, e devolve o
// foco a esse campo com o texto todo selecionado: a tecla seguinte troca o valor.
TEST_F(ProgramaTeste, RecusaDeValorNomeiaOCampoEOSelecionaInteiro)
{
    {
        // The inner block ends the connection before any window opens. The code '000001' is the
        // one the bxx case asks for.
        Banco b = AbreArquivo(Arquivo::Contas);
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D3, D5, D6, BX) VALUES (?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("000001"), QStringLiteral("Pagar"), QStringLiteral("2024-03-01"),
                               ValorParaBanco(Moeda::deInteiro(20)), QStringLiteral("Farinha"), QStringLiteral("A")}))
            << b.erro().toStdString();
    }
    // CUPOM and Cadastro receive this same sale, so it is declared before the cases and outlives
    // every window.
    VendaAtual venda;
    // Builds a finder from an object name. The closure keeps only the pointer, which is enough
    // because the names passed are string literals.
    const auto porNome = [](const char *nome) { return [nome](QWidget &j) { return Caixa(j, nome); }; };
    const Caso casos[] = {
        {"CAIXA", [] { return std::make_unique<CAIXA>(); }, porNome("A5"), "12345678901234567890",
         [](QWidget &j, QLineEdit *) {
             auto &c = static_cast<CAIXA &>(j);
             // The other fields are filled so that the value is the only thing left to refuse;
             // exactly one message is accepted later.
             c.a2->setCurrentIndex(0);
             c.A6->setEditText(QStringLiteral("Luz"));
             Clica(j, "Command16");
         },
         "Valor inválido. Campo [VALOR]: 12345678901234567890"},
        {"sangria", [] { return std::make_unique<sangria>(QStringLiteral("Cx1")); }, porNome("A5"),
         "12345678901234567890", [](QWidget &j, QLineEdit *) { Clica(j, "Command16"); },
         "Valor inválido. Campo [Valor R$]: 12345678901234567890"},
        {"Contas", [] { return std::make_unique<Contas>(); }, porNome("D5"), "12345678901234567890",
         [](QWidget &j, QLineEdit *) {
             auto &c = static_cast<Contas &>(j);
             c.D6->setEditText(QStringLiteral("Luz"));
             Clica(c.Command16);
         },
         "Valor inválido. Campo [VALOR]: 12345678901234567890"},
        {"desco", [] { return std::make_unique<desco>(QStringLiteral("100,00")); },
         [](QWidget &j) { return static_cast<desco &>(j).a2; }, "150", [](QWidget &, QLineEdit *campo) { EnterEm(campo); },
         "Valor inválido. Campo [Desconto]: 150"},
        {"cupom1", [] { return std::make_unique<cupom1>(); }, porNome("A5"), "1000000000",
         [](QWidget &, QLineEdit *campo) { EnterEm(campo); }, "Valor inválido. Campo [Valor do produto]: 1000000000"},
        {"CUPOM", [&venda] { return std::make_unique<CUPOM>(venda); }, porNome("A3"), "abc",
         [](QWidget &, QLineEdit *campo) { EnterEm(campo); }, "Quantidade inválida. Campo [Quantidade]: abc"},
        {"CUPOM F12",
         [&venda] {
             auto j = std::make_unique<CUPOM>(venda);
             // A disabled widget cannot take the focus, so without this neither the typing nor
             // Enter would work on the price.
             Caixa(*j, "A5")->setEnabled(true);   // o preço que o F12 abre
             return j;
         },
         porNome("A5"), "1000000000", [](QWidget &, QLineEdit *campo) { EnterEm(campo); },
         "Valor inválido. Campo [Valor Unitário]: 1000000000"},
        {"bxx", [] { return std::make_unique<bxx>(QStringLiteral("000001")); }, porNome("D5"),
         "12345678901234567890", [](QWidget &j, QLineEdit *) { Clica(j, "SSCommand1"); },
         "Valor inválido. Campo [VALOR]: 12345678901234567890"},
        {"Cadastro", [&venda] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }, porNome("A5"),
         "-100",
         [](QWidget &j, QLineEdit *) {
             // Gives the record a name, leaving the negative limit as the reason for refusal.
             j.findChild<QComboBox *>(QStringLiteral("A1"))->setEditText(QStringLiteral("MARIA"));
             Clica(j, "Command16");
         },
         "Valor inválido. Campo [LIMITE COMPRA]: -100"},
        {"ESTOQUE", [] { return std::make_unique<ESTOQUE>(); }, porNome("A21"), "abc",
         [](QWidget &j, QLineEdit *) {
             auto &e = static_cast<ESTOQUE &>(j);
             e.A8->setEditText(QStringLiteral("CUCA"));
             // Triggering an action does not move the focus, so here the refusal comes while the
             // field still has it, unlike in the cases that click a button.
             e.asd->trigger();
         },
         "Valor inválido. Campo [VALOR VENDA]: abc"},
    };
    // No case queues answers, so the notice each refusal shows has to be accepted without one.
    caixas.aceitarOks(true);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        caixas.caixas.clear();
        // Owned by this iteration: the window is destroyed before the next case opens its own.
        const std::unique_ptr<QWidget> janela = c.abre();
        janela->show();
        // QApplication::focusWidget() answers only for the active window, so the focus check below
        // depends on this.
        janela->activateWindow();
        Processa();
        QLineEdit *campo = c.campo(*janela);
        // Stops here on a wrong object name, since the field is dereferenced right after.
        ASSERT_TRUE(campo);
        // Digitado: a caixa de dinheiro que mostra formatado guarda o que se digita com o foco.
        campo->setFocus(Qt::OtherFocusReason);
        Processa();
        // setText puts the text in even where a validator would stop it from being typed, so "abc"
        // can reach a numeric field.
        campo->setText(QString::fromUtf8(c.texto));
        c.recusa(*janela, campo);
        // The focus may come back through a queued event, so the checks wait for the queue.
        Processa();
        // Comparing the whole list also catches a second message, for instance when both leaving
        // the field and the button complain.
        EXPECT_EQ(caixas.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.texto));
        // Both checks are needed for "all selected": for "abc" the selection starts at 0 and holds
        // "abc". With nothing selected, selectionStart() is -1.
        EXPECT_EQ(campo->selectionStart(), 0);
        EXPECT_EQ(campo->selectedText(), campo->text());
    }
}
