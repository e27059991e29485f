#pragma once
// File calls a signal may interrupt, made whole: a call interrupted before
// it has done anything (EINTR) is asked again, so that a signal the program
// or a library catches is never taken for a refusal of the disk or of the
// lock (a network or FUSE disk may give it to any call); and a read or a
// write the system makes in parts is carried on to its end. Every file call
// of the data layer, the backup and the restore but `close` (which must not
// be made twice) goes through here.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Calls `appel` (a system call returning -1 and setting errno on failure)
// until a signal no longer interrupts it; returns what it returned last.
template <typename F>
auto sansInterruption(F appel) {
    for (;;) {
        const auto r = appel();
        if (r != -1 || errno != EINTR) return r;
    }
}

// Writes the `taille` bytes at `octets` to `fd` from where it stands, all
// of them. 0 once all are written, else the system's error number (ENOSPC
// where the disk takes no more without saying why).
inline int ecrireTout(int fd, const void* octets, std::size_t taille) {
    const char* p = static_cast<const char*>(octets);
    for (std::size_t fait = 0; fait < taille;) {
        const ssize_t n = sansInterruption([&] { return ::write(fd, p + fait, taille - fait); });
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        fait += static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads `fd` from where it stands to its end, giving each part read to
// `recevoir(const char* octets, std::size_t taille)`, which returns false
// to stop there. 0 at the end or once stopped, else the system's error
// number.
template <typename F>
int lireTout(int fd, F recevoir) {
    char tampon[1 << 16];
    for (;;) {
        const ssize_t n = sansInterruption([&] { return ::read(fd, tampon, sizeof tampon); });
        if (n < 0) return errno;
        if (n == 0 || !recevoir(static_cast<const char*>(tampon), static_cast<std::size_t>(n)))
            return 0;
    }
}
