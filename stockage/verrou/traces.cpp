#include "stockage/verrou/traces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "stockage/essais.h"
#include "stockage/sansinterruption.h"
#include "stockage/verrou/fichier.h"
#include "stockage/verrou/jugement.h"
#include "stockage/verrou/lignes.h"
#include "stockage/verrou/noyau.h"
#include "stockage/verrou/processus.h"

namespace instance {

namespace {
// How long, in seconds, a file of the program's form stays empty before it
// may be an ended copy's.
constexpr qint64 kVideDepuis = 60;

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
}  // namespace

// Its process id and a number drawn from the system (a forked process
// shares a generator's state with its parent), as 16 hexadecimal digits.
QString nomUnique(const QString& fichier, const char* suffixe) {
    return fichier + '.' + QString::number(::getpid()) + '-' +
           QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                    QLatin1Char('0')) +
           QLatin1String(suffixe);
}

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

// Judges the file open as `fd`, of the name `n`: a kernel lock held on it
// (asked without keeping one, but through a view of the tests' own, which
// does not see them) tells that a copy holds it; else its lines, as those
// at the lock's name. A file holding nothing (or NUL bytes only) is a
// copy's before its lines are written (through a view, one whose kernel
// locks are not seen here), or one given up: it is an ended copy's once it
// has stayed so for a minute and the process its name gives is no running
// copy (in its own namespace, which the name does not give: where that is
// another, the copy that made it makes it again).
Trace jugerTrace(int fd, const NomDeTravail& n, const QString& nom, const QString& fichier) {
    struct stat e {};
    if (sansInterruption([&] { return ::fstat(fd, &e); }) != 0 || !S_ISREG(e.st_mode))
        return Trace::Etrangere;
    const std::optional<QByteArray> octets = lireFrais(fd);
    if (!octets) return Trace::Copie;
    const Tenant t = analyser(octets);
    // A copy writes its lines at once: a file that has held nothing for
    // only a short while is a copy's before it writes them, or one it
    // emptied as it gives it up, whatever kernel locks it still holds.
    if (t.vide) {
        struct statx x {};
        if (!statFrais(fd, "", AT_EMPTY_PATH, &x) ||
            QDateTime::currentSecsSinceEpoch() - x.stx_mtime.tv_sec < kVideDepuis)
            return Trace::Vide;
    }
    std::optional<Identite> libre;
    int numero = 0;
    if (sonderPourJuger(fd, &libre, &numero) != Verrou::Libre) return Trace::Copie;
    if (t.vide) {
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
    if (!t.verrou()) return Trace::Etrangere;
    return juger(t, nom, fichier, libre) ? Trace::Copie : Trace::Finie;
}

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

void retirerDesEcartes(const QString& fichier, int fd) {
    for (const FichierDeTravail& t : fichiersDeTravail(fichier, true))
        if (memeFichier(fd, t.chemin)) static_cast<void>(retirer(t.chemin));
}

void nettoyer(const QString& fichier, const QString& nom, int fd) {
    for (const FichierDeTravail& t : fichiersDeTravail(fichier, false)) {
        Descripteur f(ouvrirLecture(t.chemin));
        if (f.fd < 0 || memeOuvert(fd, f.fd)) continue;
        if (jugerTrace(f.fd, t.forme, nom, fichier) == Trace::Finie && memeFichier(f.fd, t.chemin))
            static_cast<void>(retirer(t.chemin));
    }
}

}  // namespace instance
