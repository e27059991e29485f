// Selecting an album on the large collection: the whole sheet loaded and laid
// out, the cover of the face shown and both dedication pictures included.
// Usage: bench_album [ALBUMS]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "albumsheet/album.h"
#include "bench/collection.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/listeprincipale.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/listes.h"
#include "stockage/reglages.h"

namespace {
// Processor time of this thread, in microseconds: unlike the wall clock it
// does not count the time other programs of a busy machine take.
qint64 tempsProcesseur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A cover-like JPEG picture of w x h pixels.
QString ecrireImage(const QString& dossier, const QString& nom, int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    QPainter p(&i);
    for (int y = 0; y < h; y += 8) p.fillRect(0, y, w, 8, QColor::fromHsv((y * 3) % 360, 160, 200));
    p.drawText(i.rect(), Qt::AlignCenter, nom);
    p.end();
    const QString chemin = QDir(dossier).filePath(nom);
    i.save(chemin, "JPG", 85);
    return chemin;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);
    reglages::utiliserFichier(QDir(dir.path()).filePath("reglages.ini"));
    param::setSplashAuto("0");

    // Every tenth album gets its pictures, three price quotes and two
    // contributors.
    const QString recto = ecrireImage(dir.path(), "recto.jpg", 600, 850);
    const QString verso = ecrireImage(dir.path(), "verso.jpg", 600, 850);
    const QString dedi1 = ecrireImage(dir.path(), "dedicace1.jpg", 800, 600);
    const QString dedi2 = ecrireImage(dir.path(), "dedicace2.jpg", 600, 800);
    {
        dao::Database db = OuvrirBase();
        dao::Transaction unite(db);
        db.execute(
            "INSERT INTO Inter (NInter, Nom, Prenom) VALUES (1, 'Dupont', 'Jean'), "
            "(2, 'Durand', 'Anne')");
        db.execute("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Lettrage'), (2, 'Traduction')");
        for (int a = 10; a <= taille.albums; a += 10) {
            db.execute(
                "UPDATE LAlbums SET Photo1 = ?, Photo2 = ?, dedi1 = ?, dedi2 = ?, "
                "LieuD = 'Angoulême', DateD = '30/01/2005', EtatD = 4 WHERE NAlbum = ?",
                {recto, verso, dedi1, dedi2, a});
            for (int k = 0; k < 3; ++k)
                db.execute("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (?, ?, ?)",
                           {a, QString("0%1/2004").arg(k + 1), QString::number(30 + k)});
            db.execute(
                "INSERT INTO InterMetier (NAlbum, NInter, NMetier) VALUES (?, 1, 1), "
                "(?, 2, 2)",
                {a, a});
        }
        unite.commit();
    }

    Main([] { OuvrirFenetrePrincipale(); });
    QApplication::processEvents();
    Frmmain* f = Frmmain::instance();
    AfficherListeTri(0);
    QApplication::processEvents();

    // One album with pictures first: the picture decoders load once per run.
    Etat().NumEnCours = 10;
    ChargerAlbum(10);
    QApplication::processEvents();

    // Selecting an album with pictures in the upper list, as a click does.
    std::vector<qint64> temps, cpuListe;
    for (int k = 0; k < 40; ++k) {
        const qint32 num = 10 * (1 + (k * 997) % (taille.albums / 10));
        const int index = f->Liste->indexDeCle(CleElement(num));
        QElapsedTimer t;
        t.start();
        const qint64 c = tempsProcesseur();
        f->Liste->selectionner(index);
        f->ListeHaute();
        temps.push_back(t.nsecsElapsed() / 1000);
        cpuListe.push_back(tempsProcesseur() - c);
        QApplication::processEvents();  // the unloaded lines go
    }
    // The sheet alone, on albums with pictures, quotes and contributors.
    std::vector<qint64> feuille, cpuFeuille;
    for (int k = 0; k < 40; ++k) {
        const qint32 num = 10 * (1 + (k * 379) % (taille.albums / 10));
        QElapsedTimer t;
        t.start();
        const qint64 c = tempsProcesseur();
        Etat().NumEnCours = num;
        ChargerAlbum(num);
        PlacerIntervenants();
        PlacerDedicace();
        feuille.push_back(t.nsecsElapsed() / 1000);
        cpuFeuille.push_back(tempsProcesseur() - c);
        QApplication::processEvents();
    }
    auto resume = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v[v.size() / 2] / 1000.0, v.back() / 1000.0);
    };
    const auto [medianeListe, pireListe] = resume(temps);
    const auto [cpuMedianeListe, cpuPireListe] = resume(cpuListe);
    const auto [medianeFeuille, pireFeuille] = resume(feuille);
    const auto [cpuMedianeFeuille, cpuPireFeuille] = resume(cpuFeuille);
    std::printf(
        "album with pictures selected in the upper list, %d albums, %zu selections: "
        "median %.1f ms, worst %.1f ms (processor time: median %.1f ms, worst %.1f ms; "
        "target < 50 ms)\n",
        taille.albums, temps.size(), medianeListe, pireListe, cpuMedianeListe, cpuPireListe);
    std::printf(
        "album sheet with its pictures (cover and two dedications), 3 quotes and 2 "
        "contributors, %zu albums: median %.1f ms, worst %.1f ms (processor time: median "
        "%.1f ms, worst %.1f ms; target < 50 ms)\n",
        feuille.size(), medianeFeuille, pireFeuille, cpuMedianeFeuille, cpuPireFeuille);
    reglages::utiliserEmplacementParDefaut();
    return medianeListe < 50 && medianeFeuille < 50 ? 0 : 1;
}
