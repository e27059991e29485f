// The restore's data step: only a sound collection database replaces the
// collection, checked on a work copy, with the former collection kept until
// the new one opens; never over itself.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "core/base.h"
#include "core/creationalbum.h"
#include "core/donnees.h"
#include "core/essais.h"
#include "core/etat.h"
#include "core/restauration.h"
#include "core/sauvegarde.h"
#include "core/structure.h"
#include "core/tables.h"
#include "platform/essais.h"
#include "stockage/essais.h"
#include "stockage/fichiers.h"
#include "stockage/reglages.h"
#include "support/base_ancienne.h"
#include "support/disque.h"
#include "support/lectureseule.h"
#include "support/programme.h"

namespace {

class RestaurationTest : public TestProgramme {
  protected:
    void SetUp() override {
        sql("INSERT INTO Album (Num) VALUES (1)");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'En place')");
        avant = LireFichier(CheminBase());
        contenuAvant = ContenuBase(CheminBase());
    }
    void TearDown() override { PanneRestauration() = nullptr; }
    QString titres() {
        dao::Database db = base();
        dao::Recordset r = db.openRecordset("SELECT TAlbum FROM LAlbums ORDER BY NAlbum");
        QStringList t;
        for (; !r.eof(); r.moveNext()) t << r.texte(0);
        return t.join(',');
    }
    // A copy of the blank database with the given album titles.
    QString copie(const QString& nom, const QStringList& titres) {
        const QString c = programme.chemin(nom);
        EXPECT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), c));
        QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner);
        dao::Database db = dao::Database::open(c);
        dao::Transaction unite(db);
        for (int i = 0; i < titres.size(); ++i) {
            db.execute("INSERT INTO Album (Num) VALUES (?)", {i + 1});
            db.execute("INSERT INTO LAlbums (NAlbum, TAlbum, Histoire) VALUES (?, ?, ?)",
                       {i + 1, titres[i], QString(300, QChar('a' + i % 26))});
        }
        unite.commit();
        return c;
    }
    // The files of the data folder but the test's settings.
    QStringList fichiers() const {
        QStringList f =
            QDir(programme.chemin()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        f.removeAll("reglages.ini");
        return f;
    }
    // The collection holds exactly what it held and nothing is left behind.
    void intacte(QStringList autres) {
        EXPECT_EQ(ContenuBase(CheminBase()), contenuAvant);
        autres << "kadro.mdb";
        autres.sort();
        EXPECT_EQ(fichiers(), autres);
    }

    QByteArray avant;
    QString contenuAvant;
};

TEST_F(RestaurationTest, UneCopieValideRemplaceLaCollection) {
    const QString c = copie("sauvegarde.mdb", {"Premier", "Second"});
    const QByteArray choisi = LireFichier(c);
    const ResultatRestauration r = RestaurerBase(c);
    EXPECT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(titres(), "Premier,Second");
    EXPECT_EQ(LireFichier(c), choisi);  // the chosen file itself is only read
    // The collection works on: new rows go in.
    sql("INSERT INTO Album (Num) VALUES (3)");
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 3);
    // No work file or safety copy left behind.
    EXPECT_EQ(fichiers(), (QStringList{"kadro.mdb", "sauvegarde.mdb"}));
}

// The restored collection is read and written by whom the former one was
// (its permissions), not only by the user its work file was made for.
TEST_F(RestaurationTest, LaCollectionRestaureeGardeLesDroitsDeLAncienne) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    for (const mode_t droits : {0644, 0640, 0664}) {
        SCOPED_TRACE(droits);
        ASSERT_EQ(::chmod(QFile::encodeName(CheminBase()).constData(), droits), 0);
        ASSERT_EQ(RestaurerBase(c).etat, ResultatRestauration::Restauree);
        struct stat e {};
        ASSERT_EQ(::stat(QFile::encodeName(CheminBase()).constData(), &e), 0);
        EXPECT_EQ(e.st_mode & 07777, droits);
    }
}

// The chosen file may be one the record notes as a work file (a copy a
// killed run left, which the user picked): the restore's clean-up leaves
// it, reads it, and forgets its line.
TEST_F(RestaurationTest, LeFichierChoisiNoteCommeTravailEstLuEtGarde) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    QString erreur;
    const QString travail =
        ReserverFichierTravail(RegistreTravaux(), CheminBase(), TravailSauvegarde, &erreur);
    ASSERT_FALSE(travail.isEmpty()) << erreur.toStdString();
    ASSERT_EQ(CopierDansTravail(c, travail), "");
    const QByteArray choisi = LireFichier(travail);
    const ResultatRestauration r = RestaurerBase(travail);
    EXPECT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(titres(), "Premier");
    EXPECT_EQ(LireFichier(travail), choisi);
    EXPECT_TRUE(FichiersTravailNotes(RegistreTravaux()).isEmpty());
}

TEST_F(RestaurationTest, LaBaseViergeDonneUneCollectionVide) {
    const ResultatRestauration r = RestaurerBase(DossierProgrammeTest::livre("base vierge.kadro"));
    EXPECT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 0);
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM LAlbums").toInt(), 0);
    EXPECT_TRUE(base().tableExists("SerieAlbums"));
}

TEST_F(RestaurationTest, UneCopieAncienneEstMiseAJourSansToucherAuFichierChoisi) {
    const QString c = copie("ancienne.mdb", {"Vieux"});
    {
        dao::Database db = dao::Database::open(c);
        db.execute("ALTER TABLE Album DROP COLUMN Coffret");
        db.execute("DROP INDEX idx_SerieAlbums_NumeroAlbum2");
        db.execute("ALTER TABLE SerieAlbums DROP COLUMN NumeroAlbum2");
    }
    const QByteArray choisi = LireFichier(c);
    const ResultatRestauration r = RestaurerBase(c);
    ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(titres(), "Vieux");
    dao::Database db = base();
    EXPECT_TRUE(db.columnExists("Album", "Coffret"));
    EXPECT_TRUE(db.columnExists("SerieAlbums", "NumeroAlbum2"));
    EXPECT_EQ(LireFichier(c), choisi);
}

// A copy whose name keys another program wrote wrong (or left empty) is
// restored with every key right: its names are found, in order, and album
// creation makes no duplicate.
TEST_F(RestaurationTest, LesClesDesNomsDUneCopieSontToutesRefaites) {
    const QString c = copie("cles.mdb", {"Zèbre", "Âne"});
    ASSERT_EQ(ExecuterCommeSqlite(c,
                                  "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES "
                                  "(1, 'Astérix', 'zzz' || char(9) || 'Astérix'), "
                                  "(2, 'Blake', ''), (3, 'Lucky Luke', NULL);"
                                  "UPDATE LAlbums SET TAlbumTri = 'a' || char(9) || TAlbum;"),
              "");
    ASSERT_EQ(RestaurerBase(c).etat, ResultatRestauration::Restauree);
    for (const char* table : {"Serie", "LAlbums"}) {
        const QString col = QString(table) == "Serie" ? "Nom" : "TAlbum";
        dao::Database db = base();
        dao::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT %1, %1Tri FROM %2").arg(col, table));
        for (; !rs.eof(); rs.moveNext()) EXPECT_EQ(rs.texte(1), dao::CleNom(rs.texte(0)));
    }
    CreerAlbum("Un", "1", "ASTÉRIX", "", "", 0, 0, 0, "", "", "", "", " ", " ", " ", " ");
    CreerAlbum("Deux", "1", "blake", "", "", 0, 0, 0, "", "", "", "", " ", " ", " ", " ");
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie").toInt(), 3);
}

TEST_F(RestaurationTest, UnFichierQuiNePeutServirEstRefuseEtLaCollectionResteIdentique) {
    // A real collection with four pages in the middle zeroed.
    {
        QStringList t;
        for (int i = 0; i < 600; ++i) t << QStringLiteral("Album %1").arg(i);
        const QString c = copie("abimee.mdb", t);
        QByteArray octets = LireFichier(c);
        const int page = 4096;
        ASSERT_GT(octets.size(), 40 * page);
        for (int p = 20; p < 24; ++p) octets.replace(p * page, page, QByteArray(page, '\0'));
        programme.ecrire("abimee.mdb", octets);
    }
    {
        programme.ecrire("deux-tables.mdb", "");
        dao::Database db = dao::Database::open(programme.chemin("deux-tables.mdb"));
        db.execute("CREATE TABLE Album (Num INTEGER)");
        db.execute("CREATE TABLE LAlbums (NAlbum INTEGER, TAlbum TEXT)");
    }
    // Lacks a column the upgrade does not add.
    copie("sans-colonne.mdb", {"Un"});
    dao::Database::open(programme.chemin("sans-colonne.mdb"))
        .execute("ALTER TABLE LAlbums DROP COLUMN dedi2");
    // Rows the program's form cannot take: two albums of one number, in an
    // Album table another program made without its key.
    copie("doublons.mdb", {"Un"});
    ASSERT_EQ(ExecuterCommeSqlite(programme.chemin("doublons.mdb"),
                                  "ALTER TABLE Album RENAME TO Vieux; CREATE TABLE Album AS "
                                  "SELECT * FROM Vieux; DROP TABLE Vieux; INSERT INTO Album "
                                  "(Num) VALUES (1)"),
              "");
    programme.ecrire("texte.mdb", "Ceci n'est pas une base de données.\r\n");
    programme.ecrire("vide.mdb", "");

    struct Cas {
        const char* fichier;
        const char* raison;  // found in the reason given
    };
    const Cas cas[] = {
        {"abimee.mdb", "endommagé"},           {"deux-tables.mdb", "Serie"},
        {"sans-colonne.mdb", "LAlbums.dedi2"}, {"doublons.mdb", "table Album"},
        {"texte.mdb", "pas une collection"},   {"vide.mdb", "Album"},
        {"absent.mdb", "introuvable"},
    };
    QStringList presents;
    for (const Cas& k : cas) presents << k.fichier;
    presents.removeAll("absent.mdb");
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.fichier);
        const QString c = programme.chemin(k.fichier);
        const QByteArray choisi = LireFichier(c);
        const ResultatRestauration r = RestaurerBase(c);
        EXPECT_EQ(r.etat, ResultatRestauration::PasUneBase);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(k.raison))) << r.detail.toStdString();
        // Plain words, then the reason; no work file named.
        EXPECT_EQ(r.detail.count('\n'), k.raison == std::string("introuvable") ? 0 : 1)
            << r.detail.toStdString();
        EXPECT_FALSE(r.detail.contains("kadro.mdb.")) << r.detail.toStdString();
        EXPECT_EQ(LireFichier(c), choisi);
        intacte(presents);
        EXPECT_EQ(titres(), "En place");
    }
}

TEST_F(RestaurationTest, LaCollectionElleMemeEstSignaleeSousToutesSesFormes) {
    ASSERT_TRUE(QFile::link(CheminBase(), programme.chemin("lien.mdb")));
    ASSERT_EQ(::link(QFile::encodeName(CheminBase()).constData(),
                     QFile::encodeName(programme.chemin("second-nom.mdb")).constData()),
              0);
    avant = LireFichier(CheminBase());
    for (const QString& chemin :
         {CheminBase(), programme.chemin("./kadro.mdb"), programme.chemin("lien.mdb"),
          programme.chemin("second-nom.mdb")}) {
        SCOPED_TRACE(chemin.toStdString());
        const ResultatRestauration r = RestaurerBase(chemin);
        EXPECT_EQ(r.etat, ResultatRestauration::MemeFichier);
        EXPECT_TRUE(r.detail.contains("collection elle-même")) << r.detail.toStdString();
        intacte({"lien.mdb", "second-nom.mdb"});
    }
}

TEST_F(RestaurationTest, UnEchecAChaqueEtapeLaisseLaCollectionCommeElleEtait) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    for (EtapeRestauration etape :
         {EtapeRestauration::CopieTravail, EtapeRestauration::Verification,
          EtapeRestauration::CopieSecurite, EtapeRestauration::Remplacement,
          EtapeRestauration::Ouverture}) {
        SCOPED_TRACE(static_cast<int>(etape));
        PanneRestauration() = [etape](EtapeRestauration e) {
            return e == etape ? QStringLiteral("panne voulue") : QString();
        };
        const ResultatRestauration r = RestaurerBase(c);
        EXPECT_NE(r.etat, ResultatRestauration::Restauree);
        EXPECT_TRUE(r.detail.contains("panne voulue"));
        intacte({"sauvegarde.mdb"});
        EXPECT_EQ(titres(), "En place");
    }
    // The collection's place taken by a folder: the copy cannot go there.
    PanneRestauration() = nullptr;
    ASSERT_TRUE(QFile::remove(CheminBase()));
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("kadro.mdb"));
    const ResultatRestauration r = RestaurerBase(c);
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(fichiers(), (QStringList{"kadro.mdb", "sauvegarde.mdb"}));
}

// Copies as another program leaves them, and what a restore makes of them:
// the chosen files are only read, whatever their names, and the collection
// is what SQLite reads in them.
TEST_F(RestaurationTest, LaCopieEstLueParSQLiteSansQueLeFichierChoisiChange) {
    struct Cas {
        const char* nom;
        std::function<QString()> preparer;  // the chosen file
        const char* titres;                 // what the collection holds after
    };
    const Cas cas[] = {
        {"write-ahead log holding committed albums",
         [&] {
             const QString c = copie("wal.mdb", {"Premier"});
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(c).constData(), &db);
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             EXPECT_EQ(AutreProgramme(db,
                                      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                      "INSERT INTO Album (Num) VALUES (2);"
                                      "INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (2, 'Second')"),
                       "");
             sqlite3_close(db);
             EXPECT_TRUE(QFileInfo(c + "-wal").size() > 0);
             return c;
         },
         "Premier,Second"},
        {"a write killed half-way, its journal beside it",
         [&] {
             QStringList t;
             for (int i = 0; i < 300; ++i) t << QStringLiteral("Album %1").arg(i);
             const QString c = copie("interrompue.mdb", t);
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(c).constData(), &db);
             // Pages written to the file before the commit, as a kill
             // would leave them.
             EXPECT_EQ(AutreProgramme(db,
                                      "PRAGMA cache_size=2; BEGIN;"
                                      "UPDATE LAlbums SET TAlbum = 'perdu', Histoire = "
                                      "Histoire || Histoire"),
                       "");
             for (const char* suffixe : {"", "-journal"})
                 EXPECT_TRUE(QFile::copy(c + suffixe, programme.chemin("tuee.mdb") + suffixe));
             AutreProgramme(db, "ROLLBACK");
             sqlite3_close(db);
             EXPECT_TRUE(QFileInfo(programme.chemin("tuee.mdb-journal")).size() > 0);
             return programme.chemin("tuee.mdb");
         },
         "Album 0"},
        {"named as the restore's own work file",
         [&] { return copie("kadro.mdb.restauration", {"Travail"}); }, "Travail"},
        {"named as the restore's safety copy",
         [&] { return copie("kadro.mdb.avant-restauration", {"Sûreté"}); }, "Sûreté"},
        // The work files a killed restore left go at the next one, but never
        // the file chosen.
        {"named as a work file a killed restore leaves",
         [&] { return copie("kadro.mdb.restauration-AbCdEf", {"Tuée"}); }, "Tuée"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString c = k.preparer();
        QMap<QString, QByteArray> choisis;
        for (const char* suffixe : {"", "-journal", "-wal"})
            if (QFileInfo::exists(c + suffixe)) choisis.insert(suffixe, LireFichier(c + suffixe));
        const ResultatRestauration r = RestaurerBase(c);
        EXPECT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
        EXPECT_TRUE(titres().startsWith(k.titres)) << titres().toStdString();
        for (auto it = choisis.begin(); it != choisis.end(); ++it)
            EXPECT_EQ(LireFichier(c + it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
        // No work file left behind.
        for (const QString& f : fichiers())
            EXPECT_TRUE(!f.startsWith("kadro.mdb") || f == "kadro.mdb" ||
                        f == "kadro.mdb.restauration" || f == "kadro.mdb.avant-restauration" ||
                        f == "kadro.mdb.restauration-AbCdEf")
                << f.toStdString();
    }
}

// Bytes past the database's last page (a copy padded with zeros) are not
// brought into the collection.
TEST_F(RestaurationTest, CeQuiSuitLaDernierePageNEntrePasDansLaCollection) {
    const QString c = copie("remplie.mdb", {"Premier"});
    const qint64 taille = QFileInfo(c).size();
    {
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::Append));
        const QByteArray zeros(1 << 20, '\0');
        for (int i = 0; i < 20; ++i) f.write(zeros);
    }
    const ResultatRestauration r = RestaurerBase(c);
    ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(titres(), "Premier");
    EXPECT_LT(QFileInfo(CheminBase()).size(), taille + 64 * 1024);
}

// The triggers of a file, each as its name and its statement with blanks
// made single.
QStringList declencheurs(const QString& chemin) {
    dao::Database db = dao::Database::open(chemin, dao::Database::Mode::Lecture);
    QStringList d;
    db.parcourir("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name", {},
                 [&](const dao::Ligne& l) { d << l.texte(0) + ": " + l.texte(1).simplified(); });
    return d;
}

// Only the program's own code runs when the restored collection is written:
// triggers of the copy, working or failing, under names of their own or the
// program's, do not come with it; the file gets the program's triggers and
// form number, whatever the copy held.
TEST_F(RestaurationTest, SeulLeCodeDuProgrammeTourneQuandLaCollectionRestaureeEstEcrite) {
    const char* cas[] = {
        "CREATE TRIGGER ailleurs AFTER INSERT ON Album BEGIN DELETE FROM Serie; END",
        "DROP TRIGGER Album_NAlbum_ajout; CREATE TRIGGER Album_NAlbum_ajout AFTER INSERT ON "
        "Album BEGIN DELETE FROM Serie; INSERT INTO CleTriARevoir (NAlbum) VALUES (NEW.Num); END",
        "CREATE TRIGGER ailleurs AFTER INSERT ON Album BEGIN SELECT fonction_absente(NEW.Num); END",
        "CREATE TRIGGER ailleurs AFTER UPDATE OF Nom ON Pays BEGIN SELECT fonction_absente(1); "
        "END",
        "CREATE TRIGGER ailleurs BEFORE DELETE ON Pret BEGIN SELECT fonction_absente(1); END",
        "PRAGMA user_version = 7",
        "DROP TRIGGER Album_NAlbum_ajout; DROP TRIGGER SerieAlbums_NAlbum_modifie",
    };
    const QStringList vierge = declencheurs(DossierProgrammeTest::livre("base vierge.kadro"));
    ASSERT_EQ(vierge.size(), 3);
    for (const char* etranger : cas) {
        SCOPED_TRACE(etranger);
        const QString c = copie("declencheur.mdb", {"Ailleurs"});
        ASSERT_EQ(ExecuterCommeSqlite(c, "INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blake')"),
                  "");
        ASSERT_EQ(ExecuterCommeSqlite(c, QString::fromUtf8(etranger)), "");
        const QByteArray choisi = LireFichier(c);
        const ResultatRestauration r = RestaurerBase(c);
        ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
        EXPECT_EQ(declencheurs(CheminBase()), vierge);
        EXPECT_EQ(valeur("PRAGMA user_version").toInt(), 2);
        // Writes do what the program asks, and nothing else.
        CreerAlbum("Nouveau", "2", "Mortimer", " ", "Éditeur", 0, 0, 0, "Aventure", "Jacobs", "",
                   "", " ", " ", " ", " ");
        sql("UPDATE Pays SET Nom = Nom");
        sql("DELETE FROM Pret");
        EXPECT_EQ(valeur("SELECT group_concat(Nom, ',') FROM (SELECT Nom FROM Serie ORDER BY "
                         "NSerie)")
                      .toString(),
                  "Blake,Mortimer");
        EXPECT_EQ(titres(), "Ailleurs,Nouveau");
        EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
        EXPECT_EQ(LireFichier(c), choisi);
        QFile::remove(c);
    }
}

// The form of a file: its tables, indexes, views and triggers as SQLite
// states them, in name order.
QStringList forme(const QString& chemin) {
    dao::Database db = dao::Database::open(chemin, dao::Database::Mode::Lecture);
    QStringList f;
    db.parcourir("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", {},
                 [&](const dao::Ligne& l) {
                     f << l.texte(0) + " " + l.texte(1) + " " + l.texte(2) + ": " + l.texte(3);
                 });
    return f;
}

// What another program added to a copy, rules that would refuse the
// program's writes included, does not come with it: the restored collection
// has exactly the blank database's form, the rows of the program's tables
// kept, and what the program has no place for is said as left out (the
// chosen copy keeps it). A creation with a title the collection has, and an
// edit, then work.
TEST_F(RestaurationTest, UneCopieRestaureeALaFormeDeLaBaseVierge) {
    const struct {
        const char* nom;
        const char* sql;     // run on the copy by another program
        const char* laisse;  // what is said left out, "" for nothing
    } cas[] = {
        {"an index refusing a title twice", "CREATE UNIQUE INDEX u_titre ON LAlbums (TAlbum)", ""},
        {"a view, and a trigger refusing every new album",
         "CREATE VIEW titres AS SELECT TAlbum FROM LAlbums; CREATE TRIGGER refus BEFORE INSERT "
         "ON LAlbums BEGIN SELECT RAISE(ABORT, 'non'); END",
         ""},
        {"rules and a column of its own in a program's table",
         "DROP TABLE Genre; CREATE TABLE Genre (NGenre INTEGER PRIMARY KEY, Nom TEXT UNIQUE NOT "
         "NULL CHECK (length(Nom) > 3), NomTri TEXT, Teinte TEXT); INSERT INTO Genre VALUES (1, "
         "'Western', NULL, 'ocre'), (2, 'Polar', NULL, 'gris')",
         "Genre.Teinte"},
        {"a table of its own",
         "CREATE TABLE Notes (NAlbum INTEGER UNIQUE, Note TEXT); INSERT INTO Notes VALUES (1, "
         "'bien'); CREATE INDEX i_notes ON Notes (Note)",
         "Notes"},
        // Virtual tables: named, not the tables SQLite keeps for them.
        {"a full-text index of its own",
         "CREATE VIRTUAL TABLE Recherche USING fts5(titre); INSERT INTO Recherche VALUES "
         "('Ailleurs')",
         "Recherche"},
        {"an R-tree of its own",
         "CREATE VIRTUAL TABLE Zones USING rtree(id, x0, x1); INSERT INTO Zones VALUES (1, 0, 1)",
         "Zones"},
    };
    const QStringList vierge = forme(DossierProgrammeTest::livre("base vierge.kadro"));
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString c = copie("autre.mdb", {"Ailleurs"});
        ASSERT_EQ(ExecuterCommeSqlite(c,
                                      "INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Western'), "
                                      "(2, 'Polar')"),
                  "");
        ASSERT_EQ(ExecuterCommeSqlite(c, QString::fromUtf8(k.sql)), "");
        const QByteArray choisi = LireFichier(c);
        const ResultatRestauration r = RestaurerBase(c);
        ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
        EXPECT_EQ(forme(CheminBase()), vierge);
        if (*k.laisse)
            EXPECT_TRUE(r.detail.endsWith(": " + QString::fromUtf8(k.laisse) + "."))
                << r.detail.toStdString();
        else
            EXPECT_EQ(r.detail, "");
        EXPECT_EQ(valeur("SELECT group_concat(Nom) FROM Genre").toString(), "Western,Polar");
        // A title the collection has, a genre renamed as another's, a short
        // name: all taken.
        ui::Scenario s;
        CreerAlbum("Ailleurs", "2", "", " ", "", 0, 0, 0, "Polar", "", "", "", " ", " ", " ", " ");
        EXPECT_TRUE(Essayer([] { ModifierEntree("Genre", 1, 1, "NGenre", "BD"); }));
        EXPECT_TRUE(Essayer([] { ModifierEntree("Genre", 2, 1, "NGenre", "BD"); }));
        EXPECT_TRUE(s.messages().isEmpty()) << s.messages().join('|').toStdString();
        EXPECT_EQ(titres(), "Ailleurs,Ailleurs");
        EXPECT_EQ(valeur("SELECT group_concat(Nom) FROM Genre").toString(), "BD,BD");
        EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
        EXPECT_EQ(LireFichier(c), choisi);
        QFile::remove(c);
    }
    // A program's table of as many columns as the engine allows: its own
    // columns come, the others are said left out.
    const QString c = copie("pleine.mdb", {"Pleine"});
    {
        dao::Database db = dao::Database::open(c);
        QStringList colonnes = StructureCollection().front().colonnes;
        for (qsizetype k = colonnes.size(); k < 2000; ++k) colonnes << QStringLiteral("x%1").arg(k);
        db.execute("DROP TABLE Album");
        db.execute("CREATE TABLE Album (" + colonnes.join(", ") + ")");
        db.execute(
            "INSERT INTO Album (Num, NAlbum, Broche, Integrale, SerieLim, EDitOrig, "
            "HSerie) VALUES (1, '7', 0, 0, 0, 0, 0)");
    }
    const ResultatRestauration r = RestaurerBase(c);
    ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(forme(CheminBase()), vierge);
    EXPECT_TRUE(r.detail.contains("Album.x1999")) << r.detail.toStdString();
    EXPECT_EQ(valeur("SELECT NAlbum FROM Album").toString(), "7");
}

// A copy whose rows cannot be read is refused: the name keys of its
// borrowers are computed by a function the program does not have.
TEST_F(RestaurationTest, UneCopieOuLeProgrammeNePourraitRienEcrireEstRefusee) {
    const QString c = copie("colonne.mdb", {"Ailleurs"});
    ASSERT_EQ(ExecuterCommeSqlite(c,
                                  "INSERT INTO Pret (NPret, Nom) VALUES (1, 'Anne');"
                                  "DROP INDEX idx_Pret_NomTri; ALTER TABLE Pret DROP COLUMN "
                                  "NomTri; ALTER TABLE Pret ADD COLUMN NomTri AS "
                                  "(fonction_absente(Nom))"),
              "");
    ASSERT_EQ(ControleIntegrite(c), QStringList{"ok"});
    const QByteArray choisi = LireFichier(c);
    const ResultatRestauration r = RestaurerBase(c);
    EXPECT_EQ(r.etat, ResultatRestauration::PasUneBase);
    EXPECT_TRUE(r.technique.contains("fonction_absente")) << r.detail.toStdString() << "\n"
                                                          << r.technique.toStdString();
    EXPECT_EQ(LireFichier(c), choisi);
    intacte({"colonne.mdb"});
}

// A backup of the previous release, whose name indexes that release built
// in its own order for names, is restored: its indexes are rebuilt before
// the check, which would otherwise find them out of order.
TEST_F(RestaurationTest, UneSauvegardeDeLaVersionPrecedenteEstRestauree) {
    const QString c = programme.chemin("precedente.mdb");
    EcrireBaseSansCles(c,
                       "INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Zèbre'), (2, 'Étoile'), "
                       "(3, 'abc'), (4, 'Écume'), (5, 'eau');"
                       "INSERT INTO Album (Num, NAlbum, NumSerie) VALUES (1, '1', 2);"
                       "INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'Été');");
    ASSERT_NE(ControleIntegrite(c), QStringList{"ok"});
    const ResultatRestauration r = RestaurerBase(c);
    ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(titres(), "Été");
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie").toInt(), 5);
    EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
}

// Runs `sql` on a file as another program that has a rule for names and
// a function of its own, both named "inconnue", which Bullaro lacks: the
// rule orders names backwards, the function gives its value back.
QString AvecInconnue(const QString& chemin, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(chemin).constData(), &db);
    sqlite3_create_collation(db, "inconnue", SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* a, int n2, const void* b) {
                                 const int r = std::memcmp(a, b, std::min(n1, n2));
                                 return -(r != 0 ? r : n1 - n2);
                             });
    sqlite3_create_function(
        db, "inconnue", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** v) { sqlite3_result_value(c, v[0]); }, nullptr,
        nullptr);
    const QString erreur = AutreProgramme(db, sql);
    sqlite3_close(db);
    return erreur;
}

// What another program declared with a rule for names or a function that
// the program lacks (its indexes, views, triggers and rules on values) cannot
// even be prepared here: the copy gives its rows all the same, those objects
// left out as every other program's are.
TEST_F(RestaurationTest, UneCopieAuxObjetsEtrangersIllisiblesDonneSesLignes) {
    const struct {
        const char* nom;
        const char* sql;     // run on the copy by the other program
        const char* laisse;  // what is said left out, "" for nothing
        const char* echoue;  // what SQLite alone can no longer do on the copy
    } cas[] = {
        {"an index on its rule for names",
         "CREATE INDEX i_titre ON LAlbums (TAlbum COLLATE inconnue)", "", "PRAGMA integrity_check"},
        {"an index on its function", "CREATE INDEX i_titre ON LAlbums (inconnue(TAlbum))", "",
         "PRAGMA integrity_check"},
        {"a view and a trigger calling its function",
         "CREATE VIEW titres AS SELECT inconnue(TAlbum) FROM LAlbums ORDER BY TAlbum COLLATE "
         "inconnue; CREATE TRIGGER t AFTER INSERT ON Genre BEGIN SELECT inconnue(NEW.Nom); END",
         "", "SELECT * FROM titres"},
        {"a rule on values calling its function, in a program's table",
         "DROP TABLE Genre; CREATE TABLE Genre (NGenre INTEGER PRIMARY KEY, Nom TEXT CHECK "
         "(inconnue(Nom) IS NOT NULL), NomTri TEXT); INSERT INTO Genre (NGenre, Nom) VALUES (1, "
         "'Western'), (2, 'Polar')",
         "", "PRAGMA integrity_check"},
        {"a table of its own keyed on its rule for names",
         "CREATE TABLE Notes (Note TEXT COLLATE inconnue UNIQUE); INSERT INTO Notes VALUES ('a'), "
         "('b'), ('c')",
         "Notes", "PRAGMA integrity_check"},
        // As the program that has the module writes it.
        {"a virtual table of its module",
         "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('table', 'Cartes', "
         "'Cartes', 0, 'CREATE VIRTUAL TABLE Cartes USING inconnue(lieu)'); PRAGMA "
         "writable_schema = OFF",
         "Cartes", "SELECT * FROM Cartes"},
    };
    const QStringList vierge = forme(DossierProgrammeTest::livre("base vierge.kadro"));
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString c = copie("autre.mdb", {"Ailleurs", "Zèbre", "abc"});
        ASSERT_EQ(ExecuterCommeSqlite(c,
                                      "INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Western'), "
                                      "(2, 'Polar')"),
                  "");
        ASSERT_EQ(AvecInconnue(c, k.sql), "");
        ASSERT_NE(ExecuterCommeSqlite(c, k.echoue), "");
        const QByteArray choisi = LireFichier(c);
        const ResultatRestauration r = RestaurerBase(c);
        ASSERT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
        if (*k.laisse)
            EXPECT_TRUE(r.detail.endsWith(": " + QString::fromUtf8(k.laisse) + "."))
                << r.detail.toStdString();
        else
            EXPECT_EQ(r.detail, "");
        EXPECT_EQ(titres(), "Ailleurs,Zèbre,abc");
        EXPECT_EQ(valeur("SELECT group_concat(Nom) FROM Genre").toString(), "Western,Polar");
        EXPECT_EQ(forme(CheminBase()), vierge);
        EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
        EXPECT_EQ(LireFichier(c), choisi);
        QFile::remove(c);
    }
}

// The restore's own work copy gone, or something else in its place, when
// it is read again: the data folder's failure, said as such, never the
// chosen copy's.
TEST_F(RestaurationTest, UneCopieDeTravailPerdueEstUnEchecDuDossier) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    const struct {
        const char* cas;
        std::function<void(const QString&)> faire;  // to the work copy
    } cas[] = {
        {"removed", [](const QString& t) { QFile::remove(t); }},
        {"a folder in its place",
         [](const QString& t) {
             QFile::remove(t);
             QDir().mkdir(t);
         }},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        QString travail;
        PanneRestauration() = [&](EtapeRestauration e) {
            if (e == EtapeRestauration::Verification) {
                const QStringList notes =
                    FichiersTravailNotes(RegistreTravaux()).filter(".restauration-");
                EXPECT_EQ(notes.size(), 1);
                if (!notes.isEmpty()) k.faire(travail = notes[0]);
            }
            return QString();
        };
        const ResultatRestauration r = RestaurerBase(c);
        PanneRestauration() = nullptr;
        EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
        EXPECT_TRUE(r.detail.contains("dossier de données")) << r.detail.toStdString();
        EXPECT_TRUE(r.detail.contains("La collection n'a pas changé")) << r.detail.toStdString();
        EXPECT_FALSE(r.detail.contains("pas une collection")) << r.detail.toStdString();
        EXPECT_FALSE(r.detail.contains(c)) << r.detail.toStdString();
        QDir().rmdir(travail);
        intacte({"sauvegarde.mdb"});
        EXPECT_EQ(titres(), "En place");
        EXPECT_TRUE(FichiersTravailNotes(RegistreTravaux()).isEmpty());
    }
}

// A former collection that could not be put back after a failed restore
// keeps a name of its own, told to the user with what the collection is
// now; no clean-up takes it, even once the settings are gone, and restoring
// it gives it back.
TEST_F(RestaurationTest, LaCollectionDAvantGardeeResteMemeSansReglages) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    QMap<QString, QString> gardees;  // each kept file, with what it holds
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        const QString ancienne = ContenuBase(CheminBase());
        PanneRestauration() = [](EtapeRestauration e) {
            return e == EtapeRestauration::Ouverture || e == EtapeRestauration::RemiseEnPlace
                       ? QStringLiteral("panne voulue")
                       : QString();
        };
        const ResultatRestauration r = RestaurerBase(c);
        PanneRestauration() = nullptr;
        EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
        QStringList nouvelles =
            QDir(programme.chemin()).entryList({"kadro avant restauration *.mdb"}, QDir::Files);
        for (const QString& g : gardees.keys()) nouvelles.removeAll(g);
        ASSERT_EQ(nouvelles.size(), 1);
        const QString nom = nouvelles[0];
        gardees.insert(nom, ancienne);
        // A second one the same minute is numbered.
        EXPECT_TRUE(QRegularExpression("^kadro avant restauration \\d{4}-\\d\\d-\\d\\d "
                                       "\\d\\d-\\d\\d( \\(2\\))?\\.mdb$")
                        .match(nom)
                        .hasMatch())
            << nom.toStdString();
        const QString gardee = programme.chemin(nom);
        EXPECT_TRUE(r.detail.startsWith("La collection est maintenant la copie choisie"))
            << r.detail.toStdString();
        EXPECT_TRUE(r.detail.contains(QDir::toNativeSeparators(gardee))) << r.detail.toStdString();
        EXPECT_FALSE(r.detail.contains("n'a pas changé")) << r.detail.toStdString();
        EXPECT_EQ(titres(), "Premier");
        EXPECT_EQ(ContenuBase(gardee), ancienne);
        // The former collection again for the second round.
        if (fois == 1) ASSERT_EQ(RestaurerBase(gardee).etat, ResultatRestauration::Restauree);
    }
    // The settings removed, then a start and a restore: both kept.
    QFile::remove(programme.chemin("reglages.ini"));
    reglages::utiliserFichier(programme.chemin("reglages.ini"));
    ASSERT_TRUE(DemarrerDossierDonnees(QString()));
    Etat().VerrouProgramme.reset();
    ASSERT_EQ(RestaurerBase(c).etat, ResultatRestauration::Restauree);
    for (auto it = gardees.begin(); it != gardees.end(); ++it)
        EXPECT_EQ(ContenuBase(programme.chemin(it.key())), it.value());
    ASSERT_EQ(RestaurerBase(programme.chemin(gardees.lastKey())).etat,
              ResultatRestauration::Restauree);
    EXPECT_EQ(titres(), "En place");
    EXPECT_TRUE(FichiersTravailNotes(RegistreTravaux()).isEmpty());
}

// The former collection refused by the system when it is put back (the
// collection's place taken by a folder meanwhile): the message gives the
// system's reason in the interface language.
TEST_F(RestaurationTest, LaRemiseEnPlaceRefuseeDitLaRaisonDuSysteme) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    PanneRestauration() = [this](EtapeRestauration e) {
        if (e != EtapeRestauration::Ouverture) return QString();
        QFile::remove(CheminBase());
        QDir().mkpath(CheminBase() + "/plein");
        return QStringLiteral("panne voulue");
    };
    const ResultatRestauration r = RestaurerBase(c);
    PanneRestauration() = nullptr;
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    EXPECT_TRUE(r.detail.contains("remise à sa place. Le système répond : c'est un dossier."))
        << r.detail.toStdString();
    QDir(CheminBase()).removeRecursively();
    for (const QString& g :
         QDir(programme.chemin()).entryList({"kadro avant restauration *.mdb"}, QDir::Files))
        EXPECT_TRUE(QFile::rename(programme.chemin(g), CheminBase()));
    EXPECT_EQ(titres(), "En place");
}

// The data folder turned read-only right after the swap (its disk, or for
// an ordinary account its permissions): the former collection can neither
// be put back, nor renamed, nor its safety copy forgotten in the record. It
// is where the message says, and no later start, backup or restore takes
// it once the folder can be written again; restoring it gives it back.
TEST_F(RestaurationTest, LaCollectionDAvantPromiseResteSiLeRegistreNePeutPlusEtreEcrit) {
    DossierEnLectureSeule dossier(4096);
    EXIGER_LECTURE_SEULE(dossier);
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    dao::fermerConnexionEnReserve();
    struct Retour {
        QString dossier;
        ~Retour() { Etat().DossierDonnees = dossier; }
    } retour{Etat().DossierDonnees};
    Etat().DossierDonnees = dossier.chemin();
    ASSERT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), CheminBase()));
    PanneRestauration() = [&](EtapeRestauration e) {
        if (e != EtapeRestauration::Ouverture) return QString();
        // Nothing may be open for writing on it.
        dao::fermerConnexionEnReserve();
        EXPECT_TRUE(dossier.lectureSeule(true));
        return QStringLiteral("panne voulue");
    };
    const ResultatRestauration r = RestaurerBase(c);
    PanneRestauration() = nullptr;
    ASSERT_TRUE(dossier.lectureSeule(false));
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    const QStringList gardees =
        QDir(dossier.chemin()).entryList({"kadro.mdb.avant-restauration-*"}, QDir::Files);
    ASSERT_EQ(gardees.size(), 1) << QDir(dossier.chemin()).entryList().join(' ').toStdString();
    const QString gardee = dossier.chemin(gardees[0]);
    EXPECT_TRUE(r.detail.contains(
        QStringLiteral("Le système répond : ") +
        (dossier.parDisque() ? "le disque est en lecture seule" : "permission refusée") +
        ".\nElle est gardée, intacte, dans\n" + QDir::toNativeSeparators(gardee) +
        "\nBullaro ne la supprimera jamais"))
        << r.detail.toStdString();
    EXPECT_EQ(titres(), "Premier");
    // A damaged record that notes it once more on a plain line changes
    // nothing.
    {
        QFile registre(RegistreTravaux());
        ASSERT_TRUE(registre.open(QIODevice::Append));
        registre.write(QFile::encodeName(gardee) + '\n');
    }

    const struct {
        const char* quand;
        std::function<void()> faire;
    } suites[] = {
        {"a start",
         [] {
             ASSERT_TRUE(DemarrerDossierDonnees(QString()));
             Etat().VerrouProgramme.reset();
         }},
        {"a backup",
         [this] {
             ui::Scenario s;
             s.choisirFichier(programme.chemin("copie.mdb"));
             SauvegarderBase();
             EXPECT_EQ(s.messages(), QStringList{Texte(300)});
         }},
        {"a restore", [&] { ASSERT_EQ(RestaurerBase(c).etat, ResultatRestauration::Restauree); }},
    };
    for (const auto& k : suites) {
        SCOPED_TRACE(k.quand);
        k.faire();
        dao::fermerConnexionEnReserve();
        EXPECT_EQ(ContenuBase(gardee), contenuAvant);
        EXPECT_TRUE(FichiersTravailNotes(RegistreTravaux()).isEmpty());
    }
    ASSERT_EQ(RestaurerBase(gardee).etat, ResultatRestauration::Restauree);
    EXPECT_EQ(titres(), "En place");
}

// Before the swap the restore marks its safety copy as one no clean-up
// may take; where the record cannot be written then, the collection stays
// as it was and the cause is named: the record's file, and what to do.
TEST_F(RestaurationTest, SansLaCopieDeSecuriteGardeeLaCollectionReste) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    const QString brouillon = RegistreTravaux() + ".nouveau";
    PanneRestauration() = [&](EtapeRestauration e) {
        if (e == EtapeRestauration::Remplacement) EXPECT_TRUE(QDir().mkdir(brouillon));
        return QString();
    };
    const ResultatRestauration r = RestaurerBase(c);
    PanneRestauration() = nullptr;
    ASSERT_TRUE(QDir().rmdir(brouillon));
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    EXPECT_EQ(r.detail,
              "La copie n'a pas pu être mise en place dans le dossier de données. La collection "
              "n'a pas changé.\nBullaro ne peut pas tenir à jour la liste de ses fichiers de "
              "travail :\n" +
                  brouillon +
                  "\nAutre chose qu'un fichier (un dossier, un lien...) porte ce nom : Bullaro n'y "
                  "touche pas. Déplacez-le ou renommez-le, puis recommencez.");
    OterTravauxInterrompus();
    intacte({"sauvegarde.mdb"});
    EXPECT_EQ(titres(), "En place");
    EXPECT_TRUE(FichiersTravailNotes(RegistreTravaux()).isEmpty());
}

// On a full disk the copy cannot be made: the cause is named and the
// collection stays as it was.
TEST_F(RestaurationTest, SurUnDisquePleinLaCauseEstNommeeEtLaCollectionReste) {
    PetitDisque disque(2048);
    EXIGER_PETIT_DISQUE(disque);
    QStringList t;
    for (int i = 0; i < 300; ++i) t << QStringLiteral("Album %1").arg(i);
    const QString c = copie("grande.mdb", t);
    Etat().DossierDonnees = disque.chemin();
    ASSERT_TRUE(QFile::copy(programme.chemin("kadro.mdb"), CheminBase()));
    avant = LireFichier(CheminBase());
    disque.remplir(4096);
    const ResultatRestauration r = RestaurerBase(c);
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    EXPECT_TRUE(r.detail.startsWith("Le disque du dossier de données est plein"))
        << r.detail.toStdString();
    EXPECT_EQ(LireFichier(CheminBase()), avant);
    EXPECT_EQ(QDir(disque.chemin()).entryList(QDir::Files), QStringList{"kadro.mdb"});
    // A copy with a journal beside it is first copied as it is, file by
    // file: the system's reason in the interface language, its own words
    // for the detail.
    {
        QFile journal(c + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(1 << 20, '\0'));
    }
    // Room for the record of work files, not for the copy.
    disque.vider();
    disque.remplir(256 * 1024);
    const ResultatRestauration j = RestaurerBase(c);
    EXPECT_EQ(j.etat, ResultatRestauration::EchecCopie);
    EXPECT_TRUE(j.detail.endsWith("\nLe système répond : le disque est plein."))
        << j.detail.toStdString();
    EXPECT_EQ(j.technique, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    ASSERT_TRUE(QFile::remove(c + "-journal"));
    EXPECT_EQ(LireFichier(CheminBase()), avant);
    EXPECT_EQ(QDir(disque.chemin()).entryList(QDir::Files), QStringList{"kadro.mdb"});
    disque.vider();
    EXPECT_EQ(RestaurerBase(c).etat, ResultatRestauration::Restauree);
    Etat().DossierDonnees = programme.chemin();
}

// Every table and column of the blank database, which the build made from
// the schema, is in the list the restore checks (read by the program from
// the schema compiled into it), and the list holds nothing else.
TEST(StructureCollection, DecritLaBaseVierge) {
    dao::Database db = dao::Database::open(DossierProgrammeTest::livre("base vierge.kadro"),
                                           dao::Database::Mode::Lecture);
    QStringList vierge, liste;
    dao::Recordset t = db.openRecordset(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    for (; !t.eof(); t.moveNext()) {
        dao::Recordset c = db.openRecordset("SELECT name FROM pragma_table_info(?)", {t.texte(0)});
        for (; !c.eof(); c.moveNext()) vierge << t.texte(0) + "." + c.texte(0);
    }
    for (const TableNecessaire& n : StructureCollection()) {
        for (const QString& c : n.colonnes + n.colonnesMiseAJour) liste << n.table + "." + c;
    }
    vierge.sort();
    liste.sort();
    EXPECT_EQ(liste, vierge);
    EXPECT_EQ(StructureManquante(db, true), "");
}

}  // namespace
