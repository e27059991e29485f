// Schema upgrade at start-up on a large collection.
// Usage: bench_schema_upgrade [ALBUMS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/collection.h"
#include "core/base.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);

    QElapsedTimer t;
    t.start();
    MettreAJourStructureBase();  // first run: computes every sort key
    const qint64 premier = t.elapsed();
    t.restart();
    MettreAJourStructureBase();  // later starts: keys already current
    const qint64 second = t.elapsed();
    std::printf(
        "schema upgrade, %d albums: first run %lld ms, next run %lld ms (target < 500 ms)\n",
        taille.albums, static_cast<long long>(premier), static_cast<long long>(second));
    return premier < 500 && second < 500 ? 0 : 1;
}
