#pragma once
// The upgrade of a collection file: the steps that bring a file of an
// earlier form to the present one (dao::Forme(), read from the schema). The
// form's number is the file's PRAGMA user_version: none (0) before the name
// keys, 1 since them, 2 since each key names its own name; the present
// form's is the schema's.

#include <QChar>
#include <QString>
#include <optional>

#include "stockage/dao.h"

// The one-character sort key of an album number within its series:
// number + 65 as a character code; nothing when the number is not numeric or
// the code falls outside 0..255.
std::optional<QChar> CleTriAlbum(const QString& numeroAlbum);

namespace miseajour {

// The whole upgrade of the open collection file, in one unit of work:
// appends the columns that older files lack (those the schema notes, as it
// declares them, with the form's index of each), takes each step the file's
// form asks for, and computes again the sort key of every series link that
// needs it (each one when the form had none). Every name key is computed
// again when `toutesLesCles` (a copy that comes from elsewhere, whose keys
// nothing vouches for). Throws dao::Erreur: nothing of an upgrade that fails
// stays, its appended columns included. A column found already there is no
// failure.
void MettreALaForme(dao::Database& db, bool toutesLesCles);

// Its steps, each inside that unit.

// A file written before the name keys (no form number): the key columns
// beside the name columns of the form, their indexes, and the table of
// albums whose sort key must be looked at again with the triggers that fill
// it. The name indexes of that form were built with an accent-folding NOCASE
// that no other tool has: they are dropped, and what else used NOCASE is
// rebuilt with SQLite's own.
void AjouterClesNoms(dao::Database& db);

// Form 1 emptied a key when another tool changed its name, with a trigger
// a name column ("Serie_Nom_modifie"); keys now name their name, which
// tells a stale key without a trigger.
void OterDeclencheursCles(dao::Database& db);

// The program's triggers as the present form writes them: one that another
// form of the program wrote otherwise (its text changed since) is made again
// from the form.
void EcrireDeclencheursDeLaForme(dao::Database& db);

// Sort keys of the series links: every link when `tous`, else only links
// without a key and links of albums changed since the last upgrade.
void CalculerClesTri(dao::Database& db, bool tous);

}  // namespace miseajour
