#pragma once
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QList>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStringList>
#include <QTableView>

// Um duplo clique do mouse numa célula da grade, rolada até ela.
inline void DuploClique(QTableView *g, int r, int c = 0)
{
    const QModelIndex i = g->model()->index(r, c);
    g->scrollTo(i);
    const QPoint p = g->visualRect(i).center();
    for (const auto tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    }
    QApplication::processEvents();
}

// Os textos de uma grade, linha a linha, como a vista os mostra.
inline QList<QStringList> Celulas(const QTableView *g)
{
    const QAbstractItemModel *m = g->model();
    QList<QStringList> r;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList l;
        for (int c = 0; c < m->columnCount(); ++c)
            l << m->index(i, c).data().toString();
        r << l;
    }
    return r;
}

// As colunas que não cabem na grade, ou cujo texto aparece cortado (menos o da coluna
// elástica, a da descrição), com o motivo: vazio quando todas se veem inteiras, também com a
// barra de rolagem vertical à vista.
inline QStringList ColunasCortadas(QTableView *g, int elastica)
{
    QStringList cortadas;
    const QAbstractItemModel *m = g->model();
    // Uma coluna esticada se refaz quando a barra aparece: não é preciso lugar para ela.
    const bool esticada = g->horizontalHeader()->stretchSectionCount() > 0;
    const int barra = esticada ? 0 : g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    int direita = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString().trimmed();
        direita += g->columnWidth(c);
        if (direita > g->viewport()->width() - (g->verticalScrollBar()->isVisible() ? 0 : barra))
            cortadas << titulo + QStringLiteral(": fora da grade");
        else if (c != elastica && g->columnWidth(c) < static_cast<const QAbstractItemView *>(g)->sizeHintForColumn(c))
            cortadas << titulo + QStringLiteral(": texto cortado");
    }
    return cortadas;
}
