#pragma once
// Why a click was swallowed: after a click that opens a window, hands a file
// or a page to the desktop, or closes a window, the clicks the window system
// delivers are held back until what it started is up and the double-click
// time is over, so that the rest of a double-click does not land on
// whatever window lies under the pointer meanwhile.

#include <QtGlobal>

namespace ui {

// A click of the mouse that starts something (opens a window, hands a page
// to the desktop) is the only click it takes. Called while that click is
// handled, with the time the window system gave its press (`instant`, the
// event's timestamp(), as ctl::Bouton::clicSouris() has it): from then on
// no click of the mouse (its press, its double-click, its release) reaches
// any window until what it started is up and the double-click time since
// the click is over. What it started is up once another modal window than
// the one in front now is on the screen, or, for what it handed to the
// desktop (ouvrirFichier, ouvrirAdresse), once the desktop has answered
// whether it has a program for it. The rest of a double-click, and any
// click that follows meanwhile, would otherwise land on whatever lies under
// the pointer while one window goes and the next one comes (the main
// window, once the launcher has hidden), or start the same again. The
// double-click time is counted as the window system dates the clicks: a
// press it dates that time or more after the click's is no rest of a
// double-click, however late a busy program handles either (the web import
// going, the next window coming), and one it dates within that time is,
// however late it is handled. While no click comes, the program's own clock
// ends the double-click time, counted from the call, for the clicks that
// come after it only: the rest of the double-click, which a busy program may
// handle later still, is held back until the mouse has done anything the
// window system dates after that time. Its clock is 32-bit milliseconds: its
// dates are compared across its wrap. Only what the window system delivers
// is held back: a click the program or a test sends to a widget itself
// passes. A press held back keeps its release; a press of the same button
// that comes first tells that release was lost (its window went): it is
// forgotten. Whatever it holds, clicks pass again after `limite` ms, all but
// the rest of the double-click.
void clicSansSuite(quint64 instant, int limite = 8000);
// A click of the mouse that closes or minimises a window, and opens none
// (its press at `instant`, as above): the rest of a double-click is held
// back (a press dated within the double-click time since the click, as
// above), so that it reaches no window that the one going uncovers.
void clicQuiFerme(quint64 instant);

// ---- For the desktop's programs (bureau.h) -------------------------------

// A question to the desktop asked now: while clicks are held back, they are
// until it has answered. Returns whether it is one of those, for
// reponseDuBureau.
bool questionAuBureau();
// The desktop has answered the question `question` says was asked while
// clicks were held back.
void reponseDuBureau(bool question);

}  // namespace ui
