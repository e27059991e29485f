// The ex-libris page: what it shows of a stored print, its name lookups,
// what each field name saves, that loading saves nothing, and the layout.

#include "collection.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "support/legendes.h"

TEST_F(PagesTest, LaPageDExLibrisMontreChaqueValeurStockee) {
    montrer(5, 1);
    const std::pair<QString, QString> premier[] = {
        {"DescriptionX", "Tirage de tête"}, {"Librairie", "Bulles & Co"}, {"SerieX", "Blueberry"},
        {"DessinX", " Jean , Giraud"},      {"DAX", "12/03/2001"},        {"PrixAX", " 25 "}};
    for (const auto& [nom, texte] : premier) EXPECT_EQ(legende(nom), texte) << nom.toStdString();
    EXPECT_EQ(coche("DedicaceX"), 1);
    EXPECT_EQ(coche("SigneX"), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ui::element<ctl::Option>(f, "TypeExlibris", i)->valeur(), i == 3) << i;
    EXPECT_EQ(legende("TypeExlibris(3)"), Texte(167));
    EXPECT_EQ(boite("CommX")->toPlainText(), "Numéroté");
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), "");
    EXPECT_EQ(ui::tag(f->RectoVerso[1]), image);
    EXPECT_EQ(f->Photo->toolTip(), "");

    // No description, a person who is no artist, no bookshop, a blank date;
    // a print without kind leaves the option as it was.
    cliquerCle("Liste", 2);
    const std::pair<QString, QString> second[] = {
        {"DescriptionX", ChampVide()}, {"Librairie", ChampVide()}, {"SerieX", "Astérix"},
        {"DessinX", ChampVide()},      {"DAX", ChampVide()},       {"PrixAX", ChampVide()}};
    for (const auto& [nom, texte] : second) EXPECT_EQ(legende(nom), texte) << nom.toStdString();
    EXPECT_EQ(coche("DedicaceX"), 0);
    EXPECT_EQ(coche("SigneX"), 1);
    EXPECT_TRUE(ui::element<ctl::Option>(f, "TypeExlibris", 3)->valeur());
    EXPECT_EQ(boite("CommX")->toPlainText(), "");
}

TEST_F(PagesTest, LeNomDUnDessinateurSeLitSeulementPourUnDessinateur) {
    sql("UPDATE Auteurs SET Dessin = -1 WHERE NAuteur = 4");  // no family name
    const std::pair<qint32, QString> cas[] = {
        {1, " Jean , Giraud"},  // the first name as stored
        {2, "avant"},           // a scenario writer only
        {3, "  "},              // a blank first name: the family name alone
        {4, "avant"},           // no family name
        {99, "avant"},
    };
    for (const auto& [cle, attendu] : cas) {
        QString nom = "avant";
        LireNomDessinateur(cle, nom);
        EXPECT_EQ(nom, attendu) << cle;
    }
    QString librairie = "avant";
    LireNomLibrairie(1, librairie);
    EXPECT_EQ(librairie, "Bulles & Co");
    LireNomLibrairie(2, librairie);
    EXPECT_EQ(librairie, "Bulles & Co");
}

TEST_F(PagesTest, ChaqueChampDExLibrisEnregistreSaColonne) {
    struct Cas {
        QString champ, valeur;
        QString colonne;
        QVariant stocke;
        QString controle, legende;  // no control: no caption to check
        QString entree;             // the upper list's entry afterwards
    };
    const Cas cas[] = {
        {"DescriptionX", " Tirage numéroté ", "Nom", " Tirage numéroté ", "DescriptionX",
         " Tirage numéroté ", " Tirage numéroté "},
        // Blanks are stored, the placeholder shown, the list left alone.
        {"DescriptionX", "   ", "Nom", "   ", "DescriptionX", ChampVide(), " Tirage numéroté "},
        {"PrixAX", "30,5", "PrixA", "30,5", "PrixAX", "30,5", " Tirage numéroté "},
        {"PrixAX", "trente", "PrixA", "30,5", "PrixAX", "30,5", " Tirage numéroté "},
        {"PrixAX", "   ", "PrixA", "   ", "PrixAX", ChampVide(), " Tirage numéroté "},
        // Keys from the value picker, which shows the names itself.
        {"Librairie", "", "NLibrairie", 0, "Librairie", "Bulles & Co", " Tirage numéroté "},
        {"SerieX", "2", "NSerie", 2, "SerieX", "Blueberry", " Tirage numéroté "},
        {"DessinX", "", "NDessin", 0, "", "", " Tirage numéroté "},
        {"TypeExlibris", "5", "TypeExlibris", 5, "", "", " Tirage numéroté "},
        // The rename of the list, which shows the text itself.
        {"Nom", "Ex-libris n°2", "Nom", "Ex-libris n°2", "DescriptionX", ChampVide(),
         " Tirage numéroté "},
        {"Description", "x", "Nom", "Ex-libris n°2", "", "", " Tirage numéroté "},
    };
    montrer(5, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.champ + " = '" + c.valeur + "'").toStdString());
        Etat().ChampExLibris = c.champ;
        Etat().ValeurExLibris = c.valeur;
        EnregistrerChampExLibris();
        EXPECT_EQ(valeur("SELECT " + c.colonne + " FROM ExLibris WHERE NExLibris = 1"), c.stocke);
        if (!c.controle.isEmpty()) EXPECT_EQ(legende(c.controle), c.legende);
        EXPECT_EQ(f->Liste->texteSelection(), c.entree);
        EXPECT_EQ(Etat().ChampExLibris, "");
        EXPECT_EQ(Etat().ValeurExLibris, "");
    }
    // Check boxes and comment: the saver reads the control.
    ui::controle<ctl::CaseACocher>(f, "DedicaceX")->setValeur(0);
    Etat().ChampExLibris = "DedicaceX";
    EnregistrerChampExLibris();
    EXPECT_EQ(valeur("SELECT Dedicace FROM ExLibris WHERE NExLibris = 1"), 0);
    ui::controle<ctl::CaseACocher>(f, "SigneX")->setValeur(1);
    Etat().ChampExLibris = "SigneX";
    EnregistrerChampExLibris();
    EXPECT_EQ(valeur("SELECT Signe FROM ExLibris WHERE NExLibris = 1"), -1);
    boite("CommX")->setPlainText("Signé au salon");
    Etat().ChampExLibris = "CommX";
    EnregistrerChampExLibris();
    EXPECT_EQ(valeur("SELECT Comm FROM ExLibris WHERE NExLibris = 1"), "Signé au salon");
}

TEST_F(PagesTest, UneDateVideConfirmeeNeStockeRien) {
    const struct {
        int vue;
        qint64 cle;
        const char* bouton;
        QString EtatProgramme::*champ;
        void (*saveur)();
        const char* requete;
    } cas[] = {
        {2, 1, "Naiss", &EtatProgramme::ChampAuteur, EnregistrerChampAuteur,
         "SELECT DateNaiss FROM Auteurs WHERE NAuteur = 1"},
        {5, 1, "DAX", &EtatProgramme::ChampExLibris, EnregistrerChampExLibris,
         "SELECT DAchat FROM ExLibris WHERE NExLibris = 1"},
        {6, 1, "DAP", &EtatProgramme::ChampPresse, EnregistrerChampPresse,
         "SELECT DAchat FROM PresseKadro WHERE NPressKadro = 1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        montrer(c.vue, c.cle);
        auto enregistrer = [&](const QString& legende) {
            ui::controle<ctl::Bouton>(f, c.bouton)->setCaption(legende);
            Etat().*c.champ = QString::fromUtf8(c.bouton);
            c.saveur();
        };
        // The calendar's choice is stored as shown.
        enregistrer("14/07/1989");
        EXPECT_EQ(valeur(c.requete), "14/07/1989");
        // Confirmed without a day: the placeholder is not a date.
        enregistrer(ChampVide());
        EXPECT_EQ(valeur(c.requete), "14/07/1989");
        // The clear command empties the date.
        enregistrer("");
        EXPECT_EQ(valeur(c.requete), "");
    }
}

TEST_F(PagesTest, AfficherUnExLibrisNEnregistreRienMemeIlisible) {
    relierSauvegardes();
    montrer(5, 1);
    cliquerCle("Liste", 2);
    EXPECT_TRUE(valeur("SELECT Comm FROM ExLibris WHERE NExLibris = 2").isNull());
    EXPECT_TRUE(valeur("SELECT TypeExlibris FROM ExLibris WHERE NExLibris = 2").isNull());
    cliquerCle("Liste", 1);
    sql("ALTER TABLE ExLibris RENAME COLUMN Photo2 TO Photo3");
    ui::Scenario s;
    AfficherExLibris(1);
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_EQ(legende("DescriptionX"), ChampVide());
    EXPECT_EQ(boite("CommX")->toPlainText(), "");
    EXPECT_EQ(coche("DedicaceX"), 1);  // the boxes keep their state
    EXPECT_EQ(valeur("SELECT Comm FROM ExLibris WHERE NExLibris = 1"), "Numéroté");
    // The user's click saves.
    ui::element<ctl::Option>(f, "TypeExlibris", 6)->click();
    EXPECT_EQ(valeur("SELECT TypeExlibris FROM ExLibris WHERE NExLibris = 1"), 6);
}

TEST_F(PagesTest, DispositionDeLaPageDExLibris) {
    montrer(5, 1);
    ui::setLargeur(f->Detail_Film[8], 10000);
    for (const char* nom :
         {"LDescriptionX", "LLibrairie", "LSerieX", "LDessinX", "LDAX", "LPrixAX", "LCommX"})
        ui::setHauteur(controle(nom), 240);
    for (const char* nom :
         {"DescriptionX", "Librairie", "SerieX", "DessinX", "DAX", "PrixAX", "DedicaceX", "SigneX"})
        ui::setHauteur(controle(nom), 450);
    for (int i = 0; i < 8; ++i) ui::setHauteur(ui::element(f, "TypeExlibris", i), 450);
    for (const char* nom : {"Separateur(12)", "Separateur(13)"}) ui::setHauteur(controle(nom), 315);
    DisposerFicheExLibris();

    const struct {
        const char* nom;
        int gauche, haut, largeur;  // -1: not checked
    } cas[] = {
        {"DescriptionX", 100, 540, 2500},
        {"Librairie", 3100, 540, 6400},
        {"LSerieX", 100, 1490, -1},
        {"LDessinX", 3100, 1490, -1},
        {"SerieX", 100, 1830, 2500},
        {"DessinX", 3100, 1830, 6400},
        {"Separateur(12)", 100, 2780, 9400},
        {"LDAX", 100, 3595, -1},
        {"LPrixAX", 3100, 3595, -1},
        {"DAX", 100, 3935, 2500},
        {"PrixAX", 3100, 3935, 6400},
        {"Separateur(13)", 100, 4885, 9400},
        {"TypeExlibris(0)", 100, 5700, 3500},
        {"TypeExlibris(1)", 4100, 5700, 3500},
        {"TypeExlibris(2)", 100, 6650, 3500},
        {"TypeExlibris(5)", 4100, 7600, 3500},
        {"TypeExlibris(7)", 4100, 8550, 3500},
        {"DedicaceX", 100, 9500, 3500},
        {"SigneX", 4100, 9500, 5400},
        {"LCommX", 100, 10450, -1},
        {"CommX", 100, 10790, 9400},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* w = controle(c.nom);
        EXPECT_EQ(ui::gauche(w), c.gauche);
        EXPECT_EQ(ui::haut(w), c.haut);
        if (c.largeur >= 0) EXPECT_EQ(ui::largeur(w), c.largeur);
    }
    EXPECT_EQ(ui::hauteur(controle("CommX")), 2500);
    EXPECT_EQ(f->SSScroll[7]->etendueHauteur(), 13690);
}

// At a large font the print's name does not fit the left-hand column: its
// row stands one pair under the other, the name on the page's width, whole,
// and the bookshop under it; a short name keeps the column.
TEST_F(PagesTest, LeNomDeLExLibrisPrendLaPlaceDeSaRangee) {
    ChoisirPolice(QStringLiteral("DejaVu Serif"), 20, true, true);
    montrer(5, 1);
    QWidget* nom = controle("DescriptionX");
    const int page = ui::largeur(f->Detail_Film[8]);
    EXPECT_EQ(ui::legendeAffichee(nom), QString::fromUtf8("Tirage de tête"));
    EXPECT_EQ(ui::gauche(nom), 100);
    EXPECT_EQ(ui::largeur(nom), page - 600);
    EXPECT_EQ(ui::gauche(controle("LLibrairie")), 100);
    EXPECT_EQ(ui::haut(controle("LLibrairie")), ui::haut(nom) + ui::hauteur(nom) + 500);

    sql("UPDATE ExLibris SET Nom = 'Tête' WHERE NExLibris = 1");
    montrer(5, 2);
    montrer(5, 1);
    EXPECT_EQ(ui::largeur(nom), 2500);
    EXPECT_EQ(ui::haut(controle("Librairie")), ui::haut(nom));
}
