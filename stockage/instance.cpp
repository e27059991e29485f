#include "stockage/instance.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

// The file's attributes as the file system gives them now: a view that
// caches them (FUSE, for about a second) is asked them anew.
bool statFrais(int fd, const char* chemin, int drapeaux, struct statx* x) {
    return sansInterruption([&] {
               return ::statx(fd, chemin, drapeaux | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, x);
           }) == 0;
}

// Whether the open file is the one at `chemin` now (never through a link).
bool memeFichier(int fd, const QByteArray& chemin) {
    struct statx ouvert {};
    struct statx present {};
    return statFrais(fd, "", AT_EMPTY_PATH, &ouvert) &&
           statFrais(AT_FDCWD, chemin.constData(), AT_SYMLINK_NOFOLLOW, &present) &&
           ouvert.stx_dev_major == present.stx_dev_major &&
           ouvert.stx_dev_minor == present.stx_dev_minor && ouvert.stx_ino == present.stx_ino;
}

// Whether two open files are one: what was opened under a name stays what it
// was when the name is given to another file since, or removed.
bool memeOuvert(int a, int b) {
    struct statx x {};
    struct statx y {};
    return statFrais(a, "", AT_EMPTY_PATH, &x) && statFrais(b, "", AT_EMPTY_PATH, &y) &&
           x.stx_dev_major == y.stx_dev_major && x.stx_dev_minor == y.stx_dev_minor &&
           x.stx_ino == y.stx_ino;
}

// A lock file's first bytes as they are on the disk: its size is asked of
// the file system anew first, as a view otherwise reads a file at the size
// it cached (a file another path has just written read as empty there).
// Nothing when it cannot be read.
std::optional<QByteArray> lireFrais(int fd) {
    struct statx x {};
    static_cast<void>(statFrais(fd, "", AT_EMPTY_PATH, &x));
    char tampon[1024];
    const ssize_t lus = sansInterruption([&] { return ::pread(fd, tampon, sizeof tampon, 0); });
    if (lus < 0) return std::nullopt;
    return QByteArray(tampon, lus);
}

// Opens a plain file for reading, never through a link nor waiting on it.
int ouvrirLecture(const QByteArray& chemin) {
    return sansInterruption([&] {
        return ::open(chemin.constData(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
}

// Whether the errors say a name a view shows is gone: removed since, or
// stale (a view's entry, a network file system's handle).
bool disparu(int e) {
    return e == ENOENT || e == ESTALE;
}

// Whether the system refuses a change of the folder for want of rights or
// because its disk is read-only.
bool refusDroits(int e) {
    return e == EACCES || e == EPERM || e == EROFS;
}

// Gives the file at `de` the name `vers` unless a file has that name: a
// hard link (`de` keeps its name), or, where the file system makes none, a
// rename that replaces nothing. 0, or the system's error number.
int placer(const QByteArray& de, const QByteArray& vers, int fd, bool* lie) {
    *lie = true;
    if (sansInterruption([&] { return ::link(de.constData(), vers.constData()); }) == 0) return 0;
    const int e = errno;
    // Over a network the answer of a link made may be lost: the file then
    // has two names.
    struct stat s {};
    if (e != EEXIST && fd >= 0 && sansInterruption([&] { return ::fstat(fd, &s); }) == 0 &&
        s.st_nlink == 2 && memeFichier(fd, vers))
        return 0;
    if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS && e != EMLINK) return e;
    *lie = false;
    if (sansInterruption([&] {
            return ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(),
                               RENAME_NOREPLACE);
        }) == 0)
        return 0;
    return errno == EINVAL || errno == ENOSYS ? e : errno;
}

// Removes the name. 0, or the system's error number.
int retirer(const QByteArray& chemin) {
    return sansInterruption([&] { return ::unlink(chemin.constData()); }) == 0 ? 0 : errno;
}

// A name of this copy's own beside the lock file, that no view has seen:
// its process id and a number drawn from the system (a forked process
// shares a generator's state with its parent), as 16 hexadecimal digits.
QString nomUnique(const QString& fichier, const char* suffixe) {
    return fichier + '.' + QString::number(::getpid()) + '-' +
           QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                    QLatin1Char('0')) +
           QLatin1String(suffixe);
}

const char* const kEcarte = ".ecarte";

// What the name of a file beside the lock file says when it is exactly the
// form nomUnique() gives: the process that made it, and whether it is a
// lock file set aside. Nothing for any other name, whatever it starts
// with: such a file is none of the program's.
struct NomDeTravail {
    pid_t pid = 0;
    bool ecarte = false;
};

std::optional<NomDeTravail> nomDeTravail(const QString& verrou, const QString& nom) {
    static const QRegularExpression forme(
        QStringLiteral("^\\.([1-9][0-9]{0,9})-[0-9a-f]{16}(\\.ecarte)?$"));
    if (!nom.startsWith(verrou)) return std::nullopt;
    const QRegularExpressionMatch m = forme.match(nom.mid(verrou.size()));
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const int pid = m.captured(1).toInt(&ok);
    if (!ok) return std::nullopt;
    return NomDeTravail{pid, !m.captured(2).isEmpty()};
}

// The files beside the lock file `fichier` whose names have exactly that
// form (only those of a lock file set aside, with `ecartesSeuls`): their
// paths, and what their names say.
struct FichierDeTravail {
    QByteArray chemin;
    NomDeTravail forme;
};

std::vector<FichierDeTravail> fichiersDeTravail(const QString& fichier, bool ecartesSeuls) {
    const QFileInfo info(fichier);
    const QDir dossier(info.absolutePath());
    const QString verrou = info.fileName();
    const QString motif = verrou + ".*" + (ecartesSeuls ? QLatin1String(kEcarte) : QLatin1String());
    std::vector<FichierDeTravail> r;
    for (const QString& n : dossier.entryList({motif}, QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<NomDeTravail> forme = nomDeTravail(verrou, n);
        if (forme && (forme->ecarte || !ecartesSeuls))
            r.push_back({QFile::encodeName(dossier.filePath(n)), *forme});
    }
    return r;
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

}  // namespace

// What a lock file says of the copy that made it. Only its first bytes are
// read: a lock file is a few lines, whatever lies there.
struct Tenant {
    bool lu = false;  // false when the file could not be read
    pid_t pid = 0;    // 0 when its first line is no process id
    QByteArray programme;
    QString hote;
    QByteArray machine, demarrage;
    bool vide = false;  // it holds nothing
    int lignes = 0;     // its whole lines
    QByteArray espace;  // its process id namespace ("pid:[4026531836]"); empty in an
                        // earlier release's, which names one of the reader's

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
    // Whether it holds a copy's lock lines: a process id, then at least
    // the program, the host, the machine and the boot, one a line.
    bool verrou() const { return pid && lignes >= 5; }
};

namespace {

Tenant analyser(const std::optional<QByteArray>& octets) {
    Tenant t;
    if (!octets) return t;
    t.lu = true;
    t.vide = octets->isEmpty();
    t.lignes = static_cast<int>(octets->count('\n'));
    const QList<QByteArray> lignes = octets->split('\n');
    const auto ligne = [&](int i) {
        return i < lignes.size() ? lignes[i].trimmed() : QByteArray();
    };
    // Decimal digits, as a copy writes its id: nothing else names a process.
    const QByteArray pid = ligne(0);
    int n = 0;
    const auto [fin, erreur] = std::from_chars(pid.constData(), pid.constData() + pid.size(), n);
    if (erreur == std::errc() && fin == pid.constData() + pid.size() && n > 0 && pid.front() != '0')
        t.pid = n;
    t.programme = ligne(1);
    t.hote = QString::fromUtf8(ligne(2));
    t.machine = ligne(3);
    t.demarrage = ligne(4);
    t.espace = ligne(5);
    return t;
}

// What a file of /proc holds, up to `max` bytes; nothing when it cannot be
// read.
std::optional<QByteArray> lireProc(const QByteArray& chemin, qsizetype max) {
    Descripteur f(ouvrirLecture(chemin));
    if (f.fd < 0) return std::nullopt;
    QByteArray octets;
    const int numero = lireTout(f.fd, [&](const char* lus, std::size_t taille) {
        octets.append(lus, std::min(static_cast<qsizetype>(taille), max - octets.size()));
        return octets.size() < max;
    });
    if (numero) return std::nullopt;
    return octets;
}

// What /proc/<pid>/status shows every account of a process.
struct Statut {
    pid_t tgid = 0;       // its thread group: the process a thread belongs to
    uid_t uid = 0;        // its account (effective user id)
    QByteArray nom;       // its name (the first 15 bytes of its program's)
    char etat = 0;        // R, S, Z (ended, its parent not told yet)...
    pid_t interieur = 0;  // its id in its own pid namespace (NSpid's last); 0 where
                          // the system does not say
};

// Nothing when no such process runs now (or it cannot be looked at).
std::optional<Statut> statut(pid_t pid) {
    const std::optional<QByteArray> texte =
        lireProc("/proc/" + QByteArray::number(pid) + "/status", 16384);
    if (!texte) return std::nullopt;
    Statut s;
    bool tgid = false, uid = false;
    for (const QByteArray& l : texte->split('\n')) {
        const qsizetype deux = l.indexOf(':');
        if (deux < 0) continue;
        const QByteArray cle = l.left(deux), valeur = l.mid(deux + 1).trimmed();
        if (cle == "Name") {
            s.nom = valeur;
        } else if (cle == "State") {
            s.etat = valeur.isEmpty() ? 0 : valeur.front();
        } else if (cle == "Tgid") {
            s.tgid = valeur.toInt(&tgid);
        } else if (cle == "Uid") {
            const QList<QByteArray> ids = valeur.simplified().split(' ');
            if (ids.size() > 1) s.uid = ids[1].toUInt(&uid);
        } else if (cle == "NSpid") {
            s.interieur = valeur.simplified().split(' ').constLast().toInt();
        }
    }
    if (!tgid || !uid) return std::nullopt;
    return s;
}

// The pid namespace a process runs in, as the kernel names it
// ("pid:[4026531836]"): the ids it gives are those of that namespace. Empty
// when it cannot be read (another account's process, one that has ended).
QByteArray espaceDe(const QByteArray& proc) {
    char lien[128];
    const ssize_t n = sansInterruption(
        [&] { return ::readlink((proc + "/ns/pid").constData(), lien, sizeof lien); });
    if (n <= 0 || n == ssize_t(sizeof lien)) return {};
    return QByteArray(lien, n);
}

// The system's first pid namespace, which every other one lies in: its name
// is the same on every Linux system.
const QByteArray kPremierEspace = "pid:[4026531836]";

// Whether every process of the machine shows in /proc here: this process
// runs in the first pid namespace, and /proc hides no account's processes
// (its option hidepid).
bool voitTout() {
    if (espaceDe("/proc/self") != kPremierEspace) return false;
    const std::optional<QByteArray> montages = lireProc("/proc/self/mountinfo", 1 << 20);
    if (!montages) return false;
    for (const QByteArray& l : montages->split('\n')) {
        // "<id> <parent> <dev> <root> <point> <options> ... - <type> <source> <super options>"
        const QList<QByteArray> champs = l.split(' ');
        const qsizetype tiret = champs.indexOf("-");
        if (champs.size() < 5 || champs[4] != "/proc" || tiret < 0 || tiret + 3 >= champs.size())
            continue;
        for (const QByteArray& o : champs[tiret + 3].split(','))
            if (o.startsWith("hidepid=") && o != "hidepid=0" && o != "hidepid=off") return false;
    }
    return true;
}

// Where the process of id `pid` in the pid namespace `espace` (not this
// process's) shows here: its id among those this process sees, from each
// process's namespace and its id inside it. A namespace one process of
// which shows here shows whole (it was started inside the one /proc shows).
struct Recherche {
    pid_t ici = 0;         // its id here, when found
    bool vu = false;       // a process of that namespace shows here
    bool douteux = false;  // a process whose namespace cannot be read
                           // (another account's) may be it
};

Recherche chercher(const QByteArray& espace, pid_t pid) {
    Recherche r;
    DIR* d = ::opendir("/proc");
    if (!d) {
        r.douteux = true;
        return r;
    }
    while (const dirent* e = ::readdir(d)) {
        int p = 0;
        const char* fin = e->d_name + std::strlen(e->d_name);
        const auto [bout, erreur] = std::from_chars(e->d_name, fin, p);
        if (erreur != std::errc() || bout != fin || p <= 0) continue;
        const QByteArray proc = "/proc/" + QByteArray::number(p);
        const QByteArray sien = espaceDe(proc);
        if (!sien.isEmpty() && sien != espace) continue;
        // Its namespace, or one that cannot be read: its id there tells.
        const std::optional<Statut> s = statut(p);
        if (!s) continue;
        if (sien.isEmpty()) {
            // A system that does not give a process's id inside its
            // namespace tells nothing of any.
            if (!s->interieur || s->interieur == pid) r.douteux = true;
            continue;
        }
        r.vu = true;
        if (s->interieur == pid) {
            r.ici = p;
            break;
        }
    }
    ::closedir(d);
    return r;
}

// What a lock file of this machine and boot is judged by: what its process
// is now.
enum class Vie {
    Finie,      // ended
    Autre,      // another program under a process id used again, or a thread
                // (a zombie, whose locks went when it ended, or a kernel
                // thread, too)
    Programme,  // this program
    Inconnue,   // alive, and may be this program: nothing it shows this
                // process (another account's) tells
};

// The program a process runs, as /proc shows it: its executable's path,
// without the " (deleted)" of one removed or replaced since it started (an
// upgrade), and its device and inode.
struct Executable {
    QString chemin;
    dev_t dev = 0;
    ino_t ino = 0;
};

const QString kSupprime = QStringLiteral(" (deleted)");

std::optional<Executable> executable(const QByteArray& proc) {
    char lien[4096];
    const ssize_t n = sansInterruption(
        [&] { return ::readlink((proc + "/exe").constData(), lien, sizeof lien); });
    if (n <= 0 || n == ssize_t(sizeof lien)) return std::nullopt;
    Executable e;
    e.chemin = QFile::decodeName(QByteArray(lien, n));
    if (e.chemin.endsWith(kSupprime)) e.chemin.chop(kSupprime.size());
    struct stat s {};
    if (sansInterruption([&] { return ::stat((proc + "/exe").constData(), &s); }) == 0)
        e.dev = s.st_dev, e.ino = s.st_ino;
    return e;
}

// Whether the process holds open a file of the lock's name (or one a copy
// makes before placing it there), wherever it lies: a copy of the program,
// through whatever path, under whatever program name.
bool tientUnVerrou(const QByteArray& proc, const QString& nomFichier) {
    DIR* d = ::opendir((proc + "/fd").constData());
    if (!d) return false;
    bool tient = false;
    while (const dirent* e = ::readdir(d)) {
        char lien[4096];
        const ssize_t n = sansInterruption(
            [&] { return ::readlinkat(::dirfd(d), e->d_name, lien, sizeof lien); });
        if (n <= 0 || n == ssize_t(sizeof lien) || lien[0] != '/') continue;
        QString nom = QFileInfo(QFile::decodeName(QByteArray(lien, n))).fileName();
        if (nom.endsWith(kSupprime)) nom.chop(kSupprime.size());
        if (nom == nomFichier || nom.startsWith(nomFichier + '.')) {
            tient = true;
            break;
        }
    }
    ::closedir(d);
    return tient;
}

// Whether a process of that name may run this program: the name this
// process runs under, or the program the lock file names (as the kernel
// keeps a name: its first 15 bytes).
bool peutEtreLeProgramme(const QByteArray& nom, const QByteArray& programmeDuVerrou) {
    const std::optional<Statut> moi = statut(::getpid());
    const QByteArray exe =
        QFile::encodeName(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName());
    return (moi && nom == moi->nom) || nom == exe.left(15) ||
           (!programmeDuVerrou.isEmpty() && nom == programmeDuVerrou.left(15));
}

// What the process a lock file of this machine and boot names is now (any
// but this process): from what every account may read of it (its thread
// group, account and name), then, where this process may look at it (its
// own account's, or any for the superuser), from what it runs and holds.
Vie vie(pid_t pid, const QString& nomFichier, const QByteArray& programmeDuVerrou) {
    const auto existe = [pid] { return ::kill(pid, 0) == 0 || errno == EPERM; };
    const std::optional<Statut> s = statut(pid);
    // Hidden from every other account (/proc mounted so): nothing tells.
    if (!s) return existe() ? Vie::Inconnue : Vie::Finie;
    // A copy writes its process's id: a thread's (one of this very process
    // included) is no copy's, nor is a process that has ended (a zombie).
    if (s->tgid != pid || s->etat == 'Z' || s->etat == 'X') return Vie::Autre;
    if (PendantExamen()) PendantExamen()(pid);
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    const bool regardable =
        (::geteuid() == 0 || s->uid == ::geteuid()) && !(AutreCompte() && AutreCompte()(pid));
    if (regardable) {
        if (const std::optional<Executable> lui = executable(proc)) {
            const std::optional<Executable> moi = executable("/proc/self");
            // The same file, or one of the same name (this program at
            // another place, or replaced by an upgrade since that copy
            // started).
            if (moi && ((lui->dev == moi->dev && lui->ino == moi->ino && lui->ino != 0) ||
                        QFileInfo(lui->chemin).fileName() == QFileInfo(moi->chemin).fileName()))
                return Vie::Programme;
            return tientUnVerrou(proc, nomFichier) ? Vie::Programme : Vie::Autre;
        }
        // Without an executable: ended meanwhile, or one of the kernel's
        // own threads. One that hides it (a program that changed account)
        // is judged as another account's.
        if (errno != EACCES) return statut(pid) ? Vie::Autre : Vie::Finie;
    }
    // Another account's: only its name tells, when it is none this program
    // runs under.
    if (!peutEtreLeProgramme(s->nom, programmeDuVerrou)) return Vie::Autre;
    return statut(pid) ? Vie::Inconnue : Vie::Finie;
}

// Whether a lock file of this machine and boot names a process of another
// pid namespace than this process's (a copy in a sandbox or a container,
// or outside the one this copy runs in): its process id is that
// namespace's. An earlier release's names none: its id is one of the
// reader's namespace.
bool autreEspace(const Tenant& t) {
    if (!t.ceDemarrage() || t.espace.isEmpty()) return false;
    const QByteArray ici = espaceDe("/proc/self");
    return !ici.isEmpty() && t.espace != ici;
}

// What the process a lock file of this machine and boot names is now,
// wherever it runs. In another pid namespace it is looked for among the
// processes this one sees (every namespace started inside this one's
// shows here, with each process's id inside it); one that does not show is
// judged ended only where its namespace shows, or every process of the
// machine does, else it cannot be judged.
Vie vieDuTenant(const Tenant& t, const QString& nom) {
    if (autreEspace(t)) {
        const Recherche r = chercher(t.espace, t.pid);
        if (r.ici) return vie(r.ici, nom + ".lock", t.programme);
        return r.douteux || !(r.vu || voitTout()) ? Vie::Inconnue : Vie::Finie;
    }
    // This process's own id: it holds the lock through another path when it
    // holds a lock of that name; else the id was an ended copy's, given to
    // this process since.
    if (t.pid == ::getpid())
        return std::any_of(tenus().begin(), tenus().end(),
                           [&](const Garde* g) { return g->nom() == nom; })
                   ? Vie::Programme
                   : Vie::Finie;
    return vie(t.pid, nom + ".lock", t.programme);
}

// What a lock file that no kernel lock holds here tells: nothing when it is
// an ended copy's (it may be taken over), else AutreCopie or Incertaine.
std::optional<Prise> juger(const Tenant& t, const QString& nom, const QString& fichier) {
    // A copy of this machine and boot whose kernel locks are not seen here
    // holds them through another path to the same folder (a FUSE view of
    // it, a sandbox's portal, an overlay's merged folder), where the kernel
    // sees another file: its process tells whether it runs.
    if (t.ceDemarrage() && t.pid) {
        switch (vieDuTenant(t, nom)) {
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

// The host name as a message may show it.
QString hoteLisible(const QString& hote) {
    QString r;
    for (const QChar c : hote)
        if (c.isPrint()) r += c;
    return r.left(64);
}

// What a lock file of this process holds: its process id, the program's
// name, the host name, the machine id and the boot id, one a line (the form
// QLockFile writes too, which reads no further), then the pid namespace its
// process id is one of.
QByteArray contenuVerrou() {
    const QString programme = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    return QByteArray::number(::getpid()) + '\n' + programme.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + espaceDe("/proc/self") + '\n';
}

// How long a copy whose lock file lies set aside lets the same running
// copy's lock stay at the name before it steps back, and how long a copy
// that set a running copy's lock aside waits for the name to be free to put
// it back: longer, so that the copy whose file it is steps back first.
constexpr auto kEvince = std::chrono::seconds(1);
// How long, in seconds, a file of the program's form stays empty before it
// may be an ended copy's.
constexpr qint64 kVideDepuis = 60;
constexpr auto kRemettre = std::chrono::seconds(4);
// How long a copy that has placed its lock file looks for it to stay there.
constexpr auto kConfirmer = std::chrono::seconds(20);

// Puts a running copy's lock file set aside at `ecarte` (its lines
// `octets`) back at the lock's name `chemin`. A copy that placed its own at
// the name meanwhile sees this one set aside and steps back; the copy whose
// lock it is, that placed it anew meanwhile, needs it no more, nor does one
// that gave it up (emptied). Where it cannot be put back it stays set aside,
// where every copy that starts sees it.
void remettre(const QByteArray& chemin, const QByteArray& ecarte,
              const std::optional<QByteArray>& octets) {
    for (const auto fin = std::chrono::steady_clock::now() + kRemettre;
         std::chrono::steady_clock::now() < fin;) {
        bool lie = true;
        const int refus = placer(ecarte, chemin, -1, &lie);
        if (refus == 0) {
            if (lie) static_cast<void>(retirer(ecarte));
            return;
        }
        if (refus != EEXIST) return;
        Descripteur f(ouvrirLecture(chemin));
        const std::optional<QByteArray> present = f.fd >= 0 ? lireFrais(f.fd) : std::nullopt;
        Descripteur e(ouvrirLecture(ecarte));
        if (e.fd < 0) return;
        if (lireFrais(e.fd) != octets || (present && present == octets)) {
            if (memeFichier(e.fd, ecarte)) static_cast<void>(retirer(ecarte));
            return;
        }
        ::usleep(500);
    }
}

// What a file of the program's own form beside the lock file is (a lock
// file set aside, or one a copy made under its own name before placing
// it).
enum class Trace {
    Copie,      // a running copy's lock, or one that cannot be judged
    Vide,       // holding nothing, made by a copy that runs: it is that copy's to remove
    Finie,      // an ended copy's: it may go
    Etrangere,  // something else, whatever its name: it stays
};

// Judges the file open as `fd`, of the name `n`: a kernel lock held on it
// (asked for an instant, but through a view of its own, which does not see
// them) tells that a copy holds it; else its lines, as those at the lock's
// name. A file holding nothing is a copy's before its lines are written
// (through a view, one whose kernel locks are not seen here), or one given
// up: it is an ended copy's once it has stayed so for a minute and the
// process its name gives is no running copy (in its own namespace, which
// the name does not give: where that is another, the copy that made it
// makes it again).
Trace jugerTrace(int fd, const NomDeTravail& n, const QString& nom, const QString& fichier) {
    struct stat e {};
    if (sansInterruption([&] { return ::fstat(fd, &e); }) != 0 || !S_ISREG(e.st_mode))
        return Trace::Etrangere;
    const std::optional<QByteArray> octets = lireFrais(fd);
    if (!octets) return Trace::Copie;
    // A copy writes its lines at once: a file that has held nothing for
    // only a short while is a copy's before it writes them, or one it
    // emptied as it gives it up, whatever kernel locks it still holds.
    if (octets->isEmpty()) {
        struct statx x {};
        if (!statFrais(fd, "", AT_EMPTY_PATH, &x) ||
            QDateTime::currentSecsSinceEpoch() - x.stx_mtime.tv_sec < kVideDepuis)
            return Trace::Vide;
    }
    if (!Vue()) {
        int numero = 0;
        if (verrouiller(fd, false, &numero) != Verrou::Pris) return Trace::Copie;
        struct flock rendu {};
        rendu.l_type = F_UNLCK;
        rendu.l_whence = SEEK_SET;
        static_cast<void>(sansInterruption([&] { return ::fcntl(fd, F_OFD_SETLK, &rendu); }));
        static_cast<void>(sansInterruption([&] { return ::flock(fd, LOCK_UN); }));
    }
    if (octets->isEmpty()) {
        // Left empty for a while: a trace, unless its maker runs.
        if (n.pid == ::getpid()) return Trace::Finie;
        switch (vie(n.pid, nom + ".lock", {})) {
            case Vie::Programme:
            case Vie::Inconnue:
                return Trace::Vide;
            case Vie::Finie:
            case Vie::Autre:
                return Trace::Finie;
        }
    }
    const Tenant t = analyser(octets);
    if (!t.verrou()) return Trace::Etrangere;
    return juger(t, nom, fichier) ? Trace::Copie : Trace::Finie;
}

// What the lock files set aside in the folder say: whether one is a running
// copy's, and whether this copy's (the file open as `fd`) lies set aside.
// One of the program's form that holds an ended copy's lock is
// removed.
struct Ecartes {
    bool autreCopie = false;
    bool notre = false;
};

Ecartes lireEcartes(const QString& fichier, const QString& nom, int fd) {
    Ecartes r;
    for (const FichierDeTravail& t : fichiersDeTravail(fichier, true)) {
        Descripteur f(ouvrirLecture(t.chemin));
        if (f.fd < 0) continue;
        if (EcarteOuvert()) EcarteOuvert()(t.chemin);
        // Known by what was opened, not by what has the name now: a copy
        // that put this one's file back at the lock's name removes it from
        // here meanwhile, and this copy's own file, still held by its kernel
        // locks, would read as a running copy's.
        if (memeOuvert(fd, f.fd)) {
            r.notre = true;
            continue;
        }
        switch (jugerTrace(f.fd, t.forme, nom, fichier)) {
            case Trace::Copie:
                r.autreCopie = true;
                break;
            case Trace::Finie:
                if (memeFichier(f.fd, t.chemin)) static_cast<void>(retirer(t.chemin));
                break;
            case Trace::Vide:
            case Trace::Etrangere:
                break;
        }
    }
    return r;
}

// Removes the file open as `fd` from where it lies set aside by another
// copy, if it does: an emptied lock file (a copy that steps back or lets
// go) is nobody's to put back.
void retirerDesEcartes(const QString& fichier, int fd) {
    for (const FichierDeTravail& t : fichiersDeTravail(fichier, true))
        if (memeFichier(fd, t.chemin)) static_cast<void>(retirer(t.chemin));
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

std::function<QByteArray(const QByteArray&)>& Vue() {
    static std::function<QByteArray(const QByteArray&)> f;
    return f;
}

std::function<bool(qint64)>& AutreCompte() {
    static std::function<bool(qint64)> f;
    return f;
}

std::function<void()>& ApresPlacement() {
    static std::function<void()> f;
    return f;
}

std::function<void(const QByteArray&)>& EcarteOuvert() {
    static std::function<void(const QByteArray&)> f;
    return f;
}

std::function<void(const QByteArray&)>& PendantRetrait() {
    static std::function<void(const QByteArray&)> f;
    return f;
}

std::function<void(const QByteArray&)>& ApresEcart() {
    static std::function<void(const QByteArray&)> f;
    return f;
}

std::function<void(qint64)>& PendantExamen() {
    static std::function<void(qint64)> f;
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
    // The file is emptied and leaves the lock's name while its kernel
    // locks are still held: a copy that opened it meanwhile finds, once it
    // holds them, that it is no longer the file at the lock's name. Empty,
    // a copy that had set it aside (through a view that showed it stale)
    // and puts it back, or finds it anywhere, takes it for an ended copy's.
    // A forked child shares the open file and its locks: only the process
    // that took the lock removes it.
    if (pid_ == ::getpid()) {
        oterDuNom(fd_);
        static_cast<void>(sansInterruption([&] { return ::ftruncate(fd_, 0); }));
        retirerDesEcartes(fichier_, fd_);
        if (priveReste_ && memeFichier(fd_, QFile::encodeName(nomPrive_)))
            static_cast<void>(retirer(QFile::encodeName(nomPrive_)));
    }
    if (fdNom_ >= 0) ::close(fdNom_);
    ::close(fd_);
    fd_ = fdNom_ = -1;
    priveReste_ = false;
}

void Garde::oterDuNom(int fd) {
    const QByteArray chemin = QFile::encodeName(fichier_);
    if (!memeFichier(fd, chemin)) return;
    // Emptied first: on its way out it lies under a name of a set-aside
    // lock file for an instant, where a copy that placed its own at the
    // name meanwhile would take it for a running copy's to be put back, and
    // step back too. Empty, it is nobody's to put back. (Emptied at the
    // name, it is an ended copy's for every copy that reads it: as free as
    // once it has left the name.)
    static_cast<void>(sansInterruption([&] { return ::ftruncate(fd, 0); }));
    // Never removed at the lock's name, where another copy's may have come
    // since it was looked at: set aside under a name of this copy's own,
    // removed there once it proves to be this copy's file, else put back.
    const QByteArray ecarte = QFile::encodeName(nomUnique(fichier_, kEcarte));
    if (sansInterruption([&] { return ::rename(chemin.constData(), ecarte.constData()); }) != 0)
        return;
    if (PendantRetrait()) PendantRetrait()(ecarte);
    if (memeFichier(fd, ecarte)) {
        static_cast<void>(retirer(ecarte));
        return;
    }
    std::optional<QByteArray> octets;
    {
        Descripteur f(ouvrirLecture(ecarte));
        if (f.fd < 0) return;
        octets = lireFrais(f.fd);
    }
    remettre(chemin, ecarte, octets);
}

void Garde::jeterPrive() {
    if (prive_ < 0) return;
    // Emptied first: wherever it lies now (at the lock's name, or set aside
    // by another copy), it is an ended copy's, never put back; removed from
    // where it lies set aside.
    static_cast<void>(sansInterruption([&] { return ::ftruncate(prive_, 0); }));
    retirerDesEcartes(fichier_, prive_);
    const QByteArray nom = QFile::encodeName(nomPrive_);
    if (memeFichier(prive_, nom)) static_cast<void>(retirer(nom));
    ::close(prive_);
    prive_ = -1;
}

std::optional<Prise> Garde::preparer() {
    for (int essai = 0; essai < 8 && prive_ < 0; ++essai) {
        nomPrive_ = nomUnique(fichier_, "");
        prive_ = sansInterruption([&] {
            return ::open(QFile::encodeName(nomPrive_).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        });
        if (prive_ < 0 && errno != EEXIST) break;
    }
    if (prive_ < 0) {
        // A folder this process cannot write in (or make): what lies at the
        // lock's name may still be a running copy's, or an ended one's.
        refusPrive_ = errno;
        if (refusDroits(errno) || errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        erreur_ = errno;
        return Prise::Echec;
    }
    // Locked before it has the lock's name: from the instant it has, the
    // copies that reach it by the same path see it held. A copy that holds
    // the lock looks at the files left beside it, this one among them,
    // taking their kernel locks for an instant: asked again meanwhile.
    int numero = 0;
    Verrou v = Verrou::Occupe;
    for (int essai = 0; essai < 200 && v == Verrou::Occupe; ++essai) {
        if (essai) ::usleep(500);
        v = verrouiller(prive_, true, &numero);
    }
    if (v != Verrou::Pris) {
        erreur_ = numero ? numero : EAGAIN;
        jeterPrive();
        return numero ? Prise::SansVerrou : Prise::Echec;
    }
    lignes_ = contenuVerrou();
    if (const int e = ecrireTout(prive_, lignes_.constData(), lignes_.size())) {
        errno = e;
        // On a full disk the lines cannot be written. On a local folder an
        // empty file whose kernel locks this copy holds still tells every
        // copy on the same path that it runs, and a full disk does not keep
        // the program from starting (to copy the collection elsewhere); an
        // empty file says nothing to other machines.
        erreur_ = errno;
        if (SurLeReseau(QFileInfo(fichier_).absolutePath())) {
            jeterPrive();
            return Prise::Echec;
        }
        erreur_ = 0;
        // What part of the lines was written goes (what stays would not
        // name this copy whole).
        lignes_.clear();
        if (sansInterruption([&] { return ::ftruncate(prive_, 0); }) != 0) {
            erreur_ = errno;
            jeterPrive();
            return Prise::Echec;
        }
    }
    return std::nullopt;
}

std::optional<Prise> Garde::essayer() {
    const QByteArray chemin = QFile::encodeName(fichier_);
    // Nothing but a plain file is opened there: a pipe would be waited on,
    // a device may act when it is opened.
    struct stat e {};
    if (sansInterruption([&] { return ::lstat(chemin.constData(), &e); }) == 0 &&
        !S_ISREG(e.st_mode))
        return Prise::Etrangere;
    if (prive_ < 0 && !refusPrive_)
        if (const std::optional<Prise> p = preparer()) return p;
    if (prive_ >= 0) {
        if (AvantVerrouNoyau()) AvantVerrouNoyau()(prive_);
        bool lie = true;
        const QByteArray prive = QFile::encodeName(nomPrive_);
        const int refus = placer(prive, chemin, prive_, &lie);
        if (refus == 0) {
            // Its name of its own goes (it has the lock's now); where the
            // system keeps refusing, it goes when the lock is let go, or
            // at the next start after an end that leaves it.
            priveReste_ = false;
            for (int essai = 0; lie && essai < 3; ++essai) {
                const int r = retirer(prive);
                priveReste_ = r != 0 && !disparu(r);
                if (!priveReste_) break;
                ::usleep(1000);
            }
            if (ApresPlacement()) ApresPlacement()();
            return confirmer();
        }
        if (refus != EEXIST) {
            // This copy's own file gone from under its name (removed by
            // hand, or by a copy that could not judge it): made anew, and
            // looked at again.
            if (disparu(refus) && !memeFichier(prive_, prive)) {
                ::close(prive_);
                prive_ = -1;
                dernierRefus_ = refus;
                return std::nullopt;
            }
            erreur_ = refus;
            return disparu(refus) || refus == ENOTDIR || refusDroits(refus) ? Prise::Refusee
                                                                            : Prise::Echec;
        }
    }
    return examiner();
}

void Garde::noterIncertain(const Tenant& t) {
    autreEspace_ = instance::autreEspace(t);
    if (t.ceSysteme()) return;
    hoteTenant_ = hoteLisible(t.hote);
    memeNomAutreSysteme_ = t.lu && t.hote == QSysInfo::machineHostName();
}

std::optional<Prise> Garde::examiner() {
    const QByteArray chemin = QFile::encodeName(fichier_);
    bool ecriture = true;
    int fd = sansInterruption([&] {
        return ::open(chemin.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
    if (fd < 0 && refusDroits(errno)) {
        // A file this process may not write: what lies there may still be
        // an ended copy's, or a running one's.
        ecriture = false;
        fd = ouvrirLecture(chemin);
    }
    if (fd < 0) {
        const int raison = errno;
        if (disparu(raison)) {
            // Gone since the name was seen taken (its copy has let it go),
            // or an entry a view keeps of a file gone since: looked at
            // again. Nothing lies there for a copy that cannot make one.
            if (prive_ >= 0) {
                dernierRefus_ = raison;
                return std::nullopt;
            }
            erreur_ = refusPrive_;
            return disparu(refusPrive_) || refusPrive_ == ENOTDIR || refusDroits(refusPrive_)
                       ? Prise::Refusee
                       : Prise::Echec;
        }
        erreur_ = raison;
        switch (raison) {
            case ELOOP:
            case EISDIR:
            case ENXIO:
                return Prise::Etrangere;
            case EACCES:  // unreadable: nothing tells who made it, nor whether it runs
                erreur_ = 0;
                return Prise::Incertaine;
            default:
                return Prise::Echec;
        }
    }
    Descripteur f(fd);
    struct stat e {};
    if (sansInterruption([&] { return ::fstat(fd, &e); }) != 0) {
        dernierRefus_ = errno;
        return std::nullopt;
    }
    if (!S_ISREG(e.st_mode)) return Prise::Etrangere;
    if (AvantVerrouNoyau()) AvantVerrouNoyau()(fd);
    // Through a view of its own (tests) the kernel locks of other paths are
    // not seen.
    if (!Vue()) {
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
    }
    // A copy that held it may have removed it since it was opened here (and
    // another may have placed its own at its name): then these locks tell
    // nobody anything.
    if (!memeFichier(fd, chemin)) return std::nullopt;
    std::optional<QByteArray> octets = lireFrais(fd);
    if (octets && Vue()) octets = Vue()(*octets);
    const Tenant t = analyser(octets);
    // An empty or half-written file is an ended copy's: a copy places its
    // lock file whole.
    if (const std::optional<Prise> p = juger(t, nom_, fichier_)) {
        if (*p == Prise::Incertaine) noterIncertain(t);
        return p;
    }
    // An ended copy's lock, in a folder this process cannot change: the
    // system's refusal says why it stays.
    if (prive_ < 0) {
        erreur_ = refusPrive_;
        return refusDroits(refusPrive_) ? Prise::Perimee : Prise::Echec;
    }
    return ecarter();
}

std::optional<Prise> Garde::ecarter() {
    const QByteArray chemin = QFile::encodeName(fichier_);
    // Set aside under a name of this copy's own, never removed at the lock's
    // name: what lies there now may no longer be what was judged (another
    // copy reaching the folder by another path took it over meanwhile), or
    // was judged as a view showed it (stale).
    const QByteArray ecarte = QFile::encodeName(nomUnique(fichier_, kEcarte));
    if (sansInterruption([&] { return ::rename(chemin.constData(), ecarte.constData()); }) != 0) {
        // Gone meanwhile: looked at again. Refused by rights or a read-only
        // disk: nobody else may remove it either.
        if (disparu(errno)) {
            dernierRefus_ = errno;
            return std::nullopt;
        }
        erreur_ = errno;
        return refusDroits(errno) ? Prise::Perimee : Prise::Echec;
    }
    if (ApresEcart()) ApresEcart()(ecarte);
    // Judged again under that name, which no view has cached. Gone from it
    // before it is read (a copy that holds the lock removed it as an ended
    // copy's): looked at again.
    std::optional<QByteArray> octets;
    {
        Descripteur f(ouvrirLecture(ecarte));
        if (f.fd < 0 && disparu(errno)) {
            dernierRefus_ = errno;
            return std::nullopt;
        }
        if (f.fd >= 0) octets = lireFrais(f.fd);
    }
    const Tenant t = analyser(octets);
    const std::optional<Prise> p = juger(t, nom_, fichier_);
    if (!p) {
        static_cast<void>(retirer(ecarte));
        return std::nullopt;
    }
    if (*p == Prise::Incertaine) noterIncertain(t);
    // Still a running copy's: put back.
    remettre(chemin, ecarte, octets);
    return p;
}

std::optional<Prise> Garde::confirmer() {
    const QByteArray chemin = QFile::encodeName(fichier_);
    // When the file last changed (a rename or a link changes it): the same
    // before and after the folder is looked at, it stayed at the lock's name
    // meanwhile.
    const auto change = [&] {
        struct statx x {};
        return statFrais(prive_, "", AT_EMPTY_PATH, &x)
                   ? std::optional<std::pair<qint64, quint32>>(
                         {x.stx_ctime.tv_sec, x.stx_ctime.tv_nsec})
                   : std::nullopt;
    };
    int absent = 0;
    // Since when this copy's lock file lies set aside, and since when the
    // same running copy's lock has stayed at the name meanwhile.
    std::optional<std::chrono::steady_clock::time_point> ecartee, evincee;
    std::optional<QByteArray> occupant;
    const auto debut = std::chrono::steady_clock::now();
    for (auto maintenant = debut; maintenant - debut < kConfirmer;
         maintenant = std::chrono::steady_clock::now()) {
        if (maintenant != debut) ::usleep(500);
        // Read back through an open of its own: the lines at the lock's name
        // are this copy's.
        const auto avant = change();
        Descripteur f(ouvrirLecture(chemin));
        const bool aSaPlace =
            f.fd >= 0 && memeFichier(prive_, chemin) && lireFrais(f.fd) == lignes_;
        const Ecartes ecartes = lireEcartes(fichier_, nom_, prive_);
        if (aSaPlace && ecartes.autreCopie) {
            // A running copy's lock file is set aside, to be put back (taken
            // for an ended copy's by a copy that saw it stale): it runs,
            // this one steps back, its file taken from the name.
            reculer();
            return Prise::AutreCopie;
        }
        if (aSaPlace && !ecartes.notre && avant && change() == avant &&
            memeFichier(prive_, chemin)) {
            fd_ = std::exchange(prive_, -1);
            fdNom_ = f.garder();
            pid_ = ::getpid();
            tenus().push_back(this);
            nettoyer();
            return Prise::Tenue;
        }
        if (!ecartes.notre) ecartee.reset();
        if (aSaPlace) continue;
        if (ecartes.notre) {
            // Set aside by a copy that took it for an ended copy's: it puts
            // it back once the name is free. A copy that placed its own
            // there meanwhile sees this one's set aside and steps back; a
            // running copy's lock that stays at the name (the copy that
            // holds the lock, its file put back there) keeps it: this copy
            // steps back, its file emptied (no longer to be put back) and
            // taken from where it lies.
            // One left set aside longer than a copy that set it aside
            // waits to put it back (that copy gave up, or ended): this copy
            // gives it up and looks again.
            std::optional<QByteArray> present;
            if (f.fd >= 0) present = lireFrais(f.fd);
            const bool tenu = present && !present->isEmpty() &&
                              juger(analyser(present), nom_, fichier_) == Prise::AutreCopie;
            if (!tenu || present != occupant) evincee.reset();
            if (tenu && !evincee) evincee = maintenant;
            if (!ecartee) ecartee = maintenant;
            occupant = tenu ? present : std::nullopt;
            if (evincee && maintenant - *evincee >= kEvince) {
                jeterPrive();
                return Prise::AutreCopie;
            }
            if (maintenant - *ecartee >= kRemettre + kEvince) {
                jeterPrive();
                return std::nullopt;
            }
            absent = 0;
            continue;
        }
        // Seen neither there nor at its name, again and again (it moves
        // from one to the other in one step): gone, made again.
        evincee.reset();
        if (++absent >= 3) {
            jeterPrive();
            dernierRefus_ = ENOENT;
            return std::nullopt;
        }
    }
    // What lies at the name, or set aside, kept changing all that while.
    jeterPrive();
    erreur_ = dernierRefus_;
    return Prise::Instable;
}

void Garde::reculer() {
    // Emptied and taken from the name, never another's (and emptied
    // wherever it lies, by jeterPrive), so that a copy that finds it
    // anywhere after takes it for an ended copy's.
    oterDuNom(prive_);
    jeterPrive();
}

void Garde::nettoyer() {
    for (const FichierDeTravail& t : fichiersDeTravail(fichier_, false)) {
        Descripteur f(ouvrirLecture(t.chemin));
        if (f.fd < 0 || memeOuvert(fd_, f.fd)) continue;
        if (jugerTrace(f.fd, t.forme, nom_, fichier_) == Trace::Finie &&
            memeFichier(f.fd, t.chemin))
            static_cast<void>(retirer(t.chemin));
    }
}

Prise Garde::prendre() {
    if (fd_ >= 0) return Prise::Tenue;
    hoteTenant_.clear();
    memeNomAutreSysteme_ = autreEspace_ = false;
    erreur_ = refusPrive_ = dernierRefus_ = 0;
    // A lock file is placed again after an ended copy's is removed, or after
    // the copy that held it let it go; copies starting together then meet
    // at the new one. An entry a view keeps of a file gone since shows for
    // up to a second or so: looked at again, ever less often. Where what
    // lies at the name keeps changing, the last refusal of the system says
    // why.
    std::optional<Prise> p;
    for (int essai = 0; essai < 400 && !p; ++essai) {
        if (essai >= 16) ::usleep(std::min(essai, 100) * 100);
        p = essayer();
    }
    jeterPrive();
    if (p) return *p;
    erreur_ = dernierRefus_;
    return Prise::Instable;
}

}  // namespace instance
