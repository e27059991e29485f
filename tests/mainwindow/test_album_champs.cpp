// The album sheet's fields edited through the main window: picked keys and
// their link rows, dates, price-quote and contributor lines, the fields that
// save at once and the one-line editor's fields, checked in the database.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "choix.h"
#include "core/jauge.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"

// Drives the album sheet of the main window through its own buttons and checks what lands in the
// database. The fixture resets the list sort, and its helpers select an album by key and then
// click a field button with a handler already armed. For the one-line editor the handler types a
// text and presses Return; for the picker it receives the dialog itself. Each click runs the
// dialog modally, so the handler must be registered before the click. Pending deferred deletions
// are flushed after each click so the next step starts with the dialog gone.
class AlbumChamps : public ChoixTest {
  protected:
    // Sets the stored sort to 0 and redraws the list in that order, so every test starts from the
    // same list and can find albums by key.
    void SetUp() override {
        ChoixTest::SetUp();
        param::setTris(0);
        AfficherListeTri(0);
    }
    // Selects the list entry with this key and requires the window's current album number to
    // follow it.
    void montrerAlbum(qint64 cle) {
        cliquerCle("Liste", cle);
        ASSERT_EQ(Etat().NumEnCours, cle);
    }
    void saisir(const QString& bouton, const QString& texte) {
        // The handler fires while the editor is modal inside the click below: it fills the text
        // box and presses Return, which validates.
        s->surModal("FrmModif2", [texte](QWidget* w) {
            auto* e = ui::controle<QLineEdit>(w, "TSaisie");
            e->setText(texte);
            QTest::keyClick(e, Qt::Key_Return);
        });
        champ(bouton)->click();
        // Runs pending deleteLater deletions now, so nothing queued by the closed editor outlives
        // this step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void choisirParLeBouton(const QString& bouton, const std::function<void(FrmModif*)>& f) {
        // The cast gives the callback the picker's own members, such as its Valider button and its
        // date handler.
        s->surModal("FrmModif", [f](QWidget* w) { f(qobject_cast<FrmModif*>(w)); });
        champ(bouton)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(AlbumChamps, LesChampsChoisisEcriventLAlbumEtSesLiens) {
    montrerAlbum(1);
    // Each row gives the button, the text chosen in the picker, the Album column to check, the
    // query for the link row and a query giving the key both must hold.
    const struct {
        const char* bouton;
        const char* saisie;
        const char* album;  // the Album column, "" for none
        const char* lien;   // its link row
        const char* attendu;
    } cas[] = {
        {"Serie", "Tintin", "NumSerie", "SELECT NSerie FROM SerieAlbums WHERE NAlbum = 1",
         "SELECT 3"},
        {"Edit", "Casterman", "NEdit", "SELECT NEdit FROM EditeurAlbums WHERE NAlbum = 1",
         "SELECT 2"},
        {"Scena", "René, Goscinny", "NScen",
         "SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 1 AND Scena = -1", "SELECT 4"},
        {"Color", "Albert, Uderzo", "NColor",
         "SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 1 AND Color = -1", "SELECT 3"},
        {"Genre(0)", "Western", "NGenre", "SELECT NGenre FROM GenreAlbums WHERE NAlbum = 1",
         "SELECT NGenre FROM Genre WHERE Nom = 'Western'"},
        {"Pays(0)", "Belgique", "NPays", "SELECT NPays FROM PaysAlbum WHERE NAlbum = 1",
         "SELECT NPays FROM Pays WHERE Nom = 'Belgique'"},
        {"Coll(0)", "Les Classiques", "", "SELECT NColl FROM CollAlbums WHERE NAlbum = 1",
         "SELECT 1"},
        {"NPret", "Martin", "NPret", "SELECT NPret FROM Pret WHERE Nom = 'Martin'",
         "SELECT NPret FROM Pret WHERE Nom = 'Martin'"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        const QString saisie = QString::fromUtf8(c.saisie);
        // The picker opens on this button and the chosen text is validated in it.
        choisirParLeBouton(c.bouton, [&](FrmModif* m) { valider(m, saisie); });
        // The expected key comes from its own query. It must be positive, because a missing row
        // reads as 0 and would match an empty link just as well.
        const int attendu = valeur(c.attendu).toInt();
        ASSERT_GT(attendu, 0);
        EXPECT_EQ(valeur(c.lien).toInt(), attendu);
        // The collection row has no Album column, so only its link row is checked.
        if (*c.album)
            EXPECT_EQ(
                valeur(QStringLiteral("SELECT %1 FROM Album WHERE Num = 1").arg(c.album)).toInt(),
                attendu);
        // The button shows the chosen text and is released once the picker has closed.
        EXPECT_EQ(champ(c.bouton)->caption(), saisie);
        EXPECT_FALSE(champ(c.bouton)->valeur());
        EXPECT_TRUE(pairesVides());
    }
    // A blank entry changes nothing on the album.
    choisirParLeBouton("Serie", [](FrmModif* m) { valider(m, "  "); });
    // The series still holds key 3, set by the first row of the table.
    EXPECT_EQ(valeur("SELECT NumSerie FROM Album WHERE Num = 1").toInt(), 3);
    EXPECT_EQ(champ("Serie")->caption(), "Tintin");
}

TEST_F(AlbumChamps, LesDatesDeLAlbumViennentDuCalendrierEtSEffacentParLeMenu) {
    // French locale, so the stored dates read with French month names. It is put back to the C
    // locale at the end so later tests do not inherit it.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    montrerAlbum(2);
    // Gives every date a value first, so the blank-caption case below can show that validating
    // without a day writes nothing over it.
    sql("UPDATE Album SET Dateparu = '1 mai 1990', DPret = '2 mai 1990', DA = '3 mai 1990' "
        "WHERE Num = 2");
    sql("UPDATE LAlbums SET DateD = '4 mai 1990' WHERE NAlbum = 2");
    const struct {
        const char* bouton;
        const char* requete;
    } cas[] = {{"Dateparu", "SELECT Dateparu FROM Album WHERE Num = 2"},
               {"DPret", "SELECT DPret FROM Album WHERE Num = 2"},
               {"DA", "SELECT DA FROM Album WHERE Num = 2"},
               {"DateD", "SELECT DateD FROM LAlbums WHERE NAlbum = 2"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        // OK without a day on an empty date: nothing stored.
        champ(c.bouton)->setCaption(ChampVide());
        // What the database holds before validating, compared after to prove nothing was written.
        const QVariant avant = valeur(c.requete);
        choisirParLeBouton(c.bouton, [](FrmModif* m) { m->Valider->click(); });
        EXPECT_EQ(valeur(c.requete), avant);
        EXPECT_EQ(champ(c.bouton)->caption(), ChampVide());
        // A day picked.
        choisirParLeBouton(c.bouton, [](FrmModif* m) {
            // Picks a day as a calendar click would, then validates. The date is stored and shown
            // in the locale's long form.
            m->SaisieDate_Click(QDate(1965, 10, 29));
            m->Valider->click();
        });
        EXPECT_EQ(valeur(c.requete).toString(), "29 octobre 1965");
        EXPECT_EQ(champ(c.bouton)->caption(), "29 octobre 1965");
        // Cleared through the field menu.
        s->choisirMenu("supprimer");
        QTest::mouseClick(champ(c.bouton), Qt::RightButton);
        // Deleting writes an empty string and puts the blank-field caption back on the button.
        EXPECT_EQ(valeur(c.requete).toString(), "");
        EXPECT_EQ(champ(c.bouton)->caption(), ChampVide());
        EXPECT_TRUE(pairesVides());
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(AlbumChamps, UneLigneDeCoteSeSaisitEtSEfface) {
    montrerAlbum(3);
    choisirParLeBouton("Mois(0)", [](FrmModif* m) { valider(m, "janvier 2020"); });
    saisir("Cotes(0)", "45");
    EXPECT_EQ(valeur("SELECT Mois FROM CotesAlbum WHERE NAlbum = 3").toString(), "janvier 2020");
    EXPECT_EQ(valeur("SELECT Cotes FROM CotesAlbum WHERE NAlbum = 3").toString(), "45");
    EXPECT_EQ(valeur("SELECT count(*) FROM CotesAlbum WHERE NAlbum = 3").toInt(), 1);
    ASSERT_NE(champ("Cotes(1)"), nullptr);  // a blank line for the next quote
    // A second line.
    saisir("Cotes(1)", "50");
    // The second quote adds its own row instead of overwriting the first.
    EXPECT_EQ(valeur("SELECT count(*) FROM CotesAlbum WHERE NAlbum = 3").toInt(), 2);
    // The lines come back in the saver's order: the one showing 45 is
    // cleared through its menu.
    int ligne = -1;
    // Walks the indices of the Cotes lines now on the page and keeps the one whose caption is 45.
    for (int i : ui::indicesElements(f, "Cotes"))
        if (champ(ui::nomElement("Cotes", i))->caption() == "45") ligne = i;
    ASSERT_GE(ligne, 0);
    s->choisirMenu("supprimer");
    QTest::mouseClick(champ(ui::nomElement("Cotes", ligne)), Qt::RightButton);
    // The right click sets the current index to the line clicked, which is the line the deletion
    // applies to.
    EXPECT_EQ(Etat().IndexEnCours, ligne);
    EXPECT_EQ(valeur("SELECT count(*) FROM CotesAlbum WHERE NAlbum = 3").toInt(), 1);
    // Only the row of the other line, 50, remains.
    EXPECT_EQ(valeur("SELECT Cotes FROM CotesAlbum WHERE NAlbum = 3").toString(), "50");
    EXPECT_TRUE(pairesVides());
}

TEST_F(AlbumChamps, UneLigneDIntervenantSeChoisitEtSEfface) {
    montrerAlbum(4);
    // A contributor line needs a name and a role. After both are picked, one InterMetier row
    // exists with a role key.
    choisirParLeBouton("NomI(0)", [](FrmModif* m) { valider(m, "Paul, Martin"); });
    choisirParLeBouton("ActI(0)", [](FrmModif* m) { valider(m, "Lettreur"); });
    EXPECT_EQ(valeur("SELECT count(*) FROM InterMetier WHERE NAlbum = 4").toInt(), 1);
    EXPECT_GT(valeur("SELECT NMetier FROM InterMetier WHERE NAlbum = 4").toInt(), 0);
    // Deleting through the menu of the name button removes the whole line's row.
    s->choisirMenu("supprimer");
    QTest::mouseClick(champ("NomI(0)"), Qt::RightButton);
    EXPECT_EQ(valeur("SELECT count(*) FROM InterMetier WHERE NAlbum = 4").toInt(), 0);
    EXPECT_TRUE(pairesVides());
}

TEST_F(AlbumChamps, CasesJaugesCodesEtBoitesEnregistrentAussitot) {
    montrerAlbum(5);
    // Each click on the box toggles it and writes the album at once, with no editor.
    ui::controle<ctl::CaseACocher>(f, "LCoffret")->click();
    EXPECT_NE(valeur("SELECT Coffret FROM Album WHERE Num = 5").toInt(), 0);
    ui::controle<ctl::CaseACocher>(f, "LCoffret")->click();
    EXPECT_EQ(valeur("SELECT Coffret FROM Album WHERE Num = 5").toInt(), 0);

    // Setting the caption then clicking cycles to the next entry of the code table. From this
    // caption the colour code becomes 2, as the cycle table in the field tests shows.
    champ("Couleur")->setCaption(Texte(17));
    champ("Couleur")->click();
    EXPECT_EQ(valeur("SELECT Couleur FROM Album WHERE Num = 5").toInt(), 2);
    // Same cycle for the format: from this caption the cover code stored is 3.
    champ("Format")->setCaption(Texte(45));
    champ("Format")->click();
    EXPECT_EQ(valeur("SELECT NCouverture FROM Album WHERE Num = 5").toInt(), 3);

    const std::pair<const char*, const char*> jauges[] = {
        {"Qualite", "SELECT QualKadro FROM Album WHERE Num = 5"},
        {"Etat", "SELECT EtatKadro FROM Album WHERE Num = 5"},
        {"EtatD", "SELECT EtatD FROM LAlbums WHERE NAlbum = 5"}};
    for (const auto& [nom, requete] : jauges) {
        ctl::Bouton* g = champ(nom);
        // With the gauge shown at 5, the first click goes to 1 and the next to 2, each saved at
        // once.
        AfficherNote(g, 5);
        g->click();
        EXPECT_EQ(valeur(requete).toInt(), 1) << nom;
        g->click();
        EXPECT_EQ(valeur(requete).toInt(), 2) << nom;
    }
    // The history box has no editor; setting its text writes the album straight away.
    auto* hist = ui::controle<QPlainTextEdit>(f, "Hist");
    hist->setPlainText("Une histoire d'or");
    EXPECT_EQ(valeur("SELECT Histoire FROM Album WHERE Num = 5").toString(), "Une histoire d'or");
    EXPECT_TRUE(pairesVides());
}

// A new album holds one blank in its summary and comment: the boxes show
// empty, and what is typed into them is stored as typed.
TEST_F(AlbumChamps, LeTexteTapeDansUnResumeVideEstStockeSansBlancDevant) {
    // Stores the single blank a new album holds in both boxes.
    sql("UPDATE Album SET Histoire = ' ', Commentaire = ' ' WHERE Num = 7");
    montrerAlbum(7);
    const struct {
        const char* boite;
        const char* requete;
    } cas[] = {{"Hist", "SELECT Histoire FROM Album WHERE Num = 7"},
               {"Infos", "SELECT Commentaire FROM Album WHERE Num = 7"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.boite);
        auto* boite = ui::controle<QPlainTextEdit>(f, c.boite);
        ASSERT_NE(boite, nullptr);
        // The box shows empty even though the column holds a blank.
        EXPECT_EQ(boite->toPlainText(), "");
        EXPECT_EQ(valeur(c.requete).toString(), " ");  // showing it changes nothing
        // A click anywhere in the box puts the cursor at the end of its text.
        boite->setFocus();
        QTest::mouseClick(boite->viewport(), Qt::LeftButton, {},
                          boite->viewport()->rect().bottomRight() - QPoint(5, 5));
        // The typed text is stored exactly, with no leading blank kept from before.
        QTest::keyClicks(boite, "Un resume");
        EXPECT_EQ(valeur(c.requete).toString(), "Un resume");
    }
}

TEST_F(AlbumChamps, LesChampsTexteDeLAlbumPassentParLEditeur) {
    montrerAlbum(6);
    const struct {
        const char* bouton;
        const char* saisie;
        const char* requete;
        const char* attendu;
    } cas[] = {{"ISBN", "2-203-00106-5", "SELECT ISBN FROM Album WHERE Num = 6", "2-203-00106-5"},
               {"NumKadro", "12bis", "SELECT NAlbum FROM Album WHERE Num = 6", "12b"},
               {"NbPage", "62", "SELECT NbPage FROM Album WHERE Num = 6", "62"},
               {"NbPage", "soixante", "SELECT NbPage FROM Album WHERE Num = 6", "62"},
               {"PrixA", "9,90", "SELECT PrixA FROM Album WHERE Num = 6", "9,90"},
               {"DepotLegale", "1955/4", "SELECT DepotL FROM Album WHERE Num = 6", "1955/4"},
               {"LieuD", "Angoulême", "SELECT LieuD FROM LAlbums WHERE NAlbum = 6", "Angoulême"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.bouton) + " " + c.saisie);
        // Opens the one-line editor on the button, types the text and validates with Return.
        saisir(c.bouton, QString::fromUtf8(c.saisie));
        EXPECT_EQ(valeur(c.requete).toString(), QString::fromUtf8(c.attendu));
        // The button is released once the editor has gone.
        EXPECT_FALSE(champ(c.bouton)->valeur());
    }
    EXPECT_TRUE(pairesVides());
}
