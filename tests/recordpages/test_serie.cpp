// The series page: what it shows of a stored series, what each field name
// saves, that loading saves nothing, and its layout.

#include "collection.h"

namespace {
// The tooltip a gauge of this width shows.
QString infobulle(int largeur) {
    // Maps a gauge width to the tooltip expected for it: 500, 700, 950 and 1155 each have their
    // own text, and 250 or any other width falls to the default; for example, width 700 gives
    // Texte(182) with one blank on each side.
    switch (largeur) {
        case 500:
            return " " + Texte(181) + " ";
        case 700:
            return " " + Texte(182) + " ";
        case 950:
            return " " + Texte(183) + " ";
        case 1155:
            // Only the 1155 width's tooltip has no leading blank, so the expected string differs
            // in form from the other four.
            return Texte(184) + " ";
        default:
            return " " + Texte(185) + " ";
    }
}
}  // namespace

TEST_F(PagesTest, LaPageDeSerieMontreChaqueValeurStockee) {
    // One stored series per case, with the captions, text boxes, gauge widths, pictures and photo
    // expected once it is shown; a caption not listed for a case is not checked.
    const struct {
        qint64 cle;
        std::vector<std::pair<QString, QString>> legendes;
        QString commentaire, histoire;
        // Pixel widths of the three gauges, in the order of the `jauges` names used below.
        int largeurs[3];  // NoteG, NoteD, NoteS
        QString recto, verso;
    } cas[] = {
        {1,
         {{"NomGenre", "Western"},
          {"Editeur", "Dargaud"},
          {"SiteWeb(0)", " http://blueberry.fr"},
          {"SiteWeb(1)", ChampVide()},
          {"CoteSerie", "07"}},
         "",
         "Un lieutenant de cavalerie",
         {1155, 700, 250},
         image,
         "/nulle/part.jpg"},
        // A genre named with blanks and a publisher that does not exist show
        // the placeholder; ratings outside 2 to 5 show level 1.
        {2,
         {{"NomGenre", ChampVide()},
          {"Editeur", ChampVide()},
          {"SiteWeb(0)", ChampVide()},
          {"SiteWeb(1)", ChampVide()},
          {"CoteSerie", ChampVide()}},
         "Reporter",
         "",
         {250, 250, 500},
         "",
         ""},
        {3, {{"NomGenre", ChampVide()}, {"CoteSerie", "123"}}, "", "", {950, 250, 1155}, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cle);
        // Page kind 1 is the series page, and each case shows it anew with its own key, so nothing
        // carries over from the case before.
        montrer(1, c.cle);
        for (const auto& [nom, texte] : c.legendes)
            EXPECT_EQ(legende(nom), texte) << nom.toStdString();
        EXPECT_EQ(boite("Commentaire")->toPlainText(), c.commentaire);
        EXPECT_EQ(boite("Histoire")->toPlainText(), c.histoire);
        const char* jauges[] = {"NoteG", "NoteD", "NoteS"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ui::largeur(controle(jauges[i])), c.largeurs[i]) << jauges[i];
            // Width and tooltip are checked together, so a gauge cannot show one level and
            // describe another; in case 1, NoteG at 1155 must show Texte(184) followed by a blank.
            EXPECT_EQ(controle(jauges[i])->toolTip(), infobulle(c.largeurs[i])) << jauges[i];
        }
        EXPECT_EQ(ui::tag(f->RectoVerso[0]), c.recto);
        EXPECT_EQ(ui::tag(f->RectoVerso[1]), c.verso);
        // The front side is selected in every case, whether or not the series has a front picture.
        EXPECT_TRUE(f->RectoVerso[0]->valeur());
        EXPECT_EQ(ui::tag(f->Photo), c.recto);
        // The photo's tag and tooltip both carry the front picture's path, and an empty path means
        // no tooltip.
        EXPECT_EQ(f->Photo->toolTip(), c.recto);
        // The stored picture, or the no-picture image.
        EXPECT_EQ(f->Photo->image().size(),
                  c.recto.isEmpty() ? f->PasPhoto->image().size() : QSize(40, 60));
    }
}

TEST_F(PagesTest, LaCoteDUneSerieSAfficheSurDeuxChiffresAuMoins) {
    // Each stored mark paired with its caption: below 10 it gains a leading zero (7 gives "07", 0
    // gives "00"), wider numbers stand as they are, and Null shows the placeholder.
    const std::pair<QVariant, QString> cas[] = {
        {7, "07"}, {0, "00"}, {12, "12"}, {123, "123"}, {QVariant(), ChampVide()}};
    montrer(1, 3);
    for (const auto& [cote, texte] : cas) {
        // The mark is written straight to the row and the page reloaded, so the caption comes from
        // the read path alone and no saver runs.
        sql("UPDATE Serie SET cote = ? WHERE NSerie = 3", {cote});
        AfficherSerie(3);
        EXPECT_EQ(legende("CoteSerie"), texte) << cote.toString().toStdString();
    }
}

TEST_F(PagesTest, ChaqueChampDeSerieEnregistreSaColonne) {
    // A saver call is driven by the field name and typed value put in the shared state, then
    // checked against the stored column and, when a control exists, its caption.
    struct Cas {
        QString champ, valeur;
        QString colonne;
        QVariant stocke;
        QString controle, legende;  // no control: no caption to check
    };
    const QString avant = "Western";
    const Cas cas[] = {
        // Web links: trimmed, http or https in any case, or nothing at all.
        {"SiteWeb(0)", "  HTTP://Exemple.fr ", "SiteWeb1", "HTTP://Exemple.fr", "SiteWeb(0)",
         "HTTP://Exemple.fr"},
        {"SiteWeb(1)", "https://bd.example/serie", "SiteWeb2", "https://bd.example/serie",
         "SiteWeb(1)", "https://bd.example/serie"},
        {"SiteWeb(0)", "www.bd.fr", "SiteWeb1", "HTTP://Exemple.fr", "SiteWeb(0)",
         "HTTP://Exemple.fr"},
        {"SiteWeb(1)", "   ", "SiteWeb2", "", "SiteWeb(1)", ChampVide()},
        // The mark: numbers only, shown as typed.
        {"CoteSerie", "7", "cote", 7, "CoteSerie", "7"},
        {"CoteSerie", "sept", "cote", 7, "CoteSerie", "7"},
        {"CoteSerie", "99999999999", "cote", 7, "CoteSerie", "7"},
        // Keys from the value picker, which shows the name itself.
        {"NomGenre", "", "NGenre", 0, "NomGenre", avant},
        {"Editeur", "3", "NEditeur", 3, "Editeur", "Dargaud"},
        // The rename of the list.
        {"Nom", "Blueberry (intégrale)", "Nom", "Blueberry (intégrale)", "", ""},
        // A name no field has.
        {"siteweb(0)", "http://x.fr", "SiteWeb1", "HTTP://Exemple.fr", "SiteWeb(0)",
         "HTTP://Exemple.fr"},
    };
    montrer(1, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.champ + " = '" + c.valeur + "'").toStdString());
        Etat().ChampSerie = c.champ;
        Etat().ValeurSerie = c.valeur;
        ui::Scenario s;
        Etat().ErreurBaseSignalee = false;  // each case as a new action
        EnregistrerChampSerie();
        // A number the column cannot hold is not stored, and said.
        EXPECT_EQ(s.messages().size(), c.valeur == "99999999999" ? 1 : 0);
        EXPECT_EQ(valeur("SELECT " + c.colonne + " FROM Serie WHERE NSerie = 1"), c.stocke);
        if (!c.controle.isEmpty()) EXPECT_EQ(legende(c.controle), c.legende);
        // The name and value pair is emptied after every save, whether the value was stored or
        // refused.
        EXPECT_EQ(Etat().ChampSerie, "");
        EXPECT_EQ(Etat().ValeurSerie, "");
    }
}

TEST_F(PagesTest, LesNotesEtLesTextesDeSerieViennentDeLeurControle) {
    montrer(1, 1);
    QWidget* noteD = controle("NoteD");
    ChangerNote(noteD);  // 700 -> 950, level 4
    // No typed value is set: for rating and text field names the saver takes what the control
    // holds.
    Etat().ChampSerie = "NoteD";
    EnregistrerChampSerie();
    EXPECT_EQ(valeur("SELECT NoteD FROM Serie WHERE NSerie = 1"), 4);

    QWidget* noteG = controle("NoteG");
    ChangerNote(noteG);  // 1155 -> 250, level 1
    Etat().ChampSerie = "NoteG";
    EnregistrerChampSerie();
    EXPECT_EQ(valeur("SELECT NoteG FROM Serie WHERE NSerie = 1"), 1);

    boite("Histoire")->setPlainText("");
    Etat().ChampSerie = "Histoire";
    EnregistrerChampSerie();
    // An emptied box is stored as an empty text, not as Null.
    EXPECT_EQ(valeur("SELECT Histoire FROM Serie WHERE NSerie = 1"), "");

    boite("Commentaire")->setPlainText("Très bon");
    Etat().ChampSerie = "Commentaire";
    EnregistrerChampSerie();
    EXPECT_EQ(valeur("SELECT Commentaire FROM Serie WHERE NSerie = 1"), "Très bon");
}

TEST_F(PagesTest, UneSerieSansLigneNeRecoitRienEtLaPaireSeVide) {
    montrer(1, 1);
    // Key 999 has no row, so the save touches nothing, yet it still clears the pending pair.
    Etat().NumEnCours = 999;
    Etat().ChampSerie = "CoteSerie";
    Etat().ValeurSerie = "15";
    EnregistrerChampSerie();
    EXPECT_EQ(legende("CoteSerie"), "07");
    EXPECT_EQ(Etat().ChampSerie, "");
    EXPECT_EQ(Etat().ValeurSerie, "");
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie WHERE cote = 15"), 0);
}

TEST_F(PagesTest, AfficherUneSerieNEnregistreRien) {
    // From here on, editing the text boxes saves them, so any save made while loading would show
    // in the stored rows.
    relierSauvegardes();
    montrer(1, 2);
    // Moving from series 2, whose comment is "Reporter", to series 1 empties the box; the Null
    // stored for series 1 proves that change was not written back.
    cliquerCle("Liste", 1);  // from a comment to a Null one, shown empty
    EXPECT_TRUE(valeur("SELECT Commentaire FROM Serie WHERE NSerie = 1").isNull());
    // The user's typing saves.
    boite("Commentaire")->setPlainText("À relire");
    EXPECT_EQ(valeur("SELECT Commentaire FROM Serie WHERE NSerie = 1"), "À relire");
}

TEST_F(PagesTest, UneSerieIlisibleSAfficheVideSansEffacerLeCommentaire) {
    relierSauvegardes();
    montrer(1, 2);
    ASSERT_EQ(boite("Commentaire")->toPlainText(), "Reporter");
    // With the column renamed, the series query fails, which is how an unreadable series is
    // produced.
    sql("ALTER TABLE Serie RENAME COLUMN Histoire TO Histoire2");
    ui::Scenario s;
    AfficherSerie(2);
    EXPECT_EQ(s.messages().size(), 1);
    EXPECT_EQ(boite("Commentaire")->toPlainText(), "");
    EXPECT_EQ(legende("SiteWeb(0)"), ChampVide());
    EXPECT_EQ(legende("CoteSerie"), ChampVide());
    EXPECT_EQ(legende("NomGenre"), ChampVide());
    EXPECT_EQ(ui::largeur(controle("NoteG")), 250);
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), "");
    // The box was emptied on screen, but series 2 keeps its stored comment.
    EXPECT_EQ(valeur("SELECT Commentaire FROM Serie WHERE NSerie = 2"), "Reporter");
}

TEST_F(PagesTest, UneCleSansSerieLaissePageEtPhotosCommeAvant) {
    montrer(1, 1);
    Etat().NumEnCours = 50;
    // Key 50 has no series, so captions and pictures stay those of series 1.
    AfficherSerie(50);
    EXPECT_EQ(legende("CoteSerie"), "07");
    EXPECT_EQ(legende("SiteWeb(0)"), " http://blueberry.fr");
    EXPECT_EQ(ui::tag(f->RectoVerso[0]), image);
    // The lookups run again with key 0.
    EXPECT_EQ(legende("NomGenre"), ChampVide());
    EXPECT_EQ(legende("Editeur"), ChampVide());
}

TEST_F(PagesTest, DispositionDeLaPageDeSerie) {
    montrer(1, 1);
    // Fixed sizes are set before layout so every expected position can be worked out; the numbers
    // are twips.
    ui::setLargeur(f->Detail_Film[0], 10000);
    ui::setLargeur(f->Detail_Film[1], 10000);
    for (const char* nom : {"LNomGenre", "LEditeur", "LNoteG", "LNoteD", "LNoteS", "LCoteSerie",
                            "LSiteWeb(0)", "LSiteWeb(1)", "LHistoire", "LCommentaire"})
        ui::setHauteur(controle(nom), 240);
    for (const char* nom :
         {"NomGenre", "Editeur", "CoteSerie", "CoteSerieSur20", "SiteWeb(0)", "SiteWeb(1)"})
        ui::setHauteur(controle(nom), 375);
    DisposerFicheSerie();

    const struct {
        const char* nom;
        // Each entry gives the expected left, top and width; -1 skips a value whose expected
        // figure would depend on other heights.
        int gauche, haut, largeur;  // -1: not checked
    } cas[] = {
        {"LNomGenre", 100, 200, -1},        {"NomGenre", 100, 540, 2500},
        {"LEditeur", 3100, 200, -1},        {"Editeur", 3100, 540, 6400},
        {"Separateur(4)", 100, 1415, 9400}, {"SiteWeb(0)", 100, -1, 9400},
        {"SiteWeb(1)", 100, -1, 9400},      {"Separateur(5)", 100, -1, 9400},
        {"Separateur(6)", 100, -1, 9400},   {"Histoire", 100, -1, 9500},
        {"Commentaire", 100, -1, 9500},     {"CoteSerie", 100, -1, 1500},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* w = controle(c.nom);
        EXPECT_EQ(ui::gauche(w), c.gauche);
        if (c.haut >= 0) EXPECT_EQ(ui::haut(w), c.haut);
        if (c.largeur >= 0) EXPECT_EQ(ui::largeur(w), c.largeur);
    }
    // Bottom edge of a control, its top plus its height.
    auto bas = [this](const char* n) { return ui::haut(controle(n)) + ui::hauteur(controle(n)); };
    EXPECT_EQ(ui::hauteur(controle("Histoire")), 3500);
    EXPECT_EQ(ui::hauteur(controle("Commentaire")), 3000);
    // The script rating beside the drawing rating, under the publisher.
    EXPECT_EQ(ui::haut(controle("LNoteS")), ui::haut(controle("LNoteD")));
    EXPECT_EQ(ui::haut(controle("NoteS")), ui::haut(controle("NoteD")));
    EXPECT_EQ(ui::gauche(controle("NoteS")), 3100);
    // The "out of 20" caption overlaps CoteSerie, starting 100 above its bottom edge.
    EXPECT_EQ(ui::haut(controle("CoteSerieSur20")), bas("CoteSerie") - 100);
    EXPECT_EQ(ui::haut(controle("LCommentaire")), bas("Histoire") + 500);
    // The scroll area reaches 400 past the comment box, so the whole page can be scrolled into
    // view.
    EXPECT_EQ(f->SSScroll[4]->etendueHauteur(), bas("Commentaire") + 400);
    EXPECT_FALSE(f->SSScroll[4]->isHidden());

    // Laid out twice, the page does not move.
    const QRect avant = ui::geometrieTwips(controle("Commentaire"));
    DisposerFicheSerie();
    EXPECT_EQ(ui::geometrieTwips(controle("Commentaire")), avant);
}
