// Taking the lock and letting it go: a copy's own lock file placed at the
// lock's name whole, what lies there judged, an ended copy's set aside, the
// placing read back, a step back or a letting go that never removes another
// copy's file. What each step guarantees is said at the step; the lock
// file's lines, the judging of a process, the files beside the lock and the
// kernel locks have files of their own in stockage/verrou/.

#include "stockage/instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "stockage/essais.h"
#include "stockage/sansinterruption.h"
#include "stockage/verrou/fichier.h"
#include "stockage/verrou/jugement.h"
#include "stockage/verrou/lignes.h"
#include "stockage/verrou/noyau.h"
#include "stockage/verrou/processus.h"
#include "stockage/verrou/traces.h"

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

// How long a copy whose lock file lies set aside lets the same running
// copy's lock stay at the name before it steps back, and how long a copy
// that set a running copy's lock aside waits for the name to be free to put
// it back: longer, so that the copy whose file it is steps back first.
constexpr auto kEvince = std::chrono::seconds(1);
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

}  // namespace

bool ceProcessusTient(const QString& nom) {
    return std::any_of(tenus().begin(), tenus().end(),
                       [&](const Garde* g) { return g->nom() == nom; });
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
        v = verrouiller(prive_, &numero);
    }
    if (v != Verrou::Pris) {
        erreur_ = numero ? numero : EAGAIN;
        jeterPrive();
        return numero ? Prise::SansVerrou : Prise::Echec;
    }
    lignes_ = contenuVerrou(identite(prive_));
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
    // Read only: asking its kernel locks takes none another copy could see.
    const int fd = ouvrirLecture(chemin);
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
    std::optional<Identite> libre;
    int numero = 0;
    const Verrou v = sonderPourJuger(fd, &libre, &numero);
    if (v == Verrou::Occupe) return Prise::AutreCopie;
    if (v == Verrou::Refuse) {
        erreur_ = numero;
        return Prise::SansVerrou;
    }
    // A copy that held it may have removed it since it was opened here (and
    // another may have placed its own at its name): then these locks tell
    // nobody anything.
    if (!memeFichier(fd, chemin)) return std::nullopt;
    std::optional<QByteArray> octets = lireFrais(fd);
    if (octets && Vue()) octets = Vue()(*octets);
    const Tenant t = analyser(octets);
    // NUL bytes only: a file being emptied as its copy lets go, read through
    // a view that kept its size, or one a crash left so. Looked at again
    // once; then judged as an empty file.
    if (t.nul && !nulRevu_) {
        nulRevu_ = true;
        return std::nullopt;
    }
    // An empty or half-written file is an ended copy's: a copy places its
    // lock file whole.
    if (const std::optional<Prise> p = juger(t, nom_, fichier_, libre)) {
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
    // Its kernel locks asked there too: a running copy's file (through this
    // path) is seen held, whatever its lines say.
    std::optional<QByteArray> octets;
    std::optional<Identite> libre;
    bool tenu = false;
    {
        Descripteur f(ouvrirLecture(ecarte));
        if (f.fd < 0 && disparu(errno)) {
            dernierRefus_ = errno;
            return std::nullopt;
        }
        if (f.fd >= 0) {
            octets = lireFrais(f.fd);
            int numero = 0;
            tenu = sonderPourJuger(f.fd, &libre, &numero) == Verrou::Occupe;
        }
    }
    const Tenant t = analyser(octets);
    const std::optional<Prise> p = tenu ? Prise::AutreCopie : juger(t, nom_, fichier_, libre);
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
            // this one steps back, its file taken from the name. That copy
            // may have given its file up meanwhile (its own steps back for
            // the lock it saw at the name for a while: this one's, on a
            // machine slow enough): it is asked again once this one's file
            // is out of the way, and, gone, this copy looks again.
            if (AvantRecul()) AvantRecul()();
            reculer();
            if (lireEcartes(fichier_, nom_, -1).autreCopie) return Prise::AutreCopie;
            return std::nullopt;
        }
        if (aSaPlace && !ecartes.notre && avant && change() == avant &&
            memeFichier(prive_, chemin)) {
            fd_ = std::exchange(prive_, -1);
            fdNom_ = f.garder();
            pid_ = ::getpid();
            tenus().push_back(this);
            nettoyer(fichier_, nom_, fd_);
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
            // taken from where it lies, and looks again. So it finds that
            // lock there, or the name free where the lock it saw was one of a
            // copy stepping back for this one's, slowed (a loaded machine)
            // until this one took its file away.
            // One left set aside longer than a copy that set it aside
            // waits to put it back (that copy gave up, or ended): this copy
            // gives it up and looks again.
            std::optional<QByteArray> present;
            if (f.fd >= 0) present = lireFrais(f.fd);
            const Tenant occupe = analyser(present);
            const bool tenu =
                present && !occupe.vide && juger(occupe, nom_, fichier_) == Prise::AutreCopie;
            if (!tenu || present != occupant) evincee.reset();
            if (tenu && !evincee) evincee = maintenant;
            if (!ecartee) ecartee = maintenant;
            occupant = tenu ? present : std::nullopt;
            if (evincee && maintenant - *evincee >= kEvince) {
                if (AvantRecul()) AvantRecul()();
                jeterPrive();
                return std::nullopt;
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

Prise Garde::prendre() {
    if (fd_ >= 0) return Prise::Tenue;
    hoteTenant_.clear();
    memeNomAutreSysteme_ = autreEspace_ = false;
    erreur_ = refusPrive_ = dernierRefus_ = 0;
    nulRevu_ = false;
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
