#pragma once
// Inside the widget kit only: what the kit keeps of each control's layout,
// one record per control, beside the control itself. The layout rule
// (placement.h), the captions (legendes.h) and the control arrays
// (elements.h) read and write it; nothing outside the kit does.

#include <QRect>
#include <optional>

class QObject;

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
// The record of `w`, made (empty) at its first use and dropped with `w`.
Disposition& disposition(QObject* w);

}  // namespace ui
