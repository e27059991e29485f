#pragma once
// Tells whether another copy of the program is already running.
//
// The lock is a file (its holder's process id, program, host name, machine
// id and boot id, one a line: the form QLockFile also writes, so that locks
// of earlier releases read right) on which its holder keeps two kernel
// locks while it runs: a whole-file flock and a whole-file fcntl lock of its
// open file (F_OFD_SETLK). The kernel lets them go with the process,
// however it ends. Every copy asks both: a program, a network client or a
// file server that locks the file either way is seen.
//
// A folder reached through another path (a FUSE view of it, a sandbox's
// portal, an overlay's merged folder) shows the same lock file, but the
// kernel sees another file there, and a lock taken on one is not seen on the
// other. A lock file nobody holds so that names this machine (its machine id)
// and this boot (its boot id) is judged by its process: alive and running
// this program (its executable, as /proc shows it: the same file, or one of
// the same name, replaced since by an upgrade or at another place), another
// copy runs; ended, or another program under an id used again, the copy has
// ended. This machine is known by its machine id, never by its host name (a
// machine renamed since keeps its locks), but in a lock file that carries
// none. Any other lock file nobody holds is the trace of a copy that has
// ended when its folder is local. On a folder other machines may reach
// (every file system not known as a local one), another machine's lock, or
// one that cannot be read, cannot be judged from here: its holder may run
// there.
//
// The lock file is only ever removed by a copy that holds its kernel locks,
// and a copy counts the lock as its own only once it holds them on the very
// file at the lock's name (its device and inode): of copies started at the
// same instant, one runs and the others find it running.

#include <QString>
#include <optional>

namespace instance {

// What taking a lock came to.
enum class Prise {
    Tenue,       // this process holds the lock
    AutreCopie,  // a running copy holds it
    Refusee,     // its folder cannot be made or written
    Perimee,     // the lock of a process that has ended cannot be removed
    Echec,       // the system refused for another reason
    Incertaine,  // a lock this machine cannot judge (another machine's on a
                 // shared folder, one it cannot read, or one of a process
                 // it may not look at): its holder may run
    Etrangere,   // something that is not a lock file lies at its name
    SansVerrou,  // the file system refuses kernel locks on the file
};

class Garde {
  public:
    // The lock lives in the folder given (made when missing).
    Garde(const QString& nom, const QString& dossier);
    ~Garde();
    Garde(const Garde&) = delete;
    Garde& operator=(const Garde&) = delete;
    // Tenue when this process now holds the lock; AutreCopie only when a
    // running copy holds it (by its kernel locks, or a copy of this machine
    // and boot reaching it through another path); otherwise why it could
    // not be taken. A lock
    // left by a copy that has ended is taken over; on a full local disk the
    // lock is an empty file. What lies at the lock's name is never waited on
    // (a pipe), followed (a link) nor read past its first bytes. The lock
    // goes with the guard (its file removed), or at the latest when the
    // process ends.
    Prise prendre();
    const QString& nom() const { return nom_; }
    // The lock file's path.
    const QString& fichier() const { return fichier_; }
    // The host name the lock file that kept the last prendre() from taking
    // it names (printable characters only, at most 64), or empty.
    const QString& hoteTenant() const { return hoteTenant_; }
    // Whether that lock file names this machine's host name but another
    // machine: another system (another machine, or another installation on
    // this one) under the same name.
    bool memeNomAutreSysteme() const { return memeNomAutreSysteme_; }
    // The system's error number behind the last prendre()'s Perimee (why
    // the lock file of an ended copy could not be removed: a read-only
    // disk, a permission refused...), Echec or SansVerrou; else 0.
    int erreur() const { return erreur_; }
    // Lets the lock go now, its file removed.
    void lacher();

  private:
    // One try: the outcome, or nothing when the lock file changed meanwhile
    // and is to be tried again.
    std::optional<Prise> essayer();

    QString nom_, fichier_;
    QString hoteTenant_;
    bool memeNomAutreSysteme_ = false;
    int erreur_ = 0;
    int fd_ = -1;  // the lock file, its kernel locks held, while this guard holds it
    int pid_ = 0;  // the process that took it (a forked child does not let it go)
};

// Whether a folder lies on a file system that other machines may reach:
// every type but the local file systems the program knows (ext2/3/4, XFS,
// Btrfs, F2FS, ZFS, tmpfs, overlay, FAT, exFAT, NTFS...).
bool SurLeReseau(const QString& dossier);
}  // namespace instance
