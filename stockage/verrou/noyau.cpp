#include "stockage/verrou/noyau.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "stockage/sansinterruption.h"

namespace instance {

namespace {

bool nonOffert(int e) {
    return e == ENOLCK || e == EINVAL || e == EOPNOTSUPP || e == ENOSYS;
}

// The outcome of asking both kinds, `reussi` where neither is in the way:
// a kind the file system does not offer is done without while the other
// answers.
Verrou bilan(int refusFlock, int refusFichier, int* numero, Verrou reussi) {
    if ((!refusFlock || nonOffert(refusFlock)) && (!refusFichier || nonOffert(refusFichier)) &&
        (!refusFlock || !refusFichier))
        return reussi;
    *numero = refusFlock ? refusFlock : refusFichier;
    return Verrou::Refuse;
}

struct flock toutLeFichier(short sorte) {
    struct flock v {};
    v.l_type = sorte;
    v.l_whence = SEEK_SET;
    v.l_start = 0;
    v.l_len = 0;  // the whole file, however it grows
    return v;
}

}  // namespace

Verrou verrouiller(int fd, int* numero) {
    int refusFlock = 0, refusFichier = 0;
    if (sansInterruption([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) return Verrou::Occupe;
        refusFlock = errno;
    }
    struct flock v = toutLeFichier(F_WRLCK);
    if (sansInterruption([&] { return ::fcntl(fd, F_OFD_SETLK, &v); }) != 0) {
        if (errno == EAGAIN || errno == EACCES) return Verrou::Occupe;
        refusFichier = errno;
    }
    return bilan(refusFlock, refusFichier, numero, Verrou::Pris);
}

Verrou sonder(int fd, int* numero) {
    int refusFlock = 0, refusFichier = 0;
    // A shared flock is refused only where an exclusive one is held, and
    // is let go at once: two copies asking at the same time see none.
    if (sansInterruption([&] { return ::flock(fd, LOCK_SH | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) return Verrou::Occupe;
        refusFlock = errno;
    } else {
        static_cast<void>(sansInterruption([&] { return ::flock(fd, LOCK_UN); }));
    }
    // Whether a shared lock could be taken: the lock in the way, if any, is
    // an exclusive one (a write lock).
    struct flock question = toutLeFichier(F_RDLCK);
    if (sansInterruption([&] { return ::fcntl(fd, F_OFD_GETLK, &question); }) != 0)
        refusFichier = errno;
    else if (question.l_type != F_UNLCK)
        return Verrou::Occupe;
    return bilan(refusFlock, refusFichier, numero, Verrou::Libre);
}

}  // namespace instance
