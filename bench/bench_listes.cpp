// Writing the album list and the series list of a large collection, as the
// list dialog does: every field ticked, the file written to the program
// folder and handed to (a stand-in for) the user's default program.
// Usage: bench_listes [ALBUMS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/collection.h"
#include "output/listes.h"
#include "platform/essais.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);
    ui::Scenario sansFenetre;

    struct Cas {
        const char* nom;
        OrdreListe ordre;
        FormatListe format;
    };
    const Cas cas[] = {
        {"album list, HTML", OrdreListe::ParTitre, FormatListe::Html},
        {"series list, HTML", OrdreListe::ParSerie, FormatListe::Html},
        {"album list, text", OrdreListe::ParTitre, FormatListe::Texte},
        {"series list, text", OrdreListe::ParSerie, FormatListe::Texte},
    };
    bool ok = true;
    for (const Cas& c : cas) {
        ChoixListe choix;
        choix.champs.fill(true);
        choix.ordre = c.ordre;
        choix.format = c.format;
        QElapsedTimer t;
        t.start();
        const bool ecrit = EditerListe(choix);
        const qint64 ms = t.elapsed();
        std::printf("%s, all fields, %d albums: %lld ms, %.1f MB (target < 1000 ms)\n", c.nom,
                    taille.albums, static_cast<long long>(ms),
                    QFileInfo(CheminListe(c.format)).size() / 1e6);
        if (!ecrit || ms >= 1000) ok = false;
    }
    return ok ? 0 : 1;
}
