#pragma once
// Tells whether another copy of the program is already running.
//
// The lock is a file (QLockFile's form: its holder's process id, program,
// host name, machine id and boot id, one a line) on which its holder keeps a
// kernel lock (flock) while it runs; the kernel lets that lock go with the
// process, however it ends. A lock file that nobody holds so is the trace of
// a copy that has ended, whatever machine or boot it names, when its folder
// is local. On a folder other machines may reach (NFS, SMB, FUSE...), a lock
// of another machine cannot be looked at from here: its holder may run
// there.

#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace instance {

// What taking a lock came to.
enum class Prise {
    Tenue,       // this process holds the lock
    AutreCopie,  // a running process holds it
    Refusee,     // its folder cannot be made or written
    Perimee,     // the lock of a process that has ended cannot be removed
    Echec,       // the system refused for another reason
    Incertaine,  // a lock this machine cannot judge (another machine's on a
                 // shared folder, or one it cannot read): its holder may run
    Etrangere,   // something that is not a lock file lies at its name
};

class Garde {
  public:
    // The lock lives in the folder given (made when missing).
    Garde(const QString& nom, const QString& dossier);
    ~Garde();
    // Tenue when this process now holds the lock; AutreCopie only when a
    // running process holds it; otherwise why it could not be taken. A lock
    // left by a copy that has ended is removed and taken over; on a full
    // local disk the lock is an empty file. What lies at the lock's name is
    // never waited on (a pipe), followed (a link) nor read past its first
    // bytes. The lock goes with the guard, or at the latest when the process
    // ends.
    Prise prendre();
    // The same, true for Tenue.
    bool acquerir() { return prendre() == Prise::Tenue; }
    const QString& nom() const { return nom_; }
    // The lock file's path.
    QString fichier() const;
    // The host name the lock file that kept the last prendre() from taking
    // it names (printable characters only, at most 64), or empty.
    const QString& hoteTenant() const { return hoteTenant_; }
    // Why the lock file of an ended copy could not be removed when the last
    // prendre() gave Perimee: the system's error number (a read-only disk,
    // a permission refused...), else 0.
    int erreurRetrait() const { return erreurRetrait_; }

  private:
    void tenirVerrouNoyau();
    bool prendreVide();

    QString nom_;
    QString hoteTenant_;
    int erreurRetrait_ = 0;
    std::unique_ptr<QLockFile> verrou;
    int noyau_ = -1;     // the kernel lock this guard holds itself, if QLockFile took none
    bool vide_ = false;  // held on an empty lock file of its own (QLockFile could not write)
};

// Whether a folder lies on a file system that other machines may reach
// (network and cluster file systems, FUSE), by its type.
bool SurLeReseau(const QString& dossier);
// Tests replace what SurLeReseau answers; an empty function gives it back.
void RemplacerSurLeReseau(std::function<bool(const QString& dossier)> f);

}  // namespace instance
