#include "creation/navigateur.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>

#include "core/dire.h"
#include "creation/telechargement.h"

// Qt has no public way to give the application a shared OpenGL context once
// the application exists (Qt::AA_ShareOpenGLContexts makes one while it is
// made, at every start); QtGui exports this setter for the web engine.
void qt_gl_set_global_share_context(QOpenGLContext* contexte);

namespace {

// The web engine renders through a context shared with the application's
// windows, which it looks for as soon as it is loaded: without one it
// crashes. The program makes none at start (every start would pay for a
// graphics context that only the web import needs), so it is made here,
// before the engine is loaded. A context the system cannot create (no
// OpenGL, or the offscreen platform) is given all the same: the engine then
// draws its pages without the graphics card. False when none could be given.
bool preparerContexteGl() {
    if (QOpenGLContext::globalShareContext()) return true;
    auto* contexte = new QOpenGLContext(QCoreApplication::instance());
    contexte->create();
    qt_gl_set_global_share_context(contexte);
    return QOpenGLContext::globalShareContext() == contexte;
}

const char* const kNomModule = "libbullaro_navigateur.so";

// Loads the module once; it stays loaded until the program ends.
const Navigateur::Module& module() {
    static const Navigateur::Module m = [] {
        // The engine refuses to run as root with its sandbox; it reads this
        // when it starts, which is when the module is first used.
        if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return Navigateur::chargerModule(Navigateur::dossiersModule(), preparerContexteGl);
    }();
    return m;
}

}  // namespace

Navigateur::Module Navigateur::chargerModule(const QStringList& dossiers,
                                             const std::function<bool()>& preparerContexte) {
    Module r;
    QStringList essais;
    for (const QString& dossier : dossiers) {
        const QString chemin = QDir(dossier).filePath(QString::fromLatin1(kNomModule));
        if (!QFileInfo::exists(chemin)) continue;
        // The engine finds the context when it is loaded: made first, and
        // without it nothing is loaded.
        if (!preparerContexte()) {
            r.erreur = QStringLiteral("No shared OpenGL context could be given to the web engine.");
            return r;
        }
        // Its object may go: a library stays loaded until unload() is asked
        // for, which never happens.
        QLibrary bibliotheque(chemin);
        const auto version = reinterpret_cast<VersionModuleNavigateur>(
            bibliotheque.resolve(BULLARO_VERSION_MOTEUR_NAVIGATEUR));
        if (!version) {
            essais << (bibliotheque.isLoaded()
                           ? QDir::toNativeSeparators(chemin) +
                                 QStringLiteral(": no interface version (a module of another "
                                                "build)")
                           : bibliotheque.errorString());
        } else if (const int v = version(); v != VersionMoteurNavigateur) {
            essais << QStringLiteral("%1: interface version %2, %3 expected")
                          .arg(QDir::toNativeSeparators(chemin))
                          .arg(v)
                          .arg(VersionMoteurNavigateur);
        } else {
            r.creer = reinterpret_cast<CreerMoteurNavigateur>(
                bibliotheque.resolve(BULLARO_CREER_MOTEUR_NAVIGATEUR));
            if (r.creer) return r;
            essais << bibliotheque.errorString();
        }
    }
    r.erreur = essais.isEmpty() ? QStringLiteral("%1: not found in %2")
                                      .arg(QString::fromLatin1(kNomModule),
                                           QDir::toNativeSeparators(dossiers.join(", ")))
                                : essais.join('\n');
    return r;
}

QStringList Navigateur::dossiersModule() {
    const QString programme = QCoreApplication::applicationDirPath();
    const QString installe =
        QDir::cleanPath(programme + "/" + QStringLiteral(BULLARO_MODULES_RELATIF));
    return installe == programme ? QStringList{programme} : QStringList{programme, installe};
}

Navigateur::Navigateur(QWidget* parent) : Navigateur(parent, module()) {}

Navigateur::Navigateur(QWidget* parent, const Module& m) : QWidget(parent) {
    if (!m.creer) {
        erreurModule_ = m.erreur;
        return;
    }
    MoteurNavigateur::Rappels r;
    r.debutChargement = [this] { emit loadStarted(); };
    r.finChargement = [this](bool ok) { emit loadFinished(ok); };
    r.adresseChangee = [this](const QUrl& u) { emit urlChanged(u); };
    r.progression = [this](int p) { emit loadProgress(p); };
    r.lienSurvole = [this](const QString& l) { emit linkHovered(l); };
    r.panne = [this](const QString& raison) {
        emit failed(Dire("La page web s'est arrêtée brutalement ; la fenêtre reste utilisable.",
                         "The web page stopped unexpectedly; the window stays usable.") +
                    "\n" + raison);
    };
    r.echec = [this](const QUrl& adresse, int genre, int code, const QString& raison) {
        if (moteur_) moteur_->montrerEchec(pageEchec(adresse, genre, code, raison));
    };
    moteur_.reset(m.creer(this, r));
}

namespace {
// The kind of network failure of the engine's error number (its network
// error list), in the network layer's terms, which the web import words.
QNetworkReply::NetworkError genreReseau(int genre, int code) {
    using E = QNetworkReply::NetworkError;
    if (genre == MoteurNavigateur::EchecStatutHttp) {
        switch (code) {
            case 401:
                return E::AuthenticationRequiredError;
            case 403:
                return E::ContentAccessDenied;
            case 404:
                return E::ContentNotFoundError;
            case 405:
                return E::ContentOperationNotPermittedError;
            case 410:
                return E::ContentGoneError;
            case 500:
                return E::InternalServerError;
            case 501:
                return E::OperationNotImplementedError;
            case 503:
                return E::ServiceUnavailableError;
            default:
                return code >= 500 ? E::UnknownServerError : E::UnknownContentError;
        }
    }
    if (genre == MoteurNavigateur::EchecCertificat) return E::SslHandshakeFailedError;
    switch (code) {
        case -6:  // file not found
            return E::ContentNotFoundError;
        case -7:    // timed out
        case -118:  // connection timed out
            return E::TimeoutError;
        case -10:  // access denied
            return E::ContentAccessDenied;
        case -21:   // network changed
        case -106:  // internet disconnected
        case -109:  // address unreachable
            return E::NetworkSessionFailedError;
        case -100:  // connection closed
        case -101:  // connection reset
        case -324:  // empty response
            return E::RemoteHostClosedError;
        case -102:  // connection refused
            return E::ConnectionRefusedError;
        case -105:  // name not resolved
        case -137:  // name resolution failed
            return E::HostNotFoundError;
        case -107:  // SSL protocol error
            return E::SslHandshakeFailedError;
        case -130:  // proxy connection failed
            return E::ProxyConnectionRefusedError;
        case -300:  // invalid URL
        case -301:  // disallowed URL scheme
        case -302:  // unknown URL scheme
            return E::ProtocolUnknownError;
        case -310:  // too many redirects
            return E::TooManyRedirectsError;
        case -311:  // unsafe redirect
            return E::InsecureRedirectError;
        case -320:  // invalid response
            return E::ProtocolFailure;
        default:
            return E::UnknownNetworkError;
    }
}
}  // namespace

QString Navigateur::pageEchec(const QUrl& adresse, int genre, int code, const QString& raison) {
    const QNetworkReply::NetworkError e = genreReseau(genre, code);
    // A kind the web import has no words for keeps the engine's number.
    const QString pourquoi =
        e == QNetworkReply::UnknownNetworkError
            ? Dire("erreur du réseau (code %1)", "network error (code %1)").arg(code)
            : bdnet::TexteErreurReseau(e);
    const QString titre = Dire("La page ne peut pas être affichée", "The page cannot be shown");
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
               "<body style=\"font-family: sans-serif; margin: 2em; color: #5c4028;\">"
               "<h2>%1</h2><p>%2</p><p style=\"color: #8a7a6a; font-size: small;\">%3</p>"
               "</body></html>")
        .arg(titre.toHtmlEscaped(),
             Dire("%1 : %2", "%1: %2").arg(pourquoi, adresse.toString()).toHtmlEscaped(),
             raison.toHtmlEscaped());
}

void Navigateur::textePage(const std::function<void(const QString&)>& f) const {
    if (moteur_)
        moteur_->textePage(f);
    else
        f(QString());
}

Navigateur::~Navigateur() {
    // The engine's view goes first, telling nobody.
    blockSignals(true);
    moteur_.reset();
}

void Navigateur::load(const QUrl& adresse) {
    if (moteur_)
        moteur_->charger(adresse);
    else
        emit failed(Dire("Le navigateur intégré ne peut pas démarrer : aucune page ne peut être "
                         "affichée.",
                         "The built-in web browser cannot start: no page can be shown.") +
                    "\n" + erreurModule_);
}

QUrl Navigateur::url() const {
    return moteur_ ? moteur_->adresse() : QUrl();
}

void Navigateur::back() {
    if (moteur_) moteur_->precedent();
}

void Navigateur::forward() {
    if (moteur_) moteur_->suivant();
}

bool Navigateur::canGoBack() const {
    return moteur_ && moteur_->peutReculer();
}

bool Navigateur::canGoForward() const {
    return moteur_ && moteur_->peutAvancer();
}

qint64 Navigateur::renderProcessPid() const {
    return moteur_ ? moteur_->pidProcessus() : 0;
}
