#include "platform/interaction.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <memory>
#include <utility>

#include "platform/essais.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/barredestaches.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/messages.h"
#include "platform/produit.h"

namespace ui {

namespace {

// Tells each new action of the user: a key or a click anywhere but in a
// message box. It knows the event under way: that event, handed on to the
// widget's parents, is no new action.
class FinEvenement : public QObject {
  public:
    static void veiller(std::function<void()> nouvelleAction) {
        static FinEvenement* f = nullptr;
        if (f || !QCoreApplication::instance()) return;
        f = new FinEvenement(QCoreApplication::instance());
        f->nouvelleAction_ = std::move(nouvelleAction);
        QCoreApplication::instance()->installEventFilter(f);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        const auto type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonDblClick)
            return false;
        QWidget* w = widgetDe(objet);
        if (!w) return false;
        const bool suite =
            e == evenement_ && recepteur_ && w != recepteur_ && w->isAncestorOf(recepteur_);
        evenement_ = e;
        recepteur_ = w;
        if (!suite && !qobject_cast<QMessageBox*>(w->window()) && nouvelleAction_)
            nouvelleAction_();
        return false;
    }

  private:
    using QObject::QObject;
    // The widget that `objet` is, found among the application's widgets by
    // its address alone: events also reach objects of libraries built
    // without type information (the web engine's), which no call may touch.
    static QWidget* widgetDe(const QObject* objet) {
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* w : widgets)
            if (static_cast<const QObject*>(w) == objet) return w;
        return nullptr;
    }
    const QEvent* evenement_ = nullptr;
    QPointer<QWidget> recepteur_;
    std::function<void()> nouvelleAction_;
};

}  // namespace

void veillerActions(std::function<void()> nouvelleAction) {
    FinEvenement::veiller(std::move(nouvelleAction));
}

namespace {
// Holds back the clicks of the mouse from a click that starts something
// until what it started is up (see clicSansSuite). Installed on the
// application only while it holds them back.
class ClicSansSuite : public QObject {
  public:
    // `attendre`: whether a window is to come before clicks pass again.
    static void armer(int limite, bool attendre) {
        if (!instance()) {
            if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
            instance() = new ClicSansSuite(qApp);
        }
        instance()->commencer(limite, attendre);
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
        // address, among the windows (see Reductions).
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
        const Qt::MouseButton bouton = static_cast<QMouseEvent*>(e)->button();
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
                if (retenus_ & bouton) {
                    retenus_ &= ~bouton;
                    if (finirSiPossible()) return false;
                }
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

    void commencer(int limite, bool attendre) {
        modale_ = QGuiApplication::modalWindow();
        ouverte_ = !attendre;
        delaiPasse_ = false;
        questions_ = 0;
        delai_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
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
    int questions_ = 0;  // questions to the desktop not answered yet
    bool actif_ = false, ouverte_ = false, delaiPasse_ = false;
};
}  // namespace

void clicSansSuite(int limite) {
    ClicSansSuite::armer(limite, true);
}

void clicQuiFerme() {
    ClicSansSuite::armer(8000, false);
}

bool clicsRetenus() {
    return ClicSansSuite::actif();
}

namespace {
// A web browser the opener falls back on: those of BROWSER, or else the
// usual ones.
bool navigateurDuBureau() {
    QStringList navigateurs;
    const QString variable = qEnvironmentVariable("BROWSER");
    for (const QString& n : variable.split(':', Qt::SkipEmptyParts))
        navigateurs << n.trimmed().section(' ', 0, 0);
    if (variable.isEmpty())
        navigateurs = {"x-www-browser",    "firefox",       "iceweasel",   "seamonkey",
                       "mozilla",          "epiphany",      "konqueror",   "chromium",
                       "chromium-browser", "google-chrome", "www-browser", "links2",
                       "elinks",           "links",         "lynx",        "w3m"};
    for (const QString& n : navigateurs)
        if (!n.isEmpty() && !QStandardPaths::findExecutable(n).isEmpty()) return true;
    return false;
}
}  // namespace

void programmeDuBureau(const QString& type, std::function<void(std::optional<bool>)> reponse) {
    // Clicks held back wait for the answer, which may be a message.
    const bool attendue = ClicSansSuite::question();
    reponse = [attendue, r = std::move(reponse)](std::optional<bool> p) {
        ClicSansSuite::reponse(attendue);
        r(p);
    };
    if (navigateurDuBureau()) return reponse(true);
    // Without a browser, the opener (xdg-open) takes the desktop's default
    // program of the type, as xdg-mime, which comes with it, tells. That
    // script takes a second or more: it is not waited for.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || type.isEmpty()) return reponse(std::nullopt);
    auto* requete = new QProcess(QCoreApplication::instance());
    requete->setStandardInputFile(QProcess::nullDevice());
    requete->setStandardErrorFile(QProcess::nullDevice());
    // The hourglass from the request until the answer has come.
    const bool pointeur = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (pointeur) QApplication::setOverrideCursor(Qt::WaitCursor);
    auto repondre = [requete, pointeur, reponse = std::move(reponse)](bool defaut) {
        // Once: a process that fails to start reports no end. A program
        // that ends meanwhile ends the process, and hears nothing of it.
        if (requete->property("repondu").toBool() || QCoreApplication::closingDown()) return;
        requete->setProperty("repondu", true);
        if (pointeur) QApplication::restoreOverrideCursor();
        requete->deleteLater();
        reponse(defaut);
    };
    QObject::connect(requete, &QProcess::finished, requete,
                     [requete, repondre](int code, QProcess::ExitStatus etat) {
                         repondre(etat == QProcess::NormalExit && code == 0 &&
                                  !requete->readAllStandardOutput().trimmed().isEmpty());
                     });
    QObject::connect(requete, &QProcess::errorOccurred, requete,
                     [repondre](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) repondre(false);
                     });
    // One that does not answer is taken for no default.
    QTimer::singleShot(10000, requete, [requete] { requete->kill(); });
    requete->start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
}

namespace {
// Opens `url` once the desktop is known to have a program for `type`.
void ouvrirSiProgramme(const QUrl& url, const QString& type, std::function<void()> sansProgramme) {
    programmeDuBureau(type, [url, sansProgramme = std::move(sansProgramme)](std::optional<bool> p) {
        // Nor is it opened when the opener itself cannot be started.
        if ((p == false || !QDesktopServices::openUrl(url)) && sansProgramme) sansProgramme();
    });
}

// What the scenario answers for an opening it recorded: at once, as a
// desktop with a browser does.
bool ouvertureDuScenario(const QString& quoi, const std::function<void()>& sansProgramme) {
    ClicSansSuite::reponse(ClicSansSuite::question());
    tracer("shell", quoi);
    if (scenario()->refuserOuvertures && sansProgramme) sansProgramme();
    return true;
}
}  // namespace

bool ouvrirFichier(const QString& chemin, std::function<void()> sansProgramme) {
    const QFileInfo fi(chemin);
    if (chemin.trimmed().isEmpty() || !fi.exists() || !fi.isFile()) return false;
    if (scenario()) return ouvertureDuScenario(fi.absoluteFilePath(), sansProgramme);
    // The opener's exit tells nothing (it starts, then finds no program):
    // asked first.
    ouvrirSiProgramme(QUrl::fromLocalFile(fi.absoluteFilePath()),
                      QMimeDatabase().mimeTypeForFile(fi).name(), std::move(sansProgramme));
    return true;
}

bool ouvrirAdresse(const QString& adresse, std::function<void()> sansProgramme) {
    const QUrl url(adresse.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || !(schema == "http" || schema == "https" || schema == "mailto"))
        return false;
    if ((schema == "http" || schema == "https") && url.host().isEmpty()) return false;
    if (scenario()) return ouvertureDuScenario(url.toString(), sansProgramme);
    ouvrirSiProgramme(url, "x-scheme-handler/" + schema, std::move(sansProgramme));
    return true;
}

namespace {
bool& etatSablier() {
    static bool b = false;
    return b;
}
}  // namespace

void sablier(bool actif) {
    if (actif == etatSablier()) return;
    etatSablier() = actif;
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
