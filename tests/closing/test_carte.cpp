/*
 * Tests closing a sale on a client's account, from the calculation of what is left to charge up to
 * the keyboard-driven window and its printouts. The first group calls the closing functions
 * directly and then reads the Contas, Total, Caixa and Vendas files row by row. The second opens
 * the CARTE window through the fecha window, acts on it in a callback, and checks labels, message
 * boxes, printed text and files. Both groups start from the same three-line sale of 17,50 and one
 * client with a limit of 100,00, so most expected figures derive from those two numbers. Message
 * boxes, opened windows and print jobs are recorded by the fixtures, and answers to questions must
 * be queued before the key that raises them.
 */
#include "apoio.h"
#include "rotulos.h"

#include "closing/carte.h"
#include "closing/comprovante.h"
#include "closing/fecha.h"
#include "closing/fechamento.h"
#include "closing/pgtos.h"
#include "closing/recebimento.h"
#include "common/carteira.h"
#include "common/formatos.h"
#include "common/impressao_pagina.h"
#include "data/arquivos.h"
#include "cashbook/mapadiario.h"
#include "data/banco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace Apoio;

namespace {
// Dereferences the parsed result without testing it, so each literal passed here must be a
// readable amount in the comma format, such as "17,50".
Moeda M(const char *t) { return *LeValor(QString::fromUtf8(t)); }
// Expected values pass through ValorParaBanco so that they can be compared directly with the
// QVariant read from a column, with no rounding or text conversion in the test.
QVariant Bruto(const char *t) { return ValorParaBanco(M(t)); }
}

// Shared starting state: the sale, one stocked product, one client and a page recorder in place of
// the printer. Tests change the sale or add accounts before closing, so a change to these values
// shifts the expected numbers in nearly the whole file.
class Carteira : public ProgramaTeste {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the product and client rows below are written
        // into the data files that the tests work on.
        ProgramaTeste::SetUp();
        VendaDeTres(venda);
        // The stock of 10 is the base for the later check of 8, after a sale that takes 2 of this
        // product.
        CriaProduto(QStringLiteral("0000000000002"), QStringLiteral("789002"), Bruto("10"));
        // Due day 10 and limit 100,00 matter most: with the sale date of 5 March 2024 the day
        // gives a due date of 10 March, and the limit decides which sales are refused.
        CriaCliente(QStringLiteral("000001"), QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("10"),
                    QStringLiteral("100,00"), QStringLiteral("ANA"), QStringLiteral("RUI"), QStringLiteral("PAGA EM DIA"));
        // Hands out the address of a fixture member, so the output must be reset before the
        // fixture is destroyed.
        DefineSaidaPagina(&pagina);
    }
    void TearDown() override
    {
        // Detaches the recorder while it still exists; otherwise the global page output would keep
        // pointing at a destroyed object when the next test starts.
        DefineSaidaPagina(nullptr);
        ProgramaTeste::TearDown();
    }
    VendaAtual venda;
    SaidaPaginaGravadora pagina;
};

// The amount paid is clamped between zero and the amount due, and the rest goes to the account.
// Paying 10,00 of 17,50 leaves 7,50; paying 20,00 counts as 17,50 and leaves 0; empty text and -3
// both count as nothing paid, leaving the full 17,50.
TEST_F(Carteira, ValoresPassadosDoFechamento)
{
    const struct {
        const char *aPagar;
        const char *pago;
        const char *agora;
        const char *cobrar;
    } casos[] = {{"17,50", "", "0", "17,50"},    {"17,50", "0", "0", "17,50"},  {"17,50", "10,00", "10", "7,50"},
                 {"17,50", "20,00", "17,50", "0"}, {"17,50", "-3", "0", "17,50"}};
    for (const auto &c : casos) {
        // The paid amount goes in as raw text, as it would come from the field, so that empty
        // input is covered as well.
        const auto v = CalculaCarteira(M(c.aPagar), QString::fromUtf8(c.pago));
        EXPECT_EQ(v.pagoAgora, M(c.agora)) << c.pago;
        EXPECT_EQ(v.aCobrar, M(c.cobrar)) << c.pago;
    }
}

// With nothing paid now, a closing writes one open account, one total of type 2 and the three
// items, and leaves the cash file alone. The arguments after the client name are the limit, the
// due date, the amount to charge, the amount paid now and the moment of the sale.
TEST_F(Carteira, PagoAgoraZero_ContaTotalDoisEItensComOCliente)
{
    const auto r = FechaEmCarteira(venda, QStringLiteral("JOSÉ DA SILVA"), M("100"), QDate(2024, 3, 10), M("17,50"),
                                   Moeda(), agora);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
    EXPECT_EQ(r.codigoConta, QStringLiteral("000001"));
    EXPECT_EQ(r.numeroCupom, QStringLiteral("0000001"));

    const auto contas = Linhas(Arquivo::Contas, QStringLiteral("Cada"));
    // ASSERT rather than EXPECT, because the next line indexes the list and would go out of range
    // if no row had been written.
    ASSERT_EQ(contas.size(), 1);
    const QVariantMap &c = contas[0];
    EXPECT_EQ(c.value(QStringLiteral("CODIGO")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(c.value(QStringLiteral("D1")).toString(), QStringLiteral("Receber"));
    // D2 holds the day of the sale and D3 the due date passed in; both are stored as ISO text.
    EXPECT_EQ(c.value(QStringLiteral("D2")).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(c.value(QStringLiteral("D3")).toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(c.value(QStringLiteral("D5")), Bruto("17,50"));
    EXPECT_EQ(c.value(QStringLiteral("D6")).toString(), QStringLiteral("Venda Balcão(*)"));
    EXPECT_EQ(c.value(QStringLiteral("D7")).toString(), QStringLiteral("Fiado"));
    EXPECT_EQ(c.value(QStringLiteral("D8")).toString(), QStringLiteral("Venda em Carteira(*)"));
    EXPECT_EQ(c.value(QStringLiteral("D9")).toString(), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(c.value(QStringLiteral("BX")).toString(), QStringLiteral("A"));
    // These columns must stay null, which is not the same as holding an empty text. The column
    // name is added to the failure message to show which one was filled.
    for (const char *nula : {"D4", "D10", "NOME", "VP", "DVP", "G1", "G2", "G3", "PG"})
        EXPECT_TRUE(c.value(QString::fromLatin1(nula)).isNull()) << nula;

    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais[0].value(QStringLiteral("Tipo")).toString(), QStringLiteral("2"));
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), Bruto("17,50"));
    // The cash file records only money received, and here the whole sale went to the account.
    EXPECT_EQ(Conta(Arquivo::Caixa, QStringLiteral("Cada")), 0);

    const auto itens = Linhas(Arquivo::Vendas, QStringLiteral("cada"));
    ASSERT_EQ(itens.size(), 3);
    // Each item row carries the client's name, while the payment columns stay null because the
    // charge is kept in the account row.
    for (const QVariantMap &l : itens) {
        EXPECT_EQ(l.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_TRUE(l.value(QStringLiteral("PAGAMENTO")).isNull());
        EXPECT_TRUE(l.value(QStringLiteral("VALOR")).isNull());
        EXPECT_EQ(l.value(QStringLiteral("VENDEDOR")).toString(), QString());
    }
    EXPECT_EQ(Estoque(QStringLiteral("0000000000002")), Bruto("8"));
}

// A part payment splits the sale into two totals: 7,50 of type 2 under code 0000001, then 10 of
// type 1 under 0000002, which together make 17,50. The order matters, because the number given
// back to the caller is that of the first row, the account part.
TEST_F(Carteira, PagoAgoraDez_TotalDoisDepoisUmECaixaCarteira)
{
    const auto r = FechaEmCarteira(venda, QStringLiteral("JOSÉ DA SILVA"), M("100"), QDate(2024, 3, 10), M("7,50"),
                                   M("10"), agora);
    ASSERT_TRUE(r.gravado());
    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 2);
    EXPECT_EQ(totais[0].value(QStringLiteral("codigo")).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(totais[0].value(QStringLiteral("Tipo")).toString(), QStringLiteral("2"));
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), Bruto("7,50"));
    EXPECT_EQ(totais[1].value(QStringLiteral("codigo")).toString(), QStringLiteral("0000002"));
    EXPECT_EQ(totais[1].value(QStringLiteral("Tipo")).toString(), QStringLiteral("1"));
    EXPECT_EQ(totais[1].value(QStringLiteral("TL")), Bruto("10"));
    EXPECT_EQ(r.numeroCupom, QStringLiteral("0000001"));

    // Only the 10 paid now enters the cash file, marked CARTEIRA in PLANO so that it can be told
    // from other sales income.
    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 1);
    const QVariantMap &c = caixa[0];
    EXPECT_EQ(c.value(QStringLiteral("codigo")).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(c.value(QStringLiteral("A1")).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(c.value(QStringLiteral("A2")).toString(), QStringLiteral("Crédito"));
    EXPECT_TRUE(c.value(QStringLiteral("A3")).isNull());
    EXPECT_EQ(c.value(QStringLiteral("A4")).toString(), QStringLiteral("Cx1"));
    EXPECT_EQ(c.value(QStringLiteral("A5")), Bruto("10"));
    EXPECT_EQ(c.value(QStringLiteral("A6")).toString(), QStringLiteral("Crédito-Vendas(*)"));
    EXPECT_EQ(c.value(QStringLiteral("PLANO")).toString(), QStringLiteral("CARTEIRA"));
    EXPECT_TRUE(c.value(QStringLiteral("NOME")).isNull());
}

TEST_F(Carteira, PagoNaHoraEntraNaEntradaENoTotalDoCaixaNoMapa)
{
    // Venda de 50,00: 10,00 pagos na hora e 40,00 na conta.
    venda.Combo1 = QStringLiteral("Cx2");
    // The amounts come from the arguments, not from the sale's lines, so the three-line sale can
    // stand for one of 50,00 here.
    ASSERT_TRUE(FechaEmCarteira(venda, QStringLiteral("JOSÉ DA SILVA"), M("100"), QDate(2024, 3, 10), M("40"), M("10"),
                                agora)
                    .gravado());
    // The figures are read for one till and one day, so both must match the sale: the Cx2 set in
    // Combo1 and the date of agora.
    const FigurasMapa mapa = FigurasDoMapa(QStringLiteral("Cx2"), agora.date());
    ASSERT_TRUE(mapa.ok);
    EXPECT_EQ(mapa.dinheiro, M("10"));
    // The 40 on account is shown in its own figure but stays out of the total, which counts only
    // the 10 actually received.
    EXPECT_EQ(mapa.carteira, M("40"));
    EXPECT_EQ(mapa.entrada, M("10"));
    EXPECT_EQ(mapa.total, M("10"));
}

// The limit is inclusive. The client owes 82,50, so 17,50 more reaches exactly 100,00 and passes,
// while 17,51 reaches 100,01 and is refused. The existing account is stored in lower case and
// still counts as this client's.
TEST_F(Carteira, LimiteIgualPassaUmCentavoAcimaRecusaEContaAPagarNaoConta)
{
    CriaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("josé da silva"), M("82,50"),
              QStringLiteral("A"));
    // A payable of 500 under the same name would exceed the limit on its own if the balance did
    // not restrict itself to accounts marked Receber.
    CriaConta(QStringLiteral("000002"), QStringLiteral("Pagar"), QStringLiteral("JOSÉ DA SILVA"), M("500"),
              QStringLiteral("A"));
    // The refused closing runs first, while TOTAL is still empty, so the zero count below proves
    // that a refusal writes nothing.
    const auto acima = FechaEmCarteira(venda, QStringLiteral("JOSÉ DA SILVA"), M("100"), QDate(2024, 3, 10),
                                       M("17,51"), Moeda(), agora);
    EXPECT_EQ(acima.estado, ResultadoFechamento::Estado::Recusado);
    EXPECT_EQ(acima.mensagem, QStringLiteral("Cliente sem limite. Operação Cancelada."));
    EXPECT_EQ(acima.titulo, QStringLiteral("Dirija-se ao balcão"));
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);

    const auto igual = FechaEmCarteira(venda, QStringLiteral("JOSÉ DA SILVA"), M("100"), QDate(2024, 3, 10),
                                       M("17,50"), Moeda(), agora);
    EXPECT_TRUE(igual.gravado());
}

// With nothing left to charge the closing is refused as a whole: not even the 17,50 paid now
// reaches the total, so this path cannot serve as a cash closing.
TEST_F(Carteira, TudoPagoNaHora_NadaALancar)
{
    const auto r = FechaEmCarteira(venda, QStringLiteral("JOSÉ DA SILVA"), M("100"), QDate(2024, 3, 10), Moeda(),
                                   M("17,50"), agora);
    EXPECT_EQ(r.estado, ResultadoFechamento::Estado::Recusado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não há valor a lançar na carteira."));
    EXPECT_EQ(Conta(Arquivo::Contas, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}

// The lookup ignores case but not accents: "josé" finds "JOSÉ", while "JOSE" finds nobody. The
// name returned is the registered spelling, not the typed one, and the balance is the sum of the
// client's open accounts, here 20.
TEST_F(Carteira, ClienteLidoSemDistinguirMaiusculas)
{
    CriaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOSÉ DA SILVA"), M("20"),
              QStringLiteral("A"));
    const auto c = LeClienteCarteira(QStringLiteral("josé da silva"));
    // The result can also be empty, so it must be tested before the arrow is used on the lines
    // below.
    ASSERT_TRUE(c.achou());
    EXPECT_EQ(c->nome, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(c->dia, QStringLiteral("10"));
    EXPECT_EQ(c->limite, M("100"));
    EXPECT_EQ(c->saldo, M("20"));
    EXPECT_EQ(c->autorizado1, QStringLiteral("ANA"));
    EXPECT_TRUE(LeClienteCarteira(QStringLiteral("JOSE DA SILVA")).nenhum());
}

// A janela, aberta pelo fechamento com a forma "2".
class JanelaCarteira : public Carteira {
protected:
    // Abre a carteira pelo F1 com "2" e deixa o handler agir nela.
    void abre(fecha &f, std::function<void(CARTE &)> acao)
    {
        // The action is registered before F1 because it runs while that key press is still being
        // handled. By the time abre returns, the window has been used, and tests can check the
        // files and boxes straight away; callbacks may therefore capture the test's locals by
        // reference. The cast relies on the window name "CARTE" matching the class.
        janelas.aoAbrir(QStringLiteral("CARTE"), [acao](QDialog &d) { acao(static_cast<CARTE &>(d)); });
        Mostra(f);
        f.FPG->setText(QStringLiteral("2"));
        Tecla(f.FPG, Qt::Key_F1);
    }
    void escolhe(CARTE &c, const QString &nome)
    {
        // Setting the text does not load the client by itself; losing the focus does. The name box
        // must therefore hold the focus first, so that moving to Confirma counts as leaving it.
        Foca(c.A1);
        c.A1->setEditText(nome);
        Foca(c.Confirma);
    }
};

// The window starts with the remainder of the sale, 17,50 less 10,00, and fills the client's data
// once the name is left. The new balance A6 is the current balance A4 plus the charge A5, here
// 0,00 + 7,50, well within the limit, so nothing blinks.
TEST_F(JanelaCarteira, AbreComOValorACobrarECarregaOCliente)
{
    fecha f(venda, QStringLiteral("17,50"));
    f.a7->setText(QStringLiteral("10,00"));
    abre(f, [this](CARTE &c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Recebimento em Carteira"));
        EXPECT_EQ(c.A5->text(), QStringLiteral("7,50"));
        EXPECT_EQ(c.A3->text(), QStringLiteral("0,00"));
        EXPECT_EQ(c.A1->count(), 1);
        escolhe(c, QStringLiteral("josé da silva"));
        EXPECT_EQ(c.A1->currentText(), QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_EQ(c.A2->text(), QStringLiteral("10"));
        EXPECT_EQ(c.A3->text(), QStringLiteral("100,00"));
        EXPECT_EQ(c.A4->text(), QStringLiteral("0,00"));
        EXPECT_EQ(c.A6->text(), QStringLiteral("7,50"));
        EXPECT_EQ(c.A7->text(), QStringLiteral("ANA"));
        EXPECT_EQ(c.A8->text(), QStringLiteral("RUI"));
        EXPECT_EQ(c.A30->toPlainText(), QStringLiteral("PAGA EM DIA"));
        EXPECT_FALSE(c.piscando());
        c.Voltar->click();
    });
    // Leaving through Voltar without confirming must write no account.
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("CARTE")});
    EXPECT_EQ(Conta(Arquivo::Contas, QStringLiteral("Cada")), 0);
}

// Os nomes compridos dos autorizados e os valores no limite saem inteiros, numa fonte menor.
TEST_F(JanelaCarteira, NomesCompridosEValoresNoLimiteSaemInteiros)
{
    const QString autorizado1 = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE E SILVA PEREIRA");
    const QString autorizado2 = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // The limit is set to a very wide amount so that the value label is put under the same strain
    // as the two name labels.
    CriaCliente(QStringLiteral("000002"), QStringLiteral("ANA"), QStringLiteral("31"), QStringLiteral("999.999.999,99"),
                autorizado1, autorizado2);
    fecha f(venda, QStringLiteral("17,50"));
    abre(f, [&](CARTE &c) {
        escolhe(c, QStringLiteral("ANA"));
        EXPECT_EQ(c.A7->text(), autorizado1);
        EXPECT_EQ(c.A8->text(), autorizado2);
        // An empty list means that no label in the window has its text cut off.
        EXPECT_EQ(RotulosCortados(&c), QStringList());
        c.Voltar->click();
    });
}

// Blinking starts as soon as the client is loaded, since 90 owed plus 17,50 makes 107,50 against a
// limit of 100. It is only a warning: Confirma still accepts F1, and the refusal comes from the
// closing itself, leaving the sale open and TOTAL empty.
TEST_F(JanelaCarteira, AcimaDoLimitePiscaERecusa)
{
    CriaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOSÉ DA SILVA"), M("90"),
              QStringLiteral("A"));
    fecha f(venda, QStringLiteral("17,50"));
    // The paid field starts filled with the full amount, so it has to be emptied for the whole
    // 17,50 to go to the account.
    f.a7->clear();
    abre(f, [this](CARTE &c) {
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_EQ(c.A6->text(), QStringLiteral("107,50"));
        EXPECT_TRUE(c.piscando());
        // O primeiro tique deixa o fundo branco; o seguinte, laranja claro.
        c.pisca();
        // The ticks are called by hand instead of waiting for a timer, which keeps the two colours
        // in a fixed order.
        EXPECT_EQ(c.A6->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
        c.pisca();
        EXPECT_EQ(c.A6->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));
        Tecla(c.Confirma, Qt::Key_F1);
        c.Voltar->click();
    });
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Cliente sem limite. Operação Cancelada."));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Dirija-se ao balcão"));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Critico);
    EXPECT_FALSE(f.fechada());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}

// F1 pressed inside the name box must first load the name typed there and then confirm, or the
// sale would go to the client loaded earlier. A second F1 on the same window only reports that it
// was confirmed. The closing also clears the sale's item from card 8 and frees the card.
TEST_F(JanelaCarteira, F1NoNomeCarregaAntesEConfirmaDepoisRecusaDeNovo)
{
    CriaCartao(QStringLiteral("8"), QStringLiteral("EM USO"));
    venda.VENDA = QStringLiteral("8");
    venda.linhas[0].idItemCartao = CriaItemCartao(QStringLiteral("8"), QStringLiteral("789003"),
                                                  QStringLiteral("QUEIJO"), M("0,5"), M("20"));
    // A due day of 0 is the edge case here: it is treated as day 1, shown as "01".
    CriaCliente(QStringLiteral("000002"), QStringLiteral("ZECA"), QStringLiteral("0"), QStringLiteral("1000"));
    fecha f(venda, QStringLiteral("17,50"));
    f.a7->setText(QStringLiteral("0"));
    abre(f, [this](CARTE &c) {
        // Outro cliente carregado, e o nome trocado sem sair da caixa: vale o nome da caixa.
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        // The focus goes back to the name and stays there, so no focus change reloads the client
        // before F1.
        Foca(c.A1);
        c.A1->setEditText(QStringLiteral("zeca"));
        Tecla(c.A1, Qt::Key_F1);
        EXPECT_EQ(c.Codigo->text(), QStringLiteral("000001"));
        EXPECT_EQ(c.A2->text(), QStringLiteral("01"));
        Tecla(c.A1, Qt::Key_F1);
        c.Voltar->click();
    });
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Este lançamento já foi confirmado.")});
    EXPECT_TRUE(f.fechada());
    // The sale keeps the number of its closing, which the printed shopping list uses afterwards.
    EXPECT_EQ(venda.Text7, QStringLiteral("0000001"));
    const auto contas = Linhas(Arquivo::Contas, QStringLiteral("Cada"));
    ASSERT_EQ(contas.size(), 1);
    EXPECT_EQ(contas[0].value(QStringLiteral("D9")).toString(), QStringLiteral("ZECA"));
    // Day 1 has already passed on 5 March, so the due date moves to 1 April; day 10 in the other
    // tests still falls in March.
    EXPECT_EQ(contas[0].value(QStringLiteral("D3")).toString(), QStringLiteral("2024-04-01"));
    EXPECT_EQ(ItensNoCartao(QStringLiteral("8")), 0);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("8")), QStringLiteral("LIVRE"));

    // A venda fechada na carteira não fecha de novo em dinheiro nem em outros meios.
    Tecla(f.FPG, Qt::Key_F1);
    // The other payment window works on the same sale and the same fecha, and so must see that the
    // sale is closed.
    pgtos p(venda, f);
    p.Concluir->click();
    // The first box belongs to the repeated F1 in the account window; the two that follow come
    // from fecha and from pgtos, in that order.
    EXPECT_EQ(caixas.textos().mid(1),
              (QStringList{QStringLiteral("Venda já foi fechada."), QStringLiteral("Venda já foi fechada.")}));
    // One row only: nothing was paid now, so there is no type 1 total, and the two later attempts
    // added nothing.
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 1);
}

TEST_F(JanelaCarteira, SegundoF1SoDizQueJaFoiConfirmadoEORecicoMostraOSaldoGravado)
{
    // Deve 40,00 e compra 60,00: o novo saldo é 100,00, justo no limite de um e folgado no do outro.
    CriaCliente(QStringLiteral("000002"), QStringLiteral("ZECA"), QStringLiteral("10"), QStringLiteral("1000"));
    const QStringList nomes = {QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("ZECA")};
    // The codes are built from the index, giving 000001 and 000002, one account for each client.
    for (int i = 0; i < nomes.size(); ++i)
        CriaConta(QStringLiteral("00000%1").arg(i + 1), QStringLiteral("Receber"), nomes[i], M("40"), QStringLiteral("A"));
    for (const QString &nome : nomes) {
        // The recorders keep everything from the previous turn, so each turn notes where its own
        // boxes and print jobs begin.
        const auto antes = caixas.caixas.size();
        const auto impressos = pagina.trabalhos.size();
        fecha f(venda, QStringLiteral("60,00"));
        f.a7->setText(QStringLiteral("0"));
        abre(f, [&](CARTE &c) {
            escolhe(c, nome);
            Tecla(c.Confirma, Qt::Key_F1);
            EXPECT_FALSE(c.Codigo->text().isEmpty());
            Foca(c.A1);
            Tecla(c.A1, Qt::Key_F1);
            // The second F1 must not reload the client: the window still shows 40,00 owed and
            // 100,00 after the purchase, as at the moment of confirming.
            EXPECT_EQ(c.A4->text(), QStringLiteral("40,00"));
            EXPECT_EQ(c.A6->text(), QStringLiteral("100,00"));
            // Sair do nome lê o cliente de novo, já com a compra gravada.
            Foca(c.Recibo);
            // The answer is queued before F2, because the question is raised during the key press.
            caixas.responderSim();
            Tecla(c.Recibo, Qt::Key_F2);
            c.Voltar->click();
        });
        EXPECT_EQ(caixas.textos().mid(antes), (QStringList{QStringLiteral("Este lançamento já foi confirmado."),
                                                           QStringLiteral("Confirma impressão?")}))
            << nome.toStdString();
        ASSERT_EQ(pagina.trabalhos.size(), impressos + 1);
        // Once the purchase is recorded, the balance read back is already 40 + 60 = 100. Adding
        // the charge again would print 160,00, so the receipt must use the recorded balance after
        // confirming.
        EXPECT_TRUE(pagina.textos(int(impressos)).contains(QStringLiteral("Saldo Devedor: 100,00"))) << nome.toStdString();
        EXPECT_TRUE(pagina.textos(int(impressos)).contains(QStringLiteral("Valor da Compra: 60,00")));
    }
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 2);
}

// An unknown name is reported and the box is cleared, without going on to confirm. The second F1
// then finds the name empty and asks for it, which is why the two messages differ.
TEST_F(JanelaCarteira, NomeNaoCadastradoNoF1Recusa)
{
    fecha f(venda, QStringLiteral("17,50"));
    abre(f, [this](CARTE &c) {
        Foca(c.A1);
        c.A1->setEditText(QStringLiteral("FULANO"));
        Tecla(c.A1, Qt::Key_F1);
        EXPECT_TRUE(c.A1->currentText().isEmpty());
        Tecla(c.A1, Qt::Key_F1);
        c.Voltar->click();
    });
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Cliente não cadastrado"),
                                            QStringLiteral("Informe o nome do Cliente antes de confirmar.")}));
    EXPECT_EQ(Conta(Arquivo::Contas, QStringLiteral("Cada")), 0);
}

// Escape leaves the card as it was, with its item and still in use, because only a confirmed
// closing may release it. The fecha window also remains usable, and the same sale can then be
// closed in cash.
TEST_F(JanelaCarteira, SairSemConfirmarNaoMexeNoCartao)
{
    CriaCartao(QStringLiteral("8"), QStringLiteral("EM USO"));
    venda.VENDA = QStringLiteral("8");
    venda.linhas[0].idItemCartao = CriaItemCartao(QStringLiteral("8"), QStringLiteral("789003"),
                                                  QStringLiteral("QUEIJO"), M("0,5"), M("20"));
    fecha f(venda, QStringLiteral("17,50"));
    abre(f, [](CARTE &c) { Tecla(c.A1, Qt::Key_Escape); });
    EXPECT_EQ(ItensNoCartao(QStringLiteral("8")), 1);
    EXPECT_EQ(SituacaoCartao(QStringLiteral("8")), QStringLiteral("EM USO"));
    EXPECT_FALSE(f.fechada());
    // F1 pode ser apertado de novo.
    caixas.responderNao();
    // Form "1" takes the cash path instead of opening the account window.
    f.FPG->setText(QStringLiteral("1"));
    Tecla(f.FPG, Qt::Key_F1);
    EXPECT_TRUE(f.fechada());
}

// A sale already closed must be refused when confirmed on account, even though the window can
// still be opened.
TEST_F(JanelaCarteira, VendaJaFechadaEmDinheiroRecusaNaCarteira)
{
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    caixas.responderNao();
    Tecla(f.FPG, Qt::Key_F1);
    ASSERT_TRUE(f.fechada());
    // Registered directly rather than through abre, which would press F1 with form "2" and follow
    // a different route.
    janelas.aoAbrir(QStringLiteral("CARTE"), [this](QDialog &d) {
        auto &c = static_cast<CARTE &>(d);
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        c.Confirma->click();
        c.Voltar->click();
    });
    // O botão "2" passa à carteira mesmo depois de fechada; a confirmação recusa.
    f.Botao2->click();
    // Only the last box is compared, as the earlier cash closing may have left its own in the
    // list.
    EXPECT_EQ(caixas.textos().last(), QStringLiteral("Venda já foi fechada."));
    EXPECT_EQ(Conta(Arquivo::Contas, QStringLiteral("Cada")), 0);
}

// Here the receipt is printed without confirming, so the balance shown is computed: 30 already
// owed plus the 17,50 of this sale gives 47,50. The client's name loses its accents and is cut to
// 30 characters, which leaves "JOAO DA CONCEICAO DE ASSUNCAO " with its trailing space.
TEST_F(JanelaCarteira, ReciboSemAcentoNoNomeENovoSaldo)
{
    venda.config.Text3 = QStringLiteral("PADARIA SOL");
    venda.config.Text4 = QStringLiteral("RUA A");
    venda.config.Text5 = QStringLiteral("FONE 1");
    CriaCliente(QStringLiteral("000002"), QStringLiteral("JOÃO DA CONCEIÇÃO DE ASSUNÇÃO FERREIRA"), QStringLiteral("5"),
                QStringLiteral("1000"));
    CriaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOÃO DA CONCEIÇÃO DE ASSUNÇÃO FERREIRA"),
              M("30"), QStringLiteral("A"));
    fecha f(venda, QStringLiteral("17,50"));
    f.a7->setText(QStringLiteral("0"));
    abre(f, [this](CARTE &c) {
        escolhe(c, QStringLiteral("JOÃO DA CONCEIÇÃO DE ASSUNÇÃO FERREIRA"));
        // Answering No must print nothing; the same key with Yes then produces the single job
        // checked below.
        caixas.responderNao();
        Tecla(c.A1, Qt::Key_F2);
        EXPECT_TRUE(pagina.trabalhos.isEmpty());
        caixas.responderSim();
        Tecla(c.A1, Qt::Key_F2);
        c.Voltar->click();
    });
    ASSERT_EQ(pagina.trabalhos.size(), 1);
    EXPECT_EQ(pagina.trabalhos[0].pontos, 9);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Confirma impressão?"));
    const QString regua = QStringLiteral("     =====================================     ");
    QStringList esperado = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                            QStringLiteral(" PADARIA SOL"), QStringLiteral(" RUA A"), QStringLiteral(" FONE 1"), regua,
                            QStringLiteral("      COMPROVANTE DE COMPRA EM CARTEIRA"), QString(),
                            QStringLiteral("Data: 05/03/2024"), QStringLiteral("Cliente: JOAO DA CONCEICAO DE ASSUNCAO "),
                            regua, QString(), QStringLiteral("Valor da Compra: 17,50"), QString(),
                            QStringLiteral("Dia Pgto.: 5"), QStringLiteral("Saldo Devedor: 47,50"),
                            QStringLiteral("Total Itens.3,5"), QStringLiteral("Total.......17,50"), regua};
    for (int i = 0; i < 6; ++i)
        esperado << QStringLiteral(" ");
    esperado << QStringLiteral("      ______________________________")
             << QStringLiteral("             Assinatura                   ");
    for (int i = 0; i < 8; ++i)
        esperado << QStringLiteral(" ");
    // The hex escape ends at the "i", which is not a hex digit, so the text is two characters,
    // 0x1B and "i". A following letter from a to f would be absorbed into the escape.
    esperado << QStringLiteral("\x1bi");
    EXPECT_EQ(pagina.textos(), esperado);
}

// The paid field is left at its starting value, the full 17,50, so the charge is 0,00. Confirming
// is refused, the account code stays blank and the sale remains open for another form of payment.
TEST_F(JanelaCarteira, PagoTudoNaHoraNaoHaOQueLancar)
{
    fecha f(venda, QStringLiteral("17,50"));   // pago já vem com o valor a pagar
    abre(f, [this](CARTE &c) {
        EXPECT_EQ(c.A5->text(), QStringLiteral("0,00"));
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        c.Confirma->click();
        EXPECT_TRUE(c.Codigo->text().isEmpty());
        c.Voltar->click();
    });
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Não há valor a lançar na carteira.")});
    EXPECT_FALSE(f.fechada());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}

// A negative balance is a credit: -50 plus 17,50 gives -32,50, still negative and therefore red,
// while the limit and the charge stay blue. F3 prints without asking first, so a failing printer
// leaves its error as the only box.
TEST_F(JanelaCarteira, SaldoNegativoEmVermelhoEImpressoraQueFalha)
{
    CriaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOSÉ DA SILVA"), M("-50"),
              QStringLiteral("A"));
    pagina.falhar = true;
    fecha f(venda, QStringLiteral("17,50"));
    f.a7->clear();
    abre(f, [this](CARTE &c) {
        const QColor azul(0, 0, 0xC0), vermelho(0xFF, 0, 0);
        EXPECT_EQ(c.A5->palette().color(QPalette::WindowText), azul);
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_EQ(c.A4->text(), QStringLiteral("-50,00"));
        EXPECT_EQ(c.A4->palette().color(QPalette::WindowText), vermelho);
        EXPECT_EQ(c.A6->text(), QStringLiteral("-32,50"));
        EXPECT_EQ(c.A6->palette().color(QPalette::WindowText), vermelho);
        EXPECT_EQ(c.A3->palette().color(QPalette::WindowText), azul);
        Tecla(c.A1, Qt::Key_F3);
        c.Voltar->click();
    });
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada. Verifique a impressora.")});
}

// Needs no fixture, as the receipt lines are built from the values passed in. "ANA" is padded with
// 27 spaces to 30 characters, the same width to which longer names are cut. Index 10 is the client
// line, after the header, title and date.
TEST(Comprovante, NomeCurtoPreenchidoAte30)
{
    VendaAtual v;
    const auto l = LinhasRecibo(v, {QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("1,00"), QStringLiteral("1,00")},
                                QDate(2024, 3, 5));
    EXPECT_EQ(l.at(10).at(0).texto, QStringLiteral("Cliente: ANA") + QString(27, QLatin1Char(' ')));
}

TEST_F(JanelaCarteira, ListaDeComprasSemNumeroAntesComNumeroDepois)
{
    // The list prints this delivery data, so MARIA appears as the client even though the account
    // belongs to JOSÉ DA SILVA.
    venda.entrega = {QStringLiteral("MARIA"), QStringLiteral("RUA B"), QStringLiteral("99"), QStringLiteral("PORTÃO")};
    venda.config.Text6 = QStringLiteral("OBRIGADO");
    // Item "0001" is printed as "001", and the "{col 8}" marks in the expected text show the
    // column where the next piece of the line starts.
    venda.linhas = {Linha(QStringLiteral("0001"), QStringLiteral("2,000"), QStringLiteral("PÃO DOCE"),
                          QStringLiteral("1,50"), QStringLiteral("3,00"), QStringLiteral("0000000000002"),
                          QStringLiteral("789002"))};
    venda.item = QStringLiteral("2");
    venda.A6 = QStringLiteral("3,00");
    // A number left from an earlier closing. The first list must leave the number blank instead of
    // printing 0000041, since this sale has not been confirmed yet.
    venda.Text7 = QStringLiteral("0000041");
    fecha f(venda, QStringLiteral("3,00"));
    f.a7->clear();
    abre(f, [this](CARTE &c) {
        // Printed before a client is chosen or anything is confirmed; the second F3 follows the
        // confirmation and carries the new number.
        Tecla(c.A1, Qt::Key_F3);
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        c.Confirma->click();
        Tecla(c.A1, Qt::Key_F3);
        c.Voltar->click();
    });
    ASSERT_EQ(pagina.trabalhos.size(), 2);
    const QString regua = QStringLiteral("     =====================================     ");
    QStringList esperado = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("  "),
                            QStringLiteral("  "), QStringLiteral("  "), regua,
                            QStringLiteral("Nr.:  Data: 05/03/2024 Hora: 10:30:00"), regua,
                            QStringLiteral("    Cliente: MARIA"), QStringLiteral("    End.: RUA B"),
                            QStringLiteral("    Fone: 99"), QStringLiteral("    Obs.: PORTÃO"), regua,
                            QStringLiteral("    Item  Produto    Qtda   Vlr.Unit.  Sub Total"),
                            QStringLiteral("    001{col 8}PÃO DOCE"), QStringLiteral("    2,000  x {col 20}1,50{col 45}3,00"),
                            regua, QStringLiteral("    Total Itens.2"), QStringLiteral("    Total.......3,00"),
                            QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                            QStringLiteral("  ASSINATURA CLIENTE:"), QStringLiteral(" "), QStringLiteral(" "), regua,
                            QString(), QStringLiteral(" OBRIGADO")};
    for (int i = 0; i < 8; ++i)
        esperado << QStringLiteral(" ");
    esperado << QStringLiteral("\x1bi");
    EXPECT_EQ(pagina.textos(0), esperado);
    EXPECT_TRUE(pagina.textos(1).contains(QStringLiteral("Nr.: 0000001 Data: 05/03/2024 Hora: 10:30:00")));
}

// Drives both windows by keyboard alone and then checks each file. The client owes 12, pays 5 of
// 17,50 now and puts 12,50 on account, ending with 24,50 owed.
TEST_F(JanelaCarteira, DeUmaPontaAOutra_VendaNaContaDoClienteNosArquivos)
{
    CriaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOSÉ DA SILVA"), M("12"),
              QStringLiteral("A"));
    // The stock starts as null, not zero. The sale counts it as zero and takes it to -1, so
    // missing stock does not block a closing.
    CriaProduto(QStringLiteral("0000000000001"), QStringLiteral("789001"), QVariant());
    fecha f(venda, QStringLiteral("17,50"));
    Mostra(f);
    // Dois, Enter, pago 5, Enter, F1: a carteira abre com 12,50 a cobrar.
    janelas.aoAbrir(QStringLiteral("CARTE"), [this](QDialog &d) {
        auto &c = static_cast<CARTE &>(d);
        EXPECT_EQ(c.A5->text(), QStringLiteral("12,50"));
        // One letter is enough for the box to complete the registered name, even in lower case.
        Digita(c.A1, QStringLiteral("j"));
        EXPECT_EQ(c.A1->currentText(), QStringLiteral("JOSÉ DA SILVA"));
        Tecla(c.A1, Qt::Key_Return, QStringLiteral("\r"));
        // Enter moves the focus through a posted Tab, so pending events must run before the focus
        // and the loaded balance are checked.
        Processa();
        EXPECT_EQ(c.focusWidget(), c.Confirma);
        EXPECT_EQ(c.A6->text(), QStringLiteral("24,50"));
        Tecla(c.Confirma, Qt::Key_Return, QStringLiteral("\r"));
        Tecla(c.Confirma, Qt::Key_F4);
    });
    Digita(f.FPG, QStringLiteral("2"));
    Tecla(f.FPG, Qt::Key_Return, QStringLiteral("\r"));
    Processa();
    // Typing replaces the amount already in the field rather than adding to it, which gives 5 paid
    // and 12,50 to charge.
    Digita(f.a7, QStringLiteral("5"));
    Tecla(f.a7, Qt::Key_Return, QStringLiteral("\r"));
    Processa();
    Tecla(f.Concluir, Qt::Key_F1);
    // A normal closing shows no box at all, neither a question nor a warning.
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(f.fechada());

    const auto contas = Linhas(Arquivo::Contas, QStringLiteral("Cada"));
    ASSERT_EQ(contas.size(), 2);
    // The new account takes the code after the existing 000001.
    EXPECT_EQ(contas[1].value(QStringLiteral("CODIGO")).toString(), QStringLiteral("000002"));
    EXPECT_EQ(contas[1].value(QStringLiteral("D5")), Bruto("12,50"));
    EXPECT_EQ(contas[1].value(QStringLiteral("D3")).toString(), QStringLiteral("2024-03-10"));
    const auto totais = Linhas(Arquivo::Total, QStringLiteral("TOTAL"));
    ASSERT_EQ(totais.size(), 2);
    EXPECT_EQ(totais[0].value(QStringLiteral("Tipo")).toString(), QStringLiteral("2"));
    EXPECT_EQ(totais[0].value(QStringLiteral("TL")), Bruto("12,50"));
    EXPECT_EQ(totais[1].value(QStringLiteral("Tipo")).toString(), QStringLiteral("1"));
    EXPECT_EQ(totais[1].value(QStringLiteral("TL")), Bruto("5"));
    const auto caixa = Linhas(Arquivo::Caixa, QStringLiteral("Cada"));
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_EQ(caixa[0].value(QStringLiteral("A5")), Bruto("5"));
    EXPECT_EQ(caixa[0].value(QStringLiteral("PLANO")).toString(), QStringLiteral("CARTEIRA"));
    const auto itens = Linhas(Arquivo::Vendas, QStringLiteral("cada"));
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[2].value(QStringLiteral("PRODUTO")).toString(), QStringLiteral("PÃO FRANCÊS"));
    EXPECT_EQ(itens[2].value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(Estoque(QStringLiteral("0000000000001")), Bruto("-1"));
    // Reads the balance back through the program's own function: 12 from before plus the 12,50
    // just recorded.
    EXPECT_EQ(SaldoEmAberto(QStringLiteral("JOSÉ DA SILVA")), M("24,50"));
    EXPECT_EQ(venda.Text7, QStringLiteral("0000001"));
}

// Contas.Mdb com uma página zerada: o saldo do cliente não se lê. A caixa nomeia o arquivo,
// SALDO DEV. e o novo saldo ficam em branco (nunca 0,00 para quem deve) e a venda não fecha.
TEST_F(JanelaCarteira, ContasComUmaPaginaZeradaNomeiaOArquivoENaoFecha)
{
    // The 600 rows with 300 characters of filler make the table span many pages, so that one can
    // be zeroed while the file as a whole still exists.
    insereLinhas(Arquivo::Contas,
                 QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX, D8) VALUES (?, ?, ?, ?, ?, ?)"), 600,
                 [](int i) {
                     return QVariantList{QString::number(i).rightJustified(6, QLatin1Char('0')),
                                         QStringLiteral("Receber"), ValorParaBanco(M("2328574,91")),
                                         QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("A"),
                                         QString(300, QLatin1Char('x'))};
                 });
    zeraPagina(Arquivo::Contas, QStringLiteral("Cada"));
    const QString falhou = QStringLiteral("Operação não realizada.\nArquivo com problema: Contas.Mdb");
    fecha f(venda, QStringLiteral("17,50"));
    abre(f, [&](CARTE &c) {
        // The failed read still keeps the chosen name in the box, unlike an unregistered name,
        // which is cleared.
        escolhe(c, QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_EQ(caixas.textos(), QStringList{falhou});
        EXPECT_EQ(c.A4->text(), QString());
        EXPECT_EQ(c.A6->text(), QString());
        EXPECT_EQ(c.A1->currentText(), QStringLiteral("JOSÉ DA SILVA"));
        // Clears the recorded boxes so that the next check sees only the one raised by Confirma.
        caixas.caixas.clear();
        // Confirming meets the same read failure and must stop there: without a balance the limit
        // cannot be checked, so no account code is given and no total is written.
        c.Confirma->click();
        EXPECT_EQ(caixas.textos(), QStringList{falhou});
        EXPECT_TRUE(c.Codigo->text().isEmpty());
        c.Voltar->click();
    });
    EXPECT_FALSE(f.fechada());
    EXPECT_EQ(Conta(Arquivo::Total, QStringLiteral("TOTAL")), 0);
}
