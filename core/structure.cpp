/*
 * Turns the tables and columns that ChercherStructureAbsente reports missing into one text in the
 * interface language: tables first, then columns, joined by " ; ", and empty when neither is
 * missing.
 */
#include "core/structure.h"

#include <QStringList>

#include "core/dire.h"

QString StructureManquante(dao::Database& db, bool apresMiseAJour) {
    const StructureAbsente absente = ChercherStructureAbsente(db, apresMiseAJour);
    QStringList manque;
    if (!absente.tables.isEmpty())
        manque << Dire("tables absentes : ", "missing tables: ") + absente.tables.join(", ");
    if (!absente.colonnes.isEmpty())
        manque << Dire("colonnes absentes : ", "missing columns: ") + absente.colonnes.join(", ");
    return manque.join(" ; ");
}
