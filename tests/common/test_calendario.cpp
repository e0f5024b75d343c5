/*
 * Checks the calendar at two levels: first the plain functions that map dates to grid cells, then
 * the modal window driven by key and mouse events. abre registers a body that runs once the window
 * is open and then calls GetDate, which does not return until the dialog ends. Each body must
 * therefore finish by accepting, rejecting or closing the window. The date goes in and out through
 * the same variable, which changes when the user accepts and keeps its value otherwise.
 */
#include "fixture.h"

#include "common/calendario.h"
#include "common/tela.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class Calendario : public ProgramaTeste {
protected:
    // Abre o calendário com a data; o corpo age sobre a janela aberta.
    bool abre(QDate &data, const std::function<void(Cale &)> &corpo, const QString &titulo = {})
    {
        // Registered before GetDate, which blocks until the dialog ends. The captured references
        // stay valid because the body runs inside that call.
        janelas.aoAbrir("Cale", [&](QDialog &d) { corpo(static_cast<Cale &>(d)); });
        Cale c;
        return c.GetDate(data, titulo);
    }
    static void tecla(Cale &c, int k)
    {
        // sendEvent is synchronous, so the event can live on the stack, and sending it straight to
        // picMonth makes the result independent of the focus.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(c.picMonth, &e);
    }
    static void mouse(QWidget *w, QEvent::Type tipo, const QPointF &ponto, Qt::MouseButton botao = Qt::LeftButton)
    {
        QMouseEvent e(tipo, ponto, w->mapToGlobal(ponto), botao, botao, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // O centro de uma célula da grade, em pixels.
    static QPointF centro(const Cale &c, int coluna, int linha)
    {
        // Cell sizes are in twips, 15 to a pixel. Column 2, row 2 gives 2.5 * 274 / 15 = 45.7
        // across and 2.5 * 200 / 15 = 33.3 down.
        return QPointF((coluna + 0.5) * c.larguraCelula() / 15.0, (linha + 0.5) * c.alturaCelula() / 15.0);
    }
};

}

TEST(CalendarioGrade, MesQueComecaNoDomingoNaoTemCelulaVazia)
{
    EXPECT_EQ(CelulasAntesDoDia1(QDate(2024, 9, 15)), 0);
    EXPECT_EQ(CelulaDoDia(QDate(2024, 9, 1)).coluna, 0);
    EXPECT_EQ(CelulaDoDia(QDate(2024, 9, 1)).linha, 0);
}

TEST(CalendarioGrade, MesDe31DiasQueComecaNaSextaOuSabadoUsaASextaLinha)
{
    // 01/03/2024 é sexta; 01/08/2020 é sábado.
    EXPECT_EQ(CelulasAntesDoDia1(QDate(2024, 3, 1)), 5);
    // Five empty cells come before Friday the 1st, so day 31 is at index 5 + 30 = 35: sixth row,
    // first column. August 2020 has six, which puts day 30 at index 35 and day 31 at 36.
    EXPECT_EQ(CelulaDoDia(QDate(2024, 3, 31)).linha, 5);
    EXPECT_EQ(CelulaDoDia(QDate(2024, 3, 31)).coluna, 0);
    EXPECT_EQ(CelulaDoDia(QDate(2020, 8, 30)).linha, 5);
    EXPECT_EQ(CelulaDoDia(QDate(2020, 8, 31)).coluna, 1);
    // Um mês de 30 dias que começa na sexta cabe em cinco linhas.
    EXPECT_EQ(CelulaDoDia(QDate(2023, 9, 30)).linha, 4);
}

TEST(CalendarioGrade, MesParaFrenteOuParaTrasFicaNoUltimoDiaDoMesMaisCurto)
{
    EXPECT_EQ(MoveMeses(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(MoveMeses(QDate(2023, 3, 31), -1), QDate(2023, 2, 28));
    EXPECT_EQ(MoveMeses(QDate(2024, 12, 15), 1), QDate(2025, 1, 15));
}

TEST(CalendarioGrade, CelulaVaziaNaoTemDia)
{
    const QDate marco(2024, 3, 10);
    // The arguments after the date are x, y, cell width and cell height, and 0 means no day.
    EXPECT_EQ(DiaNaPosicao(marco, 0, 0, 274, 200), 0);              // antes do dia 1
    EXPECT_EQ(DiaNaPosicao(marco, 5 * 274, 0, 274, 200), 1);
    // The last point that still belongs to the cell of day 31. One unit further right is index 36,
    // which would be day 32, so the next check expects 0.
    EXPECT_EQ(DiaNaPosicao(marco, 273, 5 * 200 + 199, 274, 200), 31);
    EXPECT_EQ(DiaNaPosicao(marco, 274, 5 * 200, 274, 200), 0);      // depois do último
    // February 2024 has four empty cells first, so index 4 * 7 + 5 = 33 would be day 30 of a
    // 29-day month.
    EXPECT_EQ(DiaNaPosicao(QDate(2024, 2, 1), 5 * 274, 4 * 200, 274, 200), 0);
}

TEST(CalendarioGrade, NegritoSoNoDiaDeHojeNoMesDeHoje)
{
    const QDate hoje(2024, 3, 5);
    // Day, month and year must all match today; each refusal below breaks just one of them.
    EXPECT_TRUE(DiaEmNegrito(QDate(2024, 3, 20), 5, hoje));
    EXPECT_FALSE(DiaEmNegrito(QDate(2024, 3, 20), 6, hoje));
    EXPECT_FALSE(DiaEmNegrito(QDate(2024, 4, 5), 5, hoje));
    EXPECT_FALSE(DiaEmNegrito(QDate(2023, 3, 5), 5, hoje));
}

TEST_F(Calendario, JanelaMedeComoDesenhadaECelulas274Por200)
{
    QDate d(2024, 3, 5);
    abre(d, [](Cale &c) {
        EXPECT_EQ(c.windowTitle(), "Calendário");
        EXPECT_EQ(c.larguraCelula(), 274);
        EXPECT_EQ(c.alturaCelula(), 200);
        // At 15 twips to a pixel this is 150 by 113 pixels.
        EXPECT_EQ(c.size(), QSize(Twips(2250), Twips(1695)));
        EXPECT_EQ(c.lblMonth->text(), "março 2024");
        EXPECT_TRUE(c.windowFlags() & Qt::Tool);
        c.reject();
    });
}

TEST_F(Calendario, PageDownDe31DeJaneiroEscolhe29DeFevereiro)
{
    QDate d(2024, 1, 31);
    const bool aceito = abre(d, [](Cale &c) {
        tecla(c, Qt::Key_PageDown);
        EXPECT_EQ(c.lblMonth->text(), "fevereiro 2024");
        tecla(c, Qt::Key_Return);
    });
    EXPECT_TRUE(aceito);
    EXPECT_EQ(d, QDate(2024, 2, 29));
}

TEST_F(Calendario, TeclasMovemPorDiaSemanaEMes)
{
    struct Caso {
        QDate de;
        int tecla;
        QDate para;
    };
    // Left and Right move a day, Up and Down seven days, and all of them cross month ends: 28
    // March plus 7 is 4 April. Key_A stands for keys that leave the date alone.
    const QList<Caso> casos = {
        {QDate(2024, 1, 31), Qt::Key_Right, QDate(2024, 2, 1)},
        {QDate(2024, 3, 1), Qt::Key_Left, QDate(2024, 2, 29)},
        {QDate(2024, 3, 28), Qt::Key_Down, QDate(2024, 4, 4)},
        {QDate(2024, 3, 5), Qt::Key_Up, QDate(2024, 2, 27)},
        {QDate(2023, 3, 31), Qt::Key_PageUp, QDate(2023, 2, 28)},
        {QDate(2024, 3, 5), Qt::Key_A, QDate(2024, 3, 5)},
    };
    for (const Caso &c : casos) {
        QDate d = c.de;
        EXPECT_TRUE(abre(d, [&](Cale &cal) {
            tecla(cal, c.tecla);
            tecla(cal, Qt::Key_Enter);
        }));
        EXPECT_EQ(d, c.para) << c.de.toString("dd/MM/yyyy").toStdString() << " tecla " << c.tecla;
    }
}

TEST_F(Calendario, EscDevolveFalsoEDeixaAData)
{
    QDate d(2024, 1, 31);
    const bool aceito = abre(d, [](Cale &c) {
        // The move changes the date inside the window alone; since Escape rejects, d still holds
        // 31 January.
        tecla(c, Qt::Key_PageDown);
        tecla(c, Qt::Key_Escape);
        EXPECT_FALSE(c.isVisible());
    });
    EXPECT_FALSE(aceito);
    EXPECT_EQ(d, QDate(2024, 1, 31));
}

TEST_F(Calendario, FecharPelaCaixaDevolveFalso)
{
    QDate d(2024, 6, 10);
    EXPECT_FALSE(abre(d, [](Cale &c) {
        tecla(c, Qt::Key_Right);
        c.close();
    }));
    EXPECT_EQ(d, QDate(2024, 6, 10));
}

TEST_F(Calendario, EnterSemMoverDevolveADataDada)
{
    QDate d(2024, 7, 14);
    EXPECT_TRUE(abre(d, [](Cale &c) { tecla(c, Qt::Key_Return); }, "Data Vencimento"));
    EXPECT_EQ(d, QDate(2024, 7, 14));
}

TEST_F(Calendario, TituloDadoValeSoNaquelaChamada)
{
    QDate d(2024, 7, 14);
    // The rejecting body is registered with sempre because the same window opens twice. The second
    // call, without a title, must bring back the default one.
    janelas.sempre("Cale", [](QDialog &c) { c.reject(); });
    Cale c;
    c.GetDate(d, "Data Vencimento");
    EXPECT_EQ(c.windowTitle(), "Data Vencimento");
    c.GetDate(d);
    EXPECT_EQ(c.windowTitle(), "Calendário");
}

TEST_F(Calendario, CliqueEscolheODiaECelulaVaziaNaoMudaNada)
{
    QDate d(2024, 3, 5);
    const bool aceito = abre(d, [](Cale &c) {
        // Column 2, row 2 is index 16; with five empty cells before the 1st, that is day 16 - 5 +
        // 1 = 12.
        mouse(c.picMonth, QEvent::MouseButtonPress, centro(c, 2, 2), Qt::RightButton);   // qualquer botão
        EXPECT_EQ(c.dataAtual(), QDate(2024, 3, 12));
        mouse(c.picMonth, QEvent::MouseButtonPress, centro(c, 0, 0));   // antes do dia 1
        mouse(c.picMonth, QEvent::MouseButtonPress, centro(c, 3, 5));   // depois do dia 31
        EXPECT_EQ(c.dataAtual(), QDate(2024, 3, 12));
        tecla(c, Qt::Key_Return);
    });
    EXPECT_TRUE(aceito);
    EXPECT_EQ(d, QDate(2024, 3, 12));
}

// Um duplo clique aceita: num dia, o dia escolhido pelo primeiro clique; numa célula
// vazia, a data que já estava escolhida.
TEST_F(Calendario, DuploCliqueAceitaODiaSobOPonteiroOuODeAntes)
{
    struct Caso {
        int coluna, linha;
        QDate esperada;
    };
    // Cell (6, 0) is day 6 - 5 + 1 = 2. Cell (0, 0) comes before the 1st, so the 20th chosen at
    // the start is accepted.
    for (const Caso &caso : {Caso{6, 0, QDate(2024, 3, 2)}, Caso{0, 0, QDate(2024, 3, 20)}}) {
        QDate d(2024, 3, 20);
        const bool aceito = abre(d, [&](Cale &c) {
            const QPointF p = centro(c, caso.coluna, caso.linha);
            // The order in which Qt delivers a double click: the second press arrives as
            // MouseButtonDblClick. The first press picks the day and the double click accepts it.
            mouse(c.picMonth, QEvent::MouseButtonPress, p);
            mouse(c.picMonth, QEvent::MouseButtonRelease, p);
            mouse(c.picMonth, QEvent::MouseButtonDblClick, p);
        });
        EXPECT_TRUE(aceito);
        EXPECT_EQ(d, caso.esperada);
    }
}

TEST_F(Calendario, SetasDoMesContamCadaCliqueDoDuploClique)
{
    QDate d(2024, 1, 31);
    abre(d, [](Cale &c) {
        const QPointF meio(5, 5);
        mouse(c.lblNext, QEvent::MouseButtonPress, meio);
        EXPECT_EQ(c.dataAtual(), QDate(2024, 2, 29));
        mouse(c.lblNext, QEvent::MouseButtonRelease, meio);
        // The arrow has to handle this event as a click too, or every second click of a fast
        // series would be lost. The result is 29 March, not 31: the day cut short in February is
        // not remembered.
        mouse(c.lblNext, QEvent::MouseButtonDblClick, meio);
        EXPECT_EQ(c.dataAtual(), QDate(2024, 3, 29));
        mouse(c.lblPrev, QEvent::MouseButtonPress, meio, Qt::RightButton);   // só o botão esquerdo
        EXPECT_EQ(c.dataAtual(), QDate(2024, 3, 29));
        mouse(c.lblPrev, QEvent::MouseButtonPress, meio);
        EXPECT_EQ(c.dataAtual(), QDate(2024, 2, 29));
        EXPECT_EQ(c.lblMonth->text(), "fevereiro 2024");
        c.reject();
    });
}

// O título dado ("Data Vencimento") cabe inteiro na barra, com o ícone e a caixa de fechar:
// a janela se alarga e o mês fica inteiro no meio dela.
TEST_F(Calendario, TituloLongoCabeNaBarraEOMesFicaInteiroNoMeio)
{
    QDate d(2024, 7, 14);
    abre(
        d,
        [](Cale &c) {
            QFont negrito = c.font();
            negrito.setBold(true);
            const QFontMetrics m(negrito);
            // Room for the title in bold plus three text heights for the icon and the close
            // button.
            EXPECT_GE(c.width(), m.horizontalAdvance(QStringLiteral("Data Vencimento")) + 3 * m.height());
            EXPECT_GE(c.height(), Twips(1695));
            const QRect mes(c.picMonth->mapTo(&c, QPoint(0, 0)), c.picMonth->size());
            EXPECT_TRUE(c.rect().contains(mes));
            // right() is the last pixel inside the rectangle, hence the extra 1 in the right
            // margin. The two margins may differ by up to 240 twips.
            EXPECT_LE(std::abs(mes.left() - (c.width() - mes.right() - 1)), Twips(240));
            c.reject();
        },
        QStringLiteral("Data Vencimento"));
}
