// The keyboard in the creation windows: each opens with the keyboard in
// its first field and Esc closes it as its close button does.

#include "catalogue_facile.h"
#include "creation/acquisition.h"
#include "creation/facile.h"
#include "creation/manuelle.h"
#include "mainwindow/fenetre.h"

namespace {

class ClavierCreationTest : public FenetreTest {
  protected:
    QWidget lanceur;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ConstruireCatalogue(programme, kSixAlbums));
        fenetres::oublierTout();
        lanceur.setObjectName("Splash");
        fenetres::enregistrer("Splash", [this] { return &lanceur; });
        EnregistrerManuelle();
        EnregistrerFacile();
        EnregistrerFenetreAcquisition();
        demarrer();
    }
};

}  // namespace

TEST_F(ClavierCreationTest, ChaqueFenetreSOuvreSurSonPremierChampEtSeFermeParEchap) {
    const struct {
        const char* nom;
        const char* champ;
        bool cachee;  // closing only hides it
    } cas[] = {
        {"Manuelle", "Saisie(0)", false},  // the album's title
        {"Facile", "LAlbum", true},
        {"Acquisition", "", false},  // buttons only
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Echap e = echapper(c.nom);
        EXPECT_EQ(e.champ, c.champ);
        EXPECT_TRUE(e.ferme);
        EXPECT_EQ(e.gardee, c.cachee);  // unloaded, or kept as the button keeps it
        EXPECT_EQ(e.lanceurs, 1);       // opened from the launcher: back to it
    }
}
