// The user's data folder at start-up: the first start, a second start that
// overwrites nothing, and the move of a collection an earlier build kept
// beside the executable.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include "core/base.h"
#include "core/donnees.h"
#include "core/essais.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "platform/essais.h"
#include "platform/interaction/messages.h"
#include "stockage/essais.h"
#include "stockage/instance.h"
#include "support/disque.h"
#include "support/isolement.h"
#include "support/programme.h"

namespace {

class DossierDonnees : public TestProgramme {
  protected:
    // An installation of the test's own (a few shipped files), and a data
    // folder that does not exist yet.
    void SetUp() override {
        installation = programme.chemin("installation");
        donnees = programme.chemin("utilisateur/Bullaro");
        programme.ecrire("installation/base vierge.kadro",
                         LireFichier(DossierProgrammeTest::livre("base vierge.kadro")));
        programme.ecrire("installation/langues/Francais.lng", "0:#:Erreur\r\n");
        programme.ecrire("installation/langues/English.lng", "0:#:Error\r\n");
        programme.ecrire("installation/Fond Ecran/Papier.jpg", "papier");
        programme.ecrire("installation/Fond Ecran/Bois.jpg", "bois");
        programme.ecrire("installation/images/No Photo.jpg", "pas de photo");
        programme.ecrire("installation/Help/index.htm", "aide");
        Etat().DossierInstallation = installation;
        Etat().DossierDonnees = donnees;
    }
    QString d(const QString& nom) const { return QDir(donnees).filePath(nom); }
    QString i(const QString& nom) const { return QDir(installation).filePath(nom); }
    // Every file under a folder with its bytes, but the lock a running
    // start holds there.
    static QMap<QString, QByteArray> contenu(const QString& dossier) {
        QMap<QString, QByteArray> m;
        const QDir racine(dossier);
        QStringList a = {QString()};
        while (!a.isEmpty()) {
            const QString sous = a.takeFirst();
            const QDir dir(racine.filePath(sous));
            for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Dirs |
                                                         QDir::NoDotAndDotDot | QDir::Hidden)) {
                const QString nom = sous.isEmpty() ? fi.fileName() : sous + "/" + fi.fileName();
                if (nom == NomVerrouProgramme() + ".lock") continue;
                if (fi.isDir())
                    a << nom, m.insert(nom + "/", QByteArray());
                else
                    m.insert(nom, LireFichier(fi.filePath()));
            }
        }
        return m;
    }
    // A collection with one album in `chemin`, copied from the blank one.
    void collection(const QString& chemin, const QString& photo1, const QString& photo2,
                    const QString& dedi1, const QString& photoSerie) {
        programme.ecrire(QDir(programme.chemin()).relativeFilePath(chemin),
                         LireFichier(DossierProgrammeTest::livre("base vierge.kadro")));
        dao::Database db = dao::Database::open(chemin);
        db.execute("INSERT INTO Album (Num, NAlbum) VALUES (1, '1')");
        db.execute(
            "INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2, dedi1, dedi2) "
            "VALUES (1, 'Le grand voyage', ?, ?, ?, ' ')",
            {photo1, photo2, dedi1});
        db.execute("INSERT INTO Serie (NSerie, Nom, Photo1) VALUES (1, 'Voyages', ?)",
                   {photoSerie});
    }

    QString installation, donnees;
};

TEST_F(DossierDonnees, LePremierDemarrageDonneLaBaseViergeEtLesFichiersLivres) {
    ui::Scenario s;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_EQ(CheminBase(), d("kadro.mdb"));
    EXPECT_EQ(contenu(donnees), (QMap<QString, QByteArray>{
                                    {"kadro.mdb", LireFichier(i("base vierge.kadro"))},
                                    {"langues/", {}},
                                    {"langues/Francais.lng", "0:#:Erreur\r\n"},
                                    {"langues/English.lng", "0:#:Error\r\n"},
                                    {"Fond Ecran/", {}},
                                    {"Fond Ecran/Papier.jpg", "papier"},
                                    {"Fond Ecran/Bois.jpg", "bois"},
                                    {"images/", {}},
                                }));
    // The new collection works.
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Aventure')");
    // The installation is only read.
    EXPECT_FALSE(QFileInfo::exists(i("kadro.mdb")));
}

// A first start that cannot copy the blank collection (a full disk) says
// so with the system's reason in the interface language, and leaves no
// copy begun behind.
TEST_F(DossierDonnees, UnPremierDemarrageSurUnDisquePleinLeDitDansLaLangue) {
    PetitDisque disque(1024);
    EXIGER_PETIT_DISQUE(disque);
    donnees = disque.chemin("Bullaro");
    Etat().DossierDonnees = donnees;
    ASSERT_TRUE(QDir().mkpath(donnees));
    disque.remplir();

    ui::Scenario s;
    EXPECT_FALSE(DemarrerDossierDonnees(installation));
    ASSERT_EQ(s.messages().size(), 1);
    const QString m = s.messages()[0];
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(d("kadro.mdb")) +
                           "\nLe système répond : le disque est plein."))
        << m.toStdString();
    EXPECT_FALSE(m.contains("space")) << m.toStdString();
    EXPECT_EQ(QDir(donnees).entryList({"kadro.mdb*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DossierDonnees, UnSecondDemarrageNEcraseRienEtAjouteCeQuUneVersionApporte) {
    ASSERT_EQ(PreparerDossierDonnees(installation).etat, PreparationDonnees::Prete);
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Aventure')");
    programme.ecrire("utilisateur/Bullaro/langues/English.lng", "0:#:My own error\r\n");
    programme.ecrire("utilisateur/Bullaro/Fond Ecran/Maison.jpg", "la mienne");
    programme.ecrire("utilisateur/Bullaro/defaut.lng", "0:#:Error\r\n");
    programme.ecrire("utilisateur/Bullaro/images/voyage_1.jpg", "couverture");
    // A later release changes a texture and brings a language and a texture.
    programme.ecrire("installation/Fond Ecran/Papier.jpg", "papier 2");
    programme.ecrire("installation/langues/Deutsch.lng", "0:#:Fehler\r\n");
    programme.ecrire("installation/Fond Ecran/Ciel.jpg", "ciel");
    auto attendu = contenu(donnees);
    attendu.insert("langues/Deutsch.lng", "0:#:Fehler\r\n");
    attendu.insert("Fond Ecran/Ciel.jpg", "ciel");

    ui::Scenario s;
    const PreparationDonnees r = PreparerDossierDonnees(installation);
    EXPECT_EQ(r.etat, PreparationDonnees::Prete);
    EXPECT_EQ(r.copies, (QStringList{"langues/Deutsch.lng", "Fond Ecran/Ciel.jpg"}));
    EXPECT_EQ(contenu(donnees), attendu);
    EXPECT_TRUE(s.messages().isEmpty());
    // Nothing missing: nothing copied.
    EXPECT_TRUE(PreparerDossierDonnees(installation).copies.isEmpty());
    EXPECT_EQ(contenu(donnees), attendu);
}

// The build tree of an earlier release: the collection beside the
// executable, among the shipped files.
TEST_F(DossierDonnees, UneCollectionLaisseeParUneVersionPrecedenteEstDeplaceeUneFois) {
    const QString images = i("images");
    programme.ecrire("installation/images/voyage_1.jpg", "couverture");
    programme.ecrire("installation/images/voyages.jpg", "série");
    programme.ecrire("installation/defaut.lng", "0:#:Error\r\n");
    const QString ailleurs = programme.chemin("ailleurs/dos.jpg");
    collection(i("kadro.mdb"), images + "/voyage_1.jpg", ailleurs, images + "/disparue.jpg",
               // the same folder reached through another spelling
               installation + "/images/../images/voyages.jpg");
    param::setFondScreen(i("Fond Ecran/Papier.jpg"));

    ui::Scenario s;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.trace[0].style, ui::Style::Information);
    EXPECT_TRUE(s.messages()[0].contains(QDir::toNativeSeparators(donnees)));
    EXPECT_TRUE(s.messages()[0].contains(QDir::toNativeSeparators(installation)));

    // Every row kept; the paths into the old images/ follow the pictures,
    // the others stay as they were.
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums"), "Le grand voyage");
    EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums"), d("images/voyage_1.jpg"));
    EXPECT_EQ(valeur("SELECT Photo2 FROM LAlbums"), ailleurs);
    EXPECT_EQ(valeur("SELECT dedi1 FROM LAlbums"), images + "/disparue.jpg");
    EXPECT_EQ(valeur("SELECT dedi2 FROM LAlbums"), " ");
    EXPECT_EQ(valeur("SELECT Photo1 FROM Serie"), d("images/voyages.jpg"));
    EXPECT_EQ(LireFichier(d("images/voyage_1.jpg")), "couverture");
    EXPECT_EQ(LireFichier(d("images/voyages.jpg")), "série");
    EXPECT_EQ(LireFichier(d("defaut.lng")), "0:#:Error\r\n");
    EXPECT_EQ(param::FondScreen(), d("Fond Ecran/Papier.jpg"));

    // Gone from the old place, but for what comes with the program.
    EXPECT_EQ(contenu(installation).keys(),
              (QStringList{"Fond Ecran/", "Fond Ecran/Bois.jpg", "Fond Ecran/Papier.jpg", "Help/",
                           "Help/index.htm", "base vierge.kadro", "images/", "images/No Photo.jpg",
                           "langues/", "langues/English.lng", "langues/Francais.lng"}));
    EXPECT_FALSE(QFileInfo::exists(d("images/No Photo.jpg")));

    // Once: the next start has nothing to say and changes nothing.
    const auto apres = contenu(donnees);
    ui::Scenario s2;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(s2.messages().isEmpty());
    EXPECT_EQ(contenu(donnees), apres);
}

TEST_F(DossierDonnees, UneBaseSansAucuneLigneNEstPasDeplacee) {
    programme.ecrire("installation/kadro.mdb", LireFichier(i("base vierge.kadro")));
    // Opened once by an earlier build: no longer the same bytes, still empty.
    { dao::Database::open(i("kadro.mdb")).execute("PRAGMA user_version = 3"); }
    const QByteArray vieille = LireFichier(i("kadro.mdb"));
    ui::Scenario s;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_EQ(LireFichier(d("kadro.mdb")), LireFichier(i("base vierge.kadro")));
    EXPECT_EQ(LireFichier(i("kadro.mdb")), vieille);
}

TEST_F(DossierDonnees, UnDeplacementQuiEchoueLaisseToutEnPlaceEtLeDit) {
    programme.ecrire("installation/images/voyage_1.jpg", "couverture");
    collection(i("kadro.mdb"), i("images/voyage_1.jpg"), " ", " ", " ");
    // The work file's place is taken by a folder: the copy of the database
    // cannot be made.
    ASSERT_TRUE(QDir().mkpath(d("kadro.mdb.deplacement")));
    const auto avant = contenu(installation);
    const auto donneesAvant = contenu(donnees);

    ui::Scenario s;
    EXPECT_FALSE(DemarrerDossierDonnees(installation));
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.trace[0].style, ui::Style::Critique);
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0) + "\n")) << s.messages()[0].toStdString();
    EXPECT_TRUE(s.messages()[0].contains(QDir::toNativeSeparators(installation)));
    EXPECT_EQ(contenu(installation), avant);
    auto donneesApres = contenu(donnees);
    donneesApres.remove("images/");  // made ready for the pictures, left empty
    EXPECT_EQ(donneesApres, donneesAvant);

    // Once the obstacle is gone the next start moves it.
    ASSERT_TRUE(QDir(d("kadro.mdb.deplacement")).removeRecursively());
    ui::Scenario s2;
    EXPECT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums"), d("images/voyage_1.jpg"));
}

// A second start while the first one runs reads and changes nothing, not
// even a first move under way; the main window then says a copy runs.
TEST_F(DossierDonnees, UnSecondDemarrageNeTouchePasAuDossierQuUnAutreUtilise) {
    programme.ecrire("installation/images/voyage_1.jpg", "couverture");
    collection(i("kadro.mdb"), i("images/voyage_1.jpg"), " ", " ", " ");
    const auto installationAvant = contenu(installation);
    instance::Garde premier(NomVerrouProgramme(), DossierVerrouProgramme());
    ASSERT_EQ(premier.prendre(), instance::Prise::Tenue);
    ui::Scenario s;
    EXPECT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(s.messages().isEmpty());
    // The data folder holds the first one's lock, and nothing else.
    EXPECT_EQ(QDir(donnees).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{NomVerrouProgramme() + ".lock"});
    EXPECT_EQ(contenu(installation), installationAvant);
    EXPECT_EQ(PrendreVerrouProgramme(), instance::Prise::AutreCopie);
}

// The lock lies in the data folder itself (made for it before the first
// start made it), never in the temporary folder every user shares: a second
// copy started on the same data folder from another session (another
// runtime folder, or none) meets it and is refused. It goes with its holder.
TEST_F(DossierDonnees, LeVerrouEstDansLeDossierDeDonneesQuelleQueSoitLaSession) {
    const QByteArray session = qgetenv("XDG_RUNTIME_DIR");
    const QString une = programme.chemin("session-1"), autreSession = programme.chemin("session-2");
    ASSERT_TRUE(QDir().mkpath(une));
    ASSERT_TRUE(QDir().mkpath(autreSession));
    const struct {
        const char* cas;
        QByteArray premiere, seconde;  // the runtime folders of the two copies
    } cas[] = {
        {"two runtime folders", QFile::encodeName(une), QFile::encodeName(autreSession)},
        {"one, then none", QFile::encodeName(une), QByteArray()},
        {"none, then one", QByteArray(), QFile::encodeName(une)},
        {"one, then a folder that does not exist", QFile::encodeName(une),
         QFile::encodeName(programme.chemin("absent"))},
    };
    const auto utiliser = [](const QByteArray& dossier) {
        if (dossier.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", dossier);
    };
    const QString fichier = QDir(donnees).filePath(NomVerrouProgramme() + ".lock");
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        utiliser(k.premiere);
        EXPECT_EQ(PrendreVerrouProgramme(), instance::Prise::Tenue);
        EXPECT_TRUE(QFileInfo::exists(fichier));
        EXPECT_FALSE(
            QFileInfo::exists(QDir(QDir::tempPath()).filePath(NomVerrouProgramme() + ".lock")));
        // Another process started from the other session on the same data
        // folder. It leaves this one's lock as it is: it only ends.
        EXPECT_EXIT(
            {
                new std::shared_ptr<instance::Garde>(std::move(Etat().VerrouProgramme));
                utiliser(k.seconde);
                ::_exit(static_cast<int>(PrendreVerrouProgramme()));
            },
            ::testing::ExitedWithCode(static_cast<int>(instance::Prise::AutreCopie)), "");
        EXPECT_TRUE(QFileInfo::exists(fichier));
        Etat().VerrouProgramme.reset();
        EXPECT_FALSE(QFileInfo::exists(fichier));
    }
    qputenv("XDG_RUNTIME_DIR", session);
}

// A lock that cannot be made where it should lie is no copy running: a
// runtime folder on a read-only disk changes nothing, and a lock that cannot
// be made in the data folder, or whose ended holder left it on a read-only
// disk, is said as what failed (nothing read or changed).
TEST_F(DossierDonnees, UnVerrouImpossibleNEstPasUneAutreCopie) {
    PetitDisque session, lecture;
    EXIGER_PETIT_DISQUE(session);
    EXIGER_PETIT_DISQUE(lecture);
    const QByteArray avant = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session.chemin()));
    ASSERT_TRUE(session.lectureSeule(true));
    // A lock of a process that has ended (a child that has exited).
    Etat().DossierDonnees = lecture.chemin("perime");
    const QString perime = QDir(lecture.chemin("perime")).filePath(NomVerrouProgramme() + ".lock");
    ASSERT_TRUE(QDir().mkpath(lecture.chemin("perime")));
    {
        QProcess fin;
        fin.start("true");
        ASSERT_TRUE(fin.waitForFinished());
        QFile f(perime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(fin.processId()) + "\nbullaro\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
    }
    ASSERT_TRUE(QDir().mkpath(lecture.chemin("vide")));
    ASSERT_TRUE(lecture.lectureSeule(true));
    const struct {
        const char* cas;
        QString dossier;  // the data folder
        instance::Prise prise;
        const char* raison;  // in what failed
    } cas[] = {
        {"runtime folder read-only", donnees, instance::Prise::Tenue, ""},
        {"both read-only", lecture.chemin("vide"), instance::Prise::Refusee, "lecture seule"},
        {"a folder that cannot be made", lecture.chemin("vide/Bullaro"), instance::Prise::Refusee,
         "lecture seule"},
        {"the lock of an ended session", lecture.chemin("perime"), instance::Prise::Perimee,
         "session terminée ne peut pas en être retiré. Le système répond : le disque est en "
         "lecture seule. Aucune copie de Bullaro ne le tient : le fichier « .Bullaro.lock » peut "
         "être supprimé sans risque."},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        Etat().DossierDonnees = k.dossier;
        EXPECT_EQ(DossierVerrouProgramme(), k.dossier);
        if (k.prise == instance::Prise::Perimee) ASSERT_TRUE(QFile::exists(perime));
        EXPECT_EQ(PrendreVerrouProgramme(), k.prise);
        if (k.prise == instance::Prise::Tenue) {
            EXPECT_TRUE(
                QFileInfo::exists(QDir(k.dossier).filePath(NomVerrouProgramme() + ".lock")));
            EXPECT_EQ(instance::Garde(NomVerrouProgramme(), DossierVerrouProgramme()).prendre(),
                      instance::Prise::AutreCopie);
        } else {
            const QString echec = EchecVerrouProgramme(k.prise);
            EXPECT_TRUE(echec.contains(k.raison)) << echec.toStdString();
            EXPECT_TRUE(echec.contains(QDir::toNativeSeparators(k.dossier))) << echec.toStdString();
            // Nothing else happens at the start.
            ui::Scenario s;
            EXPECT_TRUE(DemarrerDossierDonnees(installation));
            EXPECT_TRUE(s.messages().isEmpty());
        }
        Etat().VerrouProgramme.reset();
    }
    Etat().DossierDonnees = donnees;
    qputenv("XDG_RUNTIME_DIR", avant);
}

// The lock is the same however the data folder is spelt (through a link,
// before the folder exists and after), and another data folder has its own.
TEST_F(DossierDonnees, LeVerrouEstLeMemeQuelQueSoitLeCheminDuDossier) {
    ASSERT_TRUE(QDir().mkpath(programme.chemin("utilisateur")));
    ASSERT_TRUE(QFile::link(programme.chemin("utilisateur"), programme.chemin("lien")));
    Etat().DossierDonnees = programme.chemin("lien/Bullaro");
    ASSERT_EQ(PrendreVerrouProgramme(), instance::Prise::Tenue);
    for (const QString& meme : {donnees, donnees + "/.", programme.chemin("lien/Bullaro")}) {
        SCOPED_TRACE(meme.toStdString());
        EXPECT_EQ(instance::Garde(NomVerrouProgramme(), meme).prendre(),
                  instance::Prise::AutreCopie);
    }
    EXPECT_EQ(
        instance::Garde(NomVerrouProgramme(), programme.chemin("utilisateur/Autre")).prendre(),
        instance::Prise::Tenue);
    Etat().VerrouProgramme.reset();
    Etat().DossierDonnees = donnees;
}

// A lock another machine left at a crash (a home folder carried to a new
// machine, or kept across a reinstall). On a local data folder the start
// takes it over. On a shared one, where the program cannot see whether that
// machine still runs a copy, it says so in the interface's language, naming
// the lock file, that machine and when the file may be deleted; nothing is
// read or changed, and no copy is said to run.
TEST_F(DossierDonnees, LeVerrouLaisseParUneAutreMachineEstRepriseOuDitSiLeDossierEstPartage) {
    const QString fichier = d(NomVerrouProgramme() + ".lock");
    const QByteArray laisse =
        "4242\nbullaro\natelier\n0123456789abcdef0123456789abcdef\n"
        "4b0c1c5e-0d7e-4a4e-9a39-3c1f7b2b9d10\n";
    programme.ecrire("utilisateur/Bullaro/" + NomVerrouProgramme() + ".lock", laisse);

    instance::RemplacerSurLeReseau([](const QString&) { return true; });
    ASSERT_EQ(PrendreVerrouProgramme(), instance::Prise::Incertaine);
    const struct {
        const char* langue;
        const char* quand;  // when the file may be deleted
    } langues[] = {{"langues/English.lng", "If Bullaro runs neither on \"atelier\" nor"},
                   {"langues/Francais.lng", "Si Bullaro ne tourne ni sur « atelier » ni"}};
    for (const auto& l : langues) {
        SCOPED_TRACE(l.langue);
        ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(l.langue)));
        const QString message = EchecVerrouProgramme(instance::Prise::Incertaine);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(fichier))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(l.quand))) << message.toStdString();
        EXPECT_FALSE(message.contains(Texte(41)));
    }
    // One of another machine under this machine's host name is said so,
    // never as this machine's.
    {
        const QString hote = QSysInfo::machineHostName();
        programme.ecrire("utilisateur/Bullaro/" + NomVerrouProgramme() + ".lock",
                         "4242\nbullaro\n" + hote.toUtf8() +
                             "\n0123456789abcdef0123456789abcdef\n"
                             "4b0c1c5e-0d7e-4a4e-9a39-3c1f7b2b9d10\n");
        Etat().VerrouProgramme.reset();
        ASSERT_EQ(PrendreVerrouProgramme(), instance::Prise::Incertaine);
        const QString message = EchecVerrouProgramme(instance::Prise::Incertaine);
        EXPECT_TRUE(message.contains("sur un autre système que celui-ci, qui porte le même nom « " +
                                     hote + " »"))
            << message.toStdString();
        EXPECT_FALSE(message.contains("sur la machine")) << message.toStdString();
        programme.ecrire("utilisateur/Bullaro/" + NomVerrouProgramme() + ".lock", laisse);
        Etat().VerrouProgramme.reset();
        ASSERT_EQ(PrendreVerrouProgramme(), instance::Prise::Incertaine);
    }
    // A lock file that names no machine (one that cannot be read, or not
    // of a lock's form) is never this machine's: it is said without one.
    programme.ecrire("utilisateur/Bullaro/" + NomVerrouProgramme() + ".lock", "\xff\xfe\x01\n\n\n");
    Etat().VerrouProgramme.reset();
    ASSERT_EQ(PrendreVerrouProgramme(), instance::Prise::Incertaine);
    {
        const QString message = EchecVerrouProgramme(instance::Prise::Incertaine);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(fichier))) << message.toStdString();
        EXPECT_TRUE(message.contains("vous pouvez supprimer ce fichier sans risque"));
        EXPECT_FALSE(message.contains("machine «")) << message.toStdString();
    }
    programme.ecrire("utilisateur/Bullaro/" + NomVerrouProgramme() + ".lock", laisse);
    Etat().VerrouProgramme.reset();
    ASSERT_EQ(PrendreVerrouProgramme(), instance::Prise::Incertaine);
    auto garde = std::move(Etat().VerrouProgramme);
    const QString sansMachine = EchecVerrouProgramme(instance::Prise::Incertaine);
    EXPECT_TRUE(sansMachine.contains(QDir::toNativeSeparators(fichier)));
    EXPECT_TRUE(sansMachine.contains("vous pouvez supprimer ce fichier sans risque"));
    Etat().VerrouProgramme = std::move(garde);
    ui::Scenario s;
    EXPECT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_EQ(QDir(donnees).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{NomVerrouProgramme() + ".lock"});
    EXPECT_EQ(LireFichier(fichier), laisse);

    instance::RemplacerSurLeReseau(nullptr);
    EXPECT_EQ(PrendreVerrouProgramme(), instance::Prise::Tenue);
    EXPECT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(QFileInfo(d("kadro.mdb")).isFile());
    EXPECT_TRUE(
        LireFichier(fichier).startsWith(QByteArray::number(QCoreApplication::applicationPid())));
}

// Two starts that cannot take the lock for what lies at its name, said in
// the interface's language with the lock file's path and what to do: a
// folder that keeps changing under the program at every look (an overlay
// whose folder underneath was changed directly), and, from a copy in a
// sandbox (a pid namespace of its own), a lock written outside it, whose
// process it cannot see. Nothing else happens at the start.
TEST_F(DossierDonnees, UnVerrouQuiChangeSansCesseOuVenuDHorsDuBacASableEstDit) {
    const QString fichier = d(NomVerrouProgramme() + ".lock");
    const QByteArray fin = "4242\nbullaro\n";
    ASSERT_TRUE(QDir().mkpath(donnees));
    // Whatever lies at the name is another file at each look.
    instance::AvantVerrouNoyau() = [&](int) {
        QFile::remove(fichier);
        QFile f(fichier);
        if (f.open(QIODevice::WriteOnly)) f.write(fin);
    };
    const instance::Prise prise = PrendreVerrouProgramme();
    instance::AvantVerrouNoyau() = nullptr;
    ASSERT_EQ(prise, instance::Prise::Instable);
    const struct {
        const char* langue;
        const char* quoi;  // what changed, and what to do
    } langues[] = {
        {"langues/English.lng",
         "What has its name changed each time Bullaro looked at it|Close what changes this "
         "folder (for an overlay folder: unmount it and mount it again), then start Bullaro "
         "again."},
        {"langues/Francais.lng",
         "Ce qui porte son nom a changé chaque fois que Bullaro l'a regardé|Fermez ce qui modifie "
         "ce dossier (pour un dossier superposé : démontez-le puis remontez-le), puis relancez "
         "Bullaro."}};
    for (const auto& l : langues) {
        SCOPED_TRACE(l.langue);
        ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(l.langue)));
        const QString message = EchecVerrouProgramme(prise);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(fichier))) << message.toStdString();
        for (const QString& partie : QString::fromUtf8(l.quoi).split('|'))
            EXPECT_TRUE(message.contains(partie)) << message.toStdString();
    }
    {
        ui::Scenario s;
        EXPECT_TRUE(DemarrerDossierDonnees(installation));
        EXPECT_TRUE(s.messages().isEmpty());
    }
    Etat().VerrouProgramme.reset();
    QFile::remove(fichier);

    if (!IsolementImpossible().isEmpty()) {
        if (!HasFailure())
            GTEST_SKIP() << "the sandbox's start: " << IsolementImpossible().constData();
        return;
    }
    // The lock of this test's process, running outside the sandbox.
    programme.ecrire("utilisateur/Bullaro/" + NomVerrouProgramme() + ".lock",
                     QByteArray::number(QCoreApplication::applicationPid()) + "\nbullaro\n" +
                         QSysInfo::machineHostName().toUtf8() + "\n" + QSysInfo::machineUniqueId() +
                         "\n" + QSysInfo::bootUniqueId() + "\n" + EspaceDe(::getpid()) + "\n");
    const QByteArray avant = LireFichier(fichier);
    const struct {
        const char* langue;
        const char* quoi;
    } bac[] = {{"langues/English.lng",
                "but in another process namespace (a sandbox, a container, or outside the one "
                "this copy runs in)|you can safely delete this file"},
               {"langues/Francais.lng",
                "mais dans un autre espace de processus (un bac à sable, un conteneur, ou en "
                "dehors de celui où tourne cette copie)|vous pouvez supprimer ce fichier sans "
                "risque"}};
    for (const auto& l : bac) {
        SCOPED_TRACE(l.langue);
        ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(l.langue)));
        const std::optional<QByteArray> dit = DansUnBacASable([] {
            const instance::Prise p = PrendreVerrouProgramme();
            return QByteArray::number(static_cast<int>(p)) + '\n' +
                   EchecVerrouProgramme(p).toUtf8();
        });
        ASSERT_TRUE(dit);
        const qsizetype ligne = dit->indexOf('\n');
        EXPECT_EQ(dit->left(ligne).toInt(), static_cast<int>(instance::Prise::Incertaine));
        const QString message = QString::fromUtf8(dit->mid(ligne + 1));
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(fichier))) << message.toStdString();
        for (const QString& partie : QString::fromUtf8(l.quoi).split('|'))
            EXPECT_TRUE(message.contains(partie)) << message.toStdString();
        EXPECT_EQ(LireFichier(fichier), avant);
    }
}

// A move killed at any of its steps is finished by the next start: every
// picture the collection names is in the data folder, nothing is left in
// the old one, and the user is told once. Here the data folder holds a
// collection with nothing the user made (a first try elsewhere) and a
// picture of its own under a name the move brings too.
TEST_F(DossierDonnees, UnDeplacementInterrompuAChaqueEtapeEstFiniAuDemarrageSuivant) {
    struct Arret {};
    int arrets = 0;
    for (int arret = 0;; ++arret) {
        SCOPED_TRACE(arret);
        Etat().VerrouProgramme.reset();
        QDir(installation + "/images").removeRecursively();
        QDir(donnees).removeRecursively();
        programme.ecrire("installation/images/voyage_1.jpg", "couverture");
        programme.ecrire("installation/images/voyage_2.jpg", "dos");
        programme.ecrire("installation/images/dedicace.jpg", "dédicace");
        programme.ecrire("installation/images/No Photo.jpg", "pas de photo");
        programme.ecrire("installation/defaut.lng", "0:#:Error\r\n");
        collection(i("kadro.mdb"), i("images/voyage_1.jpg"), i("images/voyage_2.jpg"),
                   i("images/dedicace.jpg"), " ");
        programme.ecrire("utilisateur/Bullaro/kadro.mdb", LireFichier(i("base vierge.kadro")));
        programme.ecrire("utilisateur/Bullaro/images/voyage_1.jpg", "une autre image");

        int pas = 0;
        InterruptionDeplacement() = [&] {
            if (pas++ == arret) throw Arret{};
        };
        bool arrete = false;
        try {
            ui::Scenario s;
            DemarrerDossierDonnees(installation);
        } catch (const Arret&) {
            arrete = true;
        }
        InterruptionDeplacement() = nullptr;
        if (!arrete) break;
        ++arrets;
        Etat().VerrouProgramme.reset();  // the killed start's lock goes with it

        ui::Scenario s;
        ASSERT_TRUE(DemarrerDossierDonnees(installation));
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_EQ(s.trace[0].style, ui::Style::Information);
        EXPECT_TRUE(s.messages()[0].contains(QDir::toNativeSeparators(installation)));
        EXPECT_FALSE(s.messages()[0].contains("introuvable")) << s.messages()[0].toStdString();
        EXPECT_FALSE(s.messages()[0].contains("ancien dossier")) << s.messages()[0].toStdString();

        EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums"), "Le grand voyage");
        const QString p1 = valeur("SELECT Photo1 FROM LAlbums").toString();
        const QString p2 = valeur("SELECT Photo2 FROM LAlbums").toString();
        const QString d1 = valeur("SELECT dedi1 FROM LAlbums").toString();
        EXPECT_EQ(p1, d("images/voyage_1-2.jpg"));
        EXPECT_EQ(LireFichier(p1), "couverture");
        EXPECT_EQ(p2, d("images/voyage_2.jpg"));
        EXPECT_EQ(LireFichier(p2), "dos");
        EXPECT_EQ(d1, d("images/dedicace.jpg"));
        EXPECT_EQ(LireFichier(d1), "dédicace");
        EXPECT_EQ(LireFichier(d("images/voyage_1.jpg")), "une autre image");
        EXPECT_EQ(LireFichier(d("defaut.lng")), "0:#:Error\r\n");
        // Nothing of the collection stays behind, no work file is left.
        auto resteVieux = contenu(installation);
        for (const QString& k : resteVieux.keys())
            if (k == "kadro.mdb" || k == "defaut.lng" || k.startsWith("images/voyage") ||
                k.startsWith("images/dedicace"))
                ADD_FAILURE() << "left in the old folder: " << k.toStdString();
        const auto dans = contenu(donnees);
        for (const QString& k : dans.keys())
            if (k.contains(".deplacement") ||
                k.count('.') > 1 && !k.startsWith("Fond") && !k.startsWith("langues"))
                ADD_FAILURE() << "work file left: " << k.toStdString();
        // Once.
        ui::Scenario s2;
        ASSERT_TRUE(DemarrerDossierDonnees(installation));
        EXPECT_TRUE(s2.messages().isEmpty());
    }
    EXPECT_GE(arrets, 8);
}

// A data folder holding a collection of its own keeps it; the user is told
// once where the other one lies.
TEST_F(DossierDonnees, UneAutreCollectionResteEnPlaceEtEstSignaleeUneFois) {
    collection(i("kadro.mdb"), " ", " ", " ", " ");
    ASSERT_EQ(PreparerDossierDonnees(QString()).etat, PreparationDonnees::Prete);
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Aventure')");
    const QByteArray vieille = LireFichier(i("kadro.mdb"));
    const QByteArray sienne = LireFichier(d("kadro.mdb"));
    ui::Scenario s;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.trace[0].style, ui::Style::Information);
    EXPECT_TRUE(s.messages()[0].contains(QDir::toNativeSeparators(i("kadro.mdb"))));
    EXPECT_TRUE(s.messages()[0].contains("« Restauration »")) << s.messages()[0].toStdString();
    EXPECT_EQ(LireFichier(i("kadro.mdb")), vieille);
    EXPECT_EQ(LireFichier(d("kadro.mdb")), sienne);
    ui::Scenario s2;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    EXPECT_TRUE(s2.messages().isEmpty());
    EXPECT_EQ(LireFichier(i("kadro.mdb")), vieille);
}

// "Moved" is said plainly only when every picture the collection names is
// found and none lies in the old folder.
TEST_F(DossierDonnees, LeMessageNommeLesImagesIntrouvablesOuResteesDansLAncienDossier) {
    programme.ecrire("installation/images/voyage_1.jpg", "couverture");
    programme.ecrire("installation/autres/dos.jpg", "dos");
    collection(i("kadro.mdb"), i("images/voyage_1.jpg"), i("autres/dos.jpg"),
               i("images/disparue.jpg"), " ");
    ui::Scenario s;
    ASSERT_TRUE(DemarrerDossierDonnees(installation));
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].contains(
        "1 image(s) qu'elle nomme se trouvent encore dans l'ancien dossier : ne le supprimez pas. "
        "Par exemple :\n" +
        QDir::toNativeSeparators(i("autres/dos.jpg"))))
        << s.messages()[0].toStdString();
    EXPECT_TRUE(
        s.messages()[0].contains("1 image(s) qu'elle nomme sont introuvables. Par "
                                 "exemple :\n" +
                                 QDir::toNativeSeparators(i("images/disparue.jpg"))));
    EXPECT_EQ(valeur("SELECT Photo1 FROM LAlbums"), d("images/voyage_1.jpg"));
    EXPECT_EQ(LireFichier(i("autres/dos.jpg")), "dos");
}

TEST(DossierInstallation, BesideTheExecutableOrInTheInstalledDataFolder) {
    QTemporaryDir t;
    const QDir r(t.path());
    auto fichier = [&](const QString& nom) {
        r.mkpath(QFileInfo(r.filePath(nom)).path());
        QFile f(r.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    fichier("build/bullaro/base vierge.kadro");
    fichier("prefixe/bin/bullaro");
    fichier("prefixe/share/bullaro/base vierge.kadro");
    fichier("nulle-part/bullaro");
    EXPECT_EQ(TrouverDossierInstallation(r.filePath("build/bullaro")), r.filePath("build/bullaro"));
    EXPECT_EQ(TrouverDossierInstallation(r.filePath("prefixe/bin")),
              r.filePath("prefixe/share/bullaro"));
    EXPECT_EQ(TrouverDossierInstallation(r.filePath("nulle-part")), r.filePath("nulle-part"));
}

}  // namespace
