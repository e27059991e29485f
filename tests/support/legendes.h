#pragma once
// Whether a window's labels and captions show their whole text in the font
// they have, and the user's font settings to try them with.

#include <QString>
#include <QStringList>

class QWidget;

// Every label, check box, option, command button and panel caption shown in
// `racine` (its descendants that are visible as far as it is concerned)
// whose text, in the control's own font, needs more room than the control's
// box gives: wider than the box on one line, or, for a label that wraps,
// taller than the box at the box's width (or with a word wider than the
// box). A control shortened with "…" that carries its whole text as its
// tooltip shows it. One line for each, with its object name and text.
// Value buttons (flat) and progress gauges are left out: they show values.
QStringList LegendesCoupees(const QWidget* racine);

// A bold font size of the fonts dialog to try a window's captions with.
struct PoliceEssayee {
    int taille;
    bool italique;
};
// The sizes seen to cut captions, and the largest the dialog offers.
inline constexpr PoliceEssayee kGrandesPolices[] = {{11, false}, {14, false}, {20, true}};

// Stores the font settings of the fonts dialog ("Color" section).
void ChoisirPolice(const QString& nom, int taille, bool gras, bool italique = false);
