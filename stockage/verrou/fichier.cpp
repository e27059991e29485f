/*
 * Runs each lock file call through sansInterruption, so an EINTR is retried rather than reported.
 * Sameness is judged by device major, minor and inode from a statx made with AT_STATX_FORCE_SYNC,
 * never from cached attributes. placer uses memeFichier to spot a link whose reply was lost.
 */
#include "stockage/verrou/fichier.h"

#include <sys/vfs.h>

#include <cerrno>

#include "stockage/sansinterruption.h"

namespace instance {

// AT_STATX_FORCE_SYNC makes the file system fetch the attributes anew instead of answering from
// its cache; true only when statx returns 0.
bool statFrais(int fd, const char* chemin, int drapeaux, struct statx* x) {
    return sansInterruption([&] {
               return ::statx(fd, chemin, drapeaux | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, x);
           }) == 0;
}

namespace {
bool memesAttributs(const struct statx& a, const struct statx& b) {
    return a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor &&
           a.stx_ino == b.stx_ino;
}
}  // namespace

std::optional<Identite> identite(int fd) {
    struct statx x {};
    struct statfs fs {};
    if (!statFrais(fd, "", AT_EMPTY_PATH, &x) ||
        sansInterruption([&] { return ::fstatfs(fd, &fs); }) != 0)
        return std::nullopt;
    // The type is cut to 32 bits, as SurLeReseau cuts it, so it matches the 32-bit magic numbers
    // whatever the width of f_type.
    return Identite{x.stx_dev_major, x.stx_dev_minor, x.stx_ino,
                    static_cast<quint64>(fs.f_type) & 0xFFFFFFFFu};
}

bool memeFichier(int fd, const QByteArray& chemin) {
    struct statx ouvert {};
    struct statx present {};
    return statFrais(fd, "", AT_EMPTY_PATH, &ouvert) &&
           statFrais(AT_FDCWD, chemin.constData(), AT_SYMLINK_NOFOLLOW, &present) &&
           memesAttributs(ouvert, present);
}

bool memeOuvert(int a, int b) {
    struct statx x {};
    struct statx y {};
    return statFrais(a, "", AT_EMPTY_PATH, &x) && statFrais(b, "", AT_EMPTY_PATH, &y) &&
           memesAttributs(x, y);
}

std::optional<QByteArray> lireFrais(int fd) {
    struct statx x {};
    // The result is ignored: this statx only refreshes the size a caching view holds, so that
    // pread sees bytes just written.
    static_cast<void>(statFrais(fd, "", AT_EMPTY_PATH, &x));
    char tampon[1024];
    // pread at offset 0 leaves the file position where it was.
    const ssize_t lus = sansInterruption([&] { return ::pread(fd, tampon, sizeof tampon, 0); });
    if (lus < 0) return std::nullopt;
    return QByteArray(tampon, lus);
}

int ouvrirLecture(const QByteArray& chemin) {
    return sansInterruption([&] {
        return ::open(chemin.constData(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
}

bool disparu(int e) {
    return e == ENOENT || e == ESTALE;
}

bool refusDroits(int e) {
    return e == EACCES || e == EPERM || e == EROFS;
}

int placer(const QByteArray& de, const QByteArray& vers, int fd, bool* lie) {
    *lie = true;
    if (sansInterruption([&] { return ::link(de.constData(), vers.constData()); }) == 0) return 0;
    const int e = errno;
    // Over a network the answer of a link made may be lost: the file then
    // has two names.
    struct stat s {};
    // Skipped on EEXIST, which means the name was already taken and the file gained no second
    // name.
    if (e != EEXIST && fd >= 0 && sansInterruption([&] { return ::fstat(fd, &s); }) == 0 &&
        s.st_nlink == 2 && memeFichier(fd, vers))
        return 0;
    // Only these errors mean the file system makes no hard link; any other is returned as it is.
    if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS && e != EMLINK) return e;
    *lie = false;
    if (sansInterruption([&] {
            return ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(),
                               RENAME_NOREPLACE);
        }) == 0)
        return 0;
    // EINVAL or ENOSYS means the rename without replacing is not supported here, so the link's own
    // error is reported instead.
    return errno == EINVAL || errno == ENOSYS ? e : errno;
}

int retirer(const QByteArray& chemin) {
    return sansInterruption([&] { return ::unlink(chemin.constData()); }) == 0 ? 0 : errno;
}

}  // namespace instance
