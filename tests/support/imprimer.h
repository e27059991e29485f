#pragma once
// Values of Qt as a failure message shows them: a text as its characters
// (not its bytes), bytes as text (a lock file's lines, one a line; other
// bytes escaped, \0 or \xff), a point, a size and a rectangle as numbers. A text also
// goes into a failure's message as it is (EXPECT_TRUE(...) << texte). The
// data layer's outcomes by their names.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "stockage/instance.h"

void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& b, std::ostream* os);
void PrintTo(const QVariant& v, std::ostream* os);
void PrintTo(const QPoint& p, std::ostream* os);
void PrintTo(const QSize& t, std::ostream* os);
void PrintTo(const QRect& r, std::ostream* os);

std::ostream& operator<<(std::ostream& os, const QString& s);

// An outcome by its name among `noms`, or by its type and number.
template <typename E>
void ImprimerNom(E e, std::initializer_list<std::pair<E, const char*>> noms, const char* type,
                 std::ostream* os) {
    for (const auto& [valeur, nom] : noms)
        if (valeur == e) {
            *os << nom;
            return;
        }
    *os << type << "(" << static_cast<long long>(e) << ")";
}

namespace instance {
void PrintTo(Prise p, std::ostream* os);
}  // namespace instance
