#pragma once
// Why the windows of the program go to the taskbar together, and come back
// together, while a dialog or a message box is in front.
//
// The window manager minimises the modal window in front (the launcher, a
// dialog, a message or file dialog; it takes a message or file dialog to
// the taskbar with the window it stands on). The windows that one blocks
// would sit on screen ignoring the user, with nothing in front to say why:
// they are minimised with it. When either comes back (its taskbar entry,
// the window manager's activation, the program showing the main window
// again), they all come back, the modal window in front with the keyboard.
// A modal window minimised while another was in front over it comes back
// once that one has gone: it is then the one the others wait for. One watch
// for the whole program, started by the first modal display.

class QWidget;

namespace ui {

// Starts the watch, once for the whole program (each modal display of the
// seam calls it; later calls change nothing).
void veillerReductions();

// Whether the window manager has a window on the taskbar.
bool reduite(const QWidget* w);
// Shows a minimised window as it was before.
void retablir(QWidget* w);

}  // namespace ui
