/*
 * Opens the collection database and the reference catalogue, runs database work while catching
 * dao::Erreur, turns SQLite result codes into messages for the user, and upgrades the collection's
 * schema at start. Essayer hands failures to SignalerErreurBase. It splits damage (missing,
 * corrupt, not a database), told once per distinct explanation until OublierDommagesBase, from
 * other failures, told once until the watcher from veillerActions clears ErreurBaseSignalee on the
 * next user action. MettreAJourAuDemarrage installs that watcher and the trigger-removal hook
 * before upgrading. It records the file's state with NoterEtatBase only on success. The shared
 * flags and lists live in Etat().
 */
#include "core/base.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/structure.h"
#include "platform/interaction/actions.h"
#include "platform/interaction/messages.h"
#include "platform/produit.h"
#include "stockage/format/forme.h"
#include "stockage/format/miseajour.h"
#include "stockage/texte.h"

QString CheminBase() {
    return CheminDonnees("kadro.mdb");
}

QString CheminCatalogue() {
    return CheminInstallation("Kadrobase.kadro");
}

dao::Database OuvrirBase() {
    return dao::Database::open(CheminBase());
}

dao::Database OuvrirCatalogue() {
    return dao::Database::open(CheminCatalogue(), dao::Database::Mode::Lecture);
}

// Only dao::Erreur is caught; any other exception passes through to the caller.
bool EssayerEnSilence(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const dao::Erreur&) {
        return false;
    }
}

bool Essayer(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const dao::Erreur& e) {
        // Counted before reporting, so a failure whose message is held back still adds to
        // EchecsBase.
        ++Etat().EchecsBase;
        SignalerErreurBase(e);
        return false;
    }
}

namespace {

// Lets the next failure of the collection be reported once the user acts
// again, and the next lock wait have its own allowance: a key or a click
// anywhere but in a message box (ui::veillerActions). What follows from one
// event (a start, a click, a relayout the window system asks for) is
// reported once.
void veillerActions() {
    ui::veillerActions([] {
        Etat().ErreurBaseSignalee = false;
        dao::NouvelleAction();
    });
}

}  // namespace

QString ExpliquerErreurBase(const dao::Erreur& e) {
    // Compared on the full code before any masking, because this is the program's own code rather
    // than an SQLite one.
    if (e.code() == dao::ErreurPlusDeCle)
        return Dire(
            "Une table de la collection n'a plus de numéro libre à donner : rien n'y a "
            "été ajouté.",
            "A table of the collection has no number left to give: nothing was added to "
            "it.");
    // Appended only to the damage cases below, where restoring a backup is the way out; Texte(264)
    // is trimmed before it is quoted.
    const QString restaurer =
        Dire("Vous pouvez restaurer une sauvegarde avec l'outil « %1 » du lanceur.",
             "You can restore a backup with the launcher's \"%1\" tool.")
            .arg(texte::Trim(Texte(264)));
    // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_READ (266) & 0xFF
    // gives 10, SQLITE_IOERR, so every kind of disk error shares one text.
    switch (e.code() & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Dire(
                       "Le fichier de la collection est endommagé : une partie ne peut plus être "
                       "lue.",
                       "The collection file is damaged: part of it can no longer be read.") +
                   " " + restaurer;
        case SQLITE_CANTOPEN:
            return Dire("Le fichier de la collection est introuvable ou ne peut pas être ouvert.",
                        "The collection file is missing or cannot be opened.") +
                   " " + restaurer;
        case SQLITE_FULL:
            return Dire(
                "Le disque est plein : rien n'a été enregistré. Libérez de la place, puis "
                "recommencez.",
                "The disk is full: nothing was saved. Free some space, then try again.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Dire("Un autre programme utilise la collection. Fermez-le, puis recommencez.",
                        "Another program is using the collection. Close it, then try again.");
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Dire(
                "La collection ne peut pas être modifiée : son fichier ou son dossier est "
                "en lecture seule.",
                "The collection cannot be changed: its file or its folder is read-only.");
        case SQLITE_IOERR:
            return Dire("Le disque n'a pas pu lire ou écrire la collection.",
                        "The disk could not read or write the collection.");
        case SQLITE_NOMEM:
            return Dire("La mémoire a manqué pour travailler sur la collection.",
                        "There was not enough memory to work on the collection.");
        case SQLITE_CONSTRAINT:
            return Dire(
                "Le fichier de la collection refuse ce changement : une règle que Bullaro n'y "
                "a pas mise, par exemple ajoutée par un autre programme, l'interdit.",
                "The collection file refuses this change: a rule Bullaro did not put there, "
                "for example one another program added, forbids it.");
        // Also catches code 0, the program's own database layer, since 0 & 0xFF matches no case.
        default:
            return Dire("La collection n'a pas pu être lue ou modifiée.",
                        "The collection could not be read or changed.");
    }
}

QString RaisonErreurBase(const dao::Erreur& e) {
    // A refusal of the program's own database layer (a column missing from
    // the file, a value a column cannot hold...): its words stay for the
    // detail.
    if (e.code() == 0)
        return Dire("Bullaro : le fichier ne se prête pas à cette opération.",
                    "Bullaro: the file does not lend itself to this operation.");
    // The engine's words in English, as SQLite gives them (its message adds
    // names of the file to some); in French, the same said in French.
    const auto raison = [&]() -> QString {
        if (e.code() == dao::ErreurPlusDeCle)
            // The program's own message names the table and its last key.
            return Dire("plus de numéro libre dans la table (%1)",
                        "no number left in the table (%1)")
                .arg(e.message());
        // The full extended code is tested first so that constraint kinds can be told apart:
        // SQLITE_CONSTRAINT_UNIQUE (2067) is caught here, while a plain SQLITE_CONSTRAINT (19), or
        // an extended kind not listed, falls through to the primary switch.
        switch (e.code()) {
            case SQLITE_CONSTRAINT_UNIQUE:
            case SQLITE_CONSTRAINT_PRIMARYKEY:
            case SQLITE_CONSTRAINT_ROWID:
                return Dire("une règle du fichier refuse une valeur en double",
                            "UNIQUE constraint failed");
            case SQLITE_CONSTRAINT_NOTNULL:
                return Dire("une règle du fichier refuse une valeur absente",
                            "NOT NULL constraint failed");
            case SQLITE_CONSTRAINT_CHECK:
                return Dire("une règle de vérification du fichier refuse la valeur",
                            "CHECK constraint failed");
            case SQLITE_CONSTRAINT_FOREIGNKEY:
                return Dire("une référence entre tables du fichier refuse le changement",
                            "FOREIGN KEY constraint failed");
            case SQLITE_CONSTRAINT_TRIGGER:
                return Dire("un déclencheur du fichier refuse le changement",
                            "a trigger of the file refused the change");
        }
        switch (e.code() & 0xFF) {
            case SQLITE_ERROR:
                return Dire("erreur de SQL ou de la base de données", "SQL logic error");
            case SQLITE_INTERNAL:
                return Dire("erreur interne du moteur de base de données", "internal logic error");
            case SQLITE_PERM:
                return Dire("accès refusé", "access permission denied");
            case SQLITE_ABORT:
                return Dire("requête interrompue", "query aborted");
            case SQLITE_BUSY:
                return Dire("la base de données est verrouillée", "database is locked");
            case SQLITE_LOCKED:
                return Dire("une table de la base de données est verrouillée",
                            "database table is locked");
            case SQLITE_NOMEM:
                return Dire("mémoire insuffisante", "out of memory");
            case SQLITE_READONLY:
                return Dire("tentative d'écrire dans une base de données en lecture seule",
                            "attempt to write a readonly database");
            case SQLITE_INTERRUPT:
                return Dire("interrompu", "interrupted");
            case SQLITE_IOERR:
                return Dire("erreur de lecture ou d'écriture sur le disque", "disk I/O error");
            case SQLITE_CORRUPT:
                return Dire("l'image disque de la base de données est endommagée",
                            "database disk image is malformed");
            case SQLITE_FULL:
                return Dire("la base de données ou le disque est plein",
                            "database or disk is full");
            case SQLITE_CANTOPEN:
                return Dire("impossible d'ouvrir le fichier de la base de données",
                            "unable to open database file");
            case SQLITE_PROTOCOL:
                return Dire("erreur du protocole de verrouillage", "locking protocol");
            case SQLITE_SCHEMA:
                return Dire("la structure de la base de données a changé",
                            "database schema has changed");
            case SQLITE_TOOBIG:
                return Dire("texte ou donnée trop grand", "string or blob too big");
            case SQLITE_CONSTRAINT:
                return Dire("une règle du fichier refuse le changement", "constraint failed");
            case SQLITE_MISMATCH:
                return Dire("la valeur ne convient pas au type de sa colonne", "datatype mismatch");
            case SQLITE_NOLFS:
                return Dire("les grands fichiers ne sont pas pris en charge",
                            "large file support is disabled");
            case SQLITE_AUTH:
                return Dire("autorisation refusée", "authorization denied");
            case SQLITE_NOTADB:
                return Dire("le fichier n'est pas une base de données", "file is not a database");
            default:
                return Dire("erreur de la base de données", "unknown error");
        }
    }();
    // The code shown is the full extended one, for example "(code 2067)" for a duplicate value.
    return Dire("SQLite : %1 (code %2).", "SQLite: %1 (code %2).").arg(raison).arg(e.code());
}

void MessageErreurBase(const QString& fichier, const dao::Erreur& e, const QString& explication) {
    // Native separators so that the path reads as the platform writes it; the engine's English
    // text goes only to the detail.
    QString texte = Texte(0) + "\n" + QDir::toNativeSeparators(fichier);
    if (!explication.isEmpty()) texte += "\n" + explication;
    texte += "\n" + RaisonErreurBase(e);
    ui::messageAvecDetail(ui::Style::Critique, texte, e.message());
}

namespace {
// The file missing, damaged or not a collection: a backup is the way out.
bool estDommage(const dao::Erreur& e) {
    switch (e.code() & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
            return true;
        default:
            return false;
    }
}

// The damage in a few words, for the count line; the way out is under the
// pointer.
QString avisDommage(const dao::Erreur& e) {
    // CANTOPEN is worded as missing; CORRUPT and NOTADB share "damaged".
    if ((e.code() & 0xFF) == SQLITE_CANTOPEN)
        return Dire("Collection introuvable", "Collection not found");
    return Dire("Collection endommagée", "Collection damaged");
}
}  // namespace

void OublierDommagesBase() {
    Etat().DommagesSignales.clear();
}

void SignalerErreurBase(const dao::Erreur& e) {
    EtatProgramme& etat = Etat();
    if (estDommage(e)) {
        const QString explication = ExpliquerErreurBase(e);
        // The count-line notice is posted on every damage failure, before the duplicate check, so
        // it stays current even when no message follows.
        ui::avis(avisDommage(e), QDir::toNativeSeparators(CheminBase()) + "\n" + explication);
        // Keyed by explanation text: CORRUPT and NOTADB share one explanation, so together they
        // give a single message, while CANTOPEN gives its own.
        if (etat.DommagesSignales.contains(explication)) return;
        etat.DommagesSignales << explication;
        MessageErreurBase(CheminBase(), e, explication);
        return;
    }
    if (etat.ErreurBaseSignalee) return;
    // Set before the message is shown, so every further non-damage failure returns early until the
    // watcher clears the flag at the next user action.
    etat.ErreurBaseSignalee = true;
    veillerActions();
    MessageErreurBase(CheminBase(), e, ExpliquerErreurBase(e));
}

std::optional<dao::Erreur> MettreAJourStructureBase() {
    return MettreAJourStructureFichier(CheminBase());
}

std::optional<dao::Erreur> MettreAJourStructureFichier(const QString& chemin, bool toutesLesCles) {
    std::optional<dao::Erreur> echec;
    dao::Database db;
    try {
        // Opened inside the try so that an opening failure becomes `echec` with `db` left closed,
        // which the next test returns as it is.
        db = dao::Database::open(chemin);
        miseajour::MettreALaForme(db, toutesLesCles);
    } catch (const dao::Erreur& e) {
        echec = e;
    }
    if (!db.isOpen()) return echec;
    // Upkeep that failed on a file of the current form for a cause outside
    // it (a read-only folder...) waits for the next start.
    if (echec && EstDefautDuDossier(*echec) && EssayerEnSilence([&] {
            if (db.scalar("PRAGMA user_version").toInt() < dao::Forme().version ||
                !StructureManquante(db, true).isEmpty())
                throw dao::Erreur(QString());
        }))
        echec.reset();
    return echec;
}

void NoterEtatBase() {
    // Nothing is recorded when the layer knows no state for the file.
    const QString etat = dao::EtatConnuDuFichier(CheminBase());
    if (etat.isEmpty()) return;
    // One line a collection file (a few data folders may take turns), the
    // latest first.
    const QString chemin = etat.section('|', 0, 0) + '|';
    QStringList lignes{etat};
    for (const QString& l : param::EtatBase().split('\n', Qt::SkipEmptyParts))
        if (!l.startsWith(chemin) && lignes.size() < 4) lignes << l;
    const QString valeur = lignes.join('\n');
    // Written only when changed, to spare a settings write on every start.
    if (valeur != param::EtatBase()) param::setEtatBase(valeur);
}

namespace {

// Triggers another program had put on the collection's tables, taken away
// by an opening: said once, when the event under way is over (never in the
// middle of an operation).
void direDeclencheursOtes(const QString& chemin, const QStringList& noms) {
    // Only removals from the collection file itself are told; openings of other files, such as a
    // copy being restored, stay silent.
    if (chemin != QFileInfo(CheminBase()).canonicalFilePath()) return;
    QStringList& otes = Etat().DeclencheursOtes;
    // A non-empty list means a telling is already pending, and the names just added join it.
    const bool prevu = !otes.isEmpty();
    for (const QString& nom : noms)
        if (!otes.contains(nom)) otes << nom;
    if (prevu || !QCoreApplication::instance()) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Emptied before the message is shown, so removals found while it is open schedule a
        // telling of their own.
        const QStringList otes = std::exchange(Etat().DeclencheursOtes, {});
        if (otes.isEmpty()) return;
        ui::message(ui::Style::Information,
                    QDir::toNativeSeparators(CheminBase()) + "\n" +
                        Dire("Bullaro a retiré de la collection des déclencheurs qu'un autre "
                             "programme y avait ajoutés (%1) : ils auraient changé ce que Bullaro "
                             "y écrit. Les données de la collection n'ont pas changé.",
                             "Bullaro removed from the collection triggers another program had "
                             "added to it (%1): they would have changed what Bullaro writes "
                             "there. The collection's data has not changed.")
                            .arg(otes.join(", ")));
    });
}

}  // namespace

bool MettreAJourAuDemarrage() {
    // Installed before any opening, so that the upgrade's own trigger removals and failures are
    // already covered.
    veillerActions();
    dao::SurDeclencheursOtes(direDeclencheursOtes);
    dao::NouvelleAction();
    // The file as the last run left it needs no look at its name keys.
    dao::ReconnaitreEtatDuFichier(CheminBase(), param::EtatBase());
    const auto e = MettreAJourStructureBase();
    if (!e) {
        // The state is recorded only after a successful upgrade.
        NoterEtatBase();
        return true;
    }
    // A missing or damaged file: the program opens and the first read says
    // so, so that a backup can be restored with the launcher's tool.
    if (estDommage(*e)) return true;
    // A cause outside the file passes; one in what the file holds (a
    // trigger that calls a function the program lacks...) stays.
    const QString cause =
        EstDefautDuDossier(*e)
            ? ExpliquerErreurBase(*e) + " " +
                  Dire("La mise à jour se fera au prochain démarrage.",
                       "The update will be made at the next start.")
            : Dire(
                  "Le fichier contient ce que Bullaro ne sait pas lire ou exécuter, par "
                  "exemple ce qu'un autre programme y a ajouté. Bullaro fermé, remplacez-le "
                  "par une sauvegarde (copiée sous le nom kadro.mdb) ou retirez ce qui a été "
                  "ajouté.",
                  "The file holds what Bullaro cannot read or run, for example what another "
                  "program added to it. With Bullaro closed, replace it with a backup (copied "
                  "under the name kadro.mdb) or remove what was added.");
    MessageErreurBase(CheminBase(), *e,
                      Dire("Bullaro n'a pas pu mettre la collection à la forme de cette version et "
                           "ne peut donc pas l'afficher. Rien n'y a été perdu.",
                           "Bullaro could not bring the collection to the form of this version, "
                           "so it cannot show it. Nothing in it was lost.") +
                          " " + cause);
    // False tells the caller that the collection cannot be shown.
    return false;
}
