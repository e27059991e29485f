#include "launcher/textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/parametres.h"
#include "platform/texte.h"

namespace textures {

QString Dossier() {
    return param::RepFondScreenParDefaut();
}

QStringList LireTextures() {
    QStringList lignes;
    const QStringList noms = QDir(Dossier()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nom : noms)
        if (texte::Trim(nom).toUpper().endsWith(QLatin1String(".JPG")))
            lignes << nom.left(nom.size() - 4).toUpper();
    return lignes;
}

namespace {
// The name of the folder's file matching `nomFichier` whatever its case.
QString nomPresent(const QString& nomFichier) {
    const QStringList noms = QDir(Dossier()).entryList(QDir::Files | QDir::Hidden);
    if (noms.contains(nomFichier)) return nomFichier;
    for (const QString& nom : noms)
        if (nom.compare(nomFichier, Qt::CaseInsensitive) == 0) return nom;
    return QString();
}
}  // namespace

QString CheminTexture(const QString& nomFichier) {
    const QString present = nomPresent(nomFichier);
    return Dossier() + (present.isEmpty() ? nomFichier : present);
}

QString TexteAjout(const QString& nomFichier) {
    return nomFichier.section('.', 0, 0);
}

std::optional<QString> AjouterTexture(const QString& source) {
    // The file's own name: what follows the last separator of either kind.
    QString nom = source;
    nom = nom.mid(nom.lastIndexOf('\\') + 1);
    nom = nom.mid(nom.lastIndexOf('/') + 1);
    if (nom.isEmpty() || nom == "." || nom == ".." || !QFileInfo(source).isFile())
        return std::nullopt;
    if (!QDir().mkpath(Dossier())) return std::nullopt;

    const QString ancien = nomPresent(nom);
    const QString cible = Dossier() + nom;
    const QString sourceReelle = QFileInfo(source).canonicalFilePath();
    if (!ancien.isEmpty() && QFileInfo(Dossier() + ancien).canonicalFilePath() == sourceReelle) {
        // Already in the folder: copying it onto itself would lose it.
        if (ancien != nom && !QFile::rename(Dossier() + ancien, cible)) return std::nullopt;
        return TexteAjout(nom);
    }
    // Copied beside the file it replaces first, so a failed copy loses nothing.
    const QString provisoire = Dossier() + ".ajout-" + nom;
    QFile::remove(provisoire);
    if (!QFile::copy(source, provisoire)) return std::nullopt;
    if (!ancien.isEmpty() && !QFile::remove(Dossier() + ancien)) {
        QFile::remove(provisoire);
        return std::nullopt;
    }
    if (!QFile::rename(provisoire, cible)) {
        QFile::remove(provisoire);
        return std::nullopt;
    }
    return TexteAjout(nom);
}

QString EnregistrerTexture(const QString& nomFichier) {
    const QString chemin = CheminTexture(nomFichier);
    param::setFondScreen(chemin);
    param::setRepFondScreen(Dossier());
    return chemin;
}

}  // namespace textures
