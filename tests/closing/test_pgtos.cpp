/*
 * Drives the window that splits one payment over several means, through its real widgets, and
 * checks field texts, message boxes, printed bytes and database rows. The fixture loads a sale and
 * three payment names; each test then builds a fecha over that sale and a pgtos over both, so
 * closing through either window marks the same fecha as closed. Confirmed lines feed the grid, and
 * from it the received, remaining, paid and change fields. Answers to message boxes are queued
 * before the key or click that opens them, because the box runs inside that action.
 */
#include "apoio.h"

#include "closing/fecha.h"
#include "closing/pgtos.h"
#include "colar.h"
#include "common/alternaopcao.h"
#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Apoio;

class JanelaPgtos : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        Banco b = AbreArquivo(Arquivo::X1);
        // Inserted with CHEQUE before CARTÃO, so a list that kept insertion order would fail the
        // sorted check in the opening test. A failed ASSERT here is fatal and GoogleTest then
        // skips the test body.
        for (const char *m : {"CHEQUE", "CARTÃO", "VALE"})
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO X1 (X1) VALUES (?)"), {QString::fromUtf8(m)}));
    }
    // Uma linha como o caixa a digita: meio, valor e percentual, e "< CONFIRMA".
    void linha(pgtos &p, const QString &meio, const QString &valor, const QString &percentual)
    {
        // Each field gets the focus before its text, because entering a field can itself write to
        // it: on entry A5 takes the whole purchase value. Setting the text first could see it
        // replaced.
        Foca(p.C1);
        p.C1->setEditText(meio);
        Foca(p.A5);
        p.A5->setText(valor);
        Foca(p.A6);
        p.A6->setText(percentual);
        Foca(p.Confirma);
        p.Confirma->click();
        Processa();
    }
    // O pago digitado e deixado: o foco vai à forma de pagamento.
    void deixaPago(pgtos &p, const QString &texto)
    {
        // Setting the text alone does not count as leaving the field. The change in TR is worked
        // out when the focus goes on to C1, so callers read TR after this helper.
        Foca(p.E1);
        p.E1->setText(texto);
        Foca(p.C1);
    }
    // Turns each grid row into one string such as "CHEQUE|45,00|10,00": means, net value,
    // percentage. Each of the three cells must hold an item, as item() is dereferenced unchecked.
    QStringList grade(const pgtos &p) const
    {
        QStringList l;
        for (int r = 0; r < p.Grid1->rowCount(); ++r)
            l << p.Grid1->item(r, 0)->text() + QLatin1Char('|') + p.Grid1->item(r, 1)->text() + QLatin1Char('|')
                    + p.Grid1->item(r, 2)->text();
        return l;
    }
    // Lives in the fixture, so it outlives the windows that each test builds on it as locals.
    // Closing the sale writes back into it, as the check on Text7 shows.
    VendaAtual venda;
};

TEST_F(JanelaPgtos, AoAbrir_ValorDaCompraListaEmOrdemECamposZerados)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Fechamento - Outros pagamentos"));
    EXPECT_EQ(p.vc->text(), QStringLiteral("100,00"));
    EXPECT_EQ(p.A5->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p.A6->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p.vr->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p.vs->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(p.E1->text().isEmpty());
    EXPECT_TRUE(p.TR->text().isEmpty());
    EXPECT_EQ(p.Grid1->rowCount(), 0);
    QStringList lista;
    for (int i = 0; i < p.C1->count(); ++i)
        lista << p.C1->itemText(i);
    // CARTÃO comes first although CHEQUE was inserted before it: the list is sorted by name.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("CARTÃO"), QStringLiteral("CHEQUE"), QStringLiteral("VALE")}));
    EXPECT_EQ(p.focusWidget(), p.C1);
}

TEST_F(JanelaPgtos, DuasLinhasComDescontoTrocoERetiradaDaLinha)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    // O valor da linha começa no valor da compra inteiro.
    Foca(p.A5);
    EXPECT_EQ(p.A5->text(), QStringLiteral("100,00"));

    // The received total becomes 60,00 and the remainder 100,00 - 60,00 = 40,00. The paid field
    // follows the received total while nobody has typed in it, and A5 goes back to zero for the
    // next line.
    linha(p, QStringLiteral("CARTÃO"), QStringLiteral("60,00"), QStringLiteral("0,00"));
    EXPECT_EQ(grade(p), QStringList{QStringLiteral("CARTÃO|60,00|0")});
    EXPECT_EQ(p.vr->text(), QStringLiteral("60,00"));
    EXPECT_EQ(p.vs->text(), QStringLiteral("40,00"));
    EXPECT_EQ(p.E1->text(), QStringLiteral("60,00"));
    EXPECT_EQ(p.A5->text(), QStringLiteral("0,00"));

    // The discount comes off the line: 50,00 less 10 % is 45,00, so 60,00 + 45,00 = 105,00
    // received and 100,00 - 105,00 = -5,00 remaining. A zero percentage is shown as "0", any other
    // here with two decimals.
    linha(p, QStringLiteral("CHEQUE"), QStringLiteral("50,00"), QStringLiteral("10"));
    EXPECT_EQ(grade(p), (QStringList{QStringLiteral("CARTÃO|60,00|0"), QStringLiteral("CHEQUE|45,00|10,00")}));
    EXPECT_EQ(p.vr->text(), QStringLiteral("105,00"));
    EXPECT_EQ(p.vs->text(), QStringLiteral("-5,00"));
    EXPECT_EQ(p.E1->text(), QStringLiteral("105,00"));

    // Change is paid minus received: 120,00 - 105,00 = 15,00.
    deixaPago(p, QStringLiteral("120,00"));
    EXPECT_EQ(p.TR->text(), QStringLiteral("15,00"));

    // The signal is emitted by hand, with no mouse event behind it, so the current cell is set
    // first to match what a real double click would leave.
    p.Grid1->setCurrentCell(0, 0);
    emit p.Grid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(grade(p), QStringList{QStringLiteral("CHEQUE|45,00|10,00")});
    EXPECT_EQ(p.vr->text(), QStringLiteral("45,00"));
    EXPECT_EQ(p.vs->text(), QStringLiteral("55,00"));
    // Removing the 60,00 line takes the same 60,00 off the typed payment, 120,00 - 60,00, instead
    // of resetting it to the 45,00 still received.
    EXPECT_EQ(p.E1->text(), QStringLiteral("60,00"));
    // Taking a line out asks for no confirmation.
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaPgtos, ConfirmaSemMeioOuComValorZero)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    Foca(p.Confirma);
    p.Confirma->click();
    Processa();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Digite a forma de pagamento.")});
    EXPECT_EQ(p.Grid1->rowCount(), 0);

    // PIX is not in the list, but the means may be typed freely. With a zero value the click adds
    // no row and opens no box; it just sends the user on to the paid field, so the box count stays
    // at one.
    p.C1->setEditText(QStringLiteral("PIX"));
    p.A5->setText(QStringLiteral("0,00"));
    p.Confirma->click();
    Processa();
    EXPECT_EQ(p.Grid1->rowCount(), 0);
    EXPECT_EQ(p.focusWidget(), p.E1);
    EXPECT_EQ(caixas.caixas.size(), 1);
}

TEST_F(JanelaPgtos, ConcluirGravaMarcaAsDuasJanelasERecusaDeNovo)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    linha(p, QStringLiteral("CARTÃO"), QStringLiteral("60,00"), QStringLiteral("0"));
    linha(p, QStringLiteral("CHEQUE"), QStringLiteral("50,00"), QStringLiteral("10"));
    // Queued before F1, because the receipt question opens while the key is still being handled.
    caixas.responderNao();
    Tecla(p.C1, Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Deseja imprimir o cupom?")});
    EXPECT_EQ(p.TP->text(), QStringLiteral("FECHADO"));
    // Concluding in pgtos also closes the fecha it was built on, which is what later makes both
    // windows refuse.
    EXPECT_TRUE(f.fechada());
    EXPECT_EQ(venda.Text7, QStringLiteral("0000001"));
    // One Caixa row per payment line, holding the net value: the second has 45, not the 50 typed
    // before its 10 % discount.
    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 2);
    EXPECT_EQ(caixa[0].value(QStringLiteral("PLANO")).toString(), QStringLiteral("CARTÃO"));
    EXPECT_EQ(caixa[0].value(QStringLiteral("A5")), ValorParaBanco(Moeda::deInteiro(60)));
    EXPECT_EQ(caixa[1].value(QStringLiteral("PLANO")).toString(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(caixa[1].value(QStringLiteral("A5")), ValorParaBanco(Moeda::deInteiro(45)));

    // Both windows must refuse a second closing. mid(1) skips the receipt question from the first
    // one, and the single row in Total shows that nothing was written again.
    Tecla(p.C1, Qt::Key_F1);
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_EQ(caixas.textos().mid(1),
              (QStringList{QStringLiteral("Venda já foi fechada."), QStringLiteral("Venda já foi fechada.")}));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
}

TEST_F(JanelaPgtos, ConcluirSemLinhas_PagoZeroSemCaixa)
{
    fecha f(venda, QStringLiteral("17,50"));
    pgtos p(venda, f);
    Mostra(p);
    // With no payment line the sale still closes: the paid field becomes 0,00, Total gets its row
    // and Vendas its three items, but Caixa gets nothing.
    caixas.responderNao();
    p.Concluir->click();
    EXPECT_EQ(p.E1->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Conta(Arquivo::Vendas, QStringLiteral("cada")), 3);
}

// F1 de qualquer campo grava com o troco do valor pago à vista e no cupom: o valor pago
// deixado vazio vale o recebido (troco 0,00), o digitado e não deixado dá o seu troco.
TEST_F(JanelaPgtos, ConcluirMostraEImprimeOTrocoDeOndeEstiverOFoco)
{
    // pago is read only when noPago is true, so the null pointer in the first case is never
    // converted.
    const struct {
        const char *caso;
        bool noPago;
        const char *pago;
        const char *troco;
    } casos[] = {
        {"F1 da lista de meios, pago nunca deixado", false, nullptr, "0,00"},
        {"F1 no pago apagado", true, "", "0,00"},
        {"F1 no pago digitado", true, "120", "15,00"},
    };
    // The same venda is closed once per pass. This works because each pass builds a new fecha,
    // which starts out not closed.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        fecha f(venda, QStringLiteral("100,00"));
        pgtos p(venda, f);
        Mostra(p);
        // Received is 105,00, so a payment of 120 gives 15,00 change and an empty one, counted as
        // the received value, gives 0,00.
        linha(p, QStringLiteral("CARTÃO"), QStringLiteral("105,00"), QStringLiteral("0"));
        QWidget *foco = p.C1;
        if (c.noPago) {
            Foca(p.E1);
            p.E1->setText(QString::fromLatin1(c.pago));
            foco = p.E1;
        }
        // Boxes and print jobs are cleared after the line is entered, so the checks below see just
        // what F1 produced in this pass.
        caixas.caixas.clear();
        caixas.responderSim();
        impressora.trabalhos.clear();
        // In the last two cases E1 still has the focus, so no leave event has worked out the
        // change; the F1 path has to do it before saving and printing.
        Tecla(foco, Qt::Key_F1);
        EXPECT_EQ(p.TP->text(), QStringLiteral("FECHADO"));
        EXPECT_EQ(p.TR->text(), QString::fromLatin1(c.troco));
        EXPECT_TRUE(impressora.tudo().contains(QByteArray("Valor Troco.") + c.troco)) << impressora.tudo().toStdString();
    }
}

TEST_F(JanelaPgtos, VendaJaFechadaEmDinheiro_ConcluirRecusa)
{
    // The sale is closed in the first window before pgtos even exists. The new window must ask f
    // for its state when concluding, and leave TP empty on refusal.
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    ASSERT_TRUE(f.fechada());
    pgtos p(venda, f);
    Mostra(p);
    p.Concluir->click();
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Venda já foi fechada."));
    EXPECT_TRUE(p.TP->text().isEmpty());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
}

TEST_F(JanelaPgtos, VoltaPoeUmNaFormaDePagamento)
{
    fecha f(venda, QStringLiteral("17,50"));
    // Starts from 3 so that the 1 written by F2 can be told apart from a value left alone.
    f.FPG->setText(QStringLiteral("3"));
    pgtos p(venda, f);
    Mostra(p);
    Tecla(p.A5, Qt::Key_F2);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(f.FPG->text(), QStringLiteral("1"));
}

TEST_F(JanelaPgtos, ListaDeMeios_ApagaComSimMantemComNaoIncluiEmMaiusculas)
{
    fecha f(venda, QStringLiteral("17,50"));
    pgtos p(venda, f);
    Mostra(p);

    // Both answers are queued before the click, as the name prompt and the question open one after
    // the other inside it. The lower-case name matches the stored CARTÃO, while the question
    // quotes it as typed.
    caixas.digitar(QStringLiteral("cartão"));
    caixas.responderNao();
    p.Lista->click();
    EXPECT_EQ(caixas.pedidos.last().texto, QStringLiteral("Digite a nova opção e clique no botão OK "));
    EXPECT_EQ(caixas.pedidos.last().titulo, QStringLiteral("Cadastro"));
    EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Confirma exclusão: cartão?"));
    EXPECT_TRUE(NomeExiste(ListaNomes::MeiosPagamento, QStringLiteral("CARTÃO")));

    caixas.digitar(QStringLiteral("cartão"));
    // With a yes, the name leaves both the stored list and the combo box of the open window.
    caixas.responderSim();
    p.Lista->click();
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Operação realizada com sucesso."));
    EXPECT_FALSE(NomeExiste(ListaNomes::MeiosPagamento, QStringLiteral("CARTÃO")));
    EXPECT_EQ(p.C1->findText(QStringLiteral("CARTÃO")), -1);

    // A name not yet in the list is added without a question, so the box count does not move. It
    // is stored in capitals and takes its sorted place between CHEQUE and VALE.
    caixas.digitar(QStringLiteral("pix"));
    const int caixasAntes = int(caixas.caixas.size());
    p.Lista->click();
    EXPECT_EQ(caixas.caixas.size(), caixasAntes);
    EXPECT_EQ(LeListaNomes(ListaNomes::MeiosPagamento),
              (QStringList{QStringLiteral("CHEQUE"), QStringLiteral("PIX"), QStringLiteral("VALE")}));
    EXPECT_NE(p.C1->findText(QStringLiteral("PIX")), -1);
}

TEST_F(JanelaPgtos, DigitacaoCompletaOMeioEEnterPassaAoValor)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    QWidget *campo = p.focusWidget();
    ASSERT_EQ(campo, p.C1);
    // "c" completes to CARTÃO, the first match, with the added letters selected. "h" replaces
    // them, the prefix becomes "ch" and the match moves on to CHEQUE.
    Digita(campo, QStringLiteral("c"));
    EXPECT_EQ(p.C1->currentText(), QStringLiteral("CARTÃO"));
    Digita(campo, QStringLiteral("h"));
    EXPECT_EQ(p.C1->currentText(), QStringLiteral("CHEQUE"));
    // Enter goes on to A5, which fills with the purchase value on entry and selects it all, so the
    // next digit typed would replace it.
    Tecla(campo, Qt::Key_Return, QStringLiteral("\r"));
    Processa();
    EXPECT_EQ(p.focusWidget(), p.A5);
    EXPECT_EQ(p.A5->selectedText(), QStringLiteral("100,00"));
}

// Valor e desconto colados: o sinal sai, como na tecla; o número grande demais e o desconto
// acima de 100 % não viram linha; "12.50" é doze e cinquenta.
TEST_F(JanelaPgtos, ValorColadoNuncaFazLinhaNegativaNemZeroPorEstouro)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    for (QLineEdit *campo : {p.A5, p.A6, p.E1}) {
        campo->setText(QStringLiteral("0,00"));
        ColaNoCampo(campo, QStringLiteral("-50,00"));
        EXPECT_EQ(campo->text(), QStringLiteral("50,00"));
    }
    // The discount limit includes 100: 10,00 less 100 % is accepted as a line of 0,00, although a
    // typed value of zero makes no line. 150 is refused, and the message shows it already
    // formatted as 150,00.
    const struct {
        const char *valor;
        const char *percentual;
        const char *linha;   // nulo: a recusa nomeada e nenhuma linha
        const char *recusa;
    } casos[] = {
        {"12345678901234567890", "0", nullptr, "Valor inválido. Campo [VALOR]: 12345678901234567890"},
        {"10,00", "150", nullptr, "Valor inválido. Campo [DESC.%]: 150,00"},
        {"12.50", "0", "VALE|12,50|0", nullptr},
        {"10,00", "100", "VALE|0,00|100,00", nullptr},
    };
    // Grows with the accepted lines alone, so comparing the whole grid after each case also proves
    // that a refused one added nothing and removed nothing.
    QStringList esperada;
    for (const auto &c : casos) {
        caixas.caixas.clear();
        Foca(p.C1);
        p.C1->setEditText(QStringLiteral("VALE"));
        Foca(p.A5);
        ColaNoCampo(p.A5, QString::fromUtf8(c.valor));
        Foca(p.A6);
        ColaNoCampo(p.A6, QString::fromUtf8(c.percentual));
        Foca(p.Confirma);
        if (!c.linha)
            caixas.responderOk();
        p.Confirma->click();
        Processa();
        if (c.linha) {
            esperada << QString::fromUtf8(c.linha);
            EXPECT_TRUE(caixas.caixas.isEmpty()) << c.valor;
        } else
            EXPECT_EQ(caixas.textos(), QStringList{QString::fromUtf8(c.recusa)}) << c.valor;
        EXPECT_EQ(grade(p), esperada) << c.valor;
    }
    // 12,50 plus the fully discounted 0,00.
    EXPECT_EQ(p.vr->text(), QStringLiteral("12,50"));
}

// Duas linhas no limite do campo: a segunda levaria o recebido e o pago além dele e é
// recusada ao ser confirmada, com o foco no valor da linha; o F1 grava a venda da primeira.
TEST_F(JanelaPgtos, SegundaLinhaAlemDoLimiteRecusadaEF1Grava)
{
    const QString limite = QStringLiteral("999.999.999,99");
    fecha f(venda, limite);
    pgtos p(venda, f);
    Mostra(p);
    linha(p, QStringLiteral("CARTÃO"), limite, QStringLiteral("0"));
    ASSERT_TRUE(caixas.caixas.isEmpty());
    linha(p, QStringLiteral("CHEQUE"), limite, QStringLiteral("0"));
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Valor inválido. Campo [VALOR]: 999.999.999,99"));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(p.focusWidget(), p.A5);
    EXPECT_EQ(grade(p), QStringList{QStringLiteral("CARTÃO|999.999.999,99|0")});
    EXPECT_EQ(p.vr->text(), limite);
    EXPECT_EQ(p.E1->text(), limite);

    caixas.responderNao();
    Tecla(p.C1, Qt::Key_F1);
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Deseja imprimir o cupom?"));
    EXPECT_EQ(p.TP->text(), QStringLiteral("FECHADO"));
    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 1);
    // LeValor is dereferenced directly, so the text in limite has to be one that it can parse.
    EXPECT_EQ(caixa[0].value(QStringLiteral("A5")), ValorParaBanco(*LeValor(limite)));
}

// O pago digitado além do limite: o F1 o recusa pelo nome, o foco vai a ele e nada se grava.
TEST_F(JanelaPgtos, PagoAlemDoLimiteNoF1NomeadoEComOFoco)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    linha(p, QStringLiteral("CARTÃO"), QStringLiteral("100,00"), QStringLiteral("0"));
    Foca(p.E1);
    // The text is set but the field is not left, so it is F1 that first has to judge it. The
    // refusal happens before anything is written: Total stays empty.
    p.E1->setText(QStringLiteral("1999999999,98"));
    Tecla(p.C1, Qt::Key_F1);
    Processa();
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("Valor inválido.")));
    EXPECT_TRUE(caixas.caixas[0].texto.contains(QStringLiteral("Vlr. Pago"))) << caixas.caixas[0].texto.toStdString();
    EXPECT_EQ(p.focusWidget(), p.E1);
    EXPECT_TRUE(p.TP->text().isEmpty());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}

// O pago que a janela escreve fica no que o F1 aceita: digitado a menos e a linha tirada, ele
// para em zero e a venda grava. Um pago além do limite fica como digitado, sem troco dele.
TEST_F(JanelaPgtos, PagoEscritoPelaJanelaONegativoNaoExisteEORecusadoNaoDaTroco)
{
    fecha f(venda, QStringLiteral("100,00"));
    pgtos p(venda, f);
    Mostra(p);
    linha(p, QStringLiteral("CARTÃO"), QStringLiteral("50,00"), QStringLiteral("0"));
    // 1000000000 is 0,01 above the largest accepted value. Leaving the field neither reformats it
    // nor opens a box, and TR stays empty.
    deixaPago(p, QStringLiteral("1000000000"));
    EXPECT_EQ(p.E1->text(), QStringLiteral("1000000000"));
    EXPECT_TRUE(p.TR->text().isEmpty());

    // Zero is a valid payment, so the change is shown as 0,00 - 50,00 = -50,00.
    deixaPago(p, QStringLiteral("0"));
    EXPECT_EQ(p.TR->text(), QStringLiteral("-50,00"));
    p.Grid1->setCurrentCell(0, 0);
    // Removing the 50,00 line would take the payment to -50,00. It stops at zero, a value that the
    // F1 below accepts.
    emit p.Grid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(p.E1->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p.vr->text(), QStringLiteral("0,00"));

    caixas.responderNao();
    Tecla(p.C1, Qt::Key_F1);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Deseja imprimir o cupom?")});
    EXPECT_EQ(p.TP->text(), QStringLiteral("FECHADO"));
}
