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
// target as it was; the copy takes the target's permission bits, or a new
// file's (DonnerModeDe). Returns "" on success, else why it failed (the
// system's own words, its error number in `numero`).
QString CopierFichier(const QString& source, const QString& cible, int* numero = nullptr);

// Writes what the folder's list of names holds (a file renamed, made or
// removed in it) to the disk. False when the system refuses.
bool SynchroniserDossier(const QString& dossier);

// Puts `source` in the place of `cible` in one step (both in one folder).
// Returns "" on success, else the system's reason (its error number in
// `numero`).
QString RemplacerFichier(const QString& source, const QString& cible, int* numero = nullptr);

// Gives the work file `travail`, about to take the place of `cible`, the
// permission bits of the file at `cible`, or, where there is none, those
// any new file gets (0666 less the process's umask): a work file is its
// maker's alone while it is written. A mode the disk cannot give (a FAT
// disk, a view or a server that refuses the change) is no failure: the
// copy, whole, is worth more than its mode, so every copy (CopierFichier,
// the backup, the restore) goes on, its file keeping the mode the disk gave
// the work file (its maker's alone where the disk keeps modes: never more
// open than asked).
void DonnerModeDe(const QString& travail, const QString& cible);

// Copies `source` into `travail`, a work file of the caller's (reserved by
// ReserverFichierTravail, or what SQLite keeps beside one), written into as
// it is: no other file is made. Returns "" on success, else the system's
// own words, its error number in `numero`.
QString CopierDansTravail(const QString& source, const QString& travail, int* numero = nullptr);

// The work files of copies. Each is a new file the program makes itself
// (O_EXCL), noted at once, with its identity (the device and inode it was
// given, and what a new file given that inode again does not inherit: its
// birth time where the file system gives one and its inode generation where
// it offers one, both where it has both, each compared; an earlier
// release's line carries one of them or neither, and one of device and
// inode alone never names a file born after its date where the file system
// gives birth times), in a
// record of the program's own (`registre`, a small file written whole each
// time, a line a file), and forgotten once it is renamed into place, kept
// under a name the user was given, or removed: the clean-up removes only
// the regular file of that identity at the path a line notes, and nothing
// else, whatever its name. The record is not trusted either: a line is acted
// on only when it is exactly of the form the program writes and names a
// file the program could have made (see OterFichiersTravail), and a record
// past TailleMaxRegistre bytes, which the program never writes, is set
// aside whole as "<registre>.ecarte", unread, the first time it is met. A
// record that cannot be read whole (a read error, a folder or a link at its
// name) is never written again.

constexpr qint64 TailleMaxRegistre = 64 * 1024;
// How long a line waits for its folder to come back (a disk not plugged
// in), in seconds: 90 days.
constexpr qint64 AttenteMaxTravail = qint64(90) * 24 * 3600;

// Why the record (or the draft it is written through, "<registre>.nouveau")
// could not be read or written: its path, the system's error number, and
// whether something that is not a file lies at that name (a folder, a link,
// a pipe...). Nothing failed when `numero` is 0.
struct EchecRegistre {
    QString chemin;
    int numero = 0;
    bool etranger = false;
    explicit operator bool() const { return numero != 0; }
};

// A new empty file beside `cible`, named "<cible>.<genre>-XXXXXX" (six
// letters or digits), made for this process alone (mode 0600) and noted in
// `registre`: the work file of a copy, written into as it is. "" and why not
// (the system's words, its error number in `numero`) when it cannot be made
// or noted; `enCause` then says so when the record was at fault (the file
// made was removed again).
QString ReserverFichierTravail(const QString& registre, const QString& cible, const QString& genre,
                               QString* erreur, int* numero = nullptr,
                               EchecRegistre* enCause = nullptr);

// `chemin` is no longer a work file: renamed into place, kept under another
// name, or removed. False when the record could not be written.
bool OublierFichierTravail(const QString& registre, const QString& chemin);

// `chemin`, noted in `registre`, may from now on hold what the user must
// not lose (the former collection during a restore): no clean-up removes it
// any more, and the next one forgets its line and leaves the file, should
// the caller be unable to forget it or to remove it itself (a disk turned
// read-only, a run killed). Marked before it holds that, so that nothing
// need be written then. False, and why in `echec` (ENOENT, of the record,
// when `chemin` is not noted), when it could not be marked.
bool GarderFichierTravail(const QString& registre, const QString& chemin,
                          EchecRegistre* echec = nullptr);

// The work file `de` is about to take the place of `vers`, another work
// file noted in `registre`: `vers` is noted with the identity of `de` as
// well, so that a run ended once `de` is renamed leaves the file noted.
// False, and why in `echec`, when it could not be noted (ENOENT, of the
// record, when `de` is not noted).
bool NoterTravailRenomme(const QString& registre, const QString& de, const QString& vers,
                         EchecRegistre* echec = nullptr);

// What the clean-up of a record may remove.
struct ReglesTravaux {
    // The kinds of work file the program makes.
    QStringList genres;
    // Files that stay whatever the record says (the same file, however
    // reached): the program's own data, a file the user chose.
    QStringList garder;
    // When given, the one folder the record's work files lie in (a record
    // beside a backup): a line naming another folder is not the program's,
    // and is forgotten, its file left alone.
    QString dossierDuRegistre;
    // When given, the one folder this clean-up looks in now (a start): a
    // line of another folder waits, as it is, for a later clean-up, and no
    // call is made on its path (a network disk that does not answer would
    // hold the caller up).
    QString dossierExamine;
};

// Removes the work files `registre` names, with the journal, write-ahead log,
// shared memory and super-journal SQLite keeps beside them, whatever they
// hold, then forgets them. A line is acted on only when it is of the
// program's form (its date, the file's identity, then an absolute path
// written the plain way: no "." or ".." part, no doubled or final slash, no
// NUL, spelt as the program spells it; numbers without a leading zero, each
// within its range), whose name is a work
// file's ("<name>.<genre>-" and six letters or digits, a kind of `regles`)
// in a folder that exists, and that is not a file of `regles.garder`: any
// other line is forgotten and what it names stays, and so does a file
// marked kept (GarderFichierTravail) on any line, however another spells
// its path. A line whose folder is not `regles.dossierExamine` is kept for a
// later clean-up; one whose folder is not there (a disk not plugged in),
// for AttenteMaxTravail after it was noted. Only the regular file of the
// identity the line notes goes: what is at its path now if it is another
// file (a new one given the same inode included), a symbolic link (never
// followed), a folder, a pipe... is left as it is, and so is what SQLite
// would keep beside it. No file is opened but a regular one of the noted
// device and inode whose line notes its generation, for reading, to read it. The work file goes
// last, so a run ended half-way leaves it noted. A file that cannot be removed stays noted. The
// record's own draft, which a run killed while writing it leaves ("<registre>.nouveau"), goes too.
// A record that cannot be read whole is left as it is.
void OterFichiersTravail(const QString& registre, const ReglesTravaux& regles);

// A lock of the program's own on a folder, taken without waiting and held
// while it lives: two copies of the program never use one record of work
// files in that folder at once. Not taken when another holds it, or where
// the system cannot lock the folder.
class VerrouDossier {
  public:
    explicit VerrouDossier(const QString& dossier);
    ~VerrouDossier();
    VerrouDossier(const VerrouDossier&) = delete;
    VerrouDossier& operator=(const VerrouDossier&) = delete;
    bool tenu() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};
