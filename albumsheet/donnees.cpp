/*
 * Reads and writes the album sheet's rows in the collection database: the Album and LAlbums rows,
 * the linked names (genre, country, collection, series, borrower, authors, publisher), the price
 * quotes and the contributor lines. Each reader turns columns into plain values, and a lookup that
 * finds no row or a null name returns nothing, so the caller keeps its text. The writers change
 * one column of a row, or replace a quote or a contributor line inside a transaction: the old
 * matching row is deleted, then the new one is added unless it already exists or is blank.
 * CleIntervenant and CleMetier find or create the keys that RemplacerIntervenant stores.
 */
#include "albumsheet/donnees.h"

#include <limits>

#include "core/etat.h"
#include "core/tables.h"
#include "mainwindow/choix.h"
#include "stockage/texte.h"

namespace album {

namespace {
// A value counts as empty when it is invalid, null, or texte::EstVide holds for its text.
bool estVide(const QVariant& v) {
    return !v.isValid() || v.isNull() || texte::EstVide(v.toString());
}

// A column of the current row, or null when the recordset has no such column.
QVariant champ(const dao::Recordset& rs, const QString& nom) {
    return rs.hasField(nom) ? rs.field(nom) : QVariant();
}

// Only the current first row is read; colonne is a position in the select list, so 0 is Nom for
// the series and 1 is the second column of Pret.
std::optional<QString> premierNom(dao::Recordset rs, int colonne) {
    if (rs.recordCount() <= 0) return std::nullopt;
    const QVariant v = rs.field(colonne);
    // A name that is not there ends the lookup: the caller keeps its text.
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

bool vide(const QString& s) {
    return s.isEmpty();
}
}  // namespace

// An empty value shows the ChampVide placeholder; any other value shows its text as stored.
QString TexteValeur(const QVariant& v) {
    return estVide(v) ? ChampVide() : v.toString();
}

// Same test as TexteValeur, but an empty path stays an empty string, so a picture path never
// carries the placeholder and ChargerPhotosDedicace can test it with isEmpty.
QString CheminValeur(const QVariant& v) {
    return estVide(v) ? QString() : v.toString();
}

// Album number 0 also shows the placeholder: "0" gives ChampVide, "12" gives "12", and a text that
// is not a number is shown as it is.
QString TexteNumeroAlbum(const QVariant& v) {
    if (estVide(v)) return ChampVide();
    const auto n = texte::EnNombre(v.toString());
    if (n && *n == 0) return ChampVide();
    return v.toString();
}

// 0 stands for no link: an empty value, a text that is not a number, or a rounded value outside
// qint32 all give 0; for example "12" gives 12 and "3000000000" gives 0.
qint32 CleLiee(const QVariant& v) {
    if (estVide(v)) return 0;
    const auto n = texte::EnNombre(v.toString());
    if (!n) return 0;
    const qint64 r = texte::ArrondiPair(*n);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max()) return 0;
    return static_cast<qint32>(r);
}

// The first name comes before the name; with no first name the name is returned alone. For example
// prenom "P", nom "N" and ", " give "P, N".
QString NomPersonne(const QVariant& nom, const QVariant& prenom, const QString& separateur) {
    if (estVide(prenom)) return nom.toString();
    return prenom.toString() + separateur + nom.toString();
}

// Only the first row with this Num is read. A column the recordset lacks comes back null through
// champ, so the line keeps working when a column is missing.
std::optional<LigneAlbum> LireLigneAlbum(dao::Database& db, qint32 num) {
    dao::Recordset rs =
        db.openRecordset("SELECT * From Album where Num = ? order by NAlbum asc", {num});
    if (rs.recordCount() <= 0) return std::nullopt;
    LigneAlbum a;
    a.qualite = champ(rs, "QualKadro");
    a.numero = champ(rs, "NAlbum");
    a.serie = CleLiee(champ(rs, "NumSerie"));
    a.nbPage = champ(rs, "NbPage");
    a.isbn = champ(rs, "ISBN");
    a.histoire = champ(rs, "Histoire").toString();
    a.commentaire = champ(rs, "Commentaire").toString();
    a.etat = champ(rs, "EtatKadro");
    a.depotLegal = champ(rs, "DepotL");
    a.couleur = champ(rs, "Couleur");
    a.couverture = champ(rs, "NCouverture");
    a.datePret = champ(rs, "DPret");
    // The borrower is kept as the text of its key, "0" when none, because it goes into NPret's
    // tag, which ChargerAlbum reads back as a number.
    a.emprunteur = QString::number(CleLiee(champ(rs, "NPret")));
    a.dateAchat = champ(rs, "DA");
    a.prixAchat = champ(rs, "PrixA");
    static const char* const kCases[6] = {"SerieLim", "Coffret",   "EDitOrig",
                                          "HSerie",   "Integrale", "Broche"};
    for (int i = 0; i < 6; ++i) {
        const QVariant v = champ(rs, kCases[i]);
        // A box is checked when its column is non-null and non-zero; a null column leaves it
        // unchecked.
        a.cases[static_cast<size_t>(i)] = !v.isNull() && v.toLongLong() != 0;
    }
    a.scenariste = CleLiee(champ(rs, "NScen"));
    a.dessinateur = CleLiee(champ(rs, "NDessin"));
    a.coloriste = CleLiee(champ(rs, "NColor"));
    a.editeur = champ(rs, "NEdit");
    a.issn = champ(rs, "ISSN");
    a.dateParution = champ(rs, "Dateparu");
    return a;
}

// The lookup has two steps: the link table's row with the lowest key, then the row of the name
// table for that key. From that row, column 1 is the name and column 0 is the key.
std::optional<Lien> LireLien(dao::Database& db, GenreLien genre, qint32 num) {
    struct Tables {
        const char* lien;
        const char* nom;
    };
    static const Tables kTables[3] = {
        {"SELECT * From GenreAlbums where NAlbum = ? order by NGenre asc",
         "SELECT * From Genre where NGenre = ? order by Nom asc"},
        {"SELECT * From PaysAlbum where NAlbum = ? order by NPays asc",
         "SELECT * From Pays where NPays = ? order by Nom asc"},
        {"SELECT * From CollAlbums where NAlbum = ? order by NColl asc",
         "SELECT * From Coll where NColl = ? order by Nom asc"}};
    // GenreLien indexes kTables directly, so its values must run 0, 1, 2 in the order Genre, Pays,
    // Coll.
    const Tables& t = kTables[static_cast<int>(genre)];
    dao::Recordset liens = db.openRecordset(QString::fromLatin1(t.lien), {num});
    if (liens.recordCount() <= 0) return std::nullopt;
    dao::Recordset noms = db.openRecordset(QString::fromLatin1(t.nom), {liens.field(0)});
    if (noms.recordCount() <= 0) return std::nullopt;
    // A name that is Null ends the lookup: the placeholder stays.
    if (noms.field(1).isNull()) return std::nullopt;
    return Lien{noms.field(1).toString(), noms.field(0).toString()};
}

std::optional<QString> LireNomSerie(dao::Database& db, qint32 cle) {
    return premierNom(
        db.openRecordset("SELECT Nom From Serie where NSerie = ? order by NSerie asc", {cle}), 0);
}

std::optional<QString> LireNomEmprunteur(dao::Database& db, qint32 cle) {
    return premierNom(
        db.openRecordset("SELECT * From Pret where NPret = ? order by NPret asc", {cle}), 1);
}

// The role is joined into the SQL text as a column name, which is why it is checked against the
// three accepted names before the query is built.
std::optional<QString> LireNomAuteur(dao::Database& db, qint32 cle, const QString& role) {
    // The role names a flag column; only the three roles are accepted.
    if (role != "Dessin" && role != "Scena" && role != "Color") return std::nullopt;
    dao::Recordset rs = db.openRecordset("SELECT Nom, Prenom From Auteurs where NAuteur = ? and " +
                                             role + " <> ? order by NAuteur asc",
                                         {cle, 0});
    if (rs.recordCount() <= 0) return std::nullopt;
    if (rs.field(0).isNull()) return std::nullopt;
    return NomPersonne(rs.field(0), rs.field(1), QStringLiteral(", "));
}

std::optional<QString> LireNomEditeur(dao::Database& db, const QVariant& cle,
                                      const QString& filtre) {
    // The filter is joined into the SQL text the same way, so only NEdit and NPays pass. A null or
    // invalid key returns nothing without any query.
    if (filtre != "NEdit" && filtre != "NPays") return std::nullopt;
    if (!cle.isValid() || cle.isNull()) return std::nullopt;
    return premierNom(db.openRecordset("SELECT Nom From Editeur where NEdit = ? and " + filtre +
                                           " <> ? order by NEdit asc",
                                       {cle, 0}),
                      0);
}

// Every quote of the album is read, ordered by month and then by value descending. The raw column
// values are kept so that RemplacerCote can match them later.
std::vector<Cote> LireCotes(dao::Database& db, qint32 num) {
    std::vector<Cote> r;
    dao::Recordset rs = db.openRecordset(
        "SELECT Mois, Cotes From CotesAlbum where NAlbum = ? order by Mois asc, Cotes desc", {num});
    for (; !rs.eof(); rs.moveNext()) r.push_back({rs.field(0), rs.field(1)});
    return r;
}

// For each link row, the person and the trade are looked up separately. When one of them is
// missing, its key and text keep their defaults, but the link keys are still set, so the line can
// still be replaced. Person names use " , " here, not the ", " of the authors.
std::vector<Intervenant> LireIntervenants(dao::Database& db, qint32 num) {
    std::vector<Intervenant> r;
    dao::Recordset liens = db.openRecordset(
        "SELECT NInter, NMetier From InterMetier where NAlbum = ? order by NAlbum asc", {num});
    for (; !liens.eof(); liens.moveNext()) {
        Intervenant i;
        i.lienInter = CleLiee(liens.field(0));
        i.lienMetier = CleLiee(liens.field(1));
        dao::Recordset p = db.openRecordset(
            "SELECT NInter, Nom, Prenom From Inter where NInter = ? order by Nom asc",
            {liens.field(0)});
        if (p.recordCount() > 0) {
            i.cleInter = CleLiee(p.field(0));
            i.nom = NomPersonne(p.field(1), p.field(2), QStringLiteral(" , "));
        }
        dao::Recordset m = db.openRecordset(
            "SELECT NMetier, Nom From Metier where NMetier = ? order by Nom asc", {liens.field(1)});
        if (m.recordCount() > 0) {
            i.cleMetier = CleLiee(m.field(0));
            i.metier = m.field(1).toString();
        }
        r.push_back(i);
    }
    return r;
}

std::optional<LigneLAlbum> LireLigneLAlbum(dao::Database& db, qint32 num) {
    dao::Recordset rs =
        db.openRecordset("SELECT * From LAlbums where NAlbum = ? order by NAlbum asc", {num});
    if (rs.recordCount() <= 0) return std::nullopt;
    LigneLAlbum l;
    l.photo1 = CheminValeur(champ(rs, "Photo1"));
    l.photo2 = CheminValeur(champ(rs, "Photo2"));
    l.dedi1 = champ(rs, "dedi1").toString();
    l.dedi2 = champ(rs, "dedi2").toString();
    l.lieu = champ(rs, "LieuD");
    l.date = champ(rs, "DateD");
    l.etat = champ(rs, "EtatD");
    return l;
}

// Returns false when no row has the key. When the column refuses the value (dao::Erreur), *refuse
// is set, and update still runs with that column unchanged.
bool EcrireColonne(dao::Database& db, const QString& table, const QString& colonneCle, qint32 cle,
                   const QString& colonne, const QVariant& valeur, bool* refuse) {
    if (refuse) *refuse = false;
    dao::Recordset rs =
        db.openRecordset("SELECT * From " + table + " where " + colonneCle + " = ?", {cle});
    if (rs.recordCount() <= 0) return false;
    rs.edit();
    rs.setField(colonneCle, cle);
    try {
        rs.setField(colonne, valeur);
    } catch (const dao::Erreur&) {
        if (refuse) *refuse = true;
    }
    rs.update();
    return true;
}

namespace {
// Quotes compare as stored names do; a null text counts as empty.
const char* const kCoteEgale =
    "SELECT * From CotesAlbum where NAlbum = ? and COALESCE(Mois, '') = ? COLLATE NOCASE "
    "and COALESCE(Cotes, '') = ? COLLATE NOCASE";
}  // namespace

// Quotes are compared case-insensitively, with null taken as empty. When the new pair equals a
// stored row, nothing is added, so the edited line merges into the existing one.
void RemplacerCote(dao::Database& db, qint32 num, bool ancienneStockee, const Cote& ancienne,
                   const QString& nouveauMois, const QString& nouvelleCote) {
    dao::Transaction unite(db);
    if (ancienneStockee) {
        dao::Recordset rs =
            db.openRecordset(QString::fromLatin1(kCoteEgale),
                             {num, ancienne.mois.toString(), ancienne.cotes.toString()});
        // Only the first matching row is deleted, so a duplicated quote loses one copy.
        if (rs.recordCount() > 0) rs.remove();
    }
    // vide only tests isEmpty, so a month or value made of blanks is still stored.
    if (!vide(nouveauMois) || !vide(nouvelleCote)) {
        dao::Recordset rs =
            db.openRecordset(QString::fromLatin1(kCoteEgale), {num, nouveauMois, nouvelleCote});
        if (rs.recordCount() == 0) {
            rs.addNew();
            rs.setField("NAlbum", num);
            rs.setField("Mois", nouveauMois);
            rs.setField("Cotes", nouvelleCote);
            rs.update();
        }
    }
    unite.commit();
}

// A placeholder text gives 0. Otherwise the person is first sought as the picker names them; when
// not found, the text is split into first name and name and inserted under a fresh key.
qint32 CleIntervenant(dao::Database& db, const QString& texte) {
    if (EstChampVide(texte)) return 0;
    // The person the picker names, as its list shows persons.
    if (const auto trouve = TrouverPersonneTexte(db, "Inter", "NInter", texte)) return *trouve;
    const auto [prenom, nom] = DecouperPersonne(texte);
    const qint32 cle = db.nouvelleCle("Inter", "NInter");
    db.execute("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (?, ?, ?)", {cle, nom, prenom});
    return cle;
}

qint32 CleMetier(dao::Database& db, const QString& texte) {
    if (EstChampVide(texte)) return 0;
    if (const auto trouve = TrouverNom(db, "Metier", "NMetier", texte)) return *trouve;
    // The condition 1 = 0 selects no rows; the recordset is only used to add the new trade.
    dao::Recordset rs = db.openRecordset("SELECT * From Metier where 1 = 0");
    const qint32 cle = db.nouvelleCle("Metier", "NMetier");
    rs.addNew();
    rs.setField("NMetier", cle);
    rs.setField("Nom", texte);
    rs.update();
    return cle;
}

// The scoped block closes the recordset of the old line before the new line is looked up in the
// same transaction.
void RemplacerIntervenant(dao::Database& db, qint32 num, qint32 ancienInter, qint32 ancienMetier,
                          qint32 inter, qint32 metier) {
    const QString sql =
        QStringLiteral("SELECT * From InterMetier where NAlbum = ? and NInter = ? and NMetier = ?");
    dao::Transaction unite(db);
    {
        dao::Recordset rs = db.openRecordset(sql, {num, ancienInter, ancienMetier});
        if (rs.recordCount() > 0) rs.remove();
    }
    dao::Recordset rs = db.openRecordset(sql, {num, inter, metier});
    // A line with neither a person nor a trade is only deleted; an identical stored line is not
    // added twice.
    if (rs.recordCount() == 0 && (inter != 0 || metier != 0)) {
        rs.addNew();
        rs.setField("NMetier", metier);
        rs.setField("NInter", inter);
        rs.setField("NAlbum", num);
        rs.update();
    }
    unite.commit();
}

}  // namespace album
