/*
 * Exercises the splitting of a supplier payment into instalments at three depths: a plain list,
 * the posting functions with their databases, and the CDFOR window driven by focus and keys. In
 * the window, leaving the instalment count divides the total, leaving the days computes the due
 * date, and leaving the due date appends a grid row; F1 then posts the rows to cash or to accounts
 * payable by their destination. The tests therefore move focus in that order and read the result
 * from the grid, the recorded message boxes and the tables. Stored amounts are integers with four
 * implied decimals, so 33,33 is read back as 333300.
 */
#include "test_movi_apoio.h"

#include "../registers/apoio_registros.h"
#include "registers/caixavalor.h"
#include "stock/cdfor.h"
#include "stock/cdforparcelas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The posting must carry this name into the cash description in A6 and into D9 of the accounts, so
// both expected rows below depend on it.
const QString Moinho = QStringLiteral("MOINHO SUL");

// The arguments are read as Latin-1, one character per byte, so keep them to plain ASCII; an
// accented letter in a UTF-8 source would become two characters. The order of the three values
// must match the order of the fields in ParcelaPagamento.
ParcelaPagamento P(const char *venc, const char *valor, const char *lancar)
{
    return {QString::fromLatin1(venc), QString::fromLatin1(valor), QString::fromLatin1(lancar)};
}

// Reduces each instalment to "value/destination" so that content and order are compared in one
// step. The due date is left out, so two lists that differ only there compare equal.
QStringList Destinos(const QList<ParcelaPagamento> &l)
{
    QStringList d;
    for (const auto &p : l)
        d << p.valor + QLatin1Char('/') + p.lancar;
    return d;
}

QList<QStringList> Caixa()
{
    // Sorting by code puts the seeded row first and the new ones after it, which the tests rely on
    // when they index rows. Column 3 is A3 with the document number and column 5 is A5 with the
    // amount.
    return Linhas(Arquivo::Caixa,
                  QStringLiteral("SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME FROM Cada ORDER BY codigo"));
}

QList<QStringList> Contas()
{
    // Column 3 is the due date, column 5 the amount and column 9 the supplier; the expected rows
    // are written by position, so a change to this column list shifts them all.
    return Linhas(Arquivo::Contas,
                  QStringLiteral("SELECT CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, VP "
                                 "FROM Cada ORDER BY CODIGO"));
}

class CdforTeste : public ProgramaTeste {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down, so its destructor still runs
        // with the base's set-up in place.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    // Replaces the window held by the fixture, so a reference from an earlier call dangles after
    // the next one. The callback supplies the document number, which the tests later find in the
    // posted rows as 0000007.
    CDFOR &abre(const QString &data = QStringLiteral("16/12/2026"), const QString &total = QStringLiteral("100,00"))
    {
        janela = std::make_unique<CDFOR>(data, Moinho, total, [] { return QStringLiteral("0000007"); });
        MostraAtiva(*janela);
        return *janela;
    }
    QStringList grade() const
    {
        // A cell without an item reads as empty text, so a row with neither due date nor
        // destination comes out as "|100,00|" instead of crashing the test.
        QStringList l;
        for (int i = 0; i < janela->Grid1->rowCount(); ++i) {
            QStringList c;
            for (int k = 0; k < 3; ++k)
                c << (janela->Grid1->item(i, k) ? janela->Grid1->item(i, k)->text() : QString());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Uma parcela pelo teclado, a partir de C5: valor (vazio mantém), destino, dias.
    void parcela(const QString &valor, bool contas, const QString &dias)
    {
        // A failed ASSERT in this void helper returns from the helper alone; the calling test
        // carries on and may report further failures that follow from this one.
        ASSERT_EQ(NomeDoFoco(), QStringLiteral("C5"));
        if (!valor.isEmpty())
            Digita(valor);
        Enter();
        ASSERT_EQ(NomeDoFoco(), QStringLiteral("C6"));
        // C6 chooses CAIXA itself when it first gains focus, so index 1, CONTAS, can be set only
        // after the Enter above has arrived there. With false the combo keeps what it shows.
        if (contas)
            janela->C6->setCurrentIndex(1);
        Enter();
        ASSERT_EQ(NomeDoFoco(), QStringLiteral("C8"));
        Digita(dias);
        Enter();
        ASSERT_EQ(NomeDoFoco(), QStringLiteral("C7"));
        // Leaving C7 is what appends the row and brings the focus back to C5. Pending events are
        // processed next so that the grid is up to date when the caller reads it.
        Enter();
        QApplication::processEvents();
    }
    // Null until abre() runs; grade() and parcela() dereference it without a check, so a test must
    // open the window first.
    std::unique_ptr<CDFOR> janela;
};

}

TEST(Cdfor, RemoverUmaParcelaSobeAsDeBaixoELinhasSemDestinoSaem)
{
    struct Caso {
        QList<ParcelaPagamento> antes;
        int indice;
        QStringList depois;
    };
    const auto a = P("01/01/2025", "1,00", "CAIXA"), b = P("02/01/2025", "2,00", "CONTAS"), c = P("", "3,00", "CAIXA"),
               semDestino = P("04/01/2025", "4,00", "");
    // Indexes count from 0, and one past the end changes nothing, as 5 in a list of two shows.
    // After a removal, rows without a destination are dropped from the end only: taking b from
    // {semDestino, b} leaves nothing, while taking a from {a, semDestino, b} keeps "4,00/" because
    // b still follows it.
    const Caso casos[] = {
        {{a, b, c}, 1, {"1,00/CAIXA", "3,00/CAIXA"}},
        {{a, b, c}, 0, {"2,00/CONTAS", "3,00/CAIXA"}},
        {{a, b, c}, 2, {"1,00/CAIXA", "2,00/CONTAS"}},
        {{a}, 0, {}},
        {{a, b}, 5, {"1,00/CAIXA", "2,00/CONTAS"}},
        // Uma linha sem destino conta como esvaziada: desce e sai junto.
        {{semDestino, b}, 1, {}},
        {{a, semDestino}, 0, {}},
        {{a, semDestino, b}, 0, {"4,00/", "2,00/CONTAS"}},
    };
    for (const Caso &k : casos) {
        // RemoveParcela changes its argument in place, so it works on a copy and the failure
        // message can still print the original list.
        QList<ParcelaPagamento> l = k.antes;
        RemoveParcela(l, k.indice);
        EXPECT_EQ(Destinos(l), k.depois) << Destinos(k.antes).join(' ').toStdString() << " tira " << k.indice;
    }
}

TEST_F(ProgramaTeste, Cdfor_LancaNoCaixaENasContasComOsProximosCodigos)
{
    {
        // One seeded row in each file fixes where numbering starts: 0000005 leads to 0000006 and
        // 0000007 in cash, 000009 to 000010 in accounts. The two files keep different code widths,
        // seven and six digits.
        Banco c = AbreArquivo(Arquivo::Caixa);
        ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO Cada (codigo, A2, A5) VALUES ('0000005', 'Crédito', 10)")));
        Banco k = AbreArquivo(Arquivo::Contas);
        ASSERT_TRUE(k.executa(
            QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX) VALUES ('000009', 'Receber', 1, 'X', 'A')")));
    }
    // Of the five instalments two go to cash, two to accounts, and the one without a destination
    // is skipped without stopping the rest. An empty value or due date is still accepted when
    // there is a destination.
    const auto r = LancaParcelas({P("15/01/2027", "33,33", "CAIXA"), P("", "", ""),
                                  P("14/02/2027", "1.033,34", "CONTAS"), P("", "33,33", "CAIXA"), P("", "", "CONTAS")},
                                 QStringLiteral("0000007"), Moinho);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.lancamentosCaixa, 2);
    EXPECT_EQ(r.contasPagar, 2);

    const auto caixa = Caixa();
    ASSERT_EQ(caixa.size(), 3);
    // A data é a do dia do lançamento, não o vencimento.
    EXPECT_EQ(caixa[1],
              (QStringList {"0000006", "2024-03-05", "Débito", "0000007", "<nulo>", "333300",
                            "Débito-Pagto Fornecedor(*) MOINHO SUL", "Despesas com Fornecedores.", "<nulo>"}));
    EXPECT_EQ(caixa[2][0], QStringLiteral("0000007"));
    // Each cash entry adds its own date row, hence two equal rows; the entries in accounts payable
    // add none.
    EXPECT_EQ(Linhas(Arquivo::Dt, QStringLiteral("SELECT Dt FROM Dt")),
              (QList<QStringList> {{"2024-03-05"}, {"2024-03-05"}}));

    const auto contas = Contas();
    ASSERT_EQ(contas.size(), 3);
    EXPECT_EQ(
        contas[1],
        (QStringList {"000010", "Pagar", "2024-03-05", "2027-02-14", "0000007", "10333400", "Pagto.Fornecedor(*) ",
                      "<nulo>", "Despesas com Fornecedores.", Moinho, "<nulo>", "<nulo>", "A", "<nulo>"}));
    // Sem valor e sem vencimento a conta fica sem eles.
    EXPECT_EQ(contas[2][0], QStringLiteral("000011"));
    EXPECT_EQ(contas[2][3], QStringLiteral("<nulo>"));
    EXPECT_EQ(contas[2][5], QStringLiteral("<nulo>"));
}

TEST_F(ProgramaTeste, Cdfor_SemParcelaComDestinoNadaEGravado)
{
    // An instalment without a destination leaves nothing to post, and that counts as success, not
    // as a failure.
    const auto r = LancaParcelas({P("15/01/2027", "33,33", "")}, QStringLiteral("1"), Moinho);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Contagem(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Contagem(Arquivo::Contas, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Contagem(Arquivo::Dt, QStringLiteral("Dt")), 0);
}

TEST_F(ProgramaTeste, Cdfor_FalhaNumaParcelaNaoLancaNenhuma)
{
    // The refusal is placed on the second file while the cash instalment comes first in the list.
    // If cash were not undone together with accounts, the count of the cash table would be 1
    // instead of 0.
    RecusaNaTabela(Arquivo::Contas, QStringLiteral("Cada"), QStringLiteral("INSERT"));
    const auto r
        = LancaParcelas({P("", "10,00", "CAIXA"), P("15/01/2027", "20,00", "CONTAS")}, QStringLiteral("1"), Moinho);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Operação não realizada."));
    EXPECT_EQ(Contagem(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Contagem(Arquivo::Dt, QStringLiteral("Dt")), 0);
}

// Uma parcela negativa ou além do campo nunca vai ao caixa nem às contas.
TEST_F(ProgramaTeste, Cdfor_ParcelaNegativaOuGrandeDemaisNaoLancaNenhuma)
{
    for (const char *ruim : {"-50,00", "1.000.000.000,00"}) {
        const auto r = LancaParcelas({P("15/01/2027", "10,00", "CAIXA"), P("15/01/2027", ruim, "CONTAS")},
                                     QStringLiteral("1"), Moinho);
        EXPECT_FALSE(r.ok) << ruim;
        // The message counts lines from 1 for the user while r.linha counts from 0 for the code:
        // the second instalment is "Linha 2" and 1. The first instalment is valid, yet it must not
        // be posted either.
        EXPECT_EQ(r.mensagem, QStringLiteral("Valor inválido. Linha 2: %1 - o valor da parcela passa do limite.")
                                  .arg(QLatin1String(ruim)))
            << ruim;
        EXPECT_EQ(r.titulo, QStringLiteral("Verifique"));
        EXPECT_EQ(r.linha, 1) << ruim;
    }
    EXPECT_EQ(Contagem(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(Contagem(Arquivo::Contas, QStringLiteral("Cada")), 0);
}

TEST_F(CdforTeste, CemEmTresParcelasDaoTresVezes3333)
{
    CDFOR &j = abre();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Movimentação-Pagamento"));
    EXPECT_EQ(j.C1->text(), QStringLiteral("16/12/2026"));
    EXPECT_EQ(j.C2->text(), Moinho);
    EXPECT_EQ(j.C3->text(), QStringLiteral("100,00"));
    EXPECT_EQ(j.C6->currentIndex(), -1);
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("C4"));
    EXPECT_EQ(j.C4->text(), QStringLiteral("00"));

    Digita(QStringLiteral("3"));
    Enter();
    EXPECT_EQ(j.C4->text(), QStringLiteral("03"));
    EXPECT_EQ(j.C5->texto(), QStringLiteral("33,3333"));   // sem arredondar aos centavos
    // The empty value keeps the 33,3333 computed from 100 / 3. The grid cuts it to 33,33, and that
    // is the amount posted: 333300, not 333333.
    parcela({}, false, QStringLiteral("30"));
    EXPECT_EQ(j.C8->text(), QStringLiteral("030"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("C5"));
    parcela({}, false, QStringLiteral("60"));
    parcela({}, true, QStringLiteral("90"));
    // The days count from the document date, not from the previous instalment: 16/12/2026 plus 30,
    // 60 and 90 days gives 15/01, 14/02 and 16/03/2027.
    EXPECT_EQ(grade(), (QStringList {"15/01/2027|33,33|CAIXA", "14/02/2027|33,33|CAIXA", "16/03/2027|33,33|CONTAS"}));

    Tecla(Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_TRUE(caixas.caixas.isEmpty());   // lança sem mensagem
    const auto caixa = Caixa();
    ASSERT_EQ(caixa.size(), 2);
    EXPECT_EQ(caixa[0][5], QStringLiteral("333300"));
    EXPECT_EQ(caixa[1][5], QStringLiteral("333300"));
    EXPECT_EQ(caixa[0][3], QStringLiteral("0000007"));
    ASSERT_EQ(Contas().size(), 1);
    EXPECT_EQ(Contas()[0][5], QStringLiteral("333300"));
}

TEST_F(CdforTeste, ParcelasEDiasZeradosUsamOTotalEAData)
{
    CDFOR &j = abre();
    struct Caso {
        QString parcelas, texto, valor;
    };
    // No digits, a zero and a lone comma all become "00", and the value is then the whole total
    // rather than a division by zero; 4 gives 100 / 4 = 25.
    for (const Caso &c :
         {Caso {"", "00", "100"}, Caso {"0", "00", "100"}, Caso {",", "00", "100"}, Caso {"4", "04", "25"}}) {
        Foca(j.C4);
        // Empties the field first, so that the case with nothing to type really tests an empty
        // field. The values are recomputed only when the focus goes on to C8.
        Tecla(Qt::Key_Backspace);
        Digita(c.parcelas);
        Foca(j.C8);
        EXPECT_EQ(j.C4->text(), c.texto) << c.parcelas.toStdString();
        EXPECT_EQ(j.C5->texto(), c.valor) << c.parcelas.toStdString();
    }
    // Empty and zero days both become "000", and the due date is then the document date itself.
    for (const QString &dias : {QString(), QStringLiteral("0")}) {
        Foca(j.C8);
        Tecla(Qt::Key_Backspace);
        Digita(dias);
        Foca(j.C2);
        EXPECT_EQ(j.C8->text(), QStringLiteral("000"));
        EXPECT_EQ(j.C7->text(), QStringLiteral("16/12/2026"));
    }
    // Sem data do documento os dias não dão vencimento.
    j.C1->clear();
    Foca(j.C8);
    Digita(QStringLiteral("30"));
    Foca(j.C2);
    EXPECT_EQ(j.C7->text(), QStringLiteral("//"));
}

TEST_F(CdforTeste, CadaSaidaDoVencimentoAcrescentaUmaLinha)
{
    CDFOR &j = abre();
    // Antes de o destino ganhar o foco a linha fica sem destino.
    Foca(j.C7);
    Digita(QStringLiteral("3102"));   // data incompleta: vencimento vazio
    Foca(j.C5);
    // Sair das parcelas ("00") pôs o total inteiro no valor.
    EXPECT_EQ(grade(), QStringList {"|100,00|"});
    Foca(j.C6);
    EXPECT_EQ(j.C6->currentText(), QStringLiteral("CAIXA"));
    // Nothing is typed on these visits: passing through C7 is enough to add a row, so two passes
    // bring the grid from one row to three.
    Foca(j.C7);
    Foca(j.C5);
    Foca(j.C7);
    Foca(j.C5);
    EXPECT_EQ(grade().size(), 3);
    EXPECT_EQ(grade().last(), QStringLiteral("|100,00|CAIXA"));

    j.confirma();
    EXPECT_EQ(Contagem(Arquivo::Caixa, QStringLiteral("Cada")), 2);   // a linha sem destino não é lançada
}

TEST_F(CdforTeste, DuploCliqueTiraALinhaESoficaOCabecalho)
{
    CDFOR &j = abre();
    Foca(j.C6);
    Foca(j.C7);
    Foca(j.C5);
    ASSERT_EQ(j.Grid1->rowCount(), 1);
    // A row of -1 stands for a double click outside any row and must remove nothing.
    emit j.Grid1->cellDoubleClicked(-1, 0);
    EXPECT_EQ(j.Grid1->rowCount(), 1);
    emit j.Grid1->cellDoubleClicked(0, 1);
    EXPECT_EQ(j.Grid1->rowCount(), 0);
    EXPECT_EQ(j.Grid1->horizontalHeaderItem(2)->text(), QStringLiteral("Lançar"));
    // Removing the last row must leave the grid usable: C6 still holds its choice, so one more
    // pass through C7 adds a row again.
    Foca(j.C7);
    Foca(j.C5);
    EXPECT_EQ(j.Grid1->rowCount(), 1);
}

TEST_F(CdforTeste, F2FechaSemLancarEFalhaDeixaAJanelaAberta)
{
    CDFOR &j = abre();
    Foca(j.C6);
    Foca(j.C7);
    Foca(j.C5);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(j.result(), QDialog::Rejected);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Contagem(Arquivo::Caixa, QStringLiteral("Cada")), 0);

    RecusaNaTabela(Arquivo::Caixa, QStringLiteral("Cada"), QStringLiteral("INSERT"));
    // Opening the second window destroys the first, so j must not be used from here on. The
    // refusal set above applies only to what this second window posts.
    CDFOR &k = abre();
    Foca(k.C6);
    Foca(k.C7);
    Foca(k.C5);
    k.Command1->setFocus(Qt::MouseFocusReason);
    k.Command1->click();
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos(), QStringList {QStringLiteral("Operação não realizada.")});
    EXPECT_TRUE(k.isVisible());
    // After a failed posting the window stays open with its instalment, so the user can try again
    // without typing it once more.
    EXPECT_EQ(k.parcelas().size(), 1);
    EXPECT_EQ(Contagem(Arquivo::Dt, QStringLiteral("Dt")), 0);
}

// A parcela que não se poderia lançar não entra na grade: a correção começa no valor, e o
// F1 que sai do vencimento com ela não lança as outras nem fecha a janela.
TEST_F(CdforTeste, ParcelaForaDaFaixaRecusadaAoEntrarNaGrade)
{
    CDFOR &j = abre();
    Foca(j.C5);
    parcela(QStringLiteral("1000000000"), false, QStringLiteral("30"));
    EXPECT_TRUE(grade().isEmpty());
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Valor inválido. Campo [VLR. PARC.]: 1.000.000.000,00"));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("C5"));

    // Corrigida, a parcela entra; outra grande demais, deixada pelo F1, não entra nem lança.
    parcela(QStringLiteral("40"), false, QStringLiteral("30"));
    EXPECT_EQ(grade(), QStringList {"15/01/2027|40,00|CAIXA"});
    Foca(j.C5);
    Digita(QStringLiteral("9999999999999"));
    Foca(j.C7);
    // F1 pressed in C7 first has to finish that field, which refuses the value. The refusal also
    // stops the posting, so even the valid 40,00 row stays unposted.
    Tecla(Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos(), (QStringList {"Valor inválido. Campo [VLR. PARC.]: 1.000.000.000,00",
                                          "Valor inválido. Campo [VLR. PARC.]: 9.999.999.999.999,00"}));
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(grade().size(), 1);
    EXPECT_EQ(Contagem(Arquivo::Caixa, QStringLiteral("Cada")), 0);
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("C5"));

    // O F1 seguinte, com o valor da parcela corrigido, lança a grade.
    Foca(j.C5);
    // Here F1 is pressed in C5, so C7 is not left and the 60 does not become a row; only the 40,00
    // already in the grid is posted.
    Digita(QStringLiteral("60"));
    Tecla(Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(Caixa().size(), 1);
}
