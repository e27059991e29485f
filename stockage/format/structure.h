#pragma once
// What the program needs in a collection database: its tables and their
// columns, read from the schema (stockage/format/forme.h). A file restored
// from a copy is checked against it.

#include <QString>
#include <QStringList>
#include <vector>

#include "stockage/dao.h"

struct TableNecessaire {
    QString table;
    // Columns every collection has.
    QStringList colonnes;
    // Columns the start-up upgrade (miseajour::MettreALaForme) makes in an
    // older file that lacks them: those it appends, the name keys, and every
    // column of a table it makes whole (which then has no other columns).
    QStringList colonnesMiseAJour;
};

// Every table of the collection's form, with its columns, in the schema's
// order.
const std::vector<TableNecessaire>& StructureCollection();

// What the open database lacks of StructureCollection(): its tables, then
// its columns ("Album.Coffret"), in that order; both empty when nothing is
// missing. The columns that the start-up upgrade appends count only with
// `apresMiseAJour`.
struct StructureAbsente {
    QStringList tables;
    QStringList colonnes;
};
StructureAbsente ChercherStructureAbsente(dao::Database& db, bool apresMiseAJour);

// Makes at `cible` a new collection file of exactly the program's form (the
// blank database's tables, columns, indexes and triggers) and carries into it
// the rows of the program's tables of the collection file `source`, with
// their row numbers: the columns both have, the others of the form left to
// their defaults. What the form has no place for is left out: returns the
// tables, virtual tables and columns of `source` that were, by name
// ("Notes", "Recherche", "Album.Note").
// Throws dao::Erreur when rows cannot be carried (a value the program's form
// refuses, a column that cannot be read), the table in `tableEnEchec`.
QStringList ReprendreDansLaForme(const QString& source, const QString& cible,
                                 QString* tableEnEchec);
