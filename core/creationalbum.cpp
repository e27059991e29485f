/*
 * Creates an album inside one transaction, reusing genre, publisher, series and author rows found
 * by name and inserting new ones with blank or default columns. CreerAlbum reserves the album key
 * first and resolves genre and publisher before the series, whose new row stores their keys. It
 * then links the three authors through LierAuteurAlbum, and writes the Album row last, since that
 * row needs every resolved key. Missing keys become SQL NULL through cleOuNul.
 */
#include "core/creationalbum.h"

#include <QList>
#include <QVariant>

#include "core/base.h"
#include "core/tables.h"
#include "stockage/dao.h"

namespace {

// Gives the flag column of Auteurs and AuteursAlbums for a role; the name is spliced into SQL
// text, so any value outside the three roles throws dao::Erreur instead of reaching the query.
const char* colonneRole(int role) {
    switch (role) {
        case RoleDessinateur:
            return "Dessin";
        case RoleScenariste:
            return "Scena";
        case RoleColoriste:
            return "Color";
    }
    throw dao::Erreur(QStringLiteral("Unknown author role %1").arg(role));
}

// The first `n` characters of a text, never splitting a character in two.
QString debut(const QString& s, int n) {
    // Advances i by two units over a valid surrogate pair and by one otherwise, so n counts
    // characters: for "a", one surrogate pair, then "b", with n = 2, i goes 0, 1, 3 and the result
    // keeps "a" and the pair. A shorter text comes back whole.
    qsizetype i = 0;
    for (int k = 0; k < n && i < s.size(); ++k)
        i += s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
    return s.left(i);
}

// The key of the first row of `table` whose Nom is the name `nom`.
std::optional<qint32> trouver(dao::Database& db, const QString& table, const QString& cle,
                              const QString& nom) {
    return TrouverNom(db, table, cle, nom);
}

QVariant cleOuNul(const std::optional<qint32>& cle) {
    return cle ? QVariant(*cle) : QVariant();
}

}  // namespace

std::optional<qint32> LierAuteurAlbum(const QString& nom, int role, qint32 album,
                                      const QString& base) {
    // An empty name returns before any connection is opened, so no author row or link is written
    // and the caller stores NULL.
    if (nom.isEmpty()) return std::nullopt;
    const QString flag = QString::fromLatin1(colonneRole(role));
    dao::Database db = dao::Database::open(base);
    dao::Transaction unite(db);
    // The person the name reads as, as lists show persons.
    std::optional<qint32> cle = TrouverPersonneTexte(db, "Auteurs", "NAuteur", nom);
    // A known person keeps his other flags; the role's flag is set to -1 on his row, then on the
    // link row, and a link row is inserted only when that UPDATE touched none, so a second call
    // for the same person, album and role adds no row.
    if (cle) {
        db.execute("UPDATE Auteurs SET " + flag + " = -1 WHERE NAuteur = ?", {*cle});
        if (db.execute(
                "UPDATE AuteursAlbums SET " + flag + " = -1 WHERE NAuteur = ? AND NAlbum = ?",
                {*cle, album}) == 0)
            db.execute(
                "INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) "
                "VALUES (?, ?, ?, ?, ?)",
                {*cle, album, dao::OuiNon(role == RoleDessinateur),
                 dao::OuiNon(role == RoleScenariste), dao::OuiNon(role == RoleColoriste)});
    } else {
        // A new person gets the next key, the name as Nom, only this role's flag, blanks in the
        // other text columns and country 0.
        cle = db.nouvelleCle("Auteurs", "NAuteur");
        db.execute(
            "INSERT INTO Auteurs (NAuteur, Nom, Dessin, Scena, Color, Prenom, SurNom, DateNaiss, "
            "LieuNaiss, web1, web2, Photo1, Photo2, Commentaire, NPays, NomTri, PrenomTri) "
            "VALUES (?, ?, ?, ?, ?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, ?, ?)",
            {*cle, nom, dao::OuiNon(role == RoleDessinateur), dao::OuiNon(role == RoleScenariste),
             dao::OuiNon(role == RoleColoriste), dao::CleNom(nom), dao::CleNom(" ")});
        db.execute(
            "INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) "
            "VALUES (?, ?, ?, ?, ?)",
            {*cle, album, dao::OuiNon(role == RoleDessinateur), dao::OuiNon(role == RoleScenariste),
             dao::OuiNon(role == RoleColoriste)});
    }
    unite.commit();
    return cle;
}

void CreerAlbum(const QString& titre, const QString& numero, const QString& serie,
                const QString& dateParu, const QString& editeur, int broche, int couleur,
                int integrale, const QString& genre, const QString& dessinateur,
                const QString& coloriste, const QString& scenariste, const QString& histoire,
                const QString& photo1, const QString& photo2, const QString& prixA,
                const QString& base) {
    dao::Database db = dao::Database::open(base);
    dao::Transaction unite(db);
    // The album key is taken first because every link row below stores it before the Album row
    // itself is inserted.
    const qint32 num = db.nouvelleCle("Album", "Num");

    std::optional<qint32> cleGenre;
    if (!genre.isEmpty()) {
        cleGenre = trouver(db, "Genre", "NGenre", genre);
        if (!cleGenre) {
            cleGenre = db.nouvelleCle("Genre", "NGenre");
            db.execute("INSERT INTO Genre (NGenre, Nom, NomTri) VALUES (?, ?, ?)",
                       {*cleGenre, genre, dao::CleNom(genre)});
        }
        db.execute("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (?, ?)", {*cleGenre, num});
    }

    std::optional<qint32> cleEditeur;
    if (!editeur.isEmpty()) {
        cleEditeur = trouver(db, "Editeur", "NEdit", editeur);
        if (!cleEditeur) {
            cleEditeur = db.nouvelleCle("Editeur", "NEdit");
            db.execute(
                "INSERT INTO Editeur (NEdit, Nom, adresse1, adresse2, ville, CP, Tel, Site, "
                "Photo1, Photo2, NPays, NomTri) "
                "VALUES (?, ?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, ?)",
                {*cleEditeur, editeur, dao::CleNom(editeur)});
        }
        db.execute("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (?, ?)", {*cleEditeur, num});
    }

    // A series found by name keeps its own genre and publisher; a new one takes the keys resolved
    // above, NULL where those names were empty, and notes of 5.
    std::optional<qint32> cleSerie;
    if (!serie.isEmpty()) {
        cleSerie = trouver(db, "Serie", "NSerie", serie);
        if (!cleSerie) {
            cleSerie = db.nouvelleCle("Serie", "NSerie");
            db.execute(
                "INSERT INTO Serie (NSerie, Nom, NGenre, NEditeur, NoteG, NoteD, NoteS, cote, "
                "SiteWeb1, SiteWeb2, Commentaire, Histoire, Photo1, Photo2, NomTri) "
                "VALUES (?, ?, ?, ?, 5, 5, 5, 5, ' ', ' ', ' ', ' ', ' ', ' ', ?)",
                {*cleSerie, serie, cleOuNul(cleGenre), cleOuNul(cleEditeur), dao::CleNom(serie)});
        }
        db.execute("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (?, ?)", {*cleSerie, num});
    }

    // Each call opens its own connection and transaction on the same base.
    const auto dessin = LierAuteurAlbum(dessinateur, RoleDessinateur, num, base);
    const auto scena = LierAuteurAlbum(scenariste, RoleScenariste, num, base);
    const auto color = LierAuteurAlbum(coloriste, RoleColoriste, num, base);

    // broche and integrale become yes/no flags for any nonzero value; couleur -1 gives code 1, and
    // anything else, 0 included, gives 2.
    db.execute(
        "INSERT INTO Album (Num, NAlbum, QualKadro, NbPage, ISBN, Histoire, Commentaire, NPays, "
        "EtatKadro, DepotL, NCouverture, DPret, NPret, DA, PrixA, ISSN, Dateparu, Broche, "
        "Couleur, Integrale, NGenre, NEdit, NumSerie, NDessin, NScen, NColor) "
        "VALUES (?, ?, 5, ' ', ' ', ?, ' ', 0, 5, ' ', 0, ' ', 0, ' ', ?, ' ', ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)",
        {num, numero, histoire, prixA, dateParu, dao::OuiNon(broche != 0), couleur == -1 ? 1 : 2,
         dao::OuiNon(integrale != 0), cleOuNul(cleGenre), cleOuNul(cleEditeur), cleOuNul(cleSerie),
         cleOuNul(dessin), cleOuNul(scena), cleOuNul(color)});
    const QString titreCourt = debut(titre, 50);
    db.execute(
        "INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2, Histoire, dedi1, dedi2, TAlbumTri) "
        "VALUES (?, ?, ?, ?, ?, ' ', ' ', ?)",
        {num, titreCourt, photo1, photo2, histoire, dao::CleNom(titreCourt)});
    unite.commit();
}
