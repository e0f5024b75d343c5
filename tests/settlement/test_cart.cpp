/*
 * Drives the Cart window from the keyboard and checks labels, message boxes, accounts and cash
 * entries. Leaving the name loads the client with the sum of the open receivables; the new balance
 * is that sum minus the amount paid. F1 records the payment and F2 deletes the client's
 * receivables, each after its own checks. The code of the new open account goes into the hidden
 * Codigo label, which marks the window as already confirmed. The later tests cover amounts at the
 * edge of the accepted range, rounding to cents across two payments, and an accounts file that
 * can't be read.
 */
#include "fixture.h"

#include "../admin/teclas.h"
#include "apoio_liquidacao.h"
#include "common/tela.h"
#include "settlement/cart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class JanelaCarteira : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Maria has payment day 10 and a limit of 100. Ana has neither, which exercises the empty
        // values, and she is inserted second so that the sorted list is visible.
        Insere(Arquivo::Cada, "Cada", {{"Codigo", "000002"}, {"A1", "Maria Souza"}, {"A3", "10"}, {"A5", "100"}});
        Insere(Arquivo::Cada, "Cada", {{"Codigo", "000001"}, {"A1", "Ana Lima"}, {"A3", ""}, {"A5", ""}});
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000001"}, {"D1", "Receber"}, {"D5", Dinheiro("150")},
                                         {"D9", "Maria Souza"}, {"BX", "A"}});
        // A payable under Maria's own name: it must stay out of her balance and survive both
        // payment and deletion.
        Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000002"}, {"D1", "Pagar"}, {"D5", Dinheiro("70")},
                                         {"D9", "Maria Souza"}, {"BX", "A"}});
    }
    void TearDown() override
    {
        // Widgets are destroyed before the base class takes down the environment they were created
        // in.
        janela.reset();
        ProgramaTeste::TearDown();
    }

    Cart &abre(bool doMapa = false)
    {
        // "Cx2" is the text that must turn up in A4 of the cash entry. Assigning here destroys the
        // previous window only after the new one has been built.
        janela = std::make_unique<Cart>("Cx2", doMapa);
        MostraAtiva(*janela);
        return *janela;
    }
    QComboBox *nome() const { return janela->findChild<QComboBox *>("A1"); }
    QLineEdit *pago() const { return janela->findChild<QLineEdit *>("A5"); }
    QLabel *rotulo(const char *n) const { return janela->findChild<QLabel *>(QString::fromLatin1(n)); }
    void digitaNome(const QString &texto)
    {
        Foca(nome());
        Digita(nome(), texto);
        Processa();
    }
    void digitaPago(const QString &texto)
    {
        // Moving the focus here takes it away from the name, which loads the client, so some tests
        // go straight from digitaNome to digitaPago without a Tab.
        Foca(pago());
        Digita(pago(), texto);
        Processa();
    }
    void tecla(int t)
    {
        // The key goes to whichever widget has the focus, so F1 and F2 arrive with the edit still
        // pending. Some widget must have the focus, or the pointer is null.
        Tecla(QApplication::focusWidget(), t);
        Processa();
    }

    std::unique_ptr<Cart> janela;
};

}

TEST_F(JanelaCarteira, AbreComOsNomesEmOrdemEOsValoresZerados)
{
    // Opening fills the list of names but selects none, so every amount starts at 0,00 and the
    // code label is empty.
    Cart &j = abre();
    EXPECT_EQ(j.windowTitle(), "Recebimento em Carteira");
    QStringList nomes;
    for (int i = 0; i < nome()->count(); ++i)
        nomes << nome()->itemText(i);
    EXPECT_EQ(nomes, (QStringList{"Ana Lima", "Maria Souza"}));
    EXPECT_TRUE(nome()->currentText().isEmpty());
    EXPECT_EQ(pago()->text(), "0,00");
    EXPECT_TRUE(rotulo("A2")->text().isEmpty());
    for (const char *r : {"A3", "A4", "A6"})
        EXPECT_EQ(rotulo(r)->text(), "0,00") << r;
    EXPECT_TRUE(rotulo("Codigo")->text().isEmpty());
    EXPECT_FALSE(rotulo("Codigo")->isVisible());
    EXPECT_TRUE(j.findChild<QPushButton *>("Command3")->isEnabled());
}

TEST_F(JanelaCarteira, NomeDeixadoCarregaOClienteComOSaldoDasContasAReceber)
{
    abre();
    // Typed in lower case on purpose: the list completes it to the registered spelling before the
    // client is looked up.
    digitaNome("maria souza");
    EXPECT_EQ(nome()->currentText(), "Maria Souza");   // completado pela lista
    tecla(Qt::Key_Tab);
    EXPECT_EQ(rotulo("A2")->text(), "10");
    EXPECT_EQ(rotulo("A3")->text(), "100,00");
    // Only the 150 receivable counts; the 70 payable under the same name is left out. With nothing
    // paid yet, the new balance equals the current one.
    EXPECT_EQ(rotulo("A4")->text(), "150,00");
    EXPECT_EQ(rotulo("A6")->text(), "150,00");
    // CorVB takes red in the lowest byte, so this value is a dark blue; a negative balance uses
    // 0x000000FF, red.
    EXPECT_EQ(rotulo("A6")->palette().color(QPalette::WindowText), CorVB(0x00C00000));
}

TEST_F(JanelaCarteira, F1SemSairDoValorGravaOPagamentoEUmaVezSo)
{
    abre();
    digitaNome("Maria Souza");
    tecla(Qt::Key_Tab);
    digitaPago("40");
    // F1 is pressed with the focus still in the paid box, so the typed 40 has to be taken in
    // before saving: 150 - 40 = 110.
    tecla(Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{"Operação realizada com sucesso."});
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Informacao);
    EXPECT_EQ(rotulo("A6")->text(), "110,00");
    const Linha aberta = ContaDoCodigo(rotulo("Codigo")->text());
    EXPECT_EQ(aberta["D5"], Dinheiro("110"));
    EXPECT_EQ(aberta["BX"], "A");
    // Payment day 10 hasn't passed yet on 05/03, so the new due date stays in March.
    EXPECT_EQ(aberta["D3"], "2024-03-10");
    // value(0) returns an empty row when there is none, so a missing entry fails the comparison
    // instead of indexing out of range.
    EXPECT_EQ(Lancamentos().value(0)["A4"], "Cx2");
    EXPECT_EQ(Lancamentos().value(0)["A5"], Dinheiro("40"));
    EXPECT_EQ(ContaDoCodigo("000002")["D1"], "Pagar");   // a conta do fornecedor fica
    EXPECT_TRUE(janela->isVisible());

    // Outro cliente não limpa a marca.
    nome()->setEditText(QString());
    digitaNome("Ana Lima");
    tecla(Qt::Key_F1);
    EXPECT_EQ(caixas.textos().last(), "Este lançamento já foi confirmado.");
    EXPECT_EQ(caixas.caixas.last().icone, Mensagens::Icone::Exclamacao);
    // The old receivable was replaced by a settled one and an open one, which with the payable
    // makes three. The refused second F1 adds nothing.
    EXPECT_EQ(Contas().size(), 3);
    EXPECT_EQ(Lancamentos().size(), 1);
}

TEST_F(JanelaCarteira, DiaDePagamentoVazioMostraUmNaConfirmacao)
{
    // Ana has no payment day. The label stays empty on loading and turns to "01" only when the
    // payment is confirmed.
    abre();
    digitaNome("Ana Lima");
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(rotulo("A2")->text().isEmpty());
    digitaPago("5");
    tecla(Qt::Key_F1);
    EXPECT_EQ(rotulo("A2")->text(), "01");
    // Sem conta em aberto: o novo saldo é o pago com o sinal trocado, em vermelho.
    EXPECT_EQ(rotulo("A6")->text(), "-5,00");
    EXPECT_EQ(rotulo("A6")->palette().color(QPalette::WindowText), CorVB(0x000000FF));
    const Linha aberta = ContaDoCodigo(rotulo("Codigo")->text());
    EXPECT_EQ(aberta["D5"], Dinheiro("-5"));
    // Day 1 of March is already behind 05/03, so the due date moves on to April.
    EXPECT_EQ(aberta["D3"], "2024-04-01");
}

TEST_F(JanelaCarteira, NomeForaDoCadastroNaoGravaNada)
{
    // F1 first deals with the pending name: it isn't registered, so a box says so and the field is
    // cleared. The confirmation then finds no name and shows a second box, and the focus ends up
    // back on the name.
    abre();
    digitaNome("Zé Ninguém");
    tecla(Qt::Key_F1);
    EXPECT_EQ(caixas.textos(),
              (QStringList{"Cliente não cadastrado.", "Informe o nome do Cliente antes de confirmar."}));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_TRUE(nome()->currentText().isEmpty());
    Processa();
    EXPECT_EQ(QApplication::focusWidget(), nome());
    EXPECT_EQ(Contas().size(), 2);
    EXPECT_TRUE(Lancamentos().isEmpty());
}

TEST_F(JanelaCarteira, ValorPagoQueNaoSeLeOuPassaDoLimiteNaoConfirma)
{
    abre();
    digitaNome("Maria Souza");
    tecla(Qt::Key_Tab);
    // One text that isn't a number and one number beyond the limit. Both run in the same window,
    // because a refusal leaves no mark in Codigo.
    for (const char *pago : {"dez", "1.000.000.000,00"}) {
        caixas.caixas.clear();
        digitaPago(QString::fromUtf8(pago));
        tecla(Qt::Key_F1);
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [VLR. PAGO]: ") + pago}) << pago;
        // O novo saldo não sai do pago recusado.
        EXPECT_EQ(rotulo("A6")->text(), "150,00") << pago;
        // Stops here if no box was shown, since the next line indexes the first one.
        ASSERT_FALSE(caixas.caixas.isEmpty());
        EXPECT_EQ(caixas.caixas[0].titulo, "Verifique");
        EXPECT_TRUE(rotulo("Codigo")->text().isEmpty());
        EXPECT_EQ(Contas().size(), 2);
        EXPECT_TRUE(Lancamentos().isEmpty());
    }
}

// O novo saldo vira o valor de uma conta: além do que a baixa aceita, nada se grava.
TEST_F(JanelaCarteira, NovoSaldoForaDaFaixaDaBaixaNaoConfirma)
{
    Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000003"}, {"D1", "Receber"}, {"D5", Dinheiro("-999999000")},
                                     {"D9", "Ana Lima"}, {"BX", "A"}});
    abre();
    digitaNome("Ana Lima");
    tecla(Qt::Key_Tab);
    digitaPago("1.000,00");
    tecla(Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{"Valor inválido. Campo [VLR. PAGO]: 1.000,00"});
    EXPECT_TRUE(rotulo("Codigo")->text().isEmpty());
    EXPECT_EQ(Contas().size(), 3);
    EXPECT_TRUE(Lancamentos().isEmpty());
    // The same window is used again: the refusal didn't count as a confirmation, so the second F1
    // may still save.
    caixas.caixas.clear();
    digitaPago("999,99");
    tecla(Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{"Operação realizada com sucesso."});
    EXPECT_EQ(ContaDoCodigo(rotulo("Codigo")->text())["D5"], Dinheiro("-999999999,99"));
}

TEST_F(JanelaCarteira, DoMapaF2NaoFazNada)
{
    // Opened with doMapa true, the delete button is disabled and F2 must follow it: no question,
    // no deletion, and the window stays open.
    Cart &j = abre(true);
    EXPECT_FALSE(j.findChild<QPushButton *>("Command3")->isEnabled());
    digitaNome("Maria Souza");
    tecla(Qt::Key_F2);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(Contas().size(), 2);
}

TEST_F(JanelaCarteira, F2PerguntaApagaAsContasAReceberEFecha)
{
    Cart &j = abre();
    digitaNome("Maria Souza");
    // Paying 50 brings the balance of 150 down to the limit of 100. Without it F2 would be refused
    // before asking.
    digitaPago("50");
    caixas.responderSim();
    tecla(Qt::Key_F2);
    EXPECT_EQ(caixas.textos(),
              (QStringList{"Deseja apagar toda a ficha deste Cliente?", "Operação realizada com sucesso."}));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Pergunta);
    EXPECT_FALSE(j.isVisible());
    // Deleting the client's file removes receivables only, so the payable of 70 is what remains.
    const QList<Linha> restam = Contas();
    ASSERT_EQ(restam.size(), 1);
    EXPECT_EQ(restam[0]["D1"], "Pagar");
}

TEST_F(JanelaCarteira, F2ComNovoSaldoAcimaDoLimiteNaoApaga)
{
    const struct {
        const char *pago;
        bool recusa;
    } casos[] = {{"49,99", true}, {"50", false}};   // limite 100, saldo 150
    // The limit itself is allowed: 150 - 49,99 = 100,01 is refused, and 150 - 50 = 100 gets as far
    // as the question. That question is answered No, so both cases end with the two accounts
    // untouched and the window open.
    for (const auto &c : casos) {
        Cart &j = abre();
        caixas.caixas.clear();
        digitaNome("Maria Souza");
        digitaPago(c.pago);
        if (!c.recusa)
            caixas.responderNao();
        tecla(Qt::Key_F2);
        ASSERT_EQ(caixas.caixas.size(), 1) << c.pago;
        if (c.recusa) {
            EXPECT_EQ(caixas.caixas[0].texto, "Cliente sem limite. Operação Cancelada.");
            EXPECT_EQ(caixas.caixas[0].titulo, "Dirija-se ao balcão");
            EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Critico);
        } else {
            EXPECT_EQ(caixas.caixas[0].texto, "Deseja apagar toda a ficha deste Cliente?");
        }
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(Contas().size(), 2);
    }
}

TEST_F(JanelaCarteira, EscFechaSemGravar)
{
    // In this window Escape closes at once, with no question and nothing written, even with a
    // client loaded.
    Cart &j = abre();
    digitaNome("Maria Souza");
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Contas().size(), 2);
    EXPECT_TRUE(Lancamentos().isEmpty());
}

// O pago é o que VLR. PAGO mostra: o mesmo número na conta baixada, no caixa e no novo saldo,
// que somados dão o que o cliente devia; o novo saldo mostrado é o gravado.
TEST_F(JanelaCarteira, PagoComTresCasasValeOMostradoEmCentavosNosLivros)
{
    // The two receivables, 3.000,02 and 357,10, add up to the 3.357,12 owed.
    Insere(Arquivo::Cada, "Cada", {{"Codigo", "000003"}, {"A1", "Rui Prado"}, {"A3", "05"}, {"A5", "9000"}});
    Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000003"}, {"D1", "Receber"}, {"D5", Dinheiro("3.000,02")},
                                     {"D9", "Rui Prado"}, {"BX", "A"}});
    Insere(Arquivo::Contas, "Cada", {{"CODIGO", "000004"}, {"D1", "Receber"}, {"D5", Dinheiro("357,10")},
                                     {"D9", "Rui Prado"}, {"BX", "A"}});
    const Moeda devido = *LeValor("3.357,12");
    // Adds the stored integers through Moeda, so the totals are compared without any
    // floating-point rounding.
    auto soma = [](const char *coluna, const QList<Linha> &linhas) {
        Moeda s;
        for (const Linha &l : linhas)
            s += Moeda::deBruto(l.value(QString::fromLatin1(coluna)).toLongLong());
        return s;
    };
    // Stored amounts are integers with four decimals, so whole cents are multiples of 100: 150,56
    // is 1505600, while 150,555 would be 1505550 and leave 50.
    auto emCentavos = [](const QVariant &v) { return v.toLongLong() % 100 == 0; };

    // Duas vezes, cada uma numa abertura da janela: o total pago é a soma do que se viu.
    for (const QString &novoSaldo : {QStringLiteral("3.206,56"), QStringLiteral("3.056,00")}) {
        SCOPED_TRACE(novoSaldo.toStdString());
        // Each payment needs a new window, because a confirmed one refuses to confirm again.
        janela.reset();
        caixas.caixas.clear();
        abre();
        digitaNome("Rui Prado");
        tecla(Qt::Key_Tab);
        // Read from the screen before paying, to compare later with the settled plus the open
        // account.
        const Moeda saldo = *LeValor(rotulo("A4")->text());
        digitaPago("150,555");
        tecla(Qt::Key_F1);   // sem deixar a caixa
        ASSERT_EQ(caixas.textos(), QStringList{"Operação realizada com sucesso."});
        tecla(Qt::Key_Tab);
        EXPECT_EQ(pago()->text(), "150,56");
        EXPECT_EQ(rotulo("A6")->text(), novoSaldo);

        const Linha aberta = ContaDoCodigo(rotulo("Codigo")->text());
        QList<Linha> baixadas;
        for (const Linha &l : Contas())
            if (l["BX"] == "F")
                baixadas << l;
        // Also one on the second pass: a payment replaces the client's earlier settled account
        // too. The cash entries do accumulate, so the newest is taken with last().
        ASSERT_EQ(baixadas.size(), 1);
        const Linha caixa = Lancamentos().last();
        EXPECT_EQ(baixadas[0]["D5"], Dinheiro("150,56"));
        EXPECT_EQ(baixadas[0]["VP"], Dinheiro("150,56"));
        EXPECT_EQ(caixa["A5"], Dinheiro("150,56"));
        EXPECT_EQ(aberta["D5"], Dinheiro(novoSaldo));
        for (const QVariant &v : {baixadas[0]["D5"], baixadas[0]["VP"], caixa["A5"], aberta["D5"]})
            EXPECT_TRUE(emCentavos(v)) << v.toLongLong();
        EXPECT_EQ(Moeda::deBruto(baixadas[0]["D5"].toLongLong()) + Moeda::deBruto(aberta["D5"].toLongLong()), saldo);
    }
    // Two payments of 150,56. Adding the unrounded 150,555 twice would give 301,11.
    EXPECT_EQ(soma("A5", Lancamentos()), *LeValor("301,12"));
    // Os livros: o que entrou no caixa mais o que ficou em aberto é o que se devia.
    QList<Linha> abertas;
    for (const Linha &l : Contas())
        if (l["D9"] == "Rui Prado" && l["BX"] == "A")
            abertas << l;
    EXPECT_EQ(soma("A5", Lancamentos()) + soma("D5", abertas), devido);
}

// Contas.Mdb com uma página zerada: o saldo não se lê. A caixa nomeia o arquivo, SALDO DEV. e
// NV.SALDO DEV. ficam em branco (nunca 0,00 para quem deve), e nem F1 nem F2 gravam ou apagam
// sobre um saldo que não se leu.
TEST_F(JanelaCarteira, ContasComUmaPaginaZeradaNomeiaOArquivoENuncaMostraZero)
{
    // Many rows, each with a 300-character text, make the table large enough to span many pages.
    // They belong to other names, so Maria's own account can stay readable while the search for
    // her balance still fails.
    insereLinhas(Arquivo::Contas, "INSERT INTO Cada (CODIGO, D1, D5, D9, BX, D8) VALUES (?, ?, ?, ?, ?, ?)", 600,
                 [](int i) {
                     return QVariantList{QString::number(i + 2).rightJustified(6, QLatin1Char('0')), "Receber",
                                         Dinheiro("2328574,91"), QStringLiteral("OUTRO %1").arg(i), "A",
                                         QString(300, QLatin1Char('x'))};
                 });
    zeraPagina(Arquivo::Contas, "Cada");
    const QString falhou = "Operação não realizada.\nArquivo com problema: Contas.Mdb";
    abre();
    digitaNome("Maria Souza");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(caixas.textos(), QStringList{falhou});
    EXPECT_EQ(rotulo("A4")->text(), "");
    EXPECT_EQ(rotulo("A6")->text(), "");
    // Typing an amount doesn't bring a figure back: without a balance that was read, there is
    // nothing to subtract from.
    digitaPago("40");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(rotulo("A6")->text(), "") << "sem saldo lido não há novo saldo";
    // Both keys end in the same message and write nothing. The first refusal leaves the window
    // open, so the second key can be tried in it.
    for (const int t : {Qt::Key_F1, Qt::Key_F2}) {
        caixas.caixas.clear();
        tecla(t);
        EXPECT_EQ(caixas.textos(), QStringList{falhou});
    }
    EXPECT_TRUE(rotulo("Codigo")->text().isEmpty());
    EXPECT_TRUE(Lancamentos().isEmpty());
    EXPECT_EQ(ContaDoCodigo("000001")["D5"], Dinheiro("150"));
}
