#pragma once
// The browser widget of the web import window. The web engine behind it is
// a module loaded at run time the first time a browser is made (see
// creation/moteur_navigateur.h): until then the program neither links nor
// maps any web engine library. The browser's operations and events carry the
// names the web engine gives them.
//
// When the program runs as root the engine is started without its sandbox,
// which it refuses to run as root. A failure of the engine (its module
// cannot be loaded or is of another build, the graphics context it needs
// cannot be made, or its page process ends abnormally) is reported by
// `failed`: what happened in plain words in the interface language, then,
// on the next line, the technical reason. The widget and its window stay
// usable. A page that cannot be loaded (no network, no server, a server
// that fails) is shown as a page of the program's own, in the interface
// language, instead of the engine's.

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "creation/moteur_navigateur.h"

class Navigateur : public QWidget {
    Q_OBJECT

  public:
    struct Module {
        CreerMoteurNavigateur creer = nullptr;  // null when none can be used
        QString erreur;                         // why, in technical words
    };

    // A browser on the program's web engine module, loaded with the first
    // browser.
    explicit Navigateur(QWidget* parent = nullptr);
    // A browser on the module given (what chargerModule returned).
    Navigateur(QWidget* parent, const Module& module);
    ~Navigateur() override;

    void load(const QUrl& adresse);
    QUrl url() const;
    void back();
    void forward();
    bool canGoBack() const;
    bool canGoForward() const;
    // The id of the engine's page process, 0 while there is none.
    qint64 renderProcessPid() const;
    // False when the web engine module could not be loaded.
    bool moteurCharge() const { return moteur_ != nullptr; }
    // The text the page shows, handed to `f` once the engine has it ("" with
    // no engine).
    void textePage(const std::function<void(const QString&)>& f) const;

    // The page a load that failed shows, in the interface language: why, as
    // the web import says a failed download, and the address; the engine's
    // own words (`raison`) under it. `genre` and `code` are the engine's
    // (MoteurNavigateur::GenreEchec, its error number or the HTTP status).
    static QString pageEchec(const QUrl& adresse, int genre, int code, const QString& raison);

    // Where the web engine module is looked for, in order: beside the
    // executable, then in its installed place relative to the executable.
    // Only the program's own folders: never Qt's plugin or library paths.
    static QStringList dossiersModule();

    // The first module of `dossiers` whose interface version is the
    // program's, loaded for good. `preparerContexte` makes the graphics
    // context the engine needs, before a module is loaded; when it fails,
    // nothing is loaded. The program's module is loaded this way once, from
    // dossiersModule() with the application's shared OpenGL context.
    static Module chargerModule(const QStringList& dossiers,
                                const std::function<bool()>& preparerContexte);

  signals:
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QUrl& adresse);
    void loadProgress(int pourcent);
    void linkHovered(const QString& lien);
    void failed(const QString& message);

  private:
    std::unique_ptr<MoteurNavigateur> moteur_;
    QString erreurModule_;
};
