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
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace instance {

namespace {
// The locks this process holds. The program's lock is held by a window that
// is never unloaded: what is still held when the process ends normally
// (leaving main, or exit()) is removed then.
std::vector<QLockFile*>& tenus() {
    static auto* t = [] {
        std::atexit([] {
            for (QLockFile* v : tenus()) v->unlock();
        });
        return new std::vector<QLockFile*>;
    }();
    return *t;
}

std::function<bool(const QString&)>& remplacant() {
    static std::function<bool(const QString&)> f;
    return f;
}

// A descriptor closed with its scope.
struct Descripteur {
    int fd;
    explicit Descripteur(int f) : fd(f) {}
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
};

// Opens what lies at the lock's name without following a link or waiting
// on a pipe.
int ouvrir(const QString& fichier) {
    return ::open(QFile::encodeName(fichier).constData(),
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
}

// What a lock file says of the copy that made it. Only its first bytes are
// read: a lock file is a few lines, whatever lies there.
struct Tenant {
    qint64 pid = 0;
    QString hote;
    QByteArray machine, demarrage;
};

Tenant lireTenant(int fd) {
    char tampon[1024];
    const ssize_t lus = ::pread(fd, tampon, sizeof tampon, 0);
    const QList<QByteArray> lignes = QByteArray(tampon, std::max<ssize_t>(lus, 0)).split('\n');
    const auto ligne = [&](int i) {
        return i < lignes.size() ? lignes[i].trimmed() : QByteArray();
    };
    Tenant t;
    bool ok = false;
    t.pid = ligne(0).toLongLong(&ok);
    if (!ok) t.pid = 0;
    t.hote = QString::fromUtf8(ligne(2));
    t.machine = ligne(3);
    t.demarrage = ligne(4);
    return t;
}

// The host name as a message may show it.
QString hoteLisible(const QString& hote) {
    QString r;
    for (const QChar c : hote)
        if (c.isPrint()) r += c;
    return r.left(64);
}

bool processusVivant(qint64 pid) {
    if (pid <= 0 || pid != static_cast<pid_t>(pid)) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

enum class Constat {
    Vivant,     // a running process holds it
    Fini,       // left by a process that has ended
    Incertain,  // another machine's on a shared folder, or unreadable
    Etranger,   // not a lock file
};

// Looks at the lock file that kept the lock from being taken.
Constat examiner(const QString& fichier, QString* hote) {
    hote->clear();
    const Descripteur f(ouvrir(fichier));
    if (f.fd < 0) {
        if (errno == ENOENT) return Constat::Fini;  // gone meanwhile: try again
        if (errno == ELOOP) return Constat::Etranger;
        // Unreadable: nothing tells who made it.
        return Constat::Incertain;
    }
    struct stat etat {};
    if (::fstat(f.fd, &etat) != 0 || !S_ISREG(etat.st_mode)) return Constat::Etranger;
    const Tenant t = lireTenant(f.fd);
    *hote = hoteLisible(t.hote);

    // A running copy holds the kernel lock: the kernel answers for every
    // process of this machine, and for those of others where the file
    // system carries the lock to its server.
    const int probe = ::flock(f.fd, LOCK_SH | LOCK_NB);
    if (probe != 0 && errno == EWOULDBLOCK) return Constat::Vivant;
    const bool libre = probe == 0;

    const bool memeMachine = (t.hote.isEmpty() || t.hote == QSysInfo::machineHostName()) &&
                             (t.machine.isEmpty() || t.machine == QSysInfo::machineUniqueId());
    const bool local = !SurLeReseau(QFileInfo(fichier).absolutePath());
    // No process of another machine uses a local folder; one of another
    // machine on a shared folder may hold a lock this kernel does not see.
    if (!memeMachine) return local ? Constat::Fini : Constat::Incertain;
    // Made before this machine last started: its process ended with that boot.
    if (!t.demarrage.isEmpty() && t.demarrage != QSysInfo::bootUniqueId()) return Constat::Fini;
    // A copy of this machine would hold the kernel lock.
    if (libre) return Constat::Fini;
    // A file system without kernel locks: the process it names.
    return processusVivant(t.pid) ? Constat::Vivant : Constat::Fini;
}

// Whether something lies at the lock's name (a link or a pipe included).
bool occupe(const QString& fichier) {
    struct stat e {};
    return ::lstat(QFile::encodeName(fichier).constData(), &e) == 0;
}

enum class Retrait { Fait, Change, Impossible };

// Removes a lock file found to be left by an ended copy, unless it has been
// replaced since (a copy starting at the same time takes it first). When it
// cannot be removed, the system's error number is in `numero`.
Retrait retirer(const QString& fichier, int* numero) {
    const QByteArray chemin = QFile::encodeName(fichier);
    const Descripteur f(ouvrir(fichier));
    if (f.fd < 0) {
        *numero = errno;
        return *numero == ENOENT ? Retrait::Change : Retrait::Impossible;
    }
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return Retrait::Change;
    struct stat ouvert {};
    struct stat present {};
    if (::fstat(f.fd, &ouvert) != 0 || ::lstat(chemin.constData(), &present) != 0 ||
        ouvert.st_dev != present.st_dev || ouvert.st_ino != present.st_ino)
        return Retrait::Change;
    if (::unlink(chemin.constData()) == 0) return Retrait::Fait;
    *numero = errno;
    return Retrait::Impossible;
}
}  // namespace

bool SurLeReseau(const QString& dossier) {
    if (remplacant()) return remplacant()(dossier);
    struct statfs fs {};
    if (::statfs(QFile::encodeName(dossier).constData(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case CIFS_SUPER_MAGIC:
        case SMB2_SUPER_MAGIC:
        case NCP_SUPER_MAGIC:
        case CODA_SUPER_MAGIC:
        case AFS_SUPER_MAGIC:
        case AFS_FS_MAGIC:
        case V9FS_MAGIC:
        case CEPH_SUPER_MAGIC:
        case OCFS2_SUPER_MAGIC:
        case FUSE_SUPER_MAGIC:  // sshfs, rclone, GlusterFS... as well as local ones
        case 0x01161970:        // GFS2
        case 0x0BD00BD0:        // Lustre
        case 0x47504653:        // GPFS
        case 0x19830326:        // BeeGFS
        case 0x20030528:        // OrangeFS
            return true;
        default:
            return false;
    }
}

void RemplacerSurLeReseau(std::function<bool(const QString&)> f) {
    remplacant() = std::move(f);
}

Garde::Garde(const QString& nom, const QString& dossier) : nom_(nom) {
    QDir().mkpath(dossier);
    verrou = std::make_unique<QLockFile>(QDir(dossier).filePath(nom + ".lock"));
    verrou->setStaleLockTime(0);  // a lock whose process has gone is taken over
}

Garde::~Garde() {
    std::erase(tenus(), verrou.get());
    // The empty lock file goes while its kernel lock is still held.
    if (vide_) ::unlink(QFile::encodeName(fichier()).constData());
    if (noyau_ >= 0) ::close(noyau_);
}

QString Garde::fichier() const {
    return verrou->fileName();
}

// Other copies know this one runs by the kernel lock on its file. QLockFile
// takes it; were it not to, the guard takes it itself.
void Garde::tenirVerrouNoyau() {
    if (noyau_ >= 0) return;
    const int fd = ouvrir(fichier());
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        noyau_ = fd;
    else
        ::close(fd);
}

// QLockFile could not write its lines (a full disk): on a local folder an
// empty lock file on which this guard holds the kernel lock still tells
// every other copy that this one runs, and a full disk does not keep the
// program from starting (to copy the collection elsewhere).
bool Garde::prendreVide() {
    if (SurLeReseau(QFileInfo(fichier()).absolutePath())) return false;
    const QByteArray nom = QFile::encodeName(fichier());
    const int fd =
        ::open(nom.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(nom.constData());
        ::close(fd);
        return false;
    }
    noyau_ = fd;
    vide_ = true;
    return true;
}

Prise Garde::prendre() {
    if (verrou->isLocked() || vide_) return Prise::Tenue;
    hoteTenant_.clear();
    erreurRetrait_ = 0;
    // A lock removed as left over may be taken by a copy starting at the
    // same time: then it is that one's.
    for (int essai = 0; essai < 4; ++essai) {
        // QLockFile only makes a new lock file: whatever lies at its name is
        // looked at here alone, since QLockFile would read it whole (a pipe
        // for ever, a huge file into memory) and follow a link.
        if (!occupe(fichier())) {
            if (verrou->tryLock(0)) {
                tenus().push_back(verrou.get());
                tenirVerrouNoyau();
                return Prise::Tenue;
            }
            switch (verrou->error()) {
                case QLockFile::LockFailedError:
                    break;
                case QLockFile::PermissionError:
                    return Prise::Refusee;
                default:
                    if (prendreVide()) return Prise::Tenue;
                    return QFileInfo(verrou->fileName()).absoluteDir().exists() ? Prise::Echec
                                                                                : Prise::Refusee;
            }
        }
        switch (examiner(fichier(), &hoteTenant_)) {
            case Constat::Vivant:
                return Prise::AutreCopie;
            case Constat::Incertain:
                return Prise::Incertaine;
            case Constat::Etranger:
                return Prise::Etrangere;
            case Constat::Fini:
                break;
        }
        if (retirer(fichier(), &erreurRetrait_) == Retrait::Impossible) return Prise::Perimee;
    }
    return Prise::Echec;
}

}  // namespace instance
