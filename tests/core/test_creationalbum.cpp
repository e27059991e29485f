// Album creation: the rows and values one creation writes, names found
// again whatever their case or accents, and a creation that fails part-way.

#include <gtest/gtest.h>

#include "core/creationalbum.h"
#include "core/etat.h"
#include "stockage/dao.h"
#include "support/programme.h"

namespace {

// The ten tables one album creation can write to; after a failed creation each of them must still
// hold no row.
const char* const kTablesAlbum[] = {"Album",       "LAlbums",      "Genre",       "Editeur",
                                    "Serie",       "Auteurs",      "GenreAlbums", "EditeurAlbums",
                                    "SerieAlbums", "AuteursAlbums"};

class Creation : public TestProgramme {
  protected:
    // Counts rows, adding " WHERE " only when a condition is given, and binds params to its ?
    // marks. The table text is pasted in as is, so it can also be a join, as in the test of
    // awkward names. Example: compte("GenreAlbums", "NGenre = 1") runs "SELECT count(*) FROM
    // GenreAlbums WHERE NGenre = 1".
    int compte(const QString& table, const QString& condition = QString(),
               const QVariantList& params = {}) {
        return valeur("SELECT count(*) FROM " + table +
                          (condition.isEmpty() ? QString() : " WHERE " + condition),
                      params)
            .toInt();
    }
    // Reads one column of the Album row with key num. The default of 1 is the key of the first
    // album in an empty base. The QVariant is returned as is so a null key can be checked with
    // isNull.
    QVariant album(const QString& colonne, int num = 1) {
        return valeur("SELECT " + colonne + " FROM Album WHERE Num = ?", {num});
    }
    // An album with only a title and the given names.
    void creer(const QString& titre, const QString& serie, const QString& editeur,
               const QString& genre, const QString& dessin, const QString& coloriste,
               const QString& scena) {
        // Fixes the album number at "1", the date empty and the three flags at 0. It passes " "
        // for the last four values, which the first test shows land in Histoire, Photo1, Photo2
        // and PrixA.
        CreerAlbum(titre, "1", serie, "", editeur, 0, 0, 0, genre, dessin, coloriste, scena, " ",
                   " ", " ", " ");
    }
};

TEST_F(Creation, NewAlbumWithNewEntriesWritesEveryRowAndValue) {
    // The flags are -1, -1, 0 in the order Broche, Couleur, Integrale. Hergé is given as both
    // artist and writer.
    CreerAlbum("L'Étoile mystérieuse", "10", "Tintin", "1942", "Casterman", -1, -1, 0, "Aventure",
               "Hergé", "Fanny Rodwell", "Hergé", "Un météore tombe.", "/img/recto.jpg",
               "/img/verso.jpg", "12.50");

    dao::Database db = base();
    dao::Recordset a = db.openRecordset("SELECT * From Album");
    ASSERT_EQ(a.recordCount(), 1);
    // Every key is 1 because the base starts empty. The only exception is NColor, which is 2:
    // Hergé became person 1 as artist and is found again as writer, so the colourist is the second
    // person. Couleur -1 is stored as 1, and QualKadro and EtatKadro default to 5.
    const std::pair<const char*, QVariant> attendus[] = {
        {"Num", 1},         {"NAlbum", "10"},     {"QualKadro", 5},
        {"EtatKadro", 5},   {"NbPage", " "},      {"ISBN", " "},
        {"ISSN", " "},      {"Commentaire", " "}, {"DepotL", " "},
        {"DPret", " "},     {"DA", " "},          {"NPays", 0},
        {"NCouverture", 0}, {"NPret", 0},         {"Histoire", "Un météore tombe."},
        {"PrixA", "12.50"}, {"Dateparu", "1942"}, {"Broche", -1},
        {"Couleur", 1},     {"Integrale", 0},     {"SerieLim", 0},
        {"EDitOrig", 0},    {"HSerie", 0},        {"Coffret", 0},
        {"NGenre", 1},      {"NEdit", 1},         {"NumSerie", 1},
        {"NDessin", 1},     {"NScen", 1},         {"NColor", 2}};
    // Comparing both sides as strings lets one table mix numbers, text and " " values.
    for (const auto& [colonne, v] : attendus)
        EXPECT_EQ(a.field(colonne).toString(), v.toString()) << colonne;

    dao::Recordset l = db.openRecordset("SELECT * From LAlbums");
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.entier("NAlbum"), 1);
    EXPECT_EQ(l.texte("TAlbum"), "L'Étoile mystérieuse");
    EXPECT_EQ(l.texte("Photo1"), "/img/recto.jpg");
    EXPECT_EQ(l.texte("Photo2"), "/img/verso.jpg");
    EXPECT_EQ(l.texte("Histoire"), "Un météore tombe.");
    EXPECT_EQ(l.texte("dedi1"), " ");
    EXPECT_EQ(l.texte("dedi2"), " ");
    // These two fields stay null, unlike the unset text fields, which get " ".
    EXPECT_TRUE(l.field("LieuD").isNull());
    EXPECT_TRUE(l.field("EtatD").isNull());

    EXPECT_EQ(db.scalar("SELECT Nom FROM Genre WHERE NGenre = 1").toString(), "Aventure");
    dao::Recordset e = db.openRecordset("SELECT * From Editeur");
    ASSERT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.texte("Nom"), "Casterman");
    for (const char* c : {"adresse1", "adresse2", "ville", "CP", "Tel", "Site", "Photo1", "Photo2"})
        EXPECT_EQ(e.texte(c), " ") << c;
    EXPECT_EQ(e.entier("NPays"), 0);

    dao::Recordset s = db.openRecordset("SELECT * From Serie");
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.texte("Nom"), "Tintin");
    EXPECT_EQ(s.entier("NGenre"), 1);
    EXPECT_EQ(s.entier("NEditeur"), 1);
    for (const char* c : {"NoteG", "NoteD", "NoteS", "cote"}) EXPECT_EQ(s.entier(c), 5) << c;
    for (const char* c : {"SiteWeb1", "SiteWeb2", "Commentaire", "Histoire", "Photo1", "Photo2"})
        EXPECT_EQ(s.texte(c), " ") << c;

    // One person as artist and writer, one as colourist.
    dao::Recordset p = db.openRecordset("SELECT * From Auteurs order by NAuteur");
    ASSERT_EQ(p.recordCount(), 2);
    EXPECT_EQ(p.texte("Nom"), "Hergé");
    EXPECT_EQ(p.entier("Dessin"), -1);
    EXPECT_EQ(p.entier("Scena"), -1);
    EXPECT_EQ(p.entier("Color"), 0);
    for (const char* c : {"Prenom", "SurNom", "DateNaiss", "LieuNaiss", "web1", "web2", "Photo1",
                          "Photo2", "Commentaire"})
        EXPECT_EQ(p.texte(c), " ") << c;
    EXPECT_EQ(p.entier("NPays"), 0);
    p.moveNext();
    EXPECT_EQ(p.texte("Nom"), "Fanny Rodwell");
    EXPECT_EQ(p.entier("Dessin"), 0);
    EXPECT_EQ(p.entier("Scena"), 0);
    EXPECT_EQ(p.entier("Color"), -1);

    EXPECT_EQ(compte("GenreAlbums", "NGenre = 1 AND NAlbum = 1"), 1);
    EXPECT_EQ(compte("EditeurAlbums", "NEdit = 1 AND NAlbum = 1"), 1);
    // A new series link leaves NumeroAlbum2 null.
    EXPECT_EQ(compte("SerieAlbums", "NSerie = 1 AND NAlbum = 1 AND NumeroAlbum2 IS NULL"), 1);
    EXPECT_EQ(compte("AuteursAlbums",
                     "NAuteur = 1 AND NAlbum = 1 AND Dessin = -1 AND Scena = -1 AND "
                     "Color = 0"),
              1);
    EXPECT_EQ(compte("AuteursAlbums", "NAuteur = 2 AND NAlbum = 1 AND Color = -1 AND Dessin = 0"),
              1);
    EXPECT_EQ(compte("AuteursAlbums"), 2);
    // A creation makes no collection or country links.
    EXPECT_EQ(compte("CollAlbums") + compte("PaysAlbum"), 0);
}

TEST_F(Creation, ExistingEntriesAreFoundIgnoringCaseButNotAccents) {
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (7, 'Humour')");
    sql("INSERT INTO Editeur (NEdit, Nom) VALUES (4, 'Éditions Dupuis')");
    sql("INSERT INTO Serie (NSerie, Nom, NGenre, NEditeur, NoteG) VALUES (9, 'Spirou et Fantasio', "
        "3, 3, 2)");
    sql("INSERT INTO Auteurs (NAuteur, Nom, Dessin, Scena, Color) VALUES (12, 'Franquin', 0, -1, "
        "0)");
    sql("INSERT INTO Auteurs (NAuteur, Nom, Dessin, Scena, Color) VALUES (13, 'Grég', -1, 0, 0)");
    // An existing album 30 makes the new album take key 31, one above the highest Num.
    sql("INSERT INTO Album (Num) VALUES (30)");

    // The publisher has a leading space, "GRÉG" differs from "Grég" only by accented capitals, and
    // "franquin" is lower case. All three must still find the stored rows.
    CreerAlbum("Le Nid des Marsupilamis", "12", "SPIROU ET FANTASIO", "1960", " ÉDITIONS DUPUIS", 0,
               0, 0, "humour", "FRANQUIN", "GRÉG", "franquin", "", "", "", "");

    EXPECT_EQ(album("NGenre", 31).toInt(), 7);
    EXPECT_EQ(album("NEdit", 31).toInt(), 4);
    EXPECT_EQ(album("NumSerie", 31).toInt(), 9);
    EXPECT_EQ(album("NDessin", 31).toInt(), 12);
    // The writer "franquin" resolves to the same person 12 as the artist "FRANQUIN".
    EXPECT_EQ(album("NScen", 31).toInt(), 12);
    EXPECT_EQ(album("NColor", 31).toInt(), 13);
    for (const char* t : {"Genre", "Editeur", "Serie"}) EXPECT_EQ(compte(t), 1) << t;
    EXPECT_EQ(compte("Auteurs"), 2);
    // Stored names and the found series' own values stay as they were.
    EXPECT_EQ(valeur("SELECT Nom FROM Serie").toString(), "Spirou et Fantasio");
    // The series rows count is checked above: a found series is reused, so its NoteG of 2 is kept
    // rather than reset to the 5 a new series gets.
    EXPECT_EQ(valeur("SELECT NoteG FROM Serie").toInt(), 2);
    // Existing persons gain the role of this album and keep their others.
    EXPECT_EQ(compte("Auteurs", "NAuteur = 12 AND Dessin = -1 AND Scena = -1 AND Color = 0"), 1);
    // Grég was stored as artist only; he now also has Color.
    EXPECT_EQ(compte("Auteurs", "NAuteur = 13 AND Dessin = -1 AND Scena = 0 AND Color = -1"), 1);
    EXPECT_EQ(compte("AuteursAlbums", "NAlbum = 31"), 2);
    // One link row carries both roles of a person for this album.
    EXPECT_EQ(compte("AuteursAlbums",
                     "NAuteur = 12 AND NAlbum = 31 AND Dessin = -1 AND Scena = -1 AND Color = 0"),
              1);
    EXPECT_EQ(compte("AuteursAlbums",
                     "NAuteur = 13 AND NAlbum = 31 AND Dessin = 0 AND Scena = 0 AND Color = -1"),
              1);
    EXPECT_EQ(compte("GenreAlbums", "NGenre = 7 AND NAlbum = 31"), 1);
    EXPECT_EQ(compte("EditeurAlbums", "NEdit = 4 AND NAlbum = 31"), 1);
    EXPECT_EQ(compte("SerieAlbums", "NSerie = 9 AND NAlbum = 31"), 1);

    // An accent counts: "Greg" and "editions dupuis" are other names.
    CreerAlbum("Z", "1", "", "", "editions dupuis", 0, 0, 0, "", "Greg", "", "", "", "", "", "");
    // "editions dupuis" lacks the É, so it makes a second publisher, and "Greg" a third person.
    EXPECT_EQ(compte("Editeur"), 2);
    EXPECT_EQ(compte("Auteurs"), 3);
}

TEST_F(Creation, SameNameAsArtistAndColouristGivesOnePersonWithBothRoles) {
    // "Dupont" and "dupont" are one person with key 1, holding the artist and colourist roles.
    // Durand, the writer, gets key 2.
    creer("A", "", "", "", "Dupont", "dupont", "Durand");
    EXPECT_EQ(compte("Auteurs"), 2);
    EXPECT_EQ(compte("Auteurs", "Nom = 'Dupont' AND Dessin = -1 AND Scena = 0 AND Color = -1"), 1);
    // A person with two roles on one album gets a single link row, not one per role.
    EXPECT_EQ(compte("AuteursAlbums", "NAuteur = 1"), 1);
    EXPECT_EQ(compte("AuteursAlbums", "NAuteur = 1 AND Dessin = -1 AND Scena = 0 AND Color = -1"),
              1);
    EXPECT_EQ(album("NDessin").toInt(), 1);
    EXPECT_EQ(album("NColor").toInt(), 1);
    EXPECT_EQ(album("NScen").toInt(), 2);
}

TEST_F(Creation, EmptyNamesCreateAndLinkNothing) {
    // Empty names give null keys in Album and no rows or links in the name tables.
    creer("Sans rien", "", "", "", "", "", "");
    for (const char* t : {"Genre", "Editeur", "Serie", "Auteurs", "GenreAlbums", "EditeurAlbums",
                          "SerieAlbums", "AuteursAlbums"})
        EXPECT_EQ(compte(t), 0) << t;
    for (const char* c : {"NGenre", "NEdit", "NumSerie", "NDessin", "NScen", "NColor"})
        EXPECT_TRUE(album(c).isNull()) << c;
    // The album's own LAlbums row is still written when every name is empty.
    EXPECT_EQ(compte("LAlbums", "NAlbum = 1"), 1);
    // A new series made without genre or publisher has neither.
    creer("Série seule", "Seule", "", "", "", "", "");
    EXPECT_TRUE(valeur("SELECT NGenre FROM Serie").isNull());
    EXPECT_TRUE(valeur("SELECT NEditeur FROM Serie").isNull());
}

TEST_F(Creation, FlagsAndColourCode) {
    struct Cas {
        int broche, couleur, integrale;
        int attenduBroche, attenduCouleur, attenduIntegrale;
    };
    // Broche and Integrale store -1 for any non-zero input and 0 for zero, so 1 becomes -1.
    // Couleur stores 1 only for -1 and 2 otherwise: -1 gives 1, 0 gives 2, and 1 gives 2.
    const Cas cas[] = {{-1, -1, -1, -1, 1, -1}, {0, 0, 0, 0, 2, 0}, {1, 1, 1, -1, 2, -1}};
    // The base starts empty, so the nth creation gets key n.
    int num = 1;
    for (const Cas& c : cas) {
        CreerAlbum("T", "1", "", "", "", c.broche, c.couleur, c.integrale, "", "", "", "", "", "",
                   "", "");
        EXPECT_EQ(album("Broche", num).toInt(), c.attenduBroche) << num;
        EXPECT_EQ(album("Couleur", num).toInt(), c.attenduCouleur) << num;
        EXPECT_EQ(album("Integrale", num).toInt(), c.attenduIntegrale) << num;
        ++num;
    }
}

TEST_F(Creation, AwkwardNamesAreStoredIntactAndFoundAgain) {
    // A phrase with accents and angle quotes is repeated, then cut to exactly 300 characters.
    const QString long300 = QString("Très long nom, «guillemets» ").repeated(11).left(300);
    const QStringList noms = {"L'Épée d'Émeraude",         "O'Brien, \"Jr\"", "  Blancs autour  ",
                              "Virgule, point; et ' \" `", long300,           "€ 100%"};
    // The colourist is left empty, so each call makes one person, who is both artist and writer.
    for (const QString& n : noms) creer(n, n, n, n, n, "", n);
    // The second pass must find every name again, so no row count grows.
    for (const QString& n : noms) creer(n, n, n, n, n, "", n);  // found again, nothing new
    const int nb = static_cast<int>(noms.size());
    for (const char* t : {"Genre", "Editeur", "Serie", "Auteurs"}) EXPECT_EQ(compte(t), nb) << t;
    for (const QString& n : noms) {
        for (const char* t : {"Genre", "Editeur", "Serie", "Auteurs"})
            EXPECT_EQ(compte(t, "Nom = ? COLLATE BINARY", {n}), 1) << t << " " << n.toStdString();
        // Each series is linked to two albums, one from each pass.
        EXPECT_EQ(compte("Album a JOIN Serie s ON s.NSerie = a.NumSerie",
                         "s.Nom = ? COLLATE BINARY", {n}),
                  2);
    }
    // The title is cut to its first 50 characters; other values are not.
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 5").toString(), long300.left(50));
    // Album 3's title keeps its leading and trailing spaces.
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 3").toString(),
              "  Blancs autour  ");
    // A character outside the basic plane at the cut is not split in two.
    const QString titre = QString(49, 'x') + QString::fromUcs4(U"\U0001F600") + "yz";
    // Twelve albums exist already, so this one is album 13.
    creer(titre, "", "", "", "", "", "");
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 13").toString(),
              QString(49, 'x') + QString::fromUcs4(U"\U0001F600"));
}

TEST_F(Creation, SameCallTwiceMakesTwoAlbumsUnderNewKeys) {
    creer("Double", "S", "E", "G", "D", "", "");
    creer("Double", "S", "E", "G", "D", "", "");
    // Each call takes a new key even with identical input, while the series is found and shared.
    EXPECT_EQ(compte("Album"), 2);
    EXPECT_EQ(compte("LAlbums", "TAlbum = 'Double'"), 2);
    EXPECT_EQ(compte("SerieAlbums", "NSerie = 1"), 2);
    EXPECT_EQ(compte("Serie"), 1);
}

// A failure at any step leaves no row of the album behind, and the next
// album (which takes the same key) inherits nothing.
TEST_F(Creation, FailurePartWayLeavesNothingBehind) {
    // Each trigger aborts at a different step: the LAlbums row, the Album row, the colourist link
    // (Color = -1, so after the artist link), and the series link.
    const char* const pannes[] = {
        "CREATE TRIGGER panne BEFORE INSERT ON LAlbums BEGIN SELECT RAISE(ABORT, 'panne'); END",
        "CREATE TRIGGER panne BEFORE INSERT ON Album BEGIN SELECT RAISE(ABORT, 'panne'); END",
        "CREATE TRIGGER panne BEFORE INSERT ON AuteursAlbums WHEN NEW.Color = -1 "
        "BEGIN SELECT RAISE(ABORT, 'panne'); END",
        "CREATE TRIGGER panne BEFORE INSERT ON SerieAlbums BEGIN SELECT RAISE(ABORT, 'panne'); "
        "END"};
    for (const char* panne : pannes) {
        // Only one trigger exists at a time, because each is dropped at the end of its turn.
        sql(panne);
        EXPECT_THROW(creer("Raté", "Nouvelle", "Nouvel éditeur", "Nouveau genre", "Dessinateur",
                           "Coloriste", "Scénariste"),
                     dao::Erreur)
            << panne;
        // All ten tables are empty, including the genre, publisher, series and persons this
        // creation made new.
        for (const char* t : kTablesAlbum) EXPECT_EQ(compte(t), 0) << t << " / " << panne;
        sql("DROP TRIGGER panne");
    }
    creer("Réussi", "", "", "", "", "", "");
    // The album takes key 1, so no failed attempt kept a key in use.
    EXPECT_EQ(album("Num").toInt(), 1);
    for (const char* t : {"GenreAlbums", "EditeurAlbums", "SerieAlbums", "AuteursAlbums"})
        EXPECT_EQ(compte(t), 0) << t;
}

TEST_F(Creation, MissingTableFailsWithoutDebris) {
    // With the link table gone, creation fails at the person link. The rows written before that
    // step must also be gone.
    sql("DROP TABLE AuteursAlbums");
    EXPECT_THROW(creer("Raté", "S", "E", "G", "Dessinateur", "", ""), dao::Erreur);
    for (const char* t : {"Album", "LAlbums", "Genre", "Editeur", "Serie", "Auteurs", "GenreAlbums",
                          "EditeurAlbums", "SerieAlbums"})
        EXPECT_EQ(compte(t), 0) << t;
}

// A bulk caller may wrap many creations in a unit of its own: a failing
// album takes back only its own rows.
TEST_F(Creation, BulkCallerKeepsTheAlbumsAroundAFailure) {
    // Only the album titled B fails.
    sql("CREATE TRIGGER panne BEFORE INSERT ON LAlbums WHEN NEW.TAlbum = 'B' "
        "BEGIN SELECT RAISE(ABORT, 'panne'); END");
    {
        dao::Database db = base();
        // Creations run inside this outer transaction. B's failure takes back only its own rows,
        // and the outer unit is still committed.
        dao::Transaction lot(db);
        creer("A", "Série A", "", "", "Dupont", "", "");
        EXPECT_THROW(creer("B", "Série B", "", "Genre B", "Martin", "", ""), dao::Erreur);
        // C finds Série A and Dupont from A's creation.
        creer("C", "Série A", "", "", "Dupont", "", "");
        lot.commit();
    }
    EXPECT_EQ(compte("Album"), 2);
    EXPECT_EQ(compte("LAlbums"), 2);
    EXPECT_EQ(compte("Serie"), 1);
    // Genre B, Série B and Martin were created only by B's creation, so none of them remains.
    EXPECT_EQ(compte("Genre"), 0);
    EXPECT_EQ(compte("Auteurs"), 1);
    EXPECT_EQ(compte("SerieAlbums"), 2);
    // C takes key 2, the key B would have used.
    EXPECT_EQ(
        valeur("SELECT group_concat(Num) FROM (SELECT Num FROM Album ORDER BY Num)").toString(),
        "1,2");
    // No connection remains open once db and lot leave scope.
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

TEST_F(Creation, LierAuteurAlbumAlone) {
    // An empty name returns nullopt and writes nothing.
    EXPECT_EQ(LierAuteurAlbum("", RoleDessinateur, 1), std::nullopt);
    EXPECT_EQ(compte("Auteurs") + compte("AuteursAlbums"), 0);
    EXPECT_EQ(LierAuteurAlbum("Uderzo", RoleDessinateur, 1), 1);
    // "UDERZO" finds person 1 again, and the writer role is added to the same link row.
    EXPECT_EQ(LierAuteurAlbum("UDERZO", RoleScenariste, 1), 1);
    EXPECT_EQ(LierAuteurAlbum("Goscinny", RoleScenariste, 2), 2);
    EXPECT_EQ(compte("AuteursAlbums"), 2);
    EXPECT_EQ(compte("AuteursAlbums", "NAuteur = 1 AND NAlbum = 1 AND Dessin = -1 AND Scena = -1"),
              1);
    // Role value 7 makes the call throw dao::Erreur. The count below shows no person X was left
    // behind.
    EXPECT_THROW(LierAuteurAlbum("X", 7, 1), dao::Erreur);
    EXPECT_EQ(compte("Auteurs"), 2);
}

}  // namespace
