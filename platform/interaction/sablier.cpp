/*
 * Keeps the hourglass as one static flag, so a repeated call with the same state changes nothing.
 */
#include "platform/interaction/sablier.h"

#include <QApplication>

namespace ui {

namespace {
bool& etatSablier() {
    static bool b = false;
    return b;
}
}  // namespace

void sablier(bool actif) {
    if (actif == etatSablier()) return;
    etatSablier() = actif;
    // Without a widget application there is no cursor to set, but the flag still changes.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (actif)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool sablierActif() {
    return etatSablier();
}

}  // namespace ui
