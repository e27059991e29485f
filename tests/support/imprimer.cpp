#include "support/imprimer.h"

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QVariant& v, std::ostream* os) {
    if (v.isNull())
        *os << "null";
    else
        *os << v.typeName() << "(" << v.toString().toStdString() << ")";
}

void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

void PrintTo(const QSize& t, std::ostream* os) {
    *os << t.width() << "x" << t.height();
}

void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << "x" << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}
