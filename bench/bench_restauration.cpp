// The check a restore makes of the chosen copy, on a large collection:
// the whole check, and SQLite's full and quick integrity checks alone.
// Usage: bench_restauration [ALBUMS]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/collection.h"
#include "core/base.h"
#include "core/restauration.h"

namespace {

qint64 mesurer(const QString& source, const QString& copie, const char* pragma) {
    // QFile::copy does not overwrite an existing file, so the earlier copy is removed first.
    QFile::remove(copie);
    QFile::copy(source, copie);
    QElapsedTimer t;
    t.start();
    if (pragma) {
        dao::Database db = dao::Database::open(copie);
        db.scalar(QString::fromLatin1(pragma));
    } else {
        VerifierCopieCollection(copie);
    }
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);
    const QString source = CheminBase();
    const QString copie = QDir(dir.path()).filePath("copie.mdb");
    // All three measures use the same source and the same copy path, in this order.
    const qint64 entier = mesurer(source, copie, "PRAGMA integrity_check");
    const qint64 rapide = mesurer(source, copie, "PRAGMA quick_check");
    const qint64 tout = mesurer(source, copie, nullptr);
    std::printf(
        "restore check, %d albums (%lld KB): integrity_check %lld ms, quick_check %lld ms, "
        "whole check (indexes rebuilt, integrity, tables, upgrade trial) %lld ms "
        "(target < 2000 ms)\n",
        taille.albums, static_cast<long long>(QFileInfo(source).size() / 1024),
        static_cast<long long>(entier), static_cast<long long>(rapide),
        static_cast<long long>(tout));
    return tout < 2000 ? 0 : 1;
}
