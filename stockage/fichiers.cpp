#include "stockage/fichiers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

bool MemeFichier(const QString& a, const QString& b) {
    std::error_code ec;
    const bool pareil =
        std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                    std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    return !ec && pareil;
}

namespace {

// Gives up a copy in progress, keeping the reason it failed: cancelling
// would otherwise replace it with its own.
QString abandonner(QSaveFile& fichier, const QString& raison) {
    fichier.cancelWriting();
    return raison;
}

// Which side of a copy failed.
enum class Panne { Aucune, Lecture, Ecriture };

// Copies what `entree` holds into `sortie` (opened unbuffered, so that a
// failed write keeps the system's own reason). A short write is written
// on: the next one fails with the reason.
Panne recopier(QFile& entree, QFileDevice& sortie) {
    char tampon[1 << 16];
    for (;;) {
        const qint64 n = entree.read(tampon, sizeof tampon);
        if (n < 0) return Panne::Lecture;
        if (n == 0) return Panne::Aucune;
        for (qint64 fait = 0; fait < n;) {
            const qint64 k = sortie.write(tampon + fait, n - fait);
            if (k <= 0) return Panne::Ecriture;
            fait += k;
        }
    }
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

QString CopierFichier(const QString& source, const QString& cible, bool* plein) {
    if (plein) *plein = false;
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) return entree.errorString();
    QSaveFile sortie(cible);
    // The system reports a full disk as a lack of resource.
    auto echec = [&](const QString& raison) {
        if (plein) *plein = sortie.error() == QFileDevice::ResourceError;
        return raison;
    };
    // Unbuffered, so a failed write reports the system's own reason.
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return echec(sortie.errorString());
    switch (recopier(entree, sortie)) {
        case Panne::Lecture:
            return abandonner(sortie, entree.errorString());
        case Panne::Ecriture:
            echec(QString());
            return abandonner(sortie, sortie.errorString());
        case Panne::Aucune:
            break;
    }
    if (!sortie.commit()) return echec(sortie.errorString());
    return QString();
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

QString CopierDansTravail(const QString& source, const QString& travail, bool* plein) {
    if (plein) *plein = false;
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) return entree.errorString();
    QFile sortie(travail);
    // The system reports a full disk as a lack of resource.
    auto echec = [&] {
        if (plein) *plein = sortie.error() == QFileDevice::ResourceError;
        return sortie.errorString();
    };
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return echec();
    switch (recopier(entree, sortie)) {
        case Panne::Lecture:
            return entree.errorString();
        case Panne::Ecriture:
            return echec();
        case Panne::Aucune:
            break;
    }
    return QString();
}

namespace {

// A line of the record: the path's bytes, its '%' and line ends escaped, so
// that no name, however odd, reads as two.
QByteArray ligneRegistre(const QString& chemin) {
    return QFile::encodeName(chemin).replace('%', "%25").replace('\n', "%0A");
}

// Puts a record too large to be one of the program's aside, unread, under a
// name of its own (replacing one set aside before).
void ecarterRegistre(const QString& registre) {
    const QByteArray nom = QFile::encodeName(registre);
    ::rename(nom.constData(), (nom + ".ecarte").constData());
}

// The mark of a line whose file no clean-up removes (see
// GarderFichierTravail): written before the path, which always begins with
// a slash, so that a program that does not know it reads no path there.
constexpr char MarqueGarde[] = "garde ";

// A line of the record: a path, and whether its file is kept whatever the
// clean-up.
struct Note {
    QString chemin;
    bool garde = false;
};

// The paths the record notes. A line that cannot name a file once decoded
// (a NUL in it, bytes the system's names would not give back) is none.
// `lu` tells whether there was a record to read.
QList<Note> lireRegistre(const QString& registre, bool* lu = nullptr) {
    if (lu) *lu = false;
    // Never through a link, never blocking on a pipe planted in its place.
    const int fd = ::open(QFile::encodeName(registre).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray octets;
    bool tropGrand = false;
    struct stat e {};
    if (::fstat(fd, &e) == 0 && S_ISREG(e.st_mode)) {
        tropGrand = e.st_size > TailleMaxRegistre;
        char tampon[4096];
        for (ssize_t n; !tropGrand && (n = ::read(fd, tampon, sizeof tampon)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            octets.append(tampon, n);
            // Grown while it was read.
            tropGrand = octets.size() > TailleMaxRegistre;
        }
    }
    ::close(fd);
    if (tropGrand) {
        ecarterRegistre(registre);
        return {};
    }
    if (lu) *lu = S_ISREG(e.st_mode);
    QList<Note> notes;
    for (QByteArray l : octets.split('\n')) {
        if (l.isEmpty()) continue;
        const bool garde = l.startsWith(MarqueGarde);
        if (garde) l.remove(0, qsizetype(sizeof MarqueGarde - 1));
        const QByteArray brut = QByteArray::fromPercentEncoding(l);
        const QString chemin = QFile::decodeName(brut);
        if (!brut.contains('\0') && QFile::encodeName(chemin) == brut)
            notes.append({chemin, garde});
    }
    return notes;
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
// before and after the rename; an empty record is removed. Returns 0, else
// the system's error number.
int ecrireRegistre(const QString& registre, const QList<Note>& notes) {
    const QByteArray nom = QFile::encodeName(registre);
    const QByteArray dossier = QFile::encodeName(QFileInfo(registre).absolutePath());
    if (notes.isEmpty()) {
        if (::unlink(nom.constData()) != 0 && errno != ENOENT) return errno;
        return 0;
    }
    QByteArray octets;
    for (const Note& n : notes)
        octets +=
            (n.garde ? QByteArray(MarqueGarde) : QByteArray()) + ligneRegistre(n.chemin) + '\n';
    // What a run killed while writing left under that name went with the
    // clean-up that comes before.
    const QByteArray nouveau = brouillonRegistre(registre);
    const int fd = ::open(nouveau.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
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
    if (numero == 0 && ::rename(nouveau.constData(), nom.constData()) != 0) numero = errno;
    if (numero != 0) {
        ::unlink(nouveau.constData());
        return numero;
    }
    SynchroniserDossier(QFile::decodeName(dossier));
    return 0;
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

QString ReserverFichierTravail(const QString& registre, const QString& cible, const QString& genre,
                               QString* erreur, int* numero, bool* duRegistre) {
    if (duRegistre) *duRegistre = false;
    const auto echec = [&](int n) {
        if (erreur) *erreur = QString::fromLocal8Bit(std::strerror(n));
        if (numero) *numero = n;
        return QString();
    };
    for (int essai = 0; essai < 100; ++essai) {
        const QString chemin =
            QFileInfo(cible).absoluteFilePath() + '.' + genre + '-' + suffixeAuHasard();
        const QByteArray nom = QFile::encodeName(chemin);
        // A name no file has: noted before the file is made, so that a run
        // ended at any point leaves nothing the record does not name.
        struct stat e {};
        if (::lstat(nom.constData(), &e) == 0) continue;
        if (errno != ENOENT) return echec(errno);
        QList<Note> notes = lireRegistre(registre);
        notes.append({chemin});
        if (const int n = ecrireRegistre(registre, notes)) {
            if (duRegistre) *duRegistre = true;
            return echec(n);
        }
        const int fd =
            ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return chemin;
        }
        const int n = errno;
        notes.removeLast();
        ecrireRegistre(registre, notes);
        if (n != EEXIST) return echec(n);
    }
    return echec(EEXIST);
}

bool OublierFichierTravail(const QString& registre, const QString& chemin) {
    QList<Note> notes = lireRegistre(registre);
    if (!retirerNotes(notes, chemin)) return true;
    return ecrireRegistre(registre, notes) == 0;
}

bool GarderFichierTravail(const QString& registre, const QString& chemin, int* numero) {
    QList<Note> notes = lireRegistre(registre);
    int n = ENOENT;
    if (retirerNotes(notes, chemin)) {
        notes.append({chemin, true});
        n = ecrireRegistre(registre, notes);
    }
    if (numero) *numero = n;
    return n == 0;
}

QStringList FichiersTravailNotes(const QString& registre) {
    QStringList chemins;
    for (const Note& n : lireRegistre(registre)) chemins << n.chemin;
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
    if (!regles.dossier.isEmpty() && chemin.left(barre) != QDir::cleanPath(regles.dossier))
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

// Removes a regular file (never what a link leads to). False when it
// stays.
bool oterFichier(const QByteArray& nom) {
    struct stat e {};
    if (::lstat(nom.constData(), &e) != 0 || !S_ISREG(e.st_mode)) return true;
    return ::unlink(nom.constData()) == 0 || errno == ENOENT;
}

// Removes a work file that is a regular file, with what SQLite keeps beside
// it: those first, so that a run ended half-way leaves the file noted.
Verdict oterTravail(const QString& chemin) {
    struct stat e {};
    const QByteArray nom = QFile::encodeName(chemin);
    if (::lstat(nom.constData(), &e) != 0)
        return errno == ENOENT ? Verdict::Oublier : Verdict::Garder;
    if (!S_ISREG(e.st_mode)) return Verdict::Oublier;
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
    if (reste || !oterFichier(nom)) return Verdict::Garder;
    return Verdict::Oublier;
}

Verdict trier(const Note& note, const ReglesTravaux& regles) {
    const QString& chemin = note.chemin;
    // A file kept whatever the clean-up is the user's now.
    if (note.garde || !nomDeTravail(chemin, regles)) return Verdict::Oublier;
    // Another folder is not looked at, not even by its name.
    if (!regles.seulDans.isEmpty() &&
        chemin.left(chemin.lastIndexOf('/')) != QDir::cleanPath(regles.seulDans))
        return Verdict::Garder;
    if (dossierAbsent(chemin)) return Verdict::Garder;
    if (std::any_of(regles.garder.begin(), regles.garder.end(),
                    [&](const QString& g) { return MemeFichier(chemin, g); }))
        return Verdict::Oublier;
    return Verdict::Oter;
}

}  // namespace

void OterFichiersTravail(const QString& registre, const ReglesTravaux& regles) {
    // The record a run killed while writing it left half-made.
    oterFichier(brouillonRegistre(registre));
    bool lu = false;
    QList<Note> notes = lireRegistre(registre, &lu);
    if (!lu) return;
    // A file marked kept on one line is kept whatever another line says.
    QStringList gardes;
    for (const Note& note : notes)
        if (note.garde) gardes << note.chemin;
    for (Note& note : notes) note.garde = gardes.contains(note.chemin);
    QList<Note> restent;
    for (const Note& note : notes) {
        Verdict sort = trier(note, regles);
        if (sort == Verdict::Oter) sort = oterTravail(note.chemin);
        if (sort == Verdict::Garder &&
            std::none_of(restent.begin(), restent.end(),
                         [&](const Note& r) { return r.chemin == note.chemin; }))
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
