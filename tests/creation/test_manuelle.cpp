// The manual creation dialog: its lists filled from the tables, the album it
// creates through CreerAlbum, where its close returns, and its minimise.

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>

#include "core/textes.h"
#include "creation/manuelle.h"
#include "launcher/splash.h"
#include "mainwindow/fenetre.h"

namespace {

// Both windows are registered before each test, so fenetres::instance can build the dialog and the
// launcher scenarios can reach it.
class ManuelleTest : public FenetreTest {
  protected:
    void SetUp() override {
        EnregistrerLanceur();
        EnregistrerManuelle();
    }
    // The dialog loaded without being shown.
    Manuelle* chargee() {
        auto* m = static_cast<Manuelle*>(fenetres::instance("Manuelle"));
        // Loading fills the lists and captions without showing the dialog, which is enough for the
        // tests that need no keyboard focus.
        m->charger();
        return m;
    }
    static QStringList elements(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // The ASSERT in this void helper only leaves the helper, so the calling test carries on after
    // a missing entry, with the index left as it was.
    static void choisir(QComboBox* c, const QString& texte) {
        const int i = c->findText(texte);
        ASSERT_GE(i, 0) << texte.toStdString();
        c->setCurrentIndex(i);
    }
    // The whole edit text is selected first so the typed keys replace what was there rather than
    // add to it.
    static void taper(QComboBox* c, const QString& texte) {
        c->setFocus();
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), texte);
    }
};

}  // namespace

TEST_F(ManuelleTest, LeChargementRemplitLesListesDesTablesEtLaDateDuMois) {
    // The genres are inserted after remplir, and the list then holds exactly these two, sorted by
    // name, so remplir leaves the Genre table empty.
    remplir();
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Western'), (2, 'Aventure')");
    // A colour value of 255 is expected back as pure red, both on the label and in the first
    // input's text.
    param::setForecolor(255);
    Manuelle* m = chargee();
    const QStringList personnes{"Charlier", "Giraud", "Goscinny", "Hergé", "Uderzo"};
    EXPECT_EQ(elements(m->Liste[5]), (QStringList{"Casterman", "Dargaud", "Dupuis"}));
    EXPECT_EQ(elements(m->Liste[1]), (QStringList{"Aventure", "Western"}));
    for (int i : {2, 3, 4}) EXPECT_EQ(elements(m->Liste[i]), personnes) << i;
    // The album-number list holds 01 to 99, always two digits, so entry 8 is "09" and entry 98 is
    // "99".
    ASSERT_EQ(m->Liste[0]->count(), 99);
    EXPECT_EQ(m->Liste[0]->itemText(0), "01");
    EXPECT_EQ(m->Liste[0]->itemText(8), "09");
    EXPECT_EQ(m->Liste[0]->itemText(98), "99");
    for (QComboBox* l : m->Liste) {
        EXPECT_TRUE(l->isEditable());
        EXPECT_EQ(l->currentText(), "");  // nothing preselected
    }
    for (auto* c : m->InfoSupp) EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(m->Dateparu->caption(), LibelleMois(QDate::currentDate()));
    // Texts and colours.
    EXPECT_EQ(m->Label[1]->caption(), Texte(20));
    EXPECT_EQ(m->Label[7]->caption(), Texte(26));
    EXPECT_EQ(m->Label[8]->caption(), Texte(110));
    EXPECT_EQ(m->Label[9]->caption(), Texte(27));
    EXPECT_EQ(m->InfoSupp[2]->caption(), Texte(18));
    EXPECT_EQ(m->BtnCreer[0]->caption(), Texte(14));
    EXPECT_EQ(m->Titre[3]->caption(), Texte(207));
    EXPECT_EQ(m->Label[0]->couleurTexte(), QColor(255, 0, 0));
    EXPECT_EQ(m->Saisie[0]->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(ui::element(m, "Liste", 5), m->Liste[5]);
}

// The month is named in the interface's language, as the picker's calendar
// names it, whatever the system's language.
TEST_F(ManuelleTest, LeMoisEstEcritDansLaLangueDeLInterfaceAvecSonAnnee) {
    // The destructor puts the previous default locale back even when an ASSERT leaves the test
    // early.
    const struct Remise {
        QLocale avant;
        ~Remise() { QLocale::setDefault(avant); }
    } remise{QLocale()};
    // A German default makes sure the French and English names below cannot come from the system's
    // locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        QDate date;
        const char* libelle;
    } francais[] = {{QDate(2024, 1, 15), "janvier 2024"},
                    {QDate(2023, 8, 1), "août 2023"},
                    {QDate(2025, 12, 31), "décembre 2025"}};
    for (const auto& c : francais) EXPECT_EQ(LibelleMois(c.date), QString::fromUtf8(c.libelle));
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    EXPECT_EQ(LibelleMois(QDate(2026, 12, 11)), "December 2026");
}

TEST_F(ManuelleTest, UnAlbumCreeDepuisLeLanceurApparaitDansLaVueDesAlbums) {
    remplir();
    demarrer();
    ui::Scenario s;
    QStringList ordre;
    // Two handlers are registered for "Splash"; the recorded order shows the first runs at the
    // launcher's first opening and the second when it returns after the dialog.
    s.surModal("Splash", [&](QWidget* w) {
        ordre << "Splash";
        auto* l = static_cast<Splash*>(w);
        l->Menu[1]->click();
        l->Creation[0]->click();
    });
    s.surModal("Manuelle", [&](QWidget* w) {
        ordre << "Manuelle";
        auto* m = static_cast<Manuelle*>(w);
        QTest::keyClicks(m->Saisie[0], "Le Jour du soleil noir");
        // "2a" is not in the number list and is stored in the album exactly as typed.
        taper(m->Liste[0], "2a");
        QTest::keyClicks(m->Saisie[1], "XIII");
        choisir(m->Liste[5], "Dargaud");
        // InfoSupp[1] is the colour box: checked, the album gets Couleur 1, while an album created
        // with it unchecked gets 2.
        m->InfoSupp[1]->click();
        taper(m->Liste[1], "Thriller");
        // Vance is in no list, so creating the album adds him as a new person drawn from list 2,
        // hence Dessin -1 below.
        taper(m->Liste[2], "Vance");
        choisir(m->Liste[4], "Charlier");
        m->Histoire->setPlainText("Un homme sans mémoire.");
        QTest::mouseClick(m->BtnCreer[0], Qt::LeftButton);
        // The create button does not stay down after the click.
        EXPECT_FALSE(m->BtnCreer[0]->valeur());
        EXPECT_TRUE(Etat().ListesModifiees);
        m->Quit->click();
    });
    s.surModal("Splash", [&](QWidget* w) {
        ordre << "Splash";
        static_cast<Splash*>(w)->Quit->click();
    });
    fenetres::afficher("Splash");
    EXPECT_EQ(ordre, (QStringList{"Splash", "Manuelle", "Splash"}));
    // One message, Texte(11), is shown for each album created.
    EXPECT_EQ(s.messages(), QStringList{Texte(11)});
    // The launcher's close reloaded the album list.
    EXPECT_TRUE(textes("Liste").contains("Le Jour du soleil noir"));

    const QVariant num =
        valeur("SELECT NAlbum FROM LAlbums WHERE TAlbum = 'Le Jour du soleil noir'");
    ASSERT_TRUE(num.isValid());
    dao::Database db = base();
    dao::Recordset a = db.openRecordset("SELECT * FROM Album WHERE Num = ?", {num});
    EXPECT_EQ(a.texte("NAlbum"), "2a");
    EXPECT_EQ(a.texte("Dateparu"), LibelleMois(QDate::currentDate()));
    EXPECT_EQ(a.entier("Couleur"), 1);
    EXPECT_EQ(a.entier("Broche"), 0);
    EXPECT_EQ(a.entier("Integrale"), 0);
    EXPECT_EQ(a.texte("Histoire"), "Un homme sans mémoire.");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EditeurAlbums WHERE NEdit = 1 AND NAlbum = ?", {num})
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar("SELECT Nom FROM Serie s JOIN SerieAlbums l ON l.NSerie = s.NSerie "
                        "WHERE l.NAlbum = ?",
                        {num})
                  .toString(),
              "XIII");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Genre WHERE Nom = 'Thriller'").toInt(), 1);
    // True is stored as -1 here, as in Scena below.
    EXPECT_EQ(db.scalar("SELECT Dessin FROM Auteurs WHERE Nom = 'Vance'").toInt(), -1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AuteursAlbums WHERE NAuteur = 2 AND NAlbum = ? "
                        "AND Scena = -1",
                        {num})
                  .toInt(),
              1);
    // Five people come from remplir and only Vance is added; the colourist list was left empty and
    // adds no one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Auteurs").toInt(), 6);  // nobody for the colourist
}

// What is typed into a list box is what the album gets, whatever entry of
// the list begins the same way, whether the box is left by Tab, by Enter
// (which creates) or by a click elsewhere; a whole name of the list typed in
// another case finds that entry; an entry chosen from the list is taken.
TEST_F(ManuelleTest, CeQuiEstTapeDansUneListeEstCeQuiEstCree) {
    remplir();
    Manuelle* m = chargee();
    // Active, so that its boxes take the keyboard as they do on a desktop.
    m->show();
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    enum class Sortie { Tab, Entree, Clic };
    // The value of the album created last.
    const auto dernier = [](const char* colonne) {
        return QStringLiteral("SELECT %1 FROM Album WHERE Num = (SELECT max(Num) FROM Album)")
            .arg(QString::fromLatin1(colonne));
    };
    // The query takes Nom from the given table where its key equals the named column of the album
    // created last.
    const auto nom = [&](const char* table, const char* cle, const char* colonne) {
        return QStringLiteral("SELECT Nom FROM %1 WHERE %2 = (%3)")
            .arg(QString::fromLatin1(table), QString::fromLatin1(cle), dernier(colonne));
    };
    const struct {
        int liste;
        const char* tape;
        const char* choisi;  // the entry then picked in the list, if any
        Sortie sortie;
        QString requete;
        const char* attendu;
    } cas[] = {
        {0, "5", nullptr, Sortie::Tab, dernier("NAlbum"), "5"},  // "50" is in the list
        {0, "3", nullptr, Sortie::Entree, dernier("NAlbum"), "3"},
        {0, "1", nullptr, Sortie::Clic, dernier("NAlbum"), "1"},
        {2, "Uder", nullptr, Sortie::Tab, nom("Auteurs", "NAuteur", "NDessin"), "Uder"},
        {2, "Gir", nullptr, Sortie::Entree, nom("Auteurs", "NAuteur", "NDessin"), "Gir"},
        {1, "Aven", nullptr, Sortie::Clic, nom("Genre", "NGenre", "NGenre"), "Aven"},
        // The existing person, not a new one of that spelling.
        {3, "uderzo", nullptr, Sortie::Entree, nom("Auteurs", "NAuteur", "NColor"), "Uderzo"},
        {4, "GOSCINNY", nullptr, Sortie::Tab, nom("Auteurs", "NAuteur", "NScen"), "Goscinny"},
        {5, "Dar", "Dargaud", Sortie::Tab, nom("Editeur", "NEdit", "NEdit"), "Dargaud"},
        {0, "5", "07", Sortie::Entree, dernier("NAlbum"), "07"},
    };
    // The genre is inserted after the dialog was loaded; "Aven" below must still give a genre of
    // that name, not the table's Aventure that it begins.
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Aventure')");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        QComboBox* l = m->Liste[static_cast<size_t>(c.liste)];
        // Clearing both the selection and the edit text makes each case start from an empty box.
        l->setCurrentIndex(-1);
        l->setEditText(QString());
        taper(l, QString::fromUtf8(c.tape));
        if (c.choisi) {
            // Opened and clicked as the user does.
            l->showPopup();
            QAbstractItemView* v = l->view();
            const QModelIndex i = v->model()->index(l->findText(c.choisi), 0);
            v->scrollTo(i);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            // The click on an entry closes the popup.
            EXPECT_FALSE(v->isVisible());
        }
        // A new scenario per case means the messages checked are those of this creation only.
        ui::Scenario s;
        switch (c.sortie) {
            case Sortie::Tab:
                QTest::keyClick(l->lineEdit(), Qt::Key_Tab);
                m->BtnCreer[0]->click();
                break;
            case Sortie::Entree:
                // Enter in the box creates the album on its own, with no button click.
                QTest::keyClick(l->lineEdit(), Qt::Key_Return);
                break;
            case Sortie::Clic:
                QTest::mouseClick(m->Saisie[0], Qt::LeftButton);
                m->BtnCreer[0]->click();
                break;
        }
        EXPECT_EQ(s.messages(), QStringList{Texte(11)});
        EXPECT_EQ(valeur(c.requete).toString(), QString::fromUtf8(c.attendu));
        // After creation the box still shows what was typed or picked.
        EXPECT_EQ(l->currentText(), QString::fromUtf8(c.choisi ? c.choisi : c.tape));
    }
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs").toInt(), 7);  // Uder and Gir
}

// Each click writes a new row, even with every field empty; the fields are not cleared between
// clicks.
TEST_F(ManuelleTest, ChaqueClicCreeUnAlbumMemeVideEtLesChampsRestent) {
    Manuelle* m = chargee();
    ui::Scenario s;
    m->BtnCreer[0]->click();
    QTest::keyClicks(m->Saisie[0], "Zombi");
    m->InfoSupp[0]->click();
    m->BtnCreer[0]->click();
    m->BtnCreer[0]->click();
    EXPECT_EQ(s.messages(), (QStringList{Texte(11), Texte(11), Texte(11)}));
    EXPECT_EQ(m->Saisie[0]->text(), "Zombi");
    EXPECT_TRUE(m->InfoSupp[0]->isChecked());
    dao::Database db = base();
    dao::Recordset r = db.openRecordset(
        "SELECT l.TAlbum, l.Photo1, l.Photo2, a.Broche, a.Couleur, a.Dateparu, a.PrixA "
        "FROM Album a JOIN LAlbums l ON l.NAlbum = a.Num ORDER BY a.Num");
    ASSERT_EQ(r.recordCount(), 3);
    // An empty title is stored as an empty text, while both photo fields get a single space.
    EXPECT_EQ(r.texte(0), "");
    EXPECT_EQ(r.texte(1), " ");
    EXPECT_EQ(r.texte(2), " ");
    EXPECT_EQ(r.entier(3), 0);
    EXPECT_EQ(r.entier(4), 2);  // not in colour
    EXPECT_EQ(r.texte(5), m->Dateparu->caption());
    r.moveNext();
    EXPECT_EQ(r.texte(0), "Zombi");
    // Checking InfoSupp[0] stores Broche as -1.
    EXPECT_EQ(r.entier(3), -1);
    r.moveNext();
    EXPECT_EQ(r.texte(0), "Zombi");
    // With the lists empty, no series, publisher, genre or person rows and no series link are
    // created.
    for (const char* t : {"Serie", "Editeur", "Genre", "Auteurs", "SerieAlbums"})
        EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t;
}

// F10 on the album list opens the dialog straight from the main window; closing it returns there
// and the launcher is never shown.
TEST_F(ManuelleTest, OuverteParF10ElleRevientALaFenetrePrincipaleEtRepartAVide) {
    demarrer();
    ui::Scenario s;
    int ouvertures = 0;
    auto remplirEtFermer = [&](QWidget* w) {
        ++ouvertures;
        auto* m = static_cast<Manuelle*>(w);
        EXPECT_EQ(m->Saisie[0]->text(), "");  // a fresh window each time
        // While the dialog is open, the main window's quit button carries the tag "1"; it is
        // cleared once the dialog is closed.
        EXPECT_EQ(ui::tag(f->Btn_Quit), "1");
        m->Saisie[0]->setText("Brouillon");
        m->Quit->click();
    };
    s.surModal("Manuelle", remplirEtFermer);
    s.surModal("Manuelle", remplirEtFermer);
    f->Liste_KeyDown(Qt::Key_F10);
    // The deferred deletions are processed so that the first dialog is really destroyed; the
    // second F10 then has to find an empty title.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f->Liste_KeyDown(Qt::Key_F10);
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(ui::tag(f->Btn_Quit), "");
    for (const ui::Trace& t : s.trace) EXPECT_NE(t.texte, "Splash");
}

// Minimising hides both the dialog and the main window without changing EcranReduit; the dialog
// itself is kept alive.
TEST_F(ManuelleTest, MinimiseeEtRestaureeElleRevientTelleQuelle) {
    demarrer();
    ui::Scenario s;
    QPointer<Manuelle> premiere;
    s.surModal("Manuelle", [&](QWidget* w) {
        premiere = static_cast<Manuelle*>(w);
        premiere->Saisie[0]->setText("En cours");
        premiere->Mini->click();
    });
    f->Liste_KeyDown(Qt::Key_F10);
    ASSERT_FALSE(premiere.isNull());
    EXPECT_FALSE(premiere->isVisible());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Etat().EcranReduit, 0);
    bool revenue = false;
    s.surModal("Manuelle", [&](QWidget* w) {
        revenue = true;
        EXPECT_EQ(w, premiere.data());
        EXPECT_EQ(premiere->Saisie[0]->text(), "En cours");
        premiere->Quit->click();
    });
    // Clearing the minimised state of Pop::instance() brings back the very same dialog with its
    // text, and closing it shows the main window again.
    Pop::instance()->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(revenue);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(ui::tag(f->Btn_Quit), "");  // back to the main window
}

// The database is removed after loading, so only the creation itself finds it missing.
TEST_F(ManuelleTest, UneBaseIntrouvableEstSignaleeSansConfirmation) {
    Manuelle* m = chargee();
    ASSERT_TRUE(QFile::remove(programme.chemin("kadro.mdb")));
    ui::Scenario s;
    m->Saisie[0]->setText("Perdu");
    m->BtnCreer[0]->click();
    // The single message is the critical one that starts with Texte(0); no Texte(11) follows, and
    // the lists are not marked as changed.
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].startsWith(Texte(0)));
    EXPECT_EQ(s.trace[0].style, ui::Style::Critique);
    EXPECT_FALSE(Etat().ListesModifiees);
    EXPECT_FALSE(m->BtnCreer[0]->valeur());
}

// Clicking the date button leaves its month caption as it was and does not leave the button
// pressed.
TEST_F(ManuelleTest, LeBoutonDeLaDateNeFaitQueRemonter) {
    Manuelle* m = chargee();
    const QString avant = m->Dateparu->caption();
    m->Dateparu->click();
    EXPECT_FALSE(m->Dateparu->valeur());
    EXPECT_EQ(m->Dateparu->caption(), avant);
}
