/*
 * Tests the password table CDSEN at two levels: the functions that decide, write and check
 * passwords, and the window that drives them. Boxes typed in the window become changes (set,
 * remove or keep), the writer stores a hash of the uppercased text, and the checker uppercases
 * what is typed before comparing. Tests seed columns through the fixture helpers, act, then read
 * the table back, so stored state is judged apart from what the window shows. Message boxes gather
 * in a shared list, and comparing it whole also proves that no extra box appeared.
 */
#include "fixture.h"
#include "teclas.h"

#include "admin/cadsenha.h"
#include "admin/senhas.h"
#include "common/janelas.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/segredo.h"

#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using T = AlteracaoSenha::Tipo;

class Senhas : public ProgramaTeste {
protected:
    // The column name is spliced into the SQL because a placeholder can only stand for a value.
    // ASSERT_TRUE here leaves this helper alone, so the calling test still runs on after a failed
    // update.
    void poe(const QString &coluna, const QVariant &valor)
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        ASSERT_TRUE(b.executa(QStringLiteral("UPDATE CDSEN SET %1 = ? WHERE CODIGO = '1'").arg(coluna), {valor}));
    }
    // When the read yields no value the result is a null QVariant, whose toString() is also "".
    // Tests that expect an emptied column therefore check isNull() as well.
    QVariant guardado(const QString &coluna)
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        return b.valor(QStringLiteral("SELECT %1 FROM CDSEN WHERE CODIGO = '1'").arg(coluna)).value_or(QVariant());
    }
    // Flattens the whole table into one list, so comparing two snapshots catches a change in any
    // column as well as an added or removed row.
    QVariantList linha()
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        auto q = b.consulta("SELECT * FROM CDSEN");
        QVariantList l;
        while (q && q->next())
            for (int i = 0; i < q->record().count(); ++i)
                l << q->value(i);
        return l;
    }
    // Abre a janela de senhas; o corpo age sobre ela e a janela fecha em seguida.
    void comJanela(const std::function<void(CADSENHA &)> &corpo)
    {
        // The hook is registered before the window opens, so the body is already in place when it
        // appears. The cast relies on the name "CADSENHA" belonging to windows of that class.
        janelas.aoAbrir("CADSENHA", [&](QDialog &d) {
            corpo(static_cast<CADSENHA &>(d));
            d.reject();
        });
        CADSENHA j;
        Janelas::abre(j);
    }
    // Focus comes first because A1 empties itself on receiving it. A second attempt thus starts
    // from a blank box instead of appending to the earlier text.
    static void destrava(CADSENHA &j, const QString &principal)
    {
        Foca(j.A1);
        Digita(j.A1, principal);
        Tecla(j.A1, Qt::Key_Return);
    }
};

}

TEST(AlteracaoDaCaixa, EditadaEVaziaRemoveSemEdicaoMantem)
{
    struct Caso {
        QString coluna, texto;
        bool editada;
        T tipo;
    };
    // An empty box is ambiguous, and the edited flag settles it: A2 empty and edited gives Remove,
    // A2 empty and untouched gives Mantem. A1 is the exception, since empty and edited still gives
    // Mantem, so clearing the main password box can't drop the password.
    const QList<Caso> casos = {
        {"A2", "nova", true, T::Define},  {"A2", "", true, T::Remove},  {"A2", "", false, T::Mantem},
        {"A4", "", true, T::Remove},      {"A1", "", true, T::Mantem},  {"A1", "", false, T::Mantem},
        {"A1", "dono", true, T::Define},
    };
    for (const Caso &c : casos) {
        const AlteracaoSenha a = AlteracaoDaCaixa(c.coluna, c.texto, c.editada);
        EXPECT_EQ(a.tipo, c.tipo) << c.coluna.toStdString() << " '" << c.texto.toStdString() << "' " << c.editada;
        if (c.tipo == T::Define) {
            EXPECT_EQ(a.texto, c.texto);
        }
    }
}

TEST_F(Senhas, GravaGuardaHashDoTextoEmMaiusculasENuncaOTexto)
{
    // A6 and A11 are left out of the request below. Their plain values must come back unchanged,
    // neither hashed nor blanked, and they don't appear in definidas even though they hold text.
    poe("A6", "X6");
    poe("A11", "ACESSO");
    const auto r = GravaSenhas({{"A1", {T::Define, "dono"}}, {"A2", {T::Define, "Clientes"}}, {"A4", {T::Define, "sangria"}}});
    ASSERT_EQ(r.estado, ResultadoGravaSenhas::Estado::Gravado);
    EXPECT_EQ(r.definidas, QSet<QString>({"A1", "A2", "A4"}));
    for (const auto &[coluna, texto] : QList<QPair<QString, QString>>{{"A1", "dono"}, {"A2", "Clientes"}, {"A4", "sangria"}}) {
        const QString g = guardado(coluna).toString();
        EXPECT_TRUE(PareceHash(g)) << coluna.toStdString();
        EXPECT_FALSE(g.contains(texto, Qt::CaseInsensitive));
        // ConfereSegredo itself is case-sensitive: "DONO" matches the stored hash and "dono"
        // doesn't. Ignoring case is the job of the code that uppercases before hashing and before
        // checking.
        EXPECT_TRUE(ConfereSegredo(texto.toUpper(), g));
        EXPECT_FALSE(ConfereSegredo(texto, g));
    }
    EXPECT_EQ(guardado("A6").toString(), "X6");
    EXPECT_EQ(guardado("A11").toString(), "ACESSO");
    EXPECT_EQ(guardado("A3").toString(), "");
    EXPECT_FALSE(guardado("A3").isNull());
}

TEST_F(Senhas, RemoverDeixaTextoVazioEAPrincipalNuncaSeRemove)
{
    poe("A1", HashSegredo("DONO"));
    poe("A3", HashSegredo("CONTAS"));
    // The request to remove A1 is ignored without failing the call: the result is still Gravado
    // and A3 in the same batch is emptied. This guards the main password even when a caller
    // bypasses AlteracaoDaCaixa.
    const auto r = GravaSenhas({{"A1", {T::Remove, {}}}, {"A3", {T::Remove, {}}}});
    ASSERT_EQ(r.estado, ResultadoGravaSenhas::Estado::Gravado);
    EXPECT_TRUE(ConfereSegredo("DONO", guardado("A1").toString()));
    EXPECT_EQ(guardado("A3").toString(), "");
    EXPECT_FALSE(guardado("A3").isNull());
    EXPECT_EQ(SituacaoDaArea("A3"), SituacaoArea::Livre);
}

TEST_F(Senhas, PrincipalConfereEmQualquerCaixaMasInteira)
{
    poe("A1", HashSegredo("SEGREDO"));
    poe("A20", HashSegredo("MAPA"));
    for (const QString digitada : {"segredo", "Segredo", "SEGREDO"}) {
        const auto r = ConfereSenhaPrincipal(digitada);
        EXPECT_EQ(r.estado, ResultadoSenhaPrincipal::Estado::Confere) << digitada.toStdString();
        EXPECT_EQ(r.definidas, QSet<QString>({"A1", "A20"}));
    }
    // Only case is forgiven. Spaces aren't trimmed, a prefix such as "SEGRED" doesn't pass, and
    // empty text doesn't match while a main password is stored.
    for (const QString digitada : {"segredo ", " SEGREDO", "SEGRED", ""})
        EXPECT_EQ(ConfereSenhaPrincipal(digitada).estado, ResultadoSenhaPrincipal::Estado::NaoConfere)
            << digitada.toStdString();
}

TEST_F(Senhas, SemLinhaNadaConfereNadaGravaENenhumaLinhaEAcrescentada)
{
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        ASSERT_TRUE(b.executa("DELETE FROM CDSEN"));
    }
    EXPECT_EQ(ConfereSenhaPrincipal("x").estado, ResultadoSenhaPrincipal::Estado::SemLinha);
    // Writing must report the missing row and not insert one to make up for it, which the empty
    // table below confirms.
    EXPECT_EQ(GravaSenhas({{"A2", {T::Define, "x"}}}).estado, ResultadoGravaSenhas::Estado::SemLinha);
    EXPECT_TRUE(linha().isEmpty());
}

TEST_F(Senhas, ArquivoDeSenhasSoDoDonoTambemDepoisDeGravar)
{
    const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // On Unix, permissions() also sets the flags for the current user, so the result is masked
    // down to owner, group and other before the comparison.
    const auto todas = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                       | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(caminho("CDSE.Mdb")).permissions() & todas, soDono);
    ASSERT_EQ(GravaSenhas({{"A2", {T::Define, "x"}}}).estado, ResultadoGravaSenhas::Estado::Gravado);
    // Checked again after a write, because a write that recreated the file with default
    // permissions would open it to others.
    EXPECT_EQ(QFileInfo(caminho("CDSE.Mdb")).permissions() & todas, soDono);
}

// --- a janela ---

TEST_F(Senhas, InstalacaoNovaAbreDestravadaEGravaAPrincipal)
{
    // With no main password stored there is nothing to ask for, so the window starts unlocked and
    // the first password can be set.
    comJanela([&](CADSENHA &j) {
        EXPECT_EQ(j.windowTitle(), "Cadastro de Senhas");
        EXPECT_TRUE(j.destravada());
        Digita(j.A1, "dono");
        Tecla(j.A1, Qt::Key_Return);   // não há o que conferir: só passa adiante
        Digita(j.A2, "clientes");
        j.Command16->click();
    });
    EXPECT_EQ(caixas.textos(), QStringList{"Operação confirmada com sucesso."});
    EXPECT_TRUE(ConfereSegredo("DONO", guardado("A1").toString()));
    EXPECT_TRUE(ConfereSegredo("CLIENTES", guardado("A2").toString()));
    EXPECT_EQ(ConfereSenhaPrincipal("Dono").estado, ResultadoSenhaPrincipal::Estado::Confere);
}

TEST_F(Senhas, TrancadaGravarRecusaComBrancoNaFrenteENadaGrava)
{
    poe("A1", HashSegredo("DONO"));
    const QVariantList antes = linha();
    comJanela([&](CADSENHA &j) {
        EXPECT_FALSE(j.destravada());
        Digita(j.A2, "nova");
        j.Command16->click();
        j.menu->actions().at(0)->trigger();   // "Grava" faz o mesmo
    });
    // Two equal messages, one from the button and one from the menu action, so both routes pass
    // through the same lock.
    EXPECT_EQ(caixas.textos(), QStringList(2, " Acesso não autorizado."));
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_EQ(linha(), antes);
}

TEST_F(Senhas, PrincipalErradaAvisaEsvaziaEContinuaTrancada)
{
    poe("A1", HashSegredo("DONO"));
    comJanela([&](CADSENHA &j) {
        destrava(j, "outro");
        EXPECT_TRUE(j.A1->text().isEmpty());
        EXPECT_TRUE(j.A1->hasFocus());
        EXPECT_FALSE(j.destravada());
    });
    EXPECT_EQ(caixas.textos(), QStringList{"Senha não cadastrada."});
}

TEST_F(Senhas, DestravadaMarcaAsDefinidasSemMostrarNada)
{
    poe("A1", HashSegredo("DONO"));
    poe("A2", HashSegredo("CLI"));
    poe("A4", HashSegredo("SANG"));
    comJanela([&](CADSENHA &j) {
        destrava(j, "dono");
        ASSERT_TRUE(j.destravada());
        EXPECT_EQ(j.A1->text(), "dono");   // a principal fica como digitada
        EXPECT_TRUE(j.A2->hasFocus());
        // A2 and A4 have stored passwords, yet their boxes stay empty like the others. The
        // placeholder "definida" is the only sign that one exists.
        for (QLineEdit *c : {j.A2, j.A3, j.A4, j.A5, j.A10, j.A19, j.A20})
            EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
        EXPECT_EQ(j.A2->placeholderText(), "definida");
        EXPECT_EQ(j.A4->placeholderText(), "definida");
        EXPECT_EQ(j.A3->placeholderText(), "");
        EXPECT_EQ(j.A19->placeholderText(), "");
        // Depois de destravada, uma principal errada avisa mas não tranca.
        destrava(j, "errada");
        EXPECT_TRUE(j.destravada());
    });
    // The single message comes from the second, wrong attempt; the correct one before it raised
    // none.
    EXPECT_EQ(caixas.textos(), QStringList{"Senha não cadastrada."});
}

TEST_F(Senhas, GravarMantemASemEdicaoTrocaADigitadaERemoveAApagada)
{
    poe("A1", HashSegredo("DONO"));
    poe("A2", HashSegredo("CLI"));
    poe("A3", HashSegredo("CONTAS"));
    poe("A5", HashSegredo("FORN"));
    poe("A11", "acesso");
    // Keeps the exact stored string, so the check after saving demands an untouched column and not
    // just a hash that still matches "CLI".
    const QString a2Antes = guardado("A2").toString();
    comJanela([&](CADSENHA &j) {
        destrava(j, "dono");
        // Toda caixa mostra só asteriscos.
        for (QLineEdit *c : {j.A1, j.A2, j.A3, j.A4, j.A5, j.A10, j.A19, j.A20})
            EXPECT_EQ(c->displayText(), QString(c->text().size(), QLatin1Char('*'))) << c->objectName().toStdString();
        EXPECT_EQ(j.A1->displayText(), "****");
        Digita(j.A3, "novas");   // trocada
        EXPECT_EQ(j.A3->displayText(), "*****");
        // The box starts empty although a password is stored, so it has to be typed in and cleared
        // to count as edited. Left alone, it would mean keep, as A2 does here.
        Digita(j.A5, "x");
        Apaga(j.A5);             // editada e deixada vazia
        // Antes de gravar a caixa já mostra o que se grava: vazia, sem a marca "definida".
        EXPECT_EQ(j.A5->placeholderText(), "");
        EXPECT_EQ(j.A2->placeholderText(), "definida");
        Foca(j.A1);              // a principal se esvazia ao receber o foco
        EXPECT_TRUE(j.A1->text().isEmpty());
        // A1 is blank by now, so saving relies on the unlocked state gained earlier and not on the
        // text still in the box.
        j.Command16->click();
        EXPECT_EQ(j.A3->text(), "novas");   // as caixas ficam como digitadas
        EXPECT_EQ(j.A5->placeholderText(), "");
        EXPECT_EQ(j.A2->placeholderText(), "definida");
    });
    EXPECT_EQ(caixas.textos(), QStringList{"Operação confirmada com sucesso."});
    EXPECT_EQ(guardado("A2").toString(), a2Antes);
    EXPECT_TRUE(ConfereSegredo("NOVAS", guardado("A3").toString()));
    EXPECT_EQ(guardado("A5").toString(), "");
    EXPECT_TRUE(ConfereSegredo("DONO", guardado("A1").toString()));   // principal vazia mantém
    EXPECT_EQ(guardado("A11").toString(), "acesso");   // nunca regravada
}

TEST_F(Senhas, EnterNasCaixasSegueAOrdemEParaNaUltima)
{
    comJanela([&](CADSENHA &j) {
        Foca(j.A1);
        Tecla(j.A1, Qt::Key_Return);   // vazia: só passa adiante
        // Enter follows this list, not the numbering of the names: A2 goes to A5 and A10 before
        // A3. On the last pass Enter is pressed in A19, which must keep the focus.
        const QList<QLineEdit *> ordem = {j.A2, j.A5, j.A10, j.A3, j.A20, j.A4, j.A19};
        for (int i = 0; i < ordem.size(); ++i) {
            ASSERT_TRUE(ordem[i]->hasFocus()) << ordem[i]->objectName().toStdString();
            Tecla(ordem[i], Qt::Key_Return);
            QApplication::processEvents();   // o foco anda quando o tratador da tecla termina
        }
        EXPECT_TRUE(j.A19->hasFocus());
    });
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(Senhas, FocoAmareloSemSelecaoEBrancoAoSair)
{
    poe("A1", HashSegredo("DONO"));
    comJanela([&](CADSENHA &j) {
        // The box needs text, since an empty one could never show a selection and the check below
        // would prove nothing.
        j.A2->setText("abc");
        Foca(j.A2);
        QApplication::processEvents();
        EXPECT_EQ(j.A2->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
        EXPECT_FALSE(j.A2->hasSelectedText());
        Foca(j.A5);
        EXPECT_EQ(j.A2->palette().color(QPalette::Base), QColor(Qt::white));
    });
}

TEST_F(Senhas, VoltarDepoisDeEditarNaoGravaNada)
{
    poe("A1", HashSegredo("DONO"));
    const QVariantList antes = linha();
    for (int modo = 0; modo < 3; ++modo) {
        // The hook is set directly instead of through comJanela, which closes the window itself.
        // Here each way out has to do the closing: the button, the second menu action, then
        // close().
        janelas.aoAbrir("CADSENHA", [&](QDialog &d) {
            auto &j = static_cast<CADSENHA &>(d);
            destrava(j, "dono");
            Digita(j.A2, "nova");
            if (modo == 0)
                j.Command2->click();
            else if (modo == 1)
                j.menu->actions().at(1)->trigger();
            else
                j.close();
            EXPECT_FALSE(j.isVisible());
        });
        CADSENHA j;
        Janelas::abre(j);
    }
    EXPECT_EQ(linha(), antes);
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(Senhas, JanelaSemLinhaNaoDestravaNemAvisa)
{
    {
        Banco b = AbreArquivo(Arquivo::Cdse);
        ASSERT_TRUE(b.executa("DELETE FROM CDSEN"));
    }
    comJanela([&](CADSENHA &j) {
        // A missing row isn't treated like a blank main password: the window stays locked, and
        // neither Enter nor saving shows a message.
        EXPECT_FALSE(j.destravada());
        destrava(j, "qualquer");
        EXPECT_FALSE(j.destravada());
        j.Command16->click();
    });
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(linha().isEmpty());
}

TEST_F(Senhas, SemArquivoDeSenhasAJanelaFicaTrancadaEAvisa)
{
    ASSERT_TRUE(QFile::remove(caminho("CDSE.Mdb")));
    comJanela([&](CADSENHA &j) {
        EXPECT_FALSE(j.destravada());
        destrava(j, "qualquer");
        EXPECT_FALSE(j.destravada());
        Digita(j.A2, "nova");
        j.Command16->click();
    });
    // Opening, trying to unlock and trying to save raise exactly two boxes between them, each
    // naming the file.
    EXPECT_EQ(caixas.textos(), QStringList(2, "Operação não realizada.\nArquivo com problema: CDSE.Mdb"));
    // None of those attempts may leave a new file in place of the missing one, since a fresh one
    // would hide the loss.
    EXPECT_FALSE(QFile::exists(caminho("CDSE.Mdb")));
}
