#pragma once
// The keyboard for a box kept above every window while another copy's
// windows come up (interaction/messages.cpp's messageDevantTout).

class QWidget;

namespace ui {

// Asks the window manager for the keyboard for `boite` as it shows, and,
// where the window manager lists its windows, takes it back only from the
// windows of this program that come up after it and take it as they come;
// never from a window or a program the user goes to. For the life of the box.
// Where the user has gone to another window or program between the start
// and the box, the box comes in front without asking for the keyboard (a
// click on it takes it); see noterLeDepart().
void garderLeClavier(QWidget* boite);

// Notes where the user is as the program starts (the window manager's
// active window, and the windows it lists), for garderLeClavier(). Called
// once, as soon as the program has its connection to the window system.
void noterLeDepart();

}  // namespace ui
