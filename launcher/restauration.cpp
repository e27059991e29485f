#include "launcher/restauration.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#include "core/base.h"
#include "platform/dao.h"

namespace {

bool memeFichier(const QString& a, const QString& b) {
    std::error_code ec;
    const bool pareil =
        std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                    std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    return !ec && pareil;
}

// Copies `source` over `cible` through a temporary file beside it.
QString copier(const QString& source, const QString& cible) {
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

}  // namespace

bool EstBaseCollection(const QString& chemin, QString* raison) {
    auto refuser = [raison](const QString& r) {
        if (raison) *raison = r;
        return false;
    };
    const QFileInfo fi(chemin);
    if (!fi.exists() || !fi.isFile()) return refuser(QStringLiteral("File not found"));
    try {
        dao::Database db = dao::Database::open(chemin, dao::Database::Mode::Lecture);
        for (const char* table : {"Album", "LAlbums"})
            if (!db.tableExists(QLatin1String(table)))
                return refuser(QStringLiteral("Not a collection database (no table %1)")
                                   .arg(QLatin1String(table)));
    } catch (const dao::Erreur& e) {
        return refuser(e.message());
    }
    return true;
}

ResultatRestauration RestaurerBase(const QString& source) {
    ResultatRestauration r;
    const QString base = CheminBase();
    if (memeFichier(source, base)) {
        r.etat = ResultatRestauration::MemeFichier;
        return r;
    }
    if (!EstBaseCollection(source, &r.detail)) {
        r.etat = ResultatRestauration::PasUneBase;
        return r;
    }
    // The collection's own file, through any link to it.
    const QFileInfo fb(base);
    const QString cible = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    r.detail = copier(source, cible);
    r.etat =
        r.detail.isEmpty() ? ResultatRestauration::Restauree : ResultatRestauration::EchecCopie;
    // An older copy gets the columns the program reads before any list does.
    if (r.etat == ResultatRestauration::Restauree) MettreAJourStructureBase();
    return r;
}
