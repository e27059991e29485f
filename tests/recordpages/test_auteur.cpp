// The author page: what it shows of a person in each of the three views,
// what each field name saves, the roles whatever the language, the upper
// list's entry after a name change, that loading saves nothing, and the
// layout.

#include "collection.h"
#include "platform/controles/cases.h"
#include "platform/controles/etiquette.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/placement.h"
#include "platform/proprietes.h"

TEST_F(PagesTest, LaPageDAuteurMontreChaqueValeurStockeeSelonLaVue) {
    const struct {
        int vue;
        qint64 cle;
        std::vector<std::pair<QString, QString>> legendes;
        int coches[2];
        QString commentaire, recto;
    } cas[] = {
        {2,
         1,
         {{"Nom", "Giraud"},
          {"Prenom", " Jean "},
          {"SurNom", "Moebius"},
          {"Naiss", "08/05/1938"},
          {"LieuN", "Nogent"},
          {"PaysN", "France"},
          {"Liens(0)", "http://moebius.fr"},
          {"Liens(1)", ChampVide()},
          {"Activite", Texte(24)},
          {"Métiers(0)", Texte(25)},
          {"Métiers(1)", Texte(110)}},
         {0, 1},
         "",  // the blank of a new person shows as an empty box
         image},
        {3,
         2,
         {{"Nom", "Charlier"},
          {"Prenom", ChampVide()},
          {"SurNom", ChampVide()},
          {"Naiss", ChampVide()},
          {"PaysN", ChampVide()},
          {"Activite", Texte(25)},
          {"Métiers(0)", Texte(24)},
          {"Métiers(1)", Texte(110)}},
         {0, 0},
         "",
         ""},
        // A family name of blanks shows blank; a first name of blanks the
        // placeholder; a country without a name the placeholder.
        {4,
         3,
         {{"Nom", "  "},
          {"Prenom", ChampVide()},
          {"PaysN", ChampVide()},
          {"Activite", Texte(110)},
          {"Métiers(0)", Texte(24)},
          {"Métiers(1)", Texte(25)}},
         {1, 1},
         "Un blanc",
         ""},
        {4, 4, {{"Nom", ChampVide()}, {"Prenom", "Albert"}}, {0, 0}, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cle);
        montrer(c.vue, c.cle);
        for (const auto& [nom, texte] : c.legendes)
            EXPECT_EQ(legende(nom), texte) << nom.toStdString();
        EXPECT_EQ(coche("Métiers(0)"), c.coches[0]);
        EXPECT_EQ(coche("Métiers(1)"), c.coches[1]);
        EXPECT_EQ(boite("CommA")->toPlainText(), c.commentaire);
        EXPECT_EQ(ui::tag(f->RectoVerso[0]), c.recto);
        EXPECT_EQ(f->Photo->toolTip(), c.recto);
    }
}

TEST_F(PagesTest, ChaqueChampDAuteurEnregistreSaColonne) {
    struct Cas {
        QString champ, valeur;
        QString colonne;
        QVariant stocke;
        QString controle, legende;  // no control: no caption to check
        QString entree;             // the upper list's entry afterwards
    };
    const Cas cas[] = {
        {"Nom", "  Gir ", "Nom", "  Gir ", "Nom", "  Gir ", "Jean,   Gir "},
        {"Nom", "   ", "Nom", "  Gir ", "Nom", "  Gir ", "Jean,   Gir "},
        {"Prenom", "Jean-Henri", "Prenom", "Jean-Henri", "Prenom", "Jean-Henri",
         "Jean-Henri,   Gir "},
        // A blank first name only shows the placeholder...
        {"Prenom", "  ", "Prenom", "Jean-Henri", "Prenom", ChampVide(), "Jean-Henri,   Gir "},
        // ... and the next family name stands alone in the list.
        {"Nom", "Giraud", "Nom", "Giraud", "Nom", "Giraud", "Giraud"},
        {"Surnom", "Gir", "SurNom", "Gir", "SurNom", "Gir", "Giraud"},
        {"SurNom", "Moebius", "SurNom", "Gir", "SurNom", "Gir", "Giraud"},
        {"Surnom", "  ", "SurNom", "Gir", "SurNom", ChampVide(), "Giraud"},
        {"LieuN", " Nogent-sur-Marne", "LieuNaiss", " Nogent-sur-Marne", "LieuN",
         " Nogent-sur-Marne", "Giraud"},
        {"Liens(0)", "www.moebius.fr", "web1", "www.moebius.fr", "Liens(0)", "www.moebius.fr",
         "Giraud"},
        {"Liens(1)", "https://gir.example", "web2", "https://gir.example", "Liens(1)",
         "https://gir.example", "Giraud"},
        {"PaysN", "", "NPays", 0, "PaysN", "France", "Giraud"},
        {"PaysN", "1", "NPays", 1, "", "", "Giraud"},
        {"Métiers|" + Texte(110), "0", "Color", 0, "", "", "Giraud"},
        {"Métiers|" + Texte(25), "1", "Scena", -1, "", "", "Giraud"},
        {"Métiers|Inconnu", "0", "Dessin", -1, "", "", "Giraud"},
    };
    montrer(2, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.champ + " = '" + c.valeur + "'").toStdString());
        Etat().ChampAuteur = c.champ;
        Etat().ValeurAuteur = c.valeur;
        EnregistrerChampAuteur();
        EXPECT_EQ(valeur("SELECT " + c.colonne + " FROM Auteurs WHERE NAuteur = 1"), c.stocke);
        if (!c.controle.isEmpty()) EXPECT_EQ(legende(c.controle), c.legende);
        EXPECT_EQ(f->Liste->texteSelection(), c.entree);
        EXPECT_EQ(Etat().ChampAuteur, "");
        EXPECT_EQ(Etat().ValeurAuteur, "");
    }
    boite("CommA")->setPlainText("Dessinateur de Blueberry");
    Etat().ChampAuteur = "CommA";
    EnregistrerChampAuteur();
    EXPECT_EQ(valeur("SELECT Commentaire FROM Auteurs WHERE NAuteur = 1"),
              "Dessinateur de Blueberry");
}

TEST_F(PagesTest, UneCaseDeRoleEnregistreSonRoleQuelleQueSoitLaLangue) {
    montrer(2, 1);  // Giraud as artist: the boxes are scenario writer, then colourist
    ASSERT_EQ(coche("Métiers(0)"), 0);
    ASSERT_EQ(coche("Métiers(1)"), 1);
    // Another language is loaded: the role words change.
    const QString avant25 = Texte(25);
    Etat().TableTraduction[24] = "Artist";
    Etat().TableTraduction[25] = "Scriptwriter";
    Etat().TableTraduction[110] = "Colourist";

    // The boxes still read the words of the loaded page.
    Etat().ChampAuteur = "Métiers|" + avant25;
    Etat().ValeurAuteur = "1";
    EnregistrerChampAuteur();
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 1"), -1);

    // The window has applied the new texts to the boxes' captions.
    f->Traduire();
    Etat().ChampAuteur = "Métiers|" + legende("Métiers(1)");
    Etat().ValeurAuteur = "0";
    EnregistrerChampAuteur();
    EXPECT_EQ(valeur("SELECT Color FROM Auteurs WHERE NAuteur = 1"), 0);
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 1"), -1);
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 1"), -1);

    // A page loaded in the new language knows its words.
    AfficherAuteur(1);
    Etat().ChampAuteur = "Métiers|Scriptwriter";
    Etat().ValeurAuteur = "0";
    EnregistrerChampAuteur();
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 1"), 0);
}

TEST_F(PagesTest, ApresUnChangementDeLangueChaqueCaseGardeSonRoleEtSonMot) {
    relierSauvegardes();
    montrer(2, 1);  // Giraud as artist: scenario writer (not set), then colourist (set)
    // The same language picked again, then another one: each load of the
    // texts keeps each box on its role, captioned with that role's word.
    for (const char* langue : {"", "en"}) {
        SCOPED_TRACE(langue);
        if (QString(langue) == "en") {
            Etat().TableTraduction[24] = "Artist";
            Etat().TableTraduction[25] = "Scriptwriter";
            Etat().TableTraduction[110] = "Colourist";
        }
        f->Traduire();
        EXPECT_EQ(legende("Métiers(0)"), Texte(25));
        EXPECT_EQ(legende("Métiers(1)"), Texte(110));
    }
    ui::element<ctl::CaseACocher>(f, "Métiers", 0)->click();
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 1"), -1);
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 1"), -1);
    ui::element<ctl::CaseACocher>(f, "Métiers", 1)->click();
    EXPECT_EQ(valeur("SELECT Color FROM Auteurs WHERE NAuteur = 1"), 0);
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 1"), -1);
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 1"), -1);
}

TEST_F(PagesTest, UnClicSurUneCaseDeRoleEnregistreCeRole) {
    relierSauvegardes();
    montrer(3, 2);  // Charlier as scenario writer: artist, then colourist
    ui::element<ctl::CaseACocher>(f, "Métiers", 1)->click();
    EXPECT_EQ(valeur("SELECT Color FROM Auteurs WHERE NAuteur = 2"), -1);
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 2"), 0);
}

TEST_F(PagesTest, AfficherUnAuteurNEnregistreRienMemeIlisible) {
    relierSauvegardes();
    montrer(4, 3);  // every role, a comment
    cliquerCle("Liste", 4);
    EXPECT_TRUE(valeur("SELECT Commentaire FROM Auteurs WHERE NAuteur = 4").isNull());
    cliquerCle("Liste", 3);
    ASSERT_EQ(coche("Métiers(0)"), 1);
    // A person that cannot be read empties the page, and no more; the
    // failure is said.
    sql("ALTER TABLE Auteurs RENAME COLUMN web2 TO web3");
    ui::Scenario s;
    AfficherAuteur(3);
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_EQ(coche("Métiers(0)"), 0);
    EXPECT_EQ(boite("CommA")->toPlainText(), "");
    EXPECT_EQ(legende("Nom"), ChampVide());
    EXPECT_EQ(valeur("SELECT Commentaire FROM Auteurs WHERE NAuteur = 3"), "Un blanc");
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 3"), -1);
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 3"), -1);
}

TEST_F(PagesTest, DispositionDeLaPageDAuteur) {
    montrer(2, 1);
    ui::setLargeur(f->Detail_Film[0], 10000);
    ui::setLargeur(f->Detail_Film[1], 10000);
    for (const char* nom : {"LNom", "LPrenom", "LSurnom", "LNaiss", "LLieuN", "LPaysN", "LActivite",
                            "Activite", "LLiens(0)", "LLiens(1)", "LCommA"})
        ui::setHauteur(controle(nom), 240);
    for (const char* nom : {"Nom", "Prenom", "SurNom", "Naiss", "LieuN", "PaysN", "Liens(0)",
                            "Liens(1)", "Métiers(0)", "Métiers(1)"})
        ui::setHauteur(controle(nom), 375);
    DisposerFicheAuteur();

    const struct {
        const char* nom;
        int gauche, haut, largeur;  // -1: not checked
    } cas[] = {
        {"LNom", 100, 200, -1},           {"Nom", 100, 540, 2500},
        {"LPrenom", 3100, 200, -1},       {"Prenom", 3100, 540, 6400},
        {"LSurnom", 100, 1415, -1},       {"SurNom", 100, 1755, 9400},
        {"LNaiss", 100, -1, 2500},        {"Naiss", 100, -1, 2500},
        {"LieuN", 3100, -1, 6400},        {"PaysN", 100, -1, 9400},
        {"Separateur(7)", 100, -1, 9400}, {"Métiers(0)", 100, -1, 3000},
        {"Métiers(1)", 3600, -1, 3000},   {"Separateur(8)", 100, -1, 9400},
        {"Liens(0)", 100, -1, 9400},      {"Liens(1)", 100, -1, 9400},
        {"CommA", 100, -1, 9500},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* w = controle(c.nom);
        EXPECT_EQ(ui::gauche(w), c.gauche);
        if (c.haut >= 0) EXPECT_EQ(ui::haut(w), c.haut);
        if (c.largeur >= 0) EXPECT_EQ(ui::largeur(w), c.largeur);
    }
    auto bas = [this](const char* n) { return ui::haut(controle(n)) + ui::hauteur(controle(n)); };
    EXPECT_EQ(ui::haut(controle("LieuN")), ui::haut(controle("Naiss")));
    EXPECT_EQ(ui::gauche(controle("Activite")),
              ui::gauche(controle("LActivite")) + ui::largeur(controle("LActivite")) + 50);
    EXPECT_EQ(ui::haut(controle("Activite")), ui::haut(controle("LActivite")));
    EXPECT_EQ(ui::haut(controle("Métiers(0)")), bas("Activite") + 500);
    EXPECT_EQ(ui::hauteur(controle("CommA")), 3000);
    EXPECT_EQ(ui::haut(controle("CommA")), bas("LCommA") + 100);
    EXPECT_EQ(f->SSScroll[5]->etendueHauteur(), bas("CommA") + 400);
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "Activite")->couleurTexte(), QColor(255, 0, 0));
}

TEST_F(PagesTest, LEntreeDUnePersonneSansNomDeFamilleSuitLaListe) {
    montrer(4, 4);  // Albert, no family name
    const QString avant = f->Liste->texteSelection();
    Etat().ChampAuteur = "Prenom";
    Etat().ValeurAuteur = "Albert";
    EnregistrerChampAuteur();
    // As the list shows it: no placeholder after the comma.
    EXPECT_EQ(f->Liste->texteSelection(), avant);
    EXPECT_EQ(f->Liste->texteSelection(), "Albert, ");
}
