// The one-line editor: the kind code in Valider's tag routes the typed text
// to the save pair and the saver of its record kind; a blank text, Quit or
// an unknown kind saves nothing.

#include <QLineEdit>

#include "fenetre.h"
#include "mainwindow/frmmodif2.h"

namespace {
// How a scenario ends the dialog: by clicking Valider, by pressing Return in the line edit, or by
// clicking Quit.
enum class Fin { Valider, Entree, Quit };

// Records what the modal callback saw. `vue` stays false if the callback never ran. It also stays
// false when `editer` finds no dialog, because it then returns a default value.
struct Saisie {
    QString texteAuDepart;  // what TSaisie showed when the dialog opened
    bool vue = false;
};

// Opens the editor the way a text field does and, inside it, replaces the
// text and ends with `fin`.
Saisie editer(const QString& code, const QString& champ, const QString& texteInitial,
              const QString& tape, Fin fin) {
    // The instance is fetched before it is shown, so its tags and text can be primed the way the
    // calling text field primes them.
    auto* d = qobject_cast<FrmModif2*>(fenetres::instance("FrmModif2"));
    EXPECT_NE(d, nullptr);
    // With no dialog, the default `Saisie` has `vue` false, so every caller's `EXPECT_TRUE(s.vue)`
    // fails as well.
    if (!d) return {};
    // Valider's tag carries the kind code that picks the saver. TSaisie's tag names the column
    // that is written.
    ui::setTag(d->Valider, code);
    d->TSaisie->setText(texteInitial);
    ui::setTag(d->TSaisie, champ);
    Saisie r;
    ui::Scenario s;
    // Runs once the dialog is modal. It reads the text before overwriting it, so a test can check
    // that the primed text reached the editor.
    s.surModal("FrmModif2", [&](QWidget* w) {
        auto* e = ui::controle<QLineEdit>(w, "TSaisie");
        r.vue = true;
        r.texteAuDepart = e->text();
        // `setText` replaces the whole text, so typing "" leaves the field empty.
        e->setText(tape);
        if (fin == Fin::Entree)
            QTest::keyClick(e, Qt::Key_Return);
        else
            ui::controle<ctl::Bouton>(w, fin == Fin::Valider ? "Valider" : "Quit")->click();
    });
    // Blocks in the modal loop until the callback's key press or click closes the dialog.
    fenetres::afficher("FrmModif2");
    // Flushing deferred deletes destroys the closed dialog now. The next `instance` call then
    // builds a fresh one, which ChaqueOuvertureRepartDUnDialogueNeuf checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}
}  // namespace

class EditeurLigne : public FenetreTest {
  protected:
    // The database is filled before the main window starts, so the window opens on those rows.
    void SetUp() override {
        remplir();
        demarrer();
    }
};

TEST_F(EditeurLigne, ChaqueCodeDeFicheMeneASonSaveur) {
    // The savers of these names write one column of the record shown.
    const struct {
        const char* code;
        const char* champ;
        qint32 cle;
        const char* requete;
    } cas[] = {
        {"3", "TAlbum", 4, "SELECT TAlbum FROM LAlbums WHERE NAlbum = 4"},
        {"4", "Nom", 3, "SELECT Nom FROM Serie WHERE NSerie = 3"},
        {"5", "Nom", 2, "SELECT Nom FROM Auteurs WHERE NAuteur = 2"},
        {"6", "NomE", 3, "SELECT Nom FROM Editeur WHERE NEdit = 3"},
        {"7", "Nom", 1, "SELECT Nom FROM ExLibris WHERE NExLibris = 1"},
        {"8", "NomP", 2, "SELECT Nom FROM PresseKadro WHERE NPressKadro = 2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        // `NumEnCours` picks the row the saver writes. For example, code "3" with key 4 writes
        // TAlbum of LAlbums row 4.
        Etat().NumEnCours = c.cle;
        const Saisie s =
            editer(c.code, c.champ, "avant", "  L'Écho, des \"savanes\" ", Fin::Valider);
        EXPECT_TRUE(s.vue);
        EXPECT_EQ(s.texteAuDepart, "avant");
        // Exactly as typed: quotes, comma and the blanks around it.
        EXPECT_EQ(valeur(c.requete).toString(), "  L'Écho, des \"savanes\" ");
    }
    // Every saver leaves its pair empty.
    const EtatProgramme& e = Etat();
    // The saver is checked for clearing the column/value pair that it reads.
    for (const QString* v : {&e.ChampAlbum, &e.ValeurAlbum, &e.ChampSerie, &e.ValeurSerie,
                             &e.ChampAuteur, &e.ValeurAuteur, &e.ChampEditeur, &e.ValeurEditeur,
                             &e.ChampExLibris, &e.ValeurExLibris, &e.ChampPresse, &e.ValeurPresse})
        EXPECT_TRUE(v->isEmpty());
}

TEST_F(EditeurLigne, EntreeEtValiderDonnentLeMemeResultat) {
    Etat().NumEnCours = 3;
    // Return saves, then Valider saves the reverse change from the newly saved text. Both routes
    // therefore write the same column.
    editer("4", "Nom", "Tintin", "Tintin et Milou", Fin::Entree);
    EXPECT_EQ(valeur("SELECT Nom FROM Serie WHERE NSerie = 3").toString(), "Tintin et Milou");
    editer("4", "Nom", "Tintin et Milou", "Tintin", Fin::Valider);
    EXPECT_EQ(valeur("SELECT Nom FROM Serie WHERE NSerie = 3").toString(), "Tintin");
}

TEST_F(EditeurLigne, UnTexteBlancQuitOuUnCodeInconnuNEnregistrentRien) {
    Etat().NumEnCours = 3;
    const struct {
        const char* code;
        const char* tape;
        Fin fin;
    } cas[] = {{"4", "   ", Fin::Entree},  {"4", "", Fin::Valider},
               {"4", "Autre", Fin::Quit},  {"9", "Autre", Fin::Valider},
               {"", "Autre", Fin::Entree}, {"04", "Autre", Fin::Valider}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.tape);
        const Saisie s = editer(c.code, "Nom", "Tintin", c.tape, c.fin);
        EXPECT_TRUE(s.vue);
        // Row 3 keeps "Tintin" from the fixture in every case.
        EXPECT_EQ(valeur("SELECT Nom FROM Serie WHERE NSerie = 3").toString(), "Tintin");
        EXPECT_TRUE(Etat().ChampSerie.isEmpty());
        EXPECT_TRUE(Etat().ValeurSerie.isEmpty());
    }
}

TEST_F(EditeurLigne, ChaqueOuvertureRepartDUnDialogueNeuf) {
    // The `QPointer` goes null when the first dialog is deleted, which shows that the flush in
    // `editer` destroyed it.
    QPointer<QWidget> premier = fenetres::instance("FrmModif2");
    editer("4", "Nom", "x", "", Fin::Quit);
    EXPECT_TRUE(premier.isNull());
    auto* d = qobject_cast<FrmModif2*>(fenetres::instance("FrmModif2"));
    ASSERT_NE(d, nullptr);
    // The new instance starts with no text, no tag and Valider unchecked. Captions come from
    // Texte, with the version string in both titles.
    EXPECT_TRUE(d->TSaisie->text().isEmpty());
    EXPECT_TRUE(ui::tag(d->Valider).isEmpty());
    EXPECT_FALSE(d->Valider->valeur());
    EXPECT_EQ(d->Valider->caption(), Texte(176));
    EXPECT_EQ(d->Quit->toolTip(), Texte(10));
    EXPECT_EQ(d->Titre[0]->caption(), "Bullaro V1.2");
    EXPECT_EQ(d->Titre[1]->caption(), "Bullaro V1.2");
    EXPECT_NE(ui::controle(d, "SSSplash1"), nullptr);
}

TEST_F(EditeurLigne, LeSurvolColoreValiderEtChangeLImageDeQuit) {
    auto* d = qobject_cast<FrmModif2*>(fenetres::instance("FrmModif2"));
    ASSERT_NE(d, nullptr);
    // Hover in colours Valider's text yellow (255,255,0). Hover out sets it back to white.
    emit d->Valider->entree();
    EXPECT_EQ(d->Valider->couleurTexte(), QColor(255, 255, 0));
    emit d->Valider->sortie();
    EXPECT_EQ(d->Valider->couleurTexte(), QColor(255, 255, 255));
    const QImage normale = d->Quit->imageRelachee().toImage();
    emit d->Quit->entree();
    // On hover, Quit's released image is swapped for its pressed image. On leave, the saved normal
    // image comes back.
    EXPECT_EQ(d->Quit->imageRelachee().toImage(), d->Quit->imageEnfoncee().toImage());
    emit d->Quit->sortie();
    EXPECT_EQ(d->Quit->imageRelachee().toImage(), normale);
    // This instance was fetched but never shown or closed, so it is deleted here.
    delete d;
}

TEST_F(EditeurLigne, UnNombreIllisibleNEstPasEnregistre) {
    // Known starting values make the "before" column of each case predictable: PrixA '10' and '4',
    // cote 8.
    sql("UPDATE ExLibris SET PrixA = '10'");
    sql("UPDATE PresseKadro SET PrixA = '4'");
    sql("UPDATE Serie SET cote = 8");
    const struct {
        const char* code;
        const char* champ;
        qint32 cle;
        const char* requete;
        const char* avant;
        const char* nombre;
    } cas[] = {
        {"7", "PrixAX", 1, "SELECT PrixA FROM ExLibris WHERE NExLibris = 1", "10", "12,5"},
        {"8", "PrixAP", 2, "SELECT PrixA FROM PresseKadro WHERE NPressKadro = 2", "4", "5"},
        {"8", "NumP", 2, "SELECT NPresseKadro FROM PresseKadro WHERE NPressKadro = 2", "3", "4"},
        {"4", "CoteSerie", 2, "SELECT cote FROM Serie WHERE NSerie = 2", "8", "15"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        Etat().NumEnCours = c.cle;
        // Each unreadable form must leave the column unchanged: a word, a number with a unit, an
        // exponent without digits, and a doubled sign.
        for (const char* illisible : {"douze", "12 euros", "1e", "--3"}) {
            editer(c.code, c.champ, "", illisible, Fin::Entree);
            EXPECT_EQ(valeur(c.requete).toString(), c.avant) << illisible;
        }
        editer(c.code, c.champ, "", c.nombre, Fin::Entree);
        EXPECT_EQ(valeur(c.requete).toString(), c.nombre);
    }
}
