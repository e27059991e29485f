#include "stockage/instance.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "stockage/essais.h"
#include "stockage/sansinterruption.h"

namespace instance {

namespace {
// The locks this process holds. The program's lock is held by a window that
// is never unloaded: what is still held when the process ends normally
// (leaving main, or exit()) is let go then, its file removed.
std::vector<Garde*>& tenus() {
    static auto* t = [] {
        std::atexit([] {
            for (Garde* g : std::vector<Garde*>(tenus())) g->lacher();
        });
        return new std::vector<Garde*>;
    }();
    return *t;
}

std::function<bool(const QString&)>& remplacant() {
    static std::function<bool(const QString&)> f;
    return f;
}

// A descriptor closed with its scope unless kept.
struct Descripteur {
    int fd;
    explicit Descripteur(int f) : fd(f) {}
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
    int garder() { return std::exchange(fd, -1); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
};

// Whether the open file is the one at `chemin` now (never through a link).
bool memeFichier(int fd, const QByteArray& chemin) {
    struct stat ouvert {};
    struct stat present {};
    return ::fstat(fd, &ouvert) == 0 && ::lstat(chemin.constData(), &present) == 0 &&
           ouvert.st_dev == present.st_dev && ouvert.st_ino == present.st_ino;
}

enum class Verrou { Pris, Occupe, Refuse };

// Takes both kernel locks of the whole file, never waiting: its flock, and
// a lock of its open file (F_OFD_SETLK), which sees and is seen by every
// fcntl or lockf lock, those a file server takes for its clients included.
// Occupe when another holds either. A kind the file system does not offer
// at all is done without while the other is held; any other refusal leaves
// the lock untaken (the caller closes the file, which lets go what was
// taken). A file opened for reading only can hold a read lock alone: a lock
// of any kind another holds is asked first.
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

// What a lock file says of the copy that made it. Only its first bytes are
// read: a lock file is a few lines, whatever lies there.
struct Tenant {
    bool lu = false;  // false when the file could not be read
    pid_t pid = 0;    // 0 when its first line is no process id
    QString hote;
    QByteArray machine, demarrage;

    // Whether it was made on this machine: the machine id it carries is
    // this machine's, or, in a lock file that carries none, its host name.
    // Nothing tells of a file that cannot be read.
    bool ceSysteme() const {
        if (!lu) return false;
        if (!machine.isEmpty()) return machine == QSysInfo::machineUniqueId();
        return !hote.isEmpty() && hote == QSysInfo::machineHostName();
    }
    // Whether it was made on this machine since it last started: the
    // process id it names is one of this system's now.
    bool ceDemarrage() const {
        return ceSysteme() && !demarrage.isEmpty() && demarrage == QSysInfo::bootUniqueId();
    }
};

Tenant lireTenant(int fd) {
    char tampon[1024];
    const ssize_t lus = sansInterruption([&] { return ::pread(fd, tampon, sizeof tampon, 0); });
    Tenant t;
    if (lus < 0) return t;
    t.lu = true;
    const QList<QByteArray> lignes = QByteArray(tampon, lus).split('\n');
    const auto ligne = [&](int i) {
        return i < lignes.size() ? lignes[i].trimmed() : QByteArray();
    };
    // Decimal digits, as a copy writes its id: nothing else names a process.
    const QByteArray pid = ligne(0);
    int n = 0;
    const auto [fin, erreur] = std::from_chars(pid.constData(), pid.constData() + pid.size(), n);
    if (erreur == std::errc() && fin == pid.constData() + pid.size() && n > 0 && pid.front() != '0')
        t.pid = n;
    t.hote = QString::fromUtf8(ligne(2));
    t.machine = ligne(3);
    t.demarrage = ligne(4);
    return t;
}

// What the process of a lock file of this machine and boot is now.
enum class Vie {
    Finie,      // ended
    Autre,      // another program under a process id used again (a zombie,
                // whose locks went when it ended, or a kernel thread, too)
    Programme,  // this program
    Inconnue,   // alive, but hidden from this process (another account's)
};

// The program a process runs, as /proc shows it: its executable's path,
// without the " (deleted)" of one removed or replaced since it started (an
// upgrade), and its device and inode.
struct Executable {
    QString chemin;
    dev_t dev = 0;
    ino_t ino = 0;
};

std::optional<Executable> executable(const QByteArray& proc) {
    char lien[4096];
    const ssize_t n = ::readlink((proc + "/exe").constData(), lien, sizeof lien);
    if (n <= 0 || n == ssize_t(sizeof lien)) return std::nullopt;
    Executable e;
    e.chemin = QFile::decodeName(QByteArray(lien, n));
    const QString supprime = QStringLiteral(" (deleted)");
    if (e.chemin.endsWith(supprime)) e.chemin.chop(supprime.size());
    struct stat s {};
    if (::stat((proc + "/exe").constData(), &s) == 0) e.dev = s.st_dev, e.ino = s.st_ino;
    return e;
}

Vie vie(pid_t pid) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return Vie::Finie;
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    const std::optional<Executable> lui = executable(proc);
    if (!lui) {
        // A process without an executable is a zombie, whose locks went
        // when it ended, or one of the kernel's own. One this process may
        // not look at (another account's, or hidden) may be anything.
        const int raison = errno;
        struct stat s {};
        return raison == ENOENT && ::stat(proc.constData(), &s) == 0 ? Vie::Autre : Vie::Inconnue;
    }
    const std::optional<Executable> moi = executable("/proc/self");
    // The same file, or one of the same name (this program at another
    // place, or replaced by an upgrade since that copy started).
    if (moi && ((lui->dev == moi->dev && lui->ino == moi->ino && lui->ino != 0) ||
                QFileInfo(lui->chemin).fileName() == QFileInfo(moi->chemin).fileName()))
        return Vie::Programme;
    return Vie::Autre;
}

// The host name as a message may show it.
QString hoteLisible(const QString& hote) {
    QString r;
    for (const QChar c : hote)
        if (c.isPrint()) r += c;
    return r.left(64);
}

// What a lock file of this process holds: its process id, the program's
// name, the host name, the machine id and the boot id, one a line (the form
// QLockFile writes too).
QByteArray contenuVerrou() {
    const QString programme = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    return QByteArray::number(::getpid()) + '\n' + programme.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// Writes this process's lines over the whole file. False, errno set, when
// they cannot all be written.
bool ecrireVerrou(int fd) {
    const QByteArray octets = contenuVerrou();
    if (sansInterruption([&] { return ::ftruncate(fd, 0); }) != 0) return false;
    for (qsizetype fait = 0; fait < octets.size();) {
        const ssize_t n = ::pwrite(fd, octets.constData() + fait, octets.size() - fait, fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        fait += n;
    }
    return true;
}
}  // namespace

bool SurLeReseau(const QString& dossier) {
    if (remplacant()) return remplacant()(dossier);
    struct statfs fs {};
    // A folder that cannot be looked at is judged as a shared one: that
    // only costs a message naming the lock file.
    if (::statfs(QFile::encodeName(dossier).constData(), &fs) != 0) return true;
    switch (static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul) {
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

void RemplacerSurLeReseau(std::function<bool(const QString&)> f) {
    remplacant() = std::move(f);
}

std::function<void(int)>& AvantVerrouNoyau() {
    static std::function<void(int)> f;
    return f;
}

Garde::Garde(const QString& nom, const QString& dossier)
    : nom_(nom), fichier_(QDir(dossier).filePath(nom + ".lock")) {
    QDir().mkpath(dossier);
}

Garde::~Garde() {
    lacher();
}

void Garde::lacher() {
    if (fd_ < 0) return;
    std::erase(tenus(), this);
    // The file goes while its kernel locks are still held: a copy that
    // opened it meanwhile finds, once it holds them, that it is no longer
    // the file at the lock's name. A forked child shares the open file and
    // its locks: only the process that took the lock removes it.
    const QByteArray chemin = QFile::encodeName(fichier_);
    if (pid_ == ::getpid() && memeFichier(fd_, chemin)) ::unlink(chemin.constData());
    ::close(fd_);
    fd_ = -1;
}

std::optional<Prise> Garde::essayer() {
    const QByteArray chemin = QFile::encodeName(fichier_);
    // Nothing but a plain file is opened there: a pipe would be waited on,
    // a device may act when it is opened.
    struct stat e {};
    if (::lstat(chemin.constData(), &e) == 0 && !S_ISREG(e.st_mode)) return Prise::Etrangere;
    bool ecriture = true;
    int fd = sansInterruption([&] {
        return ::open(chemin.constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    });
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A file this process may not write, or a folder it cannot write
        // in: what lies there may still be an ended copy's, or a running
        // one's.
        const int refus = errno;
        ecriture = false;
        fd = sansInterruption([&] {
            return ::open(chemin.constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        });
        if (fd < 0 && errno == ENOENT) {
            erreur_ = refus;
            return Prise::Refusee;
        }
        // Unreadable: nothing tells who made it, nor whether it runs.
        if (fd < 0 && errno == EACCES) return Prise::Incertaine;
    }
    if (fd < 0) {
        erreur_ = errno;
        switch (errno) {
            case ELOOP:
            case EISDIR:
            case ENXIO:
                return Prise::Etrangere;
            case ENOENT:  // its folder could not be made
            case ENOTDIR:
            case EACCES:
            case EROFS:
            case EPERM:
                return Prise::Refusee;
            default:
                return Prise::Echec;
        }
    }
    Descripteur f(fd);
    if (::fstat(fd, &e) != 0 || !S_ISREG(e.st_mode)) return Prise::Etrangere;
    if (AvantVerrouNoyau()) AvantVerrouNoyau()(fd);
    int numero = 0;
    switch (verrouiller(fd, ecriture, &numero)) {
        case Verrou::Occupe:
            return Prise::AutreCopie;
        case Verrou::Refuse:
            erreur_ = numero;
            return Prise::SansVerrou;
        case Verrou::Pris:
            break;
    }
    // A copy that held it may have removed it since it was opened here (and
    // another may have made a new one at its name): then these locks tell
    // nobody anything.
    if (!memeFichier(fd, chemin)) return std::nullopt;
    if (::fstat(fd, &e) != 0) return Prise::Echec;
    // An empty file is one a copy starting now has just made, or the lock
    // of an ended copy on a full disk: held now, it is this copy's. Any
    // other is an ended copy's, or another machine's.
    if (e.st_size > 0 || !ecriture || e.st_nlink != 1) {
        const Tenant t = lireTenant(fd);
        // A copy of this machine and boot whose kernel locks are not seen
        // here holds them through another path to the same folder (a FUSE
        // view of it, a sandbox's portal, an overlay's merged folder), where
        // the kernel sees another file: its process tells whether it runs.
        if (t.ceDemarrage() && t.pid) {
            // This process's own id: it holds the lock through another path
            // when it holds a lock of that name; else the id was an ended
            // copy's, given to this process since.
            const bool tenuIci = std::any_of(tenus().begin(), tenus().end(),
                                             [&](const Garde* g) { return g->nom() == nom_; });
            switch (t.pid != ::getpid() ? vie(t.pid) : tenuIci ? Vie::Programme : Vie::Finie) {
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
        // machine on a shared folder may hold a lock this kernel does not
        // see, and a lock file that cannot be read may be such a one.
        if (!t.ceSysteme() && SurLeReseau(QFileInfo(fichier_).absolutePath())) {
            hoteTenant_ = hoteLisible(t.hote);
            memeNomAutreSysteme_ = t.lu && t.hote == QSysInfo::machineHostName();
            return Prise::Incertaine;
        }
        // Removed while its locks are held here, then made again: the lock
        // file is always one a copy made itself, never written through
        // another name of it.
        if (::unlink(chemin.constData()) != 0) {
            erreur_ = errno;
            return Prise::Perimee;
        }
        return std::nullopt;
    }
    if (!ecrireVerrou(fd)) {
        // On a full disk the lines cannot be written. On a local folder an
        // empty file whose kernel locks this copy holds still tells every
        // other copy that it runs, and a full disk does not keep the
        // program from starting (to copy the collection elsewhere); an empty
        // file says nothing to other machines.
        erreur_ = errno;
        if (SurLeReseau(QFileInfo(fichier_).absolutePath())) {
            ::unlink(chemin.constData());
            return Prise::Echec;
        }
        erreur_ = 0;
        // What part of the lines was written goes (what stays would still
        // be this copy's).
        const int vide = sansInterruption([&] { return ::ftruncate(fd, 0); });
        static_cast<void>(vide);
    }
    fd_ = f.garder();
    pid_ = ::getpid();
    tenus().push_back(this);
    return Prise::Tenue;
}

Prise Garde::prendre() {
    if (fd_ >= 0) return Prise::Tenue;
    hoteTenant_.clear();
    memeNomAutreSysteme_ = false;
    erreur_ = 0;
    // A lock file is made again after an ended copy's is removed, or after
    // the copy that held it let it go; copies starting together then meet
    // at the new one.
    for (int essai = 0; essai < 64; ++essai)
        if (const std::optional<Prise> p = essayer()) return *p;
    return Prise::Echec;
}

}  // namespace instance
