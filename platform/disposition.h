#pragma once
// Inside the widget kit only: what the kit keeps of each control's layout,
// one record per control, beside the control itself. The layout rule
// (placement.h), the captions (legendes.h) and the control arrays
// (elements.h) read and write it; nothing outside the kit does.

#include <QRect>
#include <optional>

class QObject;
class QWidget;

namespace ui {

// What the kit keeps of a control's layout, beside the control itself.
struct Disposition {
    std::optional<QRect> twips;         // the rectangle ui::placer gave it
    std::optional<int> hauteurBase;     // the height it was placed at, once its text
    std::optional<int> hauteurGrandie;  // made it taller (then that height)
    std::optional<int> baseLegende;     // its width at its caption's first fitting
    bool legendeCourte = false;         // its caption shows shortened with "..."
    bool bulleLegende = false;          // its tooltip is the caption, set for that
    bool chargeAuLancement = false;     // an element of an array loaded at run time
};

// The record of `w`, or nullptr when it has none: a lookup that adds none.
const Disposition* disposition(const QObject* w);
// The record of `w`, made (empty) at its first use and dropped with `w`. It
// stays where it is while other records are made or dropped.
Disposition& disposition(QObject* w);

// The one step that sets a control's layout (placement.cpp): places `w`
// `hauteur` high, or taller when its font needs more, with `base` as the
// height it was given, the one it takes back when its text needs less.
void poser(QWidget* w, int gauche, int haut, int largeur, int base, int hauteur);

}  // namespace ui
