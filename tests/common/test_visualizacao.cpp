#include "fixture.h"
#include "saida_pdf.h"

#include "common/formatos.h"
#include "common/relatorio.h"
#include "common/visualizacao.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QAction>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// O texto de cada página de um PDF.
QStringList TextoDasPaginas(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// As páginas pedidas, desenhadas uma a uma das páginas dispostas, num PDF com o papel e a
// resolução delas.
bool PaginasEmPdf(PaginasRelatorio &paginas, const QList<int> &quais, const QString &caminho)
{
    QPdfWriter pdf(caminho);
    pdf.setResolution(paginas.resolucao());
    pdf.setPageLayout(paginas.papel());
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    for (int i = 0; i < quais.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        if (!paginas.desenha(quais[i], p))
            return false;
    }
    return true;
}

// Os números dos produtos "PRODUTO nnnnn" de uma página, na ordem.
QList<int> Produtos(const QString &pagina)
{
    static const QRegularExpression re(QStringLiteral("PRODUTO (\\d{5})"));
    QList<int> numeros;
    for (auto it = re.globalMatch(pagina); it.hasNext();)
        numeros << it.next().captured(1).toInt();
    return numeros;
}

// O relatório entregue sai de dois jeitos: inteiro num PDF, como a impressora o recebe, e
// página a página das páginas dispostas, como a visualização as mostra.
class SaidaDosDoisJeitos : public SaidaRelatorio {
public:
    explicit SaidaDosDoisJeitos(QString pasta) : pasta_(std::move(pasta)) {}
    bool entrega(const RelatorioMontado &r, Destino) override
    {
        const QString inteiro = pasta_ + QStringLiteral("/inteiro.pdf");
        const QString porPagina = pasta_ + QStringLiteral("/por_pagina.pdf");
        if (!GravaPdf(r, inteiro))
            return false;
        // Só as medidas: nada se desenha neste.
        QPdfWriter papel(pasta_ + QStringLiteral("/medidas.pdf"));
        papel.setResolution(300);
        const auto paginas = r.dispoe(papel, {});
        if (!paginas)
            return false;
        QList<int> todas;
        for (int n = 0; n < paginas->quantas(); ++n)
            todas << n;
        if (!PaginasEmPdf(*paginas, todas, porPagina))
            return false;
        textoInteiro = TextoDasPaginas(inteiro);
        textoPorPagina = TextoDasPaginas(porPagina);
        return true;
    }
    QStringList textoInteiro, textoPorPagina;

private:
    QString pasta_;
};

class VisualizacaoTeste : public RelatoriosEmPdf<> {
protected:
    // 'n' produtos "PRODUTO 00001".. com estoque 1; a descrição dos múltiplos de 'longos'
    // passa da coluna e continua embaixo.
    void produtos(int n, int longos = 0)
    {
        insereLinhas(Arquivo::Esto, QStringLiteral("INSERT INTO esto (A1, A2, A8, A35) VALUES (?,?,?,?)"), n, [&](int i) {
            QString desc = QStringLiteral("PRODUTO %1").arg(i, 5, 10, QLatin1Char('0'));
            if (longos > 0 && i % longos == 0)
                desc += QStringLiteral(" COM UMA DESCRIÇÃO MUITO COMPRIDA QUE NÃO CABE NA COLUNA E CONTINUA EMBAIXO").repeated(3);
            return QVariantList{QString::number(i).rightJustified(13, QLatin1Char('0')), QString::number(i), desc,
                                ValorParaBanco(Moeda::deInteiro(1))};
        });
    }
};

}

// Uma lista de 20.000 produtos: a visualização abre na primeira página e chega à última
// desenhando só as duas; as páginas dispostas levam cada produto uma vez, em ordem, e a
// última fecha com a contagem e o total.
TEST_F(VisualizacaoTeste, ListaGrandeAbreNaPrimeiraPaginaEChegaAUltimaDesenhandoSoAsDaTela)
{
    const int n = 20000;
    produtos(n);
    DefineSaidaRelatorio(nullptr);
    int paginas = 0;
    janelas.aoAbrir(QStringLiteral("VisualizacaoRelatorio"), [&](QDialog &d) {
        auto &previa = static_cast<VisualizacaoRelatorio &>(d);
        paginas = previa.paginas();
        ASSERT_GT(paginas, 2);
        EXPECT_EQ(previa.atual(), 0);
        const QImage tela = previa.imagem();
        EXPECT_FALSE(tela.isNull());
        // ORVIK_PDF_TESTES=pasta guarda também a tela da visualização, para ver.
        if (const QString copia = qEnvironmentVariable("ORVIK_PDF_TESTES"); !copia.isEmpty())
            tela.save(copia + QStringLiteral("/visualizacao.png"));
        EXPECT_EQ(previa.desenhadas(), 1);
        EXPECT_FALSE(previa.Anterior->isEnabled());
        previa.Ultima->trigger();
        previa.imagem();
        EXPECT_EQ(previa.atual(), paginas - 1);
        EXPECT_EQ(previa.desenhadas(), 2);
        EXPECT_FALSE(previa.Proxima->isEnabled());
        previa.Anterior->trigger();
        EXPECT_EQ(previa.atual(), paginas - 2);

        const QString pdf = caminho(QStringLiteral("paginas.pdf"));
        ASSERT_TRUE(PaginasEmPdf(previa.dispostas(), {0, paginas - 2, paginas - 1}, pdf));
        const QStringList texto = TextoDasPaginas(pdf);
        ASSERT_EQ(texto.size(), 3);
        const QList<int> primeira = Produtos(texto[0]), penultima = Produtos(texto[1]), ultima = Produtos(texto[2]);
        ASSERT_FALSE(primeira.isEmpty());
        ASSERT_FALSE(penultima.isEmpty());
        ASSERT_FALSE(ultima.isEmpty());
        EXPECT_EQ(primeira.first(), 1);
        EXPECT_EQ(penultima.size(), primeira.size());
        EXPECT_EQ(penultima.last() + 1, ultima.first());
        EXPECT_EQ(ultima.last(), n);
        // Páginas cheias de linhas da mesma altura: cada produto uma vez só.
        EXPECT_EQ((paginas - 1) * primeira.size() + ultima.size(), n);
        EXPECT_TRUE(texto[0].contains(QStringLiteral("Página 1")));
        EXPECT_TRUE(texto[2].contains(QStringLiteral("Página %1").arg(paginas)));
        EXPECT_TRUE(texto[2].contains(QStringLiteral("Quantidade de registros: %1").arg(n)));
        EXPECT_TRUE(texto[2].contains(FormataEstoque(Moeda::deInteiro(n))));
        EXPECT_FALSE(texto[1].contains(QStringLiteral("Quantidade de registros")));
    });
    ControleRelatorio c;
    const ResultadoRelatorio r =
        ImprimeRelatorio(c, Arquivo::Esto, QStringLiteral("ImEsto.rpt"), QString(), std::nullopt, Destino::Tela);
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, n);
    EXPECT_GT(paginas, 2);
}

// Cada página desenhada sozinha é a mesma do relatório desenhado inteiro: lista com linhas
// que continuam embaixo, grupos com subtotais e subtítulo, fichas e etiquetas.
TEST_F(VisualizacaoTeste, PaginaDesenhadaSozinhaIgualADoRelatorioInteiro)
{
    produtos(400, 7);
    insereLinhas(Arquivo::Rela3,
                 QStringLiteral("INSERT INTO Rela3 (D2, D3, D4, D5, D6, D9, DI, DF) VALUES (?,?,?,?,?,?,?,?)"), 300,
                 [](int i) {
                     return QVariantList{QStringLiteral("2026-01-01"), QStringLiteral("2026-02-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                         QString::number(i), ValorParaBanco(Moeda::deInteiro(i)),
                                         QStringLiteral("HISTÓRICO %1").arg(i), QStringLiteral("CLIENTE %1").arg(i % 13),
                                         QStringLiteral("01/01/2026"), QStringLiteral("28/02/2026")};
                 });
    insereLinhas(Arquivo::Cada, QStringLiteral("INSERT INTO Cada (Codigo, A1, A7, A30) VALUES (?,?,?,?)"), 40, [](int i) {
        return QVariantList{QString::number(i).rightJustified(6, QLatin1Char('0')), QStringLiteral("CLIENTE %1").arg(i),
                            QStringLiteral("RUA %1").arg(i), QStringLiteral("OBSERVAÇÃO ").repeated(i % 5 * 8 + 1)};
    });
    insereLinhas(Arquivo::Barra, QStringLiteral("INSERT INTO BARRA (CODIGO, DES) VALUES (?,?)"), 75, [](int i) {
        return QVariantList{QStringLiteral("*%1*").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("ETIQUETA %1").arg(i)};
    });
    SaidaDosDoisJeitos saida2(pasta->path());
    DefineSaidaRelatorio(&saida2);
    const QList<QPair<const char *, QString>> casos{
        {Arquivo::Esto, QStringLiteral("ImEsto.rpt")},
        {Arquivo::Rela3, QStringLiteral("R6K.rpt")},
        {Arquivo::Cada, QStringLiteral("INDI.rpt")},
        {Arquivo::Barra, QStringLiteral("BARRA.rpt")},
    };
    for (const auto &[arquivo, modelo] : casos) {
        SCOPED_TRACE(modelo.toStdString());
        ControleRelatorio c;
        ASSERT_TRUE(ImprimeRelatorio(c, arquivo, modelo, QString(), QString(), Destino::Tela).ok);
        ASSERT_GT(saida2.textoInteiro.size(), 1);
        ASSERT_EQ(saida2.textoPorPagina.size(), saida2.textoInteiro.size());
        for (int n = 0; n < saida2.textoInteiro.size(); ++n)
            EXPECT_EQ(saida2.textoPorPagina[n].toStdString(), saida2.textoInteiro[n].toStdString()) << "página " << n + 1;
    }
}
