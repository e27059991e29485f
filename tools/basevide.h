#pragma once
// The build tools' one way to make an empty database file from schema text.

#include <sqlite3.h>

#include <string>

// Creates the database file `chemin` and runs the schema in it, with a
// rollback journal as the program uses. Returns "" on success, else why not.
inline std::string CreerBaseVide(const std::string& chemin, const std::string& schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open(chemin.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot create " + chemin;
    }
    char* err = nullptr;
    const std::string sql = "PRAGMA journal_mode=DELETE;" + schema;
    std::string erreur;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        erreur = err ? err : "error";
        sqlite3_free(err);
    }
    sqlite3_close(db);
    return erreur;
}
