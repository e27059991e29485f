#pragma once
// Collection files as other programs see and write them: the form that
// Bullaro wrote before its name keys, and SQLite's own checks and statements
// run without anything of the program (as the sqlite3 tool runs them).

#include <QString>
#include <QStringList>

struct sqlite3;

// Writes at `chemin` an empty collection of the form written before the name
// keys, with its name indexes in the accent-folding order of that release.
// `sql` then runs in that same connection (rows of the old program).
void EcrireBaseSansCles(const QString& chemin, const QString& sql = QString());

// Writes at `chemin` an empty collection of the form with name keys that
// hold the folded name alone (user_version 1), made from the blank database
// `blanche`; then runs `sql` as another tool would.
void EcrireBaseForme1(const QString& chemin, const QString& blanche,
                      const QString& sql = QString());

// Runs SQL on the file as the sqlite3 tool would: SQLite's own NOCASE, none
// of the program's functions or triggers. Returns "" or the error.
QString ExecuterCommeSqlite(const QString& chemin, const QString& sql);

// The lines of PRAGMA integrity_check as the sqlite3 tool gives them.
QStringList ControleIntegrite(const QString& chemin);

// What the file holds as the sqlite3 tool reads it: its form number, its
// structure and every row of every table, as one text; files that hold the
// same give the same text, whatever their bytes.
QString ContenuBase(const QString& chemin);

// SQL run by another program in a connection of its own that it keeps open
// (`db`, opened by the test); "" or the error.
QString AutreProgramme(sqlite3* db, const char* sql);
