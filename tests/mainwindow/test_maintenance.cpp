// The value picker's list maintenance: add, rename and delete an entry of
// the lookup table behind the list, with the duplicate check and the guard
// against deleting an entry still in use.

#include "choix.h"
#include "core/listes.h"
#include "core/textes.h"

namespace {
// Going by the tests below, index 0 adds, 1 renames and 2 deletes.
ctl::Bouton* menuChoix(FrmModif* m, int i) {
    return m->Menu[static_cast<size_t>(i)];
}
}  // namespace

TEST_F(ChoixTest, LeDoublonEstSignaleDansLaLangueDeLInterface) {
    sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Lettreur')");
    // The duplicate message must come from the loaded English file, not from the default French
    // text.
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    choisir(
        "ActI", ChampVide(),
        [this](FrmModif* m) {
            m->Saisie->setText("Lettreur");
            menuChoix(m, 0)->click();
            EXPECT_EQ(s->messages(), QStringList{"This entry already exists!"});
        },
        0);
}

TEST_F(ChoixTest, AjouterRefuseUnDoublonEtAjouteLeTexteSansSesBlancs) {
    sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Lettreur')");
    choisir(
        "ActI", ChampVide(),
        [this](FrmModif* m) {
            // " LETTREUR " matches "Lettreur" once blanks are dropped and case is ignored. Each of
            // the two tries shows the message again, leaves the button unchecked and leaves
            // ListesModifiees false.
            for (int essai = 0; essai < 2; ++essai) {
                m->Saisie->setText(" LETTREUR ");
                menuChoix(m, 0)->click();
                EXPECT_FALSE(menuChoix(m, 0)->valeur());
                EXPECT_FALSE(Etat().ListesModifiees);
            }
            EXPECT_EQ(s->messages(),
                      (QStringList{"La donnée existe déjà !", "La donnée existe déjà !"}));
            m->Saisie->setText("  Encreur  ");
            menuChoix(m, 0)->click();
            // The accepted text is stored trimmed as "Encreur", with key 2 (one past the existing
            // 1). It is appended at the end and selected until the list is reopened.
            EXPECT_EQ(elements(m),
                      (QStringList{"Lettreur", "Encreur"}));  // at the end until reopened
            EXPECT_EQ(selection(m), "Encreur");
            // The key role string is compared as it stands.
            EXPECT_EQ(m->Liste->topLevelItem(1)->data(0, RoleCleElement).toString(), "N  2");
            EXPECT_TRUE(Etat().ListesModifiees);
            EXPECT_FALSE(menuChoix(m, 0)->valeur());
            // An empty text adds nothing.
            m->Saisie->setText("   ");
            menuChoix(m, 0)->click();
            EXPECT_EQ(elements(m).size(), 2);
        },
        0);
    EXPECT_EQ(valeur("SELECT Nom FROM Metier WHERE NMetier = 2").toString(), "Encreur");
    EXPECT_EQ(valeur("SELECT count(*) FROM Metier").toInt(), 2);
    choisir(
        "ActI", ChampVide(),
        [](FrmModif* m) {
            // On reopening, the list is sorted, so "Encreur" comes before "Lettreur".
            EXPECT_EQ(elements(m), (QStringList{"Encreur", "Lettreur"}));
        },
        0);
}

TEST_F(ChoixTest, UneTableSansCleLibreLeDitEtNAjouteRien) {
    // 2147483647 is the largest qint32, so no next key fits. The add must report Texte(0) with the
    // table name and insert nothing.
    sql("INSERT INTO Metier (NMetier, Nom) VALUES (2147483647, 'Lettreur')");
    choisir(
        "ActI", ChampVide(),
        [this](FrmModif* m) {
            m->Saisie->setText("Encreur");
            menuChoix(m, 0)->click();
            ASSERT_EQ(s->messages().size(), 1);
            // Text 0, the file and the table.
            EXPECT_TRUE(s->messages()[0].startsWith(Texte(0) + "\n"));
            EXPECT_TRUE(s->messages()[0].contains("Metier")) << s->messages()[0].toStdString();
            EXPECT_EQ(elements(m), QStringList{"Lettreur"});
        },
        0);
    EXPECT_EQ(valeur("SELECT count(*) FROM Metier").toInt(), 1);
}

TEST_F(ChoixTest, RenommerChangeLEntreeChoisieSaufVersUnNomDejaPris) {
    choisir(
        "Coll", ChampVide(),
        [](FrmModif* m) {
            cliquerEntree(m, "Vide");
            // "les classiques" matches "Les Classiques" once case is ignored, so the rename is
            // refused and "Vide" keeps its name.
            m->Saisie->setText("les classiques");  // another entry's name
            menuChoix(m, 1)->click();
            EXPECT_EQ(elements(m), (QStringList{"Les Classiques", "Vide"}));
            cliquerEntree(m, "Vide");
            // An accent, apostrophe and comma are stored unchanged in row NColl 2.
            m->Saisie->setText("Intégrales d'or, tome 1");
            menuChoix(m, 1)->click();
            EXPECT_EQ(elements(m), (QStringList{"Les Classiques", "Intégrales d'or, tome 1"}));
        },
        0);
    EXPECT_EQ(valeur("SELECT Nom FROM Coll WHERE NColl = 2").toString(), "Intégrales d'or, tome 1");
    EXPECT_EQ(valeur("SELECT Nom FROM Coll WHERE NColl = 1").toString(), "Les Classiques");
}

TEST_F(ChoixTest, UneEntreeEncoreUtiliseeNePeutPasEtreSupprimee) {
    // Astérix: albums; Lucky Luke: one album; Tintin: only an ex-libris
    // points to it; Corto: nothing.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Corto')");
    // After these updates, series 3 (Tintin) has no albums, and only ex-libris rows refer to it.
    sql("DELETE FROM SerieAlbums WHERE NSerie = 3");
    sql("UPDATE Album SET NumSerie = 0 WHERE NumSerie = 3");
    sql("UPDATE ExLibris SET NSerie = 3");
    // The album shown has a series, which the picker would preselect.
    champ("Serie")->setCaption(ChampVide());
    choisir("Serie", ChampVide(), [](FrmModif* m) {
        EXPECT_FALSE(menuChoix(m, 1)->isEnabled());
        EXPECT_FALSE(menuChoix(m, 2)->isEnabled());
        const std::pair<const char*, bool> cas[] = {
            {"Astérix", false}, {"Corto", true}, {"Lucky Luke", false}, {"Tintin", false}};
        // Rename is enabled for any selected entry. Delete is enabled only when nothing refers to
        // the entry, which leaves only Corto.
        for (const auto& [nom, permis] : cas) {
            cliquerEntree(m, QString::fromUtf8(nom));
            EXPECT_EQ(menuChoix(m, 2)->isEnabled(), permis) << nom;
            EXPECT_TRUE(menuChoix(m, 1)->isEnabled());
        }
        // Corto is clicked, then the typing selects Lucky Luke: the entry
        // deleted would be Lucky Luke, which is in use.
        cliquerEntree(m, "Corto");
        // Typing "Luc" moves the selection to the matching entry. Delete then acts on that
        // selection, not on the last clicked entry, and is refused.
        m->Saisie->setText("Luc");
        ASSERT_EQ(selection(m), "Lucky Luke");
        menuChoix(m, 2)->click();
        EXPECT_FALSE(menuChoix(m, 2)->isEnabled());
        EXPECT_TRUE(elements(m).contains("Lucky Luke"));
        cliquerEntree(m, "Corto");
        // Corto is deleted. Afterwards nothing is selected, so delete is disabled and the button
        // unchecked.
        menuChoix(m, 2)->click();
        EXPECT_FALSE(elements(m).contains("Corto"));
        EXPECT_FALSE(menuChoix(m, 2)->isEnabled());
        EXPECT_FALSE(menuChoix(m, 2)->valeur());
    });
    // Only Corto's row is gone; the three series still in use remain.
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie").toInt(), 4);
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie WHERE Nom = 'Corto'").toInt(), 0);
}

TEST_F(ChoixTest, LeBoutonSupprimerSuitLesLiensDeChaqueListe) {
    // Encreur is used by InterMetier and Lettreur is not. Belgique is used by publisher 3 and
    // France is not. The other entries rely on the fixture data.
    sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Lettreur'), (2, 'Encreur')");
    sql("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (1, 'Martin', 'Paul')");
    sql("INSERT INTO InterMetier (NAlbum, NInter, NMetier) VALUES (1, 1, 2)");
    sql("INSERT INTO Pays (NPays, Nom) VALUES (1, 'Belgique'), (2, 'France')");
    sql("UPDATE Editeur SET NPays = 1 WHERE NEdit = 3");
    const struct {
        const char* champ;
        const char* entree;
        bool permis;
    } cas[] = {{"ActI", "Encreur", false},
               {"ActI", "Lettreur", true},
               {"NomI", "Paul, Martin", false},
               {"PaysN", "Belgique", false},
               {"PaysE", "France", true},
               {"LexLibris", "Tirage de tête", true},
               {"LPresseKadro", "12 - Pilote", true},
               {"LColl", "Les Classiques", false},
               {"LColl", "Vide", true},
               {"LDessin", "Hergé", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + c.entree);
        choisir(c.champ, ChampVide(), [&](FrmModif* m) {
            cliquerEntree(m, QString::fromUtf8(c.entree));
            EXPECT_EQ(menuChoix(m, 2)->isEnabled(), c.permis);
        });
    }
}

TEST_F(ChoixTest, LesListesDePersonnesEtDePresseEcriventLeursColonnes) {
    choisir("LScena", QString(), [](FrmModif* m) {
        // Person entries are "first name, last name". Blanks around the comma are trimmed, as the
        // rename to "Pierre , Christin-Mézières" shows.
        m->Saisie->setText("Pierre, Christin");
        menuChoix(m, 0)->click();
        EXPECT_EQ(selection(m), "Pierre, Christin");
        // Renamed: both names again.
        cliquerEntree(m, "Pierre, Christin");
        m->Saisie->setText("Pierre , Christin-Mézières");
        menuChoix(m, 1)->click();
    });
    EXPECT_EQ(valeur("SELECT Prenom FROM Auteurs WHERE NAuteur = 6").toString(), "Pierre");
    EXPECT_EQ(valeur("SELECT Nom FROM Auteurs WHERE NAuteur = 6").toString(), "Christin-Mézières");
    // Added from the writer list, the author gets Scena -1 and Dessin 0.
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 6").toInt(), -1);
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 6").toInt(), 0);
    choisir("LPresseKadro", QString(), [](FrmModif* m) {
        m->Saisie->setText("Tintin hebdo");
        menuChoix(m, 0)->click();
        EXPECT_TRUE(elements(m).contains("Tintin hebdo"));
    });
    // The first added press title gets NPresseKadro 1.
    EXPECT_EQ(valeur("SELECT NPresseKadro FROM PresseKadro WHERE Nom = 'Tintin hebdo'").toInt(), 1);
    // Codes without a table of their own: the buttons change nothing.
    choisir("Cotes", QString(), [](FrmModif* m) {
        m->Saisie->setText("Quelque chose");
        menuChoix(m, 0)->click();
        // With no table behind "Cotes", Add lists nothing and leaves the button unchecked.
        EXPECT_TRUE(elements(m).isEmpty());
        EXPECT_FALSE(menuChoix(m, 0)->valeur());
    });
}

TEST_F(ChoixTest, QuitRechargeLaListeAfficheeSeulementPourSesCodes) {
    struct Cas {
        const char* champ;
        int vue;
        bool recharge;
    };
    // Quit reloads the main list only for these pairs: LSerie with view 1, LEditeur with 7 and
    // LColl with 8. LSerie with 0, LexLibris with 5 and LPresseKadro with 6 are not reloaded.
    const Cas cas[] = {{"LSerie", 1, true}, {"LSerie", 0, false},    {"LEditeur", 7, true},
                       {"LColl", 8, true},  {"LexLibris", 5, false}, {"LPresseKadro", 6, false}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + std::to_string(c.vue));
        param::setTris(c.vue);
        AfficherListeTri(c.vue);
        // Each case adds a distinct name, so a name left over from an earlier case cannot satisfy
        // a later check.
        const QString nom = QString("Nouveau %1").arg(++n);
        choisir(c.champ, QString(), [&](FrmModif* m) {
            m->Saisie->setText(nom);
            menuChoix(m, 0)->click();
            m->Quit->click();
        });
        const QStringList affiches = textes("Liste");
        // The test matches substrings because a list line may show more than the name.
        const bool liste = std::any_of(affiches.begin(), affiches.end(),
                                       [&](const QString& t) { return t.contains(nom); });
        EXPECT_EQ(liste, c.recharge);
    }
    // Without a change nothing is reloaded.
    param::setTris(1);
    AfficherListeTri(1);
    // This row is written behind the picker's back. Quit without any change does not reload, so
    // the row stays hidden.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (50, 'En douce')");
    choisir("LSerie", QString(), [](FrmModif* m) { m->Quit->click(); });
    EXPECT_FALSE(textes("Liste").contains("En douce"));
}
