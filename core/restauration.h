#pragma once
// Restoring the collection database from a copy the user picked (a backup
// made by the backup tool, or the blank database that comes with the
// program). A restore never leaves a worse collection than it found, and
// never changes or removes the chosen file, whatever its name:
//  - the chosen file is read through SQLite (what its journal or
//    write-ahead log holds included, nothing past its last page) into a work
//    copy beside the collection, and only that copy is checked: it passes
//    SQLite's integrity check (another program's views, triggers and
//    indexes, which never come, set aside) and holds every table and column
//    the program needs; its rows are carried into a file of exactly the
//    program's form (tables, columns, indexes, triggers: what another
//    program added to the copy is left out, and said), and the start-up
//    upgrade computes again what the program keeps beside them (name and
//    sort keys, form number);
//  - the current collection is kept as a safety copy (read through SQLite
//    and checked, as a backup is; a damaged one byte for byte) until the
//    restored one is in place and opens; any failure puts it back. When even
//    that fails, the former collection is renamed to a name of its own the
//    user is told of ("kadro avant restauration 2026-12-15 10-42.mdb"),
//    which no clean-up takes; where it cannot be renamed, the user is told of
//    the safety copy itself, which no clean-up takes either: it is marked
//    kept in the record before the swap (a restore that cannot mark it
//    leaves the collection as it was).
// The work copy takes a trial album creation (taken back) before it takes
// the collection's place: a copy refused up to there leaves the collection's
// file itself as it was.
//
// Its steps, in order, each with its own failure words: read (the chosen
// file into the work copy), check, carry into the form (with the upgrade),
// the trial write on the work copy, the safety copy of the collection, the
// swap (one rename), the sync of the folder, then the opening of the
// restored collection (or the former one put back). A failure of the work files themselves (a full
// or read-only disk, a work file gone) is said as the data folder's, never as the chosen copy's.
// The work files lie beside the collection, noted in the record of work files (see
// RegistreTravaux); those a killed restore left go at the next backup, restore or start (but
// a safety copy marked kept, which stays).

#include <QString>

struct ResultatRestauration {
    enum Etat {
        Restauree,    // the collection is now the chosen copy
        MemeFichier,  // the chosen file is the collection database itself: nothing done
        PasUneBase,   // refused: not a collection the program can use; nothing done
        EchecCopie,   // a step failed (the data folder full or read-only...); the collection is
                      // as it was
    };
    Etat etat = PasUneBase;
    // Why it was refused or failed: plain words in the interface language,
    // then, on a line of its own, the reason (the database engine's in words
    // of the interface language: RaisonErreurBase). For a restored copy,
    // what of it was left out ("" when nothing was).
    QString detail;
    // The database engine's or the system's own text, for the message's
    // detail.
    QString technique;
};

// Checks a scratch copy of a collection database as a whole, upgrading it
// in place. Restauree when it can become the collection; otherwise why not
// (PasUneBase) or why the check could not be made (EchecCopie). Never call
// it on a file the user chose: it changes the file. Its own work file lies
// beside `copie`, named after `modele` (the collection) when it is given.
ResultatRestauration VerifierCopieCollection(const QString& copie,
                                             const QString& modele = QString());

// Checks the chosen file and puts it in place of the collection database.
ResultatRestauration RestaurerBase(const QString& source);

// The steps of a restore, for tests that make one of them fail
// (PanneRestauration, core/essais.h).
enum class EtapeRestauration {
    CopieTravail,
    Verification,
    CopieSecurite,
    Remplacement,
    Ouverture,
    RemiseEnPlace,  // the former collection put back after a failed opening
};
