// Borrowers and loans in the collection: the lists, the end of a loan and
// the removal of a borrower.

#include "launcher/pret.h"
#include "support/programme.h"

namespace {
class PretDonneesTest : public TestProgramme {
  protected:
    // Borrowers 1 Martin, 2 dupont, 3 Martin. Albums 1 (no 2) and 2 (no 1)
    // lent to 1, 3 lent to 2, 4 lent to 3 without a title row, 5 not lent.
    void remplir() {
        sql("INSERT INTO Pret (NPret, Nom) VALUES (1, 'Martin'), (2, 'dupont'), (3, 'Martin')");
        const struct {
            int num;
            const char* numero;
            int emprunteur;
            const char* date;
            const char* titre;
        } albums[] = {{1, "2", 1, "01/02/2003", "Tonnerre à l'Ouest"},
                      {2, "1", 1, "04/05/2006", "Fort Navajo"},
                      {3, "7", 2, "07/08/2009", "Le Lotus bleu"},
                      {4, "3", 3, "10/11/2012", nullptr},
                      {5, "4", 0, "", "Zoo"}};
        for (const auto& a : albums) {
            sql("INSERT INTO Album (Num, NAlbum, NPret, DPret) VALUES (?, ?, ?, ?)",
                {a.num, a.numero, a.emprunteur, a.date});
            if (a.titre)
                sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (?, ?)",
                    {a.num, QString::fromUtf8(a.titre)});
        }
    }
    static QStringList textes(const std::vector<EntreeListe>& v) {
        QStringList r;
        for (const EntreeListe& e : v) r << QString::number(e.cle) + ":" + e.texte;
        return r;
    }
};
}  // namespace

TEST_F(PretDonneesTest, LesEmprunteursParNomEnCapitalesEtLeursPretsParNumeroDAlbum) {
    EXPECT_TRUE(pret::LireEmprunteurs().empty());
    remplir();
    const QStringList emprunteurs = textes(pret::LireEmprunteurs());
    ASSERT_EQ(emprunteurs.size(), 3);
    EXPECT_EQ(emprunteurs[0], "2:DUPONT");
    // Two borrowers of the same name are two entries.
    QStringList martin = emprunteurs.mid(1);
    martin.sort();
    EXPECT_EQ(martin, (QStringList{"1:MARTIN", "3:MARTIN"}));

    EXPECT_EQ(textes(pret::LirePrets(1)),
              (QStringList{"2:FORT NAVAJO", QString::fromUtf8("1:TONNERRE À L'OUEST")}));
    EXPECT_EQ(textes(pret::LirePrets(2)), (QStringList{"3:LE LOTUS BLEU"}));
    // An album without a title row is not listed.
    EXPECT_TRUE(pret::LirePrets(3).empty());
    EXPECT_TRUE(pret::LirePrets(99).empty());
}

TEST_F(PretDonneesTest, FinirUnPretNeLibereQueCetAlbum) {
    remplir();
    EXPECT_TRUE(pret::FinirPret(2));
    EXPECT_EQ(valeur("SELECT NPret FROM Album WHERE Num = 2").toInt(), 0);
    EXPECT_EQ(valeur("SELECT DPret FROM Album WHERE Num = 2").toString(), "");
    EXPECT_EQ(valeur("SELECT NPret FROM Album WHERE Num = 1").toInt(), 1);
    EXPECT_EQ(valeur("SELECT DPret FROM Album WHERE Num = 1").toString(), "01/02/2003");
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret").toInt(), 3);
    EXPECT_EQ(textes(pret::LirePrets(1)), (QStringList{QString::fromUtf8("1:TONNERRE À L'OUEST")}));
    // An album that does not exist changes nothing.
    EXPECT_FALSE(pret::FinirPret(99));
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

TEST_F(PretDonneesTest, SeulUnEmprunteurSansPretListeEstRetire) {
    remplir();
    // Borrower 1 still has two listed loans: kept.
    EXPECT_FALSE(pret::SupprimerEmprunteur(1));
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret WHERE NPret = 1").toInt(), 1);
    // Once both loans are ended it goes.
    pret::FinirPret(1);
    pret::FinirPret(2);
    EXPECT_TRUE(pret::SupprimerEmprunteur(1));
    EXPECT_EQ(valeur("SELECT count(*) FROM Pret WHERE NPret = 1").toInt(), 0);
    // Borrower 3's album has no title row: nothing is listed, the borrower
    // goes and the album keeps its number.
    EXPECT_TRUE(pret::SupprimerEmprunteur(3));
    EXPECT_EQ(valeur("SELECT NPret FROM Album WHERE Num = 4").toInt(), 3);
    EXPECT_TRUE(pret::SupprimerEmprunteur(3));  // already gone
    EXPECT_EQ(textes(pret::LireEmprunteurs()), (QStringList{"2:DUPONT"}));
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}
