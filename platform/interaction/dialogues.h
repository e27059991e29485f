#pragma once
// The colour dialog, pop-up menus and modal windows: each goes through here,
// so that tests can answer it (platform/essais.h), the keyboard goes back
// where it was once it has closed (apresfermeture.h), and a modal window
// minimised by the window manager comes back with the windows it blocks
// (barredestaches.h).

#include <QColor>
#include <QPoint>
#include <QString>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace ui {

// Colour dialog with its title; nothing when cancelled.
std::optional<QColor> couleur(const QColor& initiale, const QString& titre = QString());

// Shows a pop-up menu at a global position and returns the chosen action.
QAction* menu(QMenu* m, const QPoint& position);
// Shows the pop-up menu of a control: at the pointer when the pointer is
// over the control (a click), else at the control (the keyboard), under it
// or, where the screen has no room under it, over it.
QAction* menu(QMenu* m, const QWidget* controle);

// Shows a window modally and returns when the program has hidden or closed
// it. Minimised by the window manager, it stays open and comes back as it
// was; while it is the modal window in front, a window it blocks that gets
// activated (a click on it, its taskbar entry) brings it back, restored, in
// front. The same holds for the message, file and colour dialogs of this
// seam, and for a modal window minimised while another was in front over
// it, once that one has gone. A QDialog's result is returned; other windows
// give 0.
int modal(QWidget* fenetre);

}  // namespace ui
