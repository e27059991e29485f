#include "core/donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <vector>

#include "core/base.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "platform/dao.h"
#include "platform/fichiers.h"
#include "platform/interaction.h"

#ifndef BULLARO_INSTALL_DATA_RELATIF
#define BULLARO_INSTALL_DATA_RELATIF "../share/bullaro"
#endif

namespace {

const QString kBase = QStringLiteral("kadro.mdb");
const QString kBaseVierge = QStringLiteral("base vierge.kadro");
const QString kLangueActive = QStringLiteral("defaut.lng");
const QString kImages = QStringLiteral("images");
const QString kTextures = QStringLiteral("Fond Ecran");
// The shipped folders whose files the data folder is given.
const QStringList kDossiersLivres = {QStringLiteral("langues"), kTextures};
// Pictures of images/ that come with the program, not with a collection.
const QStringList kImagesLivrees = {QStringLiteral("No Photo.jpg")};

// The picture columns of the collection, by table.
struct ColonnesImages {
    const char* table;
    std::vector<const char*> colonnes;
};
const std::vector<ColonnesImages>& colonnesImages() {
    static const std::vector<ColonnesImages> c = {
        {"LAlbums", {"Photo1", "Photo2", "dedi1", "dedi2"}},
        {"Serie", {"Photo1", "Photo2"}},
        {"Auteurs", {"Photo1", "Photo2"}},
        {"Editeur", {"Photo1", "Photo2"}},
        {"ExLibris", {"Photo1", "Photo2"}},
        {"PresseKadro", {"Photo1", "Photo2"}},
    };
    return c;
}

QString natif(const QString& chemin) {
    return QDir::toNativeSeparators(chemin);
}

bool memeDossier(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Copies what the installation's folder `sous` holds and the data folder
// lacks. A file that cannot be copied now is tried again at the next start.
void completerDossier(const QString& sous, QStringList* copies) {
    const QDir source(CheminInstallation(sous));
    const QStringList noms = source.entryList(QDir::Files | QDir::Readable, QDir::Name);
    if (noms.isEmpty()) return;
    const QDir cible(CheminDonnees(sous));
    if (!cible.exists() && !QDir().mkpath(cible.path())) return;
    for (const QString& nom : noms) {
        const QString destination = cible.filePath(nom);
        // Anything of that name (file, folder, link) is the user's own.
        if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) continue;
        if (CopierFichier(source.filePath(nom), destination).isEmpty()) *copies << sous + "/" + nom;
    }
}

// Points the picture paths of the collection at `tmp` that name a moved
// picture (old path -> new path) to its new place; one unit of work.
void repointerImages(const QString& base, const QHash<QString, QString>& deplacees,
                     const QString& ancienDossierImages) {
    if (deplacees.isEmpty()) return;
    const QString ancienReel = QFileInfo(ancienDossierImages).canonicalFilePath();
    auto nouveau = [&](const QString& valeur) -> QString {
        const QString propre = QDir::cleanPath(QDir::fromNativeSeparators(valeur));
        if (auto it = deplacees.constFind(propre); it != deplacees.constEnd()) return *it;
        // The old folder reached through another spelling (a link).
        const QFileInfo fi(propre);
        if (fi.isAbsolute() && !ancienReel.isEmpty() &&
            QFileInfo(fi.path()).canonicalFilePath() == ancienReel) {
            const QString meme = QDir::cleanPath(ancienDossierImages + "/" + fi.fileName());
            if (auto it = deplacees.constFind(meme); it != deplacees.constEnd()) return *it;
        }
        return QString();
    };
    dao::Database db = dao::Database::open(base);
    dao::Transaction unite(db);
    for (const ColonnesImages& t : colonnesImages()) {
        const QString table = QLatin1String(t.table);
        if (!db.tableExists(table)) continue;
        for (const char* c : t.colonnes) {
            const QString colonne = QLatin1String(c);
            if (!db.columnExists(table, colonne)) continue;
            dao::Recordset rs = db.openRecordset("SELECT rowid, " + colonne + " FROM " + table +
                                                 " WHERE " + colonne + " IS NOT NULL");
            for (; !rs.eof(); rs.moveNext()) {
                const QString nouvelle = nouveau(rs.texte(1));
                if (nouvelle.isEmpty()) continue;
                db.execute("UPDATE " + table + " SET " + colonne + " = ? WHERE rowid = ?",
                           {nouvelle, rs.field(0)});
            }
        }
    }
    unite.commit();
}

// Moves the collection kept in `ancien` into the data folder. Everything is
// first copied and made ready beside its final place; the originals go only
// once the data folder's kadro.mdb is in place. Returns "" on success, else
// why it failed, after removing every copy it made.
QString deplacerCollection(const QString& ancien) {
    const QDir vieux(ancien);
    const QDir images(CheminDonnees(kImages));
    const QString temporaire = CheminDonnees(kBase + ".deplacement");
    QStringList faits;  // copies made, removed again on failure
    QHash<QString, QString> deplacees;
    QStringList originaux;

    auto echec = [&](const QString& raison) {
        for (const QString& f : faits) QFile::remove(f);
        QFile::remove(temporaire);
        return raison.isEmpty() ? QStringLiteral("?") : raison;
    };

    if (!QDir().mkpath(images.path()))
        return echec(QStringLiteral("impossible de créer %1").arg(natif(images.path())));
    const QDir vieillesImages(vieux.filePath(kImages));
    for (const QString& nom : vieillesImages.entryList(QDir::Files, QDir::Name)) {
        if (kImagesLivrees.contains(nom)) continue;
        const QString cible = images.filePath(nom);
        // A picture of that name already there stays; the old one stays too.
        if (QFileInfo(cible).exists()) continue;
        const QString source = vieillesImages.filePath(nom);
        const QString erreur = CopierFichier(source, cible);
        if (!erreur.isEmpty()) return echec(natif(source) + " : " + erreur);
        faits << cible;
        originaux << source;
        deplacees.insert(QDir::cleanPath(source), cible);
    }

    const QString vieilleBase = vieux.filePath(kBase);
    QString erreur = CopierFichier(vieilleBase, temporaire);
    if (!erreur.isEmpty()) return echec(natif(vieilleBase) + " : " + erreur);
    try {
        repointerImages(temporaire, deplacees, vieillesImages.path());
    } catch (const dao::Erreur& e) {
        return echec(natif(vieilleBase) + " : " + e.message());
    }

    const QString vieilleLangue = vieux.filePath(kLangueActive);
    if (QFileInfo(vieilleLangue).isFile() && !QFileInfo::exists(CheminDonnees(kLangueActive))) {
        erreur = CopierFichier(vieilleLangue, CheminDonnees(kLangueActive));
        if (!erreur.isEmpty()) return echec(natif(vieilleLangue) + " : " + erreur);
        faits << CheminDonnees(kLangueActive);
        originaux << vieilleLangue;
    }

    if (!QFile::rename(temporaire, CheminBase()))
        return echec(QStringLiteral("impossible de créer %1").arg(natif(CheminBase())));
    originaux << vieilleBase;
    // The data folder now holds the collection: the originals may go. One
    // that cannot be removed (a read-only folder) is merely left behind.
    for (const QString& f : originaux) QFile::remove(f);
    return QString();
}

// The chosen background texture, when it lay in the old folder, is taken
// from the data folder's copy.
void repointerTexture(const QString& ancien) {
    const QString ancienneTextures = QDir(ancien).filePath(kTextures);
    const QString fond = param::FondScreen();
    if (!fond.isEmpty() && memeDossier(QFileInfo(fond).path(), ancienneTextures)) {
        const QString copie = QDir(CheminDonnees(kTextures)).filePath(QFileInfo(fond).fileName());
        if (QFileInfo(copie).isFile()) param::setFondScreen(copie);
    }
    if (memeDossier(param::RepFondScreen(), ancienneTextures))
        param::setRepFondScreen(param::RepFondScreenParDefaut());
}

}  // namespace

QString DossierDonneesUtilisateur() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TrouverDossierInstallation(const QString& dossierExecutable) {
    const QDir exe(dossierExecutable);
    for (const QString& d :
         {exe.path(), QDir::cleanPath(exe.filePath(QStringLiteral(BULLARO_INSTALL_DATA_RELATIF)))})
        if (QFileInfo(QDir(d).filePath(kBaseVierge)).isFile()) return d;
    return exe.path();
}

bool EstCollectionVide(const QString& chemin) {
    try {
        // Read-write, so that an interrupted write of the file is rolled
        // back before it is looked at.
        dao::Database db = dao::Database::open(chemin);
        dao::Recordset tables = db.openRecordset(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = dao::exigerIdentifiant(tables.texte(0));
            if (!db.scalar("SELECT 1 FROM " + table + " LIMIT 1").isNull()) return false;
        }
        return true;
    } catch (const dao::Erreur&) {
        return false;
    }
}

PreparationDonnees PreparerDossierDonnees(const QString& ancienDossier) {
    PreparationDonnees r;
    const QString dossier = Etat().DossierDonnees;
    if (!QDir().mkpath(dossier)) {
        r.etat = PreparationDonnees::Echec;
        r.erreur =
            QStringLiteral("Impossible de créer le dossier de données %1").arg(natif(dossier));
        return r;
    }
    if (!QFileInfo::exists(CheminBase())) {
        const QString vieilleBase = QDir(ancienDossier).filePath(kBase);
        if (!ancienDossier.isEmpty() && !memeDossier(ancienDossier, dossier) &&
            QFileInfo(vieilleBase).isFile() && !EstCollectionVide(vieilleBase)) {
            const QString erreur = deplacerCollection(ancienDossier);
            if (!erreur.isEmpty()) {
                r.etat = PreparationDonnees::Echec;
                r.ancienDossier = ancienDossier;
                r.erreur = QStringLiteral(
                               "La collection de %1 n'a pas pu être déplacée dans le dossier de "
                               "données %2 : %3. Rien n'a été modifié.")
                               .arg(natif(ancienDossier), natif(dossier), erreur);
                return r;
            }
            r.etat = PreparationDonnees::Deplacee;
            r.ancienDossier = ancienDossier;
        } else {
            const QString erreur = CopierFichier(CheminInstallation(kBaseVierge), CheminBase());
            if (!erreur.isEmpty()) {
                r.etat = PreparationDonnees::Echec;
                r.erreur = natif(CheminBase()) + " : " + erreur;
                return r;
            }
            r.copies << kBase;
        }
    }
    for (const QString& sous : kDossiersLivres) completerDossier(sous, &r.copies);
    QDir().mkpath(CheminDonnees(kImages));
    if (r.etat == PreparationDonnees::Deplacee) repointerTexture(ancienDossier);
    return r;
}

bool DemarrerDossierDonnees(const QString& ancienDossier) {
    const PreparationDonnees r = PreparerDossierDonnees(ancienDossier);
    switch (r.etat) {
        case PreparationDonnees::Prete:
            return true;
        case PreparationDonnees::Deplacee:
            ui::message(ui::Style::Information,
                        QStringLiteral("Votre collection (kadro.mdb et ses images) a été déplacée "
                                       "de\n%1\ndans votre dossier de données :\n%2\n\nC'est là "
                                       "qu'elle est désormais conservée ; sauvegardez-la et "
                                       "restaurez-la depuis le lanceur.")
                            .arg(natif(r.ancienDossier), natif(Etat().DossierDonnees)));
            return true;
        case PreparationDonnees::Echec:
            // The message text comes from the interface texts.
            ChargerTextesAuDemarrage();
            ui::message(ui::Style::Critique, Texte(0) + "\n" + r.erreur);
            return false;
    }
    return false;
}
