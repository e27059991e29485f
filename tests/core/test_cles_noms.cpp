// Name keys: the file stays one that the sqlite3 tool checks as sound, names
// are found ignoring case and accents whoever wrote them, lists come in
// French order, files of the former release are brought to the new form, and
// keys never wrap.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "core/base.h"
#include "core/creationalbum.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "core/tables.h"
#include "platform/essais.h"
#include "stockage/dao.h"
#include "stockage/format/forme.h"
#include "support/base_ancienne.h"
#include "support/programme.h"

namespace {

const QStringList kOk = {"ok"};

class ClesNoms : public TestProgramme {
  protected:
    QString fichier() const { return programme.chemin("kadro.mdb"); }
    int compte(const QString& table) { return valeur("SELECT count(*) FROM " + table).toInt(); }
    QStringList vue(int n) {
        const VueListe* v = DefinitionVue(n);
        QStringList r;
        for (const EntreeListe& e : LireEntreesVue(v->table, v->ordre, n)) r << e.texte;
        return r;
    }
    void creer(const QString& titre, const QString& serie, const QString& genre,
               const QString& editeur, const QString& dessin) {
        CreerAlbum(titre, "1", serie, "", editeur, 0, 0, 0, genre, dessin, "", "", " ", " ", " ",
                   " ");
    }
    // Every key of the file is the key of its name.
    void verifierCles() {
        const char* const paires[][2] = {
            {"Serie", "Nom"}, {"Auteurs", "Nom"},  {"Auteurs", "Prenom"}, {"Editeur", "Nom"},
            {"Genre", "Nom"}, {"Inter", "Prenom"}, {"LAlbums", "TAlbum"}};
        dao::Database db = base();
        for (const auto& p : paires) {
            dao::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT %1, %1Tri FROM %2").arg(p[1], QString::fromLatin1(p[0])));
            for (; !rs.eof(); rs.moveNext())
                EXPECT_EQ(rs.texte(1), dao::CleNom(rs.texte(0))) << p[0] << "." << p[1];
        }
    }
};

TEST_F(ClesNoms, AFileOfTheFormerReleaseIsBroughtToTheNewFormWithEveryRowKept) {
    EcrireBaseSansCles(fichier(),
                       "INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Zèbre'), (2, 'Étoile'), "
                       "(3, 'abc');"
                       "INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Épopée');"
                       "INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Éditions Ébène');"
                       "INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin) VALUES "
                       "(1, 'Ézéchiel', ' ', -1);"
                       "INSERT INTO Album (Num, NAlbum, NumSerie) VALUES (1, '2', 1), (2, '1', 1), "
                       "(3, 'HS', 2);"
                       "INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (1, 'zoo'), (2, 'Été'), "
                       "(3, 'Arbre');"
                       "INSERT INTO SerieAlbums (NSerie, NAlbum, NumeroAlbum2) VALUES (1, 1, 'C'), "
                       "(1, 2, 'B'), (2, 3, 'Q');");
    // The fault being mended: the tool finds that release's name indexes wrong.
    ASSERT_NE(ControleIntegrite(fichier()), kOk);

    MettreAJourStructureBase();
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
    for (const auto& [table, n] : {std::pair{"Serie", 3},
                                   {"Genre", 1},
                                   {"Editeur", 1},
                                   {"Auteurs", 1},
                                   {"Album", 3},
                                   {"LAlbums", 3},
                                   {"SerieAlbums", 3}})
        EXPECT_EQ(compte(table), n) << table;
    EXPECT_EQ(valeur("PRAGMA user_version").toInt(), 2);
    EXPECT_EQ(valeur("SELECT NumeroAlbum2 FROM SerieAlbums WHERE NAlbum = 3").toString(), "Q");
    verifierCles();
    EXPECT_EQ(vue(1), QStringList({"abc", "Étoile", "Zèbre"}));
    EXPECT_EQ(vue(0), QStringList({"Arbre", "Été", "zoo"}));

    // Known names in other letter case create nothing new.
    creer("Nouveau", "ZÈBRE", "ÉPOPÉE", " éditions ébène", "ÉZÉCHIEL");
    EXPECT_EQ(compte("Serie"), 3);
    EXPECT_EQ(compte("Genre"), 1);
    EXPECT_EQ(compte("Editeur"), 1);
    EXPECT_EQ(compte("Auteurs"), 1);
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
    // A second start changes nothing more.
    MettreAJourStructureBase();
    EXPECT_EQ(vue(1), QStringList({"abc", "Étoile", "Zèbre"}));
}

TEST_F(ClesNoms, NamesTheSqliteToolWritesAreFoundAfterTheNextStart) {
    creer("Album", "Zèbre", "Épopée", "Glénat", "Hergé");
    ASSERT_EQ(ControleIntegrite(fichier()), kOk);
    const QString outil =
        ExecuterCommeSqlite(fichier(),
                            "VACUUM; REINDEX;"
                            "INSERT INTO Serie (NSerie, Nom) VALUES (50, 'Écume');"
                            "UPDATE Serie SET Nom = 'Ânes' WHERE Nom = 'Zèbre';"
                            "UPDATE Genre SET Nom = 'ÉPOPÉE HÉROÏQUE';"
                            "INSERT INTO Auteurs (NAuteur, Nom, Dessin) VALUES (60, 'Moebius', -1);"
                            "INSERT INTO Album (Num, NAlbum) VALUES (70, '3');"
                            "INSERT INTO LAlbums (NAlbum, TAlbum) VALUES (70, 'Éclair');");
    ASSERT_EQ(outil, "");
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);

    MettreAJourStructureBase();
    verifierCles();
    creer("Deux", "ÉCUME", "épopée héroïque", "GLÉNAT", "MOEBIUS");
    creer("Trois", "ânes", "", "", "");
    EXPECT_EQ(compte("Serie"), 2);
    EXPECT_EQ(compte("Genre"), 1);
    EXPECT_EQ(compte("Editeur"), 1);
    EXPECT_EQ(compte("Auteurs"), 2);
    EXPECT_EQ(vue(1), QStringList({"Ânes", "Écume"}));
    EXPECT_EQ(vue(0), QStringList({"Album", "Deux", "Éclair", "Trois"}));
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
}

// Rows another program writes with a missing, empty or wrong key, while the
// program runs (no new start between): the next action finds them by name,
// lists them in order and creates no duplicate.
TEST_F(ClesNoms, NamesAnotherProgramWritesAreFoundAtTheNextAction) {
    creer("Album", "Zèbre", "Épopée", "Glénat", "Hergé");
    ASSERT_EQ(vue(1), QStringList({"Zèbre"}));
    const QString outil = ExecuterCommeSqlite(
        fichier(),
        "INSERT INTO Serie (NSerie, Nom) VALUES (50, 'Écume');"
        "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (51, 'Astérix', '');"
        "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (52, 'Lune', 'aaa');"
        "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (53, 'Brume', 'zebre' || char(9) || "
        "'Zèbre');"
        "UPDATE Serie SET NomTri = 'faux' WHERE NSerie = 1;"
        "INSERT INTO Auteurs (NAuteur, Nom, Prenom, PrenomTri, Dessin) VALUES (60, 'Moebius', "
        "'Jean', 'x', -1);"
        "UPDATE Genre SET Nom = 'Épopée héroïque';"
        "INSERT INTO Album (Num, NAlbum) VALUES (70, '3');"
        "INSERT INTO LAlbums (NAlbum, TAlbum, TAlbumTri) VALUES (70, 'Éclair', 'zz');");
    ASSERT_EQ(outil, "");
    EXPECT_EQ(vue(1), QStringList({"Astérix", "Brume", "Écume", "Lune", "Zèbre"}));
    EXPECT_EQ(vue(0), QStringList({"Album", "Éclair"}));
    creer("Deux", "ÉCUME", "ÉPOPÉE HÉROÏQUE", "glénat", "Jean, MOEBIUS");
    creer("Trois", "astérix", "", "", "");
    creer("Quatre", "LUNE", "", "", "");
    creer("Cinq", "zèbre", "", "", "");
    EXPECT_EQ(compte("Serie"), 5);
    EXPECT_EQ(compte("Genre"), 1);
    EXPECT_EQ(compte("Auteurs"), 2);
    verifierCles();
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
}

// The next run of the program finds the file as this one left it, or not:
// names another program wrote in between get their keys at the start.
TEST_F(ClesNoms, NamesWrittenBetweenTwoRunsAreFoundAtTheNextStart) {
    creer("Album", "Zèbre", "", "", "");
    ASSERT_TRUE(MettreAJourAuDemarrage());
    NoterEtatBase();
    ASSERT_FALSE(param::EtatBase().isEmpty());
    dao::OublierConnexions();  // the program ends
    ASSERT_EQ(ExecuterCommeSqlite(fichier(),
                                  "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (7, 'Écume', "
                                  "'x' || char(9) || 'Écume')"),
              "");
    ASSERT_TRUE(MettreAJourAuDemarrage());  // the next start
    verifierCles();
    creer("Deux", "ÉCUME", "", "", "");
    EXPECT_EQ(compte("Serie"), 2);
    EXPECT_EQ(vue(1), QStringList({"Écume", "Zèbre"}));
}

// A file of the form whose keys held the folded name alone is brought to the
// present form: every key recomputed, that form's triggers gone, nothing lost.
TEST_F(ClesNoms, AFileOfTheFirstKeyFormIsBroughtToThePresentForm) {
    EcrireBaseForme1(fichier(), programme.livre("base vierge.kadro"),
                     "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (1, 'Astérix', 'asterix'), "
                     "(2, 'Asterix', 'asterix'), (3, 'Lune', NULL);"
                     "INSERT INTO Auteurs (NAuteur, Nom, Prenom, NomTri, PrenomTri, Dessin) "
                     "VALUES (1, 'Hergé', ' ', 'herge', '', -1);");
    MettreAJourStructureBase();
    EXPECT_EQ(valeur("PRAGMA user_version").toInt(), 2);
    EXPECT_EQ(valeur("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                     "'%_modifie' AND name NOT LIKE '%NAlbum%'")
                  .toInt(),
              0);
    verifierCles();
    EXPECT_EQ(vue(1), QStringList({"Asterix", "Astérix", "Lune"}));
    creer("Un", "ASTÉRIX", "", "", "HERGÉ");
    creer("Deux", "asterix", "", "", "");
    EXPECT_EQ(compte("Serie"), 3);
    EXPECT_EQ(compte("Auteurs"), 1);
    EXPECT_EQ(valeur("SELECT NumSerie FROM Album WHERE Num = 1").toInt(), 1);
    EXPECT_EQ(valeur("SELECT NumSerie FROM Album WHERE Num = 2").toInt(), 2);
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
}

TEST_F(ClesNoms, EveryFileTheProgramWritesPassesTheSqliteCheck) {
    const QStringList series = {"Zèbre", "Étoile", "Œil", "straße", "abc", "L'Été"};
    {
        // A quick creation of 1,000 albums, in one unit of work.
        dao::Database db = base();
        dao::Transaction unite(db);
        for (int i = 0; i < 1000; ++i)
            CreerAlbum(QStringLiteral("Été %1").arg(i), QString::number(i % 40),
                       series[i % series.size()], "", i % 2 ? "Dupuis" : "Éditions Dupuis", 0, 0, 0,
                       i % 3 ? "Épopée" : "épopée", i % 5 ? "Émile" : "émile", "", "", " ", " ",
                       " ", " ");
        unite.commit();
    }
    EXPECT_EQ(compte("Serie"), series.size());
    EXPECT_EQ(compte("Auteurs"), 1);
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);

    // Renames and deletes through the lookup-list editor and the delete command.
    const qint32 zebre = valeur("SELECT NSerie FROM Serie WHERE Nom = 'Zèbre'").toInt();
    ModifierEntree("Serie", zebre, 1, "NSerie", "Ânes");
    ModifierEntree("Genre", 1, 1, "NGenre", "Éditorial");
    ModifierEntree("Serie", valeur("SELECT NSerie FROM Serie WHERE Nom = 'abc'").toInt(), 1,
                   "NSerie", "");
    for (int num = 1; num <= 50; ++num) SupprimerAlbum(num);
    EXPECT_EQ(compte("Album"), 950);
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
    verifierCles();
    // A renamed entry is found at once, before any new start.
    creer("Encore", "ÂNES", "ÉDITORIAL", "", "");
    EXPECT_EQ(compte("Serie"), series.size() - 1);
    EXPECT_EQ(compte("Genre"), 1);

    MettreAJourStructureBase();
    EXPECT_EQ(ControleIntegrite(fichier()), kOk);
}

TEST_F(ClesNoms, PersonsAreFoundByBothNames) {
    sql("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (1, 'Dupont', 'Jean'), (2, 'Dupont', "
        "'Marie'), (3, 'Durand', ' '), (4, 'Martin', 'Luc'), (5, 'Martin', NULL), "
        "(6, 'zoé, bob', ' '), (7, 'Bob', 'zoé')");
    dao::Database db = base();
    const struct {
        const char* nom;
        const char* prenom;
        std::optional<qint32> cle;
    } cas[] = {
        {"dupont", "MARIE", 2}, {" DUPONT ", "jean", 1},     {"Dupont", "Élise", std::nullopt},
        {"Durand", "", 3},      {"Dupont", " ", 1},          {"Martin", "", 5},
        {"MARTIN", "luc", 4},   {"Dupond", "", std::nullopt}};
    for (const auto& c : cas)
        EXPECT_EQ(TrouverPersonne(db, "Inter", "NInter", c.nom, c.prenom), c.cle)
            << c.nom << " / " << c.prenom;
    // A typed text reads as lists show persons.
    const struct {
        const char* texte;
        std::optional<qint32> cle;
    } textes[] = {{"Jean, Dupont", 1}, {"martin", 5},   {"Luc , Martin", 4},
                  {"zoé, bob", 6},     {"ZOÉ, BOB", 6}, {"Paul, Dupont", std::nullopt}};
    for (const auto& t : textes)
        EXPECT_EQ(TrouverPersonneTexte(db, "Inter", "NInter", t.texte), t.cle) << t.texte;
}

TEST_F(ClesNoms, KeysNeverWrap) {
    sql("INSERT INTO Genre (NGenre, Nom) VALUES (2147483647, 'Dernier')");
    try {
        base().nouvelleCle("Genre", "NGenre");
        ADD_FAILURE() << "a key past the largest one";
    } catch (const dao::Erreur& e) {
        EXPECT_TRUE(e.message().contains("Genre")) << e.message().toStdString();
        EXPECT_TRUE(EstDefautBase(e));
    }
    // Nothing of the album is added.
    EXPECT_THROW(creer("Un", "Série", "Nouveau genre", "", ""), dao::Erreur);
    EXPECT_EQ(compte("Album"), 0);
    EXPECT_EQ(compte("Serie"), 0);
    EXPECT_EQ(compte("Genre"), 1);
    EXPECT_THROW(ModifierEntree("Genre", 0, 1, "NGenre", "Autre"), dao::Erreur);
    EXPECT_EQ(compte("Genre"), 1);

    sql("INSERT INTO Album (Num) VALUES (2147483647)");
    EXPECT_THROW(creer("Deux", "", "", "", ""), dao::Erreur);
    EXPECT_EQ(compte("Album"), 1);
    EXPECT_EQ(compte("LAlbums"), 0);
}

// Texts come back from the file exactly as they were written, also those
// that begin with U+FEFF (an invisible mark that text pasted from some files
// carries): a name written so by another program is found again by the same
// name, which creates it once.
TEST_F(ClesNoms, TextsComeBackAsWrittenAndNamesWithAnInvisibleStartAreFoundAgain) {
    const QString bom(QChar(0xFEFF)), zwsp(QChar(0x200B));
    ASSERT_EQ(ExecuterCommeSqlite(fichier(),
                                  "INSERT INTO Serie (NSerie, Nom) VALUES (1, char(65279) || "
                                  "'Tintin'), (2, char(8203) || 'Spirou');"
                                  "INSERT INTO Genre (NGenre, Nom) VALUES (1, char(65279, 65279) "
                                  "|| 'Aventure'), (2, 'Humour' || char(65279));"),
              "");
    const struct {
        const char* requete;
        QString texte;
    } lus[] = {{"SELECT Nom FROM Serie WHERE NSerie = 1", bom + "Tintin"},
               {"SELECT Nom FROM Serie WHERE NSerie = 2", zwsp + "Spirou"},
               {"SELECT Nom FROM Genre WHERE NGenre = 1", bom + bom + "Aventure"},
               {"SELECT Nom FROM Genre WHERE NGenre = 2", "Humour" + bom}};
    {
        dao::Database db = base();
        for (const auto& l : lus) {
            SCOPED_TRACE(l.requete);
            EXPECT_EQ(db.scalar(l.requete).toString(), l.texte);
            EXPECT_EQ(db.openRecordset(l.requete).texte(0), l.texte);
            db.parcourir(l.requete, {},
                         [&](const dao::Ligne& ligne) { EXPECT_EQ(ligne.texte(0), l.texte); });
        }
    }
    for (int i = 0; i < 3; ++i) {
        creer(QStringLiteral("Tintin %1").arg(i), bom + "Tintin", bom + bom + "Aventure", "", "");
        creer(QStringLiteral("Spirou %1").arg(i), zwsp + "Spirou", "Humour" + bom, "", "");
    }
    EXPECT_EQ(compte("Serie"), 2);
    EXPECT_EQ(compte("Genre"), 2);
    EXPECT_EQ(valeur("SELECT group_concat(NumSerie) FROM (SELECT NumSerie FROM Album ORDER BY "
                     "Num)"),
              "1,2,1,2,1,2");
    verifierCles();
    EXPECT_EQ(valeur("SELECT count(*) FROM Serie WHERE NomTri = cle_nom(Nom)").toInt(), 2);
}

// How a run of another build would have noted the file as it left it: its
// line of the settings, with the folding of that build ("" for a build that
// did not say).
QString EtatNoteParUneAutreVersion(const QString& chemin, const QString& pli) {
    struct stat e {};
    if (::stat(QFile::encodeName(chemin).constData(), &e) != 0) return QString();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray tete = f.read(28);
    const quint32 compteur = (quint32(quint8(tete[24])) << 24) | (quint32(quint8(tete[25])) << 16) |
                             (quint32(quint8(tete[26])) << 8) | quint8(tete[27]);
    QString ligne = QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(QFileInfo(chemin).canonicalFilePath())
                        .arg(qint64(e.st_size))
                        .arg(qint64(e.st_mtim.tv_sec) * 1000000000 + e.st_mtim.tv_nsec)
                        .arg(qint64(e.st_ino))
                        .arg(compteur);
    if (!pli.isEmpty()) ligne += '|' + pli;
    return ligne;
}

// Keys that another build folded otherwise (here: upper case, or without a
// character that build's Unicode tables did not know), in a file that build
// left as its last run noted it: the next start computes every key again
// once, and the names are found.
TEST_F(ClesNoms, KeysOfAnotherFoldingAreComputedAgainAtTheNextStart) {
    const QString coeur = QString::fromUtf8("Love \xF0\x9F\xA9\xB7");  // U+1FA77, Unicode 15
    const struct {
        const char* pliDuFichier;  // nullptr: the file says nothing
        const char* pliDeLEtat;    // "": a line without it
    } cas[] = {{nullptr, ""}, {"0 13.0", "0 13.0"}, {"7 14.0", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pliDeLEtat);
        dao::OublierConnexions();  // a new run
        QString outil =
            "DELETE FROM Album; DELETE FROM LAlbums; DELETE FROM SerieAlbums; DELETE FROM Serie; "
            "INSERT INTO Serie (NSerie, Nom, NomTri) VALUES (1, 'Tintin', 'TINTIN' || char(9) || "
            "'Tintin'), (2, '" +
            coeur + "', 'love' || char(9) || '" + coeur + "'); DROP TABLE IF EXISTS ClesNoms;";
        if (c.pliDuFichier)
            outil += QStringLiteral(
                         "CREATE TABLE ClesNoms (Revision INTEGER, Unicode TEXT); "
                         "INSERT INTO ClesNoms VALUES (%1, '%2');")
                         .arg(QString::fromLatin1(c.pliDuFichier).section(' ', 0, 0),
                              QString::fromLatin1(c.pliDuFichier).section(' ', 1));
        ASSERT_EQ(ExecuterCommeSqlite(fichier(), outil), "");
        param::setEtatBase(
            EtatNoteParUneAutreVersion(fichier(), QString::fromLatin1(c.pliDeLEtat)));

        ASSERT_TRUE(MettreAJourAuDemarrage());
        verifierCles();
        EXPECT_EQ(valeur("SELECT Revision || ' ' || Unicode FROM ClesNoms").toString(),
                  QStringLiteral("%1 %2").arg(dao::RevisionPli).arg(dao::VersionUnicode()));
        creer("Un", "TINTIN", "", "", "");
        creer("Deux", coeur.toUpper(), "", "", "");
        EXPECT_EQ(compte("Serie"), 2);
        EXPECT_EQ(vue(1), QStringList({coeur, "Tintin"}));
    }
}

// A third program that reads the file and holds its read lock a while: a
// connection of its own in a thread of its own, as another process holds it.
class Lecteur {
  public:
    Lecteur(const QString& chemin, int dureeMs) {
        std::promise<void> pret;
        auto enPlace = pret.get_future();
        fil_ = std::thread([chemin, dureeMs, &pret] {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(chemin).constData(), &db);
            sqlite3_exec(db, "BEGIN; SELECT count(*) FROM Serie", nullptr, nullptr, nullptr);
            pret.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(dureeMs));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        enPlace.wait();
    }
    ~Lecteur() { fil_.join(); }

  private:
    std::thread fil_;
};

// Another program renames a series while a third one reads the file: the
// key check of the next opening cannot write then. The operation does not
// look names up through the stale key: the creation checks the keys in its
// own unit of work (which waits for the reader), a lookup alone compares the
// names themselves.
TEST_F(ClesNoms, AnOperationOpenedWhileAnotherProgramReadsFindsRenamedNames) {
    const struct {
        const char* operation;
        std::function<void()> faire;
    } cas[] = {{"creation", [&] { creer("Deux", "ÉCUME", "", "", ""); }},
               {"lookup", [&] {
                    dao::Database db = base();
                    EXPECT_EQ(TrouverNom(db, "Serie", "NSerie", " écume"), 1);
                }}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.operation);
        for (const char* table : {"Album", "LAlbums", "SerieAlbums", "Serie"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        creer("Un", "Zèbre", "", "", "");
        ASSERT_EQ(ExecuterCommeSqlite(fichier(), "UPDATE Serie SET Nom = 'Écume'"), "");
        {
            Lecteur lecteur(fichier(), 400);
            c.faire();
        }
        EXPECT_EQ(compte("Serie"), 1);
        EXPECT_EQ(valeur("SELECT count(*) FROM Album WHERE NumSerie <> 1").toInt(), 0);
        verifierCles();
        EXPECT_EQ(vue(1), QStringList({"Écume"}));
    }
}

// The keys stay the keys of their names, whoever writes the rows and however
// the statement names the key column, and only the program's tables have
// keys: after each write below, a creation with the name in capitals finds
// the entry, and another program's table of its own is left as it is.
TEST_F(ClesNoms, EveryKeyIsTheKeyOfItsNameWhoeverWritesIt) {
    const struct {
        const char* nom;
        const char* programme;  // run through the program's own layer
        const char* autre;      // then by another program, before a new start
        std::function<void()> creation;
        const char* dit;  // in the message said after the start, "" for none
    } cas[] = {
        {"an addition giving a key of its own",
         "INSERT INTO Genre (NGenre, Nom, NomTri) VALUES (1, 'Épopée', 'epopee')", "",
         [&] { creer("Deux", "", "ÉPOPÉE", "", ""); }, ""},
        {"an addition giving the key of another name",
         "INSERT INTO Genre (NGenre, Nom, NomTri) VALUES (1, 'Épopée', 'zzz' || char(9) || "
         "'Épopée')",
         "", [&] { creer("Deux", "", "ÉPOPÉE", "", ""); }, ""},
        {"an addition naming the key in a condition only",
         "INSERT INTO Genre (NGenre, Nom) SELECT 1, 'Épopée' WHERE NOT EXISTS (SELECT 1 FROM "
         "Genre WHERE NomTri = 'x')",
         "", [&] { creer("Deux", "", "ÉPOPÉE", "", ""); }, ""},
        {"another program's trigger writing the key after each change", "",
         "CREATE TRIGGER cle_perso AFTER UPDATE ON Serie BEGIN UPDATE Serie SET NomTri = 'faux' "
         "WHERE rowid = NEW.rowid; END; UPDATE Serie SET Nom = 'Écume'",
         [&] { creer("Deux", "ÉCUME", "", "", ""); }, "cle_perso"},
        {"another program's table with names and keys of its own", "",
         "CREATE TABLE Notes (Titre TEXT, TitreTri TEXT); INSERT INTO Notes VALUES ('Été', "
         "'à moi')",
         [&] {
             creer("Deux", "", "", "", "");
             EXPECT_EQ(valeur("SELECT TitreTri FROM Notes").toString(), "à moi");
         },
         ""},
        {"another program's rename while an operation has the file open", "", "",
         [&] {
             dao::Database db = base();
             ASSERT_EQ(ExecuterCommeSqlite(fichier(), "UPDATE Serie SET Nom = 'Écume'"), "");
             creer("Deux", "ÉCUME", "", "", "");
         },
         ""},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        dao::OublierConnexions();
        QFile::remove(fichier());
        ASSERT_TRUE(QFile::copy(programme.livre("base vierge.kadro"), fichier()));
        QFile::setPermissions(fichier(), QFile::ReadOwner | QFile::WriteOwner);
        creer("Un", "Zèbre", "", "", "");
        if (*k.programme) sql(QString::fromUtf8(k.programme));
        ui::Scenario s;
        if (*k.autre) {
            ASSERT_EQ(ExecuterCommeSqlite(fichier(), QString::fromUtf8(k.autre)), "");
            ASSERT_TRUE(MettreAJourAuDemarrage());
            QCoreApplication::processEvents();
        }
        k.creation();
        EXPECT_EQ(compte("Serie"), 1);
        EXPECT_LE(compte("Genre"), 1);
        verifierCles();
        EXPECT_EQ(ControleIntegrite(fichier()), kOk);
        if (*k.dit) {
            ASSERT_EQ(s.messages().size(), 1);
            EXPECT_TRUE(s.messages()[0].contains(QString::fromUtf8(k.dit)));
            EXPECT_EQ(valeur("SELECT count(*) FROM sqlite_master WHERE name = ?", {k.dit}), 0);
        } else {
            EXPECT_TRUE(s.messages().isEmpty()) << s.messages().join('|').toStdString();
        }
    }
}

// The program's own triggers are known by their names and the form the file
// says it has, not by their text: written otherwise by another form of the
// program, they stay, nothing is said of them, and the start writes them as
// the present form does; the triggers the first form with keys put on names
// go without a word from a file of that form. Another program's triggers on
// the program's tables (one named as that form's, in a file of the present
// form) are still taken away and said once.
TEST_F(ClesNoms, TheProgramsTriggersAreKnownByTheirNamesWhateverTheirText) {
    const auto texteDe = [](const QString& nom) {
        for (const dao::ObjetForme& o : dao::Forme().objets)
            if (o.type == "trigger" && o.nom == nom) return o.sql.simplified();
        return QString();
    };
    const QString ajout = texteDe("Album_NAlbum_ajout");
    ASSERT_FALSE(ajout.isEmpty());
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        dao::OublierConnexions();
        if (version == 1) {
            EcrireBaseForme1(fichier(), programme.livre("base vierge.kadro"));
        } else {
            QFile::remove(fichier());
            ASSERT_TRUE(QFile::copy(programme.livre("base vierge.kadro"), fichier()));
            QFile::setPermissions(fichier(), QFile::ReadOwner | QFile::WriteOwner);
        }
        QString outil =
            "DROP TRIGGER Album_NAlbum_ajout; CREATE TRIGGER Album_NAlbum_ajout AFTER INSERT ON "
            "Album BEGIN INSERT INTO CleTriARevoir (NAlbum) SELECT NEW.Num WHERE NEW.Num IS NOT "
            "NULL; END; CREATE TRIGGER Ailleurs_ajout AFTER INSERT ON Serie BEGIN SELECT 1; END;";
        if (version == 2)
            outil +=
                "CREATE TRIGGER Serie_Nom_modifie AFTER UPDATE OF Nom ON Serie BEGIN UPDATE Serie "
                "SET NomTri = NULL WHERE rowid = NEW.rowid; END;";
        ASSERT_EQ(ExecuterCommeSqlite(fichier(), outil), "");
        ui::Scenario s;
        ASSERT_TRUE(MettreAJourAuDemarrage());
        QCoreApplication::processEvents();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_TRUE(s.messages()[0].contains("Ailleurs_ajout"));
        EXPECT_FALSE(s.messages()[0].contains("NAlbum")) << s.messages()[0].toStdString();
        EXPECT_EQ(s.messages()[0].contains("Serie_Nom_modifie"), version == 2)
            << s.messages()[0].toStdString();
        EXPECT_FALSE(s.messages()[0].contains("Auteurs_Nom_modifie"));
        for (const char* nom :
             {"Album_NAlbum_ajout", "Album_NAlbum_modifie", "SerieAlbums_NAlbum_modifie"})
            EXPECT_EQ(valeur("SELECT sql FROM sqlite_master WHERE name = ?", {nom})
                          .toString()
                          .simplified(),
                      texteDe(nom))
                << nom;
        EXPECT_EQ(valeur("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 3);
        creer("Un", "Zèbre", "", "", "");
        EXPECT_EQ(compte("CleTriARevoir"), 1);
    }
}

}  // namespace
