#include "platform/interaction/bureau.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/essais.h"
#include "platform/interaction/clics.h"

namespace ui {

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

}  // namespace ui
