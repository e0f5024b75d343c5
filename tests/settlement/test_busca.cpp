/*
 * Runs RefazBuscaContas over six stored accounts and checks which rows, total and end date reach a
 * BuscaFalsa. Each test sets the filters, calls the function with a fixed today and reads the
 * fields back. The accounts differ in type, date and status, so each filter has something to leave
 * out.
 */
#include "fixture.h"

#include "apoio_liquidacao.h"
#include "busca_falsa.h"

namespace {

// Passed in as today, so the default end date doesn't depend on the machine's clock.
const QDate Hoje(2024, 3, 5);

class RefazBusca : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        GravaConta("000001", "Pagar", "2024-03-01", "1.000", "MOINHO");
        GravaConta("000002", "Pagar", "2024-02-20", "0,5", "GRÁFICA");
        GravaConta("000003", "Pagar", "2024-03-04", "234,5", "LUZ", "F");   // baixada
        GravaConta("000004", "Receber", "2024-03-02", "70", "MARIA");
        GravaConta("000005", "Pagar", "2024-03-06", "10", "DEPOIS");        // depois de hoje
        GravaConta("000006", "Pagar", "2024-01-31", "10", "ANTES");
    }
};

}

TEST_F(RefazBusca, DataFinalVaziaViraHojeEListaAsEmAbertoDoTipo)
{
    // From 01/02 to today only 000002 and 000001 qualify, in date order: 000003 is settled, 000004
    // is a receivable, 000005 falls on 06/03 and 000006 on 31/01. The total is 1000 + 0,5.
    BuscaFalsa b;
    b.a2 = "01/02/2024";
    RefazBuscaContas(b, EsvaziaControle::UmaVez, Hoje);
    EXPECT_EQ(b.A3, "05/03/2024");
    const QList<QStringList> esperado = {
        {"20/02/2024", "NF-77", ",50", "Boleto", "GRÁFICA", "000002", "Farinha"},
        {"01/03/2024", "NF-77", "1.000,00", "Boleto", "MOINHO", "000001", "Farinha"},
    };
    EXPECT_EQ(b.Grid1, esperado);
    // O total fica como número simples: sem milhar e só as casas que precisa.
    EXPECT_EQ(b.D11, "1000,5");
    EXPECT_TRUE(b.TEXT1.isEmpty());
    EXPECT_EQ(b.focosNoControle, 0);
}

TEST_F(RefazBusca, ContasAReceberComAsDuasPontas)
{
    // Both ends are inclusive: 000004 is dated 02/03 and the range is that single day.
    BuscaFalsa b;
    b.a2 = "02/03/2024";
    b.A3 = "02/03/2024";
    b.A26 = "CONTAS A RECEBER";
    RefazBuscaContas(b, EsvaziaControle::PorLinha, Hoje);
    ASSERT_EQ(b.Grid1.size(), 1);
    EXPECT_EQ(b.Grid1[0][5], "000004");
    EXPECT_EQ(b.D11, "70");
    EXPECT_EQ(b.A3, "02/03/2024");
}

TEST_F(RefazBusca, ListaVaziaDeixaSoOTotalZero)
{
    // With no rows, UmaVez still clears the control, while PorLinha has no row to trigger it and
    // leaves "000123".
    const struct {
        EsvaziaControle modo;
        const char *TEXT1;
    } casos[] = {{EsvaziaControle::UmaVez, ""}, {EsvaziaControle::PorLinha, "000123"}};
    for (const auto &c : casos) {
        BuscaFalsa b;
        b.a2 = "01/01/2030";
        b.A3 = "31/12/2030";
        RefazBuscaContas(b, c.modo, Hoje);
        EXPECT_TRUE(b.Grid1.isEmpty());
        EXPECT_EQ(b.D11, "0,00");
        EXPECT_EQ(b.TEXT1, c.TEXT1);
    }
}

TEST_F(RefazBusca, PorLinhaEsvaziaEFocaOControleACadaConta)
{
    // The four open payables of 2024 are 000001, 000002, 000005 and 000006, hence four focus
    // requests.
    BuscaFalsa b;
    b.a2 = "01/01/2024";
    b.A3 = "31/12/2024";
    RefazBuscaContas(b, EsvaziaControle::PorLinha, Hoje);
    EXPECT_EQ(b.Grid1.size(), 4);
    EXPECT_TRUE(b.TEXT1.isEmpty());
    EXPECT_EQ(b.focosNoControle, 4);
}

TEST_F(RefazBusca, DataInicialInvalidaBuscaDesdeSempre)
{
    // A blank date mask sets no lower bound, so 000006 from January comes in; 000001, on 01/03, is
    // past the end date.
    BuscaFalsa b;
    b.a2 = "  /  /    ";
    b.A3 = "29/02/2024";
    RefazBuscaContas(b, EsvaziaControle::UmaVez, Hoje);
    ASSERT_EQ(b.Grid1.size(), 2);
    EXPECT_EQ(b.Grid1[0][5], "000006");
    EXPECT_EQ(b.Grid1[1][5], "000002");
}
