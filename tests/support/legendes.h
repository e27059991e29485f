#pragma once
// Whether a window shows its whole text in the fonts it has, and the user's
// font settings to try it with.

#include <QString>
#include <QStringList>

class QWidget;

// Every text shown in `racine` (its descendants that are visible as far as
// it is concerned) that, in the font it is drawn in, needs more room than
// it has where it is drawn, as far as its containers show it (a scroll
// area's content as a whole: it scrolls):
//  - labels, panel and frame captions, command and value buttons, check
//    boxes and options: the laid-out text, its width and the ink of its
//    letters from the top of its accents to the bottom of its descenders;
//    a label that wraps at its width, a word wider than it;
//  - one-line fields and combo boxes: the text they hold (the test puts the
//    longest value of the field's kind there first), multi-line boxes: one
//    line of their font, and their whole text where they cannot scroll;
//  - panels that scroll: a scroll bar where their content is larger;
//  - list rows and column headers: each row's text in its column, as tall
//    as its ink; a row too long for its column shows its whole text as its
//    tooltip.
// Two of these texts that draw over each other are cut too. A caption
// shows whole; a value (a value button, a list row) may be shortened with
// "…" when it carries its whole text as its tooltip, a value button's box
// then ending where it shows (its "…" whole); a value button showing the
// empty-field placeholder (a row of dots) is only measured in height.
// Progress gauges are left out.
// One line for each, with the control's name (or its class and the names of
// its containers), its text and what it lacks.
QStringList TextesCoupes(const QWidget* racine);

// The same for captions alone: labels, check boxes, options, command
// buttons and panel captions, value buttons aside; a caption shortened
// with "…" that carries its whole text as its tooltip shows it.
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
