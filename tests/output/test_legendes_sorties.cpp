// The list dialog's captions in larger fonts of the fonts dialog: each field
// box shows its whole caption, or a shortened one with its whole text as
// its tooltip.

#include "mainwindow/fenetre.h"
#include "output/impression.h"
#include "support/legendes.h"

namespace {

class LegendesSortiesTest : public FenetreTest {
  protected:
    void TearDown() override { fenetres::oublierTout(); }
};

}  // namespace

TEST_F(LegendesSortiesTest, LesCasesDeLaListeTiennentDansLeurCadre) {
    demarrer();
    // 9 bold cut "Fait partie du coffret" too.
    const PoliceEssayee polices[] = {{9, false}, {11, false}, {14, false}, {20, true}};
    for (const PoliceEssayee& p : polices) {
        SCOPED_TRACE(p.taille);
        EnregistrerFenetreImpression();
        ChoisirPolice("DejaVu Serif", p.taille, true, p.italique);
        auto* i = static_cast<Impression*>(fenetres::instance("Impression"));
        i->charger();
        EXPECT_EQ(LegendesCoupees(i), QStringList());
        fenetres::oublierTout();
    }
}
