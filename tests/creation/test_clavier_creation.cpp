// The keyboard in the creation windows: each opens with the keyboard in
// its first field and Esc closes it as its close button does.

#include <QPlainTextEdit>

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
        {"Acquisition", "Btn_ScanS(2)", false},  // buttons only: the top left one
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

// The detail panel of quick creation follows the current album, reached with
// the arrows, Home, End or by typing its first letters; Space ticks it and
// Enter creates the ticked albums.
TEST_F(ClavierCreationTest, LeDetailDeLaCreationFacileSuitLeClavier) {
    ui::Scenario s;
    QStringList titres;
    s.surModal("Facile", [&](QWidget* w) {
        auto* fa = static_cast<Facile*>(w);
        ctl::ListeRapport* l = fa->LAlbum;
        ASSERT_EQ(fa->focusWidget(), l);
        const auto titre = [&] { return fa->Data[0]->toPlainText() + " / " + l->texteSelection(); };
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(l, k);
            titres << titre();
        }
        QTest::keyClicks(l, "Fo");
        titres << titre();
        QTest::keyClick(l, Qt::Key_Space);
        EXPECT_TRUE(l->coche(l->selection()));
        QTest::keyClick(l, Qt::Key_Return);
        w->hide();
    });
    s.surModal("Splash", [](QWidget* w) { w->hide(); });
    fenetres::afficher("Facile");
    ASSERT_EQ(titres.size(), 4);
    for (const QString& t : titres) {
        const QStringList deux = t.split(" / ");
        ASSERT_EQ(deux.size(), 2);
        EXPECT_TRUE(deux[1].startsWith(deux[0].trimmed())) << t.toStdString();
    }
    EXPECT_TRUE(titres[3].startsWith("Fort Navajo")) << titres[3].toStdString();
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums"), "Fort Navajo");
}

// Manual creation: Tab goes through the fields as they stand, row by row,
// the comment box handing it on to "Créer", where Space creates the album.
TEST_F(ClavierCreationTest, LaTabulationDeLaCreationManuelleSuitLaFenetre) {
    ui::Scenario s;
    QStringList ordre;
    s.surModal("Manuelle", [&](QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        for (int i = 0; i < 14; ++i) {
            ordre << w->focusWidget()->objectName();
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        }
        auto* m = static_cast<Manuelle*>(w);
        m->Saisie[0]->setText("Par le clavier");
        m->BtnCreer[0]->setFocus();
        QTest::keyClick(m->BtnCreer[0], Qt::Key_Space);
        w->hide();
    });
    s.surModal("Splash", [](QWidget* w) { w->hide(); });
    fenetres::afficher("Manuelle");
    EXPECT_EQ(ordre, QStringList({"Saisie(0)", "Liste(0)", "Saisie(1)", "Dateparu", "Liste(5)",
                                  "InfoSupp(2)", "InfoSupp(0)", "InfoSupp(1)", "Liste(1)",
                                  "Liste(2)", "Liste(3)", "Liste(4)", "Histoire", "BtnCreer(0)"}));
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums"), "Par le clavier");
}
