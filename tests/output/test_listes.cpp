// The album list and the series list files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>

#include "core/etat.h"
#include "output/listes.h"
#include "platform/interaction.h"
#include "support/programme.h"

namespace {

ChampsListe tous() {
    ChampsListe c;
    c.fill(true);
    return c;
}

ChampsListe seulement(std::initializer_list<int> boites) {
    ChampsListe c{};
    for (int b : boites) c[b] = true;
    return c;
}

class Listes : public TestProgramme {
  protected:
    void album(const QVariantList& colonnes) {
        sql("INSERT INTO Album (Num, NAlbum, QualKadro, ISBN, Histoire, NCouverture, DepotL, "
            "Dateparu, Broche, Couleur, Integrale, SerieLim, EDitOrig, HSerie, NEdit, NumSerie, "
            "NDessin, NScen, NColor, Coffret) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            colonnes);
    }
    void titre(int num, const QVariant& t, const QVariant& photo = QVariant()) {
        sql("INSERT INTO LAlbums (NAlbum, TAlbum, Photo1) VALUES (?, ?, ?)", {num, t, photo});
    }

    // A small collection that meets every rule of the list files.
    void collection() {
        const QVariant nul;
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blake & Mortimer'), (2, 'Astérix'), "
            "(3, 'Vide')");
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom) VALUES (1, 'Hergé', ' '), "
            "(2, 'Uderzo', 'Albert'), (3, 'Goscinny', 'René'), (4, 'Jacobs \"E.P.\"', NULL)");
        sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Dargaud & Cie')");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Pilote'), (2, '   ')");
        album({1,           "1", 5,      "2-01-210001-X",
               "Résumé un", 1,   "1961", "1961",
               -1,          1,   0,      0,
               -1,          0,   1,      2,
               2,           3,   nul,    -1});
        album({2, "2", 1, " ", nul, 2, nul, "1962", 0, 2, -1, -1, 0, -1, 99, 2, 2, nul, 1, 0});
        album({3,   nul, nul, nul, "<script>alert('x')</script>",
               nul, " ", nul, 0,   nul,
               0,   0,   0,   0,   nul,
               nul, 77,  99,  nul, 0});
        album({4,  "4bis", 3,      "ISBN-4", "Ligne un\r\nLigne deux",
               3,  "DL",   "2001", 0,        3,
               0,  0,      0,      0,        1,
               42, 4,      2,      99,       0});
        titre(1, "Astérix le Gaulois", "C:\\images\\asterix 1.jpg");
        titre(2, "La Serpe d'or", " ");
        titre(3, "Le <b>Secret</b> & \"l'Espadon\"", "C:\\Mes \"BD\"\\espadon&1.jpg");
        titre(4, QString("Zorro ") + QChar(0x142) + QChar(0x20AC));
        titre(5, "Orphelin");  // no Album row
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, 1), (2, 1), (2, 2), (5, 4)");
        sql("INSERT INTO SerieAlbums (NSerie, NAlbum, NumeroAlbum2) VALUES (2, 1, 'B'), "
            "(2, 2, 'C'), (2, 3, 'A'), (1, 3, 'B'), (1, 5, 'C'), (1, 6, 'D')");
    }

    // An expected file, with the program folder put in its place.
    QByteArray attendu(const QString& nom) {
        QFile f(QStringLiteral(BULLARO_SOURCE_DIR) + "/tests/output/expected/" + nom);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
        QByteArray b = f.readAll();
        b.replace("@PROGRAMME@", QDir::toNativeSeparators(programme.chemin()).toUtf8());
        return b;
    }
};

// Compares two files line by line so that a failure names the first
// difference.
void comparer(const QByteArray& obtenu, const QByteArray& attendu, const QString& nom) {
    const QList<QByteArray> a = obtenu.split('\n');
    const QList<QByteArray> b = attendu.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString())
            << nom.toStdString() << ", line " << i + 1;
    ASSERT_EQ(a.size(), b.size()) << nom.toStdString();
    EXPECT_EQ(obtenu, attendu) << nom.toStdString();
}

struct CasFichier {
    const char* fichier;
    bool series;
    bool cocher;
    FormatListe format;
};

const CasFichier kCasCollection[] = {
    {"albums_tous.htm", false, true, FormatListe::Html},
    {"albums_tous.txt", false, true, FormatListe::Texte},
    {"albums_aucun.htm", false, false, FormatListe::Html},
    {"albums_aucun.txt", false, false, FormatListe::Texte},
    {"series_tous.htm", true, true, FormatListe::Html},
    {"series_tous.txt", true, true, FormatListe::Texte},
    {"series_aucun.htm", true, false, FormatListe::Html},
    {"series_aucun.txt", true, false, FormatListe::Texte},
};

QByteArray ecrire(const CasFichier& c) {
    const ChampsListe champs = c.cocher ? tous() : ChampsListe{};
    return c.series ? ChargementSeries(champs, c.format) : ChargementAlbums(champs, c.format);
}

TEST_F(Listes, WritersProduceTheExpectedFiles) {
    collection();
    for (const CasFichier& c : kCasCollection) comparer(ecrire(c), attendu(c.fichier), c.fichier);
}

TEST_F(Listes, EmptyCollectionWritesHeadAndFootOnly) {
    const CasFichier cas[] = {
        {"vide_albums.htm", false, true, FormatListe::Html},
        {"vide_albums.txt", false, true, FormatListe::Texte},
        {"vide_series.htm", true, true, FormatListe::Html},
        {"vide_series.txt", true, true, FormatListe::Texte},
    };
    for (const CasFichier& c : cas) comparer(ecrire(c), attendu(c.fichier), c.fichier);
}

}  // namespace
