// The font and colour dialog: the sample shows the stored choice, the lists
// highlight one row each, and "Appliquer" stores the sample and lays the
// main window out again.

#include <QFontDatabase>

#include "core/parametres.h"
#include "launcher/polices.h"
#include "mainwindow/fenetre.h"
#include "platform/couleur.h"

namespace {

class PolicesTest : public FenetreTest {
  protected:
    Polices* p = nullptr;

    void ouvrir() {
        EnregistrerFenetresApparence();
        p = qobject_cast<Polices*>(fenetres::instance("Polices"));
        ASSERT_NE(p, nullptr);
        p->show();
        QApplication::processEvents();
    }
    void TearDown() override { fenetres::oublierTout(); }

    static QList<int> surlignes(const ctl::ListeRapport* l) {
        QList<int> r;
        for (int i = 1; i <= l->nombre(); ++i)
            if (l->grasElement(i) && l->couleurElement(i) == Etat().CouleurSelection) r << i;
        return r;
    }
    static void cliquerListe(ctl::ListeRapport* l, int index) {
        const QModelIndex i = l->model()->index(index - 1, 0);
        l->scrollTo(i);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(i).center());
    }
    static QString lu(const char* cle) { return param::lire("Color", cle, "<absent>"); }
};

}  // namespace

TEST_F(PolicesTest, LaTailleStockeeSurligneLaLigneDeSaPartieEntiere) {
    const struct {
        const char* stockee;  // nullptr: absent
        QList<int> ligne;
        double echantillon;
    } cas[] = {{nullptr, {3}, 10}, {"13", {}, 13}, {"10.5", {3}, 10.5}, {"20", {9}, 20}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.stockee ? c.stockee : "absent");
        if (c.stockee) param::ecrire("Color", "FontSize", c.stockee);
        ouvrir();
        EXPECT_EQ(surlignes(p->Taille), c.ligne);
        EXPECT_EQ(ui::tag(p->Taille), c.ligne.isEmpty() ? "" : QString::number(c.ligne[0]));
        EXPECT_DOUBLE_EQ(p->TExemple->font().pointSizeF(), c.echantillon);
        EXPECT_EQ(p->Taille->nombre(), 9);
        // The row is the current one: the first arrow goes on from it (to
        // the first row without one).
        EXPECT_EQ(p->Taille->selection(), c.ligne.value(0));
        EXPECT_EQ(p->Taille->currentIndex().row() + 1, c.ligne.value(0));
        QTest::keyClick(p->Taille, Qt::Key_Down);
        EXPECT_EQ(p->Taille->selection(), std::min(c.ligne.value(0) + 1, 9));
        EXPECT_EQ(surlignes(p->Taille), QList<int>{std::min(c.ligne.value(0) + 1, 9)});
        // The first click on another row highlights it and sizes the sample;
        // a second click on it changes nothing.
        cliquerListe(p->Taille, 5);
        EXPECT_EQ(surlignes(p->Taille), QList<int>{5});
        EXPECT_EQ(ui::tag(p->Taille), "5");
        EXPECT_DOUBLE_EQ(p->TExemple->font().pointSizeF(), 12);
        cliquerListe(p->Taille, 5);
        EXPECT_EQ(surlignes(p->Taille), QList<int>{5});
        fenetres::oublierTout();
    }
}

// The font system names a family once per maker ("C059 [urw]", "C059
// [UKWN]"): the list shows each family once, by its name alone.
TEST(Polices, ChaqueFamilleNApparaitQuUneFois) {
    EXPECT_EQ(polices::Familles({"C059 [UKWN]", "C059 [urw]", "DejaVu Sans", "dejavu sans",
                                 "Nimbus Mono PS [urw]", "Nimbus Mono PS [UKWN]", "[Crochets]",
                                 "Monospace", ""}),
              (QStringList{"C059", "DejaVu Sans", "Nimbus Mono PS", "[Crochets]", "Monospace"}));
    const QStringList reelles = polices::Familles(QFontDatabase::families());
    EXPECT_FALSE(reelles.isEmpty());
    for (const QString& f : reelles) {
        EXPECT_FALSE(f.endsWith(']')) << f.toStdString();
        EXPECT_EQ(reelles.count(f), 1) << f.toStdString();
    }
}

TEST_F(PolicesTest, LaPoliceDeLaListePrincipaleEstSurligneeSiElleExiste) {
    const QStringList familles = polices::Familles(QFontDatabase::families());
    ASSERT_GE(familles.size(), 2);
    param::setFontName("Nom Stocke");
    Frmmain::instance()->Liste->setFont(QFont(familles[1].toLower()));
    ouvrir();
    EXPECT_EQ(p->Police->nombre(), familles.size());
    EXPECT_EQ(surlignes(p->Police), QList<int>{2});
    EXPECT_EQ(ui::tag(p->Police), "2");
    // The stored name wins for the sample.
    EXPECT_EQ(p->TExemple->font().family(), "Nom Stocke");
    cliquerListe(p->Police, 1);
    EXPECT_EQ(surlignes(p->Police), QList<int>{1});
    EXPECT_EQ(p->TExemple->font().family(), familles[0]);
    fenetres::oublierTout();

    Frmmain::instance()->Liste->setFont(QFont("Police Introuvable"));
    ouvrir();
    EXPECT_TRUE(surlignes(p->Police).isEmpty());
    EXPECT_EQ(ui::tag(p->Police), "");
}

TEST_F(PolicesTest, LeStyleEtLaCouleurChangentLEchantillonSeulement) {
    param::ecrire("Color", "FontBold", "True");  // only "Vrai" counts
    param::ecrire("Color", "FontItalic", "Vrai");
    param::setForecolor(0xFFFF);
    ouvrir();
    EXPECT_EQ(p->Options[0]->valeur(), 0);
    EXPECT_EQ(p->Options[1]->valeur(), 1);
    EXPECT_FALSE(p->TExemple->font().bold());
    EXPECT_TRUE(p->TExemple->font().italic());
    EXPECT_EQ(p->TExemple->couleurTexte(), couleur::depuisRgb(0xFFFF));
    EXPECT_EQ(p->TExemple->font().family(), "Verdana");

    QTest::mouseClick(p->Options[0], Qt::LeftButton, {}, QPoint(6, p->Options[0]->height() / 2));
    EXPECT_TRUE(p->TExemple->font().bold());
    {
        ui::Scenario s;
        s.choisirCouleur(QColor(255, 0, 0));
        QTest::mouseClick(p->Couleur, Qt::LeftButton);
        EXPECT_EQ(p->TExemple->couleurTexte(), QColor(255, 0, 0));
        EXPECT_FALSE(p->Couleur->valeur());
        s.choisirCouleur(std::nullopt);  // cancelled: the sample keeps its colour
        QTest::mouseClick(p->Couleur, Qt::LeftButton);
        EXPECT_EQ(p->TExemple->couleurTexte(), QColor(255, 0, 0));
        // The colour dialog bears text 208 as its title.
        ASSERT_EQ(s.trace.size(), 2u);
        for (const ui::Trace& t : s.trace) {
            EXPECT_EQ(t.genre, "couleur");
            EXPECT_EQ(t.titre, Texte(208));
        }
    }
    // Nothing is stored before "Appliquer".
    EXPECT_EQ(lu("FontBold"), "True");
    EXPECT_EQ(lu("Forecolor"), "65535");
    p->fermer();
    EXPECT_EQ(lu("FontBold"), "True");
    EXPECT_EQ(lu("FontSize"), "<absent>");
}

TEST_F(PolicesTest, AppliquerEnregistreLEchantillonEtRedisposeLaFenetrePrincipale) {
    demarrer();
    ouvrir();
    cliquerListe(p->Taille, 6);  // 14
    QTest::mouseClick(p->Options[0], Qt::LeftButton, {}, QPoint(6, p->Options[0]->height() / 2));
    {
        ui::Scenario s;
        s.choisirCouleur(QColor(255, 0, 0));
        QTest::mouseClick(p->Couleur, Qt::LeftButton);
    }
    QTest::mouseClick(p->Valider, Qt::LeftButton);
    EXPECT_FALSE(p->Valider->valeur());
    EXPECT_EQ(lu("Forecolor"), "255");
    EXPECT_EQ(lu("FontBold"), "Vrai");
    EXPECT_EQ(lu("FontItalic"), "Faux");
    EXPECT_EQ(lu("FontSize"), "14");
    EXPECT_EQ(lu("FontName"), "Verdana");
    // A red text gives a blue highlight.
    EXPECT_EQ(Etat().CouleurSelection, couleur::depuisRgb(0xFF0000));

    // The main window follows at once.
    EXPECT_TRUE(f->Liste->font().bold());
    EXPECT_EQ(f->Liste->font().pointSize(), 14);
    EXPECT_EQ(f->Liste->couleurTexte(), couleur::depuisRgb(255));
    const int h = ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste);
    for (ctl::Defilement* s : f->SSScroll)
        EXPECT_EQ(ui::hauteur(s), std::max(0, h - ui::haut(s))) << s->objectName().toStdString();
    // Publisher, ex-libris and press pages wait for their own layout.
    for (int k = 6; k < 9; ++k) EXPECT_EQ(f->SSScroll[static_cast<size_t>(k)]->etendueHauteur(), 0);
    // The dialog stays open; any other colour gives a red highlight.
    EXPECT_TRUE(p->isVisible());
    {
        ui::Scenario s;
        s.choisirCouleur(QColor(0, 0, 255));
        QTest::mouseClick(p->Couleur, Qt::LeftButton);
    }
    QTest::mouseClick(p->Valider, Qt::LeftButton);
    EXPECT_EQ(lu("Forecolor"), "16711680");
    EXPECT_EQ(Etat().CouleurSelection, couleur::depuisRgb(255));
}
