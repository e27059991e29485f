#pragma once
// The form this program gives a collection file: the tables with their
// columns, the indexes and the triggers of the blank database, whose schema
// (stockage/format/kadro.sql) is compiled into the program, as SQLite states
// them.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace dao {

struct ObjetForme {
    QString type;  // "table", "index" or "trigger"
    QString nom;
    QString table;         // the table it belongs to (its own name for a table)
    QString sql;           // its statement, as the schema writes it
    QStringList colonnes;  // a table's columns, in order
    // A table's name columns, each beside its key column ("Nom" and
    // "NomTri"), "Nom" first.
    QList<QPair<QString, QString>> cles;
};

struct FormeCollection {
    // In the order the schema makes them: tables before what belongs to them.
    std::vector<ObjetForme> objets;
    int version = 0;  // the form's number (PRAGMA user_version)

    // The table of that name (any letter case), or nullptr.
    const ObjetForme* table(const QString& nom) const;
    // Whose a trigger on the program's table `table` is, in a file of the
    // form numbered `version` (its PRAGMA user_version): the program's own
    // when that form put it there, known by its name and its table (any
    // letter case), not by its statement, which another form may write
    // otherwise; one that only an older form had (its upgrade takes it
    // away); or another program's.
    enum class Declencheur { Etranger, DuProgramme, DUneAncienneForme };
    Declencheur declencheur(const QString& nom, const QString& table, int version) const;
};

// The program's form, read once from the compiled-in schema.
const FormeCollection& Forme();

// The schema's SQL text itself.
extern const char* const SchemaCollection;

}  // namespace dao
