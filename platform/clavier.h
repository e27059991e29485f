#pragma once
// The keyboard in a window: which controls Tab stops on and in what order,
// and the mark of the control that has the keyboard.
//
// Tab follows what the user sees, not the order the controls were made in:
// from top to bottom, and from left to right among what stands side by side,
// a panel's controls together where the panel stands. ordonnerClavier sets
// that order once; a window whose rows move afterwards (the main window's
// pages, laid out again at each font) moves by focusSuivantVisuel, which
// works the order out anew at each key.
//
// The kit's buttons, check boxes and options take no focus until
// ordonnerClavier gives it to them. The scroll areas (text boxes of several
// lines, trees, page views) show no mark of their own: ordonnerClavier puts
// a frame over the one that has the keyboard.

#include <QList>

class QPainter;
class QRect;
class QWidget;

namespace ui {

// Makes a window's controls usable from the keyboard: its buttons, check
// boxes and options take the focus, by Tab and by a click, and show it
// (those of `horsTab` take none); multi-line text boxes hand Tab on; Tab
// goes through the controls in their visual order: from top to bottom, and
// from left to right among what stands side by side, the controls of a
// panel together where the panel stands.
void ordonnerClavier(QWidget* fenetre, const QList<QWidget*>& horsTab = {});

// Moves the keyboard to the next (or previous) control of `fenetre` that Tab
// stops on, shown and enabled, in the visual order ordonnerClavier gives,
// worked out anew each time: rows a page lays out again and elements
// loaded since fall into their place. The control is scrolled into view.
// False when there is none.
bool focusSuivantVisuel(QWidget* fenetre, bool suivant);

// The mark of the control that has the keyboard, drawn over `zone`.
void dessinerFocus(QWidget* w, QPainter& p, const QRect& zone);

}  // namespace ui
