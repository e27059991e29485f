#pragma once
// Backing up the collection database, and quitting the program.

#include <QString>
#include <QStringList>
#include <functional>

#include "stockage/fichiers.h"

// Asks for a target file and copies the collection database there; a name
// typed without an extension gets ".mdb", so that the restore lists it. The
// database and the reference catalogue themselves, and the names of their
// journals, are refused in the dialog with a warning, however the chosen
// path reaches them, before it asks whether to replace a file. The copy is
// made by CopierCollection into a work file beside the target and renamed
// into place only once it passed the check, so a failed copy leaves an
// existing target as it was; a failure is reported with its reason (the
// system's, or the database engine's), and success is said only once the
// copy is in place. The folder of the backup is remembered.
void SauvegarderBase();

// Copies the collection database into a new file `copie` as SQLite reads it
// (a journal left by an interrupted write rolled back first, another
// program's write in progress waited for, never copied half-made), then runs
// SQLite's integrity check on the copy. Throws dao::Erreur, leaving no file
// at `copie`, when either fails; a copy that fails the check gives
// SQLITE_CORRUPT and the check's findings.
void CopierCollection(const QString& copie);

// The work files of the backup and of the restore, each beside its target
// and named after it ("<target>.<kind>-XXXXXX", see ReserverFichierTravail):
// the backup's copy, and the restore's work copy, its read copy of the
// chosen file, the file of the program's form its rows are carried into, and
// its safety copy of the collection. Each is noted in the data folder's
// record of work files (RegistreTravaux) while it is one; those a run ended
// during its copy left are removed by the next backup or restore (those in
// the data folder by the next start too), and no other file, whatever its
// name; nor the safety copy once the restore has marked it kept (from the
// swap on it may hold the former collection alone). A backup to a folder outside the data
// folder notes its work file in a record beside the target
// (RegistreTravauxPres) when the data folder cannot be written: that one is
// cleared by the next backup to that folder, or by a backup or restore while
// it is the folder of the last backup (where their dialogs open). A start
// looks at no folder but the data folder, neither a record nor a line of one
// elsewhere: a network disk that does not answer would hold it up.
extern const char* const TravailSauvegarde;
extern const char* const TravailRestauration;
extern const char* const TravailLecture;
extern const char* const TravailSecurite;
extern const char* const TravailForme;
// The record of work files, in the data folder (a hidden file).
QString RegistreTravaux();
// The record of the backup's work files in `dossier` (a hidden file).
QString RegistreTravauxPres(const QString& dossier);
// Removes the work files a run ended during its copy left; the files of
// `garder` (the same files, however reached) stay whatever the records say,
// and so do the collection and the catalogue. Beside the last backup too
// unless `dossierDonneesSeul` (a start): then only those of the data folder,
// the record's other lines kept for the next backup or restore.
void OterTravauxInterrompus(const QStringList& garder = {}, bool dossierDonneesSeul = false);

// What failed when the record of work files (or the draft it is written
// through) could not be read or written, in words of the interface
// language: its path, the system's reason, and what the user can do.
QString MotsEchecRegistre(const EchecRegistre& e);

// Where the backup and restore dialogs open: the folder of the last backup
// while it exists, else the data folder.
QString DossierSauvegardes();

// Whether a target path names one of the program's own data files (the same
// file, through any spelling, link or letter case of its name) or the
// journal or write-ahead log SQLite would give one. Returns the protected
// file's name, or "" when the target may be written.
QString FichierProtege(const QString& cible);

// Asks whether to quit; on Yes deletes temp.bmp from the data folder and
// ends the program through FinProgramme(). Returns only when the user says No.
void QuitterApplication();

// How the program ends. By default it leaves every running event loop (or
// exits the process when none runs); tests replace it to see the end.
std::function<void()>& FinProgramme();
