#pragma once
// Inside the kit only: what the controls draw their captions with.

#include <QColor>
#include <QString>

class QFont;
class QPainter;
class QRect;

namespace ctl {

// `c`, or `defaut` where `c` is not set (an invalid colour).
QColor ou(const QColor& c, const QColor& defaut);

// Draws `t` within `r` only, in colour `c` and font `f`.
void dessinerTexte(QPainter& p, const QRect& r, int drapeaux, const QString& t, const QColor& c,
                   const QFont& f);

}  // namespace ctl
