#include "platform/interaction/clavierdevant.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

xcb_connection_t* connexionX() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* x, const char* nom) {
    xcb_atom_t a = XCB_NONE;
    if (auto* r =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(qstrlen(nom)), nom), nullptr)) {
        a = r->atom;
        free(r);
    }
    return a;
}

// A property of a window as bytes, empty when the window has gone.
QByteArray propriete(xcb_connection_t* x, xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) {
    xcb_generic_error_t* erreur = nullptr;
    auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, w, nom, type, 0, 1 << 16), &erreur);
    free(erreur);
    if (!r) return {};
    const QByteArray v(static_cast<const char*>(xcb_get_property_value(r)),
                       xcb_get_property_value_length(r));
    free(r);
    return v;
}

// A property made of 32-bit values (windows, atoms), in their order.
QList<uint32_t> valeurs(xcb_connection_t* x, xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) {
    const QByteArray v = propriete(x, w, nom, type);
    QList<uint32_t> r;
    for (qsizetype i = 0; i + qsizetype(sizeof(uint32_t)) <= v.size(); i += sizeof(uint32_t)) {
        uint32_t u;
        memcpy(&u, v.constData() + i, sizeof u);
        r << u;
    }
    return r;
}

xcb_window_t racine(xcb_connection_t* x) {
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// Whether the window manager names the property among what it does
// (_NET_SUPPORTED).
bool nomme(xcb_connection_t* x, xcb_atom_t nom) {
    return nom && valeurs(x, racine(x), atome(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(nom);
}

// Whether it names it, and the root window holds it, of that type.
bool publie(xcb_connection_t* x, xcb_atom_t nom, xcb_atom_t type) {
    const xcb_window_t r = racine(x);
    if (!nomme(x, nom)) return false;
    auto* p = xcb_get_property_reply(x, xcb_get_property(x, 0, r, nom, type, 0, 0), nullptr);
    const bool oui = p && p->type == type && p->format == 32;
    free(p);
    return oui;
}

// The window the window manager has given the keyboard, as it says now.
xcb_window_t fenetreActive(xcb_connection_t* x) {
    const QByteArray v = propriete(x, racine(x), atome(x, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    xcb_window_t w = XCB_NONE;
    if (v.size() >= int(sizeof w)) memcpy(&w, v.constData(), sizeof w);
    return w;
}

// The windows the window manager lists, in the order they came.
QList<xcb_window_t> fenetresListees(xcb_connection_t* x) {
    return valeurs(x, racine(x), atome(x, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
}

// Where the user was as the program started: the window manager's active
// window, and the windows it listed (where it says which window is active,
// and lists its windows).
struct Depart {
    bool note = false;
    bool active = false;  // the window manager says which window is active (the
                          // one noted: none, when none was)
    xcb_window_t fenetre = XCB_NONE;
    bool liste = false;  // and lists its windows
    QSet<xcb_window_t> fenetres;
};

Depart& depart() {
    static Depart d;
    return d;
}

// Whether the box may take the keyboard as it shows: the user has gone to
// no other window since the start. The window active then is still, or
// one of this program's (its class `classe`) that has come since: another
// copy's, which took the keyboard as it came. Where the window manager
// says no active window, or nothing was noted at the start, as ever.
bool clavierLaisse(xcb_connection_t* x, xcb_window_t boite, const QByteArray& classe) {
    const Depart& d = depart();
    if (!d.note || !d.active || !nomme(x, atome(x, "_NET_ACTIVE_WINDOW"))) return true;
    const xcb_window_t maintenant = fenetreActive(x);
    if (maintenant == d.fenetre || maintenant == boite) return true;
    if (maintenant == XCB_NONE || classe.isEmpty()) return false;
    return propriete(x, maintenant, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING) == classe &&
           !(d.liste && d.fenetres.contains(maintenant));
}

// Asks the window manager for the keyboard for a box kept above every
// window, as a new window of a program the user has just started asks for
// it (Qt's activation: _NET_ACTIVE_WINDOW, from an application): once the
// box shows. Another copy's windows that come up after it take the keyboard
// as the window manager hands it to each new window (icewm does): the box
// takes it back from those only, so that Enter answers it wherever the
// window manager grants the request. Never from a window the user chose: a
// click or a key in another program, on the desktop, or in a window of this
// program that the user went to (and what opens from there), keeps the
// keyboard there, and the keys typed there all reach it; the box waits to
// be answered.
//
// On X11 it follows the window manager's active window (_NET_ACTIVE_WINDOW
// on the root window, each change dated by the X server) from the moment it
// shows. A window takes the keyboard as it comes when the keyboard goes to
// it straight from the box (or from another window that took it so), and it
// is one of this program's (the box's own WM_CLASS), not listed among the
// window manager's windows (_NET_CLIENT_LIST) when the box showed, that had
// the keyboard for the first time a moment ago at most: a window coming
// takes it as the window manager maps it, and may again as its program asks
// for it, right after the box took it back. The window manager lists its
// windows in the order they came: those listed before one that takes the
// keyboard as it came had their turn by then, though the keyboard went
// through them too fast to be seen there. A window the user goes to has had
// the keyboard longer ago than that, or was there before the box, or is
// another program's. Two such boxes that come together hand the keyboard to
// each other for that moment at most, and one that came after the other
// does not take it back from it (it was there before). When the box
// loses activation, it asks for the keyboard again only if a window that
// took it as it came has it then. It follows only where the window manager
// lists its windows (it names _NET_CLIENT_LIST in _NET_SUPPORTED, and the
// root window holds that list as the box shows), without which the windows
// there before the box would be taken for windows that come after it.
// Elsewhere (Wayland, offscreen, a window manager that lists none) only the
// request as it shows stays.
class ClavierAuMessage : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit ClavierAuMessage(QWidget* boite) : QObject(boite), boite_(boite) {
        boite->installEventFilter(this);
        x_ = connexionX();
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // On the screen: the window manager has mapped it, and it takes
        // the keyboard again from the next change on.
        if (horsClavier_ && e->type() == QEvent::Expose && o == boite_->windowHandle()) {
            horsClavier_ = false;
            QTimer::singleShot(0, this, [this] {
                if (QWindow* w = boite_->windowHandle())
                    w->setFlag(Qt::WindowDoesNotAcceptFocus, false);
            });
            return false;
        }
        if (o != boite_) return false;
        if (e->type() == QEvent::Show) {
            if (x_ && !racine_) suivre();
            // Where the user has gone to another window since the start,
            // the box comes in front of it and leaves it the keyboard (a
            // click on the box takes it).
            if (!x_ ||
                clavierLaisse(x_, boite_->winId(),
                              propriete(x_, boite_->winId(), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)))
                demander();
            else
                sansActivation();
        } else if (e->type() == QEvent::WindowDeactivate && suivi_) {
            // Qt says so a moment after the box lost the keyboard: the
            // window that has it now, once the changes till then are read
            // (none: the box lost it to nobody).
            changement(heure_);
            if (venue_ && derniere_ != XCB_NONE && derniere_ != boite_->winId()) demander();
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == racine_ && p->atom == active_) {
            heure_ = p->time;
            changement(p->time);
        }
        return false;
    }

  private:
    // How long a window that has just come may take the keyboard, from the
    // first time it had it: the window manager's mapping and its program's
    // request, not a user's click, which comes later.
    static constexpr xcb_timestamp_t kArrivee = 1000;  // ms, the X server's clock

    // Shown without asking for the keyboard: the window manager is told it
    // is not to have it as it maps (_NET_WM_USER_TIME 0), which icewm does
    // not heed: the window maps as one that takes no keyboard (WM_HINTS),
    // and takes it again once it is on the screen, so that a click on it
    // gives it the keyboard. Nor is it a modal window, which Qt asks the
    // window manager to activate as it maps it (the box blocks nothing: the
    // program shows no other window).
    void sansActivation() {
        boite_->setAttribute(Qt::WA_ShowWithoutActivating);
        QWindow* w = boite_->windowHandle();
        if (!w) return;
        w->setProperty("_q_showWithoutActivating", true);
        w->setModality(Qt::NonModal);
        w->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        w->installEventFilter(this);
        horsClavier_ = true;
    }

    // Once what it is doing now is over: the box mapped, the window
    // manager's change handed on.
    void demander() {
        venue_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!boite_->isVisible()) return;
            boite_->raise();
            boite_->activateWindow();
        });
    }

    // The windows there as the box shows, its own class, and the changes
    // of the active window from then on (the root window's property changes,
    // which Qt listens to already, asked for here in case it did not).
    void suivre() {
        active_ = atome(x_, "_NET_ACTIVE_WINDOW");
        liste_ = atome(x_, "_NET_CLIENT_LIST");
        const xcb_window_t boite = boite_->winId();
        if (auto* arbre = xcb_query_tree_reply(x_, xcb_query_tree(x_, boite), nullptr)) {
            racine_ = arbre->root;
            free(arbre);
        }
        if (!racine_ || !active_ || !liste_ || !publie(x_, liste_, XCB_ATOM_WINDOW)) return;
        if (auto* a = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, racine_),
                                                      nullptr)) {
            if (!(a->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
                const uint32_t masque = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(x_, racine_, XCB_CW_EVENT_MASK, &masque);
            }
            free(a);
        }
        classe_ = propriete(x_, boite, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        for (const xcb_window_t f : fenetres()) connues_.insert(f);
        derniere_ = active();
        suivi_ = true;
        qApp->installNativeEventFilter(this);
    }

    // The active window as it is now, the change dated `heure`. None (the
    // window that had it gone) changes nothing, nor does a change read twice.
    void changement(xcb_timestamp_t heure) {
        if (!boite_->isVisible()) return;
        const xcb_window_t w = active();
        if (w == derniere_ || w == XCB_NONE) return;
        derniere_ = w;
        const xcb_window_t boite = boite_->winId();
        const auto arrivee = premieres_.constFind(w);
        const bool venue =
            w != boite && venue_ && !connues_.contains(w) &&
            (arrivee == premieres_.cend() || xcb_timestamp_t(heure - *arrivee) <= kArrivee) &&
            !classe_.isEmpty() && propriete(x_, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING) == classe_;
        venue_ = w == boite || venue;
        const auto premiere = [&](xcb_window_t f) {
            if (!premieres_.contains(f)) premieres_.insert(f, heure);
        };
        premiere(w);
        if (venue) {
            for (const xcb_window_t f : fenetres()) {
                if (f == w) break;
                premiere(f);
            }
        }
    }

    xcb_window_t active() const { return fenetreActive(x_); }
    QList<xcb_window_t> fenetres() const { return fenetresListees(x_); }

    QWidget* boite_;
    xcb_connection_t* x_ = nullptr;
    bool suivi_ = false;
    xcb_window_t racine_ = XCB_NONE;
    xcb_atom_t active_ = XCB_NONE, liste_ = XCB_NONE;
    QByteArray classe_;
    QSet<xcb_window_t> connues_;  // listed when the box showed
    // The first time each window had the keyboard since, or one listed
    // before it.
    QHash<xcb_window_t, xcb_timestamp_t> premieres_;
    xcb_window_t derniere_ = XCB_NONE;
    xcb_timestamp_t heure_ = 0;  // of the last change
    // The keyboard is on the box (or it asked for it), or on a window that
    // took it as it came, from the box or from another such.
    bool venue_ = false;
    // Shown as a window that takes no keyboard, until it is on the screen.
    bool horsClavier_ = false;
};
}  // namespace

void garderLeClavier(QWidget* boite) {
    new ClavierAuMessage(boite);
}

void noterLeDepart() {
    xcb_connection_t* x = connexionX();
    if (!x) return;
    Depart& d = depart();
    d.note = true;
    d.active = nomme(x, atome(x, "_NET_ACTIVE_WINDOW"));
    d.fenetre = fenetreActive(x);
    d.liste = publie(x, atome(x, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (d.liste)
        for (const xcb_window_t f : fenetresListees(x)) d.fenetres.insert(f);
}

}  // namespace ui
