// The keyboard in the main window: where it goes when what was open over
// the window closes, the function keys from anywhere in it, the taskbar
// window that never shows itself, the value picker's keys, and a language
// change that captions again what is on screen.

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

#include "choix.h"
#include "core/textes.h"
#include "fenetre.h"

namespace {

class ClavierTest : public FenetreTest {
  protected:
    std::unique_ptr<ui::Scenario> s;

    void SetUp() override {
        remplir();
        demarrer();
        s = std::make_unique<ui::Scenario>();
        remplacerDialogues({"Manuelle", "Facile", "BDNet", "Recherche", "Splash"});
    }
    QStringList modaux() const { return FenetreTest::modaux(*s); }
    // The control of the main window that has the keyboard.
    QWidget* clavier() const {
        QApplication::processEvents();
        return f->focusWidget();
    }
    // The windows the window system would show (the taskbar's entries).
    static QStringList aLEcran() {
        QStringList r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen) &&
                !qobject_cast<QMenu*>(w))
                r << w->objectName();
        r.sort();
        return r;
    }
};

}  // namespace

TEST_F(ClavierTest, LeClavierRevientALaListeQuandCeQuiSOuvraitSurLaFenetreSeFerme) {
    const std::pair<const char*, std::function<void()>> fermetures[] = {
        {"le lanceur", [&] { QTest::mouseClick(f->Menu[0], Qt::LeftButton); }},
        {"un dialogue", [&] { QTest::mouseClick(f->Menu[2], Qt::LeftButton); }},
        {"un menu",
         [&] {
             s->choisirMenu("");  // dismissed
             QTest::mouseClick(f->Photo, Qt::RightButton, {}, QPoint(2, 2));
         }},
        {"un message", [&] { QTest::mouseClick(f->Btn_Quit, Qt::LeftButton); }},  // No: stays
    };
    for (const auto& [quoi, fermer] : fermetures) {
        SCOPED_TRACE(quoi);
        s->trace.clear();
        f->setFocus();
        ASSERT_EQ(clavier(), f);
        fermer();
        EXPECT_EQ(s->trace.size(), 1u);
        EXPECT_EQ(clavier(), f->Liste);
    }
}

// The title bar's buttons, first in the visual order, are where the window
// system puts the keyboard when nothing has it: from there it goes on to
// the list. Reached by Tab, they keep it, after a dialog too.
TEST_F(ClavierTest, LesBoutonsDeTitreNePrennentLeClavierQueParTab) {
    for (ctl::Bouton* b : {f->Btn_Min, f->Btn_Quit}) {
        SCOPED_TRACE(b->objectName().toStdString());
        b->setFocus(Qt::ActiveWindowFocusReason);
        EXPECT_EQ(clavier(), f->Liste);
        b->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(f->Menu[2], Qt::LeftButton);
        EXPECT_EQ(clavier(), f->Liste);
    }
    f->Liste->setFocus();
    QTest::keyClick(f->Liste, Qt::Key_Backtab);
    ASSERT_EQ(clavier(), f->Btn_Quit);
    s->trace.clear();
    QTest::mouseClick(f->Menu[2], Qt::LeftButton);
    EXPECT_EQ(modaux(), QStringList{"Recherche"});
    EXPECT_EQ(clavier(), f->Btn_Quit);
}

TEST_F(ClavierTest, UnRenommageCommenceParLeMenuGardeSaZoneDeTexte) {
    s->choisirMenu("modifie");
    cliquer("Liste", 2, Qt::RightButton);
    QLineEdit* e = f->Liste->editeurEnCours();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(clavier(), e);
}

TEST_F(ClavierTest, LesTouchesDeFonctionMarchentDePartoutDansLaFenetre) {
    ctl::Bouton* page1 = f->Btn_Detail_Film[1];
    QWidget* hist = ui::controle(f, "Hist");
    ASSERT_NE(hist, nullptr);
    const std::pair<const char*, QWidget*> origines[] = {
        {"the window", f}, {"a text box", hist}, {"the upper list", f->Liste}};
    for (const auto& [nom, origine] : origines) {
        SCOPED_TRACE(nom);
        page1->setValeur(true);  // the album's first tab, with its text box
        origine->setFocus();
        ASSERT_EQ(clavier(), origine);
        QTest::keyClick(origine, Qt::Key_F2);
        EXPECT_EQ(ui::tag(f->Liste), "1");
        EXPECT_EQ(clavier(), f->Liste);
        QTest::keyClick(f->Liste, Qt::Key_F1);
        ASSERT_EQ(ui::tag(f->Liste), "0");

        // A creation key opens its dialog once.
        s->trace.clear();
        ui::setTag(f->Btn_Quit, QString());
        page1->setValeur(true);
        origine->setFocus();
        QTest::keyClick(origine, Qt::Key_F11);
        EXPECT_EQ(modaux(), QStringList{"Facile"});
        EXPECT_EQ(ui::tag(f->Btn_Quit), "1");
        EXPECT_EQ(clavier(), f->Liste);
    }
    // The album strip keeps the keyboard after its own keys.
    QTest::keyClick(f->Liste, Qt::Key_F2);
    f->LFilms->setFocus();
    s->trace.clear();
    QTest::keyClick(f->LFilms, Qt::Key_F10);
    EXPECT_EQ(modaux(), QStringList{"Manuelle"});
    EXPECT_EQ(clavier(), f->LFilms);
}

TEST_F(ClavierTest, LaFenetreDeLaBarreDesTachesNeSeMontreJamaisElleMeme) {
    Pop* pop = Pop::instance();
    EXPECT_TRUE(pop->isVisible());
    EXPECT_TRUE(pop->testAttribute(Qt::WA_DontShowOnScreen));
    // Should the window system map it anyway, it manages nothing of it.
    EXPECT_TRUE(pop->windowFlags() & Qt::X11BypassWindowManagerHint);
    EXPECT_EQ(aLEcran(), QStringList{"Frmmain"});

    // Minimised: one entry, minimised, and nothing else.
    QTest::mouseClick(f->Btn_Min, Qt::LeftButton);
    QWidget* entree = pop->entreeBarre();
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(aLEcran(), QStringList{entree->objectName()});
    EXPECT_TRUE(entree->isMinimized());
    EXPECT_EQ(entree->windowTitle(), "Bullaro");

    // Closing the entry asks whether to quit; No keeps everything.
    entree->close();
    EXPECT_EQ(s->messages(), QStringList{Texte(296) + " Bullaro V1.2 ?"});
    EXPECT_EQ(pop->entreeBarre(), entree);

    // Restored from the taskbar: the main window alone, and the keyboard in
    // its list.
    entree->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pop->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(pop->entreeBarre(), nullptr);
    EXPECT_EQ(aLEcran(), QStringList{"Frmmain"});
    EXPECT_EQ(clavier(), f->Liste);
}

TEST_F(ClavierTest, UneSuppressionSeRepondNonParDefautQuitterOui) {
    s->choisirMenu("supprime");
    cliquer("Liste", 2, Qt::RightButton);
    QTest::mouseClick(f->Btn_Quit, Qt::LeftButton);
    ASSERT_EQ(s->trace.size(), 3u);  // the menu, then the two questions
    EXPECT_EQ(s->trace[1].texte, Texte(211) + " '" + f->Liste->texte(2) + "' ?");
    EXPECT_EQ(s->trace[1].parDefaut, ui::Reponse::Non);
    EXPECT_EQ(s->trace[2].parDefaut, ui::Reponse::Oui);
}

TEST_F(ClavierTest, UnChangementDeLangueLegendeTout) {
    // The album shown in colour, in a format of its own.
    sql("UPDATE Album SET Couleur = 1, NCouverture = 0 WHERE Num = 4");
    cliquerCle("Liste", 5);
    cliquerCle("Liste", 4);
    auto* couleur = ui::controle<ctl::Bouton>(f, "Couleur");
    auto* format = ui::controle<ctl::Bouton>(f, "Format");
    ASSERT_EQ(couleur->caption(), "Couleur");
    ASSERT_EQ(format->caption(), "Autre Format ...");
    ASSERT_EQ(f->LTGauche->caption(), " Liste des Albums ");

    QDir().mkpath(programme.chemin("langues"));
    ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("langues/English.lng"),
                            programme.chemin("langues/English.lng")));
    s->choisirMenu("English.lng");
    f->Menu[5]->click();
    ASSERT_EQ(Texte(39), "Album list");

    EXPECT_EQ(couleur->caption(), Texte(17));
    EXPECT_EQ(format->caption(), Texte(47));
    EXPECT_EQ(f->LTGauche->caption(), " " + Texte(39) + " ");
    EXPECT_EQ(f->LBGauche->caption(), " 10 " + Texte(38));
    EXPECT_EQ(f->Detail_Film[0]->caption(), Texte(74));
    EXPECT_EQ(ui::tag(f->Btn_Detail_Film[0]), Texte(74));
    EXPECT_EQ(f->LTDroit->caption(), "Astérix le Gaulois");  // the same entry
    // The view keys of the taskbar window too.
    QTest::keyClick(f->Liste, Qt::Key_F2);
    EXPECT_EQ(f->LTGauche->caption(), " " + Texte(50) + " ");
}

TEST_F(ClavierTest, UneVueVideNeLaissePasLaFicheSuivanteAMoitieMontree) {
    sql("DELETE FROM ExLibris");
    QTest::keyClick(f->Liste, Qt::Key_F6);
    ASSERT_EQ(f->Liste->nombre(), 0);
    EXPECT_TRUE(f->BarreVert->isHidden());
    QTest::keyClick(f->Liste, Qt::Key_F1);
    EXPECT_EQ(f->LTDroit->caption(), "Astérix le Gaulois");
    EXPECT_FALSE(f->BarreVert->isHidden());
    EXPECT_EQ(pagesVisibles(), (QList<int>{0}));
    EXPECT_EQ(ui::gauche(f->Detail_Film[0]), ui::largeur(f->BarreVert));
}

// A function key with Shift, Ctrl or Alt is another key: no view switch, no
// creation, wherever the keyboard is.
TEST_F(ClavierTest, UneToucheDeFonctionAvecUnModificateurNEstPasLaToucheSeule) {
    QWidget* nbPage = ui::controle(f, "NbPage");
    const std::pair<Qt::Key, Qt::KeyboardModifiers> cas[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                             {Qt::Key_F11, Qt::ControlModifier},
                                                             {Qt::Key_F12, Qt::AltModifier},
                                                             {Qt::Key_F2, Qt::ShiftModifier},
                                                             {Qt::Key_F8, Qt::ControlModifier}};
    for (QWidget* origine : {static_cast<QWidget*>(f->Liste), static_cast<QWidget*>(f->LFilms),
                             nbPage, static_cast<QWidget*>(f)}) {
        for (const auto& [touche, modificateur] : cas) {
            SCOPED_TRACE(origine->objectName().toStdString() + " " + std::to_string(touche));
            s->trace.clear();
            f->Btn_Detail_Film[1]->setValeur(true);
            origine->setFocus();
            QTest::keyClick(origine, touche, modificateur);
            EXPECT_EQ(modaux(), QStringList());
            EXPECT_EQ(ui::tag(f->Liste), "0");
            EXPECT_EQ(param::Tris(), 0);
            EXPECT_EQ(ui::tag(f->Btn_Quit), "");
        }
    }
}

// Shift+F10 and the context-menu key open the menu of the list, field or
// picture that has the keyboard, as its right button does, with the same
// items enabled; a command chosen there acts.
TEST_F(ClavierTest, LaToucheDeMenuOuvreLeMenuDuControleQuiALeClavier) {
    struct Cas {
        const char* controle;
        int vue;  // F1 + vue first
        int page;
        const char* menu;
        bool suppression;  // Delete enabled (in the lists' menu)
        const char* tagPop;
    };
    const Cas cas[] = {
        {"Liste", 0, 0, "MenuPrincipal", true, "Liste"},
        {"Liste", 1, 0, "MenuPrincipal", false, "Liste"},  // a series with albums
        {"LFilms", 1, 0, "MenuPrincipal", true, "LFilms"},
        {"Photo", 0, 0, "MenuPhoto", false, ""},
        {"DA", 0, 2, "MenuSuppDate", false, ""},
        {"PhotoDedi(1)", 0, 4, "MenuPhotoDedi", false, ""},
    };
    for (const bool toucheMenu : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.controle) + (toucheMenu ? " Menu" : " Maj+F10"));
            QTest::keyClick(f->Liste, static_cast<Qt::Key>(Qt::Key_F1 + c.vue));
            f->Btn_Detail_Film[c.page]->setValeur(true);
            Pop* pop = Pop::instance();
            ui::setTag(pop, QString());
            pop->supprime->setEnabled(!c.suppression);
            QWidget* w = ui::controle(f, c.controle);
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isVisible());
            w->setFocus();
            s->trace.clear();
            s->choisirMenu("");
            if (toucheMenu) {
                // As the window system sends it for the key.
                QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(1, 1));
                QApplication::sendEvent(w, &e);
            } else {
                QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
            }
            ASSERT_EQ(s->trace.size(), 1u);
            EXPECT_EQ(s->trace[0].genre, "menu");
            EXPECT_EQ(s->trace[0].texte, c.menu);
            if (ui::tag(pop) != "") EXPECT_EQ(pop->supprime->isEnabled(), c.suppression);
            EXPECT_EQ(ui::tag(pop), c.tagPop);
            EXPECT_EQ(modaux(), QStringList());
        }
    }
    // Rename, from the menu of the list.
    QTest::keyClick(f->Liste, Qt::Key_F1);
    f->Liste->setFocus();
    s->choisirMenu("modifie");
    QTest::keyClick(f->Liste, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_NE(f->Liste->editeurEnCours(), nullptr);
}

// Space and Enter on a button that has the keyboard do what a click does,
// and the keyboard stays on it once what it opened has closed; on a picture
// they choose its file, as a double click does.
TEST_F(ClavierTest, EspaceEtEntreeUtilisentLeBoutonQuiALeClavier) {
    remplacerDialogues({"FrmModif", "FrmModif2"});
    struct Cas {
        const char* controle;
        int vue;
        int page;
        Qt::Key touche;
        const char* trace;  // the modal window, or the file dialog
    };
    const Cas cas[] = {
        {"NbPage", 0, 1, Qt::Key_Return, "FrmModif2"},
        {"NbPage", 0, 1, Qt::Key_Space, "FrmModif2"},
        {"Serie", 0, 1, Qt::Key_Enter, "FrmModif"},
        {"DA", 0, 2, Qt::Key_Space, "FrmModif"},
        {"Menu(2)", 0, 0, Qt::Key_Return, "Recherche"},
        {"Menu(0)", 0, 0, Qt::Key_Space, "Splash"},
        {"Photo", 0, 0, Qt::Key_Return, "ouvrir"},
        {"CoteSerie", 1, 5, Qt::Key_Return, "FrmModif2"},  // the record pages' buttons
        {"PaysE", 7, 7, Qt::Key_Space, "FrmModif"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.controle) + " " + std::to_string(c.touche));
        QTest::keyClick(f->Liste, static_cast<Qt::Key>(Qt::Key_F1 + c.vue));
        f->Btn_Detail_Film[c.page]->setValeur(true);
        QWidget* w = ui::controle(f, c.controle);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        // Reached by Tab, as the user does, from the control before it.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(clavier(), w);
        s->trace.clear();
        QTest::keyClick(w, c.touche);
        ASSERT_EQ(s->trace.size(), 1u);
        EXPECT_EQ(s->trace[0].genre == "modal" ? s->trace[0].texte : s->trace[0].genre, c.trace);
        EXPECT_EQ(clavier(), w);
        if (auto* b = qobject_cast<ctl::Bouton*>(w)) EXPECT_FALSE(b->valeur());
    }
    QTest::keyClick(f->Liste, Qt::Key_F1);
    // A page button opens its page and stays down.
    f->Btn_Detail_Film[3]->setFocus();
    QTest::keyClick(f->Btn_Detail_Film[3], Qt::Key_Space);
    EXPECT_EQ(pagesVisibles(), (QList<int>{3}));
    EXPECT_TRUE(f->Btn_Detail_Film[3]->valeur());
}

// The album sheet's text boxes hand Tab on, Shift+Tab back; the text keeps
// no tab.
TEST_F(ClavierTest, TabQuitteLesBoitesDeTexteDeLaFiche) {
    f->Btn_Detail_Film[1]->setValeur(true);
    for (const char* nom : {"Hist", "Infos"}) {
        SCOPED_TRACE(nom);
        auto* boite = ui::controle<QPlainTextEdit>(f, nom);
        ASSERT_NE(boite, nullptr);
        boite->setFocus();
        const QString avant = boite->toPlainText();
        QTest::keyClick(boite, Qt::Key_Tab);
        EXPECT_NE(clavier(), boite);
        QTest::keyClick(clavier(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(clavier(), boite);
        EXPECT_EQ(boite->toPlainText(), avant);
    }
}

// The value picker opens with the keyboard in its entry box; Enter confirms
// the value, adds the entry while a list is maintained, takes the day of the
// calendar; Esc closes without saving.
TEST_F(ChoixTest, LeSelecteurSeConduitAuClavier) {
    const QDate jour(2024, 3, 7);
    const struct {
        const char* champ;
        const char* saisie;  // typed, then Enter in the entry box; nullptr: Enter on a day
        Qt::Key touche;
        const char* requete;  // what the collection holds afterwards
        QVariant attendu;
        bool ouvert;  // the picker is still open after the key
    } cas[] = {
        {"Serie", "Tintin", Qt::Key_Return, "SELECT NSerie FROM SerieAlbums WHERE NAlbum = 1", 3,
         false},
        {"Serie", "Astérix", Qt::Key_Escape, "SELECT NSerie FROM SerieAlbums WHERE NAlbum = 1", 3,
         false},
        {"LSerie", "Spirou", Qt::Key_Enter, "SELECT count(*) FROM Serie WHERE Nom = 'Spirou'", 1,
         true},
        {"DA", nullptr, Qt::Key_Return, "SELECT DA FROM Album WHERE Num = 1",
         TexteDate(jour, LocaleInterface()), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        Etat().NumEnCours = 1;
        bool ouvert = false;
        choisir(c.champ, ChampVide(), [&](FrmModif* m) {
            EXPECT_EQ(m->focusWidget(), m->Saisie);
            QWidget* cible = m->Saisie;
            if (c.saisie) {
                m->Saisie->setText(QString::fromUtf8(c.saisie));
            } else {
                m->SaisieDate->setSelectedDate(jour);
                cible = m->SaisieDate->findChild<QTableView*>();
                ASSERT_NE(cible, nullptr);
            }
            QTest::keyClick(cible, c.touche);
            ouvert = m->isVisible();
        });
        EXPECT_EQ(ouvert, c.ouvert);
        EXPECT_EQ(valeur(c.requete), c.attendu);
    }
}

// Moving in the picker's list with the keyboard picks the entry, as a click
// does: the entry box follows it and Enter saves it.
TEST_F(ChoixTest, LesFlechesDuSelecteurChoisissentLEntree) {
    Etat().NumEnCours = 1;
    QStringList saisies;
    choisir("Serie", ChampVide(), [&](FrmModif* m) {
        m->Liste->setFocus();
        for (const Qt::Key k : {Qt::Key_Home, Qt::Key_Down, Qt::Key_End}) {
            QTest::keyClick(m->Liste, k);
            saisies << m->Saisie->text();
        }
        QTest::keyClick(m->Liste, Qt::Key_Return);
    });
    EXPECT_EQ(saisies, QStringList({"Astérix", "Blueberry", "Tintin"}));
    EXPECT_EQ(valeur("SELECT NSerie FROM SerieAlbums WHERE NAlbum = 1"), 3);
}
