#include "core/restauration.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "core/base.h"
#include "core/creationalbum.h"
#include "core/dire.h"
#include "core/essais.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/raisons.h"
#include "core/sauvegarde.h"
#include "core/structure.h"
#include "stockage/dao.h"
#include "stockage/fichiers.h"
#include "stockage/sansinterruption.h"

namespace {

using Etat = ResultatRestauration::Etat;

ResultatRestauration resultat(Etat etat, const QString& mots, const QString& raison = {},
                              const QString& technique = {}) {
    ResultatRestauration r;
    r.etat = etat;
    r.detail = raison.isEmpty() ? mots : mots + "\n" + raison;
    r.technique = technique;
    return r;
}

// The same for a failure of the database engine: its reason in words of the
// interface language, its own text for the detail.
ResultatRestauration resultat(Etat etat, const QString& mots, const dao::Erreur& e) {
    return resultat(etat, mots, RaisonErreurBase(e), e.message());
}

QString inchangee() {
    return Dire("La collection n'a pas changé.", "The collection has not changed.");
}

// A step that failed for the data folder, not for the chosen file.
QString motsEchecDossier(bool plein) {
    return (plein ? Dire("Le disque du dossier de données est plein : la copie n'a pas "
                         "pu y être faite.",
                         "The disk of the data folder is full: the copy could not be "
                         "made there.")
                  : Dire("La copie n'a pas pu être mise en place dans le dossier de "
                         "données.",
                         "The copy could not be put in place in the data folder.")) +
           " " + inchangee();
}

// The system's reason, in its own words (those of the system's language).
ResultatRestauration echecDossier(bool plein, const QString& raison) {
    return resultat(Etat::EchecCopie, motsEchecDossier(plein), raison);
}

// The system's reason `numero` in words of the interface language, its own
// words (`systeme`) for the detail.
ResultatRestauration echecSysteme(int numero, const QString& systeme) {
    return resultat(Etat::EchecCopie, motsEchecDossier(numero == ENOSPC || numero == EDQUOT),
                    RaisonSysteme(numero), systeme);
}

ResultatRestauration echecDossier(const dao::Erreur& e) {
    return resultat(Etat::EchecCopie, motsEchecDossier((e.code() & 0xFF) == SQLITE_FULL), e);
}

// A work file that could not be reserved: the system's reason, or what
// failed of the record of work files, said of the record.
ResultatRestauration echecReservation(int numero, const QString& raison,
                                      const EchecRegistre& registre) {
    return resultat(Etat::EchecCopie, motsEchecDossier(numero == ENOSPC || numero == EDQUOT),
                    registre ? MotsEchecRegistre(registre) : RaisonSysteme(numero), raison);
}

// Whether `chemin` is still a plain file (never looked at through a link).
bool fichierOrdinaire(const QString& chemin) {
    struct stat e {};
    return ::lstat(QFile::encodeName(chemin).constData(), &e) == 0 && S_ISREG(e.st_mode);
}

// Whether a failure met while the restore worked on its own work files is
// theirs, so the data folder's, never the chosen copy's: the system refused
// (a full or read-only disk...), or a work file cannot be opened, is gone or
// is no longer a plain file.
bool defautDesTravaux(const dao::Erreur& e, std::initializer_list<QString> travaux) {
    if (EstDefautDuDossier(e) || (e.code() & 0xFF) == SQLITE_CANTOPEN) return true;
    for (const QString& t : travaux)
        if (!t.isEmpty() && !fichierOrdinaire(t)) return true;
    return false;
}

ResultatRestauration echecTravaux(const dao::Erreur& e) {
    if (EstDefautDuDossier(e)) return echecDossier(e);
    return resultat(Etat::EchecCopie,
                    Dire("Bullaro n'a pas pu relire sa copie de travail dans le dossier de "
                         "données : le fichier a disparu ou ne peut plus être ouvert. La copie "
                         "choisie n'est pas en cause.",
                         "Bullaro could not read its work copy in the data folder again: the "
                         "file is gone or can no longer be opened. The chosen copy is not at "
                         "fault.") +
                        " " + inchangee(),
                    e);
}

QString motsEndommage() {
    return Dire("Ce fichier est endommagé : une partie ne peut plus être lue.",
                "This file is damaged: part of it can no longer be read.");
}

ResultatRestauration endommage(const dao::Erreur& e) {
    return resultat(Etat::PasUneBase, motsEndommage(), e);
}

QString motsIllisible() {
    return Dire("Ce fichier n'est pas une collection Bullaro lisible.",
                "This file is not a readable Bullaro collection.");
}

// A failure of the copy as a whole: damaged, or no collection.
ResultatRestauration pasUneBase(const dao::Erreur& e) {
    if ((e.code() & 0xFF) == SQLITE_CORRUPT) return endommage(e);
    return resultat(Etat::PasUneBase, motsIllisible(), e);
}

// Replaces `cible` by `source` in one step (both in one folder). Returns ""
// on success, else the system's reason in the interface language.
QString remplacer(const QString& source, const QString& cible) {
    // The connection kept idle since the last operation lets the file go.
    dao::fermerConnexionEnReserve();
    int numero = 0;
    if (RemplacerFichier(source, cible, &numero).isEmpty()) return QString();
    return RaisonSysteme(numero);
}

// Removes a work file and what SQLite keeps beside it, the file last (a
// run ended between leaves it noted); it is then no longer noted as a work
// file.
void supprimer(const QString& base) {
    if (base.isEmpty()) return;
    for (const char* suffixe : {"-journal", "-wal", "-shm", ""}) QFile::remove(base + suffixe);
    OublierFichierTravail(RegistreTravaux(), base);
}

// A work file reserved beside `cible`; "" when it cannot be, and why in
// `echec`.
QString reserver(const QString& cible, const char* genre, ResultatRestauration* echec) {
    QString erreur;
    int numero = 0;
    EchecRegistre registre;
    const QString travail = ReserverFichierTravail(
        RegistreTravaux(), cible, QString::fromLatin1(genre), &erreur, &numero, &registre);
    if (travail.isEmpty()) *echec = echecReservation(numero, erreur, registre);
    return travail;
}

// Whether the file's header says it keeps a write-ahead log.
bool enModeWal(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray entete = f.read(20);
    return entete.size() == 20 && (entete[18] == 2 || entete[19] == 2);
}

// Reads the chosen file through SQLite into `travail`. A file that comes
// with a journal or a write-ahead log (or keeps one) would be written by
// SQLite as it is read: it is read from copies of its own, beside the
// collection.
ResultatRestauration lireCopieTravail(const QString& source, const QString& travail,
                                      const QString& modele, QString* lu);

// The same, the technical reason naming the chosen file, never a work file.
ResultatRestauration lireCopie(const QString& source, const QString& travail,
                               const QString& modele) {
    QString lu;
    ResultatRestauration r = lireCopieTravail(source, travail, modele, &lu);
    // A failure of the work files names them as they are.
    if (r.etat != Etat::PasUneBase) return r;
    for (QString* t : {&r.detail, &r.technique}) {
        if (!lu.isEmpty()) t->replace(lu, source);
        t->replace(travail, source);
    }
    return r;
}

ResultatRestauration lireCopieTravail(const QString& source, const QString& travail,
                                      const QString& modele, QString* lu_) {
    const bool journal = QFileInfo(source + "-journal").isFile();
    const bool wal = QFileInfo(source + "-wal").isFile();
    QString lu = source;
    struct Nettoyage {
        QString lu;
        ~Nettoyage() { supprimer(lu); }
    } nettoyage;
    if (journal || wal || enModeWal(source)) {
        ResultatRestauration echec;
        // Work files of names of their own beside the collection: never the
        // chosen file, whatever its name.
        lu = nettoyage.lu = *lu_ = reserver(modele, TravailLecture, &echec);
        if (lu.isEmpty()) return echec;
        QString erreur;
        QStringList fichiers = {QString()};
        if (journal) fichiers << QStringLiteral("-journal");
        if (wal) fichiers << QStringLiteral("-wal");
        for (const QString& suffixe : fichiers) {
            int numero = 0;
            erreur = CopierDansTravail(source + suffixe, lu + suffixe, &numero);
            if (erreur.isEmpty()) continue;
            if (!QFileInfo(source + suffixe).isReadable())
                return resultat(Etat::PasUneBase,
                                Dire("Le fichier choisi ne peut pas être lu.",
                                     "The chosen file cannot be read."),
                                RaisonSysteme(numero), erreur);
            return echecSysteme(numero, erreur);
        }
    }
    dao::Database db;
    try {
        db = dao::Database::open(
            lu, lu == source ? dao::Database::Mode::Lecture : dao::Database::Mode::LectureEcriture);
    } catch (const dao::Erreur& e) {
        if (lu != source && defautDesTravaux(e, {lu})) return echecTravaux(e);
        return pasUneBase(e);
    }
    try {
        dao::copierBase(db, travail);
    } catch (const dao::Erreur& e) {
        switch (e.code() & 0xFF) {
            case SQLITE_CORRUPT:
                return endommage(e);
            case SQLITE_NOTADB:
                return resultat(Etat::PasUneBase, motsIllisible(), e);
            case SQLITE_CANTOPEN:
                return echecTravaux(e);
            default:
                return echecDossier(e);
        }
    }
    return resultat(Etat::Restauree, QString());
}

// A trial of what every change of the program asks of the file, in a unit
// taken back: an album created, and every change of a row of every table
// prepared (a trigger that calls a function the program lacks fails there).
void essayerEcriture(dao::Database& db) {
    dao::Transaction essai(db);
    CreerAlbum(QStringLiteral("Essai"), QStringLiteral("1"), QStringLiteral("Essai"),
               QStringLiteral(" "), QStringLiteral("Essai"), 0, 0, 0, QStringLiteral("Essai"),
               QStringLiteral("Essai"), QStringLiteral("Essai"), QStringLiteral("Essai"),
               QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
               db.path());
    QStringList tables;
    db.parcourir(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                "NOT LIKE 'sqlite%'"),
                 {}, [&](const dao::Ligne& l) { tables << l.texte(0); });
    for (const QString& t : std::as_const(tables)) {
        const QString table = dao::citer(t);
        QStringList affectations;
        db.parcourir(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {t},
                     [&](const dao::Ligne& l) {
                         const QString c = dao::citer(l.texte(0));
                         affectations << c + " = " + c;
                     });
        if (!affectations.isEmpty())
            db.execute("UPDATE " + table + " SET " + affectations.join(", ") + " WHERE 0");
        db.execute("DELETE FROM " + table + " WHERE 0");
    }
}

// The trial write on the checked copy itself, before it takes the
// collection's place: a copy refused here leaves the collection's file as it
// was (its bytes, its inode and its mode).
ResultatRestauration essayerCopie(const QString& copie) {
    try {
        dao::Database db = dao::Database::open(copie);
        essayerEcriture(db);
    } catch (const dao::Erreur& e) {
        if (defautDesTravaux(e, {copie})) return echecTravaux(e);
        return resultat(Etat::PasUneBase,
                        Dire("Bullaro ne pourrait rien enregistrer dans cette copie : un essai "
                             "d'ajout d'album échoue.",
                             "Bullaro could not save anything in this copy: a trial album "
                             "creation fails."),
                        e);
    }
    return resultat(Etat::Restauree, QString());
}

// Names compared byte for byte: what an index of another program ordered by
// a rule of its own that the program lacks is read with, since such an
// index is never carried into the collection.
int ordreDesOctets(void*, int n1, const void* a, int n2, const void* b) {
    const int r = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
    return r != 0 ? r : n1 - n2;
}

void regleDeRepli(void*, sqlite3* db, int, const char* nom) {
    sqlite3_create_collation(db, nom, SQLITE_UTF8, nullptr, ordreDesOctets);
}

// Checks the rows of the work copy (a scratch file of the restore's own):
// what the restored collection will not take of it goes first (every view,
// trigger and index another program declared: the collection gets the
// program's own), so that none of them can stop the check (an index on a
// rule of names, a view or a trigger calling a function the program lacks);
// the indexes of the tables' own keys are rebuilt (one ordered by another
// program's rule for names is no damage), then SQLite's integrity check
// runs on what is left, the copy's rules on values aside. Returns its findings, empty for a sound
// file; throws dao::Erreur when the check cannot be made.
QStringList verifierLignes(const QString& copie) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copie).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    struct Fermer {
        sqlite3* db;
        ~Fermer() { sqlite3_close_v2(db); }
    } fermer{db};
    const auto echec = [&](int code) {
        QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        throw dao::Erreur(message, db ? sqlite3_extended_errcode(db) : code);
    };
    if (rc != SQLITE_OK) echec(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_collation_needed(db, nullptr, regleDeRepli);
    const auto executer = [&](const QString& sql) {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            echec(sqlite3_errcode(db));
    };
    // Each row of a query's first column.
    const auto lignes = [&](const char* sql) {
        QStringList r;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) echec(sqlite3_errcode(db));
        int pas;
        while ((pas = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r << QString::fromUtf8(t ? t : "");
        }
        sqlite3_finalize(st);
        if (pas != SQLITE_DONE) echec(pas);
        return r;
    };
    executer(QStringLiteral("BEGIN"));
    const QStringList objets = lignes(
        "SELECT type || ' \"' || replace(name, '\"', '\"\"') || '\"' FROM sqlite_master WHERE "
        "type IN ('view', 'trigger') "
        "OR (type = 'index' AND sql IS NOT NULL) ORDER BY type = 'index'");
    for (const QString& o : objets) {
        const QString type = o.section(' ', 0, 0);
        executer("DROP " + type.toUpper() + " IF EXISTS " + o.section(' ', 1));
    }
    executer(QStringLiteral("COMMIT"));
    executer(QStringLiteral("REINDEX"));
    // The copy's own rules on values are not the collection's (its form has
    // its own), and may call what the program lacks.
    executer(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    QStringList defauts;
    for (const QString& l : lignes("PRAGMA integrity_check(5)"))
        if (l != QLatin1String("ok")) defauts << l;
    return defauts;
}

// A failure met on the work copy `copie` as a whole: the data folder's when
// it is the work files', else the copy's, damaged or no collection.
ResultatRestauration echecSurLaCopie(const dao::Erreur& e, const QString& copie) {
    if (defautDesTravaux(e, {copie})) return echecTravaux(e);
    return pasUneBase(e);
}

// Check: the rows of the work copy pass SQLite's integrity check, and it
// holds every table and column the program needs.
ResultatRestauration verifierCopie(const QString& copie) {
    try {
        const QStringList defauts = verifierLignes(copie);
        if (!defauts.isEmpty())
            return resultat(Etat::PasUneBase, motsEndommage(),
                            Dire("La vérification de SQLite y trouve des défauts.",
                                 "SQLite's check finds faults in it."),
                            defauts.join(" ; "));
        dao::Database db = dao::Database::open(copie);
        const QString manque = StructureManquante(db, false);
        if (!manque.isEmpty())
            return resultat(Etat::PasUneBase,
                            Dire("Ce fichier n'est pas une collection Bullaro : il lui manque "
                                 "des tables ou des colonnes.",
                                 "This file is not a Bullaro collection: it lacks tables or "
                                 "columns."),
                            manque);
    } catch (const dao::Erreur& e) {
        return echecSurLaCopie(e, copie);
    }
    return resultat(Etat::Restauree, QString());
}

// Carry into the form: only the program's own code and rules work on the
// collection, so the copy's rows go into a new file of exactly the
// program's form (its tables, columns, indexes and triggers), which takes
// the copy's place; what another program added to the copy (indexes,
// views, triggers, rules of its own on the program's tables, tables,
// virtual tables and columns the program has no place for) is left out. The
// start-up upgrade then computes again what the program keeps beside the
// rows (as for a file older than any form): its name keys, whoever wrote
// them, and its sort keys. Restauree with what was left out, in words (""
// when nothing was).
ResultatRestauration reprendreCopie(const QString& copie, const QString& modele) {
    ResultatRestauration echec;
    const QString formee = reserver(QFileInfo(copie).absolutePath() + "/" +
                                        QFileInfo(modele.isEmpty() ? copie : modele).fileName(),
                                    TravailForme, &echec);
    if (formee.isEmpty()) return echec;
    QString erreur;
    QStringList laisses;
    QString table;
    try {
        laisses = ReprendreDansLaForme(copie, formee, &table);
        dao::Database db = dao::Database::open(formee);
        db.execute(QStringLiteral("PRAGMA user_version = 0"));
    } catch (const dao::Erreur& e) {
        const bool travaux = defautDesTravaux(e, {copie, formee});
        supprimer(formee);
        if (travaux) return echecTravaux(e);
        // Before or after the rows of any table: the copy as a whole.
        if (table.isEmpty()) return pasUneBase(e);
        return resultat(Etat::PasUneBase,
                        Dire("Bullaro ne peut pas reprendre les lignes de la table %1 de ce "
                             "fichier : des valeurs ne tiennent pas dans sa forme ou ne "
                             "peuvent pas être lues.",
                             "Bullaro cannot take the rows of table %1 of this file: values "
                             "do not fit its form or cannot be read.")
                            .arg(table),
                        e);
    }
    // The copy's work file is then that file: noted as such before.
    EchecRegistre registre;
    if (!NoterTravailRenomme(RegistreTravaux(), formee, copie, &registre)) {
        supprimer(formee);
        return echecReservation(registre.numero, QString(), registre);
    }
    erreur = remplacer(formee, copie);
    if (!erreur.isEmpty()) {
        supprimer(formee);
        return echecDossier(false, erreur);
    }
    OublierFichierTravail(RegistreTravaux(), formee);
    try {
        const auto echec = MettreAJourStructureFichier(copie, true);
        if (echec && defautDesTravaux(*echec, {copie})) return echecTravaux(*echec);
        dao::Database db = dao::Database::open(copie);
        const QString manque = StructureManquante(db, true);
        if (echec || !manque.isEmpty()) {
            QStringList raisons;
            if (echec) raisons << RaisonErreurBase(*echec);
            if (!manque.isEmpty()) raisons << manque;
            return resultat(Etat::PasUneBase,
                            Dire("Ce fichier ne peut pas être mis à la forme de cette version de "
                                 "Bullaro.",
                                 "This file cannot be brought to the form of this version of "
                                 "Bullaro."),
                            raisons.join(" ; "), echec ? echec->message() : QString());
        }
    } catch (const dao::Erreur& e) {
        return echecSurLaCopie(e, copie);
    }
    if (laisses.isEmpty()) return resultat(Etat::Restauree, QString());
    return resultat(Etat::Restauree,
                    Dire("Ce que Bullaro n'utilise pas n'a pas été repris de la copie, qui le "
                         "garde : %1.",
                         "What Bullaro does not use was not taken from the copy, which keeps it: "
                         "%1.")
                        .arg(laisses.join(", ")));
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

ResultatRestauration VerifierCopieCollection(const QString& copie, const QString& modele) {
    const ResultatRestauration r = verifierCopie(copie);
    if (r.etat != Etat::Restauree) return r;
    return reprendreCopie(copie, modele);
}

namespace {

// Read: the chosen file, read through SQLite into a work copy reserved
// beside the collection `cible` (its path in `travail`).
ResultatRestauration lire(const QString& source, const QString& cible, QString* travail) {
    ResultatRestauration echec;
    *travail = reserver(cible, TravailRestauration, &echec);
    if (travail->isEmpty()) return echec;
    return lireCopie(source, *travail, cible);
}

// The safety copy: the collection `cible` as SQLite reads it, checked (a
// journal left by an interrupted write rolled back first, another program's
// write waited for), in a work file reserved beside it (its path in
// `securite`).
ResultatRestauration garderEnSecurite(const QString& cible, QString* securite) {
    ResultatRestauration echec;
    *securite = reserver(cible, TravailSecurite, &echec);
    if (securite->isEmpty()) return echec;
    QString erreur;
    try {
        CopierCollection(*securite);
    } catch (const dao::Erreur& e) {
        const int code = e.code() & 0xFF;
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) return echecDossier(e);
        // A damaged collection, the usual reason for a restore, is kept as
        // it is, byte for byte, with a journal it could not take back.
        int numero = 0;
        erreur = CopierDansTravail(cible, *securite, &numero);
        if (!erreur.isEmpty()) return echecSysteme(numero, erreur);
        if (QFileInfo::exists(cible + "-journal"))
            erreur = remplacer(cible + "-journal", *securite + "-journal");
        if (!erreur.isEmpty()) return echecDossier(false, erreur);
    }
    return resultat(Etat::Restauree, QString());
}

// Swap: the checked work copy takes the place of the collection `cible` in
// one rename, and is no longer a work file. It is given the former file's
// permissions first (a work file is its maker's alone).
ResultatRestauration echanger(const QString& travail, const QString& cible) {
    DonnerModeDe(travail, cible);
    const QString erreur = remplacer(travail, cible);
    if (!erreur.isEmpty()) return echecDossier(false, erreur);
    OublierFichierTravail(RegistreTravaux(), travail);
    return resultat(Etat::Restauree, QString());
}

// Why the restored collection does not open ("" when it does), with the
// engine's own text, and whether the disk is full.
struct Ouverture {
    QString raison;
    QString technique;
    bool plein = false;
};

Ouverture ouvrir(const QString& cible) {
    Ouverture o;
    try {
        dao::Database db = dao::Database::open(cible);
        o.raison = StructureManquante(db, true);
    } catch (const dao::Erreur& e) {
        o.raison = RaisonErreurBase(e);
        o.technique = e.message();
        o.plein = (e.code() & 0xFF) == SQLITE_FULL;
    }
    return o;
}

// Put back, after a restored collection that does not open: the former
// collection (its safety copy, when there was one) goes back in place, then
// its journal; where there was none, the restored one goes. Returns why it
// could not be put back (`retour`, or the system's reason), "" when it was.
QString remettreEnPlace(const QString& securite, const QString& cible, bool existante,
                        QString retour) {
    if (retour.isEmpty() && existante) retour = remplacer(securite, cible);
    if (retour.isEmpty() && QFileInfo::exists(securite + "-journal"))
        remplacer(securite + "-journal", cible + "-journal");
    if (!existante) QFile::remove(cible);
    return retour;
}

// Renames `de` to `vers` unless a file has that name.
bool renommerSansEcraser(const QString& de, const QString& vers) {
    const QByteArray a = QFile::encodeName(de), b = QFile::encodeName(vers);
    if (sansInterruption([&] {
            return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
        }) == 0)
        return true;
    // A file system that cannot say so in one step.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat e {};
    if (sansInterruption([&] { return ::lstat(b.constData(), &e); }) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT) return false;
    return sansInterruption([&] { return ::rename(a.constData(), b.constData()); }) == 0;
}

// Gives the safety copy of the former collection, which could not be put
// back, a name the user keeps ("kadro avant restauration 2026-12-15
// 10-42.mdb", numbered when taken) beside the collection, with its
// journal. Returns its path, or "" when it could not be renamed.
QString garderAncienne(const QString& securite, const QString& cible) {
    const QFileInfo fc(cible);
    const QString debut = fc.absoluteDir().filePath(
        fc.completeBaseName() + Dire(" avant restauration ", " before restore ") +
        QDateTime::currentDateTime().toString("yyyy-MM-dd HH-mm"));
    for (int n = 1; n < 100; ++n) {
        const QString nom = debut + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + ".mdb";
        if (!renommerSansEcraser(securite, nom)) {
            if (errno == EEXIST) continue;
            return QString();
        }
        if (QFileInfo::exists(securite + "-journal"))
            renommerSansEcraser(securite + "-journal", nom + "-journal");
        return nom;
    }
    return QString();
}

}  // namespace

ResultatRestauration RestaurerBase(const QString& source) {
    const QString base = CheminBase();
    if (MemeFichier(source, base))
        return resultat(Etat::MemeFichier,
                        Dire("Le fichier choisi est la collection elle-même : il n'y a rien à "
                             "restaurer.",
                             "The chosen file is the collection itself: there is nothing to "
                             "restore."));
    if (!QFileInfo(source).isFile())
        return resultat(Etat::PasUneBase, Dire("Le fichier choisi est introuvable.",
                                               "The chosen file cannot be found."));

    // The collection's own file, through any link to it; the work files lie
    // beside it so that putting one in its place is a single rename.
    const QFileInfo fb(base);
    const QString cible = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    const bool existante = QFileInfo::exists(cible);
    const QString dossier = QFileInfo(cible).absolutePath();
    // Work files a killed run left; the chosen file, were it one, is the
    // user's now and stays.
    OterTravauxInterrompus({source});
    QString travail, securite;
    auto nettoyer = [&] {
        supprimer(travail);
        supprimer(securite);
    };
    auto echec = [&](const ResultatRestauration& r) {
        nettoyer();
        return r;
    };

    // Read.
    QString erreur = panne(EtapeRestauration::CopieTravail);
    if (!erreur.isEmpty()) return echec(echecDossier(false, erreur));
    ResultatRestauration r = lire(source, cible, &travail);
    if (r.etat != Etat::Restauree) return echec(r);

    // Check and carry into the form, then the trial write, on the work copy.
    erreur = panne(EtapeRestauration::Verification);
    if (!erreur.isEmpty()) return echec(resultat(Etat::PasUneBase, erreur));
    r = VerifierCopieCollection(travail, cible);
    if (r.etat == Etat::Restauree) {
        // The trial says only whether the copy takes a write; what the
        // check found left out is still to be said.
        const ResultatRestauration essai = essayerCopie(travail);
        if (essai.etat != Etat::Restauree) r = essai;
    }
    // What is said of the copy names the chosen file; a failure of the work
    // files names them.
    if (r.etat == Etat::PasUneBase) {
        r.detail.replace(travail, source);
        r.technique.replace(travail, source);
    }
    if (r.etat != Etat::Restauree) return echec(r);
    // What the copy held that the collection does not take, to be said.
    const QString laisse = r.detail;

    // The safety copy of the collection there is.
    erreur = panne(EtapeRestauration::CopieSecurite);
    if (!erreur.isEmpty()) return echec(echecDossier(false, erreur));
    if (existante) {
        r = garderEnSecurite(cible, &securite);
        if (r.etat != Etat::Restauree) return echec(r);
    }

    // Swap, then sync: the rename reaches the disk before the former
    // collection goes.
    erreur = panne(EtapeRestauration::Remplacement);
    if (!erreur.isEmpty()) return echec(echecDossier(false, erreur));
    // From the swap on, the safety copy may be all that is left of the
    // former collection: no clean-up may take it then, even should the
    // restore be unable to write the record again (a disk turned read-only)
    // nor give it a name of its own. Marked now, or the collection stays.
    if (existante) {
        EchecRegistre registre;
        if (!GarderFichierTravail(RegistreTravaux(), securite, &registre))
            return echec(echecReservation(
                registre.numero, QString::fromLocal8Bit(std::strerror(registre.numero)), registre));
    }
    r = echanger(travail, cible);
    if (r.etat != Etat::Restauree) return echec(r);
    SynchroniserDossier(dossier);

    // The restored collection opens; or the former one goes back.
    Ouverture ouverture{panne(EtapeRestauration::Ouverture)};
    if (ouverture.raison.isEmpty()) ouverture = ouvrir(cible);
    if (ouverture.raison.isEmpty()) {
        nettoyer();
        return resultat(Etat::Restauree, laisse);
    }
    const QString retour =
        remettreEnPlace(securite, cible, existante, panne(EtapeRestauration::RemiseEnPlace));
    SynchroniserDossier(dossier);
    if (retour.isEmpty() || !existante) {
        OublierFichierTravail(RegistreTravaux(), securite);
        securite.clear();
        nettoyer();
        return resultat(Etat::EchecCopie, motsEchecDossier(ouverture.plein), ouverture.raison,
                        ouverture.technique);
    }
    // The former collection could not be put back: it is the user's now,
    // under a name of its own that no clean-up ever takes.
    const QString gardee = garderAncienne(securite, cible);
    const QString ou = gardee.isEmpty() ? securite : gardee;
    OublierFichierTravail(RegistreTravaux(), securite);
    SynchroniserDossier(dossier);
    return resultat(Etat::EchecCopie,
                    Dire("La collection est maintenant la copie choisie, mais Bullaro ne peut "
                         "pas l'ouvrir : %1\nLa collection d'avant n'a pas pu être remise à "
                         "sa place. %2\nElle est gardée, intacte, dans\n%3\nBullaro ne la "
                         "supprimera jamais : pour la retrouver, restaurez ce fichier.",
                         "The collection is now the chosen copy, but Bullaro cannot open "
                         "it: %1\nThe former collection could not be put back in its "
                         "place. %2\nIt is kept, untouched, in\n%3\nBullaro will never "
                         "remove it: to get it back, restore that file.")
                        .arg(ouverture.raison, retour, QDir::toNativeSeparators(ou)),
                    QString(), ouverture.technique);
}
