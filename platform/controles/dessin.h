#pragma once
// Inside the kit only: what the controls draw their captions with.

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace ctl {

// The room, in pixels, between the edges of a button or a panel and its
// caption: the caption is drawn within it, measured for it, and the button
// takes it into its least height.
inline constexpr QMargins kBordLegende(3, 1, 3, 1);

// Where a button or a panel whose rectangle is `r` draws its caption.
inline QRect zoneLegende(const QRect& r) {
    return r.marginsRemoved(kBordLegende);
}

// `c`, or `defaut` where `c` is not set (an invalid colour).
QColor ou(const QColor& c, const QColor& defaut);

// Draws `t` within `r` only, in colour `c` and font `f`.
void dessinerTexte(QPainter& p, const QRect& r, int drapeaux, const QString& t, const QColor& c,
                   const QFont& f);

}  // namespace ctl
