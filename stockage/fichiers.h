#pragma once
// File steps shared by the backup, the restore, the language pick and the
// texture folder: telling whether two paths reach one file, and replacing a
// file by a copy of another without ever leaving it half-written.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether both paths reach the same existing file, whatever their spelling
// (relative parts, symbolic links, a second hard link). False when either
// does not exist.
bool MemeFichier(const QString& a, const QString& b);

// Writes a whole file through a temporary file renamed into place, so a
// failed write leaves the former file as it was.
bool EcrireFichierEntier(const QString& chemin, const QByteArray& octets);

// Copies `source` to `cible` through a temporary file beside the target,
// renamed into place only once complete: a failed copy leaves an existing
// target as it was. Returns "" on success, else why it failed (the system's
// reason); `plein` then tells whether the target's disk was full.
QString CopierFichier(const QString& source, const QString& cible, bool* plein = nullptr);

// Writes what the folder's list of names holds (a file renamed, made or
// removed in it) to the disk. False when the system refuses.
bool SynchroniserDossier(const QString& dossier);

// Puts `source` in the place of `cible` in one step (both in one folder).
// Returns "" on success, else the system's reason (its error number in
// `numero`).
QString RemplacerFichier(const QString& source, const QString& cible, int* numero = nullptr);

// Copies `source` into `travail`, a work file of the caller's (reserved by
// ReserverFichierTravail, or what SQLite keeps beside one), written into as
// it is: no other file is made. Returns "" on success, else the system's
// reason; `plein` then tells whether the disk was full.
QString CopierDansTravail(const QString& source, const QString& travail, bool* plein = nullptr);

// The work files of copies. Each is noted, by its full path, in a record of
// the program's own (`registre`, a small file written whole each time, one
// path a line) before it is made, and forgotten once it is renamed into
// place, kept under a name the user was given, or removed: the clean-up
// removes what the record names, and nothing else, whatever its name.

// A new empty file beside `cible`, named "<cible>.<genre>-XXXXXX" (six
// letters or digits), made for this process alone (mode 0600) once noted in
// `registre`: the work file of a copy, written into as it is. "" and why not
// (the system's words, its error number in `numero`) when it cannot be noted
// or made.
QString ReserverFichierTravail(const QString& registre, const QString& cible, const QString& genre,
                               QString* erreur, int* numero = nullptr);

// `chemin` is no longer a work file: renamed into place, kept under another
// name, or removed. False when the record could not be written.
bool OublierFichierTravail(const QString& registre, const QString& chemin);

// The work files `registre` names.
QStringList FichiersTravailNotes(const QString& registre);

// Removes the work files `registre` names, with the journal, write-ahead log,
// shared memory and super-journal SQLite keeps beside them, whatever they
// hold, then forgets them. Only regular files go, and none is opened: a name of the
// record that is now a symbolic link (never followed), a folder, a pipe... is
// left as it is. A file that cannot be removed stays noted. A file of
// `garder` (the same file, however reached), one the user chose, is
// forgotten and stays.
void OterFichiersTravail(const QString& registre, const QStringList& garder = {});
