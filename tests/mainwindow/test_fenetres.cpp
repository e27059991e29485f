// Dialogs by name: one instance each, shown modally through a navigator
// that never nests one dialog's modal loop inside another's; the restore of
// a minimised dialog from the taskbar window.

#include "fenetre.h"

namespace {
struct Journal {
    QStringList ouvertures;
    int profondeur = 0;
    int profondeurMax = 0;
};
}  // namespace

TEST_F(FenetreTest, UnDialogueDemandePendantUnAutreSOuvreApresSaFermeture) {
    int creations = 0;
    QWidget lanceur, impression;
    fenetres::enregistrer("Splash", [&] {
        ++creations;
        return &lanceur;
    });
    fenetres::enregistrer("Impression", [&] { return &impression; });
    Journal j;
    ui::Scenario s;
    auto suivre = [&](const QString& nom, std::function<void()> pendant) {
        s.surModal(nom, [&j, nom, pendant](QWidget* w) {
            j.ouvertures << nom;
            ++j.profondeur;
            j.profondeurMax = std::max(j.profondeurMax, j.profondeur);
            EXPECT_TRUE(fenetres::navigationEnCours());
            if (pendant) pendant();
            --j.profondeur;
            w->close();
        });
    };
    // The launcher opens the list dialog; the list dialog, as it closes,
    // shows the launcher again.
    suivre("Splash", [] { fenetres::afficher("Impression"); });
    suivre("Impression", [] { fenetres::afficher("Splash"); });
    suivre("Splash", nullptr);
    fenetres::afficher("Splash");
    EXPECT_EQ(j.ouvertures, (QStringList{"Splash", "Impression", "Splash"}));
    EXPECT_EQ(j.profondeurMax, 1);
    EXPECT_EQ(creations, 1);  // one instance, reused
    EXPECT_FALSE(fenetres::navigationEnCours());
    EXPECT_EQ(fenetres::instance("Splash"), &lanceur);
    // A name nobody registered does nothing.
    fenetres::afficher("Inconnu");
    EXPECT_EQ(fenetres::instance("Inconnu"), nullptr);
}

TEST_F(FenetreTest, LaBarreDesTachesRouvreLeDialogueMinimiseApresSonEvenement) {
    demarrer();
    QWidget recherche;
    fenetres::enregistrer("Recherche", [&] { return &recherche; });
    ui::Scenario s;
    bool ouvert = false;
    s.surModal("Recherche", [&](QWidget* w) {
        ouvert = true;
        w->close();
    });
    Pop* pop = Pop::instance();
    pop->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f->isVisible());
    Etat().EcranReduit = 9;
    pop->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(ouvert);  // not inside the window-state event
    QApplication::processEvents();
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(Etat().EcranReduit, 9);
    // Code 99 brings back the main window only.
    pop->setWindowState(Qt::WindowMinimized);
    Etat().EcranReduit = 99;
    ouvert = false;
    pop->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(pop->isVisible());
    EXPECT_FALSE(ouvert);
}

TEST_F(FenetreTest, FermerLaBarreDesTachesDemandeSiQuitterEtNonLaGarde) {
    demarrer();
    ui::Scenario s;
    s.repondre(ui::Reponse::Non);
    Pop::instance()->close();
    EXPECT_TRUE(Pop::instance()->isVisible());
    EXPECT_EQ(s.messages(), QStringList{Texte(296) + " Bullaro V1.2 ?"});
}
