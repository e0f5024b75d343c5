#pragma once
#include <QAbstractItemModel>
#include <QApplication>
#include <QList>
#include <QMouseEvent>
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
