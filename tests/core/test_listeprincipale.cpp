// The main list readers read the columns their items show and no other;
// the keys of the items they make.

#include <gtest/gtest.h>

#include <limits>

#include "core/listeprincipale.h"
#include "support/programme.h"

namespace {

// Each table that a view or its link table reads gets rows, so every view yields at least one
// entry. Giraud carries only the Dessin flag, and Goscinny only Scena and Color. The cases below
// therefore expect view 2 to list only Giraud, and views 3 and 4 only Goscinny.
class ListePrincipale : public TestProgramme {
  protected:
    void SetUp() override {
        sql("INSERT INTO LAlbums (NAlbum, TAlbum, Histoire) VALUES (1, 'Fort Navajo', 'long'), "
            "(2, 'Astérix le Gaulois', 'long')");
        sql("INSERT INTO Serie (NSerie, Nom, Commentaire) VALUES (1, 'Blueberry', 'long')");
        sql("INSERT INTO SerieAlbums (NSerie, NAlbum, NumeroAlbum2) VALUES (1, 1, 'B')");
        // Giraud's first name ' Jean ' shows as "Jean, Giraud", without its blanks. Goscinny's
        // first name is a lone blank, so he shows by family name alone.
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) VALUES "
            "(1, 'Giraud', ' Jean ', -1, 0, 0), (2, 'Goscinny', ' ', 0, -1, -1)");
        sql("INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) VALUES "
            "(1, 1, -1, 0, 0), (2, 2, 0, -1, -1)");
        sql("INSERT INTO ExLibris (NExLibris, Nom) VALUES (1, 'Tirage de tête')");
        sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Dargaud')");
        sql("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (1, 1), (1, 2)");
        sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom, NEdit) VALUES "
            "(1, 12, 'Pilote', 1)");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Les Classiques')");
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, 2)");
        // A column that fails as soon as it is read: a reader that reads
        // more than it shows fails.
        for (const char* table :
             {"LAlbums", "Serie", "Auteurs", "ExLibris", "PresseKadro", "Editeur", "Coll",
              "SerieAlbums", "AuteursAlbums", "EditeurAlbums", "CollAlbums"})
            sql(QString("ALTER TABLE %1 ADD COLUMN Piege GENERATED ALWAYS AS "
                        "(abs(-9223372036854775807 - 1)) VIRTUAL")
                    .arg(table));
    }
    // Flattens entries into "key text" strings, so one list comparison checks both key and label.
    // For example, key 2 with text "Astérix le Gaulois" gives "2 Astérix le Gaulois".
    static QStringList textes(const std::vector<EntreeListe>& entrees) {
        QStringList r;
        for (const EntreeListe& e : entrees) r << QString::number(e.cle) + " " + e.texte;
        return r;
    }
};

TEST_F(ListePrincipale, EveryViewReadsOnlyWhatItsItemsShow) {
    // Reading every column must throw here before the test can rely on the trap to catch readers
    // that read too much.
    ASSERT_THROW(valeur("SELECT * FROM Serie"), dao::Erreur);  // the trap holds
    // View 0 lists Astérix (key 2) before Fort Navajo (key 1), so entries come in the view's
    // order, not key order.
    const struct {
        int vue;
        QStringList entrees;
        QStringList albums;  // the strip of the first entry
    } cas[] = {
        {0, {"2 Astérix le Gaulois", "1 Fort Navajo"}, {}},
        {1, {"1 Blueberry"}, {"1 Fort Navajo"}},
        {2, {"1 Jean, Giraud"}, {"1 Fort Navajo"}},
        {3, {"2 Goscinny"}, {"2 Astérix le Gaulois"}},
        {4, {"2 Goscinny"}, {"2 Astérix le Gaulois"}},
        {5, {"1 Tirage de tête"}, {}},
        {6, {"1  12 - Pilote"}, {}},
        {7, {"1 Dargaud"}, {"1 Fort Navajo", "2 Astérix le Gaulois"}},
        {8, {"1 Les Classiques"}, {"2 Astérix le Gaulois"}},
    };
    for (const auto& c : cas) {
        const VueListe* v = DefinitionVue(c.vue);
        std::vector<EntreeListe> entrees;
        ASSERT_NO_THROW(entrees = LireEntreesVue(v->table, v->ordre, c.vue)) << c.vue;
        EXPECT_EQ(textes(entrees), c.entrees) << c.vue;
        // Cases whose view has no link table, or whose list came back empty, stop here, so their
        // album list is never compared.
        if (v->tableLiens.isEmpty() || entrees.empty()) continue;
        std::vector<EntreeListe> albums;
        // Reads the albums that the link table joins to the first entry's key through the view's
        // key column. If it touched any other column, the trap would make it throw.
        ASSERT_NO_THROW(albums =
                            LireAlbumsLies(c.vue, v->tableLiens, v->cleLiens, entrees.front().cle))
            << c.vue;
        EXPECT_EQ(textes(albums), c.albums) << c.vue;
    }
    std::vector<EntreeListe> presses;
    // The press entry's key is NPressKadro 1, not the issue number 12. The text " 12 - Pilote"
    // brings its own leading blank, which gives the double space after the key.
    ASSERT_NO_THROW(presses = LirePressesEditeur(1));
    EXPECT_EQ(textes(presses), QStringList{"1  12 - Pilote"});
}

// CleElement puts "N ", then a sign slot: a blank for zero or positive numbers, a minus for
// negative ones. So 12 gives "N  12" and -7 gives "N -7". NumeroDeCle reads the number back over
// the full 32-bit range.
TEST(CleElement, NIsFollowedByTheNumberWithItsLeadingBlank) {
    EXPECT_EQ(CleElement(12), "N  12");
    EXPECT_EQ(CleElement(0), "N  0");
    EXPECT_EQ(CleElement(-7), "N -7");
    EXPECT_EQ(CleElement(2147483647), "N  2147483647");
    EXPECT_EQ(NumeroDeCle(CleElement(-7)), -7);
    EXPECT_EQ(NumeroDeCle(CleElement(2147483647)), 2147483647);
    EXPECT_EQ(NumeroDeCle(CleElement(-2147483648LL)), -2147483648LL);
    // A number no record key can have names none: not another record once
    // narrowed to the 32-bit key, nor anything undefined.
    for (const char* cle : {"N  2147483648", "N  4294967297", "N -2147483649", "N  1e300",
                            "N  1e999", "N -1e999", "N  x", "N", ""})
        EXPECT_EQ(NumeroDeCle(QString::fromLatin1(cle)), 0) << cle;
}

// TextePresse rounds the issue number down to a whole number, so "7.8" gives 7, and a null issue
// gives 0. A blank takes the sign's place when the number is not negative.
TEST(TextePresse, IssueNumberWithItsLeadingBlank) {
    EXPECT_EQ(TextePresse(12, "Pilote"), " 12 - Pilote");
    EXPECT_EQ(TextePresse(QVariant(), "Pilote"), " 0 - Pilote");
    EXPECT_EQ(TextePresse("7.8", "Spirou"), " 7 - Spirou");
    EXPECT_EQ(TextePresse(-3, "Tintin"), "-3 - Tintin");
    // A number beyond any whole number, as a stored real or a text, shows as 0.
    for (const QVariant& v : {QVariant(1e300), QVariant(-1e300), QVariant("1e999"),
                              QVariant(std::numeric_limits<double>::infinity())})
        EXPECT_EQ(TextePresse(v, "Pilote"), " 0 - Pilote") << v.toString().toStdString();
}

}  // namespace
