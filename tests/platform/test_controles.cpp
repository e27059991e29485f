// The control pack: twips geometry, tags, control arrays, latched buttons,
// report lists and the proportional resizer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

#include "platform/barredetitre.h"
#include "platform/clavier.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listeimages.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/legendes.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/rangees.h"
#include "platform/redimensionneur.h"
#include "platform/taillefixe.h"
#include "platform/twips.h"
#include "support/legendes.h"
#include "support/programme.h"

TEST(Twips, UneGeometriePoseeSeRelitTelleQuelle) {
    QWidget w;
    // 970 twips is 64.67 pixels: the widget stands at 65 px, the getter
    // still gives 970.
    const int cas[][4] = {{0, 0, 970, 990}, {7, 22, 4130, 10240}, {-1000, -1000, 1, 14}};
    for (const auto& c : cas) {
        auto* b = new ctl::Bouton(&w);
        ui::placer(b, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(ui::gauche(b), c[0]);
        EXPECT_EQ(ui::haut(b), c[1]);
        EXPECT_EQ(ui::largeur(b), c[2]);
        EXPECT_EQ(ui::hauteur(b), c[3]);
        EXPECT_EQ(b->width(), ui::px(c[2]));
    }
}

TEST(Twips, ChangerUnCoteGardeLesAutresEtSuitUnDeplacementExterieur) {
    QWidget w;
    auto* b = new ctl::Bouton(&w);
    ui::placer(b, 100, 200, 970, 990);
    ui::setLargeur(b, 1155);
    EXPECT_EQ(ui::geometrieTwips(b), QRect(100, 200, 1155, 990));
    ui::setGauche(b, 31);
    EXPECT_EQ(ui::gauche(b), 31);
    EXPECT_EQ(ui::largeur(b), 1155);
    // Moved in pixels by someone else: the getter follows the pixels.
    b->move(10, b->y());
    EXPECT_EQ(ui::gauche(b), 150);
    EXPECT_EQ(ui::largeur(b), 1155);
}

// A window of one size takes the size the program gives it, and keeps it
// fixed: the window manager is told it has that one size; a full screen or
// a maximise it makes all the same is taken back.
TEST(Twips, UneFenetreDeTailleFixeLeResteALaTailleDonnee) {
    QWidget w(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    new QWidget(&w);  // a control of it
    ui::placer(&w, 0, 0, 3000, 1500);
    ui::tailleFixe(&w);
    ui::setHauteur(&w, 2250);
    EXPECT_EQ(w.size(), QSize(200, 150));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.maximumSize(), QSize(200, 150));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const Qt::WindowState agrandie : {Qt::WindowFullScreen, Qt::WindowMaximized}) {
        SCOPED_TRACE(agrandie);
        w.setWindowState(agrandie);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowState() == Qt::WindowNoState; }));
        EXPECT_EQ(w.size(), QSize(200, 150));
    }
}

// Where the window system has no move of its own (here), a window follows
// the pointer dragged on its title band, and only there.
TEST(BarreDeTitre, LaFenetreSuitLePointeurTireParSaBande) {
    QWidget w(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    ui::placer(&w, 1500, 1500, 6000, 4500);
    auto* fond = ui::creer<ctl::Image>(&w, "SSSplash1", 0, 0, 6000, 4500);
    auto* titre = ui::creer<ctl::Etiquette>(&w, "Titre(0)", 150, 60, 3000, 360);
    ui::barreDeTitre(&w, {fond, titre}, 480);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        QWidget* prise;
        QPoint depart;  // in the window
        QPoint ecart;
    } cas[] = {{titre, {20, 10}, {30, 25}}, {fond, {300, 20}, {-40, 15}}, {fond, {300, 40}, {}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.depart.y());
        const QPoint avant = w.pos();
        const QPoint dans = c.prise->mapFrom(&w, c.depart);
        const QPoint cible = c.prise->mapToGlobal(dans) + c.ecart;
        QTest::mousePress(c.prise, Qt::LeftButton, {}, dans);
        QTest::mouseMove(c.prise, c.prise->mapFromGlobal(cible));
        QTest::mouseRelease(c.prise, Qt::LeftButton, {}, c.prise->mapFromGlobal(cible));
        EXPECT_EQ(w.pos(), avant + c.ecart);
    }
}

TEST(Tag, ChaqueControlePorteSonTexte) {
    QWidget w;
    auto* e = new ctl::Etiquette(&w);
    EXPECT_EQ(ui::tag(e), "");
    ui::setTag(e, "7");
    EXPECT_EQ(ui::tag(e), "7");
}

TEST(Tableaux, ChargerUnElementCopieLePremierEtLeDechargerLeRetire) {
    QWidget w;
    auto* page = new QWidget(&w);
    auto* m0 = new ctl::Bouton(page);
    m0->setObjectName(ui::nomElement("Mois", 0));
    m0->setCaption("janvier");
    m0->setPlat(true);
    ui::setTag(m0, "1999");
    m0->setFocusPolicy(Qt::TabFocus);  // reached by Tab, as its array
    ui::placer(m0, 2400, 330, 3500, 285);
    m0->show();

    EXPECT_EQ(ui::element(&w, "Mois", 0), m0);
    EXPECT_EQ(ui::nombreElements(&w, "Mois"), 1);
    auto* m1 = qobject_cast<ctl::Bouton*>(ui::chargerElement(&w, "Mois", 1));
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->objectName(), "Mois(1)");
    EXPECT_EQ(m1->parentWidget(), page);
    EXPECT_EQ(m1->caption(), "janvier");
    EXPECT_TRUE(m1->plat());
    EXPECT_EQ(ui::tag(m1), "1999");
    EXPECT_EQ(m1->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(ui::geometrieTwips(m1), QRect(2400, 330, 3500, 285));
    EXPECT_TRUE(m1->isHidden());
    EXPECT_EQ(ui::chargerElement(&w, "Mois", 1), m1);  // already there
    ui::chargerElement(&w, "Mois", 3);
    EXPECT_EQ(ui::indicesElements(&w, "Mois"), (QList<int>{0, 1, 3}));
    EXPECT_EQ(ui::element<ctl::Bouton>(&w, "Mois", 3)->caption(), "janvier");

    EXPECT_FALSE(ui::dechargerElement(&w, "Mois", 0));  // design-time element
    EXPECT_TRUE(ui::dechargerElement(&w, "Mois", 1));
    EXPECT_EQ(ui::element(&w, "Mois", 1), nullptr);
    EXPECT_EQ(ui::nombreElements(&w, "Mois"), 2);
    EXPECT_EQ(ui::chargerElement(&w, "Absent", 1), nullptr);
}

TEST(Bouton, UnClicVerrouilleEtLeGestionnaireLeRelache) {
    QWidget w;
    auto* b = new ctl::Bouton(&w);
    b->resize(80, 30);
    std::vector<bool> vus;
    int actions = 0;
    QObject::connect(b, &ctl::Bouton::clic, [&](bool v) {
        vus.push_back(v);
        if (!v) return;  // acts only while down
        ++actions;
        b->setValeur(false);
    });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(vus, (std::vector<bool>{true, false}));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(b->valeur());
    // Pressing by code raises the same event.
    b->setValeur(true);
    EXPECT_EQ(actions, 2);
}

TEST(Bouton, LesBoutonsDUnGroupeSExcluentEtLeBoutonEnfonceResteEnfonce) {
    QWidget w;
    ctl::Bouton* b[3];
    for (auto*& x : b) {
        x = new ctl::Bouton(&w);
        x->setGroupe(1);
        x->resize(60, 60);
    }
    b[0]->setValeur(true);
    QTest::mouseClick(b[2], Qt::LeftButton);
    EXPECT_FALSE(b[0]->valeur());
    EXPECT_TRUE(b[2]->valeur());
    QSignalSpy spy(b[2], &ctl::Bouton::clic);
    QTest::mouseClick(b[2], Qt::LeftButton);
    EXPECT_TRUE(b[2]->valeur());
    EXPECT_EQ(spy.count(), 0);
}

TEST(Bouton, UnBoutonDeCommandeSignaleChaqueClicSansVerrouiller) {
    QWidget w;
    auto* g = new ctl::Bouton(&w);
    g->setCommande(true);
    g->resize(60, 20);
    QSignalSpy spy(g, &ctl::Bouton::clic);
    QTest::mouseClick(g, Qt::LeftButton);
    QTest::mouseClick(g, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(g->valeur());
}

TEST(Bouton, LeSurvolColoreLeTexteEnBleuPuisEnNoir) {
    QWidget w;
    auto* b = new ctl::Bouton(&w);
    b->setSurvolColore(true);
    QSignalSpy entree(b, &ctl::Bouton::entree), sortie(b, &ctl::Bouton::sortie);
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(b, &e);
    EXPECT_EQ(b->couleurTexte(), QColor(Qt::blue));
    QEvent l(QEvent::Leave);
    QApplication::sendEvent(b, &l);
    EXPECT_EQ(b->couleurTexte(), QColor(Qt::black));
    EXPECT_EQ(entree.count(), 1);
    EXPECT_EQ(sortie.count(), 1);
}

TEST(Panneau, LeRemplissageResteEntre0Et100) {
    ctl::Panneau p;
    EXPECT_EQ(p.pourcentage(), -1);
    p.setPourcentage(250);
    EXPECT_EQ(p.pourcentage(), 100);
    p.setPourcentage(-5);
    EXPECT_EQ(p.pourcentage(), -1);
}

class ListeTest : public ::testing::Test {
  protected:
    QWidget fenetre;
    ctl::ListeRapport* l = new ctl::ListeRapport(&fenetre);
    void SetUp() override {
        l->ajouterColonne("Titre", 3000);
        fenetre.resize(300, 300);
        l->resize(250, 250);
        fenetre.show();
        l->ajouter("N  1", "Astérix");
        l->ajouter("N  12", "Blueberry");
        l->ajouter("N  3", "Corto");
    }
};

TEST_F(ListeTest, LesClesSontUniquesEtLesIndicesCommencentA1) {
    EXPECT_EQ(l->nombre(), 3);
    EXPECT_EQ(l->ajouter("N  12", "Doublon"), 0);
    EXPECT_EQ(l->nombre(), 3);
    EXPECT_EQ(l->indexDeCle("N  12"), 2);
    EXPECT_EQ(l->indexDeCle("N 12"), 0);
    EXPECT_EQ(l->texte(2), "Blueberry");
    EXPECT_EQ(l->titreColonne(0), "Titre");
    EXPECT_EQ(l->largeurColonne(0), 3000);
    EXPECT_TRUE(l->retirer(1));
    EXPECT_EQ(l->indexDeCle("N  3"), 2);
    EXPECT_EQ(l->cle(1), "N  12");
    l->ajouterTout({{"N  3", {"Doublon"}}, {"N  40", {"Dampierre"}}});
    EXPECT_EQ(l->nombre(), 3);
    EXPECT_EQ(l->texte(3), "Dampierre");
}

// Letters typed find the entry as names are compared: in canonical
// composition, letter case folded, accents counting.
TEST(ListeRapport, LaRechercheAuClavierCompareLesTextesCommeLesNoms) {
    const QString decompose = QString::fromUtf8("Aste\u0301rix le Gaulois");
    const QString ecole = QString::fromUtf8("E\u0301cole");
    const QStringList elements{"Asterix", decompose, "Blueberry", ecole, "Eden", "Zoo"};
    const std::pair<QString, QString> cas[] = {
        {QString::fromUtf8("asté"), decompose},
        {QString::fromUtf8("ASTÉ"), decompose},
        {QString::fromUtf8("aste\u0301"), decompose},  // the accent typed as a mark
        {"ast", "Asterix"},
        {QString::fromUtf8("É"), ecole},
        {"e", "Eden"},
        {"aa", decompose},  // the same letter again: the next entry with it
        {"bz", "Blueberry"},
        {"x", ""},
    };
    for (const auto& [tape, attendu] : cas) {
        SCOPED_TRACE(tape.toStdString());
        ctl::ListeRapport l;  // a search of its own
        l.ajouterColonne("Titre", 3000);
        for (const QString& e : elements) l.ajouter("N " + e, e);
        for (const QChar c : tape) {
            QKeyEvent touche(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&l, &touche);
        }
        EXPECT_EQ(l.texteSelection(), attendu);
    }
}

TEST_F(ListeTest, LaSelectionSuitLeCodeEtLaSouris) {
    EXPECT_EQ(l->selection(), 0);
    l->selectionner(3);
    EXPECT_EQ(l->selection(), 3);
    EXPECT_EQ(l->cleSelection(), "N  3");
    QSignalSpy clic(l, &ctl::ListeRapport::clic);
    const QRect r = l->visualRect(l->model()->index(1, 0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(l->selection(), 2);
    EXPECT_EQ(clic.count(), 1);
    l->selectionner(0);
    EXPECT_EQ(l->selection(), 0);
}

TEST_F(ListeTest, LeRenommageEnPlacePasseParLaFinDEdition) {
    struct Cas {
        QString tape;
        QString remplace;  // "" keeps the typed text
        bool annuler;
        QString attendu;
    };
    const Cas cas[] = {{"Blueberry 2", "", false, "Blueberry 2"},
                       {"   ", "Blueberry", false, "Blueberry"},
                       {"Autre", "", true, "Blueberry"}};
    for (const Cas& c : cas) {
        l->setTexte(2, "Blueberry");
        l->selectionner(2);
        const auto conn = QObject::connect(l, &ctl::ListeRapport::finEdition,
                                           [&](int index, QString* t, bool* annuler) {
                                               EXPECT_EQ(index, 2);
                                               EXPECT_EQ(*t, c.tape);
                                               if (!c.remplace.isEmpty()) *t = c.remplace;
                                               *annuler = c.annuler;
                                           });
        ASSERT_TRUE(l->commencerEdition());
        QLineEdit* e = l->editeurEnCours();
        ASSERT_NE(e, nullptr);
        e->setText(c.tape);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();  // the editor commits once the key is handled
        QObject::disconnect(conn);
        EXPECT_EQ(l->texte(2), c.attendu) << c.tape.toStdString();
    }
}

TEST_F(ListeTest, UnElementMarqueGardeSaCouleurEtLesAutresPrennentCelleDeLaListe) {
    l->setCouleurTexte(QColor(0, 128, 0));
    l->setCouleurElement(2, Qt::red);
    l->setGrasElement(2, true);
    EXPECT_EQ(l->couleurElement(1), QColor(0, 128, 0));
    EXPECT_EQ(l->couleurElement(2), QColor(Qt::red));
    EXPECT_TRUE(l->grasElement(2));
    EXPECT_TRUE(l->model()->data(l->model()->index(1, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(l->grasElement(1));
    l->setCasesACocher(true);
    l->setCoche(3, true);
    EXPECT_TRUE(l->coche(3));
    EXPECT_EQ(l->model()->data(l->model()->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(ListeTest, LesIconesViennentDeLaListeDImages) {
    ctl::ListeImages img;
    QPixmap p(16, 16);
    p.fill(Qt::red);
    img.ajouter(QPixmap(16, 16));
    EXPECT_EQ(img.ajouter(p), 2);
    l->setImages(&img);
    l->ajouter("N  5", "Yoko", 2);
    EXPECT_EQ(l->icone(4), 2);
    const QVariant v = l->model()->data(l->model()->index(3, 0), Qt::DecorationRole);
    EXPECT_EQ(v.value<QPixmap>().toImage().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_TRUE(img.image(3).isNull());
}

TEST(Redimensionneur, ItMetLesControlesSuivisALEchelleDuConteneur) {
    QWidget w;
    ui::placer(&w, 0, 0, 11415, 8415);
    auto* b = new ctl::Bouton(&w);
    ui::placer(b, 360, 720, 3900, 300);
    ctl::Redimensionneur r(&w, QSize(11415, 8415));
    r.suivre(b);
    QSignalSpy spy(&r, &ctl::Redimensionneur::evenement);
    ui::placer(&w, 0, 0, 22830, 16830);
    QResizeEvent e(w.size(), QSize());
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ui::geometrieTwips(b), QRect(720, 1440, 7800, 600));
}

// In a window made ready for the keyboard, Tab goes through the controls in
// their visual order, a panel's controls together, and the control that has
// the keyboard shows it; Space presses a button or ticks a box.
TEST(Clavier, TabSuitLOrdreVisuelEtLeControleQuiALeClavierSeVoit) {
    QWidget fenetre;
    ui::placer(&fenetre, 0, 0, 9000, 6000);
    const auto creer = [&](auto* c, QWidget* parent, const char* nom, int x, int y) {
        c->setParent(parent);
        c->setObjectName(nom);
        ui::placer(c, x, y, 1500, 400);
        return c;
    };
    // Created in an order unlike the visual one: a row of two, a panel of
    // two one above the other, then a list and a box side by side.
    auto* liste = creer(new ctl::ListeRapport, &fenetre, "liste", 300, 4000);
    auto* droite = creer(new ctl::Bouton, &fenetre, "droite", 5000, 300);
    auto* panneau = creer(new ctl::Panneau, &fenetre, "panneau", 300, 1200);
    ui::placer(panneau, 300, 1200, 4000, 2000);
    auto* bas = creer(new ctl::CaseACocher, panneau, "bas", 100, 1000);
    auto* haut = creer(new ctl::Option, panneau, "haut", 100, 100);
    auto* gauche = creer(new QLineEdit, &fenetre, "gauche", 300, 300);
    auto* cote = creer(new ctl::CaseACocher, &fenetre, "cote", 5000, 4000);
    auto* horsTab = creer(new ctl::Bouton, &fenetre, "horsTab", 7000, 0);
    liste->ajouterColonne("T", 1500);
    liste->ajouter("a", "a");
    ui::ordonnerClavier(&fenetre, {horsTab});
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));

    gauche->setFocus();
    QStringList ordre{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordre << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordre, QStringList({"gauche", "droite", "haut", "bas", "liste", "cote", "gauche"}));
    EXPECT_EQ(horsTab->focusPolicy(), Qt::NoFocus);

    for (QWidget* c : std::initializer_list<QWidget*>{droite, bas, haut, liste, cote}) {
        SCOPED_TRACE(c->objectName().toStdString());
        gauche->setFocus();
        const QImage sans = c->grab().toImage();
        c->setFocus();
        ASSERT_TRUE(c->hasFocus());
        EXPECT_NE(c->grab().toImage(), sans);
    }

    // A text box of several lines shows no mark of its own: a frame over it.
    auto* texte = creer(new QPlainTextEdit, &fenetre, "texte", 7000, 4000);
    texte->show();
    QWidget* marque = fenetre.findChild<QWidget*>("marqueFocus");
    ASSERT_NE(marque, nullptr);
    texte->setFocus();
    EXPECT_TRUE(marque->isVisible());
    EXPECT_EQ(marque->geometry(), texte->geometry());
    gauche->setFocus();
    EXPECT_FALSE(marque->isVisible());
    // A button on a scrolled panel shows its own mark, no frame over the
    // panel.
    auto* zone = creer(new ctl::Defilement, &fenetre, "zone", 7000, 300);
    auto* surZone = creer(new ctl::Bouton, zone->contenu(), "surZone", 0, 0);
    surZone->setFocusPolicy(Qt::TabFocus);
    zone->show();
    surZone->setFocus();
    ASSERT_TRUE(surZone->hasFocus());
    EXPECT_FALSE(marque->isVisible());

    QSignalSpy clics(droite, &ctl::Bouton::clic);
    droite->setFocus();
    QTest::keyClick(droite, Qt::Key_Space);
    EXPECT_EQ(clics.count(), 1);
    bas->setFocus();
    QTest::keyClick(bas, Qt::Key_Space);
    EXPECT_EQ(bas->valeur(), 1);
}

// One step of the keyboard, Tab (or Shift+Tab) through the focus chain or
// the kit's visual step: the control that has the keyboard then.
static QWidget* tabuler(QWidget* fenetre, bool visuel, bool suivant) {
    if (visuel)
        ui::focusSuivantVisuel(fenetre, suivant);
    else
        QTest::keyClick(QApplication::focusWidget(), suivant ? Qt::Key_Tab : Qt::Key_Backtab);
    return QApplication::focusWidget();
}

// Only what shows takes the keyboard: Tab, whether the window's focus chain
// or the visual order worked out at each key moves it, passes over a box
// past the window's edge, a button past its panel's edge and one past the
// edge of a scrolled page, and scrolls the page to the control it reaches
// there; Shift+Tab goes back the same way.
TEST(Clavier, TabPasseCeQuiNeSeVoitPasEtMontreCeQuIlAtteint) {
    const auto creer = [](QWidget* c, QWidget* parent, const char* nom, int x, int y) {
        c->setParent(parent);
        c->setObjectName(nom);
        ui::placer(c, x, y, 1500, 400);
        c->show();
        return c;
    };
    for (const bool visuel : {false, true}) {
        SCOPED_TRACE(visuel ? "focusSuivantVisuel" : "the focus chain");
        QWidget fenetre;
        ui::placer(&fenetre, 0, 0, 9000, 6000);
        QWidget* premier = creer(new QLineEdit, &fenetre, "premier", 300, 300);
        creer(new QPlainTextEdit, &fenetre, "dehors", 9000, 300);
        auto* panneau = creer(new ctl::Panneau, &fenetre, "panneau", 300, 1000);
        ui::placer(panneau, 300, 1000, 3000, 1000);
        creer(new ctl::Bouton, panneau, "cache", 3100, 100);
        auto* zone =
            static_cast<ctl::Defilement*>(creer(new ctl::Defilement, &fenetre, "zone", 300, 2500));
        ui::placer(zone, 300, 2500, 4000, 1500);
        zone->setEtendue(3800, 6000);
        creer(new ctl::Bouton, zone->contenu(), "horsPage", 3900, 100);
        QWidget* bas = creer(new ctl::Bouton, zone->contenu(), "bas", 100, 5000);
        creer(new ctl::CaseACocher, &fenetre, "dernier", 5000, 4500);
        ui::ordonnerClavier(&fenetre);
        fenetre.show();
        fenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        EXPECT_FALSE(ui::enVue(ui::controle(&fenetre, "dehors")));
        EXPECT_TRUE(ui::enVue(bas));

        premier->setFocus();
        QStringList ordre{QApplication::focusWidget()->objectName()};
        int basVu = 0;  // times Tab reached `bas` and it showed whole
        for (const bool suivant : {true, true, true, false, false, false}) {
            QWidget* w = tabuler(&fenetre, visuel, suivant);
            ordre << w->objectName();
            if (w == bas && zone->viewport()->rect().contains(
                                QRect(bas->mapTo(zone->viewport(), QPoint(0, 0)), bas->size())))
                ++basVu;
            // From the top of the page again, for Shift+Tab.
            if (w == bas) zone->verticalScrollBar()->setValue(0);
        }
        EXPECT_EQ(ordre, QStringList({"premier", "bas", "dernier", "premier", "dernier", "bas",
                                      "premier"}));
        EXPECT_EQ(basVu, 2);
    }
}

// Tab on a scrolled page shows as much of the control it reaches as the
// page's view allows: all of a box that fits, the top of one taller than the
// view, from above as from below (not only its text cursor); the frame over
// the box lies over what shows of it alone, and follows it as the page
// scrolls.
TEST(Clavier, TabMontreDuControleCeQueLaPageEnLaisseVoirEtSonCadreYReste) {
    for (const bool visuel : {false, true}) {
        SCOPED_TRACE(visuel ? "focusSuivantVisuel" : "the focus chain");
        QWidget fenetre;
        ui::placer(&fenetre, 0, 0, 9000, 6000);
        auto* haut = ui::creer<QLineEdit>(&fenetre, "haut", 300, 300, 1500, 400);
        auto* zone = ui::creer<ctl::Defilement>(&fenetre, "zone", 300, 1000, 4000, 1500);
        zone->setEtendue(3800, 12000);
        // 90 and 267 px tall in a view of 100; the text cursor at the end.
        auto* tient = ui::creer<QPlainTextEdit>(zone->contenu(), "tient", 100, 3000, 3000, 1350);
        auto* grand = ui::creer<QPlainTextEdit>(zone->contenu(), "grand", 100, 6000, 3000, 4000);
        grand->setPlainText(QStringLiteral("ligne\n").repeated(30));
        grand->moveCursor(QTextCursor::End);
        ui::creer<QLineEdit>(&fenetre, "bas", 300, 4000, 1500, 400);
        ui::ordonnerClavier(&fenetre);
        fenetre.show();
        fenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        QWidget* marque = fenetre.findChild<QWidget*>("marqueFocus");
        ASSERT_NE(marque, nullptr);
        const QRect vue(zone->viewport()->mapTo(&fenetre, QPoint(0, 0)), zone->viewport()->size());
        const auto dansLaVue = [&](QWidget* w) {
            return QRect(w->mapTo(&fenetre, QPoint(0, 0)), w->size()) & vue;
        };

        haut->setFocus();
        for (const bool suivant : {true, true, true, false, false}) {
            QWidget* w = tabuler(&fenetre, visuel, suivant);
            SCOPED_TRACE(w->objectName().toStdString());
            if (w == tient) EXPECT_EQ(dansLaVue(tient).size(), tient->size());
            if (w == grand) EXPECT_EQ(grand->mapTo(zone->viewport(), QPoint(0, 0)).y(), 0);
            if (w == tient || w == grand) {
                EXPECT_TRUE(marque->isVisible());
                EXPECT_EQ(marque->geometry(), dansLaVue(w));
            }
        }
        ASSERT_EQ(QApplication::focusWidget(), tient);
        // The page scrolled by its bar: the frame goes with the box.
        zone->verticalScrollBar()->setValue(zone->verticalScrollBar()->value() + 40);
        EXPECT_EQ(marque->geometry(), dansLaVue(tient));
        zone->verticalScrollBar()->setValue(0);
        EXPECT_FALSE(marque->isVisible());
    }
}

// A caption too long for its box: the box widens where it may, a label
// wraps where it may grow down, and only then is the caption shortened, its
// whole text as the tooltip; in a font it fits again, the box takes back its
// own size and the tooltip goes (one the program set stays).
TEST(Legendes, UneLegendeSElargitPasseALaLigneOuSeRaccourcitAvecSaBulle) {
    QWidget fenetre;
    fenetre.resize(600, 400);
    QFont grande(QStringLiteral("DejaVu Serif"), 14);
    grande.setBold(true);
    const QString texte = QString::fromUtf8("Titre de la Série");
    struct Cas {
        const char* nom;
        int largeurMax, hauteurMax;
        bool repli, court;
    };
    // Room for one line of the font below the box, or for more.
    const Cas cas[] = {{"élargie", 6000, 450, false, false},
                       {"repliée", 1800, 3000, true, false},
                       {"raccourcie", 1800, 450, false, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* l = ui::creer<ctl::Etiquette>(&fenetre, "Libelle", 120, 60, 1500, 300);
        auto* b = ui::creer<ctl::CaseACocher>(&fenetre, "Case", 120, 1200, 1500, 300);
        l->setCaption(texte);
        b->setCaption(texte);
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(b)}) {
            w->setFont(grande);
            ui::ajusterLegende(w, c.largeurMax, c.hauteurMax);
            EXPECT_EQ(ui::gauche(w), 120);
            EXPECT_LE(ui::largeur(w), c.largeurMax);
            w->grab();  // drawn as shown
        }
        EXPECT_EQ(l->wordWrap(), c.repli);
        EXPECT_GT(ui::hauteur(l), 300);  // as tall as its font
        EXPECT_EQ(LegendesCoupees(&fenetre), QStringList());
        // A check box never wraps: it is shortened where a label wraps.
        const bool caseCourte = c.court || c.repli;
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(b)}) {
            const bool court = w == l ? c.court : caseCourte;
            EXPECT_EQ(ui::legendeAffichee(w) != texte, court)
                << ui::legendeAffichee(w).toStdString();
            EXPECT_EQ(ui::legendeAffichee(w).endsWith(QChar(0x2026)), court);
            EXPECT_EQ(w->toolTip(), court ? texte : QString());
        }

        // A small font: the designed size, the whole caption, no tooltip.
        l->setFont(QFont(QStringLiteral("DejaVu Serif"), 6));
        b->setFont(QFont(QStringLiteral("DejaVu Serif"), 6));
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(b)}) {
            ui::ajusterLegende(w, c.largeurMax, c.hauteurMax);
            EXPECT_EQ(ui::geometrieTwips(w), QRect(120, w == l ? 60 : 1200, 1500, 300));
            EXPECT_EQ(ui::legendeAffichee(w), texte);
            EXPECT_EQ(w->toolTip(), QString());
        }
        delete l;
        delete b;
    }
    // A tooltip of the program's own is never taken away.
    auto* l = ui::creer<ctl::Etiquette>(&fenetre, "Aide", 0, 0, 6000, 300);
    l->setCaption(texte);
    l->setToolTip(QStringLiteral("aide"));
    ui::ajusterLegende(l, 6000, 0);
    EXPECT_EQ(l->toolTip(), "aide");
}

// A control's layout record stays where it is while Qt calls back into the
// program: shortening a caption sets its tooltip, whose event a handler may
// answer by making many controls, each with a record of its own. The
// shortened caption's tooltip is still known as set for it, and goes once
// the caption shows whole.
TEST(Legendes, DesControlesFaitsPendantLaBulleLaissentLaLegendeEnPlace) {
    QWidget fenetre;
    const QString texte = QString::fromUtf8("Titre de la Série, trop long pour sa place");
    auto* l = ui::creer<ctl::Etiquette>(&fenetre, "Libelle", 0, 0, 600, 300);
    l->setCaption(texte);
    // More controls than any test of the program has at once: the table of
    // records grows, whatever room earlier tests left in it.
    struct Faiseur : QObject {
        QWidget* parent = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::ToolTipChange && parent->children().size() < 10000)
                for (int i = 0; i < 10000; ++i) ui::placer(new QWidget(parent), 0, 0, 150, 150);
            return false;
        }
    } faiseur;
    faiseur.parent = &fenetre;
    l->installEventFilter(&faiseur);
    ui::ajusterLegende(l, 600, 300);
    ASSERT_NE(ui::legendeAffichee(l), texte);
    EXPECT_EQ(l->toolTip(), texte);
    ui::ajusterLegende(l, 20000, 300);
    EXPECT_EQ(ui::legendeAffichee(l), texte);
    EXPECT_EQ(l->toolTip(), QString());
}

// A row of two captions, each with its value under it: side by side while
// both fit their columns, one under the other otherwise, each value then on
// the whole row; what follows starts from the row's bottom.
TEST(Rangees, DeuxPairesCoteACoteOuLUneSousLAutre) {
    const QString longue = QString::fromUtf8("Tirage de tête numéroté et signé");
    struct Cas {
        const char* nom;
        int colonne;
        const char* legende;  // the first caption
        QString valeur;       // the first value
        int besoin;           // the first value's need given (-1: measured)
        bool cote;
    };
    const Cas cas[] = {
        {"côte à côte", 3100, "Nom", QStringLiteral("Tête"), -1, true},
        {"valeur trop longue", 3100, "Nom", longue, -1, false},
        {"valeur annoncée trop longue", 3100, "Nom", QStringLiteral("Tête"), 2600, false},
        {"légende trop longue", 3100, "Informations complémentaires", QStringLiteral("Tête"), -1,
         false},
        {"une seule colonne", 0, "Nom", QStringLiteral("Tête"), -1, false},
    };
    QFont police(QStringLiteral("DejaVu Serif"), 12);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget page;
        page.resize(700, 600);
        page.setFont(police);
        auto* l1 = ui::creer<ctl::Etiquette>(&page, "L1", 0, 0, 0, 240);
        auto* v1 = ui::creer<ctl::Bouton>(&page, "V1", 0, 0, 0, 450);
        auto* l2 = ui::creer<ctl::Etiquette>(&page, "L2", 0, 0, 0, 240);
        auto* v2 = ui::creer<ctl::Bouton>(&page, "V2", 0, 0, 0, 450);
        for (ctl::Bouton* v : {v1, v2}) v->setPlat(true);
        l1->setCaption(QString::fromUtf8(c.legende));
        l2->setCaption(QStringLiteral("Librairie"));
        v1->setCaption(c.valeur);
        v2->setCaption(QStringLiteral("Bulles"));
        const ui::Colonnes colonnes{100, c.colonne, 9500};
        ui::Paire premiere{l1, v1, 2500, c.besoin};
        // A value's height may follow its width.
        premiere.hauteur = [](int largeur) { return largeur > 2500 ? 600 : 450; };
        const int bas = ui::placerRangee(colonnes, 200, premiere, {l2, v2});

        EXPECT_EQ(ui::haut(l1), 200);
        EXPECT_EQ(ui::haut(v1), ui::haut(l1) + ui::hauteur(l1) + 100);
        EXPECT_EQ(ui::gauche(v1), 100);
        EXPECT_EQ(ui::largeur(v1), c.cote ? 2500 : 9400);
        EXPECT_EQ(ui::hauteur(v1), c.cote ? 450 : 600);
        EXPECT_EQ(ui::gauche(l2), c.cote ? 3100 : 100);
        EXPECT_EQ(ui::haut(l2), c.cote ? 200 : ui::haut(v1) + ui::hauteur(v1) + 500);
        EXPECT_EQ(ui::haut(v2), ui::haut(l2) + ui::hauteur(l2) + 100);
        EXPECT_EQ(ui::largeur(v2), c.cote ? 9500 - 3100 : 9400);
        EXPECT_EQ(bas, std::max(ui::haut(v1) + ui::hauteur(v1), ui::haut(v2) + ui::hauteur(v2)));
        EXPECT_EQ(ui::legendeAffichee(v1), c.valeur);
        EXPECT_EQ(LegendesCoupees(&page), QStringList());
    }
}
