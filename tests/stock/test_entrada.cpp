/*
 * Drives the stock movement window ENTRADA as a user would and checks both the screen and the
 * databases. A line starts at the quantity in A6, takes its product from the code, and reaches the
 * grid and the totals through Command2; Command16 then validates the document, writes it, updates
 * the stock and opens the payment window CDFOR. Message boxes are recorded and answered by caixas,
 * and child windows are handled by callbacks in janelas, so answers and callbacks must be set
 * before the action that needs them. Many checks compare formatted text, because the number of
 * decimals differs between a typed line, a loaded one and a recomputed total.
 */
#include "test_movi_apoio.h"
#include "colar.h"
#include "grade_teste.h"
#include "rotulos.h"

#include "../registers/apoio_registros.h"
#include "common/datacampo.h"
#include "registers/caixavalor.h"
#include "stock/cdfor.h"
#include "stock/entrada.h"
#include "stock/impemovi.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString Moinho = QStringLiteral("MOINHO SUL");
// The name has 16 characters and is padded to 29, as the description box and the grid cells return
// it; comparing with the bare name would fail.
const QString Farinha = QStringLiteral("FARINHA DE TRIGO").leftJustified(29);

class EntradaTeste : public ProgramaTeste {
protected:
    // Every test starts from this data: one supplier with a CNPJ, one without, and product 789
    // with stock 10, cost 3,50 and price 5,00. The expected totals and stocks below are worked out
    // from these numbers.
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        GravaFornecedorMovi(QStringLiteral("000001"), Moinho, QStringLiteral("12345678000190"));
        GravaFornecedorMovi(QStringLiteral("000002"), QStringLiteral("ATACADO"), QString());
        GravaProdutoMovi(QStringLiteral("789"), QStringLiteral("FARINHA DE TRIGO"), V("10"), V("3,5"), V("5"));
    }
    void TearDown() override
    {
        // The window has to go before the base fixture cleans up, since it would otherwise outlive
        // the surroundings it was opened in.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    // The supplier list is read when the window opens, so suppliers must be stored before this
    // call. A second call destroys the earlier window and leaves references to it dangling.
    ENTRADA &abre()
    {
        janela = std::make_unique<ENTRADA>();
        MostraAtiva(*janela);
        return *janela;
    }
    void clica(QPushButton *b)
    {
        // click() alone does not move the focus in Qt. A real mouse click would, so the focus is
        // moved first and the field being edited gets its leave handling, such as refreshing the
        // total, before the button acts.
        b->setFocus(Qt::MouseFocusReason);
        b->click();
        QApplication::processEvents();
    }
    void menu(const char *nome)
    {
        // Triggers the action by object name and, unlike clica(), leaves the focus in the current
        // field. The window itself must then finish that field.
        janela->findChild<QMenuBar *>()->findChild<QAction *>(QString::fromLatin1(nome))->trigger();
        QApplication::processEvents();
    }
    void fornecedor(const QString &nome)
    {
        Foca(janela->A4);
        Digita(nome);
        // Enter leaves A4, which looks the name up in the register and fills in the CNPJ when it
        // finds it.
        Enter();
    }
    // Uma linha pelo teclado, da quantidade até "< Lança".
    void linha(const QString &quantidade, const QString &codigo, const QString &custo = {}, const QString &venda = {})
    {
        // Entering A6 begins a fresh line by clearing the code and the values, so the quantity
        // must come first. The validity in VL is not cleared here.
        Foca(janela->A6);
        Digita(quantidade);
        Enter();
        Digita(codigo);
        Enter();   // A8
        Enter();   // A10
        Enter();   // A11
        // An empty cost or price keeps the product's own value. A different one can raise a
        // question about saving it to the product, so queue the answers before calling this
        // helper.
        if (!custo.isEmpty())
            Digita(custo);
        Enter();   // A12
        if (!venda.isEmpty())
            Digita(venda);
        Enter();   // VL
        Enter();   // "< Lança"
        // Enter presses the button only if the focus got there. When this fails the helper returns
        // early, and the test goes on without the line.
        ASSERT_EQ(NomeDoFoco(), QStringLiteral("Command2"));
        Enter();
    }
    // The columns are quantity, code, description, the A10 choice, cost, line total and validity.
    // For a row that does not exist item() gives null, so the result is a list of empty texts and
    // the comparison fails cleanly.
    QStringList celulas(int linha) const
    {
        QStringList c;
        for (int k = 0; k < janela->Grid1->columnCount(); ++k) {
            const auto *i = janela->Grid1->item(linha, k);
            c << (i ? i->text() : QString());
        }
        return c;
    }
    QStringList totais() const
    {
        // The order is total quantity, total of the products, other costs and document total. T3
        // is an input field and is read through texto(), which gives a plain "0" where the display
        // may show decimals.
        return {janela->T1->text(), janela->T2->text(), janela->T3->texto(), janela->T4->text()};
    }
    std::unique_ptr<ENTRADA> janela;
};

}

TEST_F(EntradaTeste, AbreComUmDocumentoNovo)
{
    {
        Banco b = AbreArquivo(Arquivo::CO);
        // The new document takes the number after the last one stored, keeping the seven digits:
        // 0000041 becomes 0000042.
        ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO CO (CO) VALUES ('0000041')")));
    }
    ENTRADA &j = abre();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Movimentação do Estoque (Entrada ou Saída)"));
    QStringList itens;
    for (QAction *a : j.findChild<QMenuBar *>()->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList {"Grava ", "Novo   ", "Apaga   ", "Relatórios", "Volta"}));
    EXPECT_EQ(j.a1->currentText(), QStringLiteral("ENTRADA"));
    EXPECT_EQ(j.a2->text(), QStringLiteral("0000042"));
    EXPECT_EQ(j.A5->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(j.A4->currentText(), QString());
    EXPECT_EQ(j.A4->count(), 2);
    // The suppliers are listed by name, not in the order stored: ATACADO was written second and
    // comes first.
    EXPECT_EQ(j.A4->itemText(0), QStringLiteral("ATACADO"));
    EXPECT_EQ(j.A6->text(), QStringLiteral("0"));
    EXPECT_EQ(j.A9->text(), QStringLiteral("0"));
    EXPECT_EQ(j.A10->currentText(), QStringLiteral("NÃO"));
    EXPECT_EQ(totais(), (QStringList {"0", "0", "0", "0"}));
    EXPECT_EQ(j.Grid1->rowCount(), 0);
    EXPECT_EQ(j.Grid1->horizontalHeaderItem(2)->text(), QStringLiteral("DESCRIÇÃO").leftJustified(75));
    EXPECT_GT(j.Grid1->columnWidth(2), j.Grid1->columnWidth(1));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("a1"));
}

TEST_F(EntradaTeste, FornecedorEmMinusculasViraOGravadoComOCnpj)
{
    ENTRADA &j = abre();
    // The lookup ignores case and replaces the typed text with the stored spelling. The 14 stored
    // digits are shown with separators, as 12345678/0001-90.
    fornecedor(QStringLiteral("moinho sul"));
    EXPECT_EQ(j.A4->currentText(), Moinho);
    EXPECT_EQ(j.A3->text(), QStringLiteral("12345678/0001-90"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A5"));
    // Um nome que não está no cadastro fica como digitado e o CNPJ fica o que estava.
    fornecedor(QStringLiteral("FEIRA"));
    EXPECT_EQ(j.A4->currentText(), QStringLiteral("FEIRA"));
    EXPECT_EQ(j.A3->text(), QStringLiteral("12345678/0001-90"));
}

TEST_F(EntradaTeste, LancaUmaLinhaPeloCodigoDeBarras)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    Foca(j.A6);
    Digita(QStringLiteral("2"));
    Enter();
    EXPECT_EQ(j.A6->text(), QStringLiteral("2,000"));
    Digita(QStringLiteral("789"));
    Enter();
    EXPECT_EQ(j.A8->currentText(), Farinha);
    EXPECT_EQ(j.A9->text(), QStringLiteral("10,0000"));
    EXPECT_EQ(j.A11->text(), QStringLiteral("3,50"));
    EXPECT_EQ(j.A12->text(), QStringLiteral("5,00"));
    // Five steps lead from A8 through A10, A11, A12 and VL to the button; adding a field to this
    // path changes the count here and in linha().
    for (int i = 0; i < 5; ++i)
        Enter();
    ASSERT_EQ(NomeDoFoco(), QStringLiteral("Command2"));
    Enter();
    EXPECT_TRUE(caixas.caixas.isEmpty());   // custo e preço iguais: nenhuma pergunta
    ASSERT_EQ(j.Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0), (QStringList {"2,000", "789", Farinha, "NÃO", "3,50", "7,000", ""}));
    // 2 × 3,50 gives 7,000. With no other costs the document total equals the product total.
    EXPECT_EQ(totais(), (QStringList {"2,000", "7,000", "0", "7,000"}));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A6"));
    EXPECT_EQ(j.A6->text(), QStringLiteral("0"));
    EXPECT_EQ(j.A7->currentText(), QString());

    // The point separates thousands, so this is one thousand and not one. The line is worth
    // 3.500,000 and the totals grow to 1002 units and 3.507,000; the quantity total is shown
    // without the thousands point.
    linha(QStringLiteral("1.000"), QStringLiteral("789"));
    EXPECT_EQ(celulas(1)[0], QStringLiteral("1.000,000"));
    EXPECT_EQ(celulas(1)[5], QStringLiteral("3.500,000"));
    EXPECT_EQ(totais(), (QStringList {"1002,000", "3.507,000", "0", "3.507,000"}));
}

// O estoque atual no limite dos valores sai inteiro, numa fonte menor.
TEST_F(EntradaTeste, EstoqueNoLimiteSaiInteiro)
{
    {
        Banco b = AbreArquivo(Arquivo::Esto);
        // The statement has no WHERE because the set-up stores a single product; with a second one
        // it would change that too.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE esto SET A35 = ?"), {ValorParaBanco(V("-999.999.999,9999"))}));
    }
    ENTRADA &j = abre();
    fornecedor(Moinho);
    Foca(j.A6);
    Digita(QStringLiteral("2"));
    Enter();
    Digita(QStringLiteral("789"));
    Enter();
    EXPECT_EQ(j.A9->text(), QStringLiteral("-999.999.999,9999"));
    EXPECT_EQ(RotulosCortados(&j), QStringList());
}

TEST_F(EntradaTeste, CustoEPrecoAlteradosPerguntamEGravamNaHora)
{
    abre();
    fornecedor(Moinho);
    // The answers are used in the order queued: yes to the cost question, then no to the price
    // question.
    caixas.responderSim();
    caixas.responderNao();
    linha(QStringLiteral("2"), QStringLiteral("789"), QStringLiteral("4"), QStringLiteral("6"));
    EXPECT_EQ(caixas.textos(),
              (QStringList {"O Valor de custo foi alterado! Deseja Gravá-lo?",
                            "O Valor de Venda foi alterado! Deseja Gravá-lo?"}));
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(celulas(0)[4], QStringLiteral("4,00"));
    EXPECT_EQ(celulas(0)[5], QStringLiteral("8,000"));
    // O custo já está no produto, sem gravar o documento; o preço não.
    EXPECT_EQ(ColunaProduto(QStringLiteral("789"), QStringLiteral("A36")), QStringLiteral("40000"));
    EXPECT_EQ(ColunaProduto(QStringLiteral("789"), QStringLiteral("A21")), QStringLiteral("50000"));
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
}

TEST_F(EntradaTeste, CustoOuPrecoQueNaoSeGravaAvisaEPerguntaDeNovo)
{
    abre();
    fornecedor(Moinho);
    // Outro programa segura esto.mdb durante as respostas.
    Banco outro = AbreArquivo(Arquivo::Esto);
    // An open transaction on a second connection keeps the product file locked, so each attempt of
    // the window to save fails while it lasts. The check below makes sure the lock really is held.
    Transacao trava(outro);
    ASSERT_TRUE(trava.iniciada());
    // Each triple means: yes, save it; OK to the failure message; no when the same question
    // returns. Without the final no the question would come up again. The first triple serves the
    // cost and the second the price.
    for (auto r : {Mensagens::Resposta::Sim, Mensagens::Resposta::Ok, Mensagens::Resposta::Nao,
                   Mensagens::Resposta::Sim, Mensagens::Resposta::Ok, Mensagens::Resposta::Nao})
        caixas.responder(r);
    linha(QStringLiteral("2"), QStringLiteral("789"), QStringLiteral("4"), QStringLiteral("6"));
    EXPECT_EQ(caixas.textos(),
              (QStringList {"O Valor de custo foi alterado! Deseja Gravá-lo?", "Operação não realizada.",
                            "O Valor de custo foi alterado! Deseja Gravá-lo?",
                            "O Valor de Venda foi alterado! Deseja Gravá-lo?", "Operação não realizada.",
                            "O Valor de Venda foi alterado! Deseja Gravá-lo?"}));
    // Releases the lock before the product is read back. Both columns must still hold the values
    // of the set-up.
    trava.desfaz();
    EXPECT_EQ(ColunaProduto(QStringLiteral("789"), QStringLiteral("A36")), QStringLiteral("35000"));
    EXPECT_EQ(ColunaProduto(QStringLiteral("789"), QStringLiteral("A21")), QStringLiteral("50000"));
}

TEST_F(EntradaTeste, CodigoForaDoCadastroEntraComoDigitadoSemPergunta)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    Foca(j.A6);
    Digita(QStringLiteral("3"));
    Enter();
    // With no product found for 555 the typed description stays, and there is no stored cost or
    // price to compare with, so no question appears. The line is 3 × 1,50 = 4,500.
    Digita(QStringLiteral("555"));
    Enter();
    Digita(QStringLiteral("AVULSO"));
    Enter();
    Enter();
    Digita(QStringLiteral("1,5"));
    clica(j.Command2);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(celulas(0), (QStringList {"3,000", "555", "AVULSO", "NÃO", "1,50", "4,500", ""}));
}

TEST_F(EntradaTeste, LancaSemFornecedorAvisaESemCodigoNaoFazNada)
{
    ENTRADA &j = abre();
    Foca(j.A6);
    Digita(QStringLiteral("2"));
    Enter();
    Digita(QStringLiteral("789"));
    Enter();
    clica(j.Command2);
    // A missing supplier brings a warning and sends the focus to A4, whereas a missing code, tried
    // further down, is passed over in silence. Neither adds a line.
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Selecione o fornecedor antes de lançar os produtos.")});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Exclamacao);
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A4"));
    EXPECT_EQ(j.Grid1->rowCount(), 0);

    // Drops the boxes recorded so far, so that the emptiness check below concerns the next attempt
    // alone.
    caixas.caixas.clear();
    fornecedor(Moinho);
    Foca(j.A6);
    Digita(QStringLiteral("2"));
    clica(j.Command2);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(j.Grid1->rowCount(), 0);
}

TEST_F(EntradaTeste, DuploCliqueTiraALinhaEBaixaOsTotais)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("2"), QStringLiteral("789"));
    linha(QStringLiteral("1,5"), QStringLiteral("789"));
    // The lines are worth 2 × 3,50 = 7 and 1,5 × 3,50 = 5,25, together 12,25 for 3,5 units.
    EXPECT_EQ(totais(), (QStringList {"3,500", "12,250", "0", "12,250"}));
    emit j.Grid1->cellDoubleClicked(0, 3);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    // The removed line is subtracted from the totals, leaving 1,5 and 5,25. They are now written
    // without padding zeros, unlike the three decimals seen after adding a line.
    EXPECT_EQ(totais(), (QStringList {"1,5", "5,25", "0", "5,25"}));
    ASSERT_EQ(j.Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0)[0], QStringLiteral("1,500"));
    emit j.Grid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(j.Grid1->rowCount(), 0);
    EXPECT_EQ(totais(), (QStringList {"0", "0", "0", "0"}));
    // A double click outside the rows must be ignored, also when the grid is already empty.
    emit j.Grid1->cellDoubleClicked(-1, -1);
    EXPECT_EQ(j.Grid1->rowCount(), 0);
}

TEST_F(EntradaTeste, ValidadeFicaDeUmaLinhaParaOutraEAtravessaONovo)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    Foca(j.VL);
    Digita(QStringLiteral("31122024"));
    // The helper passes through VL without typing, so both lines take the date entered once before
    // them.
    linha(QStringLiteral("1"), QStringLiteral("789"));
    linha(QStringLiteral("1"), QStringLiteral("789"));
    EXPECT_EQ(celulas(0)[6], QStringLiteral("31/12/2024"));
    EXPECT_EQ(celulas(1)[6], QStringLiteral("31/12/2024"));
    // Starting a new document empties the grid but keeps the validity. Only clearing VL, as done
    // below, gives a line without a date.
    clica(j.Command4);
    EXPECT_EQ(j.Grid1->rowCount(), 0);
    EXPECT_EQ(j.VL->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("a1"));

    fornecedor(Moinho);
    Foca(j.VL);
    j.VL->clear();
    linha(QStringLiteral("1"), QStringLiteral("789"));
    EXPECT_EQ(celulas(0)[6], QString());
}

TEST_F(EntradaTeste, VoltarAQuantidadeLimpaOCodigoEOsValores)
{
    ENTRADA &j = abre();
    Foca(j.A7);
    Digita(QStringLiteral("789"));
    Enter();
    ASSERT_EQ(j.A8->currentText(), Farinha);
    // Going back to the quantity begins another line, so everything brought by the code must go;
    // otherwise the old product could be added with a new quantity.
    Foca(j.A6);
    EXPECT_EQ(j.A7->currentText(), QString());
    EXPECT_EQ(j.A8->currentText(), QString());
    EXPECT_EQ(j.A9->text(), QStringLiteral("0"));
    // texto() gives the bare value while text() gives what is displayed, so the same zero reads
    // "0" in one and "0,00" in the other.
    EXPECT_EQ(j.A11->texto(), QStringLiteral("0"));
    EXPECT_EQ(j.A12->texto(), QStringLiteral("0"));
    EXPECT_EQ(j.A12->text(), QStringLiteral("0,00"));
}

TEST_F(EntradaTeste, DescricaoDaListaTrazOProduto)
{
    GravaProdutoMovi(QStringLiteral("111"), QStringLiteral("AÇÚCAR"), V("2"), V("1"), V("2"));
    ENTRADA &j = abre();
    // This button fills the description list and moves the focus to it. No description is
    // selected, so the user has to choose one.
    j.Command9->click();
    QApplication::processEvents();
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A8"));
    ASSERT_EQ(j.A8->count(), 2);
    EXPECT_EQ(j.A8->itemText(0), QStringLiteral("AÇÚCAR").leftJustified(29));
    EXPECT_EQ(j.A8->currentText(), QString());
    // The list is sorted by description, so index 1 is the flour. The Enter that follows leaves
    // A8, after which the code and the cost are those of the product.
    j.A8->setCurrentIndex(1);
    Enter();
    EXPECT_EQ(j.A7->currentText(), QStringLiteral("789"));
    EXPECT_EQ(j.A11->text(), QStringLiteral("3,50"));
}

TEST_F(EntradaTeste, GravaAbreOPagamentoComDataFornecedorETotal)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("2"), QStringLiteral("789"));
    // Registered before the click because CDFOR opens, is handled and closes inside clica(). The
    // cast relies on the name under which the callback is registered.
    janelas.aoAbrir(QStringLiteral("CDFOR"), [](QDialog &d) {
        auto &c = static_cast<CDFOR &>(d);
        EXPECT_EQ(c.C1->text(), QStringLiteral("05/03/2024"));
        EXPECT_EQ(c.C2->text(), Moinho);
        EXPECT_EQ(c.C3->text(), QStringLiteral("7,000"));
        // Uma parcela no caixa leva o número do documento da janela de baixo.
        c.C6->setFocus(Qt::OtherFocusReason);
        c.C7->setFocus(Qt::OtherFocusReason);
        c.C5->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        c.confirma();
    });
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Operação realizada com sucesso.")});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_EQ(janelas.abertas, QStringList {QStringLiteral("CDFOR")});
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 1);
    // The entry adds its quantity to the stock, 10 + 2 = 12. The cash row below carries the number
    // of this document and 70000, which is 7,0000.
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("12"));
    EXPECT_EQ(Linhas(Arquivo::Caixa, QStringLiteral("SELECT A3, A5 FROM Cada")),
              (QList<QStringList> {{"0000001", "70000"}}));

    // O documento fica na tela; gravá-lo de novo é recusado.
    EXPECT_EQ(j.Grid1->rowCount(), 1);
    caixas.caixas.clear();
    // A document already stored is refused under the same type and number, so neither the stock
    // nor the payment is repeated: the count of opened windows stays at 1.
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Esta entrada já foi confimada [Verifique].")});
    EXPECT_EQ(janelas.abertas.size(), 1);

    // Uma saída também abre o pagamento.
    caixas.caixas.clear();
    j.a1->setCurrentIndex(1);
    // A new number makes this a separate document with the same line. As an issue it takes the two
    // units back out, 12 - 2 = 10.
    j.a2->setText(QStringLiteral("0000002"));
    janelas.aoAbrir(QStringLiteral("CDFOR"), [](QDialog &d) { d.reject(); });
    clica(j.Command16);
    EXPECT_EQ(janelas.abertas.size(), 2);
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("10"));
}

TEST_F(EntradaTeste, GravaSemLinhaSemFornecedorOuSemNumeroMandaOFoco)
{
    ENTRADA &j = abre();
    // Each attempt repairs the previous lack and leaves the next one, which fixes the order of the
    // checks: lines, then supplier, then document number. Each refusal puts the focus on the field
    // to fill.
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Para movimentar o estoque, registre os produtos antes.")});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A6"));

    fornecedor(Moinho);
    linha(QStringLiteral("1"), QStringLiteral("789"));
    j.A4->setEditText(QString());
    caixas.caixas.clear();
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(),
              QStringList {QStringLiteral("Para movimentar o estoque, selecione o fornecedor antes.")});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Exclamacao);
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A4"));

    j.A4->setEditText(Moinho);
    j.a2->clear();
    caixas.caixas.clear();
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Para movimentar o estoque, digite o NºDoc. antes.")});
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("a2"));
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

TEST_F(EntradaTeste, SairDoNumeroCarregaODocumentoGravado)
{
    // Stored before the window opens, so the window offers 0000002 as the next number. The
    // document is an issue, which shows that the type is loaded along with the rest.
    ASSERT_TRUE(GravaDocumento(DocumentoMovi(QStringLiteral("SAÍDA"), QStringLiteral("0000001"), Moinho,
                                             {LinhaMovi(QStringLiteral("2,000"), QStringLiteral("789"), Farinha,
                                                        QStringLiteral("3,5"), QStringLiteral("SIM"),
                                                        QStringLiteral("31/12/2024"))},
                                             QStringLiteral("12345678000190"), QStringLiteral("01/03/2024")))
                    .feito());
    ENTRADA &j = abre();
    EXPECT_EQ(j.a2->text(), QStringLiteral("0000002"));
    Foca(j.a2);
    // Leaving the field pads the number to seven digits and then looks the document up, so a typed
    // 1 finds 0000001.
    Digita(QStringLiteral("1"));
    Enter();
    EXPECT_EQ(j.a2->text(), QStringLiteral("0000001"));
    EXPECT_EQ(j.a1->currentText(), QStringLiteral("SAÍDA"));
    EXPECT_EQ(j.A4->currentText(), Moinho);
    EXPECT_EQ(j.A3->text(), QStringLiteral("12345678/0001-90"));
    EXPECT_EQ(j.A5->text(), QStringLiteral("01/03/2024"));
    // Loaded lines are formatted differently from typed ones: the quantity is "2" and not "2,000",
    // and the line total has two decimals. The totals come without padding zeros.
    EXPECT_EQ(celulas(0), (QStringList {"2", "789", Farinha, "SIM", "3,50", "7,00", "31/12/2024"}));
    EXPECT_EQ(totais(), (QStringList {"2", "7", "0", "7"}));

    // Um número sem documento não muda nada.
    Foca(j.a2);
    Digita(QStringLiteral("77"));
    Enter();
    EXPECT_EQ(j.a2->text(), QStringLiteral("0000077"));
    EXPECT_EQ(j.Grid1->rowCount(), 1);
}

TEST_F(EntradaTeste, ApagaPerguntaEComecaUmDocumentoNovo)
{
    ASSERT_TRUE(GravaDocumento(DocumentoMovi(QStringLiteral("ENTRADA"), QStringLiteral("0000001"), Moinho,
                                             {LinhaMovi(QStringLiteral("2"), QStringLiteral("789"), Farinha)}))
                    .feito());
    ENTRADA &j = abre();
    Foca(j.a2);
    Digita(QStringLiteral("1"));
    Enter();
    ASSERT_EQ(j.Grid1->rowCount(), 1);

    caixas.responderNao();
    // Answering no must leave the stored document as it was; the second attempt, with yes, deletes
    // it.
    clica(j.Command11);
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Deseja realmente apagar está movimentação?")});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 1);

    caixas.caixas.clear();
    caixas.responderSim();
    clica(j.Command11);
    EXPECT_EQ(caixas.textos(),
              (QStringList {"Deseja realmente apagar está movimentação?", "Operação realizada com sucesso."}));
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
    // With its only document deleted, the window offers the number 0000001 again.
    EXPECT_EQ(j.a2->text(), QStringLiteral("0000001"));
    EXPECT_EQ(j.Grid1->rowCount(), 0);
    EXPECT_EQ(j.A4->currentText(), QString());
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("a1"));
    // Deleting removes the document and not its effect on the stock: the two units entered stay,
    // 10 + 2 = 12.
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("12"));
}

TEST_F(EntradaTeste, MenuGravaTerminaOCampoAntesDeGravar)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("2"), QStringLiteral("789"));
    Foca(j.T3);
    Digita(QStringLiteral("5"));
    janelas.aoAbrir(QStringLiteral("CDFOR"), [](QDialog &d) {
        EXPECT_EQ(static_cast<CDFOR &>(d).C3->text(), QStringLiteral("12"));
        d.reject();
    });
    // The focus is still in T3, so the total must be refreshed from there before anything is
    // written. Otherwise T4 would be stored as 7 instead of 7 + 5 = 12, and CDFOR would receive
    // the old amount.
    menu("dfg");
    EXPECT_EQ(j.T4->text(), QStringLiteral("12"));
    EXPECT_EQ(Linhas(Arquivo::Movi, QStringLiteral("SELECT T3, T4 FROM MOVI")),
              (QList<QStringList> {{"50000", "120000"}}));
}

TEST_F(EntradaTeste, RelatoriosLeemAJanelaComoEsta)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("2"), QStringLiteral("789"));
    janelas.aoAbrir(QStringLiteral("IMPEMOVI"), [this](QDialog &d) {
        // Even with Cancel as the queued answer, the rows of the document are already in the
        // report file and can be checked below. The quantity 2 is stored there as 20000.
        caixas.responder(Mensagens::Resposta::Cancelar);
        static_cast<IMPEMOVI &>(d).Movimento_Atual();
    });
    clica(j.Command7);
    EXPECT_EQ(janelas.abertas, QStringList {QStringLiteral("IMPEMOVI")});
    // O documento ainda não gravado vai para o relatório como a janela o mostra.
    EXPECT_EQ(Linhas(Arquivo::ImpMovi, QStringLiteral("SELECT A2, A4, A6, A7 FROM Movi")),
              (QList<QStringList> {{"0000001", Moinho, "20000", "789"}}));
}

// Quantidade e custo colados: negativo, grande demais ou com o ponto fora do milhar
// nunca fazem linha (nem total negativo ou estourado); o produto dos maiores números
// que os campos aceitam recusa a linha.
TEST_F(EntradaTeste, QuantidadeECustoColadosForaDoCampoNaoFazemLinha)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    // Answers the plain OK boxes without queuing one for each case; questions would still need
    // their own answer.
    caixas.aceitarOks(true);
    const struct {
        const char *quantidade;
        const char *custo;
        const char *mensagem;
        const char *recusado;   // o campo que fica com o foco; nulo: nenhum
    } casos[] = {
        {"-50,00", "3,50", "Valor inválido. Campo [QUANTID.]: -50,000", "A6"},
        {"12345678901234567890", "3,50", "Valor inválido. Campo [QUANTID.]: 12345678901234567890", "A6"},
        {"12.50", "3,50", "Valor inválido. Campo [QUANTID.]: 12.50", "A6"},
        {"abc", "3,50", "Valor inválido. Campo [QUANTID.]: abc", "A6"},
        {"2", "-50,00", "Valor inválido. Campo [VLR. CUSTO]: -50,00", "A11"},
        {"2", "12345678901234567890", "Valor inválido. Campo [VLR. CUSTO]: 12345678901234567890", "A11"},
        {"1000000", "1.000.000.000,00", "Valor inválido. Campo [QUANTID.]: 1.000.000,000", "A6"},
        {"2", "1.000.000.000,00", "Valor inválido. Campo [VLR. CUSTO]: 1.000.000.000,00", "A11"},
        // A linha cujo total passaria do limite dos valores.
        {"999.999,999", "999.999.999,99", "Valor inválido. Campo [QUANTID.]: 999.999,999", "A6"},
    };
    for (const auto &c : casos) {
        caixas.caixas.clear();
        Foca(j.A6);
        ColaNoCampo(j.A6, QString::fromUtf8(c.quantidade));
        Enter();
        Digita(QStringLiteral("789"));
        Enter();   // A8
        Enter();   // A10
        Enter();   // A11
        // The cost is pasted after the code has been looked up, so it replaces the product's 3,50.
        ColaNoCampo(j.A11, QString::fromUtf8(c.custo));
        Enter();   // A12
        Enter();   // VL
        Enter();   // "< Lança"
        ASSERT_EQ(NomeDoFoco(), QStringLiteral("Command2")) << c.quantidade;
        Enter();
        EXPECT_EQ(j.Grid1->rowCount(), 0) << c.quantidade << " x " << c.custo;
        EXPECT_EQ(caixas.textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.quantidade << " x " << c.custo;
        if (c.recusado) {
            EXPECT_EQ(NomeDoFoco(), QString::fromLatin1(c.recusado)) << c.quantidade << " x " << c.custo;
            // A volta ao campo recusado não começa outra linha: o código fica para a correção.
            EXPECT_EQ(j.A7->currentText(), QStringLiteral("789")) << c.quantidade << " x " << c.custo;
        }
        EXPECT_EQ(totais(), (QStringList{"0", "0", "0", "0"})) << c.quantidade;
    }
}

// Na janela do tamanho desenhado todas as colunas se veem, e uma quantidade de milhar aparece
// inteira, também quando as linhas já pedem a barra de rolagem.
TEST_F(EntradaTeste, ColunasAVistaEQuantidadeDeMilharInteira)
{
    ENTRADA &j = abre();
    EXPECT_EQ(ColunasCortadas(j.Grid1, 2), QStringList());
    fornecedor(Moinho);
    linha(QStringLiteral("1.500"), QStringLiteral("789"));
    ASSERT_EQ(celulas(0)[0], QStringLiteral("1.500,000"));
    // Fifteen lines in all are enough to bring up the vertical scroll bar, which takes width from
    // the columns. The check on the bar keeps the test meaningful if the window grows.
    for (int i = 0; i < 14; ++i)
        linha(QStringLiteral("2"), QStringLiteral("789"));
    EXPECT_TRUE(j.Grid1->verticalScrollBar()->isVisible());
    EXPECT_EQ(ColunasCortadas(j.Grid1, 2), QStringList());
}

// 10 × 99.999.999,99 chega a 999.999.999,90; a linha de 1 × 1,00 passaria do limite dos
// valores e é recusada ao ser lançada, sem mudar a grade nem os totais. O documento gravado
// vai ao pagamento: a parcela do total inteiro aparece inteira e se lança com o F1.
TEST_F(EntradaTeste, LinhaQuePassariaOLimiteDoTotalRecusadaEODocumentoSeLanca)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    caixas.responderNao();   // o custo novo não vai ao produto
    linha(QStringLiteral("10"), QStringLiteral("789"), QStringLiteral("99.999.999,99"));
    ASSERT_EQ(j.Grid1->rowCount(), 1);
    const QStringList antes = totais();
    EXPECT_EQ(antes[3], QStringLiteral("999.999.999,900"));

    caixas.caixas.clear();
    caixas.aceitarOks(true);
    // The cost 1,00 also differs from the product's, yet only one box appears: the limit is
    // checked before the question about saving the cost.
    linha(QStringLiteral("1"), QStringLiteral("789"), QStringLiteral("1,00"));
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Valor inválido. Campo [QUANTID.]: 1,000"));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A6"));
    // The refused quantity is fully selected, so the next typing replaces it.
    EXPECT_EQ(j.A6->selectedText(), j.A6->text());
    EXPECT_EQ(j.Grid1->rowCount(), 1);
    EXPECT_EQ(totais(), antes);

    // Outros custos que levariam o total além do limite: a gravação os recusa, sem gravar nada.
    Foca(j.T3);
    Digita(QStringLiteral("0,10"));
    caixas.caixas.clear();
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [TOTAL OUTROS]: 0,10")});
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("T3"));
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
    j.T3->poeTexto(QStringLiteral("0"));

    // Both start with values that fail the checks further down, so the test cannot pass if the
    // callback never runs. The captures by reference hold because the callback runs inside
    // clica(), while these locals still exist.
    bool cortada = true;
    int lancado = -1;
    janelas.aoAbrir(QStringLiteral("CDFOR"), [&](QDialog &d) {
        auto &c = static_cast<CDFOR &>(d);
        EXPECT_EQ(c.C3->text(), QStringLiteral("999999999,9"));   // o total refeito ao sair dos outros
        c.C6->setFocus(Qt::OtherFocusReason);
        c.C7->setFocus(Qt::OtherFocusReason);
        c.C5->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Celulas(c.Grid1), (QList<QStringList>{{"", "999.999.999,90", "CAIXA"}}));
        // The cast is needed because QTableView makes sizeHintForColumn protected, while it is
        // public in the base class. The column is cut if it is narrower than its contents ask for.
        cortada = c.Grid1->columnWidth(1) < static_cast<const QAbstractItemView *>(c.Grid1)->sizeHintForColumn(1);
        Tecla(c.C5, Qt::Key_F1);
        lancado = c.result();
    });
    caixas.caixas.clear();
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    EXPECT_FALSE(cortada);
    EXPECT_EQ(lancado, int(QDialog::Accepted));
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 1);
    // The whole total is posted in one entry: 999.999.999,90 with four implied decimals is
    // 9999999999000.
    EXPECT_EQ(Linhas(Arquivo::Caixa, QStringLiteral("SELECT A5 FROM Cada")),
              (QList<QStringList>{{"9999999999000"}}));
}

// "Grava" recusado porque o estoque de um produto passaria do limite: a caixa nomeia a linha,
// a linha fica marcada na grade, o foco vai à quantidade e nada se grava.
TEST_F(EntradaTeste, GravaComEstoqueAlemDoLimiteNomeiaALinhaEVoltaAQuantidade)
{
    // The stock is already at its maximum, so adding a single unit passes the limit, while the
    // line for 789 is acceptable.
    GravaProdutoMovi(QStringLiteral("790"), QStringLiteral("SAL"), V("999.999,999"), V("1"), V("2"));
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("1"), QStringLiteral("789"));
    linha(QStringLiteral("1"), QStringLiteral("790"));
    ASSERT_EQ(j.Grid1->rowCount(), 2);
    caixas.caixas.clear();
    clica(j.Command16);
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto,
              QStringLiteral("Valor inválido. Linha 2: 790 SAL - o estoque do produto passaria do limite."));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A6"));
    // Row 1 counted from 0 is the "Linha 2" of the message. The valid first line is not applied
    // either, so product 789 stays at 10.
    EXPECT_EQ(j.Grid1->currentRow(), 1);
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("10"));
}

// A descrição guardada com os brancos do fim aparece inteira na grade: os brancos não
// contam como texto e não levam a descrição ao "…". A célula guarda o texto como veio.
TEST_F(EntradaTeste, DescricaoComBrancosNoFimApareceInteiraNaGrade)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("2"), QStringLiteral("789"));
    ASSERT_EQ(j.Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0)[2], Farinha);
    QApplication::processEvents();
    const QModelIndex i = j.Grid1->model()->index(0, 2);
    QStyleOptionViewItem opcao;
    opcao.initFrom(j.Grid1);
    opcao.widget = j.Grid1;
    opcao.font = j.Grid1->font();
    // Asks the grid's delegate how much width it wants for this cell. The text in the cell keeps
    // its 13 trailing blanks, so the comparison holds only if the delegate leaves them out when
    // measuring.
    const int pedida = j.Grid1->itemDelegate()->sizeHint(opcao, i).width();
    EXPECT_LE(pedida, j.Grid1->columnWidth(2));
}

// A descrição de 29 letras largas, com os valores no limite nas outras colunas, aparece
// inteira na grade, numa fonte menor quando a coluna não lhe dá lugar.
TEST_F(EntradaTeste, DescricaoLargaApareceInteiraNaGrade)
{
    const QString largas(29, QLatin1Char('W'));
    // Everything is at its widest here: 29 letters W, a 13-digit code and amounts of
    // 99.999.999,99. They compete for the same grid width, and the second, ordinary line checks
    // that normal rows fit beside it.
    GravaProdutoMovi(QStringLiteral("7891234567890"), largas, V("1"), V("99.999.999,99"), V("99.999.999,99"));
    ENTRADA &j = abre();
    fornecedor(Moinho);
    linha(QStringLiteral("1"), QStringLiteral("7891234567890"));
    linha(QStringLiteral("2"), QStringLiteral("789"));
    ASSERT_EQ(j.Grid1->rowCount(), 2);
    EXPECT_EQ(celulas(0)[2], largas);
    EXPECT_EQ(CelulasCortadas(j.Grid1), QStringList());
}

// As descrições e os fornecedores lidos até uma página zerada: o botão das descrições e a
// abertura nomeiam o arquivo, e a lista fica vazia em vez de pela metade.
TEST_F(EntradaTeste, ListaLidaAteUmaPaginaZeradaNomeiaOArquivo)
{
    // The pointer to member selects which combo of the window the case examines. peloBotao tells
    // whether that list is read on the button or already when the window opens.
    struct Caso {
        const char *arquivo, *tabela, *indice, *insercao;
        QComboBox *ENTRADA::*lista;
        bool peloBotao;
    };
    for (const Caso &c : {Caso{Arquivo::Esto, "esto", "esto_A8", "INSERT INTO esto (A1, A8) VALUES (?, ?)", &ENTRADA::A8, true},
                          Caso{Arquivo::Cadafor, "Cada", "Cada_A1", "INSERT INTO Cada (Codigo, A1) VALUES (?, ?)", &ENTRADA::A4,
                               false}}) {
        SCOPED_TRACE(c.arquivo);
        // Many rows with names padded to 300 characters spread the table and its index over
        // several pages, so a reading can get part of the way before it meets the zeroed one.
        insereLinhas(c.arquivo, QString::fromLatin1(c.insercao), 600, [](int i) {
            return QVariantList{CodigoNaLargura(1000 + i, 6), QStringLiteral("NOME %1 ").arg(i).leftJustified(300)};
        });
        // A lista se lê pela tabela ou pelo índice: os dois ficam com uma página zerada.
        zeraPagina(c.arquivo, QString::fromLatin1(c.tabela));
        zeraPagina(c.arquivo, QString::fromLatin1(c.indice));
        // Cleared before opening, because the supplier list fails during the opening itself. In
        // the second round the product file is still damaged, yet one box is expected, since the
        // descriptions are not read until the button asks for them.
        caixas.caixas.clear();
        ENTRADA &j = abre();
        if (c.peloBotao) {
            EXPECT_TRUE(caixas.caixas.isEmpty());
            clica(j.Command9);
        }
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.arquivo)});
        EXPECT_EQ((j.*c.lista)->count(), 0);
    }
}

// Os outros custos podem ser negativos: colados de uma planilha, ficam com o sinal e sem a
// quebra do fim, e o total do documento os desconta.
TEST_F(EntradaTeste, OutrosColadosFicamComOSinal)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    caixas.responderNao();
    linha(QStringLiteral("2"), QStringLiteral("789"), QStringLiteral("2,50"));
    Foca(j.T3);
    ColaNoCampo(j.T3, QStringLiteral("-2,50\r\n"));
    EXPECT_EQ(j.T3->texto(), QStringLiteral("-2,50"));
    // Leaving T3 is what recomputes the total: 2 × 2,50 - 2,50 = 2,50. The check below compares
    // values and not texts, so the number of decimals does not matter.
    Foca(j.Command2);
    EXPECT_EQ(LeValorOuZero(j.T4->text()), V("2,5")) << j.T4->text().toStdString();
}

// 2 × 2,50 com outros de -7,50 dariam um total de -2,50, que o pagamento não lançaria: a
// gravação recusa os outros, com o foco neles e o texto selecionado, e nada se grava.
// Corrigidos para -2,50, o documento se grava e o F1 lança os 2,50 no caixa.
TEST_F(EntradaTeste, OutrosQueDeixariamOTotalNegativoRecusadosNaGravacao)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    caixas.responderNao();   // o custo novo não vai ao produto
    linha(QStringLiteral("2"), QStringLiteral("789"), QStringLiteral("2,50"));
    Foca(j.T3);
    Digita(QStringLiteral("-7,50"));
    caixas.caixas.clear();
    caixas.aceitarOks(true);
    clica(j.Command16);
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Valor inválido. Campo [TOTAL OUTROS]: -7,50"));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("T3"));
    EXPECT_EQ(j.T3->text(), QStringLiteral("-7,50"));
    EXPECT_EQ(j.T3->selectedText(), j.T3->text());
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(Contagem(Arquivo::Movi, QStringLiteral("MOVI")), 0);
    // A refused document must not use up a number either, so the table of numbers stays empty.
    EXPECT_EQ(Contagem(Arquivo::CO, QStringLiteral("CO")), 0);
    EXPECT_EQ(EstoqueDe(QStringLiteral("789")), V("10"));

    // The refused text is still selected, so this replaces it without clearing the field. The
    // total is now 5,00 - 2,50 = 2,50, which CDFOR shows as "2,5".
    Digita(QStringLiteral("-2,50"));
    int lancado = -1;
    janelas.aoAbrir(QStringLiteral("CDFOR"), [&](QDialog &d) {
        auto &c = static_cast<CDFOR &>(d);
        EXPECT_EQ(c.C3->text(), QStringLiteral("2,5"));
        c.C6->setFocus(Qt::OtherFocusReason);
        c.C7->setFocus(Qt::OtherFocusReason);
        c.C5->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        Tecla(c.C5, Qt::Key_F1);
        lancado = c.result();
    });
    caixas.caixas.clear();
    clica(j.Command16);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    EXPECT_EQ(lancado, int(QDialog::Accepted));
    // The negative sign is kept in storage: -2,50 is written as -25000 beside the total of 25000.
    EXPECT_EQ(Linhas(Arquivo::Movi, QStringLiteral("SELECT T3, T4 FROM MOVI")),
              (QList<QStringList>{{"-25000", "25000"}}));
    EXPECT_EQ(Linhas(Arquivo::Caixa, QStringLiteral("SELECT A2, A5 FROM Cada")),
              (QList<QStringList>{{"Débito", "25000"}}));
}

// A validade que não é data (dia que o mês não tem, mês 13, data pela metade) sai da caixa
// ao deixá-la e a linha fica sem validade; a data válida fica na caixa, na linha e no arquivo.
TEST_F(EntradaTeste, ValidadeQueNaoEDataSaiDaCaixaENaoChegaALinha)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    const struct {
        const char *digitado;
        const char *validade;   // na caixa e na linha
        const char *gravada;
    } casos[] = {
        {"31022027", "", "<nulo>"},
        {"29022028", "29/02/2028", "2028-02-29"},
        {"31132027", "", "<nulo>"},
        {"3112", "", "<nulo>"},
    };
    QList<QStringList> esperadas;
    for (const auto &c : casos) {
        Foca(j.VL);
        Digita(QString::fromLatin1(c.digitado));
        // Leaving VL is what checks the date. This has to happen before linha(), which passes
        // through the field again without typing and takes what is left in it.
        Enter();
        EXPECT_EQ(DataBr(DataDoCampo(j.VL)), QString::fromLatin1(c.validade)) << c.digitado;
        // An invalid date must leave no digits behind in the box, not just be ignored when read.
        EXPECT_EQ(Digitos(j.VL).isEmpty(), QByteArray(c.validade).isEmpty()) << c.digitado;
        linha(QStringLiteral("1"), QStringLiteral("789"));
        EXPECT_EQ(celulas(j.Grid1->rowCount() - 1)[6], QString::fromLatin1(c.validade)) << c.digitado;
        esperadas << QStringList{QString::fromLatin1(c.gravada)};
    }
    // Turning the payment down does not undo the document, which was stored before CDFOR opened.
    janelas.aoAbrir(QStringLiteral("CDFOR"), [](QDialog &d) { d.reject(); });
    clica(j.Command16);
    // Sorting by rowid returns the lines in the order they were written, which is the order in
    // which the loop collected the expected values.
    EXPECT_EQ(Linhas(Arquivo::Movi, QStringLiteral("SELECT VL FROM MOVI ORDER BY rowid")), esperadas);
}

// A quantidade total vai até 999.999,999: a linha que a passaria é recusada ao ser lançada,
// com o foco na quantidade, sem mudar a grade nem os totais.
TEST_F(EntradaTeste, LinhaQuePassariaOLimiteDaQuantidadeTotalRecusada)
{
    ENTRADA &j = abre();
    fornecedor(Moinho);
    // At a cost of 3,50 this line is worth about 3,5 million, far from the limit for amounts, so
    // only the quantity limit can refuse the next line.
    linha(QStringLiteral("999.999,999"), QStringLiteral("789"));
    ASSERT_EQ(j.Grid1->rowCount(), 1);
    const QStringList antes = totais();
    EXPECT_EQ(antes[0], QStringLiteral("999999,999"));

    caixas.caixas.clear();
    caixas.aceitarOks(true);
    // 999.999,999 + 0,001 makes 1.000.000,000, the first total past the limit. The line is
    // acceptable by itself, so the refusal must come from the sum with what the grid already
    // holds.
    linha(QStringLiteral("0,001"), QStringLiteral("789"));
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [QUANTID.]: 0,001")});
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A6"));
    EXPECT_EQ(j.Grid1->rowCount(), 1);
    EXPECT_EQ(totais(), antes);
}
