/*
 * Exercises the CONFI window, which edits one TIKE row and ends the program after a successful
 * save. A test may first shape that row with SQL; comJanela then opens the window and runs a body
 * that fills fields and clicks while it is open. Afterwards the test compares the row read back
 * from disk, the message boxes collected in caixas and the terminations collected in
 * encerramentos. The termination handler copies the row at that instant, which is how saving first
 * and ending later is checked.
 */
#include "fixture.h"
#include "teclas.h"

#include "admin/confi.h"
#include "admin/dadoscupom.h"
#include "common/janelas.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/terminador.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QSqlQuery>

namespace {

// Positions matter: tests index the row by this order, so 4 is A4, 5 is A5, 6 is A7, 7 is A8 and 8
// is A10.
const QStringList Colunas = {"A1", "A2", "A3", "A6", "A4", "A5", "A7", "A8", "A10"};

class Confi : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // O programa só termina depois de a linha estar gravada: guarda o que havia nela.
        Terminador::instala([this] {
            encerramentos << 1;
            linhaAoEncerrar = linhaTike();
        });
    }
    // Reads through a connection of its own, so it sees what was committed and not what the window
    // holds. No row, or a failed query, gives an empty list; NULL becomes "<nulo>" to keep it
    // apart from empty text.
    QStringList linhaTike(const QString &ordem = "rowid")
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        auto q = b.consulta(QStringLiteral("SELECT %1 FROM TIKE ORDER BY %2 LIMIT 1").arg(Colunas.join(", "), ordem));
        QStringList l;
        if (q && q->next())
            for (int i = 0; i < Colunas.size(); ++i)
                l << (q->value(i).isNull() ? QStringLiteral("<nulo>") : q->value(i).toString());
        return l;
    }
    void executa(const QString &sql, const QVariantList &v = {})
    {
        Banco b = AbreArquivo(Arquivo::Tike);
        ASSERT_TRUE(b.executa(sql, v));
    }
    // The body must be registered before abre, which runs it on the open window. The lambda holds
    // corpo by reference, so it is valid only while this call is on the stack. After a refused
    // save the body still has to click Command3 to close the window.
    void comJanela(const std::function<void(CONFI &)> &corpo)
    {
        janelas.aoAbrir("CONFI", [&](QDialog &d) { corpo(static_cast<CONFI &>(d)); });
        CONFI j;
        Janelas::abre(j);
    }
    int contaSaidas()
    {
        Banco b = AbreArquivo(Arquivo::Backup);
        return b.valor("SELECT conta FROM a1").value_or(QVariant()).toInt();
    }
    QStringList linhaAoEncerrar;
};

}

// The printer text is compared exactly: the upper-case page printer replaces whatever moment it
// gets, empty included, while the lower-case spelling counts as another text and lets the moment
// through.
TEST(DadosCupomRegra, ImpressoraDePaginaForcaONoFinalDaVenda)
{
    EXPECT_EQ(MomentoParaImpressora("JATO DE TINTA OU LASER", "A CADA LANÇAMENTO"), "NO FINAL DA VENDA");
    EXPECT_EQ(MomentoParaImpressora("JATO DE TINTA OU LASER", ""), "NO FINAL DA VENDA");
    EXPECT_EQ(MomentoParaImpressora("jato de tinta ou laser", "A CADA LANÇAMENTO"), "A CADA LANÇAMENTO");
    EXPECT_EQ(MomentoParaImpressora("MATRICIAL", "A CADA LANÇAMENTO"), "A CADA LANÇAMENTO");
}

TEST_F(Confi, AbreComAPrimeiraLinhaNaOrdemDoNome)
{
    // The new row follows PADARIA by rowid and also in byte order, where 'a' (97) comes after 'P'
    // (80). It is shown first only if names are ordered without regard to case.
    executa("INSERT INTO TIKE (A1, A2, A5, A7, A8, A10) VALUES ('aaa loja', 'linha 2', 'QUALQUER', 'OUTRA', 'DARUMA', '6')");
    comJanela([&](CONFI &j) {
        EXPECT_EQ(j.windowTitle(), "Dados do cupom não fiscal");
        EXPECT_EQ(j.A1->text(), "aaa loja");
        EXPECT_FALSE(j.A1->isEnabled());
        EXPECT_EQ(j.A2->text(), "linha 2");
        EXPECT_EQ(j.A3->text(), "");   // sem valor: campo vazio
        EXPECT_EQ(j.A5->currentText(), "QUALQUER");   // fora da lista fica como texto
        EXPECT_EQ(j.Combo1->currentText(), "OUTRA");
        EXPECT_EQ(j.Combo2->currentText(), "DARUMA");
        EXPECT_EQ(j.Combo2->currentIndex(), 3);
        EXPECT_EQ(j.A10->text(), "6");
        j.Command3->click();
    });
}

TEST_F(Confi, GravarSemMudarEscreveOsMesmosValoresEEncerraSemContarSaida)
{
    // The equalities below need a starting row with no NULL in these columns: a save writes NULL
    // back as empty text, and the lists would then differ.
    const QStringList antes = linhaTike();
    const int saidas = contaSaidas();
    comJanela([&](CONFI &j) { j.Command16->click(); });
    EXPECT_EQ(caixas.textos(), QStringList{"Para validar as alterações o software será fechado."});
    EXPECT_EQ(caixas.caixas[0].botoes, Mensagens::Botoes::Ok);
    EXPECT_EQ(caixas.caixas[0].icone, Mensagens::Icone::Nenhum);
    EXPECT_EQ(encerramentos.size(), 1);
    EXPECT_EQ(linhaAoEncerrar, antes);
    EXPECT_EQ(linhaTike(), antes);
    EXPECT_EQ(contaSaidas(), saidas);
}

TEST_F(Confi, GravaOsNoveValoresComoDigitadosENomeDaLojaIntacto)
{
    comJanela([&](CONFI &j) {
        j.A2->setText(" Rua das Flores, 10 ");
        j.A3->setText("fone 1234");
        j.a6->setText("cnpj");
        j.A4->setText("Volte sempre!");
        j.A5->setEditText("A CADA LANÇAMENTO");
        j.Combo1->setEditText("jato de tinta ou laser");   // em minúsculas não força nada
        j.Combo2->setEditText("GAVETA NOVA");
        j.A10->setText("5");
        j.Command16->click();
    });
    EXPECT_EQ(linhaAoEncerrar, QStringList({"PADARIA", " Rua das Flores, 10 ", "fone 1234", "cnpj", "Volte sempre!",
                                            "A CADA LANÇAMENTO", "jato de tinta ou laser", "GAVETA NOVA", "5"}));
}

TEST_F(Confi, ListasDigitadasEmMinusculasFicamComoDigitadas)
{
    executa("UPDATE TIKE SET A5 = 'A CADA LANÇAMENTO'");
    comJanela([&](CONFI &j) {
        const struct {
            QComboBox *lista;
            const char *texto;
        } digitados[] = {{j.A5, "a cada lançamento"}, {j.Combo1, "jato de tinta ou laser"}, {j.Combo2, "daruma"}};
        // Qt's editable combo box completes without regard to case and can swap the typed text for
        // the matching item when editing finishes. Selecting all makes the typing replace the old
        // text, and Enter then triggers that finish.
        for (const auto &d : digitados) {
            Foca(d.lista);
            d.lista->lineEdit()->selectAll();
            Digita(d.lista->lineEdit(), QString::fromUtf8(d.texto));
            Tecla(d.lista->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));   // Enter não troca pelo item
        }
        Foca(j.A10);   // a lista de impressoras perde o foco
        EXPECT_EQ(j.Combo1->currentText(), "jato de tinta ou laser");
        EXPECT_EQ(j.A5->currentText(), "a cada lançamento");
        j.Command16->click();
    });
    ASSERT_EQ(linhaAoEncerrar.size(), 9);
    EXPECT_EQ(linhaAoEncerrar[5], "a cada lançamento");
    EXPECT_EQ(linhaAoEncerrar[6], "jato de tinta ou laser");
    EXPECT_EQ(linhaAoEncerrar[7], "daruma");
}

TEST_F(Confi, ImpressoraDePaginaGravaNoFinalDaVenda)
{
    executa("UPDATE TIKE SET A5 = 'A CADA LANÇAMENTO'");
    comJanela([&](CONFI &j) {
        // The window applies the rule when this list loses focus, so focus has to be here before
        // it moves to A10; otherwise there would be no loss to react to.
        Foca(j.Combo1);
        j.Combo1->setCurrentIndex(1);
        Foca(j.A10);   // a lista perde o foco: o momento passa a "NO FINAL DA VENDA"
        EXPECT_EQ(j.A5->currentText(), "NO FINAL DA VENDA");
        j.A5->setCurrentIndex(1);   // escolhido depois: a gravação aplica a regra de novo
        j.Command16->click();
    });
    ASSERT_EQ(linhaAoEncerrar.size(), 9);
    EXPECT_EQ(linhaAoEncerrar[5], "NO FINAL DA VENDA");
    EXPECT_EQ(linhaAoEncerrar[6], "JATO DE TINTA OU LASER");
}

TEST_F(Confi, MatricialDepoisNaoDevolveOMomentoAnterior)
{
    executa("UPDATE TIKE SET A5 = 'A CADA LANÇAMENTO'");
    comJanela([&](CONFI &j) {
        Foca(j.Combo1);
        j.Combo1->setCurrentIndex(1);
        Foca(j.A10);
        // The rule works one way. A5 already reads "NO FINAL DA VENDA" after the first loss of
        // focus, and with item 0 the second loss keeps the moment it finds, so "A CADA LANÇAMENTO"
        // does not return.
        Foca(j.Combo1);
        j.Combo1->setCurrentIndex(0);
        Foca(j.A10);
        EXPECT_EQ(j.A5->currentText(), "NO FINAL DA VENDA");
        j.Command3->click();
    });
}

TEST_F(Confi, NomeVazioEColunaNulaVoltamComoTextoVazio)
{
    executa("UPDATE TIKE SET A1 = '', A3 = NULL, A10 = NULL");
    comJanela([&](CONFI &j) {
        EXPECT_EQ(j.A3->text(), "");
        j.Command16->click();
    });
    ASSERT_EQ(linhaAoEncerrar.size(), 9);
    EXPECT_EQ(linhaAoEncerrar[0], "");
    EXPECT_EQ(linhaAoEncerrar[2], "");
    EXPECT_EQ(linhaAoEncerrar[8], "");
}

TEST_F(Confi, DigitosDaBalancaAceitaUmCaractere)
{
    comJanela([&](CONFI &j) {
        j.A10->clear();
        Digita(j.A10, "89");
        EXPECT_EQ(j.A10->text(), "8");
        j.Command3->click();
    });
}

TEST_F(Confi, MenuGravaGravaComoOBotao)
{
    comJanela([&](CONFI &j) {
        j.A4->setText("pelo menu");
        j.menu->actions().at(0)->trigger();
    });
    EXPECT_EQ(encerramentos.size(), 1);
    EXPECT_EQ(linhaTike().at(4), "pelo menu");
}

TEST_F(Confi, VoltaNaoGravaNemEncerra)
{
    const QStringList antes = linhaTike();
    for (int modo = 0; modo < 2; ++modo)
        comJanela([&](CONFI &j) {
            j.A2->setText("mudado");
            if (modo == 0)
                j.Command3->click();
            else
                j.menu->actions().at(1)->trigger();
            EXPECT_FALSE(j.isVisible());
        });
    EXPECT_EQ(linhaTike(), antes);
    EXPECT_TRUE(encerramentos.isEmpty());
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(Confi, SemLinhaAvisaENaoEncerra)
{
    executa("DELETE FROM TIKE");
    comJanela([&](CONFI &j) {
        EXPECT_EQ(j.A1->text(), "");
        j.Command16->click();
        EXPECT_TRUE(j.isVisible());
        j.Command3->click();
    });
    EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
    EXPECT_TRUE(encerramentos.isEmpty());
    EXPECT_TRUE(linhaTike().isEmpty());
}

TEST_F(Confi, GravacaoQueFalhaAvisaENaoEncerra)
{
    // Outra conexão segura o arquivo: a gravação não passa.
    Banco trava = AbreArquivo(Arquivo::Tike);
    // BEGIN IMMEDIATE takes SQLite's write lock but still lets others read: the window loads
    // normally and it is the save that fails. The single box expected below confirms that opening
    // gave no warning.
    ASSERT_TRUE(trava.executa("BEGIN IMMEDIATE"));
    comJanela([&](CONFI &j) {
        j.Command16->click();
        j.Command3->click();
    });
    trava.executa("ROLLBACK");
    EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
    EXPECT_TRUE(encerramentos.isEmpty());
}

// Os dados que não se leram (TIKE.Mdb preso por outro na abertura) não viram campos em branco
// gravados por cima da linha: "Grava" recusa com a mesma caixa, nada muda e nada se encerra.
TEST_F(Confi, DadosQueNaoSeLeramNaoSeGravamEmBranco)
{
    executa("UPDATE TIKE SET A2 = 'linha 2', A10 = '6'");
    const QStringList antes = linhaTike();
    auto preso = std::make_unique<Banco>(AbreArquivo(Arquivo::Tike));
    // EXCLUSIVE shuts out readers too, unlike the IMMEDIATE of the previous test, so here the
    // loading itself fails.
    ASSERT_TRUE(preso->executa("BEGIN EXCLUSIVE"));
    comJanela([&](CONFI &j) {
        EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
        EXPECT_EQ(j.A2->text(), "");
        // From here the file is free and a write would go through. The refusal that follows
        // therefore comes from the window remembering its failed load, not from the lock.
        preso.reset();
        caixas.caixas.clear();
        j.Command16->click();
        EXPECT_EQ(caixas.textos(), QStringList{"Operação não realizada."});
        j.Command3->click();
    });
    EXPECT_TRUE(encerramentos.isEmpty());
    EXPECT_EQ(linhaTike(), antes);
}
