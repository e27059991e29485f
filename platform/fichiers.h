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
// Returns "" on success, else the system's reason.
QString RemplacerFichier(const QString& source, const QString& cible);

// A new empty file beside `cible`, named "<cible>.<genre>-XXXXXX" (six
// letters or digits), made for this process alone (mode 0600): the work file
// of a copy, written into as it is. "" and why not when it cannot be made.
QString ReserverFichierTravail(const QString& cible, const QString& genre, QString* erreur);

// Whether a file's name (without its folder) is one ReserverFichierTravail
// gives for one of `genres`.
bool EstNomDeTravail(const QString& nom, const QStringList& genres);

// Removes from `dossier` the work files that a run ended during its copy left
// behind: files named as ReserverFichierTravail names them for one of
// `genres` (after `cible`, the file they were made for, when it is given),
// that hold nothing or an SQLite database, with the journal, write-ahead log
// and shared memory SQLite keeps beside them. The files of `garder` stay;
// no other file is ever removed.
void OterFichiersTravail(const QString& dossier, const QStringList& genres,
                         const QString& cible = QString(), const QStringList& garder = {});
