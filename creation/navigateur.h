#pragma once
// The browser widget of the web import window. The web engine behind it is
// a module loaded at run time the first time a browser is made (see
// creation/moteur_navigateur.h): until then the program neither links nor
// maps any web engine library. The browser's operations and events carry the
// names the web engine gives them.
//
// When the program runs as root the engine is started without its sandbox,
// which it refuses to run as root. A failure of the engine (its module
// cannot be loaded, or its page process ends abnormally) is reported by
// `failed` with the reason; the widget and its window stay usable.

#include <QUrl>
#include <QWidget>
#include <memory>

class MoteurNavigateur;

class Navigateur : public QWidget {
    Q_OBJECT

  public:
    explicit Navigateur(QWidget* parent = nullptr);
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

    // Where the web engine module is looked for, in order: beside the
    // executable, in its installed place relative to the executable, then
    // in the application's library paths.
    static QStringList dossiersModule();

  signals:
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QUrl& adresse);
    void loadProgress(int pourcent);
    void linkHovered(const QString& lien);
    void failed(const QString& raison);

  private:
    std::unique_ptr<MoteurNavigateur> moteur_;
    QString erreurModule_;
};
