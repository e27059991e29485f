#include "core/base.h"

#include <sqlite3.h>

#include <QDir>
#include <QTimer>

#include "core/etat.h"
#include "platform/interaction.h"
#include "platform/produit.h"
#include "platform/texte.h"

QString CheminBase() {
    return CheminDonnees("kadro.mdb");
}

QString CheminCatalogue() {
    return CheminInstallation("Kadrobase.kadro");
}

dao::Database OuvrirBase() {
    return dao::Database::open(CheminBase());
}

dao::Database OuvrirCatalogue() {
    return dao::Database::open(CheminCatalogue(), dao::Database::Mode::Lecture);
}

bool EssayerEnSilence(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const dao::Erreur&) {
        return false;
    }
}

bool Essayer(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const dao::Erreur& e) {
        if (EstDefautBase(e)) SignalerErreurBase(e);
        return false;
    }
}

bool EstDefautBase(const dao::Erreur& e) {
    switch (e.code() & 0xFF) {
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

void SignalerErreurBase(const dao::Erreur& e) {
    EtatProgramme& etat = Etat();
    if (etat.ErreurBaseSignalee) return;
    etat.ErreurBaseSignalee = true;
    ui::message(ui::Style::Critique,
                Texte(0) + "\n" + QDir::toNativeSeparators(CheminBase()) + "\n" + e.message(),
                TitreProduit);
    // The failures that follow from the same event say nothing more.
    QTimer::singleShot(0, [] { Etat().ErreurBaseSignalee = false; });
}

std::optional<QChar> CleTriAlbum(const QString& numeroAlbum) {
    const auto n = texte::EnNombre(numeroAlbum);
    if (!n) return std::nullopt;
    const qint64 code = texte::ArrondiPair(*n + 65);
    if (code < 0 || code > 255) return std::nullopt;
    return QChar(static_cast<char16_t>(code));
}

namespace {

// The name columns found and ordered through a key column.
struct ColonneNom {
    const char* table;
    const char* colonne;
    const char* index;  // columns of the key index
};
const ColonneNom kColonnesNoms[] = {
    {"Serie", "Nom", "NomTri, Nom"},
    {"Auteurs", "Nom", "NomTri, PrenomTri"},
    {"Auteurs", "Prenom", nullptr},
    {"Editeur", "Nom", "NomTri, Nom"},
    {"ExLibris", "Nom", "NomTri, Nom"},
    {"PresseKadro", "Nom", "NomTri, Nom"},
    {"Genre", "Nom", "NomTri, Nom"},
    {"Coll", "Nom", "NomTri, Nom"},
    {"Pays", "Nom", "NomTri, Nom"},
    {"Metier", "Nom", "NomTri, Nom"},
    {"Pret", "Nom", "NomTri, Nom"},
    {"Librairie", "Nom", "NomTri, Nom"},
    {"Inter", "Nom", "NomTri, PrenomTri"},
    {"Inter", "Prenom", nullptr},
    {"LAlbums", "TAlbum", "TAlbumTri, TAlbum, NAlbum"},
};

// The version of the file's form kept in PRAGMA user_version: 1 since the
// name keys, 2 since keys name their own name.
constexpr int VersionBase = 2;

// Gives a file written before the name keys its key columns, their indexes,
// and the table of albums whose sort key must be looked at again. The name
// indexes of that form were built with an accent-folding NOCASE that no other
// tool has: they are dropped, and what else used NOCASE is rebuilt with
// SQLite's own.
void ajouterClesNoms(dao::Database& db) {
    for (const ColonneNom& n : kColonnesNoms) {
        const QString cle = dao::ColonneCle(n.colonne);
        if (!db.columnExists(n.table, cle)) db.addColumn(n.table, cle, dao::TypeColonne::Code);
    }
    for (const ColonneNom& n : kColonnesNoms) {
        const QString table = n.table, col = n.colonne, cle = dao::ColonneCle(n.colonne);
        db.execute("DROP INDEX IF EXISTS idx_" + table + "_" + col);
        if (n.index)
            db.execute("CREATE INDEX IF NOT EXISTS idx_" + table + "_" + cle + " ON " + table +
                       " (" + n.index + ")");
    }
    db.execute("CREATE TABLE IF NOT EXISTS CleTriARevoir (NAlbum INTEGER)");
    const QString revoir = " BEGIN INSERT INTO CleTriARevoir (NAlbum) VALUES (NEW.";
    db.execute("CREATE TRIGGER IF NOT EXISTS Album_NAlbum_ajout AFTER INSERT ON Album" + revoir +
               "Num); END");
    db.execute(
        "CREATE TRIGGER IF NOT EXISTS Album_NAlbum_modifie AFTER UPDATE OF Num, NAlbum ON "
        "Album" +
        revoir + "Num); END");
    db.execute(
        "CREATE TRIGGER IF NOT EXISTS SerieAlbums_NAlbum_modifie AFTER UPDATE OF NAlbum ON "
        "SerieAlbums" +
        revoir + "NAlbum); END");
    db.execute("REINDEX NOCASE");
}

// The form before this one emptied a key when another tool changed its name;
// keys now name their name, which tells a stale key without a trigger.
void oterDeclencheursCles(dao::Database& db) {
    for (const ColonneNom& n : kColonnesNoms)
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1_%2_modifie").arg(n.table, n.colonne));
}

// Sort keys of the series links: every link when `tous`, else only links
// without a key and links of albums changed since the last start.
void calculerClesTri(dao::Database& db, bool tous) {
    QString sql =
        "SELECT s.rowid, a.NAlbum, s.NumeroAlbum2 FROM SerieAlbums s "
        "JOIN Album a ON a.Num = s.NAlbum";
    if (!tous)
        sql += " WHERE s.NumeroAlbum2 IS NULL OR s.NAlbum IN (SELECT NAlbum FROM CleTriARevoir)";
    dao::Recordset liens = db.openRecordset(sql);
    for (; !liens.eof(); liens.moveNext()) {
        const auto cle = CleTriAlbum(liens.texte(1));
        if (!cle) continue;  // the link keeps the key it has
        const QString nouvelle(*cle);
        if (liens.field(2).toString() == nouvelle && !liens.field(2).isNull()) continue;
        db.execute("UPDATE SerieAlbums SET NumeroAlbum2 = ? WHERE rowid = ?",
                   {nouvelle, liens.field(0)});
    }
}

}  // namespace

void MettreAJourStructureBase() {
    MettreAJourStructureFichier(CheminBase());
}

void MettreAJourStructureFichier(const QString& chemin) {
    dao::Database db;
    if (!EssayerEnSilence([&] { db = dao::Database::open(chemin); })) return;
    EssayerEnSilence([&] { db.addColumn("Album", "Coffret", dao::TypeColonne::OuiNon); });
    const bool nouveauTri = EssayerEnSilence(
        [&] { db.addColumn("SerieAlbums", "NumeroAlbum2", dao::TypeColonne::Code); });
    EssayerEnSilence([&] {
        dao::Transaction unite(db);
        const int version = db.scalar("PRAGMA user_version").toInt();
        const bool ancienne = version < 1;
        if (ancienne) ajouterClesNoms(db);
        if (ancienne || nouveauTri)
            db.execute(
                "CREATE INDEX IF NOT EXISTS idx_SerieAlbums_NumeroAlbum2 ON SerieAlbums "
                "(NumeroAlbum2)");
        if (version < VersionBase) oterDeclencheursCles(db);
        // Every key when their form changes; else the keys of names that
        // another program added or changed.
        db.recalculerCles(version < VersionBase);
        calculerClesTri(db, ancienne);
        db.execute("DELETE FROM CleTriARevoir");
        if (version < VersionBase)
            db.execute("PRAGMA user_version = " + QString::number(VersionBase));
        unite.commit();
    });
}
