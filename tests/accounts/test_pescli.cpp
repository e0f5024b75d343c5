/*
 * Drives the PESCLI name search from the CONCLIE window that opens it, and checks what each way of
 * leaving the dialog puts in the name field D9. The fixture seeds four names in Cada and sets D9
 * to a known text. comSeletor queues a callback for the dialog and then clicks the opening button,
 * so the callback runs while the dialog is up and checks on D9 belong after comSeletor returns.
 */
#include "../admin/teclas.h"
#include "contas_teste.h"
#include "fixture.h"

#include "accounts/conclie.h"
#include "accounts/pescli.h"
#include "common/tela.h"

namespace {

QStringList Nomes(const QListWidget *l)
{
    QStringList n;
    for (int i = 0; i < l->count(); ++i)
        n << l->item(i)->text();
    return n;
}

class Seletor : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Banco c = AbreArquivo(Arquivo::Cada);
        // The names give a match at the end in mixed case, a match at the start in capitals, an
        // empty name and one without a match, so a search for joana should return two rows of the
        // four.
        ASSERT_TRUE(c.executa(QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES ('1', 'Maria Joana'), "
                                             "('2', 'JOANA DARC'), ('3', ''), ('4', 'Pedro')")));
        conclie = std::make_unique<CONCLIE>();
        conclie->show();
        conclie->activateWindow();
        QApplication::processEvents();
        // A known old text lets the tests tell a name that was left alone from one replaced by an
        // empty string.
        conclie->D9->setText(QStringLiteral("Antigo"));
    }
    // "&Busca" abre o seletor; o corpo age sobre ele.
    void comSeletor(const std::function<void(PESCLI &)> &corpo)
    {
        // The callback has to be queued before the click. It holds corpo by reference, which works
        // because the click returns after the dialog has closed.
        janelas.aoAbrir("PESCLI", [&](QDialog &d) {
            auto &p = static_cast<PESCLI &>(d);
            p.activateWindow();
            QApplication::processEvents();
            corpo(p);
            QApplication::processEvents();
        });
        conclie->SSCommand1->click();
    }
    void procura(PESCLI &p, const QString &texto)
    {
        Foca(p.NOME);
        p.NOME->setText(texto);
        // The search is started by a real Return key, so the key handling and the move of focus to
        // the list are exercised too.
        Tecla(p.NOME, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
    }
    std::unique_ptr<CONCLIE> conclie;
};

}

TEST_F(Seletor, AberturaNoLugarDesenhadoComFocoNoNome)
{
    comSeletor([](PESCLI &p) {
        EXPECT_EQ(p.windowTitle(), "Pesquisa");
        EXPECT_EQ(p.pos(), QPoint(Twips(6735), Twips(3825)));
        EXPECT_FALSE(Ampulheta::ligada());
        EXPECT_TRUE(p.NOME->hasFocus());
        EXPECT_EQ(CorParaVB(p.NOME->palette().color(QPalette::Base)), 0x00C0FFFFu);
        p.reject();
    });
}

TEST_F(Seletor, EnterNoNomeProcuraEVaiParaALista)
{
    comSeletor([this](PESCLI &p) {
        // Padded lower-case text still finds both names, in the middle of a name as well as at its
        // start. JOANA DARC comes first although it was inserted second.
        procura(p, QStringLiteral("  joana "));
        EXPECT_EQ(Nomes(p.RESU), QStringList({"JOANA DARC", "Maria Joana"}));
        EXPECT_TRUE(p.RESU->hasFocus());
        // The list has focus but no selected row, which is why the first Down lands on row 0
        // instead of row 1.
        EXPECT_TRUE(p.RESU->selectedItems().isEmpty());
        EXPECT_EQ(CorParaVB(p.NOME->palette().color(QPalette::Base)), 0x00C0FFFFu) << "o amarelo fica";
        Tecla(p.RESU, Qt::Key_Down);
        ASSERT_EQ(p.RESU->selectedItems().size(), 1);
        EXPECT_EQ(p.RESU->selectedItems().first()->text(), "JOANA DARC") << "a primeira seta dá o primeiro nome";
        procura(p, QStringLiteral("xyz"));
        EXPECT_EQ(p.RESU->count(), 0);
        p.reject();
    });
    EXPECT_TRUE(caixas.caixas.isEmpty()) << "nada achado não avisa";
}

TEST_F(Seletor, DuploCliqueDevolveONomeAoExtratoComFocoNoNome)
{
    comSeletor([this](PESCLI &p) {
        procura(p, QStringLiteral("joana"));
        p.RESU->setCurrentRow(1);
        emit p.RESU->itemDoubleClicked(p.RESU->item(1));
    });
    EXPECT_EQ(conclie->D9->text(), "Maria Joana");
    EXPECT_EQ(conclie->focusWidget(), conclie->D9);
    EXPECT_EQ(conclie->Grid1->rowCount(), 1) << "a lista espera o nome ser deixado";
}

TEST_F(Seletor, TeclaQueDigitaNaListaEscolheASelecaoAtual)
{
    const QList<QPair<int, QString>> teclas = {
        {Qt::Key_A, QStringLiteral("a")}, {Qt::Key_Space, QStringLiteral(" ")}, {Qt::Key_Backspace, QString()},
        {Qt::Key_Escape, QString()}, {Qt::Key_5, QStringLiteral("5")},
    };
    for (const auto &[tecla, texto] : teclas) {
        // Put back on every pass, or the Pedro left by the previous key would satisfy the check by
        // itself.
        conclie->D9->setText(QStringLiteral("Antigo"));
        comSeletor([&, this](PESCLI &p) {
            procura(p, QStringLiteral("Pedro"));
            Tecla(p.RESU, Qt::Key_Down);
            EXPECT_TRUE(p.isVisible()) << "setas só movem a seleção";
            p.RESU->setCurrentRow(0);
            Tecla(p.RESU, tecla, texto);
        });
        EXPECT_EQ(conclie->D9->text(), "Pedro") << tecla;
    }
}

TEST_F(Seletor, EnterLogoDepoisDaBuscaDevolveNomeVazio)
{
    comSeletor([this](PESCLI &p) {
        procura(p, QStringLiteral("joana"));
        // No row is selected right after a search, so Return hands back an empty name, and that
        // replaces Antigo.
        Tecla(p.RESU, Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_EQ(conclie->D9->text(), "");
}

TEST_F(Seletor, CliqueEmVoltaGuardaONomeTabEmVoltaOEsvazia)
{
    comSeletor([](PESCLI &p) {
        Foca(p.Command1);
        p.Command1->click();
    });
    EXPECT_EQ(conclie->D9->text(), "Antigo");
    comSeletor([](PESCLI &p) {
        // Same button, different exit: the click keeps Antigo, while Tab on the focused button
        // empties D9.
        Foca(p.Command1);
        Tecla(p.Command1, Qt::Key_Tab);
    });
    EXPECT_EQ(conclie->D9->text(), "");
}

TEST_F(Seletor, NomeEscolhidoListaQuandoONomeEDeixado)
{
    // Reais takes cents: 300 is shown as 3,00 in D12 below.
    PoeConta("000001", Receber, QDate(2024, 3, 5), Reais(300), Aberta, QStringLiteral("Maria Joana"));
    comSeletor([this](PESCLI &p) {
        procura(p, QStringLiteral("maria"));
        p.RESU->setCurrentRow(0);
        emit p.RESU->itemDoubleClicked(p.RESU->item(0));
    });
    conclie->activateWindow();
    Foca(conclie->D9);
    // Moving focus off D9 is what fills the grid; choosing the name in the dialog does not.
    Foca(conclie->SSCommand2);
    ASSERT_EQ(conclie->Grid1->rowCount(), 1);
    EXPECT_EQ(Celula(conclie->Grid1, 0, 4), "000001");
    EXPECT_EQ(conclie->D12->text(), "3,00");
}
