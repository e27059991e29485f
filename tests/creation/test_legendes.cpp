// The creation dialogs' labels and captions in larger fonts of the fonts
// dialog: each shows its whole text, grown where its box is too small, or
// shortened with its whole text as its tooltip.

#include "creation/bdnet.h"
#include "creation/manuelle.h"
#include "creation/valeurs.h"
#include "mainwindow/fenetre.h"
#include "platform/mesure.h"
#include "support/legendes.h"

namespace {

class LegendesCreationTest : public FenetreTest {
  protected:
    void TearDown() override { fenetres::oublierTout(); }
};

}  // namespace

TEST_F(LegendesCreationTest, LesLibellesDuPanneauDImportTiennentDansLeurCadre) {
    programme.ecrire("facile/facile.htm", "<html><body>Bienvenue</body></html>");
    demarrer();
    for (const PoliceEssayee& p : kGrandesPolices) {
        SCOPED_TRACE(p.taille);
        EnregistrerBDNet();
        ChoisirPolice("DejaVu Serif", p.taille, true, p.italique);
        auto* b = static_cast<BDNet*>(fenetres::instance("BDNet"));
        b->charger();
        b->Detail->show();
        EXPECT_EQ(LegendesCoupees(b->Detail), QStringList());
        // The fields keep their place after their captions, side by side,
        // each as wide as a usual value of its kind.
        for (int i = 0; i < 9; ++i) {
            EXPECT_GE(ui::largeur(b->Dataa[i]), 600) << i;
            EXPECT_GE(ui::largeur(b->Dataa[i]),
                      ui::largeurLisible(b->Dataa[i], QString::fromUtf8(valeurs::ParChamp[i])))
                << i;
        }
        fenetres::oublierTout();
    }
}

TEST_F(LegendesCreationTest, LesLibellesDeLaCreationManuelleTiennentDansLeurCadre) {
    demarrer();
    for (const PoliceEssayee& p : kGrandesPolices) {
        SCOPED_TRACE(p.taille);
        EnregistrerManuelle();
        ChoisirPolice("DejaVu Serif", p.taille, true, p.italique);
        auto* m = static_cast<Manuelle*>(fenetres::instance("Manuelle"));
        m->charger();
        EXPECT_EQ(LegendesCoupees(m), QStringList());
        fenetres::oublierTout();
    }
}
