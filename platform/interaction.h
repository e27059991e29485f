#pragma once
// Every message box, file dialog, colour dialog, pop-up menu, modal window
// and "open with the user's default program" goes through here, so that
// tests can answer them and see what was shown.

#include <QColor>
#include <QLocale>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/essais.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/messages.h"
#include "platform/twips.h"

class QAction;
class QFileDialog;
class QMenu;
class QObject;
class QWidget;

namespace ui {

// A click of the mouse that starts something (opens a window, hands a page
// to the desktop) is the only click it takes. Called while that click is
// handled: from then on no click of the mouse (its press, its double-click,
// its release) reaches any window until what it started is up and the
// double-click time since the call is over. What it started is up once
// another modal window than the one in front now is on the screen, or, for
// what it handed to the desktop (ouvrirFichier, ouvrirAdresse), once the
// desktop has answered whether it has a program for it. The rest of a
// double-click, and any click that follows meanwhile, would otherwise land
// on whatever lies under the pointer while one window goes and the next
// one comes (the main window, once the launcher has hidden), or start the
// same again. Only what the window system delivers is held back: a click
// the program or a test sends to a widget itself passes. A press held back
// keeps its release; a press of the same button that comes first tells that
// release was lost (its window went): it is forgotten. Whatever it holds,
// clicks pass again after `limite` ms.
void clicSansSuite(int limite = 8000);
// A click of the mouse that closes or minimises a window, and opens none:
// the rest of a double-click is held back for the double-click time since
// the call, so that it reaches no window that the one going uncovers.
void clicQuiFerme();
// Whether clicks are held back now.
bool clicsRetenus();

// Calls `nouvelleAction` at each new action of the user from now on: a key
// or a click anywhere but in a message box. The event that a widget hands on
// to its parents is one action. The first call made once the application
// exists watches for good, with its `nouvelleAction`; later calls change
// nothing.
void veillerActions(std::function<void()> nouvelleAction);

// Opens an existing file, or a web address (http, https or mailto), in the
// user's default program. Anything else is refused and false returned.
// Otherwise true, and the desktop is first asked whether it has a program to
// start for it (programmeDuBureau), without waiting for the answer: when it
// has none, nothing is opened and `sansProgramme` runs, once that is known.
bool ouvrirFichier(const QString& chemin, std::function<void()> sansProgramme = {});
bool ouvrirAdresse(const QString& adresse, std::function<void()> sansProgramme = {});
// Whether the desktop's opener has a program for a type ("text/html",
// "x-scheme-handler/http"): a web browser the opener falls back on, or the
// desktop's default for the type; nothing when that cannot be known (no
// xdg-mime). `reponse` gets it at once when a browser is found; otherwise
// once xdg-mime has told the default, the interface going on meanwhile,
// with the hourglass pointer until the answer has come.
void programmeDuBureau(const QString& type, std::function<void(std::optional<bool>)> reponse);

// The hourglass pointer as one on/off state.
void sablier(bool actif);
bool sablierActif();

// The hourglass for the life of the object, then the pointer it found.
class Sablier {
  public:
    Sablier() : avant_(sablierActif()) { sablier(true); }
    ~Sablier() { sablier(avant_); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;

  private:
    bool avant_;
};

}  // namespace ui
