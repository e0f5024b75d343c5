#include "common/grade.h"

#include <QTableWidget>

int AcrescentaLinha(QTableWidget *grade, const QStringList &textos)
{
    const int r = grade->rowCount();
    grade->insertRow(r);
    for (int c = 0; c < textos.size() && c < grade->columnCount(); ++c)
        grade->setItem(r, c, new QTableWidgetItem(textos[c]));
    return r;
}
