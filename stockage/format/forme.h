#pragma once
// The form this program gives a collection file: the tables with their
// columns, the indexes and the triggers of the blank database, whose schema
// (stockage/format/kadro.sql) is compiled into the program, as SQLite states
// them; and what of it the start-up upgrade makes in a file of an earlier
// form, as the schema notes it.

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
    // What the start-up upgrade makes in a file of an earlier form that
    // lacks it (the schema's lines "-- upgrade adds: ..."): the whole table,
    // or these columns, each with its declaration as the schema writes it
    // ("Coffret", "YESNO NOT NULL DEFAULT 0 CHECK (Coffret IN (-1, 0))").
    bool faiteParMiseAJour = false;
    QList<QPair<QString, QString>> ajoutees;

    // Whether the upgrade makes the column `colonne` of this table: one it
    // appends, a key column, or any column of a table it makes.
    bool deMiseAJour(const QString& colonne) const;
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
