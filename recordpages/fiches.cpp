/*
 * Reads one record of each kind from the collection database into the plain structs of fiches.h,
 * and writes one column back. Each Lire function hands its table, key column and a filling lambda
 * to lire, which runs the query and passes the row on. The lambda turns each column into a caption
 * or key through small converters that map Null, blanks and out-of-range numbers to the struct's
 * defaults. lireNom does the same for a single name column, and EcrireColonne edits one column of
 * a keyed row.
 */
#include "recordpages/fiches.h"

#include <limits>

#include "albumsheet/album.h"
#include "albumsheet/donnees.h"
#include "core/base.h"
#include "platform/interaction/sablier.h"
#include "recordpages/pages.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {
// The record of `table` whose key column `cle` holds `num`; nothing when no
// row has it.
template <class Fiche, class Remplir>
std::optional<Fiche> lire(const QString& table, const QString& cle, qint32 num, Remplir remplir) {
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(
        "SELECT * FROM " + table + " WHERE " + cle + " = ? ORDER BY " + cle, {num});
    // No row gives nullopt, which the pages keep apart from a failed read: a thrown read makes
    // them show an empty default record instead.
    if (rs.recordCount() == 0) return std::nullopt;
    // The struct is default-constructed first, so any column the lambda leaves alone keeps the
    // fiches.h defaults, such as ChampVide captions and keys of 0.
    Fiche f;
    remplir(rs, f);
    return f;
}

// A linked key: 0 when Null or not a whole number of the key range.
qint32 cleLiee(const QVariant& v) {
    // Text that is not a number gives 0, as do negatives and values past qint32: -3 and 3000000000
    // both yield 0, while 42 stays 42.
    if (v.isNull()) return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok && n >= 0 && n <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(n) : 0;
}

// Null, non-numbers and values outside int give nullopt; checking the 64-bit value first keeps
// 5000000000 from wrapping into a small int.
std::optional<int> nombre(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

// A number outside 0 to 7, such as 8 or -1, gives nullopt just like Null, so no index reaches a
// page that has no text or option for it.
std::optional<int> code0a7(const QVariant& v) {
    const auto n = nombre(v);
    if (!n || *n < 0 || *n > 7) return std::nullopt;
    return n;
}

// Null becomes an empty string rather than the ChampVide placeholder, so the box opens empty.
QString texteBoite(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A mark out of 20 with at least two digits: 7 shows "07".
QString deuxChiffres(const QVariant& v) {
    // Text that does not read as a whole number is shown as stored. The sign goes back in front of
    // the padded digits, so -5 shows "-05", not "0-5"; 123 stays "123".
    if (v.isNull() || texte::EstVide(v.toString())) return ChampVide();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok) return v.toString();
    const QString chiffres = QString::number(n < 0 ? -n : n).rightJustified(2, '0');
    return n < 0 ? "-" + chiffres : chiffres;
}

// Looks up the name column `colonne` of the row of `table` keyed `cle`.
void lireNom(const QString& table, const QString& cle, qint32 num, QString& nom,
             const QString& colonne = QStringLiteral("Nom")) {
    ui::Sablier s;
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset(
        "SELECT " + colonne + " FROM " + table + " WHERE " + cle + " = ? ORDER BY " + cle, {num});
    // A missing row returns with `nom` as the caller gave it.
    if (rs.recordCount() == 0) return;
    // A row without a name leaves the text as the caller gave it.
    const QVariant v = rs.field(0);
    if (!v.isNull()) nom = v.toString();
}
}  // namespace

// The placeholder comes back as it is, so callers can still compare it with ChampVide(); any other
// caption is trimmed.
QString LegendeValeurEpuree(const QVariant& v) {
    const QString t = album::TexteValeur(v);
    return t == ChampVide() ? t : texte::Trim(t);
}

std::optional<FicheSerie> LireFicheSerie(qint32 cle) {
    // Note levels stay raw values; comment and story go through texteBoite so a Null leaves their
    // boxes empty.
    return lire<FicheSerie>("Serie", "NSerie", cle, [](const dao::Recordset& rs, FicheSerie& f) {
        f.genre = cleLiee(rs.field("NGenre"));
        f.noteG = rs.field("NoteG");
        f.noteD = rs.field("NoteD");
        f.noteS = rs.field("NoteS");
        f.siteWeb1 = album::TexteValeur(rs.field("SiteWeb1"));
        f.siteWeb2 = album::TexteValeur(rs.field("SiteWeb2"));
        f.commentaire = texteBoite(rs.field("Commentaire"));
        f.cote = deuxChiffres(rs.field("cote"));
        f.editeur = cleLiee(rs.field("NEditeur"));
        f.histoire = texteBoite(rs.field("Histoire"));
        f.photo1 = album::CheminValeur(rs.field("Photo1"));
        f.photo2 = album::CheminValeur(rs.field("Photo2"));
    });
}

std::optional<FicheAuteur> LireFicheAuteur(qint32 cle) {
    return lire<FicheAuteur>("Auteurs", "NAuteur", cle,
                             [](const dao::Recordset& rs, FicheAuteur& f) {
                                 // A family name of blanks shows as it stands.
                                 const QVariant nom = rs.field("Nom");
                                 f.nom = nom.isNull() ? ChampVide() : nom.toString();
                                 // Each role flag is true for any nonzero value of its column.
                                 f.dessin = rs.entier("Dessin") != 0;
                                 f.scena = rs.entier("Scena") != 0;
                                 f.color = rs.entier("Color") != 0;
                                 f.prenom = album::TexteValeur(rs.field("Prenom"));
                                 f.surnom = album::TexteValeur(rs.field("SurNom"));
                                 f.naissance = album::TexteValeur(rs.field("DateNaiss"));
                                 f.lieu = album::TexteValeur(rs.field("LieuNaiss"));
                                 f.pays = cleLiee(rs.field("NPays"));
                                 f.lien1 = album::TexteValeur(rs.field("web1"));
                                 f.lien2 = album::TexteValeur(rs.field("web2"));
                                 f.commentaire = texteBoite(rs.field("Commentaire"));
                                 f.photo1 = album::CheminValeur(rs.field("Photo1"));
                                 f.photo2 = album::CheminValeur(rs.field("Photo2"));
                             });
}

std::optional<FicheEditeur> LireFicheEditeur(qint32 cle) {
    return lire<FicheEditeur>("Editeur", "NEdit", cle,
                              [](const dao::Recordset& rs, FicheEditeur& f) {
                                  // A name of blanks shows as an empty caption.
                                  const QVariant nom = rs.field("Nom");
                                  // Unlike the author's, the publisher's name and photo paths are
                                  // trimmed, and the address fields pass through
                                  // LegendeValeurEpuree.
                                  f.nom = nom.isNull() ? ChampVide() : texte::Trim(nom.toString());
                                  f.adresse1 = LegendeValeurEpuree(rs.field("adresse1"));
                                  f.adresse2 = LegendeValeurEpuree(rs.field("adresse2"));
                                  f.ville = LegendeValeurEpuree(rs.field("ville"));
                                  f.cp = LegendeValeurEpuree(rs.field("CP"));
                                  f.pays = cleLiee(rs.field("NPays"));
                                  f.tel = LegendeValeurEpuree(rs.field("Tel"));
                                  f.site = LegendeValeurEpuree(rs.field("Site"));
                                  f.photo1 = texte::Trim(album::CheminValeur(rs.field("Photo1")));
                                  f.photo2 = texte::Trim(album::CheminValeur(rs.field("Photo2")));
                              });
}

std::optional<FicheExLibris> LireFicheExLibris(qint32 cle) {
    return lire<FicheExLibris>("ExLibris", "NExLibris", cle,
                               [](const dao::Recordset& rs, FicheExLibris& f) {
                                   // An empty or blank description shows as it stands.
                                   const QVariant nom = rs.field("Nom");
                                   f.description = nom.isNull() ? ChampVide() : nom.toString();
                                   f.serie = cleLiee(rs.field("NSerie"));
                                   f.dessinateur = cleLiee(rs.field("NDessin"));
                                   f.librairie = cleLiee(rs.field("NLibrairie"));
                                   f.dateAchat = album::TexteValeur(rs.field("DAchat"));
                                   f.prix = album::TexteValeur(rs.field("PrixA"));
                                   // Dedication and signature keep any whole number, which
                                   // AfficherExLibris turns into a check by comparing with 0; a
                                   // Null or unreadable value leaves nullopt.
                                   f.dedicace = nombre(rs.field("Dedicace"));
                                   f.signe = nombre(rs.field("Signe"));
                                   f.type = code0a7(rs.field("TypeExlibris"));
                                   f.commentaire = texteBoite(rs.field("Comm"));
                                   f.photo1 = album::CheminValeur(rs.field("Photo1"));
                                   f.photo2 = album::CheminValeur(rs.field("Photo2"));
                               });
}

std::optional<FichePresse> LireFichePresse(qint32 cle) {
    return lire<FichePresse>("PresseKadro", "NPressKadro", cle,
                             [](const dao::Recordset& rs, FichePresse& f) {
                                 f.numero = album::TexteValeur(rs.field("NPresseKadro"));
                                 f.nom = album::TexteValeur(rs.field("Nom"));
                                 f.editeur = cleLiee(rs.field("NEdit"));
                                 f.dateAchat = album::TexteValeur(rs.field("DAchat"));
                                 f.prix = album::TexteValeur(rs.field("PrixA"));
                                 f.depot = album::TexteValeur(rs.field("DepotLegale"));
                                 f.parution = code0a7(rs.field("Parution"));
                                 // Reliure and HS are set only when the column holds a whole
                                 // number, so a Null leaves AfficherPresse's check boxes
                                 // untouched; 2 and -1 both read as checked.
                                 if (const auto r = nombre(rs.field("Reliure")))
                                     f.reliure = *r != 0;
                                 if (const auto h = nombre(rs.field("HS"))) f.horsSerie = *h != 0;
                                 f.commentaire = texteBoite(rs.field("Comm"));
                                 f.photo1 = album::CheminValeur(rs.field("Photo1"));
                                 f.photo2 = album::CheminValeur(rs.field("Photo2"));
                             });
}

bool EcrireColonne(const QString& table, const QString& cle, qint32 num, const QString& colonne,
                   const QVariant& valeur) {
    dao::Database db = OuvrirBase();
    dao::Recordset rs =
        db.openRecordset("SELECT * FROM " + table + " WHERE " + cle + " = ?", {num});
    if (rs.recordCount() == 0) return false;
    // An empty column name turns the call into an existence check: true once the row is found,
    // nothing written.
    if (colonne.isEmpty()) return true;
    // edit, setField and update run in this order; a refusal thrown from setField or update leaves
    // the row's stored values.
    rs.edit();
    rs.setField(colonne, valeur);
    rs.update();
    return true;
}

// ---- Name lookups ----------------------------------------------------------

void LireNomGenre(qint32 cle, QString& nom) {
    // Each lookup names its table and key column and reads the default "Nom" column.
    lireNom("Genre", "NGenre", cle, nom);
}

void LireNomEditeur(qint32 cle, QString& nom) {
    lireNom("Editeur", "NEdit", cle, nom);
}

void LireNomPays(qint32 cle, QString& nom) {
    lireNom("Pays", "NPays", cle, nom);
}

void LireNomLibrairie(qint32 cle, QString& nom) {
    lireNom("Librairie", "NLibrairie", cle, nom);
}

void LireNomDessinateur(qint32 cle, QString& nom) {
    // The artist's name comes from NomAuteur with the role column "Dessin" rather than from a
    // table lookup.
    NomAuteur(cle, QStringLiteral("Dessin"), nom);
}
