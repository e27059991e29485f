// The taskbar window: function keys, restore codes, the list menu's add and
// delete commands, the field menu's clear command, the picture commands and
// the language menu.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMessageBox>

#include "core/textes.h"
#include "fenetre.h"
#include "mainwindow/frmmodif.h"

// Drives the taskbar window's commands against a filled database through a fixture that starts the
// main window and then installs a ui::Scenario, which scripts menu choices and answers and records
// modal dialogs, messages and opened files. SetUp replaces the listed dialogs so that opening one
// is recorded by name and read back through modaux() instead of being shown. Each test sets a view
// with param::setTris and AfficherListeTri, or sets a tag on Pop::instance(), then runs a command
// and checks the result through valeur queries, list texts, captions and Etat(). In supprimer, the
// scripted menu choice and answer are set up before the right-click that shows the menu.
class PopTest : public FenetreTest {
  protected:
    // Created anew for every test; tests clear its trace before each case so that the checks that
    // follow see only that case's output.
    std::unique_ptr<ui::Scenario> s;

    // remplir runs before demarrer so the window starts on the filled data; the scenario and
    // dialog replacements are installed only after start-up.
    void SetUp() override {
        remplir();
        demarrer();
        s = std::make_unique<ui::Scenario>();
        remplacerDialogues({"Manuelle", "Facile", "BDNet", "Pret", "Stats", "Impression",
                            "Acquisition", "Recherche", "Polices", "Textures", "Splash"});
    }
    // Dialog names in the order they opened, so value(k) is the k-th dialog opened since the last
    // clear.
    QStringList modaux() const { return FenetreTest::modaux(*s); }
    ctl::Bouton* champ(const QString& nom) const { return ui::controle<ctl::Bouton>(f, nom); }
    // Right-clicks the item with this key and deletes it through the menu.
    void supprimer(const QString& liste, qint64 cle, ui::Reponse reponse = ui::Reponse::Oui) {
        s->choisirMenu("supprime");
        s->repondre(reponse);
        // A key that is not in the list gives index 0, because rows start at 1; the assertion
        // stops the test before it right-clicks nothing.
        const int i = this->liste(liste)->indexDeCle(CleElement(cle));
        ASSERT_GT(i, 0) << cle;
        cliquer(liste, i, Qt::RightButton);
    }
};

TEST_F(PopTest, LesTouchesDeFonctionMenentAuxVuesEtAuxCreations) {
    // Text id of the left title for each view, indexed by view number 0 to 8.
    const int titres[9] = {39, 50, 52, 209, 56, 58, 60, 62, 64};
    for (int vue = 0; vue < 9; ++vue) {
        SCOPED_TRACE(vue);
        // Qt's F1 to F9 key codes are consecutive, so F1 + vue reaches view vue; for example, vue
        // 3 sends F4 and expects tag "3", Tris 3 and the title for text id 209, padded with one
        // space on each side.
        QTest::keyClick(f->Liste, static_cast<Qt::Key>(Qt::Key_F1 + vue));
        EXPECT_EQ(ui::tag(f->Liste), QString::number(vue));
        EXPECT_EQ(param::Tris(), vue);
        EXPECT_EQ(f->LTGauche->caption(), " " + Texte(titres[vue]) + " ");
    }
    const char* creations[3] = {"Manuelle", "Facile", "BDNet"};
    // F10, F11 and F12 on the strip each open one dialog, so the k-th recorded name is the one
    // that F10 + k opened; for example, F12 gives index 2, BDNet.
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(f->LFilms, static_cast<Qt::Key>(Qt::Key_F10 + k));
        EXPECT_EQ(modaux().value(k), creations[k]);
    }
    EXPECT_EQ(ui::tag(f->Btn_Quit), "1");
}

TEST_F(PopTest, ChaqueCodeDeRestaurationRouvreSonDialogue) {
    // Codes 1 to 3 all reopen Facile; 6, 42 and 99 reopen nothing, which an empty name stands for.
    const std::pair<int, const char*> cas[] = {
        {0, "Manuelle"},  {1, "Facile"}, {2, "Facile"},     {3, "Facile"},
        {4, "Pret"},      {5, "Stats"},  {7, "Impression"}, {8, "Acquisition"},
        {9, "Recherche"}, {10, "BDNet"}, {11, "Polices"},   {12, "Textures"},
        {80, "Splash"},   {6, ""},       {99, ""},          {42, ""}};
    Pop* pop = Pop::instance();
    for (const auto& [code, nom] : cas) {
        SCOPED_TRACE(code);
        s->trace.clear();
        // Minimizing the taskbar window must hide the main window; the code is stored only after
        // that, so the restore that follows reads it.
        pop->setWindowState(Qt::WindowMinimized);
        EXPECT_FALSE(f->isVisible());
        Etat().EcranReduit = code;
        pop->setWindowState(Qt::WindowNoState);
        // Lets the restore's queued work run before the visibility and dialog checks.
        QApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(modaux(), QString(nom).isEmpty() ? QStringList{} : QStringList{nom});
        // The restore reads the code but does not reset it.
        EXPECT_EQ(Etat().EcranReduit, code);
    }
    // The textures code named in fenetres matches the 12 used in the table.
    EXPECT_EQ(fenetres::CodeTextures, 12);
}

TEST_F(PopTest, LaSuppressionSuitLaVueEtLaFicheCliquee) {
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Corto')");
    sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) VALUES "
        "(6, 'Pratt', 'Hugo', -1, -1, 0)");
    const struct {
        int vue;
        qint64 cle;
        const char* reste;  // count of what must be gone (0) or kept
        int attendu;
    } cas[] = {
        {0, 4, "SELECT count(*) FROM Album WHERE Num = 4", 0},
        {0, 4, "SELECT count(*) FROM AuteursAlbums WHERE NAlbum = 4", 0},
        {1, 5, "SELECT count(*) FROM Serie WHERE NSerie = 5", 0},
        {2, 6, "SELECT Dessin FROM Auteurs WHERE NAuteur = 6", 0},
        {2, 6, "SELECT Scena FROM Auteurs WHERE NAuteur = 6", -1},
        {5, 1, "SELECT count(*) FROM ExLibris", 0},
        {6, 2, "SELECT count(*) FROM PresseKadro WHERE NPressKadro = 2", 0},
        {7, 3, "SELECT count(*) FROM Editeur WHERE NEdit = 3", 0},
        {8, 2, "SELECT count(*) FROM Coll WHERE NColl = 2", 0},
    };
    // Two rows for album 4 share one deletion. In view 2, author 6 keeps Scena at -1 but loses
    // Dessin, so the row survives and only that view's role is cleared.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reste);
        param::setTris(c.vue);
        AfficherListeTri(c.vue);
        // The item's text is read before deleting it, because the confirmation quotes it.
        const QString texte = liste("Liste")->texte(liste("Liste")->indexDeCle(CleElement(c.cle)));
        // A key that an earlier row already deleted is not found, so only the database check runs
        // for that row.
        if (liste("Liste")->indexDeCle(CleElement(c.cle)) > 0) {
            s->trace.clear();
            supprimer("Liste", c.cle);
            // The only message is Texte(211) followed by the item's text in quotes and " ?".
            EXPECT_EQ(s->messages(), QStringList{Texte(211) + " '" + texte + "' ?"});
            EXPECT_EQ(liste("Liste")->indexDeCle(CleElement(c.cle)), 0);
        }
        EXPECT_EQ(valeur(c.reste).toInt(), c.attendu);
    }
    // Blueberry has albums: deleting it is not offered.
    param::setTris(1);
    AfficherListeTri(1);
    s->trace.clear();
    // The right-click still happens; an empty message list shows that no confirmation was offered,
    // and series 1 is still stored.
    supprimer("Liste", 1);
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie WHERE NSerie = 1").toInt(), 1);
}

TEST_F(PopTest, LeVoisinEstChoisiEtUneListeVideEffaceSonCompte) {
    // Publishers Casterman, Dargaud, Dupuis: deleting the first selects the
    // new first, deleting the middle selects the one before.
    sql("DELETE FROM CollAlbums");
    param::setTris(8);
    AfficherListeTri(8);
    supprimer("Liste", 1);  // Les Classiques, first
    // Deleting key 1 selects the new row 1, whose key 2 becomes NumEnCours and whose text "Vide"
    // also appears in the right title.
    EXPECT_EQ(f->Liste->selection(), 1);
    EXPECT_EQ(f->Liste->texteSelection(), "Vide");
    EXPECT_EQ(Etat().NumEnCours, 2);
    EXPECT_EQ(f->LTDroit->caption(), "Vide");
    supprimer("Liste", 2);
    // Deleting the last item leaves the list empty and LBGauche blank.
    EXPECT_EQ(f->Liste->nombre(), 0);
    EXPECT_TRUE(f->LBGauche->caption().isEmpty());
    // Answering No deletes nothing.
    param::setTris(5);
    AfficherListeTri(5);
    // Answering No keeps both the ExLibris row and its list item.
    supprimer("Liste", 1, ui::Reponse::Non);
    EXPECT_EQ(valeur("SELECT count(*) FROM ExLibris").toInt(), 1);
    EXPECT_EQ(f->Liste->nombre(), 1);
}

TEST_F(PopTest, SupprimerDansLaBandeSupprimeLAlbumCliqueEtPasLaSerieMontree) {
    param::setTris(1);
    AfficherListeTri(1);
    cliquerCle("Liste", 1);  // Blueberry: Fort Navajo, Tonnerre à l'Ouest, Le Cavalier perdu
    ASSERT_EQ(Etat().NumEnCours, 1);
    // Only the clicked album 2 is deleted, along with its LAlbums title; album 1 and series 1
    // stay, and the strip loses only that title.
    supprimer("LFilms", 2);
    EXPECT_EQ(s->messages(), QStringList{Texte(211) + " 'Fort Navajo' ?"});
    EXPECT_EQ(valeur("SELECT count(*) FROM Album WHERE Num = 2").toInt(), 0);
    EXPECT_EQ(valeur("SELECT count(*) FROM LAlbums WHERE NAlbum = 2").toInt(), 0);
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie WHERE NSerie = 1").toInt(), 1);
    EXPECT_EQ(valeur("SELECT count(*) FROM Album WHERE Num = 1").toInt(), 1);
    EXPECT_EQ(textes("LFilms"), (QStringList{"Tonnerre à l'Ouest", "Le Cavalier perdu"}));
    EXPECT_EQ(f->LTDroit->caption(), "Blueberry");
}

TEST_F(PopTest, SupprimerUnTitreDePresseDeLEditeurGardeLaFicheAffichee) {
    param::setTris(7);
    AfficherListeTri(7);
    cliquerCle("Liste", 1);  // Dargaud
    f->LTCentre->click();    // its press list; " 12 - Pilote" shown
    ASSERT_EQ(Etat().NumEnCours, 1);
    // Key 3's item reads " 7 - Pilote"; after it goes, key 1 is the only item left and appears in
    // the right title, while NumEnCours stays on the publisher.
    supprimer("ListeExL", 3);
    EXPECT_EQ(s->messages(), QStringList{Texte(211) + " ' 7 - Pilote' ?"});
    EXPECT_EQ(valeur("SELECT count(*) FROM PresseKadro WHERE NPressKadro = 3").toInt(), 0);
    EXPECT_EQ(valeur("SELECT count(*) FROM PresseKadro WHERE NPressKadro = 1").toInt(), 1);
    EXPECT_EQ(textes("ListeExL"), QStringList{" 12 - Pilote"});
    EXPECT_EQ(Etat().NumEnCours, 1);
    EXPECT_EQ(f->LTDroit->caption(), " 12 - Pilote");
}

TEST_F(PopTest, AjouterOuvreLaCreationOuLaListeDeLaVue) {
    const struct {
        const char* tag;
        int vue;
        const char* dialogue;
        const char* champ;
    } cas[] = {{"Liste", 0, "Manuelle", ""},
               {"Liste", 1, "FrmModif", "LSerie"},
               {"Liste", 2, "FrmModif", "LDessin"},
               {"Liste", 3, "FrmModif", "LScena"},
               {"Liste", 4, "FrmModif", "LColor"},
               {"Liste", 5, "FrmModif", "LexLibris"},
               {"Liste", 6, "FrmModif", "LPresseKadro"},
               {"Liste", 7, "FrmModif", "LEditeur"},
               {"Liste", 8, "FrmModif", "LColl"},
               {"LFilms", 3, "Manuelle", ""},
               {"ListeExl", 7, "FrmModif", "LLPresseKadro"},
               {"Autre", 1, "", ""}};
    Pop* pop = Pop::instance();
    // From Liste, view 0 opens Manuelle and views 1 to 8 open FrmModif on that view's field; the
    // strip in view 3 opens Manuelle; ListeExl in view 7 opens FrmModif on LLPresseKadro; "Autre"
    // opens nothing.
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.vue));
        s->trace.clear();
        // A marker value, so each FrmModif case shows that the command wrote its own field name.
        Etat().ChampEnCours = "avant";
        param::setTris(c.vue);
        // The taskbar window's tag tells the add command which list it was called from.
        ui::setTag(pop, c.tag);
        bool maintenance = false;
        // Runs when FrmModif opens modally: it records whether the dialog is in Maintenance mode,
        // then closes it so executer can return.
        s->surModal("FrmModif", [&](QWidget* w) {
            maintenance = qobject_cast<FrmModif*>(w)->mode() == ModeChoix::Maintenance;
            w->close();
        });
        pop->executer(pop->ajouter);
        // Flushes pending deferred deletions before the next case starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(modaux(),
                  QString(c.dialogue).isEmpty() ? QStringList{} : QStringList{c.dialogue});
        if (QString(c.dialogue) == "FrmModif") {
            EXPECT_EQ(Etat().ChampEnCours, c.champ);
            EXPECT_TRUE(maintenance);
        } else {
            // For cases without FrmModif, the recorded modal names are cleared here.
            s->modaux.clear();
        }
    }
    EXPECT_EQ(ui::tag(f->Btn_Quit), "1");
}

TEST_F(PopTest, EffacerUnChampEnregistreLeVideEtRemetLeChampVide) {
    sql("UPDATE Auteurs SET DateNaiss = '1 avril 1930'");
    sql("UPDATE ExLibris SET DAchat = '2 mai 2001'");
    sql("UPDATE PresseKadro SET DAchat = '3 juin 1999'");
    const struct {
        const char* champ;
        const char* bouton;
        qint32 fiche;
        const char* requete;  // nullptr: the album's saver decides
    } cas[] = {{"Naiss", "Naiss", 1, "SELECT DateNaiss FROM Auteurs WHERE NAuteur = 1"},
               {"DAX", "DAX", 1, "SELECT DAchat FROM ExLibris WHERE NExLibris = 1"},
               {"DAP", "DAP", 1, "SELECT DAchat FROM PresseKadro WHERE NPressKadro = 1"},
               {"DateParu", "Dateparu", 1, nullptr},
               {"DateD", "DateD", 1, nullptr}};
    Pop* pop = Pop::instance();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        // The clear writes to the record that NumEnCours names, here record 1 of each kind.
        Etat().NumEnCours = c.fiche;
        // Any caption will do; the clear must replace it with ChampVide().
        champ(c.bouton)->setCaption("une date");
        s->choisirMenu("supprimer");
        QTest::mouseClick(champ(c.bouton), Qt::RightButton);
        EXPECT_EQ(champ(c.bouton)->caption(), ChampVide());
        if (c.requete) EXPECT_EQ(valeur(c.requete).toString(), "");
        const EtatProgramme& e = Etat();
        // After each clear, the album, author, ex-libris and press fields in the program state are
        // all empty.
        EXPECT_TRUE(e.ChampAlbum.isEmpty() && e.ChampAuteur.isEmpty() &&
                    e.ChampExLibris.isEmpty() && e.ChampPresse.isEmpty());
    }
    // A field the clear command does not know: nothing.
    Etat().ChampEnCours = "Serie";
    champ("Serie")->setCaption("Blueberry");
    pop->executer(pop->supprimer);
    EXPECT_EQ(champ("Serie")->caption(), "Blueberry");
}

TEST_F(PopTest, LesCommandesDImageNOuvrentQueDesImages) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // couv.jpg and the extension-less couverture hold real pictures and open. lancer.sh holds PNG
    // data too but is refused, as are faux.jpg, a shell script with a picture's name, and
    // notes.txt.
    image.save(programme.chemin("couv.jpg"), "JPG");
    image.save(programme.chemin("couverture"), "PNG");
    image.save(programme.chemin("lancer.sh"), "PNG");
    programme.ecrire("faux.jpg", "#!/bin/sh\necho bonjour\n");
    programme.ecrire("notes.txt", "x");
    Pop* pop = Pop::instance();
    // What is not opened is said, with the file's path; an empty path says
    // nothing.
    const QString pasImage = "Ce fichier n'est pas une image lisible :\n";
    const QString absent = "Ce fichier est introuvable :\n";
    const struct {
        QString chemin;
        QStringList ouverts;
        QString message;
    } cas[] = {{programme.chemin("couv.jpg"), {programme.chemin("couv.jpg")}, ""},
               {programme.chemin("couverture"), {programme.chemin("couverture")}, ""},
               {programme.chemin("faux.jpg"), {}, pasImage + programme.chemin("faux.jpg")},
               {programme.chemin("lancer.sh"), {}, pasImage + programme.chemin("lancer.sh")},
               {programme.chemin("notes.txt"), {}, pasImage + programme.chemin("notes.txt")},
               {programme.chemin("absente.jpg"), {}, absent + programme.chemin("absente.jpg")},
               {"notepad.exe", {}, absent + QDir::current().filePath("notepad.exe")},
               {"", {}, ""}};
    for (const auto& c : cas) {
        s->trace.clear();
        ui::setTag(f->Photo, c.chemin);
        pop->executer(pop->Visu);
        EXPECT_EQ(s->ouverts(), c.ouverts) << c.chemin.toStdString();
        EXPECT_EQ(s->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.chemin.toStdString();
    }
    // A picture the desktop has no program for.
    s->trace.clear();
    // Makes the scenario's desktop opener fail, so a readable picture produces the third kind of
    // message instead of being opened.
    s->refuserOuvertures = true;
    ui::setTag(f->Photo, programme.chemin("couv.jpg"));
    pop->executer(pop->Visu);
    EXPECT_EQ(s->messages(), QStringList{"Aucun programme du bureau n'a pu ouvrir :\n" +
                                         programme.chemin("couv.jpg")});
    s->refuserOuvertures = false;
    s->trace.clear();
    // visu2 opens the PhotoDedi element whose index is the menu's tag, here 1.
    ui::setTag(ui::element(f, "PhotoDedi", 1), programme.chemin("couv.jpg"));
    ui::setTag(pop->MenuPhotoDedi, "1");
    pop->executer(pop->visu2);
    EXPECT_EQ(s->ouverts(), QStringList{programme.chemin("couv.jpg")});
}

TEST_F(PopTest, UnChangementDeLangueRedisposeLaFicheAffichee) {
    ASSERT_EQ(ui::tag(f->Liste), "0");  // an album is shown
    // Three entries, each written as id:#:text and ending in CRLF; any id not listed keeps its
    // current text.
    programme.ecrire("langues/English.lng",
                     "119:#:Legal deposit of the album\r\n134:#:Month of the quote\r\n"
                     "23:#:Kind of story told\r\n");
    // Menu[5] opens the language menu, and the scenario picks the file by name.
    s->choisirMenu("English.lng");
    f->Menu[5]->click();
    ASSERT_EQ(Texte(119), "Legal deposit of the album");
    const std::pair<const char*, int> libelles[] = {
        {"LDepotLegale", 119}, {"LMois", 134}, {"LGenre", 23}};
    for (const auto& [nom, texte] : libelles) {
        SCOPED_TRACE(nom);
        auto* l = ui::controle<ctl::Etiquette>(f, nom);
        EXPECT_EQ(l->caption(), Texte(texte));
        // Each label's width is refitted to its new caption's size hint and stored in twips.
        EXPECT_EQ(ui::largeur(l), ui::twips(l->sizeHint().width()));
    }
}

// Qt's standard dialogs and buttons follow the language picked.
TEST_F(PopTest, LesDialoguesStandardSuiventLaLangueChoisie) {
    QDir().mkpath(programme.chemin("langues"));
    // Copies the language files that ship with the program into the test program folder.
    for (const QString nom : {"English.lng", "Francais.lng"})
        ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("langues/" + nom),
                                programme.chemin("langues/" + nom)));
    // Builds a new message box on every call, so the No button's text comes from the translation
    // active at that moment.
    const auto non = [] {
        QMessageBox b;
        b.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return b.button(QMessageBox::No)->text();
    };
    const struct {
        const char* fichier;
        const char* non;
    } cas[] = {{"English.lng", "&No"}, {"Francais.lng", "&Non"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        s->choisirMenu(c.fichier);
        f->Menu[5]->click();
        EXPECT_EQ(non(), c.non);
    }
}

TEST_F(PopTest, LaLangueChoisieDevientActiveMaintenantEtAuxProchainsDemarrages) {
    // No language folder: no menu.
    f->Menu[5]->click();
    EXPECT_TRUE(s->menusOfferts.empty());
    Pop* pop = Pop::instance();
    EXPECT_FALSE(pop->Payss[0]->isVisible());

    // The lone byte \xe9 must come back as é in the Activite label, so the file is not read as
    // UTF-8.
    const QByteArray test = "96:#:Photos d'essai\r\n84:#:Activit\xe9 d'essai\r\n174:#:Changer\r\n";
    programme.ecrire("langues/Essai.lng", test);
    // notes.txt and the folder named dossier.lng are not offered; only Essai.lng and Autre.lng
    // become menu items.
    programme.ecrire("langues/Autre.lng", "96:#:Autre\r\n");
    programme.ecrire("langues/notes.txt", "pas une langue");
    QDir().mkpath(programme.chemin("langues/dossier.lng"));
    // Texts saved before any change, for comparison afterwards.
    const QString modifie = pop->modifie->text();
    const QString texte1 = Texte(1);

    // Dismissed: nothing changes.
    s->choisirMenu("");
    f->Menu[5]->click();
    ASSERT_EQ(s->menusOfferts.size(), 1u);
    QStringList offerts = s->menusOfferts[0];
    offerts.sort();
    EXPECT_EQ(offerts, (QStringList{"Payss(0)", "Payss(1)"}));
    EXPECT_FALSE(QFile::exists(programme.chemin("defaut.lng")));
    EXPECT_EQ(Texte(96), "Couverture");

    s->choisirMenu("Essai.lng");
    f->Menu[5]->click();
    // Choosing a language copies its file byte for byte to defaut.lng.
    QFile actif(programme.chemin("defaut.lng"));
    ASSERT_TRUE(actif.open(QIODevice::ReadOnly));
    EXPECT_EQ(actif.readAll(), test);
    EXPECT_EQ(Texte(96), "Photos d'essai");
    EXPECT_EQ(Texte(1), texte1);  // not named by the file
    // The album's page keeps its own caption, in the new texts.
    EXPECT_EQ(f->Detail_Film[0]->caption(), Texte(74));
    EXPECT_EQ(ui::controle<ctl::Etiquette>(f, "Activite")->caption(),
              QString::fromUtf8("Activité d'essai"));
    // The taskbar window's menus follow.
    EXPECT_NE(pop->modifie->text(), modifie);
    EXPECT_EQ(pop->modifie->text(), "Changer");
    // The language menu item is left unchecked after the change.
    EXPECT_FALSE(f->Menu[5]->valeur());

    // The next start reads it.
    ChargerTextesParDefaut();
    ChargerTextesAuDemarrage();
    EXPECT_EQ(Texte(96), "Photos d'essai");

    // Emptied, then filled again: the first item comes back.
    QDir(programme.chemin("langues")).removeRecursively();
    f->Menu[5]->click();
    EXPECT_EQ(s->menusOfferts.size(), 2u);
    EXPECT_FALSE(pop->Payss[0]->isVisible());
    programme.ecrire("langues/Autre.lng", "96:#:Autre\r\n");
    s->choisirMenu("Autre.lng");
    f->Menu[5]->click();
    ASSERT_EQ(s->menusOfferts.size(), 3u);
    // With a single file, only the first item is offered and shown again.
    EXPECT_EQ(s->menusOfferts[2], QStringList{"Payss(0)"});
    EXPECT_EQ(Texte(96), "Autre");
}
