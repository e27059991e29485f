/*
 * Builds a collection of the asked size for the benches. The blank base is copied into the folder,
 * and the program's state is pointed at that folder before OuvrirBase is called. The tables are
 * then filled in one transaction from fixed word lists and a generator with a fixed seed, so the
 * same size gives the same content at every run. TailleDepuisArguments reads the album count from
 * the first argument.
 */
#include "bench/collection.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include "core/base.h"
#include "core/etat.h"
#include "core/textes.h"
#include "stockage/dao.h"

namespace {
// Accented words are included so that folding and sort keys have real work to do.
const QStringList kMots = {"Ombre",   "Étoile",  "Secret", "Île",   "Dragon", "Château", "Trésor",
                           "Mystère", "Retour",  "Voyage", "Cité",  "Empire", "Légende", "Océan",
                           "Prince",  "Tempête", "Désert", "Forêt", "Comète", "Horloge", "Épée"};
const QStringList kLiaisons = {"de la", "du", "des", "sous la", "et le", "contre les"};
const QStringList kNoms = {"Martin",  "Bernard",  "Dubois", "Thomas", "Robert",   "Richard",
                           "Petit",   "Durand",   "Leroy",  "Moreau", "Simon",    "Laurent",
                           "Lefèvre", "Michel",   "Garcia", "David",  "Bertrand", "Roux",
                           "Vincent", "Fournier", "Morel",  "Girard", "André",    "Lefebvre"};
const QStringList kPrenoms = {"Jean", "Marie", "Pierre", "Élise", "Luc", "Anne", "Paul", "Zoé"};

// Gives a title such as "Ombre de la Trésor". Each call takes three draws from `g`, so a change in
// the order of calls changes every later value.
QString titre(QRandomGenerator& g) {
    return kMots[g.bounded(kMots.size())] + " " + kLiaisons[g.bounded(kLiaisons.size())] + " " +
           kMots[g.bounded(kMots.size())];
}
}  // namespace

TailleCollection TailleDepuisArguments(int argc, char** argv) {
    TailleCollection t;
    if (argc > 1) t.albums = QString::fromLocal8Bit(argv[1]).toInt();
    // toInt gives 0 for an argument that is not a number, so a bad, zero or negative count falls
    // back to 20000.
    if (t.albums <= 0) t.albums = 20000;
    return t;
}

void GenererCollection(const QString& dossier, TailleCollection taille) {
    QDir().mkpath(dossier);
    const QString cible = QDir(dossier).filePath("kadro.mdb");
    // Removed first because the copy does not overwrite, so each run starts again from the blank
    // base.
    QFile::remove(cible);
    QFile::copy(QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).filePath("base vierge.kadro"), cible);
    // The copy may keep the source's read-only permissions, and the base must be writable for the
    // inserts below.
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
    Etat().DossierDonnees = dossier;
    Etat().DossierInstallation = dossier;
    ChargerTextesParDefaut();

    // A fixed seed, so the same collection is drawn at every run.
    QRandomGenerator g(20261214);
    dao::Database db = OuvrirBase();
    dao::Transaction unite(db);
    // Numbers rows 1 to n with names such as "Genre 3". The table and key names are put into the
    // SQL text, and the values are bound.
    auto noms = [&](const QString& table, const QString& cle, int n, const QString& prefixe) {
        for (int i = 1; i <= n; ++i)
            db.execute("INSERT INTO " + table + " (" + cle + ", Nom) VALUES (?, ?)",
                       {i, prefixe + " " + QString::number(i)});
    };
    noms("Genre", "NGenre", taille.genres(), "Genre");
    noms("Coll", "NColl", taille.collections(), "Collection");
    noms("Pays", "NPays", 20, "Pays");
    for (int i = 1; i <= taille.editeurs(); ++i)
        db.execute(
            "INSERT INTO Editeur (NEdit, Nom, adresse1, adresse2, ville, CP, NPays, Tel, "
            "Site, Photo1, Photo2) VALUES (?, ?, ' ', ' ', ' ', ' ', 0, ' ', ' ', ' ', ' ')",
            {i, "Éditions " + kMots[i % kMots.size()] + " " + QString::number(i)});
    // i % 3 marks each author as drawer, writer or colourist with -1, and the two other flags are
    // 0; for example, author 3 is a drawer.
    for (int i = 1; i <= taille.auteurs(); ++i)
        db.execute(
            "INSERT INTO Auteurs (NAuteur, Nom, Dessin, Scena, Color, Prenom, SurNom, "
            "DateNaiss, LieuNaiss, NPays, web1, web2, Photo1, Photo2, Commentaire) VALUES "
            "(?, ?, ?, ?, ?, ?, ' ', ' ', ' ', 0, ' ', ' ', ' ', ' ', ' ')",
            {i, kNoms[g.bounded(kNoms.size())] + QString::number(i), i % 3 == 0 ? -1 : 0,
             i % 3 == 1 ? -1 : 0, i % 3 == 2 ? -1 : 0, kPrenoms[g.bounded(kPrenoms.size())]});
    for (int i = 1; i <= taille.series(); ++i)
        db.execute(
            "INSERT INTO Serie (NSerie, Nom, NGenre, NoteG, NoteD, NoteS, SiteWeb1, "
            "SiteWeb2, Commentaire, cote, NEditeur, Histoire, Photo1, Photo2) VALUES "
            "(?, ?, ?, 5, 5, 5, ' ', ' ', ' ', 5, ?, ' ', ' ', ' ')",
            {i, titre(g) + " " + QString::number(i), 1 + g.bounded(taille.genres()),
             1 + g.bounded(taille.editeurs())});
    for (int a = 1; a <= taille.albums; ++a) {
        // Albums are dealt round the series in turn. With 100 series, album 101 goes to series 1
        // as its number 2.
        const int serie = 1 + (a - 1) % taille.series();
        const int numero = 1 + (a - 1) / taille.series();
        const int genre = 1 + g.bounded(taille.genres());
        const int editeur = 1 + g.bounded(taille.editeurs());
        const int dessin = 1 + g.bounded(taille.auteurs());
        const int scena = 1 + g.bounded(taille.auteurs());
        const QString t = titre(g);
        db.execute(
            "INSERT INTO Album (Num, NAlbum, QualKadro, NbPage, ISBN, Histoire, Commentaire, "
            "NPays, "
            "EtatKadro, DepotL, NCouverture, DPret, NPret, DA, PrixA, ISSN, Dateparu, Broche, "
            "Couleur, Integrale, NGenre, NEdit, NumSerie, NDessin, NScen, NColor) VALUES "
            "(?, ?, 5, '48', ' ', ?, ' ', 0, 5, ' ', 1, ' ', 0, ' ', '12.5', ' ', ?, 0, 1, 0, ?, "
            "?, "
            "?, ?, ?, 0)",
            {a, QString::number(numero), "Histoire de l'album " + t, QString::number(1960 + a % 60),
             genre, editeur, serie, dessin, scena});
        db.execute(
            "INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2, Histoire, dedi1, dedi2) "
            "VALUES (?, ?, ' ', ' ', ' ', ' ', ' ')",
            {a, t});
        // The link tables repeat the series, genre and publisher already stored in the Album row.
        db.execute("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (?, ?)", {serie, a});
        db.execute("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (?, ?)", {genre, a});
        db.execute("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (?, ?)", {editeur, a});
        // Two author links per album: the drawer, and then the writer.
        db.execute(
            "INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) "
            "VALUES (?, ?, -1, 0, 0)",
            {dessin, a});
        db.execute(
            "INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) "
            "VALUES (?, ?, 0, -1, 0)",
            {scena, a});
        // Only one album in four is put in a collection.
        if (a % 4 == 0)
            db.execute("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (?, ?)",
                       {1 + g.bounded(taille.collections()), a});
    }
    // Every insert above is part of this single unit and is committed here.
    unite.commit();
}
