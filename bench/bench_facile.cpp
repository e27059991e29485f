// Quick creation on a large collection: 1,000 ticked catalogue albums
// created into the 20,000-album collection in one run, with the progress
// followed meanwhile.
//
// Measured at the data level, then through the window offscreen, where the
// progress gauge is watched at each repaint.
//
// The catalogue is a 1,000-row catalogue of the bench's own, in the shipped
// catalogue's format, its scrambled columns stored through EncoderTexte.
// Its names mix ones the collection holds already with new ones.
// Usage: bench_facile [ALBUMS]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "bench/collection.h"
#include "core/base.h"
#include "core/decodage.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "creation/facile.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/panneau.h"
#include "platform/essais.h"
#include "stockage/dao.h"
#include "stockage/reglages.h"

namespace {

constexpr int kAlbums = 1000;

// Names of a table of the collection, by key order.
QStringList noms(const QString& table, const QString& cle) {
    QStringList r;
    dao::Database db = OuvrirBase();
    for (dao::Recordset rs = db.openRecordset("SELECT Nom FROM " + table + " ORDER BY " + cle);
         !rs.eof(); rs.moveNext())
        r << rs.texte(0);
    return r;
}

// The catalogue of the bench folder: the shipped file's table emptied and
// filled with `lignes` rows. Every other row takes its series, genre,
// persons and publisher from the collection; the others bring new names.
void GenererCatalogue(const QString& dossier, int lignes) {
    const QStringList series = noms("Serie", "NSerie"), genres = noms("Genre", "NGenre"),
                      auteurs = noms("Auteurs", "NAuteur"), editeurs = noms("Editeur", "NEdit");
    const QString cible = QDir(dossier).filePath("Kadrobase.kadro");
    QFile::remove(cible);
    QFile::copy(QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).filePath("Kadrobase.kadro"), cible);
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
    dao::Database db = dao::Database::open(cible);
    dao::Transaction unite(db);
    db.execute("DELETE FROM Kadro");
    for (int i = 1; i <= lignes; ++i) {
        const QString n = QString::number(i);
        const bool connu = i % 2 == 0;
        const int serie = i / 10;
        auto pris = [&](const QStringList& l, int k) { return l[k % l.size()]; };
        db.execute(
            "INSERT INTO Kadro (Numero, Titre, Tome, Serie, Dateparu, Genre, Dessin, Scena, "
            "Editeur, Carton, Couleur, Integrale) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {i, "Album du catalogue " + n, EncoderTexte(QString::number(i % 10 + 1)),
             EncoderTexte(connu ? pris(series, serie * 7)
                                : "Série du catalogue " + QString::number(serie)),
             EncoderTexte(QString::number(1950 + i % 70)),
             EncoderTexte(connu ? pris(genres, i) : "Genre neuf " + QString::number(i % 30)),
             EncoderTexte(connu ? pris(auteurs, i * 3) : "Dessinateur " + QString::number(i / 4)),
             EncoderTexte(connu ? pris(auteurs, i * 5 + 1)
                                : "Scénariste " + QString::number(i / 5)),
             EncoderTexte(connu ? pris(editeurs, i) : "Éditeur " + QString::number(i % 40)),
             EncoderTexte(i % 4 ? "cartonné" : "broché"),
             EncoderTexte(i % 9 ? "Couleur" : "Noir et Blanc"), dao::OuiNon(i % 50 == 0)});
    }
    unite.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TailleCollection taille = TailleDepuisArguments(argc, argv);
    QTemporaryDir dir;
    GenererCollection(dir.path(), taille);
    GenererCatalogue(dir.path(), kAlbums);
    const QString base = QDir(dir.path()).filePath("kadro.mdb");
    const QString copie = QDir(dir.path()).filePath("kadro.copie");
    QFile::copy(base, copie);
    bool ok = true;

    // Data level: the list read, then every entry ticked and created.
    QElapsedTimer t;
    t.start();
    const CatalogueFacile liste = LireCatalogueFacile();
    const qint64 lecture = t.elapsed();
    std::vector<qint64> numeros;
    for (const ElementFacile& e : liste.elements) numeros.push_back(*NumeroFacile(e.cle));
    int pourcent = -1, pas = 0;
    t.restart();
    const BilanFacile bilan = CreerAlbumsFacile(numeros, {}, [&](int i, bool) {
        const int p = (i + 1) * 100 / static_cast<int>(numeros.size());
        if (p != pourcent) ++pas;
        pourcent = p;
    });
    const qint64 creation = t.elapsed();
    const qint64 albums =
        dao::Database::open(base).scalar("SELECT count(*) FROM Album").toLongLong();
    std::printf("catalogue list, %zu rows: %lld ms\n", liste.elements.size(),
                static_cast<long long>(lecture));
    std::printf(
        "bulk creation (data), %zu ticked albums into %d albums: %lld ms, %d progress steps, "
        "%zu created, %zu failed, %lld albums after (target < 3000 ms)\n",
        numeros.size(), taille.albums, static_cast<long long>(creation), pas, bilan.creees.size(),
        bilan.echecs.size(), static_cast<long long>(albums));
    ok = ok && creation < 3000 && bilan.creees.size() == numeros.size() &&
         albums == taille.albums + kAlbums;

    QFile::remove(base);
    QFile::copy(copie, base);

    // Through the window, offscreen, over the main window: the list filled
    // at the window's load, every item ticked by its letter group or by
    // hand, then the create button. The progress gauge is watched at each
    // repaint.
    reglages::utiliserFichier(QDir(dir.path()).filePath("reglages.ini"));
    param::setSplashAuto("0");
    Main([] { OuvrirFenetrePrincipale(); });
    QApplication::processEvents();
    EnregistrerFacile();
    auto* w = static_cast<Facile*>(fenetres::instance("Facile"));
    t.restart();
    w->show();
    QApplication::processEvents();
    const qint64 chargement = t.elapsed();
    for (int i = 1; i <= w->LAlbum->nombre(); ++i) w->LAlbum->setCoche(i, true);

    struct Observateur : QObject {
        ctl::Panneau* pb = nullptr;
        QList<int> vus;  // the gauge's percentage at each repaint
        QElapsedTimer horloge;
        qint64 pireEcart = 0, dernier = -1;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == pb && e->type() == QEvent::Paint) {
                vus << pb->pourcentage();
                const qint64 maintenant = horloge.elapsed();
                if (dernier >= 0) pireEcart = std::max(pireEcart, maintenant - dernier);
                dernier = maintenant;
            }
            return false;
        }
    } obs;
    obs.pb = w->Pb;
    w->Pb->installEventFilter(&obs);
    ui::Scenario reponses;  // answers the confirmation message
    t.restart();
    obs.horloge.start();
    w->BtnCreer[0]->click();
    const qint64 fenetre = t.elapsed();
    w->Pb->removeEventFilter(&obs);
    int coches = 0;
    for (int i = 1; i <= w->LAlbum->nombre(); ++i) coches += w->LAlbum->coche(i);
    const qint64 albumsFenetre =
        dao::Database::open(base).scalar("SELECT count(*) FROM Album").toLongLong();
    QSet<int> differents(obs.vus.begin(), obs.vus.end());
    std::printf("window load with the list of %d items: %lld ms\n", w->LAlbum->nombre(),
                static_cast<long long>(chargement));
    std::printf(
        "bulk creation through the window, %d albums: %lld ms, gauge repainted %lld times at "
        "%lld distinct percentages (longest gap between repaints %lld ms), %d still ticked, "
        "%lld albums after, message \"%s\" (target < 3000 ms)\n",
        w->LAlbum->nombre(), static_cast<long long>(fenetre),
        static_cast<long long>(obs.vus.size()), static_cast<long long>(differents.size()),
        static_cast<long long>(obs.pireEcart), coches, static_cast<long long>(albumsFenetre),
        reponses.messages().join(" | ").toUtf8().constData());
    ok = ok && fenetre < 3000 && coches == 0 && differents.size() > 5 &&
         albumsFenetre == taille.albums + kAlbums;

    QFile::remove(copie);
    return ok ? 0 : 1;
}
