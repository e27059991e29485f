#pragma once
// Tells whether another copy of the program is already running.
//
// The lock is a file at a name of the data folder, on which its holder
// keeps two kernel locks while it runs (stockage/verrou/noyau.h): the
// kernel lets them go with the process, however it ends. Its lines name
// the copy that holds it (stockage/verrou/lignes.h).
//
// A lock file is never empty nor half written at its name: a copy writes it
// whole under a name of its own, locks it, and links it at the lock's name
// (link(2), which fails when the name is taken whatever a view of the folder
// caches). A copy that finds the name taken judges the file there: held by
// a kernel lock, a copy runs; else its lines tell (stockage/verrou/
// jugement.h, and stockage/verrou/processus.h for the process they name).
// An ended copy's lock file is set aside under a name of the taker's own
// before it goes, and judged again there (read under a name no view has
// cached): a running copy's, taken for an ended one's through a view that
// showed it stale, is put back at once. A copy that has linked its lock file
// reads it back and runs only while no running copy's lock lies set aside:
// of copies started at the same instant, through one path or several, one
// runs and the others find it running. A copy that steps back, or lets the
// lock go, takes its file from the name without ever removing another's,
// and empties it: wherever it lies then, it is an ended copy's. The copy
// that holds the lock removes what ended copies left beside it, and nothing
// else (stockage/verrou/traces.h).

#include <QString>
#include <optional>

namespace instance {

// What taking a lock came to.
enum class Prise {
    Tenue,       // this process holds the lock
    AutreCopie,  // a running copy holds it
    Refusee,     // its folder cannot be made or written
    Perimee,     // the lock of a process that has ended cannot be removed: the
                 // system refuses it (permissions, a read-only disk)
    Echec,       // the system refused for another reason
    Incertaine,  // a lock this machine cannot judge (another machine's on a
                 // shared folder, one it cannot read, or one of a process
                 // it may not look at): its holder may run
    Etrangere,   // something that is not a lock file lies at its name
    SansVerrou,  // the file system refuses kernel locks on the file
    Instable,    // what lies at its name kept changing, looked at again and
                 // again (a folder changed under the program): erreur() gives
                 // the system's last word
};

struct Tenant;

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
    // not be taken. A lock left by a copy that has ended is taken over; an
    // entry a view shows of a file gone since is looked at again. On a full
    // local disk the lock is an empty file (which copies reaching the folder
    // through another path take for an ended copy's). What lies at the
    // lock's name is never waited on (a pipe), followed (a link) nor read
    // past its first bytes. The lock goes with the guard (its file removed),
    // or at the latest when the process ends.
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
    // Whether the lock file that kept the last prendre() from taking it
    // (Incertaine) names a copy of this machine started in another process
    // namespace (a sandbox's or a container's, or the one outside this
    // copy's) whose process cannot be seen from here.
    bool autreEspace() const { return autreEspace_; }
    // The system's error number behind the last prendre()'s Perimee (why
    // the lock file of an ended copy could not be removed: a read-only
    // disk, a permission refused), Refusee, Echec or SansVerrou, or the
    // last one that had Instable look again; else 0.
    int erreur() const { return erreur_; }
    // Lets the lock go now, its file removed.
    void lacher();

  private:
    // One try: the outcome, or nothing when what lies at the lock's name
    // changed meanwhile and is to be looked at again.
    std::optional<Prise> essayer();
    // Makes this copy's lock file under a name of its own, locked. Nothing
    // when it is made, or when the folder cannot be written (refusPrive_
    // says why: what lies at the lock's name is still judged); else why
    // no lock can be taken.
    std::optional<Prise> preparer();
    // Judges the lock file another copy left at the lock's name.
    std::optional<Prise> examiner();
    // Takes an ended copy's lock file away from the lock's name.
    std::optional<Prise> ecarter();
    // Once this copy's lock file is at the lock's name: whether it runs.
    std::optional<Prise> confirmer();
    // Removes this copy's lock file made under its own name, if any.
    void jeterPrive();
    // Takes this copy's lock file (open as `fd`) away from the lock's name,
    // never another copy's that came there meanwhile.
    void oterDuNom(int fd);
    // Steps back from a lock file placed at the lock's name: emptied, taken
    // from the name, removed.
    void reculer();
    // Keeps what the messages say of a lock that cannot be judged.
    void noterIncertain(const Tenant& t);

    QString nom_, fichier_;
    QString hoteTenant_;
    bool memeNomAutreSysteme_ = false;
    bool autreEspace_ = false;
    int erreur_ = 0;
    int fd_ = -1;           // the lock file, its kernel locks held, while this guard holds it
    int fdNom_ = -1;        // the same file opened at the lock's name (as /proc shows its holder)
    int pid_ = 0;           // the process that took it (a forked child does not let it go)
    int prive_ = -1;        // this copy's lock file while it is being placed, its locks held
    int refusPrive_ = 0;    // why it could not be made (the folder cannot be written...)
    int dernierRefus_ = 0;  // the system's last answer that had the lock looked at again
    bool priveReste_ = false;  // the held lock file's name of its own could not be removed
    bool nulRevu_ = false;     // a lock file of NUL bytes only was looked at again
    QString nomPrive_;         // its name of its own
    QByteArray lignes_;        // what this copy wrote in it
};

// Whether this very process holds a lock of that name (through whatever
// path).
bool ceProcessusTient(const QString& nom);

}  // namespace instance
