// The search dialog over the main window: a search, then a double-click
// that shows the record in the main list.

#include <QComboBox>
#include <QLineEdit>

#include "mainwindow/fenetre.h"
#include "output/recherche.h"
#include "stockage/reglages.h"

namespace {

class RechercheFenetre : public FenetreTest {
  protected:
    void SetUp() override {
        // The window registry is reset before the search window is registered, so
        // fenetres::instance("Recherche") can only return a dialog this test opened.
        fenetres::oublierTout();
        EnregistrerFenetreRecherche();
    }

    // Opens the dialog with the main window's menu button 2 and runs
    // `pendant` while it is shown; the dialog is closed afterwards if
    // `pendant` left it open.
    void ouvrir(const std::function<void(Recherche*)>& pendant) {
        ui::Scenario s;
        bool vu = false;
        // The handler runs while the dialog is shown modally from the click below; the QPointer
        // guards the later check because the dialog may delete itself during `pendant` (a
        // double-click unloads it).
        s.surModal("Recherche", [&](QWidget* w) {
            vu = true;
            QPointer<QWidget> p(w);
            pendant(static_cast<Recherche*>(w));
            if (p && p->isVisible()) p->close();
        });
        QTest::mouseClick(f->Menu[2], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(vu);
        // Once the dialog is gone, menu button 2 no longer holds its pressed value.
        EXPECT_FALSE(f->Menu[2]->valeur());
    }

    static void chercher(Recherche* r, int categorie, const QString& texte, bool partout) {
        auto* tri = ui::controle<QComboBox>(r, "ListeTri");
        // The combo index is the category number used by Rechercher, 0 to 8.
        tri->setCurrentIndex(categorie);
        auto* saisie = ui::controle<QLineEdit>(r, "Saisie");
        saisie->clear();
        // clear() first so the typed text replaces any earlier search instead of adding to it.
        QTest::keyClicks(saisie, texte);
        // On the option's round button.
        auto* option = ui::element<ctl::Option>(r, "OptRec", partout ? 1 : 0);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        // Checks that the click at x = 6 really selected the option before the search is run.
        EXPECT_TRUE(option->valeur());
        // Menu button 2 of the dialog starts the search.
        QTest::mouseClick(ui::element<ctl::Bouton>(r, "Menu", 2), Qt::LeftButton);
    }

    static QStringList resultats(Recherche* r) {
        auto* l = ui::controle<ctl::ListeRapport>(r, "Liste");
        QStringList t;
        // The report list counts its rows from 1.
        for (int i = 1; i <= l->nombre(); ++i) t << l->texte(i);
        return t;
    }

    static void doubleCliquer(Recherche* r, const QString& texte) {
        auto* l = ui::controle<ctl::ListeRapport>(r, "Liste");
        // Looks for the first row whose text is exactly `texte`; the assertion below ends the test
        // when no row has it.
        int i = 1;
        while (i <= l->nombre() && l->texte(i) != texte) ++i;
        ASSERT_LE(i, l->nombre()) << texte.toStdString();
        // The model counts rows from 0, one less than the list's own 1-based numbering.
        const QModelIndex m = l->model()->index(i - 1, 0);
        // Scrolled into view first so that visualRect gives a point inside the viewport.
        l->scrollTo(m);
        const QPoint p = l->visualRect(m).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        // A single click selects the row before the double-click acts on it; processEvents lets
        // the resulting changes on the main window happen before the checks.
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(RechercheFenetre, OpensOnAlbumsWithAnEmptySearch) {
    remplir();
    demarrer();
    ouvrir([&](Recherche* r) {
        auto* tri = ui::controle<QComboBox>(r, "ListeTri");
        ASSERT_EQ(tri->count(), 9);
        EXPECT_EQ(tri->currentIndex(), 0);
        // Interface text numbers of the nine category names, each shown with a space on both
        // sides.
        const int textes[9] = {39, 50, 52, 209, 56, 58, 60, 62, 64};
        for (int k = 0; k < 9; ++k) EXPECT_EQ(tri->itemText(k), " " + Texte(textes[k]) + " ");
        EXPECT_EQ(ui::controle<QLineEdit>(r, "Saisie")->text(), "");
        EXPECT_TRUE(ui::element<ctl::Option>(r, "OptRec", 0)->valeur());
        EXPECT_EQ(ui::element<ctl::Option>(r, "OptRec", 0)->caption(), Texte(225) + " ");
        EXPECT_EQ(ui::element<ctl::Bouton>(r, "Menu", 2)->caption(), Texte(224));
        auto* l = ui::controle<ctl::ListeRapport>(r, "Liste");
        EXPECT_EQ(l->nombre(), 0);
        ASSERT_EQ(l->nombreColonnes(), 1);
        EXPECT_EQ(l->titreColonne(0), "Titre");
        // The single column takes the list width less 300.
        EXPECT_EQ(l->largeurColonne(0), ui::largeur(l) - 300);
        EXPECT_EQ(r->Titre[2]->caption(), Texte(227));
        EXPECT_EQ(r->Titre[3]->caption(), Texte(227));
        EXPECT_EQ(ui::element<ctl::Cadre>(r, "Frames", 10)->caption(), Texte(221));

        // A search lists the names with the view's icon; another category
        // empties the results.
        chercher(r, 1, "lu", false);
        EXPECT_EQ(resultats(r), QStringList{"Lucky Luke"});
        EXPECT_EQ(l->icone(1), 2);
        EXPECT_EQ(l->images(), f->Img);
        // Choosing another category empties the results without a new search.
        tri->setCurrentIndex(2);
        EXPECT_EQ(l->nombre(), 0);
        // No name starts with "e"; searched anywhere, both series hold an "e".
        chercher(r, 1, "e", false);
        EXPECT_EQ(resultats(r), QStringList{});
        chercher(r, 1, "e", true);
        EXPECT_EQ(resultats(r), (QStringList{"Blueberry", "Lucky Luke"}));

        // Minimised, it waits in the taskbar window under code 9.
        QTest::mouseClick(r->Mini, Qt::LeftButton);
        // The dialog is hidden, not destroyed: the registry still returns it.
        EXPECT_EQ(Etat().EcranReduit, 9);
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(fenetres::instance("Recherche"), r);
    });
}

TEST_F(RechercheFenetre, DoubleClickShowsTheRecordInTheMainList) {
    remplir();
    struct Cas {
        int categorie;
        const char* texte;
        bool partout;
        const char* choisi;
        int vue;
        qint64 cle;
    };
    // `vue` is the main list view expected after the double-click, equal to the category here, and
    // `cle` the record key it must select.
    const Cas cas[] = {
        {0, "le", true, "Le Lotus bleu", 0, 7},  // the view shown: no reload
        {1, "lu", false, "Lucky Luke", 1, 4},       {2, "her", false, "Hergé", 2, 5},
        {3, "her", false, "Hergé", 3, 5},           {6, "12", false, "12", 6, 1},
        {8, "class", true, "Les Classiques", 8, 1},
    };
    demarrer();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.choisi);
        // Each case starts from view 0 with the Tris setting 0, so only the double-click can
        // change them.
        AfficherListeTri(0);
        param::setTris(0);
        // Marks the main list: a reload would lose it.
        f->Liste->setTexte(1, "marque");
        ouvrir([&](Recherche* r) {
            chercher(r, c.categorie, QString::fromUtf8(c.texte), c.partout);
            doubleCliquer(r, QString::fromUtf8(c.choisi));
        });
        // The main list's tag holds the number of the view it shows.
        EXPECT_EQ(ui::tag(f->Liste), QString::number(c.vue));
        EXPECT_EQ(f->Liste->cleSelection(), CleElement(c.cle));
        EXPECT_EQ(Etat().NumEnCours, c.cle);
        EXPECT_TRUE(Etat().FicheListeHaute);
        EXPECT_EQ(param::Tris(), c.vue);
        // The mark survives only for view 0, the view already shown, because no reload happens
        // then.
        EXPECT_EQ(f->Liste->texte(1) == "marque", c.vue == 0);
    }
}

TEST_F(RechercheFenetre, TheDialogUnloadsAndTheSettingIsWrittenEvenWhenUnchanged) {
    remplir();
    demarrer();
    // The setting must not exist yet, so its presence afterwards proves that the double-click
    // wrote it.
    ASSERT_FALSE(reglages::existe(TitreProduit, "Settings", "Tris"));
    QPointer<QWidget> premiere;
    ouvrir([&](Recherche* r) {
        premiere = r;
        chercher(r, 0, "tintin", false);
        doubleCliquer(r, "Tintin au Tibet");
    });
    QApplication::processEvents();
    // After the double-click and a pass of the event loop, the dialog has been deleted.
    EXPECT_TRUE(premiere.isNull());
    // "0" is written even though view 0 was already the setting.
    EXPECT_EQ(param::lire("Settings", "Tris", "absent"), "0");
    EXPECT_EQ(Etat().NumEnCours, 8);
    // The next opening starts afresh.
    ouvrir([&](Recherche* r) {
        // A fresh dialog: empty results and the albums category.
        EXPECT_EQ(ui::controle<ctl::ListeRapport>(r, "Liste")->nombre(), 0);
        EXPECT_EQ(ui::controle<QComboBox>(r, "ListeTri")->currentIndex(), 0);
    });
}

TEST_F(RechercheFenetre, ARecordNewerThanTheMainListIsStillShown) {
    remplir();
    demarrer();
    // The album is added after the main list was loaded, so the list does not hold it yet.
    sql("INSERT INTO Album (Num) VALUES (20)");
    sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (20, 'Nouveau venu')");
    // Index 0 on this 1-based list means the key is not in it.
    ASSERT_EQ(f->Liste->indexDeCle(CleElement(20)), 0);
    ouvrir([&](Recherche* r) {
        chercher(r, 0, "nouveau", true);
        doubleCliquer(r, "Nouveau venu");
    });
    // The double-click still selects the new record in the main list.
    EXPECT_EQ(f->Liste->cleSelection(), CleElement(20));
    EXPECT_EQ(Etat().NumEnCours, 20);
}

TEST_F(RechercheFenetre, ADoubleClickWithoutResultDoesNothing) {
    remplir();
    demarrer();
    const qint32 avant = Etat().NumEnCours;
    ouvrir([&](Recherche* r) {
        // With no result in the list, the double-click handler leaves the dialog open, the current
        // record unchanged, and no Tris setting written.
        r->Liste_DblClick();
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(Etat().NumEnCours, avant);
    });
    EXPECT_FALSE(reglages::existe(TitreProduit, "Settings", "Tris"));
}
