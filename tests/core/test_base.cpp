// Schema upgrade of the collection database.

#include <gtest/gtest.h>

#include <QFile>

#include "core/base.h"
#include "support/base_ancienne.h"
#include "support/programme.h"

namespace {

class Schema : public TestProgramme {
  protected:
    // A file of the older layouts: without name keys, Coffret and sort keys.
    void ancienFormat() {
        EcrireBaseSansCles(programme.chemin("kadro.mdb"),
                           "ALTER TABLE Album DROP COLUMN Coffret;"
                           "ALTER TABLE SerieAlbums DROP COLUMN NumeroAlbum2;");
    }
    void album(int num, const QVariant& numero) {
        sql("INSERT INTO Album (Num, NAlbum) VALUES (?, ?)", {num, numero});
        sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (1, ?)", {num});
    }
    QVariant cle(int num) {
        return valeur("SELECT NumeroAlbum2 FROM SerieAlbums WHERE NAlbum = ?", {num});
    }
};

TEST_F(Schema, OldFileGetsColumnsAndSortKeys) {
    ancienFormat();
    struct Cas {
        QVariant numero;
        QVariant attendu;  // null: the link keeps no key
    };
    const Cas cas[] = {{"0", "A"},          {"1", "B"},          {"12", "M"},
                       {"25", "Z"},         {"26", "["},         {"190", QString(QChar(255))},
                       {"191", QVariant()}, {"abc", QVariant()}, {" ", QVariant()},
                       {"", QVariant()},    {"-66", QVariant()}, {"12.5", "N"},
                       {" 3 ", "D"}};
    int num = 1;
    for (const Cas& c : cas) album(num++, c.numero);
    sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (1, 999)");  // album row missing
    MettreAJourStructureBase();
    {
        dao::Database db = base();
        EXPECT_TRUE(db.columnExists("Album", "Coffret"));
        EXPECT_TRUE(db.columnExists("SerieAlbums", "NumeroAlbum2"));
    }
    num = 1;
    for (const Cas& c : cas) {
        EXPECT_EQ(cle(num), c.attendu) << c.numero.toString().toStdString();
        ++num;
    }
    EXPECT_TRUE(cle(999).isNull());
    EXPECT_EQ(valeur("SELECT Coffret FROM Album WHERE Num = 1").toInt(), 0);
}

TEST_F(Schema, UpgradeIsIdempotentAndKeepsKeysItCannotCompute) {
    album(1, "3");
    album(2, "xyz");
    sql("UPDATE SerieAlbums SET NumeroAlbum2 = 'Q' WHERE NAlbum = 2");
    MettreAJourStructureBase();
    MettreAJourStructureBase();
    EXPECT_EQ(cle(1).toString(), "D");
    EXPECT_EQ(cle(2).toString(), "Q");
    // A changed number is taken up at the next start.
    sql("UPDATE Album SET NAlbum = '4' WHERE Num = 1");
    MettreAJourStructureBase();
    EXPECT_EQ(cle(1).toString(), "E");
    dao::Database db = base();
    EXPECT_EQ(db.openRecordset("SELECT * From Album").fieldCount(), 30);
}

TEST_F(Schema, SeriesOfMoreThan26AlbumsSortsInNumberOrder) {
    for (int n = 40; n >= 1; --n) album(n, QString::number(n));
    MettreAJourStructureBase();
    dao::Database db = base();
    dao::Recordset rs =
        db.openRecordset("SELECT * From SerieAlbums where NSerie = 1 order by NumeroAlbum2 asc");
    int attendu = 1;
    for (; !rs.eof(); rs.moveNext()) EXPECT_EQ(rs.entier("NAlbum"), attendu++);
}

TEST_F(Schema, MissingOrCorruptDatabaseIsIgnored) {
    QFile::remove(programme.chemin("kadro.mdb"));
    MettreAJourStructureBase();  // nothing to do, no crash
    programme.ecrire("kadro.mdb", "garbage garbage garbage");
    MettreAJourStructureBase();
    QFile f(programme.chemin("kadro.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("garbage garbage garbage"));
}

}  // namespace
