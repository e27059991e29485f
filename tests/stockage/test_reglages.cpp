// Settings store and single-instance guard.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "stockage/instance.h"
#include "stockage/reglages.h"

namespace {

// Points the settings store at an ini file in a fresh temporary folder before each test and back
// at the default place after it, so each test reads and writes only its own file.
class Reglages : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    void SetUp() override { reglages::utiliserFichier(dir.filePath("r.ini")); }
    void TearDown() override { reglages::utiliserEmplacementParDefaut(); }
};

TEST_F(Reglages, RoundTripWithDefaults) {
    const QString app = "Bullaro V1.2";
    EXPECT_EQ(reglages::lire(app, "Settings", "Tris", "0"), "0");
    EXPECT_FALSE(reglages::existe(app, "Settings", "Tris"));
    reglages::ecrire(app, "Settings", "Tris", "5");
    reglages::ecrire(app, "Impression", " 0", "1");
    // The keys " 0" and "0" are kept apart: the leading blank belongs to the key.
    reglages::ecrire(app, "Impression", "0", "0");
    reglages::ecrire(app, "Settings", "FondScreen", "/a b/c é.jpg");
    EXPECT_EQ(reglages::lire(app, "Settings", "Tris", "0"), "5");
    EXPECT_EQ(reglages::lire(app, "Impression", " 0", "0"), "1");
    EXPECT_EQ(reglages::lire(app, "Impression", "0", "9"), "0");
    EXPECT_EQ(reglages::lire(app, "Settings", "FondScreen", ""), "/a b/c é.jpg");
    // Another application name with the same section and key reads the default, so values stay
    // separate for each application.
    EXPECT_EQ(reglages::lire("Autre", "Settings", "Tris", "x"), "x");
    // Written at once: a fresh reader of the file sees it.
    QSettings brut(dir.filePath("r.ini"), QSettings::IniFormat);
    EXPECT_FALSE(brut.allKeys().isEmpty());
}

TEST(Verite, AcceptsEveryWrittenForm) {
    struct Cas {
        const char* texte;
        bool attendu;
    };
    // Each case passes the opposite of the expected value as the default, so only reading the text
    // can produce the expected result.
    for (const Cas& c : {Cas{"1", true}, Cas{"0", false}, Cas{"-1", true}, Cas{"Vrai", true},
                         Cas{"Faux", false}, Cas{"True", true}, Cas{"False", false}})
        EXPECT_EQ(reglages::lireVerite(c.texte, !c.attendu), c.attendu) << c.texte;
    // Text in none of these forms gives back the default.
    EXPECT_TRUE(reglages::lireVerite("n'importe", true));
    EXPECT_FALSE(reglages::lireVerite("", false));
    EXPECT_EQ(reglages::lireNombre(" 7 ", 0), 7);
    EXPECT_EQ(reglages::lireNombre("sept", 3), 3);
    // Eleven digits, beyond the 32-bit range, also give back the default.
    EXPECT_EQ(reglages::lireNombre("99999999999", 3), 3);
}

TEST(Instance, SecondCopyIsRefused) {
    QTemporaryDir dir;
    instance::Garde premiere("Bullaro V1.2", dir.path());
    instance::Garde seconde("Bullaro V1.2", dir.path());
    EXPECT_EQ(premiere.prendre(), instance::Prise::Tenue);
    // Taking the lock a second time with the guard that already holds it still succeeds.
    EXPECT_EQ(premiere.prendre(), instance::Prise::Tenue);
    // A second guard for the same name and folder is refused while the first one holds the lock.
    EXPECT_EQ(seconde.prendre(), instance::Prise::AutreCopie);
}

TEST(Instance, TheLockGoesWithItsGuardOrAtTheEnd) {
    QTemporaryDir dir;
    const QString fichier = QDir(dir.path()).filePath("Bullaro V1.2.lock");
    {
        instance::Garde garde("Bullaro V1.2", dir.path());
        ASSERT_EQ(garde.prendre(), instance::Prise::Tenue);
        EXPECT_TRUE(QFile::exists(fichier));
    }
    EXPECT_FALSE(QFile::exists(fichier));
    // Held to the end by a guard that is never destroyed, as the main
    // window's is: a normal end of the process removes it (in a child
    // process that shares the folder).
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            auto* garde = new instance::Garde("Bullaro V1.2", dir.path());
            std::exit(garde->prendre() == instance::Prise::Tenue && QFile::exists(fichier) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFile::exists(fichier));
}

}  // namespace
