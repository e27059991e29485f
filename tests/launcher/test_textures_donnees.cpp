// The texture folder: the textures listed, the pictures added to it and the
// texture stored for the main window.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/parametres.h"
#include "launcher/textures.h"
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
