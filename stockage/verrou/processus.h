#pragma once
// A process a lock file of this machine and boot names, judged for what it
// is now, in whatever pid namespace it runs: from what every account may
// read of it (its thread group, account and name) and, where this process
// may look at it, from what it runs and holds. A copy of this program (its
// executable the same file, or one of the same name replaced since by an
// upgrade or at another place; or a process holding a lock file of this
// name open, whatever its program's name) runs; a process that has ended, a
// thread, or another program under an id used again has left the lock. This
// process knows itself by /proc/self, never by its own id, which in a /proc
// of another namespace (a sandbox that keeps the machine's) names another
// process. A process of another pid namespace (a sandbox's, a container's),
// or of this one where /proc numbers processes otherwise, is looked for by
// that namespace and its id there, where this process sees it. A process
// whose namespace this one may not read (another account's, or any outside
// a user namespace of this one's) may be it, unless it shows another number
// of ids (NSpid) than that namespace's processes do; one it cannot see
// cannot be judged.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace instance {

struct Tenant;

// What the process a lock file names is now.
enum class Vie {
    Finie,      // ended
    Autre,      // another program under a process id used again, or a thread
                // (a zombie, whose locks went when it ended, or a kernel
                // thread, too)
    Programme,  // this program
    Inconnue,   // alive, and may be this program: nothing it shows this
                // process (another account's, or in a namespace it cannot
                // see) tells
};

// The pid namespace a process (its folder of /proc) runs in, as the kernel
// names it ("pid:[4026531836]"): the ids it gives are those of that
// namespace. Empty when it cannot be read (another account's process, one
// that has ended).
QByteArray espaceDe(const QByteArray& proc);

// What the process `pid` (its id as /proc gives it; any but this process)
// is now; `nomFichier` is the lock file's name, `programmeDuVerrou` the
// program the lock file names (or empty).
Vie vie(pid_t pid, const QString& nomFichier, const QByteArray& programmeDuVerrou);

// Whether a lock file of this machine and boot names a process of another
// pid namespace than this process's (a copy in a sandbox or a container,
// or outside the one this copy runs in): its process id is that
// namespace's. An earlier release's names none: its id is one of the
// reader's namespace.
bool autreEspace(const Tenant& t);

// What the process a lock file of this machine and boot names (lock of the
// name `nom`) is now, wherever it runs; `ceProcessus` tells whether this
// very process holds a lock of that name. In another pid namespace, or in
// this one where /proc is not this namespace's, it is looked for among the
// processes this one sees; one that does not show is judged ended only
// where its namespace shows, or every process of the machine does, else it
// cannot be judged.
Vie vieDuTenant(const Tenant& t, const QString& nom, bool ceProcessus);

}  // namespace instance
