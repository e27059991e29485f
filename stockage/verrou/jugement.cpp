#include "stockage/verrou/jugement.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <QFile>
#include <QFileInfo>

#include "stockage/essais.h"
#include "stockage/sansinterruption.h"
#include "stockage/verrou/lignes.h"
#include "stockage/verrou/processus.h"

namespace instance {

namespace {

// Whether the file system is a local one of the Unix kind, where a file is
// one inode of the kernel (its kernel locks) whatever name, link or mount
// reaches it, known by its device and inode number. Not so through a FUSE
// file system (one that gives a hard link a node of its own keeps two
// inodes for a file, each with locks of its own, under one number), a
// stacked one (an overlay, eCryptfs), a network one, nor one that makes up
// its inode numbers (FAT, NTFS...).
bool unixLocal(unsigned long type) {
    switch (type) {
        case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case 0x2FC12FC1:  // ZFS
        case 0xCA451A4E:  // bcachefs
        case 0x3153464A:  // JFS
        case REISERFS_SUPER_MAGIC:
        case NILFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case RAMFS_MAGIC:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<Prise> juger(const Tenant& t, const QString& nom, const QString& fichier,
                           const std::optional<Identite>& libre) {
    // The very file its copy locked, no lock held on it now: that copy has
    // ended (the kernel let its locks go), in whatever namespace it ran.
    if (t.ceDemarrage() && libre && t.fichier == libre && unixLocal(libre->type))
        return std::nullopt;
    // A copy of this machine and boot whose kernel locks are not seen here
    // holds them through another path to the same folder (a FUSE view of
    // it, a sandbox's portal, an overlay's merged folder), where the kernel
    // sees another file: its process tells whether it runs.
    if (t.ceDemarrage() && t.pid) {
        switch (vieDuTenant(t, nom, ceProcessusTient(nom))) {
            case Vie::Programme:
                return Prise::AutreCopie;
            case Vie::Inconnue:
                return Prise::Incertaine;
            case Vie::Finie:
            case Vie::Autre:
                break;
        }
    }
    // No process of another machine uses a local folder; one of another
    // machine on a shared folder may hold a lock this kernel does not see,
    // and a lock file that cannot be read may be such a one. A file holding
    // nothing is no running copy's on a shared folder: a copy places its
    // lines whole, and where they cannot be written there it does not run.
    if (!t.ceSysteme() && !t.vide && SurLeReseau(QFileInfo(fichier).absolutePath()))
        return Prise::Incertaine;
    return std::nullopt;
}

Verrou sonderPourJuger(int fd, std::optional<Identite>* libre, int* numero) {
    libre->reset();
    if (Vue()) return Verrou::Libre;
    const Verrou v = sonder(fd, numero);
    if (v == Verrou::Libre) *libre = identite(fd);
    return v;
}

bool SurLeReseau(const QString& dossier) {
    if (remplacant()) return remplacant()(dossier);
    struct statfs fs {};
    // A folder that cannot be looked at is judged as a shared one: that
    // only costs a message naming the lock file.
    if (sansInterruption([&] { return ::statfs(QFile::encodeName(dossier).constData(), &fs); }) !=
        0)
        return true;
    const unsigned long type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul;
    if (unixLocal(type)) return false;
    switch (type) {
        case OVERLAYFS_SUPER_MAGIC:
        case ECRYPTFS_SUPER_MAGIC:
        case MSDOS_SUPER_MAGIC:  // FAT
        case EXFAT_SUPER_MAGIC:
        case 0x5346544E:  // NTFS
        case 0x7366746E:  // NTFS (ntfs3)
        case 0x482B:      // HFS+
        case UDF_SUPER_MAGIC:
            return false;
        default:
            return true;
    }
}

}  // namespace instance
