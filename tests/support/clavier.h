#pragma once
// Whether the keyboard goes only where the user sees.

#include <QStringList>

class QWidget;

// Goes once round the Tab chain of `fenetre` (shown), from the control that
// has the keyboard, by Tab as the user presses it. The control that has
// the keyboard, first and after each Tab, must lie in `fenetre`, be shown,
// and show there: some of it inside each of its containers up to the window,
// the viewport of a scroll area included; on a scrolled page, as much of the
// whole control as the viewport allows (all of it where it fits, else its
// top at the viewport's top, or as near as the page scrolls); and the focus
// frame over a box that shows no mark of its own, where it shows, over what
// shows of that box alone. One line for each control that does not, with
// its name and where it lies.
QStringList ClavierHorsDeVue(QWidget* fenetre);
