#include "stock/gradelista.h"

#include <QFontMetrics>
#include <QHeaderView>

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

void GradeLista::acrescenta(QList<QStringList> linhas)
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
    if (linha < 0 || linha >= linhas_.size())
        return {};
    return linhas_[linha].value(coluna);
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
    const QFontMetrics fm(vista->font());
    for (int c = 0; c < colunas_.size(); ++c) {
        const QString largo = colunas_[c].titulo.leftJustified(colunas_[c].caracteres, QLatin1Char(' '));
        vista->setColumnWidth(c, fm.horizontalAdvance(largo) + 8);
    }
    return vista;
}

EnchimentoEmLotes::EnchimentoEmLotes(GradeLista *grade, QTableView *vista, std::function<void(int)> aCadaLote)
    : grade_(grade), vista_(vista), aCadaLote_(std::move(aCadaLote))
{
    lote_.reserve(LoteDaListagem);
}

void EnchimentoEmLotes::acrescenta(QStringList linha)
{
    lote_.append(std::move(linha));
    if (lote_.size() >= LoteDaListagem)
        descarrega();
}

void EnchimentoEmLotes::termina() { descarrega(); }

void EnchimentoEmLotes::descarrega()
{
    postas_ += int(lote_.size());
    grade_->acrescenta(std::move(lote_));
    lote_ = {};
    lote_.reserve(LoteDaListagem);
    if (aCadaLote_)
        aCadaLote_(postas_);
    vista_->viewport()->repaint();
}
