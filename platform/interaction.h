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
#include "platform/interaction/clics.h"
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
