/*
 * Drives the product registration window through its own widgets and checks the outcome on screen,
 * in the message boxes recorded by caixas and in the stored rows. A test seeds products and name
 * lists first and then calls abre(), because the window takes the next code, the product count and
 * the lists when it opens. Leaving a field by Tab, Enter or a button click is what completes the
 * code, loads a product or computes the price. The recorded boxes pile up during a test, so loops
 * clear them before each case. Answers to questions and prompts must be set before the action that
 * asks.
 */
#include "apoio_estoque.h"
#include "colar.h"
#include "fixture.h"

#include "common/alternaopcao.h"
#include "common/formatos.h"
#include "common/tela.h"
#include "stock/estoque.h"
#include "stock/gradelista.h"

#include <QFile>

using Mensagens::Icone;

namespace {

// Gives the fields different values, so that a load test notices a field that was missed or
// swapped. The numbers also agree with each other: cost 4 with a margin of 50 makes the price 6.
// The barcode is 789 followed by the code exactly as passed in, so code 25 gives 78925, without
// the padding zeros.
Produto Completo(const QString &codigo, const QString &descricao)
{
    Produto p = UmProduto(codigo, descricao);
    p.A2 = QStringLiteral("789") + codigo;
    p.A4 = QStringLiteral("Pães");
    p.A6 = QStringLiteral("Da Casa");
    p.A9 = QStringLiteral("3");
    p.A20 = QStringLiteral("KG");
    p.A36 = Valor("4");
    p.A18 = Valor("50");
    p.A21 = Valor("6");
    p.A24 = Valor("1");
    p.A35 = Valor("12,5");
    return p;
}

// Fixture that owns the window under test. The window is not created during set-up, so each test
// can first store the rows and lists the window is expected to read when it opens.
class JanelaEstoque : public ProgramaTeste {
protected:
    // Call it after seeding. Many tests check the focus widget, and Qt reports one only while a
    // window of the application is active, so the window has to be shown and active and not merely
    // constructed.
    void abre()
    {
        janela = std::make_unique<ESTOQUE>();
        MostraAtiva(janela.get());
    }
    // Reads one grid column from top to bottom, so comparing the result checks both the content
    // and the row order. Descriptions are stored padded to 29 characters. The trim lets tests
    // expect plain names, and a test that cares about the padding calls texto directly.
    QStringList colunaDaGrade(int coluna) const
    {
        QStringList l;
        for (int r = 0; r < janela->grade->rowCount(); ++r)
            l << janela->grade->texto(r, coluna).trimmed();
        return l;
    }
    void TearDown() override
    {
        // The window has to go before the base class cleans up. Left to the member's destructor,
        // it would live until the fixture object itself is destroyed, which is after TearDown has
        // finished.
        janela.reset();
        ProgramaTeste::TearDown();
    }
    // Null until abre() runs and again after a reset, so a test must not touch it before opening
    // the window.
    std::unique_ptr<ESTOQUE> janela;
};

}

TEST_F(JanelaEstoque, Abertura_ProximoCodigoContagemListasEAmpulhetaDesligada)
{
    // Code 41 is the only one stored, so the form has to propose 42 and show a count of 1.
    Inclui(UmProduto(QStringLiteral("0000000000041"), QStringLiteral("A")));
    // Pães goes in before Bolos, while both combos are expected to show Bolos first. The lists
    // therefore do not follow the order of insertion.
    AlternaNome(ListaNomes::Divisoes, QStringLiteral("Pães"), false);
    AlternaNome(ListaNomes::Divisoes, QStringLiteral("Bolos"), false);
    AlternaNome(ListaNomes::Unidades, QStringLiteral("UN"), false);
    AlternaNome(ListaNomes::Marcas, QStringLiteral("Da Casa"), false);
    Ampulheta::liga();   // quem abre liga a ampulheta
    abre();
    EXPECT_FALSE(Ampulheta::ligada());
    EXPECT_EQ(janela->focusWidget(), janela->A1) << "a primeira tecla vai ao código";
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Estoque - Cadastro de produtos"));
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000042"));
    EXPECT_EQ(janela->NR1->text(), QStringLiteral("1"));
    EXPECT_EQ(janela->A18->text(), QStringLiteral("0,00"));
    EXPECT_EQ(janela->A36->text(), QStringLiteral("0,00"));
    EXPECT_EQ(janela->A21->text(), QStringLiteral("0,00"));
    EXPECT_EQ(janela->A35->text(), QStringLiteral("0"));
    // The minimum opens blank while the stock opens as 0. A blank minimum is still valid: saving
    // it stores zero, as the first save test shows.
    EXPECT_EQ(janela->A24->text(), QString());
    // Collects the item texts by index, so the comparisons cover the order as well as the content.
    const auto itens = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(janela->A4), (QStringList{QStringLiteral("Bolos"), QStringLiteral("Pães")}));
    EXPECT_EQ(itens(janela->Combo1), (QStringList{QStringLiteral("Bolos"), QStringLiteral("Pães")}));
    EXPECT_EQ(itens(janela->A20), QStringList{QStringLiteral("UN")});
    EXPECT_EQ(itens(janela->A6), QStringList{QStringLiteral("Da Casa")});
    // An empty QComboBox selects its first item as soon as items are added, so a filled list with
    // no current text has to be brought about by the window. Otherwise a new product would start
    // with the division Bolos.
    EXPECT_EQ(janela->A4->currentText(), QString());
    EXPECT_EQ(janela->grade->rowCount(), 0);
    EXPECT_EQ(janela->SSTab1->currentIndex(), 0);
    EXPECT_EQ(janela->SSTab1->tabText(0), QStringLiteral("01- Cadastro"));
    EXPECT_EQ(janela->SSTab1->tabText(1), QStringLiteral("02- Pesquisa"));
}

TEST_F(JanelaEstoque, Barra_MenuRepeteOsBotoesNaMesmaOrdem)
{
    abre();
    QStringList textos;
    for (QAction *a : janela->menu->actions())
        textos << a->text();
    // The comparison is exact and the trailing spaces belong to the action texts, so trimming a
    // label or moving an action makes this fail.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Grava   "), QStringLiteral("Limpa "), QStringLiteral("Altera  "),
                                   QStringLiteral("Apaga "), QStringLiteral("Entrada"), QStringLiteral("Pesquisa"),
                                   QStringLiteral("Volta")}));
}

TEST_F(JanelaEstoque, Codigo_DigitadoECompletadoCarregaOProduto)
{
    Inclui(Completo(QStringLiteral("25"), QStringLiteral("BROA")));
    abre();
    // A different brand is typed first, so that finding Da Casa afterwards proves that the load
    // overwrites what the form held.
    Preenche(janela->A6, QStringLiteral("OUTRA MARCA"));
    Preenche(janela->A1, QStringLiteral("25"));
    // Leaving the code field does two things in order: 25 is completed to 0000000000025, and the
    // product with that full code is loaded into the form.
    FocaComTab(janela->A2);
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000025"));
    EXPECT_EQ(janela->A8->currentText(), DescricaoEm29(QStringLiteral("BROA")));
    EXPECT_EQ(janela->A6->currentText(), QStringLiteral("Da Casa"));
    EXPECT_EQ(janela->A2->text(), QStringLiteral("78925"));
    EXPECT_EQ(janela->A4->currentText(), QStringLiteral("Pães"));
    EXPECT_EQ(janela->A20->currentText(), QStringLiteral("KG"));
    EXPECT_EQ(janela->A9->text(), QStringLiteral("3"));
    EXPECT_EQ(janela->A36->text(), QStringLiteral("4,00"));
    EXPECT_EQ(janela->A18->text(), QStringLiteral("50,00"));
    EXPECT_EQ(janela->A21->text(), QStringLiteral("6,00"));
    // The minimum and the stock are shown with four decimals, while cost, margin and price have
    // two.
    EXPECT_EQ(janela->A24->text(), QStringLiteral("1,0000"));
    EXPECT_EQ(janela->A35->text(), QStringLiteral("12,5000"));
    // Loading by code asks nothing. Loading by description does, as the test about asking again
    // shows.
    EXPECT_TRUE(caixas.caixas.isEmpty());
}

TEST_F(JanelaEstoque, Codigo_EnterCompletaEPassaAoProximoCampo)
{
    abre();
    Preenche(janela->A1, QStringLiteral("7"));
    Tecla(janela->A1, Qt::Key_Return);
    // Lets pending events run before the focus is read, since the move to the next field may still
    // be queued when the key press returns.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), janela->A2);
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000007"));
}

TEST_F(JanelaEstoque, Codigo_ValidadeNulaDeixaOCampoComoEstava)
{
    // The row is written by SQL with just the code and the description, so the remaining columns
    // keep whatever the table gives them when they are omitted.
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('0000000000003', ?)"),
            {DescricaoEm29(QStringLiteral("SEM VALIDADE"))});
    abre();
    // The 45 is typed before the lookup and has to survive it. Missing values follow two rules
    // here: a missing A9 leaves the field as it was, while a missing A36 empties its field.
    Preenche(janela->A9, QStringLiteral("45"));
    Preenche(janela->A1, QStringLiteral("3"));
    FocaComTab(janela->A2);
    EXPECT_EQ(janela->A8->currentText().trimmed(), QStringLiteral("SEM VALIDADE"));
    EXPECT_EQ(janela->A9->text(), QStringLiteral("45"));
    EXPECT_EQ(janela->A36->text(), QString());   // valor ausente vem vazio
}

TEST_F(JanelaEstoque, CodigoDeBarra_RepetidoCarregaOPrimeiro)
{
    Produto a = Completo(QStringLiteral("8"), QStringLiteral("PRIMEIRO"));
    a.A2 = QStringLiteral("555");
    // The second product has the lower code, 3 against 8, but is stored later. Expecting 8
    // therefore shows that the first one means the first stored and not the smallest code.
    Produto b = Completo(QStringLiteral("3"), QStringLiteral("SEGUNDO"));
    b.A2 = QStringLiteral("555");
    Inclui(a);
    Inclui(b);
    abre();
    Preenche(janela->A2, QStringLiteral("555"));
    FocaComTab(janela->A4);
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000008"));
    EXPECT_EQ(janela->A8->currentText().trimmed(), QStringLiteral("PRIMEIRO"));
}

TEST_F(JanelaEstoque, Grava_DuasVezesDizQueJaFoiIncluido)
{
    abre();
    // No code is typed. The table is empty, so the form already proposes 0000000000001 and the
    // save uses it.
    Preenche(janela->A8, QStringLiteral("SONHO"));
    Preenche(janela->A36, QStringLiteral("2"));
    Clica(janela->Command16);
    // Saving does not clear the form, so the second click sends the same code again and must be
    // refused without adding a row.
    Clica(janela->Command16);
    // This is an ASSERT because the lines below index the list. With fewer boxes they would read
    // past its end.
    ASSERT_EQ(caixas.caixas.size(), 2);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Operação realizada com sucesso."));
    EXPECT_EQ(caixas.caixas[0].icone, Icone::Informacao);
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Orvik"));
    EXPECT_EQ(caixas.caixas[1].texto, QStringLiteral("Este produto já foi incluido."));
    EXPECT_EQ(caixas.caixas[1].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(caixas.caixas[1].icone, Icone::Exclamacao);
    EXPECT_EQ(ContaEsto(), 1);
    const Produto p = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
    EXPECT_EQ(p.A8, DescricaoEm29(QStringLiteral("SONHO")));
    EXPECT_EQ(p.A36, Valor("2"));
    EXPECT_EQ(p.A35, Moeda());
    EXPECT_EQ(p.A24, Moeda());   // o mínimo vazio grava 0
    // O formulário fica como estava; a contagem muda só ao limpar.
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000001"));
    // The count was taken when the window opened on an empty table, and saving alone does not
    // refresh it.
    EXPECT_EQ(janela->NR1->text(), QStringLiteral("0"));
}

// Com um produto no último código de 13 dígitos, os dois seguintes gravados pelo caminho
// de sempre (gravar, limpar, gravar) ficam com códigos livres de 13 dígitos.
TEST_F(JanelaEstoque, Grava_DepoisDoUltimoCodigoOsSeguintesFicamComCodigosLivres)
{
    Inclui(UmProduto(QStringLiteral("9999999999999"), QStringLiteral("ULTIMO")));
    // After 9999999999999 the next number would need 14 digits, so a free code has to be found
    // lower down. Code 1 is taken as well, which makes the two saves land on 2 and 3 and leaves 4
    // proposed after the last clear.
    Inclui(UmProduto(QStringLiteral("0000000000001"), QStringLiteral("PRIMEIRO")));
    abre();
    for (const QString &descricao : {QStringLiteral("SONHO"), QStringLiteral("ROSCA")}) {
        Preenche(janela->A8, descricao);
        Clica(janela->Command16);
        // Clearing is what proposes the next code. Without it the second save would repeat the
        // code just stored and be refused as already included.
        Clica(janela->Command1);
    }
    EXPECT_EQ(caixas.textos(), QStringList(2, QStringLiteral("Operação realizada com sucesso.")));
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000002")).produto.A8, DescricaoEm29(QStringLiteral("SONHO")));
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000003")).produto.A8, DescricaoEm29(QStringLiteral("ROSCA")));
    EXPECT_EQ(ContaEsto(), 4);
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000004"));
}

// Um cadastro que não se lê não abre como um sem produtos (a contagem fica em branco), nem
// uma lista de divisões ilegível como vazia: uma caixa nomeia o arquivo.
TEST_F(JanelaEstoque, Abertura_ArquivoIlegivelSemContagemZeroENomeado)
{
    // The two files fail differently. With the product file damaged the count is unknown and stays
    // blank. With the division file damaged the products can still be read, and there are none, so
    // the count is a true 0.
    const struct {
        const char *arquivo;
        QString contagem;
    } casos[] = {{Arquivo::Esto, QString()}, {Arquivo::E2, QStringLiteral("0")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = caminho(QString::fromLatin1(c.arquivo));
        // The good copy has to exist before the damage, since it is the only way to give the next
        // case a readable file. The ASSERT stops the test if the copy fails.
        ASSERT_TRUE(QFile::copy(arquivo, arquivo + QStringLiteral(".bom")));
        danifica(c.arquivo);
        caixas.caixas.clear();
        abre();
        EXPECT_EQ(janela->NR1->text(), c.contagem);
        // Comparing the whole list also proves that there is exactly one box, naming the damaged
        // file.
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.arquivo)});
        janela.reset();
        // QFile::rename refuses to overwrite an existing file, so the damaged one is removed
        // before the good copy takes its name back.
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral(".bom"), arquivo));
    }
}

TEST_F(JanelaEstoque, Grava_CodigoOuDescricaoEmBranco)
{
    abre();
    // Each case leaves just one field blank, so the message can only come from that field. Three
    // spaces count as a blank description.
    const struct {
        QString codigo, descricao, mensagem;
        QWidget *foco;
    } casos[] = {
        {QString(), QStringLiteral("X"), QStringLiteral("O campo código não pode ficar em branco."), janela->A1},
        {QStringLiteral("1"), QStringLiteral("   "), QStringLiteral("O campo descrição não pode ficar em branco."), janela->A8},
    };
    for (const auto &c : casos) {
        caixas.caixas.clear();
        janela->A1->setText(c.codigo);
        janela->A8->setEditText(c.descricao);
        // Triggering the menu action does not move the focus by itself, so the focus checked below
        // was put there by the refusal.
        janela->asd->trigger();
        ASSERT_EQ(caixas.caixas.size(), 1);
        EXPECT_EQ(caixas.caixas[0].texto, c.mensagem);
        // The title ends with a full stop here, while the box for a product already included uses
        // the same word without one. Both are compared exactly.
        EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique."));
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
    }
    EXPECT_EQ(ContaEsto(), 0);
}

TEST_F(JanelaEstoque, Grava_PeloMenuGuardaOCodigoCompletoEADescricaoCom29)
{
    abre();
    Preenche(janela->A8, QStringLiteral("CUCA"));
    // The code is still being edited when the menu fires. Triggering a QAction does not take the
    // focus, so no focus change completes 25, and the save has to do it for the row to be found
    // under 13 digits.
    Preenche(janela->A1, QStringLiteral("25"));
    janela->asd->trigger();   // o menu termina o código como o botão
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000025"));
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A8, DescricaoEm29(QStringLiteral("CUCA")));
}

// O menu termina o campo como o botão: a margem digitada dá o preço que a janela mostra
// e que se grava; depois o foco volta à margem.
TEST_F(JanelaEstoque, Grava_PeloMenuTerminaAMargemAntesDeGravar)
{
    abre();
    Preenche(janela->A8, QStringLiteral("CUCA"));
    Preenche(janela->A36, QStringLiteral("8"));
    Preenche(janela->A18, QStringLiteral("25"));
    // The margin has not been left yet, so the price is still to be computed: 8 plus 25 percent of
    // 8 is 10. Saving before that step would store the price the form had earlier.
    janela->asd->trigger();
    QApplication::processEvents();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    EXPECT_EQ(janela->A21->text(), QStringLiteral("10,00"));
    // No code was typed in this test, so the row is looked up by the code the form proposed.
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, janela->A1->text());
    ASSERT_TRUE(b.achado());
    EXPECT_EQ(b.produto.A21, Valor("10"));
    EXPECT_EQ(b.produto.A18, Valor("25"));
    EXPECT_EQ(QApplication::focusWidget(), janela->A18);
}

TEST_F(JanelaEstoque, Grava_ValorQueNaoENumeroNaoGrava)
{
    abre();
    Preenche(janela->A8, QStringLiteral("CUCA"));
    // setText places the letters without any keystroke, so it is the check made when saving that
    // has to catch them.
    janela->A21->setText(QStringLiteral("abc"));
    janela->asd->trigger();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [VALOR VENDA]: abc")});
    // The focus and the selection are read after the event loop has run. The refused text ends up
    // selected, so the next key typed replaces it.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), janela->A21);
    EXPECT_EQ(janela->A21->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(ContaEsto(), 0);
}

// A faixa de cada campo contra o que o produto admite: a margem, o estoque e o mínimo
// negativos se gravam (pela inclusão e pela alteração); o que passa da faixa, ou a margem
// que daria preço negativo, é recusado sem gravar nada.
TEST_F(JanelaEstoque, Faixas_ValoresQueOProdutoAdmiteSeGravam)
{
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("BROA")));
    abre();
    // A margem de -10 sobre 10,00 dá 9,00.
    for (QPushButton *botao : {janela->Command27, janela->Command16}) {
        caixas.caixas.clear();
        // The first pass alters the stored product 1 and the second includes product 2, so the
        // same negative margin goes through both ways of writing.
        Preenche(janela->A1, botao == janela->Command27 ? QStringLiteral("1") : QStringLiteral("2"));
        Preenche(janela->A36, QStringLiteral("10"));
        Preenche(janela->A18, QStringLiteral("-10"));
        FocaComTab(janela->A21);
        EXPECT_EQ(janela->A21->text(), QStringLiteral("9,00"));
        Clica(botao);
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
        const Produto p = BuscaProduto(ColunaBusca::A1, janela->A1->text()).produto;
        EXPECT_EQ(p.A18, Valor("-10"));
        EXPECT_EQ(p.A21, Valor("9"));
    }
    // Margin cases are judged by the price they give on a cost of 10. A margin of -100 gives 0 and
    // passes, -999,99 gives a negative price and is refused, and 1000 gives 110 and passes.
    const struct {
        QLineEdit *campo;
        const char *texto;
        bool aceito;
    } casos[] = {
        {janela->A35, "-5", true},           {janela->A24, "-1", true},
        {janela->A35, "-999.999,999", true}, {janela->A21, "999.999.999,99", true},
        {janela->A18, "-100", true},         {janela->A18, "-999,99", false},
        {janela->A18, "1000", true},         {janela->A18, "1.000.000.000", false},
        {janela->A35, "1.000.000", false},
        {janela->A24, "-1.000.000", false},  {janela->A36, "-1", false},
        {janela->A21, "-1", false},          {janela->A21, "1.000.000.000", false},
    };
    const QHash<QLineEdit *, QString> legendas = {{janela->A35, QStringLiteral("ESTOQUE ATUAL")},
                                                  {janela->A24, QStringLiteral("ESTOQUE MÍNIMO")},
                                                  {janela->A18, QStringLiteral("MARGEM")},
                                                  {janela->A36, QStringLiteral("VALOR CUSTO")},
                                                  {janela->A21, QStringLiteral("VALOR VENDA")}};
    for (const auto &c : casos) {
        // Typing the code again reloads product 1 and so drops any text refused in the case
        // before. Cost 10, margin -10 and price 9,00 then form a valid set, which leaves the field
        // under test as the only possible reason for a refusal.
        Preenche(janela->A1, QStringLiteral("1"));
        Preenche(janela->A36, QStringLiteral("10"));
        janela->A21->setText(QStringLiteral("9,00"));
        janela->A18->setText(QStringLiteral("-10"));
        // Joins the five value columns into one string, so a single comparison shows whether a
        // refused save touched any of them. In SQL, joining with a null gives null, so the
        // comparison means something only while all five hold a value.
        const QString antes = Le(Arquivo::Esto, QStringLiteral("SELECT A35 || A24 || A18 || A21 || A36 FROM esto "
                                                               "WHERE A1 = '0000000000001'"))
                                  .toString();
        caixas.caixas.clear();
        // The field under test is written last, so that the preparation above cannot overwrite it.
        c.campo->setText(QString::fromUtf8(c.texto));
        Clica(janela->Command27);
        const Produto p = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
        if (c.aceito) {
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")}) << c.texto;
            // Selects the product member that matches the field. The last branch stands for A21
            // alone, because no accepted case uses A36. Adding one would need its own branch, or
            // the cost would be compared with the price.
            const std::optional<Moeda> Produto::*coluna = c.campo == janela->A35   ? &Produto::A35
                                                          : c.campo == janela->A24 ? &Produto::A24
                                                          : c.campo == janela->A18 ? &Produto::A18
                                                                                   : &Produto::A21;
            EXPECT_EQ(p.*coluna, LeValor(QString::fromUtf8(c.texto))) << c.texto;
        } else {
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [%1]: %2").arg(legendas.value(c.campo), QString::fromUtf8(c.texto))})
                << c.texto;
            // The refusal sends the focus back to the field it names.
            EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.texto;
            EXPECT_EQ(Le(Arquivo::Esto, QStringLiteral("SELECT A35 || A24 || A18 || A21 || A36 FROM esto "
                                                      "WHERE A1 = '0000000000001'"))
                          .toString(),
                      antes)
                << c.texto;
        }
    }
    // The total is the seeded product plus the one included in the first loop. Neither the
    // alterations nor the refusals add rows.
    EXPECT_EQ(ContaEsto(), 2);
}

// O estoque que os movimentos levaram além do campo não impede de alterar o preço do
// produto; digitado além do campo, é recusado.
TEST_F(JanelaEstoque, Altera_EstoqueLidoAlemDoCampoNaoImpede)
{
    Produto grande = Completo(QStringLiteral("1"), QStringLiteral("FARINHA"));
    grande.A35 = Valor("1200000");
    Inclui(grande);
    abre();
    Preenche(janela->A1, QStringLiteral("1"));
    Preenche(janela->A21, QStringLiteral("7,50"));
    // The loaded stock is shown in full although the same field refuses a typed 1.000.000. It is
    // left untouched here, so the alteration goes through and the stock is stored unchanged.
    EXPECT_EQ(janela->A35->text(), QStringLiteral("1.200.000,0000"));
    Clica(janela->Command27);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    Produto p = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
    EXPECT_EQ(p.A21, Valor("7,5"));
    EXPECT_EQ(p.A35, Valor("1200000"));

    caixas.caixas.clear();
    // Only one unit more than the loaded value, but this time it was typed, so the range of the
    // field applies. The refusal leaves the stored 1200000 as it was.
    Preenche(janela->A35, QStringLiteral("1200001"));
    Clica(janela->Command27);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [ESTOQUE ATUAL]: 1200001")});
    p = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
    EXPECT_EQ(p.A35, Valor("1200000"));
}

TEST_F(JanelaEstoque, Altera_CodigoNaoGuardadoOuDescricaoVazia)
{
    abre();
    // Both refusals would apply here, since the table is empty and the proposed code is not stored
    // either. Getting the description message first shows the order of the checks.
    janela->A8->setEditText(QString());
    janela->fg->trigger();
    janela->A8->setEditText(QStringLiteral("PAO"));
    janela->fg->trigger();
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("O campo descrição não pode ficar em branco."),
                                            QStringLiteral("Este produto ainda não foi incluido.")}));
    EXPECT_EQ(caixas.caixas[1].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(ContaEsto(), 0);
}

TEST_F(JanelaEstoque, Altera_ProdutoGuardadoTrocaOsValores)
{
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("BROA")));
    abre();
    Preenche(janela->A1, QStringLiteral("1"));
    Preenche(janela->A35, QStringLiteral("3,25"));
    Preenche(janela->A6, QStringLiteral("Outra"));
    Clica(janela->Command27);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    const Produto p = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000001")).produto;
    EXPECT_EQ(p.A35, Valor("3,25"));
    EXPECT_EQ(p.A6, QStringLiteral("Outra"));
    // The barcode was not typed in this test, so finding 7891 shows that altering keeps values
    // that were loaded and left alone.
    EXPECT_EQ(p.A2, QStringLiteral("7891"));
    EXPECT_EQ(ContaEsto(), 1);
}

TEST_F(JanelaEstoque, Apaga_AsMensagensNaOrdem)
{
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("A")));
    Inclui(Completo(QStringLiteral("2"), QStringLiteral("B")));
    abre();
    // Logo ao abrir a descrição está vazia.
    Clica(janela->Command11);
    EXPECT_EQ(QApplication::focusWidget(), janela->A8);
    // Descrição digitada e código não guardado.
    janela->A8->setEditText(QStringLiteral("Z"));
    janela->gh->trigger();
    // Produto guardado: Não e depois Sim.
    Preenche(janela->A1, QStringLiteral("2"));
    FocaComTab(janela->A2);
    // The answer is set before the trigger, because the question is asked and answered inside that
    // call.
    caixas.responderNao();
    janela->gh->trigger();
    EXPECT_EQ(ContaEsto(), 2);
    caixas.responderSim();
    janela->gh->trigger();
    // The list covers the whole test, as it is not cleared along the way. The question appears
    // twice and success once, so answering no leads to no further message.
    EXPECT_EQ(caixas.textos(),
              (QStringList{QStringLiteral("Realize a busca antes de apagar."), QStringLiteral("Este produto ainda não foi incluido."),
                           QStringLiteral("Deseja apagar este produto?"), QStringLiteral("Deseja apagar este produto?"),
                           QStringLiteral("Operação realizada com sucesso.")}));
    EXPECT_EQ(caixas.caixas[0].titulo, QStringLiteral("Verifique."));
    EXPECT_EQ(caixas.caixas[1].titulo, QStringLiteral("Verifique"));
    EXPECT_EQ(caixas.caixas[2].icone, Icone::Pergunta);
    EXPECT_EQ(caixas.caixas[4].icone, Icone::Informacao);
    EXPECT_FALSE(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000002")).achado());
    // O formulário foi limpo e a contagem caiu um.
    EXPECT_EQ(janela->NR1->text(), QStringLiteral("1"));
    // Only code 1 is left after the deletion, so the next code is 2 again: the code of a deleted
    // last product is offered anew.
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000002"));
    EXPECT_EQ(janela->A8->currentText(), QString());
    EXPECT_EQ(janela->A2->text(), QString());
    EXPECT_EQ(janela->A35->text(), QStringLiteral("0"));
}

TEST_F(JanelaEstoque, Descricao_ProdutoCarregadoPerguntaDeNovo)
{
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("ROSCA")));
    abre();
    Preenche(janela->A1, QStringLiteral("1"));
    FocaComTab(janela->A8);
    EXPECT_EQ(janela->A8->currentText(), QStringLiteral("ROSCA"));   // sem os brancos ao entrar
    // The 99 is a marker. Answering no must keep it, and answering yes must replace it with the
    // stored 12,5000.
    janela->A35->setText(QStringLiteral("99"));
    caixas.responderNao();
    FocaComTab(janela->A20);
    // The description is padded back to 29 characters on leaving the field, even when the answer
    // was no.
    EXPECT_EQ(janela->A8->currentText(), DescricaoEm29(QStringLiteral("ROSCA")));
    EXPECT_EQ(janela->A35->text(), QStringLiteral("99"));
    // Nothing was changed in the description, yet leaving it a second time asks again. The
    // question does not depend on the name being edited.
    FocaComTab(janela->A8);
    caixas.responderSim();
    FocaComTab(janela->A20);
    EXPECT_EQ(janela->A35->text(), QStringLiteral("12,5000"));
    EXPECT_EQ(caixas.textos(), (QStringList{QStringLiteral("Deseja consultar o produto cadastrado com este nome?"),
                                            QStringLiteral("Deseja consultar o produto cadastrado com este nome?")}));
}

TEST_F(JanelaEstoque, Descricao_NoMaximo29Caracteres)
{
    abre();
    FocaComTab(janela->A8);
    // The thirtieth character is a different letter, so the result shows that the extra one was
    // dropped and did not replace an earlier one.
    Digita(janela->A8, QString(29, QLatin1Char('A')) + QStringLiteral("B"));
    EXPECT_EQ(janela->A8->currentText(), QString(29, QLatin1Char('A')));
}

// Colados: o código em dígitos de largura cheia entra com os dígitos comuns, e o produto se
// acha pelo que se digita; a descrição de 28 letras e um emoji grava UTF-8 válido de no máximo
// 29 caracteres, sem a metade do emoji.
TEST_F(JanelaEstoque, Colar_CodigoDeOutraEscritaEDescricaoComEmojiNoLimite)
{
    abre();
    const QString letras(28, QLatin1Char('P'));
    FocaComTab(janela->A8);
    // The emoji takes four bytes in UTF-8 and two units in a QString, so the pasted text has 28 +
    // 2 = 30 units against a limit of 29. Cutting at 29 would keep half a character, so the whole
    // emoji has to go and 28 letters remain.
    ColaNoCampo(janela->A8->lineEdit(), letras + QString::fromUtf8("\xf0\x9f\x8d\x9e"));
    EXPECT_EQ(janela->A8->currentText(), letras);
    FocaComTab(janela->A1);
    ColaNoCampo(janela->A1, QString::fromUtf8("0000000000\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93"));
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000123"));
    janela->asd->trigger();
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, CodigoCompleto(QStringLiteral("123")));
    ASSERT_TRUE(b.achado());
    // The cast to BLOB returns the raw stored bytes. Read as text they would be decoded on the
    // way, and an invalid sequence could go unnoticed.
    const QByteArray gravado =
        Le(Arquivo::Esto, QStringLiteral("SELECT CAST(A8 AS BLOB) FROM esto WHERE A1 = ?"), {b.produto.A1}).toByteArray();
    EXPECT_TRUE(Utf8Valido(gravado)) << gravado.toHex().toStdString();
    // The 28 letters are padded with one space to reach 29.
    EXPECT_EQ(gravado, DescricaoEm29(letras).toUtf8());
}

TEST_F(JanelaEstoque, Margem_CalculaOPrecoOuDeixaOPrecoDigitado)
{
    abre();
    Preenche(janela->A36, QStringLiteral("8"));
    Preenche(janela->A18, QStringLiteral("25"));
    FocaComTab(janela->A21);
    EXPECT_EQ(janela->A21->text(), QStringLiteral("10,00"));
    // Leaving the cost field also rewrites the typed 8 as 8,00.
    EXPECT_EQ(janela->A36->text(), QStringLiteral("8,00"));

    Preenche(janela->A21, QStringLiteral("7,77"));
    // An empty margin becomes 0,00 but is not applied. Applied to the cost of 8 it would give
    // 8,00, so the typed 7,77 proves that no price was computed.
    Preenche(janela->A18, QString());
    FocaComTab(janela->A21);
    EXPECT_EQ(janela->A18->text(), QStringLiteral("0,00"));
    EXPECT_EQ(janela->A21->text(), QStringLiteral("7,77"));
}

// A margem é um acréscimo de qualquer tamanho: vale quando o preço que dá cabe na faixa do
// preço, e o campo vai até onde vai um valor. Recusada, não põe preço na tela (fica o que
// estava) e "Grava" a nomeia sem gravar nada.
TEST_F(JanelaEstoque, Margem_AcrescimoValeQuandoOPrecoCabe)
{
    // The price is the cost plus that percentage of it. A cost of 0,20 with 1400 gives 0,20 x 15 =
    // 3,00. A cost of 0,01 with 999.999.999,99 gives just under 100.000,01 and is rounded to it.
    const struct {
        const char *custo, *margem;
        const char *preco;   // nulo: a margem é recusada
    } casos[] = {
        {"0,20", "1400", "3,00"},
        {"10", "1.000", "110,00"},
        {"1.000", "99.999.899,99", "999.999.999,90"},   // o maior preço
        {"1.000", "99.999.900", nullptr},                // 1.000.000.000,00
        {"0,01", "999.999.999,99", "100.000,01"},        // o maior valor do campo
        {"0", "1.000.000.000", nullptr},                 // além do campo, mesmo sem preço
        {"999.999.999,99", "999.999.999,99", nullptr},   // a conta sai de Moeda
        {"10", "-100", "0,00"},
        {"10", "-110", nullptr},                         // preço negativo
    };
    abre();
    Preenche(janela->A8, QStringLiteral("CAFE"));
    // Serves both as the expected row count and as the source of the next code. A refused case
    // does not advance it, so the following case uses the same code, which is still free.
    int gravados = 0;
    for (const auto &c : casos) {
        const QString margem = QString::fromUtf8(c.margem);
        caixas.caixas.clear();
        // This code is never stored yet, so typing it loads nothing and the description typed
        // before the loop stays for every case.
        Preenche(janela->A1, QString::number(gravados + 1));
        Preenche(janela->A36, QString::fromUtf8(c.custo));
        // A marker price that an accepted margin must replace and a refused one must leave. It is
        // typed before the margin, so that the calculation comes last.
        Preenche(janela->A21, QStringLiteral("7,77"));
        Preenche(janela->A18, margem);
        FocaComTab(janela->A21);
        // The field is reformatted on leaving it, so 1.000 shows as 1.000,00, and the refusal
        // message quotes that form. The optional is dereferenced unchecked, so each margin in the
        // table has to be text that LeValor can read.
        const QString mostrada = FormataMoeda(*LeValor(margem));
        EXPECT_EQ(janela->A18->text(), mostrada) << c.margem;
        EXPECT_EQ(janela->A21->text(), QString::fromUtf8(c.preco ? c.preco : "7,77")) << c.custo << " " << c.margem;
        Clica(janela->Command16);
        if (c.preco) {
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")}) << c.margem;
            const ProdutoBuscado b = BuscaProduto(ColunaBusca::A1, janela->A1->text());
            ASSERT_TRUE(b.achado()) << c.margem;
            EXPECT_EQ(b.produto.A18, LeValor(margem)) << c.margem;
            EXPECT_EQ(b.produto.A21, LeValor(QString::fromUtf8(c.preco))) << c.margem;
            ++gravados;
        } else {
            EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Valor inválido. Campo [MARGEM]: ") + mostrada})
                << c.margem;
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), janela->A18) << c.margem;
            EXPECT_EQ(janela->A21->text(), QStringLiteral("7,77")) << c.margem;
        }
        EXPECT_EQ(ContaEsto(), gravados) << c.margem;
    }
}

TEST_F(JanelaEstoque, Divisao_BotaoIncluiEApagaNasDuasListas)
{
    abre();
    Preenche(janela->A4, QStringLiteral("Salgados"));
    // This is the reply to the prompt that the button opens. The text already in the combo is
    // offered as the default, which is checked through padrao.
    caixas.digitar(QStringLiteral("Salgados"));
    Clica(janela->Command2);
    ASSERT_EQ(caixas.pedidos.size(), 1);
    EXPECT_EQ(caixas.pedidos[0].texto, QStringLiteral("Digite a nova opção e clique no botão OK "));
    EXPECT_EQ(caixas.pedidos[0].padrao, QStringLiteral("Salgados"));
    EXPECT_EQ(LeListaNomes(ListaNomes::Divisoes), QStringList{QStringLiteral("Salgados")});
    EXPECT_EQ(janela->A4->currentText(), QString());
    // The new name has to reach both combos, the one of the registration form and the one that
    // filters the listing.
    EXPECT_EQ(janela->A4->findText(QStringLiteral("Salgados")), 0);
    EXPECT_EQ(janela->Combo1->findText(QStringLiteral("Salgados")), 0);

    // Não à exclusão: campo e lista ficam.
    janela->A4->setEditText(QStringLiteral("Salgados"));
    // The same button now gets a name that is already in the list, which turns the action into a
    // deletion and brings up the confirmation.
    caixas.digitar(QStringLiteral("Salgados"));
    caixas.responderNao();
    Clica(janela->Command2);
    EXPECT_EQ(caixas.caixas.last().texto, QStringLiteral("Confirma exclusão: Salgados?"));
    EXPECT_EQ(janela->A4->currentText(), QStringLiteral("Salgados"));
    EXPECT_EQ(janela->A4->count(), 1);
    // The list comes back as an optional. An unreadable list counts as empty here and fails the
    // check instead of being dereferenced.
    EXPECT_EQ(LeListaNomes(ListaNomes::Divisoes).value_or(QStringList()).size(), 1);
}

TEST_F(JanelaEstoque, UnidadeEMarca_BotoesGuardamComoDigitado)
{
    abre();
    caixas.digitar(QStringLiteral("kg"));
    Clica(janela->Command15);
    caixas.digitar(QStringLiteral("Nossa Marca"));
    Clica(janela->Command4);
    EXPECT_EQ(LeListaNomes(ListaNomes::Unidades), QStringList{QStringLiteral("kg")});
    EXPECT_EQ(LeListaNomes(ListaNomes::Marcas), QStringList{QStringLiteral("Nossa Marca")});
    EXPECT_EQ(janela->A20->findText(QStringLiteral("kg")), 0);
    EXPECT_EQ(janela->A6->findText(QStringLiteral("Nossa Marca")), 0);
    // The division list stays empty, so neither of these two buttons wrote to it.
    EXPECT_EQ(janela->A4->count(), 0);
}

TEST_F(JanelaEstoque, ListaDeDescricoes_CampoVazioComTodasAsDescricoes)
{
    Inclui(UmProduto(QStringLiteral("1"), QStringLiteral("ZEBRINHA")));
    Inclui(UmProduto(QStringLiteral("2"), QStringLiteral("BAGUETE")));
    abre();
    // Some text is put in first, to show that filling the list also clears the field.
    janela->A8->setEditText(QStringLiteral("algo"));
    Clica(janela->Command9);
    EXPECT_EQ(janela->A8->currentText(), QString());
    ASSERT_EQ(janela->A8->count(), 2);
    // The descriptions come sorted by name, BAGUETE before ZEBRINHA, although their codes run the
    // other way.
    EXPECT_EQ(janela->A8->itemText(0), DescricaoEm29(QStringLiteral("BAGUETE")));
    EXPECT_EQ(janela->A8->itemText(1), DescricaoEm29(QStringLiteral("ZEBRINHA")));
    EXPECT_EQ(QApplication::focusWidget(), janela->A8);
}

TEST_F(JanelaEstoque, Listagem_VerTodosDuasVezesNaoRepete)
{
    Produto a = Completo(QStringLiteral("2"), QStringLiteral("CUCA"));
    a.A35 = Valor("0,5");
    Inclui(a);
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("BROA")));
    Inclui(Completo(QStringLiteral("3"), QStringLiteral("ARROZ DOCE")));
    abre();
    Clica(janela->Command7);
    // The second listing has to replace the first. If it appended, the grid would hold six rows
    // and not three.
    Clica(janela->Command7);
    EXPECT_EQ(janela->NR->text(), QStringLiteral("3"));
    EXPECT_EQ(colunaDaGrade(0), (QStringList{QStringLiteral("ARROZ DOCE"), QStringLiteral("BROA"), QStringLiteral("CUCA")}));
    EXPECT_EQ(janela->grade->texto(2, 0), DescricaoEm29(QStringLiteral("CUCA")));
    // The grid shows the stock without trailing zeros, 0,5 and 12,5, unlike the form, which shows
    // 12,5000.
    EXPECT_EQ(janela->grade->texto(2, 1), QStringLiteral("0,5"));
    EXPECT_EQ(janela->grade->texto(2, 2), QStringLiteral("4,00"));
    EXPECT_EQ(janela->grade->texto(2, 3), QStringLiteral("6,00"));
    EXPECT_EQ(janela->grade->texto(2, 4), QStringLiteral("0000000000002"));
    EXPECT_EQ(janela->grade->texto(0, 1), QStringLiteral("12,5"));
    // Faixas: a primeira linha fica com a cor da grade, a segunda em ciano.
    EXPECT_FALSE(janela->grade->corDaLinha(0).has_value());
    // Visual Basic colours keep blue in the high byte, so 0xFFFF00 is blue plus green, which is
    // cyan and not yellow.
    EXPECT_EQ(janela->grade->corDaLinha(1), CorVB(0xFFFF00));
    EXPECT_FALSE(janela->grade->corDaLinha(2).has_value());
    EXPECT_EQ(janela->grade->headerData(0, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Descrição"));
    EXPECT_EQ(janela->grade->headerData(4, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Código"));
}

TEST_F(JanelaEstoque, Listagem_FiltroDeDivisaoExatoComMaiusculas)
{
    Produto a = Completo(QStringLiteral("1"), QStringLiteral("A"));
    a.A4 = QStringLiteral("Doces");
    Produto b = Completo(QStringLiteral("2"), QStringLiteral("B"));
    b.A4 = QString();
    Inclui(a);
    Inclui(b);
    // This row leaves the division out altogether, while product B has an empty one. The empty
    // filter lists B and not this row, so the two are not the same. The listing without a filter
    // still counts all three.
    Executa(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A8) VALUES ('0000000000003', ?)"),
            {DescricaoEm29(QStringLiteral("C SEM DIVISAO"))});
    abre();
    const struct {
        QString filtro;
        QStringList listados;
    } casos[] = {
        {QStringLiteral("Doces"), {QStringLiteral("A")}},
        {QStringLiteral("doces"), {}},
        {QString(), {QStringLiteral("B")}},
    };
    for (const auto &c : casos) {
        janela->Combo1->setEditText(c.filtro);
        Clica(janela->Command6);
        EXPECT_EQ(colunaDaGrade(0), c.listados) << c.filtro.toStdString();
        EXPECT_EQ(janela->NR->text(), QString::number(c.listados.size()));
    }
    Clica(janela->Command7);
    EXPECT_EQ(janela->NR->text(), QStringLiteral("3"));
}

TEST_F(JanelaEstoque, Listagem_VariosLotesListamTudoEmOrdem)
{
    // Three full batches and a partial one of 17, so the test crosses batch borders and also ends
    // on an incomplete batch.
    const int total = 3 * LoteDaListagem + 17;
    // Code i gets the description P followed by total - i, so the order by description is the
    // reverse of the order by code. Row 0 is P00000 with the highest code, and the last row
    // belongs to code 1. A listing in code order would fail at once.
    Executa(Arquivo::Esto,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO esto (A1, A8, A35) SELECT printf('%013d', i), printf('%-29s', 'P' || "
                           "printf('%05d', ? - i)), 10000 FROM n"),
            {total, total});
    abre();
    janela->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    Clica(janela->Command7);
    EXPECT_EQ(janela->NR->text(), QString::number(total));
    ASSERT_EQ(janela->grade->rowCount(), total);
    EXPECT_EQ(janela->grade->texto(0, 0).trimmed(), QStringLiteral("P00000"));
    EXPECT_EQ(janela->grade->texto(total - 1, 0).trimmed(), QStringLiteral("P%1").arg(total - 1, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(janela->grade->texto(total - 1, 4), QStringLiteral("0000000000001"));
    EXPECT_TRUE(janela->Grid1->viewport()->updatesEnabled());
    // The cyan rows are the odd ones, so this check needs total - 2 to be odd. With 3 x
    // LoteDaListagem + 17 rows, that holds while the batch size is even.
    EXPECT_EQ(janela->grade->corDaLinha(total - 2), CorVB(0xFFFF00));
    // Cada página no seu lugar, lida do começo ou do fim, sem pular nem repetir.
    QStringList fora;
    // Walks from the end to the start, so the pages are requested in reverse. Wrong rows are
    // collected rather than checked one at a time, and a failure then lists every misplaced index
    // in one message.
    for (int i = total - 1; i >= 0; --i)
        if (janela->grade->texto(i, 0).trimmed() != QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')))
            fora << QString::number(i);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char(' ')).toStdString();
    // Um duplo clique lá no fundo da lista leva aquele produto ao cadastro.
    DuploCliqueNaLinha(janela->Grid1, total - 3);
    // Row r holds code total - r, so row total - 3 has to bring up code 3.
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000003"));
    EXPECT_EQ(janela->SSTab1->currentIndex(), 0);
}

TEST_F(JanelaEstoque, Listagem_SemProdutosSoOCabecalho)
{
    abre();
    Clica(janela->Command7);
    EXPECT_EQ(janela->grade->rowCount(), 0);
    EXPECT_EQ(janela->NR->text(), QStringLiteral("0"));
    Clica(janela->Command6);
    EXPECT_EQ(janela->grade->rowCount(), 0);
    EXPECT_EQ(janela->NR->text(), QStringLiteral("0"));
}

TEST_F(JanelaEstoque, Listagem_DuploCliqueLevaOProdutoAoCadastro)
{
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("A")));
    Inclui(Completo(QStringLiteral("2"), QStringLiteral("B")));
    abre();
    // Both typed values have to be replaced by the product of the row that is double-clicked.
    Preenche(janela->A8, QStringLiteral("DIGITADO"));
    Preenche(janela->A35, QStringLiteral("77"));
    janela->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    Clica(janela->Command7);
    // Rows are ordered by description, so row 1 is product B.
    DuploCliqueNaLinha(janela->Grid1, 1);
    EXPECT_EQ(janela->SSTab1->currentIndex(), 0);
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000002"));
    EXPECT_EQ(janela->A8->currentText(), DescricaoEm29(QStringLiteral("B")));
    EXPECT_EQ(janela->A35->text(), QStringLiteral("12,5000"));
}

TEST_F(JanelaEstoque, Listagem_ProdutoApagadoSoTrocaOCodigo)
{
    Inclui(Completo(QStringLiteral("1"), QStringLiteral("A")));
    abre();
    janela->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    Clica(janela->Command7);
    // The product is deleted directly in storage while the grid still lists it, so the double
    // click below meets a row without a product behind it.
    ASSERT_EQ(ApagaProduto(QStringLiteral("0000000000001")), ResultadoProduto::Gravado);
    janela->A8->setEditText(QStringLiteral("DIGITADO"));
    DuploCliqueNaLinha(janela->Grid1, 0);
    // On opening, the form proposed code 2, so this 1 came from the clicked row. The lookup then
    // finds nothing and the typed description stays.
    EXPECT_EQ(janela->A1->text(), QStringLiteral("0000000000001"));
    EXPECT_EQ(janela->A8->currentText(), QStringLiteral("DIGITADO"));
    EXPECT_EQ(janela->grade->rowCount(), 1);   // a listagem fica até a próxima
}

TEST_F(JanelaEstoque, Botoes_AbremMovimentoEListagemEVoltaFecha)
{
    abre();
    QString tituloEntrada;
    // Both handlers are registered before the clicks, since each dialog is handled by name at the
    // moment it opens. The title is copied there, while the dialog exists.
    janelas.aoAbrir(QStringLiteral("ENTRADA"), [&](QDialog &d) { tituloEntrada = d.windowTitle(); });
    janelas.aoAbrir(QStringLiteral("BUSESTO"), [](QDialog &) {});
    Clica(janela->Command5);
    janela->jk->trigger();
    EXPECT_EQ(janelas.abertas, (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("BUSESTO")}));
    EXPECT_EQ(tituloEntrada, QStringLiteral("Movimentação do Estoque (Entrada ou Saída)"));
    // Qt dialogs close on Escape by default. This window has to stay open, and the Command3 button
    // is what closes it.
    Tecla(janela->A2, Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
    Clica(janela->Command3);
    EXPECT_FALSE(janela->isVisible());
}

// As listas do cadastro guardam o que se digitou, com o Enter que segue, mesmo quando uma
// entrada guardada começa com isso ou só difere nas maiúsculas: elas não completam o texto.
TEST_F(JanelaEstoque, ListasGuardamOTextoDigitadoSemCompletar)
{
    Inclui(UmProduto(QStringLiteral("0000000000019"), QStringLiteral("SONHO DE CREME 0019")));
    AlternaNome(ListaNomes::Divisoes, QStringLiteral("Pães"), false);
    // Two divisions that differ only in capitals are kept as separate entries, so the combo really
    // has a near match that could replace the typed text.
    AlternaNome(ListaNomes::Divisoes, QStringLiteral("pães"), false);
    AlternaNome(ListaNomes::Unidades, QStringLiteral("UNIDADE"), false);
    AlternaNome(ListaNomes::Marcas, QStringLiteral("Da Casa"), false);
    abre();
    Clica(janela->Command9);   // a lista de descrições, com a do sonho de creme
    ASSERT_GE(janela->A8->findText(DescricaoEm29(QStringLiteral("SONHO DE CREME 0019"))), 0);
    // A code other than 19 makes the save below include a new product, and the stored one can then
    // be checked for being untouched.
    janela->A1->setText(QStringLiteral("0000000000020"));
    const struct {
        QComboBox *campo;
        QString digitado;
    } casos[] = {
        {janela->A8, QStringLiteral("SONHO")},
        {janela->A4, QStringLiteral("pães")},
        {janela->A20, QStringLiteral("UN")},
        {janela->A6, QStringLiteral("da")},
    };
    // An editable QComboBox completes inline and ignores case by default. SONHO would become the
    // stored longer name and da would become Da Casa, with Enter accepting it, so each field is
    // compared after the Enter.
    for (const auto &c : casos) {
        Preenche(c.campo, c.digitado);
        Tecla(c.campo, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(c.campo->currentText(), c.digitado) << c.campo->objectName().toStdString();
    }
    FocaComTab(janela->A9);
    Clica(janela->Command16);
    ASSERT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    const Produto p = BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000020")).produto;
    EXPECT_EQ(p.A8, DescricaoEm29(QStringLiteral("SONHO")));
    EXPECT_EQ(p.A4, QStringLiteral("pães"));
    EXPECT_EQ(p.A20, QStringLiteral("UN"));
    EXPECT_EQ(p.A6, QStringLiteral("da"));
    // The product whose description starts with the typed text keeps its own name.
    EXPECT_EQ(BuscaProduto(ColunaBusca::A1, QStringLiteral("0000000000019")).produto.A8,
              DescricaoEm29(QStringLiteral("SONHO DE CREME 0019")));
}

// O filtro da listagem digitado em outra caixa que a divisão guardada não lista nada.
TEST_F(JanelaEstoque, Listagem_FiltroDigitadoEmOutraCaixaNaoLista)
{
    Produto a = Completo(QStringLiteral("1"), QStringLiteral("A"));
    a.A4 = QStringLiteral("Doces");
    Inclui(a);
    // The stored spelling has to be in the combo. With no entry to complete to, the typed filter
    // would stay as it is in any case and the test would prove nothing.
    AlternaNome(ListaNomes::Divisoes, QStringLiteral("Doces"), false);
    abre();
    janela->SSTab1->setCurrentIndex(1);
    Preenche(janela->Combo1, QStringLiteral("doces"));
    Tecla(janela->Combo1, Qt::Key_Return, QStringLiteral("\r"));
    // The typed text must still be in lower case before the search. Otherwise the empty grid below
    // would not be the result of this filter.
    EXPECT_EQ(janela->Combo1->currentText(), QStringLiteral("doces"));
    Clica(janela->Command6);
    EXPECT_EQ(janela->grade->rowCount(), 0);
    EXPECT_EQ(janela->NR->text(), QStringLiteral("0"));
}
