#pragma once
// What a lock file found tells when no kernel lock holds it here: an ended
// copy's, to be taken over; a running copy's; or one that cannot be judged
// from here. A lock of this machine and boot whose file this copy sees as
// its writer saw it (the same device, inode and file system type), on a
// local file system of the Unix kind, is judged by its kernel locks,
// whatever pid namespace or account its copy ran in: the locks asked here
// are the ones that copy held, and none held means it has ended. A folder
// reached through another path (a FUSE view of it, a sandbox's portal, an
// overlay's merged folder) shows the same lock file, but the kernel sees
// another file there, and a lock taken on one is not seen on the other:
// there a lock of this machine and boot is judged by its process. This
// machine is known by its machine id, never by its host name (a machine
// renamed since keeps its locks), but in a lock file that carries none. Any
// other lock file nobody holds is the trace of a copy that has ended when
// its folder is local. On a folder other machines may reach (every file
// system not known as a local one), another machine's lock, or one that
// cannot be read, cannot be judged from here: its holder may run there.

#include <QString>
#include <functional>
#include <optional>

#include "stockage/instance.h"
#include "stockage/verrou/fichier.h"
#include "stockage/verrou/noyau.h"

namespace instance {

struct Tenant;

// Nothing when the lock file (of the lock `nom`, at `fichier`) is an ended
// copy's; else AutreCopie or Incertaine. `libre`: the file the lines were
// read from, where this process asked its kernel locks and none is held.
std::optional<Prise> juger(const Tenant& t, const QString& nom, const QString& fichier,
                           const std::optional<Identite>& libre = std::nullopt);

// Asks the kernel locks of the open file, as juger() takes them: Occupe
// when another holds one, Refuse where the file system offers neither kind
// (`*numero` says why), else Libre, with `*libre` the file (left empty
// through a view of the tests' own, which sees no other path's locks).
Verrou sonderPourJuger(int fd, std::optional<Identite>* libre, int* numero);

// Whether a folder lies on a file system that other machines may reach:
// every type but the local file systems the program knows (ext2/3/4, XFS,
// Btrfs, F2FS, ZFS, tmpfs, overlay, FAT, exFAT, NTFS...).
bool SurLeReseau(const QString& dossier);

// What SurLeReseau answers in place of the file system, where a test set it
// (RemplacerSurLeReseau); else empty.
std::function<bool(const QString&)>& remplacant();

}  // namespace instance
