// The text appearance settings (section Color): what the font dialog reads
// and what "Appliquer" stores.

#include <QLocale>

#include "core/apparence.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "launcher/polices.h"
#include "platform/couleur.h"
#include "stockage/reglages.h"
#include "support/programme.h"

namespace {
// lu returns "<absent>" for a missing key, so that a key never written can be told apart from one
// holding an empty value.
class PolicesDonneesTest : public TestProgramme {
  protected:
    static QString lu(const char* cle) { return param::lire("Color", cle, "<absent>"); }
};
}  // namespace

TEST_F(PolicesDonneesTest, LeChoixEstEcritSousLaFormeQueLesLecteursAttendent) {
    // Each case is a choice, the strings it should be stored as, and the selection colour it
    // should set.
    const struct {
        polices::Choix choix;
        const char *couleur, *gras, *italique, *taille;
        qint64 selection;
    } cas[] = {
        {{"Arial", 12, true, false, 255}, "255", "Vrai", "Faux", "12", 0xFF0000},
        {{"Courier", 8, false, true, 0xFF0000}, "16711680", "Faux", "Vrai", "8", 255},
        {{"Verdana", 20, false, false, 0}, "0", "Faux", "Faux", "20", 255},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.couleur);
        // Green is set first, so each case shows that EnregistrerChoix itself sets the selection
        // colour. A colour of 255 gives 0xFF0000; 0xFF0000 and 0 both give 255.
        Etat().CouleurSelection = Qt::green;
        polices::EnregistrerChoix(c.choix);
        // The colour is stored in decimal, so 0xFF0000 is written as "16711680".
        EXPECT_EQ(lu("Forecolor"), c.couleur);
        EXPECT_EQ(lu("FontBold"), c.gras);
        EXPECT_EQ(lu("FontItalic"), c.italique);
        EXPECT_EQ(lu("FontSize"), c.taille);
        EXPECT_EQ(lu("FontName"), c.choix.police);
        EXPECT_EQ(Etat().CouleurSelection, couleur::depuisRgb(c.selection));
        // The program's other windows read back the same choice.
        const Apparence a = LireApparence();
        EXPECT_EQ(a.couleur, c.choix.couleur);
        EXPECT_EQ(a.gras, c.choix.gras);
        EXPECT_EQ(a.italique, c.choix.italique);
        EXPECT_EQ(a.taille, c.choix.taille);
        EXPECT_EQ(a.police, c.choix.police);
    }
}

TEST_F(PolicesDonneesTest, UneTailleFractionnaireGardeSesDecimalesAvecLeSeparateurDeLUtilisateur) {
    polices::Choix c;
    c.taille = 10.5;
    polices::EnregistrerChoix(c);
    // The expected text uses the system decimal point, giving "10.5" or "10,5".
    const QString attendu = QString("10") + QLocale::system().decimalPoint() + "5";
    EXPECT_EQ(lu("FontSize"), attendu);
    EXPECT_DOUBLE_EQ(polices::LireChoix().taille, 10.5);
}

TEST_F(PolicesDonneesTest, LectureDesReglagesStockes) {
    // Nothing stored: the defaults.
    polices::Choix c = polices::LireChoix();
    EXPECT_EQ(c.police, "Verdana");
    EXPECT_EQ(c.taille, 10);
    EXPECT_FALSE(c.gras);
    EXPECT_FALSE(c.italique);
    EXPECT_EQ(c.couleur, 0);

    // Only the exact "Vrai" sets bold or italic.
    for (const char* t : {"vrai", "True", "-1", "1", "VRAI "}) {
        param::ecrire("Color", "FontBold", t);
        EXPECT_FALSE(polices::LireChoix().gras) << t;
    }
    param::ecrire("Color", "FontBold", "Vrai");
    param::ecrire("Color", "FontItalic", "Vrai");
    EXPECT_TRUE(polices::LireChoix().gras);
    EXPECT_TRUE(polices::LireChoix().italique);

    // Sizes: a number with either separator; anything else reads as 10.
    const struct {
        const char* texte;
        double taille;
    } tailles[] = {{"13", 13}, {"10.5", 10.5}, {"10,5", 10.5}, {"abc", 10}, {"", 10}, {"-4", 10}};
    for (const auto& t : tailles) {
        param::ecrire("Color", "FontSize", t.texte);
        EXPECT_DOUBLE_EQ(polices::LireChoix().taille, t.taille) << t.texte;
    }
    // A colour that is not a number reads as black; the stored text stays.
    param::ecrire("Color", "Forecolor", "rouge");
    EXPECT_EQ(polices::LireChoix().couleur, 0);
    EXPECT_EQ(lu("Forecolor"), "rouge");
}

TEST_F(PolicesDonneesTest, LaLigneDeTailleEstCelleDeLaPartieEntiere) {
    const struct {
        double taille;
        int ligne;
    } cas[] = {{8, 1}, {9, 2}, {10, 3}, {10.7, 3}, {12, 5}, {13, 0}, {20, 9}, {7.9, 0}, {21, 0}};
    for (const auto& c : cas) EXPECT_EQ(polices::LigneTaille(c.taille), c.ligne) << c.taille;
    // Nine sizes, each written with two digits.
    EXPECT_EQ(polices::Tailles(),
              (QStringList{"08", "09", "10", "11", "12", "14", "16", "18", "20"}));
}
