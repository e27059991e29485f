#pragma once
// The user's data folder and the folder of the files that come with the
// program.
//
// Everything the program writes lives in one per-user folder: the
// collection database kadro.mdb, the pictures of the web import (images/),
// the language files offered and the active one (langues/, defaut.lng), the
// textures (Fond Ecran/), the lists, the statistics page and the work files.
// The executable and the files that come with it are only read, so the
// program runs from a read-only place and a rebuild never touches the
// collection.

#include <QString>
#include <QStringList>

#include "stockage/instance.h"

// The platform's per-user application data folder (on Linux under
// $XDG_DATA_HOME, by default ~/.local/share/Bullaro).
QString DossierDonneesUtilisateur();

// Where the files that come with the program lie, from the executable's
// folder: beside it in the build tree, or in the installed data folder of
// the prefix (share/bullaro beside bin/).
QString TrouverDossierInstallation(const QString& dossierExecutable);

// The name of the lock that keeps a second copy of the program off a data
// folder (Etat().DossierDonnees).
QString NomVerrouProgramme();
// Where that lock lies: in the data folder itself, so that every copy
// started on it meets the same lock, whatever its session (its runtime
// folder, its temporary folder) and however it reaches the folder.
QString DossierVerrouProgramme();
// Takes that lock (kept in Etat().VerrouProgramme) unless this program holds
// it already. AutreCopie only when another running copy holds it.
instance::Prise PrendreVerrouProgramme();
// What failed when the lock could not be taken for another reason than a
// running copy, in the interface language: the lock file, then why; for a
// lock the program cannot judge (another machine's, on a shared folder),
// when that file may be deleted.
QString EchecVerrouProgramme(instance::Prise prise);

// What start-up made of the data folder.
struct PreparationDonnees {
    enum Etat {
        Prete,     // the folder holds a collection; nothing to tell
        Deplacee,  // an older collection was moved here from `ancienDossier`
        Echec,     // the folder could not be made ready; nothing was changed
    };
    Etat etat = Prete;
    QString ancienDossier;  // where a moved collection came from
    QString erreur;         // why it failed: plain words, then the system's reason
    QStringList copies;     // shipped files given to the folder (relative names)
    // After a move: picture paths of the collection that name no file, and
    // pictures it names that lie in the old folder still.
    QStringList introuvables, restees;
    // A collection with albums beside the executable that was not moved
    // because the data folder holds one of its own, not told of before.
    QString autreCollection;
};

// Makes the data folder (Etat().DossierDonnees) ready, cheaply when nothing
// is missing:
//  - creates it;
//  - when it holds no collection, or only one with nothing the user made,
//    moves there the collection that an earlier build kept beside the
//    executable in `ancienDossier` (a kadro.mdb holding any row, read
//    through SQLite with what its journal holds, with its pictures of
//    images/ and the active language file; the picture paths stored in the
//    database that pointed into the old images/ folder are pointed at the
//    new one). A picture already copied there with the same bytes counts as
//    moved; one of the same name with other bytes stays, the moved one
//    taking a free name. Originals are removed only once the new collection
//    is in place, and only those it no longer names; a move stopped at any
//    point is finished or done again at the next start, and a failed one
//    leaves both folders as they were;
//  - otherwise gives it a copy of the blank database when it has none;
//  - gives it every language file and texture of the installation that it
//    lacks, so files a later release adds appear at the next start. Nothing
//    already there is overwritten.
PreparationDonnees PreparerDossierDonnees(const QString& ancienDossier);

// Start-up step: takes the program's lock first (when another copy runs on
// the same data folder nothing is read or changed, and the main window's
// load says a copy runs), prepares the data folder and tells the user where
// a moved collection now lives, where another collection lies, or why the
// folder could not be made ready. Returns false when the program cannot go
// on.
bool DemarrerDossierDonnees(const QString& ancienDossier);

// Whether a collection database holds no row at all (the blank database or
// a copy of it). False for a file that cannot be read.
bool EstCollectionVide(const QString& chemin);
