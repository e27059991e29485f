#pragma once
// A lock file's lines: what a copy writes in its lock file, and what one
// found says of the copy that made it. The lines are its process id, its
// program, the host name, the machine id and the boot id, one a line (the
// form QLockFile writes too, which reads no further: the locks of earlier
// releases read right), then the pid namespace its process id is one of,
// then the file itself as its writer saw it (its device, inode and file
// system type: "fichier:8:1:1234:ef53"). Only a lock file's first bytes are
// read, whatever lies there.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <optional>

#include "stockage/verrou/fichier.h"

namespace instance {

struct Tenant {
    bool lu = false;  // false when the file could not be read
    pid_t pid = 0;    // 0 when its first line is no process id
    QByteArray programme;
    QString hote;
    QByteArray machine, demarrage;
    bool vide = false;  // it holds nothing, or nothing but NUL bytes (a file being emptied
                        // read through a view that kept its size, or one a crash left so)
    bool nul = false;   // it holds NUL bytes only
    int lignes = 0;     // its whole lines
    QByteArray espace;  // its process id namespace ("pid:[4026531836]"); empty in an
                        // earlier release's, which names one of the reader's
    std::optional<Identite> fichier;  // the file as its writer saw it; nothing in an
                                      // earlier release's

    // Whether it was made on this machine: the machine id it carries is
    // this machine's, or, in a lock file that carries none, its host name.
    // Nothing tells of a file that cannot be read.
    bool ceSysteme() const;
    // Whether it was made on this machine since it last started: the
    // process id it names is one of this system's now.
    bool ceDemarrage() const;
    // Whether it holds a copy's lock lines: a process id, then at least
    // the program, the host, the machine and the boot, one a line.
    bool verrou() const { return pid && lignes >= 5; }
};

// What the bytes read of a lock file say (nothing: it could not be read).
Tenant analyser(const std::optional<QByteArray>& octets);

// What a lock file of this process holds, the file being `fichier`.
QByteArray contenuVerrou(const std::optional<Identite>& fichier);

// The host name as a message may show it: printable characters only, at
// most 64.
QString hoteLisible(const QString& hote);

}  // namespace instance
