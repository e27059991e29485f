// Reading of the statistics page as a browser shows it: the rows drawn, their
// cells, colours and texts.

#include <gtest/gtest.h>

#include "output/pagehtml.h"
#include "output/stats.h"
#include "stockage/texte.h"
#include "support/programme.h"

namespace {

using A = PageHtml::Alignement;

// One band as the view draws it.
struct Vue {
    QRgb fond;
    bool bordure;
    QStringList textes;
    std::vector<int> largeurs;
    bool operator==(const Vue&) const = default;
};

void PrintTo(const Vue& v, std::ostream* os) {
    *os << std::hex << "{#" << v.fond << std::dec << (v.bordure ? " bordered " : " ") << "["
        << v.textes.join(" | ").toStdString() << "]}";
}

std::vector<Vue> bandes(const PageHtml& p) {
    std::vector<Vue> r;
    for (const PageHtml::Bande& b : p.bandes) {
        Vue v{b.fond, b.bordure, {}, {}};
        for (qsizetype k = 0; k < b.nombre; ++k) {
            const PageHtml::Cellule& c = p.cellules[size_t(b.premiere + k)];
            v.textes << p.texte(c).toString();
            v.largeurs.push_back(c.largeur);
        }
        r.push_back(v);
    }
    return r;
}

const PageHtml::Style& style(const PageHtml& p, size_t bande, int cellule) {
    return p.styles[p.cellules[size_t(p.bandes[bande].premiere + cellule)].style];
}
A alignement(const PageHtml& p, size_t bande, int cellule) {
    return p.cellules[size_t(p.bandes[bande].premiere + cellule)].alignement;
}

constexpr QRgb kSans = 0;  // no background of its own

// The page's texts come from the interface texts.
class PageHtmlStats : public TestProgramme {};

TEST_F(PageHtmlStats, StatisticsPageShowsItsRowsAsWritten) {
    DonneesStatistiques d;
    d.totalAlbums = 3;
    d.sections[0].nombre = 2;
    d.sections[0].entrees = {{"<b>Tom & Jerry</b> \xC5\x81\xE2\x82\xAC", 1}, {"Blueberry", 2}};
    d.sections[3].nombre = 1;
    d.sections[3].entrees = {{"Western", 3}};
    const QByteArray octets =
        PageStatistiques(d, LibellesStatistiques(), QString::fromUtf8("/tex/l'été & co.jpg"));
    const PageHtml p = LirePageHtml(texte::DepuisWindows1252(octets));

    EXPECT_EQ(p.fond, qRgb(0x66, 0x99, 0xCC));
    EXPECT_EQ(p.image, QString::fromUtf8("/tex/l'été & co.jpg"));
    const QStringList enTete = {"", "Nom de la s\u00E9rie", "Nombre d'Albums", "% / 3 album(s)"};
    const std::vector<int> colonnes = {2, 58, 20, 20};
    const QRgb titre = qRgb(0xFF, 0xFF, 0xCC), bleu = qRgb(0x66, 0xCC, 0xFF),
               blanc = qRgb(255, 255, 255), gris = qRgb(0xCC, 0xCC, 0xCC);
    const std::vector<Vue> attendu = {
        {qRgb(0, 0x6F, 0xCC), true, {"Statistiques ..."}, {0}},
        // The blank the spacer holds; the frames around each section give no
        // row of their own.
        {kSans, false, {"\u00A0"}, {0}},
        {titre, false, {"Nombre De S\u00E9ries : 2"}, {0}},
        {bleu, false, enTete, colonnes},
        {blanc, false, {"", "<b>Tom & Jerry</b> \u0141\u20AC", "1", "33.33 %"}, colonnes},
        {gris, false, {"", "Blueberry", "2", "66.67 %"}, colonnes},
    };
    const std::vector<Vue> b = bandes(p);
    ASSERT_GE(b.size(), attendu.size() + 9);
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(b[i], attendu[i]) << "band " << i;
    // Sections 2 to 6: the title and the heading; the genres list theirs.
    EXPECT_EQ(b[6].textes, QStringList{"Nombre De Dessinateurs : 0"});
    EXPECT_EQ(b[12].textes, QStringList({"", "Western", "3", "100.00 %"}));
    EXPECT_EQ(b.size(), attendu.size() + 2 * 5 + 1);

    // The banner: white bold on its blue, centred, the normal size; rows:
    // bold size 2, headings dark blue, entries black ("0"), names on the
    // left, titles centred.
    EXPECT_EQ(style(p, 0, 0),
              (PageHtml::Style{qRgb(255, 255, 255), 3, true, "Arial, Helvetica, sans-serif"}));
    EXPECT_EQ(alignement(p, 0, 0), A::Centre);
    EXPECT_EQ(alignement(p, 2, 0), A::Centre);
    EXPECT_EQ(style(p, 3, 1).couleur, qRgb(0x33, 0x00, 0x99));
    EXPECT_EQ(style(p, 4, 1),
              (PageHtml::Style{qRgb(0, 0, 0), 2, true, "Arial, Helvetica, sans-serif"}));
    EXPECT_EQ(alignement(p, 4, 1), A::Gauche);
    EXPECT_EQ(alignement(p, 4, 3), A::Gauche);
    EXPECT_TRUE(
        p.texteBrut().startsWith("Statistiques ...\n\u00A0\nNombre De S\u00E9ries : 2\n"
                                 "\tNom de la s\u00E9rie\tNombre d'Albums\t% / 3 album(s)\n"));
}

TEST(PageHtmlLue, TextBlanksReferencesAndStrayMarkup) {
    const struct {
        const char* html;
        QStringList lignes;
    } cas[] = {
        // Blanks run together, line breaks kept.
        {"<p>  un \r\n\t deux  <br> trois </p>", {"un deux\ntrois"}},
        // Text outside any table, before and after one.
        {"<p>ancienne page</p><table><tr><td>a</td><td> b </td></tr></table>fin",
         {"ancienne page", "a\tb", "fin"}},
        {"&lt;&#60;&#x3C;&amp;&foo; &#128;&#321;&nbsp;&euro",
         {"<<<&&foo; \u20AC\u0141\u00A0&euro"}},
        // Title, head, script and style show nothing; a lone "<" is text.
        {"<head><title>t</title></head><script>if (a<b) x();</script>a < b", {"a < b"}},
        // Cells without a row, rows without an end, tables left open.
        {"<table><td>x<tr><td>y<td>z", {"x", "y\tz"}},
        // A cell holding a table: its own text around the table stands on
        // its own rows.
        {"<table bgcolor='#010203'><tr><td>avant<table><tr><td>dedans</td></tr></table>apr\u00E8s"
         "</td></tr></table>",
         {"avant", "dedans", "apr\u00E8s"}},
        {"</table></tr></td></p></b></font>texte", {"texte"}},
        {"", {}},
    };
    for (const auto& c : cas) {
        const PageHtml p = LirePageHtml(QString::fromUtf8(c.html));
        QStringList l;
        for (const Vue& v : bandes(p)) l << v.textes.join('\t');
        EXPECT_EQ(l, c.lignes) << c.html;
    }
    // A table's colour shows behind what it holds.
    const PageHtml p = LirePageHtml(
        u"<table bgcolor='#010203'><tr><td><table><tr><td>x</td></tr></table></td></tr>"
        u"</table>");
    ASSERT_EQ(p.bandes.size(), 1u);
    EXPECT_EQ(p.bandes[0].fond, qRgb(1, 2, 3));
}

TEST(PageHtmlLue, ColoursAreReadAsBrowsersReadThem) {
    const struct {
        const char* valeur;
        QRgb couleur;
    } cas[] = {
        {"#66CCFF", qRgb(0x66, 0xCC, 0xFF)},
        {" #ffffff ", qRgb(255, 255, 255)},
        {"0", qRgb(0, 0, 0)},
        {"#FC0", qRgb(0xFF, 0xCC, 0x00)},
        {"red", qRgb(255, 0, 0)},
        {"chucknorris", qRgb(0xC0, 0x00, 0x00)},
        {"#12345", qRgb(0x12, 0x34, 0x50)},
        {"", 0},
        {"transparent", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CouleurHtml(QString::fromLatin1(c.valeur)), c.couleur) << c.valeur;
}

}  // namespace
