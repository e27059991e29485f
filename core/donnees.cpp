#include "core/donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <functional>
#include <system_error>
#include <vector>

#include "core/base.h"
#include "core/dire.h"
#include "core/essais.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/raisons.h"
#include "core/sauvegarde.h"
#include "core/textes.h"
#include "platform/interaction/messages.h"
#include "stockage/dao.h"
#include "stockage/fichiers.h"
#include "stockage/instance.h"
#include "stockage/texte.h"

#ifndef BULLARO_INSTALL_DATA_RELATIF
#define BULLARO_INSTALL_DATA_RELATIF "../share/bullaro"
#endif

namespace {

const QString kBase = QStringLiteral("kadro.mdb");
// Work files of a move, in the data folder: the collection made ready
// beside its place, and the list of originals to remove once it is there.
const QString kBaseDeplacee = QStringLiteral("kadro.mdb.deplacement");
const QString kFinDeplacement = QStringLiteral("kadro.mdb.deplacement-fin");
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

// A path as the system resolves it, also when its last parts do not exist
// yet: the deepest existing folder resolved through links, then the rest.
QString cheminReel(const QString& chemin) {
    const QString absolu = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    QStringList reste;
    QString courant = absolu;
    for (;;) {
        const QFileInfo fi(courant);
        if (fi.exists()) {
            const QString reel = fi.canonicalFilePath();
            return reste.isEmpty() ? reel : QDir::cleanPath(reel + "/" + reste.join('/'));
        }
        const QString parent = fi.path();
        if (parent == courant || parent.isEmpty()) return absolu;
        reste.prepend(fi.fileName());
        courant = parent;
    }
}

void etapeDeplacement() {
    if (const auto& f = InterruptionDeplacement()) f();
}

// Whether two files hold the same bytes.
bool memesOctets(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    if (fa.size() != fb.size()) return false;
    for (;;) {
        const QByteArray x = fa.read(1 << 16), y = fb.read(1 << 16);
        if (x != y) return false;
        if (x.isEmpty())
            return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
    }
}

// Replaces `cible` by `source` in one step (both in one folder). 0, else the
// system's error number.
int remplacerFichier(const QString& source, const QString& cible) {
    // The connection kept idle since the last operation lets the file go.
    dao::fermerConnexionEnReserve();
    int numero = 0;
    return RemplacerFichier(source, cible, &numero).isEmpty() ? 0 : (numero ? numero : EIO);
}

// Runs `f` on each picture column of the collection that the file has.
void pourChaqueColonneImage(dao::Database& db,
                            const std::function<void(const QString&, const QString&)>& f) {
    for (const ColonnesImages& t : colonnesImages()) {
        const QString table = QLatin1String(t.table);
        if (!db.tableExists(table)) continue;
        for (const char* c : t.colonnes) {
            const QString colonne = QLatin1String(c);
            if (db.columnExists(table, colonne)) f(table, colonne);
        }
    }
}

// Every picture path the collection stores (blank ones left out).
QStringList cheminsImages(dao::Database& db) {
    QStringList chemins;
    pourChaqueColonneImage(db, [&](const QString& table, const QString& colonne) {
        db.parcourir("SELECT " + colonne + " FROM " + table + " WHERE trim(" + colonne + ") <> ''",
                     {}, [&](const dao::Ligne& l) { chemins << l.texte(0).trimmed(); });
    });
    return chemins;
}

// Points the picture paths of the collection at `base` that name a moved
// picture (old path -> new path) to its new place; one unit of work.
void repointerImages(const QString& base, const QHash<QString, QString>& deplacees,
                     const QString& ancienDossierImages) {
    if (deplacees.isEmpty()) return;
    const QString ancienReel = QFileInfo(ancienDossierImages).canonicalFilePath();
    auto nouveau = [&](const QString& valeur) -> QString {
        const QString propre = QDir::cleanPath(QDir::fromNativeSeparators(valeur.trimmed()));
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
    pourChaqueColonneImage(db, [&](const QString& table, const QString& colonne) {
        dao::Recordset rs = db.openRecordset("SELECT rowid, " + colonne + " FROM " + table +
                                             " WHERE " + colonne + " IS NOT NULL");
        for (; !rs.eof(); rs.moveNext()) {
            const QString nouvelle = nouveau(rs.texte(1));
            if (nouvelle.isEmpty()) continue;
            db.execute("UPDATE " + table + " SET " + colonne + " = ? WHERE rowid = ?",
                       {nouvelle, rs.field(0)});
        }
    });
    unite.commit();
}

// Where the picture `source` goes in the data folder's images/: under its
// own name, or, when that name holds another picture, "name-2.ext",
// "name-3.ext"... The first place that holds no file, or the same bytes (a
// copy a stopped move made), is taken; `dejaLa` tells which.
QString placeImage(const QDir& images, const QString& source, bool* dejaLa) {
    const QFileInfo fi(source);
    const QString suffixe = fi.suffix().isEmpty() ? QString() : "." + fi.suffix();
    for (int n = 1;; ++n) {
        const QString cible = images.filePath(
            n == 1 ? fi.fileName()
                   : QStringLiteral("%1-%2%3").arg(fi.completeBaseName()).arg(n).arg(suffixe));
        const QFileInfo ci(cible);
        if (!ci.exists() && !ci.isSymLink()) {
            *dejaLa = false;
            return cible;
        }
        if (ci.isFile() && memesOctets(source, cible)) {
            *dejaLa = true;
            return cible;
        }
    }
}

// Plain words for a file step that failed: the file, then the system's
// reason in the interface language.
QString raisonFichier(const QString& chemin, int numero) {
    return natif(chemin) + "\n" + RaisonSysteme(numero);
}

// Removes the originals of a move whose collection is in place, but for any
// picture it still names. The list stays when the collection cannot be read,
// for the next start. Returns the folder the collection came from, "" when
// no move was left to finish.
QString finirDeplacement() {
    const QString fin = CheminDonnees(kFinDeplacement);
    if (!QFileInfo::exists(fin)) return QString();
    QFile f(fin);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QStringList originaux =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    // Made before the list: still there, the collection never took its place.
    if (QFileInfo::exists(CheminDonnees(kBaseDeplacee)) || originaux.isEmpty()) {
        QFile::remove(fin);
        return QString();
    }
    QSet<QString> nommes;
    try {
        dao::Database db = OuvrirBase();
        for (const QString& c : cheminsImages(db))
            if (QFileInfo(c).isFile()) nommes.insert(QFileInfo(c).canonicalFilePath());
    } catch (const dao::Erreur&) {
        return QString();
    }
    // What the data folder now holds reaches the disk before any original
    // goes: the copies' names, and the collection renamed into place.
    for (const QString& dossier : {CheminDonnees(QString()), CheminDonnees(kImages)})
        if (QFileInfo(dossier).isDir() && !SynchroniserDossier(dossier)) return QString();
    for (const QString& o : originaux) {
        if (!nommes.contains(QFileInfo(o).canonicalFilePath())) QFile::remove(o);
        etapeDeplacement();
    }
    QFile::remove(fin);
    // An old collection that could not be removed is not another one.
    const QString vieilleBase = originaux.front();
    if (QFileInfo::exists(vieilleBase)) param::setAutreCollection(cheminReel(vieilleBase));
    return QFileInfo(vieilleBase).path();
}

// Moves the collection kept in `ancien` into the data folder. Everything is
// first copied and made ready beside its final place; the list of originals
// is written, then the collection takes its place in one step (replacing a
// collection with nothing the user made), and the originals go. Returns ""
// on success, else why it failed, after removing every copy it made.
QString deplacerCollection(const QString& ancien) {
    const QDir vieux(ancien);
    const QDir images(CheminDonnees(kImages));
    const QString temporaire = CheminDonnees(kBaseDeplacee);
    const QString fin = CheminDonnees(kFinDeplacement);
    QStringList faits;  // copies made by this run, removed again on failure
    QHash<QString, QString> deplacees;
    QStringList originaux;

    const QString vieilleBase = vieux.filePath(kBase);
    // The reason names the user's files, never a work file.
    auto echec = [&](QString raison) {
        for (const QString& f : faits) QFile::remove(f);
        QFile::remove(temporaire);
        QFile::remove(fin);
        raison.replace(temporaire, vieilleBase).replace(natif(temporaire), natif(vieilleBase));
        return raison.isEmpty() ? QStringLiteral("?") : raison;
    };

    if (!QDir().mkpath(images.path()))
        return echec(Dire("Le dossier %1 ne peut pas être créé.", "The folder %1 cannot be made.")
                         .arg(natif(images.path())));
    const QDir vieillesImages(vieux.filePath(kImages));
    for (const QString& nom : vieillesImages.entryList(QDir::Files, QDir::Name)) {
        if (kImagesLivrees.contains(nom)) continue;
        const QString source = vieillesImages.filePath(nom);
        bool dejaLa = false;
        const QString cible = placeImage(images, source, &dejaLa);
        if (!dejaLa) {
            int numero = 0;
            if (!CopierFichier(source, cible, &numero).isEmpty())
                return echec(raisonFichier(source, numero));
            faits << cible;
            etapeDeplacement();
        }
        originaux << source;
        deplacees.insert(QDir::cleanPath(source), cible);
    }

    // The collection is read through SQLite, with what its journal holds.
    try {
        dao::Database db = dao::Database::open(vieilleBase);
        dao::copierBase(db, temporaire);
    } catch (const dao::Erreur& e) {
        return echec(natif(vieilleBase) + " : " + RaisonErreurBase(e));
    }
    etapeDeplacement();
    try {
        repointerImages(temporaire, deplacees, vieillesImages.path());
    } catch (const dao::Erreur& e) {
        return echec(natif(vieilleBase) + " : " + RaisonErreurBase(e));
    }
    etapeDeplacement();

    const QString vieilleLangue = vieux.filePath(kLangueActive);
    if (QFileInfo(vieilleLangue).isFile()) {
        const QString langue = CheminDonnees(kLangueActive);
        if (!QFileInfo::exists(langue)) {
            int numero = 0;
            if (!CopierFichier(vieilleLangue, langue, &numero).isEmpty())
                return echec(raisonFichier(vieilleLangue, numero));
            faits << langue;
            originaux << vieilleLangue;
            etapeDeplacement();
        } else if (memesOctets(vieilleLangue, langue)) {
            originaux << vieilleLangue;
        }
    }

    // The old collection first: once it is gone, the move is done.
    originaux.prepend(vieilleBase);
    if (!EcrireFichierEntier(fin, originaux.join(QLatin1Char('\n')).toUtf8()))
        return echec(Dire("Le fichier %1 ne peut pas être écrit.", "The file %1 cannot be written.")
                         .arg(natif(fin)));
    etapeDeplacement();
    if (const int numero = remplacerFichier(temporaire, CheminBase()))
        return echec(raisonFichier(CheminBase(), numero));
    etapeDeplacement();
    finirDeplacement();
    return QString();
}

// What the moved collection names: picture paths that name no file, and
// pictures that lie in the old folder still.
void verifierImages(const QString& ancien, PreparationDonnees* r) {
    try {
        dao::Database db = OuvrirBase();
        const QString vieux = cheminReel(ancien) + "/";
        for (const QString& c : cheminsImages(db)) {
            const QFileInfo fi(c);
            if (!fi.isFile())
                r->introuvables << c;
            else if (fi.canonicalFilePath().startsWith(vieux))
                r->restees << c;
        }
    } catch (const dao::Erreur&) {
    }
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
        // ClesNoms names the folding of the name keys, not something the
        // user made.
        dao::Recordset tables = db.openRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite%' AND name <> 'ClesNoms'"));
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = dao::exigerIdentifiant(tables.texte(0));
            if (!db.scalar("SELECT 1 FROM " + table + " LIMIT 1").isNull()) return false;
        }
        return true;
    } catch (const dao::Erreur&) {
        return false;
    }
}

std::function<void()>& InterruptionDeplacement() {
    static std::function<void()> f;
    return f;
}

QString NomVerrouProgramme() {
    return QStringLiteral(".Bullaro");
}

QString DossierVerrouProgramme() {
    return Etat().DossierDonnees;
}

instance::Prise PrendreVerrouProgramme() {
    auto& verrou = Etat().VerrouProgramme;
    const QString nom = NomVerrouProgramme();
    if (!verrou || verrou->nom() != nom)
        verrou = std::make_shared<instance::Garde>(nom, DossierVerrouProgramme());
    return verrou->prendre();
}

QString EchecVerrouProgramme(instance::Prise prise) {
    const QString fichier =
        Etat().VerrouProgramme
            ? Etat().VerrouProgramme->fichier()
            : QDir(DossierVerrouProgramme()).filePath(NomVerrouProgramme() + ".lock");
    const instance::Garde* garde = Etat().VerrouProgramme.get();
    if (prise == instance::Prise::Incertaine) {
        // Another machine's lock on a shared folder, a lock file that
        // cannot be read or names no machine, or one of this machine whose
        // process this one may not look at (another account's): the program
        // cannot see whether its holder runs, and the user is told when the
        // file may go.
        const QString hote = garde ? garde->hoteTenant() : QString();
        // A copy of this machine started in another process namespace (a
        // sandboxed package, a container, or the system outside the one
        // this copy runs in), whose process cannot be seen from here.
        if (garde && garde->autreEspace())
            return Dire(
                       "Bullaro ne peut pas savoir si la copie qui a posé son fichier de "
                       "verrou\n%1\ntourne encore : elle a été lancée sur cette machine, mais "
                       "dans un autre espace de processus (un bac à sable, un conteneur, ou en "
                       "dehors de celui où tourne cette copie), dont les processus ne se voient "
                       "pas d'ici. Une autre copie utilise peut-être déjà ce dossier de "
                       "données.\nSi Bullaro ne tourne nulle part ailleurs sur ce dossier, vous "
                       "pouvez supprimer ce fichier sans risque, puis relancer Bullaro. Sinon, "
                       "quittez d'abord l'autre copie.\nBullaro s'arrête sans rien modifier.",
                       "Bullaro cannot tell whether the copy that made its lock file\n%1\nstill "
                       "runs: it was started on this machine, but in another process namespace "
                       "(a sandbox, a container, or outside the one this copy runs in), whose "
                       "processes cannot be seen from here. Another copy may already be using "
                       "this data folder.\nIf Bullaro runs nowhere else on this folder, you can "
                       "safely delete this file, then start Bullaro again. Otherwise quit the "
                       "other copy first.\nBullaro stops without changing anything.")
                .arg(natif(fichier));
        if (hote.isEmpty())
            return Dire(
                       "Bullaro ne peut pas savoir si la copie qui a posé son fichier de "
                       "verrou\n%1\ntourne encore ailleurs (sur une autre machine, ou sous un "
                       "autre compte) : une autre copie utilise peut-être déjà ce dossier de "
                       "données.\nSi Bullaro ne tourne nulle part ailleurs sur ce dossier, vous "
                       "pouvez supprimer ce fichier sans risque, puis relancer Bullaro. Sinon, "
                       "quittez d'abord l'autre copie.\nBullaro s'arrête sans rien modifier.",
                       "Bullaro cannot tell whether the copy that made its lock file\n%1\nstill "
                       "runs elsewhere (on another machine, or under another account): another "
                       "copy may already be using this data folder.\nIf Bullaro runs nowhere "
                       "else on this folder, you can safely delete this file, then start Bullaro "
                       "again. Otherwise quit the other copy first.\nBullaro stops without "
                       "changing anything.")
                .arg(natif(fichier));
        // The same host name as this machine's, another machine id: another
        // system (another machine, or another installation of this one)
        // given the same name.
        if (garde->memeNomAutreSysteme())
            return Dire(
                       "Une autre copie de Bullaro utilise peut-être ce dossier de données, "
                       "partagé sur le réseau : son fichier de verrou\n%1\na été posé par Bullaro "
                       "sur un autre système que celui-ci, qui porte le même nom « %2 » (une "
                       "autre machine, ou une autre installation de celle-ci), et Bullaro ne peut "
                       "pas savoir d'ici s'il y tourne encore.\nSi Bullaro ne tourne sur aucune "
                       "autre machine qui utilise ce dossier, vous pouvez supprimer ce fichier "
                       "sans risque, puis relancer Bullaro. Sinon, quittez d'abord l'autre "
                       "copie.\nBullaro s'arrête sans rien modifier.",
                       "Another copy of Bullaro may be using this data folder, which is shared "
                       "over the network: its lock file\n%1\nwas made by Bullaro on another "
                       "system than this one, which has the same name \"%2\" (another machine, "
                       "or another installation of this one), and Bullaro cannot tell from here "
                       "whether it still runs there.\nIf Bullaro runs on no other machine that "
                       "uses this folder, you can safely delete this file, then start Bullaro "
                       "again. Otherwise quit the other copy first.\nBullaro stops without "
                       "changing anything.")
                .arg(natif(fichier), hote);
        return Dire(
                   "Une autre copie de Bullaro utilise peut-être ce dossier de données, "
                   "partagé sur le réseau : son fichier de verrou\n%1\na été posé par Bullaro "
                   "sur la machine « %2 », et Bullaro ne peut pas savoir d'ici s'il y tourne "
                   "encore.\nSi Bullaro ne tourne ni sur « %2 » ni sur une autre machine qui "
                   "utilise ce dossier, vous pouvez supprimer ce fichier sans risque, puis "
                   "relancer Bullaro. Sinon, quittez d'abord l'autre copie.\nBullaro s'arrête "
                   "sans rien modifier.",
                   "Another copy of Bullaro may be using this data folder, which is shared over "
                   "the network: its lock file\n%1\nwas made by Bullaro on the machine \"%2\", "
                   "and Bullaro cannot tell from here whether it still runs there.\nIf Bullaro "
                   "runs neither on \"%2\" nor on any other machine that uses this folder, you "
                   "can safely delete this file, then start Bullaro again. Otherwise quit the "
                   "other copy first.\nBullaro stops without changing anything.")
            .arg(natif(fichier), hote);
    }
    QString raison;
    switch (prise) {
        case instance::Prise::Refusee:
            raison = Dire(
                "Son dossier ne peut pas être créé ou écrit (disque en lecture seule, "
                "droits).",
                "Its folder cannot be made or written (read-only disk, permissions).");
            break;
        case instance::Prise::Perimee: {
            // Said only where the system refused to remove an ended copy's
            // lock (permissions, a read-only disk): what kept the program
            // from it keeps the user from it too, and no copy holds it.
            const int numero = garde ? garde->erreur() : 0;
            raison = Dire("Le verrou laissé par une session terminée ne peut pas en être retiré.",
                          "The lock left there by an ended session cannot be removed.") +
                     (numero ? " " + RaisonSysteme(numero) : QString()) + " " +
                     Dire(
                         "Aucune copie de Bullaro ne le tient : le fichier « %1 » peut être "
                         "supprimé sans risque.",
                         "No copy of Bullaro holds it: the file \"%1\" can safely be deleted.")
                         .arg(QFileInfo(fichier).fileName());
            break;
        }
        case instance::Prise::Etrangere:
            raison = Dire(
                "Autre chose qu'un fichier de verrou (un dossier, un lien) porte son nom : "
                "Bullaro n'y touche pas. Déplacez-le ou renommez-le.",
                "Something other than a lock file (a folder, a link) has its name: Bullaro "
                "leaves it alone. Move or rename it.");
            break;
        case instance::Prise::Instable:
            // Looked at again and again, what has its name never stayed as
            // it was: the folder changes under the program.
            raison = Dire(
                         "Ce qui porte son nom a changé chaque fois que Bullaro l'a regardé : ce "
                         "dossier change sous lui (un programme qui le modifie sans cesse, ou un "
                         "dossier superposé dont le dossier d'en dessous a été modifié "
                         "directement).",
                         "What has its name changed each time Bullaro looked at it: this folder "
                         "changes under it (a program that keeps changing it, or an overlay "
                         "folder whose folder underneath was changed directly).") +
                     (garde && garde->erreur() ? " " + RaisonSysteme(garde->erreur()) : QString()) +
                     " " +
                     Dire(
                         "Fermez ce qui modifie ce dossier (pour un dossier superposé : "
                         "démontez-le puis remontez-le), puis relancez Bullaro.",
                         "Close what changes this folder (for an overlay folder: unmount it and "
                         "mount it again), then start Bullaro again.");
            break;
        case instance::Prise::SansVerrou:
            // Without its kernel locks a lock file tells no other copy
            // anything.
            raison = Dire(
                         "Le système de fichiers de ce dossier refuse de le verrouiller : "
                         "Bullaro ne peut pas s'assurer qu'il y est seul.",
                         "The file system of this folder refuses to lock it: Bullaro cannot make "
                         "sure it is alone there.") +
                     (garde && garde->erreur() ? " " + RaisonSysteme(garde->erreur()) : QString());
            break;
        default:
            raison = Dire("Le système a refusé de l'écrire.", "The system refused to write it.") +
                     (garde && garde->erreur() ? " " + RaisonSysteme(garde->erreur()) : QString());
            break;
    }
    return Dire(
               "Bullaro n'a pas pu créer son fichier de verrou\n%1\n%2\nSans lui, deux copies "
               "du programme pourraient modifier la collection en même temps : Bullaro "
               "s'arrête.",
               "Bullaro could not make its lock file\n%1\n%2\nWithout it two copies of the "
               "program could change the collection at the same time: Bullaro stops.")
        .arg(natif(fichier), raison);
}

PreparationDonnees PreparerDossierDonnees(const QString& ancienDossier) {
    PreparationDonnees r;
    const QString dossier = Etat().DossierDonnees;
    if (!QDir().mkpath(dossier)) {
        r.etat = PreparationDonnees::Echec;
        r.erreur = Dire("Le dossier de données %1 ne peut pas être créé.",
                        "The data folder %1 cannot be made.")
                       .arg(natif(dossier));
        return r;
    }
    // A move stopped once its collection was in place ends here.
    const QString deplaceeDe = finirDeplacement();
    if (!deplaceeDe.isEmpty()) {
        r.etat = PreparationDonnees::Deplacee;
        r.ancienDossier = deplaceeDe;
    }

    const QString vieilleBase = QDir(ancienDossier).filePath(kBase);
    const bool existe = QFileInfo::exists(CheminBase());
    // A collection beside the executable: looked at only when it is not the
    // one the user was told of.
    const bool autre = !ancienDossier.isEmpty() && !memeDossier(ancienDossier, dossier) &&
                       QFileInfo(vieilleBase).isFile() &&
                       !(existe && param::AutreCollection() == cheminReel(vieilleBase)) &&
                       !EstCollectionVide(vieilleBase);
    if (autre && (!existe || EstCollectionVide(CheminBase()))) {
        const QString erreur = deplacerCollection(ancienDossier);
        if (!erreur.isEmpty()) {
            r.etat = PreparationDonnees::Echec;
            r.ancienDossier = ancienDossier;
            r.erreur = Dire(
                           "Votre collection n'a pas pu être déplacée de\n%1\ndans votre "
                           "dossier de données\n%2\nRien n'a été modifié ; le déplacement sera "
                           "refait au prochain démarrage.",
                           "Your collection could not be moved from\n%1\nto your data "
                           "folder\n%2\nNothing was changed; the move will be made again at "
                           "the next start.")
                           .arg(natif(ancienDossier), natif(dossier)) +
                       "\n" + erreur;
            return r;
        }
        r.etat = PreparationDonnees::Deplacee;
        r.ancienDossier = ancienDossier;
    } else if (!existe) {
        int numero = 0;
        if (!CopierFichier(CheminInstallation(kBaseVierge), CheminBase(), &numero).isEmpty()) {
            r.etat = PreparationDonnees::Echec;
            r.erreur = Dire(
                           "Une collection vide ne peut pas être créée dans votre dossier de "
                           "données.",
                           "An empty collection cannot be made in your data folder.") +
                       "\n" + raisonFichier(CheminBase(), numero);
            return r;
        }
        r.copies << kBase;
    } else if (autre) {
        r.autreCollection = vieilleBase;
    }
    for (const QString& sous : kDossiersLivres) completerDossier(sous, &r.copies);
    QDir().mkpath(CheminDonnees(kImages));
    if (r.etat == PreparationDonnees::Deplacee) {
        repointerTexture(r.ancienDossier);
        verifierImages(r.ancienDossier, &r);
    }
    return r;
}

bool DemarrerDossierDonnees(const QString& ancienDossier) {
    // Nothing is read or changed while another start on this data folder
    // runs, or while the lock cannot be taken; the main window's load then
    // says which.
    if (PrendreVerrouProgramme() != instance::Prise::Tenue) return true;
    const PreparationDonnees r = PreparerDossierDonnees(ancienDossier);
    // Not beside the last backup: that folder may be a network disk that
    // does not answer, which would hold up the start. What a killed backup
    // left there goes at the next backup or restore.
    OterTravauxInterrompus({}, true);
    // The messages' language comes from the interface texts.
    if (r.etat != PreparationDonnees::Prete || !r.autreCollection.isEmpty())
        ChargerTextesAuDemarrage();
    switch (r.etat) {
        case PreparationDonnees::Prete:
            break;
        case PreparationDonnees::Deplacee: {
            QString texte =
                Dire(
                    "Votre collection (kadro.mdb et ses images) a été déplacée de\n%1\ndans "
                    "votre dossier de données :\n%2\n\nC'est là qu'elle est désormais "
                    "conservée ; sauvegardez-la et restaurez-la depuis le lanceur.",
                    "Your collection (kadro.mdb and its pictures) was moved from\n%1\nto your "
                    "data folder:\n%2\n\nThat is where it is kept from now on; back it up and "
                    "restore it from the launcher.")
                    .arg(natif(r.ancienDossier), natif(Etat().DossierDonnees));
            if (!r.restees.isEmpty())
                texte += "\n\n" +
                         Dire(
                             "%1 image(s) qu'elle nomme se trouvent encore dans l'ancien "
                             "dossier : ne le supprimez pas. Par exemple :\n%2",
                             "%1 picture(s) it names still lie in the old folder: do not delete "
                             "it. For example:\n%2")
                             .arg(r.restees.size())
                             .arg(natif(r.restees.front()));
            if (!r.introuvables.isEmpty())
                texte += "\n\n" + Dire(
                                      "%1 image(s) qu'elle nomme sont introuvables. Par "
                                      "exemple :\n%2",
                                      "%1 picture(s) it names cannot be found. For "
                                      "example:\n%2")
                                      .arg(r.introuvables.size())
                                      .arg(natif(r.introuvables.front()));
            ui::message(ui::Style::Information, texte);
            break;
        }
        case PreparationDonnees::Echec:
            ui::message(ui::Style::Critique, Texte(0) + "\n" + r.erreur);
            return false;
    }
    if (!r.autreCollection.isEmpty()) {
        ui::message(
            ui::Style::Information,
            Dire("Une autre collection Bullaro se trouve dans\n%1\nBullaro utilise celle "
                 "de votre dossier de données :\n%2\n\nPour travailler sur l'autre, "
                 "restaurez-la avec l'outil « %3 » du lanceur ; sauvegardez d'abord "
                 "celle-ci si vous voulez la garder.",
                 "Another Bullaro collection lies in\n%1\nBullaro uses the one of your "
                 "data folder:\n%2\n\nTo work on the other one, restore it with the "
                 "launcher's \"%3\" tool; back this one up first if you want to keep "
                 "it.")
                .arg(natif(r.autreCollection), natif(CheminBase()), texte::Trim(Texte(264))));
        param::setAutreCollection(cheminReel(r.autreCollection));
    }
    return true;
}
