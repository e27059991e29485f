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
// application only while it holds them back.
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
    static bool actif() { return instance() && instance()->actif_; }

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
        if (--g->questions_ == 0 && g->actif_) {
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
                if (!ouverte_ && nouvelleModale()) {
                    ouverte_ = true;
                    finirSiPossible();
                }
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                break;
            default:
                return false;
        }
        if (!deLaFenetre(o)) return false;
        const auto* souris = static_cast<QMouseEvent*>(e);
        const Qt::MouseButton bouton = souris->button();
        switch (e->type()) {
            case QEvent::MouseButtonRelease:
                // The release of a press held back goes with it; any other
                // passes.
                if (!(retenus_ & bouton)) return false;
                retenus_ &= ~bouton;
                finirSiPossible();
                return true;
            case QEvent::MouseButtonPress:
                // A new press of a button held down: the release of the
                // press held back never came (its window went meanwhile).
                // It is forgotten, and once clicks may pass, this one does.
                retenus_ &= ~bouton;
                // Made once the double-click time was over since the click,
                // by the window system's clock, it is no rest of a
                // double-click, however late a busy program handles it.
                if (qint64(souris->timestamp()) - qint64(instant_) >= intervalle_)
                    delaiPasse_ = true;
                if (finirSiPossible()) return false;
                break;
            default:  // the double-click that follows a press held back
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
        // come.
        connect(&limite_, &QTimer::timeout, this, [this] {
            ouverte_ = delaiPasse_ = true;
            retenus_ = Qt::NoButton;
            finirSiPossible();
        });
    }

    void commencer(quint64 instant, int limite, bool attendre) {
        modale_ = QGuiApplication::modalWindow();
        ouverte_ = !attendre;
        delaiPasse_ = false;
        questions_ = 0;
        instant_ = instant;
        intervalle_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // No click may come: the double-click time ends by the program's
        // clock too, from now, which is never before the click.
        delai_.start(intervalle_);
        limite_.start(limite);
        if (!actif_) qApp->installEventFilter(this);
        actif_ = true;
    }

    // Clicks pass again once what the click started is up and the
    // double-click time is over; a press held back keeps its release.
    // Returns whether they pass now.
    bool finirSiPossible() {
        if (!actif_) return true;
        if (!ouverte_ || !delaiPasse_ || retenus_ != Qt::NoButton) return false;
        qApp->removeEventFilter(this);
        actif_ = false;
        delai_.stop();
        limite_.stop();
        return true;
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
    int questions_ = 0;    // questions to the desktop not answered yet
    quint64 instant_ = 0;  // the click's press, by the window system's clock (ms)
    int intervalle_ = 0;   // the double-click time (ms)
    bool actif_ = false, ouverte_ = false, delaiPasse_ = false;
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
