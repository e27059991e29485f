// The menu bar, the page buttons, minimise, quit, activation, the title
// timer and the colours and fonts of the settings.

#include <QDir>
#include <QFile>
#include <QScreen>

#include "core/apparence.h"
#include "core/sauvegarde.h"
#include "core/textes.h"
#include "fenetre.h"
#include "platform/couleur.h"

// Exercises the main window's frame: the menu buttons, the page buttons, minimise, quit,
// activation, the title timer and the applied colours and fonts. Each test starts the window, and
// a scenario records modal openings, desktop openings and messages. Windows registered under a
// name are what the menu buttons open. Settings written before the window starts are read when it
// starts; later changes need AppliquerCouleursPrincipal to take effect. Help-page tests write the
// page file first so the help button finds it.
TEST_F(FenetreTest, LesBoutonsDuMenuOuvrentLeurFenetreEtSeRelachent) {
    programme.ecrire("Help/index.htm", "<html></html>");
    demarrer();
    QWidget impression, recherche, lanceur;
    fenetres::enregistrer("Impression", [&] { return &impression; });
    fenetres::enregistrer("Recherche", [&] { return &recherche; });
    fenetres::enregistrer("Splash", [&] { return &lanceur; });
    ui::Scenario s;
    QString marque;
    s.surModal("Impression", [&](QWidget* w) {
        marque = ui::tag(Frmmain::instance()->Menu[1]);
        w->close();
    });
    for (int k : {0, 1, 2, 3, 4}) {
        f->Menu[k]->click();
        EXPECT_FALSE(f->Menu[k]->valeur()) << k;
    }
    EXPECT_EQ(marque, "M");
    QStringList modaux;
    for (const ui::Trace& t : s.trace)
        if (t.genre == "modal") modaux << t.texte;
    EXPECT_EQ(modaux, (QStringList{"Splash", "Impression", "Recherche"}));
    // The help page; "Site Web" without an address of the settings: the
    // help page as well.
    const QString aide = programme.chemin("Help/index.htm");
    EXPECT_EQ(s.ouverts(), (QStringList{aide, aide}));
    EXPECT_TRUE(s.messages().isEmpty());
    // Released by code, a button does nothing.
    f->Menu[0]->setValeur(false);
    EXPECT_EQ(modaux.size(), 3);
}

// What the desktop cannot open is said, with its path or address, in the
// interface language.
TEST_F(FenetreTest, CeQueLeBureauNePeutOuvrirEstDitAvecSonChemin) {
    programme.ecrire("Help/index.htm", "<html></html>");
    demarrer();
    // Native separators, because the message quotes the path in that form.
    const QString aide = QDir::toNativeSeparators(programme.chemin("Help/index.htm"));
    const struct {
        // An empty language keeps the built-in texts. A loaded language stays active for the rows
        // that follow, so the English rows come last.
        const char* langue;  // "" the built-in texts
        int bouton;
        const char* site;  // Settings/SiteAuteur
        bool refus, aideAbsente;
        QString ouvert, message;
    } cas[] = {
        {"", 4, "https://bullaro.example.org/", false, false, "https://bullaro.example.org/", ""},
        {"", 4, "", true, false, aide, "Aucun programme du bureau n'a pu ouvrir :\n" + aide},
        {"", 3, "", false, true, "", "Ce fichier est introuvable :\n" + aide},
        {"", 4, "http://", false, false, "", "Aucun programme du bureau n'a pu ouvrir :\nhttp://"},
        {"English.lng", 4, "https://bullaro.example.org/", true, false,
         "https://bullaro.example.org/",
         "No program of the desktop could open:\nhttps://bullaro.example.org/"},
        {"English.lng", 3, "", false, true, "", "This file cannot be found:\n" + aide},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.langue) + " " + c.site);
        // An empty language name skips loading.
        if (*c.langue)
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/") + c.langue));
        param::setSiteAuteur(QString::fromLatin1(c.site));
        // Removing the help page makes the help button report it missing instead of opening it.
        if (c.aideAbsente) QFile::remove(programme.chemin("Help/index.htm"));
        ui::Scenario s;
        // When set, the scenario's desktop refuses every opening, so the button reports that no
        // program could open the target.
        s.refuserOuvertures = c.refus;
        f->Menu[c.bouton]->click();
        EXPECT_FALSE(f->Menu[c.bouton]->valeur());
        // An empty expected target or message stands for no opening or no message.
        EXPECT_EQ(s.ouverts(), c.ouvert.isEmpty() ? QStringList() : QStringList{c.ouvert});
        EXPECT_EQ(s.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Any message shown is a critical one titled with the product title.
        if (!s.trace.empty() && s.trace.back().genre == "message") {
            EXPECT_EQ(s.trace.back().style, ui::Style::Critique);
            EXPECT_EQ(s.trace.back().titre, TitreProduit);
        }
        // Writes the help page back so the next row starts with it present.
        programme.ecrire("Help/index.htm", "<html></html>");
    }
}

TEST_F(FenetreTest, LeSurvolDuMenuMontreSonIndice) {
    demarrer();
    // The released image before hovering, to show it changes on entry and returns on exit.
    const QImage normale = f->Menu[3]->imageRelachee().toImage();
    f->Menu_MouseEnter(3);
    // Hovering button 3 shows the hint text followed by the product name and version, and reveals
    // the hint panel.
    EXPECT_EQ(f->TMenu[1]->caption(), Texte(71) + " Bullaro V1.2");
    EXPECT_FALSE(f->pMenu->isHidden());
    EXPECT_NE(f->Menu[3]->imageRelachee().toImage(), normale);
    f->Menu_MouseExit(3);
    EXPECT_EQ(f->TMenu[1]->caption(), "");
    EXPECT_TRUE(f->pMenu->isHidden());
    EXPECT_EQ(f->Menu[3]->imageRelachee().toImage(), normale);
    // Button 5 has its own hint text.
    f->Menu_MouseEnter(5);
    EXPECT_EQ(f->TMenu[1]->caption(), Texte(75));
}

TEST_F(FenetreTest, UnBoutonDePageMontreSaPageSeuleEtResteEnfonce) {
    remplir();
    demarrer();
    // A left click on page button 2 sets the window's tag to "2" and leaves only page 2 visible.
    QTest::mouseClick(f->Btn_Detail_Film[2], Qt::LeftButton);
    EXPECT_EQ(ui::tag(f), "2");
    EXPECT_EQ(pagesVisibles(), QList<int>{2});
    EXPECT_TRUE(f->Btn_Detail_Film[2]->valeur());
    EXPECT_FALSE(f->Btn_Detail_Film[0]->valeur());
    // A second click on the open page keeps it shown and its button pressed, instead of releasing
    // it.
    QTest::mouseClick(f->Btn_Detail_Film[2], Qt::LeftButton);
    EXPECT_EQ(pagesVisibles(), QList<int>{2});
    EXPECT_TRUE(f->Btn_Detail_Film[2]->valeur());
    // In the album view the open page stays open from one album to the next.
    cliquer("Liste", 5);
    EXPECT_EQ(pagesVisibles(), QList<int>{2});
}

TEST_F(FenetreTest, MinimiserCacheLaFenetreEtLaBarreDesTachesLaRamene) {
    demarrer();
    // Any prior value is replaced: minimising stores 99.
    Etat().EcranReduit = 7;
    f->Btn_Min->click();
    EXPECT_EQ(Etat().EcranReduit, 99);
    EXPECT_FALSE(f->isVisible());
    // Minimising hides the main window and minimises the Pop window. Restoring Pop then shows the
    // main window again.
    EXPECT_TRUE(Pop::instance()->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(f->Btn_Min->valeur());
    Pop::instance()->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FenetreTest, QuitterDemandeEtNonLaisseToutEnPlace) {
    demarrer();
    int fins = 0;
    // Replaces the program's end with a counter, so quitting can be checked without closing the
    // test process.
    FinProgramme() = [&] { ++fins; };
    ui::Scenario s;
    // Answering No leaves the window shown and the end uncalled. Only the one question is asked.
    s.repondre(ui::Reponse::Non);
    f->Btn_Quit->click();
    EXPECT_EQ(fins, 0);
    EXPECT_FALSE(f->Btn_Quit->valeur());
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(s.messages().size(), 1);
    // The question is the quit text followed by the product name and version and a question mark.
    EXPECT_EQ(s.messages()[0], Texte(296) + " Bullaro V1.2 ?");
    s.repondre(ui::Reponse::Oui);
    f->Btn_Quit->click();
    EXPECT_EQ(fins, 1);
}

TEST_F(FenetreTest, LActivationRedonneLaTailleDeLEcranSansRelaisserSiElleYEst) {
    remplir();
    demarrer();
    const QRect e = QGuiApplication::primaryScreen()->geometry();
    f->Liste_KeyDown(Qt::Key_F2);  // the stored view is now 1
    // At full screen size activation changes nothing, so the stored view 1 stays.
    f->Form_Activate();            // full width: nothing happens
    EXPECT_EQ(ui::tag(f->Liste), "1");
    cliquer("Liste", 3);
    // At half size, activation restores the screen's size and refills the list. The album picked
    // before is dropped for the first list entry.
    f->resize(e.width() / 2, e.height() / 2);
    f->Form_Activate();
    EXPECT_EQ(f->width(), e.width());
    EXPECT_EQ(f->height(), e.height());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Etat().NumEnCours, 2);  // the list filled again, first entry shown
    EXPECT_EQ(f->Liste->selection(), 1);
}

TEST_F(FenetreTest, LeMinuteurDonneAuTitreUneAutreNuanceDeRouge) {
    demarrer();
    // Over 50 ticks, each tick gives the title a colour different from the one before. Green and
    // blue stay 0, so only the red channel varies.
    for (int i = 0; i < 50; ++i) {
        const QColor avant = f->Anim->couleurTexte();
        f->Timer1_Timer();
        const QColor apres = f->Anim->couleurTexte();
        EXPECT_NE(apres, avant);
        EXPECT_EQ(apres.green(), 0);
        EXPECT_EQ(apres.blue(), 0);
    }
}

TEST_F(FenetreTest, LesCouleursEtPolicesRetenuesSAppliquentAuxListesEtAuxChamps) {
    remplir();
    // A stored forecolor of 255 shows as red, which is 0xFF0000 in depuisRgb's order.
    param::setForecolor(255);
    param::ecrire("Color", "FontBold", "Vrai");
    // The test expects italics to stay off with "true" while bold is on with "Vrai".
    param::ecrire("Color", "FontItalic", "true");
    param::setFontSize(13);
    demarrer();
    EXPECT_EQ(Etat().CouleurSelection, couleur::depuisRgb(0xFF0000));
    EXPECT_EQ(f->Liste->couleurTexte(), QColor(Qt::red));
    // Element 1 carries the highlight in blue, and the others take the chosen text colour.
    EXPECT_EQ(f->Liste->couleurElement(1), QColor(Qt::blue));
    EXPECT_EQ(f->Liste->couleurElement(2), QColor(Qt::red));
    EXPECT_TRUE(f->Liste->font().bold());
    EXPECT_FALSE(f->Liste->font().italic());
    EXPECT_EQ(f->Liste->font().pointSize(), 13);
    auto* serie = ui::controle<ctl::Bouton>(f, "Serie");
    EXPECT_EQ(serie->couleurTexte(), QColor(Qt::red));
    EXPECT_TRUE(serie->font().bold());
    // The title keeps its own look: black, 12 points, bold, whatever the settings say.
    EXPECT_EQ(f->Anim->couleurTexte(), QColor(Qt::black));
    EXPECT_EQ(f->Anim->font().pointSize(), 12);
    EXPECT_TRUE(f->Anim->font().bold());

    param::setForecolor(0x008000);
    param::ecrire("Color", "FontBold", "Faux");
    // Reapplies the changed settings to the running window.
    AppliquerCouleursPrincipal();
    EXPECT_EQ(Etat().CouleurSelection, QColor(Qt::red));
    EXPECT_EQ(f->Liste->couleurElement(1), QColor(Qt::red));  // the highlight stays
    EXPECT_EQ(f->Liste->couleurElement(2), couleur::depuisRgb(0x008000));
    EXPECT_FALSE(f->Liste->font().bold());
    // LDPret and LNPret keep the red of the settings' start, while LDA takes the new colour.
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LDPret")->couleurTexte(), QColor(Qt::red));
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LNPret")->couleurTexte(), QColor(Qt::red));
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "LDA")->couleurTexte(), couleur::depuisRgb(0x008000));
    EXPECT_TRUE(f->Anim->font().bold());
}

TEST_F(FenetreTest, UnIndexDeMarqueAbsentOuHorsListeNeMarqueRien) {
    ctl::ListeRapport l;
    l.ajouter("N  1", "a");
    l.ajouter("N  2", "b");
    // An empty, zero, out-of-range, non-numeric or overflowing index leaves every element black.
    for (const QString& marque : {QString(), QString("0"), QString("7"), QString("x"),
                                  QString("1e300"), QString("-1e999")}) {
        AppliquerCouleurListe(&l, marque);
        EXPECT_EQ(l.couleurElement(1), QColor(Qt::black));
        EXPECT_EQ(l.couleurElement(2), QColor(Qt::black));
    }
    // A valid index marks only that element red.
    AppliquerCouleurListe(&l, "2");
    EXPECT_EQ(l.couleurElement(2), QColor(Qt::red));
}
