// Schema upgrade of the collection database.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "core/base.h"
#include "core/etat.h"
#include "platform/essais.h"
#include "support/base_ancienne.h"
#include "support/disque.h"
#include "support/lectureseule.h"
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

// The structure of a collection file as SQLite describes it: every table
// with its columns (kind, collation, null, default, key; in any order),
// every index and trigger by its definition, and the form's number. Nothing
// here names a table or a column, so what the blank database and the
// upgrade gain later is compared as well.
QMap<QString, QString> Structure(const QString& chemin) {
    QMap<QString, QString> s;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(chemin).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto lignes = [db](const QString& sql) {
        QList<QStringList> r;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList l;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            r << l;
        }
        sqlite3_finalize(st);
        return r;
    };
    const auto espaces = QRegularExpression(QStringLiteral("\\s+"));
    for (const QStringList& o :
         lignes("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE "
                "'sqlite%'")) {
        if (o[0] == "table") {
            for (const QStringList& c : lignes("SELECT name, type, \"notnull\", dflt_value, pk "
                                               "FROM pragma_table_info('" +
                                               o[1] + "')")) {
                const char* collation = nullptr;
                sqlite3_table_column_metadata(db, nullptr, o[1].toUtf8().constData(),
                                              c[0].toUtf8().constData(), nullptr, &collation,
                                              nullptr, nullptr, nullptr);
                s.insert(o[1] + "." + c[0],
                         c.mid(1).join('|') + "|" + QString::fromUtf8(collation ? collation : ""));
            }
        } else {
            s.insert(o[0] + " " + o[1], QString(o[3]).replace(espaces, " ").remove(';').trimmed());
        }
    }
    s.insert("user_version", lignes("PRAGMA user_version").value(0).value(0));
    sqlite3_close(db);
    return s;
}

// Each earlier form of the file, upgraded, has the blank database's
// structure.
TEST_F(Schema, EveryEarlierFormUpgradedHasTheBlankDatabasesStructure) {
    const QMap<QString, QString> vierge =
        Structure(DossierProgrammeTest::livre("base vierge.kadro"));
    ASSERT_GT(vierge.size(), 200);
    const struct {
        const char* forme;
        const char* sql;
    } formes[] = {
        {"the previous release (no name keys)", ""},
        {"the first one (no box set, no sort key)",
         "ALTER TABLE Album DROP COLUMN Coffret;"
         "ALTER TABLE SerieAlbums DROP COLUMN NumeroAlbum2;"},
    };
    for (const auto& f : formes) {
        SCOPED_TRACE(f.forme);
        EcrireBaseSansCles(programme.chemin("kadro.mdb"), QString::fromUtf8(f.sql));
        EXPECT_FALSE(MettreAJourStructureBase().has_value());
        const QMap<QString, QString> miseAJour = Structure(programme.chemin("kadro.mdb"));
        for (auto it = vierge.begin(); it != vierge.end(); ++it)
            EXPECT_EQ(miseAJour.value(it.key(), "<absent>"), it.value()) << it.key().toStdString();
        for (auto it = miseAJour.begin(); it != miseAJour.end(); ++it)
            EXPECT_TRUE(vierge.contains(it.key())) << "more: " << it.key().toStdString();
    }
}

// A start-up upgrade that cannot write the file leaves it as it was, says
// so once, and the program does not go on with a collection it cannot show;
// a later start upgrades it.
class MiseAJourImpossible : public Schema {
  protected:
    void ancienneCollection(const QString& dossier) {
        Etat().DossierDonnees = dossier;
        EcrireBaseSansCles(CheminBase(),
                           "INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Zèbre');"
                           "INSERT INTO Album (Num, NAlbum, NumSerie) VALUES (1, '2', 1);"
                           "INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'Été');");
        avant = LireFichier(CheminBase());
    }
    // The start fails with one message naming the file, the cause in plain
    // words, then the technical reason; the file is untouched.
    void echoue(const QString& cause, const QString& suite = "prochain démarrage") {
        ui::Scenario s;
        EXPECT_FALSE(MettreAJourAuDemarrage());
        ASSERT_EQ(s.messages().size(), 1);
        const QStringList lignes = s.messages()[0].split('\n');
        ASSERT_EQ(lignes.size(), 4);
        EXPECT_EQ(lignes[0], Texte(0));
        EXPECT_EQ(lignes[1], QDir::toNativeSeparators(CheminBase()));
        EXPECT_TRUE(lignes[2].contains(cause)) << lignes[2].toStdString();
        EXPECT_TRUE(lignes[2].contains(suite)) << lignes[2].toStdString();
        EXPECT_FALSE(lignes[3].isEmpty());
        EXPECT_EQ(LireFichier(CheminBase()), avant);
    }
    // The next start, once the cause is gone, upgrades it with every row.
    void reussitEnsuite() {
        ui::Scenario s;
        EXPECT_TRUE(MettreAJourAuDemarrage());
        EXPECT_TRUE(s.messages().isEmpty());
        EXPECT_FALSE(MettreAJourStructureBase().has_value());
        EXPECT_EQ(valeur("SELECT TAlbum || ' ' || TAlbumTri FROM LAlbums"),
                  "Été " + dao::CleNom("Été"));
    }
    QByteArray avant;
};

TEST_F(MiseAJourImpossible, SousLeVerrouDUnAutreProgramme) {
    ancienneCollection(programme.chemin());
    sqlite3* autre = nullptr;
    sqlite3_open(QFile::encodeName(CheminBase()).constData(), &autre);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE; UPDATE Serie SET Nom = 'Zèbre'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    echoue("Un autre programme utilise la collection");
    sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(autre);
    reussitEnsuite();
}

TEST_F(MiseAJourImpossible, SurUnDisquePlein) {
    PetitDisque disque;
    EXIGER_PETIT_DISQUE(disque);
    ancienneCollection(disque.chemin());
    disque.remplir();
    echoue("Le disque est plein");
    disque.vider();
    reussitEnsuite();
}

TEST_F(MiseAJourImpossible, DansUnDossierEnLectureSeule) {
    DossierEnLectureSeule dossier;
    EXIGER_LECTURE_SEULE(dossier);
    ancienneCollection(dossier.chemin());
    ASSERT_TRUE(dossier.lectureSeule(true));
    echoue("lecture seule");
    ASSERT_TRUE(dossier.lectureSeule(false));
    reussitEnsuite();
}

// What the file holds can stop the upgrade too, whatever its form (here a
// column another program added, computed by a function Bullaro does not
// have, in a table the upgrade writes; the triggers another program adds to
// the program's tables are taken away when the file is opened): said once,
// the file left exactly as it was, columns the upgrade would append
// included.
TEST_F(MiseAJourImpossible, SurCeQueContientLeFichier) {
    const struct {
        const char* forme;
        const char* sql;  // run on the previous release's form
    } cas[] = {
        {"the current form",
         "INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (1, 1);"
         "ALTER TABLE SerieAlbums ADD COLUMN ailleurs AS (fonction_absente(NAlbum))"},
        {"the previous release",
         "ALTER TABLE Serie ADD COLUMN ailleurs AS (fonction_absente(NSerie))"},
        {"the first form",
         "DROP INDEX IF EXISTS idx_SerieAlbums_NumeroAlbum2;"
         "ALTER TABLE Album DROP COLUMN Coffret; ALTER TABLE SerieAlbums DROP COLUMN "
         "NumeroAlbum2; INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (1, 1);"
         "ALTER TABLE SerieAlbums ADD COLUMN ailleurs AS (fonction_absente(NAlbum))"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.forme);
        ancienneCollection(programme.chemin());
        if (k.forme == std::string("the current form")) {
            QFile::remove(CheminBase());
            ASSERT_TRUE(
                QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), CheminBase()));
            QFile::setPermissions(CheminBase(), QFile::ReadOwner | QFile::WriteOwner);
            sql("INSERT INTO Album (Num, NAlbum) VALUES (1, '2')");
            sql("INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'Été')");
        }
        ASSERT_EQ(ExecuterCommeSqlite(CheminBase(), QString::fromUtf8(k.sql)), "");
        dao::OublierConnexions();
        avant = LireFichier(CheminBase());
        echoue("ne sait pas lire ou exécuter", "Bullaro fermé, remplacez-le par une sauvegarde");
    }
}

// A file of the current form whose upkeep cannot be written (here a
// read-only folder) is shown as it is: nothing to say.
TEST_F(MiseAJourImpossible, UnFichierAJourEnLectureSeuleSAfficheSansMessage) {
    DossierEnLectureSeule dossier;
    EXIGER_LECTURE_SEULE(dossier);
    Etat().DossierDonnees = dossier.chemin();
    ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre("base vierge.kadro"), CheminBase()));
    ASSERT_TRUE(dossier.lectureSeule(true));
    ui::Scenario s;
    EXPECT_TRUE(MettreAJourAuDemarrage());
    EXPECT_TRUE(s.messages().isEmpty());
}

}  // namespace
