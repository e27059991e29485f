// Main window on a large collection: start-up to the window shown, the
// album view fill (query and widget) and the switch to each other view.
// Usage: bench_liste [ALBUMS]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/collection.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "stockage/reglages.h"

// Times the main window on a generated collection, offscreen unless QT_QPA_PLATFORM is set: the
// start-up until the window is shown, three album-view fills keeping the worst, a switch to each
// view, then a selection in view 7 with its strip. Settings go to a file in the temporary folder
// and the launcher is turned off, so the start ends with the main window. Returns 0 only when the
// window is visible and every timed step with a target meets it.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);
    reglages::utiliserFichier(QDir(dir.path()).filePath("reglages.ini"));
    param::setSplashAuto("0");
    bool ok = true;

    QElapsedTimer t;
    t.start();
    Main([] { OuvrirFenetrePrincipale(); });
    // Read before the pending events run, so it excludes the first paint, which is left to the
    // processEvents call below.
    const qint64 avantFin = t.elapsed();
    QApplication::processEvents();
    const qint64 demarrage = t.elapsed();
    Frmmain* f = Frmmain::instance();
    std::printf(
        "start-up to main window shown, %d albums: %lld ms (%lld ms before the first "
        "entry is shown; target < 2000 ms)\n",
        taille.albums, static_cast<long long>(demarrage), static_cast<long long>(avantFin));
    ok = ok && f->isVisible() && demarrage < 2000;

    const VueListe* albums = DefinitionVue(0);
    qint64 pire = 0;
    for (int i = 0; i < 3; ++i) {
        t.restart();
        ChargerListe(albums->table, albums->ordre, albums->titre(), albums->suffixe(), 0);
        // Only the slowest of the three fills is kept, so one slow fill is enough to miss the
        // target.
        pire = std::max(pire, t.elapsed());
    }
    std::printf("ChargerListe, album view (%d items): %lld ms, worst of 3 (target < 300 ms)\n",
                f->Liste->nombre(), static_cast<long long>(pire));
    ok = ok && pire < 300;

    // View 0 comes last so the list is back on the albums when the loop ends.
    for (int vue : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
        t.restart();
        AfficherListeTri(vue);
        const qint64 ms = t.elapsed();
        std::printf("switch to view %d: %lld ms, %d entries, strip %d (target < 300 ms)\n", vue,
                    static_cast<long long>(ms), f->Liste->nombre(), f->LFilms->nombre());
        ok = ok && ms < 300;
    }
    // The strip of the largest publisher.
    AfficherListeTri(7);
    t.restart();
    f->Liste->selectionner(f->Liste->nombre());
    f->ListeHaute();
    std::printf("publisher with its strip (%d albums): %lld ms\n", f->LFilms->nombre(),
                static_cast<long long>(t.elapsed()));
    // The settings go back to their default location before the temporary folder holding the file
    // is removed.
    reglages::utiliserEmplacementParDefaut();
    return ok ? 0 : 1;
}
