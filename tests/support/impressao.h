#pragma once
#include <QString>
#include <QVariant>

#include <ostream>

// Mensagens de falha legíveis para os tipos do Qt.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    if (v.isNull())
        *os << "NULL";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}
