/*
 * Exercises the clients' window: search by telephone or by the name button, save, alter, delete,
 * print, and the hand-over of a client to the current sale. Tests fill fields by keys or by
 * setting text, then set off the action with a button, a menu item, a key or a focus change.
 * Results are read from the screen, the recorded boxes and dialogs, and the client file. The
 * window is given the fixture's VendaAtual, whose delivery texts change on the hand-over. The
 * origin chosen on opening decides whether a stored password is asked for before writing or
 * printing.
 */
#include "fixture.h"

#include "apoio_registros.h"
#include "platform/segredo.h"
#include "registers/cadastro.h"
#include "registers/clientes.h"
#include "registers/impe.h"
#include "sale/vendaatual.h"

#include <QFile>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class CadastroTeste : public ProgramaTeste {
protected:
    void TearDown() override
    {
        // Destroyed here, while the base fixture is still set up and venda, whose address the
        // window was given, is still alive.
        janela.reset();
        ProgramaTeste::TearDown();
    }

    // The default origin asks for no password; tests of the password must pass
    // OrigemCadastro::Venda or go through AbreClientesDaVenda.
    Cadastro &abre(OrigemCadastro origem = OrigemCadastro::Retaguarda)
    {
        janela = std::make_unique<Cadastro>(&venda, origem);
        MostraAtiva(*janela);
        return *janela;
    }
    QLineEdit *caixa(const char *nome) const { return janela->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    QComboBox *nome() const { return janela->findChild<QComboBox *>(QStringLiteral("A1")); }
    QPushButton *botao(const char *n) const { return janela->findChild<QPushButton *>(QString::fromLatin1(n)); }
    QString saldo() const { return janela->findChild<QLabel *>(QStringLiteral("A31"))->text(); }
    void clica(const char *n)
    {
        QPushButton *b = botao(n);
        b->setFocus(Qt::MouseFocusReason);   // o botão de figura toma o foco antes de agir
        b->click();
        QApplication::processEvents();
    }
    void digitaEm(QWidget *campo, const QString &texto)
    {
        Foca(campo);
        Digita(texto);
    }

    static void GravaJoao()
    {
        // One client with the values the tests look for later: the CPF as plain digits, the limit
        // as plain 250, and A17 set to 1, a mark that the window does not show.
        Ficha f = FichaCom(QStringLiteral("JOÃO"), QStringLiteral("000001"));
        f.insert(QStringLiteral("A7"), QStringLiteral("RUA DAS FLORES, 10"));
        f.insert(QStringLiteral("A8"), QStringLiteral("CENTRO"));
        f.insert(QStringLiteral("A9"), QStringLiteral("SANTOS"));
        f.insert(QStringLiteral("A12"), QStringLiteral("3222-1000"));
        f.insert(QStringLiteral("A15"), QStringLiteral("00000000191"));
        f.insert(QStringLiteral("A5"), QStringLiteral("250"));
        f.insert(QStringLiteral("A30"), QStringLiteral("PORTÃO AZUL"));
        f.insert(QStringLiteral("A17"), QStringLiteral("1"));
        ASSERT_TRUE(GravaCliente(f).feito());
    }
    // Replaces the password on the row with CODIGO 1. It is upper-cased before hashing, so
    // Segredo1 is accepted when typed as segredo1.
    static void PoeSenhaDeClientes(const QString &senha)
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE CDSEN SET A2 = ? WHERE CODIGO = ?"),
                              {HashSegredo(senha.toUpper()), QStringLiteral("1")}));
    }
    // Sets up the answer for an opening of the password dialog, so it must be called before the
    // click that opens it. With volta the dialog is also given up after the password is tried, for
    // a password that will be refused.
    void digitaSenha(const QString &senha, bool volta = false)
    {
        janelas.aoAbrir(QStringLiteral("SenhaArea"), [senha, volta](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(senha);
            d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            if (volta)
                d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
    }

    VendaAtual venda;
    std::unique_ptr<Cadastro> janela;
};

}

TEST_F(CadastroTeste, AbreVazioComOProximoCodigoEHoje)
{
    GravaJoao();
    Cadastro &j = abre();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Cadastro - Clientes"));
    // JOÃO holds 000001, so the next code is proposed; it sits in a hidden box, from which the
    // tests still read it.
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000002"));
    EXPECT_FALSE(caixa("Codigo")->isVisible());
    EXPECT_EQ(caixa("A6")->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(caixa("A4")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(caixa("A5")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(saldo(), QStringLiteral("0,00"));
    EXPECT_EQ(nome()->currentText(), QString());
    EXPECT_EQ(nome()->count(), 1);
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A12"));
    QStringList menu;
    for (QAction *a : j.findChild<QMenuBar *>()->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Grava  ", "Limpa  ", "Altera   ", "Apaga", "Relatórios", "Volta"}));
    EXPECT_EQ(botao("Command1")->text(), QStringLiteral("F1> MANDAR P/ ENTREGA"));
    EXPECT_EQ(botao("Command2")->text(), QStringLiteral("< BUSCA"));
}

TEST_F(CadastroTeste, TelefoneConhecidoComEnterPreencheOClienteEVaiAoNome)
{
    GravaJoao();
    abre();
    // The telephone is the search key here: Enter in A12 loads the client and moves to the name.
    // The plain values of the row come back formatted, 250 as 250,00 and 00000000191 as
    // 000.000.001-91.
    digitaEm(caixa("A12"), QStringLiteral("3222-1000"));
    Enter();
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A1"));
    EXPECT_EQ(nome()->currentText(), QStringLiteral("JOÃO"));
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(caixa("A9")->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(caixa("A15")->text(), QStringLiteral("000.000.001-91"));
    EXPECT_EQ(caixa("A5")->text(), QStringLiteral("250,00"));
    EXPECT_EQ(janela->findChild<QPlainTextEdit *>(QStringLiteral("A30"))->toPlainText(), QStringLiteral("PORTÃO AZUL"));

    // Um telefone que ninguém tem deixa a janela como estava.
    digitaEm(caixa("A12"), QStringLiteral("9999"));
    Tab();
    EXPECT_EQ(nome()->currentText(), QStringLiteral("JOÃO"));
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(caixa("A9")->text(), QStringLiteral("SANTOS"));
}

TEST_F(CadastroTeste, EnterNoNomeNaoBusca)
{
    GravaJoao();
    abre();
    digitaEm(nome(), QStringLiteral("xyz"));
    // This name exists, so a search on Enter would bring 000001 and SANTOS; the code staying at
    // the proposed 000002 shows that none ran. Unlike in the suppliers' window, leaving the name
    // does not search; the Command2 button does.
    nome()->setEditText(QStringLiteral("joão"));
    Enter();
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A2"));
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000002"));
    EXPECT_EQ(caixa("A9")->text(), QString());
}

TEST_F(CadastroTeste, CPFeCNPJAoSair)
{
    abre();
    // Each row gives the box, the digits typed, the text left after Tab and where the focus ends.
    // Emptied masks read ..- and /-. A full number with a wrong check digit is erased and keeps
    // the focus, a short one is erased but lets go, a right one stays formatted. For 000000001 the
    // CPF check digits are 9 (11 - 2) and 1 (11 - 21 mod 11), so 91 passes and 90 does not.
    const struct {
        const char *caixa;
        QString digitado;
        QString fica;
        const char *foco;
    } casos[] = {
        {"A15", QStringLiteral("00000000190"), QStringLiteral("..-"), "A15"},
        {"A15", QStringLiteral("0000000019"), QStringLiteral("..-"), "A16"},
        {"A15", QStringLiteral("00000000191"), QStringLiteral("000.000.001-91"), "A16"},
        {"A14", QStringLiteral("12345678901231"), QStringLiteral("/-"), "A14"},
        {"A14", QStringLiteral("1234567890123"), QStringLiteral("/-"), "A15"},
        {"A14", QStringLiteral("12345678901230"), QStringLiteral("12345678/9012-30"), "A15"},
    };
    for (const auto &c : casos) {
        QLineEdit *e = caixa(c.caixa);
        e->clear();
        digitaEm(e, c.digitado);
        Tab();
        EXPECT_EQ(e->text(), c.fica) << c.caixa << " " << c.digitado.toStdString();
        EXPECT_EQ(NomeDoFoco(), QString::fromLatin1(c.foco)) << c.caixa << " " << c.digitado.toStdString();
    }
    // A caixa esvaziada que ficou com o foco deixa sair.
    caixa("A14")->clear();
    digitaEm(caixa("A14"), QStringLiteral("12345678901231"));
    Tab();
    ASSERT_EQ(NomeDoFoco(), QStringLiteral("A14"));
    // The first Tab emptied the box and held the focus, so this second one finds nothing to refuse
    // and the user is not stuck there.
    Tab();
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A15"));
    EXPECT_TRUE(caixas.caixas.isEmpty()) << "nada é dito";
}

TEST_F(CadastroTeste, DatasAoSair)
{
    abre();
    caixa("A2")->clear();
    // 31 February does not exist, and the two dates react differently: the birth date may stay
    // empty, while the registration date falls back to the day the tests run on, 05/03/2024.
    digitaEm(caixa("A2"), QStringLiteral("31022024"));
    Tab();
    EXPECT_EQ(Digitos(caixa("A2")), QString()) << "nascimento inválido fica vazio";
    caixa("A6")->clear();
    digitaEm(caixa("A6"), QStringLiteral("31022024"));
    Tab();
    EXPECT_EQ(caixa("A6")->text(), QStringLiteral("05/03/2024")) << "cadastro inválido vira hoje";
    digitaEm(caixa("A2"), QStringLiteral("15081980"));
    Tab();
    EXPECT_EQ(caixa("A2")->text(), QStringLiteral("15/08/1980"));
}

TEST_F(CadastroTeste, LimiteVazioMostraZeroEOValorFormatado)
{
    abre();
    QLineEdit *limite = caixa("A5");
    // Taking the focus swaps the formatted 0,00 for the plain 0, and leaving formats it again.
    Foca(limite);
    EXPECT_EQ(limite->text(), QStringLiteral("0")) << "em edição, o texto como digitado";
    limite->clear();
    Tab();
    EXPECT_EQ(limite->text(), QStringLiteral("0,00"));
    // The comma is the decimal mark: 1500,5 becomes 1.500,50, with the thousands point added.
    digitaEm(limite, QStringLiteral("1500,5"));
    Tab();
    EXPECT_EQ(limite->text(), QStringLiteral("1.500,50"));
}

TEST_F(CadastroTeste, BuscaPorNomeMostraOClienteEOSaldo)
{
    GravaJoao();
    GravaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOÃO"), Moeda::deInteiro(1000));
    // Raw units: 5000 is half of Moeda::Escala, so this account is 500,50. The balance adds the
    // two Receber rows, 1000 + 500,50 = 1.500,50. The Pagar row of 80 stays out, as adding or
    // subtracting it would give 1.580,50 or 1.420,50.
    GravaConta(QStringLiteral("000002"), QStringLiteral("Receber"), QStringLiteral("JOÃO"),
               Moeda::deBruto(500 * Moeda::Escala + 5000));
    GravaConta(QStringLiteral("000003"), QStringLiteral("Pagar"), QStringLiteral("JOÃO"), Moeda::deInteiro(80));
    abre();
    nome()->setEditText(QStringLiteral("joão"));
    clica("Command2");
    EXPECT_EQ(nome()->currentText(), QStringLiteral("JOÃO"));
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(caixa("A8")->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(saldo(), QStringLiteral("1.500,50"));

    // Limpar a janela não mexe no saldo.
    clica("Command4");
    EXPECT_EQ(nome()->currentText(), QString());
    EXPECT_EQ(saldo(), QStringLiteral("1.500,50"));
}

TEST_F(CadastroTeste, BuscaSemResultadoLimpaOCodigoEAlteraNaoRenomeia)
{
    GravaJoao();
    abre();
    nome()->setEditText(QStringLiteral("JOÃO"));
    clica("Command2");
    ASSERT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));

    nome()->setEditText(QStringLiteral("ZECA"));
    clica("Command2");
    // Um cliente novo: só o nome digitado fica.
    EXPECT_EQ(caixa("Codigo")->text(), QString());
    EXPECT_EQ(nome()->currentText(), QStringLiteral("ZECA"));
    // The search for JOÃO filled several of these boxes; text left in them would be saved with the
    // new client.
    for (const char *campo : {"A7", "A8", "A9", "A12", "A28", "A29"})
        EXPECT_EQ(caixa(campo)->text(), QString()) << campo;
    EXPECT_EQ(Digitos(caixa("A15")), QString());
    EXPECT_EQ(janela->findChild<QPlainTextEdit *>(QStringLiteral("A30"))->toPlainText(), QString());
    EXPECT_EQ(saldo(), QStringLiteral("0,00"));

    // With the code empty Altera has no row to change: it refuses instead of renaming JOÃO to
    // ZECA.
    clica("Command27");
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Este Cliente ainda não foi incluido."));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verfique"));
    EXPECT_EQ(ClientePorNome(QStringLiteral("JOÃO"))->value(QStringLiteral("Codigo")), QStringLiteral("000001"));
    EXPECT_TRUE(ClientePorNome(QStringLiteral("ZECA")).nenhum());

    // Gravado, o novo cliente não leva nada do João.
    clica("Command16");
    const auto zeca = ClientePorNome(QStringLiteral("ZECA"));
    ASSERT_TRUE(zeca.achou());
    // The save found the code empty and took the next one after JOÃO's 000001.
    EXPECT_EQ(zeca->value(QStringLiteral("Codigo")), QStringLiteral("000002"));
    for (const char *campo : {"A7", "A9", "A12", "A15", "A30"})
        EXPECT_EQ(zeca->value(QString::fromLatin1(campo)), QString()) << campo;
    // The window does not show A17, so a 1 carried over from JOÃO could only be noticed in the
    // file.
    EXPECT_EQ(zeca->value(QStringLiteral("A17")), QStringLiteral("0"));
}

TEST_F(CadastroTeste, SaldoQueNaoSeLeNaoMostraValor)
{
    GravaJoao();
    GravaConta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("JOÃO"), Moeda::deInteiro(100));
    abre();
    nome()->setEditText(QStringLiteral("JOÃO"));
    clica("Command2");
    // A real value on screen first, so that the empty text at the end proves it was withdrawn,
    // neither kept at 100,00 nor turned into 0,00.
    ASSERT_EQ(saldo(), QStringLiteral("100,00"));
    {
        Banco b = AbreArquivo(Arquivo::Contas);
        ASSERT_TRUE(b.executa(QStringLiteral("DROP TABLE Cada")));
    }
    clica("Command2");
    EXPECT_EQ(saldo(), QString());
}

TEST_F(CadastroTeste, GravaUmaVezEDepoisRecusa)
{
    abre();
    // An empty name is refused without writing a row, and the focus goes to the field that has to
    // be filled in.
    clica("Command16");
    ASSERT_EQ(caixas.caixas.size(), 1);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("O Campo (Nome) Não pode ficar em branco."));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A1"));

    digitaEm(nome(), QStringLiteral("MARIA"));
    digitaEm(caixa("A7"), QStringLiteral("RUA 1"));
    clica("Command16");
    ASSERT_EQ(caixas.caixas.size(), 2);
    EXPECT_EQ(caixas.caixas[1].texto, QStringLiteral("Operação Realizada com sucesso."));
    EXPECT_EQ(caixas.caixas[1].titulo, QStringLiteral("Orvik"));
    EXPECT_EQ(caixas.caixas[1].icone, Mensagens::Icone::Informacao);
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(nome()->currentText(), QStringLiteral("MARIA")) << "o cliente fica na tela";
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A1"));

    const auto maria = ClientePorNome(QStringLiteral("MARIA"));
    ASSERT_TRUE(maria.achou());
    EXPECT_EQ(maria->value(QStringLiteral("A4")), QStringLiteral("0"));
    EXPECT_EQ(maria->value(QStringLiteral("A6")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(maria->value(QStringLiteral("A7")), QStringLiteral("RUA 1"));
    EXPECT_EQ(maria->value(QStringLiteral("A17")), QStringLiteral("0"));

    // MARIA is still on screen with her code, so a second press must not add her again.
    clica("Command16");
    ASSERT_EQ(caixas.caixas.size(), 3);
    EXPECT_EQ(caixas.caixas[2].texto, QStringLiteral("Este Cliente já foi incluido."));
    EXPECT_EQ(caixas.caixas[2].titulo, QStringLiteral("Verfique"));
}

TEST_F(CadastroTeste, LimiteNegativoNaoGravaEVoltaAoCampo)
{
    abre();
    digitaEm(nome(), QStringLiteral("MARIA"));
    // A negative limit stops the save before a row is written; the message repeats the text as
    // typed, and the focus returns to A5 for correction.
    digitaEm(caixa("A5"), QStringLiteral("-100"));
    clica("Command16");
    ASSERT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [LIMITE COMPRA]: -100")});
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(NomeDoFoco(), QStringLiteral("A5"));
    EXPECT_TRUE(ClientePorNome(QStringLiteral("MARIA")).nenhum());
}

TEST_F(CadastroTeste, MenuTerminaASaidaDoCampoAntesDeGravar)
{
    abre();
    nome()->setEditText(QStringLiteral("MARIA"));
    caixa("A2")->clear();
    digitaEm(caixa("A2"), QStringLiteral("31022024"));
    // Triggering the action does not move the focus, so A2 is still being edited with 31 February
    // in it. That exit has to finish, emptying the date, before the fields are read; otherwise the
    // invalid date would be saved.
    janela->findChild<QAction *>(QStringLiteral("sdf"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação Realizada com sucesso.")});
    EXPECT_EQ(ClientePorNome(QStringLiteral("MARIA"))->value(QStringLiteral("A2")), QString());
}

TEST_F(CadastroTeste, AlteraMantemOCodigoERecarregaOsNomes)
{
    GravaJoao();
    abre();
    nome()->setEditText(QStringLiteral("JOÃO"));
    clica("Command2");
    // Changing the name after the search is a rename: the alteration goes to the code 000001 that
    // the search brought, so the row keeps its code under the new name.
    nome()->setEditText(QStringLiteral("JOÃO DA SILVA"));
    caixa("A9")->setText(QStringLiteral("GUARUJÁ"));
    clica("Command27");
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação Realizada com sucesso.")});
    EXPECT_EQ(nome()->currentText(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(nome()->itemText(0), QStringLiteral("JOÃO DA SILVA"));
    const auto c = ClientePorNome(QStringLiteral("JOÃO DA SILVA"));
    ASSERT_TRUE(c.achou());
    EXPECT_EQ(c->value(QStringLiteral("Codigo")), QStringLiteral("000001"));
    EXPECT_EQ(c->value(QStringLiteral("A9")), QStringLiteral("GUARUJÁ"));
    EXPECT_EQ(c->value(QStringLiteral("A17")), QStringLiteral("1")) << "a marca invisível fica como estava";
    EXPECT_EQ(c->value(QStringLiteral("A15")), QStringLiteral("00000000191"));
}

TEST_F(CadastroTeste, ApagaPerguntaApagaELimpa)
{
    GravaJoao();
    abre();
    clica("Command11");
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Realize a busca para apagar.")});
    nome()->setEditText(QStringLiteral("JOÃO"));
    clica("Command2");
    caixas.responderNao();
    clica("Command11");
    EXPECT_TRUE(ClientePorNome(QStringLiteral("JOÃO")).achou());
    caixas.responderSim();
    clica("Command11");
    // One refusal, one question answered no, one answered yes and the success message; index 2 is
    // therefore the second question.
    ASSERT_EQ(caixas.caixas.size(), 4);
    EXPECT_EQ(caixas.caixas[2].texto, QStringLiteral("Deseja apagar este cliente?"));
    EXPECT_EQ(caixas.caixas[2].botoes, Mensagens::Botoes::SimNao);
    EXPECT_EQ(caixas.caixas[3].texto, QStringLiteral("Operação Realizada com sucesso."));
    EXPECT_TRUE(ClientePorNome(QStringLiteral("JOÃO")).nenhum());
    EXPECT_EQ(nome()->currentText(), QString());
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
}

TEST_F(CadastroTeste, F1EntregaOClienteAVenda)
{
    GravaJoao();
    abre();
    int mudou = 0;
    // Counts the signal: the four delivery texts must arrive with one notice, not one per field.
    QObject::connect(&venda, &VendaAtual::mudou, [&mudou] { ++mudou; });
    digitaEm(caixa("A12"), QStringLiteral("3222-1000"));
    Tecla(Qt::Key_F1);   // sai do telefone (busca) e manda
    EXPECT_EQ(venda.entrega.R1, QStringLiteral("JOÃO"));
    EXPECT_EQ(venda.entrega.R2, QStringLiteral("RUA DAS FLORES, 10 CENTRO"));
    EXPECT_EQ(venda.entrega.R3, QStringLiteral("3222-1000"));
    EXPECT_EQ(venda.entrega.R4, QStringLiteral("PORTÃO AZUL"));
    EXPECT_EQ(mudou, 1);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(ClientePorNome(QStringLiteral("JOÃO")).achou());
    EXPECT_EQ(NomesClientes().value_or(QStringList()).size(), 1) << "nada é gravado";
}

TEST_F(CadastroTeste, JanelaVaziaEntregaTextosVazios)
{
    // Filled beforehand, so the test can tell texts overwritten with empty ones from texts that
    // were not touched.
    venda.entrega = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("W")};
    abre();
    clica("Command1");
    EXPECT_EQ(venda.entrega.R1, QString());
    // The space that joins A7 and A8 stays even with both empty.
    EXPECT_EQ(venda.entrega.R2, QStringLiteral(" "));
    EXPECT_EQ(venda.entrega.R3, QString());
    EXPECT_EQ(venda.entrega.R4, QString());
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(CadastroTeste, VoltaNaoMexeNaEntrega)
{
    venda.entrega.R1 = QStringLiteral("ANTES");
    abre();
    nome()->setEditText(QStringLiteral("OUTRO"));
    clica("Command3");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(venda.entrega.R1, QStringLiteral("ANTES"));
}

TEST_F(CadastroTeste, PelaVendaEntregaEPedeSenhaParaGravar)
{
    GravaJoao();
    PoeSenhaDeClientes(QStringLiteral("Segredo1"));
    // These steps run when the dialog opens, so they must be set up before AbreClientesDaVenda;
    // the checks after that call see the finished result.
    janelas.aoAbrir(QStringLiteral("Cadastro"), [this](QDialog &d) {
        d.activateWindow();
        QApplication::processEvents();
        auto *a1 = d.findChild<QComboBox *>(QStringLiteral("A1"));
        a1->setEditText(QStringLiteral("MARIA"));
        d.findChild<QPushButton *>(QStringLiteral("Command16"))->click();   // senha errada: nada gravado
        EXPECT_TRUE(ClientePorNome(QStringLiteral("MARIA")).nenhum());
        d.findChild<QPushButton *>(QStringLiteral("Command16"))->click();   // certa, em minúsculas
        EXPECT_TRUE(ClientePorNome(QStringLiteral("MARIA")).achou());
        a1->setEditText(QStringLiteral("joão"));
        d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    // Answers are taken in the order given: the first save meets the wrong password, the second
    // the right one.
    digitaSenha(QStringLiteral("errada"), true);
    digitaSenha(QStringLiteral("segredo1"));
    AbreClientesDaVenda(venda, nullptr);

    // Two password dialogs for two saves: searching and handing the client to the sale ask for
    // none.
    EXPECT_EQ(janelas.abertas, (QStringList{"Cadastro", "SenhaArea", "SenhaArea"}));
    EXPECT_EQ(caixas.textos(),
              (QStringList{QStringLiteral("Acesso não autorizado."), QStringLiteral("Operação Realizada com sucesso.")}));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_EQ(venda.entrega.R1, QStringLiteral("JOÃO"));
    EXPECT_EQ(venda.entrega.R2, QStringLiteral("RUA DAS FLORES, 10 CENTRO"));
}

TEST_F(CadastroTeste, PelaVendaAlterarApagarEImprimirPedemSenha)
{
    GravaJoao();
    PoeSenhaDeClientes(QStringLiteral("SEGREDO"));
    abre(OrigemCadastro::Venda);
    nome()->setEditText(QStringLiteral("JOÃO"));
    clica("Command2");
    nome()->setEditText(QStringLiteral("OUTRO NOME"));
    for (const char *b : {"Command27", "Command11", "Command7"}) {
        janelas.aoAbrir(QStringLiteral("SenhaArea"), [](QDialog &d) {
            d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();   // VOLTA
        });
        clica(b);
        // Just the password dialog may open; had Command7 gone on after the refusal, Impe would be
        // listed here as well.
        EXPECT_EQ(janelas.abertas.size(), 1) << b;
        janelas.abertas.clear();
    }
    // No box either: the password comes before the question that Command11 would ask.
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(ClientePorNome(QStringLiteral("JOÃO")).achou()) << "nada alterado nem apagado";
}

TEST_F(CadastroTeste, PelaRetaguardaNaoPedeSenha)
{
    // A password is on file, so the absence of the dialog comes from the origin alone.
    PoeSenhaDeClientes(QStringLiteral("SEGREDO"));
    abre(OrigemCadastro::Retaguarda);
    nome()->setEditText(QStringLiteral("MARIA"));
    clica("Command16");
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(ClientePorNome(QStringLiteral("MARIA")).achou());
}

TEST_F(CadastroTeste, SemSenhaDeClientesPelaVendaGravaDireto)
{
    // Without a stored password there is nothing to check, and the save goes straight through even
    // from the sale.
    abre(OrigemCadastro::Venda);
    nome()->setEditText(QStringLiteral("MARIA"));
    clica("Command16");
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(ClientePorNome(QStringLiteral("MARIA")).achou());
}

TEST_F(CadastroTeste, EscEncerraOProgramaEmQualquerCampo)
{
    abre();
    digitaEm(nome(), QStringLiteral("MEIO DIGITADO"));
    Tecla(Qt::Key_Escape);
    // Each Esc here adds one request to end, from the name as from the notes box; the half-typed
    // name is neither saved nor asked about.
    EXPECT_EQ(encerramentos.size(), 1);
    Foca(janela->findChild<QPlainTextEdit *>(QStringLiteral("A30")));
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(encerramentos.size(), 2);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(ClientePorNome(QStringLiteral("MEIO DIGITADO")).nenhum());
}

TEST_F(CadastroTeste, Cadastro_RelatoriosAbreImpressaoComOCodigoNaTela)
{
    GravaJoao();
    Cadastro &j = abre();
    QString codigoVisto;
    janelas.aoAbrir(QStringLiteral("Impe"), [&](QDialog &d) {
        auto &impe = static_cast<Impe &>(d);
        impe.Combo1->setCurrentIndex(2);
        impe.imprime();   // endereço individual: precisa do código da janela de clientes
        d.reject();
    });
    // Read before the dialog opens. No client was searched, so this is the proposed 000002, which
    // is enough for the print dialog not to ask for a selection.
    codigoVisto = j.codigoNaTela();
    clica("Command7");
    EXPECT_EQ(janelas.abertas, QStringList{QStringLiteral("Impe")});
    EXPECT_FALSE(codigoVisto.isEmpty());
    EXPECT_FALSE(caixas.textos().contains(
        QStringLiteral("Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão.")));
}

TEST_F(CadastroTeste, ArquivoQueFaltaAoLimparENomeado)
{
    GravaJoao();
    abre();
    ASSERT_EQ(nome()->count(), 1);
    const QString arquivo = QString::fromLatin1(Arquivo::Cada);
    // Clearing reads the names again, so it is the step that meets the missing file; it must
    // report it by name and not make an empty one in its place.
    ASSERT_TRUE(QFile::rename(caminho(arquivo), caminho(arquivo + QStringLiteral(".guardado"))));
    caixas.caixas.clear();
    clica("Command4");
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + arquivo});
    EXPECT_FALSE(QFile::exists(caminho(arquivo)));
}

// Os textos compridos do cliente carregado pelo telefone aparecem do começo: o nome da rua,
// não o fim do endereço; o nome, que fica com o foco e todo selecionado, também. O que se
// digita depois numa caixa fica onde o cursor estava.
TEST_F(CadastroTeste, ClienteCarregadoMostraOComecoDosTextosCompridos)
{
    Ficha f = FichaCom(QStringLiteral("PADARIA E CONFEITARIA NOBREGA COMÉRCIO DE ALIMENTOS LTDA"),
                       QStringLiteral("000001"));
    f.insert(QStringLiteral("A7"), QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK OLIVEIRA, 1458 FUNDOS"));
    f.insert(QStringLiteral("A8"), QStringLiteral("JARDIM DAS PALMEIRAS IMPERIAIS DO NORTE SEGUNDA GLEBA"));
    f.insert(QStringLiteral("A9"), QStringLiteral("SÃO JOSÉ DO RIO PARDO DAS MISSÕES ALTAS DO CENTRO OESTE"));
    f.insert(QStringLiteral("A12"), QStringLiteral("3222-1000"));
    ASSERT_TRUE(GravaCliente(f).feito());
    abre();
    digitaEm(caixa("A12"), QStringLiteral("3222-1000"));
    Enter();
    ASSERT_EQ(caixa("A7")->text(), f.value(QStringLiteral("A7")));
    for (const char *n : {"A7", "A8", "A9"}) {
        QLineEdit *c = caixa(n);
        ASSERT_GT(c->fontMetrics().horizontalAdvance(c->text()), c->width()) << n << ": o texto cabe, nada a provar";
        EXPECT_EQ(c->cursorPosition(), 0) << n;
    }
    QApplication::processEvents();
    QLineEdit *edicao = nome()->lineEdit();
    ASSERT_EQ(QApplication::focusWidget(), nome());
    ASSERT_GT(edicao->fontMetrics().horizontalAdvance(edicao->text()), edicao->width());
    // Everything is selected yet the cursor stands at 0, so the selection runs from the end back
    // to the start; a plain selectAll would leave the cursor at the end and show the tail.
    EXPECT_EQ(edicao->selectedText(), f.value(QStringLiteral("A1")));
    EXPECT_EQ(edicao->cursorPosition(), 0);
    // Digitado com o foco, o texto fica como o usuário o deixou.
    digitaEm(caixa("A8"), QStringLiteral("VILA NOVA ESPERANÇA DOS CAMPOS GERAIS DO SUL DE MINAS"));
    // The jump to the start is for loaded texts; moving the cursor while someone types would put
    // the next letter in the wrong place.
    EXPECT_EQ(caixa("A8")->cursorPosition(), caixa("A8")->text().size());
}

// Contas.Mdb com uma página zerada: o cliente aparece, o saldo fica em branco (nunca 0,00
// para quem deve) e a caixa nomeia Contas.Mdb.
TEST_F(CadastroTeste, SaldoNumaPaginaZeradaFicaEmBrancoComOArquivoNomeado)
{
    GravaJoao();
    // 600 rows with a 300-character filler make about 180,000 characters, enough to spread the
    // table over several pages. One zeroed page then leaves others readable, and a partial sum
    // could pass for a balance.
    insereLinhas(Arquivo::Contas,
                 QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX, D8) VALUES (?, ?, ?, ?, ?, ?)"), 600,
                 [](int i) {
                     return QVariantList{QString::number(i).rightJustified(6, QLatin1Char('0')),
                                         QStringLiteral("Receber"), ValorParaBanco(Moeda::deInteiro(3881)),
                                         QStringLiteral("JOÃO"), QStringLiteral("A"), QString(300, QLatin1Char('x'))};
                 });
    zeraPagina(Arquivo::Contas, QStringLiteral("Cada"));
    abre();
    nome()->setEditText(QStringLiteral("JOÃO"));
    clica("Command2");
    // The client comes from another file, so the damage in Contas.Mdb must not keep it from
    // loading.
    EXPECT_EQ(caixa("Codigo")->text(), QStringLiteral("000001"));
    EXPECT_EQ(saldo(), QString());
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: Contas.Mdb")});
}
