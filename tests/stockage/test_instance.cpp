// Lock files found at the start: left by a copy that has ended (here, on
// another machine, before this machine last started, by an earlier release)
// or held by a running one, on a local folder and on one other machines may
// share.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "stockage/essais.h"
#include "stockage/instance.h"
#include "stockage/verrou/jugement.h"
#include "support/compte.h"
#include "support/disque.h"
#include "support/dossier.h"
#include "support/fourche.h"
#include "support/imprimer.h"
#include "support/isolement.h"
#include "support/laisses.h"

namespace {

using instance::Prise;

// The bytes this process has read from files so far.
qint64 octetsLus() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : io.readAll().split('\n'))
        if (l.startsWith("rchar:")) return l.mid(6).trimmed().toLongLong();
    return 0;
}

// A lock file's lines as a copy of this machine and boot writes them: the
// process `pid` running `programme`, then, where given, its pid namespace.
QByteArray lignesDeVerrou(qint64 pid, const QByteArray& programme = "bullaro",
                          const QByteArray& espace = {}) {
    return QByteArray::number(pid) + '\n' + programme + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + (espace.isEmpty() ? QByteArray() : espace + '\n');
}

// The ids a process shows in each pid namespace it lies in (NSpid), from
// /proc's down to its own.
QList<QByteArray> IdsDe(const QString& proc) {
    QFile statut(proc + QStringLiteral("/status"));
    if (statut.open(QIODevice::ReadOnly))
        for (const QByteArray& l : statut.readAll().split('\n'))
            if (l.startsWith("NSpid:")) return l.mid(6).simplified().split(' ');
    return {};
}

// The folders of /proc of the processes it shows.
QStringList DossiersDeProcessus() {
    QStringList dossiers;
    for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        if (p.toLongLong() > 0) dossiers << "/proc/" + p;
    return dossiers;
}

// A process id that no process the machine shows has, in any of its pid
// namespaces: the highest free one.
qint64 IdSansProcessus() {
    QSet<qint64> pris;
    for (const QString& proc : DossiersDeProcessus())
        for (const QByteArray& id : IdsDe(proc)) pris.insert(id.toLongLong());
    QFile max(QStringLiteral("/proc/sys/kernel/pid_max"));
    qint64 id = max.open(QIODevice::ReadOnly) ? max.readAll().trimmed().toLongLong() - 1 : 32767;
    while (pris.contains(id)) --id;
    return id;
}

// The processes whose namespace this one may not look at (another
// account's, or one outside its user namespace): their folder of /proc and
// their ids.
std::vector<std::pair<QString, QList<QByteArray>>> Caches() {
    std::vector<std::pair<QString, QList<QByteArray>>> caches;
    for (const QString& proc : DossiersDeProcessus())
        if (QFile::symLinkTarget(proc + "/ns/pid").isEmpty())
            caches.emplace_back(proc, IdsDe(proc));
    return caches;
}

// Whether, from this process, a process shows whose namespace it may not
// look at, with as many ids as this one has and, as the last, `pid`: one
// that may be of this process's namespace under that id, as far as it can
// tell.
bool AutreCompteSousLeMemeId(qint64 pid) {
    const qsizetype niveaux = IdsDe(QStringLiteral("/proc/self")).size();
    for (const auto& [proc, ids] : Caches())
        if (ids.size() == niveaux && ids.constLast().toLongLong() == pid) return true;
    return false;
}

// The processes in a pid namespace below this one's whose namespace this
// process may not look at, as /proc shows them (folder, NSpid, account,
// name): what a copy that says it cannot tell may have doubted.
std::string CachesEnDessous() {
    const qsizetype niveaux = IdsDe(QStringLiteral("/proc/self")).size();
    std::string dit;
    for (const auto& [proc, ids] : Caches()) {
        if (ids.size() <= niveaux) continue;
        QFile statut(proc + QStringLiteral("/status"));
        QByteArray compte, nom;
        if (statut.open(QIODevice::ReadOnly))
            for (const QByteArray& l : statut.readAll().split('\n'))
                if (l.startsWith("Uid:"))
                    compte = l.mid(4).simplified().split(' ').value(1);
                else if (l.startsWith("Name:"))
                    nom = l.mid(5).trimmed();
        dit += ' ' + proc.toStdString() + " [" + ids.join(' ').toStdString() + "] " +
               compte.toStdString() + ' ' + nom.toStdString() + ';';
    }
    return dit;
}

// A process of the test's own that does `avant` and then, as `vivant` says,
// runs on until the test ends it or ends at once (as a killed one does: no
// clean-up).
class Processus {
  public:
    template <typename F>
    Processus(bool vivant, F avant) {
        int tube[2];
        if (::pipe(tube) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(tube[0]);
            avant();
            const char pret = 'p';
            if (::write(tube[1], &pret, 1) != 1) ::_exit(2);
            if (vivant)
                for (;;) ::pause();
            ::_exit(0);
        }
        ::close(tube[1]);
        char lu;
        pret_ = pid_ > 0 && ::read(tube[0], &lu, 1) == 1;
        ::close(tube[0]);
        if (!vivant) attendre();
    }
    ~Processus() {
        if (pid_ > 0 && !fini_) ::kill(pid_, SIGKILL);
        attendre();
    }
    bool pret() const { return pret_; }
    qint64 pid() const { return pid_; }
    // Kills `cible` (the process itself, or the one it waits for and then
    // ends with: the first process of a namespace it made) and waits for
    // the process to end.
    void tuer(pid_t cible) {
        if (cible > 0 && !fini_) ::kill(cible, SIGKILL);
        attendre();
    }

  private:
    void attendre() {
        if (pid_ > 0 && !fini_) ::waitpid(pid_, nullptr, 0), fini_ = true;
    }
    pid_t pid_ = -1;
    bool pret_ = false, fini_ = false;
};

class VerrouLaisse : public ::testing::Test {
  protected:
    void TearDown() override {
        instance::RemplacerSurLeReseau(nullptr);
        instance::AutreCompte() = nullptr;
        instance::PendantExamen() = nullptr;
        instance::ApresEcart() = nullptr;
        instance::ApresPlacement() = nullptr;
        instance::PendantRetrait() = nullptr;
        instance::EcarteOuvert() = nullptr;
        instance::AvantRecul() = nullptr;
    }

    static void ecrire(const QString& chemin, const QByteArray& contenu) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
    }
    // A process id that no process has any more.
    static qint64 pidFini() {
        return Processus(false, [] {}).pid();
    }

    QTemporaryDir dir;
    const QString nom = QStringLiteral(".Bullaro");
    const QString fichier = QDir(dir.path()).filePath(nom + ".lock");
};

// Whose lock file it is, and who holds its kernel lock: a lock whose process
// does not run on this machine is taken over, whatever machine or boot it
// names, when the folder is local; one a running process holds never is.
// One of this machine and boot that no kernel lock holds here (its copy
// holds it through another path to the folder, where the kernel sees
// another file) is judged by its process, on every file system: a live copy
// of the program runs, whatever its program's name (a process holding a
// lock file of this name open); a process that has ended, even during the
// check, a thread of this very process, or another program under that id,
// of any account, does not; a process of another account that may be the
// program, whose program and open files cannot be looked at, cannot be
// judged. This machine is known by its machine id, whatever host name
// the lock carries, but in a lock file that carries none. On a shared
// folder another machine's lock free of kernel locks cannot be judged from
// here, nor can one that says nothing of its machine.
TEST_F(VerrouLaisse, UnVerrouEstReprisSaufSiUneCopieLeTientOuQueRienNePermetDeLeSavoir) {
    // Whose process id the lock file names: an ended process; this test
    // process; the one holding its kernel lock; a live copy of the program
    // holding nothing (as through another path); another program (sleep); a
    // program of the program's name whose file was replaced since it
    // started (an upgrade); a thread of this test process; another program
    // (sleep) holding a file of the lock's name open, in another folder (a
    // copy of the program under another name, through another path); a live
    // copy in a pid namespace of its own (a sandbox's), by its id there; an
    // id no process of that namespace has, nor any other the machine shows
    // (so that the answer of a copy that may not look at every namespace
    // does not hang on what else the machine runs).
    enum Pid {
        Fini,
        Present,
        Tenant,
        Copie,
        AutreProgramme,
        Remplace,
        Fil,
        Porteur,
        Isolee,
        IsoleeFinie
    };
    // How a running process holds it: not at all, by flock (as a copy of the
    // program), or by fcntl's locks (lockf: as another program, a network
    // client through its server, a file server for its clients).
    enum Tenu { Non, Flock, Lockf };
    const QByteArray autreHote = "atelier", autreMachine = "0123456789abcdef0123456789abcdef",
                     autreDemarrage = "4b0c1c5e-0d7e-4a4e-9a39-3c1f7b2b9d10";
    const struct {
        const char* cas;
        Pid pid;
        bool hote, machine, demarrage;  // another one than this machine's
        Tenu tenu;                      // how a running process holds it
        bool reseau;                    // the folder may be shared
        Prise prise;
        const char* brut = nullptr;  // the file's bytes, when not a lock file's form
        qint64 taille = 0;           // the file made this large (a hole after its bytes)
        bool sansMachine = false;    // no machine id in it, as where the system gives none
        bool autreCompte = false;    // its process judged as another account's
        bool finPendant = false;     // its process ends while it is looked at
    } cas[] = {
        {"ended here", Fini, false, false, false, Non, false, Prise::Tenue},
        {"ended on another host", Fini, true, true, true, Non, false, Prise::Tenue},
        {"ended on another machine id", Fini, false, true, false, Non, false, Prise::Tenue},
        {"before this boot, its process id used again", Present, false, false, true, Non, false,
         Prise::Tenue},
        {"its process id used again, holding nothing", Present, false, false, false, Non, false,
         Prise::Tenue},
        {"another host's, its process id alive here", Present, true, true, false, Non, false,
         Prise::Tenue},
        {"running here", Tenant, false, false, false, Flock, false, Prise::AutreCopie},
        {"running, the host renamed since", Tenant, true, false, false, Flock, false,
         Prise::AutreCopie},
        {"empty", Fini, false, false, false, Non, false, Prise::Tenue, ""},
        {"shared: empty", Fini, false, false, false, Non, true, Prise::Tenue, ""},
        {"not a lock's form", Fini, false, false, false, Non, false, Prise::Tenue,
         "\xff\xfe\x01\n\n\n"},
        {"far larger than a lock file", Fini, false, false, false, Non, false, Prise::Tenue, "",
         qint64(256) << 20},
        {"shared: another host's", Fini, true, true, true, Non, true, Prise::Incertaine},
        {"shared: another machine id's", Fini, false, true, false, Non, true, Prise::Incertaine},
        {"shared: ended here", Fini, false, false, false, Non, true, Prise::Tenue},
        {"shared: this machine's before this boot", Present, false, false, true, Non, true,
         Prise::Tenue},
        {"shared: another host's, running", Tenant, true, true, true, Flock, true,
         Prise::AutreCopie},
        {"another host's, held by lockf", Tenant, true, true, true, Lockf, false,
         Prise::AutreCopie},
        {"running here, held by lockf", Tenant, false, false, false, Lockf, false,
         Prise::AutreCopie},
        {"shared: another host's, held by lockf", Tenant, true, true, true, Lockf, true,
         Prise::AutreCopie},
        {"this machine and boot, a live copy holding it through another path", Copie, false, false,
         false, Non, false, Prise::AutreCopie},
        {"shared: this machine and boot, a live copy holding it through another path", Copie, false,
         false, false, Non, true, Prise::AutreCopie},
        {"shared: the same, the host renamed since", Copie, true, false, false, Non, true,
         Prise::AutreCopie},
        {"this machine and boot, the program replaced since its copy started", Remplace, false,
         false, false, Non, false, Prise::AutreCopie},
        {"this machine and boot, another program under its process id", AutreProgramme, false,
         false, false, Non, false, Prise::Tenue},
        {"shared: this machine and boot, another program under its process id", AutreProgramme,
         false, false, false, Non, true, Prise::Tenue},
        {"this machine before this boot, a live copy under its process id", Copie, false, false,
         true, Non, false, Prise::Tenue},
        {"shared: this machine and boot, ended, the host renamed since", Fini, true, false, false,
         Non, true, Prise::Tenue},
        {"shared: this machine before this boot, the host renamed since", Present, true, false,
         true, Non, true, Prise::Tenue},
        {"shared: no machine id, this host, ended", Fini, false, false, false, Non, true,
         Prise::Tenue, nullptr, 0, true},
        {"shared: no machine id, another host", Fini, true, false, false, Non, true,
         Prise::Incertaine, nullptr, 0, true},
        {"shared: not a lock's form", Fini, false, false, false, Non, true, Prise::Incertaine,
         "\xff\xfe\x01\n\n\n"},
        {"this machine and boot, a thread of this very process", Fil, false, false, false, Non,
         false, Prise::Tenue},
        {"this machine and boot, a copy that ends while it is looked at", Copie, false, false,
         false, Non, false, Prise::Tenue, nullptr, 0, false, false, true},
        {"this machine and boot, another account's other program", AutreProgramme, false, false,
         false, Non, false, Prise::Tenue, nullptr, 0, false, true},
        {"this machine and boot, another account's process of the program's name", Copie, false,
         false, false, Non, false, Prise::Incertaine, nullptr, 0, false, true},
        {"this machine and boot, a copy under another name holding a lock file open", Porteur,
         false, false, false, Non, false, Prise::AutreCopie},
        {"this machine and boot, a live copy in another pid namespace", Isolee, false, false, false,
         Non, false, Prise::AutreCopie},
        {"shared: this machine and boot, a live copy in another pid namespace", Isolee, false,
         false, false, Non, true, Prise::AutreCopie},
        {"this machine and boot, another pid namespace, no process of its id there", IsoleeFinie,
         false, false, false, Non, false, Prise::Tenue},
        {"shared: this machine and boot, another pid namespace, no process of its id there",
         IsoleeFinie, false, false, false, Non, true, Prise::Tenue},
        {"NUL bytes only (a file a power cut left)", Fini, false, false, false, Non, false,
         Prise::Tenue, "", 104},
        {"shared: NUL bytes only (a file a power cut left)", Fini, false, false, false, Non, true,
         Prise::Tenue, "", 104},
    };
    // A process of another program, and one of a program of this one's
    // name, whose file is replaced once it runs.
    QTemporaryDir ailleurs;
    const QString nomProgramme = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    const QString sommeil = QDir(ailleurs.path()).filePath(nomProgramme);
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), sommeil));
    QProcess autreProgramme, remplace;
    autreProgramme.start(QStandardPaths::findExecutable("sleep"), {"600"});
    remplace.start(sommeil, {"600"});
    ASSERT_TRUE(autreProgramme.waitForStarted() && remplace.waitForStarted());
    ASSERT_TRUE(QFile::remove(sommeil) &&
                QFile::copy(QStandardPaths::findExecutable("sleep"), sommeil));
    // A program of another name holding open a file of the lock's name (in a
    // folder of its own), as a copy of the program renamed does.
    const QString porte = QDir(ailleurs.path()).filePath(nom + ".lock");
    ecrire(porte, "");
    QProcess porteur;
    porteur.start(QStandardPaths::findExecutable("sh"),
                  {"-c", "exec 3<\"$0\"; exec sleep 600", porte});
    ASSERT_TRUE(porteur.waitForStarted());
    const QByteArray fd3 = "/proc/" + QByteArray::number(porteur.processId()) + "/fd/3";
    for (int i = 0; i < 1000 && QFile::symLinkTarget(fd3) != porte; ++i) ::usleep(10000);
    ASSERT_EQ(QFile::symLinkTarget(fd3), porte);
    // A thread of this process, waiting for the test to end.
    std::promise<void> finFil;
    std::promise<pid_t> idFil;
    std::thread fil([&] {
        idFil.set_value(::gettid());
        finFil.get_future().wait();
    });
    const pid_t fil_id = idFil.get_future().get();
    struct Fin {
        QProcess& a;
        QProcess& b;
        QProcess& c;
        std::promise<void>& finFil;
        std::thread& fil;
        ~Fin() {
            a.kill(), b.kill(), c.kill();
            a.waitForFinished(), b.waitForFinished(), c.waitForFinished();
            finFil.set_value();
            fil.join();
        }
    } fin{autreProgramme, remplace, porteur, finFil, fil};
    // A copy in a pid namespace of its own, where one can be made: the id of
    // its process there (the namespace's first), and the namespace.
    // And, where the test is the superuser's, a container of its own
    // beside (processes of ids 1 to 3 in a namespace of their own), whose
    // processes an ordinary account may not look at.
    std::optional<Processus> isolee, conteneur;
    QByteArray espaceIsole;
    if (IsolementImpossible().isEmpty()) {
        if (::geteuid() == 0) {
            conteneur.emplace(true, [] {
                if (!Isoler()) ::_exit(3);
                for (int i = 0; i < 2; ++i)
                    if (::fork() == 0)
                        for (;;) ::pause();
            });
            ASSERT_TRUE(conteneur->pret());
        }
        isolee.emplace(true, [] {
            if (!Isoler()) ::_exit(3);
        });
        ASSERT_TRUE(isolee->pret());
        espaceIsole = EspaceDe(PremierIsole(isolee->pid()));
        ASSERT_FALSE(espaceIsole.isEmpty());
        ASSERT_NE(espaceIsole, EspaceDe(::getpid()));
    }
    const QString programme = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    CasLaisses laisses;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        if ((k.pid == Isolee || k.pid == IsoleeFinie) && !isolee) {
            laisses.laisser(k.cas, IsolementImpossible().toStdString());
            continue;
        }
        const bool reseau = k.reseau;
        instance::RemplacerSurLeReseau([reseau](const QString&) { return reseau; });
        const QByteArray hote = k.hote ? autreHote : QSysInfo::machineHostName().toUtf8();
        const auto forme = [&](qint64 pid) {
            return k.brut
                       ? QByteArray(k.brut)
                       : QByteArray::number(pid) + "\n" + programme.toUtf8() + "\n" + hote + "\n" +
                             (k.sansMachine ? QByteArray()
                              : k.machine   ? autreMachine
                                            : QSysInfo::machineUniqueId()) +
                             "\n" + (k.demarrage ? autreDemarrage : QSysInfo::bootUniqueId()) +
                             "\n" +
                             (k.pid == Isolee || k.pid == IsoleeFinie ? espaceIsole + "\n"
                                                                      : QByteArray());
        };
        std::optional<Processus> copie;
        if (k.pid == Copie) {
            copie.emplace(true, [] {});
            ASSERT_TRUE(copie->pret());
        }
        const qint64 pid = k.pid == Fini             ? pidFini()
                           : k.pid == Copie          ? copie->pid()
                           : k.pid == AutreProgramme ? autreProgramme.processId()
                           : k.pid == Remplace       ? remplace.processId()
                           : k.pid == Fil            ? fil_id
                           : k.pid == Porteur        ? porteur.processId()
                           : k.pid == Isolee         ? 1
                           : k.pid == IsoleeFinie    ? IdSansProcessus()
                                                     : ::getpid();
        instance::AutreCompte() = [&k, pid](qint64 p) { return k.autreCompte && p == pid; };
        instance::PendantExamen() = [&k, &copie](qint64 p) {
            if (k.finPendant && copie && p == copie->pid()) copie.reset();
        };
        ecrire(fichier, forme(pid));
        const QByteArray chemin = QFile::encodeName(fichier);
        std::optional<Processus> tenant;
        if (k.tenu != Non) {
            const Tenu tenu = k.tenu;
            tenant.emplace(true, [&] {
                const int fd = ::open(chemin.constData(), O_RDWR);
                if (fd < 0 || (tenu == Flock ? ::flock(fd, LOCK_EX) : ::lockf(fd, F_LOCK, 0)) != 0)
                    ::_exit(3);
            });
            ASSERT_TRUE(tenant->pret());
        }
        // Once it runs its process id is in the file, as a copy writes it.
        if (k.pid == Tenant) ecrire(fichier, forme(tenant->pid()));
        if (k.taille) ASSERT_TRUE(QFile::resize(fichier, k.taille));
        const QByteArray avant = k.taille ? QByteArray() : LireFichier(fichier);
        // A copy started by an ordinary account judges a lock of another
        // pid namespace the same way, though it may not look at the
        // superuser's processes (the machine's own among them, of every
        // id): a process of another account in that namespace is the only
        // one it cannot judge.
        if ((k.pid == Isolee || k.pid == IsoleeFinie) && !k.tenu) {
            if (const QByteArray pourquoi = OuvrirAuCompteOrdinaire(dir.path());
                !pourquoi.isEmpty()) {
                laisses.laisser(std::string(k.cas) + ", by an ordinary account",
                                pourquoi.toStdString());
            } else {
                SCOPED_TRACE("started by an ordinary account");
                const std::optional<QByteArray> dit = SousUnCompteOrdinaire([&] {
                    instance::Garde garde(nom, dir.path());
                    return QByteArray(1, static_cast<char>(garde.prendre()));
                });
                ASSERT_TRUE(dit && dit->size() == 1);
                EXPECT_EQ(static_cast<Prise>(dit->at(0)),
                          k.pid == Isolee && ::geteuid() == 0 ? Prise::Incertaine : k.prise);
                if (k.prise != Prise::Tenue) EXPECT_EQ(LireFichier(fichier), avant);
                ecrire(fichier, forme(pid));
            }
        }
        {
            instance::Garde garde(nom, dir.path());
            // Only a lock file's first bytes are read, however large it is
            // (the status of every process is read too where a process is
            // looked for in another namespace, by an account that may not
            // read every process's namespace).
            const qint64 lus = octetsLus();
            EXPECT_EQ(garde.prendre(), k.prise);
            if (k.pid != Isolee && k.pid != IsoleeFinie) EXPECT_LT(octetsLus() - lus, 64 * 1024);
            if (k.prise == Prise::Tenue) {
                // Now this process's lock, with the kernel lock that tells
                // other copies it runs.
                EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(::getpid()) + "\n"));
                const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY);
                EXPECT_NE(::flock(fd, LOCK_SH | LOCK_NB), 0);
                EXPECT_NE(::lockf(fd, F_TEST, 0), 0);
                ::close(fd);
                EXPECT_EQ(instance::Garde(nom, dir.path()).prendre(), Prise::AutreCopie);
            } else {
                if (k.taille)
                    EXPECT_EQ(QFileInfo(fichier).size(), k.taille);
                else
                    EXPECT_EQ(LireFichier(fichier), avant);
                EXPECT_NE(garde.prendre(), Prise::Tenue);
            }
            if (k.prise == Prise::Incertaine && !k.brut)
                EXPECT_EQ(garde.hoteTenant(), k.reseau ? QString::fromUtf8(hote) : QString());
        }
        EXPECT_EQ(QFileInfo::exists(fichier), k.prise != Prise::Tenue);
        QFile::remove(fichier);
        // Nothing else of a start is left in the folder.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }
    DIRE_CAS_LAISSES(laisses);
}

// A lock file that goes while it is judged (its copy lets it go meanwhile,
// or it was an entry a view keeps of a file gone since), or from where it
// was set aside before it is read there (a copy that holds the lock removed
// it as an ended copy's), is looked at again: the start runs, and nobody is
// told that a lock stays or cannot be judged.
TEST_F(VerrouLaisse, UnVerrouQuiDisparaitPendantLExamenEstRevu) {
    {
        SCOPED_TRACE("gone from where it was set aside, on a shared folder");
        instance::RemplacerSurLeReseau([](const QString&) { return true; });
        ecrire(fichier, lignesDeVerrou(pidFini()));
        int ecarts = 0;
        instance::ApresEcart() = [&](const QByteArray& ecarte) {
            ++ecarts;
            ::unlink(ecarte.constData());
        };
        instance::Garde garde(nom, dir.path());
        EXPECT_EQ(garde.prendre(), Prise::Tenue);
        EXPECT_EQ(ecarts, 1);
        EXPECT_EQ(garde.erreur(), 0);
        instance::ApresEcart() = nullptr;
        instance::RemplacerSurLeReseau(nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(fichier));
    QProcess sommeil;
    sommeil.start(QStandardPaths::findExecutable("sleep"), {"600"});
    ASSERT_TRUE(sommeil.waitForStarted());
    ecrire(fichier, lignesDeVerrou(sommeil.processId(), "sleep"));
    instance::PendantExamen() = [&](qint64) { QFile::remove(fichier); };
    {
        instance::Garde garde(nom, dir.path());
        EXPECT_EQ(garde.prendre(), Prise::Tenue);
        EXPECT_EQ(garde.erreur(), 0);
        EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(::getpid()) + "\n"));
    }
    sommeil.kill();
    sommeil.waitForFinished();
}

// A copy runs only on the lock file it reads back at the lock's name: one
// taken from there once placed (by a program that does not know the lock,
// or by hand), and another copy's put in its place, is not run on; the
// copy looks again and finds the other running.
TEST_F(VerrouLaisse, UneCopieNeTournePasSurUnVerrouQuiAQuitteLeNom) {
    const QString ailleurs = QDir(dir.path()).filePath("ailleurs");
    std::optional<Processus> autre;
    int placements = 0;
    instance::ApresPlacement() = [&] {
        if (placements++) return;
        ASSERT_TRUE(QFile::rename(fichier, ailleurs));
        // Another copy's, running, in its place.
        ecrire(fichier, QByteArray::number(::getpid()) + "\nbullaro\n");
        const QByteArray chemin = QFile::encodeName(fichier);
        autre.emplace(true, [chemin] {
            const int fd = ::open(chemin.constData(), O_RDWR);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(3);
        });
        ASSERT_TRUE(autre->pret());
    };
    instance::Garde garde(nom, dir.path());
    EXPECT_EQ(garde.prendre(), Prise::AutreCopie);
    EXPECT_EQ(placements, 1);
    EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(::getpid()) + "\nbullaro\n"));
}

// A copy whose lock file was set aside and is being put back at the lock's
// name (linked there, then removed from where it lay) knows it for its own
// wherever it opened it, even once that name is gone: it runs, and does not
// take its own file for another running copy's.
TEST_F(VerrouLaisse, UneCopieReconnaitSonVerrouQuOnLuiRend) {
    const QString ecarte = fichier + ".1-0123456789abcdef.ecarte";
    instance::ApresPlacement() = [&] {
        ASSERT_EQ(
            ::link(QFile::encodeName(fichier).constData(), QFile::encodeName(ecarte).constData()),
            0);
    };
    int ouverts = 0;
    instance::EcarteOuvert() = [&](const QByteArray& chemin) {
        ++ouverts;
        ::unlink(chemin.constData());
    };
    instance::Garde garde(nom, dir.path());
    EXPECT_EQ(garde.prendre(), Prise::Tenue);
    EXPECT_EQ(ouverts, 1);
    EXPECT_FALSE(QFileInfo::exists(ecarte));
}

// Two copies in each other's way: one whose lock file lies set aside (by a
// copy that took it for an ended one's through a stale view), and one that
// has placed its own at the name since, which finds the first's set aside.
// Each comes to step back for the other's lock (the second at once, the
// first once the second's has stayed at the name for a while, as on a
// loaded machine), and is held there, as a loaded machine may hold it,
// until the other has stepped back. Whichever goes on first, the other then
// runs: neither steps back for a lock its copy has taken away meanwhile.
TEST_F(VerrouLaisse, DeuxCopiesQuiReculentLUnePourLAutreNeLaissentPasLeDossierSansCopie) {
    const QString ecarte = fichier + ".1-0123456789abcdef.ecarte";
    // A copy of the test's own: it says 'e' once its file is placed (the
    // first copy's set aside by itself then), 'r' when it comes to step
    // back, where it waits for 'g', and then what its start came to.
    struct Copie {
        pid_t pid = -1;
        int dit = -1, ordre = -1;
        ~Copie() {
            if (pid > 0) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
            for (int f : {dit, ordre})
                if (f >= 0) ::close(f);
        }
        // What it says next, or 0 after 30 s.
        char lire() const {
            pollfd attente{dit, POLLIN, 0};
            char c = 0;
            return ::poll(&attente, 1, 30000) == 1 && ::read(dit, &c, 1) == 1 ? c : 0;
        }
        void continuer() const { ASSERT_EQ(::write(ordre, "g", 1), 1); }
    };
    const auto lancer = [&](Copie& c, bool ecarter) {
        int dit[2], ordre[2];
        ASSERT_EQ(::pipe(dit), 0);
        ASSERT_EQ(::pipe(ordre), 0);
        c.pid = ::fork();
        if (c.pid == 0) {
            ::close(dit[0]), ::close(ordre[1]);
            const auto dire = [&](char m) {
                if (::write(dit[1], &m, 1) != 1) ::_exit(3);
            };
            int placements = 0, reculs = 0;
            instance::ApresPlacement() = [&] {
                if (placements++) return;
                if (ecarter && ::rename(QFile::encodeName(fichier).constData(),
                                        QFile::encodeName(ecarte).constData()) != 0)
                    ::_exit(3);
                dire('e');
            };
            instance::AvantRecul() = [&] {
                if (reculs++) return;
                dire('r');
                char m = 0;
                if (::read(ordre[0], &m, 1) != 1) ::_exit(3);
            };
            instance::Garde garde(nom, dir.path());
            dire(static_cast<char>(garde.prendre()));
            for (;;) ::pause();
        }
        ASSERT_GT(c.pid, 0);
        ::close(dit[1]), ::close(ordre[0]);
        c.dit = dit[0], c.ordre = ordre[1];
    };
    for (const bool ecarteeDAbord : {true, false}) {
        SCOPED_TRACE(ecarteeDAbord ? "the set-aside copy goes on first"
                                   : "the copy at the name goes on first");
        Copie ecartee, placee;
        ASSERT_NO_FATAL_FAILURE(lancer(ecartee, true));
        ASSERT_EQ(ecartee.lire(), 'e') << "the first copy placed nothing";
        ASSERT_NO_FATAL_FAILURE(lancer(placee, false));
        ASSERT_EQ(placee.lire(), 'e') << "the second copy placed nothing";
        ASSERT_EQ(placee.lire(), 'r') << "the second copy did not come to step back";
        ASSERT_EQ(ecartee.lire(), 'r') << "the first copy did not come to step back";
        const Copie& premiere = ecarteeDAbord ? ecartee : placee;
        const Copie& seconde = ecarteeDAbord ? placee : ecartee;
        premiere.continuer();
        const char ditPremiere = premiere.lire();
        seconde.continuer();
        const char ditSeconde = seconde.lire();
        EXPECT_EQ(static_cast<Prise>(ditPremiere), Prise::AutreCopie);
        EXPECT_EQ(static_cast<Prise>(ditSeconde), Prise::Tenue);
        EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(seconde.pid) + "\n"));
        EXPECT_FALSE(QFileInfo::exists(ecarte));
    }
}

// A copy that steps back (another running copy's lock lies set aside, to
// be put back) takes its file from the name through a set-aside name of its
// own. The copy whose lock is put back at the name meanwhile runs: it does
// not take that file on its way out for a running copy's to be put back,
// and step back too, leaving none running.
TEST_F(VerrouLaisse, UneCopieQuiSeRetireNeFaitPasReculerCelleQuiRevient) {
    const QString ecarte = fichier + ".1-0123456789abcdef.ecarte";
    int signal[2], verdict[2];
    ASSERT_EQ(::pipe(signal), 0);
    ASSERT_EQ(::pipe(verdict), 0);
    // The other copy: once placed, its file is set aside (by a copy that
    // took it for an ended one's through a stale view); it waits for it to
    // be put back, then says what its start came to.
    const pid_t autre = ::fork();
    if (autre == 0) {
        instance::ApresPlacement() = [&] {
            if (::rename(QFile::encodeName(fichier).constData(),
                         QFile::encodeName(ecarte).constData()) != 0)
                ::_exit(3);
            const char e = 'e';
            if (::write(signal[1], &e, 1) != 1) ::_exit(3);
        };
        instance::Garde garde(nom, dir.path());
        const char dit = static_cast<char>(garde.prendre());
        if (::write(verdict[1], &dit, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ASSERT_GT(autre, 0);
    struct Fin {
        pid_t pid;
        ~Fin() { ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0); }
    } fin{autre};
    char c = 0;
    pollfd place{signal[0], POLLIN, 0};
    ASSERT_EQ(::poll(&place, 1, 20000), 1) << "the other copy placed nothing";
    ASSERT_EQ(::read(signal[0], &c, 1), 1);
    // This copy places its own at the free name, sees the other's set
    // aside and steps back; as its file lies on its way out, the other's is
    // put back at the name.
    std::optional<char> ditParLAutre;
    int retraits = 0;
    instance::PendantRetrait() = [&](const QByteArray&) {
        if (retraits++) return;
        ASSERT_TRUE(QFile::rename(ecarte, fichier));
        pollfd attente{verdict[0], POLLIN, 0};
        if (::poll(&attente, 1, 20000) == 1 && ::read(verdict[0], &c, 1) == 1) ditParLAutre = c;
    };
    {
        instance::Garde garde(nom, dir.path());
        EXPECT_EQ(garde.prendre(), Prise::AutreCopie);
    }
    EXPECT_EQ(retraits, 1);
    ASSERT_TRUE(ditParLAutre.has_value()) << "the other copy said nothing";
    EXPECT_EQ(*ditParLAutre, static_cast<char>(Prise::Tenue));
    EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(autre) + "\n"));
    for (int f : {signal[0], signal[1], verdict[0], verdict[1]}) ::close(f);
}

// Beside the lock file, a start that takes the lock removes only files of
// the program's own form (a lock file set aside, or one a copy made under
// its own name before placing it: the lock's name, a process id and 16
// hexadecimal digits) that hold an ended copy's lock lines, or nothing
// for a while, no process holding them: a start killed before it placed its
// lock file leaves such a one. Any other file stays, byte for byte, through
// every start: a user's of whatever name, one of that form holding
// something else, one a live process holds locked, one of a running copy.
TEST_F(VerrouLaisse, SeulsLesFichiersLaissesParUneCopieFinieSontRetires) {
    const QByteArray fini = QByteArray::number(pidFini());
    const QByteArray notes = "mes notes\n";
    Processus copie(true, [] {});
    ASSERT_TRUE(copie.pret());
    const QString base = nom + ".lock.";
    const QString forme = base + QString::fromLatin1(fini) + '-';
    const struct {
        QString nom;
        QByteArray contenu;
        bool reste;
        bool tenu = false;    // a live process holds it locked
        bool ancien = false;  // last written an hour ago
    } fichiers[] = {
        {base + "notes.ecarte", notes, true},
        {base + "123-1.ecarte", lignesDeVerrou(fini.toLongLong()), true},
        {base + "123-1", notes, true},
        {base + "123-1.ecarte.txt", lignesDeVerrou(fini.toLongLong()), true},
        {forme + "0123456789ABCDEF", lignesDeVerrou(fini.toLongLong()), true},
        {base + "0-0123456789abcdef", lignesDeVerrou(fini.toLongLong()), true},
        {forme + "0000000000000001", notes, true},
        {forme + "0000000000000002", lignesDeVerrou(fini.toLongLong()), true, true},
        {base + QString::number(copie.pid()) + "-0000000000000003", lignesDeVerrou(copie.pid()),
         true},
        {forme + "0000000000000004", lignesDeVerrou(fini.toLongLong()), false},
        {forme + "0000000000000005.ecarte", lignesDeVerrou(fini.toLongLong()), false},
        {forme + "0000000000000006", "", false, false, true},
        {forme + "0000000000000007", "", true},
    };
    std::vector<std::unique_ptr<Processus>> tenants;
    for (const auto& f : fichiers) {
        ecrire(QDir(dir.path()).filePath(f.nom), f.contenu);
        if (f.ancien) {
            QFile vieux(QDir(dir.path()).filePath(f.nom));
            ASSERT_TRUE(vieux.open(QIODevice::ReadWrite));
            ASSERT_TRUE(vieux.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
        }
        if (!f.tenu) continue;
        const QByteArray chemin = QFile::encodeName(QDir(dir.path()).filePath(f.nom));
        tenants.push_back(std::make_unique<Processus>(true, [chemin] {
            const int fd = ::open(chemin.constData(), O_RDWR);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(3);
        }));
        ASSERT_TRUE(tenants.back()->pret());
    }
    // A start killed once its own lock file is made, before it is placed.
    QStringList avant =
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        Processus tuee(false, [&] {
            instance::AvantVerrouNoyau() = [](int) { ::raise(SIGKILL); };
            static_cast<void>(instance::Garde(nom, dir.path()).prendre());
        });
    }
    QStringList laisses =
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& n : avant) laisses.removeAll(n);
    ASSERT_EQ(laisses.size(), 1) << "the killed start left no file of its own";
    QStringList restent;
    for (const auto& f : fichiers)
        if (f.reste) restent << f.nom;
    restent.sort();
    for (int depart = 1; depart <= 2; ++depart) {
        SCOPED_TRACE(depart);
        {
            instance::Garde garde(nom, dir.path());
            ASSERT_EQ(garde.prendre(), Prise::Tenue);
            QStringList presents =
                QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            presents.removeAll(nom + ".lock");
            presents.sort();
            EXPECT_EQ(presents, restent);
        }
        for (const auto& f : fichiers)
            if (f.reste) EXPECT_EQ(LireFichier(QDir(dir.path()).filePath(f.nom)), f.contenu);
    }
}

// The lock files of an earlier release (QLockFile's own): left by a copy
// that was killed, it is taken over; held by a running one, it is not.
TEST_F(VerrouLaisse, LeVerrouDUneVersionPrecedenteEstCompris) {
    for (const bool vivant : {false, true}) {
        SCOPED_TRACE(vivant ? "running" : "killed");
        Processus copie(vivant, [&] {
            auto* verrou = new QLockFile(fichier);
            if (!verrou->tryLock(0)) ::_exit(3);
        });
        ASSERT_TRUE(copie.pret());
        ASSERT_TRUE(QFileInfo::exists(fichier));
        instance::Garde garde(nom, dir.path());
        EXPECT_EQ(garde.prendre(), vivant ? Prise::AutreCopie : Prise::Tenue);
    }
}

// What lies at the lock's name without being a lock file is left alone,
// and a pipe is not waited on.
TEST_F(VerrouLaisse, CeQuiNEstPasUnFichierDeVerrouResteEnPlace) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(fichier).constData(), 0600), 0);
    // A start that waited on it would never end: the alarm ends the test
    // program instead.
    ::alarm(60);
    EXPECT_EQ(instance::Garde(nom, dir.path()).prendre(), Prise::Etrangere);
    ::alarm(0);
    ASSERT_TRUE(QFileInfo(fichier).exists());
    ASSERT_TRUE(QFile::remove(fichier));
    ASSERT_TRUE(QDir().mkpath(fichier));
    ecrire(QDir(fichier).filePath("photo.jpg"), "photo");
    EXPECT_EQ(instance::Garde(nom, dir.path()).prendre(), Prise::Etrangere);
    ASSERT_TRUE(QDir(fichier).removeRecursively());
    ecrire(QDir(dir.path()).filePath("notes.txt"), "notes");
    ASSERT_TRUE(QFile::link(QDir(dir.path()).filePath("notes.txt"), fichier));
    EXPECT_EQ(instance::Garde(nom, dir.path()).prendre(), Prise::Etrangere);
    EXPECT_TRUE(QFileInfo(fichier).isSymLink());
    EXPECT_EQ(LireFichier(QDir(dir.path()).filePath("notes.txt")), "notes");
}

// A full disk keeps no copy from starting: the lock it takes there (an
// empty file, its lines cannot be written) keeps every other copy out while
// it is held, and goes with it.
TEST_F(VerrouLaisse, UnDisquePleinNEmpechePasDePrendreLeVerrou) {
    PetitDisque disque(64);
    EXIGER_PETIT_DISQUE(disque);
    disque.remplir();
    const QString verrou = disque.chemin(nom + ".lock");
    {
        instance::Garde garde(nom, disque.chemin());
        EXPECT_EQ(garde.prendre(), Prise::Tenue);
        EXPECT_EQ(garde.prendre(), Prise::Tenue);
        EXPECT_EQ(instance::Garde(nom, disque.chemin()).prendre(), Prise::AutreCopie);
        EXPECT_TRUE(QFileInfo::exists(verrou));
    }
    EXPECT_FALSE(QFileInfo::exists(verrou));
    // On a folder other machines may share, an empty file says nothing to
    // them: the lock is not taken.
    instance::RemplacerSurLeReseau([](const QString&) { return true; });
    EXPECT_EQ(instance::Garde(nom, disque.chemin()).prendre(), Prise::Echec);
    EXPECT_FALSE(QFileInfo::exists(verrou));
}

// The test's own folders lie on local file systems; any file system the
// program does not know as a local one (here the kernel's own /proc) counts
// as one other machines may share.
TEST(SurLeReseau, SeulsLesSystemesDeFichiersLocauxConnusSontLocaux) {
    QTemporaryDir dir;
    EXPECT_FALSE(instance::SurLeReseau(dir.path()));
    EXPECT_TRUE(instance::SurLeReseau(QStringLiteral("/proc/self")));
}

// How copies of a round of starts reach the folder: by a path, and, where
// no view can be mounted, as through a view of their own (its kernel locks
// not seen, the file at the lock's name read stale: empty, as a FUSE view
// shows for about a second a file another path has just written).
struct Chemin {
    QString dossier;
    bool vue = false;
    bool isolee = false;  // the copy runs in a pid namespace of its own (a sandbox's)
};

// Copies started at the same instant, again and again, on a data folder
// without a lock file, on one with the lock file of an ended copy, and while
// the copy that runs lets its lock go (its process running on), each slowed
// for a while between making or opening a lock file and placing or locking
// it (as on a loaded machine): every time one of them runs (at most one
// while the holder lets go: the others may have found it still running),
// every other finds it running, and a copy started after them finds it too.
// With `incertaine`, a copy that cannot judge the running one's lock (a
// sandbox's, which cannot see a copy outside) may say so instead.
void Courir(const std::vector<Chemin>& chemins, int copiesAuPlus = 5, bool perimes = true,
            bool incertaine = false) {
    const QString nom = QStringLiteral(".Bullaro");
    const QString fichier = QDir(chemins.front().dossier).filePath(nom + ".lock");
    // The lock of an ended copy of this machine, and one of a copy that
    // ran in a sandbox that has ended (its lines name that namespace, as an
    // earlier release's name no file: its process is looked for among every
    // process, a slow judgement). The sandbox's copy is named by an id no
    // process has in any namespace: a process of another account that this
    // one may not look at, under the id, could be it (another account's
    // sandboxes, started all the time beside the test), and the copies
    // would rightly say they cannot tell.
    const qint64 fini = Processus(false, [] {}).pid();
    const qint64 finiIsole = IdSansProcessus();
    const std::optional<QByteArray> espaceFini =
        IsolementImpossible().isEmpty() ? DansUnBacASable([] { return EspaceDe(::getpid()); })
                                        : std::nullopt;
    const int n = static_cast<int>(chemins.size());
    enum Perime { Aucun, Ici, Isole };
    const struct {
        const char* cas;
        int copies;
        Perime perime;  // over an ended copy's lock file
        int essais;
        bool lache = false;  // the first copy holds the lock, and lets it go as the others start
    } cas[] = {
        {"2 copies", 2, Aucun, 700},
        {"2 copies over an ended copy's lock", 2, Ici, 700},
        {"2 copies over an ended sandbox's lock", 2, Isole, 400},
        {"4 copies", 4, Aucun, 400},
        {"4 copies over an ended copy's lock", 4, Ici, 400},
        {"4 copies over an ended sandbox's lock", 4, Isole, 200},
        {"2 copies as the holder lets go", 3, Aucun, 300, true},
        {"4 copies as the holder lets go", 5, Aucun, 200, true},
    };
    // Each copy waits a little while of its own, different at each try.
    instance::AvantVerrouNoyau() = [](int) {
        static pid_t processus = 0;
        static std::minstd_rand hasard;
        if (processus != ::getpid()) hasard.seed(static_cast<unsigned>(processus = ::getpid()));
        ::usleep(hasard() % 400);
    };
    struct Retour {
        ~Retour() { instance::AvantVerrouNoyau() = nullptr; }
    } retour;
    CasLaisses laisses;
    for (const auto& k : cas) {
        if (k.copies > copiesAuPlus || (k.perime && !perimes)) continue;
        SCOPED_TRACE(k.cas);
        if (k.perime == Isole && !espaceFini) {
            laisses.laisser(k.cas, "no sandbox: " + IsolementImpossible().toStdString());
            continue;
        }
        const QByteArray laisse = k.perime == Isole
                                      ? lignesDeVerrou(finiIsole, "bullaro", *espaceFini)
                                      : lignesDeVerrou(fini);
        // The copies: processes of the test's own, each started again and
        // again on the folder, all at once, told by a pipe of its own; each
        // says what its start came to, and lets its lock go when told to.
        // Copy i reaches the folder by path i (the paths taken in turn).
        std::vector<int> ordres;
        int resultats[2];
        ASSERT_EQ(::pipe(resultats), 0);
        std::vector<pid_t> copies;
        for (int i = 0; i < k.copies; ++i) {
            int tube[2];
            ASSERT_EQ(::pipe(tube), 0);
            const Chemin chemin = chemins[i % n];
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(tube[1]);
                ::close(resultats[0]);
                if (chemin.isolee && !Isoler()) ::_exit(4);
                // Through a view, the first look at the lock file of each
                // start shows it empty.
                bool perime = false;
                if (chemin.vue)
                    instance::Vue() = [&perime](const QByteArray& octets) {
                        return std::exchange(perime, false) ? QByteArray() : octets;
                    };
                for (char ordre; ::read(tube[0], &ordre, 1) == 1 && ordre == 'g';) {
                    char dit;
                    perime = true;
                    {
                        instance::Garde garde(nom, chemin.dossier);
                        dit = static_cast<char>(garde.prendre());
                        // Said where the test fails: what it may have doubted.
                        if (dit == static_cast<char>(Prise::Incertaine) && !incertaine)
                            std::fprintf(stderr, "copy %d cannot tell; hidden below:%s\n",
                                         ::getpid(), CachesEnDessous().c_str());
                        if (::write(resultats[1], &dit, 1) != 1 || ::read(tube[0], &ordre, 1) != 1)
                            ::_exit(2);
                    }
                    // Let go.
                    dit = 'l';
                    if (::write(resultats[1], &dit, 1) != 1) ::_exit(2);
                }
                ::_exit(0);
            }
            ::close(tube[0]);
            ordres.push_back(tube[1]);
            copies.push_back(pid);
        }
        ::close(resultats[1]);
        const auto lire = [&] {
            char c = 0;
            return ::read(resultats[0], &c, 1) == 1 ? c : char(-1);
        };
        const auto dire = [&](char c) {
            for (const int o : ordres) ASSERT_EQ(::write(o, &c, 1), 1);
        };
        int aucune = 0, plusieurs = 0, autres = 0, nonVue = 0;
        std::string ditsAutres;  // what the others said (as Prise's values)
        for (int essai = 0; essai < k.essais; ++essai) {
            if (k.perime) {
                QFile f(fichier);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(laisse);
            }
            if (k.lache) {
                // The first copy runs; it lets go as the others start.
                ASSERT_EQ(::write(ordres[0], "g", 1), 1);
                ASSERT_EQ(lire(), static_cast<char>(Prise::Tenue));
                ASSERT_EQ(::write(ordres[0], "l", 1), 1);
                for (std::size_t i = 1; i < ordres.size(); ++i)
                    ASSERT_EQ(::write(ordres[i], "g", 1), 1);
            } else {
                dire('g');
            }
            int tenues = 0, lachees = 0;
            for (int i = 0; i < k.copies; ++i) {
                const char dit = lire();
                if (dit == 'l')
                    ++lachees;
                else if (dit == static_cast<char>(Prise::Tenue))
                    ++tenues;
                else if (dit != static_cast<char>(Prise::AutreCopie) &&
                         !(incertaine && dit == static_cast<char>(Prise::Incertaine)))
                    ++autres, ditsAutres += ' ' + std::to_string(dit);
            }
            aucune += tenues == 0 && !k.lache;
            plusieurs += tenues > 1;
            // A copy started now finds it running, or, when none runs,
            // runs.
            {
                instance::Garde autre(nom, chemins.front().dossier);
                nonVue += autre.prendre() != (tenues == 1 ? Prise::AutreCopie : Prise::Tenue);
            }
            // The others let go (the first one, when it let go already,
            // waits for the next round).
            for (std::size_t i = k.lache ? 1 : 0; i < ordres.size(); ++i)
                ASSERT_EQ(::write(ordres[i], "l", 1), 1);
            for (int i = lachees; i < k.copies; ++i) ASSERT_EQ(lire(), 'l');
        }
        dire('q');
        for (const int o : ordres) ::close(o);
        ::close(resultats[0]);
        for (const pid_t pid : copies) {
            int etat = 0;
            ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
            EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
        }
        EXPECT_EQ(plusieurs, 0) << "of " << k.essais;
        EXPECT_EQ(aucune, 0) << "of " << k.essais;
        EXPECT_EQ(autres, 0) << "of " << k.essais << ", saying" << ditsAutres;
        EXPECT_EQ(nonVue, 0) << "of " << k.essais;
        QFile::remove(fichier);
        // Nothing else of the starts is left in the folder.
        EXPECT_EQ(QDir(chemins.front().dossier)
                      .entryList({nom + ".lock*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList());
    }
    DIRE_CAS_LAISSES(laisses);
}

TEST(DemarragesSimultanes, UneSeuleCopieTourneEtLesAutresLaTrouvent) {
    QTemporaryDir dir;
    Courir({{dir.path()}});
}

// Copies reaching one folder by two paths: the kernel sees two files at
// the lock's name, whose locks on one are not seen on the other, and the
// view may show an earlier size of the file another path has just placed.
// Here every second copy reaches it as through a view of its own, up to
// four copies at once (two by each path): a copy that has placed its lock
// runs only once it has read it back there, and while no running copy's
// lock lies set aside.
TEST(DemarragesSimultanes, UneSeuleCopieTourneParDeuxCheminsVersLeDossier) {
    QTemporaryDir dir;
    Courir({{dir.path()}, {dir.path(), true}});
}

// A view of a folder of the test's own, mounted by bindfs (FUSE); unmounted
// with the object. Skipped where FUSE or bindfs is missing or the mount is
// refused.
class VueBindfs {
  public:
    explicit VueBindfs(const QString& dossier) {
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            raison_ = "no /dev/fuse";
            return;
        }
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty()) {
            raison_ = "bindfs is not installed";
            return;
        }
        // Every account reaches a view the superuser mounts; another account
        // mounts one for itself alone, as the system allows it.
        QStringList arguments{dossier, point_.path()};
        if (::geteuid() != 0) arguments.prepend(QStringLiteral("--no-allow-other"));
        QProcess p;
        p.start(bindfs, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            raison_ = "bindfs could not mount a view: " + p.readAllStandardError().trimmed();
            return;
        }
        monte_ = true;
    }
    ~VueBindfs() {
        if (monte_ && ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH) != 0)
            QProcess::execute(QStringLiteral("fusermount"), {"-u", "-z", point_.path()});
    }
    VueBindfs(const VueBindfs&) = delete;
    VueBindfs& operator=(const VueBindfs&) = delete;
    QString chemin() const { return point_.path(); }
    // Why no view could be mounted, or empty.
    const QByteArray& raison() const { return raison_; }

  private:
    QTemporaryDir point_;
    bool monte_ = false;
    QByteArray raison_;
};

#define EXIGER_VUE(v) \
    if (!(v).raison().isEmpty()) GTEST_SKIP() << (v).raison().constData()

// The same through a real FUSE view of the folder: one copy through the
// folder, the other through the view.
TEST(DemarragesSimultanes, UneSeuleCopieTourneParLeDossierEtUneVueFuse) {
    QTemporaryDir dir;
    VueBindfs vue(dir.path());
    EXIGER_VUE(vue);
    Courir({{dir.path()}, {vue.chemin()}}, 5, false);
}

// A copy in a pid namespace of its own (as a sandboxed package runs) and a
// copy outside, one through the folder and one through a FUSE view of it
// (as a sandbox reaches files), started at the same instant: one runs, and
// the other finds it running, or, in the sandbox, says it cannot tell.
TEST(DemarragesSimultanes, UneSeuleCopieTourneEntreUnBacASableEtLeSysteme) {
    EXIGER_ISOLEMENT();
    QTemporaryDir dir;
    VueBindfs vue(dir.path());
    EXIGER_VUE(vue);
    {
        SCOPED_TRACE("the sandbox's copies through the view");
        Courir({{dir.path()}, {vue.chemin(), false, true}}, 4, false, true);
    }
    {
        SCOPED_TRACE("the sandbox's copies through the folder");
        Courir({{vue.chemin()}, {dir.path(), false, true}}, 4, false, true);
    }
}

// A copy in a pid namespace of its own cannot see the processes outside
// it: a lock file of this machine and boot written outside (a running
// copy's, or an ended one's) cannot be judged from there. It is said so
// (the lock names another namespace), never taken for an ended copy's nor
// another program's, and stays as it is. One of its own namespace is
// judged as ever.
TEST_F(VerrouLaisse, UneCopieIsoleeNeJugePasUnVerrouQuElleNeVoitPas) {
    EXIGER_ISOLEMENT();
    const struct {
        const char* cas;
        qint64 pid;
        bool dehors;  // written outside the sandbox (else in it)
        Prise prise;
    } cas[] = {
        {"a running copy's outside", ::getpid(), true, Prise::Incertaine},
        {"an ended copy's outside", pidFini(), true, Prise::Incertaine},
        {"an ended copy's in the sandbox", 2, false, Prise::Tenue},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        // Run in a sandbox of its own: what the start came to, and whether
        // it says the lock names another namespace.
        const QByteArray contenu = lignesDeVerrou(k.pid, "bullaro", EspaceDe(::getpid()));
        if (k.dehors) ecrire(fichier, contenu);
        const std::optional<QByteArray> dit = DansUnBacASable([&] {
            if (!k.dehors) ecrire(fichier, lignesDeVerrou(k.pid, "bullaro", EspaceDe(::getpid())));
            instance::Garde garde(nom, dir.path());
            QByteArray r(1, static_cast<char>(garde.prendre()));
            r += static_cast<char>(garde.autreEspace());
            garde.lacher();
            return r;
        });
        ASSERT_TRUE(dit && dit->size() == 2);
        EXPECT_EQ(static_cast<Prise>(dit->at(0)), k.prise);
        EXPECT_EQ(dit->at(1) != 0, k.prise == Prise::Incertaine);
        if (k.dehors) EXPECT_EQ(LireFichier(fichier), contenu);
        EXPECT_EQ(QFileInfo::exists(fichier), k.prise != Prise::Tenue);
        QFile::remove(fichier);
    }
}

// A copy started through a view just after the copy that ran through the
// folder has let its lock go runs, though the view still shows for a while
// the lock file it saw (an entry whose file is gone): it looks again, and
// says neither that another copy runs nor that the folder cannot be
// written.
TEST(DemarragesSimultanes, UneCopieDemarreeParUneVueJusteApresLaFinDeLAutreTourne) {
    QTemporaryDir dir;
    VueBindfs vue(dir.path());
    EXIGER_VUE(vue);
    const QString nom = QStringLiteral(".Bullaro");
    for (int essai = 0; essai < 10; ++essai) {
        SCOPED_TRACE(essai);
        auto premiere = std::make_unique<instance::Garde>(nom, dir.path());
        ASSERT_EQ(premiere->prendre(), Prise::Tenue);
        // The view sees it (and keeps what it saw).
        ASSERT_EQ(instance::Garde(nom, vue.chemin()).prendre(), Prise::AutreCopie);
        ASSERT_TRUE(QFileInfo::exists(QDir(vue.chemin()).filePath(nom + ".lock")));
        premiere.reset();
        instance::Garde seconde(nom, vue.chemin());
        EXPECT_EQ(seconde.prendre(), Prise::Tenue) << seconde.erreur();
        EXPECT_EQ(instance::Garde(nom, dir.path()).prendre(), Prise::AutreCopie);
    }
}

// Where a copy runs, and by which account: outside any sandbox (as the
// test runs), in a pid namespace of its own (as a sandboxed package runs
// every start), or outside by an ordinary account.
enum class Lieu { Systeme, BacASable, CompteOrdinaire };

// A copy that holds the folder and is killed (a crash, a logout) leaves its
// lock file; the kernel lets its kernel locks go. A start after it, on the
// same path to the folder, sees the very file that copy locked (the same
// device, inode and file system type as its lines give) and none of its
// locks held: it runs, whatever pid namespace or account either copy ran
// in, though it cannot see that copy's process. While that copy runs, no
// start runs beside it, on the same path or through a FUSE view of the
// folder (where the kernel sees another file, and its lines are judged as
// ever).
TEST_F(VerrouLaisse, UneCopieTueeNEmpechePasLaSuivanteDeTourner) {
    EXIGER_ISOLEMENT();
    EXIGER_DOSSIER_ORDINAIRE(dir.path());
    VueBindfs vue(dir.path());
    const struct {
        const char* cas;
        Lieu premiere, seconde;
        bool vivante;                   // the first copy runs on (else it is killed)
        bool parLaVue;                  // the second starts through a FUSE view of the folder
        bool premiereParLaVue = false;  // so does the first
    } cas[] = {
        {"a sandbox's copy killed, a start in a new sandbox", Lieu::BacASable, Lieu::BacASable,
         false, false},
        {"a sandbox's copy killed, a start outside by an ordinary account", Lieu::BacASable,
         Lieu::CompteOrdinaire, false, false},
        {"a copy outside killed, a start in a sandbox", Lieu::Systeme, Lieu::BacASable, false,
         false},
        {"a sandbox's copy running, a start in a new sandbox", Lieu::BacASable, Lieu::BacASable,
         true, false},
        {"a sandbox's copy running, a start outside by an ordinary account", Lieu::BacASable,
         Lieu::CompteOrdinaire, true, false},
        {"a copy outside running, a start in a sandbox", Lieu::Systeme, Lieu::BacASable, true,
         false},
        {"a sandbox's copy running, a start in a new sandbox through a view", Lieu::BacASable,
         Lieu::BacASable, true, true},
        {"a sandbox's copy running, a start outside by an ordinary account through a view",
         Lieu::BacASable, Lieu::CompteOrdinaire, true, true},
        {"a copy outside running, a start in a sandbox through a view", Lieu::Systeme,
         Lieu::BacASable, true, true},
        // Through one FUSE view both: a file system that makes up a node of
        // its own for each name of a file shows the lock's name as another
        // inode than the one its copy locked (under its own name, before
        // the link), under the same number.
        {"a copy through a view running, a start through the same view", Lieu::Systeme,
         Lieu::Systeme, true, true, true},
        {"a copy through a view killed, a start through the same view", Lieu::Systeme,
         Lieu::Systeme, false, true, true},
    };
    CasLaisses laisses;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cas);
        if ((k.parLaVue || k.premiereParLaVue) && !vue.raison().isEmpty()) {
            laisses.laisser(k.cas, vue.raison().toStdString());
            continue;
        }
        const QString dossier = dir.path();
        const QString cheminPremiere = k.premiereParLaVue ? vue.chemin() : dossier;
        Processus premiere(true, [&] {
            if (k.premiere == Lieu::BacASable && !Isoler()) ::_exit(3);
            if ((new instance::Garde(nom, cheminPremiere))->prendre() != Prise::Tenue) ::_exit(3);
        });
        ASSERT_TRUE(premiere.pret());
        const pid_t tenant =
            k.premiere == Lieu::BacASable ? PremierIsole(premiere.pid()) : premiere.pid();
        ASSERT_GT(tenant, 0);
        if (!k.vivante) premiere.tuer(tenant);
        const QByteArray laisse = LireFichier(fichier);
        ASSERT_FALSE(laisse.isEmpty());
        // Another sandbox started meanwhile, as on a desktop where others
        // come and go: it takes the ended one's namespace number (the kernel
        // gives the lowest free), and a new start's namespace is another.
        std::optional<Processus> entretemps;
        if (!k.vivante && k.premiere == Lieu::BacASable) {
            entretemps.emplace(true, [] {
                if (!Isoler()) ::_exit(3);
            });
            ASSERT_TRUE(entretemps->pret());
        }
        const QString chemin = k.parLaVue ? vue.chemin() : dossier;
        const auto demarrer = [&] {
            instance::Garde garde(nom, chemin);
            return QByteArray(1, static_cast<char>(garde.prendre()));
        };
        const std::optional<QByteArray> dit =
            k.seconde == Lieu::BacASable         ? DansUnBacASable(demarrer)
            : k.seconde == Lieu::CompteOrdinaire ? SousUnCompteOrdinaire(demarrer)
                                                 : demarrer();
        ASSERT_TRUE(dit && dit->size() == 1);
        const Prise prise = static_cast<Prise>(dit->at(0));
        if (!k.vivante) {
            // It ran, and let its lock go as it ended.
            EXPECT_EQ(prise, Prise::Tenue);
            EXPECT_FALSE(QFileInfo::exists(fichier));
        } else {
            EXPECT_TRUE(prise == Prise::AutreCopie || (k.parLaVue && prise == Prise::Incertaine))
                << static_cast<int>(prise);
            EXPECT_EQ(LireFichier(fichier), laisse);
        }
        premiere.tuer(tenant);
        QFile::remove(fichier);
        EXPECT_EQ(QDir(dossier).entryList({nom + ".lock*"},
                                          QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList());
    }
    DIRE_CAS_LAISSES(laisses);
}

// A copy that looks at a lock file (an ended copy's, set aside to be judged
// again: slow where its process is looked for among every process) keeps
// no kernel lock on it that another copy would see: a copy started
// meanwhile runs, and the first finds it running.
TEST_F(VerrouLaisse, UneCopieQuiJugeUnVerrouNeFaitPasReculerUneAutre) {
    ecrire(fichier, lignesDeVerrou(pidFini()));
    // The other copy, started as this one judges the lock set aside: it
    // says what its start came to, and lets go when told.
    int ordre[2], verdict[2];
    ASSERT_EQ(::pipe(ordre), 0);
    ASSERT_EQ(::pipe(verdict), 0);
    const pid_t autre = ::fork();
    if (autre == 0) {
        char c = 0;
        if (::read(ordre[0], &c, 1) != 1) ::_exit(3);
        auto* garde = new instance::Garde(nom, dir.path());
        const char dit = static_cast<char>(garde->prendre());
        if (::write(verdict[1], &dit, 1) != 1 || ::read(ordre[0], &c, 1) != 1) ::_exit(3);
        delete garde;
        ::_exit(0);
    }
    ASSERT_GT(autre, 0);
    struct Fin {
        pid_t pid;
        ~Fin() { ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0); }
    } fin{autre};
    std::optional<char> ditParLAutre;
    int ecarts = 0;
    instance::ApresEcart() = [&](const QByteArray&) {
        if (ecarts++) return;
        char c = 'g';
        ASSERT_EQ(::write(ordre[1], &c, 1), 1);
        pollfd attente{verdict[0], POLLIN, 0};
        if (::poll(&attente, 1, 30000) == 1 && ::read(verdict[0], &c, 1) == 1) ditParLAutre = c;
    };
    {
        instance::Garde garde(nom, dir.path());
        EXPECT_EQ(garde.prendre(), Prise::AutreCopie);
    }
    EXPECT_EQ(ecarts, 1);
    ASSERT_TRUE(ditParLAutre.has_value()) << "the other copy said nothing";
    EXPECT_EQ(*ditParLAutre, static_cast<char>(Prise::Tenue));
    EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(autre) + "\n"));
    for (int f : {ordre[0], ordre[1], verdict[0], verdict[1]}) ::close(f);
}

// A lock file of NUL bytes only (one a power cut left; or, through a FUSE
// view, one being emptied as its copy lets go, read at the size the view
// kept) is an ended copy's, on a folder other machines may share too: a
// start runs, on the folder's own path and through a view.
TEST_F(VerrouLaisse, UnVerrouDOctetsNulsEstCeluiDUneCopieFinie) {
    VueBindfs vue(dir.path());
    CasLaisses laisses;
    for (const bool parLaVue : {false, true}) {
        SCOPED_TRACE(parLaVue ? "through a FUSE view" : "its own path, shared");
        if (parLaVue && !vue.raison().isEmpty()) {
            laisses.laisser("through a view", vue.raison().toStdString());
            continue;
        }
        // A view's file system is no local one the program knows.
        instance::RemplacerSurLeReseau(parLaVue ? std::function<bool(const QString&)>()
                                                : [](const QString&) { return true; });
        ecrire(fichier, QByteArray(104, '\0'));
        instance::Garde garde(nom, parLaVue ? vue.chemin() : dir.path());
        EXPECT_EQ(garde.prendre(), Prise::Tenue) << garde.erreur();
        EXPECT_TRUE(LireFichier(fichier).startsWith(QByteArray::number(::getpid()) + "\n"));
    }
    DIRE_CAS_LAISSES(laisses);
}

// A sandbox that mounts no /proc of its own (unshare -pf without
// --mount-proc) sees the machine's processes by the machine's ids, where its
// own ids name other processes. A copy started there, by the superuser or
// by an ordinary account as the superuser of a user namespace of its own
// (unshare -Upfr), reaching the folder through a view (a real FUSE view, or
// the tests' own) while a copy of the same account runs on the folder's own
// path, outside or in the same sandbox, never runs beside it: it finds it
// running, or says it cannot tell. Once that copy has ended, it runs, or
// says it cannot tell. Where it cannot tell, it says that the copy was
// started in another namespace only where it was.
TEST_F(VerrouLaisse, UnBacASableQuiGardeLeProcDuSystemeNeTournePasACoteDUneCopie) {
    EXIGER_ISOLEMENT();
    EXIGER_DOSSIER_ORDINAIRE(dir.path());
    VueBindfs vue(dir.path());
    const struct {
        const char* cas;
        bool ordinaire;  // by an ordinary account, the superuser of a user namespace of its own
        bool dedans;     // the first copy runs in the same sandbox (else outside)
    } lieux[] = {
        {"a sandbox of the test's account, a copy outside", false, false},
        {"an ordinary account's sandbox as its superuser, a copy outside", true, false},
        {"a sandbox of the test's account, a copy in it", false, true},
        {"an ordinary account's sandbox as its superuser, a copy in it", true, true},
    };
    CasLaisses laisses;
    for (const auto& l : lieux) {
        for (const bool fuse : {true, false}) {
            for (const bool vivante : {true, false}) {
                const std::string cas = std::string(l.cas) +
                                        (fuse ? ", through a FUSE view" : ", through a view") +
                                        (vivante ? ", running" : ", ended");
                SCOPED_TRACE(cas);
                if (fuse && !vue.raison().isEmpty()) {
                    laisses.laisser(cas, vue.raison().toStdString());
                    continue;
                }
                const bool ordinaire = l.ordinaire;
                const QString dossier = dir.path();
                const QString chemin = fuse ? vue.chemin() : dossier;
                // The first copy, then, once it runs or has ended, the start
                // through the view: what it came to, whether it says the
                // lock names another namespace, and whether the first
                // copy's lock file stayed as it was.
                const auto premiere = [&] {
                    return std::make_unique<Processus>(true, [&] {
                        if (ordinaire && !l.dedans && !DevenirOrdinaire()) ::_exit(3);
                        if ((new instance::Garde(nom, dossier))->prendre() != Prise::Tenue)
                            ::_exit(3);
                    });
                };
                const auto demarrer = [&](Processus& p) {
                    if (!p.pret()) return QByteArray();
                    if (!vivante) p.tuer(p.pid());
                    const QByteArray laisse = LireFichier(fichier);
                    if (!fuse) instance::Vue() = [](const QByteArray& octets) { return octets; };
                    instance::Garde garde(nom, chemin);
                    QByteArray r(1, static_cast<char>(garde.prendre()));
                    r += static_cast<char>(garde.autreEspace());
                    r += static_cast<char>(LireFichier(fichier) == laisse);
                    r += static_cast<char>(AutreCompteSousLeMemeId(p.pid()));
                    return r;
                };
                std::unique_ptr<Processus> dehors;
                if (!l.dedans) {
                    dehors = premiere();
                    ASSERT_TRUE(dehors->pret());
                    if (!vivante) dehors->tuer(dehors->pid());
                }
                const std::optional<QByteArray> dit = DansUnProcessus(
                    [&] {
                        return (!ordinaire || DevenirOrdinaire()) &&
                               Isoler(nullptr, Bac{true, ordinaire});
                    },
                    [&] { return demarrer(l.dedans ? *premiere() : *dehors); });
                ASSERT_TRUE(dit && dit->size() == 4);
                const Prise prise = static_cast<Prise>(dit->at(0));
                if (vivante) {
                    EXPECT_TRUE(prise == Prise::AutreCopie || prise == Prise::Incertaine)
                        << ::testing::PrintToString(prise);
                    EXPECT_TRUE(dit->at(2)) << "the running copy's lock file was changed";
                } else {
                    EXPECT_TRUE(prise == Prise::Tenue || prise == Prise::Incertaine)
                        << ::testing::PrintToString(prise);
                    // A copy of its own sandbox it judges, unless a process
                    // it may not look at could be of that sandbox, by its id.
                    if (l.dedans && !dit->at(3)) EXPECT_EQ(prise, Prise::Tenue);
                }
                // The message names another namespace only for a copy of
                // another one (where it cannot tell, in its own, whether a
                // process of another account it may not look at is it).
                if (prise == Prise::Incertaine) EXPECT_EQ(dit->at(1) != 0, !l.dedans);
                if (prise == Prise::AutreCopie) EXPECT_FALSE(dit->at(1));
                dehors.reset();
                QFile::remove(fichier);
                EXPECT_EQ(QDir(dossier).entryList({nom + ".lock*"},
                                                  QDir::AllEntries | QDir::Hidden | QDir::System),
                          QStringList());
            }
        }
    }
    DIRE_CAS_LAISSES(laisses);
}

}  // namespace
