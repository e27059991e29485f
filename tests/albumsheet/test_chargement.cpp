// Loading an album onto the sheet: every field in its control, the linked
// names, the lines, and a load that never stores anything.

#include <QSignalSpy>

#include "core/base.h"
#include "feuille.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"

TEST_F(FeuilleTest, UnAlbumCompletMontreChaqueValeurDansSonControle) {
    remplir();
    afficher(1);

    struct Cas {
        const char* controle;
        QString attendu;
    };
    const Cas cas[] = {
        {"NumKadro", "012"},
        {"Serie", "Blueberry"},
        {"NbPage", "48"},
        {"ISBN", " 978-2-205"},  // the stored text, leading blank included
        {"ISSN", "1234-5678"},
        {"DepotLegale", "3e trimestre 1965"},
        {"Dateparu", "1965"},
        {"Couleur", Texte(43)},
        {"Format", Texte(47)},
        {"DPret", "01/02/2005"},
        {"NPret", "Marie"},
        {"DA", "12/03/2004"},
        {"PrixA", "12.5"},
        {"Dessin", " Jean, Giraud"},
        {"Scena", "Charlier"},   // blank first name
        {"Color", ChampVide()},  // Uderzo is not a colourist
        {"Edit", "Dupuis"},
        {"Genre(0)", "Western"},  // the smaller of genres 4 and 2
        {"Pays(0)", "France"},
        {"Coll(0)", "Les Classiques"},
        {"LieuD", QString::fromUtf8("Angoulême")},
        {"DateD", "30/01/2005"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.controle);
        EXPECT_EQ(caption(QString::fromLatin1(c.controle)), c.attendu);
    }
    EXPECT_EQ(ui::tag(w("Genre(0)")), "2");
    EXPECT_EQ(ui::tag(w("Pays(0)")), "3");
    EXPECT_EQ(ui::tag(w("NPret")), "2");

    EXPECT_EQ(ui::largeur(w("Qualite")), 1155);
    EXPECT_EQ(w("Qualite")->toolTip(), Texte(184) + " ");
    EXPECT_EQ(ui::largeur(w("Etat")), 700);
    EXPECT_EQ(w("Etat")->toolTip(), " " + Texte(182) + " ");
    EXPECT_EQ(ui::largeur(w("EtatD")), 700);

    const std::pair<const char*, int> cases[] = {{"LSerieLim", 1},   {"LCoffret", 0},
                                                 {"LEditionOri", 1}, {"LHorsSerie", 0},
                                                 {"LIntegral", 1},   {"LBrochee", 0}};
    for (const auto& [nom, v] : cases) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ui::controle<ctl::CaseACocher>(f, nom)->valeur(), v);
    }
    EXPECT_EQ(ui::controle<QPlainTextEdit>(f, "Hist")->toPlainText(),
              QString::fromUtf8("Il était une fois"));
    EXPECT_EQ(ui::controle<QPlainTextEdit>(f, "Infos")->toPlainText(), "Rare");

    // Quotes by date text, then value downwards, and the blank line.
    ASSERT_EQ(nombre("Mois"), 4);
    ASSERT_EQ(nombre("Cotes"), 4);
    const QStringList mois = {"03 mai 2004", "12 mars 2004", "12 mars 2004", ChampVide()};
    const QStringList cotes = {"35", "45", "40", ChampVide()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(caption("Mois", i), mois[i]);
        EXPECT_EQ(caption("Cotes", i), cotes[i]);
        EXPECT_FALSE(ui::element(f, "Mois", i)->isHidden());
    }
    EXPECT_EQ(ui::tag(ui::element(f, "Cotes", 1)), "45");
    EXPECT_EQ(ui::tag(ui::element(f, "Mois", 3)), "");

    // Contributors: a person with a job, one without, and the blank line.
    ASSERT_EQ(nombre("NomI"), 3);
    ASSERT_EQ(nombre("ActI"), 3);
    EXPECT_EQ(caption("NomI", 0), "Jean , Dupont");
    EXPECT_EQ(caption("ActI", 0), "Lettrage");
    EXPECT_EQ(caption("NomI", 1), "Durand");
    EXPECT_EQ(caption("ActI", 1), ChampVide());
    EXPECT_EQ(ui::tag(ui::element(f, "NomI", 1)), "2");
    EXPECT_EQ(ui::tag(ui::element(f, "ActI", 1)), "0");
    EXPECT_EQ(caption("NomI", 2), ChampVide());
    EXPECT_EQ(ui::tag(ui::element(f, "NomI", 2)), "0");
    for (int i = 1; i < 3; ++i) EXPECT_FALSE(ui::element(f, "ActI", i)->isHidden());

    EXPECT_FALSE(f->SSScroll[0]->isHidden());
    EXPECT_FALSE(Etat().ChargementEnCours);
    EXPECT_FALSE(ui::sablierActif());
}

TEST_F(FeuilleTest, LeChargementSuivantRemplaceToutEtVideLesChampsAbsents) {
    remplir();
    afficher(1);
    afficher(2);
    const char* vides[] = {"NumKadro",    "Serie",    "NbPage",  "ISBN",   "ISSN",
                           "DepotLegale", "Dateparu", "Couleur", "DPret",  "NPret",
                           "DA",          "PrixA",    "Dessin",  "Scena",  "Color",
                           "Edit",        "Genre(0)", "Pays(0)", "Coll(0)"};
    for (const char* nom : vides) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(caption(QString::fromLatin1(nom)), ChampVide());
    }
    EXPECT_EQ(caption("Format"), Texte(48));
    EXPECT_EQ(ui::largeur(w("Qualite")), 250);
    EXPECT_EQ(w("Qualite")->toolTip(), " " + Texte(185) + " ");
    EXPECT_EQ(ui::tag(w("NPret")), "0");
    EXPECT_EQ(ui::controle<ctl::CaseACocher>(f, "LSerieLim")->valeur(), 0);
    EXPECT_EQ(ui::controle<QPlainTextEdit>(f, "Hist")->toPlainText(), "");
    // One blank line each, the extra lines unloaded.
    EXPECT_EQ(nombre("Mois"), 1);
    EXPECT_EQ(nombre("NomI"), 1);
    EXPECT_EQ(caption("Mois", 0), ChampVide());
    EXPECT_EQ(caption("NomI", 0), ChampVide());
    // Album 2's dedication row holds nothing.
    EXPECT_EQ(caption("LieuD"), ChampVide());
    EXPECT_EQ(ui::largeur(w("EtatD")), 250);
}

TEST_F(FeuilleTest, UnNumeroNulOuBlancMontreLeChampVide) {
    remplir();
    const std::pair<QVariant, QString> cas[] = {
        {"AB", "AB"},      {"012", "012"},     {"0", ChampVide()},       {"000", ChampVide()},
        {"", ChampVide()}, {" ", ChampVide()}, {QVariant(), ChampVide()}};
    for (const auto& [stocke, montre] : cas) {
        SCOPED_TRACE(stocke.toString().toStdString());
        sql("UPDATE Album SET NAlbum = ? WHERE Num = 2", {stocke});
        afficher(2);
        EXPECT_EQ(caption("NumKadro"), montre);
    }
}

// The main window's handlers save a check box on each change of its value
// and a text box on each change of its text, also when a loader makes the
// change; a load must store nothing all the same.
TEST_F(FeuilleTest, ChargerUnAlbumNEnregistreRien) {
    remplir();
    int appels = 0;
    std::vector<QMetaObject::Connection> liaisons;
    struct Delier {
        std::vector<QMetaObject::Connection>& l;
        ~Delier() {
            for (const auto& c : l) QObject::disconnect(c);
        }
    } delier{liaisons};
    for (const char* nom :
         {"LSerieLim", "LCoffret", "LEditionOri", "LHorsSerie", "LIntegral", "LBrochee"}) {
        auto* c = ui::controle<ctl::CaseACocher>(f, nom);
        liaisons.push_back(QObject::connect(c, &ctl::CaseACocher::clic, c, [nom, &appels](int) {
            ++appels;
            Etat().ChampAlbum = QString::fromLatin1(nom);
            EnregistrerAlbum();
        }));
    }
    for (const char* nom : {"Hist", "Infos"}) {
        auto* t = ui::controle<QPlainTextEdit>(f, nom);
        liaisons.push_back(QObject::connect(t, &QPlainTextEdit::textChanged, t, [nom, &appels] {
            ++appels;
            Etat().ChampAlbum = QString::fromLatin1(nom);
            EnregistrerAlbum();
        }));
    }
    auto instantane = [this] {
        dao::Database db = base();
        QStringList lignes;
        for (const char* table : {"Album", "LAlbums", "CotesAlbum", "InterMetier", "Inter"}) {
            dao::Recordset rs = db.openRecordset(QString("SELECT * FROM ") + table);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList l;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    l << (rs.field(i).isNull() ? "<null>" : rs.field(i).toString());
                lignes << l.join('|');
            }
        }
        return lignes;
    };
    // Album 2's boxes are all clear; a text left in a box by album 1 would
    // be written into album 2 by the change that empties it.
    sql("UPDATE Album SET Histoire = NULL, Commentaire = NULL WHERE Num = 2");
    const QStringList avant = instantane();
    afficher(1);
    afficher(2);
    afficher(1);
    EXPECT_GT(appels, 0);  // the handlers did run
    EXPECT_EQ(instantane(), avant);
    EXPECT_EQ(Etat().ChampAlbum, "");
    EXPECT_EQ(Etat().ValeurAlbum, "");

    // After the load the same handlers store again.
    ui::controle<ctl::CaseACocher>(f, "LCoffret")->setValeur(1);
    EXPECT_EQ(valeur("SELECT Coffret FROM Album WHERE Num = 1").toInt(), -1);
}

TEST_F(FeuilleTest, UnAlbumSansLigneGardeLesAutresChampsEtVideLesNoms) {
    remplir();
    afficher(1);
    afficher(99);
    for (const char* nom : {"NumKadro", "Serie", "ISBN", "ISSN", "Dessin", "Scena", "Edit"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(caption(QString::fromLatin1(nom)), ChampVide());
    }
    // The rest of the sheet stays as the previous album left it.
    EXPECT_EQ(caption("NbPage"), "48");
    EXPECT_EQ(nombre("Mois"), 1);
    EXPECT_FALSE(Etat().ChargementEnCours);
}

TEST_F(FeuilleTest, UnGenreUnPaysOuUneCollectionSansNomMontreLeChampVide) {
    remplir();
    afficher(1);
    sql("UPDATE Genre SET Nom = NULL");
    sql("UPDATE Pays SET Nom = NULL");
    sql("UPDATE Coll SET Nom = NULL");
    afficher(1);
    for (const char* nom : {"Genre(0)", "Pays(0)", "Coll(0)"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(caption(QString::fromLatin1(nom)), ChampVide());
    }
}

TEST_F(FeuilleTest, UneBaseIllisiblePasseChaqueEtapeSansRienArreter) {
    remplir();
    sql("UPDATE LAlbums SET Photo1 = 'recto.jpg', dedi1 = 'dedicace.jpg' WHERE NAlbum = 1");
    afficher(1);
    ASSERT_EQ(ui::tag(f->RectoVerso[0]), "recto.jpg");
    QFile::remove(programme.chemin("kadro.mdb"));
    ui::Scenario s;
    afficher(1);
    // One message says so for the whole sheet, which shows nothing of the
    // album read before.
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_EQ(caption("Serie"), ChampVide());
    EXPECT_EQ(caption("NbPage"), ChampVide());
    EXPECT_EQ(caption("LieuD"), ChampVide());
    EXPECT_EQ(ui::controle<QPlainTextEdit>(f, "Hist")->toPlainText(), "");
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), "");
    EXPECT_EQ(ui::tag(ui::element(f, "PhotoDedi", 0)), "");
    EXPECT_EQ(caption("Genre(0)"), ChampVide());
    EXPECT_EQ(nombre("Mois"), 1);
    EXPECT_FALSE(f->SSScroll[0]->isHidden());
    EXPECT_FALSE(f->SSScroll[1]->isHidden());
    EXPECT_FALSE(Etat().ChargementEnCours);
    EXPECT_FALSE(ui::sablierActif());
}
