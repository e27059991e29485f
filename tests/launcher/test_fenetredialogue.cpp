// The frame every dialog shares: its dressing at load, the minimise into
// the taskbar window and the restore, and where each kind of close returns.

#include <QLineEdit>
#include <QScreen>

#include "launcher/fenetredialogue.h"
#include "mainwindow/fenetre.h"
#include "platform/controles/bouton.h"
#include "platform/elements.h"
#include "platform/essais.h"
#include "platform/interaction/dialogues.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"

namespace {

// A small dialog on the frame, counting its loads.
class DialogueEssai : public FenetreDialogue {
  public:
    // Adds one line edit to the frame's zone; with a background, the load test expects its parent
    // to be Fond, and it is the field the tests expect to get the keyboard first and to receive
    // Esc.
    explicit DialogueEssai(const Description& d) : FenetreDialogue(d) {
        Saisie = new QLineEdit(zone());
        Saisie->setObjectName("Saisie");
        ui::placer(Saisie, 300, 300, 3000, 330);
    }
    QLineEdit* Saisie;
    // Counts calls to Form_Load: one display must make it 1, and a restore from the taskbar must
    // leave it at 1, since restoring does not load again.
    int chargements = 0;
    // Counts calls to ParametreCouleur, which the load test expects exactly once per load.
    int couleurs = 0;
    void ParametreCouleur() override { ++couleurs; }

  protected:
    void Form_Load() override { ++chargements; }
};

// Builds a description with only a name, a code and title text 207; return rule, close mode,
// background and hiding of the launcher keep their defaults, which each test overrides as it
// needs.
FenetreDialogue::Description description(const QString& nom, int code) {
    FenetreDialogue::Description d;
    d.nom = nom;
    d.code = code;
    d.texteTitre = 207;
    return d;
}

// Sends an enter event at (2, 2) in local, window and screen coordinates, or a leave event,
// straight to the widget; sendEvent is synchronous, so the check right after already sees the new
// picture, with no real pointer moved.
void survoler(QWidget* w, bool entrer) {
    if (entrer) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
}

// The launcher here is a bare QWidget registered as "Splash", so any close that returns to the
// launcher displays this widget, and suivreLanceur can count those displays.
class FenetreDialogueTest : public FenetreTest {
  protected:
    QStringList lanceurs;  // each display of the launcher
    QWidget lanceur;

    void SetUp() override {
        lanceur.setObjectName("Splash");
        // The factory hands back the fixture's own widget on every request, so the launcher is
        // never deleted by the window registry.
        fenetres::enregistrer("Splash", [this] { return &lanceur; });
    }
    void enregistrer(const FenetreDialogue::Description& d) {
        // The description is captured by value, so a dialog rebuilt after an unload has the same
        // name, code and rules as the first one.
        fenetres::enregistrer(d.nom, [d] { return new DialogueEssai(d); });
    }
    DialogueEssai* dialogue(const QString& nom) {
        // fenetres::instance builds the window on demand: after an unload the next call yields a
        // fresh dialog, as the close test relies on; the cast holds only for names registered
        // through enregistrer.
        return static_cast<DialogueEssai*>(fenetres::instance(nom));
    }
    void suivreLanceur(ui::Scenario& s) {
        s.surModal("Splash", [this](QWidget* w) {
            lanceurs << "Splash";
            w->close();
        });
    }
};

}  // namespace

TEST_F(FenetreDialogueTest, LeChargementHabilleLeCadre) {
    demarrer();
    lanceur.show();  // the statistics window's load hides the launcher
    auto d = description("Stats", 5);
    d.cacheLanceur = true;
    enregistrer(d);
    ui::Scenario s;
    bool vu = false;
    s.surModal("Stats", [&](QWidget* w) {
        auto* c = static_cast<DialogueEssai*>(w);
        vu = true;
        EXPECT_EQ(c->chargements, 1);
        EXPECT_EQ(c->couleurs, 1);
        EXPECT_FALSE(lanceur.isVisible());
        // Equal cache keys mean the dialog's background shares the main window's picture data
        // rather than holding its own copy.
        EXPECT_EQ(c->Fond->imageFond().cacheKey(), f->Fond->imageFond().cacheKey());
        EXPECT_FALSE(c->SSSplash1->image().isNull());
        // The taskbar window's frame picture, drawn when first asked for.
        EXPECT_EQ(c->SSSplash1->image().cacheKey(),
                  Pop::instance()->GrandEcran->image().cacheKey());
        EXPECT_TRUE(c->SSSplash1->etirer());
        // The first two title labels carry the program name, the last two the description's title
        // text.
        for (int i : {0, 1}) EXPECT_EQ(c->Titre[i]->caption(), "Bullaro V1.2");
        for (int i : {2, 3}) EXPECT_EQ(c->Titre[i]->caption(), Texte(207));
        EXPECT_EQ(c->Mini->toolTip(), Texte(9));
        EXPECT_EQ(c->Quit->toolTip(), Texte(10));
        EXPECT_EQ(ui::element(c, "Titre", 2), c->Titre[2]);
        EXPECT_EQ(c->Saisie->parentWidget(), c->Fond);
        EXPECT_TRUE(c->isWindow());
        EXPECT_TRUE(c->windowFlags() & Qt::FramelessWindowHint);
        w->close();
    });
    fenetres::afficher("Stats");
    EXPECT_TRUE(vu);
}

TEST_F(FenetreDialogueTest, LeReglageSplashLaisseLImageDuCadrePrendreSaTaille) {
    // With this setting at "1" the frame picture keeps its own size instead of being stretched to
    // the frame.
    param::ecrire("Splash", "Splash", "1");
    enregistrer(description("Pret", 4));
    DialogueEssai* c = dialogue("Pret");
    c->charger();
    EXPECT_FALSE(c->SSSplash1->etirer());
    // The launcher-less frame: no window name, no background.
    auto d = description("Splash2", 80);
    // A title text of -1 gives no third title label, and no background makes zone() the dialog
    // itself, so added fields sit directly on it.
    d.texteTitre = -1;
    d.fond = false;
    DialogueEssai sans(d);
    sans.charger();
    EXPECT_EQ(sans.Fond, nullptr);
    EXPECT_EQ(sans.Titre[2], nullptr);
    EXPECT_EQ(sans.zone(), &sans);
}

TEST_F(FenetreDialogueTest, ChaqueFermetureRevientOuSaRegleLeDit) {
    using R = FenetreDialogue::Retour;
    // For example, RegleCreation returns to the launcher only when Btn_Quit's tag is empty and
    // RegleListe only when Menu[1]'s tag is empty; Lanceur and LanceurPuisDecharger always return
    // there, Rien never does.
    const struct {
        R retour;
        const char* tagQuit;
        const char* tagMenu;
        bool lanceur;
    } cas[] = {
        {R::RegleCreation, "1", "", false}, {R::RegleCreation, "", "M", true},
        {R::RegleListe, "", "M", false},    {R::RegleListe, "1", "", true},
        {R::Lanceur, "1", "M", true},       {R::LanceurPuisDecharger, "", "", true},
        {R::Rien, "", "", false},
    };
    demarrer();
    // Esc, in whatever field has the keyboard, closes as the button does.
    for (const bool echap : {false, true}) {
        for (const auto& c : cas) {
            // Adding 100 in the Esc pass keeps the trace labels of the two passes apart.
            SCOPED_TRACE(static_cast<int>(c.retour) + (echap ? 100 : 0));
            auto d = description("Impression", 7);
            d.retour = c.retour;
            enregistrer(d);
            lanceurs.clear();
            ui::setTag(f->Btn_Quit, c.tagQuit);
            ui::setTag(f->Menu[1], c.tagMenu);
            ui::Scenario s;
            bool ferme = false;
            s.surModal("Impression", [&](QWidget* w) {
                auto* dialogue = static_cast<DialogueEssai*>(w);
                // The close may delete the dialog, so a guarded pointer tells a deleted dialog
                // from a hidden one; a dialog still visible is hidden so that the modal display
                // returns and the test goes on.
                QPointer<QWidget> p(w);
                if (echap)
                    QTest::keyClick(dialogue->Saisie, Qt::Key_Escape);
                else
                    dialogue->Quit->click();
                ferme = !p || !p->isVisible();
                if (p && p->isVisible()) p->hide();
            });
            suivreLanceur(s);
            fenetres::afficher("Impression");
            // Runs the deletions queued by an unload before the next case registers the same name
            // again.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ferme);
            EXPECT_EQ(lanceurs.size(), c.lanceur ? 1 : 0);
            // The flag that kept the launcher away is cleared; the other stays.
            if (c.retour == R::RegleCreation && !c.lanceur) EXPECT_EQ(ui::tag(f->Btn_Quit), "");
            if (c.retour == R::RegleListe && !c.lanceur) EXPECT_EQ(ui::tag(f->Menu[1]), "");
            if (c.retour == R::RegleCreation && c.lanceur)
                EXPECT_EQ(ui::tag(f->Menu[1]), c.tagMenu);
        }
    }
}

TEST_F(FenetreDialogueTest, UneFenetreSOuvreSurSonPremierChampEtRevientSurLeDernier) {
    demarrer();
    auto d = description("Facile", 1);
    // Hiding on close keeps the same instance between the two displays, so the field last used can
    // be found again; Rien keeps the launcher out of the way.
    d.fermeture = FenetreDialogue::Fermeture::Cacher;
    d.retour = FenetreDialogue::Retour::Rien;
    enregistrer(d);
    DialogueEssai* c = dialogue("Facile");
    // A second field, added after construction, to show that a reopened dialog returns to the last
    // field used and not to the first.
    auto* autre = new QLineEdit(c->zone());
    autre->setObjectName("Autre");
    ui::Scenario s;
    QWidget* premier = nullptr;
    s.surModal("Facile", [&](QWidget*) {
        premier = c->focusWidget();
        autre->setFocus();
        QTest::keyClick(autre, Qt::Key_Escape);
    });
    QWidget* revenu = nullptr;
    s.surModal("Facile", [&](QWidget*) {
        revenu = c->focusWidget();
        QTest::keyClick(autre, Qt::Key_Return);  // no main action: nothing happens
        EXPECT_TRUE(c->isVisible());
        c->Quit->click();
    });
    // The two handlers are used in turn, one per display: the first records the opening field, the
    // second the field restored.
    fenetres::afficher("Facile");
    fenetres::afficher("Facile");
    EXPECT_EQ(premier, c->Saisie);  // not the frame's buttons
    EXPECT_EQ(revenu, autre) << (revenu ? revenu->objectName().toStdString() : "null");
    // Back on the main window, the keyboard is in its list.
    QApplication::processEvents();
    EXPECT_EQ(f->focusWidget(), f->Liste);
}

TEST_F(FenetreDialogueTest, UnDialogueDeCreationOuvertParF10PuisParLeLanceur) {
    demarrer();
    auto d = description("Manuelle", 0);
    d.retour = FenetreDialogue::Retour::RegleCreation;
    enregistrer(d);
    ui::Scenario s;
    auto fermer = [](QWidget* w) { static_cast<FenetreDialogue*>(w)->Quit->click(); };
    s.surModal("Manuelle", fermer);
    s.surModal("Manuelle", fermer);
    suivreLanceur(s);
    // The first display finds the tag set and so does not return to the launcher; that close
    // clears the tag, so the second display does return there, once.
    ui::setTag(f->Btn_Quit, "1");
    fenetres::afficher("Manuelle");
    EXPECT_TRUE(lanceurs.isEmpty());
    fenetres::afficher("Manuelle");
    EXPECT_EQ(lanceurs, QStringList{"Splash"});
}

TEST_F(FenetreDialogueTest, FermerDechargeOuCacheSelonLaFenetre) {
    demarrer();
    auto decharge = description("Manuelle", 0);
    auto cache = description("Facile", 1);
    cache.fermeture = FenetreDialogue::Fermeture::Cacher;
    // The first description unloads on close, the second only hides: text typed before closing
    // must survive only the hide.
    for (const auto& d : {decharge, cache}) {
        enregistrer(d);
        QPointer<DialogueEssai> avant = dialogue(d.nom);
        ui::Scenario s;
        s.surModal(d.nom, [](QWidget* w) {
            auto* c = static_cast<DialogueEssai*>(w);
            c->Saisie->setText("gardé");
            c->Quit->click();
        });
        s.surModal("Splash", [](QWidget* w) { w->close(); });
        fenetres::afficher(d.nom);
        QApplication::processEvents();
        // Events are processed and queued deletions run before the guarded pointer is read, so an
        // unload shows up as a null pointer.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (d.fermeture == FenetreDialogue::Fermeture::Cacher) {
            ASSERT_FALSE(avant.isNull());
            EXPECT_FALSE(avant->isVisible());
            EXPECT_EQ(avant->Saisie->text(), "gardé");
            EXPECT_EQ(dialogue(d.nom), avant.data());
        } else {
            EXPECT_TRUE(avant.isNull());
            DialogueEssai* neuf = dialogue(d.nom);
            neuf->charger();
            EXPECT_EQ(neuf->Saisie->text(), "");
            EXPECT_EQ(neuf->chargements, 1);
        }
    }
}

TEST_F(FenetreDialogueTest,
       MinimiserPasseParLaBarreDesTachesEtLaRestaurationRendLaFenetreTelleQuelle) {
    demarrer();
    enregistrer(description("Stats", 5));
    ui::Scenario s;
    s.surModal("Stats", [](QWidget* w) {
        auto* c = static_cast<DialogueEssai*>(w);
        c->Saisie->setText("en cours");
        // The pressed picture is put on first, to check that minimising resets it even though no
        // leave event follows.
        survoler(c->Mini, true);
        EXPECT_TRUE(imageBouton::montreEnfoncee(c->Mini));
        // The click hides the dialog and the main window, shows the taskbar window minimised and
        // records the dialog's code, 5, in EcranReduit.
        QTest::mouseClick(c->Mini, Qt::LeftButton);
    });
    fenetres::afficher("Stats");
    DialogueEssai* c = dialogue("Stats");
    Pop* pop = Pop::instance();
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(pop->isVisible());
    EXPECT_TRUE(pop->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(Etat().EcranReduit, 5);
    EXPECT_FALSE(c->Mini->valeur());
    // The normal picture, though the pointer has not left the button.
    EXPECT_FALSE(imageBouton::montreEnfoncee(c->Mini));

    bool revenu = false;
    s.surModal("Stats", [&](QWidget* w) {
        auto* d = static_cast<DialogueEssai*>(w);
        revenu = true;
        EXPECT_EQ(d, c);
        EXPECT_EQ(d->Saisie->text(), "en cours");
        EXPECT_EQ(d->chargements, 1);  // not loaded again
        w->close();
    });
    s.surModal("Splash", [](QWidget* w) { w->close(); });
    // Returning the taskbar window to its normal state is the restore; processing events lets it
    // display the same dialog again, whose handler runs before revenu is checked.
    pop->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(revenu);
    EXPECT_TRUE(f->isVisible());
}

// A dialog restored from the taskbar and closed to the launcher, which then
// shows the loans over itself: the loans minimised come back too, and
// again, though the first restore's dialogs are still on screen.
TEST_F(FenetreDialogueTest, UnDialogueOuvertApresUneRestaurationRevientAussi) {
    demarrer();
    enregistrer(description("BDNet", 10));
    enregistrer(description("Pret", 4));
    Pop* pop = Pop::instance();
    const auto minimiser = [](QWidget* w) {
        QTest::mouseClick(static_cast<DialogueEssai*>(w)->Mini, Qt::LeftButton);
    };
    const auto restaurer = [pop] {
        pop->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
    };
    ui::Scenario s;
    s.surModal("BDNet", minimiser);
    fenetres::afficher("BDNet");
    ASSERT_EQ(Etat().EcranReduit, 10);

    int retours = 0;
    s.surModal("BDNet", [](QWidget* w) { w->close(); });
    s.surModal("Splash", [&](QWidget* w) {
        // Each pass shows the loans, minimises them, which records code 4, and restores them; the
        // condition stops the second pass if the first restore did not bring the loans back.
        for (int i = 1; i <= 2 && retours == i - 1; ++i) {
            s.surModal("Pret", minimiser);
            ui::modal(dialogue("Pret"));
            EXPECT_EQ(Etat().EcranReduit, 4);
            s.surModal("Pret", [&](QWidget* p) {
                ++retours;
                p->hide();
            });
            restaurer();
        }
        // Drops the handlers still queued, so that no later display is answered by them.
        s.modaux.clear();
        w->close();
    });
    restaurer();
    EXPECT_EQ(retours, 2);
}

TEST_F(FenetreDialogueTest, LeSurvolDeMiniEtQuitChangeLeurImageEtUnClicRelacheNeFaitRien) {
    enregistrer(description("Recherche", 9));
    DialogueEssai* c = dialogue("Recherche");
    c->charger();
    c->show();
    for (ctl::Bouton* b : {c->Mini, c->Quit}) {
        EXPECT_FALSE(imageBouton::montreEnfoncee(b));
        survoler(b, true);
        EXPECT_TRUE(imageBouton::montreEnfoncee(b));
        survoler(b, false);
        EXPECT_FALSE(imageBouton::montreEnfoncee(b));
    }
    // With false both handlers do nothing: the dialog stays visible and EcranReduit stays 99.
    c->Quit_Click(false);
    c->Mini_Click(false);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(Etat().EcranReduit, 99);
    // An action button turns blue under the pointer and black after.
    ctl::Bouton b(c->zone());
    // brancherBouton gives any ctl::Bouton the hover colours: blue text on enter, black on leave.
    FenetreDialogue::brancherBouton(&b);
    survoler(&b, true);
    EXPECT_EQ(b.couleurTexte(), QColor(0, 0, 255));
    survoler(&b, false);
    EXPECT_EQ(b.couleurTexte(), QColor(0, 0, 0));
}

namespace {

// Two screens side by side: ctest runs these (test_launcher_deux_ecrans)
// with the offscreen platform's own screen and a taller one at its right.
class DeuxEcrans : public FenetreDialogueTest {
  protected:
    void SetUp() override {
        // The base SetUp runs only after the check, so a skipped test registers no launcher.
        if (QGuiApplication::screens().size() < 2)
            GTEST_SKIP() << "one screen: ctest runs these on two (test_launcher_deux_ecrans)";
        FenetreDialogueTest::SetUp();
    }
    // The screen that is not the primary one.
    static QScreen* second() {
        // The first screen that is not the primary one, or null; the skip in SetUp means the tests
        // always find one.
        for (QScreen* e : QGuiApplication::screens())
            if (e != QGuiApplication::primaryScreen()) return e;
        return nullptr;
    }
};

}  // namespace

// A dialog keeps to the screen it is on: opened over a window of the second
// screen, it opens in its middle; dragged past that screen's edge, it comes
// back inside it when shown again; taller for a font, it has that screen's
// room, taller than the first's.
TEST_F(DeuxEcrans, UnDialogueResteSurSonEcran) {
    demarrer();
    auto d = description("Facile", 1);
    d.fermeture = FenetreDialogue::Fermeture::Cacher;
    enregistrer(d);
    const QRect r = second()->availableGeometry();
    ASSERT_GT(r.height(), QGuiApplication::primaryScreen()->availableGeometry().height());

    QWidget dessous;
    // A window centred on the second screen and made active, so that loading the dialog places it
    // on that screen's middle.
    dessous.setGeometry(QRect(r.center() - QPoint(100, 50), QSize(200, 100)));
    dessous.show();
    dessous.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dessous));
    DialogueEssai* c = dialogue("Facile");
    c->charger();
    EXPECT_EQ(c->geometry().center(), r.center());

    c->show();
    // Moves the dialog until about two thirds of it lies past the second screen's right edge;
    // hiding and showing it again must bring it back inside that screen's available area.
    c->move(r.right() - c->width() / 3, r.top() + 40);
    c->hide();
    c->show();
    EXPECT_TRUE(r.contains(c->geometry()))
        << ::testing::PrintToString(c->geometry()) << " out of " << ::testing::PrintToString(r);

    // hauteurEcran gives the available height of the dialog's screen in twips; a height 300 twips
    // below it is more than the primary screen could hold, yet it must still fit the second
    // screen.
    EXPECT_EQ(c->hauteurEcran(), ui::twips(r.height()));
    const int haute = ui::twips(r.height()) - 300;
    c->changerHauteur(haute);
    EXPECT_EQ(ui::hauteur(c), haute);
    EXPECT_TRUE(r.contains(c->geometry()))
        << ::testing::PrintToString(c->geometry()) << " out of " << ::testing::PrintToString(r);
}
