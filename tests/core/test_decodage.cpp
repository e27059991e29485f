// The catalogue's character shift, and the catalogue file shipped with the
// program.

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "core/base.h"
#include "core/decodage.h"
#include "stockage/dao.h"
#include "stockage/texte.h"
#include "support/programme.h"

namespace {

TEST(Decodage, RoundTripIsExactForEveryCharacter) {
    QString tousAnsi;
    for (int b = 0; b < 256; ++b)
        tousAnsi += texte::DepuisWindows1252(QByteArray(1, static_cast<char>(b)));
    const QString cas[] = {
        "",
        "a",
        "ab",
        "Tintin",
        "Éditions du Lombard",
        "L'Île noire « Cœur » — 12,50 €",
        "\"Guillemets\", 'apostrophes' et `accents graves`",
        "  blancs autour  ",
        "Zdeněk Łódź ŒœŸ ß æ",
        QString::fromUcs4(U"emoji \U0001F600 et \U0001D11E"),
        // A byte-order mark, first, alone or inside, and lone halves of a
        // surrogate pair are characters like the others.
        QString(QChar(0xFEFF)) + "Tintin",
        QString(QChar(0xFEFF)),
        "a" + QString(QChar(0xFEFF)) + "b",
        QString(QChar(0xD800)) + "x" + QChar(0xDC00) + QChar(0xDBFF),
        QString(QChar(0xDC00)) + QChar(0xD800),
        tousAnsi,
        tousAnsi.repeated(3),
        QString(1000, QChar(0xFF)),
    };
    for (const QString& clair : cas) {
        const QString stocke = EncoderTexte(clair);
        EXPECT_EQ(DecoderTexte(stocke), clair) << clair.toStdString();
        if (clair.size() > 3) EXPECT_NE(stocke, clair) << clair.toStdString();
    }
}

TEST(Decodage, ShortTextsAndTheLastCharacter) {
    EXPECT_EQ(DecoderTexte(""), "");
    EXPECT_EQ(DecoderTexte("x"), "");
    EXPECT_EQ(DecoderTexte(QString::fromUcs4(U"\U0001F600")), "");
    EXPECT_EQ(EncoderTexte(""), "");
    // The last stored character is never read.
    const QString s = EncoderTexte("Spirou et Fantasio");
    QString autre = s;
    autre[autre.size() - 1] = QChar(autre.back().unicode() == 'a' ? 'b' : 'a');
    EXPECT_EQ(DecoderTexte(autre), DecoderTexte(s));
    // The result is never longer than the stored text less one character.
    for (int n = 1; n <= 25; ++n) EXPECT_LE(DecoderTexte(QString(n, 'k')).size(), n - 1) << n;
}

TEST(Decodage, TreatmentDependsOnPositionAndRepeatsEveryTen) {
    const QString d = DecoderTexte(QString(31, 'm'));
    ASSERT_GE(d.size(), 16);
    QSet<QChar> differents(d.begin(), d.end());
    EXPECT_GT(differents.size(), 3);  // the same stored character gives several
    const int parDizaine = DecoderTexte(QString(11, 'm')).size();
    ASSERT_GT(parDizaine, 0);
    for (int i = parDizaine; i < d.size(); ++i) EXPECT_EQ(d[i], d[i - parDizaine]) << i;
}

// The catalogue file built from data/catalogue and shipped with the program.
class Catalogue : public TestProgramme {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("Kadrobase.kadro"),
                                programme.chemin("Kadrobase.kadro")));
    }
};

TEST_F(Catalogue, ShippedCatalogueOpensAndDecodes) {
    dao::Database db = OuvrirCatalogue();
    dao::Recordset rs = db.openRecordset("SELECT * From Kadro order by Serie desc");
    EXPECT_GT(rs.recordCount(), 300);
    for (const char* c : {"Numero", "Titre", "Tome", "Serie", "Dateparu", "Genre", "Dessin",
                          "Scena", "Editeur", "Carton", "Couleur", "Integrale"})
        EXPECT_TRUE(rs.hasField(c)) << c;

    struct Connu {
        const char* titre;
        const char* tome;
        const char* serie;
        const char* editeur;
    };
    const Connu connus[] = {
        {"Tintin au Congo", "2", "Tintin", "Éditions du Petit Vingtième"},
        {"Le Secret de l'Espadon, tome 1", "1", "Blake et Mortimer", "Éditions Blake et Mortimer"},
    };
    for (const Connu& c : connus) {
        dao::Recordset r = db.openRecordset("SELECT * From Kadro where Titre = ?", {c.titre});
        ASSERT_EQ(r.recordCount(), 1) << c.titre;
        EXPECT_NE(r.texte("Serie"), c.serie);  // stored scrambled
        EXPECT_EQ(DecoderTexte(r.texte("Serie")), c.serie);
        EXPECT_EQ(DecoderTexte(r.texte("Tome")), c.tome);
        EXPECT_EQ(DecoderTexte(r.texte("Editeur")), c.editeur);
        EXPECT_EQ(DecoderTexte(r.texte("Carton")), "cartonné");
        EXPECT_EQ(r.entier("Integrale"), 0);
    }
    // Every value decodes to text without control characters, and the
    // binding and colour columns hold the words quick creation compares.
    QSet<QString> cartons, couleurs;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (const char* c : {"Tome", "Serie", "Dateparu", "Genre", "Dessin", "Scena", "Editeur"}) {
            const QString v = DecoderTexte(rs.texte(c));
            for (const QChar ch : v) EXPECT_GE(ch.unicode(), 0x20) << c << " " << v.toStdString();
        }
        EXPECT_FALSE(DecoderTexte(rs.texte("Serie")).isEmpty());
        cartons << DecoderTexte(rs.texte("Carton"));
        couleurs << DecoderTexte(rs.texte("Couleur"));
        EXPECT_TRUE(rs.entier("Integrale") == 0 || rs.entier("Integrale") == -1);
    }
    EXPECT_TRUE(cartons.contains("cartonné"));
    EXPECT_TRUE(couleurs.contains("Couleur"));
    // Read only: the program never writes the catalogue.
    EXPECT_THROW(db.execute("DELETE FROM Kadro"), dao::Erreur);
}

}  // namespace
