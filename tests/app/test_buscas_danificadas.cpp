#include "fixture.h"

#include "../registers/apoio_registros.h"
#include "accounts/conta.h"
#include "closing/recebimento.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "registers/cadafor.h"
#include "registers/cadastro.h"
#include "registers/clientes.h"
#include "registers/fornecedores.h"
#include "sale/vendaatual.h"
#include "settlement/carteira.h"
#include "settlement/liquidacao.h"
#include "stock/entrada.h"
#include "stock/estoque.h"
#include "stock/moviconsultas.h"
#include "stock/produto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// A resposta de uma procura, para comparar as de tipos diferentes: "achou", "nenhum" ou
// "falhou" com a mensagem.
template <typename T>
QString Resposta(const Busca<T> &b)
{
    return b.achou() ? QStringLiteral("achou") : b.nenhum() ? QStringLiteral("nenhum") : b.mensagem();
}

QString Resposta(const ProdutoBuscado &b)
{
    return b.achado() ? QStringLiteral("achou") : b.falhou() ? MensagemNaoRealizada(b.falha) : QStringLiteral("nenhum");
}

QString Falhou(const char *arquivo)
{
    return QStringLiteral("Operação não realizada.\nArquivo com problema: ") + QLatin1String(arquivo);
}

const QString Enchimento(300, QLatin1Char('x'));

// Seiscentas fichas, produtos e contas com texto comprido: as tabelas têm folhas de sobra
// para que uma do meio se zere e as leituras que passam por ela parem.
class BuscasDanificadas : public ProgramaTeste {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        const auto codigo = [](int i) { return QString::number(i).rightJustified(6, QLatin1Char('0')); };
        insereLinhas(Arquivo::Cada, QStringLiteral("INSERT INTO Cada (Codigo, A1, A12, A30) VALUES (?, ?, ?, ?)"), 600,
                     [&](int i) {
                         return QVariantList{codigo(i), QStringLiteral("CLIENTE %1").arg(i),
                                             QStringLiteral("(11) %1").arg(i), Enchimento};
                     });
        insereLinhas(Arquivo::Cadafor, QStringLiteral("INSERT INTO Cada (Codigo, A1, A30) VALUES (?, ?, ?)"), 600,
                     [&](int i) {
                         return QVariantList{codigo(i), QStringLiteral("FORNECEDOR %1 LTDA").arg(i), Enchimento};
                     });
        insereLinhas(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A8, A3) VALUES (?, ?, ?, ?)"), 600,
                     [&](int i) {
                         return QVariantList{QString::number(i).rightJustified(13, QLatin1Char('0')),
                                             QStringLiteral("X%1").arg(i),
                                             DescricaoEm29(QStringLiteral("PRODUTO %1").arg(i)), Enchimento};
                     });
        // Só códigos ímpares: um par procurado cai entre eles, no meio do índice.
        insereLinhas(Arquivo::Contas,
                     QStringLiteral("INSERT INTO Cada (CODIGO, D1, D5, D9, BX, D8) VALUES (?, ?, ?, ?, ?, ?)"), 600,
                     [&](int i) {
                         return QVariantList{codigo(2 * i - 1), QStringLiteral("Receber"), ValorParaBanco(Moeda::deInteiro(i)),
                                             QStringLiteral("CLIENTE %1").arg(i), QStringLiteral("A"), Enchimento};
                     });
    }
    void zeraTudo()
    {
        for (const char *arquivo : {Arquivo::Cada, Arquivo::Cadafor, Arquivo::Contas})
            zeraPagina(arquivo, QStringLiteral("Cada"));
        zeraPagina(Arquivo::Contas, QStringLiteral("Cada_CODIGO"));
        zeraPagina(Arquivo::Esto, QStringLiteral("esto"));
        zeraPagina(Arquivo::Esto, QStringLiteral("esto_A8"));   // a lista de descrições se lê por ele
    }
};

}

// Toda procura dá uma de três respostas: achou, nenhum, ou falhou com o arquivo nomeado.
// Um nome que não está gravado, procurado num arquivo com uma página zerada, nunca é
// "nenhum": a página podia guardá-lo.
TEST_F(BuscasDanificadas, TodaProcuraRespondeAchouNenhumOuFalhou)
{
    struct Caso {
        const char *procura, *arquivo;
        std::function<QString(const QString &)> busca;
        QString gravado, ausente;
    };
    const QList<Caso> casos = {
        {"cliente pelo nome", Arquivo::Cada, [](const QString &t) { return Resposta(ClientePorNome(t)); },
         "cliente 1", "CLIENTE 0"},
        {"cliente pelo telefone", Arquivo::Cada, [](const QString &t) { return Resposta(ClientePorTelefone(t)); },
         "(11) 1", "(11) 0"},
        {"fornecedor pelo nome", Arquivo::Cadafor, [](const QString &t) { return Resposta(FornecedorPorNome(t)); },
         "fornecedor 1 ltda", "FORNECEDOR 0 LTDA"},
        {"fornecedor da movimentação", Arquivo::Cadafor,
         [](const QString &t) { return Resposta(FornecedorDoMovimento(t)); }, "FORNECEDOR 1 LTDA", "OUTRO"},
        {"cliente da carteira do fechamento", Arquivo::Cada,
         [](const QString &t) { return Resposta(LeClienteCarteira(t)); }, "CLIENTE 1", "CLIENTE 0"},
        {"cliente do recebimento em carteira", Arquivo::Cada,
         [](const QString &t) { return Resposta(ClienteDaCarteira(t)); }, "CLIENTE 1", "CLIENTE 0"},
        {"produto pela descrição", Arquivo::Esto,
         [](const QString &t) { return Resposta(BuscaProduto(ColunaBusca::A8, DescricaoEm29(t))); }, "produto 1",
         "PRODUTO 0"},
        {"produto pelo código de barra", Arquivo::Esto,
         [](const QString &t) { return Resposta(BuscaProduto(ColunaBusca::A2, t)); }, "x1", "X0"},
        {"produto da movimentação pelo código", Arquivo::Esto,
         [](const QString &t) { return Resposta(ProdutoPorCodigo(t)); }, "X1", "X0"},
        {"produto da movimentação pela descrição", Arquivo::Esto,
         [](const QString &t) { return Resposta(ProdutoPorDescricao(DescricaoEm29(t))); }, "PRODUTO 1", "PRODUTO 0"},
        {"conta da baixa pelo código", Arquivo::Contas,
         [this](const QString &t) { return Resposta(CarregaConta(t, agora.date())); }, "000001", "000600"},
        {"conta do lançamento pelo código", Arquivo::Contas, [](const QString &t) { return Resposta(ContaPorCodigo(t)); },
         "000001", "000600"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.procura);
        EXPECT_EQ(c.busca(c.gravado), QStringLiteral("achou"));
        EXPECT_EQ(c.busca(c.ausente), QStringLiteral("nenhum"));
    }
    zeraTudo();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.procura);
        EXPECT_EQ(c.busca(c.ausente), Falhou(c.arquivo));
    }
}

// A procura que roda ao deixar a caixa, sobre um arquivo com uma página zerada: a caixa nomeia
// o arquivo, nada do que estava na janela se apaga, e "Grava" não faz uma segunda ficha do
// que já está gravado.
TEST_F(BuscasDanificadas, ProcuraAoSairQueFalhaNomeiaOArquivoNadaLimpaNemGrava)
{
    VendaAtual venda;
    struct Caso {
        const char *janela, *arquivo;
        std::function<std::unique_ptr<QDialog>()> abre;
        const char *campo;     // onde se digita o que está gravado
        QString digitado;
        const char *outro;     // um campo digitado antes, que fica
        const char *procura;   // o botão que procura; sem ele, Enter
        QString conta;         // quantas linhas têm o digitado
    };
    const QList<Caso> casos = {
        {"fornecedores pelo nome", Arquivo::Cadafor, [] { return std::make_unique<Cadafor>(); }, "A1",
         "FORNECEDOR 600 LTDA", "A7", nullptr, "SELECT count(*) FROM Cada WHERE A1 = ?"},
        {"clientes pelo nome (< BUSCA)", Arquivo::Cada,
         [&] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }, "A1", "CLIENTE 600", "A7",
         "Command2", "SELECT count(*) FROM Cada WHERE A1 = ?"},
        {"clientes pelo telefone", Arquivo::Cada,
         [&] { return std::make_unique<Cadastro>(&venda, OrigemCadastro::Retaguarda); }, "A12", "(11) 600", "A7",
         nullptr, "SELECT count(*) FROM Cada WHERE A12 = ?"},
        {"produtos pelo código de barra", Arquivo::Esto, [] { return std::make_unique<ESTOQUE>(); }, "A2", "X600",
         "A9", nullptr, "SELECT count(*) FROM esto WHERE A2 = ?"},
    };
    zeraTudo();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        const std::unique_ptr<QDialog> j = c.abre();
        MostraAtiva(*j);
        caixas.caixas.clear();   // as listas da abertura já nomearam o arquivo
        QWidget *campo = j->findChild<QWidget *>(QString::fromLatin1(c.campo));
        auto *outro = j->findChild<QLineEdit *>(QString::fromLatin1(c.outro));
        auto *codigo = j->findChild<QLineEdit *>(QString::fromLatin1(c.arquivo == Arquivo::Esto ? "A1" : "Codigo"));
        ASSERT_TRUE(campo && outro && codigo);
        Foca(outro);
        Digita(QStringLiteral("12"));
        Foca(campo);
        const QString antes = outro->text();
        const QString proposto = codigo->text();
        ASSERT_FALSE(antes.isEmpty() || proposto.isEmpty());
        Digita(c.digitado);
        const auto clica = [&](const char *nome) {
            auto *b = j->findChild<QPushButton *>(QString::fromLatin1(nome));
            b->setFocus(Qt::MouseFocusReason);   // o botão de figura toma o foco antes de agir
            b->click();
            QApplication::processEvents();
        };
        if (c.procura)
            clica(c.procura);
        else
            Enter();
        EXPECT_EQ(caixas.textos(), QStringList{Falhou(c.arquivo)});
        EXPECT_EQ(outro->text(), antes);
        EXPECT_EQ(codigo->text(), proposto);
        auto *lista = qobject_cast<QComboBox *>(campo);
        EXPECT_EQ(lista ? lista->currentText() : qobject_cast<QLineEdit *>(campo)->text(), c.digitado);

        caixas.caixas.clear();
        clica("Command16");   // "Grava"
        EXPECT_EQ(caixas.textos(), QStringList{Falhou(c.arquivo)});
        Banco b = AbreArquivo(c.arquivo);
        const auto n = b.valor(c.conta, {c.digitado});
        ASSERT_TRUE(n.has_value()) << b.erro().toStdString();
        EXPECT_EQ(n->toInt(), 1);
    }
}

// A lista de descrições que não se lê fica como estava, com o texto digitado, e a caixa nomeia
// esto.mdb: nunca uma lista vazia como se não houvesse produtos.
TEST_F(BuscasDanificadas, ListaDeDescricoesQueNaoSeLeFicaComoEstava)
{
    struct Caso {
        const char *janela;
        std::function<std::unique_ptr<QDialog>()> abre;
    };
    const QList<Caso> casos = {
        {"produtos", [] { return std::make_unique<ESTOQUE>(); }},
        {"entrada de mercadorias", [] { return std::make_unique<ENTRADA>(); }},
    };
    zeraTudo();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        const std::unique_ptr<QDialog> j = c.abre();
        MostraAtiva(*j);
        auto *A8 = j->findChild<QComboBox *>(QStringLiteral("A8"));
        ASSERT_TRUE(A8);
        A8->addItem(QStringLiteral("LIDA ANTES"));
        A8->setEditText(QStringLiteral("PAO"));
        caixas.caixas.clear();
        j->findChild<QPushButton *>(QStringLiteral("Command9"))->click();
        QApplication::processEvents();
        EXPECT_EQ(caixas.textos(), QStringList{Falhou(Arquivo::Esto)});
        EXPECT_EQ(A8->count(), 1);
        EXPECT_EQ(A8->currentText(), QStringLiteral("PAO"));
    }
}
