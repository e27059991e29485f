#pragma once
// The pictures that come with the dialogs: the frame pictures (large,
// medium and small dialog frames and the launcher's own), the normal and
// pressed pictures of the minimise and close buttons, and those of the
// launcher's action buttons and page selectors. Drawn on first use at the
// size asked for, then kept.

#include <QPixmap>
#include <QSize>

namespace images {

// Which frame picture a window wears.
enum class Cadre { GrandEcran, Ecran, PetitEcran, Lanceur };

// The frame picture of a window of this size (pixels): border, title band
// and, for the launcher, the column of its page selectors.
QPixmap cadre(Cadre genre, QSize taille);

// Height of the title band of every frame picture, in twips.
constexpr int HauteurBandeTitre = 480;

// The minimise and close buttons: the normal picture and the pressed one.
QPixmap mini(bool enfonce);
QPixmap quitter(bool enfonce);

// An action button of the launcher (cream, raised or sunk) and a page
// selector (dark when up, light when down).
QPixmap bouton(QSize taille, bool enfonce);
QPixmap selecteur(QSize taille, bool enfonce);

}  // namespace images
