// Layouts of the album tabs on a page 10000 twips wide.

#include "feuille.h"

namespace {
int bas(const QWidget* w) {
    return ui::haut(w) + ui::hauteur(w);
}
int droite(const QWidget* w) {
    return ui::gauche(w) + ui::largeur(w);
}
}  // namespace

TEST_F(FeuilleTest, LesCaracteristiquesAvecPlusieursCotes) {
    remplir();
    afficher(1);  // three quotes and the blank line
    ASSERT_EQ(nombre("Mois"), 4);

    // Left column 100 to 3100, right column from 3500 to 500 before the edge.
    for (const char* nom :
         {"DepotLegale", "Couleur", "DPret", "DA", "Mois(0)", "Mois(1)", "Mois(2)", "Mois(3)"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ui::gauche(w(nom)), 100);
        EXPECT_EQ(ui::largeur(w(nom)), 3000);
    }
    for (const char* nom : {"LDateParu", "LFormat", "LNPret", "LPrixA", "LCotes"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ui::gauche(w(nom)), 3500);
    }
    for (const char* nom :
         {"Dateparu", "Format", "NPret", "PrixA", "Cotes(0)", "Cotes(1)", "Cotes(2)", "Cotes(3)"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ui::gauche(w(nom)), 3500);
        EXPECT_EQ(ui::largeur(w(nom)), 6000);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QWidget* s = ui::element(f, "Separateur", i);
        EXPECT_EQ(ui::gauche(s), 100);
        EXPECT_EQ(ui::largeur(s), 9400);
    }
    // Rows: labels and values.
    EXPECT_EQ(ui::haut(w("LEtat")), 200);
    EXPECT_EQ(ui::haut(w("Etat")), bas(w("LEtat")) + 100);
    EXPECT_EQ(ui::haut(w("LDepotLegale")), bas(w("Etat")) + 400);
    EXPECT_EQ(ui::haut(w("Dateparu")), ui::haut(w("DepotLegale")));
    EXPECT_EQ(ui::haut(w("LCouleur")), bas(w("DepotLegale")) + 500);
    EXPECT_EQ(ui::haut(w("Separateur(0)")), bas(w("Format")) + 500);
    EXPECT_EQ(ui::haut(w("LDPret")), bas(w("Separateur(0)")) + 500);
    EXPECT_EQ(ui::haut(w("Separateur(1)")), bas(w("DPret")) + 500);
    EXPECT_EQ(ui::haut(w("LMois")), bas(w("DA")) + 500);
    EXPECT_EQ(ui::haut(w("Mois(0)")), bas(w("LCotes")) + 100);
    // The quote lines, 100 apart, the values beside the dates.
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        QWidget* m = ui::element(f, "Mois", i);
        EXPECT_EQ(ui::haut(m), bas(ui::element(f, "Mois", i - 1)) + 100);
        EXPECT_EQ(ui::haut(ui::element(f, "Cotes", i)), ui::haut(m));
        EXPECT_FALSE(m->isHidden());
    }
    EXPECT_EQ(ui::haut(w("Separateur(2)")), bas(w("Cotes(3)")) + 500);
    EXPECT_EQ(ui::haut(w("LSerieLim")), bas(w("Separateur(2)")) + 500);
    EXPECT_EQ(ui::gauche(w("LEditionOri")), droite(w("LSerieLim")) + 1500);
    EXPECT_EQ(ui::haut(w("LIntegral")), bas(w("LEditionOri")) + 500);
    EXPECT_EQ(ui::gauche(w("LBrochee")), ui::gauche(w("LEditionOri")));
    EXPECT_EQ(ui::haut(w("LCoffret")), ui::haut(w("LHorsSerie")));
    EXPECT_EQ(f->SSScroll[1]->etendueHauteur(), bas(w("LHorsSerie")) + 400);
    EXPECT_FALSE(f->SSScroll[1]->isHidden());

    // With one line only (album 2, its gauge at another level) everything
    // above the lines stays and everything below moves up by three lines.
    const int hautSerieLim = ui::haut(w("LSerieLim"));
    const int hautDepot = ui::haut(w("LDepotLegale"));
    const int ligne = ui::hauteur(w("Mois(0)")) + 100;
    afficher(2);
    ASSERT_EQ(nombre("Mois"), 1);
    EXPECT_NE(ui::largeur(w("Etat")), 700);
    EXPECT_EQ(ui::haut(w("LDepotLegale")), hautDepot);
    EXPECT_EQ(ui::haut(w("Separateur(2)")), bas(w("Cotes(0)")) + 500);
    EXPECT_EQ(ui::haut(w("LSerieLim")), hautSerieLim - 3 * ligne);
}

TEST_F(FeuilleTest, LesInformationsSuiventLaLargeurDesLibelles) {
    remplir();
    afficher(1);
    QWidget* lNum = w("LNumKadro");
    QWidget* lSerie = w("LSerie");
    const int colonne = droite(lNum) + 400 + ui::largeur(lSerie) + 100;
    EXPECT_EQ(ui::gauche(lSerie), colonne);
    EXPECT_EQ(ui::gauche(w("Serie")), colonne);
    EXPECT_EQ(ui::largeur(w("Serie")), 10000 - 500 - colonne);
    EXPECT_EQ(ui::gauche(w("LISBN")), colonne);
    EXPECT_EQ(ui::gauche(w("ISBN")), colonne);
    EXPECT_EQ(ui::haut(w("ISBN")), ui::haut(w("NbPage")));
    EXPECT_EQ(ui::largeur(w("NumKadro")), 1500);
    EXPECT_EQ(ui::largeur(w("NbPage")), ui::largeur(w("LNbPage")));
    EXPECT_EQ(ui::haut(w("LNbPage")), bas(w("Serie")) + 600);
    EXPECT_EQ(ui::largeur(w("ISSN")), 10000 - 500 - 100);
    EXPECT_EQ(ui::largeur(w("Genre(0)")), 9500);
    EXPECT_EQ(ui::hauteur(w("Hist")), 4000);
    EXPECT_EQ(ui::hauteur(w("Infos")), 2000);
    EXPECT_EQ(f->SSScroll[0]->etendueHauteur(), bas(w("Pays(0)")) + 400);

    // A longer series label moves the second column by the difference and a
    // caption is never clipped.
    const int largeur = ui::largeur(lSerie);
    lSerie->setProperty("caption", "La série de cet album");
    PlacerInfosAlbum();
    EXPECT_GE(ui::largeur(lSerie), ui::twips(lSerie->sizeHint().width()));
    EXPECT_EQ(ui::gauche(w("Serie")), colonne + ui::largeur(lSerie) - largeur);

    // Extra genres stack under the first one and push the rest down.
    const int hautColl = ui::haut(w("LColl"));
    for (int i = 1; i <= 2; ++i) ui::chargerElement(f, "Genre", i);
    PlacerInfosAlbum();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        QWidget* g = ui::element(f, "Genre", i);
        EXPECT_FALSE(g->isHidden());
        EXPECT_EQ(ui::gauche(g), 100);
        EXPECT_EQ(ui::largeur(g), 9500);
        EXPECT_EQ(ui::haut(g), bas(ui::element(f, "Genre", i - 1)) + 100);
    }
    EXPECT_EQ(ui::haut(w("LColl")), hautColl + 2 * (ui::hauteur(w("Genre(0)")) + 100));
    // Twice in a row gives the same places.
    const QRect avant = ui::geometrieTwips(w("Pays(0)"));
    PlacerInfosAlbum();
    EXPECT_EQ(ui::geometrieTwips(w("Pays(0)")), avant);
}

TEST_F(FeuilleTest, LesIntervenantsSAlignentSurLesCaracteristiques) {
    remplir();
    afficher(1);  // two contributors and the blank line
    QWidget* scena = w("Scena");
    EXPECT_EQ(ui::gauche(scena), droite(w("LScena")) + 500);
    EXPECT_EQ(ui::largeur(scena), 10000 - 500 - ui::gauche(scena));
    for (const char* nom : {"Scena", "Dessin", "Color", "Edit"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ui::haut(w(nom)), ui::haut(w(QString("L") + nom)) - 80);
        EXPECT_EQ(ui::gauche(w(nom)), ui::gauche(scena));
        EXPECT_EQ(ui::largeur(w(nom)), ui::largeur(scena));
    }
    EXPECT_EQ(ui::haut(w("LDessin")), bas(w("LScena")) + 600);
    EXPECT_EQ(ui::haut(w("Separateur(3)")), bas(w("LEdit")) + 600);
    EXPECT_EQ(ui::largeur(w("Separateur(3)")), 9400);
    EXPECT_EQ(ui::gauche(w("NomI(0)")), 100);
    EXPECT_EQ(ui::largeur(w("NomI(0)")), 3000);
    EXPECT_EQ(ui::gauche(w("LActI")), 3500);
    EXPECT_EQ(ui::gauche(w("ActI(0)")), 3500);
    EXPECT_EQ(ui::largeur(w("ActI(0)")), 6000);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* n = b("NomI", i);
        auto* a = b("ActI", i);
        EXPECT_EQ(ui::haut(n), bas(b("NomI", i - 1)) + 100);
        EXPECT_EQ(ui::haut(a), ui::haut(n));
        EXPECT_EQ(ui::gauche(a), 3500);
        EXPECT_EQ(ui::largeur(a), 6000);
        EXPECT_FALSE(n->isHidden());
        EXPECT_FALSE(a->valeur());
    }
    EXPECT_EQ(f->SSScroll[2]->etendueHauteur(), bas(b("ActI", 2)) + 400);

    // A label of another row wider than the scenario writer's moves the
    // value column: 100 after the widest label, never over a label.
    const int avant = ui::gauche(scena);
    for (const char* nom : {"LDessin", "LColor", "LEdit"}) {
        SCOPED_TRACE(nom);
        const QString texte = w(nom)->property("caption").toString();
        w(nom)->setProperty("caption", "Le coloriste de cet album");
        PlacerIntervenants();
        const int colonne = ui::gauche(w(nom)) + ui::twips(w(nom)->sizeHint().width()) + 100;
        EXPECT_GE(ui::gauche(scena), colonne - 15);  // a pixel's rounding
        EXPECT_LE(ui::gauche(scena), colonne + 15);
        for (const char* valeur : {"Scena", "Dessin", "Color", "Edit"}) {
            SCOPED_TRACE(valeur);
            EXPECT_EQ(ui::gauche(w(valeur)), ui::gauche(scena));
            EXPECT_EQ(ui::largeur(w(valeur)), 10000 - 500 - ui::gauche(scena));
            EXPECT_GE(ui::gauche(w(valeur)), droite(w(QString("L") + valeur)) + 100);
        }
        w(nom)->setProperty("caption", texte);
        PlacerIntervenants();
        EXPECT_EQ(ui::gauche(scena), avant);
    }
    // Labels that would take more than half the row: each value under its
    // label, 100 under it, on the whole row.
    w("LColor")->setProperty("caption", QString(60, QLatin1Char('m')));
    PlacerIntervenants();
    for (const char* nom : {"Scena", "Dessin", "Color", "Edit"}) {
        SCOPED_TRACE(nom);
        QWidget* libelle = w(QString("L") + nom);
        EXPECT_EQ(ui::gauche(w(nom)), 100);
        EXPECT_EQ(ui::haut(w(nom)), bas(libelle) + 100);
        EXPECT_EQ(ui::largeur(w(nom)), 9400);
    }
    EXPECT_EQ(ui::haut(w("LDessin")), bas(w("Scena")) + 600);
    EXPECT_EQ(ui::haut(w("Separateur(3)")), bas(w("Edit")) + 600);
}

TEST_F(FeuilleTest, LaDedicaceCentreSesDeuxCadres) {
    remplir();
    ui::setLargeur(f->SSScroll[3], 9000);
    for (int i = 0; i < 2; ++i) ui::setLargeur(ui::element(f, "FDedicace", i), 3000);
    afficher(1);
    EXPECT_EQ(ui::gauche(ui::element(f, "FDedicace", 0)), 1000);
    EXPECT_EQ(ui::gauche(ui::element(f, "FDedicace", 1)), 5000);
    QWidget* cadre = ui::element(f, "FDedicace", 0);
    EXPECT_EQ(ui::haut(w("LEtatD")), bas(cadre) + 500);
    EXPECT_EQ(ui::haut(w("LLieuD")), bas(w("EtatD")) + 500);
    // As wide as the page less 100 each side, but ending inside the scrolled
    // page, 50 before its edge, where the values of the other tabs end.
    EXPECT_EQ(ui::largeur(w("LieuD")), 9500);
    EXPECT_EQ(ui::largeur(w("DateD")), 9500);
    EXPECT_EQ(ui::haut(w("DateD")), bas(w("LDateD")) + 100);
    EXPECT_EQ(f->SSScroll[3]->etendueHauteur(), bas(w("DateD")) + 400);
    EXPECT_FALSE(f->SSScroll[3]->isHidden());
}
