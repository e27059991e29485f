// The work files of the backup and of the restore: what a run killed during
// its copy leaves is removed by the next backup, the next restore or (in
// the data folder) the next start, whatever it holds, and nothing else is, whatever its name or
// what the record of work files says; a backup is written into the work
// file it reserved, and noted beside its target when the data folder
// cannot be written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>

#include "core/base.h"
#include "core/donnees.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/restauration.h"
#include "core/sauvegarde.h"
#include "platform/essais.h"
#include "stockage/dao.h"
#include "stockage/essais.h"
#include "stockage/fichiers.h"
#include "support/base_ancienne.h"
#include "support/lectureseule.h"
#include "support/programme.h"

namespace {

// What a folder holds (files, links, folders, pipes), sorted, the test's
// settings set aside.
QStringList fichiers(const QString& dossier) {
    QStringList f = QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    f.removeAll("reglages.ini");
    return f;
}

// The files of `dossier` named "<nom>.<genre>-XXXXXX" but those of `avant`.
QStringList travaux(const QString& dossier, const QString& nom, const QString& genre,
                    const QStringList& avant) {
    QStringList f = fichiers(dossier).filter(QRegularExpression(
        "^" + QRegularExpression::escape(nom + '.' + genre) + "-[A-Za-z0-9]{6}$"));
    for (const QString& a : avant) f.removeAll(a);
    return f;
}

// Runs `copie` in a child process that is killed (SIGKILL: nothing of it
// runs after) as soon as a file it writes grows past `octets`, as a run
// killed during its copy.
void tuerPendant(qint64 octets, const std::function<void()>& copie) {
    // The child opens the collection itself.
    dao::fermerConnexionEnReserve();
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            // Nor may the run wait for ever.
            ::alarm(60);
            std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
            struct rlimit limite {};
            ::getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = static_cast<rlim_t>(octets);
            ::setrlimit(RLIMIT_FSIZE, &limite);
            copie();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

// Whether the first page of a file holds nothing but zeros.
bool premierePageVide(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray page = f.read(4096);
    return page.size() == 4096 && page.count('\0') == page.size();
}

// A step that must end: a clean-up that opened a pipe would wait for ever;
// the alarm ends the test program instead.
void sansAttente(const std::function<void()>& etape) {
    ::alarm(60);
    etape();
    ::alarm(0);
}

class FichiersTravail : public TestProgramme {
  protected:
    QTemporaryDir ailleurs;
    QString autre(const QString& nom) const { return QDir(ailleurs.path()).filePath(nom); }
    // A collection of about `albums` KB.
    void remplir(int albums) {
        dao::Database db = base();
        dao::Transaction unite(db);
        for (int i = 1; i <= albums; ++i) {
            db.execute("INSERT INTO Album (Num) VALUES (?)", {i});
            db.execute("INSERT INTO LAlbums (NAlbum, TAlbum, Histoire) VALUES (?, ?, ?)",
                       {i, QStringLiteral("Album %1").arg(i), QString(1000, 'h')});
        }
        unite.commit();
    }
    void sauver(const QString& cible) {
        ui::Scenario s;
        s.choisirFichier(cible);
        SauvegarderBase();
    }
    QStringList notes() const { return FichiersTravailNotes(RegistreTravaux()); }
    // A start of the program on its data folder, its lock let go after.
    static void demarrer() {
        ASSERT_TRUE(DemarrerDossierDonnees(QString()));
        Etat().VerrouProgramme.reset();
    }
    // A work file of the backup's, reserved beside `cible` and noted.
    static QString reserver(const QString& cible) {
        QString erreur;
        const QString travail =
            ReserverFichierTravail(RegistreTravaux(), cible, TravailSauvegarde, &erreur);
        EXPECT_FALSE(travail.isEmpty()) << erreur.toStdString();
        return travail;
    }
};

// Adds a line to a record as it stands, bytes as given.
void ajouterLigne(const QString& registre, const QByteArray& ligne) {
    QFile f(registre);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(ligne + '\n');
}

// What the folders hold, a line each: a file's path and a digest of its
// bytes, a link's path and its target, a folder's path; the test's settings
// set aside.
QStringList contenus(const QStringList& dossiers) {
    QStringList c;
    for (const QString& d : dossiers) {
        QDirIterator it(d, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo fi = it.nextFileInfo();
            if (fi.fileName() == "reglages.ini") continue;
            c << fi.filePath() + (fi.isSymLink() ? " -> " + fi.symLinkTarget()
                                  : fi.isDir()
                                      ? QStringLiteral("/")
                                      : " " + QString::fromLatin1(QCryptographicHash::hash(
                                                                      LireFichier(fi.filePath()),
                                                                      QCryptographicHash::Sha1)
                                                                      .toHex()));
        }
    }
    c.sort();
    return c;
}

TEST_F(FichiersTravail, CeQuUneCopieTueeLaisseEstOteEnsuiteEtRienDAutre) {
    // Larger than SQLite's page cache: a copy writes pages before its
    // first one, which a kill leaves as zeros.
    remplir(3000);
    const QString vierge = DossierProgrammeTest::livre("base vierge.kadro");
    const QString grande = autre("grande.mdb");
    ASSERT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), grande));
    // Files named as work files are, that the user made or chose: backups
    // made by the program itself, a copy restored from, another
    // program's files, the former collection an earlier release kept; and a
    // link, a folder and a pipe of such names.
    for (const QString& nom :
         {programme.chemin("kadro.mdb.restauration-backup"),
          programme.chemin("kadro.mdb.forme-2024ok"), autre("mybackup.mdb.sauvegarde-abc123")}) {
        sauver(nom);
        ASSERT_TRUE(QFile::exists(nom));
    }
    const QString restauree = programme.chemin("kadro.mdb.lecture-AbCdEf");
    ASSERT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), restauree));
    ASSERT_EQ(RestaurerBase(restauree).etat, ResultatRestauration::Restauree);
    const auto sosies = [&](const QString& dossier, const QString& nom) {
        for (const QString& f : {dossier + "/notes.sauvegarde-2024ab",
                                 dossier + "/" + nom + ".avant-restauration-GardEe"})
            ASSERT_TRUE(QFile::copy(vierge, f));
        programme.ecrire(QDir(programme.chemin()).relativeFilePath(dossier + "/notes.txt"), "");
        for (const char* n : {".sauvegarde-AbC", ".AbCdEf", ".restauration-Ab.Def"}) {
            QFile f(dossier + "/" + nom + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("à garder");
        }
        ASSERT_TRUE(QFile::link(grande, dossier + "/" + nom + ".restauration-Lien12"));
        ASSERT_TRUE(QDir(dossier).mkdir(nom + ".sauvegarde-Dossie"));
        ASSERT_EQ(
            ::mkfifo(QFile::encodeName(dossier + "/" + nom + ".sauvegarde-Fifo12").constData(),
                     0600),
            0);
    };
    sosies(programme.chemin(), "kadro.mdb");
    sosies(ailleurs.path(), "copie.mdb");
    // A file the restore refuses.
    const QString texte = autre("texte.mdb");
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ceci n'est pas une collection.");
    }
    // What a start makes ready.
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("images"));
    const QStringList ici = fichiers(programme.chemin()), la = fichiers(ailleurs.path());
    ASSERT_TRUE(notes().isEmpty());

    const struct {
        const char* cas;
        std::function<void()> copie;    // the run killed
        QString dossier, nom, genre;    // where its work file lies
        std::function<void()> ensuite;  // what removes it
        QStringList nouveaux;           // what that leaves besides
    } cas[] = {
        {"backup beside the collection, then a start",
         [&] { sauver(programme.chemin("copie.mdb")); },
         programme.chemin(),
         "copie.mdb",
         TravailSauvegarde,
         [&] { ASSERT_TRUE(DemarrerDossierDonnees(QString())); },
         {}},
        {"backup, then another backup elsewhere",
         [&] { sauver(autre("copie.mdb")); },
         ailleurs.path(),
         "copie.mdb",
         TravailSauvegarde,
         [&] { sauver(programme.chemin("autre.mdb")); },
         {"autre.mdb"}},
        {"restore's work copy, then a restore",
         [&] { RestaurerBase(grande); },
         programme.chemin(),
         "kadro.mdb",
         TravailRestauration,
         [&] { EXPECT_EQ(RestaurerBase(texte).etat, ResultatRestauration::PasUneBase); },
         {}},
        {"restore's safety copy, then a start",
         [&] { RestaurerBase(vierge); },
         programme.chemin(),
         "kadro.mdb",
         TravailSecurite,
         [&] { ASSERT_TRUE(DemarrerDossierDonnees(QString())); },
         {}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        tuerPendant(1 << 20, k.copie);
        const QStringList laisses = travaux(k.dossier, k.nom, k.genre, ici + la);
        ASSERT_EQ(laisses.size(), 1) << fichiers(k.dossier).join(' ').toStdString();
        const QString laisse = QDir(k.dossier).filePath(laisses[0]);
        // Neither empty nor an SQLite file yet; its journal beside it.
        EXPECT_TRUE(premierePageVide(laisse));
        EXPECT_TRUE(QFile::exists(laisse + "-journal"));
        EXPECT_TRUE(notes().contains(laisse)) << notes().join(' ').toStdString();
        dao::NouvelleAction();
        sansAttente(k.ensuite);
        Etat().VerrouProgramme.reset();
        QStringList attendus = ici + k.nouveaux;
        attendus.sort();
        EXPECT_EQ(fichiers(programme.chemin()), attendus);
        EXPECT_EQ(fichiers(ailleurs.path()), la);
        EXPECT_TRUE(notes().isEmpty()) << notes().join(' ').toStdString();
        for (const QString& n : k.nouveaux) QFile::remove(programme.chemin(n));
    }
}

// A name the record holds that is no longer the work file made under it
// (a link, a folder, a pipe put there, or such beside it under the names
// SQLite gives a journal) is neither opened nor removed, nor is what a link
// leads to; the record forgets it.
TEST_F(FichiersTravail, UnNomNoteQuiNEstPlusUnFichierNEstNiOuvertNiOte) {
    const QString cible = autre("notes.mdb");
    ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), cible));
    const QByteArray octets = LireFichier(cible);
    const auto tube = [](const QString& c) {
        return ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0;
    };
    const struct {
        const char* cas;
        const char* suffixe;  // where the stranger lies: the work file's name, or beside it
        std::function<bool(const QString&)> mettre;
    } cas[] = {
        {"a pipe", "", tube},
        {"a link to a file of the user's", "",
         [&](const QString& c) { return QFile::link(cible, c); }},
        {"a folder", "", [](const QString& c) { return QDir().mkdir(c); }},
        {"a pipe as its journal", "-journal", tube},
        {"a link as its write-ahead log", "-wal",
         [&](const QString& c) { return QFile::link(cible, c); }},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        QString erreur;
        const QString travail = ReserverFichierTravail(RegistreTravaux(), autre("copie.mdb"),
                                                       TravailSauvegarde, &erreur);
        ASSERT_FALSE(travail.isEmpty()) << erreur.toStdString();
        if (!*k.suffixe) ASSERT_TRUE(QFile::remove(travail));
        const QString etranger = travail + k.suffixe;
        ASSERT_TRUE(k.mettre(etranger));
        struct stat avant {};
        ASSERT_EQ(::lstat(QFile::encodeName(etranger).constData(), &avant), 0);
        sansAttente([] { OterTravauxInterrompus(); });
        struct stat apres {};
        ASSERT_EQ(::lstat(QFile::encodeName(etranger).constData(), &apres), 0);
        EXPECT_EQ(apres.st_ino, avant.st_ino);
        EXPECT_EQ(apres.st_mode & S_IFMT, avant.st_mode & S_IFMT);
        // The work file itself, when it was one, is gone.
        EXPECT_EQ(QFileInfo::exists(travail), !*k.suffixe);
        EXPECT_EQ(LireFichier(cible), octets);
        EXPECT_TRUE(notes().isEmpty());
        if (QFileInfo(etranger).isDir())
            QDir().rmdir(etranger);
        else
            QFile::remove(etranger);
    }
}

// A run killed during the commit of a unit that wrote two databases (the
// restore carries a copy's rows into the form's file in one) leaves the
// super-journal SQLite writes beside the first: the next start removes it
// with its work file. One beside a file the record does not name (the
// collection's own), or a name only like one, stays.
TEST_F(FichiersTravail, LeSuperJournalDUnTravailTueEstOteAvecLui) {
    QString erreur;
    const QString travail = ReserverFichierTravail(RegistreTravaux(), programme.chemin("kadro.mdb"),
                                                   TravailForme, &erreur);
    ASSERT_FALSE(travail.isEmpty()) << erreur.toStdString();
    const QString super = travail + "-mj8454719BA";
    const QStringList restent = {programme.chemin("kadro.mdb-mj8454719BA"), travail + "-mj84547199",
                                 travail + "-mjA", travail + "-mj8454719ba"};
    for (const QString& f : QStringList{super, travail + "-journal"} + restent)
        programme.ecrire(QDir(programme.chemin()).relativeFilePath(f), "journal");
    sansAttente([] { OterTravauxInterrompus(); });
    EXPECT_FALSE(QFileInfo::exists(travail));
    EXPECT_FALSE(QFileInfo::exists(travail + "-journal"));
    EXPECT_FALSE(QFileInfo::exists(super));
    for (const QString& f : restent) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(notes().isEmpty());
}

// A copy that the program could not write to is refused at the trial
// write, made on the checked work copy before it would take the
// collection's place: the collection's file stays itself (its inode, its
// mode, its bytes) and no work file is left.
TEST_F(FichiersTravail, UneCopieRefuseeALEssaiLaisseLeFichierDeLaCollection) {
    const struct {
        const char* cas;
        const char* sql;     // what another program wrote into the copy
        const char* raison;  // in the reason given
    } cas[] = {
        {"an album numbered at the top of the range, after which none can be numbered",
         "INSERT INTO Album (Num) VALUES (2147483647)", "2147483647"},
    };
    const QString base = programme.chemin("kadro.mdb");
    ASSERT_TRUE(
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    struct stat avant {};
    ASSERT_EQ(::stat(QFile::encodeName(base).constData(), &avant), 0);
    const QByteArray octets = LireFichier(base);
    const QStringList ici = fichiers(programme.chemin());
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        const QString copie = autre("copie.mdb");
        QFile::remove(copie);
        ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), copie));
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(ExecuterCommeSqlite(copie, k.sql), "");
        const ResultatRestauration r = RestaurerBase(copie);
        EXPECT_EQ(r.etat, ResultatRestauration::PasUneBase);
        EXPECT_TRUE(r.detail.contains(k.raison)) << r.detail.toStdString();
        struct stat apres {};
        ASSERT_EQ(::stat(QFile::encodeName(base).constData(), &apres), 0);
        EXPECT_EQ(apres.st_ino, avant.st_ino);
        EXPECT_EQ(apres.st_mode, avant.st_mode);
        EXPECT_TRUE(LireFichier(base) == octets);
        EXPECT_EQ(fichiers(programme.chemin()), ici);
    }
}

// The backup is written into the work file it reserved for itself (its
// maker's alone while it is written), which then takes the mode of the file
// it replaces, or, for a new one, the mode any file the user saves gets (the
// umask's).
TEST_F(FichiersTravail, LaSauvegardeGardeLeFichierQuElleSEstReserve) {
    const mode_t masque = ::umask(022);
    const struct {
        const char* cas;
        int avant;  // the mode of the file replaced, -1 when there is none
        mode_t masque;
        int apres;
    } cas[] = {
        {"new, umask 022", -1, 022, 0644},   {"new, umask 077", -1, 077, 0600},
        {"new, umask 002", -1, 002, 0664},   {"replacing 0644", 0644, 077, 0644},
        {"replacing 0640", 0640, 022, 0640}, {"replacing 0600", 0600, 002, 0600},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        const QByteArray cible = QFile::encodeName(autre("copie.mdb"));
        QFile::remove(autre("copie.mdb"));
        if (k.avant >= 0) {
            programme.ecrire(QDir(programme.chemin()).relativeFilePath(autre("copie.mdb")),
                             "ancienne");
            ASSERT_EQ(::chmod(cible.constData(), mode_t(k.avant)), 0);
        }
        ::umask(k.masque);
        sauver(autre("copie.mdb"));
        ::umask(022);
        struct stat e {};
        ASSERT_EQ(::stat(cible.constData(), &e), 0);
        EXPECT_EQ(e.st_mode & 0777, mode_t(k.apres));
        EXPECT_EQ(fichiers(ailleurs.path()), QStringList{"copie.mdb"});
    }
    ::umask(masque);
}

// A view of a folder through bindfs (FUSE) that refuses every change of
// mode, as a FAT disk or a file server may; taken down with the object.
class VueSansModes {
  public:
    explicit VueSansModes(const QString& source) {
        const QString bindfs = QStandardPaths::findExecutable("bindfs");
        if (!QFileInfo::exists("/dev/fuse")) {
            pourquoi_ = "/dev/fuse is missing";
        } else if (bindfs.isEmpty()) {
            pourquoi_ = "bindfs is not installed";
        } else {
            // Only the test goes through it: no other account needs to, and
            // an ordinary account may mount it only so (without the
            // machine's user_allow_other).
            QProcess p;
            p.start(bindfs, {"--no-allow-other", "--chmod-deny", source, point_.path()});
            monte_ = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit &&
                     p.exitCode() == 0;
            if (!monte_) pourquoi_ = "bindfs could not mount: " + p.readAllStandardError();
        }
    }
    ~VueSansModes() {
        if (monte_ && QProcess::execute("fusermount", {"-u", "-z", point_.path()}) != 0)
            ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH);
    }
    bool prete() const { return monte_; }
    std::string pourquoi() const { return pourquoi_.toStdString(); }
    QString chemin(const QString& nom = QString()) const {
        return nom.isEmpty() ? point_.path() : QDir(point_.path()).filePath(nom);
    }

  private:
    QTemporaryDir point_;
    bool monte_ = false;
    QString pourquoi_;
};

// A mode the disk cannot give holds back none of the copies: a file copied
// whole (the language file, a texture), a backup and a restore to a folder
// whose disk refuses every change of mode are made, each file keeping the
// mode the disk gave its work file, its maker's alone.
TEST_F(FichiersTravail, UnModeQueLeDisqueNePeutDonnerNArreteAucuneCopie) {
    ASSERT_TRUE(QDir(ailleurs.path()).mkdir("cle"));
    VueSansModes cle(autre("cle"));
    if (!cle.prete()) GTEST_SKIP() << cle.pourquoi();
    {
        QFile essai(cle.chemin("essai"));
        ASSERT_TRUE(essai.open(QIODevice::WriteOnly));
    }
    if (::chmod(QFile::encodeName(cle.chemin("essai")).constData(), 0644) == 0)
        GTEST_SKIP() << "this bindfs lets a mode be changed";
    ASSERT_TRUE(QFile::remove(cle.chemin("essai")));
    const auto mode = [](const QString& chemin) {
        struct stat e {};
        EXPECT_EQ(::stat(QFile::encodeName(chemin).constData(), &e), 0) << chemin.toStdString();
        return e.st_mode & 0777;
    };
    const QByteArray collection = LireFichier(programme.chemin("kadro.mdb"));
    {
        SCOPED_TRACE("a file copied whole");
        int numero = -1;
        EXPECT_EQ(CopierFichier(programme.chemin("kadro.mdb"), cle.chemin("defaut.lng"), &numero),
                  "");
        EXPECT_EQ(numero, 0);
        EXPECT_TRUE(LireFichier(cle.chemin("defaut.lng")) == collection);
        EXPECT_EQ(mode(cle.chemin("defaut.lng")), 0600u);
    }
    {
        SCOPED_TRACE("a backup");
        sauver(cle.chemin("copie.mdb"));
        EXPECT_EQ(mode(cle.chemin("copie.mdb")), 0600u);
        EXPECT_EQ(fichiers(cle.chemin()), (QStringList{"copie.mdb", "defaut.lng"}));
    }
    {
        SCOPED_TRACE("a restore");
        sql("INSERT INTO Album (Num) VALUES (1)");
        dao::fermerConnexionEnReserve();
        VueSansModes donnees(programme.chemin());
        ASSERT_TRUE(donnees.prete()) << donnees.pourquoi();
        Etat().DossierDonnees = donnees.chemin();
        const ResultatRestauration r = RestaurerBase(cle.chemin("copie.mdb"));
        dao::fermerConnexionEnReserve();
        Etat().DossierDonnees = programme.chemin();
        EXPECT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
        EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 0);
        EXPECT_EQ(mode(programme.chemin("kadro.mdb")), 0600u);
        EXPECT_TRUE(notes().isEmpty());
    }
}

// A line of the record as the program writes it: its date, the device and
// inode of `de` (none when nothing is there), the path's bytes.
QByteArray ligneNotee(const QByteArray& chemin, const QString& de, bool garde = false) {
    struct stat e {};
    if (::lstat(QFile::encodeName(de).constData(), &e) != 0) e = {};
    return (garde ? "garde " : "") + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + ' ' +
           QByteArray::number(quint64(e.st_dev)) + ' ' + QByteArray::number(quint64(e.st_ino)) +
           ' ' + chemin;
}

// A damaged, synced, hand-edited or foreign record is no list of files to
// remove: a line is acted on only when it is of the program's form, names a
// work file the program could have made, is not the collection, and the
// file at its path is still the one it made (its device and inode); a file
// marked kept stays, however another line spells it. The collection and
// the user's files survive a start and a backup, whatever the record says,
// while the work file a sound line names still goes.
TEST_F(FichiersTravail, UneLigneEndommageeDuRegistreNeTouchePasAuxFichiersDeLUtilisateur) {
    const QString base = programme.chemin("kadro.mdb");
    const QString lettre = autre("lettre.txt"), ancienne = autre("copie.mdb");
    const QString sauvegarde = programme.chemin("coll.mdb.sauvegarde-Zz9999");
    const QString document = autre("Documents/x.sauvegarde-AB12CD");
    const QString gardee = programme.chemin("kadro.mdb.avant-restauration-GardE1");
    const auto ecrire = [&](const QString& chemin, const QByteArray& octets) {
        programme.ecrire(QDir(programme.chemin()).relativeFilePath(chemin), octets);
    };
    // The user's files, as they were before each case.
    const auto installer = [&] {
        ecrire(lettre, "Chère Léa");
        QFile::remove(ancienne);
        QFile::copy(base, ancienne);
        QDir(ailleurs.path()).mkpath("photos/2024");
        QDir(ailleurs.path()).mkdir("sous");
        ecrire(autre("photos-journal"), "souvenirs");
        // Another program's copy.
        ecrire(ancienne + ".copie-AbCdEf", "copie");
        // Files of the user's named as work files are.
        ecrire(sauvegarde, "sauvegarde de l'utilisateur");
        ecrire(document, "document");
        ecrire(document + "-journal", "son journal");
        QFile::link(autre("Documents"), autre("lien"));
        QFile::link(programme.chemin(), autre("donnees"));
        // The former collection a restore kept.
        ecrire(gardee, "collection d'avant");
        QFile::remove(RegistreTravaux());
    };
    // A relative name is read against the working folder.
    const QString courant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ailleurs.path()));
    struct Retour {
        QString dossier;
        ~Retour() { QDir::setCurrent(dossier); }
    } retour{courant};
    const QByteArray l = QFile::encodeName(lettre);
    const auto n = [](const QString& chemin) { return QFile::encodeName(chemin); };
    // The collection as a link to a file of the user's, named as a work
    // file is.
    const QString vraie = autre("kadro.mdb.sauvegarde-Vraie1");
    const struct {
        const char* cas;
        std::function<QList<QByteArray>()> lignes;  // once the user's files are there
        QStringList attendent;   // lines a start leaves for later (of another folder)
        bool lien = false;       // the collection a link to `vraie`
        bool secondNom = false;  // the record a second name of a user's list holding the lines
    } cas[] = {
        {"the collection", [&] { return QList{ligneNotee(n(base), base)}; }},
        {"a document elsewhere", [&] { return QList{ligneNotee(l, lettre)}; }},
        {"a relative name", [&] { return QList{ligneNotee("lettre.txt", lettre)}; }},
        {"a path through ..",
         [&] { return QList{ligneNotee(n(autre("sous/../lettre.txt")), lettre)}; }},
        {"a doubled slash",
         [&] { return QList{ligneNotee(n(ailleurs.path() + "//lettre.txt"), lettre)}; }},
        {"a NUL after the document's name",
         [&] { return QList{ligneNotee(l + "%00.sauvegarde-AbCdEf", lettre)}; }},
        {"a folder, a file of the user's beside it under a journal's name",
         [&] { return QList{ligneNotee(n(autre("photos")), autre("photos"))}; }},
        {"a line cut right after its target's name: an older backup",
         [&] { return QList{ligneNotee(n(ancienne), ancienne)}; }},
        {"a kind the program does not make",
         [&] { return QList{ligneNotee(n(ancienne + ".copie-AbCdEf"), ancienne)}; }},
        {"the collection, reached through a link, under a work file's name",
         [&] { return QList{ligneNotee(n(vraie), vraie)}; },
         {vraie},
         true},
        {"an earlier release's line, a bare path: a user's backup named as a work file",
         [&] {
             return QList{n(sauvegarde), n(document)};
         }},
        {"a user's backup named as a work file, another file's identity",
         [&] { return QList{ligneNotee(n(sauvegarde), lettre)}; }},
        {"a document named as a work file, and its journal, another file's identity",
         [&] { return QList{ligneNotee(n(document), lettre)}; },
         {document}},
        {"the same through a linked folder",
         [&] { return QList{ligneNotee(n(autre("lien/x.sauvegarde-AB12CD")), lettre)}; },
         {autre("lien/x.sauvegarde-AB12CD")}},
        {"the same spelt with %2F, its own identity",
         [&] {
             return QList{ligneNotee(n(autre("Documents")) + "%2Fx.sauvegarde-AB12CD", document)};
         }},
        {"the kept former collection, named again through a linked folder",
         [&] {
             return QList{
                 ligneNotee(n(gardee), gardee, true),
                 ligneNotee(n(autre("donnees/kadro.mdb.avant-restauration-GardE1")), gardee)};
         }},
        {"the record a second name of a user's list of files",
         [&] {
             return QList{n(sauvegarde), n(document)};
         },
         {},
         false,
         true},
    };
    const struct {
        const char* quand;
        std::function<void()> nettoyer;
        QString dossier;  // where it finds a work file left by a killed copy
        bool demarrage;
    } etapes[] = {
        {"a start", [&] { demarrer(); }, programme.chemin(), true},
        {"a backup", [&] { sauver(autre("nouvelle.mdb")); }, ailleurs.path(), false},
    };
    // What the folders hold, but the record and a work file.
    const auto sauf = [&](const QString& travail) {
        QStringList c = contenus({programme.chemin(), ailleurs.path()});
        c.removeIf([&](const QString& f) {
            return f.startsWith(RegistreTravaux() + ' ') || f.startsWith(travail + ' ');
        });
        return c;
    };
    // What a start makes ready.
    demarrer();
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        for (const auto& e : etapes) {
            SCOPED_TRACE(e.quand);
            installer();
            if (k.lien) ASSERT_TRUE(QFile::rename(base, vraie) && QFile::link(vraie, base));
            const QString collection = ContenuBase(base);
            // A sound line beside them, of a work file left by a killed copy.
            const QString travail = reserver(QDir(e.dossier).filePath("vraie.mdb"));
            const QList<QByteArray> lignes = k.lignes();
            if (k.secondNom) {
                // The user's list, the sound line among its own.
                const QString liste = autre("liste.txt");
                ecrire(liste, LireFichier(RegistreTravaux()) + lignes.join('\n') + '\n');
                ASSERT_TRUE(QFile::remove(RegistreTravaux()));
                ASSERT_EQ(::link(n(liste).constData(), n(RegistreTravaux()).constData()), 0);
            } else {
                for (const QByteArray& ligne : lignes) ajouterLigne(RegistreTravaux(), ligne);
            }
            const QStringList avant = sauf(travail);
            dao::NouvelleAction();
            sansAttente(e.nettoyer);
            EXPECT_FALSE(QFileInfo::exists(travail));
            if (QFileInfo::exists(autre("nouvelle.mdb"))) {
                EXPECT_EQ(ContenuBase(autre("nouvelle.mdb")), collection);
                QFile::remove(autre("nouvelle.mdb"));
            }
            // A start leaves the lines of work files elsewhere as they are.
            EXPECT_EQ(notes(), e.demarrage ? k.attendent : QStringList{});
            EXPECT_EQ(sauf(travail), avant);
            if (k.lien) {
                dao::fermerConnexionEnReserve();
                QFile::remove(base);
                ASSERT_TRUE(QFile::rename(vraie, base));
            }
            QFile::remove(autre("liste.txt"));
        }
    }
}

// What the disk tells of a file: its birth time (none where it gives
// none), its inode generation (none where it offers none).
struct Marques {
    std::optional<struct statx_timestamp> naissance;
    std::optional<quint32> generation;
};

Marques marquesDe(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    Marques m;
    struct statx x {};
    if (::statx(AT_FDCWD, nom.constData(), 0, STATX_BTIME, &x) == 0 && (x.stx_mask & STATX_BTIME))
        m.naissance = x.stx_btime;
    int g = 0;
    const int fd = ::open(nom.constData(), O_RDONLY);
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETVERSION, &g) == 0) m.generation = quint32(g);
    if (fd >= 0) ::close(fd);
    return m;
}

// What a new file given a noted file's inode does not inherit tells it from
// that one: a work file left noted (a killed backup) and removed by hand,
// then a user's file made at its path with the same inode (ext4 gives it
// again) stays at the next start. The line the program writes carries every
// mark the disk gives.
TEST_F(FichiersTravail, UnNouveauFichierSousLeMemeInodeResteEnPlace) {
    demarrer();
    const QString travail = reserver(programme.chemin("kadro.mdb"));
    const Marques m = marquesDe(travail);
    const QByteArray ligne = LireFichier(RegistreTravaux());
    struct stat avant {};
    ASSERT_EQ(::stat(QFile::encodeName(travail).constData(), &avant), 0);
    if (m.naissance)
        EXPECT_TRUE(ligne.contains(" n" + QByteArray::number(qint64(m.naissance->tv_sec)) + '.' +
                                   QByteArray::number(m.naissance->tv_nsec) + ' '))
            << ligne.toStdString();
    if (m.generation)
        EXPECT_TRUE(ligne.contains(" g" + QByteArray::number(*m.generation) + ' '))
            << ligne.toStdString();
    ASSERT_TRUE(QFile::remove(travail));
    programme.ecrire(QFileInfo(travail).fileName(), "Chère Léa");
    struct stat apres {};
    ASSERT_EQ(::stat(QFile::encodeName(travail).constData(), &apres), 0);
    if (apres.st_ino == avant.st_ino) {
        demarrer();
        EXPECT_EQ(LireFichier(travail), "Chère Léa");
        EXPECT_TRUE(notes().isEmpty());
    } else {
        std::cout << "(not tried here: the disk gave the new file another inode)\n";
    }
    QFile::remove(travail);
}

// A line written by hand for the file at its path: what it notes besides
// its device and inode, and whether the start removes the file.
struct LigneALaMain {
    enum Marque { Aucune, Sienne, Autre };
    const char* cas;
    Marque naissance, generation;
    // The line's date, in seconds after the file's birth; now when none.
    std::optional<qint64> dateApresNaissance;
    bool ote;
};

void PrintTo(const LigneALaMain& k, std::ostream* os) {
    *os << k.cas;
}

class IdentiteNotee : public FichiersTravail, public ::testing::WithParamInterface<LigneALaMain> {};

// A line is read with every mark it carries, each compared with what the
// file shows: a birth time the disk dates by its coarse clock may be given
// again to a file made at once at the same path and inode, its generation
// not (ext4). A line of the previous release's form (device and inode
// alone) does not name a file born after its date.
TEST_P(IdentiteNotee, SeulLeFichierDeChaqueMarqueNoteEstOte) {
    const LigneALaMain& k = GetParam();
    demarrer();
    const QString chemin = programme.chemin("kadro.mdb.sauvegarde-Reuse1");
    const QByteArray nom = QFile::encodeName(chemin);
    programme.ecrire(QFileInfo(chemin).fileName(), "Chère Léa");
    struct stat e {};
    ASSERT_EQ(::stat(nom.constData(), &e), 0);
    const Marques m = marquesDe(chemin);
    if ((k.naissance != LigneALaMain::Aucune || k.dateApresNaissance) && !m.naissance)
        GTEST_SKIP() << "this disk gives no birth time";
    if (k.generation != LigneALaMain::Aucune && !m.generation)
        GTEST_SKIP() << "this disk offers no inode generation";
    QByteArray marque;
    if (k.naissance != LigneALaMain::Aucune)
        marque +=
            'n' +
            QByteArray::number(qint64(m.naissance->tv_sec) + (k.naissance == LigneALaMain::Autre)) +
            '.' + QByteArray::number(m.naissance->tv_nsec) + ' ';
    if (k.generation != LigneALaMain::Aucune)
        marque +=
            'g' + QByteArray::number(*m.generation + (k.generation == LigneALaMain::Autre)) + ' ';
    const qint64 date = k.dateApresNaissance ? qint64(m.naissance->tv_sec) + *k.dateApresNaissance
                                             : QDateTime::currentSecsSinceEpoch();
    QFile::remove(RegistreTravaux());
    ajouterLigne(RegistreTravaux(), QByteArray::number(date) + ' ' +
                                        QByteArray::number(quint64(e.st_dev)) + ' ' +
                                        QByteArray::number(quint64(e.st_ino)) + ' ' + marque + nom);
    ASSERT_EQ(notes(), QStringList{chemin});
    demarrer();
    EXPECT_EQ(QFileInfo::exists(chemin), !k.ote);
    EXPECT_TRUE(notes().isEmpty());
    QFile::remove(chemin);
}

using M = LigneALaMain;
INSTANTIATE_TEST_SUITE_P(
    Lignes, IdentiteNotee,
    ::testing::Values(M{"its birth time", M::Sienne, M::Aucune, {}, true},
                      M{"its generation", M::Aucune, M::Sienne, {}, true},
                      M{"its birth time and generation", M::Sienne, M::Sienne, {}, true},
                      M{"another birth time", M::Autre, M::Aucune, {}, false},
                      M{"another generation", M::Aucune, M::Autre, {}, false},
                      M{"its birth time, another generation", M::Sienne, M::Autre, {}, false},
                      M{"another birth time, its generation", M::Autre, M::Sienne, {}, false},
                      M{"device and inode, dated now", M::Aucune, M::Aucune, {}, true},
                      M{"device and inode, dated the second it was born", M::Aucune, M::Aucune, 0,
                        true},
                      M{"device and inode, dated a minute before it was born", M::Aucune, M::Aucune,
                        -60, false}));

// The record's numbers: every number the program writes is read back, up to
// 2^64-1, and written again as it was; one with a leading zero or past its
// range makes the line none of the program's, forgotten, its file left
// alone. A line's age is reckoned without overflow, whatever its date.
TEST_F(FichiersTravail, LesNombresDuRegistreSontLusEntiersEtSeulsCeuxDeSaForme) {
    ASSERT_TRUE(QDir(ailleurs.path()).mkdir("cle"));
    const QString chemin = autre("cle/copie.mdb.sauvegarde-AbCdEf");
    const QByteArray nom = QFile::encodeName(chemin);
    programme.ecrire(QDir(programme.chemin()).relativeFilePath(chemin), "à garder");
    const QByteArray date = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    const struct {
        const char* cas;
        QByteArray nombres;  // date, device, inode
        bool lue;
    } cas[] = {
        {"a 20-digit inode", date + " 2049 18446744073709551615", true},
        {"a 20-digit device", date + " 18446744073709551615 12", true},
        {"the largest date", "9223372036854775807 2049 12", true},
        {"zeros", date + " 0 0", true},
        {"an inode past 2^64-1", date + " 2049 18446744073709551616", false},
        {"a device of 21 digits", date + " 100000000000000000000 12", false},
        {"a date past 2^63-1", "9223372036854775808 2049 12", false},
        {"the largest number as a date", "18446744073709551615 2049 12", false},
        {"a leading zero in the inode", date + " 2049 012", false},
        {"a leading zero in the date", "0" + date + " 2049 12", false},
        {"a sign", date + " 2049 +12", false},
        {"a birth time past its range", date + " 2049 12 n1.1000000000", false},
        {"a generation past its range", date + " 2049 12 g4294967296", false},
        {"a birth time with a leading zero", date + " 2049 12 n01.5", false},
        {"the largest birth time and generation",
         date + " 2049 12 n9223372036854775807.999999999 g4294967295", true},
        {"a generation before the birth time", date + " 2049 12 g7 n1.5", false},
        {"two generations", date + " 2049 12 g7 g7", false},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        QFile::remove(RegistreTravaux());
        const QByteArray ligne = k.nombres + ' ' + nom;
        ajouterLigne(RegistreTravaux(), ligne);
        EXPECT_EQ(notes(), k.lue ? QStringList{chemin} : QStringList{});
        // The folder not there: the line waits, whatever its date.
        ASSERT_TRUE(QDir(ailleurs.path()).rename("cle", "cle debranchee"));
        sauver(programme.chemin("copie.mdb"));
        EXPECT_EQ(notes(), k.lue ? QStringList{chemin} : QStringList{});
        ASSERT_TRUE(QDir(ailleurs.path()).rename("cle debranchee", "cle"));
        // A start leaves the line of another folder as it is.
        demarrer();
        EXPECT_EQ(QFileInfo::exists(RegistreTravaux()) ? LireFichier(RegistreTravaux()) : "",
                  k.lue ? ligne + '\n' : QByteArray());
        EXPECT_EQ(LireFichier(chemin), "à garder");
    }
}

// A run killed while it writes the record leaves the record's draft, which
// the next start or backup removes, never writing through it: it may be
// another file's second name by then.
TEST_F(FichiersTravail, LeBrouillonDuRegistreLaisseParUneCopieTueeEstOte) {
    const QString brouillon = RegistreTravaux() + ".nouveau";
    demarrer();
    const QStringList ici = fichiers(programme.chemin());
    const QString lettre = autre("lettre.txt");
    programme.ecrire(QDir(programme.chemin()).relativeFilePath(lettre), "Chère Léa");
    ASSERT_EQ(
        ::link(QFile::encodeName(lettre).constData(), QFile::encodeName(brouillon).constData()), 0);
    sauver(autre("copie.mdb"));
    EXPECT_TRUE(QFileInfo::exists(autre("copie.mdb")));
    EXPECT_EQ(LireFichier(lettre), "Chère Léa");
    EXPECT_EQ(fichiers(programme.chemin()), ici);

    // Killed at its first bytes.
    tuerPendant(4, [&] { sauver(autre("copie.mdb")); });
    ASSERT_TRUE(QFileInfo::exists(brouillon));
    demarrer();
    EXPECT_EQ(fichiers(programme.chemin()), ici);
}

// A record far larger than any the program writes is set aside whole, as
// it is, and not read: a start does not wait on it, and the files it names
// stay; the next backup notes its work file in a record of its own.
TEST_F(FichiersTravail, UnRegistreDemesureEstMisDeCoteSansEtreLu) {
    const QString travail = reserver(autre("copie.mdb"));
    // 100 MB of zeros (a hole) before the line.
    const qint64 taille = qint64(100) << 20;
    {
        QFile f(RegistreTravaux());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray ligne = f.readAll();
        ASSERT_TRUE(f.resize(taille));
        ASSERT_TRUE(f.seek(taille));
        f.write("\n" + ligne);
    }
    const qint64 octets = QFileInfo(RegistreTravaux()).size();
    demarrer();
    EXPECT_TRUE(QFileInfo::exists(travail));
    EXPECT_FALSE(QFileInfo::exists(RegistreTravaux()));
    EXPECT_EQ(QFileInfo(RegistreTravaux() + ".ecarte").size(), octets);
    sauver(autre("nouvelle.mdb"));
    EXPECT_TRUE(QFileInfo::exists(autre("nouvelle.mdb")));
    EXPECT_TRUE(QFileInfo::exists(travail));
    EXPECT_FALSE(QFileInfo::exists(RegistreTravaux()));
}

// A start looks at no folder but the data folder (a network disk that does
// not answer would hold it up): a work file noted elsewhere stays noted and
// in place, its folder there or not, and goes at the next backup that finds
// its folder; while that folder is not there (a disk not plugged in), it
// stays noted, for 90 days: then its line goes, and so does a line that can
// never be acted on (two lines glued together), the files left alone.
TEST_F(FichiersTravail, UnTravailAilleursAttendLaSauvegardeQuiTrouveSonDossier) {
    ASSERT_TRUE(QDir(ailleurs.path()).mkdir("cle"));
    const QString travail = reserver(autre("cle/copie.mdb"));
    programme.ecrire(QDir(programme.chemin()).relativeFilePath(travail + "-journal"), "journal");
    const QStringList laisses = fichiers(autre("cle"));
    const auto debrancher = [&](bool oui) {
        ASSERT_TRUE(oui ? QDir(ailleurs.path()).rename("cle", "cle debranchee")
                        : QDir(ailleurs.path()).rename("cle debranchee", "cle"));
    };
    debrancher(true);
    demarrer();
    EXPECT_EQ(notes(), QStringList{travail});
    debrancher(false);
    demarrer();
    EXPECT_EQ(notes(), QStringList{travail});
    EXPECT_EQ(fichiers(autre("cle")), laisses);
    debrancher(true);
    sauver(autre("copie.mdb"));
    EXPECT_EQ(notes(), QStringList{travail});
    debrancher(false);
    sauver(autre("copie.mdb"));
    EXPECT_TRUE(notes().isEmpty()) << notes().join(' ').toStdString();
    EXPECT_EQ(fichiers(autre("cle")), QStringList{});

    const QString autreTravail = reserver(autre("cle/copie.mdb"));
    ajouterLigne(RegistreTravaux(), ligneNotee(QFile::encodeName(autreTravail), autreTravail) +
                                        ligneNotee(QFile::encodeName(travail), autreTravail));
    const QStringList attendent = notes();
    ASSERT_EQ(attendent.size(), 2);
    struct Horloge {
        ~Horloge() { RemplacerHorlogeTravaux(nullptr); }
    } horloge;
    debrancher(true);
    for (const int jours : {89, 91}) {
        SCOPED_TRACE(jours);
        const qint64 plusTard = QDateTime::currentSecsSinceEpoch() + qint64(jours) * 24 * 3600;
        RemplacerHorlogeTravaux([plusTard] { return plusTard; });
        sauver(autre("copie.mdb"));
        EXPECT_EQ(notes(), jours < 90 ? attendent : QStringList{});
    }
    debrancher(false);
    sauver(autre("copie.mdb"));
    EXPECT_EQ(fichiers(autre("cle")), QStringList{QFileInfo(autreTravail).fileName()});
}

// A work file about to take another's place is noted under that path too:
// a run ended once it has moved there leaves it noted under both
// identities, and a start, which leaves the lines of other folders for
// later, keeps both; the next backup there removes the file now at that
// path, and nothing else.
TEST_F(FichiersTravail, UnTravailRenommeResteNoteSousLesDeuxIdentites) {
    const QString de = reserver(autre("copie.mdb"));
    const QString vers = reserver(autre("copie.mdb"));
    ASSERT_TRUE(NoterTravailRenomme(RegistreTravaux(), de, vers));
    ASSERT_EQ(::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()), 0);
    demarrer();
    EXPECT_EQ(notes(), (QStringList{de, vers, vers}));
    sauver(autre("copie.mdb"));
    EXPECT_TRUE(notes().isEmpty()) << notes().join(' ').toStdString();
    EXPECT_EQ(fichiers(ailleurs.path()), QStringList{"copie.mdb"});
}

// A data folder that cannot be written (its disk full or read-only, a
// folder at the record's name; for an ordinary account, a folder it may not
// write) does not hold back a backup elsewhere: its work file is noted
// beside the target. What such a backup killed during its copy leaves goes
// at the next backup to that folder, or at a backup or restore while it is
// the folder of the last backup, never at a start. Where it can be noted
// nowhere, the failure is said of the data folder, with its path.
TEST_F(FichiersTravail, UneSauvegardeAilleursSeFaitQuandLeDossierDeDonneesNePeutEtreEcrit) {
    DossierEnLectureSeule dossier(4096);
    EXIGER_LECTURE_SEULE(dossier);
    // The data folder on a small disk of its own, where one can be mounted.
    remplir(1500);
    dao::fermerConnexionEnReserve();
    ASSERT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), dossier.chemin("kadro.mdb")));
    Etat().DossierDonnees = dossier.chemin();
    // What a start makes ready.
    ASSERT_TRUE(QDir(dossier.chemin()).mkdir("images"));
    const QString contenu = ContenuBase(dossier.chemin("kadro.mdb"));
    const QString copie = autre("copie.mdb");
    const auto sauverAvecMessages = [&] {
        ui::Scenario s;
        s.choisirFichier(copie);
        SauvegarderBase();
        return s.messages();
    };
    const struct {
        const char* cas;
        bool disque;  // needs the small disk
        std::function<bool()> empecher, rendre;
    } cas[] = {
        {"its disk full", true,
         [&] {
             dossier.disque().remplir();
             return true;
         },
         [&] {
             dossier.disque().vider();
             return true;
         }},
        {"its disk or its folder read-only", false,
         [&] {
             // Nothing may be open for writing on it.
             dao::fermerConnexionEnReserve();
             return dossier.lectureSeule(true);
         },
         [&] { return dossier.lectureSeule(false); }},
        {"a folder at the record's name", false, [] { return QDir().mkdir(RegistreTravaux()); },
         [] { return QDir().rmdir(RegistreTravaux()); }},
    };
    const QStringList donnees = fichiers(dossier.chemin());
    // A case left out is said once the rest has run (by a skip, which a
    // failure before it outweighs).
    const char* sansDisque = nullptr;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        if (k.disque && !dossier.parDisque()) {
            sansDisque = k.cas;
            continue;
        }
        ASSERT_TRUE(k.empecher());
        EXPECT_EQ(sauverAvecMessages(), QStringList{Texte(300)});
        EXPECT_EQ(ContenuBase(copie), contenu);
        EXPECT_EQ(fichiers(ailleurs.path()), QStringList{"copie.mdb"});
        ASSERT_TRUE(k.rendre());
        EXPECT_EQ(fichiers(dossier.chemin()), donnees);
        ASSERT_TRUE(QFile::remove(copie));
    }

    // Killed during its copy.
    const QStringList la = fichiers(ailleurs.path());
    const auto tuer = [&] {
        tuerPendant(1 << 20, [&] { sauver(copie); });
        const QStringList laisses = travaux(ailleurs.path(), "copie.mdb", TravailSauvegarde, la);
        EXPECT_EQ(laisses.size(), 1) << fichiers(ailleurs.path()).join(' ').toStdString();
        const QStringList notes = FichiersTravailNotes(RegistreTravauxPres(ailleurs.path()));
        EXPECT_EQ(notes.size(), 1);
        EXPECT_TRUE(!laisses.isEmpty() && notes.contains(autre(laisses.value(0))));
    };
    ASSERT_TRUE(QDir().mkdir(RegistreTravaux()));
    tuer();
    // The last backup went elsewhere.
    param::setDossierSauvegarde(programme.chemin());
    EXPECT_EQ(sauverAvecMessages(), QStringList{Texte(300)});
    EXPECT_EQ(fichiers(ailleurs.path()), QStringList{"copie.mdb"});
    ASSERT_TRUE(QFile::remove(copie));
    tuer();
    ASSERT_TRUE(QDir().rmdir(RegistreTravaux()));
    param::setDossierSauvegarde(ailleurs.path());
    // A start looks at no folder of the user's (a network disk that does not
    // answer would hold it up); a restore, whose dialog opens there, clears
    // what is left beside the last backup.
    const QStringList laisses = fichiers(ailleurs.path());
    demarrer();
    EXPECT_EQ(fichiers(ailleurs.path()), laisses);
    programme.ecrire("texte.mdb", "Ceci n'est pas une collection.");
    EXPECT_EQ(RestaurerBase(programme.chemin("texte.mdb")).etat, ResultatRestauration::PasUneBase);
    EXPECT_EQ(fichiers(ailleurs.path()), QStringList{});

    // Another copy of the program uses that folder's record: the failure is
    // the data folder's record's, said of it, with what to do; so is a
    // restore's.
    ASSERT_TRUE(QDir().mkdir(RegistreTravaux()));
    const QString dossierAuNom =
        "Bullaro ne peut pas tenir à jour la liste de ses fichiers de travail :\n" +
        RegistreTravaux() +
        "\nAutre chose qu'un fichier (un dossier, un lien...) porte ce nom : Bullaro n'y touche "
        "pas. Déplacez-le ou renommez-le, puis recommencez.";
    {
        VerrouDossier autreCopie(ailleurs.path());
        ASSERT_TRUE(autreCopie.tenu());
        EXPECT_EQ(sauverAvecMessages(),
                  QStringList{Texte(0) + "\n" + copie + "\nLa sauvegarde n'a pas été faite.\n" +
                              dossierAuNom});
    }
    EXPECT_EQ(fichiers(ailleurs.path()), QStringList{});
    const ResultatRestauration r = RestaurerBase(programme.chemin("kadro.mdb"));
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    EXPECT_TRUE(r.detail.endsWith("\n" + dossierAuNom)) << r.detail.toStdString();
    ASSERT_TRUE(QDir().rmdir(RegistreTravaux()));
    EXPECT_EQ(fichiers(dossier.chemin()), donnees);
    if (sansDisque)
        GTEST_SKIP() << sansDisque << ": a small disk of its own needs the superuser and mount";
}

}  // namespace
