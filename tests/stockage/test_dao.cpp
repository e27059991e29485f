// The database layer behaves as the program expects of its engine.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "stockage/dao.h"
#include "stockage/format/forme.h"
#include "support/base_ancienne.h"
#include "support/dossier.h"

namespace {

class Dao : public TestStockage {};

TEST_F(Dao, YesNoColumnsStoreMinusOneAndZero) {
    dao::Database db = base();
    dao::Recordset rs = db.openRecordset("SELECT * From Auteurs");
    const QVariantList vrais = {true, 1, 5, -1, QString("Vrai"), QString("1")};
    int cle = 1;
    for (const QVariant& v : vrais) {
        rs.addNew();
        rs.setField("NAuteur", cle++);
        rs.setField("Nom", "x");
        rs.setField("Dessin", v);
        rs.setField("Scena", false);
        rs.update();
        rs.moveToLastModified();
        EXPECT_EQ(rs.entier("Dessin"), -1) << v.toString().toStdString();
        EXPECT_EQ(rs.entier("Scena"), 0);
    }
    // A column that nothing wrote reads false.
    EXPECT_EQ(rs.entier("Color"), 0);
    for (const char* condition : {"Dessin = true", "Dessin = -1", "Dessin <> 0", "dessin=TRUE"})
        EXPECT_EQ(
            db.openRecordset(QString("SELECT * From auteurs where ") + condition).recordCount(), 6)
            << condition;
    EXPECT_EQ(db.openRecordset("SELECT * From Auteurs where Scena = false").recordCount(), 6);
    // A quoted 'true' is a text, not the truth value.
    db.execute("UPDATE Auteurs SET Nom = 'true' WHERE NAuteur = 1");
    EXPECT_EQ(db.scalar("SELECT Nom FROM Auteurs WHERE NAuteur = 1").toString(), "true");
}

TEST_F(Dao, NumberColumnRefusesWhatItCannotHold) {
    sql("INSERT INTO Album (Num, QualKadro, NbPage) VALUES (1, 3, '48')");
    dao::Database db = base();
    dao::Recordset rs = db.openRecordset("SELECT * From Album where Num = ?", {1});
    rs.edit();
    for (const QVariant& v : {QVariant("abc"), QVariant(""), QVariant("12abc"),
                              QVariant(qint64(1) << 40), QVariant(" ")}) {
        EXPECT_THROW(rs.setField("QualKadro", v), dao::Erreur) << v.toString().toStdString();
    }
    rs.setField("NbPage", "beaucoup");  // a text column takes any text
    rs.update();
    EXPECT_EQ(valeur("SELECT QualKadro FROM Album").toInt(), 3);
    EXPECT_EQ(valeur("SELECT NbPage FROM Album").toString(), "beaucoup");
    // Numeric text goes in as a number, also with blanks around it.
    rs.edit();
    rs.setField("QualKadro", " 4 ");
    rs.update();
    EXPECT_EQ(valeur("SELECT QualKadro FROM Album").toInt(), 4);
    // SQL writes are refused as well.
    EXPECT_THROW(db.execute("UPDATE Album SET QualKadro = 'abc'"), dao::Erreur);
    EXPECT_THROW(db.execute("UPDATE Album SET Broche = 1"), dao::Erreur);
    EXPECT_EQ(valeur("SELECT QualKadro FROM Album").toInt(), 4);
}

// One rule of names: blanks at both ends, canonical composition and letter
// case do not count; accents, "œ" against "oe" and inner blanks do.
TEST_F(Dao, NamesAreEqualByOneRule) {
    const QString decompose = QString::fromUtf8("Aste\xCC\x81rix");  // e + combining acute
    const struct {
        QString a, b;
        bool meme;
    } cas[] = {{"ÉDITIONS", "éditions", true},
               {"CŒUR", "cœur", true},
               {"  Dupuis ", "DUPUIS", true},
               {decompose, "ASTÉRIX", true},
               {"ǕBER", "ǖber", true},
               {"NGUYỄN", "nguyễn", true},
               {"Asterix", "Astérix", false},
               {"cœur", "coeur", false},
               {"Dupuis  Marcinelle", "Dupuis Marcinelle", false},
               {"L’Aube", "L'Aube", false},
               {"Đặng", "Dang", false}};
    for (const auto& c : cas) {
        EXPECT_EQ(dao::MemeNom(c.a, c.b), c.meme)
            << c.a.toStdString() << " / " << c.b.toStdString();
        // Equal names fold alike, so they are found through one key range.
        if (c.meme) EXPECT_EQ(dao::PliNom(c.a), dao::PliNom(c.b)) << c.a.toStdString();
    }
}

// French order: at the first level, case, accents, ligatures, invisible
// characters and the kind of apostrophe, dash or quotation mark are set
// aside, over all of Unicode; a character unknown to the Unicode tables is
// kept.
TEST_F(Dao, NamesFoldForFrenchOrder) {
    const struct {
        QString a, b;
        bool meme;
    } cas[] = {{"Éditions Dupuis", "editions dupuis", true},
               {"  EDITIONS dupuis ", "editions dupuis", true},
               {"Œuvre", "oeuvre", true},
               {"Straße", "strasse", true},
               {"ǕBER", "uber", true},
               {"ﬁn", "fin", true},
               {"Nguyễn", "nguyen", true},
               {"Đặng", "dang", true},
               {QString::fromUtf8("a\xE2\x80\x8B"
                                  "b"),
                "ab", true},
               {QString::fromUtf8("ab\xE2\x80\x8B "), "ab", true},
               {"L’Aube", "l'aube", true},
               {"Tintin – Le Lotus", "tintin - le lotus", true},
               {"« Zorro »", "\" zorro \"", true},
               {"L·libre", "llibre", true},
               {"Ⅻ", "xii", true},
               {"", "  ", true},
               {QString::fromUtf8("Love \xF0\x9F\xA9\xB7"),  // unknown to Unicode 14
                "love", false},
               {"L'Aube", "l aube", false},
               {"cœur", "coeurs", false}};
    for (const auto& c : cas)
        EXPECT_EQ(dao::PliNom(c.a) == dao::PliNom(c.b), c.meme)
            << c.a.toStdString() << " / " << c.b.toStdString();
    QStringList noms = {"Zorro",  "Les Bidochon", "L’Aube", "Étoile", "Astérix",
                        "espace", "Asterix",      "Fable",  "Œil",    "Ofni"};
    std::sort(noms.begin(), noms.end(),
              [](const QString& a, const QString& b) { return dao::CleNom(a) < dao::CleNom(b); });
    EXPECT_EQ(noms, QStringList({"Asterix", "Astérix", "espace", "Étoile", "Fable", "L’Aube",
                                 "Les Bidochon", "Œil", "Ofni", "Zorro"}));
}

// The keys of names of many scripts, as files hold them: a letter spelled
// otherwise and its capital, a capital that folds into the table's letters,
// a modifier letter that is an apostrophe, a script whose small letters fold
// to its capitals, a final sigma, Hangul letters that compose, a spacing
// vowel sign, characters beyond 16 bits, a code point of no use yet and one
// for private use, accents outside Latin. A change would leave every file's
// keys stale.
TEST_F(Dao, KeysOfNamesOfEveryScriptAreTheStoredOnes) {
    const struct {
        const char16_t *nom, *p, *s, *t;  // the name and its three levels
    } cas[] = {
        {u"\u0197\u0268 \u0244\u0289", u"ii uu", u"\x2FF!\x2FF!!\x2FF!\x2FF", u"2002"},
        {u"\u1E9E", u"ss", u"\x2FF", u"22"},
        {u"L\u02BCaube",
         u"l!\x115"
         u"aube",
         u"", u"211"},
        {u"\u13A0\uAB70", u"\u13A0\u13A0", u"", u"2"},
        {u"\u03A3\u0391\u03A3 \u03C3\u03B1\u03C2", u"\u03C3\u03B1\u03C3 \u03C3\u03B1\u03C3", u"",
         u"222"},
        {u"\u1100\u1161", u"\u1100\u1161", u"", u""},
        {u"\u0915\u093F", u"\u0915\u093F", u"", u""},
        {u"\U00020000\U00020001", u"\U00020000\U00020001", u"", u""},
        {u"\u0378\uE000", u"\u0378\uE000", u"", u""},
        {u"\u03A9\u03BC\u03AD\u03B3\u03B1", u"\u03C9\u03BC\u03B5\u03B3\u03B1", u"!!\x105", u"2"},
    };
    for (const auto& c : cas) {
        const QString nom = QString::fromUtf16(c.nom);
        const QString cle = QString::fromUtf16(c.p) + QChar(dao::SeparateurNiveaux) +
                            QString::fromUtf16(c.s) + QChar(dao::SeparateurNiveaux) +
                            QString::fromUtf16(c.t) + QChar(dao::SeparateurCle) + nom;
        EXPECT_EQ(dao::CleNom(nom), cle) << nom.toStdString();
        EXPECT_EQ(dao::PliNom(nom), QString::fromUtf16(c.p)) << nom.toStdString();
    }
}

TEST_F(Dao, NamesAreFoundAndOrderedThroughTheirKey) {
    dao::Database db = base();
    const QStringList noms = {"Zorro",           "Étoile",          "Fable", "espace",
                              "Éditions Dupuis", "Editions Dupuis", "abc",   "éditions dupuis"};
    for (int i = 0; i < noms.size(); ++i)
        db.execute("INSERT INTO Editeur (NEdit, Nom) VALUES (?, ?)", {i + 1, noms[i]});
    const auto trouves = [&](const QString& nom) {
        QList<int> r;
        for (const QVariantList& l : db.lignesDuNom("Editeur", "Nom", nom, {"NEdit"}, "NEdit"))
            r << l[0].toInt();
        return r;
    };
    EXPECT_EQ(trouves("ÉDITIONS DUPUIS"), QList<int>({5, 8}));
    EXPECT_EQ(trouves(" editions dupuis "), QList<int>({6}));
    EXPECT_EQ(trouves("Editions"), QList<int>());
    dao::Recordset rs = db.openRecordset("SELECT * From Editeur order by NomTri, Nom");
    QStringList ordre;
    for (; !rs.eof(); rs.moveNext()) ordre << rs.texte("Nom");
    EXPECT_EQ(ordre, QStringList({"abc", "Editions Dupuis", "éditions dupuis", "Éditions Dupuis",
                                  "espace", "Étoile", "Fable", "Zorro"}));
}

TEST_F(Dao, EveryWriteKeepsTheNameKey) {
    dao::Database db = base();
    auto cle = [&](int n) {
        return db.scalar("SELECT NomTri FROM Serie WHERE NSerie = ?", {n}).toString();
    };
    db.execute("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Zèbre')");
    EXPECT_EQ(cle(1), dao::CleNom("Zèbre"));
    dao::Recordset rs = db.openRecordset("SELECT * From Serie");
    rs.addNew();
    rs.setField("NSerie", 2);
    rs.setField("Nom", "Étoile");
    rs.update();
    EXPECT_EQ(cle(2), dao::CleNom("Étoile"));
    rs.moveFirst();
    rs.edit();
    rs.setField("Nom", "ÂNES");
    rs.update();
    EXPECT_EQ(cle(1), dao::CleNom("ÂNES"));
    // A key written by hand, empty or null is put right at once.
    for (const QVariant& faux : {QVariant("faux"), QVariant(""), QVariant()}) {
        db.execute("UPDATE Serie SET NomTri = ? WHERE NSerie = 1", {faux});
        EXPECT_EQ(cle(1), dao::CleNom("ÂNES"));
    }
    // Another program's row with a key of its own: put right at the next
    // opening.
    rs.close();
    db.close();
    ASSERT_EQ(
        ExecuterCommeSqlite(programme.chemin("kadro.mdb"),
                            "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (3, 'Lune', 'zzz')"),
        "");
    db = base();
    EXPECT_EQ(cle(3), dao::CleNom("Lune"));
    {
        // Work taken back does not take the key upkeep with it.
        dao::Transaction annulee(db);
        db.execute("UPDATE Serie SET Nom = 'X' WHERE NSerie = 2");
    }
    EXPECT_EQ(cle(2), dao::CleNom("Étoile"));
    db.execute("UPDATE Serie SET Nom = 'Œil' WHERE NSerie = 2");
    EXPECT_EQ(cle(2), dao::CleNom("Œil"));
}

// A statement that writes, read through scalar, parcourir or openRecordset
// (an INSERT ... RETURNING), leaves the key of each name it writes right at
// once, as the first statement of an operation or after another.
TEST_F(Dao, AStatementThatWritesThroughAReaderKeepsTheNameKey) {
    const struct {
        const char* lecteur;
        std::function<void(dao::Database&, const QString&, const QVariantList&)> lire;
    } lecteurs[] = {
        {"scalar",
         [](dao::Database& db, const QString& sql, const QVariantList& p) { db.scalar(sql, p); }},
        {"parcourir",
         [](dao::Database& db, const QString& sql, const QVariantList& p) {
             db.parcourir(sql, p, [](const dao::Ligne&) {});
         }},
        {"openRecordset", [](dao::Database& db, const QString& sql,
                             const QVariantList& p) { db.openRecordset(sql, p); }},
    };
    int n = 0;
    for (const auto& l : lecteurs)
        for (const bool premiere : {true, false}) {
            SCOPED_TRACE(std::string(l.lecteur) + (premiere ? ", first" : ", after another"));
            dao::OublierConnexions();
            dao::Database db = base();
            ++n;
            if (!premiere) db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (?, 'Un')", {n});
            const auto cle = [&] {
                return db.scalar("SELECT NomTri FROM Serie WHERE NSerie = ?", {n}).toString();
            };
            l.lire(db, "INSERT INTO Serie (NSerie, Nom) VALUES (?, 'Zèbre') RETURNING NSerie", {n});
            EXPECT_EQ(cle(), dao::CleNom("Zèbre"));
            l.lire(db, "UPDATE Serie SET Nom = 'Étoile' WHERE NSerie = ? RETURNING Nom", {n});
            EXPECT_EQ(cle(), dao::CleNom("Étoile"));
        }
}

// A table with names that an operation makes, or gives its key column, has
// its keys kept from the next statement on; also when a unit that changed
// the file's form was taken back just before (the file's count of form
// changes then goes back, and comes to the same number again).
TEST_F(Dao, ATableWithKeysMadeInsideAnOperationHasItsKeysAtOnce) {
    const QString genre = dao::Forme().table("Genre")->sql;
    const QStringList sansCle = {"DROP TABLE Genre",
                                 "CREATE TABLE Genre (NGenre INTEGER, Nom TEXT COLLATE NOCASE)"};
    int n = 0;
    // A write: the tables with keys are known.
    const auto ecrire = [&](dao::Database& db) {
        db.execute("INSERT INTO Pays (NPays, Nom) VALUES (?, 'France')", {++n});
    };
    const struct {
        const char* quoi;
        QStringList avant;  // an earlier operation
        bool annulee;       // first a unit that writes, makes another table and writes, taken back
        std::function<void(dao::Database&)> faire;
    } cas[] = {
        {"a table made",
         {"DROP TABLE Genre"},
         false,
         [&](dao::Database& db) {
             ecrire(db);
             db.execute(genre);
         }},
        {"a key column added", sansCle, false,
         [&](dao::Database& db) {
             ecrire(db);
             db.execute("ALTER TABLE Genre ADD COLUMN NomTri TEXT");
         }},
        {"a key column added after a unit taken back", sansCle, true,
         [](dao::Database& db) { db.addColumn("Genre", "NomTri", dao::TypeColonne::Code); }},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.quoi);
        {
            dao::Database db = base();
            for (const QString& s : k.avant) db.execute(s);
        }
        dao::Database db = base();
        if (k.annulee) {
            dao::Transaction autre(db);
            ecrire(db);
            db.execute("CREATE TABLE Notes (Texte TEXT)");
            ecrire(db);
        }
        dao::Transaction unite(db);
        k.faire(db);
        db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Épopée')");
        EXPECT_EQ(db.scalar("SELECT NomTri FROM Genre").toString(), dao::CleNom("Épopée"));
        unite.commit();
    }
}

// Between two operations the file is free: another program writes it, or
// puts another file in its place, and the next operation sees that file.
TEST_F(Dao, BetweenOperationsTheFileIsFreeAndReadAnew) {
    const QString fichier = programme.chemin("kadro.mdb");
    base().execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Un')");
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    ASSERT_EQ(ExecuterCommeSqlite(fichier,
                                  "BEGIN EXCLUSIVE; INSERT INTO Genre (NGenre, Nom) "
                                  "VALUES (2, 'Deux'); COMMIT;"),
              "");
    EXPECT_EQ(valeur("SELECT count(*) FROM Genre").toInt(), 2);
    // Another file put in place of the collection (a restore does so).
    const QString autre = programme.chemin("autre.mdb");
    ASSERT_TRUE(QFile::copy(DossierTest::livre("base vierge.kadro"), autre));
    QFile::setPermissions(autre, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(
        ::rename(QFile::encodeName(autre).constData(), QFile::encodeName(fichier).constData()), 0);
    EXPECT_EQ(valeur("SELECT count(*) FROM Genre").toInt(), 0);
    // Its form changed by the program itself: what is read follows it.
    base().execute("ALTER TABLE Genre ADD COLUMN Note INTEGER");
    base().execute("INSERT INTO Genre (NGenre, Nom, Note) VALUES (3, 'Trois', 5)");
    dao::Recordset rs = base().openRecordset("SELECT * From Genre");
    EXPECT_EQ(rs.entier("Note"), 5);
}

TEST_F(Dao, NewKeyIsLargestPlusOne) {
    dao::Database db = base();
    EXPECT_EQ(db.nouvelleCle("Genre", "NGenre"), 1);
    db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'a'), (7, 'b')");
    EXPECT_EQ(db.nouvelleCle("Genre", "NGenre"), 8);
    db.execute("DELETE FROM Genre WHERE NGenre = 7");
    EXPECT_EQ(db.nouvelleCle("Genre", "NGenre"), 2);
    EXPECT_THROW(db.nouvelleCle("Genre; DROP TABLE Album", "NGenre"), dao::Erreur);
    // A key stored as a real beyond any whole number (a file of another
    // program, without the key constraints) leaves none to give.
    db.execute("CREATE TABLE Ailleurs (NAilleurs, Nom)");
    db.execute("INSERT INTO Ailleurs VALUES (12.5, 'a'), (1e300, 'b')");
    EXPECT_THROW(db.nouvelleCle("Ailleurs", "NAilleurs"), dao::Erreur);
    db.execute("DELETE FROM Ailleurs WHERE Nom = 'b'");
    EXPECT_EQ(db.nouvelleCle("Ailleurs", "NAilleurs"), 13);
}

TEST_F(Dao, RowsOfKeylessLinkTableAreEditedAndDeletedOneByOne) {
    sql("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (3, 'mai', '10'), (3, 'mai', '10'), "
        "(4, 'juin', '12')");
    dao::Database db = base();
    dao::Recordset rs = db.openRecordset("SELECT * From CotesAlbum where NAlbum = 3");
    ASSERT_EQ(rs.recordCount(), 2);
    rs.edit();
    rs.setField(2, "15");  // by position: Cotes
    rs.update();
    rs.moveNext();
    rs.remove();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    dao::Recordset tout = db.openRecordset("SELECT * From CotesAlbum order by NAlbum");
    ASSERT_EQ(tout.recordCount(), 2);
    EXPECT_EQ(tout.texte("Cotes"), "15");
    tout.moveNext();
    EXPECT_EQ(tout.texte("Mois"), "juin");
}

TEST_F(Dao, QuotesAndSqlInNamesAreStoredIntact) {
    dao::Database db = base();
    const QStringList noms = {"L'Étoile mystérieuse", "x'; DROP TABLE Album; --",
                              "Robert \"Bob\" de Moor", "  blancs  "};
    dao::Recordset rs = db.openRecordset("SELECT * From Serie");
    for (int i = 0; i < noms.size(); ++i) {
        rs.addNew();
        rs.setField("NSerie", i + 1);
        rs.setField("Nom", noms[i]);
        rs.update();
    }
    for (const QString& n : noms)
        EXPECT_EQ(db.openRecordset("SELECT * From Serie where Nom = ?", {n}).recordCount(), 1)
            << n.toStdString();
    EXPECT_TRUE(db.tableExists("Album"));
}

TEST_F(Dao, KeyWithLeadingBlankFindsTheSameRow) {
    sql("INSERT INTO Album (Num, NAlbum) VALUES (12, '3')");
    dao::Database db = base();
    EXPECT_EQ(db.openRecordset("SELECT * From Album where Num = ?", {" 12"}).recordCount(), 1);
    EXPECT_EQ(db.openRecordset("SELECT * From Album where Num =  12").recordCount(), 1);
}

TEST_F(Dao, RecordsetIsReadInFullAndNavigates) {
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    dao::Database db = base();
    dao::Recordset rs = db.openRecordset("SELECT * From Genre order by NGenre");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.fieldName(1), "Nom");
    EXPECT_EQ(rs.entier(0), 1);
    rs.moveLast();
    EXPECT_EQ(rs.texte("nom"), "c");
    rs.moveFirst();
    EXPECT_EQ(rs.texte("NOM"), "a");
    EXPECT_THROW(rs.field("Absent"), dao::Erreur);
    dao::Recordset vide = db.openRecordset("SELECT * From Genre where NGenre > 10");
    EXPECT_TRUE(vide.eof());
    EXPECT_TRUE(vide.bof());
    EXPECT_EQ(vide.recordCount(), 0);
    EXPECT_THROW(vide.field(0), dao::Erreur);
    // An aggregate cannot be edited.
    dao::Recordset compte = db.openRecordset("SELECT count(*) From Genre");
    EXPECT_EQ(compte.entier(0), 3);
    EXPECT_THROW(compte.edit(), dao::Erreur);
}

TEST_F(Dao, RowsReadOneByOneInOrderWithNullsAndNames) {
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (2, 'b'), (1, NULL), (3, 'c')");
    dao::Database db = base();
    QStringList lus;
    int nom = -2;
    db.parcourir("SELECT NGenre, Nom From Genre where NGenre <> ? order by NGenre", {3},
                 [&](const dao::Ligne& l) {
                     nom = l.position("nom");
                     EXPECT_EQ(l.fieldCount(), 2);
                     EXPECT_EQ(l.position("Absent"), -1);
                     EXPECT_THROW(l.field(2), dao::Erreur);
                     lus << QString::number(l.entier(0)) + ":" +
                                (l.field(1).isNull() ? "null" : l.texte(1));
                 });
    EXPECT_EQ(nom, 1);
    EXPECT_EQ(lus, QStringList({"1:null", "2:b"}));
    // A failure inside stops the reading and leaves the statement usable.
    EXPECT_THROW(db.parcourir("SELECT NGenre From Genre", {},
                              [](const dao::Ligne&) { throw dao::Erreur("arrêt"); }),
                 dao::Erreur);
    int n = 0;
    db.parcourir("SELECT NGenre From Genre", {}, [&](const dao::Ligne&) { ++n; });
    EXPECT_EQ(n, 3);
    EXPECT_THROW(db.parcourir("SELECT Absente From Genre", {}, [](const dao::Ligne&) {}),
                 dao::Erreur);
}

// A whole number read from a stored real or a text of any size: the nearest
// one, a half to even, and the ends of the 64-bit range beyond it.
TEST_F(Dao, WholeNumbersReadFromRealsAndTextsOfAnySize) {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const QString choix = "SELECT 12.7, 2.5, -3.5, 1e300, -1e300, '1e999', '-1e999', 9e18";
    const std::vector<qint64> attendus = {13, 2, -4, max, min, max, min, 9000000000000000000};
    dao::Database db = base();
    dao::Recordset rs = db.openRecordset(choix);
    std::vector<qint64> parLigne;
    db.parcourir(choix, {}, [&](const dao::Ligne& l) {
        for (int i = 0; i < l.fieldCount(); ++i) parLigne.push_back(l.entier(i));
    });
    EXPECT_EQ(parLigne, attendus);
    for (size_t i = 0; i < attendus.size(); ++i)
        EXPECT_EQ(rs.entier(static_cast<int>(i)), attendus[i]) << i;
}

// A list read in name order goes back and forth between the index and the
// table: the page cache holds the pages of a large collection.
TEST_F(Dao, EveryConnectionHasAPageCacheForLargeLists) {
    dao::Database db = base();
    EXPECT_LE(db.scalar("PRAGMA cache_size").toLongLong(), -64 * 1024);  // KiB
    dao::Database catalogue =
        dao::Database::open(DossierTest::livre("Kadrobase.kadro"), dao::Database::Mode::Lecture);
    EXPECT_LE(catalogue.scalar("PRAGMA cache_size").toLongLong(), -64 * 1024);
}

TEST_F(Dao, NestedOpensShareOneConnectionThatClosesAtTheEnd) {
    {
        dao::Database a = base();
        dao::Database b = base();
        EXPECT_EQ(dao::connexionsOuvertes(), 1);
        dao::Transaction t(a);
        b.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'a')");
        EXPECT_EQ(a.scalar("SELECT count(*) FROM Genre").toInt(), 1);
        t.commit();
    }
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    EXPECT_EQ(valeur("SELECT count(*) FROM Genre").toInt(), 1);
}

TEST_F(Dao, TransactionUndoesItsOwnWorkOnly) {
    dao::Database db = base();
    {
        dao::Transaction dehors(db);
        db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'gardé')");
        {
            dao::Transaction dedans(db);
            db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (2, 'annulé')");
        }  // no commit: undone
        dehors.commit();
    }
    db.close();
    EXPECT_EQ(valeur("SELECT count(*) FROM Genre").toInt(), 1);
    EXPECT_EQ(valeur("SELECT Nom FROM Genre").toString(), "gardé");
}

// The lock waits of this process, seen as they happen: SQLite waits for
// another program's lock by sleeping through its file system layer, here
// the default one wrapped to count the sleeps.
std::atomic<int>& sommeils() {
    static std::atomic<int> n{0};
    return n;
}
// How long those sleeps were, in microseconds, as asked of the system.
std::atomic<qint64>& dureeSommeils() {
    static std::atomic<qint64> n{0};
    return n;
}
void compterLesAttentes() {
    static sqlite3_vfs* systeme = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs compteur = [] {
        sqlite3_vfs v = *systeme;
        v.pNext = nullptr;
        v.zName = "bullaro-attentes";
        v.xSleep = [](sqlite3_vfs*, int microsecondes) {
            ++sommeils();
            dureeSommeils() += microsecondes;
            return systeme->xSleep(systeme, microsecondes);
        };
        return v;
    }();
    if (sqlite3_vfs_find(nullptr) != &compteur) sqlite3_vfs_register(&compteur, 1);
    dao::OublierConnexions();  // the next connections wait through it
}

// Another program that takes the file's write lock, writes a genre and
// keeps the lock until `liberer` holds (or the test is over): a connection
// of its own in a thread of its own, as another process would hold it.
class AutreProgramme {
  public:
    AutreProgramme(const QString& chemin, std::function<bool()> liberer) {
        std::promise<void> pret;
        auto enPlace = pret.get_future();
        fil_ = std::thread([this, chemin, liberer, &pret] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(chemin).constData(), &db, SQLITE_OPEN_READWRITE,
                            "unix");
            // Like any program, it waits for a read of this process to end
            // before its commit.
            sqlite3_busy_timeout(db, 10000);
            sqlite3_exec(db,
                         "BEGIN IMMEDIATE; INSERT INTO Genre (NGenre, Nom) VALUES (100, 'autre')",
                         nullptr, nullptr, nullptr);
            pret.set_value();
            while (!fini_ && !liberer()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                ADD_FAILURE() << "the other program's commit: " << sqlite3_errmsg(db);
            sqlite3_close(db);
        });
        enPlace.wait();
    }
    ~AutreProgramme() {
        fini_ = true;
        fil_.join();
    }

  private:
    std::atomic<bool> fini_{false};
    std::thread fil_;
};

// The other program lets its lock go once this process waits for it.
TEST_F(Dao, WritesWaitForAnotherProgramsShortLock) {
    compterLesAttentes();
    const int avant = sommeils();
    {
        AutreProgramme autre(programme.chemin("kadro.mdb"), [avant] { return sommeils() > avant; });
        dao::Database db = base();
        // A unit that reads before it writes, then a lone write.
        dao::Transaction unite(db);
        const qint32 cle = db.nouvelleCle("Genre", "NGenre");
        db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (?, 'nôtre')", {cle});
        unite.commit();
        db.execute("UPDATE Genre SET Nom = 'autre programme' WHERE NGenre = 100");
    }
    EXPECT_GT(sommeils(), avant);
    EXPECT_EQ(valeur("SELECT group_concat(NGenre || ':' || Nom, ',') FROM Genre ORDER BY NGenre"),
              "100:autre programme,101:nôtre");
}

// The other program keeps its lock until this process has given up.
TEST_F(Dao, ALockHeldLongerFailsClearlyAndLosesNothing) {
    compterLesAttentes();
    const int avant = sommeils();
    {
        std::atomic<bool> abandon{false};
        AutreProgramme autre(programme.chemin("kadro.mdb"), [&abandon] { return abandon.load(); });
        try {
            dao::Database db = base();
            dao::Transaction unite(db);
            db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'nôtre')");
            unite.commit();
            ADD_FAILURE() << "written under another program's lock";
        } catch (const dao::Erreur& e) {
            EXPECT_TRUE(EstDefautBase(e)) << e.message().toStdString();
            EXPECT_EQ(e.code() & 0xFF, SQLITE_BUSY);
        }
        abandon = true;
        // It gave up only after waiting.
        EXPECT_GT(sommeils(), avant);
    }
    EXPECT_EQ(valeur("SELECT group_concat(NGenre || ':' || Nom, ',') FROM Genre"), "100:autre");
}

// One user action waits once for another program's lock, however many
// steps meet it (reopening the idle connection, opening anew, reading,
// writing, a second operation): about 3 s in all, as the sleeps asked of
// the system add up; then every step fails at once. The next action waits
// again.
TEST_F(Dao, UneActionAttendUneFoisLeVerrouDUnAutreProgramme) {
    compterLesAttentes();
    const QString chemin = programme.chemin("kadro.mdb");
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'avant')");  // the idle connection is kept
    const struct {
        const char* verrou;
        const char* sql;
        bool lit;  // reads still go through
    } cas[] = {
        {"exclusive", "BEGIN EXCLUSIVE", false},
        {"reserved", "BEGIN IMMEDIATE; UPDATE Genre SET Nom = 'autre'", true},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.verrou);
        sqlite3* autre = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(chemin).constData(), &autre,
                                  SQLITE_OPEN_READWRITE, "unix"),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(autre, k.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        auto action = [&] {
            int bloquees = 0;
            auto etape = [&](const std::function<void()>& f) {
                try {
                    f();
                } catch (const dao::Erreur& e) {
                    EXPECT_EQ(e.code() & 0xFF, SQLITE_BUSY) << e.message().toStdString();
                    ++bloquees;
                }
            };
            for (int operation = 0; operation < 2; ++operation) {
                etape(
                    [&] { EXPECT_EQ(base().scalar("SELECT Nom FROM Genre").toString(), "avant"); });
                etape([&] {
                    dao::Database db = base();
                    dao::Transaction unite(db);
                    db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (2, 'nôtre')");
                    unite.commit();
                });
            }
            return bloquees;
        };
        dao::NouvelleAction();
        const qint64 avant = dureeSommeils();
        EXPECT_EQ(action(), k.lit ? 2 : 4);
        const qint64 attendu = dureeSommeils() - avant;
        EXPECT_GT(attendu, 0);
        EXPECT_LE(attendu, 3100000);
        if (!k.lit) {
            // The next action has its own wait.
            dao::NouvelleAction();
            const qint64 ensuite = dureeSommeils();
            EXPECT_EQ(action(), 4);
            EXPECT_GT(dureeSommeils() - ensuite, 0);
        }
        sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(autre);
    }
    EXPECT_EQ(valeur("SELECT group_concat(Nom, ',') FROM Genre"), "avant");
}

// SQLite takes a whole unit back on some failures (here the file may not
// grow, as on a full disk): nothing of the unit runs on outside it, and its
// commit gives that cause.
TEST_F(Dao, AUnitTakenBackWholeGivesItsCauseToEveryLaterStep) {
    dao::Database db = base();
    db.execute("CREATE TABLE Essai (t TEXT)");
    db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'avant')");
    db.scalar("PRAGMA max_page_count = " + db.scalar("PRAGMA page_count").toString());
    {
        dao::Transaction unite(db);
        db.execute("INSERT INTO Essai (t) VALUES ('petit')");
        auto plein = [](const dao::Erreur& e) { return (e.code() & 0xFF) == SQLITE_FULL; };
        try {
            db.execute("INSERT INTO Essai (t) VALUES (?)", {QString(200000, 'x')});
            ADD_FAILURE() << "the file grew";
        } catch (const dao::Erreur& e) {
            EXPECT_TRUE(plein(e)) << e.message().toStdString();
        }
        try {
            db.execute("DELETE FROM Genre");
            ADD_FAILURE() << "a step ran outside its unit";
        } catch (const dao::Erreur& e) {
            EXPECT_TRUE(plein(e)) << e.message().toStdString();
        }
        try {
            dao::Transaction dedans(db);
            ADD_FAILURE() << "a unit began inside one taken back";
        } catch (const dao::Erreur& e) {
            EXPECT_TRUE(plein(e)) << e.message().toStdString();
        }
        try {
            unite.commit();
            ADD_FAILURE() << "committed";
        } catch (const dao::Erreur& e) {
            EXPECT_TRUE(plein(e)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Essai").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT Nom FROM Genre").toString(), "avant");
    // The connection works on.
    db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (2, 'après')");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Genre").toInt(), 2);
}

TEST_F(Dao, MissingOrCorruptFileIsRefused) {
    EXPECT_THROW(dao::Database::open(programme.chemin("absent.mdb")), dao::Erreur);
    programme.ecrire("corrompu.mdb", QByteArray("ceci n'est pas une base de données", 34));
    EXPECT_THROW(dao::Database::open(programme.chemin("corrompu.mdb")), dao::Erreur);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

TEST_F(Dao, FileStaysOneFileWithRollbackJournal) {
    dao::Database db = base();
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString().toLower(), "delete");
    db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'a')");
    db.close();
    EXPECT_FALSE(QFile::exists(programme.chemin("kadro.mdb-wal")));
    EXPECT_FALSE(QFile::exists(programme.chemin("kadro.mdb-journal")));
}

TEST_F(Dao, AddColumnAppendsOnceWithItsKind) {
    dao::Database db = base();
    db.addColumn("Genre", "Extra", dao::TypeColonne::OuiNon);
    EXPECT_THROW(db.addColumn("Genre", "extra", dao::TypeColonne::Texte), dao::Erreur);
    EXPECT_THROW(db.addColumn("Absente", "x", dao::TypeColonne::Texte), dao::Erreur);
    db.execute("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'a')");
    dao::Recordset rs = db.openRecordset("SELECT * From Genre");
    EXPECT_EQ(rs.fieldCount(), 4);  // NGenre, Nom, NomTri, Extra
    EXPECT_EQ(rs.entier("Extra"), 0);
    rs.edit();
    rs.setField("Extra", 3);
    rs.update();
    EXPECT_EQ(db.scalar("SELECT Extra FROM Genre").toInt(), -1);
}

TEST_F(Dao, ParameterCountMustMatch) {
    dao::Database db = base();
    EXPECT_THROW(db.openRecordset("SELECT * From Genre where Nom = ?"), dao::Erreur);
    EXPECT_THROW(db.execute("DELETE FROM Genre", {1}), dao::Erreur);
}

}  // namespace
