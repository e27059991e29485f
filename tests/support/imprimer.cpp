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

namespace instance {
void PrintTo(Prise p, std::ostream* os) {
    switch (p) {
        case Prise::Tenue:
            *os << "Tenue";
            return;
        case Prise::AutreCopie:
            *os << "AutreCopie";
            return;
        case Prise::Refusee:
            *os << "Refusee";
            return;
        case Prise::Perimee:
            *os << "Perimee";
            return;
        case Prise::Echec:
            *os << "Echec";
            return;
        case Prise::Incertaine:
            *os << "Incertaine";
            return;
        case Prise::Etrangere:
            *os << "Etrangere";
            return;
        case Prise::SansVerrou:
            *os << "SansVerrou";
            return;
    }
    *os << "Prise(" << static_cast<int>(p) << ")";
}
}  // namespace instance
