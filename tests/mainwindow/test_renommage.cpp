// Renaming in place: what each view saves, the person and press splits, a
// blank rename, and the record written being the one edited.

#include "fenetre.h"

// Tests renaming items in place in the main window's lists. Each test fills the database, starts
// the window, picks a view by click or Liste_KeyDown and calls renommer, then compares the stored
// columns, the list item, the right title LTDroit and the record page's captions. Album titles are
// stored exactly as typed, spaces included. A person's text is split at the first comma into first
// and family name, and a press title's text at the first dash into number and name. Further cases
// cover blank input, keys the editor passes through, focus returning to the list, the window
// closing during an edit and a write the database refuses.
TEST_F(FenetreTest, RenommerUnAlbumEcritSonTitreTelQueTape) {
    remplir();
    demarrer();
    cliquer("Liste", 3);  // Fort Navajo, album 2
    // Leading and trailing spaces are kept in the database, the item and the title.
    renommer("Liste", "  Fort Navajo (nouvelle édition) ");
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2"),
              "  Fort Navajo (nouvelle édition) ");
    EXPECT_EQ(f->Liste->texte(3), "  Fort Navajo (nouvelle édition) ");
    EXPECT_EQ(f->LTDroit->caption(), "  Fort Navajo (nouvelle édition) ");
    // No ChampAlbum value is left behind by the rename.
    EXPECT_EQ(Etat().ChampAlbum, "");
}

TEST_F(FenetreTest, UnRenommageBlancRendLeNomAfficheEtNEcritRien) {
    remplir();
    demarrer();
    cliquer("Liste", 3);
    // Text made only of spaces counts as blank: nothing is written, and the item and title show
    // the stored name again.
    renommer("Liste", "    ");
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2"), "Fort Navajo");
    EXPECT_EQ(f->Liste->texte(3), "Fort Navajo");
    EXPECT_EQ(f->LTDroit->caption(), "Fort Navajo");
}

TEST_F(FenetreTest, RenommerUnePersonneSepareLePrenomALaPremiereVirgule) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F3);  // artists: Giraud first
    // The part before the first comma becomes the first name and the rest, which keeps its own
    // comma, becomes the family name; both are trimmed, while the title keeps the text as typed.
    renommer("Liste", "  Moebius ,  Giraud, dit Gir ");
    EXPECT_EQ(valeur("SELECT Prenom FROM Auteurs WHERE NAuteur = 1"), "Moebius");
    EXPECT_EQ(valeur("SELECT Nom FROM Auteurs WHERE NAuteur = 1"), "Giraud, dit Gir");
    EXPECT_EQ(f->LTDroit->caption(), "  Moebius ,  Giraud, dit Gir ");
    // Without a comma only the family name is written; the first name stays.
    renommer("Liste", "Gir");
    EXPECT_EQ(valeur("SELECT Nom FROM Auteurs WHERE NAuteur = 1"), "Gir");
    EXPECT_EQ(valeur("SELECT Prenom FROM Auteurs WHERE NAuteur = 1"), "Moebius");
}

TEST_F(FenetreTest, RenommerUnTitreDePresseSepareLeNumeroAuPremierTiret) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F7);  // press titles: " 12 - Pilote" first
    // With nothing before the dash the number is 0, and the item is rebuilt as "0 - Pilote hebdo"
    // while NumP and NomP show the two parts.
    renommer("Liste", "-Pilote hebdo");
    EXPECT_EQ(f->Liste->texte(1), "0 - Pilote hebdo");
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro WHERE NPressKadro = 1"), 0);
    EXPECT_EQ(valeur("SELECT Nom FROM PresseKadro WHERE NPressKadro = 1"), "Pilote hebdo");
    EXPECT_EQ(ui::controle<ctl::Bouton>(f, "NumP")->caption(), "0");
    EXPECT_EQ(ui::controle<ctl::Bouton>(f, "NomP")->caption(), "Pilote hebdo");
    // Split at the first dash into 13 and "Pilote - spécial"; this time the item keeps the text
    // exactly as typed.
    renommer("Liste", "13-Pilote - spécial");
    EXPECT_EQ(f->Liste->texte(1), "13-Pilote - spécial");
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro WHERE NPressKadro = 1"), 13);
    EXPECT_EQ(valeur("SELECT Nom FROM PresseKadro WHERE NPressKadro = 1"), "Pilote - spécial");
    EXPECT_EQ(f->LTDroit->caption(), "13-Pilote - spécial");
}

TEST_F(FenetreTest, ChaqueVueEcritLeNomDeSaTable) {
    remplir();
    demarrer();
    struct Cas {
        Qt::Key touche;
        QString requete;
    };
    // Each key picks a view whose first row is renamed; the query reads the Nom column of that
    // view's table.
    const Cas cas[] = {
        {Qt::Key_F2, "SELECT Nom FROM Serie WHERE NSerie = 2"},
        {Qt::Key_F6, "SELECT Nom FROM ExLibris WHERE NExLibris = 1"},
        {Qt::Key_F8, "SELECT Nom FROM Editeur WHERE NEdit = 2"},
        {Qt::Key_F9, "SELECT Nom FROM Coll WHERE NColl = 1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.requete.toStdString());
        f->Liste_KeyDown(c.touche);
        renommer("Liste", "Nouveau nom");
        EXPECT_EQ(valeur(c.requete), "Nouveau nom");
        EXPECT_EQ(f->Liste->texte(1), "Nouveau nom");
    }
    // NomE still shows the publisher name written in the F8 case after the later F9 case.
    EXPECT_EQ(ui::controle<ctl::Bouton>(f, "NomE")->caption(), "Nouveau nom");
}

TEST_F(FenetreTest, LeRenommageEcritLaFicheEditeeMemeSiUneAutreEstAffichee) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F2);
    cliquerCle("Liste", 1);  // Blueberry
    // NumEnCours now points at album 2, but the rename still writes series 1, the item being
    // edited in Liste.
    cliquer("LFilms", 1);    // album 2 from the strip: NumEnCours is 2
    ASSERT_EQ(Etat().NumEnCours, 2);
    renommer("Liste", "Blueberry (intégrale)");
    EXPECT_EQ(valeur("SELECT Nom FROM Serie WHERE NSerie = 1"), "Blueberry (intégrale)");
    EXPECT_EQ(valeur("SELECT Nom FROM Serie WHERE NSerie = 2"), "Astérix");
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2"), "Fort Navajo");
}

TEST_F(FenetreTest, RenommerDansLaBandeEcritLeTitreDeLAlbum) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F2);
    cliquerCle("Liste", 1);
    // The album is selected but not clicked; the rename still writes album 3, and the title shows
    // its new name.
    f->LFilms->selectionner(3);  // selected, not yet shown
    renommer("LFilms", "Le Cavalier perdu (1973)");
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 3"), "Le Cavalier perdu (1973)");
    EXPECT_EQ(valeur("SELECT Nom FROM Serie WHERE NSerie = 1"), "Blueberry");
    EXPECT_EQ(f->LTDroit->caption(), "Le Cavalier perdu (1973)");
}

TEST_F(FenetreTest, RenommerDansLaListeDePresseSepareLeTitre) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F8);
    cliquerCle("Liste", 1);  // Dargaud
    f->LTCentre->click();
    cliquer("ListeExL", 2);
    // Row 2 of the press list is key 3; the text is split into number 8 and name "Pilote", and
    // publisher 1 is left untouched.
    renommer("ListeExL", "8 - Pilote");
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro WHERE NPressKadro = 3"), 8);
    EXPECT_EQ(valeur("SELECT Nom FROM PresseKadro WHERE NPressKadro = 3"), "Pilote");
    EXPECT_EQ(valeur("SELECT Nom FROM Editeur WHERE NEdit = 1"), "Dargaud");
    EXPECT_EQ(f->ListeExL->texte(2), "8 - Pilote");
}

TEST_F(FenetreTest, LaListeRevientEnEditionManuelleQuandElleRecoitLeFocus) {
    remplir();
    demarrer();
    ui::setTag(Pop::instance(), "Liste");
    // With the tag set to Liste, the rename command opens the editor in automatic edit mode; after
    // Escape, a focus-in event on the list returns it to manual editing.
    Pop::instance()->executer(Pop::instance()->modifie);
    EXPECT_TRUE(f->Liste->editionAuto());
    QTest::keyClick(f->Liste->editeurEnCours(), Qt::Key_Escape);
    f->LFilms->setFocus();
    QFocusEvent e(QEvent::FocusIn);
    QApplication::sendEvent(f->Liste, &e);
    EXPECT_FALSE(f->Liste->editionAuto());
}

// Keys the text box does not take itself (Shift before a capital, a function
// key, Page Down, an arrow) reach the list: they must leave the rename open,
// with the keyboard, and change no view.
TEST_F(FenetreTest, LesTouchesQueLEditeurLaissePasserNeFermentPasLeRenommage) {
    remplir();
    demarrer();
    cliquer("Liste", 3);  // Fort Navajo, album 2
    ui::setTag(Pop::instance(), "Liste");
    Pop::instance()->executer(Pop::instance()->modifie);
    QLineEdit* e = f->Liste->editeurEnCours();
    ASSERT_NE(e, nullptr);
    // Emptied so that the letters typed later form the whole new name.
    e->clear();
    for (const Qt::Key touche :
         {Qt::Key_Shift, Qt::Key_F2, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Control, Qt::Key_F11}) {
        SCOPED_TRACE(touche);
        // Each passed key must keep the same editor open and focused.
        QTest::keyClick(e, touche);
        ASSERT_EQ(f->Liste->editeurEnCours(), e);
        EXPECT_TRUE(e->hasFocus());
    }
    QTest::keyClicks(e, "Navajo");
    // The typed keys neither changed the view nor moved the selection.
    EXPECT_EQ(param::Tris(), 0);
    EXPECT_EQ(f->Liste->selection(), 3);
    // Tab ends the rename as Enter does, and renames nothing else.
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->Liste->editeurEnCours(), nullptr);
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2"), "Navajo");
    EXPECT_EQ(f->Liste->texte(3), "Navajo");
    EXPECT_EQ(Etat().ChampAlbum, "");
}

TEST_F(FenetreTest, UnRenommageOuvertQuandLaFenetreDisparaitNEcritRien) {
    remplir();
    demarrer();
    cliquer("Liste", 3);
    ui::setTag(Pop::instance(), "Liste");
    Pop::instance()->executer(Pop::instance()->modifie);
    ASSERT_NE(f->Liste->editeurEnCours(), nullptr);
    f->Liste->editeurEnCours()->setText("Perdu");
    // f is cleared right after the delete so nothing later uses the freed window; the half-typed
    // name must not reach the database.
    delete f;
    f = nullptr;
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums WHERE NAlbum = 2"), "Fort Navajo");
}

// The file refuses the write (a trigger of the program's own connection,
// as a disk that fails would): the refusal is said, nothing is stored, and
// the item, the title and the record page show the stored name again.
TEST_F(FenetreTest, UnRenommageRefuseParLeFichierRemontreLeNomStocke) {
    remplir();
    demarrer();
    struct Cas {
        const char* liste;
        Qt::Key vue;
        qint64 cle;
        const char* table;
        const char* requete;
        const char* nom;
        const char* legende;  // the record page's caption of the name, if any
    };
    const Cas cas[] = {
        {"Liste", Qt::Key_F1, 2, "LAlbums", "SELECT TAlbum FROM LAlbums WHERE NAlbum = 2",
         "Fort Navajo", nullptr},
        {"Liste", Qt::Key_F2, 1, "Serie", "SELECT Nom FROM Serie WHERE NSerie = 1", "Blueberry",
         nullptr},
        {"Liste", Qt::Key_F8, 1, "Editeur", "SELECT Nom FROM Editeur WHERE NEdit = 1", "Dargaud",
         "NomE"},
        {"Liste", Qt::Key_F9, 1, "Coll", "SELECT Nom FROM Coll WHERE NColl = 1", "Les Classiques",
         nullptr},
        {"Liste", Qt::Key_F7, 2, "PresseKadro", "SELECT Nom FROM PresseKadro WHERE NPressKadro = 2",
         "Spirou", "NomP"},
        {"LFilms", Qt::Key_F2, 1, "LAlbums", "SELECT TAlbum FROM LAlbums WHERE NAlbum = 3",
         "Le Cavalier perdu", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        f->Liste_KeyDown(c.vue);
        cliquerCle("Liste", c.cle);
        // In the strip case, album 3 is clicked after series 1 so that LFilms has a selected item.
        if (QString::fromLatin1(c.liste) == "LFilms") cliquerCle("LFilms", 3);
        ctl::ListeRapport* l = liste(c.liste);
        // The item and title are captured before the rename so they can be compared after the
        // refusal.
        const QString item = l->texteSelection();
        const QString titre = f->LTDroit->caption();
        ASSERT_TRUE(item.contains(QString::fromUtf8(c.nom))) << item.toStdString();
        // The trigger aborts every UPDATE on this case's table, so the rename's write fails.
        sql(QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON %1 BEGIN "
                           "SELECT RAISE(ABORT, 'disk I/O error'); END")
                .arg(c.table));
        Etat().ErreurBaseSignalee = false;  // the user acted since the last one
        // A local scenario records the error message for this case only.
        ui::Scenario s;
        renommer(c.liste, "Nom refusé");
        // The trigger is dropped at once so that the checks and later cases write normally.
        sql("DROP TRIGGER refus");
        // Exactly one message reports the refusal, and the stored name is unchanged.
        EXPECT_EQ(s.messages().size(), 1);
        EXPECT_EQ(valeur(c.requete), QString::fromUtf8(c.nom));
        EXPECT_EQ(l->texteSelection(), item);
        EXPECT_EQ(f->LTDroit->caption(), titre);
        if (c.legende)
            EXPECT_EQ(ui::controle<ctl::Bouton>(f, c.legende)->caption(), QString::fromUtf8(c.nom));
    }
}
