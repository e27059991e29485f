// The statistics page: the figures, the clean-up of the link tables and the
// page file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "core/etat.h"
#include "core/parametres.h"
#include "output/stats.h"
#include "stockage/dao.h"
#include "support/programme.h"

namespace {

// One entry row of the page: background, name, count and share cells.
struct Rangee {
    // Raw bytes of the page's lines, in its 8-bit encoding (é is the byte E9), each with its
    // trailing CR removed.
    QByteArray fond, nom, compte, part;
    bool operator==(const Rangee&) const = default;
};

// Lets gtest print a row readably when a comparison fails.
void PrintTo(const Rangee& r, std::ostream* os) {
    *os << "{" << r.fond.toStdString() << ", " << r.nom.toStdString() << ", "
        << r.compte.toStdString() << ", " << r.part.toStdString() << "}";
}

// A section's title text, its heading row and its entry rows in page order.
struct SectionPage {
    QByteArray titre;
    Rangee enTete;
    std::vector<Rangee> rangees;
};

// Start of every row table; the 7 bytes right after it are its bgcolor, such as #CCCCCC.
const QByteArray kDebutRangee =
    "<table width='100%' border='0' cellpadding='0' cellspacing='0' bgcolor='";

// Reads the sections back from the page's lines.
std::vector<SectionPage> sections(const QByteArray& page) {
    const QList<QByteArray> l = page.split('\n');
    std::vector<SectionPage> r;
    for (qsizetype i = 0; i < l.size(); ++i) {
        // Lines end in CR LF; splitting on LF leaves the CR, which is removed here before the
        // prefix tests.
        const QByteArray x = l[i].chopped(l[i].endsWith('\r') ? 1 : 0);
        // A section title is a table with the #FFFFCC row; its text stands on the next line, with
        // the CR cut by chopped(1).
        if (x.startsWith("<table width='100%' border='0' cellpadding='0' cellspacing='0' ><tr "
                         "bgcolor='#FFFFCC'>")) {
            r.push_back({l[i + 1].chopped(1), {}, {}});
        } else if (x.startsWith(kDebutRangee) && !r.empty()) {
            const QByteArray fond = x.mid(kDebutRangee.size(), 7);
            // Offsets follow the row template: line i opens the table, i+1 holds the first two
            // cells' openings, i+2 the name, i+5 the count and i+8 the share, for example "Les
            // Tuniques bleues", " 3" and "5,26 %  ".
            Rangee g{fond, l[i + 2].chopped(1), l[i + 5].chopped(1), l[i + 8].chopped(1)};
            // The heading row is the one drawn on #66CCFF; every other colour is an entry row.
            if (fond == "#66CCFF")
                r.back().enTete = g;
            else
                r.back().rangees.push_back(g);
        }
    }
    return r;
}

class PageStats : public TestProgramme {
  protected:
    // Three albums and an album row with the key 0; orphan links of every
    // kind (missing entry, missing album, null key), a series with the key
    // 0, persons with every role.
    void collection() {
        // Album 0 exists but only albums 1 to 3 count, so every share is taken over a total of 3.
        sql("INSERT INTO Album (Num) VALUES (0), (1), (2), (3)");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (0, 'Zéro'), (1, 'Un'), (2, 'Deux'), "
            "(3, '<script>alert(\"titre\")</script>')");
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blueberry'), (2, 'Astérix'), "
            "(3, 'Vide'), (0, 'Zéro')");
        // Three orphans here: album 9 does not exist, series 7 does not exist, and one link has a
        // NULL series.
        sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (1, 1), (1, 2), (2, 3), (2, 9), "
            "(7, 1), (NULL, 2)");
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) VALUES "
            "(1, 'Giraud', 'Jean', -1, 0, 0), (2, 'Charlier', ' ', 0, -1, 0), "
            "(3, 'Hergé', ' ', -1, -1, 0), (4, 'Uderzo', 'Albert', 0, 0, -1)");
        // Two orphans: author 5 and album 8 do not exist, which leaves 7 links; Hergé's two rows
        // for album 3 carry different roles.
        sql("INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) VALUES "
            "(1, 1, -1, 0, 0), (1, 2, -1, 0, 0), (3, 3, -1, 0, 0), (3, 3, 0, -1, 0), "
            "(2, 1, 0, -1, 0), (4, 1, 0, 0, -1), (3, 1, 0, 0, -1), (5, 2, -1, 0, 0), "
            "(1, 8, -1, 0, 0)");
        sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, '<script>alert(\"x\")</script>'), "
            "(2, 'Tom & Jerry ' || char(321) || char(8364))");
        // Genre 6 does not exist: one orphan.
        sql("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (1, 1), (1, 2), (1, 3), (6, 1)");
        // No publisher row exists, so this single link is an orphan and the publisher section
        // stays empty.
        sql("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (3, 1)");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Pilote')");
        // Album 8 does not exist, so only the link to album 2 stays.
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, 2), (1, 8)");
    }

    // The table name is pasted into the SQL text; only the test's own fixed names are passed.
    qint64 lignes(const char* table) {
        return valeur(QString("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }

    // EXPECT rather than ASSERT, so a missing file gives empty bytes and the comparisons that
    // follow fail.
    QByteArray page() {
        QFile f(programme.chemin("Stats/Statistiques.htm"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(PageStats, PageGivesEverySectionWithCountsAndShares) {
    collection();
    // EcrireStatistiques reports success through its return value and writes the page under Stats.
    ASSERT_TRUE(EcrireStatistiques(LibellesStatistiques()));
    EXPECT_EQ(CheminStatistiques(), programme.chemin("Stats/Statistiques.htm"));
    const std::vector<SectionPage> s = sections(page());
    // Six sections: series, drawers, writers, genres, publishers, collections.
    ASSERT_EQ(s.size(), 6u);

    // Entry rows alternate white and grey, starting with white.
    const QByteArray blanc = "#FFFFFF", gris = "#CCCCCC";
    const struct {
        QByteArray titre, enTete;
        std::vector<Rangee> rangees;
    } attendu[] = {
        // The key 0 is listed but not counted.
        {"Nombre De S\xE9ries :  3",
         "Nom de la s\xE9rie",
         {{blanc, "Ast\xE9rix", " 1", "33.33 %  "},
          {gris, "Blueberry", " 2", "66.67 %  "},
          {blanc, "Vide", " 0", "0.00 %  "},
          {gris, "Z\xE9ro", " 0", "0.00 %  "}}},
        // Only the links carrying the role count.
        {"Nombre De Dessinateurs :  2",
         "Nom du Dessinateur",
         {{blanc, "Giraud", " 2", "66.67 %  "}, {gris, "Herg\xE9", " 1", "33.33 %  "}}},
        {"Nombre De Sc\xE9naristes :  2",
         "Nom du Sc\xE9nariste",
         {{blanc, "Charlier", " 1", "33.33 %  "}, {gris, "Herg\xE9", " 1", "33.33 %  "}}},
        // Names never become markup.
        {"Nombre De Genres :  2",
         "Genre de Kadro",
         {{blanc, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;", " 3", "100.00 %  "},
          {gris, "Tom &amp; Jerry &#321;\x80", " 0", "0.00 %  "}}},
        {"Nombre D'Editeurs :  0", "Nom de l'Editeur", {}},
        {"Nombre De Collections :  1", "Collection", {{blanc, "Pilote", " 1", "33.33 %  "}}},
    };
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("section " + std::to_string(i + 1));
        EXPECT_EQ(s[i].titre, attendu[i].titre);
        EXPECT_EQ(s[i].enTete,
                  (Rangee{"#66CCFF", attendu[i].enTete, "Nombre d'Albums", "% / 3 album(s)"}));
        EXPECT_EQ(s[i].rangees, attendu[i].rangees);
    }
    // Neither the album title nor the genre name holding a script reaches the page as markup.
    EXPECT_FALSE(page().contains("<script>"));
}

TEST_F(PageStats, OrphanLinksAreDeletedBeforeCountingAndOnlyOnce) {
    collection();
    const DonneesStatistiques d = CalculerStatistiques();
    EXPECT_EQ(d.totalAlbums, 3);
    // One per orphan found in the fixture: 3 series links, 2 author links, and one each for genre,
    // publisher and collection.
    EXPECT_EQ(d.liensSupprimes, 3 + 2 + 1 + 1 + 1);
    EXPECT_EQ(lignes("SerieAlbums"), 3);
    EXPECT_EQ(lignes("AuteursAlbums"), 7);
    EXPECT_EQ(lignes("GenreAlbums"), 3);
    EXPECT_EQ(lignes("EditeurAlbums"), 0);
    EXPECT_EQ(lignes("CollAlbums"), 1);
    EXPECT_EQ(valeur("SELECT count(*) FROM SerieAlbums WHERE NAlbum = 9 OR NSerie = 7 OR "
                     "NSerie IS NULL"),
              0);
    EXPECT_EQ(lignes("Album"), 4);  // nothing else is deleted
    EXPECT_EQ(lignes("LAlbums"), 4);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);

    // A second run finds nothing to clean and writes the same page.
    ASSERT_TRUE(EcrireStatistiques(LibellesStatistiques()));
    const QByteArray premiere = page();
    // The orphans are gone after the first run, and the second page is byte for byte the same as
    // the first.
    EXPECT_EQ(CalculerStatistiques().liensSupprimes, 0);
    ASSERT_TRUE(EcrireStatistiques(LibellesStatistiques()));
    EXPECT_EQ(page(), premiere);
}

TEST_F(PageStats, AFailedRunCleansNothingAndKeepsThePreviousPage) {
    collection();
    programme.ecrire("Stats/Statistiques.htm", "ancienne page");
    const qint64 avant = lignes("SerieAlbums") + lignes("AuteursAlbums");
    // Coll is read last, after the other link tables.
    sql("DROP TABLE Coll");  // the last section cannot be read
    EXPECT_THROW(CalculerStatistiques(), dao::Erreur);
    EXPECT_FALSE(EcrireStatistiques(LibellesStatistiques()));
    // The link counts equal their earlier sum, so no orphan was removed by the failed runs.
    EXPECT_EQ(lignes("SerieAlbums") + lignes("AuteursAlbums"), avant);
    // The file written before the failure is left as it was.
    EXPECT_EQ(page(), "ancienne page");
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

TEST_F(PageStats, APageThatCannotBeWrittenIsReported) {
    // A plain file named Stats stands where the folder must be created, so writing the page fails
    // and false comes back.
    programme.ecrire("Stats", "a file where the folder should be");
    EXPECT_FALSE(EcrireStatistiques(LibellesStatistiques()));
}

TEST_F(PageStats, EmptyCollectionHasHeadingsOnlyAndAnEmptyBackground) {
    // With an empty database, the background path is empty and every count is 0.
    ASSERT_TRUE(EcrireStatistiques(LibellesStatistiques()));
    const QByteArray p = page();
    EXPECT_TRUE(p.startsWith(
        "<HTML><HEAD><title>Bullaro V1.2, Le gestionnaire de votre Cartoria</title></HEAD>"
        "<body bgcolor='#6699CC' background=''>\r\n"
        "<table width='100%' border='01' cellpadding='0' cellspacing='0' ><tr "
        "bgcolor='#006FCC' ><td><div align='center'><b><font color='#FFFFFF' size='3' "
        "face='Arial, Helvetica, sans-serif'>    <p>Statistiques ...</p></font></b></div></td>"
        "</tr></table>\r\n"
        "<table width='100%' border='0'><tr>&nbsp;</tr></table>\r\n"));
    EXPECT_TRUE(p.endsWith("\r\n</td></tr></table></HTML>\r\n"));
    // Five separators, one between each pair of the six sections.
    EXPECT_EQ(p.count("</table></table><p></p>\r\n"), 5);
    const std::vector<SectionPage> s = sections(p);
    ASSERT_EQ(s.size(), 6u);
    for (const SectionPage& x : s) {
        EXPECT_TRUE(x.titre.endsWith(" :  0")) << x.titre.toStdString();
        EXPECT_EQ(x.enTete.part, "% / 0 album(s)");
        EXPECT_TRUE(x.rangees.empty());
    }
    // Every LF in the page is preceded by a CR.
    for (qsizetype i = 0; i < p.size(); ++i)
        if (p[i] == '\n') ASSERT_EQ(p[i - 1], '\r') << "byte " << i;
}

TEST_F(PageStats, EntitiesWithoutAlbumsAreNotListedWhenThereIsNoAlbum) {
    // The series exists but no album does: it is counted in the title and not listed.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blueberry')");
    ASSERT_TRUE(EcrireStatistiques(LibellesStatistiques()));
    const std::vector<SectionPage> s = sections(page());
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].titre, "Nombre De S\xE9ries :  1");
    EXPECT_TRUE(s[0].rangees.empty());
}

TEST_F(PageStats, BackgroundPathIsEscaped) {
    param::setFondScreen("/tex/l'été & <b>.jpg");
    ASSERT_TRUE(EcrireStatistiques(LibellesStatistiques()));
    // The quote becomes &#39;, & becomes &amp;, < and > become &lt; and &gt;, and é is written as
    // the byte E9.
    EXPECT_TRUE(page().contains(
        "<body bgcolor='#6699CC' background='/tex/l&#39;\xE9t\xE9 &amp; &lt;b&gt;.jpg'>\r\n"));
}

// The worked example: a series with 3 of 57 albums, fourth row of its
// section, on a system whose decimal separator is a comma.
TEST_F(PageStats, EntityRowLinesFollowTheTemplate) {
    // The French default gives a comma as the decimal separator; it is reset to C right after
    // building the page so later tests keep the dot.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    DonneesStatistiques d;
    d.totalAlbums = 57;
    d.sections[0].nombre = 4;
    // The fourth entry gets a grey row (white, grey, white, grey), and 3 of 57 albums is 5.263 %,
    // shown as "5,26".
    d.sections[0].entrees = {{"A", 1}, {"B", 2}, {"C", 4}, {"Les Tuniques bleues", 3}};
    const QByteArray p = PageStatistiques(d, LibellesStatistiques(), QString());
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(p.contains(
        "\r\n<table width='100%' border='0' cellpadding='0' cellspacing='0' bgcolor='#CCCCCC'>"
        "<tr> \r\n"
        "<td width='2%'><div align='left'><b></b></div></td><td width='58%'><b><font color='0' "
        "size='2' face='Arial, Helvetica, sans-serif'>\r\n"
        "Les Tuniques bleues\r\n"
        "</font></b></td>\r\n"
        "<td width='20%'><b><font color='0' size='2' face='Arial, Helvetica, sans-serif'>\r\n"
        " 3\r\n"
        "</font></b></td>\r\n"
        "<td width='20%'><b><font color='0' size='2' face='Arial, Helvetica, sans-serif'>\r\n"
        "5,26 %  \r\n"
        "</font></b></td></tr></table>\r\n"));
    // The section title and the heading row.
    EXPECT_TRUE(
        p.contains("<font color='#000000' size='2' face='Arial, Helvetica, "
                   "sans-serif'>\r\nNombre De S\xE9ries :  4\r\n"
                   "</font></b></div></td></tr></table>\r\n\r\n"
                   "<table width='100%' border='0' cellpadding='0' cellspacing='0' "
                   "bgcolor='#66CCFF'><tr> \r\n"));
    // The heading's share column shows the total album count.
    EXPECT_TRUE(
        p.contains("<font color='#330099' size='2' face='Arial, Helvetica, "
                   "sans-serif'>\r\n% / 57 album(s)\r\n"));
}

TEST_F(PageStats, SharesHaveTwoDecimalsAndTheLocaleSeparator) {
    const struct {
        qint64 albums, total;
        const char* c;
        const char* fr;
    } cas[] = {
        {3, 57, "5.26", "5,26"},  {57, 57, "100.00", "100,00"},       {0, 5, "0.00", "0,00"},
        {1, 8, "12.50", "12,50"}, {1, 800, "0.13", "0,13"},           {2, 3, "66.67", "66,67"},
        {1, 3, "33.33", "33,33"}, {15000, 12000, "125.00", "125,00"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TextePart(c.albums, c.total), c.c) << c.albums << "/" << c.total;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(TextePart(c.albums, c.total), c.fr) << c.albums << "/" << c.total;
        // Restores the C locale so the next case's first check again expects a dot.
        QLocale::setDefault(QLocale::c());
    }
}

}  // namespace
