// The value picker's choice list and the creation dialog's name lists.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/etat.h"
#include "core/listes.h"
#include "platform/essais.h"
#include "support/programme.h"

namespace {

class Choix : public TestProgramme {
  protected:
    void SetUp() override {
        // Artists Dupont (twice), writer Martin, colourist Durand.
        personne(1, "Dupont", "Jean", -1, 0, 0);
        // A null first name leaves the family name alone as the text, as "Martin" below.
        personne(2, "Martin", QVariant(), 0, -1, 0);
        personne(3, "dupont", "  ", -1, 0, 0);
        // The trailing blanks of "Zoé  " stay in the shown text "Zoé  , Durand"; they are not
        // trimmed.
        personne(4, "Durand", "Zoé  ", 0, 0, -1);
        // Aubert has both Dessin and Scena set, so he appears in both the artist and the writer
        // lists.
        personne(5, "Aubert", "Éric", -1, -1, 0);
    }
    // Inserts one person; d, s and c are the Dessin, Scena and Color flags, -1 for set and 0 for
    // not.
    void personne(int cle, const QString& nom, const QVariant& prenom, int d, int s, int c) {
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {cle, nom, prenom, d, s, c});
    }
    static QStringList textes(const ListeChoix& l) {
        QStringList t;
        for (const ElementChoix& e : l.elements) t << e.texte;
        return t;
    }
    // Gives the index of the first preselected item, or -1 when none is flagged.
    static int preselectionne(const ListeChoix& l) {
        for (size_t i = 0; i < l.elements.size(); ++i)
            if (l.elements[i].preselectionne) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Choix, RoleCodesListThatRoleWithFirstNames) {
    struct Cas {
        const char* champ;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"Dessin", {"Éric, Aubert", "Jean, Dupont", "dupont"}},
        {"LDessin", {"Éric, Aubert", "Jean, Dupont", "dupont"}},
        {"Scena", {"Éric, Aubert", "Martin"}},
        {"LScena", {"Éric, Aubert", "Martin"}},
        {"Color", {"Zoé  , Durand"}},
        {"LColor", {"Zoé  , Durand"}},
        // The ex-libris artist lists every person by family name only.
        {"DessinX", {"Aubert", "Dupont", "dupont", "Durand", "Martin"}},
    };
    for (const Cas& c : cas) {
        // With an empty value, only the list's content matters here, not its preselection.
        QStringList t = textes(LireListeChoix("Auteurs", c.champ, ""));
        QStringList attendus = c.attendus;
        // Equal names may come in either order.
        t.sort();
        attendus.sort();
        EXPECT_EQ(t, attendus) << c.champ;
    }
    // Aubert (key 5) comes before Martin (key 2): the list is ordered by name, and each key is in
    // CleElement's "N  n" form.
    const ListeChoix l = LireListeChoix("Auteurs", "Scena", "");
    ASSERT_EQ(l.elements.size(), 2u);
    EXPECT_EQ(l.elements[0].cle, "N  5");
    EXPECT_EQ(l.elements[1].cle, "N  2");
}

TEST_F(Choix, PreselectionByFamilyNameIgnoringCase) {
    struct Cas {
        const char* champ;
        QString valeur;
        int attendu;     // index of the preselected item, -1 for none
        QString saisie;  // what goes into the entry box
    };
    const Cas cas[] = {
        {"Scena", "Jean, MARTIN", 1, "Jean, MARTIN"},
        {"Scena", "martin", 1, "martin"},
        {"Scena", "  martin  ", -1, "  martin  "},  // no comma: compared unchanged
        {"Scena", "Jean,   martin   ", 1, "Jean,   martin   "},
        {"Scena", ChampVide(), -1, ""},
        {"Scena", "", -1, ""},
        {"Scena", "Personne", -1, "Personne"},
        {"Dessin", "Aubert", 0, "Aubert"},
    };
    // Only the part after a comma is trimmed and compared without case. That is how "Jean,
    // martin   " finds Martin at index 1, while "  martin  " without a comma does not. ChampVide()
    // leaves the entry box empty, just as "" does.
    for (const Cas& c : cas) {
        const ListeChoix l = LireListeChoix("Auteurs", c.champ, c.valeur);
        EXPECT_EQ(preselectionne(l), c.attendu)
            << c.champ << " " << c.valeur.left(20).toStdString();
        // The list-level flag must agree with whether any item carries the mark.
        EXPECT_EQ(l.preselection, c.attendu >= 0);
        EXPECT_EQ(l.saisie, c.saisie);
    }
}

// Of homonyms, the person the field shows is preselected: by both names, or
// the one without a first name; of two equal entries, the later one.
TEST_F(Choix, TheHomonymTheFieldShowsIsPreselected) {
    // Key 6 is a family name that itself holds a comma and has a blank first name. Key 7 repeats
    // Aubert with the same first name.
    sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin) VALUES (6, 'zoé, bob', ' ', -1)");
    sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin) VALUES (7, 'Aubert', 'Éric', -1)");
    const struct {
        QString valeur;
        QString cle;
    } cas[] = {{"Jean, Dupont", "N  1"},
               {"dupont", "N  3"},
               {"DUPONT", "N  3"},
               {"zoé, bob", "N  6"},
               {"Éric, Aubert", "N  7"}};
    // "Jean, Dupont" matches key 1 by both names. "dupont" and "DUPONT" match key 3, the Dupont
    // without a first name. "zoé, bob" matches key 6 as a whole. "Éric, Aubert" matches key 7, the
    // later of the two equal rows.
    for (const auto& c : cas) {
        const ListeChoix l = LireListeChoix("Auteurs", "Dessin", c.valeur);
        const int i = preselectionne(l);
        ASSERT_GE(i, 0) << c.valeur.toStdString();
        EXPECT_EQ(l.elements[static_cast<size_t>(i)].cle, c.cle) << c.valeur.toStdString();
    }
}

TEST_F(Choix, EmptyFamilyNameAfterTheCommaMatchesOnlyAnEmptyName) {
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Aventure')");
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (2, '')");
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (3, NULL)");
    // The text after the comma is blank, so only the row whose name is the empty string (key 2)
    // matches. The NULL name (key 3) and "Aventure" do not.
    const ListeChoix l = LireListeChoix("Genre", "Genre", "Quelque chose,   ");
    ASSERT_EQ(l.elements.size(), 3u);
    int n = 0;
    for (const ElementChoix& e : l.elements)
        if (e.preselectionne) {
            ++n;
            EXPECT_EQ(e.cle, "N  2");
        }
    EXPECT_EQ(n, 1);
}

TEST_F(Choix, PressAndContributorTexts) {
    sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom) VALUES (1, 12, 'Zebulon')");
    sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom) VALUES (2, 3, 'Astrapi')");
    // Press texts are "issue - name" and are ordered by the issue as a number, so 3 comes before
    // 12. The full text "12 - Zebulon" preselects nothing; the bare issue "12" preselects index 1.
    for (const char* champ : {"LPresseKadro", "LLPresseKadro"}) {
        ListeChoix l = LireListeChoix("PresseKadro", champ, "12 - Zebulon");
        EXPECT_EQ(textes(l), QStringList({"3 - Astrapi", "12 - Zebulon"}));
        EXPECT_EQ(preselectionne(l), -1);  // matched on the issue number
        l = LireListeChoix("PresseKadro", champ, "12");
        EXPECT_EQ(preselectionne(l), 1);
    }
    sql("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (1, 'Lettreur', 'Anne')");
    sql("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (2, 'Encreur', NULL)");
    // "Encreur" has no first name and shows alone. Ordering goes by family name, so Encreur comes
    // before Lettreur.
    const ListeChoix l = LireListeChoix("Inter", "NomI", "Anne, Lettreur");
    EXPECT_EQ(textes(l), QStringList({"Encreur", "Anne, Lettreur"}));
    EXPECT_EQ(preselectionne(l), 1);
}

TEST_F(Choix, MissingTableStillWritesTheEntryBox) {
    ui::Scenario s;
    // A table that does not exist gives no items, but the entry box still receives the value.
    const ListeChoix l = LireListeChoix("TableAbsente", "LSerie", "Valeur");
    EXPECT_TRUE(l.elements.empty());
    EXPECT_EQ(l.saisie, "Valeur");
    // A table name carrying a second statement yields nothing and runs nothing: Album is still
    // there afterwards. Both failed calls together give one message.
    const ListeChoix m = LireListeChoix("Serie; DROP TABLE Album", "LSerie", "Valeur");
    EXPECT_TRUE(m.elements.empty());
    EXPECT_EQ(valeur("SELECT count(*) FROM sqlite_master WHERE name = 'Album'").toInt(), 1);
    EXPECT_EQ(s.messages().size(), 1);  // said once for the action
}

// The widget step: items with their keys, the preselected item selected,
// the rename button enabled only on a match, the entry box written last.
TEST_F(Choix, PickerWidgetsAreFilled) {
    QWidget fenetre;
    auto* liste = new QTreeWidget(&fenetre);
    liste->setObjectName("Liste");
    auto* menu1 = new QPushButton(&fenetre);
    menu1->setObjectName("Menu1");
    auto* saisie = new QLineEdit(&fenetre);
    saisie->setObjectName("Saisie");
    QStringList vus;
    QObject::connect(saisie, &QLineEdit::textChanged, [&](const QString& t) {
        vus << t;
        // The type-ahead runs once the list is complete.
        EXPECT_EQ(liste->topLevelItemCount(), 3);
    });

    // RemplirListeChoix takes the role from Etat().ChampEnCours, not from a parameter, so it must
    // be set before each call.
    Etat().ChampEnCours = "Dessin";
    // Starting disabled shows that a match is what enables the rename button.
    menu1->setEnabled(false);
    RemplirListeChoix("Auteurs", liste, "Jean, Dupont", menu1, saisie);
    ASSERT_EQ(liste->topLevelItemCount(), 3);
    EXPECT_EQ(liste->topLevelItem(0)->text(0), "Éric, Aubert");
    EXPECT_EQ(liste->topLevelItem(0)->data(0, RoleCleElement).toString(), "N  5");
    ASSERT_NE(liste->currentItem(), nullptr);
    EXPECT_EQ(liste->currentItem()->text(0), "Jean, Dupont");
    // After "dupont": small letters first between names otherwise equal.
    EXPECT_EQ(liste->indexOfTopLevelItem(liste->currentItem()), 2);
    EXPECT_TRUE(liste->currentItem()->isSelected());
    EXPECT_TRUE(menu1->isEnabled());
    EXPECT_EQ(saisie->text(), "Jean, Dupont");
    // The entry box receives its text exactly once.
    EXPECT_EQ(vus, QStringList{"Jean, Dupont"});

    // No match: the rename button keeps its state.
    liste->clear();
    menu1->setEnabled(false);
    RemplirListeChoix("Auteurs", liste, ChampVide(), menu1, saisie);
    EXPECT_FALSE(menu1->isEnabled());
    EXPECT_EQ(liste->currentItem(), nullptr);
    EXPECT_EQ(saisie->text(), "");

    auto* simple = new QListWidget(&fenetre);
    Etat().ChampEnCours = "Scena";
    // A flat QListWidget is filled the same way. A null rename button and a null entry box are
    // accepted.
    RemplirListeChoix("Auteurs", simple, "martin", nullptr, nullptr);
    ASSERT_EQ(simple->count(), 2);
    ASSERT_NE(simple->currentItem(), nullptr);
    EXPECT_EQ(simple->currentItem()->data(RoleCleElement).toString(), "N  2");
}

TEST_F(Choix, RemplirListeNomsAppendsNamesInOrder) {
    QComboBox liste;
    // An empty table adds nothing.
    RemplirListeNoms(&liste, "Genre");
    EXPECT_EQ(liste.count(), 0);
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Western')");
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (2, 'écologie')");
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (3, 'Aventure')");
    // Each call appends without clearing, so two calls list the names twice. The names come
    // ordered without regard to case or accent: "écologie" falls between "Aventure" and "Western".
    RemplirListeNoms(&liste, "Genre");
    RemplirListeNoms(&liste, "Genre");
    QStringList t;
    for (int i = 0; i < liste.count(); ++i) t << liste.itemText(i);
    EXPECT_EQ(t,
              QStringList({"Aventure", "écologie", "Western", "Aventure", "écologie", "Western"}));
    // Every person, by family name alone, whatever his roles.
    EXPECT_EQ(LireNomsTable("Auteurs").size(), 5);
    EXPECT_TRUE(LireNomsTable("Auteurs").contains("Martin"));
}

}  // namespace
