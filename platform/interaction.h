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
#include "platform/interaction/bureau.h"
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
