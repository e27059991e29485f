// Quick creation, data side: the catalogue list, the letter groups, the
// detail of one entry and the creation of the ticked entries.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

#include "catalogue_facile.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/textes.h"
#include "creation/facile.h"
#include "stockage/dao.h"
#include "support/base_ancienne.h"
#include "support/disque.h"
#include "support/programme.h"

namespace {

// Fixture whose tests start from a catalogue built by ConstruireCatalogue with kSixAlbums; its
// helpers count rows of the collection, hash the catalogue file and look up list keys by their
// text.
class Facile : public TestProgramme {
  protected:
    // ASSERT_NO_FATAL_FAILURE stops the test here when the catalogue could not be built, so no
    // test runs on a half-made catalogue.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ConstruireCatalogue(programme, kSixAlbums)); }

    // The table name is pasted into the SQL as it stands, so only fixed table names are passed
    // here.
    int compte(const QString& table) { return valeur("SELECT count(*) FROM " + table).toInt(); }
    // SHA-256 of the whole catalogue file: two equal hashes taken before and after a run show the
    // run never wrote to the catalogue.
    QByteArray empreinteCatalogue() {
        QFile f(programme.chemin("Kadrobase.kadro"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The key of the list item whose text is `texte`.
    static QString cle(const CatalogueFacile& c, const QString& texte) {
        // The first item with that text wins; keys are compared only after this exact-text match.
        for (const ElementFacile& e : c.elements)
            if (e.texte == texte) return e.cle;
        // A non-fatal failure: the empty key returned also makes the caller's comparison fail,
        // naming both problems.
        ADD_FAILURE() << "no item " << texte.toStdString();
        return QString();
    }
};

// Reads the six-album catalogue, checking the progress callback, the list texts and keys, the
// distinct values of each detail box and the series order.
TEST_F(Facile, ListShowsTrimmedTitlesWithTheDecodedNumberInTheSeries) {
    QList<int> avance;
    const CatalogueFacile c = LireCatalogueFacile([&](int fait, int total) {
        EXPECT_EQ(total, 6);
        avance << fait;
    });
    EXPECT_TRUE(c.erreur.isEmpty()) << c.erreur.toStdString();
    ASSERT_EQ(c.elements.size(), 6u);
    // The callback gets the count done before each row, 0 through 5, and never the total 6 itself.
    EXPECT_EQ(avance, (QList<int>{0, 1, 2, 3, 4, 5}));

    // Keys are "A" + the number with its leading blank; nothing is ticked.
    QSet<QString> textes;
    for (const ElementFacile& e : c.elements) {
        EXPECT_FALSE(e.coche);
        textes << e.texte;
    }
    // Titles come trimmed, with two blanks before the number mark, and an entry without a number
    // (Astérix) has no mark at all.
    EXPECT_EQ(textes, (QSet<QString>{"Tintin au Congo  (N° 2)", "Le Lotus bleu  (N° 5)",
                                     "Fort Navajo  (N° 1)", "Tonnerre à l'Ouest  (N° 2)",
                                     "Astérix le Gaulois", "Zoo  (N° HS)"}));
    EXPECT_EQ(cle(c, "Tintin au Congo  (N° 2)"), "A 1");
    EXPECT_EQ(cle(c, "Le Lotus bleu  (N° 5)"), "A 2");
    EXPECT_EQ(cle(c, "Zoo  (N° HS)"), "A 6");
    // NumeroFacile turns a key back into its catalogue number; a key with no digits after "A"
    // gives nullopt.
    EXPECT_EQ(NumeroFacile("A 6"), 6);
    EXPECT_EQ(NumeroFacile("A"), std::nullopt);

    // What each box of the detail will show, once, as the detail shows it:
    // the title as stored, the number formatted, the plain texts.
    const auto valeurs = [&c](int data) {
        // c.valeurs is indexed by detail box, the same index as DetailFacile::Data (0 title, 1
        // number, 3 series, 6 writer, 7 publisher).
        const QStringList& l = c.valeurs[static_cast<size_t>(data)];
        // The list and its set have the same size only when no value is listed twice.
        EXPECT_EQ(QSet<QString>(l.begin(), l.end()).size(), l.size()) << data;
        return QSet<QString>(l.begin(), l.end());
    };
    // Box 0 keeps the stored title with its blanks, unlike the trimmed list text.
    EXPECT_TRUE(valeurs(0).contains("  Le Lotus bleu "));
    // Five values for six albums: "002" stands for both Tintin au Congo and Tonnerre à l'Ouest,
    // Astérix gives the empty string and "HS" stays as it is.
    EXPECT_EQ(valeurs(1), (QSet<QString>{"001", "002", "005", "", "HS"}));
    EXPECT_EQ(valeurs(7), (QSet<QString>{"Casterman", "Dargaud", "Dupuis"}));
    // Four writers for six albums, since Tintin's and Blueberry's writers each appear for two
    // albums.
    EXPECT_EQ(valeurs(6),
              (QSet<QString>{QString::fromUtf8("Hergé"), "Charlier", "Goscinny", "Bonifay"}));

    // The query's order: series in descending stored order, so the two
    // albums of a series stand together.
    QStringList series;
    // Data[3] is the series of each entry, read in list order through the catalogue number of its
    // key.
    for (const ElementFacile& e : c.elements)
        series << LireDetailFacile(*NumeroFacile(e.cle)).Data[3];
    series.removeDuplicates();
    // Four distinct series remain: Tintin, Blueberry, Astérix and Zoo.
    EXPECT_EQ(series.size(), 4);
}

TEST(FacileTexte, ItemTextAndCount) {
    ChargerTextesParDefaut();  // the number's mark follows the (French) interface texts
    const struct {
        const char* titre;
        const char* tome;
        const char* attendu;
    } cas[] = {
        {"Tintin", "1", "Tintin  (N° 1)"},
        {"  Tintin  ", " 12 ", "Tintin  (N° 12)"},
        {"Tintin", "", "Tintin"},
        {"Tintin", "   ", "Tintin"},
        {"", "3", "  (N° 3)"},
    };
    // Title and number are trimmed; a blank number drops the mark entirely, while an empty title
    // still leaves the two blanks, e.g. "" and "3" give "  (N° 3)".
    for (const auto& c : cas)
        EXPECT_EQ(TexteFacile(QString::fromUtf8(c.titre), c.tome), QString::fromUtf8(c.attendu))
            << c.titre << "|" << c.tome;
    // The key keeps a blank between "A" and the number.
    EXPECT_EQ(CleFacile(12), "A 12");
    // The count is the number of albums.
    EXPECT_EQ(LibelleNombreFacile(6, "Album(s) ..."), " 6 Album(s) ...");
    EXPECT_EQ(LibelleNombreFacile(0, "Album(s) ..."), " 0 Album(s) ...");
}

// Each case first removes the catalogue, then leaves it missing, writes a non-database file or
// puts another database in its place.
TEST_F(Facile, MissingOrUnreadableCatalogueGivesAnEmptyListAndAReason) {
    const struct {
        const char* cas;
        std::function<void()> preparer;
    } cas[] = {
        {"missing", [&] { QFile::remove(programme.chemin("Kadrobase.kadro")); }},
        {"not a database",
         [&] {
             QFile::remove(programme.chemin("Kadrobase.kadro"));
             // 4096 bytes of 'x' carry no SQLite header, so opening the catalogue fails.
             programme.ecrire("Kadrobase.kadro", QByteArray(4096, 'x'));
         }},
        {"no catalogue table",
         [&] {
             QFile::remove(programme.chemin("Kadrobase.kadro"));
             // The collection database is a readable database but lacks the catalogue's table.
             QFile::copy(programme.chemin("kadro.mdb"), programme.chemin("Kadrobase.kadro"));
         }},
    };
    for (const auto& c : cas) {
        c.preparer();
        const CatalogueFacile l = LireCatalogueFacile();
        EXPECT_TRUE(l.elements.empty()) << c.cas;
        EXPECT_FALSE(l.erreur.isEmpty()) << c.cas;
        // With the catalogue unreadable, reading a detail throws dao::Erreur instead of returning
        // an entry with trouve false.
        EXPECT_THROW(LireDetailFacile(1), dao::Erreur) << c.cas;
        // A creation run fails as a whole, or album by album when the
        // catalogue opens but its rows cannot be read.
        const BilanFacile b = CreerAlbumsFacile({1, 2});
        // Either a single run-wide error or one failure for each of the two numbers is accepted.
        EXPECT_TRUE(!b.erreur.isEmpty() || b.echecs.size() == 2) << c.cas;
        EXPECT_TRUE(b.creees.empty()) << c.cas;
        EXPECT_EQ(compte("Album"), 0) << c.cas;
        // Nothing ticked: nothing to create, and nothing to complain about.
        const BilanFacile rien = CreerAlbumsFacile({});
        EXPECT_TRUE(rien.erreur.isEmpty() && rien.echecs.empty() && rien.creees.empty()) << c.cas;
    }
}

// An empty catalogue is told apart from an unreadable one: no items and no error text.
TEST_F(Facile, EmptyCatalogueGivesAnEmptyListWithoutError) {
    ASSERT_NO_FATAL_FAILURE(ConstruireCatalogue(programme, ""));
    const CatalogueFacile c = LireCatalogueFacile();
    EXPECT_TRUE(c.elements.empty());
    EXPECT_TRUE(c.erreur.isEmpty());
}

// Every text is checked against all 14 groups, so each must fall in exactly the expected group or,
// for -1, in none.
TEST(FacileGroupes, EachGroupCoversItsFirstCharacters) {
    // Group of each text: -1 for none.
    const struct {
        const char* texte;
        int groupe;
    } cas[] = {
        {"7 Vies", 0},  {"'Allo", 0},    {"(Sans titre)", 0}, {"", 0},           {"   ", 0},
        {"Astérix", 1}, {"Blake", 1},    {"  Blueberry", 1},  {"Cosey", 2},      {"Donjon", 2},
        {"Lucky", 6},   {"Rork", 9},     {"Spirou", 10},      {"Tintin", 10},    {"Yakari", 13},
        {"Zoo", 13},    {"astérix", -1}, {"Écho", -1},        {"À l'ouest", -1}, {"[crochet]", -1},
        {"zèbre", -1},  {"_Tiret", -1},
    };
    // Group 0 covers digits and signs, group 13 the last two capitals.
    ASSERT_EQ(LibelleGroupeFacile(0), "0-9");
    ASSERT_EQ(LibelleGroupeFacile(13), "Y-Z");
    for (const auto& c : cas) {
        const QString t = QString::fromUtf8(c.texte);
        for (int g = 0; g < NombreGroupesFacile; ++g) {
            const auto p = PlageGroupeFacile(g);
            ASSERT_TRUE(p);
            // Leading blanks are skipped ("  Blueberry" is in A-B), while lowercase letters,
            // accented capitals, '[' and '_' fall outside every group.
            EXPECT_EQ(DansPlageFacile(t, p->de, p->a), g == c.groupe)
                << c.texte << " group " << LibelleGroupeFacile(g).toStdString();
        }
    }
    // Group numbers outside 0 to 13 have no range.
    EXPECT_FALSE(PlageGroupeFacile(-1));
    EXPECT_FALSE(PlageGroupeFacile(14));
}

TEST(FacileGroupes, TickingAndClearingAGroupTouchesOnlyItsItems) {
    std::vector<ElementFacile> l;
    for (const char* t : {"Astérix", "Blueberry", "Cosey", "astérix", "  Aldebaran", "7 Vies"})
        l.push_back({"", QString::fromUtf8(t), false});
    auto coches = [&] {
        QString s;
        for (const auto& e : l) s += e.coche ? 'x' : '.';
        return s;
    };
    // Trace: Cosey by hand, then A-B ticks Astérix, Blueberry and "  Aldebaran" but not the
    // lowercase "astérix", giving "xxx.x.".
    l[2].coche = true;  // ticked by hand
    SelectionnerAlbum(l, 1, true);
    EXPECT_EQ(coches(), "xxx.x.");
    l[3].coche = true;
    // Group 0 ticks "7 Vies"; with "astérix" ticked by hand every item is ticked.
    SelectionnerAlbum(l, 0, true);
    EXPECT_EQ(coches(), "xxxxxx");
    // Clearing a group clears its items, also those ticked by hand before.
    l[0].coche = false;
    // A-B clears items 1 and 4 (item 0 was already cleared), leaving "..xx.x".
    SelectionnerAlbum(l, 1, false);
    EXPECT_EQ(coches(), "..xx.x");
    SelectionnerAlbum(l, 2, false);
    EXPECT_EQ(coches(), "...x.x");
    // Numbers outside 0 to 13 do nothing.
    SelectionnerAlbum(l, 14, false);
    SelectionnerAlbum(l, -1, false);
    EXPECT_EQ(coches(), "...x.x");
    // The range from "" to "[" holds "7 Vies" but not the lowercase "astérix", so only the last
    // item is cleared.
    Boucler(l, "", "[", false);
    EXPECT_EQ(coches(), "...x..");
}

TEST(FacileDetail, NumberInTheSeriesHasThreeDigits) {
    const struct {
        const char* tome;
        const char* attendu;
    } cas[] = {{"7", "007"},   {"12", "012"},  {"1234", "1234"}, {"0", "000"},
               {" 7 ", "007"}, {"2.5", "003"}, {"-7", "-007"},   {"HS", "HS"},
               {"", ""},       {"7a", "7a"},   {"   ", "   "},   {"1e20", "1e20"}};
    // Whole numbers are padded to three digits after trimming and "2.5" gives "003"; other texts,
    // including a blank one, come back unchanged.
    for (const auto& c : cas) EXPECT_EQ(FormatTome(c.tome), c.attendu) << c.tome;
}

TEST_F(Facile, DetailShowsThePlainValuesOfTheEntry) {
    struct Attendu {
        qint64 numero;
        std::array<const char*, 8> data;
        // InfoSupp holds the three boxes as -1 ticked and 0 not ticked: paperback, colour and
        // complete edition.
        std::array<int, 3> cases;
    };
    const Attendu cas[] = {
        {2,
         {"  Le Lotus bleu ", "005", "1936", "Tintin", "Aventure", "Hergé", "Hergé", "Casterman"},
         {0, -1, 0}},
        // Binding words that differ from "cartonné" by case or accent mean
        // paperback; "Noir et Blanc" is not in colour.
        {3,
         {"Fort Navajo", "001", "1965", "Blueberry", "Western", "Giraud", "Charlier", "Dargaud"},
         {-1, -1, 0}},
        {4,
         {"Tonnerre à l'Ouest", "002", "1966", "Blueberry", "Western", "Giraud", "Charlier",
          "Dargaud"},
         {-1, 0, 0}},
        {5,
         {"Astérix le Gaulois", "", "1961", "Astérix", "Humour", "Uderzo", "Goscinny", "Dargaud"},
         {-1, -1, -1}},
        {6, {"Zoo", "HS", "2001", "Zoo", "Humour", "Frank", "Bonifay", "Dupuis"}, {0, -1, 0}},
    };
    for (const Attendu& a : cas) {
        const DetailFacile d = LireDetailFacile(a.numero);
        EXPECT_TRUE(d.trouve) << a.numero;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(d.Data[i], QString::fromUtf8(a.data[i])) << a.numero << " Data " << i;
        EXPECT_EQ(d.InfoSupp, a.cases) << a.numero;
    }
    // With the catalogue readable, an absent number gives an empty entry rather than an exception.
    const DetailFacile absent = LireDetailFacile(99);
    EXPECT_FALSE(absent.trouve);
    for (const QString& s : absent.Data) EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(absent.InfoSupp, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(Facile, ColourFollowsTheCatalogueWhateverTheInterfaceLanguage) {
    // The catalogue's word is the built-in text 17.
    EXPECT_EQ(Texte(17), MotCouleurCatalogue);
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    ASSERT_NE(Texte(17), MotCouleurCatalogue);
    EXPECT_EQ(LireDetailFacile(1).InfoSupp[1], -1);
    EXPECT_EQ(LireDetailFacile(4).InfoSupp[1], 0);
    ASSERT_TRUE(CreerAlbumsFacile({1, 4}).erreur.isEmpty());
    // Albums are numbered in the order given, so 1 becomes Num 1 and 4 becomes Num 2; a ticked
    // colour box (-1) is stored as 1, an unticked one (0) as 2.
    EXPECT_EQ(valeur("SELECT Couleur FROM Album WHERE Num = 1").toInt(), 1);
    EXPECT_EQ(valeur("SELECT Couleur FROM Album WHERE Num = 2").toInt(), 2);
}

TEST_F(Facile, BulkCreationWritesEveryAlbumWithItsLinksInOrder) {
    // One author already in the collection is found again, not doubled.
    sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) "
        "VALUES (1, 'Giraud', 'Jean', -1, 0, 0)");
    const QByteArray avant = empreinteCatalogue();
    QList<int> vus, faits;
    // The callbacks receive the position in the given list, 0 to 4, not the catalogue number.
    const BilanFacile b = CreerAlbumsFacile(
        {3, 4, 1, 2, 5},
        [&](int i, const DetailFacile& d) {
            vus << i;
            EXPECT_TRUE(d.trouve);
        },
        [&](int i, bool cree) {
            faits << i;
            EXPECT_TRUE(cree);
        });
    EXPECT_TRUE(b.erreur.isEmpty()) << b.erreur.toStdString();
    EXPECT_TRUE(b.echecs.empty());
    EXPECT_EQ(b.creees, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(vus, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(faits, vus);

    dao::Database db = base();
    // Album.Num follows the given order, so the rows come back as Fort Navajo, Tonnerre à l'Ouest,
    // Tintin au Congo, Le Lotus bleu, Astérix.
    dao::Recordset a = db.openRecordset(
        "SELECT Album.Num, Album.NAlbum, TAlbum, Dateparu, Broche, Couleur, Integrale, NDessin, "
        "NScen, "
        "NColor, Album.Histoire, PrixA FROM Album JOIN LAlbums ON LAlbums.NAlbum = Album.Num "
        "ORDER BY Album.Num");
    const struct {
        const char* titre;
        const char* numero;
        const char* date;
        int broche, couleur, integrale;
    } attendus[] = {
        {"Fort Navajo", "001", "1965", -1, 1, 0},
        {"Tonnerre à l'Ouest", "002", "1966", -1, 2, 0},
        {"Tintin au Congo", "002", "1931", 0, 1, 0},
        {"  Le Lotus bleu ", "005", "1936", 0, 1, 0},
        {"Astérix le Gaulois", "", "1961", -1, 1, -1},
    };
    ASSERT_EQ(a.recordCount(), 5);
    for (const auto& e : attendus) {
        EXPECT_EQ(a.texte("TAlbum"), QString::fromUtf8(e.titre));
        // Column 1 is Album.NAlbum, the number in the series as formatted in the detail.
        EXPECT_EQ(a.texte(1), e.numero) << e.titre;
        EXPECT_EQ(a.texte("Dateparu"), e.date) << e.titre;
        EXPECT_EQ(a.entier("Broche"), e.broche) << e.titre;
        EXPECT_EQ(a.entier("Couleur"), e.couleur) << e.titre;
        EXPECT_EQ(a.entier("Integrale"), e.integrale) << e.titre;
        EXPECT_TRUE(a.field("NColor").isNull()) << e.titre;  // never a colourist
        // The story and the price are written as a single blank, not left empty.
        EXPECT_EQ(a.texte("Histoire"), " ");
        EXPECT_EQ(a.texte("PrixA"), " ");
        a.moveNext();
    }

    // Each name once: series, publishers, genres and persons.
    const struct {
        const char* table;
        int lignes;
    } entites[] = {{"Serie", 3},       {"Editeur", 2},       {"Genre", 3},      {"Auteurs", 5},
                   {"SerieAlbums", 5}, {"EditeurAlbums", 5}, {"GenreAlbums", 5}};
    for (const auto& e : entites) EXPECT_EQ(compte(e.table), e.lignes) << e.table;
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs WHERE Nom = 'Giraud'").toInt(), 1);
    EXPECT_EQ(valeur("SELECT count(*) FROM AuteursAlbums WHERE NAuteur = 1").toInt(), 2);
    // Hergé draws and writes Tintin: one person, one link row per album
    // holding both roles.
    EXPECT_EQ(valeur("SELECT count(*) FROM AuteursAlbums JOIN Auteurs USING (NAuteur) "
                     "WHERE Nom = 'Hergé' AND AuteursAlbums.Dessin = -1 AND "
                     "AuteursAlbums.Scena = -1")
                  .toInt(),
              2);
    EXPECT_EQ(valeur("SELECT count(*) FROM SerieAlbums JOIN Serie USING (NSerie) "
                     "WHERE Nom = 'Blueberry'")
                  .toInt(),
              2);
    // The catalogue was read, never written.
    EXPECT_EQ(empreinteCatalogue(), avant);
}

TEST_F(Facile, AFailingAlbumIsLeftOutWholeAndTheOthersAreKept) {
    // The collection refuses one title.
    sql("CREATE TRIGGER refus BEFORE INSERT ON LAlbums WHEN NEW.TAlbum = 'Zoo' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Zoo (number 6) stands at position 1, so positions 0 and 2 are created.
    const BilanFacile b = CreerAlbumsFacile({1, 6, 3});
    EXPECT_TRUE(b.erreur.isEmpty());
    EXPECT_EQ(b.creees, (std::vector<int>{0, 2}));
    ASSERT_EQ(b.echecs.size(), 1u);
    EXPECT_EQ(b.echecs[0].position, 1);
    // The failure names the album by its detail title, not by its list text.
    EXPECT_EQ(b.echecs[0].titre, "Zoo");
    EXPECT_FALSE(b.echecs[0].erreur.isEmpty());

    EXPECT_EQ(compte("Album"), 2);
    EXPECT_EQ(compte("LAlbums"), 2);
    // Nothing of Zoo stays: its series, publisher, persons and links.
    for (const char* t : {"Serie", "Editeur", "Auteurs"})
        EXPECT_EQ(valeur(QString("SELECT count(*) FROM %1 WHERE Nom IN ('Zoo', 'Dupuis', "
                                 "'Frank', 'Bonifay')")
                             .arg(t))
                      .toInt(),
                  0)
            << t;
    EXPECT_EQ(valeur("SELECT count(*) FROM GenreAlbums").toInt(), 2);
    // Three author links: Hergé once for Tintin au Congo, both roles in one row, plus Giraud and
    // Charlier for Fort Navajo.
    EXPECT_EQ(valeur("SELECT count(*) FROM AuteursAlbums").toInt(), 3);
    EXPECT_EQ(valeur("SELECT group_concat(TAlbum, '|') FROM (SELECT TAlbum FROM LAlbums "
                     "ORDER BY NAlbum)")
                  .toString(),
              "Tintin au Congo|Fort Navajo");
}

TEST_F(Facile, AMissingRowIsCreatedFromEmptyValues) {
    // Number 99 has no catalogue row and is still created: empty title, colour box unticked and so
    // Couleur 2, and no named entity rows for empty names.
    const BilanFacile b = CreerAlbumsFacile({99});
    EXPECT_EQ(b.creees, (std::vector<int>{0}));
    EXPECT_EQ(compte("Album"), 1);
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums").toString(), "");
    EXPECT_EQ(valeur("SELECT Couleur FROM Album").toInt(), 2);
    EXPECT_EQ(compte("Serie") + compte("Auteurs") + compte("Editeur") + compte("Genre"), 0);
}

TEST_F(Facile, ARunThatCannotReachTheCollectionKeepsNothing) {
    // Without the collection database the run reports one run-wide error and leaves no connection
    // open.
    QFile::remove(programme.chemin("kadro.mdb"));
    const BilanFacile b = CreerAlbumsFacile({1, 2});
    EXPECT_FALSE(b.erreur.isEmpty());
    EXPECT_TRUE(b.creees.empty());
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

TEST_F(Facile, TheRunIsOneUnitOfWork) {
    // A run broken off before its end keeps none of its albums: they are
    // written together when the run ends.
    EXPECT_THROW(CreerAlbumsFacile({1, 2, 3}, {},
                                   [&](int i, bool) {
                                       // A connection stays open while the run calls back.
                                       EXPECT_GT(dao::connexionsOuvertes(), 0);
                                       if (i == 2) throw std::runtime_error("stop");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    EXPECT_EQ(compte("Album") + compte("LAlbums") + compte("Serie") + compte("Auteurs"), 0);
    // Run to its end, every connection is closed again.
    EXPECT_EQ(CreerAlbumsFacile({1, 2, 3}).creees.size(), 3u);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    EXPECT_EQ(compte("Album"), 3);
}

// A full disk stops a run at whatever point SQLite finds it: every failure
// names it (in the interface language), and what the run reports as created is exactly what was
// kept.
TEST_F(Facile, UnDisquePleinEstLaCauseDonneeEtRienNEstPerdu) {
    PetitDisque disque(512);
    EXIGER_PETIT_DISQUE(disque);
    // The data folder is moved onto the small disk; each round copies a blank base to CheminBase()
    // before filling the disk.
    Etat().DossierDonnees = disque.chemin();
    int pleins = 0;
    for (const qint64 reste : {0, 4096, 8192, 16384, 32768, 65536}) {
        SCOPED_TRACE(reste);
        disque.vider();
        // The held connection is closed before the base file is removed and replaced.
        dao::fermerConnexionEnReserve();
        QFile::remove(CheminBase());
        ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), CheminBase()));
        disque.remplir(reste);
        const BilanFacile b = CreerAlbumsFacile({1, 2, 3, 4, 5, 6});
        QStringList erreurs;
        if (!b.erreur.isEmpty()) erreurs << b.erreur;
        for (const EchecFacile& e : b.echecs) erreurs << e.erreur;
        for (const QString& e : erreurs)
            EXPECT_TRUE(e.contains("le disque est plein")) << e.toStdString();
        if (!erreurs.isEmpty()) ++pleins;
        // The disk is emptied again before counting, so the checking queries have room to run.
        disque.vider();
        // What the run reports as created is exactly what the base holds, in Album as in LAlbums.
        EXPECT_EQ(compte("Album"), static_cast<int>(b.creees.size()));
        EXPECT_EQ(compte("LAlbums"), static_cast<int>(b.creees.size()));
        EXPECT_EQ(ControleIntegrite(CheminBase()), QStringList{"ok"});
    }
    // At least three of the six rounds must actually meet a full disk, or the test would check
    // nothing.
    EXPECT_GE(pleins, 3);
    // The data folder goes back to the program folder for the tests that follow.
    Etat().DossierDonnees = programme.chemin();
}

}  // namespace
