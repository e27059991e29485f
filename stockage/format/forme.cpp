#include "stockage/format/forme.h"

#include <sqlite3.h>

#include <stdexcept>

#include "stockage/noms.h"

namespace dao {

namespace {

QString texteColonne(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p) : QString();
}

// The schema made in a database of its own, in memory, and read back as
// SQLite states it.
FormeCollection lire() {
    FormeCollection f;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, SchemaCollection, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The build made the blank database from the same text: it cannot
        // fail but for a lack of memory.
        const std::string raison = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("collection schema: " + raison);
    }
    const auto lignes = [&](const char* sql, const QString& parametre, auto&& f) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        const QByteArray p = parametre.toUtf8();
        if (!parametre.isNull()) sqlite3_bind_text(st, 1, p.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) f(st);
        sqlite3_finalize(st);
    };
    lignes("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid", QString(),
           [&](sqlite3_stmt* st) {
               ObjetForme o;
               o.type = texteColonne(st, 0);
               o.nom = texteColonne(st, 1);
               o.table = texteColonne(st, 2);
               o.sql = texteColonne(st, 3);
               f.objets.push_back(o);
           });
    for (ObjetForme& o : f.objets) {
        if (o.type != QLatin1String("table")) continue;
        lignes("SELECT name FROM pragma_table_info(?)", o.nom,
               [&](sqlite3_stmt* st) { o.colonnes << texteColonne(st, 0); });
        for (const QString& c : std::as_const(o.colonnes)) {
            const QString cle = ColonneCle(c);
            if (!o.colonnes.contains(cle)) continue;
            if (c == QLatin1String("Nom"))
                o.cles.prepend({c, cle});
            else
                o.cles.append({c, cle});
        }
    }
    lignes("PRAGMA user_version", QString(),
           [&](sqlite3_stmt* st) { f.version = sqlite3_column_int(st, 0); });
    sqlite3_close(db);
    return f;
}

}  // namespace

const FormeCollection& Forme() {
    static const FormeCollection f = lire();
    return f;
}

const ObjetForme* FormeCollection::table(const QString& nom) const {
    for (const ObjetForme& o : objets)
        if (o.type == QLatin1String("table") && o.nom.compare(nom, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

FormeCollection::Declencheur FormeCollection::declencheur(const QString& nom, const QString& table,
                                                          int version) const {
    const ObjetForme* t = this->table(table);
    if (!t) return Declencheur::Etranger;
    // The present form's, in a file of any form: the upgrade of an older
    // one makes them before it writes the file's new number.
    for (const ObjetForme& o : objets)
        if (o.type == QLatin1String("trigger") && o.nom.compare(nom, Qt::CaseInsensitive) == 0 &&
            o.table.compare(t->nom, Qt::CaseInsensitive) == 0)
            return Declencheur::DuProgramme;
    // Form 1 emptied a key when another tool changed its name
    // ("Serie_Nom_modifie").
    if (version == 1)
        for (const auto& [col, cle] : t->cles)
            if (nom.compare(t->nom + '_' + col + QLatin1String("_modifie"), Qt::CaseInsensitive) ==
                0)
                return Declencheur::DUneAncienneForme;
    return Declencheur::Etranger;
}

}  // namespace dao
