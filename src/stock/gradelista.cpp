#include "stock/gradelista.h"

#include "common/formatos.h"
#include "data/arquivos.h"
#include "data/banco.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace {
QStringList Titulos(const QList<GradeLista::Coluna> &colunas)
{
    QStringList t;
    for (const auto &c : colunas)
        t << c.titulo;
    return t;
}
}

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
    return ModeloGrade::mostra(std::make_unique<FonteSql>(
        AbreArquivo(Arquivo::Esto),
        ConsultaGrade{ColunasProduto, s.origem, OrdemDaListagem, s.valores, [colunas = colunas_](const QSqlQuery &q) {
                          const Produto p = ProdutoDaLinha(q);
                          LinhaGrade l;
                          l.chave = p.A1;
                          for (const Coluna &c : colunas)
                              l.textos << c.texto(p);
                          return l;
                      }}));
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
        const QString largo = colunas_[c].titulo.leftJustified(colunas_[c].caracteres, QLatin1Char(' '));
        vista->setColumnWidth(c, fm.horizontalAdvance(largo) + 16);   // mais a margem da célula
    }
    return vista;
}

QString NumeroOuVazio(const std::optional<Moeda> &v) { return v ? FormataNumero(*v) : QString(); }

QString MoedaOuVazio(const std::optional<Moeda> &v) { return v ? FormataMoeda(*v) : QString(); }
