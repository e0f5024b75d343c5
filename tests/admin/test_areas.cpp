/*
 * Checks how AbreArea and AutorizaArea admit a user to the program's areas: at once when no
 * password is set, through the SENHA2 prompt when the area's column in CDSEN holds a hash, and not
 * at all when the value, the row or the file is missing. The fixture swaps the real area windows
 * for recorders that append to aberturas. A test sets the column with poeSenha, scripts the prompt
 * with janelas.aoAbrir and then calls AbreArea; the script must come first, because the prompt
 * opens and closes inside that call.
 */
#include "fixture.h"
#include "teclas.h"

#include "admin/cadsenha.h"
#include "admin/senha2.h"
#include "admin/senhas.h"
#include "common/janelas.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/segredo.h"
#include "registers/senhaarea.h"
#include "sale/retaguarda.h"

#include <QFile>

namespace {

// State captured at the instant an area opens. The hourglass and the parent's visibility change
// before AbreArea returns, so reading them afterwards would give other values. The tests compare
// pai as an address and do not follow it, since a prompt may be gone by then.
struct Abertura {
    QString janela;
    QWidget *pai;
    bool ampulheta;
    bool paiVisivel;
};

// SetUp and TearDown both walk this list, so a name added here gets its recorder installed and
// also removed.
const QStringList JanelasDasAreas = {"MAPA", "Cadastro", "Cadafor", "ESTOQUE", "CAIXA", "Contas"};

// As janelas das áreas no teste: registram cada abertura.
class Areas : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        for (const QString &j : JanelasDasAreas)
            RegistroJanelas::registra(j, [this, j](QWidget *pai) {
                // The null test comes first because an area may be opened without a parent.
                aberturas.append({j, pai, Ampulheta::ligada(), pai && pai->isVisible()});
            });
    }
    void TearDown() override
    {
        // The recorders capture this, and the registry is reached through static calls, so it
        // outlives the fixture. Replacing them with empty functions keeps a later test from
        // calling into a destroyed object.
        for (const QString &j : JanelasDasAreas)
            RegistroJanelas::registra(j, {});
        // The hourglass is shared state as well; a test that stops halfway must not leave it on
        // for the next one.
        Ampulheta::desliga();
        ProgramaTeste::TearDown();
    }
    void poeSenha(const QString &coluna, const QVariant &valor)
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        // A column name cannot be a bound parameter, so it is placed in the text, while the value
        // is bound. An empty QVariant writes NULL.
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE CDSEN SET %1 = ? WHERE CODIGO = '1'").arg(coluna), {valor}));
    }
    // Uma tentativa no prompt: digita e clica "&OK ".
    static void tenta(SENHA2 &s, const QString &senha)
    {
        Digita(s.Text1, senha);
        s.Command1->click();
    }
    QList<Abertura> aberturas;
    QWidget venda;
};

}

TEST_F(Areas, AreaSemSenhaAbreNaHoraComAmpulheta)
{
    const QList<QPair<QString, QString>> tabela = {{"A20", "MAPA"},   {"A2", "Cadastro"}, {"A5", "Cadafor"},
                                                   {"A10", "ESTOQUE"}, {"A19", "CAIXA"},  {"A3", "Contas"}};
    for (const auto &[campo, janela] : tabela) {
        // Cleared on each pass so that the size of 1 below counts this field's opening alone.
        aberturas.clear();
        AbreArea(campo, &venda);
        ASSERT_EQ(aberturas.size(), 1) << campo.toStdString();
        EXPECT_EQ(aberturas[0].janela, janela);
        EXPECT_EQ(aberturas[0].pai, &venda);
        // The hourglass is on while the area opens and off again once AbreArea has returned.
        EXPECT_TRUE(aberturas[0].ampulheta);
        EXPECT_FALSE(Ampulheta::ligada());
    }
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

TEST_F(Areas, SenhaDefinidaAbrePromptComOCampo)
{
    poeSenha("A2", HashSegredo("ABC"));
    QString nn;
    // Turned on beforehand so that finding it off inside the prompt shows that the prompt itself
    // turned it off.
    Ampulheta::liga();
    janelas.aoAbrir("SENHA2", [&](QDialog &d) {
        auto &s = static_cast<SENHA2 &>(d);
        EXPECT_FALSE(Ampulheta::ligada());   // o prompt volta a seta ao abrir
        // Copied out, as the prompt's widgets are not to be used after AbreArea returns.
        nn = s.NN->text();
        EXPECT_EQ(s.windowTitle(), "Senha");
        EXPECT_TRUE(s.Text1->text().isEmpty());
        s.Command2->click();
    });
    AbreArea("A2", &venda);
    EXPECT_EQ(nn, "A2");
    EXPECT_EQ(janelas.abertas, QStringList{"SENHA2"});
    EXPECT_TRUE(aberturas.isEmpty());   // "&VOLTA" não abre nada
}

TEST_F(Areas, SenhaEmQualquerCaixaAbreAAreaPorCimaDoPrompt)
{
    poeSenha("A2", HashSegredo("ABC"));
    // The stored hash is of ABC and a digest keeps no trace of letter case, so abc and Abc can
    // match only if case is levelled before the comparison.
    for (const QString digitada : {"abc", "Abc", "ABC"}) {
        aberturas.clear();
        SENHA2 *prompt = nullptr;
        bool visivelDepois = true;
        janelas.aoAbrir("SENHA2", [&](QDialog &d) {
            prompt = static_cast<SENHA2 *>(&d);
            tenta(*prompt, digitada);
            // Read after the click: the recorder returns immediately, as if the area had been
            // closed, and by then the prompt must have closed too.
            visivelDepois = d.isVisible();
        });
        AbreArea("A2", &venda);
        ASSERT_EQ(aberturas.size(), 1) << digitada.toStdString();
        EXPECT_EQ(aberturas[0].janela, "Cadastro");
        EXPECT_EQ(aberturas[0].pai, prompt);
        EXPECT_TRUE(aberturas[0].paiVisivel);
        EXPECT_TRUE(aberturas[0].ampulheta);
        EXPECT_FALSE(visivelDepois);   // o prompt fecha quando a área fecha
        EXPECT_FALSE(Ampulheta::ligada());
    }
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(Areas, SenhaErradaAvisaEsvaziaEOPromptFica)
{
    poeSenha("A10", HashSegredo("ABC"));
    // Case is forgiven but nothing else is: a leading or trailing space, a prefix and an empty
    // entry each give one refusal.
    for (const QString digitada : {" ABC", "ABC ", "AB", ""}) {
        caixas.caixas.clear();
        janelas.aoAbrir("SENHA2", [&](QDialog &d) {
            auto &s = static_cast<SENHA2 &>(d);
            tenta(s, digitada);
            EXPECT_TRUE(s.isVisible());
            EXPECT_TRUE(s.Text1->text().isEmpty());
            s.Command2->click();
        });
        AbreArea("A10", &venda);
        ASSERT_EQ(caixas.caixas.size(), 1) << digitada.toStdString();
        EXPECT_EQ(caixas.caixas[0].texto, "Acesso não autorizado.");
        EXPECT_EQ(caixas.caixas[0].titulo, "Orvik");
        EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    }
    EXPECT_TRUE(aberturas.isEmpty());
}

TEST_F(Areas, TresTentativasErradasEDepoisACerta)
{
    poeSenha("A19", HashSegredo("CAIXA1"));
    janelas.aoAbrir("SENHA2", [&](QDialog &d) {
        auto &s = static_cast<SENHA2 &>(d);
        // Three failures neither close nor lock the prompt; the fourth entry, in lower case, still
        // opens the area.
        for (int i = 0; i < 3; ++i)
            tenta(s, "errada");
        EXPECT_TRUE(s.isVisible());
        EXPECT_TRUE(aberturas.isEmpty());
        tenta(s, "caixa1");
    });
    AbreArea("A19", &venda);
    EXPECT_EQ(caixas.textos(), QStringList(3, "Acesso não autorizado."));
    ASSERT_EQ(aberturas.size(), 1);
    EXPECT_EQ(aberturas[0].janela, "CAIXA");
}

TEST_F(Areas, PromptPedeDeNovoNoProximoClique)
{
    poeSenha("A3", HashSegredo("X"));
    // One script answers both prompts. The second must appear because a correct password is not
    // remembered from one click to the next.
    janelas.sempre("SENHA2", [&](QDialog &d) { tenta(static_cast<SENHA2 &>(d), "x"); });
    AbreArea("A3", &venda);
    AbreArea("A3", &venda);
    EXPECT_EQ(janelas.abertas, QStringList({"SENHA2", "SENHA2"}));
    EXPECT_EQ(aberturas.size(), 2);
}

TEST_F(Areas, EnterNaSenhaVaiAoOk)
{
    poeSenha("A5", HashSegredo("F"));
    janelas.aoAbrir("SENHA2", [&](QDialog &d) {
        auto &s = static_cast<SENHA2 &>(d);
        Foca(s.Text1);
        Digita(s.Text1, "f");
        EXPECT_EQ(s.Text1->displayText(), "*");   // a senha aparece como asteriscos
        Tecla(s.Text1, Qt::Key_Return);
        QApplication::processEvents();   // o foco anda quando o tratador da tecla termina
        EXPECT_TRUE(s.Command1->hasFocus());
        EXPECT_TRUE(aberturas.isEmpty());   // Enter só leva ao botão
        s.Command1->click();
    });
    AbreArea("A5", &venda);
    EXPECT_EQ(aberturas.size(), 1);
}

TEST_F(Areas, ColunaNulaOuSemLinhaNaoAbreNada)
{
    // NULL does not mean free. It is refused silently, and so is a table without its row.
    poeSenha("A20", QVariant());
    AbreArea("A20", &venda);
    {
        // The inner block destroys this connection before AbreArea reads the file.
        Banco b = AbreArquivo(Arquivo::Cdse);
        ASSERT_TRUE(b.executa("DELETE FROM CDSEN"));
    }
    AbreArea("A2", &venda);
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(aberturas.isEmpty());
}

TEST_F(Areas, SemArquivoDeSenhasNenhumaAreaAbreEOArquivoNaoERecriado)
{
    // SQLite normally creates a missing file when it opens one for writing, so the last check
    // makes sure that no new, empty password file appears in its place.
    ASSERT_TRUE(QFile::remove(caminho("CDSE.Mdb")));
    for (const QString campo : {"A20", "A2", "A5", "A10", "A19", "A3"})
        AbreArea(campo, &venda);
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(aberturas.isEmpty());
    EXPECT_EQ(caixas.textos(), QStringList(6, "Operação não realizada.\nArquivo com problema: CDSE.Mdb"));
    EXPECT_FALSE(QFile::exists(caminho("CDSE.Mdb")));
}

TEST_F(Areas, ArquivoDeSenhasQueSomeComOPromptAbertoRecusaEAClientesDaVendaTambem)
{
    poeSenha("A3", HashSegredo("CONTAS"));
    janelas.aoAbrir("SENHA2", [&](QDialog &d) {
        auto &s = static_cast<SENHA2 &>(d);
        // The file goes away between the opening of the prompt and the click on OK. The right
        // password is then refused, so the stored value must be read again at the click and not
        // kept from the opening.
        ASSERT_TRUE(QFile::remove(caminho("CDSE.Mdb")));
        tenta(s, "contas");
        EXPECT_TRUE(s.isVisible());
        s.Command2->click();
    });
    AbreArea("A3", &venda);
    EXPECT_TRUE(aberturas.isEmpty());
    // A janela de clientes aberta pela venda (F7) pergunta a mesma senha de área.
    EXPECT_FALSE(AutorizaArea("A2", &venda));
    EXPECT_EQ(janelas.abertas, QStringList{"SENHA2"});
    // One message comes from the attempt in the prompt and one from AutorizaArea, which fails
    // before showing a second prompt.
    EXPECT_EQ(caixas.textos(), QStringList(2, "Operação não realizada.\nArquivo com problema: CDSE.Mdb"));
    EXPECT_FALSE(QFile::exists(caminho("CDSE.Mdb")));
}

TEST_F(Areas, ColunaAnuladaComOPromptAbertoNaoFazNada)
{
    poeSenha("A2", HashSegredo("ABC"));
    janelas.aoAbrir("SENHA2", [&](QDialog &d) {
        auto &s = static_cast<SENHA2 &>(d);
        // Same moment as above, but the file is there and the value is NULL: the prompt stays,
        // with no message and no area.
        poeSenha("A2", QVariant());
        tenta(s, "abc");
        EXPECT_TRUE(s.isVisible());
        s.Command2->click();
    });
    AbreArea("A2", &venda);
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(aberturas.isEmpty());
}

TEST_F(Areas, CampoForaDaListaNaoAbreNada)
{
    AbreArea("A1", &venda);
    // An unknown field is refused whatever its text. Reading A2 afterwards shows that the table is
    // still there and the area still free.
    AbreArea("A2; DROP TABLE CDSEN", &venda);
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_TRUE(aberturas.isEmpty());
    EXPECT_EQ(SituacaoDaArea("A2"), SituacaoArea::Livre);
}

// A senha trocada na janela de senhas vale no clique seguinte, sem reiniciar.
TEST_F(Areas, SenhaNovaOuApagadaValeNoProximoClique)
{
    janelas.aoAbrir("CADSENHA", [&](QDialog &d) {
        auto &j = static_cast<CADSENHA &>(d);
        EXPECT_TRUE(j.destravada());   // instalação nova: sem senha principal
        Digita(j.A10, "estoque");
        j.Command16->click();
        d.reject();
    });
    { CADSENHA j(&venda); Janelas::abre(j); }
    janelas.aoAbrir("SENHA2", [&](QDialog &d) { tenta(static_cast<SENHA2 &>(d), "ESTOQUE"); });
    AbreArea("A10", &venda);
    ASSERT_EQ(aberturas.size(), 1);

    janelas.aoAbrir("CADSENHA", [&](QDialog &d) {
        auto &j = static_cast<CADSENHA &>(d);
        EXPECT_EQ(j.A10->placeholderText(), "definida");
        // An untouched field and an erased one both read as empty, and the current password shows
        // only as a placeholder. Typing and erasing makes this a real edit, which removes the
        // password.
        Digita(j.A10, "x");
        Apaga(j.A10);
        j.Command16->click();
        d.reject();
    });
    { CADSENHA j(&venda); Janelas::abre(j); }
    AbreArea("A10", &venda);
    // The single SENHA2 between the two CADSENHA entries shows that the last AbreArea went
    // straight in.
    EXPECT_EQ(janelas.abertas, QStringList({"CADSENHA", "SENHA2", "CADSENHA"}));
    EXPECT_EQ(aberturas.size(), 2);
}
