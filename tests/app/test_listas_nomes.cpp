#include "fixture.h"

#include "data/arquivos.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "sale/vendaatual.h"
#include "settlement/cart.h"

#include <QComboBox>

#include <functional>

// As listas de nomes de clientes e de fornecedores lidas até uma página zerada: a janela
// nomeia o arquivo e a lista fica vazia, nunca com os nomes de antes da página.
TEST_F(ProgramaTeste, ListaDeNomesLidaAteUmaPaginaZeradaNomeiaOArquivo)
{
    VendaAtual venda;
    const auto itens = [](QWidget &j) {
        QStringList l;
        const QComboBox *lista = j.findChild<QComboBox *>(QStringLiteral("A1"));
        for (int i = 0; lista && i < lista->count(); ++i)
            l << lista->itemText(i);
        return l;
    };
    struct Caso {
        const char *onde, *arquivo;
        std::function<QStringList()> abre;
    };
    const QList<Caso> casos = {
        {"recebimento em carteira", Arquivo::Cada,
         [&] {
             Cart j(QStringLiteral("Cx1"));
             return itens(j);
         }},
        {"cadastro de clientes", Arquivo::Cada,
         [&] {
             Cadastro j(&venda, OrigemCadastro::Retaguarda);
             return itens(j);
         }},
        {"cadastro de fornecedores", Arquivo::Cadafor,
         [&] {
             Cadafor j;
             return itens(j);
         }},
    };
    for (const char *arquivo : {Arquivo::Cada, Arquivo::Cadafor}) {
        insereLinhas(arquivo, QStringLiteral("INSERT INTO Cada (Codigo, A1) VALUES (?, ?)"), 600, [](int i) {
            return QVariantList{QString::number(i).rightJustified(6, QLatin1Char('0')),
                                QStringLiteral("NOME %1 ").arg(i, 4, 10, QLatin1Char('0')).leftJustified(300)};
        });
    }
    // Antes do dano a lista vem inteira e nada se diz.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde);
        caixas.caixas.clear();
        EXPECT_EQ(c.abre().size(), 600);
        EXPECT_TRUE(caixas.textos().isEmpty());
    }
    for (const char *arquivo : {Arquivo::Cada, Arquivo::Cadafor}) {
        zeraPagina(arquivo, QStringLiteral("Cada"));
        zeraPagina(arquivo, QStringLiteral("Cada_A1"));
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde);
        caixas.caixas.clear();
        EXPECT_EQ(c.abre(), QStringList());
        EXPECT_EQ(caixas.textos(),
                  QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(c.arquivo)});
    }
}
