// The restore's data step: only a collection database replaces the
// collection, through a temporary file, never over itself.

#include <QDir>
#include <QFile>

#include "core/base.h"
#include "launcher/restauration.h"
#include "support/programme.h"

namespace {

// Each test starts from a collection whose one album is titled "En place". A refused or failed
// restore therefore shows as titres() still returning "En place".
class RestaurationTest : public TestProgramme {
  protected:
    void SetUp() override {
        sql("INSERT INTO Album (Num) VALUES (1)");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'En place')");
    }
    // Reads the titles of whichever file is now in place, ordered by album number and joined with
    // commas. After restoring a copy made with {"Premier", "Second"}, it returns "Premier,Second".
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
        // The copy is made readable and writable for its owner so the rows below can go in,
        // whatever the permissions of the shipped file.
        QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner);
        dao::Database db = dao::Database::open(c);
        for (int i = 0; i < titres.size(); ++i) {
            // Album numbers start at 1 and each title row takes its album's number, so titres[0]
            // belongs to album 1.
            db.execute("INSERT INTO Album (Num) VALUES (?)", {i + 1});
            db.execute("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (?, ?)", {i + 1, titres[i]});
        }
        return c;
    }
    QStringList fichiers() const {
        // Folders are listed too, so a temporary file or directory left behind by the restore
        // would show here.
        return QDir(programme.chemin()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

}  // namespace

TEST_F(RestaurationTest, UneCopieValideRemplaceLaCollection) {
    const QString c = copie("sauvegarde.mdb", {"Premier", "Second"});
    const ResultatRestauration r = RestaurerBase(c);
    EXPECT_EQ(r.etat, ResultatRestauration::Restauree) << r.detail.toStdString();
    EXPECT_EQ(titres(), "Premier,Second");
    // The collection works on: new rows go in.
    sql("INSERT INTO Album (Num) VALUES (3)");
    // One album inserted plus the two restored gives 3, so the file put in place takes writes.
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 3);
    // Nothing left behind but the two files.
    EXPECT_EQ(fichiers(), (QStringList{"kadro.mdb", "sauvegarde.mdb"}));
}

TEST_F(RestaurationTest, LaBaseViergeDonneUneCollectionVide) {
    const ResultatRestauration r = RestaurerBase(DossierProgrammeTest::livre("base vierge.kadro"));
    EXPECT_EQ(r.etat, ResultatRestauration::Restauree);
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 0);
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM LAlbums").toInt(), 0);
    // An empty result is still a full collection: its SerieAlbums table is there.
    EXPECT_TRUE(base().tableExists("SerieAlbums"));
}

TEST_F(RestaurationTest, UneCopieAncienneRecoitLesColonnesQueLeProgrammeLit) {
    const QString c = copie("ancienne.mdb", {"Vieux"});
    {
        dao::Database db = dao::Database::open(c);
        // Strips what an older collection lacks: Album.Coffret, then SerieAlbums.NumeroAlbum2 once
        // the index built on it is gone.
        db.execute("ALTER TABLE Album DROP COLUMN Coffret");
        db.execute("DROP INDEX idx_SerieAlbums_NumeroAlbum2");
        db.execute("ALTER TABLE SerieAlbums DROP COLUMN NumeroAlbum2");
    }
    ASSERT_EQ(RestaurerBase(c).etat, ResultatRestauration::Restauree);
    dao::Database db = base();
    EXPECT_TRUE(db.columnExists("Album", "Coffret"));
    EXPECT_TRUE(db.columnExists("SerieAlbums", "NumeroAlbum2"));
}

// There are four refusals: plain text, an empty file, a database with Album but no LAlbums, and a
// path with no file. Each gives a reason in detail and leaves "En place".
TEST_F(RestaurationTest, CeQuiNEstPasUneBaseDeCollectionEstRefuseSansRienToucher) {
    programme.ecrire("texte.mdb", "Ceci n'est pas une base de données.\r\n");
    programme.ecrire("vide.mdb", "");
    {
        programme.ecrire("autre.mdb", "");
        dao::Database db = dao::Database::open(programme.chemin("autre.mdb"));
        db.execute("CREATE TABLE Album (Num INTEGER)");  // no LAlbums
    }
    for (const QString& nom : {"texte.mdb", "vide.mdb", "autre.mdb", "absent.mdb"}) {
        SCOPED_TRACE(nom.toStdString());
        const ResultatRestauration r = RestaurerBase(programme.chemin(nom));
        EXPECT_EQ(r.etat, ResultatRestauration::PasUneBase);
        EXPECT_FALSE(r.detail.isEmpty());
        EXPECT_EQ(titres(), "En place");
    }
}

TEST_F(RestaurationTest, LaBaseElleMemeNEstJamaisCopieeSurElleMeme) {
    // A symbolic link to the collection. With the relative "./kadro.mdb", this makes three
    // spellings of one file, and each is caught as MemeFichier.
    ASSERT_TRUE(QFile::link(CheminBase(), programme.chemin("lien.mdb")));
    for (const QString& chemin :
         {CheminBase(), programme.chemin("./kadro.mdb"), programme.chemin("lien.mdb")}) {
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_EQ(RestaurerBase(chemin).etat, ResultatRestauration::MemeFichier);
        EXPECT_EQ(titres(), "En place");
    }
}

TEST_F(RestaurationTest, UneCopieQuiEchoueEstSignaleeEtNeLaissePasDeFichierTemporaire) {
    const QString c = copie("sauvegarde.mdb", {"Premier"});
    // The collection's place is taken by a folder: the copy cannot go there.
    ASSERT_TRUE(QFile::remove(CheminBase()));
    // A folder named kadro.mdb now stands where the collection was, so the copy into place fails.
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("kadro.mdb"));
    const ResultatRestauration r = RestaurerBase(c);
    EXPECT_EQ(r.etat, ResultatRestauration::EchecCopie);
    EXPECT_FALSE(r.detail.isEmpty());
    // The folder and the source are all that remain, so no temporary file is left after the failed
    // copy.
    EXPECT_EQ(fichiers(), (QStringList{"kadro.mdb", "sauvegarde.mdb"}));
}
