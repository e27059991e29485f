// Text entry of the detail-page fields: the one-line editor opens on the
// field's text with its kind and field name, and what is typed there
// reaches the saver of the record shown.

#include <QLineEdit>

#include "collection.h"

namespace {
struct Ouverture {
    bool vue = false;
    QString texte, code, champ;  // what the editor was given
};
}  // namespace

class SaisieTest : public PagesTest {
  protected:
    // Opens the editor on field button `bouton` and, inside it, types
    // `tape` and confirms (or leaves with Quit when `quitter`).
    Ouverture saisir(int code, const QString& bouton, const QString& champ, const QString& tape,
                     bool quitter = false) {
        Ouverture o;
        ui::Scenario s;
        s.surModal("FrmModif2", [&](QWidget* w) {
            auto* e = ui::controle<QLineEdit>(w, "TSaisie");
            o.vue = true;
            o.texte = e->text();
            o.champ = ui::tag(e);
            o.code = ui::tag(ui::controle(w, "Valider"));
            e->setText(tape);
            if (quitter)
                ui::controle<ctl::Bouton>(w, "Quit")->click();
            else
                QTest::keyClick(e, Qt::Key_Return);
        });
        SaisirChampTexte(code, controle(bouton), champ);
        return o;
    }
};

TEST_F(SaisieTest, LEditeurSOuvreSurLeTexteDuChampAvecSonCodeEtSonNom) {
    montrer(7, 1);
    const Ouverture o = saisir(6, "AdressE(1)", "AdressE(1)", "Bâtiment B");
    EXPECT_TRUE(o.vue);
    EXPECT_EQ(o.texte, "");  // the placeholder opens an empty box
    EXPECT_EQ(o.code, "6");
    EXPECT_EQ(o.champ, "AdressE(1)");
    EXPECT_EQ(valeur("SELECT adresse2 FROM Editeur WHERE NEdit = 1"), "Bâtiment B");
    EXPECT_EQ(legende("AdressE(1)"), "Bâtiment B");

    // A text opens as it stands, blanks included.
    montrer(1, 1);
    const Ouverture s = saisir(4, "SiteWeb(0)", "SiteWeb(0)", "https://blueberry.example");
    EXPECT_EQ(s.texte, " http://blueberry.fr");
    EXPECT_EQ(s.code, "4");
    EXPECT_EQ(valeur("SELECT SiteWeb1 FROM Serie WHERE NSerie = 1"), "https://blueberry.example");
}

TEST_F(SaisieTest, ChaqueGenreDeFicheEnregistreCeQuiEstTape) {
    const struct {
        int vue;
        qint64 cle;
        int code;
        const char* bouton;
        const char* champ;
        const char* tape;
        const char* requete;
        QVariant stocke;
    } cas[] = {
        {1, 1, 4, "CoteSerie", "CoteSerie", "15", "SELECT cote FROM Serie WHERE NSerie = 1", 15},
        {2, 1, 5, "SurNom", "Surnom", " Gir ", "SELECT SurNom FROM Auteurs WHERE NAuteur = 1",
         " Gir "},
        {7, 3, 6, "TelE", "TelE", "02 11", "SELECT Tel FROM Editeur WHERE NEdit = 3", "02 11"},
        {5, 1, 7, "PrixAX", "PrixAX", "30", "SELECT PrixA FROM ExLibris WHERE NExLibris = 1", "30"},
        {6, 2, 8, "DepotLP", "DepotLP", "Mars 1960",
         "SELECT DepotLegale FROM PresseKadro WHERE NPressKadro = 2", "Mars 1960"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        montrer(c.vue, c.cle);
        const Ouverture o = saisir(c.code, c.bouton, c.champ, QString::fromUtf8(c.tape));
        EXPECT_TRUE(o.vue);
        EXPECT_EQ(valeur(c.requete), c.stocke);
        EXPECT_EQ(legende(c.bouton), QString::fromUtf8(c.tape));
    }
}

TEST_F(SaisieTest, UneSaisieBlancheOuAbandonneeNeChangeRien) {
    montrer(2, 1);
    saisir(5, "LieuN", "LieuN", "    ");
    EXPECT_EQ(valeur("SELECT LieuNaiss FROM Auteurs WHERE NAuteur = 1"), "Nogent");
    EXPECT_EQ(legende("LieuN"), "Nogent");
    saisir(5, "LieuN", "LieuN", "Paris", true);
    EXPECT_EQ(valeur("SELECT LieuNaiss FROM Auteurs WHERE NAuteur = 1"), "Nogent");
    EXPECT_EQ(Etat().ChampAuteur, "");
    // The next opening starts afresh.
    const Ouverture o = saisir(5, "LieuN", "LieuN", "Paris");
    EXPECT_EQ(o.texte, "Nogent");
    EXPECT_EQ(valeur("SELECT LieuNaiss FROM Auteurs WHERE NAuteur = 1"), "Paris");
}
