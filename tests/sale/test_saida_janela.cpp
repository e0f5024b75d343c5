/*
 * Leaves the program through the sale window, by the menu or by closing it, and checks that the
 * exit is counted once and the program ended once. The fixture records message boxes, opened
 * dialogs and endings instead of leaving them to a user. Handlers registered with aoAbrir answer
 * the reminder dialog, so they must be set before the exit starts. The counter and the date are
 * then read back from the backup file.
 */
#include "janela_venda_teste.h"

#include "sale/avisabac.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>

namespace {
// Leaves the counter alone, so a later Conta() of 1 means exactly one exit.
void PoeLembrete(const QDate &data)
{
    Banco b = AbreArquivo(Arquivo::Backup);
    ASSERT_TRUE(b.executa(QStringLiteral("UPDATE a1 SET data = ?"), {DataParaBanco(data)}));
}

// A missing value and a null one both read as 0.
int Conta()
{
    Banco b = AbreArquivo(Arquivo::Backup);
    return b.valor(QStringLiteral("SELECT conta FROM a1")).value_or(QVariant()).toInt();
}

QDate DataLembrete()
{
    Banco b = AbreArquivo(Arquivo::Backup);
    return DataDoBanco(b.valor(QStringLiteral("SELECT data FROM a1")).value_or(QVariant()));
}
}

class SaidaDoPrograma : public JanelaVenda {
protected:
    void saiPeloMenu()
    {
        const auto acoes = janela->menuBar()->actions();
        // The exact text guards against triggering another entry if the menu's order changes. A
        // failed ASSERT returns from this helper only, not from the test.
        ASSERT_EQ(acoes.last()->text(), QStringLiteral("|  &Saída   |"));
        acoes.last()->trigger();
        QApplication::processEvents();
    }
};

TEST_F(SaidaDoPrograma, MenuContaUmaVezMesmoComOFecharDepois)
{
    InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("11"), QStringLiteral("UM"), Reais(100));
    abre();
    // An item is on the sale when the user leaves, and the exit still asks nothing.
    lanca(QStringLiteral("11"));
    saiPeloMenu();
    EXPECT_EQ(Conta(), 1);
    EXPECT_EQ(encerramentos.size(), 1);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    // Closing the window after the menu exit goes down the second way out; neither the counter nor
    // the ending may repeat.
    janela->close();
    EXPECT_EQ(Conta(), 1);
    EXPECT_EQ(encerramentos.size(), 1);
}

TEST_F(SaidaDoPrograma, FecharAJanelaContaUmaVez)
{
    abre();
    janela->close();
    EXPECT_EQ(Conta(), 1);
    EXPECT_EQ(encerramentos.size(), 1);
    EXPECT_TRUE(janelas.abertas.isEmpty());   // o lembrete é para daqui a 7 dias
}

TEST_F(SaidaDoPrograma, LembreteComVoltaNaoGravaEEncerra)
{
    PoeLembrete(agora.date());
    abre();
    janelas.aoAbrir(QStringLiteral("avisabac"), [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lembrete de backup"));
        // The click happens while the dialog is open inside the exit, and lets the exit go on.
        d.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    });
    saiPeloMenu();
    EXPECT_EQ(janelas.abertas, QStringList({QStringLiteral("avisabac")}));
    // Going back leaves the date due, so the reminder is still pending, yet this exit is counted.
    EXPECT_EQ(DataLembrete(), agora.date());
    EXPECT_EQ(Conta(), 1);
    EXPECT_EQ(encerramentos.size(), 1);
}

TEST_F(SaidaDoPrograma, LembreteGravadoEncerraSemContarDeNovo)
{
    // A reminder a month overdue: the new date must be counted from today, not from this one.
    PoeLembrete(agora.date().addMonths(-1));
    abre();
    janelas.aoAbrir(QStringLiteral("avisabac"), [](QDialog &d) {
        auto *dias = d.findChild<QComboBox *>(QStringLiteral("a1"));
        ASSERT_EQ(dias->count(), 9);
        EXPECT_EQ(dias->currentText(), QStringLiteral("01"));
        EXPECT_EQ(dias->itemText(8), QStringLiteral("120"));
        dias->setCurrentText(QStringLiteral("10"));
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    janela->close();
    EXPECT_EQ(caixas.textos(), QStringList({QStringLiteral("Lembrete gravado com  sucesso.")}));
    // Ten days after the fixture's fifth of March.
    EXPECT_EQ(DataLembrete(), QDate(2024, 3, 15));
    EXPECT_EQ(Conta(), 1);
    EXPECT_EQ(encerramentos.size(), 1);
}

TEST_F(SaidaDoPrograma, SemDataDeLembreteNuncaMostra)
{
    PoeLembrete(QDate());
    abre();
    saiPeloMenu();
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(encerramentos.size(), 1);
}

TEST_F(SaidaDoPrograma, SemArquivoDeLembreteOProgramaAindaEncerra)
{
    {
        // The inner block closes the connection before the window opens. With the table gone the
        // exit cannot be counted, and the program must end all the same.
        Banco b = AbreArquivo(Arquivo::Backup);
        ASSERT_TRUE(b.executa(QStringLiteral("DROP TABLE a1")));
    }
    abre();
    saiPeloMenu();
    EXPECT_EQ(encerramentos.size(), 1);
}
