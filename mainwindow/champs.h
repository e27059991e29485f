#pragma once
// The detail pages' field handlers: every value button, gauge, check box,
// option, comment box, cycling code, picture and face selector edits its
// field through the value picker, the one-line editor or an immediate save
// into its record kind's save pair. The cycles are plain values here.

#include <QString>
#include <array>

class Frmmain;

// Connects the handlers to the controls of the ten detail pages, also to
// the elements that the record loaders add to a control array later.
void RelierChamps(Frmmain* f);

// One step of a cycling code: the next caption and its code.
struct PasCycle {
    QString legende;
    int code = 0;
};
// Colour (texts 43, 44, 17 as the main window keeps them): 17 -> 43 (2),
// 43 -> 44 (3), 44 -> the empty field (0), anything else -> 17 (1).
PasCycle CycleCouleur(const QString& legende, const std::array<QString, 3>& types);
// Cover format (texts 45 to 48): 48 -> 45 (2), 45 -> 46 (3), 46 -> 47 (0),
// anything else -> 48 (1).
PasCycle CycleFormat(const QString& legende, const std::array<QString, 4>& formats);
// Periodicity (texts 76 to 83): each to the next, 83 back to 76 (code 0); a
// caption that is none of them starts the cycle at 76.
PasCycle CycleParution(const QString& legende, const std::array<QString, 8>& periodes);

// The address a web-site caption opens: the caption trimmed, "http://" put
// before an address written without its scheme.
QString AdresseWeb(const QString& legende);
