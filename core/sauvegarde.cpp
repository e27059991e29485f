#include "core/sauvegarde.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "core/base.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/raisons.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/messages.h"
#include "stockage/dao.h"
#include "stockage/fichiers.h"

namespace {

// The real path of a file that may not exist yet: its folder resolved
// through links, then its own name (itself resolved when it exists).
QString cheminReel(const QString& chemin) {
    const QFileInfo fi(chemin);
    if (fi.exists()) return fi.canonicalFilePath();
    const QString dossier = fi.absoluteDir().canonicalPath();
    if (dossier.isEmpty()) return fi.absoluteFilePath();
    return QDir(dossier).filePath(fi.fileName());
}

// The name a backup is written under: ".mdb" is added to a name without an
// extension, so that the restore dialog lists it. What follows the last dot
// is an extension when it holds a letter and no blank ("copie.bak"); digits
// ("collection 12.05.2024") or words ("M. Dupont") are part of the name.
QString avecExtension(const QString& cible) {
    if (QFileInfo(cible).isDir()) return cible;
    const QString nom = QFileInfo(cible).fileName();
    const qsizetype point = nom.lastIndexOf('.');
    const QString suffixe = point < 0 ? QString() : nom.mid(point + 1);
    const bool extension =
        !suffixe.isEmpty() && !suffixe.contains(' ') &&
        std::any_of(suffixe.begin(), suffixe.end(), [](QChar c) { return c.isLetter(); });
    if (extension) return cible;
    return cible + (cible.endsWith('.') ? QStringLiteral("mdb") : QStringLiteral(".mdb"));
}

// What SQLite's integrity check finds wrong in a file (the first few
// findings); empty when it is sound. The file is only read.
QStringList defautsIntegrite(const QString& chemin) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(chemin).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList defauts;
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &st, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString ligne = QString::fromUtf8(t ? t : "");
        if (ligne != QLatin1String("ok")) defauts << ligne;
    }
    const QString raison = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    if (rc != SQLITE_DONE) throw dao::Erreur(raison, rc);
    return defauts;
}

// Removes a work copy and what SQLite may have left beside it, the copy
// last (a run ended between leaves it noted).
void oterCopie(const QString& copie) {
    for (const char* suffixe : {"-journal", ""}) QFile::remove(copie + QLatin1String(suffixe));
}

// A file step of the backup the system refused.
struct EchecSysteme {
    int numero;     // the system's error number
    QString texte;  // its own words
    // The record of work files's, not the target's.
    EchecRegistre registre;
};

// The record beside backups outside the data folder: named after the
// program, since it lies among the user's files.
const char* const NomRegistrePres = ".Bullaro travaux en cours";

// What the clean-up of a record may remove: the program's kinds of work
// file, never its own data nor `garder`; in `dossier` alone when given.
ReglesTravaux regles(const QStringList& garder, const QString& dossier = QString()) {
    return {{TravailSauvegarde, TravailRestauration, TravailLecture, TravailSecurite, TravailForme},
            QStringList{CheminBase(), CheminCatalogue()} + garder,
            dossier,
            {}};
}

// What the user can do about a file that could not be written in a folder
// for the system's reason `numero`: free some space, make the folder
// writable, check the disk; or, where the user chose that folder
// (`autreDossier`), choose another one.
QString queFaire(int numero, bool autreDossier) {
    switch (numero) {
        case ENOSPC:
        case EDQUOT:
            return autreDossier ? Dire(
                                      "Libérez de la place sur ce disque ou choisissez un dossier "
                                      "sur un autre disque, puis recommencez.",
                                      "Free some space on that disk or choose a folder on another "
                                      "disk, then try again.")
                                : Dire("Libérez de la place sur ce disque, puis recommencez.",
                                       "Free some space on that disk, then try again.");
        case EROFS:
        case EACCES:
        case EPERM:
            return autreDossier
                       ? Dire(
                             "Rendez ce dossier accessible en écriture ou choisissez-en un autre, "
                             "puis recommencez.",
                             "Make that folder writable or choose another one, then try again.")
                       : Dire("Rendez ce dossier accessible en écriture, puis recommencez.",
                              "Make that folder writable, then try again.");
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EFBIG:
            if (autreDossier)
                return Dire("Choisissez un autre dossier ou un autre nom, puis recommencez.",
                            "Choose another folder or another name, then try again.");
            [[fallthrough]];
        default:
            return autreDossier ? Dire(
                                      "Vérifiez ce disque ou choisissez un autre dossier, puis "
                                      "recommencez.",
                                      "Check that disk or choose another folder, then try again.")
                                : Dire("Vérifiez ce disque, puis recommencez.",
                                       "Check that disk, then try again.");
    }
}

// Whether `dossier` (its real path) is somewhere else than the data folder.
bool horsDonnees(const QString& dossier) {
    return !dossier.isEmpty() && !MemeFichier(dossier, Etat().DossierDonnees);
}

// Plain words for a backup that failed.
QString raisonEchecSauvegarde(const dao::Erreur& e) {
    switch (e.code() & 0xFF) {
        case SQLITE_FULL:
            return Dire("Le disque est plein : la sauvegarde n'a pas été faite.",
                        "The disk is full: the backup was not made.") +
                   " " + queFaire(ENOSPC, true);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Dire(
                "Un autre programme est en train de modifier la collection : la sauvegarde "
                "n'a pas été faite. Fermez-le, puis recommencez.",
                "Another program is changing the collection: the backup was not made. Close "
                "it, then try again.");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Dire(
                "La collection est endommagée : sa copie ne passe pas la vérification de "
                "SQLite. La sauvegarde n'a pas été faite.",
                "The collection is damaged: its copy does not pass SQLite's check. The "
                "backup was not made.");
        default:
            return Dire("La sauvegarde n'a pas pu être écrite.",
                        "The backup could not be written.");
    }
}

// Writes a checked copy of the collection at `cible`: made in a work file
// beside it, checked, then renamed into place and the folder synced.
void ecrireSauvegarde(const QString& cible) {
    OterTravauxInterrompus();
    // Outside the data folder, what a killed backup left beside its target
    // while the data folder could not be written goes.
    const QString dossier = QFileInfo(cible).absolutePath();
    const bool ailleurs = horsDonnees(dossier);
    // The data folder needs no lock of its own: the program's keeps it.
    std::optional<VerrouDossier> verrou;
    if (ailleurs) verrou.emplace(dossier);
    const bool tenu = verrou && verrou->tenu();
    if (tenu) OterFichiersTravail(RegistreTravauxPres(dossier), regles({}, dossier));
    QString registre = RegistreTravaux();
    QString erreur;
    int numero = 0;
    EchecRegistre duRegistre;
    QString travail =
        ReserverFichierTravail(registre, cible, TravailSauvegarde, &erreur, &numero, &duRegistre);
    // A data folder that cannot be written (its disk full, read-only...)
    // does not hold back a backup elsewhere: its work file is noted beside
    // it.
    if (travail.isEmpty() && duRegistre && tenu) {
        registre = RegistreTravauxPres(dossier);
        travail = ReserverFichierTravail(registre, cible, TravailSauvegarde, &erreur, &numero,
                                         &duRegistre);
    }
    if (travail.isEmpty()) throw EchecSysteme{numero, erreur, duRegistre};
    struct Fin {
        const QString& registre;
        const QString& travail;
        // Once renamed into place or removed.
        ~Fin() {
            if (!QFileInfo::exists(travail)) OublierFichierTravail(registre, travail);
        }
    } fin{registre, travail};
    try {
        CopierCollection(travail);
    } catch (const dao::Erreur&) {
        oterCopie(travail);
        throw;
    }
    // A file replaced keeps its permissions; a new one gets those any file
    // the user saves gets.
    DonnerModeDe(travail, cible);
    erreur = RemplacerFichier(travail, cible, &numero);
    if (!erreur.isEmpty()) {
        oterCopie(travail);
        throw EchecSysteme{numero, erreur};
    }
    SynchroniserDossier(QFileInfo(cible).absolutePath());
}

}  // namespace

const char* const TravailSauvegarde = "sauvegarde";
const char* const TravailRestauration = "restauration";
const char* const TravailLecture = "lecture";
const char* const TravailSecurite = "avant-restauration";
const char* const TravailForme = "forme";

QString RegistreTravaux() {
    return CheminDonnees(QStringLiteral(".travaux en cours"));
}

QString RegistreTravauxPres(const QString& dossier) {
    return QDir(dossier).filePath(QString::fromLatin1(NomRegistrePres));
}

void OterTravauxInterrompus(const QStringList& garder, bool dossierDonneesSeul) {
    ReglesTravaux r = regles(garder);
    if (dossierDonneesSeul) {
        // The work files of the data folder only, named as the program
        // names them: through its real path.
        const QFileInfo donnees(Etat().DossierDonnees);
        r.dossierExamine = donnees.canonicalFilePath();
        if (r.dossierExamine.isEmpty()) r.dossierExamine = donnees.absoluteFilePath();
    }
    OterFichiersTravail(RegistreTravaux(), r);
    if (dossierDonneesSeul) return;
    const QString dossier = QFileInfo(param::DossierSauvegarde()).canonicalFilePath();
    if (!horsDonnees(dossier)) return;
    VerrouDossier verrou(dossier);
    if (verrou.tenu()) OterFichiersTravail(RegistreTravauxPres(dossier), regles(garder, dossier));
}

QString MotsEchecRegistre(const EchecRegistre& e) {
    QString quoi;
    if (e.etranger) {
        quoi = Dire(
            "Autre chose qu'un fichier (un dossier, un lien...) porte ce nom : Bullaro n'y touche "
            "pas. Déplacez-le ou renommez-le, puis recommencez.",
            "Something other than a file (a folder, a link...) has that name: Bullaro leaves it "
            "alone. Move or rename it, then try again.");
    } else {
        quoi = RaisonSysteme(e.numero) + " " + queFaire(e.numero, false);
    }
    return Dire("Bullaro ne peut pas tenir à jour la liste de ses fichiers de travail :\n%1\n%2",
                "Bullaro cannot keep the list of its work files up to date:\n%1\n%2")
        .arg(QDir::toNativeSeparators(e.chemin), quoi);
}

void CopierCollection(const QString& copie) {
    {
        dao::Database db = OuvrirBase();
        dao::copierBase(db, copie);
    }
    try {
        const QStringList defauts = defautsIntegrite(copie);
        if (!defauts.isEmpty())
            throw dao::Erreur("PRAGMA integrity_check: " + defauts.join(" ; "), SQLITE_CORRUPT);
    } catch (const dao::Erreur&) {
        oterCopie(copie);
        throw;
    }
}

QString DossierSauvegardes() {
    const QString dossier = param::DossierSauvegarde();
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) return dossier;
    return Etat().DossierDonnees;
}

QString FichierProtege(const QString& cible) {
    const QString reelle = cheminReel(cible);
    const QFileInfo fr(reelle);
    for (const QString& donnee : {CheminBase(), CheminCatalogue()}) {
        const QFileInfo fd(donnee);
        // The same file reached through another spelling, a link or a
        // second name of the same data.
        if (MemeFichier(reelle, donnee)) return fd.fileName();
        // The file's name in its own folder, in any letter case, also
        // when that file does not exist (yet); and the names SQLite gives
        // the file's journal and write-ahead log, which it would take as
        // the file's own at the next opening and then delete.
        const QString dossier = fd.absoluteDir().canonicalPath();
        for (const char* suffixe : {"", "-journal", "-wal", "-shm"}) {
            const QString nom = fd.fileName() + QLatin1String(suffixe);
            if (MemeFichier(reelle, fd.absoluteDir().filePath(nom)) ||
                (!dossier.isEmpty() && fr.absolutePath() == dossier &&
                 fr.fileName().compare(nom, Qt::CaseInsensitive) == 0))
                return nom;
        }
    }
    return QString();
}

void SauvegarderBase() {
    // The program's own files are refused in the dialog itself, before it
    // asks whether to replace the file; it asks about the name the backup
    // takes, ".mdb" added to a name typed without an extension.
    const QString choisi = ui::fichierAEnregistrer(
        Texte(297), Texte(298), DossierSauvegardes(), QString(),
        [](const QString& nom) {
            const QString protege = FichierProtege(avecExtension(nom));
            if (protege.isEmpty()) return QString();
            return Texte(299) + " (" + protege + ") !!!\n" +
                   Dire(
                       "C'est un fichier du programme lui-même : une sauvegarde ne peut pas le "
                       "remplacer. Choisissez un autre nom.",
                       "It is one of the program's own files: a backup cannot replace it. "
                       "Choose another name.");
        },
        avecExtension);
    if (choisi.isEmpty()) return;
    const QString cible = avecExtension(choisi);

    try {
        ecrireSauvegarde(cheminReel(cible));
    } catch (const dao::Erreur& e) {
        MessageErreurBase(cible, e, raisonEchecSauvegarde(e));
        return;
    } catch (const EchecSysteme& e) {
        const bool plein = e.numero == ENOSPC || e.numero == EDQUOT;
        // The record's failure is said of the record, with what to do.
        const QString pourquoi =
            e.registre ? Dire("La sauvegarde n'a pas été faite.", "The backup was not made.") +
                             "\n" + MotsEchecRegistre(e.registre)
            : plein ? Dire("Le disque est plein : la sauvegarde n'a pas été faite.",
                           "The disk is full: the backup was not made.") +
                          "\n" + RaisonSysteme(e.numero) + " " + queFaire(e.numero, true)
                    : Dire("La sauvegarde n'a pas pu être écrite.",
                           "The backup could not be written.") +
                          "\n" + RaisonSysteme(e.numero) + " " + queFaire(e.numero, true);
        ui::messageAvecDetail(ui::Style::Critique,
                              Texte(0) + "\n" + QDir::toNativeSeparators(cible) + "\n" + pourquoi,
                              e.texte);
        return;
    }
    param::setDossierSauvegarde(QFileInfo(cible).absolutePath());
    ui::message(ui::Style::Information, Texte(300));
}

std::function<void()>& FinProgramme() {
    static std::function<void()> fin = [] {
        if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
        else
            std::exit(0);
    };
    return fin;
}

void QuitterApplication() {
    const ui::Reponse r = ui::message(ui::Style::Question, Texte(296) + " " + TitreProduit + " ?");
    if (r != ui::Reponse::Oui) return;
    const QString travail = CheminDonnees("temp.bmp");
    if (QFileInfo::exists(travail)) QFile::remove(travail);
    dao::fermerConnexionEnReserve();
    NoterEtatBase();
    FinProgramme()();
}
