#include "stock/gradelista.h"

#include "common/formatos.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QScrollBar>

GradeLista::GradeLista(QList<Coluna> colunas, QObject *pai) : QAbstractTableModel(pai), colunas_(std::move(colunas)) {}

int GradeLista::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

int GradeLista::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(colunas_.size()); }

QVariant GradeLista::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || i.row() >= linhas_.size())
        return {};
    if (papel == Qt::DisplayRole)
        return texto(i.row(), i.column());
    if (papel == Qt::BackgroundRole) {
        if (const auto cor = corDaLinha(i.row()))
            return *cor;
    }
    return {};
}

QVariant GradeLista::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas_.size())
        return colunas_[secao].titulo;
    if (o == Qt::Horizontal && papel == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(secao, o, papel);
}

void GradeLista::limpa()
{
    beginResetModel();
    linhas_.clear();
    faixa_.reset();
    endResetModel();
}

void GradeLista::acrescenta(QList<Produto> linhas)
{
    if (linhas.isEmpty())
        return;
    const int primeira = int(linhas_.size());
    beginInsertRows({}, primeira, primeira + int(linhas.size()) - 1);
    linhas_.append(std::move(linhas));
    endInsertRows();
}

QString GradeLista::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas_.size() || coluna < 0 || coluna >= colunas_.size())
        return {};
    return colunas_[coluna].texto(linhas_[linha]);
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
    if (!linhas_.isEmpty())
        emit dataChanged(index(0, 0), index(int(linhas_.size()) - 1, int(colunas_.size()) - 1), {Qt::BackgroundRole});
}

std::optional<QColor> GradeLista::corDaLinha(int linha) const
{
    if (!faixa_ || linha % 2 == 0)
        return std::nullopt;
    return faixa_;
}

namespace {
// A vista recalcula a barra de rolagem sem redesenhar as linhas.
class VistaGrade : public QTableView {
public:
    using QTableView::QTableView;
    using QTableView::updateGeometries;
};
}

QTableView *GradeLista::criaVista(QWidget *pai)
{
    auto *vista = new VistaGrade(pai);
    vista_ = vista;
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

EnchimentoEmLotes::EnchimentoEmLotes(GradeLista *grade, std::function<void(int)> aCadaLote)
    : grade_(grade), aCadaLote_(std::move(aCadaLote))
{
    lote_.reserve(LoteDaListagem);
}

EnchimentoEmLotes::~EnchimentoEmLotes()
{
    if (auto *v = static_cast<VistaGrade *>(grade_->vista_))
        v->viewport()->setUpdatesEnabled(true);
}

void EnchimentoEmLotes::acrescenta(const Produto &p)
{
    lote_.append(p);
    if (lote_.size() >= LoteDaListagem)
        descarrega();
}

void EnchimentoEmLotes::termina()
{
    descarrega();
    if (auto *v = static_cast<VistaGrade *>(grade_->vista_)) {
        v->viewport()->setUpdatesEnabled(true);
        v->viewport()->repaint();
    }
}

void EnchimentoEmLotes::descarrega()
{
    const int primeiraNova = postas_;
    postas_ += int(lote_.size());
    grade_->acrescenta(std::move(lote_));
    lote_ = {};
    lote_.reserve(LoteDaListagem);
    if (aCadaLote_)
        aCadaLote_(postas_);
    auto *v = static_cast<VistaGrade *>(grade_->vista_);
    if (!v)
        return;
    // Linhas que já não cabem na parte visível só mudam a barra de rolagem: as linhas
    // da grade só se redesenham no fim.
    v->updateGeometries();
    const QRect r = v->visualRect(grade_->index(primeiraNova, 0));
    if (primeiraNova == 0 || (r.isValid() && r.top() < v->viewport()->height()))
        v->viewport()->repaint();
    else
        v->viewport()->setUpdatesEnabled(false);
    v->verticalScrollBar()->repaint();
}

QString NumeroOuVazio(const std::optional<Moeda> &v) { return v ? FormataNumero(*v) : QString(); }

QString MoedaOuVazio(const std::optional<Moeda> &v) { return v ? FormataMoeda(*v) : QString(); }
