#include "platform/fichiers.h"

#include <QFile>
#include <QSaveFile>
#include <filesystem>

bool MemeFichier(const QString& a, const QString& b) {
    std::error_code ec;
    const bool pareil =
        std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                    std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    return !ec && pareil;
}

bool EcrireFichierEntier(const QString& chemin, const QByteArray& octets) {
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

QString CopierFichier(const QString& source, const QString& cible) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) return entree.errorString();
    QSaveFile sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly)) return sortie.errorString();
    char tampon[1 << 16];
    for (;;) {
        const qint64 n = entree.read(tampon, sizeof tampon);
        if (n < 0) {
            sortie.cancelWriting();
            return entree.errorString();
        }
        if (n == 0) break;
        if (sortie.write(tampon, n) != n) {
            sortie.cancelWriting();
            return sortie.errorString();
        }
    }
    if (!sortie.commit()) return sortie.errorString();
    return QString();
}
