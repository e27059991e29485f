/*
 * Provides the desktop test fixture: it starts a virtual X display with Xvfb and the icewm window
 * manager, then runs the program under test with its home, settings, data, cache and runtime
 * folders redirected into a temporary root. The program is driven and watched only from outside,
 * through xdotool and xprop subprocesses: windows are found by process id and ordered by the
 * window manager's stacking list, keys and clicks are sent as xdotool commands, and window
 * properties are read or spied on through xprop. Every wait polls a condition with a timeout
 * rather than relying on events. Clicks are spaced by the shared dernierClic_ timer so separate
 * clicks are never merged into a double click. SetUp must have succeeded before any program is
 * started, and TearDown stops the program copies first and the display last.
 */
#include "bureau.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "launcher/plan.h"
#include "platform/twips.h"
#include "support/base_ancienne.h"

namespace {

// What the desktop tests drive the program with; scripts/setup.sh installs
// them.
const char* const kProgrammes[] = {"Xvfb", "icewm", "xdotool", "xprop"};

// Asks the process to end, waits up to 5 s, then kills it and waits up to 5 s more; a process that
// is not running is left alone.
void arreter(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace

// Lets googletest print a parameter by its name instead of its raw bytes.
void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.nom;
}

// Parameterised tests are named after the case, so each nom in one list must be unique and made
// only of letters, digits or underscores.
std::string nomDuCas(const ::testing::TestParamInfo<Cas>& i) {
    return i.param.nom;
}

// Each launcher dialog is reached by its group's key prefix, then one Tab per button skipped and
// space to press the focused one; Pret also carries menu -1 explicitly and a fourth value set to
// true.
std::vector<Cas> dialoguesDuLanceur() {
    return {Cas{"Pret", kOutils + QStringList{"space"}, -1, true},
            Cas{"Manuelle", kCreation + QStringList{"space"}},
            Cas{"Facile", kCreation + QStringList{"Tab", "space"}},
            Cas{"BDNet", kCreation + QStringList{"Tab", "Tab", "space"}},
            Cas{"Stats", kOutils + QStringList{"Tab", "space"}},
            Cas{"Impression", kOutils + QStringList{"Tab", "Tab", "Tab", "space"}},
            Cas{"Acquisition", kOutils + QStringList{"Tab", "Tab", "Tab", "Tab", "space"}},
            Cas{"Textures", kInterface + QStringList{"space"}},
            Cas{"Polices", kInterface + QStringList{"Tab", "space"}},
            Cas{"Splash", {}}};
}

// Dialogs of the main window open either by function key or, where a menu index is given, by
// clicking that menu-bar button (see ouvrirDialogue).
std::vector<Cas> dialoguesDeLaPrincipale() {
    return {Cas{"Manuelle", {"F10"}}, Cas{"Facile", {"F11"}},   Cas{"BDNet", {"F12"}},
            Cas{"Splash", {}, 0},     Cas{"Impression", {}, 1}, Cas{"Recherche", {}, 2}};
}

// Any missing tool stops the test at once, before any process is started.
void Bureau::SetUp() {
    for (const char* outil : kProgrammes)
        if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty())
            FAIL() << outil << " is missing: scripts/setup.sh installs what these tests need";
    ASSERT_TRUE(racine_.isValid());
    const QDir r(racine_.path());
    // The folders the program is pointed at through HOME and the XDG variables are created here.
    for (const char* d : {"home", "config/Bullaro", "donnees/Bullaro", "cache", "execution"})
        ASSERT_TRUE(r.mkpath(QString::fromLatin1(d)));
    // XDG_RUNTIME_DIR must be accessible only by its owner; Qt warns about and may reject a
    // runtime folder with other permissions.
    QFile::setPermissions(r.filePath("execution"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The display: Xvfb takes the first free number and writes it out.
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1 makes Xvfb pick a free display number and write it on its standard output;
    // -noreset keeps the server from resetting when the last client disconnects between programs.
    xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp", "-noreset"});
    QByteArray sortie;
    // Output may arrive in pieces, so it is accumulated until a full line is there, or until Xvfb
    // has exited.
    ASSERT_TRUE(attendre([&] {
        sortie += xvfb_.readAllStandardOutput();
        return sortie.contains('\n') || xvfb_.state() == QProcess::NotRunning;
    })) << "Xvfb gave no display";
    bool nombre = false;
    // A dead Xvfb leaves no number, and its error output is reported instead.
    const int numero = sortie.trimmed().toInt(&nombre);
    ASSERT_TRUE(nombre) << "Xvfb: " << xvfb_.readAllStandardError().toStdString();
    affichage_ = QStringLiteral(":%1").arg(numero);

    // The window manager, with no settings of the user's.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", affichage_);
    // With HOME in the temporary root, icewm reads no settings of the user's.
    e.insert("HOME", r.filePath("home"));
    gestionnaire_.setProcessEnvironment(e);
    gestionnaire_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gestionnaire_.setStandardOutputFile(QProcess::nullDevice());
    gestionnaire_.start(QStringLiteral("icewm"), {});
    // Its desktop is ready once it has said what room it leaves for windows
    // (its work area, the taskbar taken off), the last thing it does as it
    // starts, and a user's program starts on a ready desktop. One started
    // before may never learn that room: Qt reads the work area as it starts
    // and only then listens for changes to it, so a work area said in
    // between is missed and the whole screen stays the room for windows (a
    // window kept on the screen then ends under the taskbar).
    ASSERT_TRUE(attendre([&] {
        // The supporting-WM property exists once icewm runs, and xprop prints "=" for
        // _NET_WORKAREA only once the work area has been set.
        return executer("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id") &&
               executer("xprop", {"-root", "_NET_WORKAREA"}).contains("=");
    })) << "icewm did not take the display";
}

// Clients are stopped before the window manager and the display they depend on.
void Bureau::TearDown() {
    arreterLeProgramme();
    arreter(saisie_);
    arreter(gestionnaire_);
    arreter(xvfb_);
}

void Bureau::arreterLeProgramme() {
    arreter(programme_);
    arreter(autreCopie_);
}

// An empty name gives the root folder itself.
QString Bureau::racine(const QString& nom) const {
    return nom.isEmpty() ? racine_.path() : QDir(racine_.path()).filePath(nom);
}

// The data folder that lancer exports as XDG_DATA_HOME, where the collection file kadro.mdb lives.
QString Bureau::donnees(const QString& nom) const {
    const QString d = QDir(racine_.path()).filePath("donnees/Bullaro");
    return nom.isEmpty() ? d : QDir(d).filePath(nom);
}

// Under the folder exported as XDG_CONFIG_HOME, so this is the settings file the launched program
// uses.
QString Bureau::fichierReglages() const {
    return QDir(racine_.path()).filePath("config/Bullaro/Bullaro V1.2.ini");
}

// Replaces the whole settings file; meant to run before the program starts.
void Bureau::ecrireReglages(const QByteArray& contenu) {
    QFile f(fichierReglages());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenu);
}

// nullopt tells a missing key apart from a key whose value is empty; the file is read afresh on
// each call.
std::optional<QString> Bureau::reglage(const QString& cle) const {
    const QSettings s(fichierReglages(), QSettings::IniFormat);
    if (!s.contains(cle)) return std::nullopt;
    return s.value(cle).toString();
}

// QFile::copy does not overwrite an existing file, so a collection is created once per test; the
// copy is then made writable by its owner so the program can change it.
void Bureau::creerCollection(const QStringList& instructions) {
    const QString vierge = QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).filePath("base vierge.kadro");
    ASSERT_TRUE(QFile::copy(vierge, donnees("kadro.mdb")));
    QFile::setPermissions(donnees("kadro.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Each instruction is expected to return an empty string, meaning no error.
    for (const QString& i : instructions)
        EXPECT_EQ(ExecuterCommeSqlite(donnees("kadro.mdb"), i), "") << i.toStdString();
}

// Gives two statements per album, an Album row with Num i and NAlbum 'i' and a LAlbums row titled
// "Album i"; albums(2) returns four statements.
QStringList Bureau::albums(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) {
        l << QStringLiteral("INSERT INTO Album (Num, NAlbum) VALUES (%1, '%1')").arg(i);
        l << QStringLiteral("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (%1, 'Album %1')").arg(i);
    }
    return l;
}

// Reads the first column of the first row straight from the collection file; integers come back as
// qlonglong, other non-null values as text, and NULL, no row or any error as an invalid QVariant.
QVariant Bureau::valeur(const QString& requete) const {
    sqlite3* db = nullptr;
    QVariant r;
    // Opened read-only, so a check can never change what the running program sees.
    if (sqlite3_open_v2(QFile::encodeName(donnees("kadro.mdb")).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A write in progress in the program makes the read wait up to 5 s instead of failing at
        // once.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, requete.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            if (sqlite3_column_type(s, 0) == SQLITE_INTEGER)
                r = qlonglong(sqlite3_column_int64(s, 0));
            else if (sqlite3_column_type(s, 0) != SQLITE_NULL)
                r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
    }
    // Closed even when the open failed, since sqlite can hand back a handle in that case too;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return r;
}

bool Bureau::demarrer(const QStringList& environnement, bool attendreFenetre) {
    // The main window is waited for only when asked; a failed launch skips the wait.
    return lancer(programme_, environnement) && (!attendreFenetre || attendrePrincipale());
}

bool Bureau::demarrerAutreCopie(const QStringList& environnement) {
    // A second copy, used to check what happens when the program is started twice; its windows are
    // also listed by fenetres.
    return lancer(autreCopie_, environnement);
}

std::optional<Bureau::Fenetre> Bureau::demarrerSaisie(const QString& fichier, bool devant) {
    QStringList arguments{fichier};
    if (devant) arguments << QStringLiteral("--devant");
    // The typing helper runs with the file to open and, when devant is set, --devant.
    if (!lancer(saisie_, {}, QStringLiteral(BULLARO_SAISIE), arguments)) return std::nullopt;
    std::optional<Fenetre> f;
    if (!attendre([&] {
            const QList<Fenetre> l = fenetresDe(saisie_.processId());
            if (!l.isEmpty()) f = l.first();
            return f.has_value();
        })) {
        ADD_FAILURE() << "the window to type in did not show";
        return std::nullopt;
    }
    // Restarting the click timer makes the next click wait a full double-click time after the
    // window appeared.
    dernierClic_.start();
    return f;
}

bool Bureau::lancer(QProcess& programme, const QStringList& environnement,
                    const QString& executable, const QStringList& arguments) {
    // Every folder the program could write to or read settings from is redirected into the
    // temporary root.
    const QDir r(racine_.path());
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", affichage_);
    e.insert("QT_QPA_PLATFORM", "xcb");
    e.insert("HOME", r.filePath("home"));
    e.insert("XDG_CONFIG_HOME", r.filePath("config"));
    e.insert("XDG_DATA_HOME", r.filePath("donnees"));
    e.insert("XDG_CACHE_HOME", r.filePath("cache"));
    e.insert("XDG_RUNTIME_DIR", r.filePath("execution"));
    // No browser of the machine is started by what the program opens.
    e.insert("BROWSER", "aucun-navigateur");
    // The desktop's double-click time, given as a KDE desktop gives it to
    // the programs it runs: a short one, which each click waits for.
    e.insert("QT_QPA_PLATFORMTHEME", "kde");
    e.insert("KDE_SESSION_VERSION", "5");
    // Rewritten on every launch in the folder exported as XDG_CONFIG_HOME.
    QFile kde(r.filePath("config/kdeglobals"));
    if (!kde.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        kde.write(QStringLiteral("[KDE]\nDoubleClickInterval=%1\nSingleClick=false\n")
                      .arg(kDoubleClic)
                      .toUtf8()) < 0) {
        ADD_FAILURE() << "the desktop's settings could not be written";
        return false;
    }
    kde.close();
    // Nor does it tell, with no session bus, that it cannot follow changes.
    e.insert("QT_LOGGING_RULES", "qt.webenginecontext.debug=false;qt.qpa.theme.dbus=false");
    // Each entry "NAME=value" overrides the defaults above; everything after the first '=' is the
    // value, so "A=b=c" sets A to "b=c".
    for (const QString& v : environnement) e.insert(v.section('=', 0, 0), v.section('=', 1));
    programme.setProcessEnvironment(e);
    // The program's output and errors appear in the test's own output.
    programme.setProcessChannelMode(QProcess::ForwardedChannels);
    programme.start(executable, arguments);
    // A program that does not start within 10 s counts as a failure.
    if (!programme.waitForStarted(10000)) {
        ADD_FAILURE() << "the program did not start";
        return false;
    }
    return true;
}

bool Bureau::attendrePrincipale() {
    const auto trouvee = [&] {
        const auto f = fenetre([](const Fenetre& w) {
            // A title match alone is not enough: the window must also be at least 1000 pixels wide
            // to count as the main window.
            return w.titre == "Bullaro V1.2" && w.geometrie.width() >= 1000;
        });
        // Kept in principale, which later positions and window checks are measured against.
        if (f) principale = *f;
        return f.has_value();
    };
    if (attendre(trouvee)) return true;
    ADD_FAILURE() << "the main window did not show";
    return false;
}

std::optional<Bureau::Fenetre> Bureau::lanceurDuDemarrage() {
    std::optional<Fenetre> l;
    EXPECT_TRUE(attendre([&] {
        // Any window other than the main one counts, but only once it has also become the active
        // window.
        l = fenetre([&](const Fenetre& f) { return f.id != principale.id; });
        return l && fenetreActive() == l->id;
    })) << "the launcher did not open over the main window";
    return l;
}

// Starts the program, dismisses the launcher that opens with it, and requires the main window to
// be active afterwards.
bool Bureau::demarrerSansLeLanceur() {
    if (!demarrer()) return false;
    const auto lanceur = lanceurDuDemarrage();
    if (!lanceur) return false;
    touches({"Escape"});
    if (!attendreDisparue(lanceur->id)) {
        ADD_FAILURE() << "Esc did not close the launcher";
        return false;
    }
    if (!attendreActive(principale.id)) {
        ADD_FAILURE() << "the main window is not active";
        return false;
    }
    return true;
}

void Bureau::renommerParLeMenu(const QString& touche, const QString& nom) {
    // Menus are not managed windows and never become active, so they are waited for without the
    // active test.
    const auto menu = menuApres([&] { touches({touche}); });
    ASSERT_TRUE(menu) << "no menu: the list has not the keyboard";
    // "Modifier", the second of its three commands.
    touches({"Down", "Down", "Return"});
    ASSERT_TRUE(attendreDisparue(menu->id));
    taper(nom);
    touches({"Return"});
}

// Runs a tool on the test display for at most 15 s; ok is true only on a normal exit with code 0,
// and the standard output is returned whether or not the tool succeeded.
QString Bureau::executer(const QString& outil, const QStringList& arguments, bool* ok) const {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", affichage_);
    p.setProcessEnvironment(e);
    p.start(outil, arguments);
    const bool fini = p.waitForFinished(15000);
    if (ok) *ok = fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QList<Bureau::Fenetre> Bureau::fenetres() const {
    QList<Fenetre> r;
    // Windows of both program copies that are currently running.
    for (const QProcess* programme : {&programme_, &autreCopie_})
        if (programme->state() == QProcess::Running) r << fenetresDe(programme->processId());
    // In the window manager's stacking order, from the bottom; windows it
    // does not manage (menus) are above them all.
    const QList<qulonglong> ordre = pile();
    // A window missing from the stacking list ranks after every listed one, and the stable sort
    // keeps those unlisted windows in the order they were found; the last window in the result is
    // therefore the topmost.
    std::stable_sort(r.begin(), r.end(), [&](const Fenetre& a, const Fenetre& b) {
        const auto rang = [&](qulonglong id) {
            const qsizetype i = ordre.indexOf(id);
            return i < 0 ? ordre.size() : i;
        };
        return rang(a.id) < rang(b.id);
    });
    return r;
}

// Lists the visible windows of one process with their on-screen geometry and title.
QList<Bureau::Fenetre> Bureau::fenetresDe(qint64 pid) const {
    QList<Fenetre> r;
    const QStringList ids =
        executer("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)})
            .split('\n', Qt::SkipEmptyParts);
    // Positions may be negative for windows partly off the screen to the left or top.
    static const QRegularExpression position(QStringLiteral("Position: (-?\\d+),(-?\\d+)"));
    static const QRegularExpression taille(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    for (const QString& id : ids) {
        Fenetre f;
        f.id = id.trimmed().toULongLong();
        f.pid = pid;
        bool ok = false;
        const QString geometrie = executer("xdotool", {"getwindowgeometry", id.trimmed()}, &ok);
        // A window that cannot be measured, or whose output has an unexpected form, is skipped
        // rather than listed with a wrong geometry.
        if (!ok) continue;  // gone meanwhile
        const auto p = position.match(geometrie), t = taille.match(geometrie);
        if (!p.hasMatch() || !t.hasMatch()) continue;
        f.geometrie = QRect(p.captured(1).toInt(), p.captured(2).toInt(), t.captured(1).toInt(),
                            t.captured(2).toInt());
        f.titre = executer("xdotool", {"getwindowname", id.trimmed()}).trimmed();
        r << f;
    }
    return r;
}

QList<qulonglong> Bureau::pile() const {
    // Window ids from bottom to top, as the window manager stacks them.
    return identifiants(executer("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
}

// Collects every hexadecimal number in xprop's output: "window id # 0x1a00003, 0x1c00005" gives
// two ids.
QList<qulonglong> Bureau::identifiants(const QString& valeur) {
    QList<qulonglong> r;
    static const QRegularExpression hexa(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hexa.globalMatch(valeur); it.hasNext();)
        r << it.next().captured(0).toULongLong(nullptr, 16);
    return r;
}

std::optional<Bureau::Fenetre> Bureau::fenetre(
    const std::function<bool(const Fenetre&)>& critere) const {
    // The first match in bottom-to-top order.
    for (const Fenetre& f : fenetres())
        if (critere(f)) return f;
    return std::nullopt;
}

qulonglong Bureau::fenetreActive() const {
    // 0 when there is no active window or the output cannot be read as a number.
    return executer("xdotool", {"getactivewindow"}).trimmed().toULongLong();
}

// The condition is always tested at least once, and once more after the deadline has passed before
// giving up; the 30 ms pause also processes Qt events, so the QProcess objects keep reading
// output.
bool Bureau::attendre(const std::function<bool()>& condition, int ms) const {
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (condition()) return true;
        if (t.elapsed() > ms) return false;
        QTest::qWait(30);
    }
}

bool Bureau::attendreActive(qulonglong id) const {
    return attendre([&] { return fenetreActive() == id; });
}

// Windows already open before the action never count as the new one; the result is nullopt on
// timeout, and reporting the failure is left to the caller.
std::optional<Bureau::Fenetre> Bureau::nouvelleApres(const std::function<void()>& action) const {
    const QList<Fenetre> avant = fenetres();
    action();
    return attendreNouvelle(avant);
}

std::optional<Bureau::Fenetre> Bureau::menuApres(const std::function<void()>& action) const {
    const QList<Fenetre> avant = fenetres();
    action();
    return attendreNouvelle(avant, false);
}

// A window counts as new when its id is not in avant and, unless active is false, when it is also
// the active window.
std::optional<Bureau::Fenetre> Bureau::attendreNouvelle(const QList<Fenetre>& avant,
                                                        bool active) const {
    std::optional<Fenetre> nouvelle;
    attendre([&] {
        for (const Fenetre& f : fenetres()) {
            bool connue = false;
            for (const Fenetre& a : avant) connue = connue || a.id == f.id;
            if (!connue && (!active || fenetreActive() == f.id)) {
                nouvelle = f;
                // The new window resets the click timer, so a click on it does not merge with the
                // click that opened it.
                dernierClic_.start();
                return true;
            }
        }
        return false;
    });
    return nouvelle;
}

// Also true at once for a window that was never there.
bool Bureau::attendreDisparue(qulonglong id) const {
    return attendre([&] {
        for (const Fenetre& f : fenetres())
            if (f.id == id) return false;
        return true;
    });
}

// The client list also holds minimised windows, which the visible-only search in fenetresDe
// misses; the window must both belong to the program's process and carry the title "Bullaro".
bool Bureau::activerEntreeBarre() const {
    // The entry is the program's window the window manager lists under the
    // product name; minimised, it is not on the screen.
    for (const qulonglong fenetre :
         identifiants(executer("xprop", {"-root", "_NET_CLIENT_LIST"}))) {
        const QString id = QString::number(fenetre);
        if (executer("xdotool", {"getwindowpid", id}).trimmed().toLongLong() !=
                programme_.processId() ||
            executer("xdotool", {"getwindowname", id}).trimmed() != "Bullaro")
            continue;
        bool ok = false;
        executer("xdotool", {"windowactivate", id}, &ok);
        return ok;
    }
    // False when no such window is listed.
    return false;
}

void Bureau::minimiser(qulonglong id) const {
    bool ok = false;
    executer("xdotool", {"windowminimize", QString::number(id)}, &ok);
    EXPECT_TRUE(ok) << "minimise " << id;
}

void Bureau::activer(qulonglong id) const {
    bool ok = false;
    executer("xdotool", {"windowactivate", QString::number(id)}, &ok);
    EXPECT_TRUE(ok) << "activate " << id;
}

bool Bureau::enMarche() const {
    return programme_.state() == QProcess::Running;
}

bool Bureau::copieEnMarche(qint64 pid) const {
    for (const QProcess* programme : {&programme_, &autreCopie_})
        if (programme->state() == QProcess::Running && programme->processId() == pid) return true;
    return false;
}

QString Bureau::propriete(qulonglong id, const QString& nom) const {
    return executer("xprop", {"-id", QString::number(id), nom}).trimmed();
}

// xprop -spy never ends by itself, so it is killed rather than asked to stop.
Bureau::Espion::~Espion() {
    processus.kill();
    processus.waitForFinished(5000);
}

// Returns everything the spy has written since it started, not only what arrived since the last
// call.
QString Bureau::Espion::lire() {
    lu_ += QString::fromLocal8Bit(processus.readAllStandardOutput());
    return lu_;
}

std::unique_ptr<Bureau::Espion> Bureau::espionner(qulonglong id, const QString& nom) const {
    auto e = std::make_unique<Espion>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", affichage_);
    e->processus.setProcessEnvironment(env);
    // An id of 0 watches the root window instead of a client window.
    e->processus.start(QStringLiteral("xprop"),
                       id ? QStringList{"-spy", "-id", QString::number(id), nom}
                          : QStringList{"-spy", "-root", nom});
    // It watches once it has written the value it found.
    EXPECT_TRUE(attendre([&] { return !e->lire().isEmpty(); })) << "xprop -spy " << nom;
    return e;
}

// Opens a dialog through the menu bar or by keys and returns the new active window, or nullopt on
// timeout.
std::optional<Bureau::Fenetre> Bureau::ouvrirDialogue(const Cas& c) const {
    return nouvelleApres([&] {
        if (c.menu >= 0)
            // The menu bar's buttons, at the bottom left, 80 pixels apart.
            cliquer(principale.geometrie.bottomLeft() + QPoint(27 + 80 * c.menu, -58));
        else
            touches(c.touches);
    });
}

namespace {
// The middle of a control placed at `twips` from the corner of `fenetre`.
QPoint milieu(const QRect& fenetre, const QRect& twips) {
    // The control's centre, converted from twips to pixels, is offset from the window's top-left
    // corner.
    return fenetre.topLeft() + QPoint(ui::px(twips.center().x()), ui::px(twips.center().y()));
}
}  // namespace

QPoint Bureau::fermeture(const QRect& fenetre) {
    // The window's width is passed in twips, since the layout plan places the close button
    // relative to it.
    return milieu(fenetre, plan::quitter(ui::twips(fenetre.width())));
}

QPoint Bureau::minimisation(const QRect& fenetre) {
    return milieu(fenetre, plan::mini(ui::twips(fenetre.width())));
}

QPoint Bureau::selecteur(const Fenetre& lanceur, int menu) {
    return milieu(lanceur.geometrie, plan::lanceur::menu(menu));
}

QPoint Bureau::boutonDuLanceur(const Fenetre& lanceur, const QRect& surLaPage) {
    return milieu(lanceur.geometrie, plan::lanceur::dansLaFenetre(surLaPage));
}

void Bureau::touches(const QStringList& touches) const {
    bool ok = false;
    // 60 ms between keys, so the program handles each key before the next one arrives.
    executer("xdotool", QStringList{"key", "--delay", "60"} + touches, &ok);
    EXPECT_TRUE(ok) << touches.join(' ').toStdString();
}

void Bureau::taper(const QString& texte) const {
    bool ok = false;
    executer("xdotool", {"type", "--delay", "60", texte}, &ok);
    EXPECT_TRUE(ok) << texte.toStdString();
}

// A click that follows another within kDoubleClic ms would be read as a double click, so it waits
// until that time has passed, at most kDoubleClic + 1000 ms; before any click there is no wait.
void Bureau::entreDeuxClics(const std::function<void()>& presser) const {
    if (dernierClic_.isValid())
        attendre([&] { return dernierClic_.hasExpired(kDoubleClic); }, kDoubleClic + 1000);
    presser();
    dernierClic_.start();
}

void Bureau::cliquer(QPoint ecran, int bouton) const {
    entreDeuxClics([&] {
        bool ok = false;
        executer("xdotool",
                 {"mousemove", QString::number(ecran.x()), QString::number(ecran.y()), "click",
                  QString::number(bouton)},
                 &ok);
        EXPECT_TRUE(ok);
    });
}

// Two clicks of button 1 with intervalle ms between them; whether the program sees a double click
// depends on intervalle against kDoubleClic.
void Bureau::doubleCliquer(QPoint ecran, int intervalle) const {
    entreDeuxClics([&] {
        bool ok = false;
        executer("xdotool",
                 {"mousemove", QString::number(ecran.x()), QString::number(ecran.y()), "click",
                  "--repeat", "2", "--delay", QString::number(intervalle), "1"},
                 &ok);
        EXPECT_TRUE(ok);
    });
}

bool Bureau::glisser(qulonglong id, QPoint de, QPoint vers) const {
    // The window's top-left corner, or nullopt once the window is gone.
    const auto coin = [&]() -> std::optional<QPoint> {
        const auto f = fenetre([&](const Fenetre& w) { return w.id == id; });
        return f ? std::optional(f->geometrie.topLeft()) : std::nullopt;
    };
    const auto depart = coin();
    if (!depart) {
        ADD_FAILURE() << "no window " << id << " to drag";
        return false;
    }
    const auto aller = [&](const QStringList& etapes) {
        bool ok = false;
        executer("xdotool", etapes, &ok);
        EXPECT_TRUE(ok) << etapes.join(' ').toStdString();
    };
    // Gives the one-pixel step toward the target on an axis: 1, -1 or 0.
    const auto vers1 = [](int de, int a) { return a > de ? 1 : a < de ? -1 : 0; };
    entreDeuxClics([&] {
        aller({"mousemove", QString::number(de.x()), QString::number(de.y()), "mousedown", "1"});
    });
    // With the button held, the pointer creeps one pixel per poll toward vers until the window's
    // corner moves, since the window manager starts a move only after the pointer has travelled
    // some way.
    QPoint pointeur = de;
    const bool suit = attendre([&] {
        if (coin() != depart) return true;
        pointeur += QPoint(vers1(pointeur.x(), vers.x()), vers1(pointeur.y(), vers.y()));
        aller({"mousemove", QString::number(pointeur.x()), QString::number(pointeur.y())});
        return false;
    });
    QStringList etapes;
    const int n = 6;
    // The remaining distance is covered in six even moves, then the button is released; it is
    // released even when the window never followed.
    for (int i = 1; i <= n; ++i) {
        const QPoint p = pointeur + (vers - pointeur) * i / n;
        etapes << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    aller(etapes << "mouseup"
                 << "1");
    if (!suit) ADD_FAILURE() << "window " << id << " did not follow the pointer";
    return suit;
}

bool Bureau::deplacer(qulonglong id, QPoint ou) const {
    bool ok = false;
    // Moves the window directly and then waits until its reported top-left corner is exactly the
    // requested point.
    executer("xdotool",
             {"windowmove", QString::number(id), QString::number(ou.x()), QString::number(ou.y())},
             &ok);
    return ok && attendre([&] {
               const auto f = fenetre([&](const Fenetre& w) { return w.id == id; });
               return f && f->geometrie.topLeft() == ou;
           });
}
