#pragma once
// One connection of the database layer to a file (inside the layer).

#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

#include "stockage/clesnoms.h"
#include "stockage/dao.h"

namespace dao {

struct Connexion {
    sqlite3* db = nullptr;
    QString chemin;
    bool lecture = false;
    int profondeur = 0;         // open units of work
    EntretienCles cles;         // the upkeep of its name keys
    qint64 versionSchema = -1;  // the file's form when this operation took the connection
    QHash<QString, sqlite3_stmt*> cache;
    // Why SQLite took back the open unit of work whole (a full disk, an
    // input-output error...): every later statement of the unit and its
    // commit fail with that cause, so nothing runs outside the unit and the
    // cause is the one reported.
    std::optional<Erreur> abandon;

    ~Connexion();

    [[noreturn]] void echec(const QString& contexte, int rc) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::number(rc);
        // SQLite's extended code when it says more of the same failure (which
        // rule refused a value...).
        const int etendu = db ? sqlite3_extended_errcode(db) : rc;
        Erreur e(contexte.isEmpty() ? msg : contexte + ": " + msg,
                 (etendu & 0xFF) == rc ? etendu : rc);
        noterAbandon(e);
        throw e;
    }
    void noterAbandon(const Erreur& e) {
        if (profondeur > 0 && !abandon && db && sqlite3_get_autocommit(db)) abandon = e;
    }
    void exigerUnite() const {
        if (abandon) throw *abandon;
    }

    sqlite3_stmt* preparer(const QString& sql);
    void oublierInstructions();
    void vider(sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    void lier(sqlite3_stmt* st, const QVariantList& params);
    void executerSimple(const QString& sql);
    qint64 lireVersionSchema();
    // One statement, kept prepared for the next time.
    void executerPrepare(const QString& sql);
};

// A text of the file as it was written. QString::fromUtf8 drops a leading
// U+FEFF (a byte-order mark to it), which is a character of the text here:
// names pasted from some files begin with one, or with many (another
// program may write any number of them).
inline QString texteUtf8(const char* p, qsizetype n) {
    qsizetype marques = 0;
    while (n - 3 * marques >= 3 && p[3 * marques] == '\xEF' && p[3 * marques + 1] == '\xBB' &&
           p[3 * marques + 2] == '\xBF')
        ++marques;
    if (marques == 0) return QString::fromUtf8(p, n);
    return QString(marques, QChar(0xFEFF)) + QString::fromUtf8(p + 3 * marques, n - 3 * marques);
}

}  // namespace dao
