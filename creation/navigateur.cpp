#include "creation/navigateur.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>

#include "creation/moteur_navigateur.h"

// The application's shared OpenGL context, as QtGui keeps it.
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* contexte);

namespace {

// The web engine renders through a context shared with the application's
// windows, which it looks for as soon as it is loaded. The program makes
// none at start (every start would pay for a graphics context that only the
// web import needs), so it is made here, before the engine is loaded.
void preparerContexteGl() {
    if (qt_gl_global_share_context()) return;
    auto* contexte = new QOpenGLContext(QCoreApplication::instance());
    contexte->create();
    qt_gl_set_global_share_context(contexte);
}

const char* const kNomModule = "libbullaro_navigateur.so";

struct Module {
    CreerMoteurNavigateur creer = nullptr;
    QString erreur;
};

// Loads the module once; it stays loaded until the program ends.
const Module& module() {
    static const Module m = [] {
        Module r;
        // The engine refuses to run as root with its sandbox; it reads this
        // when it starts, which is when the module is first used.
        if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        preparerContexteGl();
        QStringList essais;
        for (const QString& dossier : Navigateur::dossiersModule()) {
            const QString chemin = QDir(dossier).filePath(QString::fromLatin1(kNomModule));
            if (!QFileInfo::exists(chemin)) continue;
            auto* bibliotheque = new QLibrary(chemin);  // never unloaded
            r.creer = reinterpret_cast<CreerMoteurNavigateur>(
                bibliotheque->resolve(BULLARO_CREER_MOTEUR_NAVIGATEUR));
            if (r.creer) return r;
            essais << bibliotheque->errorString();
            delete bibliotheque;
        }
        r.erreur =
            essais.isEmpty() ? QString::fromLatin1(kNomModule) + ": not found" : essais.join('\n');
        return r;
    }();
    return m;
}

}  // namespace

QStringList Navigateur::dossiersModule() {
    QStringList d;
    const QString programme = QCoreApplication::applicationDirPath();
    d << programme;
    d << QDir::cleanPath(programme + "/" + QStringLiteral(BULLARO_MODULES_RELATIF));
    for (const QString& p : QCoreApplication::libraryPaths())
        if (!d.contains(p)) d << p;
    return d;
}

Navigateur::Navigateur(QWidget* parent) : QWidget(parent) {
    const Module& m = module();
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
    r.panne = [this](const QString& raison) { emit failed(raison); };
    moteur_.reset(m.creer(this, r));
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
        emit failed(erreurModule_);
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
