// The analysis of an album page as the web import window runs it: page
// download, temp.txt, reading, pictures and the detail panel's values.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "core/etat.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "creation/bdnet_analyse.h"
#include "serveur_local.h"
#include "support/programme.h"

using namespace bdnet;

namespace {

// Reads a saved page from the source tree's tests/creation/pages folder; a failed open is reported
// as a test failure, yet the empty result is still returned, so the test goes on with an empty
// page.
QByteArray pageFixture(const QString& nom) {
    QFile f(QStringLiteral(BULLARO_SOURCE_DIR "/tests/creation/pages/") + nom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
    return f.readAll();
}

// Builds a 20 by 30 picture of one colour and returns its JPEG bytes, so a test can serve them and
// later compare a kept file with the bytes of the same call.
QByteArray jpeg(const QColor& couleur) {
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, "JPG"));
    return octets;
}

// Gives an empty array when the file cannot be opened, a missing file included, so a check against
// it fails instead of stopping the test.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AnalyseBDNet : public TestProgramme {
  protected:
    void SetUp() override {
        param::setSiteBDNet(serveur.adresse());
        ASSERT_TRUE(CreerDossierImages());
    }
    // The server's base address joined to a path that includes the query, the same string the
    // server keys its files by.
    QUrl adresse(const QString& chemin) const { return QUrl(serveur.adresse() + chemin); }
    ServeurLocal serveur;
};

}  // namespace

TEST_F(AnalyseBDNet, PageAlbumComplete) {
    const QByteArray page = pageFixture("album_dessinateurs.htm");
    serveur.servir("/catalogue_detail.asp?ref=9782203001234", page);
    serveur.servir("/img/couvpage9782203001234_cg.jpg", jpeg(Qt::red));
    serveur.servir("/img/couvpage9782203001234_pg.jpg", jpeg(Qt::blue));

    // No time limit is passed here, unlike the failure cases, so the default is used.
    const ResultatAnalyse r = AnalyserPage(adresse("/catalogue_detail.asp?ref=9782203001234"));

    ASSERT_TRUE(r.reussi()) << r.erreur.toStdString();
    const std::array<QString, 9> attendu = {
        "brumes d'écosse",         // title, cleaned
        "12",                      // volume
        "15/09/2011",              // publication date
        "brumes ",                 // series
        "fantastique",             // genre
        "ana lopez, bruno petit",  // artists
        "claire roux",             // writer
        "éditions du phare",       // publisher
        "15,95",                   // price
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r.fiche.Dataa[i], attendu[i]) << "Dataa(" << i << ")";
    EXPECT_TRUE(r.fiche.broche);
    EXPECT_FALSE(r.fiche.couleur);
    EXPECT_FALSE(r.fiche.integrale);
    // The kept pictures carry the title as read, before its clean-up.
    const QString titreLu = "brumes d'écosse&nbsp;ils ont travaillé sur la série kadro";
    // Each kept picture's path is built from the title before its clean-up and the picture's
    // number, 1 for the large cover and 2 for the small one.
    EXPECT_EQ(r.fiche.couvertures.photo1.chemin, CheminImageGardee(titreLu, 1));
    EXPECT_EQ(r.fiche.couvertures.photo2.chemin, CheminImageGardee(titreLu, 2));
    EXPECT_EQ(lire(r.fiche.couvertures.photo2.chemin), jpeg(Qt::blue));
    EXPECT_EQ(r.fiche.couvertures.photo1.image.size(), QSize(20, 30));
    // The downloaded page is written unchanged to temp.txt in the program folder.
    EXPECT_EQ(lire(programme.chemin("temp.txt")), page);
}

TEST_F(AnalyseBDNet, CouleurEtPageSansImage) {
    // The server answers 404 to the picture requests; the analysis still succeeds and leaves both
    // picture paths empty.
    serveur.servir("/catalogue_detail.asp?ref=1", pageFixture("album_complet.htm"));
    // The pictures of this page are not on the server.
    const ResultatAnalyse r = AnalyserPage(adresse("/catalogue_detail.asp?ref=1"));
    ASSERT_TRUE(r.reussi()) << r.erreur.toStdString();
    EXPECT_EQ(r.fiche.Dataa[FicheTitre], "le grand voyage");
    EXPECT_FALSE(r.fiche.broche);
    EXPECT_TRUE(r.fiche.couleur);
    EXPECT_EQ(r.fiche.couvertures.photo1.chemin, "");
    EXPECT_EQ(r.fiche.couvertures.photo2.chemin, "");
}

TEST_F(AnalyseBDNet, PageQuiNEstPasUnAlbum) {
    serveur.servir("/catalogue_detail.asp?ref=0", pageFixture("page_introuvable.htm"));
    const ResultatAnalyse r = AnalyserPage(adresse("/catalogue_detail.asp?ref=0"));
    ASSERT_TRUE(r.reussi());
    for (const QString& champ : r.fiche.Dataa) EXPECT_EQ(champ, "");
    EXPECT_FALSE(r.fiche.broche);
    EXPECT_FALSE(r.fiche.couleur);
    EXPECT_EQ(r.fiche.couvertures.photo1.chemin, "");
    // Only the page was asked for: no picture is requested for a page that holds no album.
    EXPECT_EQ(serveur.demandes(), QStringList({"/catalogue_detail.asp?ref=0"}));
}

TEST_F(AnalyseBDNet, EchecsDeLaPage) {
    serveur.servir("/catalogue_detail.asp?ref=lent", pageFixture("album_complet.htm"));
    // The answer is held back 5000 ms while AnalyserPage below is given 300 ms, so that download
    // runs out of time.
    serveur.retarder("/catalogue_detail.asp?ref=lent", 5000);
    serveur.servir("/catalogue_detail.asp?ref=ok", pageFixture("album_complet.htm"));
    const struct {
        const char* nom;
        QString chemin;
        bool tempEnDossier;
    } cas[] = {
        {"404", "/catalogue_detail.asp?ref=absent", false},
        {"time-out", "/catalogue_detail.asp?ref=lent", false},
        {"temp.txt cannot be written", "/catalogue_detail.asp?ref=ok", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // temp.txt is rewritten before each case, so a failure can be shown to leave the previous
        // page's text in place.
        programme.ecrire("temp.txt", "page précédente");
        // A folder named temp.txt makes writing the file fail although the page itself downloads;
        // its content is then not checked.
        if (c.tempEnDossier) {
            QFile::remove(programme.chemin("temp.txt"));
            QDir(programme.chemin()).mkdir("temp.txt");
        }
        const ResultatAnalyse r = AnalyserPage(adresse(c.chemin), 300);
        EXPECT_FALSE(r.reussi());
        EXPECT_FALSE(r.erreur.isEmpty());
        EXPECT_EQ(r.fiche.Dataa[FicheTitre], "");
        if (!c.tempEnDossier) EXPECT_EQ(lire(programme.chemin("temp.txt")), "page précédente");
    }
    // No picture was asked for.
    for (const QString& d : serveur.demandes())
        EXPECT_FALSE(d.startsWith("/img/")) << d.toStdString();
}

// The trailing phrase is cut whatever its case, each &nbsp; becomes a space, and spaces left at
// either end are dropped, so "&nbsp;&nbsp;a&nbsp;b" gives "a b".
TEST(FicheBDNet, NettoyerTitre) {
    const struct {
        const char* avant;
        const char* apres;
    } cas[] = {
        {"le grand voyage&nbsp;ils ont travaillé sur la série kadro", "le grand voyage"},
        {"le grand voyage ILS ONT TRAVAILLÉ SUR LA SÉRIE KADRO&nbsp;", "le grand voyage"},
        {"&nbsp;&nbsp;a&nbsp;b", "a b"},
        {"", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.avant);
        EXPECT_EQ(NettoyerTitre(QString::fromUtf8(c.avant)), QString::fromUtf8(c.apres));
    }
}

// The page is read in the shop's words, "Broché" and "Couleur", whatever
// the interface language (whose captions for the boxes are its own).
TEST(FicheBDNet, CasesBrocheEtCouleur) {
    const struct {
        const char* type;
        const char* couleur;
        bool broche, enCouleur;
    } cas[] = {
        {"broché", "", true, false},
        {"BROCHÉ, en couleur", "Album en couleur", true, true},
        {"cartonné", "", false, false},
        {"", "Album en couleur", false, true},
        {"Paperback", "Colour", false, false},
    };
    // Each pass gets its own program folder, so the English texts loaded in the second pass do not
    // outlive it.
    for (const char* fichier : {"", "English.lng"}) {  // "": the built-in texts
        SCOPED_TRACE(fichier);
        DossierProgrammeTest programme;
        if (*fichier)
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/") + fichier));
        for (const auto& c : cas) {
            SCOPED_TRACE(c.type);
            LectureAlbum lecture;
            lecture.type = QString::fromUtf8(c.type);
            lecture.couleur = QString::fromUtf8(c.couleur);
            // Only the type and colour texts are filled in; the last case shows that English words
            // tick neither box, even with the English interface loaded.
            const FicheAlbum f = RemplirFiche(lecture, {});
            EXPECT_EQ(f.broche, c.broche);
            EXPECT_EQ(f.couleur, c.enCouleur);
            EXPECT_FALSE(f.integrale);
        }
    }
}
