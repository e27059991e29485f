// The nine views, the album strip, the detail pages shown per kind, the
// highlight marks, the function keys and the publisher's press list.

#include "albumsheet/album.h"
#include "fenetre.h"
#include "recordpages/pages.h"

struct CasVue {
    int vue;
    QString titre;
    QString compte;
    QStringList textes;
    QString premiereCle;
};

// Each case switches views with AfficherListeTri, then checks the list, both header captions, the
// first row and the current record in one pass.
TEST_F(FenetreTest, ChaqueVueSeRemplitDansLOrdreDesNomsAvecSesTextes) {
    remplir();
    demarrer();
    // Views 3 and 4 share no entry with the list name order: the persons are sorted by the part
    // after the comma, so "Jean, Giraud" precedes "Hergé" and "Albert, Uderzo". View 0 comes last
    // so that the album list is reached by switching away from another view.
    const CasVue cas[] = {
        {1,
         " Liste des Séries ",
         " 4 Série(s) ...",
         {"Astérix", "Blueberry", "Lucky Luke", "Tintin"},
         "N  2"},
        {2,
         " +Liste des Dessinateurs ",
         " 3 Dessinateur(s) ...",
         {"Jean, Giraud", "Hergé", "Albert, Uderzo"},
         "N  1"},
        {3,
         " Liste des Scénaristes ",
         " 3 " + Texte(210),
         {"Jean-Michel, Charlier", "René, Goscinny", "Hergé"},
         "N  2"},
        {4, " Liste des Coloristes ", " 1 Coloriste(s) ...", {"Albert, Uderzo"}, "N  3"},
        {5, " Liste des Ex-Libris ", " 1 Ex-Libris(s) ...", {"Tirage de tête"}, "N  1"},
        {6,
         " Liste des Presses Kadro ",
         " 3 Presses(s) Kadro ...",
         {" 12 - Pilote", " 7 - Pilote", " 3 - Spirou"},
         "N  1"},
        {7,
         " Liste des Editeurs ",
         " 3 Editeur(s) ...",
         {"Casterman", "Dargaud", "Dupuis"},
         "N  2"},
        {8, " Liste des Collections ", " 2 Collection(s) ...", {"Les Classiques", "Vide"}, "N  1"},
        {0,
         " Liste des Albums ",
         " 10 Album(s) ...",
         {"Astérix le Gaulois", "Dalton City", "Fort Navajo", "La Serpe d'or", "Le Cavalier perdu",
          "Le Lotus bleu", "Les Cigares du pharaon", "Tintin au Tibet", "Tonnerre à l'Ouest",
          "Zoo"},
         "N  4"},
    };
    // SCOPED_TRACE puts the view number into any failure, because the nine cases run in one test.
    for (const CasVue& c : cas) {
        SCOPED_TRACE(c.vue);
        AfficherListeTri(c.vue);
        // The list's tag keeps the view number as text, and the header's tag keeps the same
        // caption as its text.
        EXPECT_EQ(ui::tag(f->Liste), QString::number(c.vue));
        EXPECT_EQ(f->LTGauche->caption(), c.titre);
        EXPECT_EQ(ui::tag(f->LTGauche), c.titre);
        // In the other views LBGauche counts the strip's albums, as in " 3 Album(s) ..." once
        // Blueberry is selected.
        if (c.vue == 0 || c.vue == 5 || c.vue == 6)  // no strip: the count of the list
            EXPECT_EQ(f->LBGauche->caption(), c.compte);
        EXPECT_EQ(textes("Liste"), c.textes);
        // Each key is "N  " followed by the record number. Entering a view selects its first row,
        // so NumEnCours becomes that number: for example "N  4" in view 0 gives album 4, "Astérix
        // le Gaulois".
        EXPECT_EQ(f->Liste->cle(1), c.premiereCle);
        // The icon index is the view plus one, so 1 for albums and 9 for collections.
        EXPECT_EQ(f->Liste->icone(1), c.vue + 1);
        EXPECT_EQ(f->LTDroit->caption(), c.textes.first());
        EXPECT_EQ(Etat().NumEnCours, NumeroDeCle(c.premiereCle));
    }
}

TEST_F(FenetreTest, LaBandeDUneSerieSuitLeNumeroDesAlbums) {
    remplir();
    demarrer();
    AfficherListeTri(1);
    // cliquerCle picks a row by its key, not by its position: key 1 is the second series row.
    cliquerCle("Liste", 1);  // Blueberry: albums numbered 2, 1 and 10
    EXPECT_EQ(textes("LFilms"),
              (QStringList{"Fort Navajo", "Tonnerre à l'Ouest", "Le Cavalier perdu"}));
    // The first strip row carries key "N  2", not the smallest key 1, so the strip is not in key
    // order.
    EXPECT_EQ(f->LFilms->cle(1), "N  2");
    // Strip rows use icon 1, the same icon as the album list of view 0.
    EXPECT_EQ(f->LFilms->icone(1), 1);
    // The strip's tag holds its marked row. It reads "2" once the second album is clicked.
    EXPECT_EQ(ui::tag(f->LFilms), "1");
    EXPECT_EQ(f->LBGauche->caption(), " 3 Album(s) ...");
    EXPECT_FALSE(f->LFilms->isHidden());
}

TEST_F(FenetreTest, LaBandeDUnePersonneNeMontreQueLesAlbumsDeSonRole) {
    remplir();
    demarrer();
    AfficherListeTri(2);
    cliquerCle("Liste", 5);  // Hergé drew album 6 and wrote album 7
    EXPECT_EQ(textes("LFilms"), QStringList{"Les Cigares du pharaon"});
    // The same key 5 in the writers' view gives only the album Hergé wrote.
    AfficherListeTri(3);
    cliquerCle("Liste", 5);
    EXPECT_EQ(textes("LFilms"), QStringList{"Le Lotus bleu"});
    // No click follows. Entering view 4 selects its only row, Uderzo, whose strip must then come
    // out empty.
    AfficherListeTri(4);
    EXPECT_EQ(textes("LFilms"), QStringList{});  // Uderzo coloured nothing
    EXPECT_EQ(f->LBGauche->caption(), " 0 Album(s) ...");
    EXPECT_FALSE(ui::aPointeurPerso(f->LFilms));
}

TEST_F(FenetreTest, UnLienSansAlbumEstSauteEtLesSuivantsRestent) {
    remplir();
    // This extra link is inserted before startup, after the fill's own links to 6, 7 and 99.
    sql("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (2, 8)");
    demarrer();
    AfficherListeTri(7);
    cliquerCle("Liste", 2);  // Casterman: 6, 7, a link to 99 without album, 8
    // Album 99 has no Album row and is left out. Album 8, linked after it, must still be listed.
    EXPECT_EQ(textes("LFilms"),
              (QStringList{"Les Cigares du pharaon", "Le Lotus bleu", "Tintin au Tibet"}));
}

TEST_F(FenetreTest, ChaqueGenreDeFicheMontreSesPagesEtSesBoutons) {
    remplir();
    demarrer();
    // Each case holds the visible page numbers, the visible button numbers, and whether the
    // vertical bar and the strip show.
    struct Cas {
        int vue;
        QList<int> pages;
        QList<int> boutons;
        bool barre;
        bool bande;
    };
    // View 7 shows page 7 alone without the bar. View 8 shows no page at all. The album view 0 has
    // five buttons, and each other kind has button 0 plus a button of its own.
    const Cas cas[] = {
        {1, {0}, {0, 5}, true, true},
        {2, {0}, {0, 6}, true, true},
        {5, {0}, {0, 8}, true, false},
        {6, {0}, {0, 9}, true, false},
        {7, {7}, {}, false, true},
        {8, {}, {}, false, true},
        {0, {0}, {0, 1, 2, 3, 4}, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.vue);
        AfficherListeTri(c.vue);
        EXPECT_EQ(pagesVisibles(), c.pages);
        // Buttons are compared only where the bar shows. View 7 keeps button 7 visible on a hidden
        // bar, which is checked after the loop.
        if (c.barre) EXPECT_EQ(boutonsVisibles(), c.boutons);
        EXPECT_EQ(!f->BarreVert->isHidden(), c.barre);
        EXPECT_EQ(bandeVisible(), c.bande);
        // Entering any view takes the record from the upper list, never from the strip.
        EXPECT_TRUE(Etat().FicheListeHaute);
        // In the table, views 1, 2, 5 and 6 have a second button of their own. That button takes
        // the place of album button 1 and sits at its height.
        if (c.vue >= 1 && c.vue <= 6) {
            const int propre = c.boutons[1];
            EXPECT_EQ(ui::haut(f->Btn_Detail_Film[propre]), ui::haut(f->Btn_Detail_Film[1]));
            EXPECT_EQ(f->Detail_Film[0]->caption(), c.vue == 1 ? Texte(74) : Texte(49));
        }
    }
    // The publisher page covers the whole right pane, its button alone at
    // the top of the hidden bar.
    AfficherListeTri(7);
    EXPECT_TRUE(f->Btn_Detail_Film[0]->isHidden());
    EXPECT_FALSE(f->Btn_Detail_Film[7]->isHidden());
    EXPECT_EQ(ui::largeur(f->Detail_Film[7]), ui::largeur(f->Droit));
    EXPECT_EQ(ui::haut(f->Btn_Detail_Film[7]), ui::haut(f->Btn_Detail_Film[0]));
    // Views 5 and 6 give the upper list the whole pane.
    AfficherListeTri(5);
    // The list keeps the same margin above and below. With a top of 6 in a pane 400 high, the list
    // is 388 high.
    EXPECT_EQ(ui::hauteur(f->Liste), ui::hauteur(f->Gauche) - 2 * ui::haut(f->Liste));
}

TEST_F(FenetreTest, LaSelectionDeplaceLaMarqueEtRendLaFicheCourante) {
    remplir();
    demarrer();
    // cliquer picks a row by its position. Row 3 of the album list is Fort Navajo.
    cliquer("Liste", 3);  // Fort Navajo, album 2
    EXPECT_EQ(Etat().NumEnCours, 2);
    EXPECT_EQ(f->LTDroit->caption(), "Fort Navajo");
    // LTDroit's tag and Pop's tag record which row was marked and which list it came from.
    EXPECT_EQ(ui::tag(f->LTDroit), "3");
    EXPECT_EQ(ui::tag(Pop::instance()), "Liste");
    // The new mark gets the selection colour and bold. The row marked before returns to the list's
    // text colour without bold.
    EXPECT_EQ(f->Liste->couleurElement(3), Etat().CouleurSelection);
    EXPECT_TRUE(f->Liste->grasElement(3));
    EXPECT_EQ(f->Liste->couleurElement(1), f->Liste->couleurTexte());
    EXPECT_FALSE(f->Liste->grasElement(1));
    // The icon shown is image 1 of Img, the index the album rows use.
    EXPECT_EQ(f->Icone_DEco->image().toImage(), f->Img->image(1).toImage());

    // The same entry again changes nothing, not even the title.
    f->LTDroit->setCaption("inchangé");
    cliquer("Liste", 3);
    EXPECT_EQ(f->LTDroit->caption(), "inchangé");

    // The keyboard moves the selection and shows the entry on release.
    f->Liste->setFocus();
    // Key_Down moves the selection to row 4. The record is shown on the key's release, and the
    // bold mark leaves row 3.
    QTest::keyClick(f->Liste, Qt::Key_Down);
    EXPECT_EQ(f->Liste->selection(), 4);
    EXPECT_EQ(f->LTDroit->caption(), "La Serpe d'or");
    EXPECT_EQ(ui::tag(f->LTDroit), "4");
    EXPECT_FALSE(f->Liste->grasElement(3));
}

TEST_F(FenetreTest, LaMarqueRetenueEstRameneeAuNombreDElements) {
    remplir();
    demarrer();
    // A stale mark of 40 is set on a list of only 10 rows.
    ui::setTag(f->LTDroit, "40");
    // After the click the mark reads 10 and row 10 is bold.
    cliquer("Liste", 10);
    EXPECT_EQ(ui::tag(f->LTDroit), "10");
    EXPECT_TRUE(f->Liste->grasElement(10));
}

TEST_F(FenetreTest, UnAlbumDeLaBandeSOuvreSurLaPage0) {
    remplir();
    demarrer();
    AfficherListeTri(1);
    cliquerCle("Liste", 1);
    // The series page is chosen first. The album from the strip must still open on page 0 with the
    // album buttons.
    f->Btn_Detail_Film[5]->setValeur(true);  // the series page
    cliquer("LFilms", 2);
    EXPECT_EQ(Etat().NumEnCours, 1);
    // The record now comes from the strip, so FicheListeHaute turns false.
    EXPECT_FALSE(Etat().FicheListeHaute);
    EXPECT_EQ(ui::tag(Pop::instance()), "LFilms");
    EXPECT_EQ(ui::tag(f), "0");
    EXPECT_EQ(pagesVisibles(), QList<int>{0});
    EXPECT_EQ(boutonsVisibles(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f->LTDroit->caption(), "Tonnerre à l'Ouest");
    EXPECT_EQ(ui::tag(f->LFilms), "2");
    EXPECT_TRUE(f->LFilms->grasElement(2));
    EXPECT_EQ(f->Liste->couleurElement(2), Etat().CouleurSelection);  // kept
    // The same album again changes nothing.
    f->LTDroit->setCaption("inchangé");
    cliquer("LFilms", 2);
    EXPECT_EQ(f->LTDroit->caption(), "inchangé");

    // The same entry of the upper list reloads it in full, on page 0.
    cliquer("Liste", 2);
    EXPECT_TRUE(Etat().FicheListeHaute);
    EXPECT_EQ(Etat().NumEnCours, 1);
    EXPECT_EQ(boutonsVisibles(), (QList<int>{0, 5}));
    EXPECT_EQ(pagesVisibles(), QList<int>{0});
    EXPECT_EQ(f->LTDroit->caption(), "Blueberry");
}

TEST_F(FenetreTest, UneCollectionNeMontreQueSaBandeSansPage) {
    remplir();
    demarrer();
    AfficherListeTri(8);
    // Entering view 8 selects Les Classiques, so its two albums fill the strip.
    EXPECT_EQ(textes("LFilms"), (QStringList{"Astérix le Gaulois", "Dalton City"}));
    EXPECT_EQ(f->LBGauche->caption(), " 2 Album(s) ...");
    EXPECT_EQ(pagesVisibles(), QList<int>{});
    EXPECT_TRUE(f->BarreVert->isHidden());
    EXPECT_EQ(f->LTDroit->caption(), "Les Classiques");
}

TEST_F(FenetreTest, LesTouchesF1AF9ChangentDeVueEtF10OuvreLaCreation) {
    remplir();
    demarrer();
    f->Liste->setFocus();
    // F1 plus n opens view n, so F2 gives view 1. param::Tris stores that view.
    QTest::keyClick(f->Liste, Qt::Key_F2);
    EXPECT_EQ(ui::tag(f->Liste), "1");
    EXPECT_EQ(param::Tris(), 1);
    EXPECT_EQ(f->LTGauche->caption(), " Liste des Séries ");
    EXPECT_EQ(f->LTDroit->caption(), "Astérix");
    // F3 from the strip: Pop's own title, without the "+".
    QTest::keyClick(f->LFilms, Qt::Key_F3);
    EXPECT_EQ(ui::tag(f->Liste), "2");
    EXPECT_EQ(f->LTGauche->caption(), " Liste des Dessinateurs ");
    EXPECT_EQ(param::Tris(), 2);
    // The publishers' view shows LTCentre, the caption that toggles to the press list, and hides
    // LTCentre2.
    QTest::keyClick(f->Liste, Qt::Key_F8);
    EXPECT_TRUE(f->LTCentre2->isHidden());
    EXPECT_FALSE(f->LTCentre->isHidden());

    QWidget manuelle;
    // The widget registered as "Manuelle" is what F10 opens modally. Btn_Quit's tag must read "1"
    // while it is open and after it closes.
    fenetres::enregistrer("Manuelle", [&] { return &manuelle; });
    ui::Scenario s;
    bool ouverte = false;
    s.surModal("Manuelle", [&](QWidget* w) {
        ouverte = true;
        EXPECT_EQ(ui::tag(Frmmain::instance()->Btn_Quit), "1");
        w->close();
    });
    QTest::keyClick(f->Liste, Qt::Key_F10);
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(ui::tag(f->Btn_Quit), "1");
}

TEST_F(FenetreTest, UnChangementDeVueMontreLaFicheMemeAvecLeMemeNumero) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F2);  // Astérix, series 2
    ASSERT_EQ(Etat().NumEnCours, 2);
    // Publisher 2 has the same number as series 2. The record must be reloaded anyway, because
    // only the number is unchanged.
    f->Liste_KeyDown(Qt::Key_F8);  // Casterman, publisher 2
    EXPECT_EQ(f->LTDroit->caption(), "Casterman");
    EXPECT_EQ(pagesVisibles(), QList<int>{7});
    // The link to album 99 is skipped here too, leaving two albums.
    EXPECT_EQ(textes("LFilms"), (QStringList{"Les Cigares du pharaon", "Le Lotus bleu"}));
    EXPECT_EQ(f->LBGauche->caption(), " 2 Album(s) ...");
}

TEST_F(FenetreTest, LaListeDePresseDUnEditeurPrendLaPlaceDeLaBande) {
    remplir();
    demarrer();
    AfficherListeTri(7);
    cliquerCle("Liste", 1);  // Dargaud
    // Dargaud's press titles are listed, and the second row's key "N  3" is the record that a
    // click on that row opens.
    EXPECT_EQ(textes("ListeExL"), (QStringList{" 12 - Pilote", " 7 - Pilote"}));
    EXPECT_EQ(f->ListeExL->cle(2), "N  3");
    EXPECT_EQ(f->LTCentre->caption(), Texte(39));

    // Each click on LTCentre switches between the strip and the press list, and its caption
    // switches between Texte(39) and Texte(60).
    f->LTCentre->click();
    EXPECT_EQ(f->LTCentre->caption(), Texte(60));
    EXPECT_FALSE(f->ListeExL->isHidden());
    EXPECT_TRUE(f->LFilms->isHidden());
    // The press list takes exactly the strip's place.
    EXPECT_EQ(ui::geometrieTwips(f->ListeExL), ui::geometrieTwips(f->LFilms));
    EXPECT_EQ(Etat().NumEnCours, 1);  // the first press title
    EXPECT_FALSE(Etat().FicheListeHaute);
    EXPECT_EQ(f->LTDroit->caption(), " 12 - Pilote");
    // These are the same buttons as the presses view 6.
    EXPECT_EQ(boutonsVisibles(), (QList<int>{0, 9}));
    EXPECT_EQ(pagesVisibles(), QList<int>{0});

    cliquer("ListeExL", 2);
    EXPECT_EQ(Etat().NumEnCours, 3);
    EXPECT_EQ(f->LTDroit->caption(), " 7 - Pilote");

    // Back to the strip: its selected album is shown.
    f->LFilms->selectionner(2);
    // Switching back shows the strip's selected row 2, which is Fort Navajo, album 2.
    f->LTCentre->click();
    EXPECT_EQ(f->LTCentre->caption(), Texte(39));
    EXPECT_FALSE(f->LFilms->isHidden());
    EXPECT_EQ(Etat().NumEnCours, 2);
    EXPECT_EQ(f->LTDroit->caption(), "Fort Navajo");
}

TEST_F(FenetreTest, QuitterLaVueEditeurRamenerLaBandeDevantLaListeDePresse) {
    remplir();
    demarrer();
    f->Liste_KeyDown(Qt::Key_F8);
    cliquerCle("Liste", 1);
    f->LTCentre->click();  // the press list in place of the strip
    // Leaving for the drawers' view shows the strip for the first drawer, Giraud, and hides the
    // press list.
    f->Liste_KeyDown(Qt::Key_F3);
    EXPECT_TRUE(f->ListeExL->isHidden());
    EXPECT_TRUE(bandeVisible());
    EXPECT_EQ(textes("LFilms"), (QStringList{"Tonnerre à l'Ouest", "Fort Navajo"}));
    // Returning to publishers starts on the strip again; the earlier toggle is not kept.
    f->Liste_KeyDown(Qt::Key_F8);
    EXPECT_EQ(f->LTCentre->caption(), Texte(39));
}

TEST_F(FenetreTest, LeBasculementDesListesNeFaitRienHorsDesEditeurs) {
    remplir();
    demarrer();
    AfficherListeTri(1);
    f->LTCentre->click();
    EXPECT_EQ(f->LTCentre->caption(), Texte(39));
    EXPECT_TRUE(f->ListeExL->isHidden());
}

TEST_F(FenetreTest, UnEditeurSansPresseMontreUneListeVideEtRevientALaFiche) {
    remplir();
    demarrer();
    AfficherListeTri(7);
    // With no press title to show, the toggle leaves the publisher as the record. Its number stays
    // 2 and it still counts as coming from the upper list.
    cliquerCle("Liste", 2);  // Casterman has no press title
    f->LTCentre->click();
    EXPECT_EQ(f->ListeExL->nombre(), 0);
    EXPECT_TRUE(Etat().FicheListeHaute);
    EXPECT_EQ(Etat().NumEnCours, 2);
}

TEST_F(FenetreTest, LeBoutonDroitReglePermetOuNonLaSuppression) {
    remplir();
    demarrer();
    ui::Scenario s;
    Pop* pop = Pop::instance();
    // Right-clicks the selected item of a list (the first one when none is).
    auto droit = [&](const QString& nom) {
        ctl::ListeRapport* l = liste(nom);
        // The selection is 1-based and 0 means none. Both 0 and 1 map to model row 0, and
        // selection n maps to row n-1.
        const int ligne = std::max(l->selection(), 1) - 1;
        const QPoint p = l->visualRect(l->model()->index(ligne, 0)).center();
        QTest::mouseClick(l->viewport(), Qt::RightButton, {}, p);
    };
    // In the starting album view, deletion is allowed. A single menu is offered with its three
    // entries.
    droit("Liste");
    EXPECT_TRUE(pop->supprime->isEnabled());
    EXPECT_EQ(ui::tag(pop), "Liste");
    ASSERT_EQ(s.menusOfferts.size(), 1u);
    EXPECT_EQ(s.menusOfferts[0], (QStringList{"ajouter", "modifie", "supprime"}));

    f->Liste_KeyDown(Qt::Key_F2);  // series: Astérix has albums in its strip
    droit("Liste");
    // A series that has albums cannot be deleted, yet an album in its strip can.
    EXPECT_FALSE(pop->supprime->isEnabled());
    droit("LFilms");
    EXPECT_TRUE(pop->supprime->isEnabled());
    EXPECT_EQ(ui::tag(pop), "LFilms");
    f->Liste_KeyDown(Qt::Key_F9);  // Les Classiques has albums
    droit("Liste");
    EXPECT_FALSE(pop->supprime->isEnabled());
    cliquer("Liste", 2);  // Vide has none
    droit("Liste");
    EXPECT_TRUE(pop->supprime->isEnabled());
    // Right-clicking another entry decides for that entry, which is shown.
    cliquer("Liste", 1, Qt::RightButton);  // Les Classiques
    EXPECT_FALSE(pop->supprime->isEnabled());
    EXPECT_EQ(f->LTDroit->caption(), "Les Classiques");
}

TEST_F(FenetreTest, LaPremiereFicheApresLesEditeursOuLesCollectionsALaLargeurDeSaPage) {
    remplir();
    demarrer();
    // Each kind's page, the value that runs to its right edge and the layout
    // that places it: the first show must lay it out as any later layout.
    const struct {
        // The fields are the view to open, the name of the control at its page's right edge, and
        // the function that lays that page out.
        int vue;
        const char* valeur;
        void (*disposer)();
    } fiches[] = {{0, "Genre(0)", PlacerInfosAlbum},
                  {1, "Editeur", DisposerFicheSerie},
                  {2, "Prenom", DisposerFicheAuteur}};
    // Each of the three kinds is opened after publishers (F8) and after collections (F9), once a
    // first row has been selected there.
    for (int avant : {7, 8}) {
        for (const auto& c : fiches) {
            SCOPED_TRACE(std::to_string(avant) + " then " + std::to_string(c.vue));
            f->Liste_KeyDown(Qt::Key_F1 + avant);
            cliquer("Liste", 1);
            f->Liste_KeyDown(Qt::Key_F1 + c.vue);
            QWidget* w = ui::controle(f, c.valeur);
            ASSERT_NE(w, nullptr);
            // The width is read before the layout runs again. If it is unchanged afterwards, the
            // first display had already laid out the page.
            const int largeur = ui::largeur(w);
            c.disposer();
            EXPECT_EQ(largeur, ui::largeur(w));
            // The control's right edge must stay inside page 1.
            EXPECT_LT(ui::gauche(w) + largeur, ui::largeur(f->Detail_Film[1]));
        }
    }
}
