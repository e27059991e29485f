#pragma once
// A system call a signal may interrupt before it has done anything (EINTR):
// the data layer asks it again, so that a signal the program or a library
// catches is never taken for a refusal of the disk or of the lock.

#include <cerrno>

// Calls `appel` (a system call returning -1 and setting errno on failure)
// until a signal no longer interrupts it; returns what it returned last.
template <typename F>
auto sansInterruption(F appel) {
    for (;;) {
        const auto r = appel();
        if (r != -1 || errno != EINTR) return r;
    }
}
