/*
 * Opens the PES search window over a small product table and drives it as a user would, with text,
 * synthetic keys and button clicks. The fixture inserts the products before it builds the window,
 * so the first load already shows them. Input goes to child widgets found by object name, and
 * results are read back from the grid's model, the focus and the dialog result. The last three
 * tests look at the file underneath: a second connection writing, the file removed, and a damaged
 * page.
 */
#include "fixture.h"
#include "produtos_teste.h"

#include "common/tela.h"
#include "sale/pes.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>

namespace {
// Delivers a key press without a release. sendEvent runs the handler at once; processEvents then
// runs what it left queued, so the caller can assert straight away.
void Tecla(QWidget *w, int k, const QString &texto = {})
{
    QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &ev);
    QApplication::processEvents();
}
}

class JanelaPesquisa : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Three descriptions start with "p" in mixed case and accents, two codes contain 789,
        // product 3 has no price and product 4 a null description; the expected lists below rest
        // on this mix.
        InsereProduto(QStringLiteral("0000000000001"), QStringLiteral("7891"), QStringLiteral("PÃO FRANCÊS"), Reais(100));
        InsereProduto(QStringLiteral("0000000000002"), QStringLiteral("555"), QStringLiteral("PAO DOCE"), Reais(200));
        InsereProduto(QStringLiteral("0000000000003"), QStringLiteral("1789"), QStringLiteral("pão de queijo"));
        InsereProduto(QStringLiteral("0000000000004"), QStringLiteral("44"), QVariant());
        janela = std::make_unique<PES>();
        janela->show();
        // hasFocus is true only inside the active window, so the focus checks need this.
        janela->activateWindow();
        QApplication::processEvents();
        NOME = janela->findChild<QLineEdit *>(QStringLiteral("NOME"));
        Text3 = janela->findChild<QLineEdit *>(QStringLiteral("Text3"));
        lista = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // A fatal failure in SetUp skips the test body, so no test dereferences a null widget.
        ASSERT_TRUE(NOME && Text3 && lista);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the window goes before the base fixture, and its child pointers
        // are dead from here on.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    // Keeps the model's row order, so comparing with a list checks sorting as well as content.
    QStringList coluna(int c) const
    {
        QStringList l;
        for (int r = 0; r < lista->model()->rowCount(); ++r)
            l << lista->model()->index(r, c).data().toString();
        return l;
    }

    std::unique_ptr<PES> janela;
    // The three widgets belong to the window; these pointers own nothing.
    QLineEdit *NOME = nullptr;
    QLineEdit *Text3 = nullptr;
    QTableView *lista = nullptr;
};

TEST_F(JanelaPesquisa, AbreComTudoEFiltraACadaTecla)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Pesquisa"));
    EXPECT_TRUE(NOME->hasFocus());
    EXPECT_EQ(lista->model()->rowCount(), 4);
    EXPECT_EQ(lista->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor                "));
    NOME->setText(QStringLiteral("p"));
    // O acento só desempata: "pão de" vem antes de "PAO DOCE", como num dicionário.
    EXPECT_EQ(coluna(0), QStringList({QStringLiteral("pão de queijo"), QStringLiteral("PAO DOCE"),
                                      QStringLiteral("PÃO FRANCÊS")}));
    // Case is ignored but the accent counts when matching, so "PAO DOCE" drops out.
    NOME->setText(QStringLiteral("pã"));
    EXPECT_EQ(coluna(0), QStringList({QStringLiteral("pão de queijo"), QStringLiteral("PÃO FRANCÊS")}));
    // Product 3 has no price and shows empty text; Reais(100) is 100 cents, hence "R$ 1,00".
    EXPECT_EQ(coluna(4), QStringList({QString(), QStringLiteral("R$ 1,00")}));
    NOME->setText(QString());
    EXPECT_EQ(lista->model()->rowCount(), 3);   // a descrição sem valor só volta com "Ver todos"
    janela->findChild<QPushButton *>(QStringLiteral("Command7"))->click();
    EXPECT_EQ(lista->model()->rowCount(), 4);
}

TEST_F(JanelaPesquisa, BuscaPeloCodigoAoSairDaCaixa)
{
    Text3->setFocus();
    QApplication::processEvents();
    Text3->setText(QStringLiteral("789"));
    Tecla(Text3, Qt::Key_Return);
    // File order, product 1 then 3; sorting by description would put 1789 first.
    EXPECT_EQ(coluna(3), QStringList({QStringLiteral("7891"), QStringLiteral("1789")}));
    EXPECT_EQ(QApplication::focusWidget(), janela->findChild<QPushButton *>(QStringLiteral("Command1")));

    Text3->setFocus();
    QApplication::processEvents();
    // "0000" occurs in each 13-digit internal code but in no sale code, so zero rows show which
    // column is searched. The text stays selected, ready to be typed over.
    Text3->setText(QStringLiteral("0000"));
    Tecla(Text3, Qt::Key_Return);
    EXPECT_EQ(lista->model()->rowCount(), 0);
    EXPECT_TRUE(Text3->hasFocus());
    EXPECT_EQ(Text3->selectedText(), QStringLiteral("0000"));

    // Caixa vazia: a lista fica como está.
    janela->findChild<QPushButton *>(QStringLiteral("Command7"))->click();
    Text3->setText(QString());
    Tecla(Text3, Qt::Key_Return);
    EXPECT_EQ(lista->model()->rowCount(), 4);
}

TEST_F(JanelaPesquisa, EscolhaPeloDuploCliqueOuEnterNaLista)
{
    NOME->setText(QStringLiteral("pão"));
    Tecla(NOME, Qt::Key_Return);
    ASSERT_TRUE(lista->hasFocus());
    // "pão" leaves two rows, "pão de queijo" and "PÃO FRANCÊS"; one step down from row 0 reaches
    // product 1.
    Tecla(lista, Qt::Key_Down);
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(janela->escolhido(), QStringLiteral("0000000000001"));
}

TEST_F(JanelaPesquisa, LetraDigitadaNaListaNaoProcura)
{
    InsereProduto(QStringLiteral("0000000000005"), QStringLiteral("66"), QStringLiteral("BOLO"), Reais(300));
    // QLineEdit signals a change only when the text differs. Passing through "b" makes the empty
    // filter run again and bring in BOLO, inserted after the window opened.
    NOME->setText(QStringLiteral("b"));
    NOME->setText(QString());
    Tecla(NOME, Qt::Key_Return);
    ASSERT_TRUE(lista->hasFocus());
    ASSERT_EQ(lista->currentIndex().row(), 0);
    // BOLO is row 0 and the next row starts with "p", so the view's usual keyboard search would
    // move the selection and Return would pick another product.
    Tecla(lista, Qt::Key_P, QStringLiteral("p"));
    EXPECT_EQ(lista->currentIndex().row(), 0);
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(janela->escolhido(), QStringLiteral("0000000000005"));
}

TEST_F(JanelaPesquisa, ListaVaziaNaoEscolheNada)
{
    NOME->setText(QStringLiteral("zzz"));
    Tecla(NOME, Qt::Key_Return);
    Tecla(lista, Qt::Key_Return);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->escolhido(), QString());
}

TEST_F(JanelaPesquisa, AbertaNaoImpedeGravarNosProdutos)
{
    NOME->setText(QStringLiteral("p"));
    // The window stays open with its list loaded; a read it left unfinished could block this
    // update or its commit.
    Banco outra = AbreArquivo(Arquivo::Esto);
    Transacao t(outra);
    ASSERT_TRUE(t.iniciada());
    ASSERT_TRUE(outra.executa(QStringLiteral("UPDATE esto SET A35 = 0")));
    EXPECT_TRUE(t.confirma()) << outra.erro().toStdString();
}

TEST_F(JanelaPesquisa, ArquivoDeProdutosQueFaltaENomeadoACadaBusca)
{
    const QString arquivo = caminho(QString::fromLatin1(Arquivo::Esto));
    ASSERT_TRUE(QFile::remove(arquivo));
    const struct {
        const char *busca;
        std::function<void()> faz;
    } casos[] = {
        {"código",
         [&] {
             Text3->setFocus();
             QApplication::processEvents();
             Text3->setText(QStringLiteral("789"));
             Tecla(Text3, Qt::Key_Return);
         }},
        {"ver todos", [&] { janela->findChild<QPushButton *>(QStringLiteral("Command7"))->click(); }},
        {"descrição", [&] { NOME->setText(QStringLiteral("p")); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.busca);
        // Cleared per case, so the comparison below demands exactly one message for each search.
        caixas.caixas.clear();
        c.faz();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb")});
        EXPECT_EQ(lista->model()->rowCount(), 0);
        EXPECT_FALSE(Ampulheta::ligada());
    }
    // Opening a missing database can create an empty one; the failed searches must not leave such
    // a file behind.
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Uma página zerada no meio da tabela de produtos: "Ver todos" nomeia esto.mdb e a lista não
// mostra linhas em branco, nem no fim.
TEST_F(JanelaPesquisa, PaginaZeradaNomeadaSemLinhasEmBranco)
{
    // Ids start at 100 to stay clear of the fixture's 1 to 4. Each row has a code, so an empty
    // text in column 3 can only be a blank line.
    insereLinhas(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A8) VALUES (?, ?, ?)"), 3000, [](int i) {
        return QVariantList{CodigoNaLargura(100 + i, 13), QString::number(i), QStringLiteral("BOLO %1").arg(i)};
    });
    zeraPagina(Arquivo::Esto, QStringLiteral("esto"));
    caixas.caixas.clear();
    janela->findChild<QPushButton *>(QStringLiteral("Command7"))->click();
    // Going to the end makes the view ask for the last rows too; that must not bring a second
    // message.
    lista->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: esto.mdb")});
    EXPECT_FALSE(coluna(3).contains(QString()));
}
