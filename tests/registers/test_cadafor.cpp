/*
 * Drives the suppliers' window as a user would, with keys, focus moves and clicks, and checks the
 * screen, the message boxes and the rows read back from the supplier file. Leaving the name field
 * is what searches: a known name fills the window and its code, an unknown one empties them. Alter
 * and delete then work on what that search found. Tests that need existing suppliers save them
 * before opening the window, because the name list is filled on opening.
 */
#include "fixture.h"

#include "apoio_registros.h"
#include "registers/cadafor.h"
#include "registers/fornecedores.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

class CadaforTeste : public ProgramaTeste {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base class tears down; left to the member's own
        // destructor, it would go only after that.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    Cadafor &abre()
    {
        janela = std::make_unique<Cadafor>();
        MostraAtiva(*janela);
        return *janela;
    }
    QLineEdit *caixa(const char *nome) const { return janela->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    QComboBox *nome() const { return janela->findChild<QComboBox *>(QStringLiteral("A1")); }
    void clica(const char *n)
    {
        QPushButton *b = janela->findChild<QPushButton *>(QString::fromLatin1(n));
        // click() alone does not move the focus, so the field being edited would not be left and
        // its exit handling would not run before the button's action.
        b->setFocus(Qt::MouseFocusReason);
        b->click();
        QApplication::processEvents();
    }
    static void GravaMoinho()
    {
        Ficha f = FichaCom(QStringLiteral("MOINHO SUL"), QStringLiteral("000001"));
        f.insert(QStringLiteral("A6"), QStringLiteral("10/01/2024"));
        f.insert(QStringLiteral("A8"), QStringLiteral("DISTRITO INDUSTRIAL"));
        f.insert(QStringLiteral("A9"), QStringLiteral("CAMPINAS"));
        // Plain digits, as the row keeps them; the window shows the same value as
        // 12345678/9012-30.
        f.insert(QStringLiteral("A14"), QStringLiteral("12345678901230"));
        f.insert(QStringLiteral("A24"), QStringLiteral("PEDRO"));
        ASSERT_TRUE(GravaFornecedor(f).feito());
    }

    std::unique_ptr<Cadafor> janela;
};

}

TEST_F(CadaforTeste, AbreVazioComCodigoProposto)
{
    Cadafor &j = abre();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Cadastro - Fornecedores"));
    // With no supplier on file the first code is proposed; once 000001 is taken it becomes 000002.
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(nome()->count(), 0);
    EXPECT_EQ(caixa("A6")->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A1"));
    QStringList menu;
    for (QAction *a : j.findChild<QMenuBar *>()->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Grava", "Limpa", "Altera", "Apaga", "Volta"}));
}

TEST_F(CadaforTeste, EscNaoFazNada)
{
    abre();
    // Esc neither hides this window nor asks the program to end, unlike in the clients' window.
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(encerramentos.isEmpty());
}

TEST_F(CadaforTeste, GravaLimpaAJanelaEPoeONomeNaLista)
{
    abre();
    Foca(nome());
    Digita(QStringLiteral("LATICÍNIOS"));
    Enter();
    // Enter has moved on to the date A6, where the eight digits replace the proposed date:
    // 01022024 is saved as 01/02/2024.
    Digita(QStringLiteral("01022024"));
    clica("Command16");
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação Realizada com sucesso.")});
    EXPECT_EQ(nome()->currentText(), QString());
    EXPECT_EQ(nome()->count(), 1);
    EXPECT_EQ(nome()->itemText(0), QStringLiteral("LATICÍNIOS"));
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000002"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A1"));
    EXPECT_EQ(FornecedorPorNome(QStringLiteral("LATICÍNIOS"))->value(QStringLiteral("A6")), QStringLiteral("01/02/2024"));
}

TEST_F(CadaforTeste, SairDoNomeCarregaOFornecedor)
{
    GravaMoinho();
    abre();
    Foca(nome());
    Digita(QStringLiteral("moinho sul"));
    Enter();
    EXPECT_EQ(nome()->currentText(), QStringLiteral("MOINHO SUL"));
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(caixa("A9")->text(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(caixa("A8")->text(), QStringLiteral("DISTRITO INDUSTRIAL"));
    EXPECT_EQ(caixa("A14")->text(), QStringLiteral("12345678/9012-30"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A6"));

    // "Altera" logo depois da busca deixa a linha como estava.
    clica("Command27");
    const auto lido = FornecedorPorNome(QStringLiteral("MOINHO SUL"));
    ASSERT_TRUE(lido.achou());
    EXPECT_EQ(lido->value(QStringLiteral("A24")), QStringLiteral("PEDRO"));
    // The mask is dropped again on the way to the file: 12345678/9012-30 goes back as 14 plain
    // digits.
    EXPECT_EQ(lido->value(QStringLiteral("A14")), QStringLiteral("12345678901230"));
    EXPECT_EQ(lido->value(QStringLiteral("A6")), QStringLiteral("10/01/2024"));
    EXPECT_EQ(nome()->currentText(), QStringLiteral("MOINHO SUL")) << "o fornecedor fica na tela";
}

TEST_F(CadaforTeste, NomeDesconhecidoLimpaOCodigoEAlteraNaoRenomeia)
{
    GravaMoinho();
    abre();
    // Text set without keys still counts: moving the focus to A7 leaves the name and runs the
    // search.
    nome()->setEditText(QStringLiteral("MOINHO SUL"));
    Foca(caixa("A7"));
    ASSERT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    Foca(nome());
    nome()->setEditText(QStringLiteral("MOINHO NORTE"));
    Tab();
    // The code is emptied, not kept at 000001; otherwise Altera could write the new name over
    // MOINHO SUL.
    EXPECT_EQ(caixa("Codigo")->text(), QString());
    // Um fornecedor novo: só o nome digitado fica.
    EXPECT_EQ(nome()->currentText(), QStringLiteral("MOINHO NORTE"));
    for (const char *campo : {"A8", "A9", "A24"})
        EXPECT_EQ(caixa(campo)->text(), QString()) << campo;
    EXPECT_EQ(Digitos(caixa("A14")), QString());
    clica("Command27");
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Este Cliente ainda não foi incluido."));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verfique"));
    EXPECT_TRUE(FornecedorPorNome(QStringLiteral("MOINHO SUL")).achou());
    EXPECT_TRUE(FornecedorPorNome(QStringLiteral("MOINHO NORTE")).nenhum());
}

TEST_F(CadaforTeste, CNPJAoSair)
{
    abre();
    QLineEdit *cnpj = caixa("A14");
    cnpj->clear();
    Foca(cnpj);
    // Thirteen digits are incomplete: the box is emptied, and Tab still goes on to A16.
    Digita(QStringLiteral("1234567890123"));
    Tab();
    EXPECT_EQ(Digitos(cnpj), QString());
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A16"));
    Foca(cnpj);
    // Complete but with a wrong check digit: 123456789012 gives 3 and 0, so the ending must be 30,
    // not 31. The box is emptied and the focus stays there.
    Digita(QStringLiteral("12345678901231"));
    Tab();
    EXPECT_EQ(Digitos(cnpj), QString());
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A14"));
    Tab();
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A16")) << "a caixa vazia sempre deixa sair";
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(CadaforTeste, ApagarOMaiorCodigoOPropoeDeNovo)
{
    GravaMoinho();
    ASSERT_TRUE(GravaFornecedor(FichaCom(QStringLiteral("OVOS"), QStringLiteral("000002"))).feito());
    abre();
    ASSERT_EQ(caixa("Codigo")->text(), QStringLiteral("000003"));
    // Just the proposed code 000003 is on screen and nothing was searched, so there is nothing to
    // delete.
    clica("Command11");
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Realize a busca para apagar.")});

    nome()->setEditText(QStringLiteral("OVOS"));
    Foca(caixa("A7"));
    // The answer has to be in place before the click, because the question comes up inside it.
    caixas.responderSim();
    clica("Command11");
    // The refusal above, the question and the success message.
    ASSERT_EQ(caixas.caixas.size(), 3);
    EXPECT_EQ(caixas.caixas[1].texto, QStringLiteral("Deseja apagar este cliente?"));
    EXPECT_EQ(caixas.caixas[1].icone, Mensagens::Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[2].texto, QStringLiteral("Operação Realizada com sucesso."));
    // The proposal follows the highest code left: with 000002 gone and 000001 kept, 000002 is free
    // again.
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000002"));
    EXPECT_EQ(nome()->count(), 1);
}

// O arquivo que falta ao limpar (e ao abrir) é nomeado: a lista de nomes vazia não passa
// por "nenhum fornecedor", e o arquivo não é criado de novo.
TEST_F(CadaforTeste, ArquivoQueFaltaAoLimparENomeado)
{
    GravaMoinho();
    abre();
    ASSERT_EQ(nome()->count(), 1);
    const QString arquivo = QString::fromLatin1(Arquivo::Cadafor);
    ASSERT_TRUE(QFile::rename(caminho(arquivo), caminho(arquivo + QStringLiteral(".guardado"))));
    caixas.caixas.clear();
    clica("Command4");
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + arquivo});
    EXPECT_FALSE(QFile::exists(caminho(arquivo)));

    // Emptied so that the list holds just what the opening below reports.
    caixas.caixas.clear();
    janela.reset();
    abre();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + arquivo});
}

// O fornecedor carregado pelo nome mostra o começo do endereço e do bairro compridos.
TEST_F(CadaforTeste, FornecedorCarregadoMostraOComecoDosTextosCompridos)
{
    Ficha f = FichaCom(QStringLiteral("MOINHO SUL"), QStringLiteral("000001"));
    f.insert(QStringLiteral("A7"), QStringLiteral("RODOVIA GOVERNADOR DOUTOR ADHEMAR PEREIRA DE BARROS KM 127"));
    f.insert(QStringLiteral("A8"), QStringLiteral("DISTRITO INDUSTRIAL DOUTOR JOSÉ ANTÔNIO DE ALMEIDA PRADO"));
    ASSERT_TRUE(GravaFornecedor(f).feito());
    abre();
    Foca(nome());
    Digita(QStringLiteral("moinho sul"));
    Enter();
    ASSERT_EQ(caixa("A7")->text(), f.value(QStringLiteral("A7")));
    for (const char *n : {"A7", "A8"}) {
        QLineEdit *c = caixa(n);
        // Only a text wider than the box can tell its start from its end; a short one would show
        // whole wherever the cursor was.
        ASSERT_GT(c->fontMetrics().horizontalAdvance(c->text()), c->width()) << n << ": o texto cabe, nada a provar";
        EXPECT_EQ(c->cursorPosition(), 0) << n;
    }
}
