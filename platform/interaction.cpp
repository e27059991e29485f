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
#include "platform/interaction/clics.h"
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
    const bool attendue = questionAuBureau();
    reponse = [attendue, r = std::move(reponse)](std::optional<bool> p) {
        reponseDuBureau(attendue);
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
    reponseDuBureau(questionAuBureau());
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
