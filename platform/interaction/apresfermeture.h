#pragma once
// Where the keyboard goes once a message box, a dialog, a menu or a modal
// window has closed: back to the field that had it, not to whatever window
// the window manager activates next.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// Each time a message box, a file or colour dialog, a pop-up menu or a
// window shown with modal() has closed, once the caller's display is over,
// the keyboard goes back to the window that was active when it opened, to
// the field that had it there. When that window is `principale` or is gone
// (hidden, closed, none), `f` runs instead: the program gives the keyboard
// to its main window's list there. Nothing runs without one.
void setApresFermeture(QWidget* principale, std::function<void()> f);

// ---- For the seam's own displays ----------------------------------------

// The window a display opens over, and the field that has the keyboard in it.
struct Ouvreur {
    QPointer<QWidget> fenetre;
    QPointer<QWidget> champ;
};
Ouvreur ouvreur();

// A display of this seam is over: the keyboard goes back to the window it
// opened over, to the field that had it there; to the program's own step
// when that window is the main window or has gone.
void fermee(const Ouvreur& o);

}  // namespace ui
