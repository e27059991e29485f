#include "launcher/restauration.h"

#include <QFileInfo>

#include "core/base.h"
#include "platform/dao.h"
#include "platform/fichiers.h"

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
    if (MemeFichier(source, base)) {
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
    r.detail = CopierFichier(source, cible);
    r.etat =
        r.detail.isEmpty() ? ResultatRestauration::Restauree : ResultatRestauration::EchecCopie;
    // An older copy gets the columns the program reads before any list does.
    if (r.etat == ResultatRestauration::Restauree) MettreAJourStructureBase();
    return r;
}
