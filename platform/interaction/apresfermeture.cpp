#include "platform/interaction/apresfermeture.h"

#include <QApplication>
#include <QWidget>

namespace ui {

namespace {
std::function<void()>& apresFermeture() {
    static std::function<void()> f;
    return f;
}

QPointer<QWidget>& fenetrePrincipale() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

Ouvreur ouvreur() {
    Ouvreur o;
    QWidget* w = QApplication::activeWindow();
    if (w && w->isVisible()) {
        o.fenetre = w;
        o.champ = w->focusWidget();
    }
    return o;
}

// A display of this seam is over: the keyboard goes back to the window it
// opened over, to the field that had it there; to the program's own step
// when that window is the main window or has gone.
void fermee(const Ouvreur& o) {
    QWidget* w = o.fenetre;
    if (w && w->isVisible() && w != fenetrePrincipale()) {
        w->activateWindow();
        QWidget* champ = o.champ;
        if (champ && champ->window() == w && champ->isVisible() && champ->isEnabled())
            champ->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (apresFermeture()) apresFermeture()();
}

void setApresFermeture(QWidget* principale, std::function<void()> f) {
    fenetrePrincipale() = principale;
    apresFermeture() = std::move(f);
}

}  // namespace ui
