// The album sheet's labels and boxes in larger fonts of the fonts dialog:
// each shows its whole text on its page.

#include "albumsheet/album.h"
#include "core/apparence.h"
#include "fenetre.h"
#include "support/legendes.h"

TEST_F(FenetreTest, LesLibellesDeLaFeuilleDAlbumTiennentDansLeurPage) {
    remplir();
    demarrer();
    cliquer("Liste", 3);
    for (const PoliceEssayee& p : kGrandesPolices) {
        SCOPED_TRACE(p.taille);
        ChoisirPolice("DejaVu Serif", p.taille, true, p.italique);
        // What the fonts dialog's "Appliquer" does to the sheet.
        AppliquerCouleursPrincipal();
        PlacerInfosAlbum();
        PlacerCaracteristiques();
        PlacerIntervenants();
        PlacerDedicace();
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(page);
            f->Btn_Detail_Film_Click(page, true);
            EXPECT_EQ(LegendesCoupees(f->Detail_Film[page]), QStringList());
        }
    }
}
