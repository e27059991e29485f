#pragma once
// Values of Qt as a failure message shows them: a text as its characters
// (not its bytes), a point, a size and a rectangle as numbers. A text also
// goes into a failure's message as it is (EXPECT_TRUE(...) << texte). The
// data layer's outcomes by their names.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <ostream>

#include "stockage/instance.h"

void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QVariant& v, std::ostream* os);
void PrintTo(const QPoint& p, std::ostream* os);
void PrintTo(const QSize& t, std::ostream* os);
void PrintTo(const QRect& r, std::ostream* os);

std::ostream& operator<<(std::ostream& os, const QString& s);

namespace instance {
void PrintTo(Prise p, std::ostream* os);
}  // namespace instance
