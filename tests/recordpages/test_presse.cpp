// The press page: what it shows of a stored title, what each field name
// saves, the list entry after a number or title change (in the upper list
// or the publisher's press list), the periodicity cycle from no stored
// code, that loading saves nothing, and the layout.

#include "collection.h"

// Each case opens view 6 on a press key and checks the listed captions, both check boxes, the
// comment, the front tag and the photo's tooltip. Key 2 has no periodicity and expects an empty
// caption rather than the placeholder.
TEST_F(PagesTest, LaPageDePresseMontreChaqueValeurStockee) {
    const struct {
        qint64 cle;
        std::vector<std::pair<QString, QString>> legendes;
        // reliure and horsSerie are the states expected of the ReliureP and HSP check boxes.
        int reliure, horsSerie;
        QString commentaire, recto;
    } cas[] = {
        {1,
         {{"NumP", "12"},
          {"NomP", " Pilote "},
          {"DAP", "01/01/1970"},
          {"PrixAP", "2.5"},
          {"DepotLP", "Janvier 1970"},
          {"ParutionP", Texte(77)},
          {"EditeurP", "Dargaud"}},
         1,
         0,
         "Spécial",
         image},
        // No periodicity shows no text, not the placeholder.
        {2,
         {{"NumP", "3"},
          {"NomP", "Spirou"},
          {"DAP", ChampVide()},
          {"PrixAP", ChampVide()},
          {"DepotLP", ChampVide()},
          {"ParutionP", ""},
          {"EditeurP", "Dupuis"}},
         0,
         1,
         "",
         ""},
        {3, {{"NumP", "7"}, {"ParutionP", Texte(83)}}, 0, 0, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cle);
        montrer(6, c.cle);
        for (const auto& [nom, texte] : c.legendes)
            EXPECT_EQ(legende(nom), texte) << nom.toStdString();
        EXPECT_EQ(coche("ReliureP"), c.reliure);
        EXPECT_EQ(coche("HSP"), c.horsSerie);
        EXPECT_EQ(boite("CommP")->toPlainText(), c.commentaire);
        EXPECT_EQ(ui::tag(f->RectoVerso[0]), c.recto);
        EXPECT_EQ(f->Photo->toolTip(), c.recto);
    }
    // Codes outside 0 to 7 show no text.
    const std::pair<QVariant, QString> parutions[] = {
        {0, Texte(76)}, {7, Texte(83)}, {8, ""}, {-1, ""}, {QVariant(), ""}};
    // For each code, the test rewrites row 3's Parution and then reloads the page. Codes 0 and 7
    // show texts 76 and 83, while 8, -1 and Null show an empty caption.
    for (const auto& [code, texte] : parutions) {
        // The value is bound as a parameter, so QVariant() stores a real Null.
        sql("UPDATE PresseKadro SET Parution = ? WHERE NPressKadro = 3", {code});
        AfficherPresse(3);
        EXPECT_EQ(legende("ParutionP"), texte) << code.toString().toStdString();
    }
    // A publisher key without a publisher.
    sql("UPDATE PresseKadro SET NEdit = 0 WHERE NPressKadro = 3");
    AfficherPresse(3);
    EXPECT_EQ(legende("EditeurP"), ChampVide());
}

// The cases run in order on row 1 and build on each other. After "1,5" stores 1, the texts "douze"
// and blank keep both the stored 1 and the caption "1,5". The list entry shows the number as typed
// and the name trimmed: " 1,5 - Pilote hebdo". A set box stores -1 and a cleared one 0, and "nomP"
// in another case saves nothing.
TEST_F(PagesTest, ChaqueChampDePresseEnregistreSaColonne) {
    struct Cas {
        QString champ, valeur;
        QString colonne;
        QVariant stocke;
        QString controle, legende;  // no control: no caption to check
        QString entree;             // the upper list's entry afterwards
    };
    const Cas cas[] = {
        {"NumP", "13", "NPresseKadro", 13, "NumP", "13", " 13 - Pilote"},
        // The number read from the start of the text, "." as the point.
        {"NumP", "1,5", "NPresseKadro", 1, "NumP", "1,5", " 1,5 - Pilote"},
        {"NumP", "douze", "NPresseKadro", 1, "NumP", "1,5", " 1,5 - Pilote"},
        {"NumP", "  ", "NPresseKadro", 1, "NumP", "1,5", " 1,5 - Pilote"},
        {"NomP", " Pilote hebdo ", "Nom", " Pilote hebdo ", "NomP", " Pilote hebdo ",
         " 1,5 - Pilote hebdo"},
        {"NomP", "   ", "Nom", " Pilote hebdo ", "NomP", " Pilote hebdo ", " 1,5 - Pilote hebdo"},
        {"DepotLP", "   ", "DepotLegale", "   ", "DepotLP", ChampVide(), " 1,5 - Pilote hebdo"},
        {"PrixAP", "   ", "PrixA", "   ", "PrixAP", ChampVide(), " 1,5 - Pilote hebdo"},
        {"PrixAP", "3.2", "PrixA", "3.2", "PrixAP", "3.2", " 1,5 - Pilote hebdo"},
        {"PrixAP", "cher", "PrixA", "3.2", "PrixAP", "3.2", " 1,5 - Pilote hebdo"},
        {"HSP", "1", "HS", -1, "", "", " 1,5 - Pilote hebdo"},
        {"ReliureP", "0", "Reliure", 0, "", "", " 1,5 - Pilote hebdo"},
        {"ParutionP", "7", "Parution", 7, "ParutionP", Texte(77), " 1,5 - Pilote hebdo"},
        {"EditeurP", "", "NEdit", 0, "EditeurP", "Dargaud", " 1,5 - Pilote hebdo"},
        {"nomP", "Spirou", "Nom", " Pilote hebdo ", "NomP", " Pilote hebdo ",
         " 1,5 - Pilote hebdo"},
    };
    montrer(6, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.champ + " = '" + c.valeur + "'").toStdString());
        Etat().ChampPresse = c.champ;
        Etat().ValeurPresse = c.valeur;
        EnregistrerChampPresse();
        // NPresseKadro is the title's number column; the row is picked by the key column
        // NPressKadro.
        EXPECT_EQ(valeur("SELECT " + c.colonne + " FROM PresseKadro WHERE NPressKadro = 1"),
                  c.stocke);
        if (!c.controle.isEmpty()) EXPECT_EQ(legende(c.controle), c.legende);
        EXPECT_EQ(f->Liste->texteSelection(), c.entree);
        EXPECT_EQ(Etat().ChampPresse, "");
        EXPECT_EQ(Etat().ValeurPresse, "");
    }
    // The comment is saved from the box's text; ValeurPresse is not set here.
    boite("CommP")->setPlainText("Numéro spécial");
    Etat().ChampPresse = "CommP";
    EnregistrerChampPresse();
    EXPECT_EQ(valeur("SELECT Comm FROM PresseKadro WHERE NPressKadro = 1"), "Numéro spécial");
}

// Opening entry 2 of the publisher's press list loads title 3 from the lower list, as
// FicheListeHaute shows. Renaming it must change that entry while the upper list keeps the
// publisher's entry. Only row 3 gets the new number; row 1 keeps 12.
TEST_F(PagesTest, UnTitreOuvertDeLaListeDePresseEnRenommeLEntree) {
    montrer(7, 1);  // Dargaud: " 12 - Pilote", " 7 - Pilote"
    f->LTCentre->click();
    cliquer("ListeExL", 2);
    ASSERT_EQ(Etat().NumEnCours, 3);
    ASSERT_FALSE(Etat().FicheListeHaute);
    const QString editeur = f->Liste->texteSelection();
    Etat().ChampPresse = "NumP";
    Etat().ValeurPresse = "8";
    EnregistrerChampPresse();
    EXPECT_EQ(f->ListeExL->texte(2), " 8 - Pilote");
    EXPECT_EQ(f->Liste->texteSelection(), editeur);
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro WHERE NPressKadro = 3"), 8);
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro WHERE NPressKadro = 1"), 12);
}

// The saver is called with a stored periodicity and no new value; it is expected to store the
// first code, 0, and show its text 76.
TEST_F(PagesTest, UnTitreSansPeriodiciteCommenceLeCycleAuPremierCode) {
    montrer(6, 2);
    ASSERT_EQ(legende("ParutionP"), "");
    Etat().ChampPresse = "ParutionP";  // the button found no code to follow
    EnregistrerChampPresse();
    EXPECT_EQ(valeur("SELECT Parution FROM PresseKadro WHERE NPressKadro = 2"), 0);
    EXPECT_EQ(legende("ParutionP"), Texte(76));
}

// relierSauvegardes ties the savers to the controls, so a save triggered by loading would show in
// the table. Clicking key 2 leaves its comment Null. Renaming Photo2 then makes the reload of key
// 1 fail: one message is expected, and the texts are emptied. The check boxes keep their state,
// and the stored comment and Reliure stay unchanged.
TEST_F(PagesTest, AfficherUnTitreDePresseNEnregistreRienMemeIlisible) {
    relierSauvegardes();
    montrer(6, 1);
    cliquerCle("Liste", 2);
    EXPECT_TRUE(valeur("SELECT Comm FROM PresseKadro WHERE NPressKadro = 2").isNull());
    cliquerCle("Liste", 1);
    sql("ALTER TABLE PresseKadro RENAME COLUMN Photo2 TO Photo3");
    ui::Scenario s;
    AfficherPresse(1);
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_EQ(legende("NumP"), ChampVide());
    EXPECT_EQ(legende("ParutionP"), "");
    EXPECT_EQ(boite("CommP")->toPlainText(), "");
    EXPECT_EQ(coche("ReliureP"), 1);  // the boxes keep their state
    EXPECT_EQ(valeur("SELECT Comm FROM PresseKadro WHERE NPressKadro = 1"), "Spécial");
    EXPECT_EQ(valeur("SELECT Reliure FROM PresseKadro WHERE NPressKadro = 1"), -1);
}

// With the page 9000 wide and LNumP 1000 wide, the columns follow from these sizes. LNomP is at
// 100 + 1000 + 500 = 1600, and NomP is 9000 - 1600 - 500 = 6900 wide. Full rows are 8400 wide. The
// right column starts at 4100 and is 4400 wide, so it ends at 8500 like the full rows.
TEST_F(PagesTest, DispositionDeLaPageDePresse) {
    montrer(6, 1);
    ui::setLargeur(f->Detail_Film[9], 9000);
    ui::setLargeur(controle("LNumP"), 1000);
    DisposerFichePresse();

    const struct {
        const char* nom;
        int gauche, largeur;  // -1: not checked
    } cas[] = {
        {"LNumP", 100, 1000},    {"NumP", 100, 1000},           {"LNomP", 1600, -1},
        {"NomP", 1600, 6900},    {"Separateur(10)", 100, 8400}, {"DAP", 100, 3500},
        {"lPrixAP", 4100, -1},   {"PrixAP", 4100, 4400},        {"Separateur(11)", 100, 8400},
        {"EditeurP", 100, 8400}, {"ParutionP", 100, 3500},      {"LDepotLP", 4100, -1},
        {"DepotLP", 4100, 4400}, {"ReliureP", 100, 3500},       {"HSP", 4100, 4400},
        {"CommP", 100, 8400},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* w = controle(c.nom);
        EXPECT_EQ(ui::gauche(w), c.gauche);
        if (c.largeur >= 0) EXPECT_EQ(ui::largeur(w), c.largeur);
    }
    auto bas = [this](const char* n) { return ui::haut(controle(n)) + ui::hauteur(controle(n)); };
    // Rows chain from the top: 100 under a label, 500 between rows.
    const std::pair<const char*, int> suites[][2] = {
        {{"NumP", 0}, {"LNumP", 100}},
        {{"Separateur(10)", 0}, {"NomP", 500}},
        {{"LDAP", 0}, {"Separateur(10)", 500}},
        {{"DAP", 0}, {"LDAP", 100}},
        {{"Separateur(11)", 0}, {"PrixAP", 500}},
        {{"LEditeurP", 0}, {"Separateur(11)", 500}},
        {{"LParutionP", 0}, {"EditeurP", 500}},
        {{"ReliureP", 0}, {"DepotLP", 500}},
        {{"LCommP", 0}, {"HSP", 500}},
        {{"CommP", 0}, {"LCommP", 100}},
    };
    // Each pair expects the first control's top at the second's bottom plus the gap.
    for (const auto& s : suites)
        EXPECT_EQ(ui::haut(controle(s[0].first)), bas(s[1].first) + s[1].second) << s[0].first;
    EXPECT_EQ(ui::haut(controle("LNumP")), 200);
    EXPECT_EQ(ui::haut(controle("NomP")), ui::haut(controle("NumP")));
    EXPECT_EQ(ui::haut(controle("HSP")), ui::haut(controle("ReliureP")));
    EXPECT_EQ(ui::hauteur(controle("CommP")), 2500);
    // The scroll extent is expected to be the comment box's bottom plus 400.
    EXPECT_EQ(f->SSScroll[8]->etendueHauteur(), bas("CommP") + 400);
}
