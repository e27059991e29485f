#pragma once
// The collection database kadro.mdb of the data folder, the reference
// catalogue that comes with the program, and the schema upgrade run at every
// start.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "stockage/dao.h"

// The collection database's path.
QString CheminBase();
QString CheminCatalogue();

// Opens the collection database for one operation (read-write).
dao::Database OuvrirBase();
// Opens the reference catalogue, read only.
dao::Database OuvrirCatalogue();

// Runs f, skipping it when a database statement in it fails: the
// "skip the failing statement and go on" mode of loaders and handlers.
// Returns false when f failed. Every failure is reported with
// SignalerErreurBase: a damaged collection is never shown as an empty one,
// and an edit the file refuses never fails without a word. Each failure
// counts in EchecsBase.
bool Essayer(const std::function<void()>& f);
// The same, reporting nothing (the schema upgrade, checks of other files).
bool EssayerEnSilence(const std::function<void()>& f);

// Where a failure comes from: the file or the data folder's disk
// (stockage/dao.h).
using dao::EstDefautBase;
using dao::EstDefautDuDossier;

// What a failure of the collection file means, in plain words of the
// interface language, with what the user can do (for a damaged or missing
// file: restore a backup with the launcher's tool). Without the technical
// reason.
QString ExpliquerErreurBase(const dao::Erreur& e);

// The database engine's reason for a failure, from its result code, in
// words of the interface language: "SQLite : la base de données est
// verrouillée (code 5)." (a failure of the program's own database layer,
// which has no code, in words of its own). The engine's own text, English,
// belongs in a message's detail only.
QString RaisonErreurBase(const dao::Erreur& e);

// The critical message of a failed operation on the database file
// `fichier`: text 0, the file, `explication` (plain words of what failed
// and what to do), then RaisonErreurBase; the engine's own text in the
// message's detail.
void MessageErreurBase(const QString& fichier, const dao::Erreur& e, const QString& explication);

// The one critical message of a failed collection operation: text 0, the
// file, the plain words of ExpliquerErreurBase, then the engine's reason
// (MessageErreurBase).
// A damaged file (damaged, not a collection, impossible to open) is told
// once by this message between a start or a restore and the next; later
// failures of the same damage show it in the main window's count line
// (ui::avis) and ask for nothing. Any other failure is told once for what
// follows from one event: later failures say nothing until the user acts
// again (a key or a click outside a message box).
void SignalerErreurBase(const dao::Erreur& e);

// A collection put back by a restore: its damages, if any, are told anew.
void OublierDommagesBase();

// Brings the collection file to the present form (miseajour::MettreALaForme:
// appends the columns that older files lack, recomputes the sort key of
// every series link that needs it...). Reports nothing. Returns nothing when the file has the
// current form afterwards (upkeep that failed is done again at the next
// start); otherwise the failure that kept it back: the file missing or
// unreadable, the upgrade unable to write it (a read-only folder, a full
// disk, another program's lock), or what the file holds stopping it (a
// trigger that calls a function the program lacks). Nothing of an upgrade
// that fails stays, its appended columns included.
std::optional<dao::Erreur> MettreAJourStructureBase();
// The same upgrade on another collection file (a copy being restored).
// Every name key is computed again when `toutesLesCles` (a copy that comes
// from elsewhere, whose keys nothing vouches for).
std::optional<dao::Erreur> MettreAJourStructureFichier(const QString& chemin,
                                                       bool toutesLesCles = false);

// Keeps in the settings how the program leaves its collection file, so that
// the next start finds whether another program wrote it since.
void NoterEtatBase();

// Start-up step: the upgrade of the collection. When it cannot be finished,
// for a cause outside the file (a read-only folder, a full disk, another
// program's lock) or in what the file holds (a trigger that calls a function
// the program lacks...), says so once (text 0, the file, the cause in plain
// words, the technical reason) and returns false: the program cannot show
// the collection and ends, the file as it was. A missing or damaged file
// lets the program go on (the first read reports it, and a backup can be
// restored).
bool MettreAJourAuDemarrage();
