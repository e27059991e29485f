// The list dialog: stored choices, the order rule, writing a list, and where
// its close returns.

#include <QFile>

#include "mainwindow/fenetre.h"
#include "output/impression.h"

namespace {

class ImpressionTest : public FenetreTest {
  protected:
    // The factory returns lanceur through this, so the name set afterwards is in place by the time
    // it is called.
    void SetUp() override {
        EnregistrerFenetreImpression();
        fenetres::enregistrer("Splash", [this] { return &lanceur; });
        lanceur.setObjectName("Splash");
    }
    // Opens the dialog modally and runs `f` on it.
    void ouvrir(ui::Scenario& s, const std::function<void(Impression*)>& f) {
        // The handler is registered before afficher, so it runs when the dialog opens modally.
        // Each call to ouvrir adds one handler to the scenario.
        s.surModal("Impression", [f](QWidget* w) { f(static_cast<Impression*>(w)); });
        fenetres::afficher("Impression");
    }
    QWidget lanceur;
};

TEST_F(ImpressionTest, FirstUseShowsNothingTickedInTitleOrder) {
    demarrer();
    ui::Scenario s;
    ouvrir(s, [](Impression* d) {
        // No box is ticked and title order is chosen. The series box stays enabled.
        for (int k = 0; k < NombreChampsListe; ++k) EXPECT_EQ(d->Sel[k]->valeur(), 0) << k;
        EXPECT_TRUE(d->Options[0]->valeur());
        EXPECT_TRUE(d->Sel[0]->isEnabled());
        EXPECT_TRUE(d->Sel1->valeur());
        EXPECT_EQ(d->Sel[12]->caption(), "Date Parution");
        EXPECT_EQ(d->Sel[0]->caption(), "Série");
        EXPECT_EQ(d->Titre[2]->caption(), "Impression");
        d->Quit->setValeur(true);
    });
}

TEST_F(ImpressionTest, EachBoxIsStoredAtOnceUnderItsKey) {
    demarrer();
    ui::Scenario s;
    ouvrir(s, [](Impression* d) {
        // A real mouse click near the box's left edge, at half its height, must tick it as the
        // user would.
        QTest::mouseClick(d->Sel[10], Qt::LeftButton, {}, QPoint(8, d->Sel[10]->height() / 2));
        d->Sel[3]->setValeur(1);
        d->Sel[3]->setValeur(0);
        d->Quit->setValeur(true);
    });
    // The key is the index with a leading space, and a ticked box is stored as "-1". The key "10"
    // without the space stays absent.
    EXPECT_EQ(param::lire("Impression", " 10", ""), "-1");
    EXPECT_EQ(param::lire("Impression", " 3", ""), "0");
    EXPECT_EQ(param::lire("Impression", "10", "absent"), "absent");
    // Opened again, the dialog shows what was stored.
    ouvrir(s, [](Impression* d) {
        EXPECT_EQ(d->Sel[10]->valeur(), 1);
        EXPECT_EQ(d->Sel[3]->valeur(), 0);
        d->Quit->setValeur(true);
    });
}

TEST_F(ImpressionTest, SeriesOrderLocksTheSeriesBoxWithoutStoringIt) {
    // TriImp "1" selects series order. Box 0 is stored unticked.
    param::ecrire("Settings", "TriImp", "1");
    param::setImpression(0, 0);
    demarrer();
    ui::Scenario s;
    ouvrir(s, [](Impression* d) {
        EXPECT_TRUE(d->Options[1]->valeur());
        // Series order shows box 0 ticked and locked. Going back to title order restores the
        // stored 0. The stored value is never overwritten, and TriImp is written back as "0".
        EXPECT_EQ(d->Sel[0]->valeur(), 1);
        EXPECT_FALSE(d->Sel[0]->isEnabled());
        d->Options[0]->setValeur(true);
        EXPECT_EQ(d->Sel[0]->valeur(), 0);  // its stored value again
        EXPECT_TRUE(d->Sel[0]->isEnabled());
        d->Quit->setValeur(true);
    });
    EXPECT_EQ(param::lire("Settings", "TriImp", ""), "0");
    EXPECT_EQ(param::lire("Impression", " 0", ""), "0");
}

TEST_F(ImpressionTest, FormatButtonWritesTheListAndOpensIt) {
    remplir();
    demarrer();
    ui::Scenario s;
    ouvrir(s, [](Impression* d) {
        // Editer[1] springs back once the list is written. Series order is then chosen before
        // Editer[0], and both files are opened in that order.
        d->Editer[1]->setValeur(true);
        EXPECT_FALSE(d->Editer[1]->valeur());  // released when done
        EXPECT_TRUE(d->Chargement->isHidden());
        d->Options[1]->setValeur(true);
        d->Editer[0]->setValeur(true);
        d->Quit->setValeur(true);
    });
    EXPECT_EQ(s.ouverts(),
              QStringList({programme.chemin("liste.txt"), programme.chemin("liste.htm")}));
    QFile txt(programme.chemin("liste.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(txt.readAll().contains("Fort Navajo"));
}

TEST_F(ImpressionTest, UnreadableCollectionIsReported) {
    demarrer();
    // Without kadro.mdb the collection cannot be read. Nothing is opened, and exactly one message
    // appears, starting with Texte(0).
    QFile::remove(programme.chemin("kadro.mdb"));
    ui::Scenario s;
    ouvrir(s, [](Impression* d) {
        d->Editer[0]->setValeur(true);
        d->Quit->setValeur(true);
    });
    EXPECT_TRUE(s.ouverts().isEmpty());
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0)));
}

TEST_F(ImpressionTest, CloseReturnsToTheLauncherUnlessOpenedFromTheMenuBar) {
    demarrer();
    ui::Scenario s;
    int lanceurs = 0;
    s.surModal("Splash", [&](QWidget* w) {
        ++lanceurs;
        w->close();
    });
    // A "M" tag on Menu[1] marks an opening from the menu bar. Closing clears the tag and shows no
    // launcher; a second opening without the tag shows it once.
    ui::setTag(f->Menu[1], "M");
    ouvrir(s, [](Impression* d) { d->Quit->setValeur(true); });
    EXPECT_EQ(lanceurs, 0);
    EXPECT_EQ(ui::tag(f->Menu[1]), "");
    s.surModal("Splash", [&](QWidget* w) {
        ++lanceurs;
        w->close();
    });
    ouvrir(s, [](Impression* d) { d->Quit->setValeur(true); });
    EXPECT_EQ(lanceurs, 1);
}

}  // namespace
