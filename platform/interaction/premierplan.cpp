#include "platform/interaction/premierplan.h"

#include <QWidget>
#include <utility>

namespace ui {

namespace {
bool& devantDemande() {
    static bool d = false;
    return d;
}
}  // namespace

// Two copies started together (a double-click on a desktop icon): the one
// that finds the collection taken shows its box at once, while the other is
// still loading; the other's main window and launcher map later and, being
// new, go on top of it. Raising the box once they are up would need this
// copy to watch for windows that are not its own, and a window manager that
// prevents focus stealing (GNOME's, KDE's) refuses a raise or an activation
// asked by a program the user is not using: it only marks the window as
// asking for attention. The "above" state (_NET_WM_STATE_ABOVE, which Qt
// sets for WindowStaysOnTopHint) is a layer the window manager keeps itself,
// whatever maps later and whoever has the keyboard: icewm, Mutter, KWin and
// Xfwm all honour it. It asks nothing of the other copy, and it lasts no
// longer than the box: the program ends when the box is answered. The
// keyboard stays where the window manager gives it (icewm gives it to the
// other copy's launcher as it maps): a click on the box takes it.
Reponse messageDevantTout(Style style, const QString& texte, const QString& titre) {
    struct Demande {
        Demande() { devantDemande() = true; }
        ~Demande() { devantDemande() = false; }
    } demande;
    return message(style, texte, titre);
}

void preparerPremierPlan(QWidget* boite) {
    // The box asked for alone, not one that its wait may show.
    if (std::exchange(devantDemande(), false)) boite->setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace ui
