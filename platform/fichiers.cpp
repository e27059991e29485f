#include "platform/fichiers.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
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
    char tampon[1 << 16];
    for (;;) {
        const qint64 n = entree.read(tampon, sizeof tampon);
        if (n < 0) return abandonner(sortie, entree.errorString());
        if (n == 0) break;
        // A short write is written on: the next one fails with the reason.
        for (qint64 fait = 0; fait < n;) {
            const qint64 k = sortie.write(tampon + fait, n - fait);
            if (k <= 0) {
                echec(QString());
                return abandonner(sortie, sortie.errorString());
            }
            fait += k;
        }
    }
    if (!sortie.commit()) return echec(sortie.errorString());
    return QString();
}

QString RemplacerFichier(const QString& source, const QString& cible) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(source).toStdString()),
                            std::filesystem::path(QFile::encodeName(cible).toStdString()), ec);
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

QString ReserverFichierTravail(const QString& cible, const QString& genre, QString* erreur) {
    QTemporaryFile f(cible + '.' + genre + "-XXXXXX");
    f.setAutoRemove(false);
    if (!f.open()) {
        if (erreur) *erreur = f.errorString();
        return QString();
    }
    return f.fileName();
}

namespace {

// A work file as a copy leaves it: empty (reserved), or an SQLite database
// begun or whole.
bool contenuDeTravail(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray tete = f.read(16);
    return tete.isEmpty() || tete == QByteArray("SQLite format 3\0", 16);
}

// Names of work files after `cible` (any name when empty) for `genres`:
// the work file itself is the first capture, then what SQLite adds.
QRegularExpression nomsDeTravail(const QStringList& genres, const QString& cible) {
    QStringList motifs;
    for (const QString& g : genres) motifs << QRegularExpression::escape(g);
    const QString avant =
        cible.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(cible);
    return QRegularExpression("^(" + avant + "\\.(?:" + motifs.join('|') +
                              ")-[A-Za-z0-9]{6})(-journal|-wal|-shm)?$");
}

}  // namespace

bool EstNomDeTravail(const QString& nom, const QStringList& genres) {
    const QRegularExpressionMatch m = nomsDeTravail(genres, QString()).match(nom);
    return m.hasMatch() && m.captured(2).isEmpty();
}

void OterFichiersTravail(const QString& dossier, const QStringList& genres, const QString& cible,
                         const QStringList& garder) {
    if (genres.isEmpty()) return;
    const QRegularExpression nom = nomsDeTravail(genres, cible);
    const QDir d(dossier);
    // The work files first, then what SQLite keeps beside those removed or
    // gone.
    QStringList annexes;
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = nom.match(f);
        if (!m.hasMatch()) continue;
        if (!m.captured(2).isEmpty()) {
            annexes << f;
            continue;
        }
        const QString chemin = d.filePath(f);
        if (!contenuDeTravail(chemin) ||
            std::any_of(garder.begin(), garder.end(),
                        [&](const QString& g) { return MemeFichier(chemin, g); }))
            continue;
        QFile::remove(chemin);
    }
    for (const QString& f : std::as_const(annexes))
        if (!QFileInfo::exists(d.filePath(nom.match(f).captured(1)))) QFile::remove(d.filePath(f));
}
