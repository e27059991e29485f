/*
 * Builds a pid namespace, and a mount namespace unless the machine's /proc is kept, for a process
 * the test forks. nouveauxEspaces() unshares the namespaces. Isoler() then forks the namespace's
 * first process, and the forked process waits for it. IsolementImpossible() tries all this once to
 * learn whether the machine allows it. PremierIsole() and EspaceDe() let the test find that first
 * process and name its namespace through /proc.
 */
#include "support/isolement.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/fourche.h"

namespace {

bool ecrireFichier(const char* chemin, const std::string& texte) {
    const int fd = ::open(chemin, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The whole text must go in one write, because the kernel reads these map files in a single
    // write.
    const bool fait = ::write(fd, texte.data(), texte.size()) == ssize_t(texte.size());
    ::close(fd);
    return fait;
}

// A new pid namespace (and mount namespace, unless the machine's /proc is
// kept) for the children to come: as the superuser directly; for any other
// account, or with `racine`, inside a user namespace of its own, which maps
// its account to itself, or to its superuser.
bool nouveauxEspaces(QByteArray* raison, Bac bac) {
    const int espaces = CLONE_NEWPID | (bac.procDuSysteme ? 0 : CLONE_NEWNS);
    int refus = 0;
    if (!bac.racine) {
        // The plain unshare needs the superuser. The errno of its failure is kept for the message,
        // since the next attempt overwrites errno.
        if (::unshare(espaces) == 0) return true;
        refus = errno;
    }
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const std::string interieur = bac.racine ? "0" : std::to_string(uid);
    const std::string interieurGroupe = bac.racine ? "0" : std::to_string(gid);
    // The kernel requires setgroups to be denied before an unprivileged process may write gid_map.
    // Each map line is "inside outside 1". For example, uid 1000 maps as "1000 1000 1", or as "0
    // 1000 1" with `racine`.
    if (::unshare(CLONE_NEWUSER | espaces) == 0 && ecrireFichier("/proc/self/setgroups", "deny") &&
        ecrireFichier("/proc/self/uid_map", interieur + ' ' + std::to_string(uid) + " 1") &&
        ecrireFichier("/proc/self/gid_map", interieurGroupe + ' ' + std::to_string(gid) + " 1"))
        return true;
    // When `racine` is set, the plain unshare was never tried, so the message says "not asked".
    // The last errno belongs to whichever user-namespace step failed.
    if (raison)
        *raison = QByteArray("the system refuses a new pid namespace (") +
                  (refus ? std::strerror(refus) : "not asked") +
                  ", and a user namespace: " + std::strerror(errno) + ")";
    return false;
}

}  // namespace

bool Isoler(QByteArray* raison, Bac bac) {
    if (!nouveauxEspaces(raison, bac)) return false;
    // unshare(CLONE_NEWPID) leaves the caller in its old namespace. Only its next child becomes
    // process 1 of the new one.
    const pid_t premier = ::fork();
    if (premier < 0) {
        if (raison) *raison = QByteArray("fork: ") + std::strerror(errno);
        return false;
    }
    if (premier > 0) {
        int etat = 0;
        // The forked process never returns from here. It passes on the child's exit status, or 128
        // plus the signal that ended it.
        while (::waitpid(premier, &etat, 0) < 0 && errno == EINTR) {
        }
        ::_exit(WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat));
    }
    // The namespace's first process, which ends with the process the test
    // forked (and every other process of the namespace with it): its /proc
    // shows the namespace, in a mount namespace whose changes stay inside.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (bac.procDuSysteme) return true;
    // Mounts are made private first, so that the new /proc over the old one does not reach the
    // machine's mounts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        if (raison) *raison = QByteArray("mounting its /proc: ") + std::strerror(errno);
        ::_exit(120);
    }
    return true;
}

const QByteArray& IsolementImpossible() {
    // The check runs once per process, and every later call returns the same reason.
    static const QByteArray raison = [] {
        int tube[2];
        if (::pipe(tube) != 0) return QByteArray("pipe: ") + std::strerror(errno);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tube[0]);
            QByteArray pourquoi;
            if (!Isoler(&pourquoi)) {
                // A reason is always written on failure, so that n > 0 tells failure apart from
                // success.
                if (pourquoi.isEmpty()) pourquoi = "refused";
                static_cast<void>(::write(tube[1], pourquoi.constData(), pourquoi.size()));
                ::_exit(1);
            }
            ::_exit(::getpid() == 1 ? 0 : 2);
        }
        ::close(tube[1]);
        char lu[512];
        const ssize_t n = pid > 0 ? ::read(tube[0], lu, sizeof lu) : -1;
        ::close(tube[0]);
        int etat = 0;
        if (pid > 0) ::waitpid(pid, &etat, 0);
        if (n > 0) return QByteArray(lu, n);
        // With no reason written, a nonzero status means the isolation started but failed.
        // Examples are 120 from mounting /proc, or 2 when the process was not process 1.
        if (pid < 0 || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
            return QByteArray("its first process could not start");
        return QByteArray();
    }();
    return raison;
}

pid_t PremierIsole(pid_t forke) {
    const std::string enfants =
        "/proc/" + std::to_string(forke) + "/task/" + std::to_string(forke) + "/children";
    // The file is polled for up to about 3 seconds, at 3000 tries of 1 ms each. It lists the
    // children's ids separated by spaces, and atoi keeps the first.
    for (int essai = 0; essai < 3000; ++essai) {
        const int fd = ::open(enfants.c_str(), O_RDONLY | O_CLOEXEC);
        // The file cannot be opened once the process is gone.
        if (fd < 0) return 0;
        char lu[64] = {};
        const ssize_t n = ::read(fd, lu, sizeof lu - 1);
        ::close(fd);
        if (n > 0) return static_cast<pid_t>(std::atoi(lu));
        ::usleep(1000);
    }
    return 0;
}

QByteArray EspaceDe(pid_t pid) {
    char lien[128];
    const std::string chemin = "/proc/" + std::to_string(pid) + "/ns/pid";
    // readlink adds no terminating NUL, so the length it returns bounds the bytes.
    const ssize_t n = ::readlink(chemin.c_str(), lien, sizeof lien);
    return n > 0 ? QByteArray(lien, n) : QByteArray();
}

std::optional<QByteArray> DansUnBacASable(const std::function<QByteArray()>& f, Bac bac) {
    // Isoler returns true only in the namespace's first process, so `f` runs there and writes to
    // the pipe that process inherited. The process in between exits with that process's status.
    return DansUnProcessus([bac] { return Isoler(nullptr, bac); }, f);
}
