// The loans dialog's labels in larger fonts of the fonts dialog.

#include "launcher/polices.h"
#include "launcher/pret.h"
#include "mainwindow/fenetre.h"
#include "support/legendes.h"

namespace {

// Fixture for the loans and fonts dialogs' labels under each large font.
class LegendesLanceurTest : public FenetreTest {
  protected:
    void TearDown() override { fenetres::oublierTout(); }
};

}  // namespace

TEST_F(LegendesLanceurTest, LesLibellesDesPretsTiennentDansLeurCadre) {
    demarrer();
    // Each entry of kGrandesPolices is tried in turn as bold DejaVu Serif with that entry's own
    // italic flag, and its size names the trace.
    for (const PoliceEssayee& p : kGrandesPolices) {
        SCOPED_TRACE(p.taille);
        EnregistrerFenetresApparence();
        ChoisirPolice("DejaVu Serif", p.taille, true, p.italique);
        for (const char* nom : {"Pret", "Polices"}) {
            SCOPED_TRACE(nom);
            auto* d = qobject_cast<FenetreDialogue*>(fenetres::instance(nom));
            ASSERT_NE(d, nullptr);
            d->charger();
            // The check passes only if LegendesCoupees returns an empty list for the loaded
            // dialog; otherwise the returned labels are printed.
            EXPECT_EQ(LegendesCoupees(d), QStringList());
        }
        // The windows are forgotten after each size, as TearDown does, so the next size does not
        // start from the dialogs loaded here.
        fenetres::oublierTout();
    }
}
