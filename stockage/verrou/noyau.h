#pragma once
// The kernel locks of a lock file: a whole-file flock and a whole-file lock
// of its open file (F_OFD_SETLK), which sees and is seen by every fcntl or
// lockf lock, those a file server takes for its clients included. The
// kernel lets them go with the process, however it ends. A copy holds both,
// exclusive, on its lock file while it runs; every copy asks both of a lock
// file it finds: a program, a network client or a file server that locks the
// file either way is seen. Asking takes nothing another copy could see as a
// running copy's: a shared flock let go at once, and a question of the
// fcntl locks. So a copy that looks at a file never makes another copy that
// looks at it at the same time take it for a running copy's.

namespace instance {

enum class Verrou {
    Pris,    // now held by this copy (verrouiller)
    Libre,   // held by none (sonder)
    Occupe,  // another holds an exclusive lock of either kind
    Refuse,  // the file system refuses both kinds
};

// Takes both kernel locks of the whole file, exclusive, never waiting (the
// file opened for writing: where flock is made of fcntl's locks, NFS, an
// exclusive one needs it). A kind the file system does not offer at all is
// done without while the other is held; any other refusal leaves the lock
// untaken (`*numero` says why; the caller closes the file, which lets go
// what was taken).
Verrou verrouiller(int fd, int* numero);

// Whether another holds an exclusive kernel lock of either kind on the file
// (opened for reading is enough), asked without keeping any: Libre when none
// does.
Verrou sonder(int fd, int* numero);

}  // namespace instance
