#pragma once
// Restoring the collection database from a copy the user picked (a backup
// made by the backup tool, or the blank database that comes with the
// program). A restore never leaves a worse collection than it found:
//  - the chosen file is copied to a work file beside the collection, and
//    only that work file is checked: it passes SQLite's integrity check,
//    holds every table and column the program needs, and the start-up
//    upgrade brings it to the current form;
//  - the current collection is kept as a safety copy until the restored one
//    is in place and opens; any failure puts it back as it was.

#include <QString>
#include <functional>

struct ResultatRestauration {
    enum Etat {
        Restauree,    // the collection is now the chosen copy
        MemeFichier,  // the chosen file is the collection database itself: nothing done
        PasUneBase,   // refused: not a sound collection database; nothing done
        EchecCopie,   // a step failed; the collection is as it was
    };
    Etat etat = PasUneBase;
    QString detail;  // why it was refused or failed
};

// Checks a scratch copy of a collection database as a whole, upgrading it
// in place: "" when it can become the collection, else why not. Never call
// it on a file the user chose: it changes the file.
QString VerifierCopieCollection(const QString& copie);

// Checks the chosen file and puts it in place of the collection database.
ResultatRestauration RestaurerBase(const QString& source);

// The steps of a restore, for tests that make one of them fail.
enum class EtapeRestauration { CopieTravail, Verification, CopieSecurite, Remplacement, Ouverture };
// Called before each step; a non-empty text makes the step fail with that
// reason. By default no step fails.
std::function<QString(EtapeRestauration)>& PanneRestauration();
