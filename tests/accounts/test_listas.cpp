/*
 * Covers the three name lists of the accounts, for plan, type and history, at two levels. The
 * first tests call the list functions directly and check sorting, duplicates and deletion against
 * the files. The others open the C2 editor, mostly from the buttons of a Contas window, and check
 * that the editor, the matching Contas combo and the file agree after a change. The editor's title
 * selects the list, so an unknown title leaves it with nothing to load or change.
 */
#include "../admin/teclas.h"
#include "contas_teste.h"
#include "fixture.h"

#include "accounts/c2.h"
#include "accounts/contas.h"
#include "accounts/listas.h"
#include "common/janelas.h"

namespace {

using E = ResultadoLista::Estado;
}

TEST(ListaDoTitulo, SoOsTresTitulosExatosEscolhemUmaLista)
{
    EXPECT_EQ(ListaDoTitulo(QStringLiteral("CADASTRO DE PLANO DE CONTAS")), ListaConta::Plano);
    EXPECT_EQ(ListaDoTitulo(QStringLiteral("CADASTRO DE TIPO")), ListaConta::Tipo);
    EXPECT_EQ(ListaDoTitulo(QStringLiteral("CADASTRO DE HISTÓRICOS")), ListaConta::Historico);
    // Each one misses by a single detail: case, a trailing space, no text at all, or a missing
    // accent.
    for (const char *t : {"cadastro de tipo", "CADASTRO DE TIPO ", "", "CADASTRO DE HISTORICOS"})
        EXPECT_FALSE(ListaDoTitulo(QString::fromUtf8(t))) << t;
}

TEST_F(ProgramaTeste, Listas_CadaListaLeSeuArquivoEmOrdemDeNome)
{
    PoeNomes(Arquivo::C6, "A1", {"Vendas", "aluguel", "Despesas"});
    PoeNomes(Arquivo::C7, "A1", {"Boleto"});
    PoeNomes(Arquivo::C8, "A1", {"Pagto. luz", ""});
    // Sorting ignores case; by plain character codes the lowercase aluguel would come last. The
    // empty name stored in the history list is returned too, ahead of the others.
    EXPECT_EQ(NomesDaLista(ListaConta::Plano).nomes, QStringList({"aluguel", "Despesas", "Vendas"}));
    EXPECT_EQ(NomesDaLista(ListaConta::Tipo).nomes, QStringList({"Boleto"}));
    EXPECT_EQ(NomesDaLista(ListaConta::Historico).nomes, QStringList({"", "Pagto. luz"}));
}

TEST_F(ProgramaTeste, IncluiNome_NovoGravaComoDigitadoIgualEmOutraCaixaOuVazioNao)
{
    PoeNomes(Arquivo::C7, "A1", {"LUZ"});
    EXPECT_EQ(IncluiNomeNaLista(ListaConta::Tipo, QStringLiteral("luz")).estado, E::NadaAFazer);
    EXPECT_EQ(IncluiNomeNaLista(ListaConta::Tipo, QString()).estado, E::NadaAFazer);
    // Holds both an apostrophe and double quotes, which would break an SQL statement put together
    // by joining text.
    EXPECT_EQ(IncluiNomeNaLista(ListaConta::Tipo, QStringLiteral("D'Água \"X\"")).estado, E::Feito);
    EXPECT_EQ(NomesDaLista(ListaConta::Tipo).nomes, QStringList({"D'Água \"X\"", "LUZ"}));
    EXPECT_TRUE(NomesDaLista(ListaConta::Plano).nomes.isEmpty()) << "só a lista escolhida muda";
}

TEST_F(ProgramaTeste, ApagaNome_IgualSemDistinguirMaiusculasDevolveONomeGuardado)
{
    PoeNomes(Arquivo::C6, "A1", {"Aluguel", "D'Água"});
    EXPECT_EQ(ApagaNomeDaLista(ListaConta::Plano, QStringLiteral("Luz")).estado, E::NadaAFazer);
    EXPECT_EQ(ApagaNomeDaLista(ListaConta::Plano, QString()).estado, E::NadaAFazer);
    const ResultadoLista r = ApagaNomeDaLista(ListaConta::Plano, QStringLiteral("ALUGUEL"));
    EXPECT_EQ(r.estado, E::Feito);
    // The result carries the spelling found in the file, not the one asked for.
    EXPECT_EQ(r.nome, "Aluguel");
    // The match must also treat Á and á as equal, which a comparison folding only the unaccented
    // letters would not do.
    EXPECT_EQ(ApagaNomeDaLista(ListaConta::Plano, QStringLiteral("d'água")).estado, E::Feito);
    EXPECT_TRUE(NomesDaLista(ListaConta::Plano).nomes.isEmpty());
}

class EditorDeNomes : public ProgramaTeste {
protected:
    // Abre o editor pela mão de Contas; o corpo age sobre a janela aberta.
    void pelaMao(QPushButton *mao, const std::function<void(C2 &)> &corpo)
    {
        // Registered before the click, which blocks until the dialog closes. The final click on
        // Volta is what lets it return, and the captured references stay valid because the body
        // runs during that click.
        janelas.aoAbrir("C2", [&](QDialog &d) {
            corpo(static_cast<C2 &>(d));
            static_cast<C2 &>(d).Volta->click();
        });
        mao->click();
    }
};

TEST_F(EditorDeNomes, CadaMaoMostraSeuTituloESeusNomesUmaVezEmOrdem)
{
    PoeNomes(Arquivo::C6, "A1", {"Vendas", "Aluguel"});
    PoeNomes(Arquivo::C7, "A1", {"Boleto"});
    // Água must come before Luz; ordering by character codes would put the accented letter after
    // L.
    PoeNomes(Arquivo::C8, "A1", {"Luz", "Água"});
    Contas contas;
    struct Caso {
        QPushButton *mao;
        QString titulo;
        QStringList nomes;
    };
    const QList<Caso> casos = {
        {contas.Image1, "CADASTRO DE TIPO", {"Boleto"}},
        {contas.Image2, "CADASTRO DE HISTÓRICOS", {"Água", "Luz"}},
        {contas.Image3, "CADASTRO DE PLANO DE CONTAS", {"Aluguel", "Vendas"}},
    };
    for (const Caso &c : casos) {
        pelaMao(c.mao, [&](C2 &e) {
            EXPECT_EQ(e.TT->text(), c.titulo);
            EXPECT_EQ(Itens(e.NOME), c.nomes);
            EXPECT_TRUE(e.NOME->hasFocus());
            Foca(e.Volta);
            Foca(e.NOME);
            // A refill on focus would list the names twice or drop those added since opening.
            EXPECT_EQ(Itens(e.NOME), c.nomes) << "mover o foco não enche de novo";
        });
    }
}

TEST_F(EditorDeNomes, IncluirPlanoVaiAoFimDasDuasListasELimpaONome)
{
    // Também na lista ainda vazia, cuja primeira entrada o Qt tomaria como a escolhida.
    const struct {
        QStringList guardados;
        QString naTela;
    } casos[] = {{{"Vendas"}, "Plano na tela"}, {{}, "Despesas"}, {{}, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.naTela.toStdString());
        Banco b = AbreArquivo(Arquivo::C6);
        // The three cases share one file, so names saved by the previous case have to go before
        // the next one is seeded.
        ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM A1")));
        PoeNomes(Arquivo::C6, "A1", c.guardados);
        caixas.caixas.clear();
        Contas contas;
        contas.D8->setEditText(c.naTela);
        pelaMao(contas.Image3, [&](C2 &e) {
            e.NOME->setEditText(QStringLiteral("Aluguel"));
            e.Inclui->click();
            // A new name is appended and not sorted in: Vendas, Aluguel on screen, while reading
            // the file again gives Aluguel, Vendas.
            EXPECT_EQ(Itens(e.NOME), c.guardados + QStringList{"Aluguel"});
            EXPECT_EQ(e.NOME->currentText(), "");
        });
        EXPECT_EQ(caixas.textos(), QStringList({"Inclusão realizada com sucesso."}));
        EXPECT_EQ(caixas.caixas.first().icone, Mensagens::Icone::Nenhum);
        EXPECT_EQ(Itens(contas.D8), c.guardados + QStringList{"Aluguel"});
        EXPECT_EQ(contas.D8->currentText(), c.naTela) << "a inclusão não muda o texto mostrado";
        EXPECT_EQ(Itens(contas.D7), QStringList()) << "a lista de tipos não muda";
        QStringList gravados = c.guardados + QStringList{"Aluguel"};
        gravados.sort();
        EXPECT_EQ(NomesDaLista(ListaConta::Plano).nomes, gravados);
    }
}

TEST_F(EditorDeNomes, NomeRepetidoEmOutraCaixaOuVazioNaoGravaNemAvisa)
{
    PoeNomes(Arquivo::C7, "A1", {"LUZ"});
    Contas contas;
    pelaMao(contas.Image1, [&](C2 &e) {
        e.NOME->setEditText(QStringLiteral("luz"));
        e.Inclui->click();
        EXPECT_EQ(e.NOME->currentText(), "luz") << "o nome fica no campo";
        e.NOME->setEditText(QString());
        e.Inclui->click();
        // Three further attempts that must stay silent: adding an empty name, deleting an empty
        // name, and deleting Gás, which is not in the file.
        e.Apaga->click();
        e.NOME->setEditText(QStringLiteral("Gás"));
        e.Apaga->click();
    });
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_EQ(NomesDaLista(ListaConta::Tipo).nomes, QStringList({"LUZ"}));
}

TEST_F(EditorDeNomes, ApagarSemPerguntaRecarregaAListaDeContasEmOrdemEOnomeFica)
{
    PoeNomes(Arquivo::C6, "A1", {"Vendas", "Aluguel", "Despesas"});
    Contas contas;
    contas.D8->setEditText(QStringLiteral("Vendas"));
    pelaMao(contas.Image3, [&](C2 &e) {
        // This entry exists on screen but not in the file, so it separates the two updates. The
        // editor removes just the deleted name and keeps it; Contas reads its list again from the
        // file and never sees it.
        e.NOME->addItem(QStringLiteral("Comissões"));   // como se incluído nesta abertura
        e.NOME->setEditText(QStringLiteral("aluguel"));
        e.Apaga->click();
        EXPECT_EQ(Itens(e.NOME), QStringList({"Despesas", "Vendas", "Comissões"}));
        EXPECT_EQ(e.NOME->currentText(), "aluguel");
    });
    EXPECT_EQ(caixas.textos(), QStringList({"Exclusão realizada com sucesso."}));
    EXPECT_EQ(Itens(contas.D8), QStringList({"Despesas", "Vendas"}));
    EXPECT_EQ(contas.D8->currentText(), "") << "a lista de Contas se esvazia antes de encher";
}

TEST_F(EditorDeNomes, EnterNoNomeNaoApertaBotaoNenhum)
{
    Contas contas;
    pelaMao(contas.Image2, [&](C2 &e) {
        Foca(e.NOME);
        e.NOME->setEditText(QStringLiteral("Luz"));
        // In a Qt dialog, Enter can press a default button even while another widget has the
        // focus. The list still being empty shows that it did not reach Inclui.
        Tecla(e.NOME, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(NomesDaLista(ListaConta::Historico).nomes.isEmpty());
        Foca(e.Inclui);
        Tecla(e.Inclui, Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_EQ(NomesDaLista(ListaConta::Historico).nomes, QStringList({"Luz"})) << "Enter no botão o aperta";
}

TEST_F(ProgramaTeste, EditorSemTituloConhecidoNaoCarregaNemGrava)
{
    PoeNomes(Arquivo::C6, "A1", {"Vendas"});
    janelas.aoAbrir("C2", [](QDialog &d) {
        auto &e = static_cast<C2 &>(d);
        EXPECT_EQ(e.NOME->count(), 0);
        e.NOME->setEditText(QStringLiteral("Vendas"));
        e.Apaga->click();
        e.Inclui->click();
        e.reject();
    });
    C2 e;
    e.TT->setText(QStringLiteral("cadastro de plano de contas"));
    Janelas::abre(e);
    EXPECT_EQ(NomesDaLista(ListaConta::Plano).nomes, QStringList({"Vendas"}));
    // The names alone would not settle it: deleting Vendas and adding it again leaves the same
    // list. A successful deletion or inclusion shows a message, so the absence of boxes proves
    // that neither took place.
    EXPECT_TRUE(caixas.caixas.isEmpty());
}
