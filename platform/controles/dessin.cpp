/*
 * A colour fallback and a text drawing confined to its rectangle, with the painter's pen, font and
 * clip restored afterwards.
 */
#include "platform/controles/dessin.h"

#include <QPainter>

namespace ctl {

QColor ou(const QColor& c, const QColor& defaut) {
    return c.isValid() ? c : defaut;
}

void dessinerTexte(QPainter& p, const QRect& r, int drapeaux, const QString& t, const QColor& c,
                   const QFont& f) {
    p.save();
    p.setClipRect(r);
    p.setPen(c);
    p.setFont(f);
    p.drawText(r, drapeaux, t);
    p.restore();
}

}  // namespace ctl
