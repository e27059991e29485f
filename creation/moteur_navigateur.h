#pragma once
// What the web import's browser widget asks of the web engine. The engine
// lives in a module of its own (libbullaro_navigateur.so), loaded the first
// time a browser is made, so that the program maps no web engine before the
// web import window is opened. This header is all the program and the module
// share: plain virtual functions and callbacks, nothing that either side has
// to find in the other.

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class MoteurNavigateur {
  public:
    // The engine's events, called on the user-interface thread.
    struct Rappels {
        std::function<void()> debutChargement;
        std::function<void(bool)> finChargement;
        std::function<void(const QUrl&)> adresseChangee;
        std::function<void(int)> progression;
        std::function<void(const QString&)> lienSurvole;
        // The engine's page process ended abnormally; the text says why.
        std::function<void(const QString&)> panne;
        // A page could not be loaded, and the engine shows its own error page
        // for it, which montrerEchec() replaces. `genre` tells
        // where it failed (GenreEchec), `code` the engine's number for the
        // failure (a network error, or the HTTP status), `raison` its own
        // words.
        std::function<void(const QUrl& adresse, int genre, int code, const QString& raison)> echec;
    };

    // Where a load failed.
    enum GenreEchec {
        EchecInterne,
        EchecConnexion,
        EchecCertificat,
        EchecHttp,
        EchecFtp,
        EchecDns,
        EchecStatutHttp,  // the server answered with an HTTP error status
    };

    virtual ~MoteurNavigateur() = default;
    virtual void charger(const QUrl& adresse) = 0;
    virtual QUrl adresse() const = 0;
    virtual void precedent() = 0;
    virtual void suivant() = 0;
    virtual bool peutReculer() const = 0;
    virtual bool peutAvancer() const = 0;
    // The page process's id, 0 while there is none.
    virtual qint64 pidProcessus() const = 0;
    // Shows `html` in place of the engine's error page of a failed load.
    // The address and the history stay those of the failed load.
    virtual void montrerEchec(const QString& html) = 0;
    // The text the page shows, handed to `f` once the engine has it.
    virtual void textePage(const std::function<void(const QString&)>& f) const = 0;
};

// The version of what this header declares. The module reports the one it
// was built with, and the program uses no module that reports another: a
// module left by another build would call through a different layout. Raise
// it with every change above or below.
constexpr int VersionMoteurNavigateur = 2;

// The module's entries: its version, asked first, then the maker of an
// engine whose view fills `conteneur`.
using VersionModuleNavigateur = int (*)();
#define BULLARO_VERSION_MOTEUR_NAVIGATEUR "bullaro_version_moteur_navigateur"
using CreerMoteurNavigateur = MoteurNavigateur* (*)(QWidget* conteneur,
                                                    const MoteurNavigateur::Rappels& rappels);
#define BULLARO_CREER_MOTEUR_NAVIGATEUR "bullaro_creer_moteur_navigateur"
