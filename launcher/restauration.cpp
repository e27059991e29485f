#include "launcher/restauration.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "core/base.h"
#include "core/structure.h"
#include "platform/dao.h"
#include "platform/fichiers.h"

namespace {

// Replaces `cible` by `source` in one step (both in one folder).
QString remplacer(const QString& source, const QString& cible) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(source).toStdString()),
                            std::filesystem::path(QFile::encodeName(cible).toStdString()), ec);
    return ec ? QString::fromLocal8Bit(ec.message().c_str()) : QString();
}

QString panne(EtapeRestauration etape) {
    const auto& f = PanneRestauration();
    return f ? f(etape) : QString();
}

}  // namespace

std::function<QString(EtapeRestauration)>& PanneRestauration() {
    static std::function<QString(EtapeRestauration)> f;
    return f;
}

QString VerifierCopieCollection(const QString& copie) {
    try {
        {
            dao::Database db = dao::Database::open(copie);
            // The indexes hold nothing but what their tables hold: they are
            // rebuilt first, so that an index ordered by another program's
            // rule for names is not taken for damage. Damaged tables make
            // this or the check below fail.
            db.execute(QStringLiteral("REINDEX"));
            dao::Recordset rs = db.openRecordset(QStringLiteral("PRAGMA integrity_check"));
            QStringList defauts;
            for (; !rs.eof() && defauts.size() < 5; rs.moveNext())
                if (rs.texte(0) != QLatin1String("ok")) defauts << rs.texte(0);
            if (!defauts.isEmpty())
                return QStringLiteral("fichier endommagé (%1)").arg(defauts.join(" ; "));
            const QString manque = StructureManquante(db, false);
            if (!manque.isEmpty())
                return QStringLiteral("ce n'est pas une base de collection (%1)").arg(manque);
        }
        // An older copy is brought to the current form as the start-up
        // would do it, here on the scratch copy.
        MettreAJourStructureFichier(copie);
        dao::Database db = dao::Database::open(copie);
        const QString manque = StructureManquante(db, true);
        if (!manque.isEmpty())
            return QStringLiteral("la mise à jour ne peut l'amener à la forme actuelle (%1)")
                .arg(manque);
    } catch (const dao::Erreur& e) {
        if ((e.code() & 0xff) == SQLITE_CORRUPT)
            return QStringLiteral("fichier endommagé (%1)").arg(e.message());
        return QStringLiteral("ce n'est pas une base de collection lisible (%1)").arg(e.message());
    }
    return QString();
}

ResultatRestauration RestaurerBase(const QString& source) {
    ResultatRestauration r;
    auto fin = [&r](ResultatRestauration::Etat etat, const QString& detail) {
        r.etat = etat;
        r.detail = detail;
        return r;
    };
    const QString base = CheminBase();
    if (MemeFichier(source, base))
        return fin(ResultatRestauration::MemeFichier,
                   QStringLiteral("Le fichier choisi est la collection elle-même : il n'y a rien "
                                  "à restaurer."));
    if (!QFileInfo(source).isFile())
        return fin(ResultatRestauration::PasUneBase, QStringLiteral("fichier introuvable"));

    // The collection's own file, through any link to it; the work files lie
    // beside it so that putting one in its place is a single rename.
    const QFileInfo fb(base);
    const QString cible = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    const QString travail = cible + ".restauration";
    const QString securite = cible + ".avant-restauration";
    const bool existante = QFileInfo::exists(cible);
    auto nettoyer = [&] {
        QFile::remove(travail);
        QFile::remove(securite);
    };

    QString erreur = panne(EtapeRestauration::CopieTravail);
    if (erreur.isEmpty()) erreur = CopierFichier(source, travail);
    if (!erreur.isEmpty()) {
        nettoyer();
        return fin(ResultatRestauration::EchecCopie, erreur);
    }

    erreur = panne(EtapeRestauration::Verification);
    if (erreur.isEmpty()) erreur = VerifierCopieCollection(travail);
    if (!erreur.isEmpty()) {
        nettoyer();
        return fin(ResultatRestauration::PasUneBase, erreur);
    }

    erreur = panne(EtapeRestauration::CopieSecurite);
    if (erreur.isEmpty() && existante) erreur = CopierFichier(cible, securite);
    if (!erreur.isEmpty()) {
        nettoyer();
        return fin(ResultatRestauration::EchecCopie, erreur);
    }

    erreur = panne(EtapeRestauration::Remplacement);
    if (erreur.isEmpty()) erreur = remplacer(travail, cible);
    if (!erreur.isEmpty()) {
        nettoyer();
        return fin(ResultatRestauration::EchecCopie, erreur);
    }

    erreur = panne(EtapeRestauration::Ouverture);
    if (erreur.isEmpty()) {
        try {
            dao::Database db = dao::Database::open(cible);
            const QString manque = StructureManquante(db, true);
            if (!manque.isEmpty()) erreur = manque;
        } catch (const dao::Erreur& e) {
            erreur = e.message();
        }
    }
    if (!erreur.isEmpty()) {
        // The former collection goes back in place.
        const QString retour = existante ? remplacer(securite, cible) : QString();
        if (!existante) QFile::remove(cible);
        QFile::remove(travail);
        if (!retour.isEmpty())
            // The safety copy stays: it is the collection now.
            return fin(ResultatRestauration::EchecCopie,
                       erreur + QStringLiteral(" ; la collection d'avant est dans %1 (%2)")
                                    .arg(QDir::toNativeSeparators(securite), retour));
        return fin(ResultatRestauration::EchecCopie, erreur);
    }
    nettoyer();
    return fin(ResultatRestauration::Restauree, QString());
}
