/*
 * Fills three files with 600 long names each, zeroes a page in each table and its index, and
 * checks four windows that load those names as they are built. One lambda reads the list before
 * and after the damage: the first pass proves that it loads in full, the second that a read broken
 * midway leaves no names and one message naming the file.
 */
#include "fixture.h"

#include "account_reports/impecon3.h"
#include "data/arquivos.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "sale/vendaatual.h"
#include "settlement/cart.h"

#include <QComboBox>

#include <functional>

// As listas de nomes (clientes, fornecedores, planos de contas) lidas até uma página zerada:
// a janela nomeia o arquivo e a lista fica vazia, nunca com os nomes de antes da página.
TEST_F(ProgramaTeste, ListaDeNomesLidaAteUmaPaginaZeradaNomeiaOArquivo)
{
    VendaAtual venda;
    struct Caso {
        const char *onde, *arquivo, *lista;
        std::function<std::unique_ptr<QWidget>()> abre;
    };
    const QList<Caso> casos = {
        {"recebimento em carteira", Arquivo::Cada, "A1", [] { return std::make_unique<Cart>(QStringLiteral("Cx1")); }},
        {"cadastro de clientes", Arquivo::Cada, "A1",
         [&] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }},
        {"cadastro de fornecedores", Arquivo::Cadafor, "A1", [] { return std::make_unique<Cadafor>(); }},
        {"contas por plano", Arquivo::C6, "a1", [] { return std::make_unique<IMPECON3>(); }},
    };
    // Building the window is enough to load the list, and it is destroyed on return, so each call
    // reads the file afresh. A missing combo box also gives an empty list, which the check for 600
    // names would catch.
    const auto itens = [](const Caso &c) {
        const std::unique_ptr<QWidget> j = c.abre();
        const QComboBox *lista = j->findChild<QComboBox *>(QString::fromLatin1(c.lista));
        QStringList l;
        for (int i = 0; lista && i < lista->count(); ++i)
            l << lista->itemText(i);
        return l;
    };
    // Padding to 300 characters makes 600 rows fill many pages, so good rows can precede the
    // zeroed one; 7 gives NOME 0007 and then spaces.
    const auto nome = [](int i) { return QStringLiteral("NOME %1 ").arg(i, 4, 10, QLatin1Char('0')).leftJustified(300); };
    for (const char *arquivo : {Arquivo::Cada, Arquivo::Cadafor})
        insereLinhas(arquivo, QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES (?, ?)"), 600, [&](int i) {
            return QVariantList{QString::number(i).rightJustified(6, QLatin1Char('0')), nome(i)};
        });
    insereLinhas(Arquivo::C6, QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), 600,
                 [&](int i) { return QVariantList{nome(i)}; });
    // Antes do dano a lista vem inteira e nada se diz.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde);
        caixas.caixas.clear();
        EXPECT_EQ(itens(c).size(), 600);
        EXPECT_TRUE(caixas.textos().isEmpty());
    }
    for (const auto &[arquivo, tabela, indice] :
         {std::tuple{Arquivo::Cada, "Cada", "Cada_A1"}, std::tuple{Arquivo::Cadafor, "Cada", "Cada_A1"},
          std::tuple{Arquivo::C6, "A1", "A1_A1"}}) {
        // Table and index are both hit because SQLite may read the names through either one.
        zeraPagina(arquivo, QString::fromLatin1(tabela));
        zeraPagina(arquivo, QString::fromLatin1(indice));
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde);
        caixas.caixas.clear();
        EXPECT_EQ(itens(c), QStringList());
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.arquivo)});
    }
}
