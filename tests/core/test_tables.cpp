// Lookup-table operations: finding, adding, renaming and deleting entries,
// replacing an album's links, deleting records and counting references.

#include <gtest/gtest.h>

#include "core/creationalbum.h"
#include "core/etat.h"
#include "core/tables.h"
#include "platform/essais.h"
#include "stockage/dao.h"
#include "support/programme.h"

namespace {

// Fixture for the lookup-table tests; its helpers read the collection through the query helpers
// that TestProgramme provides.
class Tables : public TestProgramme {
  protected:
    // Counts the rows of a table. An empty condition counts the whole table, so compte("Coll")
    // runs SELECT count(*) FROM Coll; otherwise the condition becomes the WHERE clause with params
    // bound to it.
    int compte(const QString& table, const QString& condition = QString(),
               const QVariantList& params = {}) {
        return valeur("SELECT count(*) FROM " + table +
                          (condition.isEmpty() ? QString() : " WHERE " + condition),
                      params)
            .toInt();
    }
    // Inserts an author row with its role flags. These tests use -1 for a role held and 0 for
    // none.
    void auteur(int cle, const QString& nom, int dessin, int scena, int color) {
        sql("INSERT INTO Auteurs (NAuteur, Nom, Dessin, Scena, Color) VALUES (?, ?, ?, ?, ?)",
            {cle, nom, dessin, scena, color});
    }
    // Gives an author's role flags as "Dessin,Scena,Color", for example "-1,-1,0" for someone who
    // draws and writes but does not colour.
    QString flags(int auteur) {
        return valeur(
                   "SELECT Dessin || ',' || Scena || ',' || Color FROM Auteurs WHERE NAuteur = ?",
                   {auteur})
            .toString();
    }
    // Gives one album's author links, sorted by author key, each written as "key:flags" and joined
    // by spaces, for example "1:-1,-1,-1 2:-1,0,0".
    QString liensAuteurs(int album) {
        return valeur(
                   "SELECT group_concat(x, ' ') FROM (SELECT NAuteur || ':' || Dessin || ',' || "
                   "Scena || ',' || Color AS x FROM AuteursAlbums WHERE NAlbum = ? ORDER BY "
                   "NAuteur)",
                   {album})
            .toString();
    }
};

// The lookup ignores case. Column 0 returns the key as a qint64 and column 1 returns the name as
// stored. A miss returns nullopt and adds no row, so Genre still counts one row afterwards.
TEST_F(Tables, RechercherOuCreerCodeFindsButNeverCreates) {
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (3, 'Science-fiction')");
    sql("INSERT INTO Editeur (NEdit, Nom) VALUES (8, 'L''Association')");
    EXPECT_EQ(RechercherOuCreerCode("Genre", "science-fiction", 0, "Nom"), QVariant(qint64(3)));
    EXPECT_EQ(RechercherOuCreerCode("Genre", "SCIENCE-FICTION", 1, "Nom"),
              QVariant("Science-fiction"));
    EXPECT_EQ(RechercherOuCreerCode("Editeur", "l'association", 0, "Nom"), QVariant(qint64(8)));
    EXPECT_EQ(RechercherOuCreerCode("Genre", "Western", 0, "Nom"), std::nullopt);
    // A value shaped like an SQL condition is matched as plain text, so nothing matches.
    EXPECT_EQ(RechercherOuCreerCode("Genre", "' OR '1'='1", 0, "Nom"), std::nullopt);
    EXPECT_EQ(compte("Genre"), 1);
    // Table and column names that are not plain names throw dao::Erreur instead of being run.
    EXPECT_THROW(RechercherOuCreerCode("Genre; DROP TABLE Album", "x", 0, "Nom"), dao::Erreur);
    EXPECT_THROW(RechercherOuCreerCode("Genre", "x", 0, "Nom = Nom OR 1"), dao::Erreur);
}

// Key 0 means add: the new row takes the next key, 1 on the empty table and 2 after that, and that
// key is returned.
TEST_F(Tables, ModifierEntreeAddsRenamesAndDeletes) {
    // Add on an empty table: key 1, returned.
    EXPECT_EQ(ModifierEntree("Coll", 0, 1, "NColl", "Repérages"), 1);
    // The name is stored exactly as given, with its surrounding blanks and quotes kept.
    EXPECT_EQ(ModifierEntree("Coll", 0, 1, "NColl", "  Blancs, \"cités\" et l'apostrophe  "), 2);
    EXPECT_EQ(valeur("SELECT Nom FROM Coll WHERE NColl = 2").toString(),
              "  Blancs, \"cités\" et l'apostrophe  ");
    // Rename: same key, new name, nothing returned.
    EXPECT_EQ(ModifierEntree("Coll", 1, 1, "NColl", "Aire libre"), std::nullopt);
    EXPECT_EQ(valeur("SELECT Nom FROM Coll WHERE NColl = 1").toString(), "Aire libre");
    EXPECT_EQ(compte("Coll"), 2);
    // Delete: an empty name removes the row.
    EXPECT_EQ(ModifierEntree("Coll", 2, 1, "NColl", ""), std::nullopt);
    EXPECT_EQ(compte("Coll"), 1);
    // A key that matches no row with an empty name adds a row without name.
    EXPECT_EQ(ModifierEntree("Coll", 99, 1, "NColl", ""), 2);
    EXPECT_EQ(valeur("SELECT Nom FROM Coll WHERE NColl = 2").toString(), "");
    EXPECT_THROW(ModifierEntree("Coll", 1, 1, "NColl) --", "x"), dao::Erreur);
}

// The list being edited, Etat().ChampEnCours, decides which role flag a person row gets.
TEST_F(Tables, ModifierEntreeGivesPersonsTheRoleOfTheEditedList) {
    auteur(1, "Peyo", 0, -1, 0);
    Etat().ChampEnCours = "LDessin";
    // Renaming from the drawers' list sets Dessin and keeps the Scena flag the row already had.
    ModifierEntree("Auteurs", 1, 1, "NAuteur", "Peyo (Pierre Culliford)");
    EXPECT_EQ(flags(1), "-1,-1,0");
    EXPECT_EQ(valeur("SELECT Nom FROM Auteurs WHERE NAuteur = 1").toString(),
              "Peyo (Pierre Culliford)");
    struct Cas {
        const char* champ;
        const char* attendu;
    };
    // A field name with or without the leading L gives the same role, and LSerie gives no role at
    // all.
    const Cas cas[] = {{"LScena", "0,-1,0"}, {"Scena", "0,-1,0"},  {"LColor", "0,0,-1"},
                       {"Color", "0,0,-1"},  {"Dessin", "-1,0,0"}, {"LSerie", "0,0,0"}};
    for (const Cas& c : cas) {
        Etat().ChampEnCours = c.champ;
        const auto cle = ModifierEntree("Auteurs", 0, 1, "NAuteur", "Nouveau " + QString(c.champ));
        ASSERT_TRUE(cle.has_value());
        EXPECT_EQ(flags(*cle), c.attendu) << c.champ;
        // The other columns of an editor row stay without value.
        EXPECT_TRUE(valeur("SELECT Prenom FROM Auteurs WHERE NAuteur = ?", {*cle}).isNull());
    }
}

// The table name is given as Pressekadro and the key column as NPressKadro, yet the row's
// NPresseKadro is 1 on adding. A rename still finds the row after NPresseKadro changes to 1234, so
// the rename matches on NPressKadro.
TEST_F(Tables, ModifierEntreeOnThePressTable) {
    const auto cle = ModifierEntree("Pressekadro", 0, 1, "NPressKadro", "Spirou");
    ASSERT_EQ(cle, 1);
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro").toInt(), 1);
    EXPECT_EQ(valeur("SELECT Nom FROM PresseKadro").toString(), "Spirou");
    sql("UPDATE PresseKadro SET NPresseKadro = 1234");
    ModifierEntree("Pressekadro", 1, 1, "NPressKadro", "Le Journal de Spirou");
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro").toInt(), 1234);
    EXPECT_EQ(valeur("SELECT Nom FROM PresseKadro").toString(), "Le Journal de Spirou");
}

// Etat().ChampAlbum names the role whose link is replaced.
TEST_F(Tables, RemplacerLienAlbumForAuthorsCarriesTheReplacedRowsRoles) {
    auteur(1, "Hergé", -1, -1, 0);
    auteur(2, "Jacobs", -1, 0, 0);
    auteur(3, "Nouveau", 0, 0, 0);
    sql("INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) VALUES (1, 5, -1, -1, "
        "0)");
    sql("INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) VALUES (2, 6, -1, 0, "
        "0)");

    Etat().ChampAlbum = "Scena";
    // Hergé's row on album 5 held Scena, so author 3 takes that row over with all its flags,
    // -1,-1,0.
    RemplacerLienAlbum("AuteursAlbums", 5, 3);
    EXPECT_EQ(liensAuteurs(5), "3:-1,-1,0");

    // A colourist for an album that has none: the new row carries every role.
    Etat().ChampAlbum = "Color";
    RemplacerLienAlbum("AuteursAlbums", 6, 1);
    EXPECT_EQ(liensAuteurs(6), "1:-1,-1,-1 2:-1,0,0");

    // The first row of the role is replaced (in stored order); the entry key
    // may come as the picker's text value.
    Etat().ChampAlbum = "Dessin";
    // Jacobs's row on album 6 is the first drawing row. It goes to author 3, and Hergé's row,
    // which also draws, is left as it is.
    RemplacerLienAlbum("AuteursAlbums", 6, QString("3"));
    EXPECT_EQ(liensAuteurs(6), "1:-1,-1,-1 3:-1,0,0");
}

// Only album 4's first GenreAlbums link changes, 1 becoming 7. Genre 2 on album 4 and genre 1 on
// album 9 stay.
TEST_F(Tables, RemplacerLienAlbumReplacesTheFirstLinkOnly) {
    sql("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (1, 4)");
    sql("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (2, 4)");
    sql("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (1, 9)");
    Etat().ChampAlbum = "Genre";
    RemplacerLienAlbum("GenreAlbums", 4, 7);
    EXPECT_EQ(valeur("SELECT group_concat(NGenre) FROM (SELECT NGenre FROM GenreAlbums WHERE "
                     "NAlbum = 4 ORDER BY NGenre)")
                  .toString(),
              "2,7");
    EXPECT_EQ(compte("GenreAlbums", "NAlbum = 9 AND NGenre = 1"), 1);
    // An album without a link gets one.
    RemplacerLienAlbum("PaysAlbum", 4, 3);
    EXPECT_EQ(compte("PaysAlbum", "NAlbum = 4 AND NPays = 3"), 1);
    // A key the link column cannot hold is skipped, said, and the rest goes
    // on.
    ui::Scenario s;
    // The Scenario takes the message. The link row stays with NPays NULL, and no exception
    // escapes.
    EXPECT_NO_THROW(RemplacerLienAlbum("PaysAlbum", 4, QString("pas un nombre")));
    EXPECT_EQ(compte("PaysAlbum", "NAlbum = 4 AND NPays IS NULL"), 1);
    EXPECT_EQ(s.messages().size(), 1);
    // A table that does not exist throws dao::Erreur.
    EXPECT_THROW(RemplacerLienAlbum("NulleTable", 4, 3), dao::Erreur);
}

// Two albums share the same entries and have rows in every link table, so the delete must touch
// album 2 only.
TEST_F(Tables, DeletingAnAlbumRemovesEverythingThatBelongsToIt) {
    CreerAlbum("Premier", "1", "Série", "", "Éditeur", 0, 0, 0, "Genre", "Dessin", "Couleurs",
               "Scénario", "", "", "", "");
    CreerAlbum("Second", "2", "Série", "", "Éditeur", 0, 0, 0, "Genre", "Dessin", "", "Autre", "",
               "", "", "");
    for (int album : {1, 2}) {
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, ?)", {album});
        sql("INSERT INTO PaysAlbum (NPays, NAlbum) VALUES (1, ?)", {album});
        sql("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (?, 'janvier', '10')", {album});
        sql("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (?, 'mars', '12')", {album});
        sql("INSERT INTO InterMetier (NAlbum, NInter, NMetier) VALUES (?, 1, 1)", {album});
    }
    const char* const tables[] = {"LAlbums",       "SerieAlbums", "AuteursAlbums",
                                  "EditeurAlbums", "CollAlbums",  "GenreAlbums",
                                  "PaysAlbum",     "CotesAlbum",  "InterMetier"};
    Etat().NumEnCours = 2;
    // With NumEnCours set to 2, deleting by Num removes the album and its rows in each of the
    // listed tables.
    SupprimerFiche("Album", "Num");
    EXPECT_EQ(compte("Album", "Num = 2"), 0);
    for (const char* t : tables) {
        EXPECT_EQ(compte(t, "NAlbum = 2"), 0) << t;
        EXPECT_GT(compte(t, "NAlbum = 1"), 0) << t;
    }
    // The entries stay; the next album takes the key again and inherits
    // nothing.
    EXPECT_EQ(compte("Serie") + compte("Editeur") + compte("Genre"), 3);
    // The new album takes key 2 again, as max(Num) shows. The tables other than LAlbums hold no
    // rows under key 2.
    CreerAlbum("Troisième", "3", "", "", "", 0, 0, 0, "", "", "", "", "", "", "", "");
    EXPECT_EQ(valeur("SELECT max(Num) FROM Album").toInt(), 2);
    for (const char* t : tables)
        if (QString(t) != "LAlbums") EXPECT_EQ(compte(t, "NAlbum = 2"), 0) << t;

    // All or nothing: a failing step keeps every row.
    sql("CREATE TRIGGER panne BEFORE DELETE ON CotesAlbum BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(SupprimerAlbum(1), dao::Erreur);
    EXPECT_EQ(compte("Album", "Num = 1"), 1);
    for (const char* t : tables) EXPECT_GT(compte(t, "NAlbum = 1"), 0) << t;
}

TEST_F(Tables, SupprimerFicheOnOtherTables) {
    auteur(4, "Morris", -1, -1, 0);
    Etat().NumEnCours = 4;
    // Deleting an author by the Scena column clears only that role flag and keeps the row.
    SupprimerFiche("Auteurs", "Scena");
    EXPECT_EQ(flags(4), "-1,0,0");  // gone from the scenario writers only
    // NAuteur is not accepted here: the call throws and the author stays.
    EXPECT_THROW(SupprimerFiche("Auteurs", "NAuteur"), dao::Erreur);
    EXPECT_EQ(compte("Auteurs", "NAuteur = 4"), 1);

    sql("INSERT INTO Serie (NSerie, Nom) VALUES (4, 'Lucky Luke')");
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Rantanplan')");
    sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom) VALUES (4, 1, 'Pilote')");
    SupprimerFiche("Serie", "NSerie");
    // Pressekadro rows are deleted by NPresskadro. The row with NPressKadro 4 goes even though its
    // NPresseKadro is 1.
    SupprimerFiche("Pressekadro", "NPresskadro");
    EXPECT_EQ(compte("Serie"), 1);
    EXPECT_EQ(compte("PresseKadro"), 0);
    // Nothing to delete is not an error.
    Etat().NumEnCours = 77;
    // No Coll row has key 77, and the call returns without throwing.
    EXPECT_NO_THROW(SupprimerFiche("Coll", "NColl"));
    EXPECT_THROW(SupprimerFiche("Coll", "NColl OR 1=1"), dao::Erreur);
}

// Counts the rows whose column equals the value. The text " 3" is compared as the number 3.
TEST_F(Tables, CompterFiches) {
    EXPECT_EQ(CompterFiches("SerieAlbums", "NSerie", 3), 0);
    sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (3, 1)");
    sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (3, 2)");
    EXPECT_EQ(CompterFiches("SerieAlbums", "NSerie", 3), 2);
    EXPECT_EQ(CompterFiches("SerieAlbums", "NSerie", QString(" 3")), 2);  // number text
    // A column argument holding extra SQL throws dao::Erreur.
    EXPECT_THROW(CompterFiches("SerieAlbums", "NSerie = 3 --", 3), dao::Erreur);
}

// Only a ChampColl of exactly "Nom", with that case, writes ValeurColl to the Coll row with key
// NumEnCours. Each call clears both fields, whatever happened.
TEST_F(Tables, EnregistrerCollectionWritesOnlyTheNameAndAlwaysEmptiesThePair) {
    sql("INSERT INTO Coll (NColl, Nom) VALUES (2, 'Ancien')");
    EtatProgramme& e = Etat();
    struct Cas {
        int num;
        const char* champ;
        const char* valeur;
        const char* attendu;
    };
    const Cas cas[] = {{2, "Autre", "Ignoré", "Ancien"},
                       {2, "nom", "Casse différente", "Ancien"},
                       {9, "Nom", "Pas de ligne", "Ancien"},
                       {2, "Nom", "Signé, l'\"édition\"", "Signé, l'\"édition\""}};
    for (const Cas& c : cas) {
        e.NumEnCours = c.num;
        e.ChampColl = c.champ;
        e.ValeurColl = c.valeur;
        EnregistrerCollection();
        EXPECT_EQ(valeur("SELECT Nom FROM Coll WHERE NColl = 2").toString(), c.attendu) << c.champ;
        EXPECT_TRUE(e.ChampColl.isEmpty());
        EXPECT_TRUE(e.ValeurColl.isEmpty());
    }
    // Key 9 matched no row, and saving it added none.
    EXPECT_EQ(compte("Coll"), 1);
}

}  // namespace
