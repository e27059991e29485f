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

// The platform's per-user application data folder (on Linux under
// $XDG_DATA_HOME, by default ~/.local/share/Bullaro).
QString DossierDonneesUtilisateur();

// Where the files that come with the program lie, from the executable's
// folder: beside it in the build tree, or in the installed data folder of
// the prefix (share/bullaro beside bin/).
QString TrouverDossierInstallation(const QString& dossierExecutable);

// What start-up made of the data folder.
struct PreparationDonnees {
    enum Etat {
        Prete,     // the folder holds a collection; nothing to tell
        Deplacee,  // an older collection was moved here from `ancienDossier`
        Echec,     // the folder could not be made ready; nothing was changed
    };
    Etat etat = Prete;
    QString ancienDossier;  // where a moved collection came from
    QString erreur;         // why it failed
    QStringList copies;     // shipped files given to the folder (relative names)
};

// Makes the data folder (Etat().DossierDonnees) ready, cheaply when nothing
// is missing:
//  - creates it;
//  - without kadro.mdb: moves there the collection that an earlier build
//    kept beside the executable in `ancienDossier` (a kadro.mdb holding any
//    row, with its pictures of images/ and the active language file; the
//    picture paths stored in the database that pointed into the old images/
//    folder are pointed at the new one), or else gives it a copy of the
//    blank database. A failed move leaves both folders as they were;
//  - gives it every language file and texture of the installation that it
//    lacks, so files a later release adds appear at the next start. Nothing
//    already there is overwritten.
PreparationDonnees PreparerDossierDonnees(const QString& ancienDossier);

// Start-up step: prepares the data folder and tells the user where a moved
// collection now lives, or why the folder could not be made ready. Returns
// false when the program cannot go on.
bool DemarrerDossierDonnees(const QString& ancienDossier);

// Whether a collection database holds no row at all (the blank database or
// a copy of it). False for a file that cannot be read.
bool EstCollectionVide(const QString& chemin);
