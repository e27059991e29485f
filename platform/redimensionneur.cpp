/*
 * Scales followed controls with their container. Each control keeps the twips rectangle it had
 * when followed, and each resize to a new size multiplies that rectangle by the container's size
 * over its design size.
 */
#include "platform/redimensionneur.h"

#include <QEvent>
#include <QWidget>

#include "platform/placement.h"

namespace ctl {

namespace {
int arrondi(double v) {
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}
}  // namespace

Redimensionneur::Redimensionneur(QWidget* conteneur, QSize conception)
    : QObject(conteneur), conteneur_(conteneur), conception_(conception) {
    conteneur->installEventFilter(this);
}

void Redimensionneur::suivre(QWidget* w) {
    if (w) suivis_.emplace_back(w, ui::geometrieTwips(w));
}

void Redimensionneur::appliquer() {
    // A resize to the size scaled for here on has nothing new.
    derniere_ = conteneur_->size();
    if (conception_.width() <= 0 || conception_.height() <= 0) return;
    // Example: the design width is 6000 and the container is now 9000 twips, so fx is 1.5 and a
    // control followed at x 400 is placed at 600.
    const double fx = double(ui::largeur(conteneur_)) / conception_.width();
    const double fy = double(ui::hauteur(conteneur_)) / conception_.height();
    for (const auto& [w, r] : suivis_) {
        if (!w) continue;
        ui::placer(w, arrondi(r.x() * fx), arrondi(r.y() * fy), arrondi(r.width() * fx),
                   arrondi(r.height() * fy));
    }
}

bool Redimensionneur::eventFilter(QObject* o, QEvent* e) {
    if (o == conteneur_ && e->type() == QEvent::Resize && conteneur_->size() != derniere_) {
        derniere_ = conteneur_->size();
        appliquer();
        emit evenement();
    }
    // Returns false so the container still gets its own resize.
    return false;
}

}  // namespace ctl
