#include "platform/interaction/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/essais.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/barredestaches.h"
#include "platform/interaction/clavierdevant.h"
#include "platform/produit.h"

namespace ui {

namespace {
int& nombreMessagesOuverts() {
    static int n = 0;
    return n;
}

struct ApresMessages {
    QPointer<QObject> contexte;
    std::function<void()> f;
};

std::vector<ApresMessages>& apresMessages() {
    static std::vector<ApresMessages> l;
    return l;
}

// The window a message box opens over: the modal window on screen, so that
// the window manager keeps the box in front of it, or else the active one.
QWidget* dessusDesMessages() {
    QWidget* modale = QApplication::activeModalWidget();
    if (modale && modale->isVisible() && !reduite(modale)) return modale;
    return QApplication::activeWindow();
}

Reponse afficherMessage(Style style, const QString& texte, const QString& titre, Reponse parDefaut,
                        const QString& detail = QString(), bool devantTout = false) {
    const QString caption = titre.isEmpty() ? TitreProduit : titre;
    const Reponse defaut = style != Style::Question    ? Reponse::Ok
                           : parDefaut == Reponse::Non ? Reponse::Non
                                                       : Reponse::Oui;
    if (Scenario* s = scenario()) {
        tracer("message", texte, caption, style, defaut, detail);
        if (!s->reponses.empty()) {
            const Reponse r = s->reponses.front();
            s->reponses.pop_front();
            return r;
        }
        return style == Style::Question ? Reponse::Non : Reponse::Ok;
    }
    const bool question = style == Style::Question;
    QMessageBox boite(style == Style::Critique        ? QMessageBox::Critical
                      : style == Style::Avertissement ? QMessageBox::Warning
                      : question                      ? QMessageBox::Question
                                                      : QMessageBox::Information,
                      caption, texte,
                      question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                      dessusDesMessages());
    boite.setDefaultButton(!question                ? QMessageBox::Ok
                           : defaut == Reponse::Non ? QMessageBox::No
                                                    : QMessageBox::Yes);
    if (!detail.isEmpty()) boite.setDetailedText(detail);
    if (devantTout) {
        boite.setWindowFlag(Qt::WindowStaysOnTopHint);
        garderLeClavier(&boite);
    }
    veillerReductions();
    ++nombreMessagesOuverts();
    const int r = boite.exec();
    if (--nombreMessagesOuverts() == 0) {
        for (ApresMessages& a : std::exchange(apresMessages(), {}))
            if (a.contexte) QTimer::singleShot(0, a.contexte, std::move(a.f));
    }
    if (!question) return Reponse::Ok;
    return r == QMessageBox::Yes ? Reponse::Oui : Reponse::Non;
}
}  // namespace

Reponse message(Style style, const QString& texte, const QString& titre, Reponse parDefaut) {
    const Ouvreur o = ouvreur();
    const Reponse r = afficherMessage(style, texte, titre, parDefaut);
    fermee(o);
    return r;
}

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
// longer than the box: the program ends when the box is answered. The box
// asks for the keyboard as it shows (unless the user went to another window
// between the start and the box: a click on the box takes it then), and
// again only when one of the other copy's windows takes it from the box as
// it maps (icewm hands it to each new window), never when the user goes to
// another window or program, whose keys all reach it while the box waits:
// icewm grants the request, so Enter answers the box; a window manager that
// prevents focus stealing may refuse it, and a click on the box takes it.
Reponse messageDevantTout(Style style, const QString& texte, const QString& titre) {
    const Ouvreur o = ouvreur();
    const Reponse r = afficherMessage(style, texte, titre, Reponse::Oui, QString(), true);
    fermee(o);
    return r;
}

Reponse messageAvecDetail(Style style, const QString& texte, const QString& detail) {
    const Ouvreur o = ouvreur();
    const Reponse r = afficherMessage(style, texte, QString(), Reponse::Oui, detail);
    fermee(o);
    return r;
}

int messagesOuverts() {
    return nombreMessagesOuverts();
}

void apresLesMessages(QObject* contexte, std::function<void()> f) {
    if (!contexte || !f) return;
    if (nombreMessagesOuverts() == 0) return f();
    apresMessages().push_back({contexte, std::move(f)});
}

namespace {
std::function<void(const QString&, const QString&)>& afficheurAvis() {
    static std::function<void(const QString&, const QString&)> f;
    return f;
}
}  // namespace

void avis(const QString& texte, const QString& detail) {
    tracer("avis", texte, detail);
    if (afficheurAvis()) afficheurAvis()(texte, detail);
}

void setAfficheurAvis(std::function<void(const QString& texte, const QString& detail)> f) {
    afficheurAvis() = std::move(f);
}

}  // namespace ui
