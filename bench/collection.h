#pragma once
// A synthetic collection for speed measurements: albums with series,
// persons, publishers, genres, collections and every link row.

#include <QString>

struct TailleCollection {
    int albums = 20000;
    int series() const { return albums / 10; }
    int auteurs() const { return albums / 6; }
    int editeurs() const { return 120; }
    int genres() const { return 24; }
    int collections() const { return 60; }
};

// Makes `dossier` a data folder (blank database copied from the build) and
// fills its kadro.mdb; sets it as the data folder and the folder of the
// files that come with the program (a bench may put its own catalogue there).
void GenererCollection(const QString& dossier, TailleCollection taille = {});

// Reads N from the command line (first argument), default 20000.
TailleCollection TailleDepuisArguments(int argc, char** argv);
