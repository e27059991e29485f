// Every setting with its default and value form.

#include <gtest/gtest.h>

#include "core/etat.h"
#include "core/parametres.h"
#include "support/programme.h"

namespace {

class Parametres : public TestProgramme {};

TEST_F(Parametres, FirstStartDefaults) {
    EXPECT_EQ(param::Tris(), 0);
    // SplashAuto returns its argument when the key is unset.
    EXPECT_TRUE(param::SplashAuto(true));
    EXPECT_FALSE(param::SplashAuto(false));
    EXPECT_FALSE(param::FirstTime());
    EXPECT_EQ(param::FondScreen(), "");
    // The default folder is the data folder's "Fond Ecran", with a trailing slash.
    EXPECT_EQ(param::RepFondScreen(), CheminDonnees("Fond Ecran") + "/");
    EXPECT_EQ(param::Apercu(), 1);
    EXPECT_FALSE(param::Loop());
    EXPECT_EQ(param::TriImp(), 0);
    // All twenty Impression slots, 0 to 19, start at 0.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(param::Impression(i), 0);
    EXPECT_EQ(param::Forecolor(), 0);
    EXPECT_FALSE(param::FontBold());
    EXPECT_FALSE(param::FontItalic());
    EXPECT_EQ(param::FontSize(), 10);
    EXPECT_EQ(param::FontName(), "Verdana");
    EXPECT_EQ(param::Splash(), 0);
    EXPECT_EQ(param::RedimensionHeight(), 0);
}

TEST_F(Parametres, ValueFormsAsStored) {
    param::setTris(5);
    EXPECT_EQ(param::lire("Settings", "Tris", ""), "5");
    EXPECT_EQ(param::Tris(), 5);
    param::setImpression(3, 1);
    // An Impression key is its index with a leading blank, so slot 3 is stored under " 3".
    EXPECT_EQ(param::lire("Impression", " 3", ""), "1");
    EXPECT_EQ(param::Impression(3), 1);
    param::setLoop(true);
    // Booleans are stored as the word "Vrai".
    EXPECT_EQ(param::lire("Settings", "Loop", ""), "Vrai");
    EXPECT_TRUE(param::Loop());
    param::setForecolor(0xFF0000);
    // Colours are stored as decimal text, so 0xFF0000 becomes "16711680".
    EXPECT_EQ(param::lire("Color", "Forecolor", ""), "16711680");
    param::setFirstTime("1");
    EXPECT_TRUE(param::FirstTime());
}

TEST_F(Parametres, TruthValuesReadAsEachKeyExpects) {
    // "1", "Vrai" and "-1" all read as true for SplashAuto, whatever default is passed.
    for (const char* v : {"1", "Vrai", "-1"}) {
        param::setSplashAuto(v);
        EXPECT_TRUE(param::SplashAuto(false)) << v;
    }
    // "0" reads as false even when the default passed is true.
    param::setSplashAuto("0");
    EXPECT_FALSE(param::SplashAuto(true));
    // Bold and italics only for the exact word "Vrai".
    for (const char* v : {"1", "True", "vrai", "-1"}) {
        param::ecrire("Color", "FontBold", v);
        EXPECT_FALSE(param::FontBold()) << v;
    }
    param::ecrire("Color", "FontBold", "Vrai");
    EXPECT_TRUE(param::FontBold());
}

// Text that is not a number, including an empty value, reads as the key's default: 0 for Tris, 10
// for FontSize.
TEST_F(Parametres, NonNumericValuesFallBackToDefaults) {
    param::ecrire("Settings", "Tris", "albums");
    param::ecrire("Color", "FontSize", "grand");
    param::ecrire("Color", "Forecolor", "rouge");
    param::ecrire("Redimension", "Height", "");
    EXPECT_EQ(param::Tris(), 0);
    EXPECT_EQ(param::FontSize(), 10);
    EXPECT_EQ(param::Forecolor(), 0);
    EXPECT_EQ(param::RedimensionHeight(), 0);
}

}  // namespace
