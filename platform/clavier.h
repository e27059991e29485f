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
// Only what the user sees takes the keyboard: a control wholly outside what
// its window shows (past the window's edge, or past the edge of a panel or
// of a scrolled page it lies on) is out of the Tab order while it lies
// there, in every window, whichever way Tab is handled. A control on a
// scrolled page shows once scrolled to: Tab scrolls the page to show as much
// of it as the page's view allows, all of it where it fits, else its top
// first (a text box whole, not only its text cursor).
//
// The kit's buttons, check boxes and options take no focus until
// ordonnerClavier gives it to them. The scroll areas (text boxes of several
// lines, trees, page views) show no mark of their own: ordonnerClavier puts
// a frame over the one that has the keyboard, drawn only over the part of it
// that shows inside its containers (a scrolled page's view included), and
// moved with it as its page scrolls.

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
// panel together where the panel stands. From then on, in every window of
// the program, Tab passes over what is out of sight (enVue) and scrolls
// the control it reaches into view.
void ordonnerClavier(QWidget* fenetre, const QList<QWidget*>& horsTab = {});

// Moves the keyboard to the next (or previous) control of `fenetre` that Tab
// stops on, shown, enabled and in sight, in the visual order
// ordonnerClavier gives, worked out anew each time: rows a page lays out
// again and elements loaded since fall into their place. The control is
// scrolled into view. False when there is none.
bool focusSuivantVisuel(QWidget* fenetre, bool suivant);

// Whether some of `w` shows in its window, as far as its place goes: it is
// not hidden there, and part of it lies inside each of its containers up to
// the window. A scrolled page (the content of a scroll area) shows what lies
// on it once scrolled: what lies inside the page counts as in sight.
bool enVue(const QWidget* w);

// The mark of the control that has the keyboard, drawn over `zone`.
void dessinerFocus(QWidget* w, QPainter& p, const QRect& zone);

}  // namespace ui
