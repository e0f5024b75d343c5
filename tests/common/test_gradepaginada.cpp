#include "fixture.h"

#include "common/gradepaginada.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/falha.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace {

// O livro caixa com 'n' lançamentos: o código "0000001".. e o documento "d1"..
class GradeTeste : public ProgramaTeste {
protected:
    static constexpr int Linhas = 5 * ModeloGrade::Pagina + 37;

    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Banco b = AbreArquivo(Arquivo::Caixa);
        Transacao t(b);
        ASSERT_TRUE(t.iniciada());
        for (int i = 1; i <= Linhas; ++i)
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT INTO Cada (codigo, A3) VALUES (?, ?)"),
                                  {CodigoNaLargura(i, 7), QStringLiteral("d%1").arg(i)}));
        ASSERT_TRUE(t.confirma());
    }

    // pelaTabela: as páginas escolhem as linhas antes de ler as colunas.
    static std::unique_ptr<FonteSql> fonte(bool pelaTabela = false,
                                           const QString &ordem = QStringLiteral("ORDER BY codigo, rowid"))
    {
        auto f = std::make_unique<FonteSql>(
            AbreArquivo(Arquivo::Caixa),
            ConsultaGrade{QStringLiteral("codigo, A3"), QStringLiteral("FROM Cada"), ordem,
                          {}, [](const QSqlQuery &q) {
                              return LinhaGrade{{TextoDoBanco(q.value(1)), TextoDoBanco(q.value(0))},
                                                TextoDoBanco(q.value(0))};
                          }});
        if (pelaTabela)
            f->pelaTabela(QStringLiteral("Cada"));
        return f;
    }

    static QStringList documentos(const ModeloGrade &m)
    {
        QStringList l;
        for (int i = 0; i < m.rowCount(); ++i)
            l << m.texto(i, 0);
        return l;
    }
    static QStringList esperados(int de, int ate)
    {
        QStringList l;
        for (int i = de; i <= ate; ++i)
            l << QStringLiteral("d%1").arg(i);
        return l;
    }
};

}

TEST_F(GradeTeste, UltimaLinhaAlcancadaEDuploCliqueFundoEntregaAChave)
{
    GradePaginada g(nullptr, {QStringLiteral("Doc."), QStringLiteral("Código")});
    g.resize(400, 300);
    g.show();
    ASSERT_TRUE(g.modelo()->mostra(fonte()));
    EXPECT_EQ(g.rowCount(), Linhas);

    QApplication::processEvents();
    // Ir direto ao fim: a barra cobre todas as linhas e a última é a última do arquivo.
    g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const int ultima = g.rowAt(g.viewport()->height() - 2);
    EXPECT_EQ(ultima, Linhas - 1);
    EXPECT_EQ(g.texto(Linhas - 1, 0), QStringLiteral("d%1").arg(Linhas));

    // Um duplo clique numa linha funda, fora da primeira página.
    const int funda = 3 * ModeloGrade::Pagina + 11;
    g.scrollTo(g.modelo()->index(funda, 0));
    QApplication::processEvents();
    QList<int> escolhas;
    QObject::connect(&g, &GradePaginada::escolhida, [&](int l) { escolhas << l; });
    const QPoint p = g.visualRect(g.modelo()->index(funda, 0)).center();
    for (const auto tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, p, g.viewport()->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &e);
    }
    ASSERT_EQ(escolhas.size(), 1);
    const int linha = escolhas.first();
    EXPECT_EQ(g.modelo()->chave(linha), CodigoNaLargura(funda + 1, 7));

    // Enter na linha atual também a entrega.
    g.setCurrentCell(Linhas - 2, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&g, &enter);
    ASSERT_EQ(escolhas.size(), 2);
    EXPECT_EQ(g.modelo()->chave(escolhas.last()), CodigoNaLargura(Linhas - 1, 7));
}

TEST_F(GradeTeste, NenhumaInstrucaoAtivaEntreEventos)
{
    ModeloGrade m({QStringLiteral("Doc."), QStringLiteral("Código")});
    ASSERT_TRUE(m.mostra(fonte()));
    EXPECT_EQ(m.texto(2 * ModeloGrade::Pagina + 5, 0), QStringLiteral("d%1").arg(2 * ModeloGrade::Pagina + 6));
    // Com uma leitura pela metade, a gravação esperaria a trava e falharia.
    Banco outro = AbreArquivo(Arquivo::Caixa);
    Transacao t(outro);
    ASSERT_TRUE(t.iniciada());
    EXPECT_TRUE(outro.executa(QStringLiteral("DELETE FROM Cada WHERE codigo = '0000001'")));
    EXPECT_TRUE(t.confirma());
}

TEST_F(GradeTeste, MudancasSoNaListaEApagadasNoArquivo)
{
    for (const bool pelaTabela : {false, true}) {
        SCOPED_TRACE(pelaTabela ? "pela tabela" : "pela consulta");
        {
            Banco b = AbreArquivo(Arquivo::Caixa);
            ASSERT_TRUE(b.executa(QStringLiteral("INSERT OR IGNORE INTO Cada (codigo, A3) VALUES ('0000005', 'd5')")));
        }
        ModeloGrade m({QStringLiteral("Doc."), QStringLiteral("Código")});
        ASSERT_TRUE(m.mostra(fonte(pelaTabela)));
        // Sai uma linha da primeira página e é apagada do arquivo; as páginas que ainda não
        // foram lidas continuam certas.
        EXPECT_EQ(m.texto(4, 0), QStringLiteral("d5"));
        const int origem = m.origemDe(4);
        m.retira(4);
        {
            Banco b = AbreArquivo(Arquivo::Caixa);
            ASSERT_TRUE(b.executa(QStringLiteral("DELETE FROM Cada WHERE codigo = '0000005'")));
        }
        m.apagadaNaOrigem(origem);
        QStringList esperado = esperados(1, 4) + esperados(6, Linhas);
        EXPECT_EQ(documentos(m), esperado);

        // A lista fica só com as primeiras linhas e ganha uma nova no fim.
        m.corta(3 * ModeloGrade::Pagina);
        const int nova = m.acrescenta(LinhaGrade{{QStringLiteral("novo"), QStringLiteral("9999999")}, QStringLiteral("9999999")});
        EXPECT_EQ(nova, 3 * ModeloGrade::Pagina);
        esperado = esperado.mid(0, 3 * ModeloGrade::Pagina) << QStringLiteral("novo");
        EXPECT_EQ(documentos(m), esperado);
        EXPECT_EQ(m.chave(nova), QStringLiteral("9999999"));
        EXPECT_EQ(m.origemDe(nova), -1);
        m.retira(nova - 1);
        m.corta(2);
        EXPECT_EQ(documentos(m), (QStringList{"d1", "d2"}));
        m.corta(0);
        EXPECT_EQ(m.rowCount(), 0);
    }
}

TEST_F(GradeTeste, FaixasAlinhamentoECorDaLinha)
{
    GradePaginada g(nullptr, {QStringLiteral("A"), QStringLiteral("B")});
    g.modelo()->alinhaDireita({1});
    g.modelo()->mostra(std::make_unique<FonteFuncao>(3, [](int i) {
        LinhaGrade l{{QString::number(i), QStringLiteral("x")}, {}};
        if (i == 2)
            l.letra = Qt::red;
        return l;
    }));
    EXPECT_FALSE(g.modelo()->fundo(1).isValid());
    g.zebra(0x00FFFF00);
    EXPECT_EQ(g.modelo()->fundo(0), g.palette().color(QPalette::Base));
    EXPECT_EQ(g.modelo()->fundo(1), QColor(0, 0xFF, 0xFF));
    EXPECT_EQ(g.modelo()->fundo(2), g.palette().color(QPalette::Base));
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentIndex().column(), 1);
    EXPECT_EQ(g.modelo()->data(g.modelo()->index(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(g.modelo()->data(g.modelo()->index(0, 0), Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(g.modelo()->data(g.modelo()->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(g.titulo(1), QStringLiteral("B"));
}

// Uma página zerada no meio da tabela: as linhas das páginas da grade que passam por ela não
// se escolhem e saem da lista; uma caixa só, por lista mostrada, nomeia o arquivo; as linhas
// que ficam são as do arquivo, em ordem, nenhuma em branco.
TEST_F(GradeTeste, PaginaIlegivelSaiDaListaEUmaCaixaNomeiaOArquivo)
{
    zeraPagina(Arquivo::Caixa, QStringLiteral("Cada"));
    for (const bool pelaTabela : {false, true}) {
        SCOPED_TRACE(pelaTabela);
        caixas.caixas.clear();
        GradePaginada g(nullptr, {QStringLiteral("Doc."), QStringLiteral("Código")});
        QList<int> escolhas;
        QObject::connect(&g, &GradePaginada::escolhida, [&](int l) { escolhas << l; });
        ASSERT_TRUE(g.modelo()->mostra(fonte(pelaTabela)));
        ASSERT_EQ(g.rowCount(), Linhas);
        int naoLidas = 0;
        for (int i = 0; i < Linhas; ++i) {
            if (g.modelo()->lida(i))
                continue;
            if (naoLidas++ == 0) {
                g.setCurrentCell(i, 0);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(&g, &enter);
            }
        }
        ASSERT_GT(naoLidas, 0);
        EXPECT_TRUE(escolhas.isEmpty());
        QApplication::processEvents();
        EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Operação não realizada.\nArquivo com problema: Caixa.Mdb")});
        EXPECT_EQ(g.rowCount(), Linhas - naoLidas);
        QList<int> numeros;
        for (const QString &d : documentos(*g.modelo()))
            numeros << d.mid(1).toInt();
        ASSERT_FALSE(numeros.isEmpty());
        EXPECT_EQ(numeros.first(), 1);
        EXPECT_EQ(std::adjacent_find(numeros.begin(), numeros.end(), std::greater_equal<int>()), numeros.end());
    }
}

// Uma lista cuja primeira página já não se lê (a ordem sem índice passa pela tabela toda):
// a grade fica vazia e a falha, com o arquivo, fica para quem pediu nomear.
TEST_F(GradeTeste, PrimeiraPaginaIlegivelFalhaNaAbertura)
{
    zeraPagina(Arquivo::Caixa, QStringLiteral("Cada"));
    ModeloGrade m({QStringLiteral("Doc."), QStringLiteral("Código")});
    EXPECT_FALSE(m.mostra(fonte(false, QStringLiteral("ORDER BY A3, rowid"))));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(UltimaFalhaDados().tipo, FalhaDados::Tipo::Arquivo);
    EXPECT_EQ(UltimaFalhaDados().arquivo, QLatin1String(Arquivo::Caixa));
    QApplication::processEvents();
    EXPECT_TRUE(caixas.caixas.isEmpty());
}
