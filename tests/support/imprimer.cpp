/*
 * Formats Qt values and the data layer's outcomes for gtest failure messages.
 */
#include "support/imprimer.h"

// toStdString() gives UTF-8, so the text shows as its characters.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QByteArray& b, std::ostream* os) {
    static const char* const chiffres = "0123456789abcdef";
    *os << '"';
    // Each byte is shown in one of three ways. A newline becomes \n and a NUL becomes \0. Quotes
    // and backslashes get a backslash before them. Other control bytes, and every byte from 0x7f
    // up, become two hex digits, for example 0x1b as "\x1b" and 0xff as "\xff". All other bytes
    // print as they are.
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            *os << "\\n";
        else if (c == '\0')
            *os << "\\0";
        else if (c == '"' || c == '\\')
            *os << '\\' << c;
        else if (u < 0x20 || u >= 0x7f)
            *os << "\\x" << chiffres[u >> 4] << chiffres[u & 15];
        else
            *os << c;
    }
    *os << '"';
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

// Lets a QString be streamed into an assertion's message.
std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

namespace instance {
void PrintTo(Prise p, std::ostream* os) {
    // A value not in this list prints as "Prise(n)".
    ImprimerNom(p,
                {{Prise::Tenue, "Tenue"},
                 {Prise::AutreCopie, "AutreCopie"},
                 {Prise::Refusee, "Refusee"},
                 {Prise::Perimee, "Perimee"},
                 {Prise::Echec, "Echec"},
                 {Prise::Incertaine, "Incertaine"},
                 {Prise::Etrangere, "Etrangere"},
                 {Prise::SansVerrou, "SansVerrou"},
                 {Prise::Instable, "Instable"}},
                "Prise", os);
}
}  // namespace instance
