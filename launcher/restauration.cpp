#include "launcher/restauration.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <system_error>

#include "core/base.h"
#include "core/creationalbum.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/sauvegarde.h"
#include "core/structure.h"
#include "platform/dao.h"
#include "platform/fichiers.h"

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

ResultatRestauration echecDossier(const dao::Erreur& e) {
    return resultat(Etat::EchecCopie, motsEchecDossier((e.code() & 0xFF) == SQLITE_FULL), e);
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

// Replaces `cible` by `source` in one step (both in one folder).
QString remplacer(const QString& source, const QString& cible) {
    // The connection kept idle since the last operation lets the file go.
    dao::fermerConnexionEnReserve();
    return RemplacerFichier(source, cible);
}

void supprimer(const QString& base) {
    if (base.isEmpty()) return;
    for (const char* suffixe : {"", "-journal", "-wal", "-shm"}) QFile::remove(base + suffixe);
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
        QString erreur;
        // Work files of names of their own beside the collection: never the
        // chosen file, whatever its name.
        lu = nettoyage.lu = *lu_ = ReserverFichierTravail(modele, TravailLecture, &erreur);
        if (lu.isEmpty()) return echecDossier(false, erreur);
        QStringList fichiers = {QString()};
        if (journal) fichiers << QStringLiteral("-journal");
        if (wal) fichiers << QStringLiteral("-wal");
        for (const QString& suffixe : fichiers) {
            bool plein = false;
            erreur = CopierFichier(source + suffixe, lu + suffixe, &plein);
            if (erreur.isEmpty()) continue;
            if (!QFileInfo(source + suffixe).isReadable())
                return resultat(Etat::PasUneBase,
                                Dire("Le fichier choisi ne peut pas être lu.",
                                     "The chosen file cannot be read."),
                                erreur);
            return echecDossier(plein, erreur);
        }
    }
    dao::Database db;
    try {
        db = dao::Database::open(
            lu, lu == source ? dao::Database::Mode::Lecture : dao::Database::Mode::LectureEcriture);
    } catch (const dao::Erreur& e) {
        if (lu != source && EstDefautDuDossier(e)) return echecDossier(e);
        if ((e.code() & 0xFF) == SQLITE_CORRUPT) return endommage(e);
        return resultat(Etat::PasUneBase, motsIllisible(), e);
    }
    try {
        dao::copierBase(db, travail);
    } catch (const dao::Erreur& e) {
        switch (e.code() & 0xFF) {
            case SQLITE_CORRUPT:
                return endommage(e);
            case SQLITE_NOTADB:
                return resultat(Etat::PasUneBase, motsIllisible(), e);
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
               QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "));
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
    ::Etat().BaseEnEssai = copie;
    struct Fin {
        ~Fin() { ::Etat().BaseEnEssai.clear(); }
    } fin;
    try {
        dao::Database db = dao::Database::open(copie);
        essayerEcriture(db);
    } catch (const dao::Erreur& e) {
        if (EstDefautDuDossier(e)) return echecDossier(e);
        return resultat(Etat::PasUneBase,
                        Dire("Bullaro ne pourrait rien enregistrer dans cette copie : un essai "
                             "d'ajout d'album échoue.",
                             "Bullaro could not save anything in this copy: a trial album "
                             "creation fails."),
                        e);
    }
    return resultat(Etat::Restauree, QString());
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
    QStringList laisses;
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
                return resultat(Etat::PasUneBase, motsEndommage(),
                                Dire("La vérification de SQLite y trouve des défauts.",
                                     "SQLite's check finds faults in it."),
                                defauts.join(" ; "));
            const QString manque = StructureManquante(db, false);
            if (!manque.isEmpty())
                return resultat(Etat::PasUneBase,
                                Dire("Ce fichier n'est pas une collection Bullaro : il lui manque "
                                     "des tables ou des colonnes.",
                                     "This file is not a Bullaro collection: it lacks tables or "
                                     "columns."),
                                manque);
        }
        // Only the program's own code and rules work on the collection: the
        // copy's rows go into a new file of exactly the program's form (its
        // tables, columns, indexes and triggers), and what another program
        // added to the copy (indexes, views, triggers, rules of its own on
        // the program's tables, tables and columns the program has no place
        // for) is left out. The start-up upgrade then computes again what
        // the program keeps beside the rows (as for a file older than any
        // form): its name keys, whoever wrote them, and its sort keys.
        QString erreur;
        const QString formee = ReserverFichierTravail(
            QFileInfo(copie).absolutePath() + "/" +
                QFileInfo(modele.isEmpty() ? copie : modele).fileName(),
            TravailForme, &erreur);
        if (formee.isEmpty()) return echecDossier(false, erreur);
        QString table;
        try {
            laisses = ReprendreDansLaForme(copie, formee, &table);
            dao::Database db = dao::Database::open(formee);
            db.execute(QStringLiteral("PRAGMA user_version = 0"));
        } catch (const dao::Erreur& e) {
            supprimer(formee);
            if (EstDefautDuDossier(e)) return echecDossier(e);
            return resultat(Etat::PasUneBase,
                            Dire("Bullaro ne peut pas reprendre les lignes de la table %1 de ce "
                                 "fichier : des valeurs ne tiennent pas dans sa forme ou ne "
                                 "peuvent pas être lues.",
                                 "Bullaro cannot take the rows of table %1 of this file: values "
                                 "do not fit its form or cannot be read.")
                                .arg(table),
                            e);
        }
        erreur = remplacer(formee, copie);
        if (!erreur.isEmpty()) {
            supprimer(formee);
            return echecDossier(false, erreur);
        }
        const auto echec = MettreAJourStructureFichier(copie, true);
        if (echec && EstDefautDuDossier(*echec)) return echecDossier(*echec);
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
        if (EstDefautDuDossier(e)) return echecDossier(e);
        if ((e.code() & 0xff) == SQLITE_CORRUPT) return endommage(e);
        return resultat(Etat::PasUneBase, motsIllisible(), e);
    }
    if (laisses.isEmpty()) return resultat(Etat::Restauree, QString());
    return resultat(Etat::Restauree,
                    Dire("Ce que Bullaro n'utilise pas n'a pas été repris de la copie, qui le "
                         "garde : %1.",
                         "What Bullaro does not use was not taken from the copy, which keeps it: "
                         "%1.")
                        .arg(laisses.join(", ")));
}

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
    // Work files a killed restore left, never the chosen file, whatever its
    // name.
    const QString dossier = QFileInfo(cible).absolutePath();
    OterFichiersTravail(dossier, TravauxRestauration(), QFileInfo(cible).fileName(),
                        param::CopiesGardees() << source);
    QString travail, securite;
    auto nettoyer = [&] {
        supprimer(travail);
        supprimer(securite);
    };
    auto echec = [&](const ResultatRestauration& r) {
        nettoyer();
        return r;
    };

    QString erreur = panne(EtapeRestauration::CopieTravail);
    if (!erreur.isEmpty()) return echec(echecDossier(false, erreur));
    travail = ReserverFichierTravail(cible, TravailRestauration, &erreur);
    if (travail.isEmpty()) return echec(echecDossier(false, erreur));
    ResultatRestauration r = lireCopie(source, travail, cible);
    if (r.etat != Etat::Restauree) return echec(r);

    erreur = panne(EtapeRestauration::Verification);
    if (!erreur.isEmpty()) return echec(resultat(Etat::PasUneBase, erreur));
    r = VerifierCopieCollection(travail, cible);
    if (r.etat == Etat::Restauree) {
        // The trial says only whether the copy takes a write; what the
        // check found left out is still to be said.
        const ResultatRestauration essai = essayerCopie(travail);
        if (essai.etat != Etat::Restauree) r = essai;
    }
    r.detail.replace(travail, source);
    r.technique.replace(travail, source);
    if (r.etat != Etat::Restauree) return echec(r);
    // What the copy held that the collection does not take, to be said.
    const QString laisse = r.detail;

    erreur = panne(EtapeRestauration::CopieSecurite);
    if (!erreur.isEmpty()) return echec(echecDossier(false, erreur));
    if (existante) {
        // The safety copy is the collection as SQLite reads it, checked (a
        // journal left by an interrupted write rolled back first, another
        // program's write waited for).
        securite = ReserverFichierTravail(cible, TravailSecurite, &erreur);
        if (securite.isEmpty()) return echec(echecDossier(false, erreur));
        try {
            CopierCollection(securite);
        } catch (const dao::Erreur& e) {
            const int code = e.code() & 0xFF;
            if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) return echec(echecDossier(e));
            // A damaged collection, the usual reason for a restore, is kept
            // as it is, byte for byte, with a journal it could not take back.
            bool plein = false;
            erreur = CopierFichier(cible, securite, &plein);
            if (erreur.isEmpty() && QFileInfo::exists(cible + "-journal"))
                erreur = remplacer(cible + "-journal", securite + "-journal");
            if (!erreur.isEmpty()) return echec(echecDossier(plein, erreur));
        }
    }

    erreur = panne(EtapeRestauration::Remplacement);
    if (erreur.isEmpty()) erreur = remplacer(travail, cible);
    if (!erreur.isEmpty()) return echec(echecDossier(false, erreur));
    // The rename reaches the disk before the former collection goes.
    SynchroniserDossier(dossier);

    erreur = panne(EtapeRestauration::Ouverture);
    r = resultat(Etat::Restauree, QString());
    if (!erreur.isEmpty()) r = echecDossier(false, erreur);
    try {
        if (erreur.isEmpty()) {
            dao::Database db = dao::Database::open(cible);
            const QString manque = StructureManquante(db, true);
            if (!manque.isEmpty()) r = echecDossier(false, manque);
        }
    } catch (const dao::Erreur& e) {
        r = echecDossier(e);
    }
    if (r.etat != Etat::Restauree) {
        // The former collection goes back in place, then its journal.
        const QString retour = existante ? remplacer(securite, cible) : QString();
        if (retour.isEmpty() && QFileInfo::exists(securite + "-journal"))
            remplacer(securite + "-journal", cible + "-journal");
        if (!existante) QFile::remove(cible);
        supprimer(travail);
        SynchroniserDossier(dossier);
        if (!retour.isEmpty()) {
            // The safety copy, the former collection the user is told of,
            // stays: never taken for a work file that a killed run left.
            param::ajouterCopieGardee(securite);
            r.detail += "\n" + Dire("La collection d'avant est dans %1 (%2).",
                                    "The former collection is in %1 (%2).")
                                   .arg(QDir::toNativeSeparators(securite), retour);
            return r;
        }
        nettoyer();
        return r;
    }
    nettoyer();
    r.detail = laisse;
    return r;
}
