// Picture work of the acquisition window: quarter turns and mirrors on small
// pictures with known pixels, the work file, bitmap files, the fit into the
// frame and what the file dialogs are given.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/etat.h"
#include "creation/images_scan.h"
#include "support/programme.h"

namespace {

// A picture drawn with one letter per pixel, rows separated by "/"; "." is
// the cleared colour.
QColor couleurLettre(QChar c) {
    if (c == '.') return scan::CouleurEffacee;
    const int n = c.unicode() - 'a';
    return QColor(10 * n, 255 - 9 * n, (37 * n) % 256);
}

QImage dessin(const QString& lignes) {
    const QStringList rangs = lignes.split('/');
    QImage i(rangs.first().size(), rangs.size(), QImage::Format_RGB32);
    for (int y = 0; y < rangs.size(); ++y)
        for (int x = 0; x < rangs[y].size(); ++x) i.setPixelColor(x, y, couleurLettre(rangs[y][x]));
    return i;
}

QString lettres(const QImage& image) {
    QStringList rangs;
    for (int y = 0; y < image.height(); ++y) {
        QString r;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            QChar trouve = '?';
            if (c == scan::CouleurEffacee) trouve = '.';
            for (char l = 'a'; l <= 'z' && trouve == '?'; ++l)
                if (couleurLettre(QChar(l)) == c) trouve = QChar(l);
            r += trouve;
        }
        rangs << r;
    }
    return rangs.join('/');
}

// Each pixel's colour holds its own position.
QImage positions(int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            i.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) | ((y >> 8) << 4)));
    return i;
}
QPoint position(QRgb c) {
    return QPoint(qRed(c) | ((qBlue(c) & 0xf) << 8), qGreen(c) | ((qBlue(c) >> 4) << 8));
}

class ImagesScanTest : public TestProgramme {};

}  // namespace

TEST(RotationImage, QuartsDeTourDePetitesImages) {
    // The turn is about the whole-pixel centres (half the size, remainder
    // dropped) and covers the square of offsets -m..m, m being the larger
    // half-extent of the destination less 1: the lines outside it stay
    // cleared.
    struct Cas {
        const char* source;
        bool gauche;
        const char* attendu;
    };
    const Cas cas[] = {
        // 3 x 2: m = 0, only the centre pixel is looked up.
        {"abc/def", true, "../.e/.."},
        {"abc/def", false, "../.e/.."},
        // 5 x 3 turned: 3 x 5, its first and last rows never written.
        {"abcde/fghij/klmno", true, ".../din/chm/bgl/..."},
        {"abcde/fghij/klmno", false, ".../lgb/mhc/nid/..."},
        // 4 x 4: row and column 0 never written.
        {"abcd/efgh/ijkl/mnop", true, "..../.hlp/.gko/.fjn"},
        {"abcd/efgh/ijkl/mnop", false, "..../.njf/.okg/.plh"},
        // A single pixel: m = -1, nothing runs, the result is cleared.
        {"a", true, "."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.source) + (c.gauche ? " left" : " right"));
        const QImage r = scan::PivoterImage(dessin(c.source), c.gauche);
        EXPECT_EQ(lettres(r), c.attendu);
    }
}

TEST(RotationImage, LeSuiviVaDeZeroAUnEntreDebutEtFin) {
    // The bar's width is set to 0 before it is shown, then to each step's
    // fraction; -1 marks the start, -2 the end.
    std::vector<double> journal;
    scan::SuiviRotation suivi;
    suivi.debut = [&] { journal.push_back(-1); };
    suivi.etape = [&](double f) { journal.push_back(f); };
    suivi.fin = [&] { journal.push_back(-2); };
    scan::PivoterImage(positions(7, 9), true, suivi);  // m = 3
    EXPECT_EQ(journal, (std::vector<double>{0, -1, 0, 1.0 / 3, 2.0 / 3, 1, -2}));
    // A single step (m = 0) shows the bar full rather than dividing by zero.
    journal.clear();
    scan::PivoterImage(dessin("abc/def"), false, suivi);
    EXPECT_EQ(journal, (std::vector<double>{0, -1, 1, -2}));
    // No step at all (m = -1): the bar only flashes.
    journal.clear();
    scan::PivoterImage(dessin("a"), false, suivi);
    EXPECT_EQ(journal, (std::vector<double>{0, -1, -2}));
}

TEST(RotationImage, UnGrandQuartDeTourPrendChaquePixelAUnPixelPresAuPlus) {
    // 1.57 is a little less than a quarter turn: far from the centre a
    // lookup may land one pixel beside the exact position, never more; near
    // the centre it lands exactly.
    const int w = 901, h = 601;
    const QImage source = positions(w, h);
    const QImage r = scan::PivoterImage(source, true);
    ASSERT_EQ(r.size(), QSize(h, w));
    const int cxS = w / 2, cyS = h / 2, cxD = h / 2, cyD = w / 2;
    int ecart = 0, ecartPres = 0, ecrits = 0;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const QRgb c = r.pixel(x, y);
            if (c == scan::CouleurEffacee.rgb()) continue;
            ++ecrits;
            const int X = x - cxD, Y = y - cyD;
            const QPoint exact(cxS - Y, cyS + X);  // left turn
            const QPoint lu = position(c);
            const int e = std::max(std::abs(lu.x() - exact.x()), std::abs(lu.y() - exact.y()));
            ecart = std::max(ecart, e);
            if (X * X + Y * Y < 60 * 60) ecartPres = std::max(ecartPres, e);
        }
    }
    EXPECT_GT(ecrits, 0);
    EXPECT_LE(ecart, 1);
    EXPECT_EQ(ecartPres, 0);
    // The destination's larger extent (901) is odd: its first and last rows
    // stay cleared.
    for (int x = 0; x < r.width(); ++x) {
        EXPECT_EQ(r.pixel(x, 0), scan::CouleurEffacee.rgb());
        EXPECT_EQ(r.pixel(x, r.height() - 1), scan::CouleurEffacee.rgb());
    }
}

TEST(RotationImage, UnTourAGauchePuisADroiteRendLaTailleEtLeCoeurDeLImage) {
    const QImage source = positions(41, 23);
    const QImage gauche = scan::PivoterImage(source, true);
    EXPECT_EQ(gauche.size(), QSize(23, 41));
    const QImage retour = scan::PivoterImage(gauche, false);
    ASSERT_EQ(retour.size(), source.size());
    for (int y = 1; y < 22; ++y)
        for (int x = 10; x < 31; ++x)
            ASSERT_EQ(retour.pixel(x, y), source.pixel(x, y)) << x << "," << y;
}

TEST(RetournerImage, MiroirsGaucheDroiteEtHautBas) {
    const QImage i = dessin("abc/def");
    EXPECT_EQ(lettres(scan::RetournerImage(i, scan::Miroir::GaucheDroite)), "cba/fed");
    EXPECT_EQ(lettres(scan::RetournerImage(i, scan::Miroir::HautBas)), "def/abc");
    for (auto sens : {scan::Miroir::GaucheDroite, scan::Miroir::HautBas})
        EXPECT_EQ(scan::RetournerImage(scan::RetournerImage(i, sens), sens), i);
}

TEST_F(ImagesScanTest, LeFichierDeTravailResteApresUneRotationEtDisparaitApresUnMiroir) {
    const QString travail = programme.chemin("temp.bmp");
    EXPECT_EQ(scan::FichierTravail(), travail);
    const QImage i = dessin("abc/def");
    const QImage r = scan::PasserParFichierTravail(i, false);
    EXPECT_EQ(r, i);
    ASSERT_TRUE(QFile::exists(travail));
    EXPECT_EQ(scan::LireImage(travail), i);
    // Overwritten without question by the next transform, then deleted.
    const QImage m = scan::RetournerImage(i, scan::Miroir::HautBas);
    EXPECT_EQ(scan::PasserParFichierTravail(m, true), m);
    EXPECT_FALSE(QFile::exists(travail));
}

TEST_F(ImagesScanTest, UnFichierDeTravailImpossibleLaisseLeResultatUtilisable) {
    // A folder in the way of temp.bmp: it can be neither written nor deleted.
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("temp.bmp"));
    const QImage m = scan::RetournerImage(dessin("ab/cd"), scan::Miroir::GaucheDroite);
    EXPECT_EQ(lettres(scan::PasserParFichierTravail(m, true)), "ba/dc");
    EXPECT_EQ(lettres(scan::PasserParFichierTravail(m, false)), "ba/dc");
    EXPECT_TRUE(QFileInfo(programme.chemin("temp.bmp")).isDir());
}

TEST_F(ImagesScanTest, UnBitmapSEcritQuelQueSoitLeNomEtSeRelit) {
    const QImage i = dessin("abcde/fghij");
    // A name ending in JPG still gets a Windows bitmap.
    for (const QString nom : {"scan.bmp", "SCAN.JPG", "sans extension"}) {
        SCOPED_TRACE(nom.toStdString());
        const QString chemin = programme.chemin(nom);
        ASSERT_TRUE(scan::EcrireBitmap(i, chemin));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(2), QByteArray("BM"));
        EXPECT_EQ(scan::LireImage(chemin), i);
    }
    // A grey picture is written in colour and reads back the same.
    QImage gris(3, 2, QImage::Format_Grayscale8);
    gris.fill(77);
    ASSERT_TRUE(scan::EcrireBitmap(gris, programme.chemin("gris.bmp")));
    EXPECT_EQ(scan::LireImage(programme.chemin("gris.bmp")).pixelColor(2, 1), QColor(77, 77, 77));
}

TEST_F(ImagesScanTest, UneEcritureImpossibleEchoueSansLaisserDeFichier) {
    const QString existant = programme.chemin("garde.bmp");
    ASSERT_TRUE(scan::EcrireBitmap(dessin("ab"), existant));
    // An empty picture is refused and leaves the file that was there.
    EXPECT_FALSE(scan::EcrireBitmap(QImage(), existant));
    EXPECT_EQ(lettres(scan::LireImage(existant)), "ab");
    // A missing folder, or a folder in place of the file.
    EXPECT_FALSE(scan::EcrireBitmap(dessin("ab"), programme.chemin("absent/x.bmp")));
    EXPECT_FALSE(QFileInfo::exists(programme.chemin("absent")));
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("dossier.bmp"));
    EXPECT_FALSE(scan::EcrireBitmap(dessin("ab"), programme.chemin("dossier.bmp")));
    EXPECT_EQ(QDir(programme.chemin()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter("bmp"),
              QStringList{"garde.bmp"});
}

TEST_F(ImagesScanTest, LesImagesSeLisentParLeurContenu) {
    QImage i(8, 4, QImage::Format_RGB32);
    i.fill(QColor(0, 0, 255));
    ASSERT_TRUE(i.save(programme.chemin("photo.jpg"), "JPEG", 100));
    ASSERT_TRUE(i.save(programme.chemin("vraiment un jpeg.bmp"), "JPEG", 100));
    for (const QString nom : {"photo.jpg", "vraiment un jpeg.bmp"}) {
        const QImage lue = scan::LireImage(programme.chemin(nom));
        EXPECT_EQ(lue.size(), QSize(8, 4)) << nom.toStdString();
        EXPECT_GT(lue.pixelColor(3, 2).blue(), 240);
    }
    programme.ecrire("texte.bmp", "ceci n'est pas une image");
    EXPECT_TRUE(scan::LireImage(programme.chemin("texte.bmp")).isNull());
    EXPECT_TRUE(scan::LireImage(programme.chemin("absent.bmp")).isNull());
    EXPECT_TRUE(scan::LireImage(programme.chemin()).isNull());  // a folder
}

TEST(PlacementDansCadre, LaPhotoGardeSesProportionsEtSeCentre) {
    // The window's square frame of 6195 twips.
    const QRect cadre(1000, 500, 6195, 6195);
    struct Cas {
        double w, h;
        int margeH, margeL;
        scan::Placement attendu;
    };
    const Cas cas[] = {
        // Files: 50 twips short on the limiting side; the other side from the
        // full frame height for a tall picture.
        {100, 200, 50, 50, {1000 + 1549, 500 + 25, 3097.5f, 6145}},
        {200, 100, 50, 50, {1000 + 25, 500 + 1561, 6145, 3072.5f}},
        {300, 300, 50, 50, {1000 + 25, 500 + 25, 6145, 6145}},
        // Scans: the full height, or the width less 10 twips.
        {100, 200, 0, 10, {1000 + 1549, 500, 3097.5f, 6195}},
        {200, 100, 0, 10, {1000 + 5, 500 + 1551, 6185, 3092.5f}},
        // A picture smaller than the frame is enlarged too.
        {3, 2, 50, 50, {1000 + 25, 500 + 1049, 6145, 4096.6667f}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " margins " << c.margeH);
        const auto p = scan::PlacementDansCadre(c.w, c.h, cadre, c.margeH, c.margeL);
        ASSERT_TRUE(p);
        EXPECT_FLOAT_EQ(p->gauche, c.attendu.gauche);
        EXPECT_FLOAT_EQ(p->haut, c.attendu.haut);
        EXPECT_FLOAT_EQ(p->largeur, c.attendu.largeur);
        EXPECT_FLOAT_EQ(p->hauteur, c.attendu.hauteur);
    }
    // Nothing to fit: an empty picture or frame.
    EXPECT_FALSE(scan::PlacementDansCadre(0, 200, cadre, 50, 50));
    EXPECT_FALSE(scan::PlacementDansCadre(100, 0, cadre, 50, 50));
    EXPECT_FALSE(scan::PlacementDansCadre(100, 200, QRect(0, 0, 0, 100), 50, 50));
}

TEST_F(ImagesScanTest, LeDialogueDOuverturePartDuDossierImageOuDuDernierFichier) {
    // Without its picture folder, the program folder.
    scan::Dialogue d = scan::DialogueOuverture("");
    EXPECT_EQ(d.dossier, Etat().DossierDonnees);
    EXPECT_EQ(d.titre, "Ouvrir un fichier image");
    EXPECT_EQ(d.filtre,
              "Tous les fichiers images (*.bmp;*.jpg;*.wmf;*.ico)|*.bmp;*.jpg;*.wmf;*.ico");
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("image"));
    EXPECT_EQ(scan::DialogueOuverture("   ").dossier, CheminDonnees("image"));
    EXPECT_EQ(scan::DialogueOuverture("/photos/a.jpg").dossier, "/photos/a.jpg");
}

TEST_F(ImagesScanTest, LeDialogueDeSauvegardeProposeUnBitmapAuLieuDUnJpeg) {
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("image"));
    struct Cas {
        QString tag, nom;
        QString filtre, dossier, propose;
    };
    const QString tous = "Tous les fichiers images (*.bmp;*.wmf;*.ico)|*.bmp;*.wmf;*.ico";
    const QString bitmap = "Format Bitmap (*.bmp)|*.bmp";
    const Cas cas[] = {
        {"/photos/a.jpg", "/photos/a.jpg", bitmap, "/photos", "/photos/a.bmp"},
        {"/photos/a.JPG", "/photos/a.JPG", tous, "/photos", "/photos/a.JPG"},
        {"/photos/a.jpg", "/autre/b.bmp", tous, "/autre", "/autre/b.bmp"},
        // No name yet: the folder of the last opened file, or "image".
        {"/photos/a.jpg", "", tous, "/photos", ""},
        {"", "", tous, CheminDonnees("image"), ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.tag + " | " + c.nom).toStdString());
        const scan::Dialogue d = scan::DialogueSauvegarde(c.tag, c.nom);
        EXPECT_EQ(d.filtre, c.filtre);
        EXPECT_EQ(d.dossier, c.dossier);
        EXPECT_EQ(d.nom, c.propose);
        EXPECT_EQ(d.titre, "");
    }
}
