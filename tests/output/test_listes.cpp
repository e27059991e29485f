// The album list and the series list files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>

#include "core/etat.h"
#include "output/listes.h"
#include "platform/essais.h"
#include "support/programme.h"

namespace {

// Every box ticked.
ChampsListe tous() {
    ChampsListe c;
    c.fill(true);
    return c;
}

// ChampsListe{} starts with every box false, and only the given indices are ticked.
ChampsListe seulement(std::initializer_list<int> boites) {
    ChampsListe c{};
    for (int b : boites) c[b] = true;
    return c;
}

class Listes : public TestProgramme {
  protected:
    static QVariant nul() { return QVariant(); }
    // The 20 values follow the order of the column list. A null QVariant stores NULL.
    void album(const QVariantList& colonnes) {
        sql("INSERT INTO Album (Num, NAlbum, QualKadro, ISBN, Histoire, NCouverture, DepotL, "
            "Dateparu, Broche, Couleur, Integrale, SerieLim, EDitOrig, HSerie, NEdit, NumSerie, "
            "NDessin, NScen, NColor, Coffret) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            colonnes);
    }
    void titre(int num, const QVariant& t, const QVariant& photo = QVariant()) {
        sql("INSERT INTO LAlbums (NAlbum, TAlbum, Photo1) VALUES (?, ?, ?)", {num, t, photo});
    }

    // A small collection that meets every rule of the list files.
    void collection() {
        const QVariant nul;
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blake & Mortimer'), (2, 'Astérix'), "
            "(3, 'Vide')");
        // Hergé's first name is a single space and Jacobs's is NULL, and his name holds double
        // quotes.
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom) VALUES (1, 'Hergé', ' '), "
            "(2, 'Uderzo', 'Albert'), (3, 'Goscinny', 'René'), (4, 'Jacobs \"E.P.\"', NULL)");
        sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Dargaud & Cie')");
        // Collection 2's name is only spaces.
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Pilote'), (2, '   ')");
        album({1,           "1", 5,      "2-01-210001-X",
               "Résumé un", 1,   "1961", "1961",
               -1,          1,   0,      0,
               -1,          0,   1,      2,
               2,           3,   nul,    -1});
        // Album 2 points at publisher 99, which does not exist, and has no writer.
        album({2, "2", 1, " ", nul, 2, nul, "1962", 0, 2, -1, -1, 0, -1, 99, 2, 2, nul, 1, 0});
        // Album 3 has no NAlbum, no publisher and no series. Its writer and drawer (99 and 77) do
        // not exist, and its story holds markup.
        album({3,   nul, nul, nul, "<script>alert('x')</script>",
               nul, " ", nul, 0,   nul,
               0,   0,   0,   0,   nul,
               nul, 77,  99,  nul, 0});
        // Album 4 points at series 42 and colourist 99, neither of which exists, and its story
        // holds a CR LF.
        album({4,  "4bis", 3,      "ISBN-4", "Ligne un\r\nLigne deux",
               3,  "DL",   "2001", 0,        3,
               0,  0,      0,      0,        1,
               42, 4,      2,      99,       0});
        titre(1, "Astérix le Gaulois", "C:\\images\\asterix 1.jpg");
        titre(2, "La Serpe d'or", " ");
        titre(3, "Le <b>Secret</b> & \"l'Espadon\"", "C:\\Mes \"BD\"\\espadon&1.jpg");
        // The first added character has no byte in the code page and comes out as "&#322;" or "?".
        // The euro sign comes out as 0x80.
        titre(4, QString("Zorro ") + QChar(0x142) + QChar(0x20AC));
        titre(5, "Orphelin");  // no Album row
        // Collection 5 does not exist, and album 1 belongs to two collections.
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, 1), (2, 1), (2, 2), (5, 4)");
        // Series 1 also links albums 5 and 6: album 5 has a title but no Album row, and album 6
        // has neither.
        sql("INSERT INTO SerieAlbums (NSerie, NAlbum, NumeroAlbum2) VALUES (2, 1, 'B'), "
            "(2, 2, 'C'), (2, 3, 'A'), (1, 3, 'B'), (1, 5, 'C'), (1, 6, 'D')");
    }

    // An expected file, with the program folder put in its place.
    QByteArray attendu(const QString& nom) {
        QFile f(QStringLiteral(BULLARO_SOURCE_DIR) + "/tests/output/expected/" + nom);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
        QByteArray b = f.readAll();
        b.replace("@PROGRAMME@", QDir::toNativeSeparators(programme.chemin()).toUtf8());
        return b;
    }
};

// Compares two files line by line so that a failure names the first
// difference.
void comparer(const QByteArray& obtenu, const QByteArray& attendu, const QString& nom) {
    // Splitting on '\n' leaves each piece with its '\r', so a missing CR still shows as a
    // difference.
    const QList<QByteArray> a = obtenu.split('\n');
    const QList<QByteArray> b = attendu.split('\n');
    // ASSERT stops at the first differing line, numbered from 1. The sizes and the whole bytes are
    // compared only after that.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString())
            << nom.toStdString() << ", line " << i + 1;
    ASSERT_EQ(a.size(), b.size()) << nom.toStdString();
    EXPECT_EQ(obtenu, attendu) << nom.toStdString();
}

struct CasFichier {
    const char* fichier;
    bool series;
    bool cocher;
    FormatListe format;
};

// Two lists, all or no boxes, two formats: eight cases.
const CasFichier kCasCollection[] = {
    {"albums_tous.htm", false, true, FormatListe::Html},
    {"albums_tous.txt", false, true, FormatListe::Texte},
    {"albums_aucun.htm", false, false, FormatListe::Html},
    {"albums_aucun.txt", false, false, FormatListe::Texte},
    {"series_tous.htm", true, true, FormatListe::Html},
    {"series_tous.txt", true, true, FormatListe::Texte},
    {"series_aucun.htm", true, false, FormatListe::Html},
    {"series_aucun.txt", true, false, FormatListe::Texte},
};

QByteArray ecrire(const CasFichier& c) {
    // An unticked case passes no box at all.
    const ChampsListe champs = c.cocher ? tous() : ChampsListe{};
    return c.series ? ChargementSeries(champs, c.format) : ChargementAlbums(champs, c.format);
}

TEST_F(Listes, WritersProduceTheExpectedFiles) {
    collection();
    for (const CasFichier& c : kCasCollection) comparer(ecrire(c), attendu(c.fichier), c.fichier);
}

TEST_F(Listes, EmptyCollectionWritesHeadAndFootOnly) {
    const CasFichier cas[] = {
        {"vide_albums.htm", false, true, FormatListe::Html},
        {"vide_albums.txt", false, true, FormatListe::Texte},
        {"vide_series.htm", true, true, FormatListe::Html},
        {"vide_series.txt", true, true, FormatListe::Texte},
    };
    for (const CasFichier& c : cas) comparer(ecrire(c), attendu(c.fichier), c.fichier);
}

TEST_F(Listes, DatabaseTextsAreEscapedInHtmlAndKeptInText) {
    collection();
    const QByteArray page = ChargementAlbums(tous(), FormatListe::Html);
    const QByteArray texte = ChargementAlbums(tous(), FormatListe::Texte);
    // Markup held by the collection never reaches the page as markup.
    EXPECT_FALSE(page.contains("<b>Secret"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(
        page.contains("\r\nLe &lt;b&gt;Secret&lt;/b&gt; &amp; &quot;l&#39;Espadon&quot;\r\n"));
    // The photo path is escaped inside an attribute, whose closing quote follows it.
    EXPECT_TRUE(page.contains("\r\nC:\\Mes &quot;BD&quot;\\espadon&amp;1.jpg\"\r\n"));
    EXPECT_TRUE(page.contains("\r\nJacobs &quot;E.P.&quot;\r\n"));
    EXPECT_TRUE(page.contains("\r\nDargaud &amp; Cie\r\n"));
    // The text file keeps them as they are.
    EXPECT_TRUE(texte.contains("\r\nLe <b>Secret</b> & \"l'Espadon\"\r\n"));
    EXPECT_TRUE(texte.contains("\r\nR\xE9sum\xE9      : <script>alert('x')</script>\r\n"));
}

TEST_F(Listes, FilesAreWindowsCodePageWithCrLf) {
    collection();
    for (const CasFichier& c : kCasCollection) {
        const QByteArray b = ecrire(c);
        SCOPED_TRACE(c.fichier);
        ASSERT_TRUE(b.endsWith("\r\n"));
        // Every LF must follow a CR.
        for (qsizetype i = 0; i < b.size(); ++i)
            if (b[i] == '\n') ASSERT_EQ(b[i - 1], '\r') << "byte " << i;
        EXPECT_FALSE(b.contains("\xC3\xA9"));  // no UTF-8
        // "é" is one byte; "€" is 0x80; a letter the code page lacks is a
        // character reference in the page and "?" in the text file.
        EXPECT_TRUE(b.contains("Ast\xE9rix"));
        // Zorro is album 4, whose series 42 does not exist and which has no SerieAlbums row.
        if (c.series)
            EXPECT_FALSE(b.contains("Zorro"));  // in no series
        else if (c.format == FormatListe::Html)
            EXPECT_TRUE(b.contains("\r\nZorro &#322;\x80\r\n"));
        else
            EXPECT_TRUE(b.contains("\r\nZorro ?\x80\r\n"));
    }
}

// A character of two UTF-16 units that the code page lacks (an emoji) is one
// "?" in the text file, one character reference in the page.
TEST_F(Listes, ACharacterOutsideTheCodePageIsReplacedOnce) {
    album({1, "1", 1, nul(), nul(), 1,     nul(), nul(), 0,     1,
           0, 0,   0, 0,     nul(), nul(), nul(), nul(), nul(), 0});
    titre(1, QString::fromUtf8("Rire \xF0\x9F\x98\x80 et \xE2\x82\xAC"));
    EXPECT_TRUE(ChargementAlbums({}, FormatListe::Texte).contains("\r\nRire ? et \x80\r\n"));
    // The page's reference uses the emoji's single code point, not its two UTF-16 units.
    EXPECT_TRUE(ChargementAlbums({}, FormatListe::Html).contains("\r\nRire &#128512; et \x80\r\n"));
}

// Names stored with their accents written apart from their letters (as
// some systems write them) are printed with the letters of the code page,
// in every list file.
TEST_F(Listes, AccentsWrittenApartArePrintedAsTheLettersOfTheCodePage) {
    const auto apart = [](const char* texte) { return QString::fromUtf8(texte); };
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, ?)", {apart("Aste\xCC\x81rix")});
    sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom) VALUES (1, ?, ?)",
        {apart("Herge\xCC\x81"), apart("Franc\xCC\xA7ois")});
    sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, ?)", {apart("E\xCC\x81"
                                                                 "ditions Noe\xCC\x88l")});
    album({1, "1", 1, nul(), nul(), 1, nul(), nul(), 0, 1, 0, 0, 0, 0, 1, 1, 1, nul(), nul(), 0});
    titre(1, apart("Le Ge\xCC\x81ne\xCC\x81ral a\xCC\x80 Paris"));
    sql("INSERT INTO SerieAlbums (NSerie, NAlbum, NumeroAlbum2) VALUES (1, 1, 'B')");
    const char* const attendus[] = {"Le G\xE9n\xE9ral \xE0 Paris", "Ast\xE9rix",
                                    "Fran\xE7ois, Herg\xE9",
                                    "\xC9"
                                    "ditions No\xEBl"};
    for (const CasFichier& c : kCasCollection) {
        SCOPED_TRACE(c.fichier);
        // Only the cases with every box ticked are sure to print these names.
        if (!c.cocher) continue;
        const QByteArray b = ecrire(c);
        for (const char* a : attendus) EXPECT_TRUE(b.contains(a)) << a;
        // "e?" or "&#769;" would mean the accent was written on its own after the letter.
        EXPECT_FALSE(b.contains("e?")) << "an accent printed as ?";
        EXPECT_FALSE(b.contains("&#769;"));
    }
}

// The lines of an album's block in the text file, title excluded.
QList<QByteArray> blocTexte(const QByteArray& fichier, const QByteArray& titre) {
    const QList<QByteArray> lignes = fichier.split('\n');
    // After the split the title line ends with '\r'. A missing title leaves debut at -1 and the
    // block empty.
    const qsizetype debut = lignes.indexOf(titre + '\r');
    QList<QByteArray> bloc;
    for (qsizetype i = debut + 1; debut >= 0 && i < lignes.size() && !lignes[i].startsWith("****");
         ++i)
        if (lignes[i] != "\r") bloc << lignes[i].chopped(1);
    return bloc;
}

TEST_F(Listes, WordsFollowTheStoredCodes) {
    struct Cas {
        QVariant qualite, couleur, format;
        QList<QByteArray> lignes;
    };
    const QVariant nul;
    // Quality 1 to 5 each has a word, while NULL and 7 read as quality 1. Colour 0 and 3 both give
    // the same word. Format 4, 0 and NULL all give the last word.
    const Cas cas[] = {
        {1,
         0,
         1,
         {"Qualit\xE9     : Tr\xE8s Mauvaise", "Couleur     : Infographie",
          "Format      : Format Normal"}},
        {2,
         1,
         2,
         {"Qualit\xE9     : Mauvaise", "Couleur     : Couleur", "Format      : Grand Format"}},
        {3,
         2,
         3,
         {"Qualit\xE9     : Moyenne", "Couleur     : Noir et Blanc",
          "Format      : Format Italienne"}},
        {4,
         3,
         4,
         {"Qualit\xE9     : Passable", "Couleur     : Infographie",
          "Format      : Autre Format ..."}},
        // A colour code without a word gives an empty value, not the word of
        // the album before.
        {5,
         nul,
         nul,
         {"Qualit\xE9     : Excellente", "Couleur     : ", "Format      : Autre Format ..."}},
        {nul,
         9,
         0,
         {"Qualit\xE9     : Tr\xE8s Mauvaise", "Couleur     : ", "Format      : Autre Format ..."}},
        {7,
         2,
         nul,
         {"Qualit\xE9     : Tr\xE8s Mauvaise", "Couleur     : Noir et Blanc",
          "Format      : Autre Format ..."}},
    };
    int num = 1;
    for (const Cas& c : cas) {
        sql("INSERT INTO Album (Num, QualKadro, Couleur, NCouverture) VALUES (?, ?, ?, ?)",
            {num, c.qualite, c.couleur, c.format});
        titre(num, QString("Album %1").arg(num));
        ++num;
    }
    // Only boxes 1, 10 and 13 are ticked, so each block holds exactly three lines.
    const QByteArray texte = ChargementAlbums(seulement({1, 10, 13}), FormatListe::Texte);
    num = 1;
    for (const Cas& c : cas) {
        EXPECT_EQ(blocTexte(texte, "Album " + QByteArray::number(num)), c.lignes)
            << "album " << num;
        ++num;
    }
}

TEST_F(Listes, SeriesListIgnoresTheSeriesBox) {
    collection();
    for (FormatListe f : {FormatListe::Html, FormatListe::Texte}) {
        // Box 0 alone equals no box, and all boxes equal all but box 0.
        EXPECT_EQ(ChargementSeries(seulement({0}), f), ChargementSeries({}, f));
        ChampsListe sansSerie = tous();
        sansSerie[0] = false;
        EXPECT_EQ(ChargementSeries(tous(), f), ChargementSeries(sansSerie, f));
    }
}

TEST_F(Listes, ProgressCountsAlbumsOrSeriesFromZeroToBelowHundred) {
    collection();
    std::vector<double> vus;
    const auto noter = [&](double p) { vus.push_back(p); };
    // Four albums give 0, 25, 50 and 75. Each step reports the share done before the current item,
    // so 100 is never reported; three series give thirds.
    ChargementAlbums({}, FormatListe::Texte, noter);
    EXPECT_EQ(vus, (std::vector<double>{0, 25, 50, 75}));
    vus.clear();
    ChargementSeries({}, FormatListe::Html, noter);
    EXPECT_EQ(vus, (std::vector<double>{0, 1.0 / 3 * 100, 2.0 / 3 * 100}));

    EXPECT_EQ(LegendeProgression(0), " 0%");
    EXPECT_EQ(LegendeProgression(12.5), " 12.5%");
    // The caption keeps up to 15 significant digits.
    EXPECT_EQ(LegendeProgression(100.0 / 3), " 33.3333333333333%");
}

TEST_F(Listes, EditerListeWritesTheFileAndOpensIt) {
    collection();
    ui::Scenario scenario;
    // The old content of liste.htm must be replaced by the new list.
    programme.ecrire("liste.htm", "ancienne liste");

    ChoixListe choix;
    choix.champs = seulement({2});
    ASSERT_TRUE(EditerListe(choix));
    ChoixListe serieTexte;
    serieTexte.ordre = OrdreListe::ParSerie;
    serieTexte.format = FormatListe::Texte;
    ASSERT_TRUE(EditerListe(serieTexte));

    QFile htm(programme.chemin("liste.htm"));
    ASSERT_TRUE(htm.open(QIODevice::ReadOnly));
    EXPECT_EQ(htm.readAll(), ChargementAlbums(seulement({2}), FormatListe::Html));
    QFile txt(programme.chemin("liste.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.readAll(), ChargementSeries({}, FormatListe::Texte));
    EXPECT_EQ(dao::connexionsOuvertes(), 0);  // nothing stays open after a list
    // Each file is opened right after it is written, in the order of the calls.
    EXPECT_EQ(scenario.ouverts(),
              (QStringList{programme.chemin("liste.htm"), programme.chemin("liste.txt")}));
    EXPECT_TRUE(scenario.messages().isEmpty());
}

// A list the desktop has no program for is still written; the user is told
// where it is.
TEST_F(Listes, EditerListeSaysWhereTheListIsWhenNothingOpensIt) {
    collection();
    ui::Scenario scenario;
    // When every opening is refused, the file is still written and the one message names its path.
    scenario.refuserOuvertures = true;
    ChoixListe texte;
    texte.format = FormatListe::Texte;
    ASSERT_TRUE(EditerListe(texte));
    EXPECT_EQ(LireFichier(programme.chemin("liste.txt")), ChargementAlbums({}, FormatListe::Texte));
    EXPECT_EQ(scenario.messages(), QStringList{"Aucun programme du bureau n'a pu ouvrir :\n" +
                                               programme.chemin("liste.txt")});
}

TEST_F(Listes, EditerListeOpensNothingWhenTheCollectionCannotBeRead) {
    ui::Scenario scenario;
    // An unreadable collection returns false and leaves the previous list file as it was.
    programme.ecrire("liste.htm", "ancienne liste");
    ASSERT_TRUE(QFile::remove(programme.chemin("kadro.mdb")));
    EXPECT_FALSE(EditerListe(ChoixListe{}));
    EXPECT_TRUE(scenario.ouverts().isEmpty());
    QFile htm(programme.chemin("liste.htm"));
    ASSERT_TRUE(htm.open(QIODevice::ReadOnly));
    EXPECT_EQ(htm.readAll(), "ancienne liste");
}

}  // namespace
