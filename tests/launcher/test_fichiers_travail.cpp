// The work files of the backup and of the restore: what a run killed during
// its copy leaves is removed by the next backup into its folder, the next
// restore or the next start, and nothing else is; a backup is written into
// the work file it reserved.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "core/base.h"
#include "core/donnees.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/sauvegarde.h"
#include "launcher/restauration.h"
#include "platform/dao.h"
#include "platform/interaction.h"
#include "support/base_ancienne.h"
#include "support/programme.h"

namespace {

// Files of a folder, sorted, the test's settings set aside.
QStringList fichiers(const QString& dossier) {
    QStringList f = QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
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

// Runs `copie` in a child process that the system kills as soon as a file
// it writes grows past `octets`, as a run killed during its copy.
void tuerPendant(qint64 octets, const std::function<void()>& copie) {
    // The child opens the collection itself.
    dao::fermerConnexionEnReserve();
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            struct rlimit limite {};
            ::getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = static_cast<rlim_t>(octets);
            ::setrlimit(RLIMIT_FSIZE, &limite);
            copie();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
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
};

TEST_F(FichiersTravail, CeQuUneCopieTueeLaisseEstOteEnsuiteEtRienDAutre) {
    remplir(400);
    const QString vierge = DossierProgrammeTest::livre("base vierge.kadro");
    // Files that only look like work files, and the former collection that
    // a restore could not put back and named to the user.
    const auto sosies = [&](const QString& dossier) {
        programme.ecrire(QDir(programme.chemin()).relativeFilePath(dossier + "/notes.txt"), "");
        for (const char* nom : {"copie.mdb.sauvegarde-AbC", "copie.mdb.AbCdEf",
                                "notes.sauvegarde-AbCdEf", "kadro.mdb.restauration-Ab.Def"}) {
            QFile f(QDir(dossier).filePath(nom));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("à garder");
        }
    };
    sosies(programme.chemin());
    sosies(ailleurs.path());
    // A file the restore refuses.
    const QString texte = autre("texte.mdb");
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ceci n'est pas une collection.");
    }
    const QString gardee = programme.chemin("kadro.mdb.avant-restauration-GardEe");
    ASSERT_TRUE(QFile::copy(vierge, gardee));
    param::ajouterCopieGardee(gardee);
    const QStringList ici = fichiers(programme.chemin()), la = fichiers(ailleurs.path());

    const struct {
        const char* cas;
        qint64 limite;                  // what the killed run may write to one file
        std::function<void()> copie;    // the run killed
        QString dossier, nom, genre;    // where its work file lies
        std::function<void()> ensuite;  // what removes it
        QStringList nouveaux;           // what that leaves besides
    } cas[] = {
        {"backup, then a start",
         64 * 1024,
         [&] { sauver(autre("copie.mdb")); },
         ailleurs.path(),
         "copie.mdb",
         TravailSauvegarde,
         [&] { ASSERT_TRUE(DemarrerDossierDonnees(QString())); },
         {}},
        {"backup, then another backup there",
         64 * 1024,
         [&] { sauver(autre("copie.mdb")); },
         ailleurs.path(),
         "copie.mdb",
         TravailSauvegarde,
         [&] { sauver(autre("autre.mdb")); },
         {"autre.mdb"}},
        {"restore's work copy, then a restore",
         64 * 1024,
         [&] { RestaurerBase(vierge); },
         programme.chemin(),
         "kadro.mdb",
         TravailRestauration,
         [&] { EXPECT_EQ(RestaurerBase(texte).etat, ResultatRestauration::PasUneBase); },
         {}},
        // The blank copy is read and checked whole; the safety copy of the
        // larger collection is not.
        {"restore's safety copy, then a start",
         360 * 1024,
         [&] { RestaurerBase(vierge); },
         programme.chemin(),
         "kadro.mdb",
         TravailSecurite,
         [&] { ASSERT_TRUE(DemarrerDossierDonnees(QString())); },
         {}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        tuerPendant(k.limite, k.copie);
        EXPECT_EQ(travaux(k.dossier, k.nom, k.genre, ici + la).size(), 1)
            << fichiers(k.dossier).join(' ').toStdString();
        dao::NouvelleAction();
        k.ensuite();
        Etat().VerrouProgramme.reset();
        EXPECT_EQ(fichiers(programme.chemin()), ici);
        QStringList attendus = la + k.nouveaux;
        attendus.sort();
        EXPECT_EQ(fichiers(ailleurs.path()), attendus);
        for (const QString& n : k.nouveaux) QFile::remove(autre(n));
        EXPECT_TRUE(param::SauvegardeEnCours().isEmpty());
    }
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

// The backup is written into the work file it reserved for itself, which
// only its owner can read, whatever the mask of new files.
TEST_F(FichiersTravail, LaSauvegardeGardeLeFichierQuElleSEstReserve) {
    const mode_t masque = ::umask(022);
    sauver(autre("copie.mdb"));
    ::umask(masque);
    struct stat e {};
    ASSERT_EQ(::stat(QFile::encodeName(autre("copie.mdb")).constData(), &e), 0);
    EXPECT_EQ(e.st_mode & 0777, 0600u);
    EXPECT_EQ(fichiers(ailleurs.path()), QStringList{"copie.mdb"});
}

}  // namespace
