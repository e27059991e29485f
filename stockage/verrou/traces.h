#pragma once
// The files a copy makes beside the lock file: its own lock file under a
// name of its own before it is placed, and lock files set aside from the
// lock's name (an ended copy's, before it goes; a copy's own, as it steps
// back or lets go). Their names have exactly one form, the lock file's name
// then `.<process id>-<16 hexadecimal digits>`, `.ecarte` after it for one
// set aside: no other file, whatever its name, is taken for one, nor ever
// removed. One of that form goes only when it holds an ended copy's lines
// (or has held nothing for a minute, its maker no running copy) and no
// kernel lock holds it.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace instance {

// The suffix of a lock file set aside.
inline constexpr const char* kEcarte = ".ecarte";

// A name of this copy's own beside the lock file `fichier`, that no view
// has seen, ending with `suffixe`.
QString nomUnique(const QString& fichier, const char* suffixe);

// What the name of a file beside the lock file says when it is exactly the
// form nomUnique() gives: the process that made it, and whether it is a
// lock file set aside.
struct NomDeTravail {
    pid_t pid = 0;
    bool ecarte = false;
};

// The files beside the lock file `fichier` whose names have exactly that
// form (only those of a lock file set aside, with `ecartesSeuls`): their
// paths, and what their names say.
struct FichierDeTravail {
    QByteArray chemin;
    NomDeTravail forme;
};
std::vector<FichierDeTravail> fichiersDeTravail(const QString& fichier, bool ecartesSeuls);

// What a file of the program's own form beside the lock file is.
enum class Trace {
    Copie,      // a running copy's lock, or one that cannot be judged
    Vide,       // holding nothing, made by a copy that runs: it is that copy's to remove
    Finie,      // an ended copy's: it may go
    Etrangere,  // something else, whatever its name: it stays
};

// Judges the file open as `fd`, of the name `n`, beside the lock file
// `fichier` of the lock `nom`.
Trace jugerTrace(int fd, const NomDeTravail& n, const QString& nom, const QString& fichier);

// What the lock files set aside in the folder say: whether one is a running
// copy's, and whether this copy's (the file open as `fd`) lies set aside.
// One of the program's form that holds an ended copy's lock is removed.
struct Ecartes {
    bool autreCopie = false;
    bool notre = false;
};
Ecartes lireEcartes(const QString& fichier, const QString& nom, int fd);

// Removes the file open as `fd` from where it lies set aside by another
// copy, if it does: an emptied lock file (a copy that steps back or lets
// go) is nobody's to put back.
void retirerDesEcartes(const QString& fichier, int fd);

// Removes what ended copies left beside the lock file (their lock files set
// aside, or made under a name of their own), but the file open as `fd`
// (the lock this copy holds).
void nettoyer(const QString& fichier, const QString& nom, int fd);

}  // namespace instance
