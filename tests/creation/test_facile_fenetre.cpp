// The quick-creation window on a small catalogue: the list, the detail
// panel, ticking by letter group, the creation run and how the window
// closes, minimises and comes back.

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include "catalogue_facile.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "creation/facile.h"
#include "mainwindow/fenetre.h"
#include "platform/couleur.h"
#include "support/legendes.h"

namespace {

class FacileFenetre : public FenetreTest {
  protected:
    QWidget lanceur;
    int lanceurs = 0;  // displays of the launcher

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ConstruireCatalogue(programme, kSixAlbums));
        lanceur.setObjectName("Splash");
        fenetres::enregistrer("Splash", [this] {
            ++lanceurs;
            return &lanceur;
        });
        EnregistrerFacile();
    }

    // The window, shown (not modally) over the started main window.
    Facile* ouvrir() {
        if (!f) demarrer();
        auto* w = qobject_cast<Facile*>(fenetres::instance("Facile"));
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        w->show();
        QApplication::processEvents();
        return w;
    }
    static QStringList textes(const Facile* w) {
        QStringList r;
        for (int i = 1; i <= w->LAlbum->nombre(); ++i) r << w->LAlbum->texte(i);
        return r;
    }
    static QString coches(const Facile* w) {
        QString r;
        for (int i = 1; i <= w->LAlbum->nombre(); ++i) r += w->LAlbum->coche(i) ? 'x' : '.';
        return r;
    }
    static int index(const Facile* w, const char* texte) {
        const int n = textes(w).indexOf(QString::fromUtf8(texte));
        EXPECT_GE(n, 0) << texte;
        return n + 1;
    }
    // Clicks item `i` (from 1) of the list as the user would.
    static void cliquer(Facile* w, int i) {
        ctl::ListeRapport* l = w->LAlbum;
        l->scrollTo(l->model()->index(i - 1, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualRect(l->model()->index(i - 1, 0)).center());
    }
    static QStringList details(const Facile* w) {
        QStringList r;
        for (QPlainTextEdit* d : w->Data) r << d->toPlainText();
        return r;
    }
};

TEST_F(FacileFenetre, LoadFillsTheListAndShowsTheFirstEntry) {
    ui::Scenario s;
    Facile* w = ouvrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Facile");
    EXPECT_TRUE(s.messages().isEmpty());

    const QStringList t = textes(w);
    EXPECT_EQ(t.size(), 6);
    EXPECT_EQ(
        QSet<QString>(t.begin(), t.end()),
        (QSet<QString>{"Tintin au Congo  (N° 2)", "Le Lotus bleu  (N° 5)", "Fort Navajo  (N° 1)",
                       "Tonnerre à l'Ouest  (N° 2)", "Astérix le Gaulois", "Zoo  (N° HS)"}));
    EXPECT_EQ(w->LAlbum->cle(index(w, "Zoo  (N° HS)")), "A 6");
    EXPECT_EQ(coches(w), "......");
    EXPECT_TRUE(w->LAlbum->casesACocher());
    ASSERT_EQ(w->LAlbum->nombreColonnes(), 1);
    EXPECT_EQ(w->LAlbum->titreColonne(0), "Titre");
    EXPECT_EQ(w->LAlbum->largeurColonne(0), ui::largeur(w->LAlbum));
    // The count is the number of albums.
    EXPECT_EQ(w->NbAlbum->caption(), " 6 Album(s) ...");

    // The first item is selected and shown.
    EXPECT_EQ(w->LAlbum->selection(), 1);
    EXPECT_EQ(w->LAlbum->toolTip(), w->LAlbum->texte(1));
    const DetailFacile premier = LireDetailFacile(*NumeroFacile(w->LAlbum->cle(1)));
    EXPECT_EQ(details(w), QStringList(premier.Data.begin(), premier.Data.end()));

    // Texts, titles and the progress panel hidden in the middle.
    EXPECT_EQ(w->Titre[0]->caption(), "Bullaro V1.2");
    EXPECT_EQ(w->Titre[2]->caption(), "Création facile");
    EXPECT_EQ(w->Titre[3]->caption(), "Création facile");
    EXPECT_EQ(w->BtnCreer[0]->caption(), "Créer");
    EXPECT_EQ(w->Label[0]->caption(), "Titre de la Série");
    EXPECT_EQ(w->Label[8]->caption(), "Editeur");
    EXPECT_EQ(w->InfoSupp[1]->caption(), "Couleur");
    EXPECT_EQ(w->Label1->caption(), "Liste des Albums");
    EXPECT_EQ(w->Label2->caption(), "Création en cours ...");
    EXPECT_EQ(w->Sel[0]->caption(), "0-9");
    EXPECT_EQ(w->Sel[13]->caption(), "Y-Z");
    EXPECT_FALSE(w->S->isVisible());
    EXPECT_EQ(ui::gauche(w->S), (ui::largeur(w) - ui::largeur(w->S)) / 2);
    EXPECT_EQ(ui::haut(w->S), (ui::hauteur(w) - ui::hauteur(w->S)) / 2);
    EXPECT_FALSE(f->Chargement->isVisible());
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

// The comment box, which the detail does not show, and its label lie wholly
// past the window's right edge: not a pixel of them shows there.
TEST_F(FacileFenetre, TheCommentBoxShowsNothingAtTheRightEdge) {
    Facile* w = ouvrir();
    ASSERT_TRUE(w);
    for (QWidget* c : {static_cast<QWidget*>(w->Histoire), static_cast<QWidget*>(w->Label[7])}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(c->isHidden());
        EXPECT_FALSE(w->zone()->rect().intersects(c->geometry()));
        EXPECT_GE(c->mapTo(w, QPoint(0, 0)).x(),
                  w->zone()->mapTo(w, QPoint(0, 0)).x() + w->zone()->width());
    }
}

TEST_F(FacileFenetre, AClickShowsTheEntryInTheDetailPanel) {
    ui::Scenario s;
    Facile* w = ouvrir();
    const int i = index(w, "Tonnerre à l'Ouest  (N° 2)");
    cliquer(w, i);
    EXPECT_EQ(details(w), (QStringList{"Tonnerre à l'Ouest", "002", "1966", "Blueberry", "Western",
                                       "Giraud", "Charlier", "Dargaud"}));
    EXPECT_EQ(w->InfoSupp[0]->valeur(), 1);
    EXPECT_EQ(w->InfoSupp[1]->valeur(), 0);
    EXPECT_EQ(w->InfoSupp[2]->valeur(), 0);
    EXPECT_EQ(w->LAlbum->toolTip(), "Tonnerre à l'Ouest  (N° 2)");
    cliquer(w, index(w, "Astérix le Gaulois"));
    EXPECT_EQ(w->Data[1]->toPlainText(), "");
    EXPECT_EQ(w->InfoSupp[2]->valeur(), 1);
}

TEST_F(FacileFenetre, LetterGroupsTickAndClearTheirItems) {
    ui::Scenario s;
    Facile* w = ouvrir();
    const int asterix = index(w, "Astérix le Gaulois");
    const int fort = index(w, "Fort Navajo  (N° 1)");
    const int zoo = index(w, "Zoo  (N° HS)");
    w->LAlbum->setCoche(fort, true);  // by hand
    w->Sel[1]->click();               // A-B
    w->Sel[13]->click();              // Y-Z
    EXPECT_TRUE(w->LAlbum->coche(asterix));
    EXPECT_TRUE(w->LAlbum->coche(zoo));
    EXPECT_TRUE(w->LAlbum->coche(fort));
    EXPECT_EQ(coches(w).count('x'), 3);
    w->Sel[1]->click();
    EXPECT_FALSE(w->LAlbum->coche(asterix));
    EXPECT_EQ(coches(w).count('x'), 2);
    // The boxes themselves follow only the user.
    w->LAlbum->setCoche(zoo, false);
    EXPECT_EQ(w->Sel[13]->valeur(), 1);
    w->SelectionnerAlbum(10, true);  // S-T: Tintin au Congo, Tonnerre à l'Ouest
    EXPECT_EQ(coches(w).count('x'), 3);
    EXPECT_TRUE(w->LAlbum->coche(index(w, "Tintin au Congo  (N° 2)")));
    EXPECT_TRUE(w->LAlbum->coche(index(w, "Tonnerre à l'Ouest  (N° 2)")));
}

TEST_F(FacileFenetre, CreateMakesEveryTickedAlbumTopFirstAndUnticksIt) {
    sql("INSERT INTO Auteurs (NAuteur, Nom, Dessin, Scena, Color) VALUES (1, 'Hergé', -1, 0, 0)");
    ui::Scenario s;
    Facile* w = ouvrir();
    Etat().ListesModifiees = false;
    const QList<int> tickes = {index(w, "Tintin au Congo  (N° 2)"),
                               index(w, "Le Lotus bleu  (N° 5)"), index(w, "Fort Navajo  (N° 1)")};
    for (int i : tickes) w->LAlbum->setCoche(i, true);
    QList<int> ordre = tickes;
    std::sort(ordre.begin(), ordre.end());

    w->BtnCreer[0]->click();

    EXPECT_EQ(s.messages(), QStringList{"La création a été effectuée correctement !"});
    EXPECT_EQ(s.trace.back().titre, "Bullaro V1.2");
    EXPECT_EQ(s.trace.back().style, ui::Style::Information);
    EXPECT_EQ(coches(w), "......");
    EXPECT_TRUE(Etat().ListesModifiees);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    EXPECT_FALSE(w->BtnCreer[0]->valeur());
    EXPECT_EQ(w->BtnCreer[0]->couleurTexte(), QColor(Qt::black));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->S->isVisible());
    EXPECT_EQ(w->Pb->pourcentage(), 100);
    // The last album created is selected and shown.
    EXPECT_EQ(w->LAlbum->selection(), ordre.last());
    EXPECT_EQ(w->Pb->caption(), w->LAlbum->texte(ordre.last()));
    EXPECT_EQ(w->Data[0]->toPlainText(),
              LireDetailFacile(*NumeroFacile(w->LAlbum->cle(ordre.last()))).Data[0]);

    // The albums in list order, each with its links; Hergé found, not doubled.
    QStringList attendus;
    for (int i : ordre) attendus << LireDetailFacile(*NumeroFacile(w->LAlbum->cle(i))).Data[0];
    QStringList titres;
    dao::Database db = base();
    for (dao::Recordset rs = db.openRecordset("SELECT TAlbum FROM LAlbums ORDER BY NAlbum");
         !rs.eof(); rs.moveNext())
        titres << rs.texte(0);
    EXPECT_EQ(titres, attendus);
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs WHERE Nom = 'Hergé'").toInt(), 1);
    EXPECT_EQ(valeur("SELECT count(*) FROM AuteursAlbums WHERE NAuteur = 1").toInt(), 2);
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie").toInt(), 2);
    EXPECT_EQ(valeur("SELECT count(*) FROM SerieAlbums").toInt(), 3);
    EXPECT_EQ(valeur("SELECT count(*) FROM EditeurAlbums").toInt(), 3);
    EXPECT_EQ(valeur("SELECT count(*) FROM Album WHERE NColor IS NOT NULL").toInt(), 0);
}

TEST_F(FacileFenetre, CreateWithNothingTickedStillConfirms) {
    ui::Scenario s;
    Facile* w = ouvrir();
    Etat().ListesModifiees = false;
    w->BtnCreer[0]->click();
    EXPECT_EQ(s.messages(), QStringList{"La création a été effectuée correctement !"});
    EXPECT_TRUE(Etat().ListesModifiees);
    EXPECT_EQ(valeur("SELECT count(*) FROM Album").toInt(), 0);
}

TEST_F(FacileFenetre, AFailedAlbumIsReportedAndStaysTicked) {
    sql("CREATE TRIGGER refus BEFORE INSERT ON LAlbums WHEN NEW.TAlbum = 'Zoo' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ui::Scenario s;
    Facile* w = ouvrir();
    const int zoo = index(w, "Zoo  (N° HS)");
    const int fort = index(w, "Fort Navajo  (N° 1)");
    w->LAlbum->setCoche(zoo, true);
    w->LAlbum->setCoche(fort, true);
    w->BtnCreer[0]->click();
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.trace.back().style, ui::Style::Critique);
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0)));
    EXPECT_TRUE(s.messages()[0].contains("Zoo  (N° HS)"));
    EXPECT_FALSE(s.messages()[0].contains("Fort Navajo"));
    EXPECT_TRUE(w->LAlbum->coche(zoo));
    EXPECT_FALSE(w->LAlbum->coche(fort));
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums").toString(), "Fort Navajo");
    EXPECT_EQ(valeur("SELECT count(*) FROM Album").toInt(), 1);
}

TEST_F(FacileFenetre, MissingCatalogueIsSaidOnceAndLeavesAnEmptyList) {
    QFile::remove(programme.chemin("Kadrobase.kadro"));
    ui::Scenario s;
    Facile* w = ouvrir();
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.trace.back().style, ui::Style::Critique);
    EXPECT_TRUE(s.messages()[0].contains("Kadrobase.kadro"));
    EXPECT_EQ(w->LAlbum->nombre(), 0);
    EXPECT_EQ(w->LAlbum->selection(), 0);
    EXPECT_EQ(w->NbAlbum->caption(), " 0 Album(s) ...");
    EXPECT_EQ(details(w).join(""), "");
    w->LAlbum_Click();  // nothing selected: nothing to show
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_FALSE(f->Chargement->isVisible());
    // Nothing can be ticked; "Créer" confirms as with nothing ticked.
    w->BtnCreer[0]->click();
    EXPECT_EQ(s.messages().size(), 2);
    EXPECT_EQ(s.messages().back(), Texte(11));
}

TEST_F(FacileFenetre, CloseHidesAndTheNextOpeningShowsTheWindowAsItWasLeft) {
    ui::Scenario s;
    Facile* w = ouvrir();
    const int zoo = index(w, "Zoo  (N° HS)");
    w->LAlbum->setCoche(zoo, true);
    cliquer(w, zoo);

    // Opened from the main window (F11): back to it, the flag cleared.
    ui::setTag(f->Btn_Quit, "1");
    w->Quit->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ui::tag(f->Btn_Quit), "");
    EXPECT_EQ(lanceurs, 0);
    EXPECT_FALSE(w->Quit->valeur());

    // The catalogue is not read again: the list stays as it was left.
    QFile::remove(programme.chemin("Kadrobase.kadro"));
    EXPECT_EQ(fenetres::instance("Facile"), w);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->LAlbum->nombre(), 6);
    EXPECT_TRUE(w->LAlbum->coche(zoo));
    EXPECT_EQ(w->LAlbum->selection(), zoo);
    EXPECT_EQ(w->Data[0]->toPlainText(), "Zoo");
    EXPECT_TRUE(s.messages().isEmpty());

    // Opened from the launcher: the launcher comes back.
    w->Quit->click();
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lanceurs, 1);
}

TEST_F(FacileFenetre, MinimiseStoresCodeOneAndTheRestoreBringsTheWindowBack) {
    ui::Scenario s;
    Facile* w = ouvrir();
    w->LAlbum->setCoche(2, true);
    QTest::mouseClick(w->Mini, Qt::LeftButton);
    EXPECT_EQ(Etat().EcranReduit, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fenetres::nomPourCode(Etat().EcranReduit), "Facile");

    bool revenu = false;
    s.surModal("Facile", [&](QWidget* fenetre) {
        revenu = true;
        EXPECT_EQ(fenetre, w);
        EXPECT_TRUE(w->LAlbum->coche(2));
        EXPECT_EQ(w->LAlbum->nombre(), 6);
        fenetre->hide();
    });
    Pop::instance()->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(revenu);
}

TEST_F(FacileFenetre, ActivationAppliesTextsAndColoursAgain) {
    ui::Scenario s;
    Facile* w = ouvrir();
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    param::setForecolor(0x0000FF);  // red
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activation);
    EXPECT_EQ(w->Titre[2]->caption(), Texte(37));
    EXPECT_EQ(w->InfoSupp[1]->caption(), "Colour");
    EXPECT_EQ(w->Label1->caption(), Texte(39));
    EXPECT_EQ(w->T_Libelle[0], Texte(11));
    // The list's heading, its count and its items too.
    EXPECT_EQ(w->LAlbum->titreColonne(0), QStringLiteral("Title"));
    EXPECT_EQ(w->NbAlbum->caption(), LibelleNombreFacile(6, "Album(s) ..."));
    EXPECT_TRUE(textes(w).contains("Le Lotus bleu  (No. 5)")) << textes(w).join(", ").toStdString();
    EXPECT_EQ(w->Label[3]->couleurTexte(), QColor(255, 0, 0));
    EXPECT_EQ(w->Data[5]->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(w->InfoSupp[2]->couleurTexte(), QColor(255, 0, 0));
    // The buttons and the letter groups keep their own colours.
    EXPECT_NE(w->Sel[3]->couleurTexte(), QColor(255, 0, 0));

    // Still in colour: the catalogue's word decides, not the interface's.
    cliquer(w, index(w, "Fort Navajo  (No. 1)"));
    EXPECT_EQ(w->InfoSupp[1]->valeur(), 1);
}

}  // namespace

// In a large font the window grows for the detail's rows, its foot and its
// letter groups with it, as far as the screen lets it; only beyond does the
// detail scroll. Back to a small font, it takes back its own height.
TEST_F(FacileFenetre, TheWindowGrowsForTheRowsOfALargeFont) {
    for (const auto& [taille, gras] :
         {std::pair{14, true}, std::pair{20, true}, std::pair{10, false}}) {
        SCOPED_TRACE(taille);
        ChoisirPolice(QStringLiteral("DejaVu Serif"), taille, gras);
        Facile* w = ouvrir();
        w->ParametreCouleur();  // as each activation does
        const int ecran = w->hauteurEcran();
        const int bas = ui::haut(w->BtnCreer[0]) + ui::hauteur(w->BtnCreer[0]);
        if (taille == 10) {
            EXPECT_EQ(ui::hauteur(w), 7800);
        } else {
            EXPECT_GT(ui::hauteur(w), 7800);
            EXPECT_LE(ui::hauteur(w), ecran);
        }
        // The detail scrolls only when the window could not grow enough.
        EXPECT_EQ(w->Detail->verticalScrollBar()->isVisibleTo(w), ui::hauteur(w) == ecran);
        if (ui::hauteur(w) < ecran) EXPECT_LE(bas, ui::hauteur(w->Detail));
        EXPECT_EQ(ui::haut(w->TBas), ui::haut(w->NbAlbum) + 360);
        EXPECT_LE(ui::haut(w->TBas) + ui::hauteur(w->TBas), ui::hauteur(w->zone()));
        w->hide();
    }
}

namespace {

// Two screens side by side: ctest runs these (test_creation_deux_ecrans)
// with the offscreen platform's own screen and a taller one at its right.
class FacileDeuxEcrans : public FacileFenetre {
  protected:
    void SetUp() override {
        if (QGuiApplication::screens().size() < 2)
            GTEST_SKIP() << "one screen: ctest runs these on two (test_creation_deux_ecrans)";
        FacileFenetre::SetUp();
    }
};

}  // namespace

// Opened on the second screen, taller than the first, the window grows for
// a large font's rows as far as that screen lets it, past the first's height.
TEST_F(FacileDeuxEcrans, LaFenetreGranditAutantQueSonEcranLePermet) {
    QScreen* second = nullptr;
    for (QScreen* e : QGuiApplication::screens())
        if (e != QGuiApplication::primaryScreen()) second = e;
    ASSERT_TRUE(second);
    const QRect r = second->availableGeometry();
    demarrer();
    QWidget dessous;
    dessous.setGeometry(QRect(r.center(), QSize(200, 100)));
    dessous.show();
    dessous.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dessous));
    ChoisirPolice(QStringLiteral("DejaVu Serif"), 20, true);
    Facile* w = ouvrir();
    w->ParametreCouleur();
    EXPECT_GT(ui::hauteur(w),
              ui::twips(QGuiApplication::primaryScreen()->availableGeometry().height()));
    EXPECT_TRUE(r.contains(w->geometry()))
        << ::testing::PrintToString(w->geometry()) << " out of " << ::testing::PrintToString(r);
    w->hide();
}
