#pragma once
// Rating gauges: a button whose width shows a rating level (CodeNote 1 to
// 5). A gauge holds its level three times: as its width in twips (what
// ChangerNote reads), as its tooltip and as its tag (what the savers store).
// Width and tag are the control pack's twips geometry and text tag, so any
// control placed with ui::placer can serve as a gauge; Jauge is the ready
// one the pages use.

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/controles/bouton.h"

// Width in twips and tooltip of a level.
struct AffichageNote {
    int largeur = 0;
    QString infobulle;
};

// The display of level 1 to 5 (any other level shows as level 1).
AffichageNote AffichageNiveau(int niveau);

// The display of a stored CodeNote: a stored 2, 3, 4 or 5 gives its level;
// anything else (1, no value, out of range, not a number) gives level 1.
AffichageNote AffichageCodeNote(const QVariant& stocke);

// The level a gauge of this width steps to: wider than 1100 twips goes back
// to 1, the widths of levels 1 to 4 go one level up, any other width stays.
std::optional<int> NiveauSuivant(int largeurTwips);

// A flat command button drawn as a bar; the caller names it and places it.
class Jauge : public ctl::Bouton {
    Q_OBJECT
  public:
    explicit Jauge(QWidget* parent = nullptr);
};

// Shows a stored CodeNote on a gauge: width and tooltip. The tag is left as
// it is (ChangerNote sets it).
void AfficherNote(QWidget* jauge, const QVariant& stocke);

// Steps the gauge to its next level: width first, then tooltip, then tag
// ("1" to "5"). A gauge whose width is not one of the levels' does not move.
void ChangerNote(QWidget* jauge);
