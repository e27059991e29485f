// The search: which records each category finds for a text.

#include <gtest/gtest.h>

#include <QStringList>

#include "output/recherche.h"
#include "stockage/dao.h"
#include "support/programme.h"

namespace {

class RechercheNoms : public TestProgramme {
  protected:
    // Rows chosen for edge cases: keys of 0 and below, a NULL and an empty series name, capitals
    // with and without accents, names holding a quote, persons whose role flags (-1 set, 0 unset)
    // differ per role, and a press row with a NULL issue number. The doubled quote in 'L''Ouest'
    // is SQL escaping, so the stored name is L'Ouest.
    void collection() {
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Lune rouge'), (2, 'La lune noire'), "
            "(3, 'Étoile'), (4, 'etoile filante'), (5, NULL), (0, 'Lune zéro'), "
            "(6, 'L''Ouest'), (7, 'lune'), (8, '')");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'Tonnerre à l''Ouest'), "
            "(2, 'Fort Navajo'), (0, 'Ouest zéro'), (-3, 'Ouest négatif'), (4, 'ÉTÉ indien')");
        // Person 5 has no role at all, and 'Jean' is a family name only for it, so the role
        // categories never list it; searching "jean" in category 2 also misses Giraud because only
        // the family name is compared.
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) VALUES "
            "(1, 'Giraud', 'Jean', -1, 0, 0), (2, 'Charlier', 'Jean-Michel', 0, -1, 0), "
            "(3, 'Hergé', ' ', -1, -1, 0), (4, 'Uderzo', 'Albert', 0, 0, -1), "
            "(5, 'Jean', 'Giraud', 0, 0, 0)");
        sql("INSERT INTO ExLibris (NExLibris, Nom) VALUES (1, 'Tirage de tête')");
        // Press results show the issue number (NPresseKadro), not Nom; row 4 with a NULL number is
        // never listed, so the empty search yields only 112, 12 and 7.
        sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom) VALUES "
            "(1, 12, 'Pilote'), (2, 112, 'Alpha'), (3, 7, 'Spirou'), (4, NULL, 'Bravo')");
        sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Dargaud'), (2, 'Casterman'), (3, "
            "'Łódź')");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Les Classiques'), (2, 'Vécu')");
    }

    // Keeps only the displayed text, in result order, so each comparison checks the order as well
    // as the content.
    static QStringList textes(const std::vector<ResultatRecherche>& r) {
        QStringList l;
        for (const ResultatRecherche& e : r) l << e.texte;
        return l;
    }
};

TEST_F(RechercheNoms, EachCategoryFindsItsNamesInTheQueryOrder) {
    collection();
    struct Cas {
        int categorie;
        const char* texte;
        bool debut;
        QStringList attendus;
    };
    // Category numbers as the cases use them: 0 albums, 1 series, 2 drawers, 3 writers, 4
    // colourists, 5 ex-libris, 6 press, 7 publishers, 8 collections.
    const Cas cas[] = {
        // Start and anywhere; rows with a key of 0 or below and null names
        // are never found; the empty name is found by the empty text only.
        {1, "lun", true, {"lune", "Lune rouge"}},
        {1, "lun", false, {"La lune noire", "lune", "Lune rouge"}},
        {1,
         "",
         true,
         {"", "Étoile", "etoile filante", "L'Ouest", "La lune noire", "lune", "Lune rouge"}},
        {1, "LUNE ROUGE", true, {"Lune rouge"}},
        {1, "lune rouge et noire", true, {}},
        {1, "rouge", true, {}},
        {1, "rouge", false, {"Lune rouge"}},
        // Accented letters match their capitals, never their plain letters.
        {1, "étoile", true, {"Étoile"}},
        {1, "ETOILE", true, {"etoile filante"}},
        {7, "łó", true, {"Łódź"}},
        // A quote is only a character of the text.
        {1, "l'o", true, {"L'Ouest"}},
        {1, "'", false, {"L'Ouest"}},
        {1, "x' OR '1'='1", false, {}},
        {0, "ouest", false, {"Tonnerre à l'Ouest"}},
        {0, "été", true, {"ÉTÉ indien"}},
        {0, "ete", true, {}},
        // Persons by family name, only with the category's role.
        {2, "", true, {"Giraud", "Hergé"}},
        {3, "", true, {"Charlier", "Hergé"}},
        {4, "", true, {"Uderzo"}},
        {2, "jean", false, {}},
        {3, "HER", true, {"Hergé"}},
        {5, "tête", false, {"Tirage de tête"}},
        // Press titles by issue number, in title order.
        {6, "12", true, {"12"}},
        {6, "12", false, {"112", "12"}},
        {6, "", true, {"112", "12", "7"}},
        {7, "cast", true, {"Casterman"}},
        {8, "VÉCU", true, {"Vécu"}},
    };
    for (const Cas& c : cas) {
        // Labels any failure with the case's category, text and mode, since the loop runs under
        // one test.
        SCOPED_TRACE(QString("category %1, \"%2\", %3")
                         .arg(c.categorie)
                         .arg(QString::fromUtf8(c.texte))
                         .arg(c.debut ? "start" : "anywhere")
                         .toStdString());
        EXPECT_EQ(textes(Rechercher(c.categorie, c.debut, QString::fromUtf8(c.texte))), c.attendus);
    }
}

// A result's key is the record number behind "N  " and its icon depends on the category: 1 for
// albums, 2 for series, 7 for press; category 9 finds nothing, and no connection is left open
// afterwards.
TEST_F(RechercheNoms, ResultsCarryTheMainListKeyAndTheViewIcon) {
    collection();
    const std::vector<ResultatRecherche> series = Rechercher(1, true, "lune r");
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].cle, "N  1");
    EXPECT_EQ(series[0].icone, 2);
    const std::vector<ResultatRecherche> presse = Rechercher(6, true, "7");
    ASSERT_EQ(presse.size(), 1u);
    // For press the key is the row number (NPressKadro 3) while the text is the issue number 7.
    EXPECT_EQ(presse[0].cle, "N  3");
    EXPECT_EQ(presse[0].texte, "7");
    EXPECT_EQ(presse[0].icone, 7);
    const std::vector<ResultatRecherche> albums = Rechercher(0, true, "fort");
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(albums[0].cle, "N  2");
    EXPECT_EQ(albums[0].icone, 1);
    EXPECT_TRUE(Rechercher(9, true, "").empty());
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

// NomCorrespond on single values: a NULL never matches, not even the empty text, while an empty
// name matches it; numbers match through their decimal text, so 112 contains "12" but does not
// start with it; Œ matches œ, but È never matches a plain e.
TEST_F(RechercheNoms, StartAndAnywhereMatching) {
    struct Cas {
        QVariant nom;
        const char* texte;
        bool debut, attendu;
    };
    const Cas cas[] = {
        {"Lune rouge", "lun", true, true},
        {"La lune noire", "lun", true, false},
        {"La lune noire", "lun", false, true},
        {"Lu", "lun", true, false},
        {"Lu", "lun", false, false},
        {QVariant(), "", true, false},
        {QVariant(), "", false, false},
        {"", "", true, true},
        {"Œuvre", "œu", true, true},
        {"Ève", "eve", false, false},
        {112, "12", false, true},
        {112, "12", true, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(NomCorrespond(c.nom, QString::fromUtf8(c.texte), c.debut), c.attendu)
            << c.nom.toString().toStdString() << " / " << c.texte << " / " << c.debut;
}

// Dropping Coll makes the category 8 query fail; the failure comes out as dao::Erreur and the
// connection is still closed.
TEST_F(RechercheNoms, AnUnreadableCollectionIsReported) {
    collection();
    sql("DROP TABLE Coll");
    EXPECT_THROW(Rechercher(8, true, ""), dao::Erreur);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

}  // namespace
