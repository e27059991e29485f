#include "stockage/fichiers.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "stockage/essais.h"
#include "stockage/sansinterruption.h"

bool MemeFichier(const QString& a, const QString& b) {
    std::error_code ec;
    const bool pareil =
        std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                    std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    return !ec && pareil;
}

namespace {

// Opens `chemin`, again when a signal interrupts the call.
int ouvrirFichier(const QString& chemin, int drapeaux, mode_t mode = 0600) {
    const QByteArray nom = QFile::encodeName(chemin);
    return sansInterruption([&] { return ::open(nom.constData(), drapeaux | O_CLOEXEC, mode); });
}

// Copies what `entree` holds into `sortie`, from where each stands. 0 once
// all is written, else the system's error number (ENOSPC where the disk
// takes no more).
int recopier(int entree, int sortie) {
    char tampon[1 << 16];
    for (;;) {
        const ssize_t lus = ::read(entree, tampon, sizeof tampon);
        if (lus == 0) return 0;
        if (lus < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t fait = 0; fait < lus;) {
            const ssize_t k = ::write(sortie, tampon + fait, lus - fait);
            if (k > 0)
                fait += k;
            else if (k == 0)
                return ENOSPC;
            else if (errno != EINTR)
                return errno;
        }
    }
}

// The system's words for an error number ("" for none).
QString motsSysteme(int numero) {
    return numero ? QString::fromLocal8Bit(std::strerror(numero)) : QString();
}

}  // namespace

bool EcrireFichierEntier(const QString& chemin, const QByteArray& octets) {
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

QString CopierFichier(const QString& source, const QString& cible, bool* plein, int* numero) {
    int n = 0;
    const int entree = ouvrirFichier(source, O_RDONLY);
    if (entree < 0) n = errno;
    // A new file beside the target, renamed onto it once whole.
    QByteArray temporaire = QFile::encodeName(cible) + ".XXXXXX";
    const int sortie = n ? -1 : ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (!n && sortie < 0) n = errno;
    if (!n) n = recopier(entree, sortie);
    // It takes the target's permissions, or a new file's.
    if (!n && !DonnerModeDe(QFile::decodeName(temporaire), cible)) n = errno;
    if (!n && ::fsync(sortie) != 0) n = errno;
    if (sortie >= 0 && ::close(sortie) != 0 && !n && errno != EINTR) n = errno;
    if (entree >= 0) ::close(entree);
    if (!n && ::rename(temporaire.constData(), QFile::encodeName(cible).constData()) != 0)
        n = errno;
    if (n && sortie >= 0) ::unlink(temporaire.constData());
    if (plein) *plein = n == ENOSPC || n == EDQUOT;
    if (numero) *numero = n;
    return motsSysteme(n);
}

QString RemplacerFichier(const QString& source, const QString& cible, int* numero) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(source).toStdString()),
                            std::filesystem::path(QFile::encodeName(cible).toStdString()), ec);
    if (numero) *numero = ec.value();
    return ec ? QString::fromLocal8Bit(ec.message().c_str()) : QString();
}

bool SynchroniserDossier(const QString& dossier) {
    const int fd =
        ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool fait = ::fsync(fd) == 0;
    ::close(fd);
    return fait;
}

namespace {

// The process's umask, without changing it where the system tells it
// (/proc/self/status, Linux 4.7 on).
mode_t masqueCreation() {
    QFile etat(QStringLiteral("/proc/self/status"));
    if (etat.open(QIODevice::ReadOnly))
        for (const QByteArray& l : etat.readAll().split('\n'))
            if (l.startsWith("Umask:")) {
                bool ok = false;
                const uint m = l.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return static_cast<mode_t>(m);
            }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

}  // namespace

bool DonnerModeDe(const QString& travail, const QString& cible) {
    struct stat e {};
    const mode_t mode = ::stat(QFile::encodeName(cible).constData(), &e) == 0
                            ? e.st_mode & 0777
                            : 0666 & ~masqueCreation();
    return ::chmod(QFile::encodeName(travail).constData(), mode) == 0;
}

QString CopierDansTravail(const QString& source, const QString& travail, int* numero) {
    int n = 0;
    const int entree = ouvrirFichier(source, O_RDONLY);
    const int sortie =
        entree < 0 ? -1 : ouvrirFichier(travail, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (entree < 0 || sortie < 0) n = errno;
    if (!n) n = recopier(entree, sortie);
    if (sortie >= 0 && ::close(sortie) != 0 && n == 0 && errno != EINTR) n = errno;
    if (entree >= 0) ::close(entree);
    if (numero) *numero = n;
    return motsSysteme(n);
}

namespace {

std::function<qint64()>& horloge() {
    static std::function<qint64()> f;
    return f;
}

// Seconds since 1970, as a line notes them (never before 1970: a line
// holds no sign).
qint64 maintenant() {
    return std::max<qint64>(horloge() ? horloge()() : QDateTime::currentSecsSinceEpoch(), 0);
}

// A file's identity: the device it lies on and its inode there, and what a
// new file given that inode again (once the noted one is removed) does not
// inherit: its birth time where the file system gives one, else its inode
// generation where it offers one. A line of an earlier release carries the
// device and inode alone, and is read with them.
struct Identite {
    enum class Marque : char { Aucune, Naissance, Generation };
    quint64 dev = 0, ino = 0;
    Marque marque = Marque::Aucune;
    // The birth time (seconds since 1970, then nanoseconds), or the
    // generation in `secondes`.
    quint64 secondes = 0;
    quint32 nanos = 0;
    bool operator==(const Identite&) const = default;
    bool memeInode(const Identite& o) const { return dev == o.dev && ino == o.ino; }
};

Identite identite(const struct stat& e) {
    return {static_cast<quint64>(e.st_dev), static_cast<quint64>(e.st_ino)};
}

// The birth time of what lies at `nom` (`fd` when it is open, `nom` then
// ""), never through a link, when the file system gives one.
bool naissance(int fd, const char* nom, Identite* id) {
    struct statx x {};
    const int drapeaux = (*nom ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH) | AT_STATX_SYNC_AS_STAT;
    const int r =
        sansInterruption([&] { return ::statx(fd, nom, drapeaux, STATX_INO | STATX_BTIME, &x); });
    if (r != 0 || !(x.stx_mask & STATX_BTIME) || x.stx_btime.tv_sec < 0 || x.stx_ino != id->ino)
        return false;
    id->marque = Identite::Marque::Naissance;
    id->secondes = static_cast<quint64>(x.stx_btime.tv_sec);
    id->nanos = x.stx_btime.tv_nsec;
    return true;
}

// The inode generation of the open file, where its file system offers it.
bool generation(int fd, Identite* id) {
    int g = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &g) != 0) return false;
    id->marque = Identite::Marque::Generation;
    id->secondes = static_cast<quint32>(g);
    id->nanos = 0;
    return true;
}

// The whole identity of a file the program has just made and holds open.
std::optional<Identite> identiteOuverte(int fd) {
    struct stat e {};
    if (::fstat(fd, &e) != 0) return std::nullopt;
    Identite id = identite(e);
    if (!naissance(fd, "", &id)) generation(fd, &id);
    return id;
}

// Whether the regular file at `nom`, whose lstat is `e`, is the one of
// `id`, as far as `id` tells. Its generation is read from the file opened
// for reading (never through a link, never waiting), once its device and
// inode match; it is the only case in which a noted file is opened.
bool memeIdentite(const QByteArray& nom, const struct stat& e, const Identite& id) {
    if (!identite(e).memeInode(id)) return false;
    Identite present = identite(e);
    switch (id.marque) {
        case Identite::Marque::Aucune:
            return true;
        case Identite::Marque::Naissance:
            return naissance(AT_FDCWD, nom.constData(), &present) && present == id;
        case Identite::Marque::Generation: {
            const int fd =
                ::open(nom.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) return false;
            struct stat ouvert {};
            const bool pareil = ::fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode) &&
                                identite(ouvert).memeInode(id) && generation(fd, &present) &&
                                present == id;
            ::close(fd);
            return pareil;
        }
    }
    return false;
}

// A line of the record.
struct Note {
    QString chemin;
    Identite id;      // of the work file the program made at `chemin`
    qint64 date = 0;  // when it was noted, in seconds since 1970
    bool garde = false;
};

// The path's bytes as a line holds them, its '%' and line ends escaped, so
// that no name, however odd, reads as two.
QByteArray cheminEnLigne(const QString& chemin) {
    return QFile::encodeName(chemin).replace('%', "%25").replace('\n', "%0A");
}

// The mark of a line whose file no clean-up removes (see
// GarderFichierTravail), before the rest of it.
constexpr char MarqueGarde[] = "garde ";

// A line: "[garde ]<date> <device> <inode> [<mark> ]<path>", numbers in
// decimal; the mark "n<seconds>.<nanoseconds>" (a birth time) or
// "g<generation>", none where the file system gives neither (the form of
// earlier releases).
QByteArray ligne(const Note& n) {
    QByteArray marque;
    switch (n.id.marque) {
        case Identite::Marque::Aucune:
            break;
        case Identite::Marque::Naissance:
            marque = 'n' + QByteArray::number(n.id.secondes) + '.' +
                     QByteArray::number(n.id.nanos) + ' ';
            break;
        case Identite::Marque::Generation:
            marque = 'g' + QByteArray::number(n.id.secondes) + ' ';
            break;
    }
    return (n.garde ? QByteArray(MarqueGarde) : QByteArray()) + QByteArray::number(n.date) + ' ' +
           QByteArray::number(n.id.dev) + ' ' + QByteArray::number(n.id.ino) + ' ' + marque +
           cheminEnLigne(n.chemin) + '\n';
}

// Takes a number written as the program writes it (decimal digits, no
// leading zero, at most `plafond`) and the character `fin` after it from the
// head of `reste`.
bool prendreNombre(QByteArray& reste, quint64* n, char fin = ' ',
                   quint64 plafond = std::numeric_limits<quint64>::max()) {
    const qsizetype bout = reste.indexOf(fin);
    if (bout <= 0 || (reste[0] == '0' && bout > 1)) return false;
    const char* debut = reste.constData();
    const auto [fait, erreur] = std::from_chars(debut, debut + bout, *n);
    if (erreur != std::errc() || fait != debut + bout || *n > plafond) return false;
    reste.remove(0, bout + 1);
    return true;
}

// The note a line holds, or none when the line is not exactly of the shape
// the program writes: an earlier release's bare path, a line cut short or
// glued to another, a number out of its range or with a leading zero, a
// path spelt another way ("%2F" for a slash), bytes the system's names would
// not give back, a NUL.
std::optional<Note> lireLigne(QByteArray l) {
    Note n;
    n.garde = l.startsWith(MarqueGarde);
    if (n.garde) l.remove(0, qsizetype(sizeof MarqueGarde - 1));
    quint64 date = 0;
    if (!prendreNombre(l, &date, ' ', std::numeric_limits<qint64>::max()) ||
        !prendreNombre(l, &n.id.dev) || !prendreNombre(l, &n.id.ino))
        return std::nullopt;
    if (l.startsWith('n')) {
        l.remove(0, 1);
        quint64 nanos = 0;
        n.id.marque = Identite::Marque::Naissance;
        if (!prendreNombre(l, &n.id.secondes, '.', std::numeric_limits<qint64>::max()) ||
            !prendreNombre(l, &nanos, ' ', 999999999))
            return std::nullopt;
        n.id.nanos = static_cast<quint32>(nanos);
    } else if (l.startsWith('g')) {
        l.remove(0, 1);
        n.id.marque = Identite::Marque::Generation;
        if (!prendreNombre(l, &n.id.secondes, ' ', std::numeric_limits<quint32>::max()))
            return std::nullopt;
    }
    if (!l.startsWith('/')) return std::nullopt;
    const QByteArray brut = QByteArray::fromPercentEncoding(l);
    n.chemin = QFile::decodeName(brut);
    if (brut.contains('\0') || QFile::encodeName(n.chemin) != brut || cheminEnLigne(n.chemin) != l)
        return std::nullopt;
    n.date = static_cast<qint64>(date);
    return n;
}

// What reading a record came to.
struct Registre {
    enum Etat {
        Absent,     // none there (or one set aside, too large to be one)
        Lu,         // read whole
        Illisible,  // something is there that cannot be read whole
    };
    Etat etat = Absent;
    QList<Note> notes;
    EchecRegistre echec;  // why, when Illisible
};

// Reads the record: its notes, from the lines of their shape, each ended
// by its line end (a last line cut short is none). Never through a link,
// never waiting on a pipe planted in its place; a record too large to be
// one of the program's is set aside whole, unread.
Registre lireRegistre(const QString& registre) {
    Registre r;
    const QByteArray nom = QFile::encodeName(registre);
    const auto illisible = [&](int numero, bool etranger = false) {
        r.etat = Registre::Illisible;
        r.echec = {registre, numero, etranger};
        return r;
    };
    const int fd = ::open(nom.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        return illisible(errno, errno == ELOOP);
    }
    QByteArray octets;
    bool tropGrand = false;
    int numero = 0;
    struct stat e {};
    if (::fstat(fd, &e) != 0) {
        numero = errno;
    } else if (S_ISREG(e.st_mode)) {
        tropGrand = e.st_size > TailleMaxRegistre;
        char tampon[4096];
        for (ssize_t n; !tropGrand && (n = ::read(fd, tampon, sizeof tampon)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                numero = errno;
                break;
            }
            octets.append(tampon, n);
            // Grown while it was read.
            tropGrand = octets.size() > TailleMaxRegistre;
        }
    }
    ::close(fd);
    if (numero) return illisible(numero);
    if (!S_ISREG(e.st_mode)) return illisible(S_ISDIR(e.st_mode) ? EISDIR : EINVAL, true);
    if (tropGrand) {
        if (::rename(nom.constData(), (nom + ".ecarte").constData()) != 0) return illisible(errno);
        return r;
    }
    r.etat = Registre::Lu;
    const QList<QByteArray> lignes = octets.split('\n');
    for (qsizetype i = 0; i + 1 < lignes.size(); ++i)
        if (const std::optional<Note> n = lireLigne(lignes[i])) r.notes.append(*n);
    return r;
}

// Drops every line of `chemin`. False when there was none.
bool retirerNotes(QList<Note>& notes, const QString& chemin) {
    return notes.removeIf([&](const Note& n) { return n.chemin == chemin; }) > 0;
}

// The file a record is written into before it takes the record's place.
QByteArray brouillonRegistre(const QString& registre) {
    return QFile::encodeName(registre) + ".nouveau";
}

// Writes the whole record through a file of its own renamed into place (the
// lock keeps every other copy of the program off the data folder), synced
// before and after the rename; an empty record is removed. Says what failed
// (the record, or its draft), else nothing.
EchecRegistre ecrireRegistre(const QString& registre, const QList<Note>& notes) {
    const QByteArray nom = QFile::encodeName(registre);
    const QByteArray dossier = QFile::encodeName(QFileInfo(registre).absolutePath());
    const auto echec = [](const QByteArray& chemin, int numero) {
        return EchecRegistre{QFile::decodeName(chemin), numero,
                             numero == EISDIR || numero == ELOOP};
    };
    if (notes.isEmpty()) {
        if (::unlink(nom.constData()) != 0 && errno != ENOENT) return echec(nom, errno);
        return {};
    }
    QByteArray octets;
    for (const Note& n : notes) octets += ligne(n);
    // What a run killed while writing left under that name went with the
    // clean-up that comes before.
    const QByteArray nouveau = brouillonRegistre(registre);
    const int fd = ::open(nouveau.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return echec(nouveau, errno);
    int numero = 0;
    for (qsizetype fait = 0; fait < octets.size() && numero == 0;) {
        const ssize_t n = ::write(fd, octets.constData() + fait, octets.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            numero = n < 0 ? errno : EIO;
        else
            fait += n;
    }
    if (numero == 0 && ::fsync(fd) != 0) numero = errno;
    if (::close(fd) != 0 && numero == 0) numero = errno;
    if (numero != 0) {
        ::unlink(nouveau.constData());
        return echec(nouveau, numero);
    }
    if (::rename(nouveau.constData(), nom.constData()) != 0) {
        numero = errno;
        ::unlink(nouveau.constData());
        return echec(nom, numero);
    }
    SynchroniserDossier(QFile::decodeName(dossier));
    return {};
}

// Removes a regular file (never what a link leads to), only the one of
// `id` when given. False when it stays.
bool oterFichier(const QByteArray& nom, const Identite* id = nullptr) {
    struct stat e {};
    if (::lstat(nom.constData(), &e) != 0 || !S_ISREG(e.st_mode)) return true;
    if (id && !memeIdentite(nom, e, *id)) return true;
    return ::unlink(nom.constData()) == 0 || errno == ENOENT;
}

// Six letters or digits.
QString suffixeAuHasard() {
    static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(lettres[QRandomGenerator::global()->bounded(int(sizeof lettres - 1))]);
    return s;
}

}  // namespace

void RemplacerHorlogeTravaux(std::function<qint64()> secondes) {
    horloge() = std::move(secondes);
}

QString ReserverFichierTravail(const QString& registre, const QString& cible, const QString& genre,
                               QString* erreur, int* numero, EchecRegistre* enCause) {
    if (enCause) *enCause = {};
    const auto echec = [&](int n) {
        if (erreur) *erreur = QString::fromLocal8Bit(std::strerror(n));
        if (numero) *numero = n;
        return QString();
    };
    const auto echecRegistre = [&](const EchecRegistre& e) {
        if (enCause) *enCause = e;
        return echec(e.numero);
    };
    // A record that cannot be read whole is not written again: the lines
    // it holds would be lost.
    Registre r = lireRegistre(registre);
    if (r.etat == Registre::Illisible) return echecRegistre(r.echec);
    for (int essai = 0; essai < 100; ++essai) {
        const QString chemin =
            QFileInfo(cible).absoluteFilePath() + '.' + genre + '-' + suffixeAuHasard();
        const QByteArray nom = QFile::encodeName(chemin);
        // A new file, made for this process alone: its identity is what
        // the record notes, and nothing else at that path is ever removed
        // for it.
        const int fd =
            ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return echec(errno);
        }
        const std::optional<Identite> vu = identiteOuverte(fd);
        const int numero = errno;
        ::close(fd);
        if (!vu) {
            ::unlink(nom.constData());
            return echec(numero);
        }
        const Identite id = *vu;
        r.notes.append({chemin, id, maintenant()});
        if (const EchecRegistre f = ecrireRegistre(registre, r.notes)) {
            // Not noted: it goes at once.
            oterFichier(nom, &id);
            return echecRegistre(f);
        }
        return chemin;
    }
    return echec(EEXIST);
}

bool OublierFichierTravail(const QString& registre, const QString& chemin) {
    Registre r = lireRegistre(registre);
    if (r.etat == Registre::Illisible) return false;
    if (!retirerNotes(r.notes, chemin)) return true;
    return !ecrireRegistre(registre, r.notes);
}

namespace {

// Changes the notes of the record through `changer`, given the line of
// `chemin`, and writes them. What failed (ENOENT, of the record, when
// `chemin` is not noted), else nothing.
template <typename F>
EchecRegistre changerNotes(const QString& registre, const QString& chemin, F changer) {
    Registre r = lireRegistre(registre);
    if (r.etat == Registre::Illisible) return r.echec;
    const auto note = std::find_if(r.notes.begin(), r.notes.end(),
                                   [&](const Note& n) { return n.chemin == chemin; });
    if (note == r.notes.end()) return {registre, ENOENT, false};
    changer(r.notes, Note(*note));
    return ecrireRegistre(registre, r.notes);
}

}  // namespace

bool GarderFichierTravail(const QString& registre, const QString& chemin, EchecRegistre* echec) {
    const EchecRegistre e = changerNotes(registre, chemin, [&](QList<Note>& notes, Note n) {
        n.garde = true;
        retirerNotes(notes, chemin);
        notes.append(n);
    });
    if (echec) *echec = e;
    return !e;
}

bool NoterTravailRenomme(const QString& registre, const QString& de, const QString& vers,
                         EchecRegistre* echec) {
    const EchecRegistre e = changerNotes(registre, de, [&](QList<Note>& notes, const Note& n) {
        notes.append({vers, n.id, maintenant()});
    });
    if (echec) *echec = e;
    return !e;
}

QStringList FichiersTravailNotes(const QString& registre) {
    QStringList chemins;
    for (const Note& n : lireRegistre(registre).notes) chemins << n.chemin;
    return chemins;
}

namespace {

// What the clean-up does with a line of the record.
enum class Verdict { Oter, Garder, Oublier };

// Whether `chemin` is a path the program could have given a work file:
// absolute, written the plain way, named "<name>.<genre>-XXXXXX" in
// `dossier` when one is given.
bool nomDeTravail(const QString& chemin, const ReglesTravaux& regles) {
    if (!chemin.startsWith('/') || QDir::cleanPath(chemin) != chemin) return false;
    const qsizetype barre = chemin.lastIndexOf('/');
    if (!regles.dossierDuRegistre.isEmpty() &&
        chemin.left(barre) != QDir::cleanPath(regles.dossierDuRegistre))
        return false;
    const QString nom = chemin.mid(barre + 1);
    static const QRegularExpression suffixe(QStringLiteral("-[A-Za-z0-9]{6}$"));
    if (!suffixe.match(nom).hasMatch()) return false;
    const QString avant = nom.chopped(7);
    return std::any_of(regles.genres.begin(), regles.genres.end(), [&](const QString& g) {
        return avant.size() > g.size() + 1 && avant.endsWith('.' + g);
    });
}

// Whether the folder of a path is not there now, as on a disk that is not
// plugged in, or cannot be looked at: its line is kept for later.
bool dossierAbsent(const QString& chemin) {
    const QByteArray dossier = QFile::encodeName(chemin.left(chemin.lastIndexOf('/') + 1));
    struct stat e {};
    if (::stat(dossier.constData(), &e) == 0) return false;
    // What can never be a folder.
    return errno != ENOTDIR && errno != ELOOP && errno != ENAMETOOLONG;
}

// Removes a work file that is still the regular file the program made
// there, with what SQLite keeps beside it: those first, so that a run
// ended half-way leaves the file noted. Anything else at its path (another
// file, a link, a folder, a pipe) stays, and so does what lies beside it.
Verdict oterTravail(const Note& note) {
    const QString& chemin = note.chemin;
    struct stat e {};
    const QByteArray nom = QFile::encodeName(chemin);
    if (::lstat(nom.constData(), &e) != 0)
        return errno == ENOENT ? Verdict::Oublier : Verdict::Garder;
    if (!S_ISREG(e.st_mode) || !memeIdentite(nom, e, note.id)) return Verdict::Oublier;
    bool reste = false;
    for (const char* suffixe : {"-journal", "-wal", "-shm"})
        reste |= !oterFichier(QFile::encodeName(chemin + QLatin1String(suffixe)));
    // The super-journal SQLite writes beside a file whose transaction spans
    // several databases ("<file>-mj", six hexadecimal digits, "9", two
    // more), left by a run killed during its commit.
    const QFileInfo fi(chemin);
    static const QRegularExpression mj(QStringLiteral("^-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    for (const QString& n : fi.dir().entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (n.startsWith(fi.fileName()) && mj.match(n.mid(fi.fileName().size())).hasMatch())
            reste |= !oterFichier(QFile::encodeName(fi.dir().filePath(n)));
    }
    if (reste || !oterFichier(nom, &note.id)) return Verdict::Garder;
    return Verdict::Oublier;
}

Verdict trier(const Note& note, const ReglesTravaux& regles, qint64 date) {
    const QString& chemin = note.chemin;
    // A file kept whatever the clean-up is the user's now.
    if (note.garde || !nomDeTravail(chemin, regles)) return Verdict::Oublier;
    // Another folder is not looked at, not even by its name.
    if (!regles.dossierExamine.isEmpty() &&
        chemin.left(chemin.lastIndexOf('/')) != QDir::cleanPath(regles.dossierExamine))
        return Verdict::Garder;
    // A folder that is not there may come back (a disk plugged in again),
    // for a while.
    // Both dates lie between 1970 and the largest a line holds: the age of
    // a line is no overflow (none for a date to come, a clock set back).
    if (dossierAbsent(chemin))
        return date > note.date && date - note.date > AttenteMaxTravail ? Verdict::Oublier
                                                                        : Verdict::Garder;
    if (std::any_of(regles.garder.begin(), regles.garder.end(),
                    [&](const QString& g) { return MemeFichier(chemin, g); }))
        return Verdict::Oublier;
    return Verdict::Oter;
}

}  // namespace

void OterFichiersTravail(const QString& registre, const ReglesTravaux& regles) {
    // The record a run killed while writing it left half-made.
    oterFichier(brouillonRegistre(registre));
    Registre r = lireRegistre(registre);
    if (r.etat != Registre::Lu) return;
    // A file marked kept on one line is kept whatever another line says,
    // however that one spells its path.
    // By device and inode alone: a line of an earlier release names it too.
    QList<Identite> gardes;
    for (const Note& note : r.notes)
        if (note.garde) gardes << note.id;
    for (Note& note : r.notes)
        note.garde = std::any_of(gardes.begin(), gardes.end(),
                                 [&](const Identite& g) { return g.memeInode(note.id); });
    const qint64 date = maintenant();
    QList<Note> restent;
    for (const Note& note : r.notes) {
        Verdict sort = trier(note, regles, date);
        if (sort == Verdict::Oter) sort = oterTravail(note);
        // Once each: a path may wait under two identities (the file that
        // is about to take its place, see NoterTravailRenomme).
        if (sort == Verdict::Garder &&
            std::none_of(restent.begin(), restent.end(),
                         [&](const Note& n) { return n.chemin == note.chemin && n.id == note.id; }))
            restent.append(note);
    }
    ecrireRegistre(registre, restent);
}

VerrouDossier::VerrouDossier(const QString& dossier) {
    fd_ = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

VerrouDossier::~VerrouDossier() {
    if (fd_ >= 0) ::close(fd_);
}
