// Download of the album pictures from a local stand-in for the shop.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "core/etat.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "creation/bdnet_images.h"
#include "serveur_local.h"
#include "stockage/fichiers.h"
#include "support/programme.h"

using namespace bdnet;

namespace {

// Encodes a 16 by 8 picture of one colour in the given format, entirely in memory, and returns the
// bytes. A failed encoding is reported without stopping the test, and the empty bytes are still
// returned, so later comparisons fail as well.
QByteArray imageEnOctets(const QColor& couleur, const char* format) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, format));
    return octets;
}

// Returns the whole file, or empty bytes when the file cannot be opened, so a missing file
// compares equal to an empty expectation.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own local server and a pictures folder ready before its body runs. rouge and
// bleu are two different JPEG encodings, so each kept file can be traced to the address it came
// from.
class ImagesBDNet : public TestProgramme {
  protected:
    void SetUp() override {
        // The site setting points at this test's server, so every address built from it reaches
        // serveur. The pictures are written in the folder, so a failure to create it stops the
        // test here.
        param::setSiteBDNet(serveur.adresse());
        ASSERT_TRUE(CreerDossierImages());
    }
    ServeurLocal serveur;
    const QByteArray rouge = imageEnOctets(Qt::red, "JPG");
    const QByteArray bleu = imageEnOctets(Qt::blue, "JPG");
};

}  // namespace

TEST_F(ImagesBDNet, LesDeuxImagesSontGardeesSousLeTitre) {
    serveur.servir("/img/couvpage123_cg.jpg", rouge);
    serveur.servir("/img/couvpage123_pg.jpg", bleu);

    const Couvertures c = RecupererCouvertures({{"123_cg", "le grand voyage"}});

    // The first address is built from the code, and the second is built from the first by
    // exchanging "_cg" for "_pg". They are asked for in that order, once each.
    EXPECT_EQ(serveur.demandes(),
              QStringList({"/img/couvpage123_cg.jpg", "/img/couvpage123_pg.jpg"}));
    EXPECT_EQ(c.photo1.chemin, programme.chemin("images/le grand voyage_1.jpg"));
    EXPECT_EQ(c.photo2.chemin, programme.chemin("images/le grand voyage_2.jpg"));
    EXPECT_EQ(lire(c.photo1.chemin), rouge);
    EXPECT_EQ(lire(c.photo2.chemin), bleu);
    // Besides the two files named after the title, the same bytes are also written to temp1.jpg
    // and temp2.jpg in the program folder.
    EXPECT_EQ(lire(programme.chemin("temp1.jpg")), rouge);
    EXPECT_EQ(lire(programme.chemin("temp2.jpg")), bleu);
    EXPECT_EQ(c.photo1.image.size(), QSize(16, 8));
    EXPECT_EQ(c.photo2.image.size(), QSize(16, 8));
}

// Every case serves a valid first picture and an unusable second one. Only the first path is
// recorded. The second path stays empty with a null image, and a file already kept under the
// second name is never overwritten.
TEST_F(ImagesBDNet, ImageInutilisableNEnregistreAucunChemin) {
    const struct {
        const char* nom;
        bool servie;
        QByteArray octets;
    } cas[] = {
        {"404", false, {}},
        {"empty answer", true, {}},
        {"HTML page", true, "<html><body>Image indisponible</body></html>"},
        {"PNG picture", true, imageEnOctets(Qt::green, "PNG")},
        {"truncated JPEG header", true, QByteArray("\xFF\xD8\xFF")},
    };
    for (const auto& cas1 : cas) {
        SCOPED_TRACE(cas1.nom);
        const QString titre = QStringLiteral("titre ") + cas1.nom;
        // A picture kept from an earlier analysis is left as it was.
        const QString ancien = CheminImageGardee(titre, 2);
        ASSERT_TRUE(EcrireFichierEntier(ancien, "ancienne image"));
        // The code comes from the case name, with dashes for spaces, so each case has its own
        // addresses on the one server. For example, "empty answer" asks for
        // "/img/couvpageempty-answer_cg.jpg".
        const QString code = QString::fromUtf8(cas1.nom).replace(' ', '-');
        serveur.servir("/img/couvpage" + code + "_cg.jpg", rouge);
        // When servie is false the second address is never served, which gives the case named
        // "404".
        if (cas1.servie) serveur.servir("/img/couvpage" + code + "_pg.jpg", cas1.octets);

        const Couvertures c = RecupererCouvertures({{code + "_cg", titre}});

        EXPECT_EQ(c.photo1.chemin, CheminImageGardee(titre, 1));
        EXPECT_EQ(c.photo2.chemin, "");
        EXPECT_TRUE(c.photo2.image.isNull());
        EXPECT_EQ(lire(ancien), "ancienne image");
    }
}

// The first picture is delayed by 5000 ms against a limit of 300 ms. It is given up and no file is
// written for it, but the second picture is still fetched and kept. A direct download with the
// same limit fails and returns no bytes.
TEST_F(ImagesBDNet, ServeurTropLent) {
    serveur.servir("/img/couvpage5_cg.jpg", rouge);
    serveur.retarder("/img/couvpage5_cg.jpg", 5000);
    serveur.servir("/img/couvpage5_pg.jpg", bleu);

    const Couvertures c = RecupererCouvertures({{"5_cg", "lent"}}, 300);

    EXPECT_EQ(c.photo1.chemin, "");
    EXPECT_FALSE(QFile::exists(CheminImageGardee("lent", 1)));
    EXPECT_EQ(c.photo2.chemin, CheminImageGardee("lent", 2));

    const Reponse r = Telecharger(QUrl(AdresseCouverture("5_cg")), 300);
    EXPECT_FALSE(r.reussi());
    EXPECT_TRUE(r.octets.isEmpty());
}

// Each title is paired with the name NomFichierSur must give, for example "a/b\\c" becomes "a_b_c"
// and "tome 2... la suite" becomes "tome 2. la suite". Both pictures must then be kept, non-empty,
// directly inside the pictures folder. This holds even for the empty title, whose name is empty.
TEST_F(ImagesBDNet, TitreDangereuxResteDansImages) {
    const struct {
        const char* titre;
        const char* nom;
    } cas[] = {
        {"../../evil", "__._evil"},
        {"..", "_"},
        {".cache", "_cache"},
        {"a/b\\c", "a_b_c"},
        {"tab\there\nnew\x7f", "tab_here_new_"},
        {"tome 2... la suite", "tome 2. la suite"},
        {"", ""},
    };
    serveur.servir("/img/couvpage1_cg.jpg", rouge);
    serveur.servir("/img/couvpage1_pg.jpg", bleu);
    // canonicalPath resolves ".." and links, so comparing it with each file's canonical folder
    // catches any path that lands elsewhere.
    const QString images = QDir(programme.chemin("images")).canonicalPath();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        const QString titre = QString::fromUtf8(c.titre);
        EXPECT_EQ(NomFichierSur(titre), QString::fromUtf8(c.nom));
        const Couvertures couv = RecupererCouvertures({{"1_cg", titre}});
        for (const QString& chemin : {couv.photo1.chemin, couv.photo2.chemin}) {
            ASSERT_FALSE(chemin.isEmpty());
            EXPECT_EQ(QFileInfo(chemin).canonicalPath(), images);
            EXPECT_EQ(lire(chemin).isEmpty(), false);
        }
    }
    // Long titles are cut between two characters to a name the file system
    // takes, and the pictures are kept.
    const QString longs[] = {QString(300, QChar('a')), QString(300, QChar(0xE9)),
                             QString::fromUtf8("x\xF0\x9F\x98\x80").repeated(100)};
    // Each expected name is 200 bytes in UTF-8: 200 one-byte letters, 100 two-byte letters, or 40
    // repetitions of a five-byte group. The cut never splits a character.
    const QString attendus[] = {QString(200, QChar('a')), QString(100, QChar(0xE9)),
                                QString::fromUtf8("x\xF0\x9F\x98\x80").repeated(40)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NomFichierSur(longs[i]), attendus[i]);
        const Couvertures couv = RecupererCouvertures({{"1_cg", longs[i]}});
        EXPECT_EQ(QFileInfo(couv.photo1.chemin).fileName(), attendus[i] + "_1.jpg");
        EXPECT_EQ(lire(couv.photo2.chemin).isEmpty(), false);
    }
    // No title, "../../evil" included, left a file outside the pictures folder.
    EXPECT_FALSE(QFile::exists(programme.chemin("evil_1.jpg")));
    EXPECT_FALSE(QFile::exists(programme.chemin("images/../evil_1.jpg")));
}

TEST_F(ImagesBDNet, AdressesDesImages) {
    param::setSiteBDNet("http://shop.example/");
    // A code gives the site, then "/img/couvpage", the code and ".jpg". The trailing slash of the
    // site is not doubled, and an empty code gives "couvpage.jpg".
    EXPECT_EQ(AdresseCouverture("12_cg"), "http://shop.example/img/couvpage12_cg.jpg");
    EXPECT_EQ(AdresseCouverture(""), "http://shop.example/img/couvpage.jpg");
    EXPECT_EQ(AdresseSecondeImage("http://h/img/couvpage12_cg.jpg"),
              "http://h/img/couvpage12_pg.jpg");
    // The exchange only matches lowercase "_cg.jpg" and applies to every occurrence in the
    // address, not only the last one.
    EXPECT_EQ(AdresseSecondeImage("http://h/img/couvpage12_CG.jpg"),
              "http://h/img/couvpage12_CG.jpg");
    EXPECT_EQ(AdresseSecondeImage("http://h/a_cg.jpg/img/couvpage12_cg.jpg"),
              "http://h/a_pg.jpg/img/couvpage12_pg.jpg");
}

TEST(ParametresBDNet, SiteParDefaut) {
    // This test has no fixture, so a fresh program folder shows the default site before it is set.
    DossierProgrammeTest programme;
    EXPECT_EQ(param::SiteBDNet(), "http://www.bdnet.com");
    param::setSiteBDNet("http://127.0.0.1:8080");
    EXPECT_EQ(param::SiteBDNet(), "http://127.0.0.1:8080");
}

TEST_F(ImagesBDNet, LigneSansCodePuisLigneAvecCode) {
    // The first line gives no code: its download (same address twice, no
    // "_cg.jpg" to exchange) fails; the second line's pictures are kept.
    serveur.servir("/img/couvpage7_cg.jpg", rouge);
    serveur.servir("/img/couvpage7_pg.jpg", bleu);

    const Couvertures c = RecupererCouvertures({{"", "t"}, {"7_cg", "t"}});

    // The empty code gives "/img/couvpage.jpg" for both pictures, and both are asked for before
    // the second line's two addresses.
    EXPECT_EQ(serveur.demandes(), QStringList({"/img/couvpage.jpg", "/img/couvpage.jpg",
                                               "/img/couvpage7_cg.jpg", "/img/couvpage7_pg.jpg"}));
    EXPECT_EQ(c.photo1.chemin, CheminImageGardee("t", 1));
    EXPECT_EQ(c.photo2.chemin, CheminImageGardee("t", 2));
}

TEST_F(ImagesBDNet, TelechargerEtEcrire) {
    serveur.servir("/page", "contenu");
    const Reponse ok = Telecharger(QUrl(serveur.adresse() + "/page"));
    EXPECT_TRUE(ok.reussi()) << ok.erreur.toStdString();
    EXPECT_EQ(ok.octets, "contenu");

    const Reponse absente = Telecharger(QUrl(serveur.adresse() + "/absente"));
    EXPECT_FALSE(absente.reussi());
    EXPECT_TRUE(absente.octets.isEmpty());

    // Nothing listens on the port of a server that is gone.
    QString adresseMorte;
    {
        ServeurLocal ferme;
        adresseMorte = ferme.adresse();
    }
    EXPECT_FALSE(Telecharger(QUrl(adresseMorte + "/page")).reussi());

    // Writing into a folder that does not exist fails and leaves no file, so the writer does not
    // create folders.
    EXPECT_FALSE(EcrireFichierEntier(programme.chemin("absent/x.jpg"), "x"));
    EXPECT_FALSE(QFile::exists(programme.chemin("absent/x.jpg")));
}

// A failed download is told in the interface language, by the kind of the
// network error, with the address; the network layer's own words (in
// English) are kept apart as the detail.
TEST_F(ImagesBDNet, LesErreursDuReseauSontDitesDansLaLangueDeLInterface) {
    QString adresseMorte;
    {
        ServeurLocal ferme;
        adresseMorte = ferme.adresse();
    }
    const QString absente = serveur.adresse() + "/absente";
    const QString morte = adresseMorte + "/page";
    const struct {
        const char* fichier;  // "" the built-in texts
        QString absente, morte;
    } cas[] = {
        {"", QString::fromUtf8("page introuvable sur le serveur : ") + absente,
         QString::fromUtf8("le serveur refuse la connexion : ") + morte},
        {"English.lng", "page not found on the server: " + absente,
         "the server refuses the connection: " + morte},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        // A file is loaded only for a non-empty name. The built-in texts are checked first, before
        // any language file is loaded.
        if (*c.fichier)
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/") + c.fichier));
        const Reponse r404 = Telecharger(QUrl(absente));
        EXPECT_EQ(r404.erreur, c.absente);
        // The detail keeps the network layer's own text, which contains "Not Found" for the
        // missing page.
        EXPECT_TRUE(r404.detail.contains("Not Found")) << r404.detail.toStdString();
        const Reponse refus = Telecharger(QUrl(morte));
        EXPECT_EQ(refus.erreur, c.morte);
        EXPECT_FALSE(refus.detail.isEmpty());
        EXPECT_NE(refus.detail, refus.erreur);
    }
    // A kind unknown to this program: its code.
    EXPECT_EQ(TexteErreurReseau(static_cast<QNetworkReply::NetworkError>(4242)),
              "network error (code 4242)");
}
