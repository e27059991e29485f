#pragma once
// Whether the keyboard goes only where the user sees.

#include <QStringList>

class QWidget;

// Goes once round the Tab chain of `fenetre` (shown), from the control that
// has the keyboard, by Tab as the user presses it. The control that has
// the keyboard, first and after each Tab, must lie in `fenetre`, be shown,
// and show there: some of it inside each of its containers up to the window,
// the viewport of a scroll area included, and, on a scrolled page, the whole
// of it inside the viewport where it fits (scrolled into view; a text box,
// its text cursor, as a scroll area shows a control it scrolls to). One line
// for each control that does not, with its name and where it lies.
QStringList ClavierHorsDeVue(QWidget* fenetre);
