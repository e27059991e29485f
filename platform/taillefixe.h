#pragma once
// Why a dialog of the program will not maximise, nor be resized by its edges.
//
// The dialogs draw their own frame: a picture of the window's size (its
// border and its title band), the controls placed on it in twips. A window
// the window manager made larger would show a grey frame around that
// drawing, whose controls do not move; so such a window has one size, which
// only the program changes (ui::placer, which keeps it of one size at the
// new one).

class QWidget;

namespace ui {

// Makes `fenetre` a window of one size, the size it has now: the window
// manager is told it can be neither resized nor maximised (its least and
// greatest sizes are that size). The program gives it another size through
// placer() (or setHauteur()...), which keeps it of one size at the new one;
// a plain resize() stays within it. A full screen or a maximise the window
// manager makes all the same (Alt+F11) is taken back. Once for a window.
void tailleFixe(QWidget* fenetre);

}  // namespace ui
