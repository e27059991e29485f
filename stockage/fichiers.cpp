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

// Opens the file of the system's name `nom`, for this process alone
// (O_CLOEXEC), again when a signal interrupts the call; one it makes gets
// `mode`.
int ouvrirFichier(const QByteArray& nom, int drapeaux, mode_t mode = 0600) {
    return sansInterruption([&] { return ::open(nom.constData(), drapeaux | O_CLOEXEC, mode); });
}

int ouvrirFichier(const QString& chemin, int drapeaux, mode_t mode = 0600) {
    return ouvrirFichier(QFile::encodeName(chemin), drapeaux, mode);
}

// Copies what `entree` holds into `sortie`, from where each stands. 0 once
// all is written, else the system's error number (ENOSPC where the disk
// takes no more).
int recopier(int entree, int sortie) {
    int ecrit = 0;
    const int lu = lireTout(entree, [&](const char* octets, std::size_t taille) {
        ecrit = ecrireTout(sortie, octets, taille);
        return ecrit == 0;
    });
    return ecrit ? ecrit : lu;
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

QString CopierFichier(const QString& source, const QString& cible, int* numero) {
    int n = 0;
    const int entree = ouvrirFichier(source, O_RDONLY);
    if (entree < 0) n = errno;
    // A new file beside the target, renamed onto it once whole.
    const QByteArray modele = QFile::encodeName(cible) + ".XXXXXX";
    QByteArray temporaire;
    const int sortie = n ? -1 : sansInterruption([&] {
        temporaire = modele;
        return ::mkostemp(temporaire.data(), O_CLOEXEC);
    });
    if (!n && sortie < 0) n = errno;
    if (!n) n = recopier(entree, sortie);
    // It takes the target's permissions, or a new file's, where the disk
    // gives them.
    if (!n) DonnerModeDe(QFile::decodeName(temporaire), cible);
    if (!n && sansInterruption([&] { return ::fsync(sortie); }) != 0) n = errno;
    if (sortie >= 0 && ::close(sortie) != 0 && !n && errno != EINTR) n = errno;
    if (entree >= 0) ::close(entree);
    if (!n && sansInterruption([&] {
                  return ::rename(temporaire.constData(), QFile::encodeName(cible).constData());
              }) != 0)
        n = errno;
    if (n && sortie >= 0) sansInterruption([&] { return ::unlink(temporaire.constData()); });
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
    const int fd = ouvrirFichier(dossier, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool fait = sansInterruption([&] { return ::fsync(fd); }) == 0;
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

void DonnerModeDe(const QString& travail, const QString& cible) {
    const QByteArray nom = QFile::encodeName(cible);
    struct stat e {};
    const mode_t mode = sansInterruption([&] { return ::stat(nom.constData(), &e); }) == 0
                            ? e.st_mode & 0777
                            : 0666 & ~masqueCreation();
    const QByteArray nomTravail = QFile::encodeName(travail);
    // Refused or not, the copy goes on (see the header).
    sansInterruption([&] { return ::chmod(nomTravail.constData(), mode); });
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
// inherit: its birth time where the file system gives one, its inode
// generation where it offers one, both where it has both (ext4, XFS,
// Btrfs: a file made again at once at a path may get the same inode and,
// where the kernel dates it by its coarse clock, the same birth time, but
// never the same generation on ext4). A line of an earlier release carries
// one of them, or the device and inode alone, and is read with what it
// carries.
struct Identite {
    quint64 dev = 0, ino = 0;
    // The birth time, seconds since 1970 and nanoseconds.
    bool avecNaissance = false;
    quint64 secondes = 0;
    quint32 nanos = 0;
    bool avecGeneration = false;
    quint32 generation = 0;
    bool operator==(const Identite&) const = default;
    bool memeInode(const Identite& o) const { return dev == o.dev && ino == o.ino; }
    bool marquee() const { return avecNaissance || avecGeneration; }
};

Identite identite(const struct stat& e) {
    return {static_cast<quint64>(e.st_dev), static_cast<quint64>(e.st_ino)};
}

// What the file system tells of the birth of what lies at `nom` (`fd` when
// it is open, `nom` then ""), never through a link.
enum class Naissance {
    Donnee,    // its birth time, in `id`
    Aucune,    // the file system gives none
    Illisible  // the call failed, or another file lies there now
};

Naissance naissance(int fd, const char* nom, Identite* id) {
    struct statx x {};
    const int drapeaux = (*nom ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH) | AT_STATX_SYNC_AS_STAT;
    const int r =
        sansInterruption([&] { return ::statx(fd, nom, drapeaux, STATX_INO | STATX_BTIME, &x); });
    // A kernel or a sandbox without the call knows no birth time.
    if (r != 0) return errno == ENOSYS ? Naissance::Aucune : Naissance::Illisible;
    if (!(x.stx_mask & STATX_INO) || x.stx_ino != id->ino) return Naissance::Illisible;
    if (!(x.stx_mask & STATX_BTIME) || x.stx_btime.tv_sec < 0) return Naissance::Aucune;
    id->avecNaissance = true;
    id->secondes = static_cast<quint64>(x.stx_btime.tv_sec);
    id->nanos = x.stx_btime.tv_nsec;
    return Naissance::Donnee;
}

// The inode generation of the open file, where its file system offers it.
bool generation(int fd, Identite* id) {
    int g = 0;
    if (sansInterruption([&] { return ::ioctl(fd, FS_IOC_GETVERSION, &g); }) != 0) return false;
    id->avecGeneration = true;
    id->generation = static_cast<quint32>(g);
    return true;
}

// The whole identity of a file the program has just made and holds open:
// every mark its file system gives.
std::optional<Identite> identiteOuverte(int fd) {
    struct stat e {};
    if (::fstat(fd, &e) != 0) return std::nullopt;
    Identite id = identite(e);
    naissance(fd, "", &id);
    generation(fd, &id);
    return id;
}

// Whether the regular file at `nom`, whose lstat is `e`, is the one of
// `id`, noted at `date` (seconds since 1970), as far as `id` tells: each
// mark it carries compared, a mark the file no longer shows a mismatch. A
// line of an earlier release (no mark) never names a file born after its
// date, where the file system gives a birth time. The generation is read
// from the file opened for reading (never through a link, never waiting),
// once its device, inode and birth time match; it is the only case in
// which a noted file is opened.
bool memeIdentite(const QByteArray& nom, const struct stat& e, const Identite& id, qint64 date) {
    if (!identite(e).memeInode(id)) return false;
    Identite present = identite(e);
    if (!id.marquee()) {
        switch (naissance(AT_FDCWD, nom.constData(), &present)) {
            case Naissance::Donnee:
                return present.secondes <= static_cast<quint64>(date);
            case Naissance::Aucune:
                return true;
            case Naissance::Illisible:
                return false;
        }
    }
    if (id.avecNaissance && (naissance(AT_FDCWD, nom.constData(), &present) != Naissance::Donnee ||
                             present.secondes != id.secondes || present.nanos != id.nanos))
        return false;
    if (!id.avecGeneration) return true;
    const int fd = ouvrirFichier(nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat ouvert {};
    const bool pareil = ::fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode) &&
                        identite(ouvert).memeInode(id) && generation(fd, &present) &&
                        present.generation == id.generation;
    ::close(fd);
    return pareil;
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

// A line: "[garde ]<date> <device> <inode> [n<seconds>.<nanoseconds> ]
// [g<generation> ]<path>", numbers in decimal: the birth time and the
// generation each where the file system gives it (the line of an earlier
// release carries one of them at most, or neither).
QByteArray ligne(const Note& n) {
    QByteArray marque;
    if (n.id.avecNaissance)
        marque +=
            'n' + QByteArray::number(n.id.secondes) + '.' + QByteArray::number(n.id.nanos) + ' ';
    if (n.id.avecGeneration) marque += 'g' + QByteArray::number(n.id.generation) + ' ';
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
        n.id.avecNaissance = true;
        if (!prendreNombre(l, &n.id.secondes, '.', std::numeric_limits<qint64>::max()) ||
            !prendreNombre(l, &nanos, ' ', 999999999))
            return std::nullopt;
        n.id.nanos = static_cast<quint32>(nanos);
    }
    if (l.startsWith('g')) {
        l.remove(0, 1);
        quint64 g = 0;
        n.id.avecGeneration = true;
        if (!prendreNombre(l, &g, ' ', std::numeric_limits<quint32>::max())) return std::nullopt;
        n.id.generation = static_cast<quint32>(g);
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
    const int fd = ouvrirFichier(nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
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
        if (!tropGrand)
            numero = lireTout(fd, [&](const char* lus, std::size_t taille) {
                octets.append(lus, static_cast<qsizetype>(taille));
                // Grown while it was read.
                tropGrand = octets.size() > TailleMaxRegistre;
                return !tropGrand;
            });
    }
    ::close(fd);
    if (numero) return illisible(numero);
    if (!S_ISREG(e.st_mode)) return illisible(S_ISDIR(e.st_mode) ? EISDIR : EINVAL, true);
    if (tropGrand) {
        const QByteArray ecarte = nom + ".ecarte";
        if (sansInterruption([&] { return ::rename(nom.constData(), ecarte.constData()); }) != 0)
            return illisible(errno);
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
        if (sansInterruption([&] { return ::unlink(nom.constData()); }) != 0 && errno != ENOENT)
            return echec(nom, errno);
        return {};
    }
    QByteArray octets;
    for (const Note& n : notes) octets += ligne(n);
    // What a run killed while writing left under that name went with the
    // clean-up that comes before.
    const QByteArray nouveau = brouillonRegistre(registre);
    const int fd = ouvrirFichier(nouveau, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return echec(nouveau, errno);
    int numero = ecrireTout(fd, octets.constData(), static_cast<std::size_t>(octets.size()));
    if (numero == 0 && sansInterruption([&] { return ::fsync(fd); }) != 0) numero = errno;
    if (::close(fd) != 0 && numero == 0 && errno != EINTR) numero = errno;
    const auto oterBrouillon = [&] {
        sansInterruption([&] { return ::unlink(nouveau.constData()); });
    };
    if (numero != 0) {
        oterBrouillon();
        return echec(nouveau, numero);
    }
    if (sansInterruption([&] { return ::rename(nouveau.constData(), nom.constData()); }) != 0) {
        numero = errno;
        oterBrouillon();
        return echec(nom, numero);
    }
    SynchroniserDossier(QFile::decodeName(dossier));
    return {};
}

// Removes a regular file (never what a link leads to), only the one
// `note` notes when given. False when it stays.
bool oterFichier(const QByteArray& nom, const Note* note = nullptr) {
    struct stat e {};
    if (sansInterruption([&] { return ::lstat(nom.constData(), &e); }) != 0 || !S_ISREG(e.st_mode))
        return true;
    if (note && !memeIdentite(nom, e, note->id, note->date)) return true;
    return sansInterruption([&] { return ::unlink(nom.constData()); }) == 0 || errno == ENOENT;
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
        const int fd = ouvrirFichier(nom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return echec(errno);
        }
        const std::optional<Identite> vu = identiteOuverte(fd);
        const int numero = errno;
        ::close(fd);
        if (!vu) {
            sansInterruption([&] { return ::unlink(nom.constData()); });
            return echec(numero);
        }
        const Note note{chemin, *vu, maintenant()};
        r.notes.append(note);
        if (const EchecRegistre f = ecrireRegistre(registre, r.notes)) {
            // Not noted: it goes at once.
            oterFichier(nom, &note);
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
    if (sansInterruption([&] { return ::stat(dossier.constData(), &e); }) == 0) return false;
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
    if (sansInterruption([&] { return ::lstat(nom.constData(), &e); }) != 0)
        return errno == ENOENT ? Verdict::Oublier : Verdict::Garder;
    if (!S_ISREG(e.st_mode) || !memeIdentite(nom, e, note.id, note.date)) return Verdict::Oublier;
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
    if (reste || !oterFichier(nom, &note)) return Verdict::Garder;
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
    fd_ = ouvrirFichier(dossier, O_RDONLY | O_DIRECTORY);
    if (fd_ >= 0 && sansInterruption([&] { return ::flock(fd_, LOCK_EX | LOCK_NB); }) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

VerrouDossier::~VerrouDossier() {
    if (fd_ >= 0) ::close(fd_);
}
