/*
 * Feeds a paged product grid from two SQL queries over the same rows, one in listing order and one
 * in the opposite order, and builds the view that shows it. A selection passed to mostra is
 * wrapped in a source that picks the query for the page wanted; a record read becomes a Produto,
 * then one text per column. Titles, texts and widths come from the same column list, so they stay
 * aligned by index.
 */
#include "stock/gradelista.h"

#include "common/formatos.h"
#include "common/grade.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace {
QStringList Titulos(const QList<GradeLista::Coluna> &colunas)
{
    QStringList t;
    for (const auto &c : colunas)
        t << c.titulo;
    return t;
}

// A ordem de descrição não tem índice (a colação é nossa): cada página custa ordenar as
// linhas que vêm antes dela. As páginas da segunda metade se lêem na ordem inversa, a
// partir do fim, e o fim da lista custa o mesmo que o começo.
class FonteDosDoisLados : public FonteGrade {
public:
    // The file name is kept as a bare pointer for a second opening that may come much later, so it
    // must outlive this object.
    FonteDosDoisLados(const char *arquivo, ConsultaGrade direta, ConsultaGrade inversa)
        : arquivo_(arquivo), direta_(AbreArquivo(arquivo), std::move(direta)), consultaInversa_(std::move(inversa))
    {
    }
    std::optional<int> conta() override { return direta_.conta(); }
    std::optional<QList<LinhaGrade>> le(int inicio, int quantas) override
    {
        const std::optional<int> total = conta();
        if (!total)
            return std::nullopt;
        // Clamping has to come before the inverse offset is worked out: of 100 rows, a request for
        // 10 from row 95 becomes 5 at offset 0, where it would otherwise give -5.
        quantas = std::min(quantas, *total - inicio);
        if (quantas <= 0)
            return QList<LinhaGrade>();
        // The middle of the page decides. With 100 rows, 10 from row 30 gives 35, below 50, and
        // reads forward; 10 from row 45 gives 50 and reads from the end.
        if (inicio + quantas / 2 < *total / 2)
            return direta_.le(inicio, quantas);
        if (!inversa_)
            inversa_ = std::make_unique<FonteSql>(AbreArquivo(arquivo_), consultaInversa_);
        // Of 100 rows, rows 80 to 89 sit at 10 to 19 in the inverse order and arrive with 89
        // first, hence the reversal. The two sides agree only while the order leaves no ties.
        auto linhas = inversa_->le(*total - inicio - quantas, quantas);
        if (linhas)
            std::reverse(linhas->begin(), linhas->end());
        return linhas;
    }

private:
    const char *arquivo_;
    FonteSql direta_;
    ConsultaGrade consultaInversa_;
    std::unique_ptr<FonteSql> inversa_;
};

// Every term must be flipped for a true mirror: "ORDER BY X, Y" becomes "ORDER BY X DESC, Y DESC".
// Terms must carry no direction of their own and no inner comma.
QString Inversa(const QString &ordem)
{
    QStringList termos = ordem.mid(ordem.indexOf(QLatin1String("BY ")) + 3).split(QLatin1Char(','));
    for (QString &t : termos)
        t = t.trimmed() + QStringLiteral(" DESC");
    return QStringLiteral("ORDER BY ") + termos.join(QStringLiteral(", "));
}
}

// The base is built before colunas_, so Titulos reads the list before it is moved away.
GradeLista::GradeLista(QList<Coluna> colunas, QObject *pai)
    : ModeloGrade(Titulos(colunas), pai), colunas_(std::move(colunas))
{
}

QVariant GradeLista::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (o == Qt::Vertical)
        return QAbstractTableModel::headerData(secao, o, papel);
    return ModeloGrade::headerData(secao, o, papel);
}

bool GradeLista::mostra(const SelecaoProdutos &s)
{
    faixa_.reset();
    faixas(std::nullopt, std::nullopt);
    // The lambda owns a copy of the columns, so reading a page later does not depend on this
    // object's list.
    auto linha = [colunas = colunas_](const QSqlQuery &q) {
        const Produto p = ProdutoDaLinha(q);
        LinhaGrade l;
        l.chave = p.A1;
        for (const Coluna &c : colunas)
            l.textos << c.texto(p);
        return l;
    };
    if (ModeloGrade::mostra(std::make_unique<FonteDosDoisLados>(
            Arquivo::Esto, ConsultaGrade{ColunasProduto, s.origem, OrdemDaListagem, s.valores, linha},
            ConsultaGrade{ColunasProduto, s.origem, Inversa(OrdemDaListagem), s.valores, linha})))
        return true;
    // Uma leitura que falhou não fica na tela como uma lista vazia.
    ModeloGrade::limpa();
    return false;
}

void GradeLista::limpa()
{
    faixa_.reset();
    faixas(std::nullopt, std::nullopt);
    ModeloGrade::limpa();
}

int GradeLista::colunaDe(const QString &titulo) const
{
    for (int c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].titulo == titulo)
            return c;
    return -1;
}

void GradeLista::zebra(const QColor &cor)
{
    faixa_ = cor;
    faixas(std::nullopt, cor);
}

std::optional<QColor> GradeLista::corDaLinha(int linha) const
{
    if (!faixa_ || linha % 2 == 0)
        return std::nullopt;
    return faixa_;
}

QTableView *GradeLista::criaVista(QWidget *pai)
{
    auto *vista = new QTableView(pai);
    vista->setObjectName(QStringLiteral("Grid1"));
    vista->setModel(this);
    RegrasDaVistaPaginada(vista);
    vista->verticalHeader()->hide();
    vista->verticalHeader()->setDefaultSectionSize(vista->fontMetrics().height() + 4);
    vista->horizontalHeader()->setHighlightSections(false);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setSelectionBehavior(QAbstractItemView::SelectItems);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setWordWrap(false);
    vista->setTextElideMode(Qt::ElideNone);
    const QFontMetrics fm(vista->font());
    for (int c = 0; c < colunas_.size(); ++c) {
        // Padding only widens: a title longer than its character count keeps its full length.
        const QString largo = colunas_[c].titulo.leftJustified(colunas_[c].caracteres, QLatin1Char(' '));
        vista->setColumnWidth(c, fm.horizontalAdvance(largo) + 16);   // mais a margem da célula
    }
    MantemColunasNaGrade(vista, colunaDe(QStringLiteral("Descrição")));
    return vista;
}

QString NumeroOuVazio(const std::optional<Moeda> &v) { return v ? FormataNumero(*v) : QString(); }

QString MoedaOuVazio(const std::optional<Moeda> &v) { return v ? FormataMoeda(*v) : QString(); }
