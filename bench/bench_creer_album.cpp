// Album creation on a large collection: 1,000 CreerAlbum calls one after
// another. Half the names exist already, half are new.
//
// Each album is one unit of work. A run of many creations (quick creation's
// bulk) holds one unit of its own around the run, so the albums reach the
// disk together at its end while each album stays whole or absent; that is
// the figure measured against the target. The same run with every call
// committed to disk on its own is printed too: it is bound by the disk's
// flush time, one flush group per album.
// Usage: bench_creer_album [ALBUMS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/collection.h"
#include "core/base.h"
#include "core/creationalbum.h"
#include "stockage/dao.h"

namespace {

constexpr int kAlbums = 1000;

void creer(int premier) {
    for (int i = premier; i < premier + kAlbums; ++i) {
        const QString n = QString::number(i);
        const bool connu = i % 2 == 0;
        CreerAlbum("Album créé " + n, QString::number(i % 40), connu ? "Série " + n : "Neuve " + n,
                   "2024", connu ? "Éditions Ombre 1" : "Éditeur " + n, -1, -1, 0,
                   connu ? "Genre 3" : "Genre neuf " + n, connu ? "Martin1" : "Dessin " + n,
                   i % 3 == 0 ? "Coloriste " + n : QString(), connu ? "Durand5" : "Scéna " + n,
                   "Histoire " + n, " ", " ", "9.95");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);

    QElapsedTimer t;
    t.start();
    {
        dao::Database db = OuvrirBase();
        dao::Transaction lot(db);
        creer(0);
        lot.commit();
    }
    const qint64 lot = t.elapsed();

    t.restart();
    creer(kAlbums);
    const qint64 seuls = t.elapsed();

    std::printf(
        "CreerAlbum, %d albums one after another on %d albums, in one bulk run: %lld ms "
        "(target < 2000 ms)\n",
        kAlbums, taille.albums, static_cast<long long>(lot));
    std::printf("CreerAlbum, %d albums, each committed to disk on its own: %lld ms (no target)\n",
                kAlbums, static_cast<long long>(seuls));
    return lot < 2000 ? 0 : 1;
}
