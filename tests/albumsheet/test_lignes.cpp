// Price-quote and contributor lines: added, changed and removed through
// their savers, as the value picker, the one-line editor and the clear
// command call them.

#include "feuille.h"

class LignesTest : public FeuilleTest {
  protected:
    // Saves line i as the picker or the editor does: caption first, then
    // the pair and the line index.
    void saisirCote(const QString& champ, int i, const QString& texte) {
        ui::element(f, champ, i)->setProperty("caption", EstChampVide(texte) ? ChampVide() : texte);
        Etat().ChampAlbum = champ;
        Etat().ValeurAlbum = texte;
        Etat().IndexEnCours = i;
        EnregistrerCote();
    }
    // The clear command of the field menu.
    void effacerCote(int i) {
        ui::element(f, "Mois", i)->setProperty("caption", QString());
        ui::element(f, "Cotes", i)->setProperty("caption", QString());
        Etat().ChampAlbum = "Cotes";
        Etat().ValeurAlbum = "";
        Etat().IndexEnCours = i;
        EnregistrerCote();
    }
    void saisirIntervenant(const QString& champ, int i, const QString& texte) {
        ui::element(f, champ, i)->setProperty("caption", EstChampVide(texte) ? ChampVide() : texte);
        Etat().ChampAlbum = champ;
        Etat().ValeurAlbum = texte;
        Etat().IndexEnCours = i;
        EnregistrerIntervenant();
    }
    void effacerIntervenant(int i) {
        ui::element(f, "NomI", i)->setProperty("caption", QString());
        ui::element(f, "ActI", i)->setProperty("caption", QString());
        Etat().ChampAlbum = "NomI";
        Etat().ValeurAlbum = "";
        Etat().IndexEnCours = i;
        EnregistrerIntervenant();
    }
    QStringList cotes(qint32 num = 1) {
        QStringList r;
        dao::Database db = base();
        dao::Recordset rs = db.openRecordset(
            "SELECT Mois, Cotes FROM CotesAlbum WHERE NAlbum = ? ORDER BY rowid", {num});
        for (; !rs.eof(); rs.moveNext())
            r << (rs.field(0).isNull() ? "<null>" : rs.field(0).toString()) + "|" +
                     (rs.field(1).isNull() ? "<null>" : rs.field(1).toString());
        r.sort();
        return r;
    }
    QStringList lignes(const QString& gauche, const QString& droite) {
        QStringList r;
        for (int i = 0; i < nombre(gauche); ++i) r << caption(gauche, i) + "|" + caption(droite, i);
        return r;
    }
    QStringList liens(qint32 num = 1) {
        QStringList r;
        dao::Database db = base();
        dao::Recordset rs = db.openRecordset(
            "SELECT NInter, NMetier FROM InterMetier WHERE NAlbum = ? ORDER BY rowid", {num});
        for (; !rs.eof(); rs.moveNext()) r << rs.field(0).toString() + "|" + rs.field(1).toString();
        return r;
    }
    const QString V = ChampVide();
};

TEST_F(LignesTest, UneCoteSAjouteSeModifieEtSEfface) {
    remplir();
    afficher(1);
    const QStringList depart = {"03 mai 2004|35", "12 mars 2004|40", "12 mars 2004|45"};
    ASSERT_EQ(cotes(), depart);

    // A value typed on the blank line (line 3) adds a quote without a date.
    saisirCote("Cotes", 3, "50");
    EXPECT_EQ(cotes(),
              QStringList({"03 mai 2004|35", "12 mars 2004|40", "12 mars 2004|45", "|50"}));
    EXPECT_EQ(lignes("Mois", "Cotes"), QStringList({V + "|50", "03 mai 2004|35", "12 mars 2004|45",
                                                    "12 mars 2004|40", V + "|" + V}));
    EXPECT_EQ(Etat().ChampAlbum, "");

    // Its date given later replaces the row.
    saisirCote("Mois", 0, "01 juin 2005");
    EXPECT_EQ(cotes(), QStringList({"01 juin 2005|50", "03 mai 2004|35", "12 mars 2004|40",
                                    "12 mars 2004|45"}));

    // A line changed to the pair of another line merges into it.
    const int i45 = lignes("Mois", "Cotes").indexOf("12 mars 2004|45");
    saisirCote("Cotes", i45, "40");
    EXPECT_EQ(cotes(), QStringList({"01 juin 2005|50", "03 mai 2004|35", "12 mars 2004|40"}));

    // The clear command removes the line; the others and the blank line stay.
    effacerCote(lignes("Mois", "Cotes").indexOf("03 mai 2004|35"));
    EXPECT_EQ(cotes(), QStringList({"01 juin 2005|50", "12 mars 2004|40"}));
    EXPECT_EQ(lignes("Mois", "Cotes"),
              QStringList({"01 juin 2005|50", "12 mars 2004|40", V + "|" + V}));
    EXPECT_EQ(cotes(2), QStringList());
}

TEST_F(LignesTest, UnApostropheSeStockeEtSeRetrouve) {
    remplir();
    afficher(2);
    saisirCote("Mois", 0, "l'an 2000");
    saisirCote("Cotes", 0, "O'Neil");
    EXPECT_EQ(cotes(2), QStringList({"l'an 2000|O'Neil"}));
    effacerCote(0);
    EXPECT_EQ(cotes(2), QStringList());
    EXPECT_EQ(nombre("Mois"), 1);
}

// The blank line confirmed as it is (an empty or blank text) stores no empty
// row, and removes no stored row, not even a row without date and value.
TEST_F(LignesTest, LaLigneVideConfirmeeTelleQuelleNeChangeRien) {
    remplir();
    sql("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (1, '', '')");
    afficher(1);
    const QStringList avant = cotes();
    const int vide = nombre("Mois") - 1;
    for (const QString& texte : {QString(), QString("   ")}) {
        for (const char* champ : {"Mois", "Cotes"}) {
            SCOPED_TRACE(testing::Message() << champ << " \"" << texte.toStdString() << '"');
            saisirCote(champ, nombre("Mois") - 1, texte);
            EXPECT_EQ(cotes(), avant);
        }
    }
    EXPECT_EQ(nombre("Mois"), vide + 1);
    // An album without quotes: line 0 is its blank line.
    afficher(2);
    saisirCote("Mois", 0, "");
    EXPECT_EQ(cotes(2), QStringList());
    EXPECT_EQ(nombre("Mois"), 1);
}

TEST_F(LignesTest, UnIntervenantSAjouteSeModifieEtSEfface) {
    remplir();
    afficher(1);
    ASSERT_EQ(liens(), QStringList({"1|1", "2|0"}));

    // First name, comma, family name on the blank line, no job yet.
    saisirIntervenant("NomI", 2, " Anne , Martin ");
    EXPECT_EQ(valeur("SELECT Nom FROM Inter WHERE NInter = 3").toString(), "Martin");
    EXPECT_EQ(valeur("SELECT Prenom FROM Inter WHERE NInter = 3").toString(), "Anne");
    EXPECT_EQ(liens(), QStringList({"1|1", "2|0", "3|0"}));
    EXPECT_EQ(lignes("NomI", "ActI"), QStringList({"Jean , Dupont|Lettrage", "Durand|" + V,
                                                   "Anne , Martin|" + V, V + "|" + V}));
    EXPECT_EQ(Etat().ChampAlbum, "");

    // A new job on that line: created with the next key, the link replaced.
    saisirIntervenant("ActI", 2, "Couleurs d'appoint");
    EXPECT_EQ(valeur("SELECT Nom FROM Metier WHERE NMetier = 3").toString(), "Couleurs d'appoint");
    EXPECT_EQ(liens(), QStringList({"1|1", "2|0", "3|3"}));

    // A person is found by both names, as the picker finds him: another
    // first name is another person, the same names in other letters the same.
    saisirIntervenant("NomI", 1, "Pierre, Dupont");
    EXPECT_EQ(liens(), QStringList({"1|1", "3|3", "4|0"}));
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Inter").toInt(), 4);
    EXPECT_EQ(caption("NomI", 2), "Pierre , Dupont");
    saisirIntervenant("NomI", 2, "JEAN, dupont");
    EXPECT_EQ(liens(), QStringList({"1|1", "3|3", "1|0"}));
    EXPECT_EQ(valeur("SELECT COUNT(*) FROM Inter").toInt(), 4);
    EXPECT_EQ(caption("NomI", 2), "Jean , Dupont");

    // A single word is a family name.
    const int vide = nombre("NomI") - 1;
    saisirIntervenant("NomI", vide, "Moebius");
    EXPECT_EQ(valeur("SELECT Prenom FROM Inter WHERE Nom = 'Moebius'").toString(), "");
    EXPECT_TRUE(lignes("NomI", "ActI").contains("Moebius|" + V));

    // The clear command removes the line's link and adds none.
    effacerIntervenant(0);
    EXPECT_EQ(liens(), QStringList({"3|3", "1|0", "5|0"}));
    EXPECT_EQ(nombre("NomI"), 4);
    // The sheet was reloaded with the album.
    EXPECT_EQ(caption("Serie"), "Blueberry");
}

TEST_F(LignesTest, LesPremiersIntervenantEtMetierOntLaCle1) {
    remplir();
    sql("DELETE FROM InterMetier");
    sql("DELETE FROM Inter");
    sql("DELETE FROM Metier");
    afficher(2);
    saisirIntervenant("ActI", 0, "Encrage");
    saisirIntervenant("NomI", 0, "O'Brien");
    EXPECT_EQ(valeur("SELECT NMetier FROM Metier WHERE Nom = 'Encrage'").toInt(), 1);
    EXPECT_EQ(valeur("SELECT NInter FROM Inter WHERE Nom = 'O''Brien'").toInt(), 1);
    EXPECT_EQ(liens(2), QStringList({"1|1"}));
    EXPECT_EQ(lignes("NomI", "ActI"), QStringList({"O'Brien|Encrage", V + "|" + V}));
}

// A line whose person (or job) another program deleted shows the empty
// value; changing or clearing it replaces its link row, never adds a second.
TEST_F(LignesTest, UnLienVersUnePersonneDisparueMontreLeChampVide) {
    remplir();
    sql("DELETE FROM Inter WHERE NInter = 1");
    afficher(1);
    EXPECT_EQ(caption("NomI", 0), V);
    EXPECT_EQ(caption("ActI", 0), "Lettrage");
    ASSERT_EQ(liens(), QStringList({"1|1", "2|0"}));
    saisirIntervenant("NomI", 0, "Anne, Martin");
    EXPECT_EQ(liens(), QStringList({"2|0", "3|1"}));

    sql("DELETE FROM Metier WHERE NMetier = 1");
    afficher(1);
    int ligne = -1;
    for (int i = 0; i < nombre("NomI"); ++i)
        if (caption("NomI", i) == "Anne , Martin") ligne = i;
    ASSERT_GE(ligne, 0);
    EXPECT_EQ(caption("ActI", ligne), V);
    effacerIntervenant(ligne);
    EXPECT_EQ(liens(), QStringList({"2|0"}));
}
