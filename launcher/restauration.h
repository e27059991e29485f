#pragma once
// Restoring the collection database from a copy the user picked (a backup
// made by the backup tool, or the blank database that comes with the
// program). The chosen file must be a collection database: it opens as a
// database and holds the tables Album and LAlbums. It is copied beside the
// collection database and renamed over it once complete, so a failed copy
// leaves the collection as it was.

#include <QString>

struct ResultatRestauration {
    enum Etat {
        Restauree,    // the collection is now a copy of the chosen file
        MemeFichier,  // the chosen file is the collection database itself: nothing done
        PasUneBase,   // refused: not a collection database (or not there); nothing done
        EchecCopie,   // the copy failed; the collection is as it was
    };
    Etat etat = PasUneBase;
    QString detail;  // why it was refused or failed
};

// Whether `chemin` is a collection database; `raison` says why not.
bool EstBaseCollection(const QString& chemin, QString* raison = nullptr);

// Checks the chosen file and copies it over the collection database.
ResultatRestauration RestaurerBase(const QString& source);
