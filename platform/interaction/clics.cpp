#include "platform/interaction/clics.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include "platform/essais.h"

namespace ui {

namespace {
// Holds back the clicks of the mouse from a click that starts something
// until what it started is up (see clicSansSuite). Installed on the
// application only while it holds them back, or the rest of a double-click
// that a busy program may yet handle.
class ClicSansSuite : public QObject {
  public:
    // `instant`: the window system's time of the click; `attendre`: whether
    // a window is to come before clicks pass again.
    static void armer(quint64 instant, int limite, bool attendre) {
        if (!instance()) {
            if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
            instance() = new ClicSansSuite(qApp);
        }
        instance()->commencer(instant, limite, attendre);
    }
    // Whether every click is held back now.
    static bool actif() { return instance() && instance()->installe_ && instance()->tout_; }

    // A question to the desktop asked while clicks are held back: they are
    // until it has answered. Returns whether it is one of those.
    static bool question() {
        if (!actif()) return false;
        ++instance()->questions_;
        return true;
    }
    static void reponse(bool question) {
        ClicSansSuite* g = instance();
        if (!question || !g || g->questions_ == 0) return;
        if (--g->questions_ == 0 && actif()) {
            g->ouverte_ = true;
            g->finirSiPossible();
        }
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only the types looked at; the object only once it is found, by its
        // address, among the windows (see barredestaches.cpp).
        switch (e->type()) {
            case QEvent::WindowBlocked:
                // A modal window has just come in front.
                if (tout_ && !ouverte_ && nouvelleModale()) {
                    ouverte_ = true;
                    finirSiPossible();
                }
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                break;
            default:
                return false;
        }
        if (!deLaFenetre(o)) return false;
        const auto* souris = static_cast<QMouseEvent*>(e);
        const Qt::MouseButton bouton = souris->button();
        const Date date = dater(souris->timestamp());
        // Whatever the window system dates after the double-click time
        // tells that this time is over by its clock: no press it delivers
        // from then on can be the rest of the double-click, however late a
        // busy program handles it.
        if (date == Date::Apres) delaiPasse_ = horlogeDuSysteme_ = true;
        switch (e->type()) {
            case QEvent::MouseMove:
                finirSiPossible();
                return false;
            case QEvent::MouseButtonRelease:
                // The release of a press held back goes with it; any other
                // passes.
                if (!(retenus_ & bouton)) {
                    finirSiPossible();
                    return false;
                }
                retenus_ &= ~bouton;
                finirSiPossible();
                return true;
            case QEvent::MouseButtonPress:
                // A new press of a button held down: the release of the
                // press held back never came (its window went meanwhile).
                // It is forgotten, and once clicks may pass, this one does.
                retenus_ &= ~bouton;
                finirSiPossible();
                // Once every click may pass, a press made within the
                // double-click time since the click is still its rest.
                if (!installe_ || (!tout_ && date != Date::Pendant)) return false;
                break;
            default:
                // The double-click that follows a press held back.
                if (!tout_ && !(retenus_ & bouton)) return false;
                break;
        }
        retenus_ |= bouton;
        return true;
    }

  private:
    static QPointer<ClicSansSuite>& instance() {
        static QPointer<ClicSansSuite> g;
        return g;
    }

    explicit ClicSansSuite(QObject* parent) : QObject(parent) {
        delai_.setSingleShot(true);
        delai_.setTimerType(Qt::PreciseTimer);
        connect(&delai_, &QTimer::timeout, this, [this] {
            delaiPasse_ = true;
            finirSiPossible();
        });
        limite_.setSingleShot(true);
        // At its limit, whatever it holds: a release it waits for may never
        // come. The rest of the double-click is still held back.
        connect(&limite_, &QTimer::timeout, this, [this] {
            ouverte_ = delaiPasse_ = true;
            retenus_ = Qt::NoButton;
            finirSiPossible();
        });
    }

    void commencer(quint64 instant, int limite, bool attendre) {
        modale_ = QGuiApplication::modalWindow();
        tout_ = true;
        ouverte_ = !attendre;
        delaiPasse_ = horlogeDuSysteme_ = false;
        questions_ = 0;
        instant_ = quint32(instant);
        intervalle_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // No click may come: the double-click time ends by the program's
        // clock too, from now, which is never before the click; for the
        // clicks that come after, not for the rest of the double-click.
        delai_.start(intervalle_);
        limite_.start(limite);
        if (!installe_) qApp->installEventFilter(this);
        installe_ = true;
    }

    // When the window system dates a press against the click's: before it,
    // within the double-click time since it, or after. Its clock is 32-bit
    // milliseconds, which wrap after about 49.7 days: the difference is
    // counted modulo 2^32, half of that range ahead of the click, half
    // behind, as the window system compares its times.
    enum class Date { Avant, Pendant, Apres };
    Date dater(quint64 date) const {
        const quint32 ecart = quint32(date) - instant_;
        if (ecart < quint32(intervalle_)) return Date::Pendant;
        return ecart < 0x80000000u ? Date::Apres : Date::Avant;
    }

    // Every click passes again once what the click started is up and the
    // double-click time is over, a press held back with its release (or at
    // the limit). The rest of the double-click is still held back until the
    // window system's clock shows that time over: the filter goes once the
    // mouse has done anything it dates after it.
    void finirSiPossible() {
        if (!installe_) return;
        if (tout_ && ouverte_ && delaiPasse_ && retenus_ == Qt::NoButton) {
            tout_ = false;
            delai_.stop();
            limite_.stop();
        }
        if (tout_ || !horlogeDuSysteme_ || retenus_ != Qt::NoButton) return;
        qApp->removeEventFilter(this);
        installe_ = false;
    }

    bool nouvelleModale() const {
        QWindow* m = QGuiApplication::modalWindow();
        return m && m != modale_ && m->isVisible();
    }

    // Whether `o` is one of the windows: what the window system delivers
    // reaches the window first, before the widget under the pointer.
    static bool deLaFenetre(const QObject* o) {
        const QWindowList fenetres = QGuiApplication::allWindows();
        for (const QWindow* w : fenetres)
            if (static_cast<const QObject*>(w) == o) return true;
        return false;
    }

    QPointer<QWindow> modale_;
    QTimer delai_, limite_;
    Qt::MouseButtons retenus_;
    int questions_ = 0;      // questions to the desktop not answered yet
    quint32 instant_ = 0;    // the click's press, by the window system's clock (ms)
    int intervalle_ = 0;     // the double-click time (ms)
    bool installe_ = false;  // the filter is on the application
    bool tout_ = false;      // every click is held back, not only the double-click's rest
    bool ouverte_ = false, delaiPasse_ = false;
    bool horlogeDuSysteme_ = false;  // the mouse did something dated after the double-click time
};
}  // namespace

void clicSansSuite(quint64 instant, int limite) {
    ClicSansSuite::armer(instant, limite, true);
}

void clicQuiFerme(quint64 instant) {
    ClicSansSuite::armer(instant, 8000, false);
}

bool clicsRetenus() {
    return ClicSansSuite::actif();
}

bool questionAuBureau() {
    return ClicSansSuite::question();
}

void reponseDuBureau(bool question) {
    ClicSansSuite::reponse(question);
}

}  // namespace ui
