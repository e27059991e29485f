// The publisher page: what it shows of a stored publisher, what each field
// name saves, the upper list's entry after a name change, and the layout.

#include "collection.h"

// Opens view 7 on each stored publisher key in turn and checks only the captions listed for that
// case; an unlisted control is not checked. The front tag and the photo's tooltip are expected to
// carry the same value, and the back tag is expected to be empty for every case.
TEST_F(PagesTest, LaPageDEditeurMontreChaqueValeurStockee) {
    const struct {
        qint64 cle;
        std::vector<std::pair<QString, QString>> legendes;
        QString recto;
    } cas[] = {
        // Texts show trimmed.
        {1,
         {{"NomE", "Dargaud"},
          {"AdressE(0)", "15 rue Moreau"},
          {"AdressE(1)", ChampVide()},
          {"VilleE", "Paris"},
          {"CPE", "75012"},
          {"PaysE", "France"},
          {"TelE", "01 02 03"},
          {"SiteE", "http://dargaud.fr"}},
         image},
        // A name of blanks shows an empty caption; empty, blank and Null
        // texts the placeholder.
        {2,
         {{"NomE", ""},
          {"AdressE(0)", ChampVide()},
          {"AdressE(1)", ChampVide()},
          {"VilleE", ChampVide()},
          {"CPE", ChampVide()},
          {"PaysE", ChampVide()},
          {"TelE", ChampVide()},
          {"SiteE", ChampVide()}},
         ""},
        {3, {{"NomE", "Dupuis"}, {"PaysE", "Belgique"}}, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cle);
        montrer(7, c.cle);
        for (const auto& [nom, texte] : c.legendes)
            EXPECT_EQ(legende(nom), texte) << nom.toStdString();
        EXPECT_EQ(ui::tag(f->RectoVerso[0]), c.recto);
        EXPECT_EQ(ui::tag(f->RectoVerso[1]), "");
        EXPECT_EQ(f->Photo->toolTip(), c.recto);
    }
}

// All cases run in order against the same row, NEdit 1, so each case sees what the cases before it
// stored. The blank name expects " Dargaud Benelux " from the case above it, and the "VILLEE" case
// expects ville to stay "Lyon": a field name in another case saves nothing.
TEST_F(PagesTest, ChaqueChampDEditeurEnregistreSaColonne) {
    struct Cas {
        // For "PaysE" the stored key comes from valeurAlbum, not from valeur: "9" with "1" stores
        // 1, and two empty texts store 0.
        QString champ, valeur, valeurAlbum;
        QString colonne;
        QVariant stocke;
        QString controle, legende;  // no control: no caption to check
        QString entree;             // the upper list's entry afterwards
    };
    const Cas cas[] = {
        {"AdressE(0)", " 2 place Bellecour ", "", "adresse1", " 2 place Bellecour ", "AdressE(0)",
         " 2 place Bellecour ", "Dargaud"},
        {"AdressE(1)", "   ", "", "adresse2", "   ", "AdressE(1)", ChampVide(), "Dargaud"},
        {"CPE", "69002", "", "CP", "69002", "CPE", "69002", "Dargaud"},
        {"VilleE", "Lyon", "", "ville", "Lyon", "VilleE", "Lyon", "Dargaud"},
        {"TelE", " 04 78 ", "", "Tel", " 04 78 ", "TelE", " 04 78 ", "Dargaud"},
        {"SiteE", "https://dargaud.example", "", "Site", "https://dargaud.example", "SiteE",
         "https://dargaud.example", "Dargaud"},
        {"NomE", " Dargaud Benelux ", "", "Nom", " Dargaud Benelux ", "NomE", " Dargaud Benelux ",
         " Dargaud Benelux "},
        // A blank name gives back the one the list shows.
        {"NomE", "  ", "", "Nom", " Dargaud Benelux ", "NomE", " Dargaud Benelux ",
         " Dargaud Benelux "},
        // The country's key comes in the album pair.
        {"PaysE", "9", "1", "NPays", 1, "PaysE", "France", " Dargaud Benelux "},
        {"PaysE", "", "", "NPays", 0, "", "", " Dargaud Benelux "},
        {"VILLEE", "Paris", "", "ville", "Lyon", "VilleE", "Lyon", " Dargaud Benelux "},
    };
    // The page is shown once, so the field-by-field checks depend on the order of the cases above.
    montrer(7, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.champ + " = '" + c.valeur + "'").toStdString());
        Etat().ChampEditeur = c.champ;
        Etat().ValeurEditeur = c.valeur;
        Etat().ValeurAlbum = c.valeurAlbum;
        EnregistrerChampEditeur();
        // The column name is pasted into the query text, so each case's colonne must name a real
        // column of Editeur.
        EXPECT_EQ(valeur("SELECT " + c.colonne + " FROM Editeur WHERE NEdit = 1"), c.stocke);
        if (!c.controle.isEmpty()) EXPECT_EQ(legende(c.controle), c.legende);
        EXPECT_EQ(f->Liste->texteSelection(), c.entree);
        // After each call the saver has cleared the field name and its value, while the album
        // value is expected to stay as it was set.
        EXPECT_EQ(Etat().ChampEditeur, "");
        EXPECT_EQ(Etat().ValeurEditeur, "");
        EXPECT_EQ(Etat().ValeurAlbum, c.valeurAlbum);
    }
}

// With the page 10000 wide, labels 255 high and values 375 high, each top follows from the one
// above it. NomE is at 200 + 255 + 100 = 555, LSiteE at 555 + 375 + 500 = 1430, SiteE at 1430 +
// 255 + 100 = 1785 and Separateur(9) at 1785 + 375 + 500 = 2660. Full rows are 9400 wide, which
// ends them at 100 + 9400 = 9500.
TEST_F(PagesTest, DispositionDeLaPageDEditeur) {
    montrer(7, 1);
    ui::setLargeur(f->Detail_Film[7], 10000);
    for (const char* nom : {"LNomE", "LSiteE", "LAdressE", "LVilleE", "LCPE", "LPAysE", "LTelE"})
        ui::setHauteur(controle(nom), 255);
    for (const char* nom :
         {"NomE", "SiteE", "AdressE(0)", "AdressE(1)", "VilleE", "CPE", "PaysE", "TelE"})
        ui::setHauteur(controle(nom), 375);
    DisposerFicheEditeur();

    const struct {
        const char* nom;
        int haut, largeur;  // -1: not checked
    } cas[] = {
        {"LNomE", 200, -1},
        {"NomE", 555, 9300},
        {"LSiteE", 1430, -1},
        {"SiteE", 1785, 9400},
        {"Separateur(9)", 2660, 9400},
        {"AdressE(0)", -1, 9400},
        {"AdressE(1)", -1, 9400},
        {"VilleE", -1, 9400},
        {"CPE", -1, 9400},
        {"PaysE", -1, 9400},
        {"TelE", -1, 9400},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* w = controle(c.nom);
        // Every control in the table is expected to start at the same left edge of 100.
        EXPECT_EQ(ui::gauche(w), 100);
        if (c.haut >= 0) EXPECT_EQ(ui::haut(w), c.haut);
        if (c.largeur >= 0) EXPECT_EQ(ui::largeur(w), c.largeur);
    }
    // bas gives a control's bottom edge, which is its top plus its height.
    auto bas = [this](const char* n) { return ui::haut(controle(n)) + ui::hauteur(controle(n)); };
    // Each label 500 below the control above, each value 100 below its
    // label; the second address line 100 below the first.
    const char* ordre[] = {"LAdressE", "AdressE(0)", "AdressE(1)", "LVilleE", "VilleE", "LCPE",
                           "CPE",      "LPAysE",     "PaysE",      "LTelE",   "TelE"};
    EXPECT_EQ(ui::haut(controle("LAdressE")), bas("Separateur(9)") + 500);
    for (size_t i = 1; i < std::size(ordre); ++i) {
        // In ordre every label name begins with 'L' and no value name does, so "AdressE(1)" is
        // expected 100 under "AdressE(0)" rather than 500.
        const bool etiquette = ordre[i][0] == 'L';
        EXPECT_EQ(ui::haut(controle(ordre[i])), bas(ordre[i - 1]) + (etiquette ? 500 : 100))
            << ordre[i];
    }
    // The scroll extent is expected to be the last control's bottom plus a margin of 400.
    EXPECT_EQ(f->SSScroll[6]->etendueHauteur(), bas("TelE") + 400);
}

// For each view the test shows key 1 and reads the width of that view's scroll content. It then
// expects each listed control to end inside that width and to be wider than 1000, so a row
// squeezed to nothing also fails.
TEST_F(PagesTest, ChaquePageTientDansLaLargeurDeSaZone) {
    // The publisher page takes the whole pane, wider than the pages beside
    // the page buttons: its rows must not be cut off.
    const struct {
        int vue;
        qint64 cle;
        int zone;
        // Each view lists a separator, a full-width box and a control from the right-hand column.
        const char* controles[3];
    } cas[] = {
        {1, 1, 4, {"Separateur(4)", "Histoire", "Editeur"}},
        {2, 1, 5, {"Separateur(7)", "CommA", "Prenom"}},
        {7, 1, 6, {"Separateur(9)", "NomE", "TelE"}},
        {5, 1, 7, {"Separateur(12)", "CommX", "SigneX"}},
        {6, 1, 8, {"Separateur(10)", "CommP", "HSP"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vue);
        montrer(c.vue, c.cle);
        const int contenu = f->SSScroll[c.zone]->contenu()->width();
        for (const char* nom : c.controles) {
            QWidget* w = controle(nom);
            // QWidget::geometry().right() is x + width - 1, so a control that ends exactly at the
            // content's edge still passes.
            EXPECT_LE(w->geometry().right(), contenu) << nom;
            EXPECT_GT(ui::largeur(w), 1000) << nom;
        }
    }
}
