/*
 * Builds and inspects SQLite collection files through the plain C API, with none of the program's
 * own database layer. EcrireBaseSansCles and EcrireBaseForme1 each delete any file at the path,
 * open a fresh connection, lay down a starting form (a schema file, or a blank copy plus triggers)
 * and then run the caller's SQL in that same connection, throwing dao::Erreur on the first error.
 * ExecuterCommeSqlite, ControleIntegrite and ContenuBase each open their own connection with no
 * collation registered, so they read the file as the sqlite3 tool would.
 */
#include "support/base_ancienne.h"

#include <sqlite3.h>

#include <QFile>

#include "stockage/dao.h"

namespace {

// The comparison that release declared as NOCASE in every connection.
int ancienNocase(void*, int n1, const void* s1, int n2, const void* s2) {
    // Names folded for case and accents, compared character by character.
    const QString a = dao::PliNom(QString::fromUtf8(static_cast<const char*>(s1), n1));
    const QString b = dao::PliNom(QString::fromUtf8(static_cast<const char*>(s2), n2));
    // Both names are folded first, then compared by UTF-16 code units, giving the negative, zero
    // or positive result that a SQLite collation callback must return.
    return a.compare(b);
}

// Owns one sqlite3 handle, opened read-write and created if absent, and closes it when the object
// leaves scope.
class Connexion {
  public:
    explicit Connexion(const QString& chemin) {
        sqlite3_open_v2(chemin.toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~Connexion() { sqlite3_close_v2(db_); }
    sqlite3* db() const { return db_; }
    // The text may hold several statements separated by semicolons; sqlite3_exec runs them in
    // order and stops at the first error.
    QString executer(const QString& sql) { return AutreProgramme(db_, sql.toUtf8().constData()); }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace

void EcrireBaseSansCles(const QString& chemin, const QString& sql) {
    QFile schema(QStringLiteral(BULLARO_SOURCE_DIR "/tests/support/kadro_sans_cles.sql"));
    // The schema file is checked before the old file is removed, so a missing schema leaves any
    // existing file untouched.
    if (!schema.open(QIODevice::ReadOnly)) throw dao::Erreur("schema missing");
    QFile::remove(chemin);
    Connexion c(chemin);
    // Registered before the schema runs, so that the indexes it builds on NOCASE columns are
    // ordered by ancienNocase.
    sqlite3_create_collation_v2(c.db(), "NOCASE", SQLITE_UTF8, nullptr, ancienNocase, nullptr);
    QString erreur = c.executer(QString::fromUtf8(schema.readAll()));
    // The caller's rows run only if the schema succeeded, in the same connection, so they are
    // compared with the same collation.
    if (erreur.isEmpty() && !sql.isEmpty()) erreur = c.executer(sql);
    if (!erreur.isEmpty()) throw dao::Erreur(erreur);
}

void EcrireBaseForme1(const QString& chemin, const QString& blanche, const QString& sql) {
    // QFile::copy fails when the destination exists, hence the removal first.
    QFile::remove(chemin);
    if (!QFile::copy(blanche, chemin)) throw dao::Erreur("blank database missing");
    // The copy keeps the source's permissions; read and write for the owner let the connection
    // write to it.
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Connexion c(chemin);
    QString t = "BEGIN;";
    // That form emptied a key when another tool changed its name.
    const char* const paires[][2] = {
        {"Serie", "Nom"},    {"Auteurs", "Nom"},     {"Auteurs", "Prenom"}, {"Editeur", "Nom"},
        {"ExLibris", "Nom"}, {"PresseKadro", "Nom"}, {"Genre", "Nom"},      {"Coll", "Nom"},
        {"Pays", "Nom"},     {"Metier", "Nom"},      {"Pret", "Nom"},       {"Librairie", "Nom"},
        {"Inter", "Nom"},    {"Inter", "Prenom"},    {"LAlbums", "TAlbum"}};
    // For example, {"Serie", "Nom"} gives the trigger Serie_Nom_modifie, which sets NomTri to NULL
    // on each row whose Nom is updated.
    for (const auto& [table, col] : paires)
        t += QStringLiteral(
                 "CREATE TRIGGER %1_%2_modifie AFTER UPDATE OF %2 ON %1 BEGIN UPDATE "
                 "%1 SET %2Tri = NULL WHERE rowid = NEW.rowid; END;")
                 .arg(QLatin1String(table), QLatin1String(col));
    // The triggers and user_version 1 are written inside one transaction, together.
    t += "PRAGMA user_version = 1; COMMIT;";
    QString erreur = c.executer(t);
    if (erreur.isEmpty() && !sql.isEmpty()) erreur = c.executer(sql);
    if (!erreur.isEmpty()) throw dao::Erreur(erreur);
}

QString ExecuterCommeSqlite(const QString& chemin, const QString& sql) {
    Connexion c(chemin);
    return c.executer(sql);
}

QString AutreProgramme(sqlite3* db, const char* sql) {
    char* err = nullptr;
    // An empty string means success; otherwise SQLite's message, or "?" when it gives none.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return QString();
    const QString e = QString::fromUtf8(err ? err : "?");
    sqlite3_free(err);
    return e;
}

QStringList ControleIntegrite(const QString& chemin) {
    Connexion c(chemin);
    QStringList lignes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c.db(), "PRAGMA integrity_check", -1, &st, nullptr);
    // If preparing fails, st stays null and no line is read.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        lignes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return lignes;
}

QString ContenuBase(const QString& chemin) {
    Connexion c(chemin);
    QStringList lignes;
    auto lire = [&](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c.db(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            // A statement that cannot be prepared adds its error in angle brackets instead of
            // throwing, so the error still shows in the compared text.
            lignes << "<" + QString::fromUtf8(sqlite3_errmsg(c.db())) + ">";
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList valeurs;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                valeurs << (sqlite3_column_type(st, i) == SQLITE_NULL
                                ? QStringLiteral("NULL")
                                : QString::fromUtf8(
                                      reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            lignes << valeurs.join('|');
        }
        sqlite3_finalize(st);
    };
    lire(QStringLiteral("PRAGMA user_version"));
    // The structure is sorted by type and name, so files that differ only in storage order give
    // the same text.
    lire(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    QStringList tables;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c.db(),
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                           "LIKE 'sqlite%' ORDER BY name",
                           -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    for (const QString& t : tables) {
        lignes << "[" + t + "]";
        // Rows are read in rowid order, with the table name quoted.
        lire("SELECT * FROM \"" + t + "\" ORDER BY rowid");
    }
    return lignes.join('\n');
}
