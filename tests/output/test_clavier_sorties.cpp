// The keyboard in the list, search and statistics windows: each opens with
// the keyboard in its first field and Esc closes it as its close button
// does; in the search, Enter searches, and on a result shows it.

#include <QLineEdit>

#include "mainwindow/fenetre.h"
#include "output/impression.h"
#include "output/recherche.h"
#include "output/stats.h"

namespace {

class ClavierSortiesTest : public FenetreTest {
  protected:
    QWidget lanceur;

    void SetUp() override {
        fenetres::oublierTout();
        lanceur.setObjectName("Splash");
        fenetres::enregistrer("Splash", [this] { return &lanceur; });
        EnregistrerFenetreImpression();
        EnregistrerFenetreRecherche();
        EnregistrerFenetreStats();
        remplir();
        demarrer();
    }
};

}  // namespace

TEST_F(ClavierSortiesTest, ChaqueFenetreSOuvreSurSonPremierChampEtSeFermeParEchap) {
    const struct {
        const char* nom;
        const char* champ;
        int retourLanceur;
    } cas[] = {
        {"Recherche", "Saisie", 0},   // its text box, though the category comes first
        {"Impression", "Sel(0)", 1},  // check boxes and buttons only: the first box
        {"Stats", "WebBrowser1", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Echap e = echapper(c.nom);
        EXPECT_EQ(e.champ, c.champ);
        EXPECT_TRUE(e.ferme);
        EXPECT_EQ(e.lanceurs, c.retourLanceur);
    }
}

TEST_F(ClavierSortiesTest, EntreeChercheEtSurUnResultatLeMontre) {
    ui::Scenario s;
    QStringList trouves;
    bool ferme = false;
    s.surModal("Recherche", [&](QWidget* w) {
        QPointer<QWidget> p(w);
        auto* r = static_cast<Recherche*>(w);
        QTest::keyClicks(r->Saisie, "tin");
        QTest::keyClick(r->Saisie, Qt::Key_Return);
        for (int i = 1; i <= r->Liste->nombre(); ++i) trouves << r->Liste->texte(i);
        ASSERT_EQ(r->Liste->nombre(), 1);
        r->Liste->setFocus();
        r->Liste->selectionner(1);
        QTest::keyClick(r->Liste, Qt::Key_Enter);
        ferme = !p || !p->isVisible();
        if (p && p->isVisible()) p->hide();
    });
    QTest::mouseClick(f->Menu[2], Qt::LeftButton);
    EXPECT_EQ(trouves, QStringList{"Tintin au Tibet"});
    EXPECT_TRUE(ferme);
    EXPECT_EQ(f->LTDroit->caption(), "Tintin au Tibet");
}
