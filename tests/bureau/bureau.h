#pragma once
// The real program on a desktop of the test's own: a virtual X display
// (Xvfb) with a window manager (icewm), its own HOME, settings and data
// folders, driven through the X server as a user drives it (xdotool) and
// checked as a user would see it: the collection file through SQLite, the
// settings file, the windows the X server shows. Every wait is for a
// condition (a window mapped, a file changed), with a deadline far above
// what a busy machine needs.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/imprimer.h"

// The desktop's double-click time, in ms, as the program under test has it
// (a short one: each click of a test waits for it, see cliquer()).
constexpr int kDoubleClic = 200;

// Settings files: a start that shows the launcher, and one that does not.
inline const QByteArray kAvecLanceur = "[Settings]\nSplashAuto=1\nFirstTime=1\nTris=0\n";
inline const QByteArray kSansLanceur = "[Settings]\nSplashAuto=0\nFirstTime=1\nTris=0\n";

// From the launcher's first button: its page selectors, top to bottom
// (views, creation, tools, interface, about), then the buttons of the page
// shown.
inline const QStringList kCreation = {"Tab", "space", "Tab", "Tab", "Tab", "Tab"};
inline const QStringList kOutils = {"Tab", "Tab", "space", "Tab", "Tab", "Tab"};
inline const QStringList kInterface = {"Tab", "Tab", "Tab", "space", "Tab", "Tab"};

// A dialog and how the keyboard or a click opens it.
struct Cas {
    const char* nom;
    QStringList touches;          // from the launcher's first button, or in the main window
    int menu = -1;                // else the main window's menu-bar button clicked
    bool lanceurDessous = false;  // the launcher stays on screen beneath it
};
void PrintTo(const Cas& c, std::ostream* os);
std::string nomDuCas(const ::testing::TestParamInfo<Cas>& i);

// Every dialog the launcher opens, and the launcher itself (nothing to
// press: it is on screen).
std::vector<Cas> dialoguesDuLanceur();
// The dialogs the main window opens by its keys and its menu bar.
std::vector<Cas> dialoguesDeLaPrincipale();

class Bureau : public ::testing::Test {
  protected:
    // A top-level window of the program, as the X server has it.
    struct Fenetre {
        qulonglong id = 0;
        QString titre;
        QRect geometrie;  // its inside, on the screen
        qint64 pid = 0;   // the copy of the program that shows it
    };

    void SetUp() override;
    void TearDown() override;

    // The test's own folder (HOME is "home" in it, the settings "config"),
    // or a path in it.
    QString racine(const QString& nom = QString()) const;
    // The data folder (the collection, its textures) and the settings file.
    QString donnees(const QString& nom = QString()) const;
    QString fichierReglages() const;
    // Writes the settings file before the start ("[Settings]\nTris=0\n").
    void ecrireReglages(const QByteArray& contenu);
    // A setting as the file holds it now ("Settings/Tris"); none when absent.
    std::optional<QString> reglage(const QString& cle) const;
    // A blank collection in the data folder, then these statements on it.
    void creerCollection(const QStringList& instructions = {});
    // Statements for albums "Album 1" to "Album n", each its own row of
    // Album and LAlbums.
    static QStringList albums(int n);
    // The first column of the first row of a query on the collection file.
    QVariant valeur(const QString& requete) const;

    // Starts the program ("NAME=value" added to its environment) and waits
    // for its main window, unless told not to; false on a failure (already
    // reported).
    bool demarrer(const QStringList& environnement = {}, bool attendreFenetre = true);
    // Starts another copy of the program, as demarrer() does, and waits for
    // no window; its windows are listed with the program's.
    bool demarrerAutreCopie(const QStringList& environnement = {});
    // Ends every copy started.
    void arreterLeProgramme();
    // Starts beside the program another one of the tests' (saisie/), as a
    // user starts a terminal: a window with one line to type in, each line
    // given by Return added to `fichier`; with `devant`, kept above every
    // other window. Its window, once it has come.
    std::optional<Fenetre> demarrerSaisie(const QString& fichier, bool devant = false);
    // Waits for the main window and keeps it in `principale`.
    bool attendrePrincipale();
    // The launcher a start with the default settings shows over the main
    // window, once it is active.
    std::optional<Fenetre> lanceurDuDemarrage();
    // Starts as a user does (the launcher shows), closes the launcher by Esc
    // and waits for the main window to be active; false on a failure
    // (already reported).
    bool demarrerSansLeLanceur();
    // The menu of the list that has the keyboard, opened by `touche`
    // ("shift+F10", "Menu"): "Modifier" chosen with the arrows renames its
    // item to `nom`. A fatal failure when no menu opens.
    void renommerParLeMenu(const QString& touche, const QString& nom);

    // The visible windows of every copy of the program, from the bottom of
    // the stack to its top.
    QList<Fenetre> fenetres() const;
    // The windows the window manager stacks (of every program), from the
    // bottom to the top, and those a value of _NET_CLIENT_LIST_STACKING names.
    QList<qulonglong> pile() const;
    static QList<qulonglong> identifiants(const QString& valeur);
    std::optional<Fenetre> fenetre(const std::function<bool(const Fenetre&)>& critere) const;
    qulonglong fenetreActive() const;
    // Waits for a condition, the event loop turning meanwhile (the test's
    // own web server answers in it).
    bool attendre(const std::function<bool()>& condition, int ms = 30000) const;
    // Waits until the window is the active one.
    bool attendreActive(qulonglong id) const;
    // The windows of the program other than those of `avant`, once one has
    // come and is active (with `active`; a pop-up menu never is).
    std::optional<Fenetre> attendreNouvelle(const QList<Fenetre>& avant, bool active = true) const;
    // The window that `action` brings, once it has come and is active.
    std::optional<Fenetre> nouvelleApres(const std::function<void()>& action) const;
    // The pop-up menu that `action` brings, once it has come.
    std::optional<Fenetre> menuApres(const std::function<void()>& action) const;
    bool attendreDisparue(qulonglong id) const;
    // The virtual display (":N"), for a test that talks to the X server
    // itself.
    QString affichage() const { return affichage_; }
    // A property of a window as xprop writes it ("WM_TRANSIENT_FOR").
    QString propriete(qulonglong id, const QString& nom) const;
    // The values a property of a window (0: of the screen's root window)
    // takes from the call on, each one the window manager or the program
    // writes, even for a moment.
    class Espion {
      public:
        ~Espion();
        QString lire();      // those seen so far, one a line, the first the value at the call
        QProcess processus;  // xprop -spy

      private:
        QString lu_;
    };
    std::unique_ptr<Espion> espionner(qulonglong id, const QString& nom) const;

    // Activates the program's taskbar entry through the window manager, as
    // a click on it in the taskbar does; false when the program has none.
    bool activerEntreeBarre() const;
    // Through the window manager, as its taskbar does: a window minimised
    // (WM_CHANGE_STATE Iconic), a window activated (restored when it was).
    void minimiser(qulonglong id) const;
    void activer(qulonglong id) const;
    // Whether the program still runs; whether the copy of that process id
    // (the program or the other copy) does.
    bool enMarche() const;
    bool copieEnMarche(qint64 pid) const;

    // Opens the dialog of `c` from the window in front (the launcher or the
    // main window): the new window, once it is active.
    std::optional<Fenetre> ouvrirDialogue(const Cas& c) const;
    // The close and minimise buttons of the launcher or of a dialog, at the
    // right of its title band.
    static QPoint fermeture(const QRect& fenetre);
    static QPoint minimisation(const QRect& fenetre);
    // The middle of the launcher's page selector Menu(i), and of a button
    // of its pages (plan::lanceur::outil(0)...), where the program places
    // them.
    static QPoint selecteur(const Fenetre& lanceur, int menu);
    static QPoint boutonDuLanceur(const Fenetre& lanceur, const QRect& surLaPage);

    // Input through the X server.
    void touches(const QStringList& touches) const;  // "F2", "alt+F4", "Down"
    void taper(const QString& texte) const;
    // A click, as a hand makes it: never the second of a double-click. It
    // comes once the double-click time is over since the last click was
    // made (the window system dates them that far apart), and since the last
    // window the tests saw come (which a click may have opened: the program
    // takes no click from then until that time is over).
    void cliquer(QPoint ecran, int bouton = 1) const;
    // Two clicks of the left button, `intervalle` ms apart.
    void doubleCliquer(QPoint ecran, int intervalle = 100) const;
    // Drags the title band of window `id` from `de` to `vers`: the left
    // button pressed at `de`, the pointer nudged towards `vers` until the
    // window follows (a busy program, a page loading, takes the press late,
    // and the window manager's move starts from where the pointer is then),
    // then taken to `vers` and released there; false, after a failure, when
    // the window never followed.
    bool glisser(qulonglong id, QPoint de, QPoint vers) const;
    // Moves a window through the window manager, its inside's top left
    // corner to `ou`; false when it did not get there.
    bool deplacer(qulonglong id, QPoint ou) const;

    Fenetre principale;  // the main window, once started

  private:
    bool lancer(QProcess& programme, const QStringList& environnement,
                const QString& executable = QStringLiteral(BULLARO_EXECUTABLE),
                const QStringList& arguments = {});
    QList<Fenetre> fenetresDe(qint64 pid) const;
    QString executer(const QString& outil, const QStringList& arguments, bool* ok = nullptr) const;
    // Makes a press of the mouse with `presser` once the double-click time
    // is over since the last press or window (see cliquer()), and starts
    // that time again once `presser` has returned: the window system has
    // dated the press by then, and dates the next one that time after it
    // or more, as the program counts it.
    void entreDeuxClics(const std::function<void()>& presser) const;

    mutable QElapsedTimer dernierClic_;  // the last press made, or the last window come

    QTemporaryDir racine_;
    QString affichage_;  // ":N"
    QProcess xvfb_, gestionnaire_, programme_, autreCopie_, saisie_;
};
