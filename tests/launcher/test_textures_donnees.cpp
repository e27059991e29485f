// The texture folder: the textures listed, the pictures added to it and the
// texture stored for the main window.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/apparence.h"
#include "core/parametres.h"
#include "launcher/textures.h"
#include "mainwindow/frmmain.h"
#include "platform/couleur.h"
#include "support/programme.h"

namespace {
class TexturesDonneesTest : public TestProgramme {
  protected:
    QTemporaryDir ailleurs;
    QString dossier() const { return programme.chemin("Fond Ecran") + "/"; }
    QString source(const QString& nom, const QByteArray& octets) {
        const QString chemin = QDir(ailleurs.path()).filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    }
    QByteArray lire(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    QStringList fichiers() {
        return QDir(dossier()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    }
};
}  // namespace

TEST_F(TexturesDonneesTest, SeulsLesFichiersJpgSontListesEnCapitales) {
    // No folder: no texture.
    EXPECT_TRUE(textures::LireTextures().isEmpty());
    for (const char* nom : {"OCEAN.JPG", "sable.jpg", "notes.txt", "x.jpeg", "a.b.jpg"})
        programme.ecrire(QString("Fond Ecran/") + nom, "x");
    QDir().mkpath(dossier() + "dossier.jpg");
    EXPECT_EQ(textures::LireTextures(), (QStringList{"A.B", "OCEAN", "SABLE"}));
    EXPECT_EQ(textures::Dossier(), dossier());
    // The row's file is found whatever its letter case.
    EXPECT_EQ(textures::CheminTexture("SABLE.jpg"), dossier() + "sable.jpg");
    EXPECT_EQ(textures::CheminTexture("OCEAN.jpg"), dossier() + "OCEAN.JPG");
    EXPECT_EQ(textures::CheminTexture("X.jpg"), dossier() + "X.jpg");
}

TEST_F(TexturesDonneesTest, UneTextureAjouteeEstCopieeSousSonNom) {
    // The folder is made when missing.
    EXPECT_EQ(textures::AjouterTexture(source("Sable.jpg", "un")), "Sable");
    EXPECT_EQ(lire(dossier() + "Sable.jpg"), "un");
    // The row text stops at the first "."; a name without one is whole.
    EXPECT_EQ(textures::AjouterTexture(source("a.b.jpg", "ab")), "a");
    EXPECT_EQ(textures::AjouterTexture(source("brut", "b")), "brut");
    // A file of the same name, letter case aside, is replaced.
    EXPECT_EQ(textures::AjouterTexture(source("SABLE.jpg", "deux")), "SABLE");
    EXPECT_EQ(lire(dossier() + "SABLE.jpg"), "deux");
    EXPECT_EQ(fichiers(), (QStringList{"a.b.jpg", "brut", "SABLE.jpg"}));
    // Nothing to copy: nothing happens.
    EXPECT_FALSE(textures::AjouterTexture(QDir(ailleurs.path()).filePath("absent.jpg")));
    EXPECT_FALSE(textures::AjouterTexture(QString()));
    EXPECT_EQ(fichiers().size(), 3);
}

TEST_F(TexturesDonneesTest, UneTextureDejaDansLeDossierNEstPasPerdue) {
    programme.ecrire("Fond Ecran/Bois.jpg", "bois");
    EXPECT_EQ(textures::AjouterTexture(dossier() + "Bois.jpg"), "Bois");
    EXPECT_EQ(lire(dossier() + "Bois.jpg"), "bois");
    EXPECT_EQ(fichiers(), QStringList{"Bois.jpg"});
}

TEST_F(TexturesDonneesTest, LaTextureChoisieEstEnregistreeAvecLeCheminDuFichier) {
    programme.ecrire("Fond Ecran/sable.jpg", "x");
    EXPECT_EQ(textures::EnregistrerTexture("SABLE.jpg"), dossier() + "sable.jpg");
    EXPECT_EQ(param::FondScreen(), dossier() + "sable.jpg");
    EXPECT_EQ(param::lire("Settings", "RepFondScreen", "<absent>"), dossier());
    // A name with no file: the path is stored all the same.
    EXPECT_EQ(textures::EnregistrerTexture("X.jpg"), dossier() + "X.jpg");
    EXPECT_EQ(param::FondScreen(), dossier() + "X.jpg");
}

// Every shipped texture is readable with the default colours: black text on
// every spot of it, well on the whole, and the red highlighted item on the
// whole too. The program's own background is one of them.
TEST(TexturesLivrees, LisiblesAvecLesCouleursParDefautEtLeFondDOrigineEnFait) {
    const QDir d(DossierProgrammeTest::livre("Fond Ecran"));
    const QStringList noms = d.entryList({"*.jpg"}, QDir::Files, QDir::Name);
    ASSERT_GE(noms.size(), 2);
    const QColor texte = couleur::depuisRgb(0), marque = CouleurSelectionPour(0);
    for (const QString& nom : noms) {
        SCOPED_TRACE(nom.toStdString());
        const QImage img(d.filePath(nom));
        ASSERT_FALSE(img.isNull());
        double pire = 21, r = 0, g = 0, b = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                pire = std::min(pire, Contraste(texte, c));
                r += c.redF();
                g += c.greenF();
                b += c.blueF();
            }
        const double n = double(img.width()) * img.height();
        const QColor moyenne = QColor::fromRgbF(r / n, g / n, b / n);
        EXPECT_GE(pire, 4.5);
        EXPECT_GE(Contraste(texte, moyenne), 7.0);
        EXPECT_GE(Contraste(marque, moyenne), 2.5);
    }
    // The main window's own background, as painted, is the texture
    // PARCHEMIN (within what the JPEG file keeps).
    ASSERT_TRUE(noms.contains("Parchemin.jpg"));
    const QImage parchemin =
        QImage(d.filePath("Parchemin.jpg")).convertToFormat(QImage::Format_RGB32);
    const QImage fond = dessins::fondParDefaut().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(parchemin.size(), fond.size());
    double ecart = 0;
    for (int y = 0; y < fond.height(); ++y)
        for (int x = 0; x < fond.width(); ++x) {
            const QRgb a = parchemin.pixel(x, y), c = fond.pixel(x, y);
            ecart += std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) +
                     std::abs(qBlue(a) - qBlue(c));
        }
    EXPECT_LT(ecart / (3.0 * fond.width() * fond.height()), 3.0);
}
