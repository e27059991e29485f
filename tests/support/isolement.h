#pragma once
// A process of the test's own in a pid namespace of its own, as a program
// of a sandboxed package or a container runs: the process ids it gives and
// sees are that namespace's, and its /proc (in a mount namespace of its
// own) shows that namespace's processes only; or, as a sandbox that mounts
// none (unshare -pf without --mount-proc), the machine's /proc, where its
// own id names another process. Making one needs the superuser, or a
// system that lets any account make user namespaces.

#include <sys/types.h>

#include <QByteArray>
#include <functional>
#include <optional>

// How a sandbox is made: `procDuSysteme`, it keeps the machine's /proc;
// `racine`, in a user namespace of its own whose superuser is the account
// that makes it (unshare -r), whatever account that is.
struct Bac {
    bool procDuSysteme = false;
    bool racine = false;
};

// Called in a process the test has just forked: moves what follows into a
// new pid namespace. Returns true in the namespace's first process (id 1
// there), its own /proc mounted unless `bac` keeps the machine's; the
// forked process itself then waits for it and ends with its exit status,
// never returning. Returns false, in the forked process, where the system
// refuses it (`raison` says why).
bool Isoler(QByteArray* raison = nullptr, Bac bac = {});

// Why no process of the test's own can be isolated here, or empty when one
// can (tried once, in a forked process).
const QByteArray& IsolementImpossible();

#define EXIGER_ISOLEMENT()                \
    if (!IsolementImpossible().isEmpty()) \
    GTEST_SKIP() << "no pid namespace of the test's own: " << IsolementImpossible().constData()

// The first process of the namespace Isoler() made in the process `forke`
// (its id here), once it runs; 0 when none comes.
pid_t PremierIsole(pid_t forke);

// The pid namespace the process runs in, as the kernel names it
// ("pid:[4026531836]"), or empty.
QByteArray EspaceDe(pid_t pid);

// Runs `f` in a process of the test's own, isolated by Isoler(), and gives
// back what it returned; nothing where it could not be isolated or did not
// end well.
std::optional<QByteArray> DansUnBacASable(const std::function<QByteArray()>& f, Bac bac = {});
