/*
 * Reads and writes single rows of the lookup and link tables through the dao layer. The person
 * lookups build on TrouverPersonne, and TrouverPersonne and TrouverNom let dao's lignesDuNom apply
 * the name rule. The two edits (ModifierEntree, RemplacerLienAlbum) and EnregistrerCollection take
 * their role or field from the shared program state (Etat), so the caller sets ChampEnCours,
 * ChampAlbum or the collection pair first. SupprimerFiche passes an album on to SupprimerAlbum,
 * which clears every table an album appears in within one transaction.
 */
#include "core/tables.h"

#include <limits>

#include "core/base.h"
#include "core/etat.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

// A key read from a row: a stored real is rounded, and a value that no key
// can be reads as 0 (no entry).
qint32 cleLue(const QVariant& v) {
    // A text or other non-real value goes through toLongLong, which gives 0 for a value that is
    // not a whole number.
    const double x = v.typeId() == QMetaType::Double ? texte::ArrondiPair(v.toDouble())
                                                     : static_cast<double>(v.toLongLong());
    // A real of 3e9 lies above qint32's largest value, so PartieEntiere gives nothing and value_or
    // turns it into key 0.
    return static_cast<qint32>(texte::PartieEntiere(x, std::numeric_limits<qint32>::min(),
                                                    std::numeric_limits<qint32>::max())
                                   .value_or(0));
}

// Table names are compared without letter case, so "presseKadro" takes the press table's rules
// too.
bool memeNom(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The role flag that the field-edit code of a person list names, or "".
QString roleDuChamp(const QString& champ) {
    // Both the list field and the bare role name map to the same role column of Auteurs.
    if (champ == "LDessin" || champ == "Dessin") return "Dessin";
    if (champ == "LScena" || champ == "Scena") return "Scena";
    if (champ == "LColor" || champ == "Color") return "Color";
    return QString();
}

}  // namespace

std::optional<QVariant> RechercherOuCreerCode(const QString& table, const QString& nom,
                                              int indexColonne, const QString& colonne) {
    dao::Database db = OuvrirBase();
    dao::exigerIdentifiant(table);
    dao::exigerIdentifiant(colonne);
    dao::Recordset rs;
    // When the key column that dao::ColonneCle derives from `colonne` exists, the match follows
    // the name rule of lignesDuNom and the row is then reread whole by its rowid; otherwise `nom`
    // must equal the column exactly.
    if (db.columnExists(table, dao::ColonneCle(colonne))) {
        // A name column: the first row of that name, by its key.
        const auto lignes = db.lignesDuNom(table, colonne, nom, {"rowid"}, "rowid");
        if (lignes.empty()) return std::nullopt;
        rs = db.openRecordset("SELECT * From " + table + " where rowid = ?", {lignes.front()[0]});
    } else {
        rs = db.openRecordset("SELECT * From " + table + " where " + colonne + " = ?", {nom});
    }
    if (rs.recordCount() == 0) return std::nullopt;
    // `indexColonne` counts in the table's own column order, since the row comes from SELECT *.
    return rs.field(indexColonne);
}

std::optional<qint32> TrouverNom(dao::Database& db, const QString& table, const QString& colonneCle,
                                 const QString& nom) {
    // Rows come in key order, so the smallest matching key wins.
    const auto lignes = db.lignesDuNom(table, "Nom", nom, {colonneCle}, colonneCle);
    if (lignes.empty()) return std::nullopt;
    return cleLue(lignes.front()[0]);
}

std::optional<qint32> TrouverPersonne(dao::Database& db, const QString& table,
                                      const QString& colonneCle, const QString& nom,
                                      const QString& prenom) {
    const auto lignes = db.lignesDuNom(table, "Nom", nom, {colonneCle, "Prenom"}, colonneCle);
    const auto cle = [](const QVariantList& l) { return cleLue(l[0]); };
    const bool sansPrenom = texte::EstVide(prenom);
    for (const QVariantList& l : lignes) {
        // A null first name reads as blank.
        const QString p = l[1].isNull() ? QString() : l[1].toString();
        // Example: "Dupont" with rows (3, "Jean") and (5, null) gives 5; with only (3, "Jean") the
        // loop finds nothing and the fallback below gives 3.
        if (sansPrenom ? texte::EstVide(p) : dao::MemeNom(p, prenom)) return cle(l);
    }
    // Typed without a first name: the first person of that family name.
    if (sansPrenom && !lignes.empty()) return cle(lignes.front());
    return std::nullopt;
}

std::optional<qint32> TrouverPersonneTexte(dao::Database& db, const QString& table,
                                           const QString& colonneCle, const QString& texte) {
    if (!texte.contains(',')) return TrouverPersonne(db, table, colonneCle, texte, QString());
    // A family name that holds a comma itself ("zoé, bob", several artists
    // of a web page), shown alone since it has no first name.
    for (const QVariantList& l :
         db.lignesDuNom(table, "Nom", texte, {colonneCle, "Prenom"}, colonneCle))
        if (l[1].isNull() || texte::EstVide(l[1].toString())) return cleLue(l[0]);
    // "first name, family name", cut at each comma in turn.
    for (qsizetype i = texte.indexOf(','); i >= 0; i = texte.indexOf(',', i + 1)) {
        const QString prenom = texte::Trim(texte.left(i));
        // ", Dupont" has a blank first name and is skipped here; the whole text was already tried
        // as a family name above.
        if (texte::EstVide(prenom)) continue;
        if (const auto c =
                TrouverPersonne(db, table, colonneCle, texte::Trim(texte.mid(i + 1)), prenom))
            return c;
    }
    return std::nullopt;
}

std::optional<qint32> ModifierEntree(const QString& table, qint32 cle, int indexNom,
                                     const QString& colonneCle, const QString& nouveauNom) {
    dao::Database db = OuvrirBase();
    dao::Recordset rs =
        db.openRecordset("SELECT * From " + dao::exigerIdentifiant(table) + " where " +
                             dao::exigerIdentifiant(colonneCle) + " = ?",
                         {cle});
    // The press table keeps its name in the third column, whatever `indexNom` says.
    const bool presse = memeNom(table, "PresseKadro");
    const QString role = memeNom(table, "Auteurs") ? roleDuChamp(Etat().ChampEnCours) : QString();
    if (rs.recordCount() > 0) {
        // Only a truly empty name deletes; a name of blanks is written as a rename.
        if (nouveauNom.isEmpty()) {
            rs.remove();
            return std::nullopt;
        }
        rs.edit();
        rs.setField(0, cle);
        rs.setField(presse ? 2 : indexNom, nouveauNom);
        if (!role.isEmpty()) rs.setField(role, true);
        rs.update();
        return std::nullopt;
    }
    // Reached only when no row has key `cle`. The return tells the caller a row was added; a
    // rename or a delete returns nothing.
    const qint32 nouvelle = db.nouvelleCle(table, colonneCle);
    rs.addNew();
    rs.setField(0, nouvelle);
    if (presse) {
        rs.setField(1, 1);
        rs.setField(2, nouveauNom);
    } else {
        rs.setField(indexNom, nouveauNom);
    }
    if (!role.isEmpty()) rs.setField(role, true);
    rs.update();
    return nouvelle;
}

void RemplacerLienAlbum(const QString& tableLien, qint32 album, const QVariant& cleEntree) {
    const bool auteurs = memeNom(tableLien, "AuteursAlbums");
    const QString& champ = Etat().ChampAlbum;
    QString filtre;
    // For any other ChampAlbum every link row of the album is replaced. Only the three literal
    // names are spliced into the SQL.
    if (champ == "Scena" || champ == "Dessin" || champ == "Color")
        filtre = " and " + champ + "=true";
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(
        "SELECT * From " + dao::exigerIdentifiant(tableLien) + " where NAlbum = ?" + filtre,
        {album});
    // These defaults stand when no row matched, and always for link tables other than
    // AuteursAlbums.
    QVariant dessin = true, scena = true, color = true;
    if (rs.recordCount() > 0) {
        if (auteurs) {
            // The role flags are read before the row is removed; they are lost once it is gone.
            dessin = rs.field("Dessin");
            scena = rs.field("Scena");
            color = rs.field("Color");
        }
        rs.remove();
    }
    // From here on a failing statement is skipped and the next one runs.
    Essayer([&] { rs.addNew(); });
    // The entry's key goes into the first column, so the link table must hold it there.
    Essayer([&] { rs.setField(0, cleEntree); });
    Essayer([&] { rs.setField("NAlbum", album); });
    if (auteurs) {
        Essayer([&] { rs.setField("Scena", scena); });
        Essayer([&] { rs.setField("Dessin", dessin); });
        Essayer([&] { rs.setField("Color", color); });
    }
    Essayer([&] { rs.update(); });
}

void SupprimerAlbum(qint32 num) {
    dao::Database db = OuvrirBase();
    // A throwing DELETE leaves the function before the commit below.
    dao::Transaction unite(db);
    db.execute("DELETE FROM Album WHERE Num = ?", {num});
    // The table names are literals, so they need no identifier check.
    for (const char* table :
         {"LAlbums", "SerieAlbums", "AuteursAlbums", "EditeurAlbums", "CollAlbums", "GenreAlbums",
          "PaysAlbum", "CotesAlbum", "InterMetier"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE NAlbum = ?").arg(QLatin1String(table)),
                   {num});
    unite.commit();
}

void SupprimerFiche(const QString& table, const QString& colonneCle) {
    const qint32 num = Etat().NumEnCours;
    // Both names are checked before the album branch too, so a bad name is refused on every path.
    dao::exigerIdentifiant(table);
    dao::exigerIdentifiant(colonneCle);
    if (memeNom(table, "Album")) {
        SupprimerAlbum(num);
        return;
    }
    dao::Database db = OuvrirBase();
    if (memeNom(table, "Auteurs")) {
        QString role;
        // The role is matched without letter case but written into the SQL in its literal
        // spelling.
        for (const char* r : {"Dessin", "Scena", "Color"})
            if (memeNom(colonneCle, r)) role = QLatin1String(r);
        // Any other column throws before anything is written.
        if (role.isEmpty()) throw dao::Erreur("Not an author role: " + colonneCle);
        db.execute("UPDATE Auteurs SET " + role + " = 0 WHERE NAuteur = ?", {num});
        return;
    }
    db.execute("DELETE FROM " + table + " WHERE " + colonneCle + " = ?", {num});
}

int CompterFiches(const QString& table, const QString& colonne, const QVariant& valeur) {
    dao::Database db = OuvrirBase();
    // The count comes back as a 64-bit value and is narrowed to int.
    return static_cast<int>(db.scalar("SELECT count(*) FROM " + dao::exigerIdentifiant(table) +
                                          " WHERE " + dao::exigerIdentifiant(colonne) + " = ?",
                                      {valeur})
                                .toLongLong());
}

void EnregistrerCollection() {
    EtatProgramme& e = Etat();
    {
        // The database and its recordset close at the end of this block, before the pair is
        // emptied.
        dao::Database db = OuvrirBase();
        dao::Recordset rs = db.openRecordset("SELECT * From Coll where NColl = ?", {e.NumEnCours});
        // With no row nothing is written, but the pair is still emptied. A throwing statement
        // leaves the pair as it was.
        if (rs.recordCount() > 0) {
            rs.edit();
            rs.setField("NColl", e.NumEnCours);
            // For any other ChampColl only the key is written back, which changes nothing.
            if (e.ChampColl == "Nom") rs.setField("Nom", e.ValeurColl);
            rs.update();
        }
    }
    e.ChampColl.clear();
    e.ValeurColl.clear();
}
