// The album savers: each field name writes its column of album NumEnCours
// and refreshes its caption where it has one; the pair is emptied every time.

#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "feuille.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"
#include "platform/proprietes.h"

namespace {
// One row of the table: the pair handed to the saver, an optional preparation, where the stored
// result is read back, and the caption expected afterwards.
struct Cas {
    // Put into ChampAlbum; it picks which rule the saver applies.
    const char* champ;
    // Put into ValeurAlbum; rows whose rule reads a control's tag, caption, box or text leave it
    // empty.
    QString valeur;
    std::function<void(FeuilleTest*)> preparer;  // sets the control the rule reads
    const char* colonne;                         // column of Album, or "LAlbums.col"
    QVariant stocke;                             // null: the column keeps its value
    const char* bouton;                          // control whose caption is refreshed
    // Expected caption of bouton after the save; ChampVide() where the saver empties the caption
    // for a blank value, as the ISBN row with "   " shows.
    QString legende;
};

// Sets the caption property directly, so the date rows can hand the saver a caption to read
// instead of ValeurAlbum.
void legende(QWidget* w, const QString& t) {
    w->setProperty("caption", t);
}
}  // namespace

TEST_F(FeuilleTest, ChaqueChampEcritSaColonneEtRafraichitSaLegende) {
    remplir();
    afficher(1);
    // Builds a preparation that stores tag t on the named control, for the gauges and the EtatD
    // row, whose savers store the tag as a number (tag "4" on Qualite gives 4 in QualKadro).
    auto tag = [](const char* nom, const char* t) {
        return [nom, t](FeuilleTest* x) { ui::setTag(x->w(nom), t); };
    };
    // Builds a preparation that sets a caption, for the date rows whose saver stores the caption
    // as it stands.
    auto titre = [](const char* nom, const QString& t) {
        return [nom, t](FeuilleTest* x) { legende(x->w(nom), t); };
    };
    // Builds a preparation that ticks or unticks a box; a ticked box is expected to be stored as
    // -1 and an unticked one as 0 (LCoffret ticked gives -1 in Coffret).
    auto cocher = [](const char* nom, int v) {
        return [nom, v](FeuilleTest* x) {
            Etat().ChargementEnCours = true;  // set the box without saving it
            ui::controle<ctl::CaseACocher>(x->f, nom)->setValeur(v);
            Etat().ChargementEnCours = false;
        };
    };
    // Same guard as cocher, for the plain text boxes Hist and Infos, whose saver stores the box's
    // text.
    auto texteBoite = [](const char* nom, const char* t) {
        return [nom, t](FeuilleTest* x) {
            Etat().ChargementEnCours = true;
            ui::controle<QPlainTextEdit>(x->f, nom)->setPlainText(QString::fromUtf8(t));
            Etat().ChargementEnCours = false;
        };
    };
    // Rows run in order against album 1 with no reset in between, so each row sees what the rows
    // above it left; the two ISBN rows, for example, store "978-2-8001" and then "   ".
    const Cas cas[] = {
        {"ISBN", "978-2-8001", {}, "ISBN", "978-2-8001", "ISBN", "978-2-8001"},
        {"ISBN", "   ", {}, "ISBN", "   ", "ISBN", ChampVide()},
        {"ISSN", "0000-1111", {}, "ISSN", "0000-1111", "ISSN", "0000-1111"},
        {"NumKadro", "12345", {}, "NAlbum", "123", "NumKadro", "123"},
        {"NbPage", "64", {}, "NbPage", "64", "NbPage", "64"},
        {"NbPage", "", {}, "NbPage", "", "NbPage", ChampVide()},
        {"DepotLegale",
         "1er trimestre",
         {},
         "DepotL",
         "1er trimestre",
         "DepotLegale",
         "1er trimestre"},
        {"PrixA", "15,5", {}, "PrixA", "15,5", "PrixA", "15,5"},
        {"Qualite", "", tag("Qualite", "4"), "QualKadro", 4, nullptr, {}},
        {"EtatKadro", "", tag("Etat", "2"), "EtatKadro", 2, nullptr, {}},
        {"Couleur", "", tag("Couleur", "3"), "Couleur", 3, nullptr, {}},
        {"Format", "", tag("Format", "2"), "NCouverture", 2, nullptr, {}},
        {"Hist",
         "",
         texteBoite("Hist", "Résumé neuf"),
         "Histoire",
         QString::fromUtf8("Résumé neuf"),
         nullptr,
         {}},
        {"Infos", "", texteBoite("Infos", ""), "Commentaire", "", nullptr, {}},
        {"LEditionOri", "", cocher("LEditionOri", 0), "EDitOrig", 0, nullptr, {}},
        {"LSerieLim", "", cocher("LSerieLim", 0), "SerieLim", 0, nullptr, {}},
        {"LCoffret", "", cocher("LCoffret", 1), "Coffret", -1, nullptr, {}},
        {"LIntegral", "", cocher("LIntegral", 0), "Integrale", 0, nullptr, {}},
        {"LBrochee", "", cocher("LBrochee", 1), "Broche", -1, nullptr, {}},
        {"LHorsSerie", "", cocher("LHorsSerie", 1), "HSerie", -1, nullptr, {}},
        {"Edit", "1", {}, "NEdit", 1, nullptr, {}},
        {"Scena", "3", {}, "NScen", 3, nullptr, {}},
        {"Dessin", "2", {}, "NDessin", 2, nullptr, {}},
        {"Color", "1", {}, "NColor", 1, nullptr, {}},
        {"Serie", "2", {}, "NumSerie", 2, nullptr, {}},
        {"Genre", "4", {}, "NGenre", 4, nullptr, {}},
        {"Pays", "1", {}, "NPays", 1, nullptr, {}},
        {"NPret", "1", {}, "NPret", 1, nullptr, {}},
        {"DateParu", "", titre("Dateparu", "04/1966"), "Dateparu", "04/1966", nullptr, {}},
        {"DPret", "", titre("DPret", "05/06/2006"), "DPret", "05/06/2006", nullptr, {}},
        {"DA", "", titre("DA", ""), "DA", "", nullptr, {}},  // the clear command
        {"TAlbum",
         "  Fort Navajo (réédition) ",
         {},
         "LAlbums.TAlbum",
         QString::fromUtf8("  Fort Navajo (réédition) "),
         nullptr,
         {}},
        {"EtatD", "", tag("EtatD", "5"), "LAlbums.EtatD", 5, nullptr, {}},
        {"LieuD", "Paris", {}, "LAlbums.LieuD", "Paris", "LieuD", "Paris"},
        {"LieuD", " ", {}, "LAlbums.LieuD", " ", "LieuD", ChampVide()},
        {"DateD", "", titre("DateD", "01/01/2001"), "LAlbums.DateD", "01/01/2001", nullptr, {}},
    };
    // Each row is prepared, saved through the saver its column names, then checked for the stored
    // value, the caption and the emptied pair.
    for (const Cas& c : cas) {
        // The rows share one test, so the trace names the failing field and value.
        SCOPED_TRACE(testing::Message() << c.champ << " = \"" << c.valeur.toStdString() << '"');
        // The preparation runs before the pair is set, so a control changed under
        // ChargementEnCours does not itself trigger a save.
        if (c.preparer) c.preparer(this);
        const QString col = QString::fromLatin1(c.colonne);
        // A "LAlbums." prefix sends the row to LAlbums, keyed by NAlbum, and to EnregistrerLAlbum;
        // every other column is in Album, keyed by Num.
        const bool lalbums = col.startsWith("LAlbums.");
        // mid(8) drops the 8 characters of "LAlbums.", so "LAlbums.LieuD" reads column LieuD.
        const QString requete = lalbums ? "SELECT " + col.mid(8) + " FROM LAlbums WHERE NAlbum = 1"
                                        : "SELECT " + col + " FROM Album WHERE Num = 1";
        Etat().ChampAlbum = QString::fromLatin1(c.champ);
        Etat().ValeurAlbum = c.valeur;
        if (lalbums)
            EnregistrerLAlbum();
        else
            EnregistrerAlbum();
        // Both sides are compared as text, so the integer 4 or -1 in stocke matches the column's
        // value whatever type the column returns.
        EXPECT_EQ(valeur(requete).toString(), c.stocke.toString());
        // Only rows that name a control check a caption.
        if (c.bouton) EXPECT_EQ(caption(QString::fromLatin1(c.bouton)), c.legende);
        // The saver empties the pair after every call, whatever rule it took.
        EXPECT_EQ(Etat().ChampAlbum, "");
        EXPECT_EQ(Etat().ValeurAlbum, "");
    }
}

// Values that are not numbers where the rule wants one: nothing stored, and
// the caption as each rule says.
TEST_F(FeuilleTest, LesValeursNonNumeriquesSontRefusees) {
    // Album 1 is filled and shown first, so the refused rows can be checked against the values it
    // already holds (NbPage 48, PrixA 12.5, NPret 2, NEdit 7, QualKadro 5).
    remplir();
    afficher(1);
    struct Refus {
        const char* champ;
        QString valeur;
        const char* colonne;
        QString stocke;
        const char* bouton;
        QString legende;
    };
    const Refus cas[] = {
        {"NbPage", "abc", "NbPage", "48", "NbPage", "48"},        // caption unchanged
        {"PrixA", "abc", "PrixA", "12.5", "PrixA", ChampVide()},  // caption emptied
        {"PrixA", "  ", "PrixA", "12.5", "PrixA", ChampVide()},   // a blank price too
        {"NPret", "Marie", "NPret", "2", "NPret", "Marie"},       // no key
        {"Edit", "", "NEdit", "7", "Edit", "Dupuis"},             // no entry chosen
        {"Qualite", "", "QualKadro", "5", nullptr, {}},           // gauge never stepped
    };
    for (const Refus& c : cas) {
        SCOPED_TRACE(testing::Message() << c.champ << " = \"" << c.valeur.toStdString() << '"');
        // A tag that is not a number makes the Qualite rule store nothing, so QualKadro stays 5.
        if (QString(c.champ) == "Qualite") ui::setTag(w("Qualite"), "x");
        Etat().ChampAlbum = QString::fromLatin1(c.champ);
        Etat().ValeurAlbum = c.valeur;
        EnregistrerAlbum();
        // Every refused row goes through EnregistrerAlbum, so all are read from Album at Num 1.
        EXPECT_EQ(valeur(QString("SELECT %1 FROM Album WHERE Num = 1").arg(c.colonne)).toString(),
                  c.stocke);
        if (c.bouton) EXPECT_EQ(caption(QString::fromLatin1(c.bouton)), c.legende);
        // The pair is emptied even when the value is refused.
        EXPECT_EQ(Etat().ChampAlbum, "");
    }
}

// The price comes from the one-line editor's text box while it is open.
TEST_F(FeuilleTest, LePrixVientDeLEditeurOuvert) {
    remplir();
    afficher(1);
    // The dialog and its line edit carry the object names FrmModif2 and TSaisie, and the dialog is
    // shown before the save, so the price rule reads the text box rather than ValeurAlbum.
    QDialog editeur;
    editeur.setObjectName("FrmModif2");
    auto* saisie = new QLineEdit(&editeur);
    saisie->setObjectName("TSaisie");
    saisie->setText("20");
    editeur.show();
    Etat().ChampAlbum = "PrixA";
    Etat().ValeurAlbum = "20";
    EnregistrerAlbum();
    EXPECT_EQ(valeur("SELECT PrixA FROM Album WHERE Num = 1").toString(), "20");
    EXPECT_EQ(caption("PrixA"), "20");
}

TEST_F(FeuilleTest, UneDateVideConfirmeeNeStockeRien) {
    remplir();
    afficher(1);
    // Both an empty and a blank caption must leave DA and DateD at the values album 1 was filled
    // with.
    for (const QString& legendeDate : {ChampVide(), QString("   ")}) {
        legende(w("DA"), legendeDate);
        Etat().ChampAlbum = "DA";
        EnregistrerAlbum();
        EXPECT_EQ(valeur("SELECT DA FROM Album WHERE Num = 1").toString(), "12/03/2004");
        legende(w("DateD"), legendeDate);
        Etat().ChampAlbum = "DateD";
        EnregistrerLAlbum();
        EXPECT_EQ(valeur("SELECT DateD FROM LAlbums WHERE NAlbum = 1").toString(), "30/01/2005");
    }
    // The publication date is saved under "DateParu" only.
    legende(w("Dateparu"), "2000");
    // The name "Dateparu" is spelt differently from the "DateParu" rule, so the stored 1965 is
    // expected to survive.
    Etat().ChampAlbum = "Dateparu";
    EnregistrerAlbum();
    EXPECT_EQ(valeur("SELECT Dateparu FROM Album WHERE Num = 1").toString(), "1965");
}

TEST_F(FeuilleTest, SansAlbumNiNomConnuRienNEstEcrit) {
    remplir();
    afficher(1);
    // An unknown name.
    Etat().ChampAlbum = "Inconnu";
    Etat().ValeurAlbum = "x";
    EnregistrerAlbum();
    EXPECT_EQ(Etat().ChampAlbum, "");
    // No album shown: nothing written, no caption changed.
    Etat().NumEnCours = 0;
    for (const char* champ : {"ISBN", "PrixA"}) {
        Etat().ChampAlbum = champ;
        Etat().ValeurAlbum = "1";
        EnregistrerAlbum();
        // Each caption keeps the value album 1 showed before: " 978-2-205" for ISBN, "12.5" for
        // the price.
        EXPECT_EQ(caption(champ), champ == QString("ISBN") ? " 978-2-205" : "12.5");
    }
    Etat().ChampAlbum = "LieuD";
    Etat().ValeurAlbum = "Lyon";
    EnregistrerLAlbum();
    EXPECT_EQ(caption("LieuD"), QString::fromUtf8("Angoulême"));
    // Counting rows holding '1' in ISBN or PrixA across the whole table shows nothing was written
    // under any album number.
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Album WHERE ISBN = '1' OR PrixA = '1'").toInt(), 0);
    EXPECT_EQ(Etat().ChampAlbum, "");
    EXPECT_EQ(Etat().ValeurAlbum, "");
}
