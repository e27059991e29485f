#pragma once
// The keyboard for a box kept above every window while another copy's
// windows come up (interaction/messages.cpp's messageDevantTout).

class QWidget;

namespace ui {

// Asks the window manager for the keyboard for `boite` as it shows, and,
// where the window manager lists its windows, takes it back only from the
// windows of this program that come up after it and take it as they come;
// never from a window or a program the user goes to. For the life of the box.
void garderLeClavier(QWidget* boite);

}  // namespace ui
