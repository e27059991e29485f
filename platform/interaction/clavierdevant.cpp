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
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {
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
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            x_ = x11->connection();
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != boite_) return false;
        if (e->type() == QEvent::Show) {
            if (x_ && !racine_) suivre();
            demander();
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
        active_ = atome("_NET_ACTIVE_WINDOW");
        liste_ = atome("_NET_CLIENT_LIST");
        const xcb_window_t boite = boite_->winId();
        if (auto* arbre = xcb_query_tree_reply(x_, xcb_query_tree(x_, boite), nullptr)) {
            racine_ = arbre->root;
            free(arbre);
        }
        if (!racine_ || !active_ || !liste_ || !listees()) return;
        if (auto* a = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, racine_),
                                                      nullptr)) {
            if (!(a->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
                const uint32_t masque = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(x_, racine_, XCB_CW_EVENT_MASK, &masque);
            }
            free(a);
        }
        classe_ = propriete(boite, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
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
            !classe_.isEmpty() && propriete(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING) == classe_;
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

    xcb_atom_t atome(const char* nom) const {
        xcb_atom_t a = XCB_NONE;
        if (auto* r = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, uint16_t(qstrlen(nom)), nom),
                                            nullptr)) {
            a = r->atom;
            free(r);
        }
        return a;
    }

    // A property of a window as bytes, empty when the window has gone.
    QByteArray propriete(xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) const {
        xcb_generic_error_t* erreur = nullptr;
        auto* r =
            xcb_get_property_reply(x_, xcb_get_property(x_, 0, w, nom, type, 0, 1 << 16), &erreur);
        free(erreur);
        if (!r) return {};
        const QByteArray v(static_cast<const char*>(xcb_get_property_value(r)),
                           xcb_get_property_value_length(r));
        free(r);
        return v;
    }

    // Whether the window manager lists its windows: it names the list among
    // what it does (_NET_SUPPORTED), and the root window holds it, a list of
    // windows.
    bool listees() const {
        if (!valeurs(racine_, atome("_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(liste_))
            return false;
        auto* r = xcb_get_property_reply(
            x_, xcb_get_property(x_, 0, racine_, liste_, XCB_ATOM_WINDOW, 0, 0), nullptr);
        const bool oui = r && r->type == XCB_ATOM_WINDOW && r->format == 32;
        free(r);
        return oui;
    }

    // A property made of 32-bit values (windows, atoms), in their order.
    QList<uint32_t> valeurs(xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) const {
        const QByteArray v = propriete(w, nom, type);
        QList<uint32_t> r;
        for (qsizetype i = 0; i + qsizetype(sizeof(uint32_t)) <= v.size(); i += sizeof(uint32_t)) {
            uint32_t u;
            memcpy(&u, v.constData() + i, sizeof u);
            r << u;
        }
        return r;
    }

    xcb_window_t active() const {
        const QByteArray v = propriete(racine_, active_, XCB_ATOM_WINDOW);
        xcb_window_t w = XCB_NONE;
        if (v.size() >= int(sizeof w)) memcpy(&w, v.constData(), sizeof w);
        return w;
    }

    // The windows the window manager lists, in the order they came.
    QList<xcb_window_t> fenetres() const { return valeurs(racine_, liste_, XCB_ATOM_WINDOW); }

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
};
}  // namespace

void garderLeClavier(QWidget* boite) {
    new ClavierAuMessage(boite);
}

}  // namespace ui
