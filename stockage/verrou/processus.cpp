#include "stockage/verrou/processus.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "stockage/essais.h"
#include "stockage/sansinterruption.h"
#include "stockage/verrou/fichier.h"
#include "stockage/verrou/lignes.h"

namespace instance {

namespace {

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
    int niveaux = 0;      // the namespaces it has an id in, from /proc's own down to its
                          // own (NSpid's ids); 0 where the system does not say
};

// The folder of /proc of the process `pid`, as /proc numbers it.
QByteArray dossierDe(pid_t pid) {
    return "/proc/" + QByteArray::number(pid);
}

// What the folder of /proc of a process shows of it ("/proc/123", or
// "/proc/self" for this very process, whatever id /proc gives it). Nothing
// when no such process runs now (or it cannot be looked at).
std::optional<Statut> statut(const QByteArray& proc) {
    const std::optional<QByteArray> texte = lireProc(proc + "/status", 16384);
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
            const QList<QByteArray> ids = valeur.simplified().split(' ');
            s.interieur = ids.constLast().toInt();
            s.niveaux = static_cast<int>(ids.size());
        }
    }
    if (!tgid || !uid) return std::nullopt;
    return s;
}

}  // namespace

QByteArray espaceDe(const QByteArray& proc) {
    char lien[128];
    const ssize_t n = sansInterruption(
        [&] { return ::readlink((proc + "/ns/pid").constData(), lien, sizeof lien); });
    if (n <= 0 || n == ssize_t(sizeof lien)) return {};
    return QByteArray(lien, n);
}

namespace {

// The system's first pid namespace, which every other one lies in: its name
// is the same on every Linux system.
const QByteArray kPremierEspace = "pid:[4026531836]";

// Whether /proc numbers processes as this process's pid namespace does: it
// shows this process (/proc/self, never its own id, which in a /proc of
// another namespace names another process) with one id, the one of its own
// namespace. Where it does not, or cannot be read, an id of this namespace
// names no folder of /proc.
bool procDIci() {
    const std::optional<Statut> moi = statut("/proc/self");
    return moi && moi->niveaux == 1;
}

// Whether /proc may hide the processes of other accounts (its option hidepid,
// or mounts that cannot be read).
bool procCache() {
    const std::optional<QByteArray> montages = lireProc("/proc/self/mountinfo", 1 << 20);
    if (!montages) return true;
    for (const QByteArray& l : montages->split('\n')) {
        // "<id> <parent> <dev> <root> <point> <options> ... - <type> <source> <super options>"
        const QList<QByteArray> champs = l.split(' ');
        const qsizetype tiret = champs.indexOf("-");
        if (champs.size() < 5 || champs[4] != "/proc" || tiret < 0 || tiret + 3 >= champs.size())
            continue;
        for (const QByteArray& o : champs[tiret + 3].split(','))
            if (o.startsWith("hidepid=") && o != "hidepid=0" && o != "hidepid=off") return true;
    }
    return false;
}

// Whether every process of the machine shows in /proc here: /proc is the
// first pid namespace's, this process's own, and hides no account's
// processes.
bool voitTout() {
    return procDIci() && espaceDe("/proc/self") == kPremierEspace && !procCache();
}

// Where the process of id `pid` in the pid namespace `espace` shows here:
// its id among those /proc gives, from each process's namespace and its id
// inside it. A namespace one process of which shows here shows whole (it was
// started inside the one /proc shows).
struct Recherche {
    pid_t ici = 0;         // its id here, when found
    bool vu = false;       // a process of that namespace shows here
    bool douteux = false;  // a process whose namespace cannot be read
                           // (another account's) may be it
};

Recherche chercher(const QByteArray& espace, pid_t pid) {
    Recherche r;
    const std::optional<Statut> moi = statut("/proc/self");
    const bool lesNotres = espace == espaceDe("/proc/self");
    // Every process of a namespace shows as many ids (NSpid's, from /proc's
    // namespace down to its own): a process that shows another number lies
    // in another namespace. Known from this process for its own namespace,
    // else from a process of it that shows here. Where /proc is this
    // process's own namespace's, a process with one id runs in it: not the
    // lock's, when that is another.
    int niveaux = lesNotres && moi ? moi->niveaux : 0;
    const bool sauterIci = moi && moi->niveaux == 1 && !lesNotres;
    // The number of ids of each process whose namespace cannot be read and
    // that may be the one looked for (0: not known).
    std::vector<int> douteux;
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
        const QByteArray proc = dossierDe(p);
        const QByteArray sien = espaceDe(proc);
        if (!sien.isEmpty() && sien != espace) continue;
        // Its namespace, or one that cannot be read: its id there tells.
        const std::optional<Statut> s = statut(proc);
        if (!s) continue;
        if (sien.isEmpty()) {
            // A system that does not give a process's id inside its
            // namespace tells nothing of any.
            if (sauterIci && s->niveaux == 1) continue;
            if (!s->interieur || s->interieur == pid) douteux.push_back(s->niveaux);
            continue;
        }
        r.vu = true;
        niveaux = s->niveaux;
        if (s->interieur == pid) {
            r.ici = p;
            break;
        }
    }
    ::closedir(d);
    r.douteux = std::any_of(douteux.begin(), douteux.end(),
                            [&](int n) { return !n || !niveaux || n == niveaux; });
    return r;
}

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
    const std::optional<Statut> moi = statut("/proc/self");
    const QByteArray exe =
        QFile::encodeName(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName());
    return (moi && nom == moi->nom) || nom == exe.left(15) ||
           (!programmeDuVerrou.isEmpty() && nom == programmeDuVerrou.left(15));
}

}  // namespace

Vie vie(pid_t pid, const QString& nomFichier, const QByteArray& programmeDuVerrou) {
    const QByteArray proc = dossierDe(pid);
    // Asked of the system where /proc gives this namespace's ids; else
    // whether /proc shows it.
    const auto existe = [&] {
        if (procDIci()) return ::kill(pid, 0) == 0 || errno == EPERM;
        struct stat e {};
        return ::lstat(proc.constData(), &e) == 0;
    };
    const std::optional<Statut> s = statut(proc);
    // Hidden from every other account (/proc mounted so): nothing tells.
    if (!s) return existe() ? Vie::Inconnue : Vie::Finie;
    // A copy writes its process's id: a thread's (one of this very process
    // included) is no copy's, nor is a process that has ended (a zombie).
    if (s->tgid != pid || s->etat == 'Z' || s->etat == 'X') return Vie::Autre;
    if (PendantExamen()) PendantExamen()(pid);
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
        if (errno != EACCES) return statut(proc) ? Vie::Autre : Vie::Finie;
    }
    // Another account's: only its name tells, when it is none this program
    // runs under.
    if (!peutEtreLeProgramme(s->nom, programmeDuVerrou)) return Vie::Autre;
    return statut(proc) ? Vie::Inconnue : Vie::Finie;
}

bool autreEspace(const Tenant& t) {
    if (!t.ceDemarrage() || t.espace.isEmpty()) return false;
    const QByteArray ici = espaceDe("/proc/self");
    return !ici.isEmpty() && t.espace != ici;
}

Vie vieDuTenant(const Tenant& t, const QString& nom, bool ceProcessus) {
    QByteArray espace;
    if (autreEspace(t)) {
        espace = t.espace;
    } else {
        // This process's own id: it holds the lock through another path when
        // it holds a lock of that name; else the id was an ended copy's,
        // given to this process since.
        if (t.pid == ::getpid()) return ceProcessus ? Vie::Programme : Vie::Finie;
        if (procDIci()) return vie(t.pid, nom + ".lock", t.programme);
        // An id of this namespace, where /proc numbers processes otherwise
        // (a sandbox that keeps the machine's /proc): looked for as one of
        // another namespace.
        espace = espaceDe("/proc/self");
        if (espace.isEmpty()) return Vie::Inconnue;
    }
    const Recherche r = chercher(espace, t.pid);
    if (r.ici) return vie(r.ici, nom + ".lock", t.programme);
    return r.douteux || !(r.vu || voitTout()) ? Vie::Inconnue : Vie::Finie;
}

}  // namespace instance
