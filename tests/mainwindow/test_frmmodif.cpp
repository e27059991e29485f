// The value picker: how it opens per field code, the calendar, the
// type-ahead, and what its OK button stores.

#include <QLocale>

#include "choix.h"
#include "core/listes.h"
#include "core/textes.h"

namespace {
// One row of the field table: the field code, the record number put in NumEnCours, the index
// passed to choisir, the text typed before OK, a query reading the key the record holds
// afterwards, a query giving the key it must hold, and the control whose caption is checked.
struct LigneChoix {
    const char* champ;
    qint32 fiche;  // NumEnCours
    // -1 for a field with one control; 0 for the first control of an indexed field, which matches
    // the "(0)" in the caption control's name.
    int index;
    const char* saisie;
    const char* stocke;   // what the record holds afterwards
    const char* attendu;  // the key it must hold
    const char* legende;  // control showing the caption
};
}  // namespace

// Each row types a name into one field's picker and confirms; the row's key must then be stored.
// Rows whose expected query is a literal ("SELECT 3") hit an entry already present; rows that look
// the key up by name allow the entry to be created by the validation.
TEST_F(ChoixTest, ChaqueChampEnregistreLaCleDeSonEntreeTrouveeOuCreee) {
    // "  Dargaud " and "casterman" resolve to the same keys as "Dargaud" and an existing editor,
    // so blanks around a name are trimmed and case is ignored when looking names up.
    const LigneChoix lignes[] = {
        {"SerieX", 1, -1, "Tintin", "SELECT NSerie FROM ExLibris WHERE NExLibris = 1", "SELECT 3",
         "SerieX"},
        {"DessinX", 1, -1, "Jean, Giraud", "SELECT NDessin FROM ExLibris WHERE NExLibris = 1",
         "SELECT 1", "DessinX"},
        {"Librairie", 1, -1, "Bulle d'Or", "SELECT NLibrairie FROM ExLibris WHERE NExLibris = 1",
         "SELECT NLibrairie FROM Librairie WHERE Nom = 'Bulle d''Or'", "Librairie"},
        {"EditeurP", 2, -1, "Dargaud", "SELECT NEdit FROM PresseKadro WHERE NPressKadro = 2",
         "SELECT 1", "EditeurP"},
        {"PaysN", 3, -1, "Belgique", "SELECT NPays FROM Auteurs WHERE NAuteur = 3",
         "SELECT NPays FROM Pays WHERE Nom = 'Belgique'", "PaysN"},
        {"Editeur", 4, -1, "casterman", "SELECT NEditeur FROM Serie WHERE NSerie = 4", "SELECT 2",
         "Editeur"},
        {"NomGenre", 4, -1, "Western, humour", "SELECT NGenre FROM Serie WHERE NSerie = 4",
         "SELECT NGenre FROM Genre WHERE Nom = 'Western, humour'", "NomGenre"},
        {"PaysE", 2, -1, "Belgique", "SELECT NPays FROM Editeur WHERE NEdit = 2",
         "SELECT NPays FROM Pays WHERE Nom = 'Belgique'", "PaysE"},
        {"Serie", 1, -1, "Tintin", "SELECT NSerie FROM SerieAlbums WHERE NAlbum = 1", "SELECT 3",
         "Serie"},
        {"Edit", 6, -1, "  Dargaud ", "SELECT NEdit FROM EditeurAlbums WHERE NAlbum = 6",
         "SELECT 1", "Edit"},
        {"Dessin", 6, -1, "Jean, Giraud",
         "SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 6 AND Dessin = -1", "SELECT 1",
         "Dessin"},
        {"Genre", 1, 0, "Aventure", "SELECT NGenre FROM GenreAlbums WHERE NAlbum = 1",
         "SELECT NGenre FROM Genre WHERE Nom = 'Aventure'", "Genre(0)"},
        {"Pays", 1, 0, "France", "SELECT NPays FROM PaysAlbum WHERE NAlbum = 1",
         "SELECT NPays FROM Pays WHERE Nom = 'France'", "Pays(0)"},
        {"Coll", 1, 0, "vide", "SELECT NColl FROM CollAlbums WHERE NAlbum = 1", "SELECT 2",
         "Coll(0)"},
    };
    // All rows share one database, so a later row sees what an earlier one created: "Belgique"
    // created by PaysN is found again by PaysE.
    for (const LigneChoix& l : lignes) {
        SCOPED_TRACE(l.champ);
        // The stored query targets this record number, so it is set before the picker opens.
        Etat().NumEnCours = l.fiche;
        // choisir opens the field's picker on an empty caption and runs the callback while the
        // picker is modal; valider types the text and confirms.
        choisir(
            l.champ, ChampVide(), [&](FrmModif* m) { valider(m, QString::fromUtf8(l.saisie)); },
            l.index);
        // The expected key is read only after validation, because a created entry exists only
        // then; the ASSERT makes a missing entry fail instead of comparing an empty value with
        // one.
        const QVariant attendu = valeur(l.attendu);
        ASSERT_TRUE(attendu.isValid());
        EXPECT_EQ(valeur(l.stocke).toLongLong(), attendu.toLongLong());
        // The caption shows the entry as typed.
        EXPECT_EQ(champ(l.legende)->caption(), QString::fromUtf8(l.saisie));
        // The fixture's pairesVides check must hold after every row, not only at the end of the
        // loop.
        EXPECT_TRUE(pairesVides());
    }
    // A name found again is not created twice; the album keeps one link.
    EXPECT_EQ(valeur("SELECT count(*) FROM Pays WHERE Nom = 'Belgique'").toInt(), 1);
    // Every editor row resolves to an existing key (1 or 2), so no editor is added and the count
    // stays at three.
    EXPECT_EQ(valeur("SELECT count(*) FROM Editeur").toInt(), 3);
    // The Serie row links album 1 to Tintin; a single link row means the old link is replaced, not
    // joined by a second.
    EXPECT_EQ(valeur("SELECT count(*) FROM SerieAlbums WHERE NAlbum = 1").toInt(), 1);
    // DessinX and Dessin both resolve "Jean, Giraud" to key 1, so no person is added.
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs").toInt(), 5);
}

// Choosing the artist of an ex-libris stores the person's key in NDessin but leaves that person's
// Dessin, Scena and Color flags as they were.
TEST_F(ChoixTest, LArtisteDUnExLibrisNeChangeAucunRoleDeLaPersonne) {
    // Charlier writes scenarios only; Goscinny as well.
    Etat().NumEnCours = 1;
    choisir("DessinX", ChampVide(), [](FrmModif* m) { valider(m, "Jean-Michel, Charlier"); });
    // Key 2 is Charlier here, key 4 Goscinny below.
    EXPECT_EQ(valeur("SELECT NDessin FROM ExLibris WHERE NExLibris = 1").toInt(), 2);
    choisir("DessinX", ChampVide(), [](FrmModif* m) { valider(m, "René, Goscinny"); });
    EXPECT_EQ(valeur("SELECT NDessin FROM ExLibris WHERE NExLibris = 1").toInt(), 4);
    // Both persons must still be scenario writers only (Scena = -1, the other flags 0).
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs WHERE NAuteur IN (2, 4) AND Dessin = 0 AND "
                     "Scena = -1 AND Color = 0")
                  .toInt(),
              2);
}

// "first name, family name" is split at the comma and trimmed; the person is then found again by
// both names, whatever their case.
TEST_F(ChoixTest, UnePersonneTapeePrenomVirguleNomEstCreeeEtRetrouveeParSesDeuxNoms) {
    Etat().NumEnCours = 1;
    // The doubled space and the trailing space are dropped: the person is stored with Nom
    // 'Nouveau'.
    choisir("Scena", ChampVide(), [](FrmModif* m) { valider(m, "Jean-Michel,  Nouveau "); });
    const qint32 cle = valeur("SELECT NAuteur FROM Auteurs WHERE Nom = 'Nouveau'").toInt();
    // Key 6 is the next free key; the checks that follow use it directly.
    ASSERT_EQ(cle, 6);
    EXPECT_EQ(valeur("SELECT Prenom FROM Auteurs WHERE NAuteur = 6").toString(), "Jean-Michel");
    // A person created from the Scena field gets that role flag (-1) and not the others.
    EXPECT_EQ(valeur("SELECT Scena FROM Auteurs WHERE NAuteur = 6").toInt(), -1);
    EXPECT_EQ(valeur("SELECT Dessin FROM Auteurs WHERE NAuteur = 6").toInt(), 0);
    // The album's link row carries the same role flag as the field used.
    EXPECT_EQ(valeur("SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 1 AND Scena = -1").toInt(),
              6);

    // The same person under another role: found by both names, and given
    // the role as album creation would.
    Etat().NumEnCours = 2;
    // "jean-michel, NOUVEAU" finds person 6 regardless of case, so the count stays at six.
    choisir("Color", ChampVide(), [](FrmModif* m) { valider(m, "jean-michel, NOUVEAU"); });
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs").toInt(), 6);
    // The existing person is given the Color role on top of Scena.
    EXPECT_EQ(valeur("SELECT Color FROM Auteurs WHERE NAuteur = 6").toInt(), -1);
    EXPECT_EQ(valeur("SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 2 AND Color = -1").toInt(),
              6);

    // A first name that is not his makes another person.
    Etat().NumEnCours = 3;
    // Same family name, other first name: a new person, key 7.
    choisir("Dessin", ChampVide(), [](FrmModif* m) { valider(m, "Paul, Nouveau"); });
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs WHERE Nom = 'Nouveau'").toInt(), 2);
    EXPECT_EQ(valeur("SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 3").toInt(), 7);
    // A family name alone finds the first person of that name.
    Etat().NumEnCours = 5;
    // A family name with no comma matches on Nom alone and takes the first person of that name,
    // key 1.
    choisir("Dessin", ChampVide(), [](FrmModif* m) { valider(m, "Giraud"); });
    EXPECT_EQ(valeur("SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 5").toInt(), 1);
    // Quotes inside a name.
    choisir("Dessin", ChampVide(), [](FrmModif* m) { valider(m, "Patrick, O'Neil"); });
    EXPECT_EQ(valeur("SELECT Prenom FROM Auteurs WHERE Nom = 'O''Neil'").toString(), "Patrick");
    EXPECT_TRUE(pairesVides());
}

// The entry picked is the entry stored, whatever its text: homonyms, a
// blank first name, a comma in a family name, two entries of one name, names
// that differ by an accent alone.
TEST_F(ChoixTest, LEntreeChoisieEstLEntreeStockee) {
    // Person 7 has a blank first name, so it is listed as plain "Dupont"; person 8's family name
    // itself contains a comma, so its text looks like a "first name, family name" entry.
    sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin) VALUES (6, 'Dupont', 'Jean', -1), "
        "(7, 'Dupont', ' ', -1), (8, 'zoé, bob', ' ', -1), (9, 'Dupont', 'Paul', -1)");
    // Series 5 repeats the text of series 3; series 6 differs from series 2 only by its accent.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Tintin'), (6, 'Asterix')");
    const auto dessinateur = [&] {
        return valeur("SELECT NAuteur FROM AuteursAlbums WHERE NAlbum = 9 AND Dessin = -1").toInt();
    };
    const auto serie = [&] {
        return valeur("SELECT NSerie FROM SerieAlbums WHERE NAlbum = 9").toInt();
    };
    Etat().NumEnCours = 9;
    // For each click: the field, the entry text, which of the equal texts is clicked (0 is the
    // first in list order), and the key that must end up stored.
    const struct {
        const char* champ;
        const char* texte;
        int occurrence;  // which of the entries of that text is clicked
        int cle;
    } clics[] = {{"Dessin", "Dupont", 0, 7},       {"Dessin", "Jean, Dupont", 0, 6},
                 {"Dessin", "Paul, Dupont", 0, 9}, {"Dessin", "zoé, bob", 0, 8},
                 {"Serie", "Tintin", 1, 5},        {"Serie", "Tintin", 0, 3},
                 {"Serie", "Asterix", 0, 6},       {"Serie", "Astérix", 0, 2}};
    for (const auto& c : clics) {
        const QString texte = QString::fromUtf8(c.texte);
        SCOPED_TRACE(texte.toStdString());
        // The entry is chosen by clicking its row, not by typing, so equal texts can be told
        // apart.
        choisir(c.champ, ChampVide(), [&](FrmModif* m) {
            const auto items = m->Liste->findItems(texte, Qt::MatchExactly);
            ASSERT_GT(items.size(), c.occurrence);
            QTreeWidgetItem* item = items[c.occurrence];
            // The row is scrolled into view first; otherwise its visual rect may lie outside the
            // viewport and the click would miss it.
            m->Liste->scrollToItem(item);
            QTest::mouseClick(m->Liste->viewport(), Qt::LeftButton, {},
                              m->Liste->visualItemRect(item).center());
            m->Valider->click();
        });
        // Series rows are read from SerieAlbums, all others from the album's artist link.
        EXPECT_EQ(QString(c.champ) == "Serie" ? serie() : dessinateur(), c.cle);
    }
    // Typed names are looked up: case counts not, accents do.
    const struct {
        const char* champ;
        const char* texte;
        int cle;
    } tapes[] = {{"Serie", "ASTÉRIX", 2},
                 {"Serie", " asterix", 6},
                 {"Dessin", "DUPONT", 7},
                 {"Dessin", "paul, DUPONT", 9},
                 {"Dessin", "ZOÉ, BOB", 8}};
    for (const auto& t : tapes) {
        SCOPED_TRACE(t.texte);
        // Each typed name is confirmed through valider, on the same album 9 as the clicks.
        choisir(t.champ, ChampVide(), [&](FrmModif* m) { valider(m, QString::fromUtf8(t.texte)); });
        EXPECT_EQ(QString(t.champ) == "Serie" ? serie() : dessinateur(), t.cle);
    }
    // A web page's several artists, confirmed as the field shows them.
    champ("Dessin")->setCaption("zoé, bob");
    // OK with nothing else chosen must keep person 8, not split the text into a first and a family
    // name.
    choisir("Dessin", "zoé, bob", [](FrmModif* m) { m->Valider->click(); });
    EXPECT_EQ(dessinateur(), 8);
    // Nine persons and six series: no click or typed name above created an entry.
    EXPECT_EQ(valeur("SELECT count(*) FROM Auteurs").toInt(), 9);
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie").toInt(), 6);
}

// Two entries of one text (a list's rename allows it): a field that holds
// the second one keeps it when the picker is confirmed without another entry
// chosen, also after the same name typed again; the picker shows it selected.
TEST_F(ChoixTest, ValiderSansAutreChoixGardeLEntreeDuChampParmiDeuxDuMemeTexte) {
    // Each list gets a second entry with the text of one already present, and the records are made
    // to point to that second entry (key 10 or 2, key 11 for Moebius).
    for (const char* requete :
         {"INSERT INTO Serie (NSerie, Nom) VALUES (10, 'Blueberry')",
          "UPDATE Album SET NumSerie = 10 WHERE Num = 1",
          "UPDATE SerieAlbums SET NSerie = 10 WHERE NAlbum = 1",
          "INSERT INTO Editeur (NEdit, Nom) VALUES (10, 'Dargaud')",
          "UPDATE Album SET NEdit = 10 WHERE Num = 1",
          "UPDATE EditeurAlbums SET NEdit = 10 WHERE NAlbum = 1",
          "INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin) VALUES (10, 'Moebius', ' ', -1), "
          "(11, 'Moebius', ' ', -1)",
          "UPDATE Album SET NDessin = 11 WHERE Num = 1",
          "UPDATE AuteursAlbums SET NAuteur = 11 WHERE NAlbum = 1 AND Dessin = -1",
          "INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Western'), (2, 'Western')",
          "INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (2, 1)",
          "UPDATE Album SET NGenre = 2 WHERE Num = 1", "UPDATE ExLibris SET NSerie = 10",
          "UPDATE Serie SET NGenre = 2 WHERE NSerie = 4",
          "INSERT INTO Pays (NPays, Nom) VALUES (1, 'Belgique'), (2, 'Belgique')",
          "UPDATE Auteurs SET NPays = 2 WHERE NAuteur = 3"})
        sql(QString::fromLatin1(requete));
    const struct {
        const char* champ;
        qint32 fiche;
        int index;
        const char* legende;  // control showing the caption
        const char* texte;
        int cle;             // the second entry, the field's
        const char* stocke;  // what the record holds afterwards
    } lignes[] = {
        {"Serie", 1, -1, "Serie", "Blueberry", 10,
         "SELECT (SELECT NumSerie FROM Album WHERE Num = 1) || '/' || (SELECT NSerie FROM "
         "SerieAlbums WHERE NAlbum = 1)"},
        {"Edit", 1, -1, "Edit", "Dargaud", 10,
         "SELECT (SELECT NEdit FROM Album WHERE Num = 1) || '/' || (SELECT group_concat(NEdit) "
         "FROM EditeurAlbums WHERE NAlbum = 1)"},
        {"Dessin", 1, -1, "Dessin", "Moebius", 11,
         "SELECT (SELECT NDessin FROM Album WHERE Num = 1) || '/' || (SELECT group_concat(NAuteur) "
         "FROM AuteursAlbums WHERE NAlbum = 1 AND Dessin = -1)"},
        {"Genre", 1, 0, "Genre(0)", "Western", 2,
         "SELECT (SELECT NGenre FROM Album WHERE Num = 1) || '/' || (SELECT group_concat(NGenre) "
         "FROM GenreAlbums WHERE NAlbum = 1)"},
        {"SerieX", 1, -1, "SerieX", "Blueberry", 10,
         "SELECT NSerie || '/' || NSerie FROM ExLibris WHERE NExLibris = 1"},
        {"NomGenre", 4, -1, "NomGenre", "Western", 2,
         "SELECT NGenre || '/' || NGenre FROM Serie WHERE NSerie = 4"},
        {"PaysN", 3, -1, "PaysN", "Belgique", 2,
         "SELECT NPays || '/' || NPays FROM Auteurs WHERE NAuteur = 3"},
    };
    for (const auto& l : lignes) {
        const QString texte = QString::fromLatin1(l.texte);
        // Each stored query joins two values with "/", so key 10 must read "10/10"; group_concat
        // makes an extra link row show as e.g. "10/1,10" and fail.
        const QString attendu = QStringLiteral("%1/%1").arg(l.cle);
        // Two passes per field: a null text means OK is clicked untouched; the uppercased text is
        // typed and confirmed. Both must keep the field's own entry rather than the first of that
        // name.
        for (const QString& tape : {QString(), texte.toUpper()}) {
            SCOPED_TRACE(std::string(l.champ) + " " + tape.toStdString());
            Etat().NumEnCours = l.fiche;
            // The caption is set to the shared text, so the picker opens on a text that two
            // entries carry.
            champ(QString::fromLatin1(l.legende))->setCaption(texte);
            choisir(
                l.champ, texte,
                [&](FrmModif* m) {
                    // The preselected row is compared by its stored key (RoleCleElement), not by
                    // text, since both rows show the same text.
                    ASSERT_NE(m->Liste->currentItem(), nullptr);
                    EXPECT_EQ(m->Liste->currentItem()->data(0, RoleCleElement).toString(),
                              CleElement(l.cle));
                    if (tape.isNull())
                        m->Valider->click();
                    else
                        valider(m, tape);
                },
                l.index);
            EXPECT_EQ(valeur(QString::fromLatin1(l.stocke)).toString(), attendu);
        }
    }
}

// A blank entry on an album field changes nothing: caption and series key 1 stay.
TEST_F(ChoixTest, UneEntreeBlancheLaisseLAlbumEtVideLesAutresFiches) {
    // The album keeps its series, and its caption says so.
    Etat().NumEnCours = 1;
    champ("Serie")->setCaption("Blueberry");
    choisir("Serie", "Blueberry", [](FrmModif* m) { valider(m, "   "); });
    EXPECT_EQ(champ("Serie")->caption(), "Blueberry");
    EXPECT_EQ(valeur("SELECT NSerie FROM SerieAlbums WHERE NAlbum = 1").toInt(), 1);
    EXPECT_TRUE(pairesVides());
    // A record page stores "no entry" and shows the empty field.
    sql("UPDATE ExLibris SET NSerie = 3");
    Etat().NumEnCours = 1;
    choisir("SerieX", "Tintin", [](FrmModif* m) { valider(m, ""); });
    // An empty text stores key 0 on the record page and resets the caption to the placeholder.
    EXPECT_EQ(valeur("SELECT NSerie FROM ExLibris WHERE NExLibris = 1").toInt(), 0);
    EXPECT_EQ(champ("SerieX")->caption(), ChampVide());
    EXPECT_TRUE(pairesVides());
}

TEST_F(ChoixTest, LOuvertureChoisitLaListeLaValeurEtLeMode) {
    // "Alpha" and "Alpha et Omega" together check that the caption's exact entry is selected, not
    // the first entry that starts with it.
    sql("INSERT INTO Serie (NSerie, Nom) VALUES (5, 'Alpha et Omega'), (6, 'Alpha')");
    champ("Serie")->setCaption("Alpha");
    choisir("Serie", "Alpha", [](FrmModif* m) {
        EXPECT_EQ(m->mode(), ModeChoix::Liste);
        EXPECT_EQ(elements(m), (QStringList{"Alpha", "Alpha et Omega", "Astérix", "Blueberry",
                                            "Lucky Luke", "Tintin"}));
        EXPECT_EQ(m->Saisie->text(), "Alpha");
        EXPECT_EQ(selection(m), "Alpha");
        // With an entry selected, Menu[1] is enabled and Menu[2] is not.
        EXPECT_TRUE(m->Menu[1]->isEnabled());
        EXPECT_FALSE(m->Menu[2]->isEnabled());
        EXPECT_TRUE(m->SaisieDate->isHidden());
        EXPECT_FALSE(m->Valider->isHidden());
        EXPECT_EQ(m->Valider->caption(), Texte(176));
        EXPECT_EQ(m->Menu[0]->caption(), Texte(173));
        EXPECT_EQ(m->Titre[0]->caption(), "Bullaro V1.2");
    });
    // Only the persons of the role, "first name, family name".
    choisir("Scena", "Jean-Michel, Charlier", [](FrmModif* m) {
        EXPECT_EQ(elements(m), (QStringList{"Jean-Michel, Charlier", "René, Goscinny", "Hergé"}));
        EXPECT_EQ(selection(m), "Jean-Michel, Charlier");
    });
    // A code with no list: an empty list and entry box.
    choisir("Cotes", "12", [](FrmModif* m) {
        EXPECT_TRUE(elements(m).isEmpty());
        EXPECT_TRUE(m->Saisie->text().isEmpty());
        EXPECT_FALSE(m->Valider->isHidden());
    });
    // Maintenance: the entry selected in the upper list, no OK button.
    AfficherListeTri(1);
    cliquerCle("Liste", 3);
    choisir("LSerie", QString(), [](FrmModif* m) {
        EXPECT_EQ(m->mode(), ModeChoix::Maintenance);
        EXPECT_TRUE(m->Valider->isHidden());
        EXPECT_EQ(selection(m), "Tintin");
        EXPECT_FALSE(m->Menu[0]->isHidden());
    });
    // Opening lowers the list-change flag.
    Etat().ListesModifiees = true;
    choisir("Genre", ChampVide(), [](FrmModif*) { EXPECT_FALSE(Etat().ListesModifiees); });
}

TEST_F(ChoixTest, LaSaisieSelectionneLaPremiereEntreeQuiCommenceParSonTexte) {
    sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Durand'), (2, 'Dubois'), (3, 'Dupont'), "
        "(4, 'Zola')");
    choisir(
        "ActI", ChampVide(),
        [](FrmModif* m) {
            // Opening on the placeholder selects nothing.
            EXPECT_EQ(selection(m), "");
            // Entries sort Dubois, Dupont, Durand, Zola: "du" and "d" select Dubois, the first
            // match, and an empty text does too; "x" and "Zolaa" match nothing and clear the
            // selection; "DUP" matches regardless of case.
            const std::pair<const char*, const char*> cas[] = {
                {"du", "Dubois"}, {"dur", "Durand"}, {"x", ""},     {"DUP", "Dupont"},
                {"zo", "Zola"},   {"", "Dubois"},    {"Zolaa", ""}, {"d", "Dubois"}};
            for (const auto& [tape, attendu] : cas) {
                m->Saisie->setText(QString::fromLatin1(tape));
                EXPECT_EQ(selection(m), attendu) << tape;
            }
            // A click copies the entry; the maintenance buttons stay as they are
            // after a selection by typing.
            cliquerEntree(m, "Durand");
            EXPECT_EQ(m->Saisie->text(), "Durand");
            EXPECT_EQ(selection(m), "Durand");
            EXPECT_TRUE(m->Menu[1]->isEnabled());
        },
        0);
}

// The type-ahead compares texts as names are compared: an accent typed as a
// mark of its own is the same accent, capitals with accents fold.
TEST_F(ChoixTest, LaSaisieCompareSesTextesCommeLesNoms) {
    sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Asterix'), (2, 'Astérix'), (3, 'Œdipe'), "
        "(4, 'Ecole'), (5, 'École')");
    choisir(
        "ActI", ChampVide(),
        [](FrmModif* m) {
            // The escaped bytes are the separate accent mark the comment above describes;
            // "E\xCC\x81" and "c" are split into two literals because a hex escape would otherwise
            // take the "c" as another hex digit.
            const std::pair<const char*, const char*> cas[] = {{"Aste", "Asterix"},
                                                               {"Aste\xCC\x81", "Astérix"},
                                                               {"ASTÉR", "Astérix"},
                                                               {"aste\xCC\x81rix", "Astérix"},
                                                               {"eco", "Ecole"},
                                                               {"E\xCC\x81"
                                                                "c",
                                                                "École"},
                                                               {"ÉCO", "École"},
                                                               {"ŒD", "Œdipe"}};
            for (const auto& [tape, attendu] : cas) {
                m->Saisie->setText(QString::fromUtf8(tape));
                EXPECT_EQ(selection(m), QString::fromUtf8(attendu)) << tape;
            }
        },
        0);
}

TEST_F(ChoixTest, LeCalendrierLitLaDateDuChampEtEcritLeJourClique) {
    // The built-in texts are French: so are the dates, whatever the system's
    // language.
    const QDate aujourdhui = QDate::currentDate();
    // An empty or placeholder caption, an impossible day (31 février) or text that is not a date
    // leave the calendar on today; both "05 mars 2004" and "5/3/2004" are read as 5 March 2004.
    const struct {
        QString legende;
        QDate jour;
    } cas[] = {{ChampVide(), aujourdhui},           {"", aujourdhui},
               {"05 mars 2004", QDate(2004, 3, 5)}, {"5/3/2004", QDate(2004, 3, 5)},
               {"31 février 2004", aujourdhui},     {"pas une date", aujourdhui}};
    for (const auto& c : cas) {
        // The trace is cut to 20 characters.
        SCOPED_TRACE(c.legende.left(20).toStdString());
        choisir("Naiss", c.legende, [&](FrmModif* m) {
            EXPECT_EQ(m->mode(), ModeChoix::Date);
            EXPECT_FALSE(m->SaisieDate->isHidden());
            EXPECT_TRUE(m->Liste->isHidden());
            EXPECT_TRUE(m->Menu[0]->isHidden());
            // The entry box shows the caption unchanged, even when it is not a date.
            EXPECT_EQ(m->Saisie->text(), c.legende);
            EXPECT_EQ(m->SaisieDate->selectedDate(), c.jour);
        });
    }
    // Record 2 is the person whose DateNaiss is checked below.
    Etat().NumEnCours = 2;
    choisir("Naiss", "05 mars 2004", [](FrmModif* m) {
        // A click on 7 March writes the day as two digits, the French month name and the year.
        m->SaisieDate_Click(QDate(2004, 3, 7));
        EXPECT_EQ(m->Saisie->text(), "07 mars 2004");
        m->Valider->click();
    });
    EXPECT_EQ(valeur("SELECT DateNaiss FROM Auteurs WHERE NAuteur = 2").toString(), "07 mars 2004");
    EXPECT_EQ(champ("Naiss")->caption(), "07 mars 2004");
}

// With English texts the calendar, the day it writes and the day it reads
// are English, also on a French system.
TEST_F(ChoixTest, LeCalendrierParleLaLangueDeLInterface) {
    // The destructor restores the default locale even when an ASSERT below returns early.
    const struct Remise {
        QLocale avant;
        ~Remise() { QLocale::setDefault(avant); }
    } remise{QLocale()};
    // A French system locale, to show that the interface language, not the system's, decides.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
    Etat().NumEnCours = 2;
    // The English caption is read back as 5 March 2004.
    choisir("Naiss", "05 March 2004", [](FrmModif* m) {
        EXPECT_EQ(m->SaisieDate->locale().language(), QLocale::English);
        EXPECT_EQ(m->SaisieDate->selectedDate(), QDate(2004, 3, 5));
        m->SaisieDate_Click(QDate(2004, 12, 11));
        EXPECT_EQ(m->Saisie->text(), "11 December 2004");
        m->Valider->click();
    });
    EXPECT_EQ(valeur("SELECT DateNaiss FROM Auteurs WHERE NAuteur = 2").toString(),
              "11 December 2004");
    // Back to the built-in French texts: the same English date opens the calendar in French, and a
    // click writes "11 décembre 2004".
    ChargerTextesParDefaut();
    choisir("Naiss", "11 December 2004", [](FrmModif* m) {
        EXPECT_EQ(m->SaisieDate->locale().language(), QLocale::French);
        m->SaisieDate_Click(QDate(2004, 12, 11));
        EXPECT_EQ(m->Saisie->text(), QString::fromUtf8("11 décembre 2004"));
    });
}

TEST_F(ChoixTest, UneDateVideConfirmeeSansJourNeStockeJamaisLeChampVide) {
    // Known dates are stored first, so any overwrite can be seen.
    sql("UPDATE Auteurs SET DateNaiss = '1 avril 1930'");
    sql("UPDATE ExLibris SET DAchat = '2 mai 2001'");
    sql("UPDATE PresseKadro SET DAchat = '3 juin 1999'");
    const struct {
        const char* champ;
        qint32 fiche;
        const char* requete;
        const char* avant;
    } cas[] = {{"Naiss", 1, "SELECT DateNaiss FROM Auteurs WHERE NAuteur = 1", "1 avril 1930"},
               {"DAX", 1, "SELECT DAchat FROM ExLibris WHERE NExLibris = 1", "2 mai 2001"},
               {"DAP", 1, "SELECT DAchat FROM PresseKadro WHERE NPressKadro = 1", "3 juin 1999"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        Etat().NumEnCours = c.fiche;
        // The caption is the placeholder, so OK is confirmed with no day picked.
        champ(c.champ)->setCaption(ChampVide());
        // OK on the placeholder: no day was picked.
        choisir(c.champ, ChampVide(), [](FrmModif* m) { m->Valider->click(); });
        // The stored date stays as it was and the placeholder is not written in its place.
        EXPECT_EQ(valeur(c.requete).toString(), c.avant);
        EXPECT_EQ(champ(c.champ)->caption(), ChampVide());
        EXPECT_TRUE(pairesVides());
    }
    // A blank entry on the ex-libris date shows the empty field and keeps
    // the stored date, like the album's dates.
    Etat().NumEnCours = 1;
    // A blank entry resets the caption but keeps the stored date.
    choisir("DAX", "2 mai 2001", [](FrmModif* m) { valider(m, "  "); });
    EXPECT_EQ(champ("DAX")->caption(), ChampVide());
    EXPECT_EQ(valeur("SELECT DAchat FROM ExLibris WHERE NExLibris = 1").toString(), "2 mai 2001");
    // A date typed by hand is stored as typed.
    choisir("DAP", ChampVide(), [](FrmModif* m) { valider(m, "printemps 1999"); });
    EXPECT_EQ(valeur("SELECT DAchat FROM PresseKadro WHERE NPressKadro = 1").toString(),
              "printemps 1999");
}

TEST_F(ChoixTest, ValiderRechargeLaListeDesSeriesQuandElleEstAffichee) {
    // View 1 is the series list, so a new series must show in the main list once confirmed.
    param::setTris(1);
    AfficherListeTri(1);
    ui::setTag(Pop::instance(), "LFilms");
    Etat().NumEnCours = 1;
    // "Corto Maltese" is a new series; validation creates it and reloads the list.
    choisir("Serie", ChampVide(), [](FrmModif* m) { valider(m, "Corto Maltese"); });
    EXPECT_TRUE(textes("Liste").contains("Corto Maltese"));
    // Another view shown: no reload.
    param::setTris(0);
    AfficherListeTri(0);
    const QStringList avant = textes("Liste");
    Etat().NumEnCours = 1;
    choisir("Edit", ChampVide(), [](FrmModif* m) { valider(m, "Glénat"); });
    EXPECT_EQ(textes("Liste"), avant);
    EXPECT_EQ(valeur("SELECT count(*) FROM Editeur WHERE Nom = 'Glénat'").toInt(), 1);
}

// Views 2, 3 and 4 hold the persons by role; after validation each list must be reloaded under its
// own title, spaces included (Scena's has a trailing space).
TEST_F(ChoixTest, ValiderRechargeChaqueListeDePersonnesSousSonTitreExact) {
    const struct {
        const char* champ;
        int vue;
        QString titre, suffixe;
    } cas[] = {{"Dessin", 2, " " + Texte(52), " " + Texte(53)},
               {"Scena", 3, " " + Texte(209) + " ", " " + Texte(210)},
               {"Color", 4, " " + Texte(56), " " + Texte(57)}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        param::setTris(c.vue);
        AfficherListeTri(c.vue);
        Etat().NumEnCours = 1;
        // "Albert, Uderzo" is a new person, so validation has to reload the list shown.
        choisir(c.champ, ChampVide(), [](FrmModif* m) { valider(m, "Albert, Uderzo"); });
        // Exact equality, so a missing or extra space in the title fails.
        EXPECT_EQ(f->LTGauche->caption(), c.titre);
        EXPECT_TRUE(f->LBGauche->caption().endsWith(c.suffixe));
    }
}

TEST_F(ChoixTest, QuitNeSauveRienEtVideLaValeurEnCours) {
    Etat().NumEnCours = 1;
    // A different series is typed, then Quit.
    choisir("SerieX", "Tintin", [](FrmModif* m) {
        m->Saisie->setText("Blueberry");
        m->Quit->click();
    });
    // Quit clears ValeurEnCours.
    EXPECT_TRUE(Etat().ValeurEnCours.isEmpty());
    // Null or 0 both mean the ex-libris holds no series, so the typed Blueberry was not saved.
    EXPECT_TRUE(valeur("SELECT NSerie FROM ExLibris WHERE NExLibris = 1").isNull() ||
                valeur("SELECT NSerie FROM ExLibris WHERE NExLibris = 1").toInt() == 0);
    EXPECT_TRUE(pairesVides());
}

TEST_F(ChoixTest, EchapEtLaFermetureDeLaFenetreFontCeQueFaitQuit) {
    param::setTris(1);
    AfficherListeTri(1);
    // Escape in the entry box and closing the picker must act like Quit.
    const std::pair<const char*, std::function<void(FrmModif*)>> fermetures[] = {
        {"Echap", [](FrmModif* m) { QTest::keyClick(m->Saisie, Qt::Key_Escape); }},
        {"fermeture", [](FrmModif* m) { m->close(); }}};
    int n = 0;
    for (const auto& [nom, fermer] : fermetures) {
        SCOPED_TRACE(nom);
        // Each pass uses its own series name, so the second pass cannot pass on the first's entry.
        const QString serie = QString("Nouvelle %1").arg(++n);
        bool ferme = false;
        choisir("LSerie", "Blueberry", [&](FrmModif* m) {
            m->Saisie->setText(serie);
            // After Menu[0] with a new name typed, the name must end up in the main list even
            // though the picker is then closed.
            m->Menu[0]->click();
            fermer(m);
            // Visibility is read inside the callback, while the picker is still in hand.
            ferme = !m->isVisible();
        });
        EXPECT_TRUE(ferme);
        EXPECT_TRUE(Etat().ValeurEnCours.isEmpty());
        EXPECT_TRUE(textes("Liste").contains(serie));
    }
}
