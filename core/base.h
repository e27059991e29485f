#pragma once
// The collection database kadro.mdb of the data folder, the reference
// catalogue that comes with the program, and the schema upgrade run at every
// start.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dao.h"

QString CheminBase();
QString CheminCatalogue();

// Opens the collection database for one operation (read-write).
dao::Database OuvrirBase();
// Opens the reference catalogue, read only.
dao::Database OuvrirCatalogue();

// Runs f, skipping it when a database statement in it fails: the
// "skip the failing statement and go on" mode of loaders and handlers.
// Returns false when f failed. A failure of the file itself (see
// EstDefautBase) is also reported with SignalerErreurBase, so a damaged
// collection is never shown as an empty one.
bool Essayer(const std::function<void()>& f);
// The same, reporting nothing (the schema upgrade, checks of other files).
bool EssayerEnSilence(const std::function<void()>& f);

// True when the error comes from the file rather than from a value: the file
// missing, unreadable, damaged, locked by another program or full, or a table
// with no key left to give.
bool EstDefautBase(const dao::Erreur& e);

// The one critical message of a failed collection operation: text 0, the
// file and the reason. Shown once for all the failures of one event.
void SignalerErreurBase(const dao::Erreur& e);

// The one-character sort key of an album number within its series:
// number + 65 as a character code; nothing when the number is not numeric or
// the code falls outside 0..255.
std::optional<QChar> CleTriAlbum(const QString& numeroAlbum);

// Appends the columns that older files lack and recomputes the sort key of
// every series link. Reports nothing and ignores every failure.
void MettreAJourStructureBase();
// The same upgrade on another collection file (a copy being restored).
void MettreAJourStructureFichier(const QString& chemin);
