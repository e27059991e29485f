/*
 * Keeps each control's geometry in twips in its Disposition, beside the pixel geometry Qt holds,
 * so repeated reads and writes do not drift by rounding. Each setter reads the twips rectangle,
 * changes one value and goes through placer to poser. poser also grows a control to the height its
 * font's text needs and remembers the height it was given. suivrePolice and grandir use that base
 * height again when the font changes or a caller asks for more room.
 */
#include "platform/placement.h"

#include <QWidget>
#include <algorithm>

#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/dessin.h"
#include "platform/controles/etiquette.h"
#include "platform/disposition.h"
#include "platform/mesure.h"

namespace ui {

// Places a control `hauteur` high, or taller when its font needs more,
// with `base` as the height it was given: the one it takes back when its
// text needs less.
void poser(QWidget* w, int gauche, int haut, int largeur, int base, int hauteur) {
    // The height never falls below the given base or the one-line height the text needs.
    hauteur = std::max({base, hauteur, hauteurTexte(w)});
    Disposition& d = disposition(w);
    // Nothing is recorded for a control that never grew; hauteurBase then reads its geometry.
    if (hauteur > base || d.hauteurBase) {
        d.hauteurBase = base;
        d.hauteurGrandie = hauteur > base ? std::optional<int>(hauteur) : std::nullopt;
    }
    d.twips = QRect(gauche, haut, largeur, hauteur);
    const QSize taille(std::max(0, px(largeur)), std::max(0, px(hauteur)));
    // A window of one size (tailleFixe) stays of one size, the new one.
    if (w->isWindow() && w->minimumSize() == w->maximumSize()) w->setFixedSize(taille);
    w->setGeometry(QRect(QPoint(px(gauche), px(haut)), taille));
}

void placer(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    if (!w) return;
    // The grown height handed back (by a layout that leaves heights as they
    // are) is no new base.
    const Disposition* d = disposition(static_cast<const QObject*>(w));
    // Base 300 grown to 360: a layout handing back 360 keeps base 300, while 400 becomes the new
    // base.
    const int base = d && d->hauteurGrandie == hauteur ? hauteurBase(w) : hauteur;
    poser(w, gauche, haut, largeur, base, hauteur);
}

int hauteurBase(const QWidget* w) {
    const Disposition* d = w ? disposition(w) : nullptr;
    return d && d->hauteurBase ? *d->hauteurBase : geometrieTwips(w).height();
}

QRect geometrieTwips(const QWidget* w) {
    if (!w) return {};
    const QRect g = w->geometry();
    int t[4] = {twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height())};
    if (const Disposition* d = disposition(w); d && d->twips) {
        const QRect s = *d->twips;
        const int stocke[4] = {s.x(), s.y(), s.width(), s.height()};
        const int pixels[4] = {g.x(), g.y(), g.width(), g.height()};
        for (int i = 0; i < 4; ++i) {
            const int attendu = i >= 2 ? std::max(0, px(stocke[i])) : px(stocke[i]);
            // A stored twips value is kept only while it still converts to the pixel value on
            // screen; a change made directly in pixels takes precedence.
            if (attendu == pixels[i]) t[i] = stocke[i];
        }
    }
    return QRect(t[0], t[1], t[2], t[3]);
}

int gauche(const QWidget* w) {
    return geometrieTwips(w).x();
}
int haut(const QWidget* w) {
    return geometrieTwips(w).y();
}
int largeur(const QWidget* w) {
    return geometrieTwips(w).width();
}
int hauteur(const QWidget* w) {
    return geometrieTwips(w).height();
}

void setGauche(QWidget* w, int v) {
    const QRect t = geometrieTwips(w);
    placer(w, v, t.y(), t.width(), t.height());
}
void setHaut(QWidget* w, int v) {
    const QRect t = geometrieTwips(w);
    placer(w, t.x(), v, t.width(), t.height());
}
void setLargeur(QWidget* w, int v) {
    const QRect t = geometrieTwips(w);
    placer(w, t.x(), t.y(), v, t.height());
}
void setHauteur(QWidget* w, int v) {
    const QRect t = geometrieTwips(w);
    placer(w, t.x(), t.y(), t.width(), v);
}

int hauteurTexte(const QWidget* w) {
    if (const auto* l = qobject_cast<const ctl::Etiquette*>(w)) {
        // A wrapping label sets no one-line minimum.
        if (l->wordWrap()) return 0;
        return twips(hauteurLigne(l->font()) + 2 * (l->margin() + l->frameWidth()));
    }
    if (const auto* b = qobject_cast<const ctl::Bouton*>(w)) {
        if (b->caption().isEmpty()) return 0;
        return twips(hauteurLigne(b->font()) + ctl::kBordLegende.top() +
                     ctl::kBordLegende.bottom());
    }
    if (qobject_cast<const ctl::CaseACocher*>(w) || qobject_cast<const ctl::Option*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        return twips(std::max(b->sizeHint().height(), hauteurLigne(b->font())));
    }
    return 0;
}

void suivrePolice(QWidget* w) {
    if (!w || hauteurTexte(w) <= 0) return;
    const QRect t = geometrieTwips(w);
    const int base = hauteurBase(w);
    // Passing the base as both base and height lets the font decide again, so a smaller font
    // shrinks the control back.
    poser(w, t.x(), t.y(), t.width(), base, base);
}

void grandir(QWidget* w, int hauteur) {
    if (!w) return;
    const QRect t = geometrieTwips(w);
    // Only grows; a smaller height leaves the control as it is.
    if (hauteur > t.height()) poser(w, t.x(), t.y(), t.width(), hauteurBase(w), hauteur);
}

}  // namespace ui
