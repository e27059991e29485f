#pragma once
// The kernel locks of a lock file: a whole-file flock and a whole-file lock
// of its open file (F_OFD_SETLK), which sees and is seen by every fcntl or
// lockf lock, those a file server takes for its clients included. The
// kernel lets them go with the process, however it ends. A copy holds both
// on its lock file while it runs; every copy asks both of a lock file it
// finds: a program, a network client or a file server that locks the file
// either way is seen.

namespace instance {

enum class Verrou { Pris, Occupe, Refuse };

// Takes both kernel locks of the whole file, never waiting. Occupe when
// another holds either. A kind the file system does not offer at all is
// done without while the other is held; any other refusal leaves the lock
// untaken (`*numero` says why; the caller closes the file, which lets go
// what was taken). A file opened for reading only can hold a read lock
// alone (`ecriture` false): a lock of any kind another holds is asked
// first.
Verrou verrouiller(int fd, bool ecriture, int* numero);

}  // namespace instance
