#pragma once
// Small operations on the lookup tables and link tables, shared by the main
// window, the value picker, its list editor and the delete command. Each one
// opens the collection database itself and shows nothing; a failing database
// statement throws dao::Erreur to the caller (except where told).
//
// Table and column names come from the program's own code; a name that is
// not a plain identifier is refused with dao::Erreur. Values always go in as
// bound parameters.

#include <QString>
#include <QVariant>
#include <optional>

#include "stockage/dao.h"

// The column at position `indexColonne` of the first row of `table` whose
// column `colonne` equals `nom` (a name column by the rule of dao::MemeNom:
// letter case and blanks at both ends ignored, accents counted); nothing
// when no row matches. Creates nothing.
std::optional<QVariant> RechercherOuCreerCode(const QString& table, const QString& nom,
                                              int indexColonne, const QString& colonne);

// The key (`colonneCle`) of the first row, in key order, of a lookup table
// whose Nom is the name `nom` (dao::MemeNom); nothing when none is.
std::optional<qint32> TrouverNom(dao::Database& db, const QString& table, const QString& colonneCle,
                                 const QString& nom);

// The key (`colonneCle`) of the person of `table` (Auteurs or Inter) named
// `nom` (dao::MemeNom), with the first name `prenom`; for a blank `prenom`,
// the person without a first name, or else the first person of that family
// name. Nothing when no row matches.
std::optional<qint32> TrouverPersonne(dao::Database& db, const QString& table,
                                      const QString& colonneCle, const QString& nom,
                                      const QString& prenom);

// The person a typed text names, as lists show persons: a family name alone
// (which may hold a comma) for a person without a first name, or
// "first name, family name". Nothing when no person reads so.
std::optional<qint32> TrouverPersonneTexte(dao::Database& db, const QString& table,
                                           const QString& colonneCle, const QString& texte);

// The lookup-list editor's one write, on the row of `table` whose
// `colonneCle` equals `cle`:
//  - row found, empty name: the row is deleted;
//  - row found: its name (the column at `indexNom`; the third column of the
//    press table) becomes `nouveauNom`;
//  - no row: a row is added under the largest key plus 1 with the name (the
//    press table also gets issue number 1), and its key is returned.
// For Auteurs, an added or renamed person gets the role flag that
// ChampEnCours names ("LDessin"/"Dessin", "LScena"/"Scena", "LColor"/"Color").
std::optional<qint32> ModifierEntree(const QString& table, qint32 cle, int indexNom,
                                     const QString& colonneCle, const QString& nouveauNom);

// Replaces the album's link row in a link table by a row for `cleEntree`.
// For AuteursAlbums the row replaced is the one of the role that ChampAlbum
// names ("Dessin", "Scena", "Color"), and the new row takes over its role
// flags (all three set when the album had no such row). Failures while the
// new row is written are ignored.
void RemplacerLienAlbum(const QString& tableLien, qint32 album, const QVariant& cleEntree);

// Deletes the record NumEnCours of `table` by `colonneCle` (every matching
// row). An album (table Album) goes with every row that belongs to it. For
// Auteurs, `colonneCle` names a role ("Dessin", "Scena" or "Color") whose
// flag is cleared; the person stays with his other roles.
void SupprimerFiche(const QString& table, const QString& colonneCle);

// Deletes album `num` and every row that belongs to it: its Album and
// LAlbums rows, its link rows, price quotes and contributors. All or nothing.
void SupprimerAlbum(qint32 num);

// Number of rows of `table` whose `colonne` equals `valeur`.
int CompterFiches(const QString& table, const QString& colonne, const QVariant& valeur);

// Saves the collection NumEnCours from the collection save pair (only
// ChampColl "Nom" writes), then empties the pair.
void EnregistrerCollection();
