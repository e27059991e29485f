#include "stockage/verrou/noyau.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "stockage/sansinterruption.h"

namespace instance {

Verrou verrouiller(int fd, bool ecriture, int* numero) {
    const auto nonOffert = [](int e) {
        return e == ENOLCK || e == EINVAL || e == EOPNOTSUPP || e == ENOSYS;
    };
    int refusFlock = 0, refusFichier = 0;
    // A file opened for reading only asks a shared flock: where flock is
    // made of fcntl's locks (NFS), an exclusive one needs a file opened for
    // writing.
    const int sorte = ecriture ? LOCK_EX : LOCK_SH;
    if (sansInterruption([&] { return ::flock(fd, sorte | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) return Verrou::Occupe;
        refusFlock = errno;
    }
    struct flock v {};
    v.l_whence = SEEK_SET;
    v.l_start = 0;
    v.l_len = 0;  // the whole file, however it grows
    v.l_type = F_WRLCK;
    if (!ecriture) {
        struct flock question = v;
        if (sansInterruption([&] { return ::fcntl(fd, F_OFD_GETLK, &question); }) == 0 &&
            question.l_type != F_UNLCK)
            return Verrou::Occupe;
        v.l_type = F_RDLCK;
    }
    if (sansInterruption([&] { return ::fcntl(fd, F_OFD_SETLK, &v); }) != 0) {
        if (errno == EAGAIN || errno == EACCES) return Verrou::Occupe;
        refusFichier = errno;
    }
    if ((!refusFlock || nonOffert(refusFlock)) && (!refusFichier || nonOffert(refusFichier)) &&
        (!refusFlock || !refusFichier))
        return Verrou::Pris;
    *numero = refusFlock ? refusFlock : refusFichier;
    return Verrou::Refuse;
}

}  // namespace instance
