// The launcher: its opening page, the view buttons, the start-up box, the
// dialogs it opens and where they return, its tools, hover comments and its
// close.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "launcher/fenetredialogue.h"
#include "launcher/splash.h"
#include "mainwindow/fenetre.h"

namespace {

// Sends the enter or leave event straight to the widget, so hover comments and colours can be
// driven without the real pointer. The point (2, 2) lies inside any of the buttons.
void survoler(QWidget* w, bool entrer) {
    if (entrer) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
}

// A dialog on the frame, standing for one the launcher opens.
class DialogueEssai : public FenetreDialogue {
  public:
    // Adds nothing to FenetreDialogue: the description alone sets its name, its code and where it
    // returns.
    explicit DialogueEssai(const Description& d) : FenetreDialogue(d) {}
};

class LanceurTest : public FenetreTest {
  protected:
    // Every test can then show the launcher by the name "Splash" through fenetres.
    void SetUp() override { EnregistrerLanceur(); }

    // Registers a frame dialog that the launcher can open.
    void dialogue(const QString& nom, int code, FenetreDialogue::Retour retour) {
        FenetreDialogue::Description d;
        d.nom = nom;
        d.code = code;
        d.retour = retour;
        // The factory holds its own copy of d, so each opening builds a fresh dialog with the same
        // name, code and return rule.
        fenetres::enregistrer(nom, [d] { return new DialogueEssai(d); });
    }
    // The next display of the launcher runs f; the launcher is closed after
    // unless f hid it or closed it.
    static void surLanceur(ui::Scenario& s, std::function<void(Splash*)> f) {
        s.surModal("Splash", [f](QWidget* w) {
            // A QPointer, because f may close and delete the launcher. Quit is clicked only if the
            // launcher still exists and is on screen, so the modal display returns either way.
            const QPointer<Splash> l = static_cast<Splash*>(w);
            f(l);
            if (l && l->isVisible()) l->Quit->click();
        });
    }
    // Returns the index of the one frame of the five that is not hidden, or -1 if none is. A
    // second shown frame fails the test.
    int pageVisible(Splash* l) const {
        int page = -1;
        for (int i = 0; i < 5; ++i)
            if (!l->Frames[i]->isHidden()) {
                EXPECT_EQ(page, -1) << "two pages shown";
                page = i;
            }
        return page;
    }
};

}  // namespace

TEST_F(LanceurTest, LePremierDemarrageOuvreSurAProposEtLesSuivantsSurLesVues) {
    // On first start the launcher opens on page 2 with Menu[2] pressed and the page number in
    // Menu[0]'s tag. FirstTime is written only once the launcher closes, and SplashAuto then reads
    // "Vrai".
    remplir();
    lanceurAuDemarrage = true;
    ui::Scenario s;
    int vus = 0;
    surLanceur(s, [&](Splash* l) {
        ++vus;
        EXPECT_EQ(pageVisible(l), 2);
        EXPECT_TRUE(l->Menu[2]->valeur());
        EXPECT_FALSE(l->Menu[0]->valeur());
        EXPECT_EQ(ui::tag(l->Menu[0]), "2");
        EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "");  // written after the close
    });
    demarrer();
    EXPECT_EQ(vus, 1);
    EXPECT_EQ(param::lire("Settings", "FirstTime", ""), "1");
    EXPECT_EQ(param::lire("Settings", "SplashAuto", ""), "Vrai");
    // Opened again from the main window's menu bar: the views page.
    surLanceur(s, [&](Splash* l) {
        ++vus;
        EXPECT_EQ(pageVisible(l), 0);
        EXPECT_TRUE(l->Menu[0]->valeur());
        EXPECT_EQ(ui::tag(l->Menu[0]), "0");
        EXPECT_TRUE(f->Menu[0]->valeur());
    });
    // Opened from the main window's Menu[0], the launcher lands on page 0. The main window's
    // button stays pressed until the launcher closes.
    f->Menu[0]->click();
    EXPECT_EQ(vus, 2);
    EXPECT_FALSE(f->Menu[0]->valeur());  // released by the close
}

TEST_F(LanceurTest, LeChargementMontreLaVueRetenueEtLaCaseDuDemarrage) {
    const struct {
        const char* splashAuto;
        int coche;
    } cas[] = {{nullptr, 0}, {"-1", 1}, {"Vrai", 1}, {"0", 0}, {"Faux", 0}};
    param::setTris(3);
    demarrer();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.splashAuto ? c.splashAuto : "(none)");
        if (c.splashAuto)
            param::setSplashAuto(c.splashAuto);
        else
            param::ecrire("Settings", "SplashAuto", QString());
        ui::Scenario s;
        surLanceur(s, [&](Splash* l) {
            EXPECT_EQ(l->SphashAuto->valeur(), c.coche);
            for (int i = 0; i < 9; ++i) {
                // Only the stored view 3 looks pressed, yet no view button holds the value. The
                // look alone marks it, and Tris[0]'s tag carries the number.
                EXPECT_EQ(imageBouton::montreEnfoncee(l->Tris[i]), i == 3) << i;
                EXPECT_FALSE(l->Tris[i]->valeur());
            }
            EXPECT_EQ(ui::tag(l->Tris[0]), "3");
            EXPECT_EQ(l->Titre[0]->caption(), "Bullaro V1.2");
            EXPECT_EQ(l->Tris[1]->caption(), "Séries");
            EXPECT_EQ(l->Outils[0]->caption(), "  " + Texte(262));
            EXPECT_EQ(l->Mini->toolTip(), Texte(9));
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(ui::gauche(l->Frames[i]), 2040);
                EXPECT_EQ(ui::haut(l->Frames[i]), 600);
            }
        });
        fenetres::afficher("Splash");
        // Showing the box is not a click: the stored text stays.
        EXPECT_EQ(param::lire("Settings", "SplashAuto", ""), c.splashAuto ? c.splashAuto : "");
    }
}

TEST_F(LanceurTest, UnBoutonDeVueRemplitLaListeEtRetientLaVue) {
    remplir();
    demarrer();
    ui::Scenario s;
    surLanceur(s, [&](Splash* l) {
        // Clicking view 3 fills the main list with that view and tags it "3". It also stores Tris
        // and turns the button red and pressed.
        l->Tris[3]->click();
        EXPECT_EQ(ui::tag(f->Liste), "3");
        EXPECT_EQ(textes("Liste"),
                  (QStringList{"Jean-Michel, Charlier", "René, Goscinny", "Hergé"}));
        EXPECT_TRUE(f->Gauche->isVisible());
        EXPECT_EQ(param::Tris(), 3);
        EXPECT_TRUE(l->Tris[3]->valeur());
        EXPECT_EQ(l->Tris[3]->couleurTexte(), QColor(255, 0, 0));
        EXPECT_EQ(ui::tag(l->Tris[0]), "3");
        // Another view: the former button springs up, its text black.
        l->Tris[1]->click();
        EXPECT_FALSE(l->Tris[3]->valeur());
        EXPECT_EQ(l->Tris[3]->couleurTexte(), QColor(0, 0, 0));
        EXPECT_FALSE(imageBouton::montreEnfoncee(l->Tris[3]));
        EXPECT_EQ(ui::tag(f->Liste), "1");
        EXPECT_EQ(param::lire("Settings", "Tris", ""), "1");
    });
    fenetres::afficher("Splash");
    // The next load marks the stored view.
    surLanceur(s, [&](Splash* l) {
        EXPECT_TRUE(imageBouton::montreEnfoncee(l->Tris[1]));
        EXPECT_FALSE(imageBouton::montreEnfoncee(l->Tris[3]));
    });
    fenetres::afficher("Splash");
}

TEST_F(LanceurTest, LeBoutonDeLaVueDejaMontreeNeRechargeRien) {
    remplir();
    demarrer();
    ASSERT_EQ(param::lire("Settings", "Tris", ""), "");
    ui::Scenario s;
    surLanceur(s, [&](Splash* l) {
        // Album 12's title goes first, so a reload by the click would change the count.
        sql("DELETE FROM LAlbums WHERE NAlbum = 12");
        const int avant = f->Liste->nombre();
        l->Tris[0]->click();
        EXPECT_TRUE(imageBouton::montreEnfoncee(l->Tris[0]));
        EXPECT_EQ(f->Liste->nombre(), avant);                // not reloaded
        EXPECT_EQ(param::lire("Settings", "Tris", ""), "");  // not written
    });
    fenetres::afficher("Splash");
}

TEST_F(LanceurTest, LaCaseDuDemarrageEcritSonEtat) {
    demarrer();
    ui::Scenario s;
    surLanceur(s, [&](Splash* l) {
        // Each click writes the new state as "-1" or "0", and SplashAuto reads it back whatever
        // default it is given.
        l->SphashAuto->click();
        EXPECT_EQ(param::lire("Settings", "SplashAuto", ""), "-1");
        EXPECT_TRUE(param::SplashAuto(false));
        l->SphashAuto->click();
        EXPECT_EQ(param::lire("Settings", "SplashAuto", ""), "0");
        EXPECT_FALSE(param::SplashAuto(true));
    });
    fenetres::afficher("Splash");
}

TEST_F(LanceurTest, LaFermetureRechargeLesAlbumsApresUneCreationSeulementDansLaVueAlbums) {
    remplir();
    // Runs for view 0, the albums view, and for view 1. Only view 0 lists the album added while
    // the launcher was open.
    for (int vue : {0, 1}) {
        SCOPED_TRACE(vue);
        param::setTris(vue);
        if (!f) demarrer();
        AfficherListeTri(vue);
        ui::Scenario s;
        QPointer<Splash> lanceur;
        surLanceur(s, [&](Splash* l) {
            lanceur = l;
            EXPECT_FALSE(Etat().ListesModifiees);  // cleared by the load
            sql("INSERT INTO Album (Num) VALUES (?)", {40 + vue});
            sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (?, 'Nouveau')", {40 + vue});
            // Set inside the display so the close sees a change, since the load cleared the one
            // set before afficher.
            Etat().ListesModifiees = true;
            Etat().EcranReduit = 4;
        });
        Etat().ListesModifiees = true;
        fenetres::afficher("Splash");
        // The launcher is unloaded by a deferred delete, which runs only once these posted events
        // are sent.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(lanceur.isNull());  // unloaded
        // The close resets EcranReduit from 4 to 99 and shows the taskbar window again.
        EXPECT_EQ(Etat().EcranReduit, 99);
        EXPECT_TRUE(Pop::instance()->isVisible());
        EXPECT_TRUE(Etat().ListesModifiees);  // left for the next load
        EXPECT_EQ(textes("Liste").contains("Nouveau"), vue == 0);
        EXPECT_EQ(ui::tag(f->Liste), QString::number(vue));
    }
}

TEST_F(LanceurTest, LesDialoguesDeCreationRamenentAuLanceurEtLesNomsInconnusNeFontRien) {
    demarrer();
    dialogue("Manuelle", 0, FenetreDialogue::Retour::RegleCreation);
    ui::Scenario s;
    QStringList ordre;
    QPointer<Splash> premier;
    surLanceur(s, [&](Splash* l) {
        ordre << "Splash";
        premier = l;
        // Quick creation has nobody registered: the launcher stays.
        l->Creation[1]->click();
        EXPECT_TRUE(l->isVisible());
        EXPECT_FALSE(l->Creation[1]->valeur());
        // Menu[1] shows page 1, where Creation[0] opens "Manuelle", hides the launcher and
        // releases the main window's Menu[0].
        l->Menu[1]->click();
        l->Creation[0]->click();
        EXPECT_FALSE(l->isVisible());
        EXPECT_FALSE(l->Creation[0]->valeur());
        EXPECT_FALSE(f->Menu[0]->valeur());
    });
    s.surModal("Manuelle", [&](QWidget* w) {
        ordre << "Manuelle";
        static_cast<FenetreDialogue*>(w)->Quit->click();
    });
    surLanceur(s, [&](Splash* l) {
        ordre << "Splash";
        EXPECT_EQ(l, premier.data());  // the same launcher, as it was left
        EXPECT_EQ(pageVisible(l), 1);
    });
    fenetres::afficher("Splash");
    // The dialog runs inside the first display and the launcher comes back on page 1, which gives
    // the order Splash, Manuelle, Splash.
    EXPECT_EQ(ordre, (QStringList{"Splash", "Manuelle", "Splash"}));
}

// A launcher on screen outside a display of its own runs no dialog inside
// the click that asked for it: the dialog opens once the click is over, and
// the launcher it shows again as it closes can be closed with no click left
// to finish on it.
TEST_F(LanceurTest, UnDialogueDemandeAuLanceurSOuvreApresLeClic) {
    demarrer();
    dialogue("Manuelle", 0, FenetreDialogue::Retour::RegleCreation);
    ui::Scenario s;
    QStringList ordre;
    s.surModal("Manuelle", [&](QWidget* w) {
        ordre << "Manuelle";
        static_cast<FenetreDialogue*>(w)->Quit->click();
    });
    surLanceur(s, [&](Splash*) { ordre << "Splash"; });
    // The launcher is shown with show() rather than afficher, so it is not inside a modal display
    // of its own.
    auto* l = static_cast<Splash*>(fenetres::instance("Splash"));
    l->show();
    l->Menu[1]->click();
    const QPointer<ctl::Bouton> creation = l->Creation[0];
    creation->click();
    // Nothing has run yet, because the dialog waits until the click returns.
    EXPECT_TRUE(ordre.isEmpty()) << ordre.join(' ').toStdString();
    // qWaitFor spins the event loop until both the dialog and the launcher it brings back have
    // been seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ordre.size() == 2; }));
    EXPECT_EQ(ordre, (QStringList{"Manuelle", "Splash"}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The button is a child of the launcher, so its pointer turns null once the launcher is
    // deleted.
    EXPECT_TRUE(creation.isNull());  // the launcher unloaded
}

TEST_F(LanceurTest, LaListeOuverteDuLanceurYRevientEtDeLaBarreDeMenuNon) {
    demarrer();
    dialogue("Impression", 7, FenetreDialogue::Retour::RegleListe);
    // A tag on the main window that opening the list from the launcher must clear.
    ui::setTag(f, "3");
    ui::Scenario s;
    QStringList ordre;
    surLanceur(s, [&](Splash* l) {
        ordre << "Splash";
        // Outils[3] opens "Impression", whose RegleListe rule brings it back to the launcher.
        l->Outils[3]->click();
        EXPECT_FALSE(l->isVisible());
        EXPECT_EQ(ui::tag(f), "");
    });
    auto fermer = [&](QWidget* w) {
        ordre << "Impression";
        static_cast<FenetreDialogue*>(w)->Quit->click();
    };
    s.surModal("Impression", fermer);
    surLanceur(s, [&](Splash*) { ordre << "Splash"; });
    fenetres::afficher("Splash");
    EXPECT_EQ(ordre, (QStringList{"Splash", "Impression", "Splash"}));
    // From the main window's menu bar: back to the main window.
    ordre.clear();
    s.surModal("Impression", fermer);
    // Opened from the menu bar, the same dialog returns to the main window: there is no second
    // launcher display, and Menu[1]'s tag stays empty.
    f->Menu[1]->click();
    EXPECT_EQ(ordre, QStringList{"Impression"});
    EXPECT_EQ(ui::tag(f->Menu[1]), "");
}

TEST_F(LanceurTest, LesPretsSOuvrentSurLeLanceurQuiResteDessous) {
    demarrer();
    dialogue("Pret", 4, FenetreDialogue::Retour::LanceurPuisDecharger);
    ui::Scenario s;
    int lanceurs = 0;
    bool pret = false;
    surLanceur(s, [&](Splash* l) {
        ++lanceurs;
        // The loans dialog runs inside this click with the launcher visible beneath it. So pret is
        // already true here, and the launcher is never shown a second time.
        l->Outils[0]->click();
        EXPECT_TRUE(pret);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->Outils[0]->couleurTexte(), QColor(0, 0, 0));
    });
    s.surModal("Pret", [&](QWidget* w) {
        pret = true;
        EXPECT_TRUE(ui::fenetre("Splash")->isVisible());
        static_cast<FenetreDialogue*>(w)->Quit->click();
    });
    fenetres::afficher("Splash");
    EXPECT_EQ(lanceurs, 1);  // not shown a second time
}

// The loans dialog minimised over the launcher, which stays on screen, comes
// back at the taskbar window's restore over the launcher still open, not
// once the launcher has closed.
TEST_F(LanceurTest, LesPretsMinimisesReviennentSurLeLanceurEncoreOuvert) {
    demarrer();
    dialogue("Pret", 4, FenetreDialogue::Retour::LanceurPuisDecharger);
    ui::Scenario s;
    QStringList ordre;
    QPointer<Splash> lanceur;
    surLanceur(s, [&](Splash* l) {
        lanceur = l;
        // The first loans dialog only minimises itself. This leaves the launcher on screen, the
        // main window hidden and EcranReduit at 4.
        s.surModal("Pret", [](QWidget* w) { static_cast<FenetreDialogue*>(w)->Mini->click(); });
        l->Outils[0]->click();
        EXPECT_TRUE(l->isVisible());
        EXPECT_FALSE(f->isVisible());
        ASSERT_EQ(Etat().EcranReduit, 4);
        // Set before the restore, this handler records whether the launcher is still open when the
        // loans dialog comes back.
        s.surModal("Pret", [&](QWidget* w) {
            ordre << QStringLiteral("Pret, lanceur %1").arg(lanceur && lanceur->isVisible());
            EXPECT_TRUE(f->isVisible());
            static_cast<FenetreDialogue*>(w)->Quit->click();
        });
        Pop::instance()->setWindowState(Qt::WindowNoState);
        // Delivers the window-state change that brings the loans dialog back before this handler
        // returns and the launcher closes.
        QApplication::processEvents();
        ordre << "lanceur ferme";
    });
    fenetres::afficher("Splash");
    EXPECT_EQ(ordre, (QStringList{"Pret, lanceur 1", "lanceur ferme"}));
}

TEST_F(LanceurTest, LaSauvegardeDuLanceurLaisseLeLanceurAffiche) {
    remplir();
    demarrer();
    ui::Scenario s;
    const QString copie = programme.chemin("copie.mdb");
    // The save dialog is answered with copie, where the backup is written.
    s.choisirFichier(copie);
    surLanceur(s, [&](Splash* l) {
        l->Outils[5]->click();
        EXPECT_TRUE(l->isVisible());
        // The tool button springs back up and the launcher stays; message Texte(300) reports the
        // backup.
        EXPECT_FALSE(l->Outils[5]->valeur());
    });
    fenetres::afficher("Splash");
    EXPECT_TRUE(QFileInfo::exists(copie));
    EXPECT_TRUE(s.messages().contains(Texte(300)));
}

TEST_F(LanceurTest, LaRestaurationRemplaceLaBaseEtRechargeLaListe) {
    remplir();
    demarrer();
    // A backup holding one series, the collection holding four.
    const QString copie = programme.chemin("sauvegarde.mdb");
    ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), copie));
    {
        dao::Database db = dao::Database::open(copie);
        // The backup holds one series, against the collection's four listed by view 1.
        db.execute("INSERT INTO Serie (NSerie, Nom) VALUES (7, 'Thorgal')");
    }
    param::setTris(1);
    AfficherListeTri(1);
    ASSERT_EQ(f->Liste->nombre(), 4);
    // The collection was told damaged: the restored one is counted again.
    Etat().DommagesSignales << "endommagée";
    ui::Scenario s;
    s.choisirFichier(copie);
    surLanceur(s, [&](Splash* l) {
        l->Outils[2]->click();
        EXPECT_TRUE(l->isVisible());
    });
    fenetres::afficher("Splash");
    EXPECT_EQ(textes("Liste"), QStringList{"Thorgal"});
    EXPECT_TRUE(Etat().DommagesSignales.isEmpty());
    EXPECT_EQ(f->LBGauche->caption(), " 0 Album(s) ...");  // the strip of Thorgal
    EXPECT_EQ(s.messages(), QStringList{Texte(249)});
    // The first trace entry is the launcher's modal display. The second is the open dialog titled
    // Texte(247), starting in the data folder.
    ASSERT_EQ(s.trace.front().genre, "modal");
    EXPECT_EQ(s.trace[1].genre, "ouvrir");
    EXPECT_EQ(s.trace[1].titre, Texte(247));
    EXPECT_EQ(s.trace[1].texte, programme.chemin());  // starts in the data folder
}

TEST_F(LanceurTest, UnFichierQuiNEstPasUneBaseEstRefuseSansRienToucher) {
    remplir();
    demarrer();
    programme.ecrire("notes.mdb", "pas une base");
    ui::Scenario s;
    s.choisirFichier(programme.chemin("notes.mdb"));
    surLanceur(s, [&](Splash* l) { l->Restaurer(); });
    fenetres::afficher("Splash");
    // Ten albums remain, as remplir left them. The one message starts with Texte(0) and names the
    // file, and the success text Texte(249) never appears.
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 10);
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0))) << s.messages()[0].toStdString();
    EXPECT_TRUE(s.messages()[0].contains("notes.mdb"));
    EXPECT_FALSE(s.messages().contains(Texte(249)));
}

TEST_F(LanceurTest, RestaurerLaCollectionSurElleMemeLeDit) {
    remplir();
    demarrer();
    ui::Scenario s;
    s.choisirFichier(programme.chemin("kadro.mdb"));
    surLanceur(s, [&](Splash* l) { l->Restaurer(); });
    fenetres::afficher("Splash");
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 10);
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0))) << s.messages()[0].toStdString();
    // Choosing the collection's own file copies nothing, and the message says so.
    EXPECT_TRUE(s.messages()[0].contains("collection elle-même"));
}

TEST_F(LanceurTest, LaBaseViergeRestaureUneCollectionVideEtCacheLesPages) {
    remplir();
    demarrer();
    ui::Scenario s;
    s.choisirFichier(DossierProgrammeTest::livre("base vierge.kadro"));
    surLanceur(s, [&](Splash* l) { l->Restaurer(); });
    fenetres::afficher("Splash");
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album").toInt(), 0);
    EXPECT_EQ(f->Liste->nombre(), 0);
    // With no album left, no page, vertical bar or right-hand title is shown.
    EXPECT_TRUE(pagesVisibles().isEmpty());
    EXPECT_FALSE(f->BarreVert->isVisible());
    EXPECT_EQ(f->LTDroit->caption(), "");
    EXPECT_EQ(s.messages(), QStringList{Texte(249)});
    // The restored collection takes new rows.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Yoko Tsuno')");
}

TEST_F(LanceurTest, AnnulerLaRestaurationNeCopieRienEtNeDitRien) {
    demarrer();  // an empty collection
    // The bar is shown first so its hiding after the cancel can be seen.
    f->BarreVert->show();
    ui::Scenario s;
    // No file is chosen, so the open dialog is cancelled.
    surLanceur(s, [&](Splash* l) { l->Restaurer(); });
    fenetres::afficher("Splash");
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_FALSE(f->BarreVert->isVisible());  // the pages go all the same
}

// After a backup, the restore opens where it went: the backup is listed
// at once.
TEST_F(LanceurTest, LaRestaurationSOuvreDansLeDossierDeLaDerniereSauvegarde) {
    demarrer();
    ASSERT_TRUE(QDir(programme.chemin()).mkdir("sauvegardes"));
    ui::Scenario s;
    // The backup name has no extension, so ".mdb" is added, and the restore's open dialog then
    // starts in "sauvegardes".
    s.choisirFichier(programme.chemin("sauvegardes/lundi"));
    surLanceur(s, [&](Splash* l) {
        l->Outils[5]->click();
        l->Restaurer();
    });
    fenetres::afficher("Splash");
    EXPECT_TRUE(QFileInfo::exists(programme.chemin("sauvegardes/lundi.mdb")));
    ASSERT_EQ(s.trace.back().genre, "ouvrir");
    EXPECT_EQ(s.trace.back().texte, programme.chemin("sauvegardes"));
}

TEST_F(LanceurTest, LeSurvolAfficheLeCommentaireEtColoreSelonLEtat) {
    demarrer();
    const QColor noir(0, 0, 0), bleu(0, 0, 255), rouge(255, 0, 0), jaune(255, 255, 0);
    ui::Scenario s;
    surLanceur(s, [&](Splash* l) {
        const QString p = "Bullaro V1.2";
        const struct {
            ctl::Bouton* b;
            QString commentaire;
            bool bas;
            QColor entree, sortie;
        } cas[] = {
            {l->Creation[0], Texte(228), false, bleu, noir},
            {l->Interf[1], Texte(231) + "  " + p + " " + Texte(233), false, bleu, noir},
            {l->Liens[0], " " + Texte(234), false, bleu, noir},
            {l->Menu[1], " " + Texte(236) + "  " + p, false, rouge, jaune},
            {l->Menu[0], " " + Texte(235), true, noir, bleu},
            {l->Menu[4], " " + Texte(239) + " " + p + " " + Texte(241), false, rouge, jaune},
            {l->Outils[3], Texte(69), false, bleu, noir},
            {l->Tris[1], " Sélectionner la liste des Séries", false, bleu, noir},
            {l->Tris[4], " Sélectionner la liste des Coloristes", true, noir, rouge},
        };
        // Each case hovers and checks the comment and the enter colour. It then leaves and checks
        // that the comment is cleared and the leave colour is set.
        for (const auto& c : cas) {
            SCOPED_TRACE(c.b->objectName().toStdString());
            // Cases marked bas are checked with the button pressed. It is clicked first unless it
            // already is, and its leave colour then differs from an unpressed one.
            if (c.bas && !c.b->valeur()) c.b->click();
            // Starting from black shows that the enter colour comes from the hover itself.
            c.b->setCouleurTexte(noir);
            survoler(c.b, true);
            EXPECT_EQ(l->Commentaire->caption(), c.commentaire);
            EXPECT_EQ(c.b->couleurTexte(), c.entree);
            survoler(c.b, false);
            EXPECT_EQ(l->Commentaire->caption(), "");
            EXPECT_EQ(c.b->couleurTexte(), c.sortie);
        }
    });
    fenetres::afficher("Splash");
}

TEST_F(LanceurTest, LeCommentaireDisparaitAuRetourDUnDialogue) {
    demarrer();
    dialogue("Manuelle", 0, FenetreDialogue::Retour::RegleCreation);
    dialogue("Polices", 11, FenetreDialogue::Retour::Lanceur);
    ui::Scenario s;
    // The pointer is over the button it clicks; the launcher hides for the
    // dialog and comes back once the dialog has closed.
    const std::pair<int, const char*> boutons[] = {{1, "Manuelle"}, {4, "Polices"}};
    for (const auto& [page, nom] : boutons) {
        SCOPED_TRACE(nom);
        // page is copied into the lambda by name, because a structured binding cannot be captured
        // before C++20.
        surLanceur(s, [&, page = page](Splash* l) {
            l->Menu[page]->click();
            ctl::Bouton* b = page == 1 ? l->Creation[0] : l->Interf[1];
            // The pointer rests on the button as it is clicked, so no leave event comes before the
            // launcher hides.
            survoler(b, true);
            ASSERT_FALSE(l->Commentaire->caption().isEmpty());
            b->click();
        });
        s.surModal(nom, [](QWidget* w) { static_cast<FenetreDialogue*>(w)->Quit->click(); });
        // On return, the comment left by the hover is gone.
        surLanceur(s, [](Splash* l) { EXPECT_EQ(l->Commentaire->caption(), ""); });
        fenetres::afficher("Splash");
    }
}

TEST_F(LanceurTest, LeLienOuvreLeSiteEtRemonte) {
    programme.ecrire("Help/index.htm", "<html></html>");
    demarrer();
    ui::Scenario s;
    surLanceur(s, [&](Splash* l) {
        l->Liens[0]->click();
        // The link button springs back up after opening the page.
        EXPECT_FALSE(l->Liens[0]->valeur());
    });
    fenetres::afficher("Splash");
    // Without an address in the settings, the help page that comes with
    // the program.
    EXPECT_EQ(s.ouverts(), QStringList{programme.chemin("Help/index.htm")});
    EXPECT_TRUE(s.messages().isEmpty());
}

// A double-click on the link, as the window system hands it to the
// launcher, opens the page once: the second click is dated before the
// double-click time is over.
TEST_F(LanceurTest, UnDoubleClicSurLeLienNOuvreQuUneFois) {
    programme.ecrire("Help/index.htm", "<html></html>");
    demarrer();
    ui::Scenario s;
    surLanceur(s, [&](Splash* l) {
        l->Menu[2]->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
        // The link's centre in launcher coordinates, since the events go in through the launcher's
        // window.
        const QPoint lien = l->Liens[0]->mapTo(l, l->Liens[0]->rect().center());
        // A double-click delivered through the window system, as press, release, press and
        // double-click events.
        QTest::mouseDClick(l->windowHandle(), Qt::LeftButton, {}, lien);
    });
    fenetres::afficher("Splash");
    // Only one page opens, and the held clicks are released once the double-click time passes.
    EXPECT_EQ(s.ouverts().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }));
}

// A click of the mouse on the frame's close or minimise button is the only
// one it takes: the rest of a double-click, which the window system hands to
// the main window the launcher uncovers, reaches nothing.
TEST_F(LanceurTest, UnClicSurLeCadreRetientLaSuiteDuDoubleClic) {
    for (const bool fermer : {true, false}) {
        SCOPED_TRACE(fermer ? "close" : "minimise");
        demarrer();
        ui::Scenario s;
        surLanceur(s, [&](Splash* l) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
            ctl::Bouton* b = fermer ? l->Quit : l->Mini;
            const QPointer<Splash> lanceur = l;
            // A real click on the frame's close or minimise button, sent through the window.
            QTest::mouseClick(l->windowHandle(), Qt::LeftButton, {},
                              b->mapTo(l, b->rect().center()));
            EXPECT_TRUE(!lanceur || !lanceur->isVisible());
        });
        fenetres::afficher("Splash");
        // After the click, the rest of a double-click is held back, then released once the wait is
        // over.
        EXPECT_TRUE(ui::clicsRetenus());
        EXPECT_TRUE(QTest::qWaitFor([] { return !ui::clicsRetenus(); }));
        // Brings the taskbar window back from the minimised state that the Mini click left.
        if (!fermer) Pop::instance()->setWindowState(Qt::WindowNoState);
    }
}

TEST_F(LanceurTest, LeLanceurMinimiseRevientTelQuel) {
    demarrer();
    ui::Scenario s;
    QPointer<Splash> lanceur;
    surLanceur(s, [&](Splash* l) {
        lanceur = l;
        // The launcher is minimised while it shows page 3.
        l->Menu[3]->click();
        l->Mini->click();
    });
    fenetres::afficher("Splash");
    ASSERT_FALSE(lanceur.isNull());
    EXPECT_FALSE(lanceur->isVisible());
    EXPECT_FALSE(f->isVisible());
    // EcranReduit holds 80 while the launcher itself is minimised, unlike the 4 of a minimised
    // loans dialog.
    EXPECT_EQ(Etat().EcranReduit, 80);
    bool revenu = false;
    surLanceur(s, [&](Splash* l) {
        revenu = true;
        EXPECT_EQ(l, lanceur.data());
        EXPECT_EQ(pageVisible(l), 3);
    });
    // Restoring the taskbar window brings back the same launcher on page 3, and the main window
    // with it.
    Pop::instance()->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(revenu);
    EXPECT_TRUE(f->isVisible());
}
