// Reading of BDNet album pages: the fixture pages of tests/creation/pages and
// small pages built on the spot for the marker rules.

#include <gtest/gtest.h>

#include <QFile>

#include "creation/bdnet_page.h"
#include "stockage/texte.h"
#include "support/programme.h"

using namespace bdnet;

namespace {

// Reads a fixture from the source tree. A file that cannot be opened is reported without stopping,
// and its empty bytes make the following comparison fail too.
QByteArray pageFixture(const QString& nom) {
    QFile f(QStringLiteral(BULLARO_SOURCE_DIR "/tests/creation/pages/") + nom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
    return f.readAll();
}

// Lines given in Windows-1252 and joined by CR LF.
QByteArray page(const QStringList& lignes, const QString& fin = "\r\n") {
    // The separator also ends the last line, so a default page ends in CR LF.
    // MarqueurSurLaDerniereLigne removes that ending with chop(2).
    return texte::VersWindows1252(lignes.join(fin) + fin);
}

// Holds the expected reading, one field per compared field of LectureAlbum. Left as {}, every
// string is empty and there is no picture request, which is the reading expected of an empty page
// or a not-found page.
struct Attendu {
    QString titre, serie, numero, prix, dateParution, dessinateur, scenariste, genre, editeur,
        publicVise, type, couleur;
    QList<DemandeCouvertures> couvertures;
};

void comparer(const LectureAlbum& v, const Attendu& a) {
    EXPECT_EQ(v.titre, a.titre);
    EXPECT_EQ(v.serie, a.serie);
    EXPECT_EQ(v.numero, a.numero);
    EXPECT_EQ(v.prix, a.prix);
    EXPECT_EQ(v.dateParution, a.dateParution);
    EXPECT_EQ(v.dessinateur, a.dessinateur);
    EXPECT_EQ(v.scenariste, a.scenariste);
    EXPECT_EQ(v.genre, a.genre);
    EXPECT_EQ(v.editeur, a.editeur);
    EXPECT_EQ(v.publicVise, a.publicVise);
    EXPECT_EQ(v.type, a.type);
    EXPECT_EQ(v.couleur, a.couleur);
    // The fatal size check returns from comparer before the loop, so indexing never goes past the
    // shorter list.
    ASSERT_EQ(v.couvertures.size(), a.couvertures.size());
    for (qsizetype i = 0; i < a.couvertures.size(); ++i) {
        EXPECT_EQ(v.couvertures[i].code, a.couvertures[i].code);
        EXPECT_EQ(v.couvertures[i].titre, a.couvertures[i].titre);
    }
}

// The reading expected of album_complet.htm, shared with the line-ending test. Most values come
// out in lowercase while type and couleur keep their case, and the series keeps its trailing
// blank.
const Attendu GrandVoyage = {"le grand voyage",
                             "les voyageurs ",
                             "5",
                             "13,50",
                             "mars 2004",
                             "durand",
                             "jean martin",
                             "aventure",
                             "editions alpha",
                             "tout public",
                             "cartonné, en couleur",
                             "Album en couleur",
                             {{"9782800135894_cg", "le grand voyage"}}};

}  // namespace

TEST(LecturePageBDNet, PagesFixtures) {
    const struct {
        const char* fichier;
        Attendu attendu;
    } cas[] = {
        // Windows-1252, CR LF, one artist, one writer, every marker.
        {"album_complet.htm", GrandVoyage},
        // UTF-8, LF: two artist lines, a list of writers, the line after the
        // price consumed as the audience.
        {"album_dessinateurs.htm",
         {"brumes d'écosse&nbsp;ils ont travaillé sur la série kadro",
          "brumes ",
          "12",
          "15,95",
          "15/09/2011",
          "ana lopez, bruno petit",
          "claire roux",
          "fantastique",
          "éditions du phare",
          "",
          "broché",
          "",
          {{"9782203001234_cg", "brumes d'écosse&nbsp;ils ont travaillé sur la série kadro"}}}},
        // Windows-1252, LF: no volume, date, writer, genre, price, type or picture.
        {"album_incomplet.htm",
         {"la légende",
          "contes du nord",
          "",
          "",
          "",
          "hélène kerr",
          "",
          "",
          "delcourt",
          "",
          "",
          "",
          {}}},
        // Tags inside values; an empty tag pair counts as not found; blanks
        // inside tags survive the trimming; a publisher found on the second try.
        {"album_balises.htm",
         {"nuit blanche",
          "nuit   ",
          "2",
          "9,99",
          "",
          "yves roy",
          "léa marin",
          " polar ",
          "les humanoïdes associés",
          "",
          "En Couleur",
          "",
          {}}},
        {"vide.htm", {}},
        {"page_introuvable.htm", {}},
        // Cut short on the publisher's marker: what came before stays.
        {"album_tronque.htm",
         {"le grand voyage",
          "les voyageurs ",
          "5",
          "",
          "",
          "durand",
          "jean martin",
          "aventure",
          "",
          "",
          "",
          "",
          {{"9782800135894_cg", "le grand voyage"}}}},
    };
    // Each fixture is read from its bytes alone, so the decoding and the line splitting are chosen
    // by the reader, not by the test.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        comparer(TraiterUnAlbum(pageFixture(c.fichier)), c.attendu);
    }
}

TEST(LecturePageBDNet, FinsDeLigneEtCodagesDonnentLaMemeLecture) {
    const QString texte = texte::DepuisWindows1252(pageFixture("album_complet.htm"));
    QString lf = texte;
    lf.replace("\r\n", "\n");
    QString cr = lf;
    // CR LF pairs were already made single LF, so turning every LF into CR gives bare CR endings
    // without doubling them.
    cr.replace('\n', '\r');
    const struct {
        const char* nom;
        QByteArray octets;
    } cas[] = {
        {"CR LF, Windows-1252", texte::VersWindows1252(texte)},
        {"LF, Windows-1252", texte::VersWindows1252(lf)},
        {"CR, Windows-1252", texte::VersWindows1252(cr)},
        {"CR LF, UTF-8", texte.toUtf8()},
        {"LF, UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + lf.toUtf8()},
        {"CR, UTF-8", cr.toUtf8()},
    };
    // All six byte forms must give GrandVoyage: the same reading whatever the line ending, the
    // encoding or a leading byte-order mark.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        comparer(TraiterUnAlbum(c.octets), GrandVoyage);
    }
}

TEST(LecturePageBDNet, DecodageDeLaPage) {
    // The same text in Windows-1252 and in UTF-8 decodes to the same string, and a leading
    // byte-order mark is dropped.
    EXPECT_EQ(DecoderPage("S\xE9rie \x80"), QString::fromUtf8("Série €"));
    EXPECT_EQ(DecoderPage("S\xC3\xA9rie \xE2\x82\xAC"), QString::fromUtf8("Série €"));
    EXPECT_EQ(DecoderPage("\xEF\xBB\xBFS\xC3\xA9rie"), QString::fromUtf8("Série"));
    // A lone UTF-8 lead byte in the middle is not UTF-8.
    EXPECT_EQ(DecoderPage("\xC3 S\xC3\xA9"), QString::fromUtf8("Ã SÃ©"));
    // Overlong and surrogate forms are not UTF-8 either.
    EXPECT_EQ(DecoderPage("\xC0\xAF"), QString::fromUtf8("À¯"));
    EXPECT_EQ(DecoderPage("\xED\xA0\x80"), QString::fromUtf8("í\u00a0€"));
}

TEST(LecturePageBDNet, PageUtf8CoupeeDansUnCaractere) {
    // A download cut inside "é" is still read as UTF-8: the accented markers match.
    QByteArray octets = pageFixture("album_dessinateurs.htm");
    const qsizetype scenaristes = octets.indexOf("Sc\xC3\xA9naristes");
    ASSERT_GT(scenaristes, 0);
    // The cut leaves "Sc" and the first byte of "é", three bytes past the marker's start. The
    // writer's marker is lost, but everything before it is still read as UTF-8.
    octets.truncate(scenaristes + 3);
    const LectureAlbum v = TraiterUnAlbum(octets);
    EXPECT_EQ(v.serie, "brumes ");
    EXPECT_EQ(v.dessinateur, "ana lopez, bruno petit");
    EXPECT_EQ(v.scenariste, "");
}

TEST(LecturePageBDNet, PremiereValeurTrouveeGagne) {
    const LectureAlbum v = TraiterUnAlbum(page({
        "<h2>Le Grand Voyage</h2>",
        "<h2>Autre titre</h2>",
        "<span>Genre : </span><a>Polar</a>",
        "<span>Genre : </span><a>Western</a>",
    }));
    // Only the first title and the first genre are kept. Tags are removed and the value is
    // lowercased, so "Le Grand Voyage" becomes "le grand voyage".
    EXPECT_EQ(v.titre, "le grand voyage");
    EXPECT_EQ(v.genre, "polar");
}

TEST(LecturePageBDNet, DessinateursAjoutesLigneParLigne) {
    // The singular line sets "zoé". Each plural line then appends ", " and its value, which gives
    // ", a", ", b" and a bare ", ".
    const LectureAlbum v = TraiterUnAlbum(page({
        "<span>Dessinateur : </span><a>Zoé</a>",
        "<span>Dessinateurs : </span><a>A</a>",
        "<span>Dessinateurs : </span><a>B</a>",
        "<span>Dessinateurs : </span>sans lien",
    }));
    // The plural lines append even to an artist already set; a line without
    // "</a>" appends the separator alone.
    EXPECT_EQ(v.dessinateur, "zoé, a, b, ");
}

TEST(LecturePageBDNet, ScenaristePluriel) {
    const LectureAlbum v = TraiterUnAlbum(page({
        "<b>Scénariste : </b><i>x</i> Scénaristes : <a>Un</a>, <a>Deux</a>",
    }));
    // With both markers on one line, only the first link after the plural marker is kept. The
    // singular marker's "x" and the second link "Deux" are not.
    EXPECT_EQ(v.scenariste, "un");
}

TEST(LecturePageBDNet, RegleDeLaLigneSuivante) {
    // The line after "editeur :" is not examined by the earlier steps, and the
    // price line consumes the next line as the audience.
    const LectureAlbum v = TraiterUnAlbum(page({
        "<span>Editeur : </span>",
        "<h2>Non lu</h2><a href=\"x\" >Dargaud</a>",
        "<span>Prix public : </span>10 &euro;",
        "<span>Genre : </span><a>Humour</a>",
        "<h2>Lu</h2>",
    }));
    // The publisher comes from the next line's link, and that line's title is not taken. The genre
    // line after the price is consumed as the audience, so the genre stays empty and the title
    // comes from the last line.
    EXPECT_EQ(v.editeur, "dargaud");
    EXPECT_EQ(v.titre, "lu");
    EXPECT_EQ(v.prix, "10");
    EXPECT_EQ(v.genre, "");
}

TEST(LecturePageBDNet, MarqueurSurLaDerniereLigne) {
    // No next line: the value is empty and what was read before stays.
    const QStringList derniers[] = {
        {"<h2>Titre</h2>", "<span>Prix public : </span>12 &euro;"},
        {"<h2>Titre</h2>", "<span>Editeur : </span>"},
        {"<h2>Titre</h2>", "<span>Editeur : </span><span>Public : </span>"},
    };
    for (const QStringList& lignes : derniers) {
        SCOPED_TRACE(lignes.last().toStdString());
        // Each page is read once with its final CR LF and once without it, so a marker on the very
        // last line is tried both ways.
        for (const QString fin : {"\r\n", ""}) {
            QByteArray octets = page(lignes);
            if (fin.isEmpty()) octets.chop(2);
            const LectureAlbum v = TraiterUnAlbum(octets);
            EXPECT_EQ(v.titre, "titre");
            EXPECT_EQ(v.editeur, "");
            EXPECT_EQ(v.publicVise, "");
        }
    }
    // The price on the marker's own line is still kept, and only the value from the missing next
    // line is lacking.
    EXPECT_EQ(TraiterUnAlbum(page(derniers[0])).prix, "12");
}

TEST(LecturePageBDNet, TypeEtCouleur) {
    const struct {
        const char* type;
        const char* couleur;
    } cas[] = {
        {"cartonné, en couleur", "Album en couleur"},
        {"En Couleur", ""},
        {"à couverture cartonnée", "Album en couleur"},
        {"broché, noir et blanc", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        // The tag and class name are in capitals, and type is taken after "Album " as written,
        // case included. couleur is filled only for the first and third types.
        const LectureAlbum v = TraiterUnAlbum(
            page({"<SPAN CLASS=\"INFOLISTE\">Album " + QString::fromUtf8(c.type) + "</span>"}));
        EXPECT_EQ(v.type, QString::fromUtf8(c.type));
        EXPECT_EQ(v.couleur, QString::fromUtf8(c.couleur));
    }
}

TEST(LecturePageBDNet, LignesDImage) {
    const struct {
        const char* nom;
        QStringList lignes;
        QList<DemandeCouvertures> attendu;
    } cas[] = {
        {"only the first picture line",
         {"<h2>T</h2>", "<img src=\"/IMG/COUVPAGE12_CG.JPG\">",
          "<img src=\"/img/couvpage99_cg.jpg\">"},
         {{"12_cg", "t"}}},
        {"a line without .jpg is handled and the next one too",
         {"<h2>T</h2>", "<a href=\"/img/couvpage12_cg.png\">",
          "<img src=\"/img/couvpage7_cg.jpg\">"},
         {{"", "t"}, {"7_cg", "t"}}},
        {"picture before the title",
         {"<img src=\"/img/couvpage12_cg.jpg\">", "<h2>T</h2>"},
         {{"12_cg", ""}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Only the first picture line with ".jpg" ends the search, and its code comes out in
        // lowercase. A "couvpage" line without ".jpg" records an empty code and the search goes
        // on. The title is the one read so far, so a picture before the title gets none.
        EXPECT_EQ(TraiterUnAlbum(page(c.lignes)).couvertures, c.attendu);
    }
}

TEST(LecturePageBDNet, ExtraireEntre) {
    const struct {
        const char* debut;
        const char* texte;
        const char* avant;
        const char* fin;
        const char* apres;
    } cas[] = {
        {"<h2>", "<H2>Le Grand Voyage</H2>", "", "</h2>", "Le Grand Voyage"},
        {"<h2>", "<h2>  <i> x </i>  </h2>", "", "</h2>", " x "},
        {"<h2>", "<h2>déjà</h2>", "pris", "</h2>", "pris"},
        {"<h2>", "<h2>nouveau</h2>", "   ", "</h2>", "nouveau"},
        {"<h2>", "<h2>sans fin", "", "</h2>", ""},
        {"<h2>", "pas de début</h2>", "", "</h2>", ""},
        // The end is looked for after the start only.
        {"a", "</b>a1</b>", "", "</b>", "1"},
        {"prix : ", "prix : 5 &nbsp;&euro;", "", "&euro;", "5 &nbsp;"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        QString valeur = QString::fromUtf8(c.avant);
        // The start matches in any case and the end is looked for after it. The value between them
        // is trimmed and then its tags are removed, so blanks inside a tag pair survive. Entities
        // are kept. A value already holding more than blanks is left alone, and so is any value
        // when the start or the end is missing.
        ExtraireEntre(QString::fromUtf8(c.debut), QString::fromUtf8(c.texte), valeur,
                      QString::fromUtf8(c.fin));
        EXPECT_EQ(valeur, QString::fromUtf8(c.apres));
    }
}

TEST(LecturePageBDNet, SupprimerBalises) {
    const struct {
        const char* avant;
        const char* apres;
    } cas[] = {
        {"<a href=\"x\">Durand</a>", "Durand"},
        {"a<b>b</b>c<br/>d", "abcd"},
        {"<b></b>", ""},
        {"&nbsp;x&amp;", "&nbsp;x&amp;"},
        {"a > b", "a > b"},
        {"x <i>y</i> 1 < 2", "x y 1 < 2"},
        {"<<b>>", ">"},
        {"a<b", "a<b"},
        {"<a>b<c", "b<c"},
        {"x>y<z>w<", "x>yw<"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.avant);
        // Each "<" is removed up to the first ">" after it. A "<" with no later ">" stays, as does
        // a ">" with no "<" before it, and entities are untouched. For example, "<<b>>" loses
        // "<<b>" and keeps ">".
        EXPECT_EQ(SupprimerBalises(QString::fromUtf8(c.avant)), QString::fromUtf8(c.apres));
    }
}

TEST(LecturePageBDNet, AdresseDePageAlbum) {
    EXPECT_TRUE(EstPageAlbum("http://www.bdnet.com/catalogue_detail.asp?ref=1"));
    // The match is case-sensitive: only the lowercase "catalogue_detail.asp" counts as an album
    // page.
    EXPECT_FALSE(EstPageAlbum("http://www.bdnet.com/Catalogue_Detail.asp?ref=1"));
    EXPECT_FALSE(EstPageAlbum("http://www.bdnet.com/"));
}
